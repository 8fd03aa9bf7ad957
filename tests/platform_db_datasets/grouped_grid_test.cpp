// The grouped, banded grid: its tree of groups, data rows and footers as a
// model, and the widget offscreen (expansion, bands, totals, editing).
#include "Printers.h"
#include "platform/base/Locale.h"
#include "platform/db/ClientDataSet.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/GroupedGrid.h"
#include "platform/ui/Prompter.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QHeaderView>
#include <QTest>
#include <QTreeView>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace pistagem;
using namespace pistagem::db;
using namespace pistagem::ui;
using Kind = GroupedModel::RowKind;

namespace {

// Builds five rows in two group levels, GRUPO and then SUBGRUPO, one of them with both group
// fields null, and shows a GroupedGrid over them in a real top-level window, so geometry, focus
// and key clicks work as on screen. Every test starts from this same data.
class GroupedGridTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Every prompt is answered at once with mrOk, so nothing waits for a user while the tests
        // run; TearDown removes the answerer again.
        Prompter::clearHistory();
        Prompter::setAnswerer([](const Prompt&) { return int(mrOk); });
        ds.AddFieldDef(QStringLiteral("GRUPO"), FieldType::String, 30);
        ds.AddFieldDef(QStringLiteral("SUBGRUPO"), FieldType::String, 30);
        ds.AddFieldDef(QStringLiteral("CODIGO"), FieldType::Int32);
        ds.AddFieldDef(QStringLiteral("PECAS"), FieldType::Int32);
        ds.AddFieldDef(QStringLiteral("PESO"), FieldType::Float);
        ds.AddFieldDef(QStringLiteral("PRECO"), FieldType::Float);
        ds.CreateDataSet();
        // in the dataset's order; the groups come out sorted, rows keep
        // their order inside a group
        ds.AppendRecord({ "002 - OSSOS", "002.1 - OSSO", 30, 3, 10.5, 1.0 });
        ds.AppendRecord({ "001 - CARNES", "001.2 - TRASEIRO", 11, 2, 100.25, 20.0 });
        ds.AppendRecord({ "001 - CARNES", "001.1 - DIANTEIRO", 10, 1, 50.125, 15.0 });
        ds.AppendRecord({ "001 - CARNES", "001.2 - TRASEIRO", 12, 4, 1000.0, 22.5 });
        // Both group fields are null, so this row makes the group with empty text, which sorts
        // before every named group. It is the only row in that group.
        ds.AppendRecord({ QVariant(), QVariant(), 40, 0, 0.0, 0.0 });
        // The appended rows become the dataset's originals, so later changes are counted from
        // here.
        ds.MergeChangeLog();
        ds.First();
        source.setDataSet(&ds);

        // Every column is 80 wide, and the band width check after PECAS is widened counts on that
        // for PESO. Columns are read-only unless told otherwise, so PRECO is the only editable
        // one.
        auto col = [](const char* field, const char* caption, bool visible = true, bool readOnly = true) {
            GridColumn c;
            c.field = QString::fromLatin1(field);
            c.caption = QString::fromUtf8(caption);
            c.visible = visible;
            c.readOnly = readOnly;
            c.width = 80;
            return c;
        };
        grid = new GroupedGrid(&window);
        grid->setObjectName(QStringLiteral("GridResultado"));
        grid->setDataSource(&source);
        // GRUPO and SUBGRUPO are hidden, and the grid moves hidden columns after the shown ones.
        // That gives CODIGO 0, PECAS 1, PESO 2, PRECO 3, GRUPO 4 and SUBGRUPO 5.
        grid->setColumns({ col("GRUPO", "Grupo", false), col("SUBGRUPO", "Sub Grupo", false), col("CODIGO", "Código"),
            col("PECAS", "Peças"), col("PESO", "Peso"), col("PRECO", "Preço", true, false) });
        grid->setGroupFields({ QStringLiteral("GRUPO"), QStringLiteral("SUBGRUPO") });
        // With this locale the dot groups thousands and the comma marks decimals. A PECAS footer
        // sum of 7 shows as 7,00 and a PESO sum of 1150.375 as 1.150,375.
        grid->setGroupSummaries({ { "PECAS", "#,0.00" }, { "PESO", "#,0.000" } });
        // Totals use their own masks, so the PECAS total shows no decimals while PECAS footers
        // show two.
        grid->setTotalSummaries({ { "PECAS", "#,0" }, { "PESO", "#,0.000" } });
        // The Oculta band holds only the hidden GRUPO column, so it has no visible width and its
        // rect is empty.
        grid->setBands({ { QStringLiteral("Produção"), { "CODIGO", "PECAS", "PESO" } },
            { QStringLiteral("Análise"), { "PRECO" } }, { QStringLiteral("Oculta"), { "GRUPO" } } });
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(grid);
        window.resize(700, 500);
        // The window is shown and made active so the view can take focus and typed keys.
        // processEvents lets the layout give the header and total row their geometry before any
        // rect is read.
        window.show();
        QApplication::setActiveWindow(&window);
        QApplication::processEvents();
    }
    void TearDown() override { Prompter::setAnswerer(nullptr); }

    GroupedModel* model() { return grid->groupedModel(); }
    // The dataset shows its rows again (as a reload does): the views reset.
    void reload()
    {
        // The filter accepts every row, so turning Filtered on or off changes no rows. The switch
        // itself is what makes the dataset notify its views, and it alternates with each call.
        ds.SetFilter([](const RowView&) { return true; });
        ds.SetFiltered(!ds.Filtered());
        QApplication::processEvents();
    }
    // The rows under a parent as text: "G:<text>", "D:<CODIGO>", "F:<PECAS>|<PESO>".
    QStringList rowsUnder(const QModelIndex& parent)
    {
        // Walks only the direct children of parent. Group rows give their column 0 text, data rows
        // their CODIGO cell, and footers their PECAS and PESO cells.
        QStringList out;
        GroupedModel* m = model();
        for (int r = 0; r < m->rowCount(parent); ++r) {
            const QModelIndex i = m->index(r, 0, parent);
            switch (m->kindOf(i)) {
            case Kind::Group:
                out << "G:" + i.data().toString();
                break;
            case Kind::Data:
                out << "D:" + m->index(r, grid->columnIndex("CODIGO"), parent).data().toString();
                break;
            case Kind::Footer:
                out << "F:" + m->index(r, grid->columnIndex("PECAS"), parent).data().toString() + "|"
                        + m->index(r, grid->columnIndex("PESO"), parent).data().toString();
                break;
            }
        }
        return out;
    }

    ClientDataSet ds;
    DataSource source;
    QWidget window;
    GroupedGrid* grid = nullptr;
};

TEST_F(GroupedGridTest, GroupsSortedRowsInDataSetOrderAndFootersWithTheGroupSums)
{
    // Fatal mode aborts the test at the first inconsistency the tester finds in the grouped model.
    QAbstractItemModelTester tester(model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(rowsUnder(QModelIndex()),
        QStringList({ "G:Grupo : ", "G:Grupo : 001 - CARNES", "G:Grupo : 002 - OSSOS" })); // null first
    const QModelIndex carnes = model()->index(1, 0);
    // CARNES holds two subgroups and then its footer. PECAS is 2+1+4 = 7, shown as 7,00; PESO is
    // 100.25+50.125+1000 = 1150.375, shown as 1.150,375.
    EXPECT_EQ(rowsUnder(carnes),
        QStringList({ "G:Sub Grupo : 001.1 - DIANTEIRO", "G:Sub Grupo : 001.2 - TRASEIRO", "F:7,00|1.150,375" }));
    // TRASEIRO keeps CODIGO 11 before 12, as in the dataset. Its footer is 2+4 = 6 and 100.25+1000
    // = 1100.25.
    EXPECT_EQ(rowsUnder(model()->index(1, 0, carnes)), QStringList({ "D:11", "D:12", "F:6,00|1.100,250" }));
    // Levels count from 0 at the top, so a subgroup is level 1.
    EXPECT_EQ(model()->groupLevel(model()->index(1, 0, carnes)), 1);
    // groupSum gives the raw number, not the masked text.
    EXPECT_EQ(model()->groupSum(carnes, "PESO").toDouble(), 1150.375);
    // the totals over every row, in the total masks
    EXPECT_EQ(grid->totalText("PECAS"), "10");
    EXPECT_EQ(grid->totalText("PESO"), "1.160,875");
    EXPECT_EQ(grid->totalText("PRECO"), "");
    // group and footer rows are never edited; data rows as their column says
    const int preco = grid->columnIndex("PRECO");
    // indexOfSourceRow takes the dataset's row. In dataset order the rows are CODIGO 30, 11, 10,
    // 12 and 40, so row 1 is CODIGO 11.
    EXPECT_TRUE(model()->flags(model()->indexOfSourceRow(1, preco)) & Qt::ItemIsEditable);
    EXPECT_FALSE(model()->flags(model()->indexOfSourceRow(1, grid->columnIndex("PESO"))) & Qt::ItemIsEditable);
    EXPECT_FALSE(model()->flags(carnes.siblingAtColumn(preco)) & Qt::ItemIsEditable);
    // Row 2 under CARNES is its footer, which follows the two subgroups.
    EXPECT_FALSE(model()->flags(model()->index(2, preco, carnes)) & Qt::ItemIsEditable);
    // the hidden columns come last, so a group row's text starts at the first column shown
    EXPECT_EQ(grid->columnIndex("CODIGO"), 0);
    EXPECT_EQ(grid->columnIndex("GRUPO"), 4);
    EXPECT_TRUE(grid->view()->isColumnHidden(4));
    EXPECT_TRUE(grid->view()->isFirstColumnSpanned(carnes.row(), QModelIndex()));
}

TEST_F(GroupedGridTest, ChangesInTheDataSetReachTheFootersAndRegroupTheRows)
{
    QAbstractItemModelTester tester(model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    int totalsChanged = 0;
    // Counts totalsChanged signals; the check only asks for at least one.
    QObject::connect(model(), &GroupedModel::totalsChanged, [&] { ++totalsChanged; });
    ds.Locate("CODIGO", 12);
    ds.Edit();
    // CODIGO 12 goes from 1000 to 900 in PESO. The total drops by 100 to 1060.875 and the CARNES
    // footer to 1050.375.
    ds.FieldByName("PESO")->SetAsFloat(900.0);
    ds.Post();
    EXPECT_GE(totalsChanged, 1);
    EXPECT_EQ(grid->totalText("PESO"), "1.060,875");
    const QModelIndex carnes = model()->index(1, 0);
    EXPECT_EQ(rowsUnder(carnes).last(), "F:7,00|1.050,375");

    // a row that changes group moves there; a new group appears in order
    ds.Edit();
    ds.FieldByName("GRUPO")->SetAsString("000 - NOVO");
    ds.Post();
    EXPECT_EQ(rowsUnder(QModelIndex()),
        QStringList({ "G:Grupo : ", "G:Grupo : 000 - NOVO", "G:Grupo : 001 - CARNES", "G:Grupo : 002 - OSSOS" }));
    // CARNES is now at position 2 and has lost CODIGO 12: PECAS is 7-4 = 3 and PESO is
    // 1050.375-900 = 150.375.
    EXPECT_EQ(rowsUnder(model()->index(2, 0)).last(), "F:3,00|150,375");

    // rows added and deleted
    ds.AppendRecord({ "002 - OSSOS", "002.1 - OSSO", 31, 1, 1.5, 1.0 });
    // OSSOS is now the fourth top group. Its OSSO subgroup gets CODIGO 31 after 30, with a footer
    // of 3+1 = 4 and 10.5+1.5 = 12.
    EXPECT_EQ(rowsUnder(model()->index(0, 0, model()->index(3, 0))), QStringList({ "D:30", "D:31", "F:4,00|12,000" }));
    ds.Locate("CODIGO", 40);
    // CODIGO 40 was the only row of the null group, so the group goes with it and four top groups
    // become three.
    ds.Delete();
    EXPECT_EQ(model()->rowCount(), 3);
    // The total is 10 from the start, plus 1 for CODIGO 31, minus 0 for CODIGO 40.
    EXPECT_EQ(grid->totalText("PECAS"), "11");

    // closed: no rows, zero totals
    ds.Close();
    EXPECT_EQ(model()->rowCount(), 0);
    // With no rows the PESO total shows zero in its mask rather than an empty text.
    EXPECT_EQ(grid->totalText("PESO"), "0,000");
}

TEST_F(GroupedGridTest, GroupsOpenExpandedAndWhatTheUserCollapsesStaysCollapsedOnReload)
{
    QTreeView* view = grid->view();
    // Groups open expanded at every level.
    for (const QModelIndex& g : model()->groupRows())
        EXPECT_TRUE(view->isExpanded(g)) << g.data().toString().toStdString();
    const QModelIndex carnes = model()->index(1, 0);
    view->collapse(carnes);
    // reload resets the model, so indexes are taken again by position afterwards. The collapsed
    // CARNES stays collapsed, while its subgroup and the other groups stay expanded.
    reload();
    EXPECT_FALSE(view->isExpanded(model()->index(1, 0)));
    EXPECT_TRUE(view->isExpanded(model()->index(0, 0, model()->index(1, 0))));
    EXPECT_TRUE(view->isExpanded(model()->index(2, 0)));
    // expandAll and collapseAll are remembered as well, so each one holds across the next reload.
    grid->expandAll();
    reload();
    EXPECT_TRUE(view->isExpanded(model()->index(1, 0)));
    grid->collapseAll();
    reload();
    for (const QModelIndex& g : model()->groupRows())
        EXPECT_FALSE(view->isExpanded(g)) << g.data().toString().toStdString();
}

TEST_F(GroupedGridTest, BandsSpanTheirVisibleColumnsAndTotalsSitUnderTheirColumns)
{
    const QRect producao = grid->bandRect(0);
    const QRect codigo = grid->columnTitleRect("CODIGO");
    const QRect peso = grid->columnTitleRect("PESO");
    EXPECT_EQ(producao.left(), codigo.left());
    EXPECT_EQ(producao.right(), peso.right());
    // bottom()+1 is the pixel row just below the band, which is where the titles start.
    EXPECT_EQ(producao.bottom() + 1, codigo.top()); // right above the titles
    EXPECT_EQ(grid->bandRect(1).left(), grid->columnTitleRect("PRECO").left());
    EXPECT_EQ(grid->bandRect(1).width(), grid->columnTitleRect("PRECO").width());
    EXPECT_TRUE(grid->bandRect(2).isEmpty()); // its one column is hidden
    EXPECT_EQ(grid->totalRect("PESO").left(), peso.left());
    // The total row lies below the tree view, not inside it.
    EXPECT_GT(grid->totalRect("PESO").top(), grid->view()->geometry().bottom());

    // they follow a resized column
    grid->view()->setColumnWidth(grid->columnIndex("PECAS"), 150);
    // CODIGO's width, plus PECAS now at 150, plus PESO's 80 from the fixture.
    EXPECT_EQ(grid->bandRect(0).width(), grid->columnTitleRect("CODIGO").width() + 150 + 80);
    EXPECT_EQ(grid->totalRect("PESO").left(), grid->columnTitleRect("PESO").left());
}

TEST_F(GroupedGridTest, TypingEditsTheEditableCellOfTheRowAndTheCursorFollowsBothWays)
{
    QTreeView* view = grid->view();
    ds.Locate("CODIGO", 10);
    // Moving the dataset with Locate also moves the view's current row.
    EXPECT_EQ(model()->sourceRow(view->currentIndex()), ds.currentRow());

    const QModelIndex preco = model()->indexOfSourceRow(3, grid->columnIndex("PRECO")); // CODIGO 12
    view->setFocus();
    // Setting the view's current index moves the dataset cursor to that row, CODIGO 12.
    view->setCurrentIndex(preco);
    EXPECT_EQ(ds.FieldByName("CODIGO")->AsInteger(), 12);
    // The first typed key opens the editor and becomes its first character. The editor then holds
    // 24,75, which is read with the comma as decimal mark.
    QTest::keyClicks(view, QStringLiteral("2"));
    QWidget* editor = QApplication::focusWidget();
    // Stops the test if no editor took focus, since the next keys are sent to that widget.
    ASSERT_NE(editor, view);
    QTest::keyClicks(editor, QStringLiteral("4,75"));
    // Return commits the editor, and processEvents lets the value reach the dataset before it is
    // read.
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_DOUBLE_EQ(ds.FieldByName("PRECO")->AsFloat(), 24.75);

    // a read-only grid opens no editor
    grid->setEditable(false);
    view->setCurrentIndex(preco);
    QTest::keyClicks(view, QStringLiteral("9"));
    EXPECT_EQ(QApplication::focusWidget(), view);
    // The model now reports PRECO as not editable, whatever its column says.
    EXPECT_FALSE(model()->flags(preco) & Qt::ItemIsEditable);
}

} // namespace
