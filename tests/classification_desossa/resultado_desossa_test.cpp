// The deboning-result viewer on the demo deboning day (db/demo/530_desossa.sql),
// opened through its entry on the module's session: what its grids, footers
// and panel show, the price edit and the update right.
#include "classification/desossa/ResultadoDesossaDados.h"
#include "classification/desossa/TF_ConsultaResultadoDesossa.h"
#include "framework/TReconcileErrorForm.h"
#include "platform/db/ClientDataSet.h"
#include "platform/ui/GroupedGrid.h"
#include "platform/ui/Prompter.h"
#include "shell/Exports.h"
#include "shell/TGlobal_Library.h"
#include "testkit/TestDatabase.h"

#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>

extern "C" void Ex_F_ConsultaResultadoDesossa(void*, bool);

using namespace pistagem;
using classification::F_ConsultaResultadoDesossa;
using classification::TF_ConsultaResultadoDesossa;
using ui::GroupedGrid;
using ui::GroupedModel;
using ui::Prompt;
using ui::Prompter;

namespace {

// Gives gtest a way to print QString values, quoted, in the messages of failed EXPECT_EQ checks.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

class ResultadoDesossa : public ::testing::Test {
protected:
    // Runs before each test: loads the demo deboning day, routes every prompt to a recording
    // answerer and hands the database's settings text to DBSyncXE, so the viewer opened later
    // reads that data.
    void SetUp() override
    {
        QFile demo(qEnvironmentVariable("PISTAGEM_SOURCE_DIR") + "/db/demo/530_desossa.sql");
        // An ASSERT in SetUp stops the test here if the demo script cannot be read, for example
        // when PISTAGEM_SOURCE_DIR is unset, instead of running against a database without the
        // demo day.
        ASSERT_TRUE(demo.open(QIODevice::ReadOnly));
        database.admin(QString::fromUtf8(demo.readAll()));
        Prompter::clearHistory();
        // Every prompt is recorded in prompts so a test can check that none was shown; a
        // reconcile-error form goes to the test's reconcile callback when one is set, and anything
        // else is answered with mrOk.
        Prompter::setAnswerer([this](const Prompt& p) -> int {
            prompts << p;
            if (auto* r = qobject_cast<framework::TReconcileErrorForm*>(p.widget); r && reconcile)
                return reconcile(*r);
            return ui::mrOk;
        });
        DBSyncXE(nullptr, nullptr, database.settingsText().toLocal8Bit().constData());
    }
    void TearDown() override
    {
        // Deletes the viewer through its global pointer so the next test's open() builds a new one
        // instead of reusing this test's state.
        delete F_ConsultaResultadoDesossa.data();
        // Clears the answerer, whose lambda captures this fixture, before the fixture is
        // destroyed.
        Prompter::setAnswerer({});
        LibExit();
    }

    // Opens the viewer through its entry, as the host does.
    TF_ConsultaResultadoDesossa& open()
    {
        Ex_F_ConsultaResultadoDesossa(nullptr, false);
        EXPECT_TRUE(F_ConsultaResultadoDesossa);
        // The form is made active and pending events are processed so that later key clicks reach
        // its widgets.
        QApplication::setActiveWindow(F_ConsultaResultadoDesossa);
        QApplication::processEvents();
        return *F_ConsultaResultadoDesossa;
    }
    GroupedGrid* grid(const char* name) { return F_ConsultaResultadoDesossa->findChild<GroupedGrid*>(name); }
    QString panel(const char* field)
    {
        return F_ConsultaResultadoDesossa->findChild<QLabel*>(QStringLiteral("DBT_") + field)->text();
    }
    // The group rows of a level (outermost 0) as the grid shows them.
    static QStringList groups(GroupedGrid* g, int level)
    {
        QStringList out;
        // groupRows() yields the groups of every level together, in display order; the level
        // filter keeps that order, so level 1 lists the subgroups as they appear under their
        // groups.
        for (const QModelIndex& i : g->groupedModel()->groupRows())
            if (g->groupedModel()->groupLevel(i) == level)
                out << i.data().toString();
        return out;
    }
    // A group's footer text under a field's column.
    static QString footer(GroupedGrid* g, const QString& groupText, const char* field)
    {
        GroupedModel* m = g->groupedModel();
        for (const QModelIndex& i : m->groupRows())
            if (i.data().toString() == groupText) {
                // A group's footer is taken to be its last child row; the kind check makes the
                // test fail if that row turns out to be a data row.
                const QModelIndex last = m->index(m->rowCount(i) - 1, g->columnIndex(field), i);
                EXPECT_EQ(m->kindOf(last), GroupedModel::RowKind::Footer);
                return last.data().toString();
            }
        // Reached only when no group row has exactly that caption, prefix such as "Tipo : " or
        // "Grupo : " included.
        ADD_FAILURE() << "no group " << groupText.toStdString();
        return QString();
    }
    // A data row's cell, by the product code.
    static QModelIndex cell(GroupedGrid* g, int codigo, const char* field)
    {
        db::ClientDataSet* ds = g->dataModel()->dataSet();
        // Locate moves the dataset's current row to the product, so calling cell() also changes
        // the current row; the source row is then mapped to its place in the grouped view.
        EXPECT_TRUE(ds->Locate(QStringLiteral("CODIGO_PRODUTO"), codigo));
        return g->groupedModel()->indexOfSourceRow(ds->currentRow(), g->columnIndex(field));
    }
    // Types a price into a data row's price cell and presses Enter.
    static void typePrice(GroupedGrid* g, int codigo, const QString& text)
    {
        QTreeView* v = g->view();
        v->setFocus();
        v->setCurrentIndex(cell(g, codigo, "PRECO"));
        // The first typed character opens the editor in the view; the check below fails if the
        // cell was not editable, and the rest of the text goes into the editor before Return
        // commits it.
        QTest::keyClicks(v, text.left(1));
        QWidget* editor = QApplication::focusWidget();
        ASSERT_NE(editor, v) << "no editor opened";
        QTest::keyClicks(editor, text.mid(1));
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();
    }
    QString preco(int id) const
    {
        // Reads the stored price as the database prints it, with four decimals, e.g. "62.0000".
        return database.adminValue(
            QStringLiteral("select preco from vanto_cst.desossa_preco where id_desossa_preco = %1").arg(id));
    }

    testkit::TestDatabase database;
    QList<Prompt> prompts;
    // Set by a test to answer the reconcile dialog; left empty, such dialogs get mrOk like any
    // other prompt.
    std::function<int(framework::TReconcileErrorForm&)> reconcile;
};

TEST_F(ResultadoDesossa, OpenedAloneShowsTheServerDayOfTheCompanyInFamily2GroupedWithItsFooters)
{
    TF_ConsultaResultadoDesossa& f = open();
    EXPECT_EQ(f.windowTitle(), "Resultado da Desossa");
    auto* tabs = f.findChild<QTabWidget*>("PageControl");
    EXPECT_EQ(tabs->currentWidget()->objectName(), "TS_MateriaPrima");
    EXPECT_EQ(tabs->tabText(0), "Matéria-Prima");
    EXPECT_EQ(tabs->tabText(1), "Resultado");
    EXPECT_EQ(f.findChild<QGroupBox*>("GB_Custos")->title(), "CUSTOS");

    // Raw material: by type; the family-3 order's 100 kg are left out.
    GroupedGrid* mp = grid("Grid_MateriaPrima");
    // Group captions carry the "Tipo : " prefix; values are shown in Brazilian format, dot for
    // thousands and comma for decimals.
    EXPECT_EQ(groups(mp, 0), QStringList({ "Tipo : CORTES MENORES", "Tipo : MIÚDOS", "Tipo : QUARTOS" }));
    for (const QModelIndex& g : mp->groupedModel()->groupRows())
        EXPECT_TRUE(mp->view()->isExpanded(g));
    // The grouping column is hidden since its value already appears in the group caption.
    EXPECT_TRUE(mp->view()->isColumnHidden(mp->columnIndex("TIPO_PRODUTO")));
    EXPECT_EQ(footer(mp, "Tipo : QUARTOS", "QUANTIDADE"), "9");
    EXPECT_EQ(footer(mp, "Tipo : QUARTOS", "PESO"), "1.800,00");
    EXPECT_EQ(footer(mp, "Tipo : QUARTOS", "VALOR_TOTAL"), "29.200,00");
    EXPECT_EQ(footer(mp, "Tipo : MIÚDOS", "QUANTIDADE"), "0");
    EXPECT_EQ(mp->totalText("QUANTIDADE"), "49");
    EXPECT_EQ(mp->totalText("PESO"), "1.950,000");
    EXPECT_EQ(mp->totalText("VALOR_TOTAL"), "30.400,00");
    EXPECT_EQ(cell(mp, 1101, "PESO_MEDIO").data().toString(), "200,000");
    // A product with zero pieces shows an average of 0 instead of failing on the division.
    EXPECT_EQ(cell(mp, 1301, "PESO_MEDIO").data().toString(), "0,000") << "0 pieces average 0";
    EXPECT_EQ(cell(mp, 1301, "RENDIMENTO").data().toString(), "2,56");

    // Result: by group and subgroup, the product without group last.
    GroupedGrid* res = grid("Grid_Resultado");
    EXPECT_EQ(groups(res, 0),
        QStringList({ "Grupo : 001 - TRASEIRO", "Grupo : 002 - DIANTEIRO", "Grupo : 999 - (SEM GRUPO)" }));
    EXPECT_EQ(groups(res, 1),
        QStringList({ "Sub Grupo : 001.1 - CORTES NOBRES", "Sub Grupo : 001.2 - CORTES DE TRASEIRO",
            "Sub Grupo : 002.1 - CORTES DE DIANTEIRO", "Sub Grupo : 999 - (SEM SUBGRUPO)" }));
    for (const QModelIndex& g : res->groupedModel()->groupRows())
        EXPECT_TRUE(res->view()->isExpanded(g));
    // Of the five header bands, index 3, the fourth, is the yield-analysis band.
    EXPECT_EQ(res->bands().size(), 5);
    EXPECT_EQ(res->bands()[3].caption, "Análise do Rendimento");
    EXPECT_FALSE(res->bandRect(0).isEmpty());
    struct Foot {
        const char* field;
        const char* total; // grid footer
        const char* traseiro; // group footer "001 - TRASEIRO"
        const char* semGrupo; // subgroup footer "999 - (SEM SUBGRUPO)"
    };
    const Foot foots[] = {
        { "CAIXAS", "79", "34,00", "11,00" }, // group footers of both levels: "#,0.00"
        { "PECAS", "187", "87", "0" },
        { "PESO", "1.520,000", "490,000", "450,000" },
        { "PRECO_TOTAL", "34.280,00", "19.350,00", "450,00" },
        { "CUSTO_ITEM", "31.900,00", "10.283,55", "9.444,08" },
        { "RENDIMENTO", "140,94", "45,36", "23,08" },
        { "RENDIMENTO_PADRAO_PONDERADO", "85,06", "24,06", "25,00" },
        { "VARIACAO_KG", "", "230,445", "-37,500" },
        { "VARIACAO_PORCENTAGEM", "", "21,31", "-1,92" },
    };
    for (const Foot& x : foots) {
        EXPECT_EQ(res->totalText(x.field), x.total) << x.field;
        EXPECT_EQ(footer(res, "Grupo : 001 - TRASEIRO", x.field), x.traseiro) << x.field;
        EXPECT_EQ(footer(res, "Sub Grupo : 999 - (SEM SUBGRUPO)", x.field), x.semGrupo) << x.field;
    }
    EXPECT_EQ(cell(res, 2003, "RENDIMENTO").data().toString(), "13,64"); // 150 of the 1,100 kg of its raw materials
    EXPECT_EQ(cell(res, 2901, "RENDIMENTO").data().toString(), "23,08"); // no group: every weighing, 1,950 kg
    EXPECT_EQ(cell(res, 2901, "PESO_MEDIO_PECA").data().toString(), "0,000");
    // 40,909 agrees with 450 kg over 11 boxes, the weight and boxes of the "999 - (SEM SUBGRUPO)"
    // footer, while zero pieces give a piece average of 0.
    EXPECT_EQ(cell(res, 2901, "PESO_MEDIO_CAIXA").data().toString(), "40,909");

    // The panel: the totals of the current rows.
    const std::pair<const char*, const char*> painel[] = {
        { "PRECO_TOTAL_GERAL", "34.280,00" },
        { "VALOR_TOTAL_GERAL", "30.400,00" },
        { "CUSTO_GERAL", "1.500,00" },
        { "CUSTO_TOTAL", "31.900,00" },
        { "RESULTADO_TOTAL", "2.380,00" },
        { "MATERIA_PRIMA_KG_OSSO", "15,5897" },
        { "MATERIA_PRIMA_KG_DESOSSADO", "20,0000" },
        { "CUSTO_KG_OSSO", "16,3590" },
        { "CUSTO_KG_DESOSSADO", "20,9868" },
        { "RESULTADO_KG_OSSO", "1,2205" },
        { "RESULTADO_KG_DESOSSADO", "1,5658" },
    };
    // The panel agrees with the grids: CUSTO_TOTAL 31.900,00 is VALOR_TOTAL_GERAL 30.400,00 plus
    // CUSTO_GERAL 1.500,00, RESULTADO_TOTAL is 34.280,00 minus 31.900,00, and the per-kg figures
    // divide by the 1,950 kg of raw material or the 1,520 kg of product, e.g. 30,400 / 1,950 =
    // 15,5897 and 2,380 / 1,520 = 1,5658.
    for (const auto& [field, text] : painel)
        EXPECT_EQ(panel(field), text) << field;
    // Opening and reading the viewer must show no prompt at all.
    EXPECT_TRUE(prompts.isEmpty());
}

TEST_F(ResultadoDesossa, AnEditedPriceLandsInDesossaPrecoAndEveryTotalFollows)
{
    open();
    GroupedGrid* res = grid("Grid_Resultado");
    typePrice(res, 2001, QStringLiteral("62")); // PICANHA, 40 kg, was 60
    EXPECT_EQ(preco(9421), "62.0000");
    // PICANHA's 40 kg at 2 more per kg add 80: the grid total goes from 34.280,00 to 34.360,00,
    // TRASEIRO's footer from 19.350,00 to 19.430,00 and the result from 2.380,00 to 2.460,00.
    EXPECT_EQ(res->totalText("PRECO_TOTAL"), "34.360,00");
    EXPECT_EQ(footer(res, "Grupo : 001 - TRASEIRO", "PRECO_TOTAL"), "19.430,00");
    EXPECT_EQ(panel("PRECO_TOTAL_GERAL"), "34.360,00");
    EXPECT_EQ(panel("RESULTADO_TOTAL"), "2.460,00");

    GroupedGrid* mp = grid("Grid_MateriaPrima");
    typePrice(mp, 1101, QStringLiteral("18,5")); // TRASEIRO ESPECIAL, 1,000 kg, was 18
    EXPECT_EQ(preco(9411), "18.5000");
    // 1,000 kg at 0,5 more add 500 to the raw material value, 30.400,00 to 30.900,00, and the same
    // 500 to CUSTO_TOTAL, 31.900,00 to 32.400,00.
    EXPECT_EQ(mp->totalText("VALOR_TOTAL"), "30.900,00");
    EXPECT_EQ(panel("VALOR_TOTAL_GERAL"), "30.900,00");
    EXPECT_EQ(panel("CUSTO_TOTAL"), "32.400,00");
    EXPECT_EQ(res->totalText("CUSTO_ITEM"), "32.400,00") << "the cost shared over the products follows";
    EXPECT_TRUE(prompts.isEmpty());
}

TEST_F(ResultadoDesossa, APriceChangedMeanwhileByAnotherUserIsRefusedAndReconciled)
{
    open();
    GroupedGrid* res = grid("Grid_Resultado");
    // Changes the stored price while the viewer is open, so the viewer still holds 60 when the
    // edit is applied.
    database.admin("update vanto_cst.desossa_preco set preco = 65 where id_desossa_preco = 9421");
    int dialogs = 0;
    reconcile = [&](framework::TReconcileErrorForm& r) {
        ++dialogs;
        // Chooses the refresh option, so the server's row replaces the edited one instead of being
        // overwritten.
        r.findChild<QRadioButton*>(QStringLiteral("Atualizar"))->click();
        r.findChild<QPushButton*>(QStringLiteral("OKBtn"))->click();
        return r.result();
    };
    typePrice(res, 2001, QStringLiteral("62"));
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(preco(9421), "65.0000") << "the other user's price stays";
    EXPECT_EQ(cell(res, 2001, "PRECO").data(Qt::EditRole).toDouble(), 65.0) << "and is shown";
    // No pending change is left in the dataset after the reconcile.
    EXPECT_EQ(res->dataModel()->dataSet()->ChangeCount(), 0);
}

TEST_F(ResultadoDesossa, WithoutTheUpdateRightThePriceIsReadOnly)
{
    // Gives the app user a rights row that the test expects to withhold the update right; it is
    // inserted before open() so the viewer starts with it.
    database.admin("insert into vanto.direito_usuario values ('pistagem_app', 0, 1, 0)");
    open();
    for (const char* name : { "Grid_MateriaPrima", "Grid_Resultado" }) {
        GroupedGrid* g = grid(name);
        // name[5] is the first letter after "Grid_": 'M' for Grid_MateriaPrima picks raw material
        // 1101, 'R' for Grid_Resultado picks product 2001.
        const QModelIndex price = cell(g, name[5] == 'M' ? 1101 : 2001, "PRECO");
        EXPECT_FALSE(g->groupedModel()->flags(price) & Qt::ItemIsEditable) << name;
        g->view()->setFocus();
        g->view()->setCurrentIndex(price);
        QTest::keyClicks(g->view(), QStringLiteral("9"));
        // Focus staying on the view means the keypress opened no editor.
        EXPECT_EQ(QApplication::focusWidget(), g->view()) << name << ": no editor";
        // nor through the dataset
        db::ClientDataSet* ds = g->dataModel()->dataSet();
        // The dataset itself refuses Edit, so a change cannot be made by going around the grid
        // either.
        EXPECT_ANY_THROW(ds->Edit());
    }
    // Both stored prices keep their demo values.
    EXPECT_EQ(preco(9411), "18.0000");
    EXPECT_EQ(preco(9421), "60.0000");
}

TEST_F(ResultadoDesossa, TheViewerShowsTheDatasetsHandedToIt)
{
    // Another day, with nothing deboned: the grids and the panel are empty.
    classification::ResultadoDesossaDados dados(shell::Global_Library->DBXConnection);
    dados.data_movimento = QDate::currentDate().addDays(-1);
    dados.codigo_empresa = 1;
    dados.Abre();
    TF_ConsultaResultadoDesossa f;
    // The form is created first and only then handed the datasets, which were opened by the
    // caller.
    f.formCreate();
    f.setDados(&dados);
    f.show();
    QApplication::processEvents();
    EXPECT_EQ(f.findChild<GroupedGrid*>("Grid_Resultado")->groupedModel()->rowCount(), 0);
    EXPECT_EQ(f.findChild<GroupedGrid*>("Grid_MateriaPrima")->totalText("PESO"), "0,000");
    // With no rows the panel label shows empty text, not "0,00".
    EXPECT_EQ(f.findChild<QLabel*>("DBT_PRECO_TOTAL_GERAL")->text(), "");

    // The same datasets for today: the viewer follows them.
    dados.data_movimento = QDate::currentDate();
    // Reopening the same object for today refreshes the viewer without a new setDados call, since
    // it stays bound to these datasets.
    dados.Abre();
    EXPECT_EQ(f.findChild<GroupedGrid*>("Grid_MateriaPrima")->totalText("PESO"), "1.950,000");
    EXPECT_EQ(f.findChild<QLabel*>("DBT_PRECO_TOTAL_GERAL")->text(), "34.280,00");
}

} // namespace
