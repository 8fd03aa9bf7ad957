// The frame on the plant days: the line lists and the emission date by the
// company of the chosen line.
#include "testkit/reports/FrameFixture.h"
#include "testkit/reports/SampleReport.h"

#include "testkit/PlantDays.h"

#include <QFile>
#include <QToolButton>

using namespace pistagem::reports;
using namespace framekit;

namespace {

// Runs the frame tests on the plant days instead of the fixture's own rows, with "1" as the
// company the fixture reports; the cases below rely on both overrides.
class PlantFrame : public FrameTest {
protected:
    void loadData() override { testkit::loadPlantDays(db); }
    QString company() const override { return QStringLiteral("1"); }
};

// Reads every entry's text in list order, so a comparison checks order as well as content; an
// empty box gives an empty list.
QStringList items(const QComboBox& b)
{
    QStringList l;
    for (int i = 0; i < b.count(); ++i)
        l << b.itemText(i);
    return l;
}

// Each of the three line lists, and the slaughter-only and slaughter-and-deboning types of the
// current list, checked against the whole plant days line set.
TEST_F(PlantFrame, TheThreeLineListsOnThePlantDays)
{
    struct Case {
        LineList list;
        ProcessTypes types;
        QStringList expected;
    };
    // the chamber maps' company of its own (7721) has the line 7720; the
    // pre-labels' deboning lines are 7640 (company 1) and 7649 (company 7649), the second deboning
    // synthesis's 7690 (company 1), the per-process deboning synthesis's 7686 (company 1)
    const Case cases[] = {
        { LineList::Current, ProcessTypes::Slaughter,
            { "ABATE BOVINOS", "ABATE BOVINOS II", "ABATE CONFERÊNCIA ESTOQUE", "ABATE EXPORTAÇÃO",
                "ABATE H1 CLASSIFICAÇÃO", "ABATE H4 DIF", "ABATE J1 CALHA", "ABATE J2", "ABATE J3 II",
                "ABATE J3 SINTESE", "ABATE K1 CONDENAÇÃO", "ABATE MATURAÇÃO", "ABATE MIÚDOS", "ABATE MIÚDOS II",
                "ABATE PH H6", "ABATE QUARTEIO", "ABATE REBAIXAMENTO PH", "ABATE EXPORTAÇÃO FILIAL", "ABATE FILIAL",
                "ABATE H4 FILIAL", "ABATE H4 TENDAL", "ABATE MATURAÇÃO FILIAL", "H7 ABATE CAMARAS" } },
        { LineList::Current, ProcessTypes::SlaughterAndDeboning,
            { "ABATE BOVINOS", "ABATE BOVINOS II", "ABATE CONFERÊNCIA ESTOQUE", "ABATE EXPORTAÇÃO",
                "ABATE H1 CLASSIFICAÇÃO", "ABATE H4 DIF", "ABATE J1 CALHA", "ABATE J2", "ABATE J3 II",
                "ABATE J3 SINTESE", "ABATE K1 CONDENAÇÃO", "ABATE MATURAÇÃO", "ABATE MIÚDOS", "ABATE MIÚDOS II",
                "ABATE PH H6", "ABATE QUARTEIO", "ABATE REBAIXAMENTO PH", "DESOSSA", "DESOSSA II", "DESOSSA K4",
                "DESOSSA K5", "DESOSSA K9", "DESOSSA KA", "K3 DESOSSA PRE ETIQUETAS", "ABATE EXPORTAÇÃO FILIAL",
                "ABATE FILIAL", "ABATE H4 FILIAL", "ABATE H4 TENDAL", "ABATE MATURAÇÃO FILIAL", "H7 ABATE CAMARAS",
                "K3 DESOSSA RESERVADA" } },
        { LineList::ByCompany, ProcessTypes::Slaughter,
            { "<Todas>", "ABATE BOVINOS", "ABATE BOVINOS II", "ABATE CONFERÊNCIA ESTOQUE", "ABATE EXPORTAÇÃO",
                "ABATE H1 CLASSIFICAÇÃO", "ABATE H4 DIF", "ABATE J1 CALHA", "ABATE J2", "ABATE J3 II",
                "ABATE J3 SINTESE", "ABATE K1 CONDENAÇÃO", "ABATE MATURAÇÃO", "ABATE MIÚDOS", "ABATE MIÚDOS II",
                "ABATE PH H6", "ABATE QUARTEIO", "ABATE REBAIXAMENTO PH", "ABATE EXPORTAÇÃO FILIAL", "ABATE FILIAL",
                "ABATE H4 FILIAL", "ABATE H4 TENDAL", "ABATE MATURAÇÃO FILIAL", "H7 ABATE CAMARAS" } },
        { LineList::Older, ProcessTypes::Slaughter,
            { "<Todas>", "7120 - ABATE H1 CLASSIFICAÇÃO", "7320 - ABATE REBAIXAMENTO PH", "7321 - ABATE QUARTEIO",
                "7322 - ABATE MIÚDOS", "7420 - ABATE H4 TENDAL", "7421 - ABATE H4 FILIAL", "7425 - ABATE H4 DIF",
                "7501 - ABATE BOVINOS", "7502 - ABATE FILIAL", "7504 - ABATE BOVINOS II", "7610 - ABATE K1 CONDENAÇÃO",
                "7620 - ABATE PH H6", "7630 - ABATE MIÚDOS II", "7720 - H7 ABATE CAMARAS", "7820 - ABATE MATURAÇÃO",
                "7821 - ABATE MATURAÇÃO FILIAL", "7822 - ABATE EXPORTAÇÃO", "7823 - ABATE EXPORTAÇÃO FILIAL",
                "7920 - ABATE J1 CALHA", "7930 - ABATE J2", "7940 - ABATE J3 SINTESE", "7941 - ABATE J3 II",
                "7970 - ABATE CONFERÊNCIA ESTOQUE" } },
    };
    // A fresh lookup per case, so no case sees the lines another loaded; the list kind is printed
    // on failure to tell the cases apart.
    for (const Case& c : cases) {
        LineLookup l({ .list = c.list, .types = c.types }, nullptr);
        // The box is only filled by reload, so the items are compared after it.
        l.reload();
        EXPECT_EQ(items(l), c.expected) << int(c.list);
    }
}

TEST_F(PlantFrame, TheEmissionDateFollowsTheCompanyOfTheChosenLine)
{
    // The form lives on the stack here: formCreate, show and settle come before the date is set,
    // as the fixture's own openForm does them.
    sample::TF_RTesteMoldura form;
    form.formCreate();
    form.show();
    settle();
    // The day before the plant days' base date; with company 1 the line box holds "<Todas>" and
    // the by-company slaughter list above without its last six entries, the filial and chamber
    // lines.
    form.data->setDate(testkit::kPlantDaysBase.addDays(-1));
    EXPECT_EQ(items(*form.linha),
        (QStringList { "<Todas>", "ABATE BOVINOS", "ABATE BOVINOS II", "ABATE CONFERÊNCIA ESTOQUE", "ABATE EXPORTAÇÃO",
            "ABATE H1 CLASSIFICAÇÃO", "ABATE H4 DIF", "ABATE J1 CALHA", "ABATE J2", "ABATE J3 II", "ABATE J3 SINTESE",
            "ABATE K1 CONDENAÇÃO", "ABATE MATURAÇÃO", "ABATE MIÚDOS", "ABATE MIÚDOS II", "ABATE PH H6",
            "ABATE QUARTEIO", "ABATE REBAIXAMENTO PH" }));
    struct Case {
        int company;
        int line;
        bool emission;
    };
    for (const Case c : { Case { 1, 0, false }, Case { 1, 7501, true }, Case { 2, 7502, false } }) {
        form.empresa->selectCompany(c.company);
        // The close-up reloads the line box for the chosen company, so it must come before
        // selectLine or the line may not be listed yet.
        form.empresa->closeUp();
        ASSERT_TRUE(form.linha->selectLine(c.line));
        // One file per line, removed first so that a PDF left by an earlier run cannot answer for
        // this print.
        printFile = outputDir() + QStringLiteral("/frame-plant-%1.pdf").arg(c.line);
        QFile::remove(printFile);
        form.B_Imprime->click();
        const QString text = pdfText(printFile);
        // The page mark is expected in every case, so a missing emission date cannot come from an
        // empty or failed print.
        EXPECT_EQ(text.contains(QStringLiteral("Emissão:")), c.emission) << c.line;
        EXPECT_TRUE(text.contains(QLatin1String("Pag.:"))) << c.line;
    }
    // No message is expected across all three prints.
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}

// The generator leaves statistics of what it wrote: a statement planned on
// the estimates of empty tables reads the days by nested loops.
TEST_F(PlantFrame, TheGeneratedDaysHaveStatistics)
{
    // For each generated table, the planner's row estimate in pg_class and the column statistics
    // in pg_stats must both be present; "dias_planta.totais" is checked the same way as the
    // application tables.
    for (const char* table : { "vanto_pec.registro_abate", "vanto_pec.historico_anomalia", "vanto_pcp.quarteio",
             "vanto_ven.item_pedido_lote", "dias_planta.totais" }) {
        const QString name = QString::fromLatin1(table);
        // The cast to regclass fails the statement if the table does not exist, rather than
        // returning zero.
        EXPECT_GT(db.adminValue(QStringLiteral("SELECT reltuples FROM pg_class WHERE oid = '%1'::regclass").arg(name))
                      .toDouble(),
            0)
            << table;
        // pg_stats has rows only for analysed tables, matched here by its schema and table name
        // joined with a dot.
        EXPECT_GT(
            db.adminValue(
                  QStringLiteral("SELECT count(*) FROM pg_stats WHERE schemaname || '.' || tablename = '%1'").arg(name))
                .toInt(),
            0)
            << table;
    }
}

} // namespace
