// The lot list: the company's lots of the day, the tool bar, the rights
// and the open-lot rule governing the reorganisation from the first show,
// the reorganisation and its undo (under the stations' day lock), an undo
// with nothing to undo, the whole day reorganised when one sequence counts
// every company, a right revoked before the write, the history of the
// sequence changes (an undone reorganisation included) and the grey of a
// disabled red button.
#include "ManutencaoFixture.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/ui/DataGrid.h"
#include "stations/kit/SequenciaAbate.h"
#include "stations/manutencao/TF_ManutencaoBrincoHistoricoSequencia.h"
#include "stations/manutencao/TF_ManutencaoBrincos.h"

#include <QComboBox>
#include <QDateEdit>
#include <QImage>
#include <QLabel>
#include <QTabBar>
#include <QToolButton>
#include <thread>
#include <tuple>

using namespace pistagem;
using namespace manutencao;
using stations::manutencao::F_ManutencaoBrincos;
using stations::manutencao::TF_ManutencaoBrincoHistoricoSequencia;
using stations::manutencao::TF_ManutencaoBrincos;

namespace {

const QString kAindaAberto = QStringLiteral("Ainda não terminou o abate dos animais rastreados nesta data (%1) !")
                                 .arg(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));

class Lista : public TelaManutencaoTest {
protected:
    TF_ManutencaoBrincos& abre()
    {
        Ex_F_ManutencaoBrincos(nullptr, false);
        return *F_ManutencaoBrincos;
    }
    static bool visivel(TF_ManutencaoBrincos& f, const char* botao)
    {
        return !child<QToolButton>(&f, botao)->isHidden();
    }
    static QStringList lotes(TF_ManutencaoBrincos& f)
    {
        QStringList r;
        db::ClientDataSet& ds = *f.Main_CDS;
        for (ds.First(); !ds.Eof(); ds.Next())
            r << ds.FieldByName("SEQUENCIA")->AsString() + ":" + ds.FieldByName("NUMERO_LOTE")->AsString() + ":"
                    + ds.FieldByName("SIGLA_PROCEDENCIA")->AsString() + ":"
                    + ds.FieldByName("TOTAL_RECEBIDO")->AsString() + ":"
                    + ds.FieldByName("ABATE_ENCERRADO")->AsString();
        ds.First();
        return r;
    }
};

TEST_F(Lista, ShowsTheCompanysLotsOfTheDayWithTheToolBarInOrder)
{
    encerraLote101();
    TF_ManutencaoBrincos& f = abre();
    EXPECT_EQ(f.windowTitle(), "Consulta de Pistagem");
    EXPECT_EQ(child<QDateEdit>(&f, "cxDateEditDataAbate")->date(), QDate::currentDate());
    EXPECT_EQ(child<QComboBox>(&f, "DBLookupComboBoxEmpresa")->currentText().left(5), " 01 -");
    // the traced lot counts its traced corrals only; the closed one is flagged
    EXPECT_EQ(lotes(f), QStringList({ "1:101:UE:10:1", "2:102:MI::0", "3:103:MI::1" }));
    QStringList ordem;
    QList<QWidget*> botoes;
    for (const char* b : { "B_Altera", "B_Localiza", "B_Sair", "ToolButton1", "b_historicoReorganizacao",
             "b_Reorganizar", "b_DesfazerReorganizacao" })
        botoes << child<QWidget>(&f, b);
    for (int i = 1; i < botoes.size(); ++i)
        EXPECT_LT(botoes[i - 1]->x(), botoes[i]->x()) << i;
    EXPECT_EQ(child<QToolButton>(&f, "B_Altera")->text(), "&Detalhe");
    EXPECT_TRUE(child<QToolButton>(&f, "B_Novo")->isHidden());
    EXPECT_TRUE(child<QToolButton>(&f, "B_Exclui")->isHidden());
    EXPECT_TRUE(child<QToolButton>(&f, "B_Print")->isHidden());
    EXPECT_TRUE(script.messages.isEmpty());

    // another day: no lots, no detail
    auto* data = child<QDateEdit>(&f, "cxDateEditDataAbate");
    data->setDate(QDate::currentDate().addDays(-40));
    child<QToolButton>(&f, "B_Localiza")->click();
    EXPECT_TRUE(f.Main_CDS->IsEmpty());
    EXPECT_FALSE(child<QToolButton>(&f, "B_Altera")->isEnabled());
}

// The red buttons follow the reorganisation right and the viewing right,
// and an open traced lot hides them with a warning, from the first show.
TEST_F(Lista, RightsAndTheOpenLotRuleGovernTheRedButtonsFromTheFirstShow)
{
    struct Caso {
        int visualiza, reimprime, reorganiza; // -1: no employee row
        bool loteAberto;
        bool botoes;
    };
    const Caso casos[] = {
        { -1, 0, 0, false, false },
        { 1, 0, 0, false, false },
        { 0, 0, 1, false, false },
        { 1, 1, 1, false, true },
        { 1, 1, 1, true, false },
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.visualiza << c.reimprime << c.reorganiza << c.loteAberto);
        database.admin(QStringLiteral("UPDATE vanto_pec.lote_abate SET data_encerramento = %1, "
                                      "usuario_encerramento = %2 WHERE id_lote_abate = 4001")
                           .arg(c.loteAberto ? "NULL" : "current_date + 0.5", c.loteAberto ? "NULL" : "'X'"));
        direitos(c.visualiza, c.reimprime, c.reorganiza);
        script.messages.clear();
        TF_ManutencaoBrincos& f = abre();
        EXPECT_EQ(visivel(f, "b_Reorganizar"), c.botoes);
        EXPECT_EQ(visivel(f, "b_DesfazerReorganizacao"), c.botoes);
        EXPECT_EQ(f.Permitido, c.visualiza == 1);
        EXPECT_EQ(script.texts(), c.loteAberto ? QStringList { kAindaAberto } : QStringList());
        delete &f;
    }
}

TEST_F(Lista, ReorganisesTheDayContiguouslyRecordsTheHistoryAndUndoes)
{
    encerraLote101();
    const QString antes = sequencias();
    TF_ManutencaoBrincos& f = abre();
    auto* reorganizar = child<QToolButton>(&f, "b_Reorganizar");
    auto* desfazer = child<QToolButton>(&f, "b_DesfazerReorganizacao");
    EXPECT_FALSE(desfazer->isEnabled());

    // No: nothing
    script.answers << ui::mrNo;
    reorganizar->click();
    EXPECT_EQ(sequencias(), antes);

    script.answers << ui::mrYes;
    reorganizar->click();
    const QString dia = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    EXPECT_EQ(script.texts(),
        QStringList({ "Deseja reorganizar toda a sequência de abate do dia: " + dia + "?",
            "Deseja reorganizar toda a sequência de abate do dia: " + dia + "?",
            "Sequência organizada com sucesso!" }));
    // lot 101's records first, then lot 102's, then lot 103's, each in its order
    EXPECT_EQ(sequencias(), "4101:1,4102:2,4103:3,4104:4,4105:5,4106:6,4111:7,4112:8,4113:9,4121:10,4122:11");
    EXPECT_EQ(
        valor("SELECT count(*) FROM vanto_pec.historico_seq_registro_abate WHERE reorganizar_sequencia = 1"), "11");
    EXPECT_EQ(valor("SELECT sequencia_abate_anterior || '>' || sequencia_abate_atual || ':' || usuario_alteracao"
                    "  FROM vanto_pec.historico_seq_registro_abate WHERE id_registro_abate = 4111"),
        "903>7:pistagem_app");

    // the undo button follows the next search
    child<QToolButton>(&f, "B_Localiza")->click();
    EXPECT_TRUE(desfazer->isEnabled());

    // the history: the reorganisation on the first tab, nothing on the other
    QString empresa;
    const auto historico = [&] {
        // each tab's rows as "current<previous situation"
        QStringList abas[2];
        script.dialog = [&](QDialog& w) {
            auto& h = dynamic_cast<TF_ManutencaoBrincoHistoricoSequencia&>(w);
            empresa = h.lblEmpresa->text();
            for (int aba : { 0, 1 }) {
                h.tabSequencia->setCurrentIndex(aba);
                db::ClientDataSet& ds = *h.cds_RegistroAbate;
                for (ds.First(); !ds.Eof(); ds.Next())
                    abas[aba] << ds.FieldByName("SEQUENCIA_ABATE_ATUAL")->AsString() + "<"
                            + ds.FieldByName("SEQUENCIA_ABATE_ANTERIOR")->AsString() + " "
                            + ds.FieldByName("SITUACAO")->AsString();
            }
            return 0;
        };
        child<QToolButton>(&f, "b_historicoReorganizacao")->click();
        return std::make_pair(abas[0], abas[1]);
    };
    auto [lote, individual] = historico();
    EXPECT_EQ(lote.size(), 11);
    EXPECT_TRUE(lote.contains("7<903 ")) << lote.join('|').toStdString();
    EXPECT_TRUE(individual.isEmpty());
    EXPECT_EQ(empresa, child<QComboBox>(&f, "DBLookupComboBoxEmpresa")->currentText());

    // the undo says how many records it gave their numbers back
    script.messages.clear();
    script.answers << ui::mrYes;
    desfazer->click();
    EXPECT_EQ(script.texts().last(),
        "Reorganização desfeita com Sucesso!\r11 registro(s) de abate voltaram à sequência anterior à "
        "reorganização.");
    EXPECT_EQ(sequencias(), antes);
    // the undone reorganisation stays on its tab, marked; the moves back
    // are on the other
    std::tie(lote, individual) = historico();
    EXPECT_EQ(lote.size(), 11);
    EXPECT_TRUE(lote.contains("7<903 Desfeita")) << lote.join('|').toStdString();
    EXPECT_EQ(individual.size(), 11);
    EXPECT_TRUE(individual.contains("903<7 ")) << individual.join('|').toStdString();

    // a second undo (from a list not searched again) has nothing to undo
    script.answers << ui::mrYes;
    desfazer->click();
    EXPECT_EQ(
        script.texts().last(), "Não há reorganização da sequência de abate a desfazer nesta data (" + dia + ") !");
    EXPECT_EQ(sequencias(), antes);
    EXPECT_EQ(valor("SELECT count(*) FROM vanto_pec.historico_seq_registro_abate"), "22");
    child<QToolButton>(&f, "B_Localiza")->click();
    EXPECT_FALSE(desfazer->isEnabled());
}

// When the day's sequence counts every company, a number of the day is one
// animal's whatever its company: the reorganisation renumbers the whole day
// (company 2's records too) and its undo gives every record its number back.
TEST_F(Lista, WithOneSequenceForAllCompaniesTheWholeDayIsReorganised)
{
    encerraLote101();
    database.admin(
        "UPDATE vanto.config_vanto SET tipo_sequencia_abate = 'G';"
        "INSERT INTO vanto_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, data_abate)"
        " VALUES (4691, 2, current_date);"
        "INSERT INTO vanto_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, sequencia, numero_lote, data,"
        " rastreado, id_destino_abate, data_encerramento, usuario_encerramento)"
        " VALUES (4691, 4691, 4, 201, current_date, 0, 4002, current_date, 'SUPERVISOR');"
        // company 2 slaughtered the day's third and fifth animals
        "INSERT INTO vanto_pec.registro_abate (id_registro_abate, codigo_empresa, data_abate, sequencia_abate,"
        " id_lote_abate) VALUES (4691, 2, current_date, 3, 4691), (4692, 2, current_date, 5, 4691)");
    const QString dia = valor("SELECT string_agg(id_registro_abate || ':' || sequencia_abate, ',' ORDER BY"
                              " sequencia_abate) FROM vanto_pec.registro_abate WHERE data_abate = current_date");
    const QString repetidas = "SELECT count(*) - count(DISTINCT sequencia_abate) FROM vanto_pec.registro_abate"
                              " WHERE data_abate = current_date";
    TF_ManutencaoBrincos& f = abre();
    script.answers << ui::mrYes;
    child<QToolButton>(&f, "b_Reorganizar")->click();
    EXPECT_EQ(script.texts().last(), "Sequência organizada com sucesso!");
    EXPECT_EQ(valor(repetidas), "0");
    EXPECT_EQ(valor("SELECT string_agg(id_registro_abate || ':' || sequencia_abate, ',' ORDER BY sequencia_abate)"
                    "  FROM vanto_pec.registro_abate WHERE data_abate = current_date"),
        "4101:1,4102:2,4103:3,4104:4,4105:5,4106:6,4111:7,4112:8,4113:9,4121:10,4122:11,4691:12,4692:13");

    child<QToolButton>(&f, "B_Localiza")->click();
    script.answers << ui::mrYes;
    child<QToolButton>(&f, "b_DesfazerReorganizacao")->click();
    EXPECT_TRUE(script.texts().last().startsWith("Reorganização desfeita com Sucesso!\r13 registro(s)"))
        << script.texts().last().toStdString();
    EXPECT_EQ(valor(repetidas), "0");
    EXPECT_EQ(valor("SELECT string_agg(id_registro_abate || ':' || sequencia_abate, ',' ORDER BY sequencia_abate)"
                    "  FROM vanto_pec.registro_abate WHERE data_abate = current_date"),
        dia);
}

// The undo button is drawn red only while it can be pressed.
TEST_F(Lista, TheDisabledUndoButtonIsNotDrawnRed)
{
    encerraLote101();
    TF_ManutencaoBrincos& f = abre();
    f.show();
    auto* desfazer = child<QToolButton>(&f, "b_DesfazerReorganizacao");
    auto* reorganizar = child<QToolButton>(&f, "b_Reorganizar");
    ASSERT_TRUE(reorganizar->isEnabled());
    ASSERT_FALSE(desfazer->isEnabled());
    const auto vermelho = [](QToolButton* b) {
        const QImage img = b->grab().toImage();
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                const QColor c = img.pixelColor(x, y);
                if (c.red() > 200 && c.green() < 60 && c.blue() < 60)
                    return true;
            }
        return false;
    };
    EXPECT_TRUE(vermelho(reorganizar));
    EXPECT_FALSE(vermelho(desfazer));
}

// Reorganising while the traced lot is open is refused by the package too
// (a list shown before the lot reopened still offers it).
TEST_F(Lista, ReorganisingIsRefusedWhileATracedLotIsOpenAndAfterTheRightIsRevoked)
{
    encerraLote101();
    const QString antes = sequencias();
    TF_ManutencaoBrincos& f = abre();
    auto* reorganizar = child<QToolButton>(&f, "b_Reorganizar");
    ASSERT_TRUE(visivel(f, "b_Reorganizar"));

    database.admin("UPDATE vanto_pec.lote_abate SET data_encerramento = NULL WHERE id_lote_abate = 4001");
    script.answers << ui::mrYes;
    reorganizar->click();
    EXPECT_EQ(script.texts().last(), "Erro:" + kAindaAberto);
    EXPECT_EQ(sequencias(), antes);

    encerraLote101();
    direitos(1, 1, 0);
    script.answers << ui::mrYes;
    reorganizar->click();
    EXPECT_TRUE(script.texts().last().startsWith("Erro:O usuário não tem mais permissão"))
        << script.texts().last().toStdString();
    EXPECT_EQ(sequencias(), antes);
    EXPECT_FALSE(visivel(f, "b_Reorganizar"));
    EXPECT_EQ(valor("SELECT count(*) FROM vanto_pec.historico_seq_registro_abate"), "0");
}

// A station numbering an animal while the day is reorganised waits for the
// day lock and then numbers after the renumbered day: no two records ever
// share a sequence.
TEST_F(Lista, AStationConfirmingDuringTheReorganisationNeverSharesASequence)
{
    encerraLote101();
    database.admin("UPDATE vanto.config_vanto SET tipo_sequencia_abate = 'E'");
    auto estacao = database.connect();
    auto escritorio = database.connect();
    // the station holds the day lock while it numbers its animal
    estacao->startTransaction(db::Connection::Isolation::ReadCommitted);
    db::Query lock(estacao.get());
    lock.setSql("SELECT vanto_pec_pkg_registro_abate.bloqueia_sequencia_dia(1, :DATA)");
    lock.param("DATA").setAsDateTime(QDateTime(QDate::currentDate(), QTime(0, 0)));
    lock.open();

    std::thread reorganiza([&] {
        escritorio->startTransaction(db::Connection::Isolation::ReadCommitted);
        db::Query q(escritorio.get());
        q.setSql("SELECT vanto_pec_pkg_registro_abate.reorganiza_sequencia(:DATA, 1)");
        q.param("DATA").setAsDateTime(QDateTime(QDate::currentDate(), QTime(0, 0)));
        q.open();
        escritorio->commit();
    });
    // the office waits for the lock
    for (int i = 0; i < 200
         && valor("SELECT count(*) FROM pg_locks WHERE locktype = 'advisory' AND NOT granted"
                  " AND database = (SELECT oid FROM pg_database WHERE datname = current_database())")
             == "0";
         ++i)
        QTest::qWait(25);
    EXPECT_EQ(valor("SELECT count(*) FROM pg_locks WHERE locktype = 'advisory' AND NOT granted"
                    " AND database = (SELECT oid FROM pg_database WHERE datname = current_database())"),
        "1");

    stations::kit::RegraSequencia regra;
    regra.empresa = 1;
    regra.porEmpresa = true;
    const qint64 seq = stations::kit::proximaSequenciaAbate(*estacao, regra, QDate::currentDate(), 4002);
    db::Query ins(estacao.get());
    ins.setSql("INSERT INTO vanto_pec.registro_abate (id_registro_abate, codigo_empresa, data_abate, sequencia_abate,"
               " id_lote_abate) VALUES (4199, 1, current_date, :SEQ, 4002)");
    ins.param("SEQ").setAsInteger(seq);
    ins.execSql();
    estacao->commit();
    reorganiza.join();

    EXPECT_EQ(seq, 914);
    // the new animal joins its lot's block: the day stays contiguous
    EXPECT_EQ(sequencias(), "4101:1,4102:2,4103:3,4104:4,4105:5,4106:6,4111:7,4112:8,4113:9,4199:10,4121:11,4122:12");
}

} // namespace
