#pragma once
// The rules every page of a report keeps, read from its page model.
//
// pageFaults() holds for any report, from what the engine records (the
// band of each item, the rows the page header and the page's first row
// were laid out on) and its own text metrics:
//  1. ink: no two texts of one line whose drawn extent (the measured text
//     placed by its alignment in its box) overlaps or comes closer than
//     kInkGap; a text wider than its box is a cut, and so is a word-wrapped
//     text whose lines run past its box's height (the engine marks the last
//     line it holds);
//  2. no cut, but the data fields whose width, as the report lays it out,
//     cuts them (Cut: each with the words that lay it out so);
//  3. every page holds a body; no page opens with a footer or a legend (a
//     summary laid out on a page of its own does; a footer's sub-report may
//     open one with its reprinted title or headings over its rows, not over
//     a total alone); a page's first row stands under the headings when the
//     first page's did;
//  4. a page header that prints data fields read the page's own first row;
//  5. a page count ("n de m") is the page's number and the report's pages;
//  6. no text's ink stands within kRuleGap of a vertical rule beside it on
//     its line (a box's side, a divider), nor has a rule running through it;
//  7. every number printed as a quantity is in the Brazilian form (see
//     foreignNumber() for what is a quantity and what a code);
//  8. every column heading stands over the span its values print in,
//     aligned as they are (see headingRules() for how a heading finds its
//     column);
//  9. a page that goes on with a group whose bar printed on an earlier page
//     prints the bar again (the engine records each page's groups);
// 10. with Check::frame, every page carries the frame's header: title, code
//     and filter lines over the header's rule, on an empty request too.
// Rule 1's room is the gutter (see kInkGap).
// runTogether() reads a PDF's text for two texts of one line printed as one
// word.
//
// brokenRules() is the older, per report form of rule 3: what is a row, a
// heading line or a total is the report's own, said by the texts of a line.
#include "platform/report/PageModel.h"

#include <QMap>
#include <QStringList>
#include <cmath>
#include <functional>

namespace pagerules {

// The least room between the inks of two texts of one line, mm: a caption
// ending in ":" and its value (one phrase) keep this; other texts keep the
// gutter, twice the width of a space of the larger of their fonts
// (Liberation Sans 7 pt: 1.37 mm, 8 pt: 1.57 mm), the room a reader needs
// to see two columns and not one phrase.
constexpr double kInkGap = 0.5;
// What the gutter and the rules' room may lack: half a dot of a 300 dpi
// printer, below what a reader sees.
constexpr double kPrintSlack = 0.04;
// Past this, two texts keep the gutter whatever their fonts.
constexpr double kGutterMax = 6;
// The least room between a text's ink and a vertical rule beside it on its
// line (a box's side, a divider), mm.
constexpr double kRuleGap = 0.5;

// A data field the report cuts: the form (its class), the text as the field
// holds it (a regular expression over the whole text) and why.
struct Cut {
    const char* form;
    const char* text;
    const char* reason;
};

struct Check {
    QString form; // the form's class, for the cuts it may make
    QList<Cut> cuts;
    bool pageCount = false; // every page prints "n de m"
    bool frame = false; // every page carries the frame's header (rule 10)
};

// One message per fault: "p3 ink: \"Peso\" (12.0-21.3) runs into \"SIF\"
// (21.3-28.0)"; empty when every page keeps the rules.
QStringList pageFaults(const pistagem::report::Document& doc, const Check& check);
// Two texts of one line of the page model that the PDF's text prints as one
// word ("PesoSIF", "70,0001234").
QStringList runTogether(const pistagem::report::Document& doc, const QString& pdfText);

// The texts of one printed line (one page, one height), left to right.
using LineTest = std::function<bool(const QStringList& texts)>;

struct Rules {
    LineTest row;
    LineTest headings;
    LineTest total; // a footer's total, a legend's caption...
    double bodyTop = 0; // mm: lines above it belong to the page header
};

// The pages that break a rule, one message each ("p3: no data row"); empty
// when every page keeps them.
inline QStringList brokenRules(const pistagem::report::Document& doc, const Rules& rules)
{
    QStringList out;
    for (int p = 0; p < doc.pages.size(); ++p) {
        QMap<long, QMap<double, QString>> byHeight;
        for (const pistagem::report::PageItem& it : doc.pages[p].items)
            if (it.kind == pistagem::report::PageItem::Text && !it.text.trimmed().isEmpty()
                && it.rect.top() >= rules.bodyTop - 0.001)
                byHeight[std::lround(it.rect.top() * 2)][it.rect.left()] = it.text;
        bool row = false, headings = false;
        for (const auto& line : byHeight) {
            const QStringList texts = line.values();
            const QString where = QStringLiteral("p%1: %2").arg(p + 1).arg(texts.join(QStringLiteral(" | ")));
            if (rules.headings(texts)) {
                headings = true;
            } else if (rules.row(texts)) {
                if (!row && !headings)
                    out << where + QStringLiteral(" (a data row without the column headings above it)");
                row = true;
            } else if (rules.total(texts) && !row) {
                out << where + QStringLiteral(" (opens the page without a data row)");
            }
        }
        if (!row)
            out << QStringLiteral("p%1: no data row").arg(p + 1);
    }
    return out;
}

// The pages that print nothing between the frame's header and footer (the
// two rules across the page, under the header and over the footer).
inline QStringList blankPages(const pistagem::report::Document& doc)
{
    QStringList out;
    for (int p = 0; p < doc.pages.size(); ++p) {
        double top = -1, bottom = -1;
        for (const pistagem::report::PageItem& it : doc.pages[p].items)
            if (it.kind == pistagem::report::PageItem::Line && it.rect.width() > 100) {
                if (top < 0)
                    top = it.rect.top();
                bottom = it.rect.top();
            }
        bool body = false;
        for (const pistagem::report::PageItem& it : doc.pages[p].items)
            body = body
                || (it.kind == pistagem::report::PageItem::Text && it.rect.top() > top + 0.01
                    && it.rect.top() < bottom - 0.01);
        if (!body)
            out << QStringLiteral("p%1").arg(p + 1);
    }
    return out;
}

} // namespace pagerules
