/*
 * Tests the base forms' keyboard and button behaviour through real key clicks on shown widgets.
 * The Enter tests check that Enter walks edits, memo and numeric box and then a grid's columns,
 * wrapping within the row, and that an open box turns the key preview off. The report tests check
 * that clicks re-entered during the Visualiza handler are dropped and that an exception reaches
 * the message display and clears the flag. A detail form's Novo runs its show handler again.
 * Prompter answers are scripted so that no dialog blocks, and PrompterReset keeps its state from
 * leaking between tests.
 */
#include "framework/TCF_DetailGrid7.h"
#include "framework/TCF_Global_Form7.h"
#include "framework/TCF_Print_Form7.h"
#include "platform/base/Error.h"
#include "platform/db/ClientDataSet.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/TNumEdit.h"
#include "testkit/WidgetTest.h"

#include <QAction>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace pistagem;
using namespace pistagem::framework;
using pistagem::ui::Prompter;

namespace {

// Clears the history on entry; on exit it also removes any scripted answerer, so the next test
// starts with none.
struct PrompterReset {
    PrompterReset() { Prompter::clearHistory(); }
    ~PrompterReset()
    {
        Prompter::setAnswerer({});
        Prompter::clearHistory();
    }
};

// A form with the controls Enter moves through: edit, memo, numeric box,
// grid, edit.
class EnterForm : public TCF_Global_Form7 {
public:
    // Controls are added in the order Enter is expected to visit them.
    EnterForm()
    {
        auto add = [this](QWidget* w, const char* name) {
            w->setObjectName(QString::fromLatin1(name));
            formLayout()->addWidget(w);
        };
        add(new QLineEdit(this), "edCodigo");
        add(new QPlainTextEdit(this), "mmObservacao");
        add(new ui::TNumEdit(this), "edPeso");
        auto* grid = new QTableView(this);
        // Two rows by three columns give the grid three columns to walk.
        model.setRowCount(2);
        model.setColumnCount(3);
        grid->setModel(&model);
        add(grid, "grdItens");
        add(new QLineEdit(this), "edFim");
    }
    // Logs the key before the base handler, so the log shows what arrived even if the handler
    // changes it.
    void FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift) override
    {
        previewed << key;
        TCF_Global_Form7::FormKeyDown(sender, key, shift);
    }
    QStandardItemModel model;
    QList<int> previewed;
};

TEST(GlobalForm, EnterMovesThroughEditsMemosAndTheGridColumns)
{
    EnterForm form;
    form.formCreate();
    ASSERT_TRUE(testkit::showActive(&form));
    auto* codigo = testkit::child<QLineEdit>(&form, "edCodigo");
    auto* memo = testkit::child<QPlainTextEdit>(&form, "mmObservacao");
    auto* peso = testkit::child<ui::TNumEdit>(&form, "edPeso");
    auto* grid = testkit::child<QTableView>(&form, "grdItens");

    codigo->setFocus();
    // Return and the keypad's Enter are both checked as advancing.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), memo);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter);
    EXPECT_EQ(QApplication::focusWidget(), peso);
    // An empty memo shows Enter was taken by the form instead of inserting a line.
    EXPECT_TRUE(memo->toPlainText().isEmpty()) << "Enter never reaches the memo";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), grid);

    // In the grid Enter walks the columns of the row and wraps to the first.
    grid->setCurrentIndex(form.model.index(1, 0));
    QList<int> columns;
    // Starting at column 0 of row 1, four presses give 1, 2, a wrap to 0, then 1, with the row
    // staying 1.
    for (int i = 0; i < 4; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        columns << grid->currentIndex().column();
        EXPECT_EQ(grid->currentIndex().row(), 1);
    }
    EXPECT_EQ(columns, (QList<int> { 1, 2, 0, 1 }));
    EXPECT_EQ(QApplication::focusWidget(), grid);

    // Other keys are previewed by the form and still reach the control.
    codigo->setFocus();
    // Plain letters pass through the preview and still land in the edit.
    QTest::keyClicks(codigo, QStringLiteral("ab"));
    EXPECT_EQ(codigo->text(), "ab");
    EXPECT_TRUE(form.previewed.contains(Qt::Key_A));
}

// The module's data grid over a local dataset: Enter in an open cell editor
// commits the value and moves to the next column.
TEST(GlobalForm, EnterInADataGridCellCommitsAndMovesOn)
{
    TCF_Global_Form7 form;
    db::ClientDataSet ds;
    ds.AddFieldDef(QStringLiteral("CODIGO"), db::FieldType::Int32);
    ds.AddFieldDef(QStringLiteral("NOME"), db::FieldType::String, 20);
    ds.AddFieldDef(QStringLiteral("OBS"), db::FieldType::String, 20);
    ds.CreateDataSet();
    ds.AppendRecord({ 1, QStringLiteral("a"), QString() });
    ds.AppendRecord({ 2, QStringLiteral("b"), QString() });
    ui::DataSource source(&ds);
    auto* grid = new ui::DataGrid(&form);
    grid->setObjectName(QStringLiteral("grdDados"));
    grid->setDataSource(&source);
    form.layout()->addWidget(grid);
    ASSERT_TRUE(testkit::showActive(&form));
    grid->setFocus();
    const QModelIndex nome = grid->model()->index(0, 1);
    grid->setCurrentIndex(nome);
    // Opening the cell editor moves focus into it; the ASSERT_NE checks that an editor really
    // opened.
    grid->edit(nome);
    QWidget* editor = QApplication::focusWidget();
    ASSERT_NE(editor, grid);
    QTest::keyClicks(editor, QStringLiteral("z"));
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(grid->currentIndex().column(), 2);
    EXPECT_EQ(grid->currentIndex().row(), 0);
    // Positions on the first record before reading, so the value checked is row 0's whatever
    // record the cursor was on.
    ds.First();
    EXPECT_EQ(ds.FieldByName(QStringLiteral("NOME"))->AsString(), "z");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(grid->currentIndex().column(), 0) << "from the last column to the first of the same row";
    EXPECT_EQ(grid->currentIndex().row(), 0);
}

TEST(GlobalForm, AnOpenBoxSwitchesTheKeyPreviewOff)
{
    EnterForm form;
    ASSERT_TRUE(testkit::showActive(&form));
    auto* codigo = testkit::child<QLineEdit>(&form, "edCodigo");
    codigo->setFocus();
    {
        // BoxOpen acts as a scoped guard: the preview is off for the life of the block and back on
        // after it.
        TCF_Global_Form7::BoxOpen box(&form);
        EXPECT_FALSE(form.KeyPreview());
        QTest::keyClick(codigo, Qt::Key_X);
        QTest::keyClick(codigo, Qt::Key_Return);
        EXPECT_TRUE(form.previewed.isEmpty());
        EXPECT_EQ(QApplication::focusWidget(), codigo) << "without the preview Enter stays in the edit";
    }
    EXPECT_TRUE(form.KeyPreview());
    QTest::keyClick(codigo, Qt::Key_Y);
    // Only Y appears, so the keys pressed while the box was open were never recorded afterwards
    // either.
    EXPECT_EQ(form.previewed, (QList<int> { Qt::Key_Y }));
}

// A report form whose Visualiza handler can re-enter the buttons or throw.
class ReportForm : public TCF_Print_Form7 {
public:
    ReportForm()
    {
        auto* e = new ui::TNumEdit(this);
        e->setObjectName(QStringLiteral("edLote"));
        formLayout()->addWidget(e);
    }
    void B_VisualizaClick(QObject* sender) override
    {
        // The base handler runs first, which is where the focused control gets its exit before
        // "visualiza" is logged.
        TCF_Print_Form7::B_VisualizaClick(sender);
        ++runs;
        log << QStringLiteral("visualiza");
        if (reenter) {
            B_Visualiza->click();
            B_Imprime->click();
            Visualiza1->trigger();
        }
        if (fail)
            throw Error(QStringLiteral("Relatório sem dados."));
    }
    int runs = 0;
    bool reenter = false;
    bool fail = false;
    QStringList log;
};

TEST(PrintForm, AClickReenteredWhileTheHandlerRunsDoesNothing)
{
    PrompterReset reset;
    // An OK answer means any prompt would be recorded in history instead of blocking.
    Prompter::setAnswerer([](const ui::Prompt&) { return ui::mrOk; });
    ReportForm form;
    form.formCreate();
    form.reenter = true;
    testkit::child<QToolButton>(&form, "B_Visualiza")->click();
    // One run means the two re-entered clicks and the re-entered action did nothing.
    EXPECT_EQ(form.runs, 1);
    EXPECT_FALSE(form.BotaoClicado);
    EXPECT_TRUE(Prompter::history().isEmpty()) << "dropped silently";

    // The running handler completed and the next click runs again.
    form.reenter = false;
    testkit::child<QAction>(&form, "Visualiza1")->trigger();
    EXPECT_EQ(form.runs, 2);
    // No Imprime handler of its own: nothing runs and nothing is shown.
    testkit::child<QToolButton>(&form, "B_Imprime")->click();
    EXPECT_TRUE(Prompter::history().isEmpty());
}

TEST(PrintForm, AnExceptionClearsTheFlagAndReachesTheErrorDisplay)
{
    PrompterReset reset;
    QStringList shown;
    // Collects every prompt's text so the exact error message can be compared.
    Prompter::setAnswerer([&](const ui::Prompt& p) {
        shown << p.text;
        return ui::mrOk;
    });
    ReportForm form;
    form.formCreate();
    form.fail = true;
    testkit::child<QToolButton>(&form, "B_Visualiza")->click();
    EXPECT_EQ(shown, QStringList { "Relatório sem dados." });
    EXPECT_FALSE(form.BotaoClicado);
    form.fail = false;
    // The cleared flag lets this second click run the handler again.
    testkit::child<QToolButton>(&form, "B_Visualiza")->click();
    EXPECT_EQ(form.runs, 2);
}

TEST(PrintForm, TheFocusedControlExitsBeforeTheHandlerRuns)
{
    ReportForm form;
    form.formCreate();
    ASSERT_TRUE(testkit::showActive(&form));
    auto* lote = testkit::child<ui::TNumEdit>(&form, "edLote");
    QObject::connect(lote, &ui::TNumEdit::exited, [&] { form.log << QStringLiteral("exit"); });
    lote->setFocus();
    testkit::child<QToolButton>(&form, "B_Visualiza")->click();
    EXPECT_EQ(form.log, (QStringList { "exit", "visualiza" }));
}

class DetailForm : public TCF_DetailGrid7 {
public:
    // Records who triggered each show: the form's own showing, then the button and the action.
    void FormShow(QObject* sender) override { shows << sender; }
    QList<QObject*> shows;
};

TEST(DetailForm, NovoRunsTheShowHandlerAgain)
{
    DetailForm form;
    form.formCreate();
    ASSERT_TRUE(testkit::showActive(&form));
    ASSERT_EQ(form.shows.size(), 1);
    testkit::child<QToolButton>(&form, "B_Novo")->click();
    testkit::child<QAction>(&form, "Novo1")->trigger();
    // Three shows: the first showing, then one each for B_Novo and Novo1.
    ASSERT_EQ(form.shows.size(), 3);
    EXPECT_EQ(form.shows[1], testkit::child<QToolButton>(&form, "B_Novo"));
    testkit::child<QToolButton>(&form, "B_Sair")->click();
    EXPECT_FALSE(form.isVisible());
}

} // namespace
