#include "SearchTestKit.h"
#include "framework/search/TF_PesquisaGlobal7.h"
#include "framework/search/TF_PesquisaGlobal7Report.h"
#include "platform/base/Error.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/Query.h"
#include "shell/Exports.h"
#include "shell/Startup.h"
#include "shell/TGlobal_Library.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

using namespace pistagem;
using namespace pistagem::framework;
using searchkit::child;

namespace {
const QString kLotes
    = QStringLiteral("Select ID_LOTE \"Código\", PECUARISTA \"Pecuarista\", PROCEDENCIA \"Procedência\""
                     " From vanto_teste.lote_pesquisa");

// Types the text into the search box as a user would and presses Enter.
void busca(QDialog& d, const QString& coluna, const QString& operador, const QString& texto,
    const char* caixa = "RadioIdentico")
{
    auto* cols = child<QComboBox>(&d, "ComboBox1");
    cols->setCurrentIndex(cols->findText(coluna));
    auto* ops = child<QComboBox>(&d, "ComboBox2");
    ops->setCurrentIndex(ops->findText(operador));
    child<QRadioButton>(&d, caixa)->setChecked(true);
    auto* box = child<QLineEdit>(&d, "Word_Search");
    box->clear();
    QTest::keyClicks(box, texto);
    QTest::keyClick(box, Qt::Key_Return);
}

QList<int> codigos(TF_PesquisaGlobal7& f)
{
    QList<int> ids;
    auto* ds = f.cdsMain;
    for (int r = 0; r < ds->RecordCount(); ++r)
        ids << ds->valueAt(r, 0).toInt();
    return ids;
}
} // namespace

class Global7 : public searchkit::SearchTest { };

TEST_F(Global7, ResidentDialogExistsFromStartToExit)
{
    ASSERT_TRUE(F_PesquisaGlobal7);
    EXPECT_EQ(F_PesquisaGlobal7->objectName(), "F_PesquisaGlobal7");
    QPointer<TF_PesquisaGlobal7> antes = F_PesquisaGlobal7;
    ASSERT_TRUE(F_PesquisaGlobal7Report);
    QStringList ordem;
    for (QObject* o :
        { static_cast<QObject*>(F_PesquisaGlobal7.data()), static_cast<QObject*>(F_PesquisaGlobal7Report.data()),
            static_cast<QObject*>(shell::Global_Library.data()) })
        QObject::connect(o, &QObject::destroyed, [&ordem, n = o->objectName()] { ordem << n; });
    LibExit();
    // the two dialogs in their order, then the session data module
    ASSERT_EQ(ordem.size(), 3);
    EXPECT_EQ(ordem.mid(0, 2), (QStringList { "F_PesquisaGlobal7", "F_PesquisaGlobal7Report" }));
    EXPECT_FALSE(antes);
    EXPECT_FALSE(F_PesquisaGlobal7);
    shell::ensureStarted();
    EXPECT_TRUE(F_PesquisaGlobal7);
}

TEST_F(Global7, QuotesAndWildcardsMatchLiterallyAndAOneRowResultIsTakenAtOnce)
{
    QStringList statements;
    QList<QList<int>> found;
    drive({ [&](QDialog& d) {
        auto& f = static_cast<TF_PesquisaGlobal7&>(d);
        EXPECT_EQ(codigos(f).size(), 12); // the whole list at start
        busca(d, "Procedência", "Contendo", "%_");
        statements << f.query->sqlText();
        found << codigos(f);
        // a quote in the text: one row, taken at once
        busca(d, "Pecuarista", "Iniciado", "O'Brien");
        statements << f.query->sqlText();
    } });
    const QVariant v = F_PesquisaGlobal7->Open(kLotes, 1, 2, 1, pgWordSearch, QString());
    EXPECT_EQ(v.toInt(), 1);
    EXPECT_EQ(v.metaType().id(), QMetaType::Double); // numeric(10): the connection's type for it
    ASSERT_EQ(statements.size(), 2);
    EXPECT_EQ(found.first(), QList<int> { 3 });
    // the typed text never reaches the statement
    EXPECT_FALSE(statements[0].contains("%_"));
    EXPECT_FALSE(statements[1].contains("Brien"));
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(Global7, TwoRowsKeepTheDialogOnTheFirstRowAndTheFocusInTheBox)
{
    bool open = false, focoNaCaixa = false, focoNaGrade = false;
    int linha = -1;
    drive({ [&](QDialog& d) {
        auto& f = static_cast<TF_PesquisaGlobal7&>(d);
        d.activateWindow();
        (void)QTest::qWaitForWindowActive(&d); // best effort: the search below is what is checked
        busca(d, "Pecuarista", "Iniciado", "o", "RadioMaiuscula");
        open = d.isVisible();
        linha = f.cdsMain->RecNo();
        focoNaCaixa = f.Word_Search->hasFocus();
        busca(d, "Pecuarista", "Iniciado", "zzz", "RadioMaiuscula"); // nothing: focus to the list
        focoNaGrade = f.DBGrid1->hasFocus();
        f.B_Cancela->click();
    } });
    EXPECT_TRUE(F_PesquisaGlobal7->Open(kLotes, 1, 2, 1, pgWordSearch, QString()).isNull());
    EXPECT_TRUE(open);
    EXPECT_EQ(linha, 1);
    EXPECT_TRUE(focoNaCaixa);
    EXPECT_TRUE(focoNaGrade);
}

TEST_F(Global7, TitleClickSortsAndKeepsTheConditionAndTheDialogKeepsItsChoicesBetweenUses)
{
    QList<int> ordenados;
    QString texto;
    drive({ [&](QDialog& d) {
               auto& f = static_cast<TF_PesquisaGlobal7&>(d);
               busca(d, "Procedência", "Iniciado", "fazenda", "RadioMinuscula");
               f.DBGrid1->horizontalHeader()->sectionClicked(1); // "Pecuarista"
               ordenados = codigos(f);
               texto = f.query->sqlText();
               QTest::keyClick(f.DBGrid1, Qt::Key_Return); // Enter in the list confirms
           },
        [&](QDialog& d) {
            auto& f = static_cast<TF_PesquisaGlobal7&>(d);
            // what the user left is still there; Open set the column and operator
            EXPECT_EQ(f.Word_Search->text(), "fazenda");
            EXPECT_TRUE(f.RadioMinuscula->isChecked());
            EXPECT_EQ(f.ComboBox1->currentText(), "Código");
            EXPECT_EQ(f.ComboBox2->currentText(), "=");
            QTest::keyClick(f.Word_Search, Qt::Key_Escape);
        } });
    const QVariant v = F_PesquisaGlobal7->Open(kLotes, 2, 2, 1, pgWordSearch, QString());
    EXPECT_EQ(ordenados, (QList<int> { 7, 11, 3, 12, 4, 1, 9, 6 })); // the database's collation
    EXPECT_TRUE(
        texto.contains("WHERE vanto.minusculas(\"Procedência\") LIKE (SELECT vanto.minusculas(:PESQUISA_VALOR))"));
    EXPECT_TRUE(texto.endsWith("/* Clausula ORDER BY */\nORDER BY \"Pecuarista\" ASC"));
    EXPECT_EQ(v.toString(), "Antônio Prado"); // the first row of the sorted list
    EXPECT_TRUE(F_PesquisaGlobal7->Open(kLotes, 1, 1, 4, pgWordSearch, QString()).isNull());
}

TEST_F(Global7, SingleStyleHidesTheSearchBarAndF3DoesNothingAndRowidIsHidden)
{
    bool barra = true;
    int linhas = 0;
    bool rowidOculto = false;
    drive({ [&](QDialog& d) {
        auto& f = static_cast<TF_PesquisaGlobal7&>(d);
        barra = f.Panel1->isVisible() || f.B_Localiza->isVisible();
        QTest::keyClick(f.DBGrid1, Qt::Key_F3);
        linhas = f.cdsMain->RecordCount();
        rowidOculto = f.DBGrid1->isColumnHidden(0);
        f.cdsMain->Last();
        QTest::keyClick(f.DBGrid1, Qt::Key_Return);
    } });
    // ResultField still counts the hidden column
    const QVariant v = F_PesquisaGlobal7->Open(
        QStringLiteral("select ctid::text \"ROWID\", id_lote \"Código\" from vanto_teste.lote_pesquisa order by 2"), 2,
        1, 1, pgSingle, QString());
    EXPECT_FALSE(barra);
    EXPECT_EQ(linhas, 12);
    EXPECT_TRUE(rowidOculto);
    EXPECT_EQ(v.toInt(), 12);
}

TEST_F(Global7, ARefusedStatementRaisesAndARefusedSearchIsShownAndLeavesTheDialogOpen)
{
    EXPECT_THROW(
        F_PesquisaGlobal7->Open(QStringLiteral("select * from nao_existe"), 1, 1, 1, pgWordSearch, QString()), Error);
    bool aberto = false, fechada = false;
    drive({ [&](QDialog& d) {
        auto& f = static_cast<TF_PesquisaGlobal7&>(d);
        busca(d, "Código", "=", "abc");
        aberto = d.isVisible();
        fechada = !f.cdsMain->Active();
        f.B_Cancela->click();
    } });
    EXPECT_TRUE(F_PesquisaGlobal7->Open(kLotes, 1, 1, 4, pgWordSearch, QString()).isNull());
    EXPECT_TRUE(aberto);
    EXPECT_TRUE(fechada);
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages().first().contains("numeric")) << messages().first().toStdString();
}

TEST_F(Global7, EnterInAnEmptyBoxSearchesWithAnEmptyValue)
{
    QList<int> iniciado, igual;
    drive({ [&](QDialog& d) {
        auto& f = static_cast<TF_PesquisaGlobal7&>(d);
        EXPECT_FALSE(f.B_Localiza->isEnabled());
        busca(d, "Procedência", "Iniciado", "");
        iniciado = codigos(f); // every row with a value
        busca(d, "Procedência", "=", "");
        igual = codigos(f); // nothing equals an empty text
        f.B_Cancela->click();
    } });
    F_PesquisaGlobal7->Open(kLotes, 1, 2, 1, pgWordSearch, QString());
    EXPECT_EQ(iniciado, (QList<int> { 1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12 }));
    EXPECT_TRUE(igual.isEmpty());
}
