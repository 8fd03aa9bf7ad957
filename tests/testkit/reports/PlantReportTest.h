#pragma once
// A report form on the plant days, driven as its user does, and read back as
// its printed lines.
#include "testkit/reports/FrameFixture.h"

#include "platform/report/PageModel.h"
#include "platform/report/Report.h"
#include "platform/report/TextMetrics.h"
#include "testkit/Lines.h"
#include "testkit/PlantDays.h"

#include <QMap>
#include <QRegularExpression>
#include <QStringList>
#include <cmath>

// The printed lines of a report's page model: the texts of one page at one
// height, left to right, joined by " | " ("p1: 6 | PECUARISTA 1 | ...").
inline QStringList linhasImpressas(const pistagem::report::Document& doc)
{
    QStringList out;
    for (int p = 0; p < doc.pages.size(); ++p) {
        QMap<long, QMap<double, QString>> porAltura;
        for (const pistagem::report::PageItem& it : doc.pages[p].items)
            if (it.kind == pistagem::report::PageItem::Text && !it.text.trimmed().isEmpty())
                porAltura[std::lround(it.rect.top() * 2)][it.rect.left()] = it.text;
        for (const auto& linha : porAltura)
            out << QStringLiteral("p%1: ").arg(p + 1) + QStringList(linha.values()).join(QStringLiteral(" | "));
    }
    return out;
}

// The lines that hold every one of the texts.
inline QStringList linhasCom(const QStringList& linhas, const QStringList& textos)
{
    QStringList out;
    for (const QString& l : linhas) {
        bool todos = true;
        for (const QString& t : textos)
            todos = todos && l.contains(t);
        if (todos)
            out << l;
    }
    return out;
}

// The pages that do not count themselves: each page prints, as one text,
// "<caption> n de m" with its own number and the report's pages.
inline QStringList paginasSemContagem(const pistagem::report::Document& doc, const QString& caption)
{
    QStringList out;
    for (int p = 0; p < doc.pages.size(); ++p) {
        const QString esperado = QStringLiteral("%1 %2 de %3").arg(caption).arg(p + 1).arg(doc.pages.size());
        bool contada = false;
        for (const pistagem::report::PageItem& it : doc.pages[p].items)
            contada = contada || (it.kind == pistagem::report::PageItem::Text && it.text == esperado);
        if (!contada)
            out << QStringLiteral("p%1").arg(p + 1);
    }
    return out;
}

// The line each page's body opens with, under its page header: its texts
// left to right, as linhasImpressas prints a line ("p2: Lote: | 10 | ...").
inline QStringList aberturasDePagina(const pistagem::report::Document& doc)
{
    constexpr char kCabecalho = char(pistagem::report::BandKind::PageHeader) + 1;
    constexpr char kRodape = char(pistagem::report::BandKind::PageFooter) + 1;
    QStringList out;
    for (int p = 0; p < doc.pages.size(); ++p) {
        QMap<long, QMap<double, QString>> porAltura;
        for (const pistagem::report::PageItem& it : doc.pages[p].items)
            if (it.kind == pistagem::report::PageItem::Text && !it.text.trimmed().isEmpty() && it.band != kCabecalho
                && it.band != kRodape)
                porAltura[std::lround(it.rect.top() * 2)][it.rect.left()] = it.text;
        if (!porAltura.isEmpty())
            out << QStringLiteral("p%1: ").arg(p + 1)
                    + QStringList(porAltura.first().values()).join(QStringLiteral(" | "));
    }
    return out;
}

// Where a text of a page model is drawn, left and right (mm): its width as
// the engine measures it, placed by its alignment in its box and cut at the
// box when the item is cut.
inline std::pair<double, double> drawnExtent(const pistagem::report::PageItem& it)
{
    const double w = pistagem::report::textWidthMm(it.font, it.text);
    double left = it.rect.left();
    if (it.align & Qt::AlignRight)
        left = it.rect.right() - w;
    else if (it.align & Qt::AlignHCenter)
        left = it.rect.center().x() - w / 2;
    double right = left + w;
    if (it.clip) {
        left = qMax(left, it.rect.left());
        right = qMin(right, it.rect.right());
    }
    return { left, right };
}

// The room a reader needs between two texts of one line to read them as
// two: twice the width of a space in the larger of their fonts (one space
// is a word break inside a phrase), as the engine measures text.
inline double gutterBetween(const pistagem::report::PageItem& a, const pistagem::report::PageItem& b)
{
    const QString space = QStringLiteral(" ");
    return 2 * qMax(pistagem::report::textWidthMm(a.font, space), pistagem::report::textWidthMm(b.font, space));
}

// Each pair of texts (regular expressions over a whole text) stands side
// by side on some line of the page model, and wherever it does the two are
// drawn at least a gutter apart (gutterBetween).
inline void expectApart(const pistagem::report::Document& doc, const QList<std::pair<const char*, const char*>>& pairs)
{
    for (const auto& [first, then] : pairs) {
        const QRegularExpression a(QString::fromUtf8(first)), b(QString::fromUtf8(then));
        bool seen = false;
        for (const pistagem::report::Page& page : doc.pages) {
            QMap<long, QMultiMap<double, const pistagem::report::PageItem*>> lines;
            for (const pistagem::report::PageItem& it : page.items)
                if (it.kind == pistagem::report::PageItem::Text && !it.text.trimmed().isEmpty())
                    lines[std::lround(it.rect.top() * 2)].insert(drawnExtent(it).first, &it);
            for (const auto& line : lines) {
                const QList<const pistagem::report::PageItem*> texts = line.values();
                for (int i = 0; i + 1 < texts.size(); ++i) {
                    if (!a.match(texts[i]->text).hasMatch() || !b.match(texts[i + 1]->text).hasMatch())
                        continue;
                    seen = true;
                    EXPECT_GE(drawnExtent(*texts[i + 1]).first - drawnExtent(*texts[i]).second,
                        gutterBetween(*texts[i], *texts[i + 1]) - 0.005)
                        << '"' << texts[i]->text.toStdString() << "\" then \"" << texts[i + 1]->text.toStdString()
                        << '"';
                }
            }
        }
        EXPECT_TRUE(seen) << first << " then " << then;
    }
}

// The texts of the first printed line (one page, one height) whose texts,
// left to right and joined by " | ", match `line`; empty when none does.
inline QList<const pistagem::report::PageItem*> printedLine(const pistagem::report::Document& doc, const QString& line)
{
    const QRegularExpression re(line);
    for (const pistagem::report::Page& page : doc.pages) {
        QMap<long, QMap<double, const pistagem::report::PageItem*>> lines;
        for (const pistagem::report::PageItem& it : page.items)
            if (it.kind == pistagem::report::PageItem::Text && !it.text.trimmed().isEmpty())
                lines[std::lround(it.rect.top() * 2)][it.rect.left()] = &it;
        for (const auto& l : lines) {
            QStringList texts;
            for (const pistagem::report::PageItem* it : l)
                texts << it->text;
            if (re.match(texts.join(QStringLiteral(" | "))).hasMatch())
                return l.values();
        }
    }
    return {};
}

// The text of a printed line (printedLine) that is exactly `text`, or null.
inline const pistagem::report::PageItem* textOf(
    const QList<const pistagem::report::PageItem*>& line, const QString& text)
{
    for (const pistagem::report::PageItem* it : line)
        if (it->text == text)
            return it;
    return nullptr;
}

// The document as its groups' headers first print: without the headers a
// page that goes on with their groups prints again at its top, so that a
// test counts each group's header (a chamber's bar, a lot's total) once.
inline pistagem::report::Document withoutRepeatedHeaders(pistagem::report::Document doc)
{
    for (pistagem::report::Page& p : doc.pages)
        if (p.repeatedBottom > p.repeatedTop)
            p.items.removeIf([&p](const pistagem::report::PageItem& it) {
                return it.rect.top() > p.repeatedTop - 0.01 && it.rect.top() < p.repeatedBottom - 0.01;
            });
    return doc;
}

// A heading stands over its value as a reader takes it: drawn over the
// value's column and aligned as the value is (right edge over a
// right-aligned value's, left edge over a left-aligned one's, middle over
// a centred one's), within half a millimetre.
inline void expectOver(const pistagem::report::PageItem* heading, const pistagem::report::PageItem* value)
{
    ASSERT_NE(heading, nullptr);
    ASSERT_NE(value, nullptr);
    const auto [hl, hr] = drawnExtent(*heading);
    const auto [vl, vr] = drawnExtent(*value);
    const std::string what = '"' + heading->text.toStdString() + "\" over \"" + value->text.toStdString() + '"';
    if (value->align & Qt::AlignRight)
        EXPECT_NEAR(hr, vr, 0.5) << what << ": right edges";
    else if (value->align & Qt::AlignHCenter)
        EXPECT_NEAR((hl + hr) / 2, (vl + vr) / 2, 0.5) << what << ": middles";
    else
        EXPECT_NEAR(hl, vl, 0.5) << what << ": left edges";
}

// Every text matching one of the patterns (regular expressions over a whole
// text) keeps its ink at least 0.5 mm from a vertical rule beside it on its
// line (a line, a box's side), measured from the rule's own ink; each
// pattern matches some text.
inline void expectClearOfRules(const pistagem::report::Document& doc, const QStringList& patterns)
{
    using pistagem::report::PageItem;
    for (const QString& pattern : patterns) {
        const QRegularExpression re(pattern);
        bool seen = false;
        for (int p = 0; p < doc.pages.size(); ++p) {
            struct Rule {
                double x, top, bottom, half;
            };
            QList<Rule> rules;
            for (const PageItem& it : doc.pages[p].items) {
                if (it.kind == PageItem::Line && it.rect.width() < 0.01)
                    rules << Rule { it.rect.left(), it.rect.top(), it.rect.bottom(), it.penWidth / 2 };
                if (it.kind == PageItem::Rect && it.penWidth > 0)
                    for (double x : { it.rect.left(), it.rect.right() })
                        rules << Rule { x, it.rect.top(), it.rect.bottom(), it.penWidth / 2 };
            }
            for (const PageItem& it : doc.pages[p].items) {
                if (it.kind != PageItem::Text || !re.match(it.text.trimmed()).hasMatch())
                    continue;
                seen = true;
                const auto [left, right] = drawnExtent(it);
                // the body of the letters, not the room above and below it
                const double lh = pistagem::report::lineHeightMm(it.font);
                const double top = it.rect.top() + lh * 0.2, bottom = it.rect.top() + lh * 0.8;
                for (const Rule& r : rules) {
                    if (r.bottom <= top || r.top >= bottom)
                        continue;
                    const double room = r.x <= left ? left - (r.x + r.half)
                        : r.x >= right              ? (r.x - r.half) - right
                                                    : -1;
                    EXPECT_GE(room, 0.5 - 0.005) << "p" << p + 1 << " \"" << it.text.toStdString() << "\" (" << left
                                                 << "-" << right << ") beside the rule at " << r.x;
                }
            }
        }
        EXPECT_TRUE(seen) << pattern.toStdString();
    }
}

using testkit::grep;

// The rows of the first legend titled `titulo` (after the line that ends
// with it, up to its "Total" row), as their cells.
inline QList<QStringList> linhasDaLegenda(const QStringList& linhas, const QString& titulo)
{
    QList<QStringList> out;
    int i = 0;
    while (i < linhas.size() && !linhas[i].endsWith(QStringLiteral(": ") + titulo))
        ++i;
    for (++i; i < linhas.size(); ++i) {
        const QStringList celulas = linhas[i].section(QStringLiteral(": "), 1).split(QStringLiteral(" | "));
        if (celulas.first() == QStringLiteral("Total"))
            break;
        out << celulas;
    }
    return out;
}

class PlantReportTest : public framekit::FrameTest {
protected:
    // The plant days are copied from the run's generation (the database
    // still unused), then the frame's own small fixture goes on top.
    void loadData() override
    {
        testkit::loadPlantDays(db);
        FrameTest::loadData();
    }
    // The form shown, its date set (its other filters are the test's).
    template <class F> std::unique_ptr<F> abreForm(const QDate& dia) { return openReport<F>(dia); }
    // "&Visualiza": one more preview, its printed lines.
    QStringList visualiza(pistagem::reports::ReportForm& f)
    {
        previewDump(f);
        return linhasImpressas(f.lastDocument());
    }
    // What the plant days planned for a line and day.
    int total(const QString& item, const QDate& dia, int linha) { return int(plannedTotal(dia, linha, item)); }
};
