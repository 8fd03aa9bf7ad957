// Placing band blocks on pages: page header and footer per page, group
// headers reprinted, newspaper columns, and blocks split at their breaks.
#include "platform/report/Generator.h"

namespace pistagem::report {

void Generator::newPage()
{
    if (!doc_.pages.isEmpty())
        finishPage();
    Page page;
    page.size = r_.page.size();
    doc_.pages.append(page);
    y_ = r_.page.margins.top();
    inColumns_ = false;
    col_ = 0;
    if (r_.pageHeader.isUsed()) {
        band_ = &r_.pageHeader;
        if (r_.pageHeader.beforePrint)
            r_.pageHeader.beforePrint(*this);
        if (r_.pageHeader.visible) {
            Block b = layoutBand(r_.pageHeader, bodyWidth());
            const double h = b.height;
            putItems(std::move(b), r_.page.margins.left(), y_);
            y_ += h;
        }
        band_ = nullptr;
    }
    bodyTop_ = y_;
    for (const std::optional<Block>& h : activeHeaders_) {
        if (h) {
            putItems(*h, r_.page.margins.left(), y_);
            y_ += h->height;
        }
    }
    hasBody_ = false;
}

void Generator::finishPage()
{
    if (doc_.pages.isEmpty() || !r_.pageFooter.isUsed())
        return;
    band_ = &r_.pageFooter;
    if (r_.pageFooter.beforePrint)
        r_.pageFooter.beforePrint(*this);
    if (r_.pageFooter.visible) {
        Block b = layoutBand(r_.pageFooter, bodyWidth());
        const double top = r_.page.size().height() - r_.page.margins.bottom() - qMax(b.height, r_.pageFooter.height);
        putItems(std::move(b), r_.page.margins.left(), top);
    }
    band_ = nullptr;
}

void Generator::putItems(const Block& block, double x, double y)
{
    QVector<PageItem>& items = doc_.pages.last().items;
    for (PageItem it : block.items) {
        it.rect.translate(x, y);
        items.append(std::move(it));
    }
}

void Generator::putItems(Block&& block, double x, double y)
{
    QVector<PageItem>& items = doc_.pages.last().items;
    for (PageItem& it : block.items) {
        it.rect.translate(x, y);
        items.append(std::move(it));
    }
}

void Generator::place(Block block, bool columnar)
{
    const double footerTop = r_.page.size().height() - r_.page.margins.bottom() - r_.pageFooter.height;
    if (columnar) {
        const int columns = qMax(1, r_.detail.columns);
        if (!inColumns_) {
            inColumns_ = true;
            col_ = 0;
            colTop_ = y_;
            colMax_ = y_;
        }
        if (y_ + block.height > footerTop + 0.001 && y_ > colTop_) {
            if (col_ + 1 < columns) {
                ++col_;
                y_ = colTop_;
            } else {
                newPage();
                inColumns_ = true;
                col_ = 0;
                colTop_ = y_;
                colMax_ = y_;
            }
        }
        const double h = block.height;
        putItems(std::move(block), r_.page.margins.left() + col_ * columnWidth(), y_);
        y_ += h;
        colMax_ = qMax(colMax_, y_);
        hasBody_ = true;
        return;
    }
    if (inColumns_) {
        y_ = colMax_;
        inColumns_ = false;
    }
    // a band kept together that is taller than a page starts on a page of its own
    if (block.keepTogether && hasBody_ && block.height > footerTop - bodyTop_ + 0.001
        && block.height > footerTop - y_ + 0.001)
        newPage();
    int guard = 0;
    while (block.height > footerTop - y_ + 0.001 && guard++ < 100000) {
        const double room = footerTop - y_;
        const double pageBody = footerTop - bodyTop_;
        double cut = -1;
        if (!block.keepTogether || block.height > pageBody) {
            // the lowest break that fits and cuts through no item
            for (auto it = block.breaks.crbegin(); it != block.breaks.crend(); ++it) {
                const double b = *it;
                if (b > room + 0.001)
                    continue;
                if (b <= 0.001)
                    break;
                if (!block.straddles(b)) {
                    cut = b;
                    break;
                }
            }
        }
        if (cut > 0) {
            putItems(block.takeTop(cut), r_.page.margins.left(), y_);
            newPage();
            continue;
        }
        if (hasBody_ || y_ > bodyTop_ + 0.001) {
            if (!hasBody_ && room <= 0.001)
                break;
            newPage();
            if (block.height <= footerTop - y_ + 0.001)
                break;
            continue;
        }
        // taller than a page with nowhere to break: cut at the page's end
        if (room <= 0.001)
            break;
        putItems(block.takeTop(room), r_.page.margins.left(), y_);
        newPage();
    }
    const double h = block.height;
    putItems(std::move(block), r_.page.margins.left(), y_);
    y_ += h;
    hasBody_ = true;
}

} // namespace pistagem::report
