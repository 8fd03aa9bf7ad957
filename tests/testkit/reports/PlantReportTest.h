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

// Where a text matching `first` is followed on its line by one matching
// `then`: the room between the two as drawn (mm, negative when they
// overlap), one per such pair.
inline QList<double> gapsBetween(
    const pistagem::report::Document& doc, const QRegularExpression& first, const QRegularExpression& then)
{
    QList<double> out;
    for (const pistagem::report::Page& page : doc.pages) {
        QMap<long, QMultiMap<double, const pistagem::report::PageItem*>> lines;
        for (const pistagem::report::PageItem& it : page.items)
            if (it.kind == pistagem::report::PageItem::Text && !it.text.trimmed().isEmpty())
                lines[std::lround(it.rect.top() * 2)].insert(drawnExtent(it).first, &it);
        for (const auto& line : lines) {
            const QList<const pistagem::report::PageItem*> texts = line.values();
            for (int i = 0; i + 1 < texts.size(); ++i)
                if (first.match(texts[i]->text).hasMatch() && then.match(texts[i + 1]->text).hasMatch())
                    out << drawnExtent(*texts[i + 1]).first - drawnExtent(*texts[i]).second;
        }
    }
    return out;
}

// Each pair of texts (regular expressions over a whole text) stands side
// by side on some line of the page model, and wherever it does the two are
// drawn at least 0.5 mm apart.
inline void expectApart(const pistagem::report::Document& doc, const QList<std::pair<const char*, const char*>>& pairs)
{
    for (const auto& [first, then] : pairs) {
        const QList<double> gaps = gapsBetween(
            doc, QRegularExpression(QString::fromUtf8(first)), QRegularExpression(QString::fromUtf8(then)));
        EXPECT_FALSE(gaps.isEmpty()) << first << " then " << then;
        for (double g : gaps)
            EXPECT_GE(g, 0.5) << first << " then " << then;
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
