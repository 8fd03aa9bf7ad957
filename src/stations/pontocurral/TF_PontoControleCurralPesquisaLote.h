#pragma once
// "Pesquisa Lote" of the corral reading point: the company's lots of the
// orders of the reading date, with their heads and corral readings (the
// kit's picker with this point's statement and columns).
#include "stations/kit/PesquisaLote.h"

#include <QDate>
#include <QVariant>

namespace pistagem::stations::pontocurral {

class TF_PontoControleCurralPesquisaLote : public kit::PesquisaLote {
    Q_OBJECT
public:
    explicit TF_PontoControleCurralPesquisaLote(QWidget* owner = nullptr);

    void abre(const QVariant& empresa, const QDate& dataLeitura);
};

} // namespace pistagem::stations::pontocurral
