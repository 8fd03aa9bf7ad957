/*
 * Fills a report's page header and footer with the shared elements and returns the millimetre
 * where the header's own part ends. Every print-time behaviour is added by wrapping the handler
 * already in place (the report's, the header's or the footer's beforePrint), so the handlers stack
 * and each runs the earlier ones first. The report-level handlers run in the order they are
 * installed: logo, then inspection text, then user. The lambdas keep raw pointers to the form and
 * the filter controls, so these must outlive the report.
 */
#include "reports/common/Frame.h"

#include "reports/common/FilterPanel.h"
#include "reports/common/ReportHelpers.h"

#include "reports/common/ReportForm.h"

#include <QHash>
#include <memory>

namespace pistagem::reports {

using report::Element;
using report::PrintContext;

FilterEcho lineEcho(const LineLookup* line, const QString& caption)
{
    return { .caption = caption,
        .text = [line] { return QString::number(line->lineId()) + QStringLiteral(" - ") + line->headerText(); } };
}

FilterEcho companyEcho(const LineLookup* line, const QString& caption)
{
    return { .caption = caption, .text = [line] { return line->companyText(); } };
}

FilterEcho dateEcho(const DateFilter* date, const QString& caption)
{
    return { .caption = caption, .text = [date] { return date->headerText(); } };
}

// All positions are millimetres inside the page body, and w is its width.
double frame(report::Report& r, ReportForm& form, const FrameOptions& o)
{
    const double w = r.page.bodyWidth();
    report::Band& h = r.pageHeader;

    if (o.logo) {
        Element& img = h.image(QStringLiteral("ppImage1"), QRectF(0, 0, 30, 15));
        img.stretch = false;
        // Read once in the life of the form; later requests reuse it.
        auto previous = std::move(r.beforePrint);
        ReportForm* f = &form;
        r.beforePrint = [previous, f](PrintContext& ctx) {
            if (previous)
                previous(ctx);
            // The element is looked up in the print context by name, and the logo is read only
            // while it is visible, so a hidden logo never triggers the read.
            Element& e = ctx.element(QStringLiteral("ppImage1"));
            if (e.visible)
                e.image = f->logo();
        };
    }

    // The title runs from 32 mm to w - 32 mm, keeping clear of the 30 mm logo on the left and the
    // 24 mm code box on the right.
    Element& title = h.label(QStringLiteral("ppLabelTitulo"), QRectF(32, 2, w - 64, 7), o.title);
    title.font = reportFont(o.titlePoints, true);
    title.align = Qt::AlignHCenter;

    if (!o.code.isEmpty()) {
        h.shape(QStringLiteral("ppShapeCodigo"), QRectF(w - 24, 0, 24, 8), 0.3, o.codeFill);
        Element& code = h.label(QStringLiteral("ppLabelCodigo"), QRectF(w - 24, 1.5, 24, 6), o.code);
        code.font = reportFont(12, true);
        code.align = Qt::AlignHCenter;
    }
    if (o.sifLine) {
        const QString name = QStringLiteral("ppDBTextSIF");
        Element& sif = h.label(name, QRectF(w - 110, 9, 110, 4), QString());
        sif.font = reportFont(7);
        sif.align = Qt::AlignRight;
        ReportForm* fm = &form;
        auto line = o.sifLine;
        // the texts of the lines met on the pages, for one generation
        auto texts = std::make_shared<QHash<int, QString>>();
        auto previous = std::move(r.beforePrint);
        r.beforePrint = [previous, fm, line, name, texts](PrintContext& ctx) {
            if (previous)
                previous(ctx);
            texts->clear();
            // line() is asked when the report is generated; 0 gives an empty text.
            ctx.element(name).text = fm->inspectionText(line());
        };
        if (!o.sifLineField.isEmpty()) {
            const QString field = o.sifLineField;
            sif.onPrint = [fm, line, name, field, texts](PrintContext& ctx) {
                // With a fixed line, the report-level text stands on every page; the per-row
                // lookup is only for a filter that allows every line.
                if (line() != 0)
                    return;
                const int rowLine = ctx.value(field).toInt();
                auto it = texts->constFind(rowLine);
                if (it == texts->constEnd())
                    it = texts->insert(rowLine, fm->inspectionText(rowLine));
                ctx.element(name).text = *it;
            };
        }
    }

    // Echo lines start at 16 mm, below the 15 mm logo, and are 4.5 mm apart. With two echoes the
    // rows sit at 16 and 20.5, and y ends at 25.
    double y = 16;
    int n = 0;
    // Conditions are kept with their echo's number n because the header handler finds the elements
    // again by the generated names.
    QList<QPair<int, std::function<bool()>>> conditions;
    for (const FilterEcho& echo : o.echoes) {
        ++n;
        Element& cap = h.label(QStringLiteral("ppLabelFiltro%1").arg(n), QRectF(32, y, 34, 4), echo.caption);
        cap.font = reportFont(8, true);
        // With a field, the value is bound to that row column. Without one, it is a blank label
        // whose text comes from onPrint, and an echo with neither a field nor a text prints blank.
        Element& val = echo.field.isEmpty()
            ? h.label(QStringLiteral("ppTextoFiltro%1").arg(n), QRectF(67, y, w - 67, 4), QString())
            : h.dbText(QStringLiteral("ppTextoFiltro%1").arg(n), QRectF(67, y, w - 67, 4), echo.field);
        val.font = reportFont(8);
        if (echo.field.isEmpty() && echo.text) {
            const QString name = val.name;
            auto text = echo.text;
            val.onPrint = [name, text](PrintContext& ctx) { ctx.element(name).text = text(); };
        }
        if (echo.shown)
            conditions << qMakePair(n, echo.shown);
        y += 4.5;
    }
    if (!conditions.isEmpty()) {
        auto previous = std::move(h.beforePrint);
        h.beforePrint = [previous, conditions](PrintContext& ctx) {
            if (previous)
                previous(ctx);
            // Visibility is reset at every header print, so a condition that changes between pages
            // or requests takes effect.
            for (const auto& [line, shown] : conditions) {
                const bool on = shown();
                ctx.element(QStringLiteral("ppLabelFiltro%1").arg(line)).visible = on;
                ctx.element(QStringLiteral("ppTextoFiltro%1").arg(line)).visible = on;
            }
        };
    }
    // With no echoes this gives 17 and the rule sits at 16.5; with two echoes it gives 26. The
    // band's height is only ever raised.
    const double bottom = qMax(16.0, y) + 1;
    h.line(QStringLiteral("ppLineCabecalho"), QRectF(0, bottom - 0.5, w, 0), 0.3);
    h.height = qMax(h.height, bottom);

    report::Band& f = r.pageFooter;
    f.line(QStringLiteral("ppLineRodape"), QRectF(0, 0.5, w, 0), 0.3);
    Element& maker = f.label(QStringLiteral("ppLabelSoftware"), QRectF(0, 1.5, 45, 4), o.maker);
    maker.font = reportFont(7);
    Element& user = f.label(QStringLiteral("ppLabelUsuario"), QRectF(50, 1.5, 13, 4), o.userCaption);
    user.font = reportFont(7, true);
    Element& userText = f.label(QStringLiteral("ppDBTextUsuario"), QRectF(63, 1.5, 40, 4), QString());
    userText.font = reportFont(7);
    {
        // The user is read at each generation, not when the report is built.
        auto previous = std::move(r.beforePrint);
        ReportForm* fm = &form;
        r.beforePrint = [previous, fm](PrintContext& ctx) {
            if (previous)
                previous(ctx);
            ctx.element(QStringLiteral("ppDBTextUsuario")).text = fm->sessionUser();
        };
    }
    Element& em = f.label(QStringLiteral("ppLabelEmissao"), QRectF(108, 1.5, 14, 4), QStringLiteral("Emissão:"));
    em.font = reportFont(7, true);
    Element& emVar
        = f.sysVar(QStringLiteral("ppSystemVariableEmissao"), QRectF(122, 1.5, 30, 4), report::SysVar::PrintDateTime);
    emVar.format = o.emissionMask;
    emVar.font = reportFont(7);
    // A single system variable carries both the number and the count in one template; otherwise a
    // bold caption sits left of a bare page number.
    if (o.pageCount) {
        Element& pagVar = f.sysVar(QStringLiteral("ppSystemVariablePagina"), QRectF(w - 40, 1.5, 40, 4),
            report::SysVar::PageSetDesc, o.pageCaption + QStringLiteral(" {page} de {pages}"));
        pagVar.font = reportFont(7);
        pagVar.align = Qt::AlignRight;
    } else {
        Element& pag = f.label(QStringLiteral("ppLabelPagina"), QRectF(w - 22, 1.5, 10, 4), o.pageCaption);
        pag.font = reportFont(7, true);
        Element& pagVar
            = f.sysVar(QStringLiteral("ppSystemVariablePagina"), QRectF(w - 12, 1.5, 12, 4), report::SysVar::PageNo);
        pagVar.font = reportFont(7);
        pagVar.align = Qt::AlignRight;
    }
    // The footer is at least 6 mm tall, enough for the rule at 0.5 and the 4 mm texts at 1.5.
    f.height = qMax(f.height, 6.0);

    // The flag is read from the form when the footer prints; readEmissionFlag sets it at each
    // request before the report is generated.
    if (o.emissionByFlag) {
        auto previous = std::move(f.beforePrint);
        ReportForm* fm = &form;
        f.beforePrint = [previous, fm](PrintContext& ctx) {
            if (previous)
                previous(ctx);
            ctx.element(QStringLiteral("ppLabelEmissao")).visible = fm->ImprimiDataEmissao;
            ctx.element(QStringLiteral("ppSystemVariableEmissao")).visible = fm->ImprimiDataEmissao;
        };
    }
    return bottom;
}

} // namespace pistagem::reports
