#pragma once
// Daily monitoring of the corral stage: the animals received per lot (and
// transit document) of a line and day, with their habilitation, then the
// animals per habilitation and the day's disqualifications before
// slaughter. Each version is a row of its differences (DailyMonitoringVersion).
#include "reports/common/ColumnTable.h"
#include "reports/common/FilterPanel.h"
#include "reports/common/ReportForm.h"

class QRadioButton;

namespace pistagem::reports::daily_monitoring {

struct DailyMonitoringVersion {
    QString caption;
    QString title;
    bool defaultPorFaixa = false; // the GTA choice at show
    bool rowsPerGta = true; // "Toda Numeração": a row per transit document
    bool middleAlways = false; // the lot's identity on its middle row only, whatever the choice
    QString arrivalMask = QStringLiteral("dd/mm/yyyy hh:nn");
    bool plate = true; // "Placa"
    bool ncColumn = false; // "NC": "Qtde  -" "Motivo"
    bool destinationLegend = false; // "Classificação Específica"
};

class DailyMonitoringForm : public ReportForm {
    Q_OBJECT
public:
    DailyMonitoringForm(const DailyMonitoringVersion& versao, QWidget* owner);

    LineLookup* DBLookupComboBoxLinha = nullptr;
    DateFilter* cxDateEditDataAbate = nullptr;
    QRadioButton* RbGTANumeroSerie = nullptr;
    QRadioButton* rbGTAFaixa = nullptr;

    ReportQuery Q_Relatorio;
    ReportQuery Q_InsereLegendas;
    ReportQuery qLegendaHabilitacoes;
    ReportQuery Q_Legenda;
    ReportQuery Q_ClassificacaoEspecifica;

    void FormShow(QObject* sender) override;

protected:
    void openData() override;
    bool checkData() override;
    void buildReport(report::Report& report) override;

private:
    DailyMonitoringVersion versao_;
};

} // namespace pistagem::reports::daily_monitoring
