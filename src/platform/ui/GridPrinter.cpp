#include "platform/ui/GridPrinter.h"

#include "platform/ui/Prompter.h"

#include <QHeaderView>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QTableView>

namespace pistagem::ui {

GridPrinter::GridPrinter(QObject* parent)
    : QObject(parent)
{
}

int GridPrinter::paint(QPagedPaintDevice& device) const
{
    if (!grid_ || !grid_->model())
        return 0;
    QAbstractItemModel* model = grid_->model();
    QList<int> cols;
    double total = 0;
    for (int c = 0; c < model->columnCount(); ++c) {
        if (grid_->isColumnHidden(c))
            continue;
        cols << c;
        total += qMax(grid_->columnWidth(c), 20);
    }
    if (cols.isEmpty())
        return 0;

    QPainter p(&device);
    QFont font(QStringLiteral("Verdana"), 8);
    p.setFont(font);
    const QRect page = p.viewport();
    const int margin = page.width() / 25;
    const QRect area = page.adjusted(margin, margin, -margin, -margin);
    const int lineH = p.fontMetrics().height() + 4;
    QList<int> widths;
    for (int c : cols)
        widths << int(area.width() * qMax(grid_->columnWidth(c), 20) / total);

    int pages = 1;
    int y = area.top();
    auto drawHeader = [&] {
        if (!title_.isEmpty()) {
            QFont bold = font;
            bold.setBold(true);
            p.setFont(bold);
            p.drawText(QRect(area.left(), y, area.width(), lineH), Qt::AlignLeft | Qt::AlignVCenter, title_);
            y += lineH;
        }
        QFont bold = font;
        bold.setBold(true);
        p.setFont(bold);
        p.fillRect(QRect(area.left(), y, area.width(), lineH), QColor(0xDE, 0xDE, 0xBC));
        int x = area.left();
        for (int i = 0; i < cols.size(); ++i) {
            p.drawText(QRect(x + 2, y, widths[i] - 4, lineH), Qt::AlignLeft | Qt::AlignVCenter,
                model->headerData(cols[i], Qt::Horizontal).toString());
            x += widths[i];
        }
        y += lineH;
        p.setFont(font);
    };
    auto drawFooter = [&] {
        p.drawText(QRect(area.left(), area.bottom() - lineH, area.width(), lineH), Qt::AlignRight | Qt::AlignVCenter,
            QStringLiteral("Pag.: %1").arg(pages));
    };
    drawHeader();
    for (int r = 0; r < model->rowCount(); ++r) {
        if (y + 2 * lineH > area.bottom()) {
            drawFooter();
            device.newPage();
            ++pages;
            y = area.top();
            drawHeader();
        }
        if (r % 2 == 1)
            p.fillRect(QRect(area.left(), y, area.width(), lineH), QColor(0xF1, 0xF0, 0xED));
        int x = area.left();
        for (int i = 0; i < cols.size(); ++i) {
            const QModelIndex idx = model->index(r, cols[i]);
            const QVariant align = model->data(idx, Qt::TextAlignmentRole);
            const Qt::Alignment a = align.isValid() ? Qt::Alignment(align.toInt()) : Qt::AlignLeft;
            p.drawText(QRect(x + 2, y, widths[i] - 4, lineH), (a & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter,
                model->data(idx, Qt::DisplayRole).toString());
            x += widths[i];
        }
        y += lineH;
    }
    drawFooter();
    return pages;
}

bool GridPrinter::print(QWidget* parent)
{
    QPrinter printer;
    QPrintDialog dialog(&printer, parent);
    dialog.setObjectName(QStringLiteral("PrintDialog"));
    if (Prompter::exec(dialog) != QDialog::Accepted)
        return false;
    paint(printer);
    return true;
}

} // namespace pistagem::ui
