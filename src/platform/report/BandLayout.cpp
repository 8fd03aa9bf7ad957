// Laying out one band instance: element texts, stretching memos and
// regions, sub-reports, and the elements below a stretching one moved down
// by its growth.
#include "platform/report/Format.h"
#include "platform/report/Generator.h"
#include "platform/report/TextMetrics.h"

#include <algorithm>
#include <limits>

namespace pistagem::report {
namespace {

bool isText(ElementKind k)
{
    return k == ElementKind::Label || k == ElementKind::DBText || k == ElementKind::Memo || k == ElementKind::Calc
        || k == ElementKind::SysVar;
}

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

QString Generator::elementText(Element& e)
{
    QString text;
    switch (e.kind) {
    case ElementKind::Label:
        text = e.text;
        break;
    case ElementKind::DBText:
        text = formatValue(value(e.field), e.format, e.blankWhenZero, *opt_.locale);
        break;
    case ElementKind::Memo:
        text = e.field.isEmpty() ? e.text : formatValue(value(e.field), e.format, e.blankWhenZero, *opt_.locale);
        break;
    case ElementKind::Calc: {
        auto it = calcOf_.constFind(&e);
        const QVariant v = it == calcOf_.constEnd() ? QVariant() : calcs_[*it].value();
        text = formatValue(v, e.format, e.blankWhenZero, *opt_.locale);
        break;
    }
    case ElementKind::SysVar: {
        QString templ = e.text;
        QString dateMask = e.format;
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
        text.replace(QLatin1String("{page}"), QStringLiteral("\x01P"));
        text.replace(QLatin1String("{pages}"), QStringLiteral("\x01N"));
        if (text.contains(QLatin1String("{date}")))
            text.replace(QLatin1String("{date}"), formatDateTime(dateMask.isEmpty() ? QStringLiteral("dd/mm/yyyy hh:nn") : dateMask, opt_.printTime));
        break;
    }
    default:
        break;
    }
    if (e.suppressRepeated) {
        const int page = pageNo();
        if (text == e.lastText && e.lastPage == page)
            return QString();
        e.lastText = text;
        e.lastPage = page;
    }
    return text;
}

Block Generator::layoutBand(Band& band, double width)
{
    bool grew = false;
    return layoutElements(band, QString(), width, band.height, grew);
}

Block Generator::layoutElements(Band& band, const QString& region, double width, double designHeight, bool& grew)
{
    struct Piece {
        Element* e;
        double top, bottom, designH, h;
        double shift = 0;
        bool flows = false;
        Block content;
    };
    std::vector<Piece> pieces;
    pieces.reserve(band.elements.size());
    for (Element& e : band.elements) {
        if (!e.visible || e.region.compare(region, Qt::CaseInsensitive) != 0)
            continue;
        if (e.kind == ElementKind::Region && e.name.compare(region, Qt::CaseInsensitive) == 0)
            continue;
        Piece p{&e, e.rect.top(), e.rect.bottom(), e.rect.height(), e.rect.height(), 0, false, Block{}};
        const double w = e.rect.width();
        if (isText(e.kind)) {
            const QString text = elementText(e);
            if (e.wordWrap) {
                const QStringList lines = wrapText(e.font, text, w);
                const double lh = lineHeightMm(e.font);
                int n = lines.size();
                if (e.stretch) {
                    p.h = qMax(p.designH, n * lh);
                    p.flows = true;
                } else {
                    n = qMax(1, qMin(n, int((p.designH + 0.01) / lh)));
                }
                if (!text.isEmpty()) {
                    for (int i = 0; i < n; ++i) {
                        if (lines[i].isEmpty())
                            continue;
                        PageItem it;
                        it.kind = PageItem::Text;
                        it.rect = QRectF(0, i * lh, w, lh);
                        it.text = lines[i];
                        it.font = e.font;
                        it.color = e.color;
                        it.align = e.align & Qt::AlignHorizontal_Mask;
                        it.lastPageOnly = e.lastPageOnly;
                        p.content.items.append(it);
                    }
                }
            } else if (!text.isEmpty()) {
                PageItem it;
                it.kind = PageItem::Text;
                it.rect = QRectF(0, 0, w, p.h);
                it.text = text;
                it.font = e.font;
                it.color = e.color;
                it.align = e.align;
                it.lastPageOnly = e.lastPageOnly;
                p.content.items.append(it);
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
                p.content.items.append(it);
                break;
            }
            case ElementKind::Line: {
                PageItem it;
                it.kind = PageItem::Line;
                it.rect = QRectF(0, 0, w, p.h);
                it.color = e.color;
                it.penWidth = e.penWidth;
                it.lastPageOnly = e.lastPageOnly;
                p.content.items.append(it);
                break;
            }
            case ElementKind::Image:
                if (!e.image.isNull()) {
                    PageItem it;
                    it.kind = PageItem::Image;
                    it.rect = QRectF(0, 0, w, p.h);
                    it.image = e.image;
                    it.lastPageOnly = e.lastPageOnly;
                    p.content.items.append(it);
                }
                break;
            case ElementKind::Barcode: {
                const QString data = e.field.isEmpty() ? e.text : value(e.field).toString();
                if (!data.isEmpty()) {
                    PageItem it;
                    it.kind = PageItem::Barcode;
                    it.rect = QRectF(0, 0, w, p.h);
                    it.text = data;
                    it.font = e.font;
                    it.color = e.color;
                    it.align = e.align & Qt::AlignHorizontal_Mask;
                    it.module = e.module;
                    it.ratio = e.ratio;
                    it.showText = e.showText;
                    it.lastPageOnly = e.lastPageOnly;
                    p.content.items.append(it);
                }
                break;
            }
            case ElementKind::CheckBox: {
                PageItem it;
                it.kind = PageItem::Check;
                it.rect = QRectF(0, 0, w, p.h);
                it.checked = e.field.isEmpty() ? e.checked : truthy(value(e.field));
                it.color = e.color;
                it.lastPageOnly = e.lastPageOnly;
                p.content.items.append(it);
                break;
            }
            case ElementKind::Region: {
                bool innerGrew = false;
                Block inner = layoutElements(band, e.name, w, p.designH, innerGrew);
                if (e.stretch) {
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
                    p.content.items.append(frame);
                }
                p.content.append(inner, 0, 0);
                break;
            }
            case ElementKind::SubReport: {
                if (!e.subReport)
                    break;
                if (e.reopen)
                    e.reopen(*this);
                Generator child(*e.subReport, opt_, this);
                Block cb = child.runEmbedded(w);
                if (e.subMode == SubReportMode::Fixed) {
                    for (const PageItem& it : std::as_const(cb.items))
                        if (it.rect.bottom() <= p.designH + 0.01)
                            p.content.items.append(it);
                } else {
                    p.h = cb.items.isEmpty() && e.hideWhenEmpty ? 0 : cb.height;
                    p.flows = true;
                    p.content = std::move(cb);
                }
                break;
            }
            default:
                break;
            }
        }
        pieces.push_back(std::move(p));
    }

    std::stable_sort(pieces.begin(), pieces.end(), [](const Piece& a, const Piece& b) { return a.top < b.top; });
    double maxGrowth = 0;
    bool anyPiece = false;
    for (size_t i = 0; i < pieces.size(); ++i) {
        Piece& p = pieces[i];
        double best = -std::numeric_limits<double>::infinity();
        for (size_t j = 0; j < i; ++j) {
            const Piece& q = pieces[j];
            if (q.flows && q.bottom <= p.top + 0.01)
                best = qMax(best, q.shift + q.h - q.designH);
        }
        p.shift = std::isinf(best) ? 0 : best;
        const double g = p.shift + p.h - p.designH;
        maxGrowth = anyPiece ? qMax(maxGrowth, g) : g;
        anyPiece = true;
    }
    if (anyPiece && maxGrowth < 0) {
        // only shrinking pieces: the band shrinks when none stays put
        bool allMove = true;
        for (const Piece& p : pieces)
            if (p.shift + p.h - p.designH >= 0)
                allMove = false;
        if (!allMove)
            maxGrowth = 0;
    }
    Block out;
    out.height = qMax(0.0, designHeight + (anyPiece ? maxGrowth : 0));
    grew = out.height > designHeight + 0.001;
    for (Piece& p : pieces) {
        const double top = p.top + p.shift;
        if ((p.e->kind == ElementKind::Shape || p.e->kind == ElementKind::Line) && p.e->stretch) {
            // stretches with the band: keeps its distance to the band's bottom
            const double bottom = out.height - (designHeight - p.bottom);
            for (PageItem& it : p.content.items)
                it.rect.setHeight(qMax(0.0, bottom - top));
        }
        out.append(p.content, p.e->rect.left(), top);
    }
    std::sort(out.breaks.begin(), out.breaks.end());
    return out;
}

} // namespace pistagem::report
