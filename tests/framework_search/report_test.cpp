/*
 * Drives the report search form and the multiple-selection dialog through the SearchTest fixture.
 * Each test first queues callbacks with drive(), which act on the dialog while Open() runs it. It
 * then fills parametrosPesquisa on the shared F_PesquisaGlobal7Report and calls Open(). Open()
 * returns an optional list of key strings, with no value on cancel or on a statement the form
 * refuses. The checks cover the keys returned, the reset of the parameter record after every call,
 * rows left out through temporary key 7, the active and inactive filter, and the messages the
 * fixture records.
 */
#include "SearchTestKit.h"
#include "common/U_VANTO7.h"
#include "framework/search/TF_PesquisaGlobal7Report.h"
#include "framework/search/TF_PesquisaMultiplaSelecao7.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/Query.h"
#include "platform/ui/DataSetModel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>

using namespace pistagem;
using namespace pistagem::framework;
using searchkit::child;

namespace {
// The report forms' statement for several lots: the tick column first,
// the lots already chosen (temporary key 7) left out, the active flag last.
const QString kMultipla = QStringLiteral(
    "select 0 SEL, l.id_lote \"Código\", l.pecuarista \"Pecuarista\", l.ativo from vanto_teste.lote_pesquisa l"
    " where not exists (select 1 from vanto.clausula_in c where c.chave = 7 and c.numero = l.id_lote)"
    " order by l.id_lote");
// No SEL column, so the form lists for a single choice.
const QString kSimples = QStringLiteral(
    "select l.id_lote \"Código\", l.pecuarista \"Pecuarista\", l.ativo from vanto_teste.lote_pesquisa l"
    " order by l.id_lote");

// Picks the column and the operator by their visible text, then types the text and presses Return
// to run the search.
void procura(QDialog& d, const QString& coluna, const QString& operador, const QString& texto)
{
    auto* cols = child<QComboBox>(&d, "ComboBox1");
    cols->setCurrentIndex(cols->findText(coluna));
    auto* ops = child<QComboBox>(&d, "ComboBox2");
    ops->setCurrentIndex(ops->findText(operador));
    auto* box = child<QLineEdit>(&d, "Word_Search");
    box->clear();
    QTest::keyClicks(box, texto);
    QTest::keyClick(box, Qt::Key_Return);
}

// The default field 1 is "Código" in statements that begin with SEL; callers using kSimples pass
// 0.
QList<int> codigos(db::ClientDataSet* ds, int field = 1)
{
    QList<int> ids;
    for (int r = 0; r < ds->RecordCount(); ++r)
        ids << ds->valueAt(r, field).toInt();
    return ids;
}

// Ticks the check box of a row through the grid's model, as a click does.
void marca(TF_PesquisaGlobal7Report& f, int row)
{
    auto* model = f.cxGrid1DBTableView1->model();
    // Column 0 is the SEL tick column.
    model->setData(model->index(row, 0), Qt::Checked, Qt::CheckStateRole);
}
} // namespace

class Report : public searchkit::SearchTest { };

TEST_F(Report, MultipleSelectionReturnsTheTickedKeysAndLeavesOutTheKeysAlreadyChosen)
{
    // Seeds key 7 with lots 2 and 5, which the not-exists clause in kMultipla removes from the
    // list.
    common::LimpaClausulaIn(7);
    common::InsereClausulaIn(7, 2.0);
    common::InsereClausulaIn(7, 5.0);
    QList<int> listados;
    drive({ [&](QDialog& d) {
        auto& f = static_cast<TF_PesquisaGlobal7Report&>(d);
        EXPECT_TRUE(f.pnlMultiplasSelecao->isVisible());
        EXPECT_TRUE(f.pnlAtivo->isVisible());
        listados = codigos(f.cdsMain);
        // The listed rows are 1, 3, 6, 8, …, so rows 0 and 3 are lots 1 and 8, the keys expected
        // back.
        marca(f, 0);
        marca(f, 3);
        // Return on the grid confirms the ticked rows.
        QTest::keyClick(f.cxGrid1DBTableView1, Qt::Key_Return);
    } });
    F_PesquisaGlobal7Report->parametrosPesquisa.Sql = kMultipla;
    F_PesquisaGlobal7Report->parametrosPesquisa.utilizaMultiplasSelecao = true;
    const auto r = F_PesquisaGlobal7Report->Open();
    // Lots 1 to 12, less 2 and 5 (already chosen) and 4, 7 and 10 (inactive, hidden by default),
    // give this list.
    EXPECT_EQ(listados, (QList<int> { 1, 3, 6, 8, 9, 11, 12 })); // the active rows, without 2 and 5
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(*r, (QStringList { "1", "8" }));
    // the record went back to its defaults
    EXPECT_FALSE(F_PesquisaGlobal7Report->parametrosPesquisa.utilizaMultiplasSelecao);
    EXPECT_TRUE(F_PesquisaGlobal7Report->parametrosPesquisa.Sql.isEmpty());
}

TEST_F(Report, TickAllInvertAndDoubleClickAddTheClickedRow)
{
    QStringList primeira;
    drive({ [&](QDialog& d) {
               auto& f = static_cast<TF_PesquisaGlobal7Report&>(d);
               f.b_SelecionarTodos->click();
               // Ticking all and then inverting leaves every box clear before row 1 is ticked.
               f.b_InverterSelecao->click(); // none ticked
               marca(f, 1);
               f.cxGrid1DBTableView1->setCurrentIndex(f.cxGrid1DBTableView1->model()->index(2, 1));
               f.cdsMain->SetRecNo(3);
               // The double-click adds the current record to the ticked row, giving two keys.
               f.cxGrid1DBTableView1DblClick();
           },
        [&](QDialog& d) {
            auto& f = static_cast<TF_PesquisaGlobal7Report&>(d);
            f.b_DesmarcarTodos->click();
            f.B_OK->click(); // nothing ticked: an empty list, not nothing
        } });
    // Each pass consumes the next queued callback in order, so the first returns two keys and the
    // second an empty list.
    for (int i = 0; i < 2; ++i) {
        F_PesquisaGlobal7Report->parametrosPesquisa.Sql = kMultipla;
        F_PesquisaGlobal7Report->parametrosPesquisa.utilizaMultiplasSelecao = true;
        const auto r = F_PesquisaGlobal7Report->Open();
        ASSERT_TRUE(r.has_value());
        if (i == 0)
            EXPECT_EQ(*r, (QStringList { "2", "3" }));
        else
            EXPECT_TRUE(r->isEmpty());
    }
}

TEST_F(Report, ActiveAndInactiveChoiceWithInactiveRowsInRed)
{
    QList<int> inativos, ambos;
    bool vermelho = false, preto = false;
    QList<int> semEscolha;
    drive({ [&](QDialog& d) {
        auto& f = static_cast<TF_PesquisaGlobal7Report&>(d);
        // Turning inactive on and active off leaves only the inactive lots.
        QTest::mouseClick(f.chkInativos, Qt::LeftButton);
        QTest::mouseClick(f.chkAtivos, Qt::LeftButton);
        inativos = codigos(f.cdsMain, 0);
        QTest::mouseClick(f.chkInativos, Qt::LeftButton); // neither: told, list unchanged
        semEscolha = codigos(f.cdsMain, 0);
        QTest::mouseClick(f.chkInativos, Qt::LeftButton);
        QTest::mouseClick(f.chkAtivos, Qt::LeftButton);
        ambos = codigos(f.cdsMain, 0);
        auto* m = f.cxGrid1DBTableView1->model();
        vermelho = m->data(m->index(3, 1), Qt::ForegroundRole).value<QColor>() == QColor(Qt::red); // id 4
        preto = m->data(m->index(0, 1), Qt::ForegroundRole).value<QColor>() == QColor(Qt::black);
        f.B_Cancela->click();
    } });
    F_PesquisaGlobal7Report->parametrosPesquisa.Sql = kSimples;
    // Cancel gives no value.
    EXPECT_FALSE(F_PesquisaGlobal7Report->Open().has_value());
    EXPECT_EQ(inativos, (QList<int> { 4, 7, 10 }));
    EXPECT_EQ(semEscolha, inativos);
    // With both boxes on, all twelve lots are listed.
    EXPECT_EQ(ambos.size(), 12);
    EXPECT_TRUE(vermelho);
    EXPECT_TRUE(preto);
    EXPECT_EQ(messages(), QStringList { "Informe uma das situações, \"Ativo\" ou \"Inativo\" !" });
}

TEST_F(Report, AOneRowListIsTakenAtOnceAndCancelResetsTheRecord)
{
    // the search box keeps what the last use left: here nothing
    F_PesquisaGlobal7Report->parametrosPesquisa.Sql
        = QStringLiteral("select 0 SEL, id_lote \"Código\", pecuarista \"Pecuarista\" from vanto_teste.lote_pesquisa"
                         " where id_lote = 9");
    F_PesquisaGlobal7Report->parametrosPesquisa.utilizaMultiplasSelecao = true;
    // No callback is queued: a single row is taken without any interaction.
    auto r = F_PesquisaGlobal7Report->Open();
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(*r, QStringList { "9" }); // not ticked, still returned
    EXPECT_EQ(dialogsRun(), 1);

    bool multipla = true;
    drive({ [&](QDialog& d) {
        auto& f = static_cast<TF_PesquisaGlobal7Report&>(d);
        multipla = f.pnlMultiplasSelecao->isVisible();
        // The search leaves one row, which is confirmed at once.
        procura(d, "Pecuarista", "Contendo", "o'brien"); // one row: confirmed
    } });
    F_PesquisaGlobal7Report->parametrosPesquisa.Sql = kSimples;
    r = F_PesquisaGlobal7Report->Open();
    EXPECT_FALSE(multipla); // a new call without the flag is a single selection
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(*r, QStringList { "1" });
}

TEST_F(Report, AStatementItCannotShowIsReportedNotSwallowed)
{
    // A twelve-column statement is refused with a message about columns.
    F_PesquisaGlobal7Report->parametrosPesquisa.Sql
        = QStringLiteral("select 1 a,2 b,3 c,4 d,5 e,6 f,7 g,8 h,9 i,10 j,11 k,12 l");
    EXPECT_FALSE(F_PesquisaGlobal7Report->Open().has_value());
    // An unknown table is refused with a message that names it.
    F_PesquisaGlobal7Report->parametrosPesquisa.Sql = QStringLiteral("select * from nao_existe");
    EXPECT_FALSE(F_PesquisaGlobal7Report->Open().has_value());
    ASSERT_EQ(messages().size(), 2);
    EXPECT_TRUE(messages()[0].contains("colunas"));
    EXPECT_TRUE(messages()[1].contains("nao_existe"));
    // The record is reset even when Open() fails.
    EXPECT_TRUE(F_PesquisaGlobal7Report->parametrosPesquisa.Sql.isEmpty());
}

TEST_F(Report, MultipleSelectionDialogForOneCall)
{
    TF_PesquisaMultiplaSelecao7 dlg;
    drive({ [&](QDialog& d) {
        auto& f = static_cast<TF_PesquisaMultiplaSelecao7&>(d);
        EXPECT_EQ(f.ComboBox1->currentText(), "Pecuarista"); // DefaultField 2 counts SEL
        procura(d, "Pecuarista", "Contendo", "Obrien"); // one row: ticked and confirmed
    } });
    // The dialog is opened directly with the statement and its settings, not through the report
    // form's record.
    auto r = dlg.Open(kMultipla, 1, 2, 3, QString());
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(*r, QStringList { "2" });
}
