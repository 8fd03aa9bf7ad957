// Placing band blocks on pages: page header and footer per page, group
// headers reprinted and kept with what follows them, footers kept with the
// last row of their group, groups and bands kept together, newspaper
// columns, and blocks split at their breaks.
#include "platform/report/Generator.h"

#include <QMap>

namespace pistagem::report {
namespace {
constexpr double kEps = 0.001;

// Down to where a block's items reach: below it the block is blank.
double inkHeight(const Block& b)
{
    double h = 0;
    for (const PageItem& it : b.items)
        h = qMax(h, it.rect.bottom());
    return h;
}

bool printsSomething(const Block& b)
{
    return b.height > 0 || !b.items.isEmpty();
}
} // namespace

void Generator::submit(Op&& op)
{
    Generator& R = root();
    op.inRow = op.inRow || inRow_;
    if ((op.kind == Op::Place || op.kind == Op::Columns) && R.cur_) {
        op.row = *R.cur_;
        op.rowNo = R.rowNo_;
    }
    if (R.bufferDepth_ > 0) {
        R.pending_.push_back(std::move(op));
        return;
    }
    R.execute(std::move(op));
}

void Generator::submitPlace(Block&& block, double x, bool columnar, bool breakBefore, bool groupHeader, Role role)
{
    Generator& R = root();
    if (R.bufferDepth_ == 0 && R.glue_.empty() && R.tail_.empty() && !groupHeader && role != Role::Row) {
        R.hasPageRow_ = false; // placed now: a page it starts reads the current row
        if (breakBefore && R.hasBody_) {
            R.newPage();
            R.doc_.pages.last().designedBreak = true;
        }
        if (printsSomething(block))
            R.place(std::move(block), x, columnar, role == Role::Footer);
        return;
    }
    Op op;
    op.kind = Op::Place;
    op.block = std::move(block);
    op.x = x;
    op.columnar = columnar;
    op.breakBefore = breakBefore;
    op.groupHeader = groupHeader;
    op.role = role;
    submit(std::move(op));
}

double Generator::currentY() const
{
    return inColumns_ ? colMax_ : y_;
}

double Generator::freshBodyTop() const
{
    double y = headerBottom_;
    for (const Reprint& r : reprints_)
        y += r.block.height;
    return y;
}

// How much of a step must stand on the page together with the group
// headers held before it.
double Generator::firstPiece(const Op& op) const
{
    if (op.kind == Op::Columns)
        return op.block.height + (op.rows.empty() ? 0 : op.rows.front().height);
    if (op.kind != Op::Place)
        return 0;
    const Block& b = op.block;
    if (op.columnar || b.keepTogether)
        return b.height;
    for (double at : b.breaks)
        if (at > kEps && !b.straddles(at))
            return at;
    return b.height;
}

// The height of what is held back: group headers waiting for what follows
// them and the last row with the footers after it.
double Generator::heldHeight() const
{
    double h = 0;
    for (const std::vector<Op>* held : { &glue_, &tail_ })
        for (const Op& o : *held)
            h += stepHeight(o);
    return h;
}

// Steps held with the data row before them: its further pieces and the
// footers that close its group (and what comes between them).
bool Generator::joinsRow(const Op& op)
{
    const bool content = op.kind == Op::Place || op.kind == Op::Columns;
    return !content || op.role == Role::Part || (op.role == Role::Footer && !op.breakBefore);
}

bool Generator::startsRow(const Op& op)
{
    return op.kind == Op::Place && op.role == Role::Row && !op.columnar;
}

double Generator::stepHeight(const Op& op)
{
    if (op.kind == Op::Place)
        return op.block.height;
    if (op.kind != Op::Columns)
        return 0;
    const int cols = qMax(1, op.columns);
    const int per = (int(op.rows.size()) + cols - 1) / cols;
    double tallest = 0;
    for (int c = 0; c < cols; ++c) {
        double h = 0;
        for (int i = c * per; i < qMin(int(op.rows.size()), (c + 1) * per); ++i)
            h += op.rows[size_t(i)].height;
        tallest = qMax(tallest, h);
    }
    return op.block.height + tallest;
}

// What must stand under held[from] with it: the steps after it down to
// where the last footer among them ends its ink (blank room after it may
// fall off the page), a band that keeps its designed height counted at
// that height; with `closing`, only the footers that close the row's own
// group count, not those of the sub-report it lists.
double Generator::keepUnder(const std::vector<Op>& held, size_t from, size_t to, bool closing)
{
    double keep = 0, room = 0;
    std::vector<double> marks;
    for (size_t i = from + 1; i < to; ++i) {
        const Op& o = held[i];
        if (o.kind == Op::Mark) {
            marks.push_back(room);
        } else if (o.kind == Op::PadTo && !marks.empty()) {
            room = qMax(room, marks.back() + o.height);
            marks.pop_back();
        }
        if (o.kind == Op::Place && o.role == Role::Footer && !o.block.items.isEmpty() && !(closing && o.inRow))
            keep = room + inkHeight(o.block);
        room += stepHeight(o);
    }
    return keep;
}

void Generator::execute(Op&& op)
{
    if (!tail_.empty()) {
        if (joinsRow(op) || op.inRow) {
            tail_.push_back(std::move(op));
            return;
        }
        releaseTail();
    }
    if (startsRow(op)) {
        tail_.push_back(std::move(op));
        return;
    }
    arrange(std::move(op), 0);
}

// The held row goes where it can stand with the footers that closed its
// group: to the next page, whole, when they do not fit under it here but
// fit on a page. A row that lists a sub-report too long for that keeps
// the sub-report's last row with them, and each row of the sub-report
// with the sub-report's own footers.
void Generator::releaseTail()
{
    std::vector<Op> held;
    held.swap(tail_);
    const double whole = keepUnder(held, 0, held.size(), true);
    // a kept group that waited here starts a page where it does not fit
    // under what stands before it, as it would have unheld, with the
    // headers held over it (a list's title and headings)
    auto arrangeKept = [this](Op&& op, double keep) {
        if (op.keptRun > 0 && hasBody_) {
            const double need = op.keptRun + heldHeight();
            if (need > footerTop_ - currentY() + kEps && need <= footerTop_ - freshBodyTop() + kEps)
                newPage();
        }
        arrange(std::move(op), keep);
    };
    size_t i = 0;
    while (i < held.size()) {
        if (!startsRow(held[i])) {
            arrangeKept(std::move(held[i]), 0);
            ++i;
            continue;
        }
        size_t end = i + 1;
        while (end < held.size() && joinsRow(held[end]))
            ++end;
        double keep = keepUnder(held, i, end, false);
        if (i == 0 && whole > 0 && held[0].block.height + whole <= footerTop_ - freshBodyTop() + kEps)
            keep = whole;
        for (size_t k = i; k < end; ++k)
            arrangeKept(std::move(held[k]), k == i ? keep : 0);
        i = end;
    }
}

// `keep`: the height that must stand on the page right under the whole of
// this step (the footers that close the group of a row).
void Generator::arrange(Op&& op, double keep)
{
    if (op.kind == Op::Place && op.groupHeader) {
        glue_.push_back(std::move(op));
        return;
    }
    const bool content = op.kind == Op::Place || op.kind == Op::Columns;
    if (content)
        startsPage(glue_.empty() ? op : glue_.front());
    const double fresh = footerTop_ - freshBodyTop();
    if (glue_.empty()) {
        if (keep > 0 && content && hasBody_) {
            const double need = op.block.height + keep;
            if (need > footerTop_ - currentY() + kEps && need <= fresh + kEps)
                newPage();
        }
        perform(std::move(op));
        return;
    }
    if (!content) {
        glue_.push_back(std::move(op));
        return;
    }
    // a group header is never the last thing on a page: it goes over with
    // the first piece of what follows it when both do not fit here (with
    // the footers that close its group, the whole step when all fits a page)
    const double held = heldHeight();
    double need = keep > 0 && op.block.height + keep + held <= fresh + kEps ? op.block.height + keep : firstPiece(op);
    bool breaks = false;
    for (const Op& g : glue_) {
        if (g.kind == Op::Place) {
            need += g.block.height;
            breaks = breaks || g.breakBefore;
        }
    }
    // a header held before one that starts a page goes over with it, not
    // left alone at the foot of this page (on a page still without body,
    // both simply stay)
    if (breaks) {
        bool placedBefore = false;
        for (Op& g : glue_) {
            if (g.kind != Op::Place)
                continue;
            if (g.breakBefore && placedBefore) {
                if (hasBody_) {
                    newPage();
                    doc_.pages.last().designedBreak = true;
                }
                g.breakBefore = false;
                break;
            }
            placedBefore = placedBefore || printsSomething(g.block);
        }
    }
    // a band kept together that is taller than a page starts a page: its headers with it
    const bool tallKept = op.kind == Op::Place && op.block.keepTogether && op.block.height > fresh + kEps;
    if (!breaks && hasBody_ && need > footerTop_ - currentY() + kEps && (need <= fresh + kEps || tallKept))
        newPage();
    const bool fromTop = !hasBody_;
    releaseGlue();
    if (fromTop)
        contentTop_ = currentY();
    perform(std::move(op));
}

void Generator::releaseGlue()
{
    std::vector<Op> held;
    held.swap(glue_);
    for (Op& h : held)
        perform(std::move(h));
}

void Generator::perform(Op&& op)
{
    if (op.kind == Op::Place || op.kind == Op::Columns)
        startsPage(op);
    switch (op.kind) {
    case Op::Place:
        if (op.clearOverlay)
            hasOverlay_ = false;
        if (op.breakBefore) {
            // (a page just begun for it is its own page as well)
            if (hasBody_)
                newPage();
            doc_.pages.last().designedBreak = true;
        }
        if (printsSomething(op.block))
            place(std::move(op.block), op.x, op.columnar, op.role == Role::Footer);
        break;
    case Op::Columns:
        placeColumns(op);
        break;
    case Op::HeaderOn:
        std::erase_if(reprints_, [&](const Reprint& r) { return r.owner == op.owner && r.level >= op.level; });
        reprints_.push_back({ op.owner, op.level, std::move(op.block), op.x });
        break;
    case Op::HeaderOff:
        std::erase_if(reprints_, [&](const Reprint& r) { return r.owner == op.owner && r.level >= op.level; });
        break;
    case Op::ResetSuppress:
        for (const Element* e : op.elements)
            lastText_.remove(e);
        break;
    case Op::Overlay:
        overlay_ = std::move(op.block);
        overlayX_ = op.x;
        hasOverlay_ = true;
        break;
    case Op::Mark:
        marks_.push_back(MarkAt {});
        break;
    case Op::PadTo:
        if (!marks_.empty()) {
            MarkAt m = marks_.back();
            marks_.pop_back();
            if (m.armed) {
                m.page = doc_.pages.size();
                m.y = currentY();
            }
            if (op.height > 0 && m.page == doc_.pages.size()) {
                endColumns();
                y_ = qMax(y_, m.y + op.height);
            }
        }
        break;
    }
}

// A group or band kept together is complete: it goes to the next page when
// it does not fit under what is there, and starts one when it is taller
// than a page (then it is split where its bands allow).
void Generator::flushPending()
{
    std::vector<Op> items;
    items.swap(pending_);
    // a kept footer goes with the row held before it; anything else kept
    // together comes after that row is placed
    bool withTail = false;
    if (!tail_.empty()) {
        for (const Op& p : items) {
            if (p.kind != Op::Place && p.kind != Op::Columns)
                continue;
            withTail = joinsRow(p) || p.inRow;
            break;
        }
        if (!withTail)
            releaseTail();
    }
    double total = 0;
    bool breakFirst = false;
    bool seen = false;
    for (const Op& p : items) {
        if (p.kind == Op::Place && !seen)
            breakFirst = p.breakBefore;
        if (p.kind == Op::Place || p.kind == Op::Columns)
            seen = true;
        total += stepHeight(p);
    }
    if (withTail) {
        // together when they fit on a page; else the row stays, as the kept part alone would
        const double all = total + heldHeight();
        if (all <= footerTop_ - freshBodyTop() + kEps) {
            for (Op& p : items) {
                if (p.kind == Op::Place || p.kind == Op::Columns) {
                    p.keptRun = total;
                    break;
                }
            }
        } else
            releaseTail();
    }
    // the group goes over with the headers held over it (a list's title and
    // headings, waiting for their first row), not under them
    total += heldHeight();
    for (const Op& p : items) {
        if (p.kind == Op::Place || p.kind == Op::Columns) {
            startsPage(p);
            break;
        }
    }
    if (hasBody_ && (breakFirst || total > footerTop_ - currentY() + kEps))
        newPage();
    for (Op& p : items)
        execute(std::move(p));
}

void Generator::startsPage(const Op& op)
{
    hasPageRow_ = !op.row.isEmpty();
    if (hasPageRow_) {
        pageRow_ = op.row;
        pageRowNo_ = op.rowNo;
    }
}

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
    lastText_.clear();
    // the footer's room: its height, or further down where its elements reach
    double reserve = 0;
    if (r_.pageFooter.isUsed() && r_.pageFooter.visible) {
        reserve = r_.pageFooter.height;
        for (const Element& e : r_.pageFooter.elements)
            if (e.visible && e.region.isEmpty())
                reserve = qMax(reserve, e.rect.bottom());
    }
    footerTop_ = page.size.height() - r_.page.margins.bottom() - reserve;
    if (r_.pageHeader.isUsed()) {
        // the header reads the page's own first row, not the one the cursor
        // has moved on to while that row and its footers were held
        const QVariantList* cur = cur_;
        const int rowNo = rowNo_;
        const bool moved = hasPageRow_ && r_.data && (pageRowNo_ != rowNo_ || cur_ == nullptr);
        if (moved) {
            cur_ = &pageRow_;
            rowNo_ = pageRowNo_;
            if (r_.data->rowNo() >= 0)
                r_.data->moveTo(rowNo_);
        }
        band_ = &r_.pageHeader;
        callHandler(r_.pageHeader.beforePrint);
        if (r_.pageHeader.visible) {
            Block b = layoutBand(r_.pageHeader, bodyWidth());
            doc_.pages.last().headerRow = std::move(b.row);
            const double h = b.height;
            putItems(std::move(b), r_.page.margins.left(), y_);
            y_ += h;
        }
        band_ = nullptr;
        if (moved) {
            cur_ = cur;
            rowNo_ = rowNo;
            if (r_.data->rowNo() >= 0)
                r_.data->moveTo(rowNo_);
        }
    }
    headerBottom_ = y_;
    for (const Reprint& h : reprints_) {
        putItems(h.block, h.x, y_);
        y_ += h.block.height;
    }
    if (!reprints_.empty()) {
        doc_.pages.last().repeatedTop = headerBottom_;
        doc_.pages.last().repeatedBottom = y_;
    }
    doc_.pages.last().firstRow.clear(); // a repeated group header is not the page's own row
    bodyTop_ = y_;
    contentTop_ = y_;
    hasBody_ = false;
}

void Generator::finishPage()
{
    if (doc_.pages.isEmpty() || !r_.pageFooter.isUsed())
        return;
    band_ = &r_.pageFooter;
    callHandler(r_.pageFooter.beforePrint);
    if (r_.pageFooter.visible) {
        Block b = layoutBand(r_.pageFooter, bodyWidth());
        const double bottom = r_.page.size().height() - r_.page.margins.bottom();
        // where the body ended: a footer grown by its handler runs into the margin, not over the body
        const double top = footerTop_ < bottom - kEps ? footerTop_ : bottom - b.height;
        putItems(std::move(b), r_.page.margins.left(), top);
    }
    band_ = nullptr;
}

bool Generator::keepItem(const PageItem& it)
{
    // a repeated value is blank under the same value on the same page; the
    // first row of a page and of a group prints it
    auto i = lastText_.find(it.suppress);
    if (i != lastText_.end() && *i == it.text && !it.restart)
        return false;
    lastText_.insert(it.suppress, it.text);
    return true;
}

void Generator::notePage(const Block& block)
{
    Page& page = doc_.pages.last();
    if (!block.row.isEmpty() && page.firstRow.isEmpty())
        page.firstRow = block.row;
    if (block.dataRow && page.rowGroups.isEmpty())
        page.rowGroups = block.groups;
    if (block.barLevel < 0 || block.barLevel >= block.groups.size())
        return;
    QMap<double, QString> texts;
    for (const PageItem& it : block.items)
        if (it.kind == PageItem::Text && !it.text.trimmed().isEmpty())
            texts.insert(it.rect.top() * 1000 + it.rect.left(), it.text.trimmed());
    if (!texts.isEmpty())
        page.groupBars.append({ block.barLevel, block.groups[block.barLevel], texts.values().join(QLatin1Char(' ')) });
}

void Generator::putItems(const Block& block, double x, double y)
{
    QVector<PageItem>& items = doc_.pages.last().items;
    notePage(block);
    for (PageItem it : block.items) {
        if (it.suppress && !keepItem(it))
            continue;
        it.rect.translate(x, y);
        items.append(std::move(it));
    }
}

void Generator::putItems(Block&& block, double x, double y)
{
    QVector<PageItem>& items = doc_.pages.last().items;
    notePage(block);
    for (PageItem& it : block.items) {
        if (it.suppress && !keepItem(it))
            continue;
        it.rect.translate(x, y);
        items.append(std::move(it));
    }
}

void Generator::markIfArmed()
{
    for (MarkAt& m : marks_) {
        if (m.armed) {
            m.armed = false;
            m.page = doc_.pages.size();
            m.y = currentY();
        }
    }
}

void Generator::endColumns()
{
    if (inColumns_) {
        y_ = colMax_;
        inColumns_ = false;
    }
}

void Generator::place(Block block, double x, bool columnar, bool footer)
{
    const double footerTop = footerTop_;
    if (hasOverlay_) {
        // what stands beside a sub-report goes with its first piece
        block.append(std::move(overlay_), overlayX_ - x, 0);
        overlay_ = Block {};
        hasOverlay_ = false;
    }
    if (columnar) {
        const int columns = qMax(1, r_.detail.columns);
        auto startColumn = [&] {
            if (printsSomething(colHeader_)) {
                putItems(colHeader_, x + col_ * columnWidth(), y_);
                y_ += colHeader_.height;
            }
        };
        if (!inColumns_) {
            inColumns_ = true;
            col_ = 0;
            colTop_ = y_;
            colMax_ = y_;
            colHeader_ = Block {};
            if (r_.columnHeader.isUsed()) {
                band_ = &r_.columnHeader;
                callHandler(r_.columnHeader.beforePrint);
                if (r_.columnHeader.visible)
                    colHeader_ = layoutBand(r_.columnHeader, columnWidth());
                band_ = nullptr;
            }
            startColumn();
        }
        if (y_ + block.height > footerTop + kEps && y_ > colTop_ + colHeader_.height + kEps) {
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
            startColumn();
        }
        markIfArmed();
        const double h = block.height;
        putItems(std::move(block), x + col_ * columnWidth(), y_);
        y_ += h;
        colMax_ = qMax(colMax_, y_);
        hasBody_ = true;
        return;
    }
    endColumns();
    // blank room (the part of a band under its last sub-report, where a
    // hidden region stood) never starts a page: it ends this one's body
    if (hasBody_ && block.items.isEmpty() && block.height > footerTop - y_ + kEps) {
        y_ = footerTop;
        return;
    }
    // nor does blank room under a footer's last item: the footer stays, as
    // the footers kept with a row were measured, and ends the page's body
    if (footer && !block.items.isEmpty() && block.height > footerTop - y_ + kEps
        && inkHeight(block) <= footerTop - y_ + kEps) {
        markIfArmed();
        putItems(std::move(block), x, y_);
        y_ = footerTop;
        hasBody_ = true;
        return;
    }
    // a band kept together that is taller than a page starts on a page of its own
    if (block.keepTogether && y_ > contentTop_ + kEps && block.height > footerTop - bodyTop_ + kEps
        && block.height > footerTop - y_ + kEps)
        newPage();
    int guard = 0;
    while (block.height > footerTop - y_ + kEps && guard++ < 100000) {
        const double room = footerTop - y_;
        const double pageBody = footerTop - bodyTop_;
        double cut = -1;
        if (!block.keepTogether || block.height > pageBody) {
            // the lowest break that fits and cuts through no item
            for (auto it = block.breaks.crbegin(); it != block.breaks.crend(); ++it) {
                const double b = *it;
                if (b > room + kEps)
                    continue;
                if (b <= kEps)
                    break;
                if (!block.straddles(b)) {
                    cut = b;
                    break;
                }
            }
        }
        if (cut > 0) {
            markIfArmed();
            putItems(block.takeTop(cut), x, y_);
            hasBody_ = true;
            newPage();
            continue;
        }
        if (y_ > contentTop_ + kEps) {
            newPage();
            if (block.height <= footerTop - y_ + kEps)
                break;
            continue;
        }
        // taller than a page with nowhere to break: cut at the page's end,
        // above any line that would run past it
        if (room <= kEps)
            break;
        double at = room;
        for (bool moved = true; moved;) {
            moved = false;
            for (const PageItem& it : block.items) {
                if (it.kind == PageItem::Rect || it.kind == PageItem::Line)
                    continue;
                if (it.rect.top() > kEps && it.rect.top() < at - 0.01 && it.rect.bottom() > at + 0.01) {
                    at = it.rect.top();
                    moved = true;
                }
            }
        }
        markIfArmed();
        putItems(block.takeTop(at), x, y_);
        hasBody_ = true;
        newPage();
    }
    markIfArmed();
    const double h = block.height;
    putItems(std::move(block), x, y_);
    y_ += h;
    hasBody_ = true;
}

// Rows of a sub-report in columns: balanced over the columns when the rest
// fits on the page, else filled down each column to the page's end, then
// across, then on the next page; the column header over each column.
void Generator::placeColumns(Op& op)
{
    endColumns();
    const int cols = qMax(1, op.columns);
    const double cw = op.columnWidth;
    const Block& head = op.block;
    const double hh = head.height;
    std::vector<Block>& rows = op.rows;
    const int n = int(rows.size());
    int i = 0;
    auto putOverlay = [&] {
        if (hasOverlay_) {
            putItems(std::move(overlay_), overlayX_, y_);
            overlay_ = Block {};
            hasOverlay_ = false;
        }
    };
    while (i < n) {
        const double room = footerTop_ - y_ - hh;
        const int per = (n - i + cols - 1) / cols;
        double tallest = 0;
        for (int c = 0; c < cols; ++c) {
            double h = 0;
            for (int k = i + c * per; k < qMin(n, i + (c + 1) * per); ++k)
                h += rows[size_t(k)].height;
            tallest = qMax(tallest, h);
        }
        if (tallest <= room + kEps) {
            markIfArmed();
            putOverlay();
            const int used = (n - i + per - 1) / per;
            for (int c = 0; c < used; ++c) {
                double yy = y_;
                if (printsSomething(head)) {
                    putItems(head, op.x + c * cw, yy);
                    yy += hh;
                }
                for (int k = i + c * per; k < qMin(n, i + (c + 1) * per); ++k) {
                    const double h = rows[size_t(k)].height;
                    putItems(std::move(rows[size_t(k)]), op.x + c * cw, yy);
                    yy += h;
                }
            }
            y_ += hh + tallest;
            hasBody_ = true;
            return;
        }
        if (rows[size_t(i)].height > room + kEps && y_ > contentTop_ + kEps) {
            newPage();
            continue;
        }
        markIfArmed();
        putOverlay();
        const double top = y_;
        double bottom = top;
        for (int c = 0; c < cols && i < n; ++c) {
            double yy = top;
            if (printsSomething(head)) {
                putItems(head, op.x + c * cw, yy);
                yy += hh;
            }
            const double first = yy;
            while (i < n && (yy + rows[size_t(i)].height <= footerTop_ + kEps || yy <= first + kEps)) {
                const double h = rows[size_t(i)].height;
                putItems(std::move(rows[size_t(i)]), op.x + c * cw, yy);
                yy += h;
                ++i;
            }
            bottom = qMax(bottom, yy);
        }
        hasBody_ = true;
        y_ = bottom;
        if (i < n)
            newPage();
    }
}

} // namespace pistagem::report
