/*
 * Builds reports in code: each Band helper appends one element through add, fills the fields its
 * kind uses and returns a reference so the caller can set the rest. Elements and groups sit in
 * std::deque, so references already handed out stay valid as more are appended. Name lookups
 * ignore case and return the first match. Report::find searches the fixed bands, then each group's
 * header and footer, and element turns a miss into an Error.
 */
#include "platform/report/Report.h"

#include "platform/base/Error.h"

namespace pistagem::report {

Element& Band::add(ElementKind kind, const QString& name, const QRectF& rect)
{
    // Appending at the end of a deque leaves earlier elements in place, so a reference from a
    // previous call still works after this one.
    Element& e = elements.emplace_back();
    e.kind = kind;
    e.name = name;
    e.rect = rect;
    return e;
}

Element& Band::label(const QString& name, const QRectF& rect, const QString& text)
{
    Element& e = add(ElementKind::Label, name, rect);
    e.text = text;
    return e;
}

Element& Band::dbText(const QString& name, const QRectF& rect, const QString& field, const QString& format)
{
    Element& e = add(ElementKind::DBText, name, rect);
    e.field = field;
    e.format = format;
    return e;
}

Element& Band::memo(const QString& name, const QRectF& rect, const QString& field)
{
    Element& e = add(ElementKind::Memo, name, rect);
    e.field = field;
    // A memo wraps and grows by default; a caller wanting a fixed box clears stretch on the
    // returned element.
    e.wordWrap = true;
    e.stretch = true;
    return e;
}

Element& Band::calc(const QString& name, const QRectF& rect, CalcKind kind, const QString& field,
    const QString& resetGroup, const QString& format)
{
    Element& e = add(ElementKind::Calc, name, rect);
    e.calc = kind;
    e.field = field;
    e.resetGroup = resetGroup;
    e.format = format;
    return e;
}

Element& Band::sysVar(const QString& name, const QRectF& rect, SysVar var, const QString& templ)
{
    Element& e = add(ElementKind::SysVar, name, rect);
    e.var = var;
    e.text = templ;
    return e;
}

Element& Band::shape(const QString& name, const QRectF& rect, double penWidth, const QColor& fill)
{
    Element& e = add(ElementKind::Shape, name, rect);
    e.penWidth = penWidth;
    e.fill = fill;
    return e;
}

Element& Band::line(const QString& name, const QRectF& rect, double penWidth)
{
    Element& e = add(ElementKind::Line, name, rect);
    e.penWidth = penWidth;
    return e;
}

Element& Band::image(const QString& name, const QRectF& rect, const QImage& img)
{
    Element& e = add(ElementKind::Image, name, rect);
    e.image = img;
    return e;
}

Element& Band::barcode(const QString& name, const QRectF& rect, const QString& field, const QString& text)
{
    Element& e = add(ElementKind::Barcode, name, rect);
    e.field = field;
    e.text = text;
    return e;
}

Element& Band::checkBox(const QString& name, const QRectF& rect, const QString& field)
{
    Element& e = add(ElementKind::CheckBox, name, rect);
    e.field = field;
    return e;
}

Element& Band::region(const QString& name, const QRectF& rect)
{
    return add(ElementKind::Region, name, rect);
}

Element& Band::subReport(const QString& name, const QRectF& rect, std::shared_ptr<Report> child, SubReportMode mode)
{
    Element& e = add(ElementKind::SubReport, name, rect);
    e.subReport = std::move(child);
    e.subMode = mode;
    return e;
}

Element* Band::find(const QString& name)
{
    // Comparison ignores case, so asking for "total" finds an element named "Total"; with
    // duplicate names only the first in the band is reachable.
    for (Element& e : elements)
        if (e.name.compare(name, Qt::CaseInsensitive) == 0)
            return &e;
    return nullptr;
}

Group& Report::addGroup(const QString& name, const QString& field)
{
    // A sixth group is refused with an Error before anything is appended, so the existing groups
    // stay as they were.
    if (groups.size() >= 5)
        throw Error(QStringLiteral("Um relatório tem no máximo cinco níveis de grupo."));
    Group& g = groups.emplace_back();
    g.name = name;
    g.field = field;
    // A group named "Customer" gets bands named "CustomerHeader" and "CustomerFooter".
    g.header.name = name + QStringLiteral("Header");
    g.footer.name = name + QStringLiteral("Footer");
    return g;
}

Group* Report::group(const QString& name)
{
    for (Group& g : groups)
        if (g.name.compare(name, Qt::CaseInsensitive) == 0)
            return &g;
    return nullptr;
}

std::vector<Band*> Report::bands()
{
    // The fixed bands come first, then each group's header and footer pair, outermost group first.
    std::vector<Band*> out { &title, &columnHeader, &pageHeader, &pageFooter, &detail, &summary };
    for (Group& g : groups) {
        out.push_back(&g.header);
        out.push_back(&g.footer);
    }
    return out;
}

Element* Report::find(const QString& name)
{
    // asked for on every row by print handlers: the bands walked in place
    for (Band* b : { &title, &columnHeader, &pageHeader, &pageFooter, &detail, &summary })
        if (Element* e = b->find(name))
            return e;
    // Group bands are searched only after every fixed band, so a name used both in the detail and
    // in a group header resolves to the detail element.
    for (Group& g : groups) {
        if (Element* e = g.header.find(name))
            return e;
        if (Element* e = g.footer.find(name))
            return e;
    }
    return nullptr;
}

Element& Report::element(const QString& name)
{
    if (Element* e = find(name))
        return *e;
    // The message carries both the report's name and the missing name, to show which report lacks
    // the element.
    throw Error(QStringLiteral("O relatório %1 não tem o elemento %2.").arg(this->name, name));
}

} // namespace pistagem::report
