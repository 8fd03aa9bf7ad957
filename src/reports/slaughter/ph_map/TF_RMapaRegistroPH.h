#pragma once
// "Mapa Registro de pH", first version: the pH check per chamber opening
// with the status of each half as its item has it or, with "Destino", as
// its pH stands for one export destination; the ranges of the
// habilitations met and, when asked, three signatures under each chamber.
#include "reports/slaughter/ph_map/PhCheckForm.h"
#include "shell/FormEntry.h"

class QCheckBox;
class QComboBox;
class QRadioButton;

namespace pistagem::reports {

class TF_RMapaRegistroPH : public PhCheckForm {
    Q_OBJECT
public:
    explicit TF_RMapaRegistroPH(QWidget* owner = nullptr);

    void FormShow(QObject* sender) override;

protected:
    QVariantMap extraParams() const override;
    double extendHeader(report::Band& band, double y, double width) override;
    double extendFooter(report::Band& band, double y, double width) override;

private:
    // The chosen destination's id; 0 with "Procedência".
    int destino() const;

    QRadioButton* rbProcedencia = nullptr;
    QRadioButton* rbDestino = nullptr;
    QComboBox* cmbDestino = nullptr;
    QCheckBox* chkAssinaturas = nullptr;
};

PISTAGEM_DECLARE_FORM(RMapaRegistroPH);

} // namespace pistagem::reports
