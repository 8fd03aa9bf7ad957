/*
 * Drives one generation of a report: it walks the rows of the data source and finds group breaks
 * by comparing each row's group fields with the previous row's. It keeps the running calculations
 * and lays out the title, group headers, detail, group footers and summary in that order. At the
 * top level the laid-out blocks go to the pages as steps through submit and submitPlace. A
 * sub-report instead either stacks its bands into one Block (runEmbedded) or streams them into the
 * root generator's pages at its own x and width (runStreamed). prepare must run before the rows
 * are walked, and page-number tokens and last-page items are settled only after the last page is
 * finished.
 */
#include "platform/report/Generator.h"

#include "platform/base/Error.h"
#include "platform/base/Locale.h"

#include <algorithm>
#include <limits>

namespace pistagem::report {

// Each call builds its own Generator, so no caches, calcs or page state carry over from an earlier
// generation.
Document generate(Report& report, const GenerateOptions& options)
{
    Generator g(report, options);
    return g.run();
}

// Reads a field of the i-th row of the range by moving the shared source to first_ + i and back
// again, so a handler walking a group's rows leaves the report's cursor where it was. An index
// outside [0, count_) or a range without a source gives a null QVariant; an unknown field throws.
QVariant RowRange::value(int i, const QString& field) const
{
    if (!src_ || i < 0 || i >= count_)
        return QVariant();
    const int col = src_->fieldIndex(field);
    if (col < 0)
        throw Error(QStringLiteral("Campo %1 não encontrado.").arg(field));
    const int back = src_->rowNo();
    src_->moveTo(first_ + i);
    QVariant v = src_->value(col);
    src_->moveTo(back);
    return v;
}

Generator::Generator(Report& report, const GenerateOptions& options, Generator* parent)
    : r_(report)
    , opt_(options)
    , parent_(parent)
{
    // The time is taken once here, so every item that prints printTime() in this generation shows
    // the same moment.
    if (!opt_.printTime.isValid())
        opt_.printTime = QDateTime::currentDateTime();
    if (!opt_.locale)
        opt_.locale = ModuleLocale::get();
}

// Count and RowCount give the count, and Sum gives the total, which is 0 when nothing was added.
// Min and Max stay null until a non-null value was seen, because their starting 0 is not a value
// from the data.
QVariant Generator::Calc::value() const
{
    switch (element->calc) {
    case CalcKind::Count:
    case CalcKind::RowCount:
        return QVariant(count);
    case CalcKind::Sum:
        return QVariant(sum);
    case CalcKind::Min:
        return any ? QVariant(min) : QVariant();
    case CalcKind::Max:
        return any ? QVariant(max) : QVariant();
    }
    return QVariant();
}

int Generator::pageNo() const
{
    // A sub-report's generator reports its parent's page, so numbering follows the top-level
    // document; before the first page exists the result is still 1.
    if (parent_)
        return parent_->pageNo();
    return qMax(1, int(doc_.pages.size()));
}

// The cache is keyed by the upper-cased name, so "Total" and "TOTAL" share one lookup. A report
// without data or an unknown field throws instead of returning -1.
int Generator::fieldIndexOrThrow(const QString& field) const
{
    if (!r_.data)
        throw Error(QStringLiteral("O relatório %1 não tem dados para o campo %2.").arg(r_.name, field));
    const QString key = field.toUpper();
    auto it = fieldCache_.constFind(key);
    if (it != fieldCache_.constEnd())
        return *it;
    const int i = r_.data->fieldIndex(field);
    if (i < 0)
        throw Error(QStringLiteral("Campo %1 não encontrado no relatório %2.").arg(field, r_.name));
    fieldCache_.insert(key, i);
    return i;
}

QVariant Generator::value(const QString& field) const
{
    const int i = fieldIndexOrThrow(field);
    // Reads the snapshot cur_, not the source, so while closeGroups has cur_ pointed at prev_,
    // footers see the last row of the group that ended. The result is null before any row, or when
    // the index lies past the row's size.
    return cur_ && i < cur_->size() ? (*cur_)[i] : QVariant();
}

QVariant Generator::calcValue(const QString& name) const
{
    // The first calc whose element name matches, ignoring case, wins; an unknown name throws.
    for (const Calc& c : calcs_)
        if (c.element->name.compare(name, Qt::CaseInsensitive) == 0)
            return c.value();
    throw Error(QStringLiteral("O relatório %1 não tem o cálculo %2.").arg(r_.name, name));
}

// Gives the rows of the current instance of a named group, or all rows when the name is empty. The
// source must report its position (rowNo() >= 0), and the cursor is put back afterwards. A group
// that has not started yet gives an empty range.
RowRange Generator::groupRows(const QString& group)
{
    RowSource* src = r_.data;
    if (!src)
        return RowRange();
    const int back = src->rowNo();
    if (back < 0)
        throw Error(QStringLiteral("Os dados do relatório %1 não permitem ler as linhas de um grupo.").arg(r_.name));
    if (group.isEmpty()) {
        int n = 0;
        for (src->first(); !src->eof(); src->next())
            ++n;
        src->moveTo(back);
        return RowRange(src, 0, n);
    }
    int level = -1;
    // There is no break, so if two groups share a name the last one wins.
    for (size_t g = 0; g < r_.groups.size(); ++g)
        if (r_.groups[g].name.compare(group, Qt::CaseInsensitive) == 0)
            level = int(g);
    if (level < 0)
        throw Error(QStringLiteral("O relatório %1 não tem o grupo %2.").arg(r_.name, group));
    if (size_t(level) >= groupStart_.size() || groupStart_[size_t(level)] < 0)
        return RowRange();
    // the instance runs from its first row while the fields of its own and
    // the outer groups keep the values they have there
    const int first = groupStart_[size_t(level)];
    src->moveTo(first);
    // The key holds the values of groups 0..level at the instance's first row, and counting stops
    // at the first row where any of them differs. Example: groups Region, City at level 1 starting
    // at row 4 with (S, A): rows 4 and 5 are (S, A), row 6 is (S, B), so n = 2.
    QVariantList key;
    for (int g = 0; g <= level; ++g)
        key << src->value(groupField_[size_t(g)]);
    int n = 0;
    for (; !src->eof(); src->next(), ++n) {
        bool same = true;
        for (int g = 0; g <= level && same; ++g)
            same = src->value(groupField_[size_t(g)]) == key[g];
        if (!same)
            break;
    }
    src->moveTo(back);
    return RowRange(src, first, n);
}

void Generator::callHandler(const Handler& h)
{
    // An empty handler is skipped, and so is the cursor check that follows a real call.
    if (!h)
        return;
    h(*this);
    guardCursor();
}

void Generator::guardCursor()
{
    // a handler may walk the rows (legends, counts): the cursor goes back
    // to the row the report is on, or the walk would skip rows
    if (r_.data && cur_) {
        // The cursor is only corrected while a row is current and the source reports a position; a
        // source at -1 is left alone.
        const int at = r_.data->rowNo();
        if (at >= 0 && at != rowNo_)
            r_.data->moveTo(rowNo_);
    }
}

// Clears each element's last printed text and page, then rebuilds the calcs, group field indexes
// and group starts. walkRows, accumulate and the group comparisons index by these, so this must
// run first. An unknown calc field, reset group or group field throws here, before anything is
// laid out.
void Generator::prepare()
{
    fieldCache_.clear();
    calcs_.clear();
    calcOf_.clear();
    suppressed_.clear();
    for (Band* b : r_.bands()) {
        for (Element& e : b->elements) {
            e.lastText.clear();
            e.lastPage = -1;
            e.fieldIndex = -1;
            if (e.suppressRepeated)
                suppressed_.push_back(&e);
            if (e.kind != ElementKind::Calc)
                continue;
            Calc c { &e };
            if (!e.field.isEmpty())
                c.field = fieldIndexOrThrow(e.field);
            if (!e.resetGroup.isEmpty()) {
                c.level = -1;
                // As in groupRows, a duplicated group name resolves to the last match.
                for (size_t g = 0; g < r_.groups.size(); ++g)
                    if (r_.groups[g].name.compare(e.resetGroup, Qt::CaseInsensitive) == 0)
                        c.level = int(g);
                if (c.level < 0)
                    throw Error(QStringLiteral("O relatório %1 não tem o grupo %2.").arg(r_.name, e.resetGroup));
            }
            calcOf_.insert(&e, int(calcs_.size()));
            calcs_.push_back(c);
        }
    }
    groupField_.clear();
    for (const Group& g : r_.groups)
        groupField_.push_back(fieldIndexOrThrow(g.field));
    groupStart_.assign(r_.groups.size(), -1);
    rowMarks_ = false;
    // Row marks are only needed at the top level, and only when a visible page-header element
    // prints a data field.
    if (!parent_ && r_.data)
        for (const Element& e : r_.pageHeader.elements)
            rowMarks_ = rowMarks_ || (e.visible && !e.field.isEmpty());
}

// A source that exposes its current row is used in place. Otherwise the row is copied into one of
// two alternating buffers: flipping bufIdx_ overwrites the buffer from two rows back, so prev_
// still points at intact data.
void Generator::snapshot()
{
    if (const QVariantList* r = r_.data->currentRow()) {
        cur_ = r;
        return;
    }
    bufIdx_ ^= 1;
    QVariantList& row = buf_[bufIdx_];
    const int n = r_.data->fieldCount();
    row.resize(n);
    for (int i = 0; i < n; ++i)
        row[i] = r_.data->value(i);
    cur_ = &row;
}

// RowCount counts every row. Count counts non-null values, or every row when it has no field. Sum,
// Min and Max skip nulls and also count what they take. Example: 3, null, 5 gives Sum 8, Min 3,
// Max 5, Count 2 and RowCount 3.
void Generator::accumulate()
{
    const QVariantList& row = *cur_;
    for (Calc& c : calcs_) {
        if (c.element->calc == CalcKind::RowCount) {
            ++c.count;
            continue;
        }
        if (c.element->calc == CalcKind::Count) {
            if (c.field < 0 || !row[c.field].isNull())
                ++c.count;
            continue;
        }
        if (c.field < 0 || row[c.field].isNull())
            continue;
        const double v = row[c.field].toDouble();
        c.sum += v;
        c.min = c.any ? qMin(c.min, v) : v;
        c.max = c.any ? qMax(c.max, v) : v;
        c.any = true;
        ++c.count;
    }
}

void Generator::resetCalcs(int fromLevel)
{
    // Level -1 is never reset, since fromLevel is at least 0. With fromLevel equal to the number
    // of groups, which is the no-break case, nothing is reset.
    for (Calc& c : calcs_)
        if (c.level >= fromLevel)
            c.reset();
}

double Generator::bodyWidth() const
{
    // Embedded and streamed sub-reports use the width their parent gave them, not the page's.
    return embedded_ || streamed_ ? width_ : r_.page.bodyWidth();
}

double Generator::columnWidth() const
{
    const int n = qMax(1, r_.detail.columns);
    if (n == 1)
        return bodyWidth();
    // Example: a body of 180 with 3 columns and no set column width gives columns of 60.
    return r_.detail.columnWidth > 0 ? r_.detail.columnWidth : bodyWidth() / n;
}

double Generator::laneX() const
{
    return streamed_ ? x_ : r_.page.margins.left();
}

void Generator::emitBand(Band& band, bool columnar, bool breakBefore, int headerLevel)
{
    band_ = &band;
    // The beforePrint handler may hide the band. A hidden band that should break the page still
    // sends an empty block carrying that break.
    callHandler(band.beforePrint);
    if (!band.visible) {
        band_ = nullptr;
        if (breakBefore)
            emit(Block {}, false, true);
        return;
    }
    const bool groupHeader = headerLevel >= 0;
    const bool reprint = groupHeader && r_.groups[size_t(headerLevel)].reprintHeader;
    // a legend listed in a footer is part of that footer, its rows too
    const bool footer = inFooter_ || band.kind == BandKind::GroupFooter || band.kind == BandKind::Summary;
    const Role role = footer ? Role::Footer : band.kind == BandKind::Detail ? Role::Row : Role::Other;
    // Embedded sub-reports, column rows and repeated group headers are always laid out as one
    // block, even when they hold inline sub-reports.
    if (!embedded_ && !columnar && !reprint && streamable(band)) {
        emitStreamed(band, breakBefore, groupHeader, role);
        band_ = nullptr;
        return;
    }
    Block b = layoutBand(band, columnar ? columnWidth() : bodyWidth());
    // a band whose memo fits on a page is not split between its lines
    b.keepTogether = band.keepTogether || groupHeader || b.lineBreaks;
    band_ = nullptr;
    if (reprint && !embedded_) {
        Op on;
        on.kind = Op::HeaderOn;
        // This copies the block before it is moved: the band is placed once as a group header, and
        // the HeaderOn step registers the copy to repeat on later pages until HeaderOff.
        on.block = b;
        on.x = laneX();
        on.owner = this;
        on.level = headerLevel;
        emit(std::move(b), false, breakBefore, true);
        submit(std::move(on));
        return;
    }
    emit(std::move(b), columnar, breakBefore, groupHeader, role);
}

void Generator::emit(Block block, bool columnar, bool breakBefore, bool groupHeader, Role role)
{
    // When embedded, column rows collect in columnRun_. Any other block first closes that run so
    // the rows stay above it, and empty blocks are dropped.
    if (embedded_) {
        if (columnar) {
            columnRun_.push_back(std::move(block));
            return;
        }
        flushColumnRun();
        if (block.height > 0 || !block.items.isEmpty())
            stacked_.push_back(std::move(block));
        return;
    }
    if (streamed_) {
        if (columnar) {
            columnRun_.push_back(std::move(block));
            return;
        }
        flushColumnRun();
        // When streamed, a non-empty block counts in emitted_, which tells runStreamed whether
        // anything printed. An empty block still goes out if it carries a page break.
        if (block.height > 0 || !block.items.isEmpty())
            ++emitted_;
        else if (!breakBefore)
            return;
    }
    submitPlace(std::move(block), laneX(), columnar, breakBefore, groupHeader, role);
}

// The rows: group footers of the groups that end (on the rows they closed),
// headers of the groups that start, then the detail; sums reset per group.
// The footers of the groups from fromLevel inward, innermost first; a
// group kept together is flushed when its footer ends it.
void Generator::closeGroups(int fromLevel)
{
    // Innermost first. Flushing the column run after each footer keeps a group's column rows ahead
    // of whatever comes next.
    for (int g = int(r_.groups.size()) - 1; g >= fromLevel; --g) {
        Group& grp = r_.groups[size_t(g)];
        emitBand(grp.footer);
        flushColumnRun();
        if (!embedded_) {
            if (grp.reprintHeader) {
                Op off;
                off.kind = Op::HeaderOff;
                off.owner = this;
                off.level = g;
                submit(std::move(off));
            }
            // This pairs with the increment in walkRows when the group's header was laid out. When
            // the outermost kept group closes, the held steps are released.
            if (grp.keepTogether && --root().bufferDepth_ == 0)
                root().flushPending();
        }
    }
}

void Generator::walkRows()
{
    const int levels = int(r_.groups.size());
    // A streamed sub-report with a column header uses the column path even with one column, so its
    // header travels with the Columns step.
    const bool columnar = r_.detail.columns > 1 || (streamed_ && r_.columnHeader.isUsed());
    bool anyRow = false;
    if (!r_.data) {
        // a sheet without data: its detail once
        if (r_.detail.isUsed())
            emitBand(r_.detail, columnar);
        return;
    }
    rowNo_ = 0;
    for (r_.data->first(); !r_.data->eof(); r_.data->next(), ++rowNo_) {
        prev_ = cur_;
        snapshot();
        // changed is the outermost group whose field differs; levels means no break. On the first
        // row it stays 0, so every header prints. Example: with groups Region, City, going from
        // (S, A) to (S, B) gives 1: the City footer and header print and Region continues.
        int changed = 0;
        if (anyRow) {
            changed = levels;
            for (int g = 0; g < levels; ++g) {
                if ((*cur_)[groupField_[size_t(g)]] != (*prev_)[groupField_[size_t(g)]]) {
                    changed = g;
                    break;
                }
            }
            if (changed < levels) {
                // footers of the groups that end, innermost first, on the rows they closed
                const QVariantList* current = cur_;
                // The footers are laid out while the previous row is current, before the calcs are
                // reset or the new row is accumulated, so their totals cover only the group that
                // ended.
                cur_ = prev_;
                closeGroups(changed);
                cur_ = current;
            }
        }
        // The reset comes after the footers and before accumulate, so a new group's calcs start
        // with its own first row.
        resetCalcs(changed);
        if (!suppressed_.empty() && (embedded_ || streamed_)) {
            // each copy of a sub-report, and each group in it, prints its first values
            if (!anyRow || changed < levels)
                restart_ = suppressed_;
        } else if (changed < levels && !suppressed_.empty()) {
            // a new group prints its first values again
            Op reset;
            reset.kind = Op::ResetSuppress;
            reset.elements = suppressed_;
            submit(std::move(reset));
        }
        if (!embedded_ && !streamed_ && changed < levels) {
            groupMark_.resize(levels);
            // groupMark_ records the rows where the groups from changed inward start, at the top
            // level only.
            for (int g = changed; g < levels; ++g)
                groupMark_[g] = rowNo_;
        }
        for (int g = changed; g < levels; ++g) {
            Group& grp = r_.groups[size_t(g)];
            groupStart_[size_t(g)] = rowNo_;
            // Matched by the decrement in closeGroups. While the depth is above zero, root steps
            // are held as pending.
            if (grp.keepTogether && !embedded_)
                ++root().bufferDepth_;
            emitBand(grp.header, false, grp.newPage, g);
        }
        anyRow = true;
        accumulate();
        emitBand(r_.detail, columnar);
    }
    // Without rows no header was printed, so no footer is printed either.
    if (anyRow)
        closeGroups(0);
}

bool Generator::takeRestart(const Element& e)
{
    // Each restart is consumed once, so only the element's first value after the restart prints
    // again.
    auto i = std::find(restart_.begin(), restart_.end(), &e);
    if (i == restart_.end())
        return false;
    restart_.erase(i);
    return true;
}

Document Generator::run()
{
    // The document is reset so that run can be called again on the same generator.
    doc_ = Document {};
    doc_.title = r_.documentName;
    band_ = nullptr;
    callHandler(r_.beforePrint);
    prepare();
    // the title and the first page's header see the first row, as every
    // later page's header sees the row it starts with
    if (r_.data) {
        r_.data->first();
        if (!r_.data->eof())
            snapshot();
    }
    // The first page opens after the first row is snapshot, so its header can print data fields.
    newPage();
    if (r_.title.isUsed()) {
        emitBand(r_.title);
        releaseTail();
        releaseGlue();
        // the title does not count as body: a group that starts on a new
        // page still starts under it
        hasBody_ = false;
        contentTop_ = currentY();
        if (r_.title.newPage && r_.title.visible)
            newPage();
    }

    walkRows();
    if (r_.summary.isUsed())
        emitBand(r_.summary, false, r_.summary.newPage);
    releaseTail();
    releaseGlue();
    // The held tail and glue are released before the last page closes, so nothing held stays off
    // the pages.
    finishPage();

    // page numbers and last-page items, now that the page count is known
    const int total = doc_.pages.size();
    const QString totalText = QString::number(total);
    for (int p = 0; p < total; ++p) {
        QVector<PageItem>& items = doc_.pages[p].items;
        const QString pageText = QString::number(p + 1);
        // The loop runs backwards so remove(i) does not shift items that have not been visited
        // yet.
        for (int i = items.size() - 1; i >= 0; --i) {
            PageItem& it = items[i];
            if (it.lastPageOnly && p != total - 1) {
                items.remove(i);
                continue;
            }
            if (it.pageTokens) {
                // Page-token text holds placeholders for the 1-based page number and the page
                // total; on page 2 of 5 they become "2" and "5".
                it.text.replace(QStringLiteral("\x01P"), pageText);
                it.text.replace(QStringLiteral("\x01N"), totalText);
            }
        }
    }
    return std::move(doc_);
}

void Generator::flushColumnRun()
{
    if (columnRun_.empty())
        return;
    // When streamed, the whole run goes out as one Columns step. The column header's handler and
    // layout run once per run, at the width of one column.
    if (streamed_) {
        // the pages decide how the rows fall into columns
        Op op;
        op.kind = Op::Columns;
        op.rows = std::move(columnRun_);
        columnRun_.clear();
        op.x = x_;
        op.columns = qMax(1, r_.detail.columns);
        op.columnWidth = columnWidth();
        if (r_.columnHeader.isUsed()) {
            band_ = &r_.columnHeader;
            callHandler(r_.columnHeader.beforePrint);
            if (r_.columnHeader.visible)
                op.block = layoutBand(r_.columnHeader, columnWidth());
            band_ = nullptr;
        }
        ++emitted_;
        submit(std::move(op));
        return;
    }
    // inside a block the rows' height is known before they are placed, so
    // the columns are balanced: filled down, then across
    const int columns = qMax(1, r_.detail.columns);
    const int n = int(columnRun_.size());
    // perColumn rounds up. Example: 7 rows in 3 columns gives 3 per column: rows 0–2, 3–5 and 6.
    // The block's height is the tallest column.
    const int perColumn = (n + columns - 1) / columns;
    Block out;
    out.keepTogether = true;
    for (int c = 0; c < columns; ++c) {
        double y = 0;
        for (int i = c * perColumn; i < qMin(n, (c + 1) * perColumn); ++i) {
            out.append(std::move(columnRun_[size_t(i)]), c * columnWidth(), y);
            y += columnRun_[size_t(i)].height;
        }
        out.height = qMax(out.height, y);
    }
    // The balanced block is kept together, so no break points remain inside it.
    out.breaks.clear();
    columnRun_.clear();
    stacked_.push_back(std::move(out));
}

Block Generator::runEmbedded(double width)
{
    embedded_ = true;
    width_ = width;
    stacked_.clear();
    band_ = nullptr;
    callHandler(r_.beforePrint);
    prepare();
    Block out;
    if (r_.data) {
        r_.data->first();
        // When the source has no rows, the empty block is returned before any band handler or
        // layout runs.
        if (r_.data->eof()) {
            // a sub-report without rows prints nothing
            return out;
        }
    }
    emitSubReportBands();
    // the parent may break the page between any two bands of the sub-report,
    // and inside a band only where that band allows it
    for (Block& b : stacked_) {
        const double at = out.height;
        if (at > 0)
            out.breaks.append(at);
        if (b.keepTogether)
            b.breaks.clear();
        const double h = b.height;
        out.append(std::move(b), 0, at);
        out.height += h;
    }
    stacked_.clear();
    return out;
}

// Returns whether anything printed, so emitStreamed can put the elements beside the sub-report on
// their own. printWhenEmpty skips the check for an empty source.
bool Generator::runStreamed(Generator& root, double x, double width, bool printWhenEmpty)
{
    streamed_ = true;
    root_ = &root;
    x_ = x;
    width_ = width;
    band_ = nullptr;
    callHandler(r_.beforePrint);
    prepare();
    if (r_.data && !printWhenEmpty) {
        r_.data->first();
        if (r_.data->eof())
            return false;
    }
    emitSubReportBands();
    return emitted_ > 0;
}

void Generator::emitSubReportBands()
{
    if (r_.title.isUsed())
        emitBand(r_.title);
    walkRows();
    if (r_.summary.isUsed())
        emitBand(r_.summary);
    flushColumnRun();
}

// A band streams its inline sub-reports into the pages when they stand one
// under another, outside regions; side by side they are laid out as blocks.
bool Generator::streamable(Band& band) const
{
    // Page headers, page footers and column headers always keep their sub-reports as blocks.
    if (band.kind == BandKind::PageHeader || band.kind == BandKind::PageFooter || band.kind == BandKind::ColumnHeader)
        return false;
    std::vector<const Element*> subs;
    for (const Element& e : band.elements)
        if (e.kind == ElementKind::SubReport && e.subMode == SubReportMode::Inline && e.visible && e.subReport
            && e.region.isEmpty())
            subs.push_back(&e);
    if (subs.empty())
        return false;
    // Two sub-reports overlap when their vertical spans intersect. The 0.001 tolerance lets
    // touching edges count as apart: tops 10–30 and 30–50 give 30 < 29.999, which is false.
    for (size_t i = 0; i < subs.size(); ++i)
        for (size_t j = i + 1; j < subs.size(); ++j)
            if (subs[i]->rect.top() < subs[j]->rect.bottom() - 0.001
                && subs[j]->rect.top() < subs[i]->rect.bottom() - 0.001)
                return false;
    return true;
}

// The band in parts: what lies above each sub-report, the sub-report's
// bands in the page flow (with what stands beside it put next to its first
// piece), and what lies below the last one, moved down by its length.
void Generator::emitStreamed(Band& band, bool breakBefore, bool groupHeader, Role role)
{
    std::vector<const Element*> subs;
    for (const Element& e : band.elements)
        if (e.kind == ElementKind::SubReport && e.subMode == SubReportMode::Inline && e.visible && e.subReport
            && e.region.isEmpty())
            subs.push_back(&e);
    std::stable_sort(
        subs.begin(), subs.end(), [](const Element* a, const Element* b) { return a->rect.top() < b->rect.top(); });
    Generator& R = root();
    // a data row is its first piece; what follows it goes with that row
    const Role later = role == Role::Row ? Role::Part : role;
    const bool kept = band.keepTogether;
    if (kept)
        ++R.bufferDepth_;
    {
        // The Mark step records where the band's first piece is put; the PadTo step at the end
        // measures the designed height from there.
        Op mark;
        mark.kind = Op::Mark;
        submit(std::move(mark));
    }
    const double width = bodyWidth();
    double from = 0;
    double padTo = -1;
    bool first = true;
    for (size_t i = 0; i < subs.size(); ++i) {
        Element& s = *const_cast<Element*>(subs[i]);
        bool grew = false;
        const Part above { from, s.rect.top(), &subs };
        Block a = layoutElements(band, QString(), width, s.rect.top() - from, grew, &above);
        const bool staysPut = i == 0 && !a.items.isEmpty();
        // padTo is the first piece's height plus the band's design height below the first
        // sub-report. Example: band 50, sub-report top 20, the piece above laid out at 20 gives
        // 50; if it stretched to 26, padTo is 56.
        if (i == 0)
            padTo = a.height + qMax(0.0, band.height - s.rect.top());
        if (first || a.height > 0 || !a.items.isEmpty()) {
            emitted_ += a.items.isEmpty() ? 0 : 1;
            // Only the first piece carries the band's page break and role. Later pieces of a data
            // row become Part so they stay with that row.
            submitPlace(std::move(a), laneX(), false, first && breakBefore, groupHeader, first ? role : later);
            first = false;
        }
        const Part beside { s.rect.top(), s.rect.bottom(), &subs };
        Block b = layoutElements(band, QString(), width, s.rect.height(), grew, &beside);
        const bool hasBeside = !b.items.isEmpty();
        if (i == 0 && !staysPut && !hasBeside)
            padTo = -1; // everything moves with the sub-report: the band may shrink
        // The elements beside the sub-report wait as an overlay, to be put next to the child's
        // first piece.
        if (hasBeside) {
            Op ov;
            ov.kind = Op::Overlay;
            ov.block = b;
            ov.x = laneX();
            submit(std::move(ov));
        }
        // onPrint may hide the sub-report. reopen runs only for a visible one, before its child
        // generator reads the data.
        callHandler(s.onPrint);
        bool printed = false;
        if (s.visible) {
            callHandler(s.reopen);
            Generator child(*s.subReport, opt_, this);
            child.inFooter_ = role == Role::Footer;
            child.inRow_ = inRow_ || role == Role::Row;
            // The child streams into the root's pages, at the lane's x plus the element's left
            // offset and at the element's width.
            printed = child.runStreamed(R, laneX() + s.rect.left(), s.rect.width(), !s.hideWhenEmpty);
            emitted_ += printed ? 1 : 0;
        }
        // When the child printed nothing, the overlay is placed alone with height 0, so nothing
        // below it moves down.
        if (!printed && hasBeside) {
            b.height = 0;
            Op alone;
            alone.kind = Op::Place;
            alone.block = std::move(b);
            alone.x = laneX();
            alone.clearOverlay = true;
            alone.role = later;
            ++emitted_;
            submit(std::move(alone));
        }
        from = s.rect.bottom();
    }
    bool grew = false;
    const Part below { from, std::numeric_limits<double>::infinity(), &subs };
    // The part below the last sub-report keeps the design height that remains beneath that
    // sub-report's bottom.
    Block c = layoutElements(band, QString(), width, qMax(0.0, band.height - from), grew, &below);
    if (c.height > 0 || !c.items.isEmpty()) {
        ++emitted_;
        submitPlace(std::move(c), laneX(), false, false, groupHeader, later);
    }
    {
        // a band keeps its designed height while anything in it stays put
        Op pad;
        pad.kind = Op::PadTo;
        pad.height = padTo;
        submit(std::move(pad));
    }
    // Matches the increment above; the last kept level releases everything held.
    if (kept && --R.bufferDepth_ == 0)
        R.flushPending();
}

} // namespace pistagem::report
