#pragma once
// Daily monitoring of the corral stage: the animals received per lot (and
// transit document) of a line and day, with their habilitation, then the
// animals per habilitation and the day's disqualifications before
// slaughter. Each version is a row of its differences (DailyMonitoringVersion);
// the first two read data of their own and lay out groups of their own
// (DailyMonitoringOldForm) on the same filters and frame.
#include "reports/common/FilterPanel.h"
#include "reports/common/ReportForm.h"
#include "reports/common/ReportSql.h"

class QRadioButton;

namespace pistagem::reports::daily_monitoring {

struct DailyMonitoringVersion {
    QString caption;
    QString title;
    bool gtaChoice = true; // "Toda Numeração" / "Por Faixa"
    bool defaultPorFaixa = false; // the GTA choice at show
    bool rowsPerGta = true; // "Toda Numeração": a row per transit document
    bool middleAlways = false; // the lot's identity on its middle row only, whatever the choice
    QString arrivalMask = QStringLiteral("dd/mm/yyyy hh:nn");
    bool plate = true; // "Placa"
    bool ncColumn = false; // "NC": "Qtde  -" "Motivo"
    bool destinationLegend = false; // "Classificação Específica"
    QString maker = QStringLiteral("MELQUIOR Software");
    bool emissionByFlag = true; // else "Emissão:" always printed
};

class DailyMonitoringForm : public ReportForm {
    Q_OBJECT
public:
    DailyMonitoringForm(const DailyMonitoringVersion& versao, QWidget* owner);

    void FormShow(QObject* sender) override;

protected:
    // A version with rows of its own: its main statement in place of the
    // newest one.
    DailyMonitoringForm(const DailyMonitoringVersion& versao, QWidget* owner, FixedSql relatorio);

    // The line and the date as the statements take them.
    QVariantMap filterValues() const;
    ReportQuery& relatorio() { return Q_Relatorio; }
    // The day's disqualifications before slaughter, per reason code.
    ReportQuery& motivos() { return Q_Legenda; }

    void openData() override;
    bool checkData() override;
    void buildReport(report::Report& report) final;
    // The columns, groups and summary under the frame's header, whose own
    // part ends at headerBottom.
    virtual void buildGroups(report::Report& report, double headerBottom);

private:
    LineLookup* DBLookupComboBoxLinha = nullptr;
    DateFilter* cxDateEditDataAbate = nullptr;
    QRadioButton* RbGTANumeroSerie = nullptr;
    QRadioButton* rbGTAFaixa = nullptr;

    ReportQuery Q_Relatorio;
    ReportQuery Q_InsereLegendas;
    ReportQuery qLegendaHabilitacoes;
    ReportQuery Q_Legenda;
    ReportQuery Q_ClassificacaoEspecifica;

    DailyMonitoringVersion versao_;
};

} // namespace pistagem::reports::daily_monitoring
