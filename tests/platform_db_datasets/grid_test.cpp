// The data grid and the data-aware controls, as real widgets offscreen.
#include "Printers.h"
#include "platform/base/Error.h"
#include "platform/db/ClientDataSet.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Prompter.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace pistagem;
using namespace pistagem::db;
using namespace pistagem::ui;

namespace {

// Fixture: a shown window holding a DataGrid over ds, which has four rows. Its five columns
// include a check box, a read-only column, a hidden column and a lookup into racas.
class GridTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Prompts are answered with mrOk by the lambda, and the history is cleared so each test
        // sees only its own prompts.
        Prompter::clearHistory();
        Prompter::setAnswerer([](const Prompt&) { return int(mrOk); });
        ds.setObjectName(QStringLiteral("cds_Brincos"));
        ds.AddFieldDef(QStringLiteral("ETIQUETA"), FieldType::Int8);
        ds.AddFieldDef(QStringLiteral("SEQUENCIA_ABATE"), FieldType::Int32);
        ds.AddFieldDef(QStringLiteral("NUMERO_BRINCO"), FieldType::String);
        ds.AddFieldDef(QStringLiteral("CRACHA"), FieldType::String);
        ds.AddFieldDef(QStringLiteral("ID_RACA"), FieldType::Int32);
        ds.AddFieldDef(QStringLiteral("PESO"), FieldType::Float);
        ds.CreateDataSet();
        // Row i has SEQUENCIA_ABATE i, NUMERO_BRINCO BRi, ID_RACA i % 2 + 1 (2, 1, 2, 1) and PESO
        // 100.5 · i. ETIQUETA starts at 0.
        for (int i = 1; i <= 4; ++i)
            ds.AppendRecord(
                { 0, i, QStringLiteral("BR%1").arg(i), QStringLiteral("C%1").arg(i), i % 2 + 1, 100.5 * i });
        ds.MergeChangeLog();
        ds.First();

        racas.AddFieldDef(QStringLiteral("ID_RACA"), FieldType::Int32);
        racas.AddFieldDef(QStringLiteral("DESCRICAO"), FieldType::String);
        racas.CreateDataSet();
        racas.AppendRecord({ 1, QStringLiteral("Nelore") });
        racas.AppendRecord({ 2, QStringLiteral("Angus") });
        racas.AppendRecord({ 3, QStringLiteral("Brahman") });

        window.setObjectName(QStringLiteral("TF_Teste"));
        auto* layout = new QVBoxLayout(&window);
        grid = new DataGrid(&window);
        grid->setObjectName(QStringLiteral("DTVGta"));
        layout->addWidget(grid);
        // The grid reaches ds only through source, which the data-aware controls in a later test
        // share.
        source.setDataSet(&ds);
        grid->setDataSource(&source);
        GridColumn tick;
        // The column's name differs from its field, so columnIndex can find it by either.
        tick.name = QStringLiteral("DTVGtaETIQUETA");
        tick.field = QStringLiteral("ETIQUETA");
        tick.checkBox = true;
        GridColumn seq;
        seq.field = QStringLiteral("SEQUENCIA_ABATE");
        seq.caption = QStringLiteral("Seq.");
        seq.readOnly = true;
        GridColumn brinco;
        brinco.field = QStringLiteral("NUMERO_BRINCO");
        brinco.caption = QStringLiteral("Brinco");
        GridColumn cracha;
        cracha.field = QStringLiteral("CRACHA");
        // Column 3 stays hidden, and the Enter navigation below skips it.
        cracha.visible = false;
        GridColumn raca;
        raca.field = QStringLiteral("ID_RACA");
        raca.caption = QStringLiteral("Raça");
        // Column 4 shows DESCRICAO from the racas row whose ID_RACA matches. With postAtOnce, a
        // choice posts the row at once.
        raca.lookupList = &racas;
        raca.lookupKeyField = QStringLiteral("ID_RACA");
        raca.lookupListField = QStringLiteral("DESCRICAO");
        raca.postAtOnce = true;
        grid->setColumns({ tick, seq, brinco, cracha, raca });
        window.resize(600, 300);
        window.show();
        // Activating the window, focusing the grid and processing events let simulated keys and
        // clicks reach the grid.
        QApplication::setActiveWindow(&window);
        grid->setFocus();
        QApplication::processEvents();
    }
    // The answerer is static state, so it is reset after each test.
    void TearDown() override { Prompter::setAnswerer(nullptr); }

    // Viewport rectangle of a model cell, used as a click target.
    QRect cell(int row, int col) { return grid->visualRect(grid->model()->index(row, col)); }

    // Members are destroyed in reverse order, so window and its grid go before source and the
    // datasets they refer to.
    ClientDataSet ds;
    ClientDataSet racas;
    DataSource source;
    QWidget window;
    DataGrid* grid = nullptr;
};

TEST_F(GridTest, ShowsColumnsByFieldWithCaptionsHiddenColumnsAndLookups)
{
    auto* found = window.findChild<DataGrid*>(QStringLiteral("DTVGta"));
    ASSERT_EQ(found, grid);
    QAbstractItemModel* m = grid->model();
    EXPECT_EQ(m->rowCount(), 4);
    EXPECT_EQ(m->headerData(1, Qt::Horizontal).toString(), "Seq.");
    // The check-box column has no caption, so its title is empty.
    EXPECT_EQ(m->headerData(0, Qt::Horizontal).toString(), "");
    EXPECT_TRUE(grid->isColumnHidden(grid->columnIndex("CRACHA")));
    EXPECT_EQ(grid->columnIndex("DTVGtaETIQUETA"), 0);
    // Row 0 has ID_RACA 2, shown as Angus from racas.
    EXPECT_EQ(m->index(0, 4).data().toString(), "Angus"); // ID_RACA 2 through the list
    grid->setColumnVisible("CRACHA", true);
    // The column is found by its field name, and CRACHA is column 3.
    EXPECT_FALSE(grid->isColumnHidden(3));
    grid->setColumnCaption("ID_RACA", QStringLiteral("Raça do animal"));
    EXPECT_EQ(m->headerData(4, Qt::Horizontal).toString(), "Raça do animal");
    // the header's height follows its captions and its font
    QHeaderView* h = grid->horizontalHeader();
    // The header's height is measured with one caption line, then two lines, then a larger header
    // font.
    const int umaLinha = h->sizeHint().height();
    grid->setColumnCaption("ID_RACA", QStringLiteral("Raça\ndo animal"));
    const int duasLinhas = h->sizeHint().height();
    EXPECT_GT(duasLinhas, umaLinha);
    GridStyle grande;
    grande.headerFont = QFont(QStringLiteral("Verdana"), 30);
    grid->setGridStyle(grande);
    EXPECT_GT(h->sizeHint().height(), duasLinhas);
}

TEST_F(GridTest, TheStyleComesFromDataAndRowColoursFromTheRow)
{
    GridStyle style;
    style.font = QFont(QStringLiteral("Verdana"), 8);
    style.evenRows.background = QColor(0xF1, 0xF0, 0xED);
    style.oddRows.background = QColor(0xFF, 0xFF, 0xFF);
    style.selection = { QColor(0x0A, 0x24, 0x6A), QColor(Qt::white) };
    style.inactiveSelection = { QColor(0x0A, 0x24, 0x6A), QColor(Qt::white) };
    // std::nullopt leaves the header text colour unset, so no colour appears for it in the sheet.
    style.header = { QColor(0xDE, 0xDE, 0xBC), std::nullopt };
    grid->setGridStyle(style);
    const QString css = grid->styleSheet();
    // The style becomes a style sheet, with even rows as the base background and odd rows as the
    // alternate one.
    EXPECT_TRUE(css.contains("background-color: #f1f0ed")) << css.toStdString();
    EXPECT_TRUE(css.contains("alternate-background-color: #ffffff"));
    EXPECT_TRUE(css.contains("selection-background-color: #0a246a"));
    EXPECT_TRUE(
        css.contains("QHeaderView::section { font-family: \"Verdana\"; font-size: 8pt; background-color: #dedebc"));
    EXPECT_TRUE(grid->alternatingRowColors());

    grid->setRowColors([](const ClientDataSet& d, int row) {
        RowColors c;
        if (d.valueAt(row, d.FieldByName("SEQUENCIA_ABATE")->Index()).toInt() == 3)
            c.text = QColor(Qt::red);
        return c;
    });
    // The callback reads a row through valueAt by column index. SEQUENCIA_ABATE 3 is model row 2,
    // which gets red text.
    EXPECT_EQ(grid->model()->index(2, 2).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
}

TEST_F(GridTest, CheckBoxColumnsPostAtOnce)
{
    int posts = 0;
    ds.AfterPost = [&](ClientDataSet&) { ++posts; };
    const QRect r = cell(2, 0);
    // One click moves the cursor to row 3 and toggles ETIQUETA, posting at once, so the state is
    // back to Browse after one AfterPost.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, r.center());
    EXPECT_EQ(ds.RecNo(), 3);
    EXPECT_EQ(ds.State(), DataSetState::Browse);
    EXPECT_EQ(ds.FieldByName("ETIQUETA")->AsInteger(), 1);
    EXPECT_EQ(posts, 1);
    // A second click toggles it back to 0 with a second post.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, r.center());
    EXPECT_EQ(ds.FieldByName("ETIQUETA")->AsInteger(), 0);
    EXPECT_EQ(posts, 2);
}

TEST_F(GridTest, EnterMovesToTheNextVisibleColumnAndWrapsToTheNextRow)
{
    struct Case {
        int row, col; // where Enter is pressed
        bool wrapToNextRow;
        int toRow, toCol; // where it lands (column 3 is hidden)
    };
    // From (0,2), Enter skips hidden column 3 and lands on 4. From (0,4), it wraps to row 1,
    // column 0. With wrapping off, Enter on the last column goes to column 0 of the same row.
    const Case cases[] = {
        { 0, 0, true, 0, 1 },
        { 0, 2, true, 0, 4 },
        { 0, 4, true, 1, 0 },
        { 3, 4, true, 3, 0 }, // the last row: the first column of the same row
        { 1, 4, false, 1, 0 },
    };
    for (const Case& c : cases) {
        grid->setEnterWrapsToNextRow(c.wrapToNextRow);
        grid->setCurrentIndex(grid->model()->index(c.row, c.col));
        QTest::keyClick(grid, Qt::Key_Return);
        EXPECT_EQ(grid->currentIndex().row(), c.toRow) << c.row << "," << c.col;
        EXPECT_EQ(grid->currentIndex().column(), c.toCol) << c.row << "," << c.col;
        EXPECT_EQ(ds.RecNo(), c.toRow + 1); // the dataset follows the grid
    }
}

TEST_F(GridTest, TypingEditsTheCellEnterCommitsAndLeavingTheRowPosts)
{
    grid->setCurrentIndex(grid->model()->index(1, 2));
    // A printable key on a cell opens the editor with that key as its first text, and focus moves
    // to the editor.
    QTest::keyClicks(grid, QStringLiteral("X"));
    QWidget* editor = QApplication::focusWidget();
    ASSERT_NE(editor, grid);
    QTest::keyClicks(editor, QStringLiteral("99"));
    // Return writes X99 to the field but leaves the row in Edit.
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(ds.State(), DataSetState::Edit);
    EXPECT_EQ(ds.FieldByName("NUMERO_BRINCO")->AsString(), "X99");
    EXPECT_EQ(grid->currentIndex().column(), 4); // moved on, past the hidden column
    // Leaving the row with Down posts it: one logged change, and the cursor on row 3.
    QTest::keyClick(grid, Qt::Key_Down);
    EXPECT_EQ(ds.State(), DataSetState::Browse);
    EXPECT_EQ(ds.ChangeCount(), 1);
    EXPECT_EQ(ds.RecNo(), 3);

    // Esc drops a pending edit
    ds.Edit();
    ds.FieldByName("NUMERO_BRINCO")->SetAsString(QStringLiteral("descartado"));
    QTest::keyClick(grid, Qt::Key_Escape);
    EXPECT_EQ(ds.State(), DataSetState::Browse);
    // Row 3's NUMERO_BRINCO is back to its stored BR3.
    EXPECT_EQ(ds.FieldByName("NUMERO_BRINCO")->AsString(), "BR3");

    // a read-only column and a read-only grid take no typing
    grid->setCurrentIndex(grid->model()->index(0, 1));
    // Column 1 is readOnly, so the key neither opens an editor nor puts the dataset into Edit.
    QTest::keyClicks(grid, QStringLiteral("5"));
    EXPECT_EQ(ds.State(), DataSetState::Browse);
    // A non-editable grid blocks typing even in editable column 2.
    grid->setEditable(false);
    grid->setCurrentIndex(grid->model()->index(0, 2));
    QTest::keyClicks(grid, QStringLiteral("5"));
    EXPECT_EQ(ds.State(), DataSetState::Browse);
}

TEST_F(GridTest, TheGridFollowsTheCursorAndARefusedPostKeepsTheRow)
{
    ds.SetRecNo(4);
    // Moving ds moves the grid: RecNo 4 is model row 3.
    EXPECT_EQ(grid->currentIndex().row(), 3);
    ds.Edit();
    ds.FieldByName("NUMERO_BRINCO")->SetAsString(QString());
    // BeforePost refuses the empty NUMERO_BRINCO by throwing Error, not Abort.
    ds.BeforePost = [](ClientDataSet& d) {
        if (d.FieldByName("NUMERO_BRINCO")->IsNull())
            throw Error(QStringLiteral("Informe o brinco"));
    };
    // Clicking row 0 tries to post row 4 first. The Error is shown through Prompter, and the grid
    // returns to the edited row.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell(0, 2).center());
    QApplication::processEvents();
    EXPECT_EQ(ds.RecNo(), 4);
    EXPECT_EQ(ds.State(), DataSetState::Edit);
    EXPECT_EQ(grid->currentIndex().row(), 3); // back on the row being edited
    ASSERT_FALSE(Prompter::history().isEmpty());
    EXPECT_EQ(Prompter::history().last().text, "Informe o brinco");
}

TEST_F(GridTest, ALookupColumnOffersTheListAndPostsTheKey)
{
    int reloads = 0;
    auto cols = grid->gridColumns();
    // onInitPopup is set on a copy of the columns, then applied with setColumns. It runs once when
    // the cell editor opens.
    cols[4].onInitPopup = [&] { ++reloads; };
    grid->setColumns(cols);
    const QModelIndex idx = grid->model()->index(0, 4);
    grid->setCurrentIndex(idx);
    grid->edit(idx);
    // The combo editor is found by the name of its column's field.
    auto* box = grid->findChild<QComboBox*>(QStringLiteral("ID_RACA"));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(reloads, 1);
    // It lists all three racas rows and starts on Angus, the row's current ID_RACA 2.
    EXPECT_EQ(box->count(), 3);
    EXPECT_EQ(box->currentText(), "Angus");
    box->setCurrentIndex(2);
    // Choosing index 2, Brahman, writes key 3 into ID_RACA.
    Q_EMIT box->activated(2);
    QApplication::processEvents();
    EXPECT_EQ(ds.FieldByName("ID_RACA")->AsInteger(), 3);
    EXPECT_EQ(ds.State(), DataSetState::Browse); // posted at once
    EXPECT_EQ(grid->model()->index(0, 4).data().toString(), "Brahman");
}

TEST_F(GridTest, DataAwareControlsFollowTheCursorAndWriteThroughTheSource)
{
    // Each control binds to one field by name through the shared source.
    auto* edit = new DBEdit(&window);
    edit->setObjectName(QStringLiteral("edtBrinco"));
    edit->setDataSource(&source);
    edit->setDataField(QStringLiteral("NUMERO_BRINCO"));
    auto* peso = new DBEdit(&window);
    peso->setObjectName(QStringLiteral("edtPeso"));
    peso->setDataSource(&source);
    peso->setDataField(QStringLiteral("PESO"));
    auto* check = new DBCheckBox(&window);
    check->setObjectName(QStringLiteral("chkEtiqueta"));
    check->setDataSource(&source);
    check->setDataField(QStringLiteral("ETIQUETA"));
    auto* combo = new DBLookupComboBox(&window);
    combo->setObjectName(QStringLiteral("cmbRaca"));
    combo->setDataSource(&source);
    combo->setDataField(QStringLiteral("ID_RACA"));
    combo->setListSource(&racas, QStringLiteral("ID_RACA"), QStringLiteral("DESCRICAO"));
    window.layout()->addWidget(edit);
    window.layout()->addWidget(peso);
    window.layout()->addWidget(check);
    window.layout()->addWidget(combo);
    QApplication::processEvents();

    EXPECT_EQ(edit->text(), "BR1");
    // 100.5 shows with a decimal comma.
    EXPECT_EQ(peso->text(), "100,5");
    EXPECT_EQ(combo->currentText(), "Angus");
    EXPECT_FALSE(check->isChecked());
    ds.Next();
    EXPECT_EQ(edit->text(), "BR2");
    // Row 2 has ID_RACA 1, Nelore.
    EXPECT_EQ(combo->currentText(), "Nelore");

    // typing puts the row into edit; a post from elsewhere takes the text
    edit->setFocus();
    edit->selectAll();
    // With autoEdit on, as here, the first keystroke puts the row into Edit.
    QTest::keyClicks(edit, QStringLiteral("NOVO"));
    EXPECT_EQ(ds.State(), DataSetState::Edit);
    ds.Post();
    EXPECT_EQ(ds.FieldByName("NUMERO_BRINCO")->AsString(), "NOVO");

    // a value the field refuses is reported and the focus stays
    peso->setFocus();
    peso->selectAll();
    QTest::keyClicks(peso, QStringLiteral("abc"));
    // Return tries to write abc to the Float field. The conversion error is shown through Prompter
    // with that text, and the field keeps refusing.
    QTest::keyClick(peso, Qt::Key_Return);
    ASSERT_FALSE(Prompter::history().isEmpty());
    EXPECT_TRUE(Prompter::history().last().text.contains("abc"));
    EXPECT_THROW(ds.Post(), Error); // the post is refused too
    QTest::keyClick(peso, Qt::Key_Escape);
    ds.Cancel();
    // After Escape and Cancel, the editor shows row 2's stored PESO, 201.
    EXPECT_EQ(peso->text(), "201");

    // Clicking the check box enters Edit and writes 1 to ETIQUETA.
    check->click();
    EXPECT_EQ(ds.State(), DataSetState::Edit);
    EXPECT_EQ(ds.FieldByName("ETIQUETA")->AsInteger(), 1);
    int popups = 0;
    // Showing the popup runs onInitPopup once before the list appears.
    combo->onInitPopup = [&] { ++popups; };
    combo->showPopup();
    combo->hidePopup();
    EXPECT_EQ(popups, 1);
    combo->setCurrentIndex(2);
    Q_EMIT combo->activated(2);
    // Activating index 2 writes Brahman's key, 3.
    EXPECT_EQ(ds.FieldByName("ID_RACA")->AsInteger(), 3);
    ds.Cancel();
    // Cancel brings both controls back to the row's stored values.
    EXPECT_FALSE(check->isChecked());
    EXPECT_EQ(combo->currentText(), "Nelore");

    // without autoEdit a browsing row cannot be typed into
    source.setAutoEdit(false);
    ds.Next();
    // With autoEdit off, the editor is read-only while the row is browsing and writable once the
    // row is in Edit.
    EXPECT_TRUE(edit->isReadOnly());
    ds.Edit();
    EXPECT_FALSE(edit->isReadOnly());
    ds.Cancel();
}

TEST_F(GridTest, CtrlDelDeletesOnlyWhereAllowedAndAfterYes)
{
    // answer is captured by reference, so changing it changes the reply to the next prompt.
    int answer = mrNo;
    Prompter::setAnswerer([&](const Prompt&) { return answer; });
    grid->setCurrentIndex(grid->model()->index(1, 2));
    QTest::keyClick(grid, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(ds.RecordCount(), 4); // not allowed: not even asked
    EXPECT_TRUE(Prompter::history().isEmpty());
    grid->setAllowDelete(true);
    QTest::keyClick(grid, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(ds.RecordCount(), 4);
    // With deletion allowed, the prompt appears, and the mrNo answer deletes nothing.
    ASSERT_EQ(Prompter::history().size(), 1);
    answer = mrYes;
    QTest::keyClick(grid, Qt::Key_Delete, Qt::ControlModifier);
    // mrYes deletes BR2. The next row, SEQUENCIA_ABATE 3, becomes current at model row 1, and the
    // vertical header marks it with >.
    EXPECT_EQ(ds.RecordCount(), 3);
    EXPECT_EQ(ds.FieldByName("SEQUENCIA_ABATE")->AsInteger(), 3);
    EXPECT_EQ(grid->currentIndex().row(), 1);
    EXPECT_EQ(grid->model()->headerData(1, Qt::Vertical).toString(), ">");
}

TEST_F(GridTest, CellsAreEditedAsTextInTheModulesLocale)
{
    GridColumn peso;
    peso.field = QStringLiteral("PESO");
    grid->setColumns({ peso });
    grid->setCurrentIndex(grid->model()->index(0, 0));
    grid->edit(grid->currentIndex());
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    // The editor starts from the field's text in the module's locale: 100.5 as 100,5.
    EXPECT_EQ(editor->text(), "100,5");
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("2,125"));
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(ds.RecNo(), 2); // the only column: Enter went on to the next row, posting this one
    ds.First();
    EXPECT_DOUBLE_EQ(ds.FieldByName("PESO")->AsFloat(), 2.125); // no rounding to an editor's decimals
}

TEST_F(GridTest, TitleClicksSortThroughTheIndexWhereAsked)
{
    // Reads NUMERO_BRINCO (column 2) from every model row, in display order.
    auto rowsShown = [&] {
        QStringList out;
        for (int r = 0; r < grid->model()->rowCount(); ++r)
            out << grid->model()->index(r, 2).data().toString();
        return out;
    };
    auto clickTitle = [&](int column) {
        QHeaderView* h = grid->horizontalHeader();
        // Clicks 5 pixels into the title of the given column.
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(column) + 5, 5));
    };
    clickTitle(2);
    EXPECT_EQ(rowsShown(), (QStringList { "BR1", "BR2", "BR3", "BR4" })); // off: nothing happens
    grid->setSortOnTitleClick(true);
    ds.SetRecNo(2);
    // Two clicks leave the rows descending. A third click, below, shows the original order again.
    clickTitle(2);
    clickTitle(2);
    EXPECT_EQ(rowsShown(), (QStringList { "BR4", "BR3", "BR2", "BR1" }));
    // BR2 stays current, now at model row 2 of the reversed list.
    EXPECT_EQ(ds.FieldByName("NUMERO_BRINCO")->AsString(), "BR2"); // the current row stays
    EXPECT_EQ(grid->currentIndex().row(), 2);
    clickTitle(2);
    EXPECT_EQ(rowsShown(), (QStringList { "BR1", "BR2", "BR3", "BR4" }));
}

TEST_F(GridTest, ClickingAnotherRowPostsAnEditThatMovesInTheIndex)
{
    // With an index on NUMERO_BRINCO, posting ZZZ moves that row from first to last.
    ds.SetIndexFieldNames(QStringLiteral("NUMERO_BRINCO"));
    ds.First();
    ds.Edit();
    ds.FieldByName("NUMERO_BRINCO")->SetAsString(QStringLiteral("ZZZ")); // sorts last once posted
    // Clicking BR3's row first posts the edit, which reorders the rows, yet the cursor ends on
    // BR3.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell(2, 2).center()); // the row of BR3
    QApplication::processEvents();
    EXPECT_EQ(ds.State(), DataSetState::Browse);
    EXPECT_EQ(ds.FieldByName("NUMERO_BRINCO")->AsString(), "BR3"); // the clicked row, wherever it went
    EXPECT_EQ(grid->currentIndex().row(), ds.currentRow());
    // ZZZ now sits at model row 3, last in the index.
    EXPECT_EQ(grid->model()->index(3, 2).data().toString(), "ZZZ");
}

} // namespace
