#pragma once
// A report form on the plant days, driven as its user does, and read back as
// its printed lines.
#include "testkit/reports/FrameFixture.h"

#include "platform/report/PageModel.h"
#include "testkit/Lines.h"
#include "testkit/PlantDays.h"

#include <QMap>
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
