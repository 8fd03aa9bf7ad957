#pragma once
// The disqualified-carcasses family (R07), A4 portrait: a line, a slaughter
// date and, in the newest version, the lots; the frame with the version's
// title, code and maker; then the newest version's data and groups: the
// carcasses (or halves) with reasons recorded at each control point up to
// the final inspection, lot by lot and point by point, with the
// habilitation they were left with there; each lot closes with its legends
// of habilitations and reasons, the report with a general summary by
// habilitation.
//
// Quantities are carcasses: a whole carcass counts 1, a half 0.5. The
// legends of a lot count every line of the lot (a carcass listed at two
// points counts at both), and the general summary every line of the day:
// it is the sum of the lots' legends.
//
// Each version is a row of its differences (DisqualifiedCarcassesVersion);
// the first two read data of their own and lay out groups of their own
// (openData, buildGroups) on the same filters and frame, and so do the
// reports that share R07's line, date and lot memo: the final-inspection
// disqualifications (R04) and the lowered-habilitation check.
#include "reports/common/FilterPanel.h"
#include "reports/common/ReportForm.h"
#include "reports/common/ReportSql.h"

#include <QHash>

namespace pistagem::reports {

struct DisqualifiedCarcassesVersion {
    QString caption; // the window's
    QString title; // the report's
    QString code {}; // the code box ("R07"); empty: none
    QString maker = QStringLiteral("MELQUIOR Software");
    bool emissionAlways = false; // else "Emissão:" by the company's flag
    bool lotFilter = false; // the lot memo (key 4) and its echo "Lote:"
    bool landscape = false;
};

class DisqualifiedCarcassesForm : public ReportForm {
    Q_OBJECT
public:
    DisqualifiedCarcassesForm(QWidget* owner, const DisqualifiedCarcassesVersion& version, FixedSql relatorio);

protected:
    // The line and the date (and the lot flag) as the statements take them.
    QVariantMap filterValues() const;
    // The version's main statement.
    ReportQuery& relatorio() { return Q_Relatorio; }

    void writeKeys() override;
    void openData() override;
    void buildReport(report::Report& report) final;
    // The groups, detail and summary under the frame's header, whose own
    // part ends at headerBottom.
    virtual void buildGroups(report::Report& report, double headerBottom);
    // The lot group ("LOTE") with its header: the lot, its cattle owner and
    // rural property, again at the top of each page the lot runs over.
    report::Group& lotGroup(report::Report& report);

private:
    void readLegends();
    // The legends of one lot: CODIGO, DESCRICAO, QTDE.
    report::MemoryRows& habilitacoesDoLote(const QVariant& lote);
    report::MemoryRows& motivosDoLote(const QVariant& lote);

    LineLookup* DBLookupComboBoxLinha = nullptr;
    DateFilter* cxDateEditDataAbate = nullptr;
    MemoFilter* edtLote = nullptr; // with the lot filter only

    ReportQuery Q_Relatorio;
    // The newest version's legends and summary.
    ReportQuery Q_LegendaHabilitacao;
    ReportQuery Q_LegendaMotivo;
    ReportQuery Q_Resumo;

    DisqualifiedCarcassesVersion version_;
    int filtrarLote_ = 0;
    QString listaLoteFiltro_;
    QHash<qint64, report::MemoryRows> habilitacoes_;
    QHash<qint64, report::MemoryRows> motivos_;
    report::MemoryRows semLinhas_;
};

} // namespace pistagem::reports
