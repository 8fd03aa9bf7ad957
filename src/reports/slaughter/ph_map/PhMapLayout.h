#pragma once
// The printed half-carcass pH map (A4 landscape): a page per chamber with
// its opening times, maturation, head count and lots, the half carcasses of
// each opening, the chamber's totals per status and its accepted pH ranges;
// then a last page of overall totals, the overall legend and the count of
// half carcasses per disqualification reason.
#include "platform/report/Report.h"
#include "reports/common/ColumnTable.h"
#include "reports/common/Frame.h"

#include <functional>

namespace pistagem::reports {
class ReportForm;
}

namespace pistagem::reports::ph_map {

class PhMapData;

// What a version of the map prints differently; the defaults are the
// newest version's.
struct Layout {
    QString documentName = QStringLiteral("R10 - Registro de pH em Meias Carcaças");
    // The items' columns; empty: the newest version's. Two columns of items
    // a page (the second 142.748 mm from the left), each with its
    // headings, every line of a fixed height.
    QList<Column> items {};
    bool twoColumns = false;
    // Whether an item column (by its field) prints, asked at each
    // generation; null: all of them.
    std::function<bool(const QString&)> columnShown {};
    // "Motivo Desclassificação" (the newest: "Motivo Desclassificaçâo")
    QString reasonCaption = QStringLiteral("Motivo Desclassificaçâo");
    // The half with a finding at the pH point: "Conforme Para" white on red,
    // or its habilitation and reasons in bold red.
    bool boldRedAlert = false;
    // Chamber header: "MATURAÇÃO"/"SEM MATURAÇÃO", the masks of the closing
    // and opening and of the collection dates (empty: not printed), and
    // whether the collection dates and total hours show (null: always).
    bool maturation = true;
    QString openingMask = QStringLiteral("dd/mm/yyyy hh:nn:ss");
    QString collectionMask = QStringLiteral("dd/mm/yyyy hh:nn:ss");
    std::function<bool()> collectionShown {};
    // The chamber totals' first column and its field; the chamber legend.
    QString totalsHeading = QStringLiteral("Status");
    bool chamberLegend = true;
    // The last page: the day's totals and legend on a page of its own
    // before the reasons; without it the summary holds the reasons only
    // (and the observation text under them).
    bool lastPage = true;
    std::function<QString()> observation {};
    // The footer's signatures; the middle caption chosen at print time, and
    // whether they sign the last page only.
    QStringList signatures { QStringLiteral("Responsável Monitoramento"),
        QStringLiteral("Responsável Verifcação Documental") };
    std::function<QString()> middleSignature {};
    std::function<bool()> signLastPageOnly {};
    QString emissionMask = QStringLiteral("dd/mm/yyyy hh:nn");
};

// line: the chosen production line (its inspection text heads the pages).
void buildLayout(report::Report& report, ReportForm& form, PhMapData& data, std::function<int()> line,
    const QList<FilterEcho>& echoes, const Layout& layout = Layout {});

// The columns of the newest version's items, under a reason caption, for a
// page of one or two columns of items.
QList<Column> itemColumns(const QString& reasonCaption, bool twoColumns);

} // namespace pistagem::reports::ph_map
