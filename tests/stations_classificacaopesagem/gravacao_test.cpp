// The save: the weighing linked, its classification copied, the
// occurrences stored, all in one transaction; two stations never link one
// weighing.
#include "PesagemFixture.h"

#include "stations/classificacaopesagem/GravacaoPesagem.h"
#include "testkit/LostCommit.h"
#include "testkit/UnknownOutcome.h"

#include <QTableWidget>
#include <thread>

namespace pesagem {

using pistagem::stations::classificacaopesagem::GravacaoPesagem;
using pistagem::stations::classificacaopesagem::ResultadoGravacao;
using Ocorrencia = pistagem::stations::kit::PainelOcorrencias::Ocorrencia;

TEST_F(Pesagem, SaveLinksTheLowestCompleteWeighingOfTheGroup)
{
    estacaoDeTeste();
    // the first point chose species 4 for the second carcass
    db.admin(QStringLiteral("UPDATE vanto_pec.registro_abate SET id_especie = 4 WHERE id_registro_abate = 5600002"));
    parametro(QStringLiteral("informa_genero_primeiro_ponto = 1"));
    abre();
    tela.semFoco();
    tela.wedge(QStringLiteral("F12 B"));
    tela.wedge(QStringLiteral("ALT+F12 HEMATOMA"));
    tela.wedge(QStringLiteral("F12 AB"));
    tela.wedge(QStringLiteral("ALT+F12 CONTUSAO"));
    w("EditCracha")->setFocus();
    le(cracha(1));
    EXPECT_EQ(coluna(1,
                  QStringLiteral("classificado || '/' || ultimo_ponto_atualizado || '/' || id_carcaca_pesagem || '/'"
                                 " || id_especie || '/' || id_tipificacao || '/' || id_qualidade || '/'"
                                 " || id_tipificacao_carcaca || '/' || (data_classificacao IS NOT NULL)")),
        "1/FIN/5600001/1/1/1/2/true");
    EXPECT_EQ(valor(QStringLiteral("SELECT string_agg(banda || ':' || id_ocorrencia_qualidade, ',' ORDER BY banda)"
                                   " FROM vanto_pec.registro_abate_ocorrencia WHERE id_registro_abate = 5600001")),
        "AB:5602,B:5601");
    EXPECT_EQ(w<QTableWidget>("grdOcorrencias")->rowCount(), 0);

    // the next carcass of the lot takes the next weighing; its species stays
    le(cracha(2));
    EXPECT_EQ(
        coluna(2, QStringLiteral("id_carcaca_pesagem || '/' || id_especie || '/' || id_qualidade")), "5600002/4/2");
    // a weighing without quality gives quality 0
    le(cracha(3));
    EXPECT_EQ(coluna(3, QStringLiteral("id_carcaca_pesagem || '/' || id_qualidade")), "5600003/0");
    // weighing 5600004 is of another group's scale: nothing left for lot 101
    le(cracha(4));
    EXPECT_EQ(mensagens.last(), "Não existe pesagem para relacionar o crachá! ");
    EXPECT_EQ(coluna(4, QStringLiteral("nvl(classificado, 0) || '/' || (id_carcaca_pesagem IS NULL)")), "0/true");
    // the record stays in edit: once a weighing comes, F9 saves it
    db.admin(QStringLiteral("UPDATE vanto_pec.carcaca_pesagem SET nome_terminal = 'BALANCA-T1'"
                            " WHERE id_carcaca_pesagem = 5600004"));
    tela.tecla(Qt::Key_F9);
    EXPECT_EQ(coluna(4, QStringLiteral("id_carcaca_pesagem")), "5600004");
    EXPECT_EQ(w<QTableWidget>("grdCarcacasClassificadas")->rowCount(), 4);
}

TEST_F(Pesagem, HalvesWeighedWithOneHalfAreNotLinked)
{
    estacaoDeTeste();
    abre();
    w("EditCracha")->setFocus();
    le(cracha(5));
    EXPECT_EQ(coluna(5, QStringLiteral("id_carcaca_pesagem")), "5600005");
    // 5600006 has only its first half
    le(cracha(6));
    EXPECT_EQ(mensagens.last(), "Não existe pesagem para relacionar o crachá! ");
    EXPECT_EQ(coluna(6, QStringLiteral("nvl(classificado, 0) || '/' || nvl(imprimiu, 0)")), "0/0");
    EXPECT_EQ(valor(QStringLiteral("SELECT count(*) FROM vanto_pec.registro_abate_ocorrencia")), "0");
}

// A carcass whose band B was classified at the final station holds the
// weighing that station paired; the scale's save keeps it, so every
// weighing stays on its carcass and none is left classified and unlinked.
TEST_F(Pesagem, CarcassClassifiedAtTheFinalStationKeepsItsWeighing)
{
    estacaoDeTeste();
    // As the final station in band mode leaves the second carcass: band B
    // classified, paired with the lot's first free weighing.
    db.admin(QStringLiteral("UPDATE vanto_pec.registro_abate SET classificado_banda_b = 1,"
                            " data_class_banda_b = sysdate(), usuario_class_banda_b = 'FINAL',"
                            " ultima_banda_classificada = 'B', id_carcaca_pesagem = 5600001"
                            " WHERE id_registro_abate = 5600002"));
    abre();
    w("EditCracha")->setFocus();
    for (int n = 1; n <= 3; ++n)
        le(cracha(n));
    // carcass: weighing linked, quality copied from it
    EXPECT_EQ(valor(QStringLiteral("SELECT string_agg((id_registro_abate - 5600000) || ':'"
                                   " || (id_carcaca_pesagem - 5600000) || ':' || id_qualidade, ' '"
                                   " ORDER BY id_registro_abate) FROM vanto_pec.registro_abate"
                                   " WHERE id_registro_abate BETWEEN 5600001 AND 5600003")),
        "1:2:2 2:1:1 3:3:0");
    EXPECT_EQ(
        valor(QStringLiteral("SELECT count(*) FROM vanto_pec.carcaca_pesagem c WHERE c.id_lote_abate = 4001"
                             " AND c.nome_terminal = 'BALANCA-T1' AND NOT EXISTS (SELECT 1"
                             " FROM vanto_pec.registro_abate r WHERE r.id_carcaca_pesagem = c.id_carcaca_pesagem)")),
        "0")
        << "a weighing of the group left linked to no record";
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join(QLatin1Char('|')).toStdString();
}

// The answer to a save's COMMIT lost, the backend ended or the COMMIT still
// waiting when the station looks the save up: the carcass is found saved
// on its weighing, its labels printed once and the record marked printed,
// and the screen says what it found; a look-up that cannot end in time
// records nothing, and the next save finds the earlier one made, prints
// its labels and records nothing for its own carcass.
TEST_F(Pesagem, LostAnswerToCommitIsFoundAndItsLabelsPrintedOnce)
{
    estacaoDeTeste();
    abre();
    impresso();
    int n = 1;
    for (const testkit::Loss perda : { testkit::Loss::Ended, testkit::Loss::InFlight }) {
        SCOPED_TRACE(testkit::lossName(perda));
        caixas.clear();
        {
            testkit::LostAnswer perdida(db, pistagem::shell::mainConnection(), perda);
            w("EditCracha")->setFocus();
            le(cracha(n));
            perdida.join();
        }
        EXPECT_EQ(caixas,
            QStringList { QStringLiteral("A conexão com o banco de dados foi perdida durante a gravação; a carcaça foi "
                                         "procurada depois e está gravada com a pesagem %1.")
                              .arg(5600000 + n) });
        EXPECT_EQ(coluna(n, QStringLiteral("classificado || '/' || id_carcaca_pesagem || '/' || imprimiu")),
            QStringLiteral("1/%1/1").arg(5600000 + n));
        EXPECT_TRUE(impresso().contains(cracha(n)));
        mensagens.clear();
        le(cracha(n));
        EXPECT_EQ(mensagens, QStringList { "Crachá inexistente ou Já foi Lido ! " });
        EXPECT_EQ(impresso(), QString());
        ++n;
    }

    mensagens.clear();
    leSemDesfecho(3);
    EXPECT_EQ(impresso(), QString());
    mensagens.clear();
    w("EditCracha")->setFocus();
    le(cracha(5));
    ASSERT_FALSE(mensagens.isEmpty());
    EXPECT_TRUE(mensagens.first().contains(QStringLiteral("está gravada com a pesagem 5600003")))
        << mensagens.join('|').toStdString();
    const QString terceira = impresso();
    EXPECT_TRUE(terceira.contains(cracha(3)) && !terceira.contains(cracha(5)));
    EXPECT_EQ(coluna(3, QStringLiteral("imprimiu")), "1");
    EXPECT_EQ(coluna(5, QStringLiteral("nvl(classificado, 0)")), "0");
    tela.tecla(Qt::Key_F9);
    EXPECT_EQ(coluna(5, QStringLiteral("classificado || '/' || id_carcaca_pesagem")), "1/5600005");
    EXPECT_TRUE(impresso().contains(cracha(5)));
}

// A save whose outcome is still unknown, found made later: whatever asks
// again (F9 on the carcass still on screen, or its badge read again, which
// its classified record would otherwise refuse as read) names the weighing
// found, prints the carcass's own labels once and marks it printed.
TEST_F(Pesagem, SaveFoundMadeLaterIsFinishedOnF9OrItsBadgeReadAgain)
{
    estacaoDeTeste();
    abre();
    for (const int n : { 1, 2 }) {
        const bool f9 = n == 1;
        SCOPED_TRACE(f9 ? "F9" : "badge read again");
        leSemDesfecho(n);
        EXPECT_EQ(impresso(), QString());
        mensagens.clear();
        if (f9)
            tela.tecla(Qt::Key_F9);
        else {
            w("EditCracha")->setFocus();
            le(cracha(n));
        }
        EXPECT_EQ(mensagens,
            QStringList { QStringLiteral("A conexão com o banco de dados foi perdida durante a gravação da carcaça de "
                                         "crachá %1; a carcaça foi procurada depois e está gravada com a pesagem %2.")
                              .arg(cracha(n))
                              .arg(5600000 + n) });
        EXPECT_TRUE(impresso().contains(cracha(n)));
        EXPECT_EQ(coluna(n, QStringLiteral("classificado || '/' || id_carcaca_pesagem || '/' || imprimiu")),
            QStringLiteral("1/%1/1").arg(5600000 + n));
    }
}

// A save left unknown at the end of a shift is found made when the screen
// opens the next morning: its record is yesterday's by then, and today's
// record of the same badge is another carcass. The labels printed are the
// found record's own (its sequence and weighing, on its own date), and so
// is "Última Etiqueta" after them; it alone is marked printed.
TEST_F(Pesagem, SaveFoundMadeOnALaterDayPrintsItsOwnRecordsLabels)
{
    estacaoDeTeste();
    abre();
    leSemDesfecho(1);
    LibExit();
    const qint64 propria = sequencia(1);
    db.admin(QStringLiteral(
        "UPDATE vanto_pec.registro_abate SET data_abate = current_date - 1 WHERE id_registro_abate = 5600001;"
        "INSERT INTO vanto_pec.registro_abate (id_registro_abate, codigo_empresa, data_abate, sequencia_abate, cracha,"
        " id_lote_abate, sexo, id_especie, ultimo_ponto_atualizado) SELECT 5600091, codigo_empresa, current_date,"
        " 990, cracha, id_lote_abate, sexo, id_especie, 'P1' FROM vanto_pec.registro_abate"
        " WHERE id_registro_abate = 5600001"));
    impresso();
    mensagens.clear();
    abre();
    EXPECT_EQ(mensagens,
        QStringList { QStringLiteral("A conexão com o banco de dados foi perdida durante a gravação da carcaça de "
                                     "crachá %1; a carcaça foi procurada depois e está gravada com a pesagem 5600001.")
                          .arg(cracha(1)) });
    const auto desta = [propria](const QString& etiquetas) {
        return etiquetas.contains(QStringLiteral("Seq.: %1^FS").arg(propria))
            && !etiquetas.contains(QStringLiteral("Seq.: 990"));
    };
    const QString etiquetas = impresso();
    EXPECT_TRUE(desta(etiquetas)) << etiquetas.toStdString();
    EXPECT_EQ(coluna(1, QStringLiteral("classificado || '/' || imprimiu")), "1/1");
    EXPECT_EQ(coluna(91, QStringLiteral("nvl(imprimiu, 0)")), "0");

    tela.clica(QStringLiteral("btnUltimaEtiqueta"));
    const QString ultima = impresso();
    EXPECT_TRUE(desta(ultima)) << ultima.toStdString();
}

// This station's COMMIT never reaches the server (its backend holds the
// record, then is undone), and another station then saves the same carcass
// on the same weighing. The look-up asks what became of this station's own
// transaction: not made, so the other station's save is neither reported
// nor printed here, and the next badge is read as usual.
TEST_F(Pesagem, AnotherStationsSaveOfTheCarcassIsNotTakenForThisOne)
{
    estacaoDeTeste();
    abre();
    leSemDesfecho(1, testkit::UnknownOutcome::NeverSent);
    db.admin(QStringLiteral("UPDATE vanto_pec.registro_abate SET id_carcaca_pesagem = 5600001, classificado = 1,"
                            " data_classificacao = sysdate(), usuario_classificacao = 'OUTRA'"
                            " WHERE id_registro_abate = 5600001"));
    QFile::remove(etiquetas);
    mensagens.clear();
    w("EditCracha")->setFocus();
    le(cracha(2));
    ASSERT_FALSE(mensagens.isEmpty());
    EXPECT_TRUE(mensagens.first().contains(QStringLiteral("a carcaça foi procurada depois e não foi gravada")))
        << mensagens.join('|').toStdString();
    const QString etiquetasImpressas = impresso();
    EXPECT_FALSE(etiquetasImpressas.contains(cracha(1))) << etiquetasImpressas.toStdString();
    EXPECT_TRUE(etiquetasImpressas.contains(cracha(2))) << etiquetasImpressas.toStdString();
    EXPECT_EQ(coluna(1, QStringLiteral("nvl(imprimiu, 0)")), "0");
    EXPECT_EQ(coluna(2, QStringLiteral("classificado || '/' || id_carcaca_pesagem")), "1/5600002");
}

// A workstation and scale terminals without a final-inspection group are
// one group.
TEST_F(Pesagem, WorkstationAndScalesWithoutGroupAreOneGroup)
{
    db.admin(
        QStringLiteral("UPDATE vanto_pcp.parametro_balanca SET terminal_dif = CASE estacao"
                       " WHEN 'BALANCA-T1' THEN 1 END WHERE estacao IN ('BALANCA01', 'BALANCA-T1', 'BALANCA-T2')"));
    auto c = db.connect();
    GravacaoPesagem g(*c, QDate::currentDate(), 1, QStringLiteral("BALANCA01"));
    EXPECT_EQ(g.grava(5600001, false, {}).idCarcacaPesagem.toLongLong(), 5600004);
}

// Eight stations save carcasses of one lot at once: every weighing is
// linked once at most, every carcass to its own.
TEST_F(Pesagem, EightConnectionsLinkEachWeighingOnce)
{
    db.admin(QStringLiteral(
        "INSERT INTO vanto_pcp.parametro_balanca (id_parametro_balanca, codigo_empresa, estacao, terminal_dif)"
        " VALUES (5698, 1, 'PESAGEM8', 0)"));
    db.admin(QStringLiteral(
        "INSERT INTO vanto_pec.registro_abate (id_registro_abate, codigo_empresa, data_abate, sequencia_abate,"
        " cracha, id_lote_abate, id_especie)"
        " SELECT 5600010 + n, 1, current_date, 1000 + n, 'C' || n, 4001, 1 FROM generate_series(1, 40) n"));
    db.admin(QStringLiteral(
        "INSERT INTO vanto_pec.carcaca_pesagem (id_carcaca_pesagem, id_lote_abate, id_especie_gado, peso1,"
        " nome_terminal) SELECT 5600010 + n, 4001, 1, 250, 'BALANCA-T1' FROM generate_series(1, 30) n"));
    std::vector<std::thread> estacoes;
    std::atomic<int> gravados { 0 }, semPesagem { 0 }, erros { 0 };
    for (int e = 0; e < 8; ++e)
        estacoes.emplace_back([&, e] {
            auto c = db.connect();
            GravacaoPesagem g(*c, QDate::currentDate(), 1, QStringLiteral("PESAGEM8"));
            for (int n = 1 + e; n <= 40; n += 8) {
                try {
                    const auto r = g.grava(5600010 + n, false, {});
                    if (r.situacao == ResultadoGravacao::Situacao::Gravado)
                        ++gravados;
                    else if (r.situacao == ResultadoGravacao::Situacao::SemPesagem)
                        ++semPesagem;
                } catch (const std::exception&) {
                    ++erros;
                }
            }
        });
    for (auto& t : estacoes)
        t.join();
    EXPECT_EQ(erros.load(), 0);
    // lot 101 had 3 weighings of the group before these 30
    EXPECT_EQ(gravados.load(), 33);
    EXPECT_EQ(semPesagem.load(), 7);
    EXPECT_EQ(valor(QStringLiteral("SELECT count(*) || '/' || count(DISTINCT id_carcaca_pesagem)"
                                   " FROM vanto_pec.registro_abate WHERE id_registro_abate BETWEEN 5600011 AND 5600050"
                                   " AND id_carcaca_pesagem IS NOT NULL")),
        "33/33");
}

// The backend ends at each statement of the save in turn: the record, its
// link and its occurrences are stored whole or not at all, and the next
// save of the same carcass works.
TEST_F(Pesagem, BackendEndedAtEachStatementLeavesAllOrNothing)
{
    auto conn = db.connect();
    GravacaoPesagem g(*conn, QDate::currentDate(), 1, QStringLiteral("BALANCA01"));
    const QVector<Ocorrencia> ocorrencias { { 5601, QStringLiteral("A"), QStringLiteral("HEMATOMA") },
        { 5602, QStringLiteral("B"), QStringLiteral("CONTUSAO") } };
    QStringList enviados;
    conn->setTrace([&](const QString& sql) { enviados << sql; });
    ASSERT_EQ(g.grava(5600001, false, ocorrencias).situacao, ResultadoGravacao::Situacao::Gravado);
    conn->setTrace({});
    const int total = int(enviados.size());
    ASSERT_GE(total, 8);
    const auto estado = [this](int n) {
        return coluna(n,
            QStringLiteral("nvl(classificado, 0) || '/' || coalesce(id_carcaca_pesagem::text, '-') || '/' ||"
                           " (SELECT count(*) FROM vanto_pec.registro_abate_ocorrencia o"
                           " WHERE o.id_registro_abate = registro_abate.id_registro_abate)"));
    };
    EXPECT_EQ(estado(1), "1/5600001/2");

    // one more weighing of lot 101's group for each attempt
    db.admin(QStringLiteral(
        "INSERT INTO vanto_pec.carcaca_pesagem (id_carcaca_pesagem, id_lote_abate, id_especie_gado, peso1,"
        " nome_terminal) SELECT 5600050 + n, 4001, 1, 250, 'BALANCA-T1' FROM generate_series(1, 40) n"));
    db.admin(QStringLiteral("INSERT INTO vanto_pec.registro_abate (id_registro_abate, codigo_empresa, data_abate,"
                            " sequencia_abate, cracha, id_lote_abate, id_especie)"
                            " VALUES (5600060, 1, current_date, 2000, 'MORTE', 4001, 1)"));
    for (int k = 0; k < total; ++k) {
        db.endBackendAtStatement(*conn, k);
        bool falhou = false;
        try {
            g.grava(5600060, false, ocorrencias);
        } catch (const std::exception&) {
            falhou = true;
        }
        db.endBackendAtStatement(*conn, -1);
        const QString e = coluna(60,
            QStringLiteral("nvl(classificado, 0) || '/' || (SELECT count(*) FROM vanto_pec.registro_abate_ocorrencia o"
                           " WHERE o.id_registro_abate = 5600060)"));
        if (falhou)
            EXPECT_EQ(e, "0/0") << "statement " << k << ": " << enviados.value(k).toStdString();
        else
            EXPECT_EQ(e, "1/2") << "statement " << k;
        if (e != QLatin1String("0/0")) {
            // put it back for the next attempt
            db.admin(
                QStringLiteral("DELETE FROM vanto_pec.registro_abate_ocorrencia WHERE id_registro_abate = 5600060;"
                               " UPDATE vanto_pec.registro_abate SET classificado = NULL, id_carcaca_pesagem = NULL,"
                               " data_classificacao = NULL WHERE id_registro_abate = 5600060"));
        }
    }
    db.expectEndedAtEach(total);
    // the connection works again
    EXPECT_EQ(g.grava(5600060, false, ocorrencias).situacao, ResultadoGravacao::Situacao::Gravado);
}

} // namespace pesagem
