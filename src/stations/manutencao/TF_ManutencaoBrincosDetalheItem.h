#pragma once
// "Consulta de Pistagem Detalhe Item": one slaughter record of the detail
// screen's list in a form of its own: the slaughter date, the lot, the
// D.I.A. (the lot's documents no record of the day carries yet, then the
// special values "SB", "SB-EX" and "NR"), sex, age band and destination.
// The detail screen names it as its dataset controller's detail form; the
// controller has no buttons there, so the screen does not open it.
#include "framework/TCF_DetailGrid7.h"
#include "platform/db/Query.h"

class QLabel;
class QRadioButton;

namespace pistagem::db {
class ClientDataSet;
}
namespace pistagem::ui {
class DBEdit;
class DBLookupComboBox;
}

namespace pistagem::stations::manutencao {

class TF_ManutencaoBrincosDetalhe;

class TF_ManutencaoBrincosDetalheItem : public framework::TCF_DetailGrid7 {
    Q_OBJECT
public:
    explicit TF_ManutencaoBrincosDetalheItem(TF_ManutencaoBrincosDetalhe& detalhe, QWidget* parent = nullptr);

    // Also run by "&Novo": the lists read again, the D.I.A. choice on "SB".
    void FormShow(QObject* sender) override;

    ui::DBEdit* edtDataAbate = nullptr;
    QLabel* lblLote = nullptr;
    ui::DBLookupComboBox* cmbDia = nullptr;
    QRadioButton* rbMacho = nullptr;
    QRadioButton* rbFemea = nullptr;
    ui::DBLookupComboBox* cmbIdade = nullptr;
    ui::DBLookupComboBox* cmbDestino = nullptr;
    db::Query Q_Dia, Q_Idade, Q_Destino;
    db::ClientDataSet* cds_Dia = nullptr;
    db::ClientDataSet* cds_Idade = nullptr;
    db::ClientDataSet* cds_Destino = nullptr;

private:
    TF_ManutencaoBrincosDetalhe& detalhe_;
};

} // namespace pistagem::stations::manutencao
