// Laying out one band instance: element texts, stretching memos and
// regions, sub-reports, and the elements below a stretching one moved down
// by its growth.
#include "platform/report/Format.h"
#include "platform/report/Generator.h"
#include "platform/report/TextMetrics.h"

#include <QVarLengthArray>
#include <algorithm>
#include <limits>

namespace pistagem::report {
namespace {

// The kinds whose content is a string from elementText; wrapping, stretching and clipping apply
// only to these.
bool isText(ElementKind k)
{
    return k == ElementKind::Label || k == ElementKind::DBText || k == ElementKind::Memo || k == ElementKind::Calc
        || k == ElementKind::SysVar;
}

// Checkbox values: a string is checked only when, trimmed and uppercased, it is 1, S, T, TRUE or
// Y, so " t " is checked and "sim" is not. A null value is unchecked, and other types use
// QVariant::toBool.
bool truthy(const QVariant& v)
{
    if (v.isNull())
        return false;
    if (v.metaType().id() == QMetaType::QString) {
        const QString s = v.toString().trimmed().toUpper();
        return s == QLatin1String("1") || s == QLatin1String("S") || s == QLatin1String("T")
            || s == QLatin1String("TRUE") || s == QLatin1String("Y");
    }
    return v.toBool();
}

} // namespace

namespace {
// Keeps the ItemFont built from the element's font and rebuilds it only when the font differs from
// the one it was built for, so repeated layouts of one element build it once per font.
const ItemFont& fontOf(Element& e)
{
    if (!e.itemFontSet || !(e.itemFontFor == e.font)) {
        e.itemFont = ItemFont(e.font);
        e.itemFontFor = e.font;
        e.itemFontSet = true;
    }
    return e.itemFont;
}
} // namespace

QVariant Generator::fieldValue(Element& e)
{
    // the index is looked up once per field name; a handler may change the field
    if (e.fieldIndex < 0 || e.fieldIndexFor != e.field) {
        e.fieldIndex = fieldIndexOrThrow(e.field);
        e.fieldIndexFor = e.field;
    }
    // Without a current row, or with a row shorter than the index, the value is a null QVariant.
    return cur_ && e.fieldIndex < cur_->size() ? (*cur_)[e.fieldIndex] : QVariant();
}

QString Generator::elementText(Element& e)
{
    QString text;
    switch (e.kind) {
    case ElementKind::Label:
        text = e.text;
        break;
    case ElementKind::DBText:
        // Field values are formatted with the element's mask and blank-when-zero flag in the
        // options' locale.
        text = formatValue(fieldValue(e), e.format, e.blankWhenZero, *opt_.locale);
        break;
    case ElementKind::Memo:
        // A Memo without a field shows its fixed text.
        text = e.field.isEmpty() ? e.text : formatValue(fieldValue(e), e.format, e.blankWhenZero, *opt_.locale);
        break;
    case ElementKind::Calc: {
        // A Calc element reaches its accumulator through calcOf_; one without an entry formats a
        // null value.
        auto it = calcOf_.constFind(&e);
        const QVariant v = it == calcOf_.constEnd() ? QVariant() : calcs_[*it].value();
        text = formatValue(v, e.format, e.blankWhenZero, *opt_.locale);
        break;
    }
    case ElementKind::SysVar: {
        QString templ = e.text;
        QString dateMask = e.format;
        // Each variable supplies a default template and date mask only where the element's own
        // text or format is empty.
        switch (e.var) {
        case SysVar::PageNo:
            if (templ.isEmpty())
                templ = QStringLiteral("{page}");
            break;
        case SysVar::PageCount:
            if (templ.isEmpty())
                templ = QStringLiteral("{pages}");
            break;
        case SysVar::PageNoDesc:
        case SysVar::PageSetDesc:
            if (templ.isEmpty())
                templ = QStringLiteral("Página {page} de {pages}");
            break;
        case SysVar::PrintDateTime:
            if (templ.isEmpty())
                templ = QStringLiteral("{date}");
            if (dateMask.isEmpty())
                dateMask = QStringLiteral("dd/mm/yyyy hh:nn");
            break;
        case SysVar::Date:
            if (templ.isEmpty())
                templ = QStringLiteral("{date}");
            if (dateMask.isEmpty())
                dateMask = QStringLiteral("dd/mm/yyyy");
            break;
        }
        text = templ;
        // {page} and {pages} are left as markers made of character 1 followed by P or N, not as
        // numbers, and SysVar items are flagged with pageTokens. {date} alone is formatted here,
        // from opt_.printTime.
        text.replace(QLatin1String("{page}"), QStringLiteral("\x01P"));
        text.replace(QLatin1String("{pages}"), QStringLiteral("\x01N"));
        if (text.contains(QLatin1String("{date}")))
            text.replace(QLatin1String("{date}"),
                formatDateTime(dateMask.isEmpty() ? QStringLiteral("dd/mm/yyyy hh:nn") : dateMask, opt_.printTime));
        break;
    }
    default:
        break;
    }
    return text;
}

void Generator::markRow(Block& block, const Band& band) const
{
    // Rows are recorded only when rowMarks_ is on and there is a current row, and only for detail,
    // group-header and page-header bands.
    if (rowMarks_ && cur_
        && (band.kind == BandKind::Detail || band.kind == BandKind::GroupHeader || band.kind == BandKind::PageHeader))
        block.row = *cur_;
    if (embedded_ || band.kind == BandKind::PageHeader || band.kind == BandKind::PageFooter)
        return; // an embedded sub-report's block is its band's
    // Group marks come from the top-level generator, so a sub-report's blocks carry the outer
    // report's group state.
    const Generator& top = root_ ? *root_ : *this;
    block.groups = top.groupMark_;
    if (streamed_) {
        // a sub-report's rows listed in the body are rows of the report's groups
        block.dataRow = band.kind == BandKind::Detail && !inFooter_;
        return;
    }
    block.dataRow = band.kind == BandKind::Detail;
    // barLevel is the index of the group whose header is this band, found by address; blocks of
    // other bands leave it as it was.
    if (band.kind == BandKind::GroupHeader)
        for (size_t g = 0; g < r_.groups.size(); ++g)
            if (&r_.groups[g].header == &band)
                block.barLevel = int(g);
}

Block Generator::layoutBand(Band& band, double width)
{
    bool grew = false;
    // A whole band is laid out with no part, and its grew flag is not passed on.
    return layoutElements(band, QString(), width, band.height, grew);
}

Block Generator::layoutElements(
    Band& band, const QString& region, double width, double designHeight, bool& grew, const Part* part)
{
    // a part of the band: its elements whose tops lie in the part, placed
    // from the part's top
    const double origin = part ? part->from : 0;
    // One element's layout state: top and bottom relative to the origin, design height, laid-out
    // height h, the amount that growth above moves it down (shift), whether its own growth moves
    // later elements (flows), and its items built from 0,0.
    struct Piece {
        Element* e;
        double top, bottom, designH, h;
        double shift = 0;
        bool flows = false;
        Block content;
    };
    // Elements of this band (or region) in the order of their tops.
    QVarLengthArray<Element*, 16> els;
    bool anyFlow = false;
    for (Element& e : band.elements) {
        // Only visible elements of the requested region are laid out: the empty region for the
        // band itself, or a Region's name for that region's contents.
        if (!e.visible || e.region.compare(region, Qt::CaseInsensitive) != 0)
            continue;
        // A Region element is never laid out inside itself.
        if (e.kind == ElementKind::Region && e.name.compare(region, Qt::CaseInsensitive) == 0)
            continue;
        if (part) {
            // Within a part, skipped elements and elements whose top lies outside [from, to) are
            // left out, with a 0.001 tolerance at both ends.
            if (std::find(part->skip->begin(), part->skip->end(), &e) != part->skip->end())
                continue;
            if (e.rect.top() < part->from - 0.001 || e.rect.top() >= part->to - 0.001)
                continue;
        }
        if (e.onPrint) {
            // onPrint runs before the element is placed and may hide it.
            callHandler(e.onPrint);
            if (!e.visible)
                continue;
        }
        int i = els.size();
        els.append(&e);
        // Insertion sort by top, in which only strictly greater tops move, so equal tops keep band
        // order; for example, tops 10, 5, 5 end as 5, 5, 10, with the two 5s in their original
        // order.
        while (i > 0 && els[i - 1]->rect.top() > e.rect.top()) {
            els[i] = els[i - 1];
            --i;
        }
        els[i] = &e;
        // anyFlow is set when any element can change its height: a wrapping, stretching text; an
        // inline sub-report; or a stretching region, shape or line.
        anyFlow = anyFlow || (isText(e.kind) && e.wordWrap && e.stretch)
            || (e.kind == ElementKind::SubReport && e.subMode == SubReportMode::Inline)
            || ((e.kind == ElementKind::Region || e.kind == ElementKind::Shape || e.kind == ElementKind::Line)
                && e.stretch);
    }

    // The items of one element, into dst, moved by (dx, dy); p gets its
    // height and whether it pushes what lies below.
    // the band each item comes from: a sub-report's own, unless it stands in a footer
    const BandKind kind = inFooter_ ? BandKind::GroupFooter : band.kind;
    const bool footer = kind == BandKind::GroupFooter || kind == BandKind::Summary;
    // Band tags are the BandKind plus one, so 0 means no tag. tag uses the footer kind while a
    // sub-report is laid out in a footer, and own uses the band's real kind.
    const char tag = char(int(kind) + 1);
    const char own = char(int(band.kind) + 1);
    auto build = [&](Element& e, Piece& p, QVector<PageItem>& dst, double dx, double dy) {
        auto put = [&](PageItem&& it) {
            // In a footer, every item takes the footer's tag, even one that a sub-report already
            // tagged; elsewhere an existing tag is kept.
            if (!it.band || footer)
                it.band = tag;
            if (!it.ownBand)
                it.ownBand = own;
            it.rect.translate(dx, dy);
            dst.append(std::move(it));
        };
        const double w = e.rect.width();
        if (isText(e.kind)) {
            QString text = elementText(e);
            if (e.wordWrap) {
                const QStringList lines = wrapText(e.font, text, w);
                const double lh = lineHeightMm(e.font);
                int n = lines.size();
                if (e.stretch) {
                    // A stretching text is never shorter than its design: three lines of height 4
                    // in an element 10 high give h = 12, while one line keeps 10.
                    p.h = qMax(p.designH, n * lh);
                    p.flows = true;
                } else {
                    // A fixed text shows as many whole lines as fit, and at least one: height 10
                    // with lines of 4 shows 2. The 0.01 keeps an exact fit such as 12 / 4 from
                    // truncating to 2 through rounding.
                    n = qMax(1, qMin(n, int((p.designH + 0.01) / lh)));
                }
                // Break offsets are kept only when the element is built into its own piece, which
                // is the flowing path.
                if (e.stretch && &dst == &p.content.items) {
                    // a page may end between two lines
                    for (int i = 1; i < n; ++i)
                        p.content.breaks.append(i * lh);
                    p.content.lineBreaks = n > 1;
                }
                if (!text.isEmpty()) {
                    // takeRestart is called once for the element, before the line loop, so every
                    // line shares one restart flag.
                    const bool restart = e.suppressRepeated && takeRestart(e);
                    // the last line shown, when a line with text is left out below it
                    bool dropped = false;
                    for (int i = n; i < lines.size(); ++i)
                        dropped = dropped || !lines[i].trimmed().isEmpty();
                    int last = dropped ? n - 1 : -1;
                    while (last > 0 && lines[last].isEmpty())
                        --last;
                    for (int i = 0; i < n; ++i) {
                        // Empty lines take their height but produce no item.
                        if (lines[i].isEmpty())
                            continue;
                        PageItem it(PageItem::Text, fontOf(e));
                        it.suppress = e.suppressRepeated ? &e : nullptr;
                        it.restart = restart;
                        it.rect = QRectF(0, i * lh, w, lh);
                        it.text = lines[i];
                        it.color = e.color;
                        // Wrapped lines keep only horizontal alignment, since each line sits in
                        // its own line-high box.
                        it.align = e.align & Qt::AlignHorizontal_Mask;
                        it.lastPageOnly = e.lastPageOnly;
                        it.pageTokens = e.kind == ElementKind::SysVar;
                        it.cutBelow = i == last;
                        it.label = e.kind == ElementKind::Label;
                        put(std::move(it));
                    }
                }
            } else if (!text.isEmpty()) {
                PageItem it(PageItem::Text, fontOf(e));
                it.rect = QRectF(0, 0, w, p.h);
                it.text = std::move(text);
                // wider than the element and not stretching: cut at its edge
                it.clip = !e.stretch && !fitsWidth(e.font, it.text, w);
                it.suppress = e.suppressRepeated ? &e : nullptr;
                it.restart = e.suppressRepeated && takeRestart(e);
                it.color = e.color;
                it.align = e.align;
                it.lastPageOnly = e.lastPageOnly;
                it.pageTokens = e.kind == ElementKind::SysVar;
                it.label = e.kind == ElementKind::Label;
                put(std::move(it));
            }
        } else {
            switch (e.kind) {
            case ElementKind::Shape: {
                PageItem it;
                it.kind = PageItem::Rect;
                it.rect = QRectF(0, 0, w, p.h);
                it.color = e.color;
                it.fill = e.fill;
                it.penWidth = e.penWidth;
                it.lastPageOnly = e.lastPageOnly;
                put(std::move(it));
                break;
            }
            case ElementKind::Line: {
                PageItem it;
                it.kind = PageItem::Line;
                it.rect = QRectF(0, 0, w, p.h);
                it.color = e.color;
                it.penWidth = e.penWidth;
                it.lastPageOnly = e.lastPageOnly;
                put(std::move(it));
                break;
            }
            case ElementKind::Image:
                if (!e.image.isNull()) {
                    PageItem it;
                    it.kind = PageItem::Image;
                    it.rect = QRectF(0, 0, w, p.h);
                    // Each image item holds a shared, const copy of the element's image.
                    it.image = std::make_shared<const QImage>(e.image);
                    it.lastPageOnly = e.lastPageOnly;
                    put(std::move(it));
                }
                break;
            case ElementKind::Barcode: {
                // A barcode without a field encodes its text; an empty value draws nothing.
                const QString data = e.field.isEmpty() ? e.text : fieldValue(e).toString();
                if (!data.isEmpty()) {
                    PageItem it(PageItem::Barcode, fontOf(e));
                    it.rect = QRectF(0, 0, w, p.h);
                    it.text = data;
                    it.color = e.color;
                    it.align = e.align & Qt::AlignHorizontal_Mask;
                    it.module = e.module;
                    it.ratio = e.ratio;
                    it.showText = e.showText;
                    it.lastPageOnly = e.lastPageOnly;
                    put(std::move(it));
                }
                break;
            }
            case ElementKind::CheckBox: {
                PageItem it;
                it.kind = PageItem::Check;
                it.rect = QRectF(0, 0, w, p.h);
                it.checked = e.field.isEmpty() ? e.checked : truthy(fieldValue(e));
                it.color = e.color;
                it.lastPageOnly = e.lastPageOnly;
                put(std::move(it));
                break;
            }
            case ElementKind::Region: {
                bool innerGrew = false;
                // The region's contents are laid out recursively as the band's elements that name
                // this region, in the region's own coordinates.
                Block inner = layoutElements(band, e.name, w, p.designH, innerGrew);
                if (e.stretch) {
                    // A stretching region takes the greater of its design height and its contents'
                    // height; a fixed one keeps its design height whatever its contents need.
                    p.h = qMax(p.designH, inner.height);
                    p.flows = true;
                }
                if (e.penWidth > 0 || e.fill.isValid()) {
                    PageItem frame;
                    frame.kind = PageItem::Rect;
                    frame.rect = QRectF(0, 0, w, p.h);
                    frame.color = e.color;
                    frame.fill = e.fill;
                    frame.penWidth = e.penWidth;
                    put(std::move(frame));
                }
                p.content.append(std::move(inner), 0, 0);
                break;
            }
            case ElementKind::SubReport: {
                if (!e.subReport)
                    break;
                // reopen runs before every layout of the sub-report, and a fresh child generator
                // with this one as parent produces its block.
                callHandler(e.reopen);
                Generator child(*e.subReport, opt_, this);
                Block cb = child.runEmbedded(w);
                if (e.subMode == SubReportMode::Fixed) {
                    // A fixed sub-report keeps only the items whose bottom lies within its design
                    // height, with a 0.01 tolerance; the rest are dropped.
                    for (PageItem& it : cb.items)
                        if (it.rect.bottom() <= p.designH + 0.01)
                            put(std::move(it));
                } else {
                    // An inline sub-report takes its content's height, or 0 when it produced no
                    // items and hideWhenEmpty is set; the whole block, breaks included, becomes
                    // the piece's content.
                    p.h = cb.items.isEmpty() && e.hideWhenEmpty ? 0 : cb.height;
                    p.flows = true;
                    if (footer)
                        for (PageItem& it : cb.items)
                            it.band = tag;
                    p.content = std::move(cb);
                }
                break;
            }
            default:
                break;
            }
        }
        // When items are being built into another list, the content collected in the piece (a
        // region's contents, an inline sub-report) is moved there through put, with the same
        // offsets and tags.
        if (!p.content.items.isEmpty() && &dst != &p.content.items) {
            for (PageItem& it : p.content.items)
                put(std::move(it));
            p.content.items.clear();
        }
    };

    if (!anyFlow) {
        // nothing stretches: every element stays where it was designed
        Block out;
        out.height = designHeight;
        out.items.reserve(els.size());
        for (Element* e : els) {
            const double top = e->rect.top() - origin;
            Piece p { e, top, top + e->rect.height(), e->rect.height(), e->rect.height(), 0, false, Block {} };
            build(*e, p, out.items, e->rect.left(), top);
            // The element's break offsets are made relative to the band by adding its top.
            for (double b : p.content.breaks)
                out.breaks.append(b + top);
        }
        grew = false;
        markRow(out, band);
        return out;
    }

    std::vector<Piece> pieces;
    pieces.reserve(els.size());
    for (Element* e : els) {
        const double top = e->rect.top() - origin;
        Piece p { e, top, top + e->rect.height(), e->rect.height(), e->rect.height(), 0, false, Block {} };
        // Each element is built at 0,0 into its own piece and placed only once every shift is
        // known.
        build(*e, p, p.content.items, 0, 0);
        pieces.push_back(std::move(p));
    }

    double maxGrowth = 0;
    bool anyPiece = false;
    for (size_t i = 0; i < pieces.size(); ++i) {
        Piece& p = pieces[i];
        double best = -std::numeric_limits<double>::infinity();
        // A piece is moved down by the largest growth of any earlier flowing piece that ends at or
        // above its top. For example, a memo at top 5 designed 10 high (bottom 15) and grown to 18
        // moves an element at top 20 by 8, while an element at top 12 overlaps the memo and is not
        // moved.
        for (size_t j = 0; j < i; ++j) {
            const Piece& q = pieces[j];
            if (q.flows && q.bottom <= p.top + 0.01)
                best = qMax(best, q.shift + q.h - q.designH);
        }
        // With no such piece the shift is 0. An inline sub-report shorter than its design gives a
        // negative growth and pulls later pieces up.
        p.shift = std::isinf(best) ? 0 : best;
        const double g = p.shift + p.h - p.designH;
        // maxGrowth is the largest bottom displacement of any piece; it starts from the first
        // piece's value, so it can be negative.
        maxGrowth = anyPiece ? qMax(maxGrowth, g) : g;
        anyPiece = true;
    }
    if (anyPiece && maxGrowth < 0) {
        // only shrinking pieces: the band shrinks when none stays put
        bool allMove = true;
        // If any piece keeps or lowers its bottom, the band keeps its design height; otherwise the
        // band shrinks by the smallest upward move, so pieces moving up 4 and 6 shrink it by 4.
        for (const Piece& p : pieces)
            if (p.shift + p.h - p.designH >= 0)
                allMove = false;
        if (!allMove)
            maxGrowth = 0;
    }
    Block out;
    out.height = qMax(0.0, designHeight + (anyPiece ? maxGrowth : 0));
    // Design height 30 with maxGrowth 8 gives 38 and sets grew; the 0.001 margin keeps rounding
    // error from counting as growth, and the height never goes below 0.
    grew = out.height > designHeight + 0.001;
    // room for every piece's items at once (a stretching band holds a
    // sub-report's hundreds of items beside its own)
    qsizetype total = 0;
    for (const Piece& p : pieces)
        total += p.content.items.size();
    out.items.reserve(total);
    for (Piece& p : pieces) {
        const double top = p.top + p.shift;
        if ((p.e->kind == ElementKind::Shape || p.e->kind == ElementKind::Line) && p.e->stretch) {
            // stretches with the band: keeps its distance to the band's bottom
            const double bottom = out.height - (designHeight - p.bottom);
            for (PageItem& it : p.content.items)
                it.rect.setHeight(qMax(0.0, bottom - top));
        }
        // Each piece's content is placed at its design left and its shifted top.
        out.append(std::move(p.content), p.e->rect.left(), top);
    }
    // out.breaks is sorted so that offsets taken from different pieces come in ascending order.
    std::sort(out.breaks.begin(), out.breaks.end());
    markRow(out, band);
    return out;
}

} // namespace pistagem::report
