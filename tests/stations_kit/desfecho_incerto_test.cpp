// A save whose answer to COMMIT was lost, as the kit keeps and asks it: the
// outcome is the server's word on the save's own transaction, the pending
// question is on disk (another object of the station, as a screen opened
// again, finds it), and a settled one is handed out once.
#include "stations/kit/DesfechoIncerto.h"
#include "stations/kit/Transacao.h"

#include "platform/base/Environment.h"
#include "platform/base/UserFolders.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "testkit/UnknownOutcome.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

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
    // A save of `v` whose answer to COMMIT is lost as `perde` arranges:
    // what the station's object makes of it.
    Apuracao grava(DesfechoIncerto& d, int v)
    {
        try {
            emTransacao(*conn, [&] {
                db::Query q(conn.get());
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
            return d.apura(*conn, e, p);
        }
        ADD_FAILURE() << "the answer to COMMIT was not lost";
        return {};
    }
    // The pending files of the workstation folder.
    QStringList pendentes() const
    {
        return QDir(home.path() + QStringLiteral("/estacao")).entryList({ QStringLiteral("pendente_*") }, QDir::Files);
    }

    QTemporaryDir home;
    testkit::TestDatabase db;
    std::unique_ptr<db::Connection> conn;
};

// Held in flight: not known, and kept; another object of the station (a
// screen opened again, or one that asked before the loss) asks it, finds
// it made once the COMMIT's wait ends, names what it was, hands back what
// the save wrote, and only once.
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
    EXPECT_EQ(tela.pendente(*conn), std::nullopt);
    EXPECT_TRUE(pendentes().isEmpty());
}

// A COMMIT that never reached the server is not made once its backend is
// gone, whatever the rows say; and an id the server never gave (a
// database restored at the same address) is settled, not asked forever.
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
    DesfechoIncerto tela(QStringLiteral("F_Teste"));
    const Apuracao a = tela.apura(*conn,
        GravacaoIncerta(
            db::DbError(QStringLiteral("perdida"), QStringLiteral("08007"), true), 0, QStringLiteral("99999999999")),
        {});
    EXPECT_EQ(a.desfecho, Apuracao::NaoGravado);
    EXPECT_TRUE(a.mensagem.contains(QStringLiteral("o servidor não sabe mais o desfecho da transação 99999999999")))
        << a.mensagem.toStdString();
    EXPECT_TRUE(pendentes().isEmpty());
}

} // namespace
