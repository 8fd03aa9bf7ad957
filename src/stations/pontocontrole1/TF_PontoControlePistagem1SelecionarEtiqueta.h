#pragma once
// "Selecionar a Etiqueta para Reimpressão": which labels a reprint at
// control point 1 asks for. The caller reads the two check boxes after the
// dialog closes, however it was closed.
#include "framework/TCF_Single_Form7.h"

class QCheckBox;
class QPushButton;

namespace pistagem::stations::pontocontrole1 {

class TF_PontoControlePistagem1SelecionarEtiqueta : public framework::TCF_Single_Form7 {
    Q_OBJECT
public:
    explicit TF_PontoControlePistagem1SelecionarEtiqueta(QWidget* owner = nullptr);

    void FormShow(QObject* sender) override;

    QCheckBox* chkEtiquetaIdentificacao;
    QCheckBox* chkEtiquetaCouro;
    QPushButton* btnOk;
};

} // namespace pistagem::stations::pontocontrole1
