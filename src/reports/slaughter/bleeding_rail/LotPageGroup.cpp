/*
 * Adds the lot group that breaks and repeats its header on each lot, and fills that header with
 * three caption and value pairs on one line.
 */
#include "reports/slaughter/bleeding_rail/LotPageGroup.h"

#include "reports/common/ColumnTable.h"

namespace pistagem::reports {

report::Group& lotPageGroup(report::Report& r, double top)
{
    report::Group& g = r.addGroup(QStringLiteral("ppGroupLote"), QStringLiteral("ID_LOTE_ABATE"));
    g.newPage = true;
    g.reprintHeader = true;
    report::Band& h = g.header;
    const struct {
        const char* caption;
        const char* field;
        double left, width;
    } cab[] = { { "Lote:", "SEQUENCIA", 0, 12 }, { "Pecuarista:", "PECUARISTA", 30, 18 },
        { "Propriedade Rural:", "PROPRIEDADE_RURAL", 150, 28 } };
    // Each value starts where its caption ends and is 100 mm wide: "Pecuarista:" at 30 with width
    // 18 puts PECUARISTA at 48.
    for (const auto& c : cab) {
        const QString campo = QString::fromLatin1(c.field);
        h.label(QStringLiteral("ppLabel") + campo, QRectF(c.left, top, c.width, 4), QString::fromUtf8(c.caption)).font
            = reportFont(8, true);
        h.dbText(QStringLiteral("ppDBText") + campo, QRectF(c.left + c.width, top, 100, 4), campo).font = reportFont(8);
    }
    return g;
}

} // namespace pistagem::reports
