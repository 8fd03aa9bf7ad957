#include "SearchTestKit.h"
#include "framework/search/TF_PesquisaGlobal_mq.h"
#include "framework/search/TmqPesquisa.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/Query.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/OnClick.h"
#include "shell/TGlobal_Library.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>
#include <algorithm>
#include <iterator>

using namespace pistagem;
using namespace pistagem::framework;
using searchkit::child;

namespace {
// A small screen: the code edit, the button and the description label.
struct Tela {
    QWidget janela;
    QLineEdit* codigo = new QLineEdit(&janela);
    QLineEdit* outro = new QLineEdit(&janela);
    TmqPesquisa* botao = new TmqPesquisa(&janela);
    QLabel* descricao = new QLabel(&janela);
    int params = 0, saidas = 0, cliques = 0;

    Tela(const QString& sql, int packets)
    {
        codigo->setObjectName("edtCodigo");
        auto& m = *botao->MelquiorOptions;
        m.Connection = &shell::mainConnection();
        m.SetReturn(codigo);
        m.Description = descricao;
        m.SetSQL(sql);
        m.Result = 1;
        m.ResultDesc = 2;
        m.Default = 2;
        m.PacketRecords = packets;
        m.OnExitRetorno = [this] { ++saidas; };
        botao->OnParam = [this](TmqPesquisa* b) {
            ++params;
            for (db::Param& p : b->MelquiorOptions->Params()) {
                if (p.name().compare("ATIVO", Qt::CaseInsensitive) == 0)
                    p.setAsInteger(1);
                if (p.name().compare("EMPRESA", Qt::CaseInsensitive) == 0)
                    p.setAsInteger(3);
                if (p.name().compare("DATA", Qt::CaseInsensitive) == 0)
                    p.setAsDateTime(QDateTime(QDate(2026, 12, 5), QTime(0, 0)));
                if (p.name().compare("DATA_ABATE", Qt::CaseInsensitive) == 0)
                    p.setAsDateTime(QDateTime(QDate(2026, 12, 1), QTime(0, 0)));
            }
        };
        ui::setOnClick(botao, [this](QObject*) { ++cliques; });
        auto* l = new QVBoxLayout(&janela);
        for (QWidget* w : { static_cast<QWidget*>(codigo), static_cast<QWidget*>(outro), static_cast<QWidget*>(botao),
                 static_cast<QWidget*>(descricao) })
            l->addWidget(w);
        janela.show();
        (void)QTest::qWaitForWindowActive(&janela); // best effort: the focus is set right after
    }
    // Leaves the code edit for the next control.
    void sai()
    {
        janela.activateWindow();
        (void)QTest::qWaitForWindowActive(&janela); // best effort: the focus is set right after
        codigo->setFocus();
        searchkit::settle();
        outro->setFocus(Qt::TabFocusReason);
        searchkit::settle();
    }
};

const QString kAtivos = QStringLiteral("select id_lote \"Código\", pecuarista \"Pecuarista\", numero_lote \"Número\""
                                       " from vanto_teste.lote_pesquisa where ativo = :ATIVO order by id_lote");

QList<int> linhas(TF_PesquisaGlobal_mq& f)
{
    QList<int> ids;
    for (int r = 0; r < f.cdsPesquisa->RecordCount(); ++r)
        ids << f.cdsPesquisa->valueAt(r, 0).toInt();
    return ids;
}

void escolhe(QDialog& d, const QString& coluna, const char* caixa)
{
    auto* cols = child<QComboBox>(&d, "ComboBox1");
    cols->setCurrentIndex(cols->findText(coluna));
    child<QRadioButton>(&d, caixa)->setChecked(true);
}
} // namespace

class MqPesquisa : public searchkit::SearchTest { };

TEST_F(MqPesquisa, InMemoryFilterNarrowsWhileTypingAndAChoiceFillsEditAndLabel)
{
    Tela t(kAtivos, -1);
    QList<int> aspas, minusculas, identico, numero;
    QStringList titulos;
    drive({ [&](QDialog& d) {
        auto& f = static_cast<TF_PesquisaGlobal_mq&>(d);
        for (int c = 0; c < 3; ++c)
            titulos << f.cxGrid1DBTableView1->model()->headerData(c, Qt::Horizontal).toString();
        escolhe(d, "Pecuarista", "RadioMaiuscula");
        QTest::keyClicks(f.Word_Search, "o'b");
        aspas = linhas(f);
        f.Word_Search->clear();
        escolhe(d, "Pecuarista", "RadioMinuscula");
        QTest::keyClicks(f.Word_Search, "SILVA"); // stored "Silva": both sides folded
        minusculas = linhas(f);
        escolhe(d, "Pecuarista", "RadioIdentico");
        f.Word_Search->setText("Silva");
        identico = linhas(f);
        escolhe(d, "Número", "RadioIdentico");
        f.Word_Search->setText("109"); // "Contendo" on a number is equality
        numero = linhas(f);
        QTest::keyClick(f.cxGrid1DBTableView1, Qt::Key_Return);
    } });
    t.botao->Click();
    EXPECT_EQ(titulos, (QStringList { "Código", "Pecuarista", "Número" }));
    EXPECT_EQ(aspas, QList<int> { 1 });
    EXPECT_EQ(minusculas, QList<int> { 3 });
    EXPECT_EQ(identico, QList<int> { 3 });
    EXPECT_EQ(numero, QList<int> { 9 });
    EXPECT_EQ(t.codigo->text(), "9");
    EXPECT_EQ(t.descricao->text(), "Pedro Álvares");
    EXPECT_EQ(t.params, 1); // the description came from the dialog's rows
    EXPECT_EQ(t.cliques, 1); // the form's own click handler ran after the search
    EXPECT_TRUE(t.botao->MelquiorOptions->PesquisaBanco);

    // leaving the edit with the same code asks the database
    t.sai();
    EXPECT_EQ(t.params, 2);
    EXPECT_EQ(t.saidas, 1);
    EXPECT_EQ(t.descricao->text(), "Pedro Álvares");
}

// A number typed on a number column as the grid shows numbers ("5,50",
// "1.234,5") or as code writes them ("5.5") finds the rows that hold it
// with the comparisons, the same rows in memory and in the database,
// whatever the letter case. "Iniciado", "Contendo" and "Finalizado" find
// the rows equal to it in memory, and the rows whose text as the list shows
// it ("5,5", "1234,5", "12345") starts with, holds or ends with the typed
// number written alike in the database; nothing for text that is no number.
TEST_F(MqPesquisa, ANumberTypedAsTheGridShowsItFindsItsRowsInMemoryAndInTheDatabase)
{
    db.admin(QStringLiteral("create table vanto_teste.pesagem (id numeric(4) primary key, peso numeric(10,3));"
                            " insert into vanto_teste.pesagem values (1, 5.50), (2, 5.50), (3, 1234.50),"
                            " (4, 1234.50), (5, 5.60), (6, 15.50), (7, 0.10), (8, 0.10), (9, 12345);"
                            " grant select on vanto_teste.pesagem to vanto_user"));
    const struct {
        const char* op;
        const char* caixa;
        const char* typed;
        QList<int> memoria, banco;
    } cases[] = {
        { "=", "RadioMaiuscula", "5,50", { 1, 2 }, { 1, 2 } },
        { "=", "RadioIdentico", "5,5", { 1, 2 }, { 1, 2 } },
        { "=", "RadioMinuscula", "5.5", { 1, 2 }, { 1, 2 } },
        { "=", "RadioMaiuscula", "1.234,5", { 3, 4 }, { 3, 4 } },
        { "<", "RadioMaiuscula", "5,6", { 1, 2, 7, 8 }, { 1, 2, 7, 8 } },
        { ">=", "RadioIdentico", "12.345", { 9 }, { 9 } },
        { "Contendo", "RadioMaiuscula", "5,50", { 1, 2 }, { 1, 2, 6 } },
        { "Iniciado", "RadioMaiuscula", "0,1", { 7, 8 }, { 7, 8 } },
        { "Finalizado", "RadioIdentico", "15,5", { 6 }, { 6 } },
        { "Iniciado", "RadioIdentico", "1", {}, { 3, 4, 6, 9 } },
        { "Finalizado", "RadioMaiuscula", "5", {}, { 1, 2, 3, 4, 6, 9 } },
        { "Contendo", "RadioMinuscula", "1.234,50", { 3, 4 }, { 3, 4 } },
        // no number: nothing; an empty box: every row
        { "Contendo", "RadioIdentico", ".", {}, {} },
        { "Iniciado", "RadioMaiuscula", "", { 1, 2, 3, 4, 5, 6, 7, 8, 9 }, { 1, 2, 3, 4, 5, 6, 7, 8, 9 } },
    };
    for (const int pacote : { -1, 50 }) {
        Tela t(QStringLiteral("select id \"Código\", peso \"Peso\" from vanto_teste.pesagem"), pacote);
        QList<QList<int>> achados;
        drive({ [&](QDialog& d) {
            auto& f = static_cast<TF_PesquisaGlobal_mq&>(d);
            for (const auto& c : cases) {
                escolhe(d, "Peso", c.caixa);
                f.ComboBox2->setCurrentIndex(f.ComboBox2->findText(QString::fromUtf8(c.op)));
                f.Word_Search->setText(QString::fromUtf8(c.typed));
                QTest::keyClick(f.Word_Search, Qt::Key_Return);
                QList<int> ids = linhas(f);
                std::sort(ids.begin(), ids.end());
                achados << ids;
            }
            f.B_Cancela->click();
        } });
        t.botao->Click();
        ASSERT_EQ(achados.size(), int(std::size(cases))) << pacote;
        for (size_t i = 0; i < std::size(cases); ++i)
            EXPECT_EQ(achados[i], pacote == -1 ? cases[i].memoria : cases[i].banco)
                << (pacote == -1 ? "in memory: " : "in the database: ") << cases[i].op << " " << cases[i].typed;
        EXPECT_TRUE(messages().isEmpty()) << messages().join('\n').toStdString();
    }
}

TEST_F(MqPesquisa, TypedCodesAreLookedUpAndAMissingOneIsToldAndEmptyDoesNothing)
{
    Tela t(kAtivos, -1);
    t.codigo->setText("4"); // inactive: not in the list
    t.sai();
    EXPECT_EQ(t.descricao->text(), "...Não Encontrado");
    EXPECT_EQ(messages(), QStringList { "...Não Encontrado" });
    t.codigo->setText("x'; drop table vanto_teste.lote_pesquisa; --");
    t.sai();
    EXPECT_EQ(messages().size(), 2);
    t.codigo->setText("12");
    t.sai();
    EXPECT_EQ(t.descricao->text(), "Luiza Nogueira");
    const int saidas = t.saidas;
    t.codigo->clear();
    t.sai();
    EXPECT_EQ(t.saidas, saidas); // an empty edit: neither lookup nor the edit's own handler
}

TEST_F(MqPesquisa, CancelLeavesEditAndLabelAndStillRunsTheFormsClickHandler)
{
    Tela t(kAtivos, -1);
    t.codigo->setText("12");
    t.descricao->setText("antes");
    drive({ [&](QDialog& d) { QTest::keyClick(static_cast<TF_PesquisaGlobal_mq&>(d).Word_Search, Qt::Key_Escape); } });
    t.botao->Click();
    EXPECT_EQ(t.codigo->text(), "12");
    EXPECT_EQ(t.descricao->text(), "antes");
    EXPECT_EQ(t.cliques, 1);
}

TEST_F(MqPesquisa, ParametersAreBoundEveryOccurrenceAndByTheirWholeName)
{
    // :DATA is not a prefix of :DATA_ABATE; :EMPRESA occurs twice; the date
    // is bound as a date.
    Tela t(QStringLiteral("select id_lote \"Código\", pecuarista \"Pecuarista\" from vanto_teste.lote_pesquisa"
                          " where data_abate = :DATA_ABATE or (data_abate = :DATA and id_lote > :EMPRESA"
                          " and :EMPRESA > 0) order by 1"),
        -1);
    QStringList nomes;
    for (const db::Param& p : t.botao->MelquiorOptions->Params())
        nomes << p.name();
    EXPECT_EQ(nomes, (QStringList { "DATA_ABATE", "DATA", "EMPRESA" }));
    QList<int> ids;
    drive({ [&](QDialog& d) {
        ids = linhas(static_cast<TF_PesquisaGlobal_mq&>(d));
        static_cast<TF_PesquisaGlobal_mq&>(d).B_Cancela->click();
    } });
    t.botao->Click();
    EXPECT_EQ(ids, (QList<int> { 1, 2, 9, 10 }));
}

// A table large enough that fetching it whole would show.
class MqPaginado : public searchkit::SearchTest {
protected:
    void SetUp() override
    {
        db.admin(QStringLiteral(
            "create table vanto_teste.lote_grande as"
            " select g::numeric(10) id_lote, 'Pecuarista ' || lpad((g * 7919 % 100000)::text, 6, '0') pecuarista,"
            "        (g * 31 % 1000)::numeric(10,2) peso from generate_series(1, 100000) g;"
            " alter table vanto_teste.lote_grande add primary key (id_lote);"
            " analyze vanto_teste.lote_grande;"
            " grant select on vanto_teste.lote_grande to vanto_user"));
        searchkit::SearchTest::SetUp();
    }
};

TEST_F(MqPaginado, PagesThroughALargeTableAndSortsAndSearchesInTheDatabase)
{
    Tela t(QStringLiteral("select id_lote \"Código\", pecuarista \"Pecuarista\", peso \"Peso\""
                          " from vanto_teste.lote_grande"),
        50);
    int primeiraPagina = 0, aposRolar = 0;
    QList<int> asc, desc, busca;
    QString texto;
    drive({ [&](QDialog& d) {
        auto& f = static_cast<TF_PesquisaGlobal_mq&>(d);
        primeiraPagina = f.cxGrid1DBTableView1->model()->rowCount();
        f.cxGrid1DBTableView1->scrollToBottom();
        searchkit::settle();
        aposRolar = f.cxGrid1DBTableView1->model()->rowCount();
        auto* header = f.cxGrid1DBTableView1->horizontalHeader();
        header->sectionClicked(2); // "Peso" ascending
        asc = { f.cdsPesquisa->valueAt(0, 2).toInt() };
        header->sectionClicked(2); // and descending
        desc = { f.cdsPesquisa->valueAt(0, 2).toInt() };
        escolhe(d, "Pecuarista", "RadioIdentico");
        f.ComboBox2->setCurrentIndex(f.ComboBox2->findText("Finalizado"));
        QTest::keyClicks(f.Word_Search, "_00007");
        QTest::keyClick(f.Word_Search, Qt::Key_Return);
        texto = f.qryPesquisa->sqlText();
        busca = linhas(f);
        QTest::keyClick(f.cxGrid1DBTableView1, Qt::Key_Return);
    } });
    t.botao->Click();
    EXPECT_EQ(primeiraPagina, 50);
    EXPECT_GT(aposRolar, 50);
    EXPECT_LT(aposRolar, 1000);
    EXPECT_EQ(asc, QList<int> { 0 });
    EXPECT_EQ(desc, QList<int> { 999 });
    EXPECT_TRUE(texto.contains("ORDER BY \"Peso\" DESC")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("WHERE \"Pecuarista\" LIKE :PESQUISA_VALOR")) << texto.toStdString();
    EXPECT_TRUE(busca.isEmpty()); // "_" is literal: no owner ends with "_00007"
    EXPECT_TRUE(t.codigo->text().isEmpty());
}

TEST_F(MqPesquisa, AChoiceGoesIntoADataAwareEditsFieldEvenWhenItsRowWasBrowsing)
{
    db::ClientDataSet dados;
    dados.AddFieldDef("CODIGO", db::FieldType::Float);
    dados.CreateDataSet();
    dados.AppendRecord({ 5.0 });
    ui::DataSource fonte(&dados);
    Tela t(kAtivos, -1);
    auto* edit = new ui::DBEdit(&t.janela);
    edit->setDataSource(&fonte);
    edit->setDataField("CODIGO");
    t.botao->MelquiorOptions->SetReturn(edit);
    ASSERT_EQ(dados.State(), db::DataSetState::Browse);
    drive({ [&](QDialog& d) {
        auto& f = static_cast<TF_PesquisaGlobal_mq&>(d);
        f.cdsPesquisa->Locate("ID_LOTE", 11.0);
        QTest::keyClick(f.cxGrid1DBTableView1, Qt::Key_Return);
    } });
    t.botao->Click();
    EXPECT_EQ(dados.State(), db::DataSetState::Edit);
    EXPECT_EQ(dados.FieldByName("CODIGO")->AsInteger(), 11);
    EXPECT_EQ(t.descricao->text(), "Bruno Tavares");
}

TEST_F(MqPesquisa, F3InTheEditOpensTheSearchAndActiveRunsTheStatementOnce)
{
    Tela t(kAtivos, -1);
    QList<int> teclas;
    t.botao->MelquiorOptions->OnKeyDownRetorno = [&](int key, Qt::KeyboardModifiers) { teclas << key; };
    drive({ [&](QDialog& d) { static_cast<TF_PesquisaGlobal_mq&>(d).B_Cancela->click(); } });
    QTest::keyClick(t.codigo, Qt::Key_F3);
    EXPECT_EQ(dialogsRun(), 1);
    EXPECT_EQ(teclas, QList<int> { Qt::Key_F3 }); // the edit's own key handler ran first
    EXPECT_EQ(t.cliques, 1);

    // Active runs the statement as it stands (its parameter bound as null)
    t.botao->MelquiorOptions->SetActive(true);
    EXPECT_FALSE(t.botao->MelquiorOptions->Active());
    EXPECT_EQ(messages(), QStringList { "SQL Executado com Sucesso !" });
}
