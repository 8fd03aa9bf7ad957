// The column table's room on small reports: a figure right-aligned in its
// column never reads as one with the next column's text, and a boxed
// table's texts keep clear of their box's sides and of a neighbour's side
// that overlaps the column, whatever insets and steps the form asks for.
#include "testkit/reports/PlantReportTest.h"

#include "platform/report/Engine.h"
#include "reports/common/ColumnTable.h"

using namespace pistagem;
using namespace pistagem::reports;

namespace {

// One row of FIGURA and TEXTO under their headings "Peso" and "Destino".
report::Document tabela(
    ColumnTable& t, const QList<QPair<double, double>>& lugares, const QString& figura, const QString& texto)
{
    report::Report r;
    report::MemoryRows rows({ QStringLiteral("FIGURA"), QStringLiteral("TEXTO") });
    rows.append({ figura, texto });
    r.data = &rows;
    t.build(r.pageHeader, 0, r.detail);
    if (lugares.isEmpty())
        t.layout(r);
    else
        t.layout(r, lugares);
    return report::generate(r);
}

ColumnTable colunas(bool caixas, double pontos, Qt::Alignment texto)
{
    ColumnTable t({ { .caption = QStringLiteral("Peso"),
                        .field = QStringLiteral("FIGURA"),
                        .width = 16,
                        .align = Qt::AlignRight },
        { .caption = QStringLiteral("Destino"), .field = QStringLiteral("TEXTO"), .align = texto } });
    t.boxed = caixas;
    t.headingFont = reportFont(pontos, true);
    t.detailFont = reportFont(pontos);
    t.rowHeight = 4.5;
    return t;
}

TEST(ColumnTableRoom, AFigureAndTheNextColumnsTextKeepAGutter)
{
    for (double pontos : { 7.0, 8.0 }) {
        SCOPED_TRACE(pontos);
        ColumnTable t = colunas(false, pontos, Qt::AlignLeft);
        const report::Document d = tabela(t, {}, QStringLiteral("9.999,999"), QStringLiteral("RESFRIADO K2"));
        expectApart(d, { { "^Peso$", "^Destino$" }, { "^9\\.999,999$", "^RESFRIADO K2$" } });
    }
}

TEST(ColumnTableRoom, BoxedTextsKeepClearOfTheirRulesAndOfAnOverlappingNeighbours)
{
    struct Caso {
        const char* nome;
        double step, inset;
        QList<QPair<double, double>> lugares;
    };
    const Caso casos[] = {
        // no inset asked for
        { "default", 0, 0, {} },
        // the shipped quarters map's: each box starts 0.0104 in before the
        // end of the one before, its text 0.0313 in inside it
        { "overlapping step", -0.0104 * 25.4, 0.0313 * 25.4, {} },
        // the pH drop map's "MI", laid over the last habilitation's box
        { "overlapping places", 0, 0, { { 0, 16 }, { 16 - 0.508, 30 } } },
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ColumnTable t = colunas(true, 8, Qt::AlignLeft);
        t.step = c.step;
        t.inset = c.inset;
        const report::Document d = tabela(t, c.lugares, QStringLiteral("70,248"), QStringLiteral("MI, CHN, UE"));
        expectClearOfRules(d, { "^Peso$", "^Destino$", "^70,248$", "^MI, CHN, UE$" });
    }
}

} // namespace
