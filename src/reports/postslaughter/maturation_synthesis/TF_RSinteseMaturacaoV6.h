#pragma once
// "R110 - Síntese de Maturação": for one line and slaughter day, per
// habilitation and chamber, the carcasses of each lot habilitated at
// slaughter, those lost to pH and to findings at the chamber, and those
// left habilitated.
#include "reports/common/FilterPanel.h"
#include "reports/common/ReportForm.h"
#include "reports/postslaughter/maturation_synthesis/MaturationSynthesisData.h"
#include "shell/FormEntry.h"

namespace pistagem::reports {

class TF_RSinteseMaturacaoV6 : public ReportForm {
    Q_OBJECT
public:
    explicit TF_RSinteseMaturacaoV6(QWidget* owner = nullptr);

protected:
    void writeKeys() override;
    void openData() override;
    void buildReport(report::Report& report) override;

private:
    LineLookup* DBLookupComboBoxLinha = nullptr;
    DateFilter* cxDateEditDataAbate = nullptr;
    MemoFilter* edtDestinos = nullptr;

    int filtrarProcedencia = 0;
    QString listaProcedenciaFiltro;

    maturation_synthesis::MaturationSynthesisData dados;
};

PISTAGEM_DECLARE_FORM(RSinteseMaturacaoV6);

} // namespace pistagem::reports
