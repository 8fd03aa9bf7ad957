#pragma once
// The older slaughter schedules: a day's received lots whose destination has
// a traceability class, in slaughter order, one row per group of corral
// allocations (per species in the per-species schedule) with its males,
// females, class and first and last slaughter numbers; then the animals
// per class. Each version is a row of its differences (OlderScheduleVersion).
#include "reports/common/ColumnTable.h"
#include "reports/common/FilterPanel.h"
#include "reports/common/ReportForm.h"

class QCheckBox;
class QRadioButton;

namespace pistagem::reports::schedule {

enum class OlderLayout {
    First, // company, line with "<Todas>", corral order and returns; the legend by class
    Second, // line and date only; no code, no legend
    PerSpecies, // as the first, a row per species, classed by sigla, with arrival, documents and receiving place
};

struct OlderScheduleVersion {
    QString caption;
    OlderLayout layout = OlderLayout::First;
    QString code = QStringLiteral("R02"); // empty: no code box
    QString maker = QStringLiteral("MELQUIOR - Software");
    bool emissionByFlag = true;
};

class OlderScheduleForm : public ReportForm {
    Q_OBJECT
public:
    OlderScheduleForm(const OlderScheduleVersion& versao, QWidget* owner);

protected:
    void openData() override;
    bool checkData() override;
    void buildReport(report::Report& report) override;

private:
    void fillLegend();
    bool fullFilters() const { return versao_.layout != OlderLayout::Second; }

    CompanyLookup* DBLookupComboBoxEmpresa = nullptr;
    LineLookup* DBLookupComboBoxLinha = nullptr;
    DateFilter* cxDateEditDataAbate = nullptr;
    QRadioButton* rdbSequencia = nullptr;
    QCheckBox* ckbDescontarDevolucoes = nullptr;

    ReportQuery Q_Relatorio;
    ReportQuery Q_Legenda;
    report::MemoryRows cdsLegenda; // CLASSIFICACAO_PISTAGEM, DESCRICAO_DESTINO, QUANTIDADE

    OlderScheduleVersion versao_;
    ColumnTable colunas_;
};

} // namespace pistagem::reports::schedule
