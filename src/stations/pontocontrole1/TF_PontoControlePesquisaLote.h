#pragma once
// "Pesquisa Lote": the lots of the slaughter day for control point 1's
// operator to choose from (the kit's picker with this point's columns).
#include "stations/kit/PesquisaLote.h"

#include <QDate>
#include <QVariant>

namespace pistagem::stations::pontocontrole1 {

class TF_PontoControlePesquisaLote : public kit::PesquisaLote {
    Q_OBJECT
public:
    explicit TF_PontoControlePesquisaLote(QWidget* owner = nullptr);

    // Opens the lot query for the company and date and fills the grid.
    void abre(const QVariant& empresa, const QDate& dataAbate);
};

} // namespace pistagem::stations::pontocontrole1
