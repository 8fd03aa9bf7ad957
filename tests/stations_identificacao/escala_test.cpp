// The lot from the day's schedule, and this station beside control point
// 1's lock on another connection.
#include "IdentificacaoFixture.h"

#include "platform/db/Query.h"
#include "stations/kit/SequenciaAbate.h"

#include <QGroupBox>
#include <atomic>
#include <chrono>
#include <thread>

namespace ident {

TEST_F(Identificacao, TheScheduleGivesTheLotWhoseBlockHoldsTheNextSequence)
{
    db.admin(QStringLiteral("UPDATE vanto_pec.parametros SET utiliza_seq_escala_abate = 1"));
    abre();
    EXPECT_EQ(tela.w<QGroupBox>("GroupBoxLote")->title(), QString()); // no F3 caption
    tela.tecla(Qt::Key_F3);
    EXPECT_TRUE(ui::Prompter::history().isEmpty());

    le(QStringLiteral("105500001100101"));
    EXPECT_EQ(texto("lblLote"), "101");
    EXPECT_EQ(texto("lblSeq"), "1");
    EXPECT_EQ(mensagem(), "Brinco OK");
    // lot 101's block is 1 to 10: fill it
    db.admin(QStringLiteral("INSERT INTO vanto_pec.registro_abate (id_registro_abate, codigo_empresa, data_abate,"
                            " sequencia_abate, numero_brinco, id_lote_abate, manual)"
                            " SELECT nextval('vanto_pec.sq_registro_abate'), 1, current_date, s, 'NR', 4001, 0"
                            "   FROM generate_series(2, 10) s"));
    // the next block is lot 102's, which is not traced
    le(QStringLiteral("205500001200201"));
    EXPECT_EQ(mensagem(), "Lote esgotado ou próximo lote não é rastreado!");
    EXPECT_EQ(texto("EditDIA"), "");
    EXPECT_EQ(valor("SELECT count(*) FROM vanto_pec.registro_abate WHERE data_abate = current_date"), "10");

    db.admin(QStringLiteral("UPDATE vanto_pec.lote_abate SET rastreado = 1 WHERE id_lote_abate = 4002"));
    le(QStringLiteral("205500001200201"));
    EXPECT_EQ(texto("lblLote"), "102");
    EXPECT_EQ(mensagem(), "Brinco OK");
    EXPECT_EQ(valor("SELECT id_lote_abate || ':' || sequencia_abate FROM vanto_pec.registro_abate"
                    " WHERE id_dia = 4011"),
        "4002:11");

    // beyond the last block
    db.admin(QStringLiteral("INSERT INTO vanto_pec.registro_abate (id_registro_abate, codigo_empresa, data_abate,"
                            " sequencia_abate, numero_brinco, id_lote_abate, manual)"
                            " SELECT nextval('vanto_pec.sq_registro_abate'), 1, current_date, s, 'NR', 4002, 0"
                            "   FROM generate_series(12, 16) s"));
    le(QStringLiteral("205500001200202"));
    EXPECT_EQ(mensagem(), "Lote esgotado ou próximo lote não é rastreado!");
}

// Another connection takes the day's lock as control point 1 does (the
// configuration's sequence kind) and records an animal before it commits:
// this station waits for it, then neither repeats its sequence nor records
// its document again.
TEST_F(Identificacao, BesideControlPointOnesLockNoSequenceOrDocumentIsTakenTwice)
{
    abre();
    escolheLote(101);
    auto outraEstacao = [this](int idDia) {
        std::atomic<bool> bloqueou { false };
        std::thread t([this, idDia, &bloqueou] {
            auto conexao = db.connect();
            conexao->startTransaction(pistagem::db::Connection::Isolation::ReadCommitted);
            const pistagem::stations::kit::RegraSequencia regra { 1, true, false };
            const QDate hoje = QDate::currentDate();
            pistagem::stations::kit::bloqueiaSequenciaDia(*conexao, regra, hoje);
            const qint64 seq = pistagem::stations::kit::proximaSequenciaAbate(*conexao, regra, hoje, {});
            pistagem::db::Query q(conexao.get());
            q.setSql(QStringLiteral(
                "INSERT INTO vanto_pec.registro_abate (id_registro_abate, codigo_empresa, data_abate,"
                " sequencia_abate, id_dia, id_lote_abate, manual)"
                " VALUES (nextval('vanto_pec.sq_registro_abate'), 1, current_date, :SEQ, :ID_DIA, 4001, 0)"));
            q.param(QStringLiteral("SEQ")).setAsInteger(seq);
            q.param(QStringLiteral("ID_DIA")).setAsInteger(idDia);
            q.execSql();
            bloqueou = true;
            // the station reads while this transaction is still open
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            conexao->commit();
        });
        while (!bloqueou)
            std::this_thread::yield();
        return t;
    };

    le(QStringLiteral("105500001100101"));
    std::thread t = outraEstacao(4002);
    le(QStringLiteral("105500001100102")); // the same animal, still uncommitted when read
    t.join();
    EXPECT_EQ(mensagem(), "Brinco já foi lido");
    t = outraEstacao(4003);
    le(QStringLiteral("105500001100104"));
    t.join();
    EXPECT_EQ(mensagem(), "Brinco OK");
    EXPECT_EQ(registros(), "1:4001:4001:0 2:4002:4001:0 3:4003:4001:0 4:4004:4001:0");
}

} // namespace ident
