#pragma once
// The rules every page of a list report keeps, read from its page model:
// a page holds at least one data row, the column headings stand above the
// first data row of each page, and no total or legend opens a page (each
// stands under a data row of its page). What is a row, a heading line or a
// total is the report's own: the caller says it by the texts of a line.
#include "platform/report/PageModel.h"

#include <QMap>
#include <QStringList>
#include <cmath>
#include <functional>

namespace pagerules {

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
