#pragma once
// "Mapeamento Expedição Quartos", the third early form: one slaughter date,
// family, the habilitation chosen from a list and a shipping list picked by
// the in-house search; the quarters with their status, a legend per
// habilitation and status.
#include "reports/common/FilterPanel.h"
#include "reports/common/ReportForm.h"
#include "reports/postslaughter/shipped_quarters/ShippedQuartersData.h"
#include "reports/postslaughter/shipped_quarters/ShippedQuartersLayout.h"
#include "shell/FormEntry.h"

class QComboBox;
class QLabel;
class QLineEdit;

namespace pistagem::framework {
class TmqPesquisa;
}

namespace pistagem::reports {

class TF_RMapeamentoExpedicaoQuatos2 : public ReportForm {
    Q_OBJECT
public:
    explicit TF_RMapeamentoExpedicaoQuatos2(QWidget* owner = nullptr);

    void FormShow(QObject* sender) override;

protected:
    void openData() override;
    void buildReport(report::Report& report) override;

private:
    void mqPesquisa1Param();
    qint64 romaneio() const;

    LineLookup* DBLookupComboBoxLinha = nullptr;
    DateFilter* cxDateEditDataAbate = nullptr;
    CodeFilter* edtFamilia = nullptr;
    QComboBox* DBMercadoDestino = nullptr;
    QLineEdit* edtRomaneio = nullptr;
    framework::TmqPesquisa* mqPesquisa1 = nullptr;
    QLabel* Label6 = nullptr;

    int referencia_pistagem = 0;
    shipped_quarters::ShippedQuartersData dados;
    shipped_quarters::ShippedQuartersLayout layout_;
};

PISTAGEM_DECLARE_FORM(RMapeamentoExpedicaoQuatos2);

} // namespace pistagem::reports
