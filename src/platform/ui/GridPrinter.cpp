/*
 * Builds a report from what a table view shows, for the preview window. makeReport copies the
 * display text of every row's visible columns into the caller's MemoryRows, using generated field
 * names C0, C1 and so on. It then lays out a page header with the title and column captions, a
 * detail band of texts bound to those fields, and a footer with the page number. The report only
 * points at the rows, so they must outlive it; preview keeps both on its stack while Execute runs.
 */
#include "platform/ui/GridPrinter.h"

#include "platform/ui/TCF_Preview7.h"

#include <QHeaderView>

namespace pistagem::ui {

GridPrinter::GridPrinter(QObject* parent)
    : QObject(parent)
{
}

std::unique_ptr<report::Report> GridPrinter::makeReport(report::MemoryRows& rows) const
{
    auto rep = std::make_unique<report::Report>();
    rep->name = objectName();
    rep->documentName = title_.isEmpty() ? QStringLiteral("Grid") : title_;
    // With no grid or no model, the report carries only its names and has no data.
    if (!grid_ || !grid_->model())
        return rep;
    QAbstractItemModel* model = grid_->model();
    QList<int> cols;
    double total = 0;
    for (int c = 0; c < model->columnCount(); ++c) {
        if (grid_->isColumnHidden(c))
            continue;
        cols << c;
        // Widths under 20 count as 20, so narrow or zero-width columns still get room. The sum is
        // the scale for the page widths below.
        total += qMax(grid_->columnWidth(c), 20);
    }
    // More than six visible columns turn the page to landscape.
    rep->page.landscape = cols.size() > 6;
    const double body = rep->page.bodyWidth();
    const QFont font(QStringLiteral("Verdana"), 8);
    QFont bold = font;
    bold.setBold(true);
    const double lineH = 4.5;

    QStringList names;
    for (int i = 0; i < cols.size(); ++i)
        names << QStringLiteral("C%1").arg(i);
    rows.setFields(names);
    rows.clear();
    for (int r = 0; r < model->rowCount(); ++r) {
        QVariantList row;
        for (int c : cols)
            row << model->data(model->index(r, c), Qt::DisplayRole).toString();
        rows.append(row);
    }
    rep->data = &rows;

    report::Band& head = rep->pageHeader;
    double y = 0;
    if (!title_.isEmpty()) {
        report::Element& t = head.label(QStringLiteral("Titulo"), QRectF(0, 0, body, 6), title_);
        t.font = QFont(QStringLiteral("Verdana"), 10, QFont::Bold);
        y = 7;
    }
    head.shape(QStringLiteral("FundoCabecalho"), QRectF(0, y, body, lineH), 0, QColor(0xDE, 0xDE, 0xBC));
    report::Band& detail = rep->detail;
    detail.height = lineH;
    double x = 0;
    for (int i = 0; i < cols.size(); ++i) {
        // Each column gets its share of the page body. Example: grid widths 100 and 300 with a
        // body of 180 give 45 and 135.
        const double w = body * qMax(grid_->columnWidth(cols[i]), 20) / total;
        const QVariant a
            = model->rowCount() > 0 ? model->data(model->index(0, cols[i]), Qt::TextAlignmentRole) : QVariant();
        const Qt::Alignment align
            = (a.isValid() ? Qt::Alignment(a.toInt()) : Qt::Alignment(Qt::AlignLeft)) & Qt::AlignHorizontal_Mask;
        report::Element& h = head.label(QStringLiteral("Titulo%1").arg(i), QRectF(x + 0.5, y, w - 1, lineH),
            model->headerData(cols[i], Qt::Horizontal).toString());
        h.font = bold;
        h.align = align;
        report::Element& d = detail.dbText(names[i], QRectF(x + 0.5, 0, w - 1, lineH), names[i]);
        d.font = font;
        d.align = align;
        x += w;
    }
    // Example: with a title, y is 7, so the header is 7 + 4.5 + 1 = 12.5 high; without a title it
    // is 5.5.
    head.height = y + lineH + 1;
    report::Band& foot = rep->pageFooter;
    foot.height = 6;
    report::Element& page = foot.sysVar(QStringLiteral("Pagina"), QRectF(body - 40, 1, 40, 5), report::SysVar::PageNo,
        QStringLiteral("Pag.: {page} de {pages}"));
    page.font = font;
    page.align = Qt::AlignRight;
    return rep;
}

void GridPrinter::preview(QWidget* parent)
{
    report::MemoryRows rows;
    const auto rep = makeReport(rows);
    TCF_Preview7 window(parent);
    window.setWindowState(Qt::WindowMaximized);
    window.Execute(*rep);
}

} // namespace pistagem::ui
