#include "platform/report/Generator.h"

#include "platform/base/Error.h"
#include "platform/base/Locale.h"

namespace pistagem::report {

Document generate(Report& report, const GenerateOptions& options)
{
    Generator g(report, options);
    return g.run();
}

Generator::Generator(Report& report, const GenerateOptions& options, Generator* parent)
    : r_(report)
    , opt_(options)
    , parent_(parent)
{
    if (!opt_.printTime.isValid())
        opt_.printTime = QDateTime::currentDateTime();
    if (!opt_.locale)
        opt_.locale = ModuleLocale::get();
}

QVariant Generator::Calc::value() const
{
    switch (element->calc) {
    case CalcKind::Count:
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
    if (parent_)
        return parent_->pageNo();
    return qMax(1, int(doc_.pages.size()));
}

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
    return cur_ && i < cur_->size() ? (*cur_)[i] : QVariant();
}

QVariant Generator::calcValue(const QString& name) const
{
    for (const Calc& c : calcs_)
        if (c.element->name.compare(name, Qt::CaseInsensitive) == 0)
            return c.value();
    throw Error(QStringLiteral("O relatório %1 não tem o cálculo %2.").arg(r_.name, name));
}

void Generator::prepare()
{
    fieldCache_.clear();
    calcs_.clear();
    calcOf_.clear();
    for (Band* b : r_.bands()) {
        for (Element& e : b->elements) {
            e.lastText.clear();
            e.lastPage = -1;
            e.fieldIndex = -1;
            if (e.kind != ElementKind::Calc)
                continue;
            Calc c { &e };
            if (!e.field.isEmpty())
                c.field = fieldIndexOrThrow(e.field);
            if (!e.resetGroup.isEmpty()) {
                c.level = -1;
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
    activeHeaders_.assign(r_.groups.size(), std::nullopt);
}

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

void Generator::accumulate()
{
    const QVariantList& row = *cur_;
    for (Calc& c : calcs_) {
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
    for (Calc& c : calcs_)
        if (c.level >= fromLevel)
            c.reset();
}

double Generator::bodyWidth() const
{
    return embedded_ ? width_ : r_.page.bodyWidth();
}

double Generator::columnWidth() const
{
    const int n = qMax(1, r_.detail.columns);
    if (n == 1)
        return bodyWidth();
    return r_.detail.columnWidth > 0 ? r_.detail.columnWidth : bodyWidth() / n;
}

void Generator::emitBand(Band& band, bool columnar, bool breakBefore)
{
    band_ = &band;
    if (band.beforePrint)
        band.beforePrint(*this);
    if (!band.visible) {
        band_ = nullptr;
        if (breakBefore)
            emit(Block {}, false, true);
        return;
    }
    Block b = layoutBand(band, columnar ? columnWidth() : bodyWidth());
    b.keepTogether = band.keepTogether;
    band_ = nullptr;
    emit(std::move(b), columnar, breakBefore);
}

void Generator::emit(Block block, bool columnar, bool breakBefore)
{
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
    if (bufferDepth_ > 0) {
        pending_.push_back({ std::move(block), columnar, breakBefore });
        return;
    }
    if (breakBefore && hasBody_)
        newPage();
    if (block.height > 0 || !block.items.isEmpty())
        place(std::move(block), columnar);
}

void Generator::flushPending()
{
    std::vector<Pending> items;
    items.swap(pending_);
    double total = 0;
    for (const Pending& p : items)
        total += p.block.height;
    const double footerTop = r_.page.size().height() - r_.page.margins.bottom() - r_.pageFooter.height;
    const double bodyH = footerTop - bodyTop_;
    const bool breakFirst = !items.empty() && items.front().breakBefore;
    if (hasBody_ && (breakFirst || (total > footerTop - y_ && total <= bodyH)))
        newPage();
    for (size_t i = 0; i < items.size(); ++i)
        emit(std::move(items[i].block), items[i].columnar, i > 0 && items[i].breakBefore);
}

// The rows: group footers of the groups that end (on the rows they closed),
// headers of the groups that start, then the detail; sums reset per group.
// The footers of the groups from fromLevel inward, innermost first; a
// group kept together is flushed when its footer ends it.
void Generator::closeGroups(int fromLevel)
{
    for (int g = int(r_.groups.size()) - 1; g >= fromLevel; --g) {
        Group& grp = r_.groups[g];
        activeHeaders_[g].reset();
        emitBand(grp.footer);
        if (grp.keepTogether && --bufferDepth_ == 0)
            flushPending();
    }
}

void Generator::walkRows()
{
    const int levels = int(r_.groups.size());
    const bool columnar = r_.detail.columns > 1;
    bool anyRow = false;
    if (r_.data) {
        for (r_.data->first(); !r_.data->eof(); r_.data->next()) {
            prev_ = cur_;
            snapshot();
            int changed = 0;
            if (anyRow) {
                changed = levels;
                for (int g = 0; g < levels; ++g) {
                    if ((*cur_)[groupField_[g]] != (*prev_)[groupField_[g]]) {
                        changed = g;
                        break;
                    }
                }
                if (changed < levels) {
                    // footers of the groups that end, innermost first, on the rows they closed
                    const QVariantList* current = cur_;
                    cur_ = prev_;
                    closeGroups(changed);
                    cur_ = current;
                }
            }
            resetCalcs(changed);
            for (int g = changed; g < levels; ++g) {
                Group& grp = r_.groups[g];
                const bool breakBefore = grp.newPage;
                if (grp.keepTogether)
                    ++bufferDepth_;
                band_ = &grp.header;
                if (grp.header.beforePrint)
                    grp.header.beforePrint(*this);
                band_ = nullptr;
                Block hb;
                if (grp.header.visible) {
                    band_ = &grp.header;
                    hb = layoutBand(grp.header, bodyWidth());
                    hb.keepTogether = true;
                    band_ = nullptr;
                }
                emit(hb, false, breakBefore);
                if (grp.reprintHeader && grp.header.visible)
                    activeHeaders_[g] = hb;
            }
            anyRow = true;
            accumulate();
            emitBand(r_.detail, columnar);
        }
        if (anyRow) {
            closeGroups(0);
        }
    }
}

Document Generator::run()
{
    doc_ = Document {};
    doc_.title = r_.documentName;
    band_ = nullptr;
    if (r_.beforePrint)
        r_.beforePrint(*this);
    prepare();
    newPage();
    if (r_.title.isUsed()) {
        emitBand(r_.title);
        // the title does not count as body: a group that starts on a new
        // page still starts under it
        hasBody_ = false;
        if (r_.title.newPage && r_.title.visible)
            newPage();
    }

    walkRows();
    if (r_.summary.isUsed())
        emitBand(r_.summary, false, r_.summary.newPage);
    finishPage();

    // page numbers and last-page items, now that the page count is known
    const int total = doc_.pages.size();
    const QString totalText = QString::number(total);
    for (int p = 0; p < total; ++p) {
        QVector<PageItem>& items = doc_.pages[p].items;
        const QString pageText = QString::number(p + 1);
        for (int i = items.size() - 1; i >= 0; --i) {
            PageItem& it = items[i];
            if (it.lastPageOnly && p != total - 1) {
                items.remove(i);
                continue;
            }
            if (it.pageTokens) {
                it.text.replace(QStringLiteral("\x01P"), pageText);
                it.text.replace(QStringLiteral("\x01N"), totalText);
            }
        }
    }
    return std::move(doc_);
}

void Generator::flushColumnRun()
{
    // inside a band the rows' height is known before they are placed, so
    // the columns are balanced: filled down, then across
    if (columnRun_.empty())
        return;
    const int columns = qMax(1, r_.detail.columns);
    const int n = int(columnRun_.size());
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
    if (r_.beforePrint)
        r_.beforePrint(*this);
    prepare();
    Block out;
    if (r_.data) {
        r_.data->first();
        if (r_.data->eof()) {
            // a sub-report without rows prints nothing
            return out;
        }
    }
    if (r_.title.isUsed())
        emitBand(r_.title);
    walkRows();
    if (r_.summary.isUsed())
        emitBand(r_.summary);
    flushColumnRun();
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

} // namespace pistagem::report
