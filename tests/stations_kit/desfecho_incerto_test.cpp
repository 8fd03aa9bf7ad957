// A save whose answer to COMMIT was lost, as the kit keeps and asks it: the
// outcome is whether the save's own mark is in the database that answers
// once its transaction has ended, the pending question is on disk (another
// object of the station, as a screen opened again, finds it), and a
// settled one is handed out once. A pending file written before saves were
// marked is asked by its transaction's id, as then.
#include "stations/kit/DesfechoIncerto.h"
#include "stations/kit/Transacao.h"

#include "platform/base/Environment.h"
#include "platform/base/UserFolders.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "testkit/UnknownOutcome.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>
#include <thread>

using namespace pistagem;
using namespace pistagem::stations::kit;

namespace {

class Desfecho : public ::testing::Test {
protected:
    void SetUp() override
    {
        UserFolders::setRoot(home.path());
        Environment::set(QStringLiteral("ClientName"), QStringLiteral("PISTAGEM01"));
        db.admin(QStringLiteral("CREATE TABLE desfecho_t (v int); GRANT ALL ON desfecho_t TO vanto_user"));
        conn = db.connect();
        conn->open();
    }
    void TearDown() override
    {
        Environment::reset();
        UserFolders::reset();
    }
    // A save of `v` on `c` whose answer to COMMIT is lost as the test
    // arranges: what the station's object makes of it (`antes`: what the
    // test does once the answer is lost, before the station hears of it).
    Apuracao grava(
        DesfechoIncerto& d, int v, db::Connection& c, const std::function<void(const GravacaoIncerta&)>& antes = {})
    {
        try {
            emTransacao(c, d.estacao(), [&] {
                db::Query q(&c);
                q.setSql(QStringLiteral("INSERT INTO desfecho_t VALUES (:V)"));
                q.param(QStringLiteral("V")).setAsInteger(v);
                q.execSql();
            });
        } catch (const GravacaoIncerta& e) {
            Pendencia p;
            p.descricao = QStringLiteral("do valor %1").arg(v);
            p.achado = QStringLiteral("gravado.");
            p.ausente = QStringLiteral("não gravado.");
            p.dados = { { QStringLiteral("v"), v } };
            if (antes)
                antes(e);
            return d.apura(c, e, p);
        }
        ADD_FAILURE() << "the answer to COMMIT was not lost";
        return {};
    }
    Apuracao grava(DesfechoIncerto& d, int v) { return grava(d, v, *conn); }
    // The pending files of the workstation folder.
    QStringList pendentes() const
    {
        return QDir(home.path() + QStringLiteral("/estacao"))
            .entryList({ QStringLiteral("pendente_*.json") }, QDir::Files);
    }
    // The one pending file, rewritten by `muda`.
    void reescreve(const std::function<void(QJsonObject&)>& muda) const
    {
        ASSERT_EQ(pendentes().size(), 1);
        QFile f(home.path() + QStringLiteral("/estacao/") + pendentes().first());
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        QJsonObject o = QJsonDocument::fromJson(f.readAll()).object();
        ASSERT_TRUE(o.contains(QStringLiteral("marca")));
        muda(o);
        f.resize(0);
        f.seek(0);
        f.write(QJsonDocument(o).toJson());
    }
    // The one pending file, as it was written before saves were marked: the
    // id of the save's transaction and the identity of the database that
    // gave it, and no mark.
    void comoArquivoAntigo(const QString& transacao, const QString& servidor) const
    {
        reescreve([&](QJsonObject& o) {
            o.remove(QStringLiteral("marca"));
            o.remove(QStringLiteral("momento"));
            o.insert(QStringLiteral("transacao"), transacao);
            o.insert(QStringLiteral("servidor"), servidor);
        });
    }
    // A save of `v` left pending: its COMMIT never sent, the outcome not
    // known, then the held transaction undone; its file stays.
    void pendenteNaoFeita(int v, const QString& estacao = QStringLiteral("F_Teste"))
    {
        testkit::UnknownOutcome nunca(db, *conn, testkit::UnknownOutcome::NeverSent);
        DesfechoIncerto tela(estacao);
        EXPECT_EQ(grava(tela, v).desfecho, Apuracao::Desconhecido);
        nunca.lost();
        nunca.release();
    }
    // The same, its file rewritten as one written before saves were marked.
    void pendenteAntigo(int v, const QString& transacao, const QString& servidor)
    {
        pendenteNaoFeita(v);
        comoArquivoAntigo(transacao, servidor);
    }
    QString marcas(const QString& condicao = QStringLiteral("true")) const
    {
        return db.adminValue(QStringLiteral("SELECT count(*) FROM vanto_pec.marca_gravacao WHERE ") + condicao);
    }

    QTemporaryDir home;
    testkit::TestDatabase db;
    std::unique_ptr<db::Connection> conn;
};

// Held in flight: not known, and kept; another object of the station (a
// screen opened again, or one that asked before the loss) asks it, finds
// it made once the COMMIT's wait ends, names what it was, hands back what
// the save wrote, and only once; the screen that lost it hears that.
TEST_F(Desfecho, PendingOutcomeIsKeptOnDiskAndSettledOnce)
{
    // another screen of the station, which asked before the save was lost
    DesfechoIncerto reaberta(QStringLiteral("F_Teste"));
    EXPECT_EQ(reaberta.pendente(*conn), std::nullopt);
    testkit::UnknownOutcome emVoo(db, *conn);
    DesfechoIncerto tela(QStringLiteral("F_Teste"));
    const Apuracao a = grava(tela, 7);
    emVoo.lost();
    EXPECT_EQ(a.desfecho, Apuracao::Desconhecido) << a.mensagem.toStdString();
    EXPECT_TRUE(a.naTela);
    ASSERT_EQ(pendentes().size(), 1);
    EXPECT_EQ(QFile::permissions(home.path() + QStringLiteral("/estacao/") + pendentes().first())
            & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
        QFile::Permissions());

    EXPECT_EQ(reaberta.pendente(*conn)->desfecho, Apuracao::Desconhecido) << "the file on disk is asked each time";
    EXPECT_EQ(DesfechoIncerto(QStringLiteral("F_Outra")).pendente(*conn), std::nullopt);
    emVoo.release();
    const std::optional<Apuracao> achado = reaberta.pendente(*conn);
    ASSERT_TRUE(achado);
    EXPECT_EQ(achado->desfecho, Apuracao::Gravado);
    EXPECT_FALSE(achado->naTela);
    EXPECT_EQ(achado->mensagem,
        QStringLiteral("A conexão com o banco de dados foi perdida durante a gravação do valor 7; gravado."));
    EXPECT_EQ(achado->pendencia.dados.value(QStringLiteral("v")).toInt(), 7);
    EXPECT_TRUE(pendentes().isEmpty());
    // the screen that lost the save hears that the other one finishes it
    const std::optional<Apuracao> dela = tela.pendente(*conn);
    ASSERT_TRUE(dela);
    EXPECT_EQ(dela->desfecho, Apuracao::GravadoEmOutraTela) << dela->mensagem.toStdString();
    EXPECT_EQ(tela.pendente(*conn), std::nullopt);
    EXPECT_EQ(reaberta.pendente(*conn), std::nullopt);
}

// A COMMIT that never reached the server is not made once its backend is
// gone, whatever the rows say; and an old pending file whose id the server
// never gave (a database restored at the same address) is settled, not
// asked forever.
TEST_F(Desfecho, NeverSentIsNotMadeAndAnIdTheServerCannotTellIsSettled)
{
    {
        testkit::UnknownOutcome nunca(db, *conn, testkit::UnknownOutcome::NeverSent);
        DesfechoIncerto tela(QStringLiteral("F_Teste"));
        EXPECT_EQ(grava(tela, 8).desfecho, Apuracao::Desconhecido);
        nunca.release();
        db.admin(QStringLiteral("INSERT INTO desfecho_t VALUES (8)")); // another station's row
        EXPECT_EQ(tela.pendente(*conn)->desfecho, Apuracao::NaoGravado);
    }
    pendenteAntigo(12, QStringLiteral("99999999999"), {});
    const std::optional<Apuracao> a = DesfechoIncerto(QStringLiteral("F_Teste")).pendente(*conn);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->desfecho, Apuracao::NaoGravado);
    EXPECT_TRUE(a->mensagem.contains(QStringLiteral("o servidor não sabe mais o desfecho da transação 99999999999")))
        << a->mensagem.toStdString();
    EXPECT_TRUE(pendentes().isEmpty());
}

// Made in this database, whose copy (taken before the save, so its record
// and mark are not there) is then put in its place at the same address, as
// a restore or another server would be: the save is not there, and the
// words say that this is not the database it went to. An old pending
// file's id is asked only where it was given: kept as another cluster's,
// the question is settled with words; kept as this database's, it is found
// made.
TEST_F(Desfecho, AnotherDatabaseAtTheAddressSettlesTheQuestionWithWords)
{
    conn->close();
    const QString copia = db.copyNow();
    conn->open();
    {
        testkit::UnknownOutcome emVoo(db, *conn);
        DesfechoIncerto tela(QStringLiteral("F_Teste"));
        EXPECT_EQ(grava(tela, 9).desfecho, Apuracao::Desconhecido);
        emVoo.lost();
        emVoo.release();
        db.putInPlace(copia);
        const std::optional<Apuracao> a = tela.pendente(*conn);
        ASSERT_TRUE(a);
        EXPECT_EQ(a->desfecho, Apuracao::NaoGravado);
        EXPECT_TRUE(a->mensagem.contains(QStringLiteral("não é aquele em que a gravação foi feita")))
            << a->mensagem.toStdString();
        EXPECT_TRUE(a->mensagem.endsWith(QStringLiteral("não gravado."))) << a->mensagem.toStdString();
        EXPECT_TRUE(pendentes().isEmpty());
        EXPECT_EQ(db.adminValue(QStringLiteral("SELECT count(*) FROM desfecho_t")), "0");
    }
    // an id of this cluster's, committed, kept as another cluster's
    const QString feita
        = db.adminValue(QStringLiteral("SELECT txid FROM (SELECT pg_current_xact_id()::text AS txid) t"));
    pendenteAntigo(13, feita, QStringLiteral("7012345678901234567/16384"));
    const std::optional<Apuracao> b = DesfechoIncerto(QStringLiteral("F_Teste")).pendente(*conn);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->desfecho, Apuracao::NaoGravado);
    EXPECT_TRUE(b->mensagem.contains(QStringLiteral("não é aquele em que a gravação foi feita")))
        << b->mensagem.toStdString();
    // and the same id kept with this database's identity is found made
    pendenteAntigo(14, feita, conn->serverIdentity());
    const std::optional<Apuracao> c = DesfechoIncerto(QStringLiteral("F_Teste")).pendente(*conn);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->desfecho, Apuracao::Gravado) << c->mensagem.toStdString();
    EXPECT_TRUE(pendentes().isEmpty());
}

// Two workstations whose names fold to one file name (a terminal server's
// users sharing one folder): each keeps and asks its own question; a file
// named the earlier way is taken only by the workstation it names.
TEST_F(Desfecho, WorkstationsWhoseNamesFoldAlikeKeepTheirOwnQuestions)
{
    Environment::set(QStringLiteral("ClientName"), QStringLiteral("BAL-01"));
    testkit::UnknownOutcome nunca(db, *conn, testkit::UnknownOutcome::NeverSent);
    DesfechoIncerto bal1(QStringLiteral("F_Teste"));
    EXPECT_EQ(grava(bal1, 10).desfecho, Apuracao::Desconhecido);
    nunca.lost();
    ASSERT_EQ(pendentes().size(), 1);

    Environment::set(QStringLiteral("ClientName"), QStringLiteral("BAL_01"));
    DesfechoIncerto bal2(QStringLiteral("F_Teste"));
    EXPECT_EQ(bal2.pendente(*conn), std::nullopt);
    // BAL-01's file under the name it had before, in BAL_01's place
    const QString pasta = home.path() + QStringLiteral("/estacao/");
    const QString antes = pasta + pendentes().first();
    const QString anterior
        = pasta + pendentes().first().replace(QRegularExpression(QStringLiteral("_[0-9a-f]{8}_")), QStringLiteral("_"));
    ASSERT_TRUE(QFile::rename(antes, anterior));
    EXPECT_EQ(bal2.pendente(*conn), std::nullopt);
    EXPECT_EQ(pendentes().size(), 1);

    Environment::set(QStringLiteral("ClientName"), QStringLiteral("BAL-01"));
    nunca.release();
    const std::optional<Apuracao> a = DesfechoIncerto(QStringLiteral("F_Teste")).pendente(*conn);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->desfecho, Apuracao::NaoGravado) << a->mensagem.toStdString();
    EXPECT_EQ(a->pendencia.dados.value(QStringLiteral("v")).toInt(), 10);
    EXPECT_TRUE(pendentes().isEmpty());
}

// A pending file that cannot be read is set aside and told once: neither
// asked forever nor forgotten without a word.
TEST_F(Desfecho, UnreadablePendingFileIsSetAsideAndToldOnce)
{
    const QString pasta = home.path() + QStringLiteral("/estacao/");
    const std::pair<const char*, QByteArray> casos[] = {
        { "vazio", "" },
        { "lixo", "\x01\x02 nada" },
        { "metade", R"({"estacao": "F_Teste", "posto": "PISTAGEM01", "transa)" },
        { "id que não é número", R"({"estacao": "F_Teste", "posto": "PISTAGEM01", "transacao": "12a"})" },
    };
    for (const auto& [nome, conteudo] : casos) {
        SCOPED_TRACE(nome);
        // the file the station keeps its question in
        pendenteNaoFeita(11);
        ASSERT_EQ(pendentes().size(), 1);
        const QString arquivo = pasta + pendentes().first();
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(conteudo);
        f.close();

        DesfechoIncerto tela(QStringLiteral("F_Teste"));
        const std::optional<Apuracao> a = tela.pendente(*conn);
        ASSERT_TRUE(a);
        EXPECT_EQ(a->desfecho, Apuracao::NaoGravado);
        EXPECT_TRUE(a->mensagem.contains(QStringLiteral("não pôde ser lido"))) << a->mensagem.toStdString();
        EXPECT_TRUE(a->mensagem.contains(QStringLiteral("posto de lado"))) << a->mensagem.toStdString();
        EXPECT_TRUE(pendentes().isEmpty());
        const QStringList aParte
            = QDir(pasta).entryList({ QFileInfo(arquivo).fileName() + QStringLiteral(".ilegivel-*") }, QDir::Files);
        EXPECT_EQ(aParte.size(), 1);
        EXPECT_EQ(tela.pendente(*conn), std::nullopt);
        for (const QString& a : aParte)
            QFile::remove(pasta + a);
    }
}

// Station F_Teste and station F_Teste_PISTAGEM01 at workstation PISTAGEM01,
// and workstations BAL1 and BAL1_01 (a terminal server's users sharing one
// folder), each with a question that cannot be read, under the names of
// this release and of the two before it: each screen lists its own names
// only, so each question is set aside and told once, by its own station and
// workstation, never by the one whose names begin the same.
TEST_F(Desfecho, EachStationAndWorkstationSetsAsideAndTellsOnlyItsOwnUnreadableQuestion)
{
    struct Tela {
        QString estacao, posto;
    };
    const Tela telas[] = {
        { QStringLiteral("F_Teste"), QStringLiteral("PISTAGEM01") },
        { QStringLiteral("F_Teste_PISTAGEM01"), QStringLiteral("PISTAGEM01") },
        { QStringLiteral("F_Teste"), QStringLiteral("BAL1") },
        { QStringLiteral("F_Teste"), QStringLiteral("BAL1_01") },
    };
    const QString pasta = home.path() + QStringLiteral("/estacao/");
    // each screen's own file name, as a save of its own names it
    QStringList nomes;
    for (const Tela& t : telas) {
        Environment::set(QStringLiteral("ClientName"), t.posto);
        pendenteNaoFeita(70, t.estacao);
        ASSERT_EQ(pendentes().size(), 1);
        nomes << pendentes().first();
        ASSERT_TRUE(QFile::remove(pasta + nomes.last()));
    }
    const auto semMarca
        = [](QString nome) { return nome.remove(QRegularExpression(QStringLiteral("_[0-9a-f]{32}(?=\\.json$)"))); };
    const std::pair<const char*, std::function<QString(const QString&)>> formas[] = {
        { "one file a save", [](const QString& nome) { return nome; } },
        { "one file a station, workstation and database", semMarca },
        { "before the workstation's hash",
            [&](const QString& nome) {
                return semMarca(nome).replace(
                    QRegularExpression(QStringLiteral("_[0-9a-f]{8}_(?=[0-9a-f]{16}\\.json$)")), QStringLiteral("_"));
            } },
    };
    for (const auto& [forma, nome] : formas) {
        SCOPED_TRACE(forma);
        for (const QString& n : nomes) {
            QFile f(pasta + nome(n));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("\x01\x02 nada");
        }
        ASSERT_EQ(pendentes().size(), 4);
        // the screens whose names begin the others' ask first
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(
                testing::Message() << telas[i].estacao.toStdString() << " at " << telas[i].posto.toStdString());
            Environment::set(QStringLiteral("ClientName"), telas[i].posto);
            DesfechoIncerto tela(telas[i].estacao);
            QStringList ditos;
            while (const std::optional<Apuracao> a = tela.pendente(*conn)) {
                ditos << a->mensagem;
                ASSERT_LE(ditos.size(), 4);
            }
            ASSERT_EQ(ditos.size(), 1) << ditos.join('|').toStdString();
            EXPECT_TRUE(ditos.first().contains(QStringLiteral("(%1) não pôde ser lido").arg(pasta + nome(nomes[i]))))
                << ditos.first().toStdString();
            EXPECT_TRUE(ditos.first().contains(QStringLiteral("posto de lado"))) << ditos.first().toStdString();
            EXPECT_EQ(QDir(pasta).entryList({ nome(nomes[i]) + QStringLiteral(".ilegivel-*") }, QDir::Files).size(), 1);
            EXPECT_EQ(pendentes().size(), 3 - i) << "the others' questions are left to them";
        }
        for (const QString& aParte : QDir(pasta).entryList({ QStringLiteral("*.ilegivel-*") }, QDir::Files))
            QFile::remove(pasta + aParte);
    }
}

// Two screens of the station, each on its own connection, ask at once for
// an outcome decided meanwhile: one of them gets it to finish, the other
// nothing, round after round.
TEST_F(Desfecho, TwoScreensAskingAtOnceFinishADecidedSaveOnce)
{
    auto outra = db.connect();
    outra->open();
    for (int rodada = 0; rodada < 15; ++rodada) {
        SCOPED_TRACE(rodada);
        {
            testkit::UnknownOutcome emVoo(db, *conn);
            DesfechoIncerto tela(QStringLiteral("F_Teste"));
            grava(tela, 100 + rodada);
            emVoo.lost();
            emVoo.release();
        }
        DesfechoIncerto a(QStringLiteral("F_Teste")), b(QStringLiteral("F_Teste"));
        std::optional<Apuracao> ra, rb;
        std::thread t([&] { rb = b.pendente(*outra); });
        ra = a.pendente(*conn);
        t.join();
        EXPECT_EQ(int(ra.has_value()) + int(rb.has_value()), 1);
        const std::optional<Apuracao>& quem = ra ? ra : rb;
        ASSERT_TRUE(quem);
        EXPECT_EQ(quem->desfecho, Apuracao::Gravado) << quem->mensagem.toStdString();
        EXPECT_TRUE(pendentes().isEmpty());
    }
}

// Every save leaves its mark (its station and workstation, the server's
// time); the mark of a settled question stays, so a screen that asks later
// hears the same; marks older than a week on the server's clock go when a
// screen first asks, younger ones stay.
TEST_F(Desfecho, MarksStayWhenSettledAndGoAWeekOld)
{
    DesfechoIncerto tela(QStringLiteral("F_Teste"));
    emTransacao(*conn, tela.estacao(), [&] {});
    EXPECT_EQ(marcas(QStringLiteral("estacao = 'F_Teste' AND posto = 'PISTAGEM01' AND momento > now() - interval '1 "
                                    "minute'")),
        "1");
    {
        testkit::UnknownOutcome emVoo(db, *conn);
        EXPECT_EQ(grava(tela, 20).desfecho, Apuracao::Desconhecido);
        emVoo.lost();
        EXPECT_EQ(marcas(), "1") << "not committed yet";
        emVoo.release();
        EXPECT_EQ(tela.pendente(*conn)->desfecho, Apuracao::Gravado);
    }
    EXPECT_EQ(marcas(), "2") << "the settled question's mark stays";
    db.admin(QStringLiteral("UPDATE vanto_pec.marca_gravacao SET momento = now() - interval '8 days';"
                            "INSERT INTO vanto_pec.marca_gravacao VALUES (gen_random_uuid(), 'F_Outra', 'BAL02',"
                            " now() - interval '6 days')"));
    EXPECT_EQ(tela.pendente(*conn), std::nullopt);
    EXPECT_EQ(marcas(), "3") << "a screen prunes once, as it opens";
    EXPECT_EQ(DesfechoIncerto(QStringLiteral("F_Outra")).pendente(*conn), std::nullopt);
    EXPECT_EQ(marcas(QStringLiteral("posto = 'BAL02'")), "1");
    EXPECT_EQ(marcas(), "1");
}

// Nothing on disk: a screen's questions ask the database nothing but the
// marks' pruning as it opens, and the question before each save is a look
// at the folder alone (another workstation's file there included).
TEST_F(Desfecho, NothingPendingAsksTheDatabaseOnlyToPruneAsTheScreenOpens)
{
    Environment::set(QStringLiteral("ClientName"), QStringLiteral("BAL02"));
    pendenteNaoFeita(60);
    Environment::set(QStringLiteral("ClientName"), QStringLiteral("PISTAGEM01"));
    QStringList enviados;
    conn->setTrace([&](const QString& sql) { enviados << sql; });
    DesfechoIncerto tela(QStringLiteral("F_Teste"));
    EXPECT_EQ(tela.pendente(*conn), std::nullopt);
    ASSERT_EQ(enviados.size(), 1) << enviados.join('|').toStdString();
    EXPECT_TRUE(enviados.first().startsWith(QStringLiteral("DELETE FROM vanto_pec.marca_gravacao")));
    enviados.clear();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(tela.pendente(*conn), std::nullopt);
    EXPECT_EQ(enviados, QStringList());
    conn->setTrace({});
    EXPECT_EQ(pendentes().size(), 1) << "BAL02's question is left to it";
}

// A question asked days after its loss, the clocks set differently since:
// its age is the server's (the save's own time against the server's time
// now), the clock the marks are pruned by. Older than the marks are surely
// kept and its mark gone, it is not known, whatever the workstation's clock
// said at the loss; younger, the mark's absence says it was not made. A
// question kept before the save's time was has the workstation's clock.
TEST_F(Desfecho, AQuestionsAgeIsTheServersClock)
{
    struct Caso {
        const char* nome;
        bool feita;
        double diasServidor; // since the save, on the server's clock
        double diasPosto; // since the loss, on the workstation's clock
        bool semMomento; // kept before the save's time was
        bool sabido; // "não gravado", not "não se sabe"
    };
    const Caso casos[] = {
        // the workstation 3 days ahead at the loss, 5.5 days since; the
        // server's clock 2 days forward since the save: the mark is pruned
        { "made, its mark pruned, the workstation's clock ahead", true, 7.5, 2.5, false, false },
        { "not made, the workstation's clock behind", false, 1, 7, false, true },
        { "not made, a week on both clocks", false, 6.5, 6.5, false, false },
        { "kept without the save's time, six days old", false, 0, 6, true, false },
        { "kept without the save's time, a day old", false, 0, 1, true, true },
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        QString marca;
        {
            testkit::UnknownOutcome retida(
                db, *conn, c.feita ? testkit::UnknownOutcome::InFlight : testkit::UnknownOutcome::NeverSent);
            DesfechoIncerto tela(QStringLiteral("F_Teste"));
            EXPECT_EQ(grava(tela, 25).desfecho, Apuracao::Desconhecido);
            retida.lost();
            retida.release();
        }
        const auto ms = [](double dias) { return qint64(dias * 86400 * 1000); };
        reescreve([&](QJsonObject& o) {
            marca = o.value(QStringLiteral("marca")).toString();
            const qint64 momento = o.value(QStringLiteral("momento")).toString().toLongLong();
            EXPECT_GT(momento, 0);
            if (c.semMomento)
                o.remove(QStringLiteral("momento"));
            else
                o.insert(QStringLiteral("momento"), QString::number(momento - ms(c.diasServidor)));
            o.insert(QStringLiteral("quando"),
                QDateTime::currentDateTime().addMSecs(-ms(c.diasPosto)).toString(Qt::ISODate));
        });
        db.admin(QStringLiteral("UPDATE vanto_pec.marca_gravacao SET momento = momento - interval '%1 hours'"
                                " WHERE marca = '%2'")
                     .arg(c.diasServidor * 24)
                     .arg(marca));
        // a screen opened now: the week-old marks go first
        const std::optional<Apuracao> a = DesfechoIncerto(QStringLiteral("F_Teste")).pendente(*conn);
        ASSERT_TRUE(a);
        EXPECT_EQ(a->desfecho, Apuracao::NaoGravado);
        if (c.sabido)
            EXPECT_TRUE(a->mensagem.endsWith(QStringLiteral("; não gravado."))) << a->mensagem.toStdString();
        else
            EXPECT_TRUE(a->mensagem.contains(QStringLiteral("as marcas das gravações são guardadas por 7 dias: não "
                                                            "se sabe se foi gravado")))
                << a->mensagem.toStdString();
        EXPECT_TRUE(pendentes().isEmpty());
    }
}

// The pending file cannot be written (a folder holds its name): the screen
// keeps the question itself, and the loss's words say why in the
// operator's words, not the file layer's English.
TEST_F(Desfecho, PendingFileThatCannotBeWrittenIsToldInTheOperatorsWords)
{
    pendenteNaoFeita(30);
    ASSERT_EQ(pendentes().size(), 1);
    const QString outro = home.path() + QStringLiteral("/estacao/") + pendentes().first();
    ASSERT_TRUE(QFile::remove(outro));

    testkit::UnknownOutcome emVoo(db, *conn);
    DesfechoIncerto tela(QStringLiteral("F_Teste"));
    QString arquivo;
    const Apuracao a = grava(tela, 31, *conn, [&](const GravacaoIncerta& e) {
        // the name of this save's own file, taken by a folder
        arquivo = QString(outro).replace(QRegularExpression(QStringLiteral("_[0-9a-f]{32}\\.json$")),
            QLatin1Char('_') + QString(e.marca()).remove(QLatin1Char('-')) + QStringLiteral(".json"));
        ASSERT_NE(arquivo, outro);
        ASSERT_TRUE(QDir().mkdir(arquivo));
    });
    emVoo.lost();
    EXPECT_EQ(a.desfecho, Apuracao::Desconhecido);
    EXPECT_TRUE(a.mensagem.endsWith(
        QStringLiteral(" (A pendência não pôde ser guardada em disco: há uma pasta com o nome do arquivo %1.)")
            .arg(arquivo)))
        << a.mensagem.toStdString();
    EXPECT_EQ(tela.pendente(*conn)->desfecho, Apuracao::Desconhecido);
    emVoo.release();
    ASSERT_TRUE(QDir().rmdir(arquivo));
    const std::optional<Apuracao> achado = tela.pendente(*conn);
    ASSERT_TRUE(achado);
    EXPECT_EQ(achado->desfecho, Apuracao::Gravado) << achado->mensagem.toStdString();
    EXPECT_EQ(tela.pendente(*conn), std::nullopt);
}

// The screen that lost a save waits for its transaction's end while another
// screen of the station at the same workstation asks what is pending (it
// opens, or is about to save): once the transaction ends, one of them takes
// the question. Made, that one alone gets it to finish, and the other, if it
// is the screen that lost it, hears that it was made and is finished by the
// other screen, never that it was not made; not made, neither finishes it
// and the words say so. Round after round, whichever reaches it first.
TEST_F(Desfecho, TheScreenThatLostASaveAndAnotherAskingAtOnceSettleItOnce)
{
    auto outra = db.connect();
    outra->open();
    int tomadasPelaOutra = 0;
    for (int rodada = 0; rodada < 16; ++rodada) {
        const bool feita = rodada % 2 == 0;
        SCOPED_TRACE(testing::Message() << "round " << rodada << (feita ? ", made" : ", not made"));
        auto retida = std::make_unique<testkit::HeldCommit>(db, *conn, feita);
        DesfechoIncerto perdeu(QStringLiteral("F_Teste")), aOutra(QStringLiteral("F_Teste"));
        Apuracao daQuePerdeu;
        std::optional<Apuracao> daOutra;
        std::thread salva([&] { daQuePerdeu = grava(perdeu, 200 + rodada); });
        std::thread pergunta([&] {
            // as soon as the question is on disk
            testkit::awaitQuestionOnDisk(home.path() + QStringLiteral("/estacao"));
            daOutra = aOutra.pendente(*outra);
        });
        // both wait for the save's transaction, which then ends
        testkit::awaitSaveLookUps(db, 2);
        retida->end();
        salva.join();
        pergunta.join();
        retida.reset();
        conn->setTrace({});

        const std::string ditos
            = (daQuePerdeu.mensagem + QStringLiteral(" | ") + (daOutra ? daOutra->mensagem : QString())).toStdString();
        EXPECT_TRUE(pendentes().isEmpty()) << ditos;
        if (feita) {
            const bool outraTomou = daOutra && daOutra->desfecho == Apuracao::Gravado;
            tomadasPelaOutra += outraTomou;
            EXPECT_EQ(int(daQuePerdeu.desfecho == Apuracao::Gravado) + int(outraTomou), 1) << ditos;
            EXPECT_TRUE(!daOutra || outraTomou) << ditos;
            EXPECT_EQ(daQuePerdeu.desfecho, outraTomou ? Apuracao::GravadoEmOutraTela : Apuracao::Gravado) << ditos;
            if (outraTomou) {
                EXPECT_EQ(daQuePerdeu.mensagem,
                    QStringLiteral("A conexão com o banco de dados foi perdida durante a gravação do valor %1; essa "
                                   "gravação foi feita, e outra tela desta estação, que a apurou primeiro, é quem a "
                                   "conclui: não a grave de novo.")
                        .arg(200 + rodada));
                EXPECT_EQ(daOutra->pendencia.dados.value(QStringLiteral("v")).toInt(), 200 + rodada);
            }
        } else {
            EXPECT_EQ(daQuePerdeu.desfecho, Apuracao::NaoGravado) << ditos;
            EXPECT_TRUE(daQuePerdeu.mensagem.endsWith(QStringLiteral("; não gravado."))) << ditos;
            EXPECT_TRUE(!daOutra || daOutra->desfecho == Apuracao::NaoGravado) << ditos;
        }
    }
    RecordProperty("tomadas_pela_outra_tela", tomadasPelaOutra);
}

// The screen that lost a save could not tell in time; another screen of the
// station at the workstation then takes the question (it opens, or is about
// to save) and removes its file. The screen that lost the save, at its next
// question, still hears what became of it, whether or not it still shows
// that record: made, the other screen finishes it and this one records
// nothing again; not made, the save's own words. Its mark answers; its
// look-up not answering, it is asked again. A file the other screen could
// not read and set aside was finished by nobody: this screen finishes it.
TEST_F(Desfecho, TheScreenThatLostASaveHearsWhatBecameOfItWhenAnotherScreenTookItLater)
{
    struct Caso {
        const char* nome;
        bool feita;
        bool outroRegistro; // the screen took another record meanwhile
        bool ilegivel; // the other screen could not read the file
        bool semResposta; // this screen's first look-up does not answer
    };
    const Caso casos[] = {
        { "made, still on screen", true, false, false, false },
        { "made, another record on screen", true, true, false, false },
        { "not made, still on screen", false, false, false, false },
        { "not made, another record on screen", false, true, false, false },
        { "made, the look-up answering the second time", true, false, false, true },
        { "made, its file set aside unreadable by the other screen", true, false, true, false },
    };
    const QString pasta = home.path() + QStringLiteral("/estacao/");
    auto outra = db.connect();
    outra->open();
    int v = 300;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ++v;
        DesfechoIncerto perdeu(QStringLiteral("F_Teste"));
        {
            testkit::UnknownOutcome retida(
                db, *conn, c.feita ? testkit::UnknownOutcome::InFlight : testkit::UnknownOutcome::NeverSent);
            const Apuracao a = grava(perdeu, v);
            retida.lost();
            ASSERT_EQ(a.desfecho, Apuracao::Desconhecido) << a.mensagem.toStdString();
            if (c.outroRegistro)
                perdeu.outroRegistro();
            retida.release();
        }
        ASSERT_EQ(pendentes().size(), 1);
        if (c.ilegivel) {
            QFile f(pasta + pendentes().first());
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        }
        const std::optional<Apuracao> tomada = DesfechoIncerto(QStringLiteral("F_Teste")).pendente(*outra);
        ASSERT_TRUE(tomada);
        if (c.ilegivel)
            EXPECT_TRUE(tomada->mensagem.contains(QStringLiteral("não pôde ser lido")))
                << tomada->mensagem.toStdString();
        else
            EXPECT_EQ(tomada->desfecho, c.feita ? Apuracao::Gravado : Apuracao::NaoGravado)
                << tomada->mensagem.toStdString();
        ASSERT_TRUE(pendentes().isEmpty());

        if (c.semResposta) {
            // the save's lock held by another session past the look-up's wait
            auto trava = db.connect();
            trava->open();
            db::Query q(trava.get());
            q.setSql(QStringLiteral("SELECT pg_advisory_lock(8501, CAST(CAST('x' || left(replace(CAST(:MARCA AS text),"
                                    " '-', ''), 8) AS bit(32)) AS integer))"));
            q.param(QStringLiteral("MARCA")).setAsString(tomada->pendencia.marca);
            q.open();
            DesfechoIncerto::defineEspera(std::chrono::milliseconds(300));
            const std::optional<Apuracao> naoSabe = perdeu.pendente(*conn);
            DesfechoIncerto::defineEspera(std::chrono::seconds(10));
            ASSERT_TRUE(naoSabe);
            EXPECT_EQ(naoSabe->desfecho, Apuracao::Desconhecido) << naoSabe->mensagem.toStdString();
            EXPECT_TRUE(naoSabe->mensagem.contains(QStringLiteral("não se sabe se foi gravado")))
                << naoSabe->mensagem.toStdString();
        }
        const std::optional<Apuracao> a = perdeu.pendente(*conn);
        ASSERT_TRUE(a) << "the screen that lost the save is told nothing";
        const QString texto = QStringLiteral("A conexão com o banco de dados foi perdida durante a gravação do valor "
                                             "%1; ")
                                  .arg(v);
        if (c.ilegivel) {
            EXPECT_EQ(a->desfecho, Apuracao::Gravado);
            EXPECT_EQ(a->mensagem, texto + QStringLiteral("gravado."));
        } else if (c.feita) {
            EXPECT_EQ(a->desfecho, Apuracao::GravadoEmOutraTela);
            EXPECT_EQ(a->mensagem,
                texto
                    + QStringLiteral("essa gravação foi feita, e outra tela desta estação, que a apurou primeiro, é "
                                     "quem a conclui: não a grave de novo."));
        } else {
            EXPECT_EQ(a->desfecho, Apuracao::NaoGravado);
            EXPECT_EQ(a->mensagem, texto + QStringLiteral("não gravado."));
        }
        EXPECT_EQ(a->naTela, !c.outroRegistro);
        EXPECT_EQ(a->pendencia.dados.value(QStringLiteral("v")).toInt(), v);
        EXPECT_EQ(perdeu.pendente(*conn), std::nullopt) << "told once";
        for (const QString& aParte : QDir(pasta).entryList({ QStringLiteral("*.ilegivel-*") }, QDir::Files))
            QFile::remove(pasta + aParte);
    }
}

// The screen's own question whose file another screen took is told in its
// place among the questions on disk, the oldest first: after one left
// before its loss, before one left after it.
TEST_F(Desfecho, AScreensOwnQuestionTakenElsewhereIsToldInItsPlaceAmongTheOthers)
{
    const QString pasta = home.path() + QStringLiteral("/estacao/");
    DesfechoIncerto perdeu(QStringLiteral("F_Teste"));
    QDateTime perda;
    {
        testkit::UnknownOutcome retida(db, *conn);
        perda = QDateTime::currentDateTime();
        ASSERT_EQ(grava(perdeu, 91).desfecho, Apuracao::Desconhecido);
        retida.lost();
        retida.release();
    }
    auto outra = db.connect();
    outra->open();
    ASSERT_TRUE(DesfechoIncerto(QStringLiteral("F_Teste")).pendente(*outra));
    ASSERT_TRUE(pendentes().isEmpty());
    // another screen's question left before the loss, and one after it
    pendenteNaoFeita(90);
    QFile antes(pasta + pendentes().first());
    ASSERT_TRUE(antes.open(QIODevice::ReadWrite));
    ASSERT_TRUE(antes.setFileTime(perda.addSecs(-60), QFileDevice::FileModificationTime));
    antes.close();
    pendenteNaoFeita(92);

    QList<std::pair<int, Apuracao::Desfecho>> ditos;
    while (const std::optional<Apuracao> a = perdeu.pendente(*conn)) {
        ditos.append({ a->pendencia.dados.value(QStringLiteral("v")).toInt(), a->desfecho });
        ASSERT_LE(ditos.size(), 3);
    }
    const QList<std::pair<int, Apuracao::Desfecho>> esperados { { 90, Apuracao::NaoGravado },
        { 91, Apuracao::GravadoEmOutraTela }, { 92, Apuracao::NaoGravado } };
    EXPECT_EQ(ditos, esperados);
}

// Two screens of the station at one workstation lose their saves' answers
// at once (a server that went down under both): each save is a question of
// its own. Settled while the screens wait, each screen is told its own, with
// its own record; not known in time, both questions are kept past both
// screens, and a screen opened later settles each once. Both made, or one
// made and one not.
TEST_F(Desfecho, TwoSavesLostAtOnceAreTwoQuestionsEachSettledOnce)
{
    auto outra = db.connect();
    outra->open();
    const auto esperadas = [](bool segundaFeita) {
        return std::map<int, Apuracao::Desfecho> { { 40, Apuracao::Gravado },
            { 41, segundaFeita ? Apuracao::Gravado : Apuracao::NaoGravado } };
    };
    for (const bool segundaFeita : { true, false }) {
        SCOPED_TRACE(segundaFeita ? "both made" : "one made, one not");
        {
            SCOPED_TRACE("settled while the screens wait");
            testkit::HeldCommit primeira(db, *conn, true), segunda(db, *outra, segundaFeita);
            DesfechoIncerto telaA(QStringLiteral("F_Teste")), telaB(QStringLiteral("F_Teste"));
            Apuracao a, b;
            std::thread t([&] { b = grava(telaB, 41, *outra); });
            std::thread termina([&] {
                testkit::awaitSaveLookUps(db, 2);
                primeira.end();
                segunda.end();
            });
            a = grava(telaA, 40);
            t.join();
            termina.join();
            conn->setTrace({});
            outra->setTrace({});
            const std::map<int, Apuracao::Desfecho> vistas { { a.pendencia.dados.value(QStringLiteral("v")).toInt(),
                                                                 a.desfecho },
                { b.pendencia.dados.value(QStringLiteral("v")).toInt(), b.desfecho } };
            EXPECT_EQ(vistas, esperadas(segundaFeita)) << a.mensagem.toStdString() << " | " << b.mensagem.toStdString();
            EXPECT_TRUE(pendentes().isEmpty());
        }
        db.admin(QStringLiteral("DELETE FROM desfecho_t"));
        {
            testkit::UnknownOutcome primeira(db, *conn);
            testkit::UnknownOutcome segunda(
                db, *outra, segundaFeita ? testkit::UnknownOutcome::InFlight : testkit::UnknownOutcome::NeverSent);
            DesfechoIncerto telaA(QStringLiteral("F_Teste")), telaB(QStringLiteral("F_Teste"));
            Apuracao a, b;
            std::thread t([&] { b = grava(telaB, 41, *outra); });
            a = grava(telaA, 40);
            t.join();
            primeira.lost();
            segunda.lost();
            EXPECT_EQ(a.desfecho, Apuracao::Desconhecido) << a.mensagem.toStdString();
            EXPECT_EQ(b.desfecho, Apuracao::Desconhecido) << b.mensagem.toStdString();
            EXPECT_EQ(pendentes().size(), 2);
            primeira.release();
            segunda.release();
        }
        SCOPED_TRACE("kept past both screens");
        DesfechoIncerto reaberta(QStringLiteral("F_Teste"));
        std::map<int, Apuracao::Desfecho> vistas;
        while (const std::optional<Apuracao> x = reaberta.pendente(*conn)) {
            const int v = x->pendencia.dados.value(QStringLiteral("v")).toInt();
            EXPECT_FALSE(vistas.count(v)) << "settled twice: " << v;
            vistas[v] = x->desfecho;
            ASSERT_LE(vistas.size(), 2u);
        }
        EXPECT_EQ(vistas, esperadas(segundaFeita));
        EXPECT_TRUE(pendentes().isEmpty());
        db.admin(QStringLiteral("DELETE FROM desfecho_t"));
    }
}

// A database whose schema is older than the saves' marks (not loaded again
// after an update): the save stops at its first statement, writes nothing,
// and says what is missing in the operator's words.
TEST_F(Desfecho, ADatabaseWithoutTheMarksTableRecordsNothingAndSaysWhy)
{
    db.admin(QStringLiteral("DROP TABLE vanto_pec.marca_gravacao"));
    try {
        emTransacao(*conn, QStringLiteral("F_Teste"), [&] {
            db::Query q(conn.get());
            q.setSql(QStringLiteral("INSERT INTO desfecho_t VALUES (50)"));
            q.execSql();
        });
        ADD_FAILURE() << "saved without the marks' table";
    } catch (const db::DbError& e) {
        EXPECT_EQ(e.message(),
            QStringLiteral("O banco de dados não tem a tabela vanto_pec.marca_gravacao: o esquema do banco é anterior "
                           "a esta versão do programa e precisa ser atualizado (db/schema). Nada foi gravado."));
        EXPECT_FALSE(dynamic_cast<const GravacaoIncerta*>(&e));
    }
    EXPECT_FALSE(conn->inTransaction());
    EXPECT_EQ(db.adminValue(QStringLiteral("SELECT count(*) FROM desfecho_t")), "0");
}

} // namespace
