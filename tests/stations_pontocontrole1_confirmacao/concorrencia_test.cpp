// Stations confirming at once never share a sequence, and a backend ended
// at any statement of the confirmation leaves the whole animal or none.
#include "ConfirmacaoFixture.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

using namespace confirmacao;

namespace {

TEST_F(ConfirmacaoFixture, FourConnectionsOfTheSameDayNeverShareASequence)
{
    constexpr int kEstacoes = 4, kAnimais = 15;
    std::atomic<int> falhas { 0 };
    std::atomic<int> prontas { 0 };
    std::vector<std::thread> estacoes;
    for (int e = 0; e < kEstacoes; ++e) {
        estacoes.emplace_back([&, e] {
            auto c = db.connect();
            PontoControle1Confirmacao confirmacao(*c, params);
            DadosConfirmacao d = dados(false);
            ++prontas;
            while (prontas < kEstacoes)
                std::this_thread::yield();
            for (int i = 0; i < kAnimais; ++i) {
                TRegistroAbate r = animal(0, QStringLiteral("E%1-%2").arg(e).arg(i));
                if (!confirmacao.grava(r, siglas, d).gravado)
                    ++falhas;
            }
        });
    }
    for (auto& t : estacoes)
        t.join();
    EXPECT_EQ(falhas.load(), 0);
    EXPECT_EQ(
        valor(QStringLiteral("SELECT count(*) || '/' || count(DISTINCT sequencia_abate) || '/' ||"
                             " min(sequencia_abate) || '/' || max(sequencia_abate) FROM vanto_pec.registro_abate"))
            .toStdString(),
        QStringLiteral("%1/%1/1/%1").arg(kEstacoes * kAnimais).toStdString());
}

// Every statement the confirmation sends is, in turn, the one at which the
// backend is ended. After each: the animal is whole or absent, the failure
// was reported, and the station confirms the next animal.
TEST_F(ConfirmacaoFixture, BackendEndedAtEachStatementLeavesAllOrNothing)
{
    PontoControle1Confirmacao confirmacao(*conn, params);
    auto prepara = [](int idDia, const char* brinco) {
        TRegistroAbate r = animal(idDia, QString::fromLatin1(brinco));
        r.anomalias.sexo.validar = r.anomalias.sexo.desclassificado = true;
        r.anomalias.idade.validar = r.anomalias.idade.desclassificado = true;
        return r;
    };
    // a clean run counts the statements of a save after the station's
    // first (which reads what a session reads once), as each round's is
    TRegistroAbate primeiro = prepara(4001, "105500001100101");
    ASSERT_TRUE(confirmacao.grava(primeiro, siglas, dados()).gravado);
    QStringList enviados;
    conn->setTrace([&](const QString& sql) { enviados << sql; });
    TRegistroAbate segundo = prepara(4002, "X");
    ASSERT_TRUE(confirmacao.grava(segundo, siglas, dados()).gravado);
    conn->setTrace({});
    const int total = enviados.size();
    ASSERT_GE(total, 10);

    // every animal with a document (4002..4010 in turn, each taken back
    // from the record that had it), so that every round sends the same
    // statements
    for (int k = 0; k < total; ++k) {
        const int doc = 4002 + k % 9;
        db.admin(QStringLiteral("UPDATE vanto_pec.registro_abate SET id_dia = NULL WHERE id_dia = %1").arg(doc));
        TRegistroAbate r = prepara(doc, "X");
        db.endBackendAtStatement(*conn, k);
        caixas.clear();
        const int antes = registros();
        const ResultadoGravacao res = confirmacao.grava(r, siglas, dados());
        conn->setTrace({});
        const int depois = registros();
        if (res.gravado) {
            // the statement was sent again on a new connection before any work
            EXPECT_EQ(depois, antes + 1) << "statement " << k;
        } else {
            EXPECT_EQ(depois, antes) << "statement " << k << ": " << enviados.value(k).toStdString();
            EXPECT_FALSE(res.advertencia.isEmpty()) << "statement " << k;
            EXPECT_TRUE(res.mensagemTecnica.startsWith(QStringLiteral("Mensagem Técnica: "))) << "statement " << k;
        }
        EXPECT_EQ(valor(QStringLiteral("SELECT count(*) FROM vanto_pec.historico_anomalia h WHERE NOT EXISTS"
                                       " (SELECT 1 FROM vanto_pec.registro_abate r"
                                       "   WHERE r.id_registro_abate = h.id_registro_abate)")),
            QStringLiteral("0"))
            << "statement " << k;
        EXPECT_EQ(valor(QStringLiteral("SELECT count(*) FROM vanto_pec.registro_abate r WHERE (SELECT count(*)"
                                       " FROM vanto_pec.historico_anomalia h WHERE h.id_registro_abate ="
                                       " r.id_registro_abate) <> 2")),
            QStringLiteral("0"))
            << "statement " << k;
        // the station works again at once
        TRegistroAbate seguinte = prepara(0, "X");
        seguinte.numeroBrinco = QStringLiteral("DEPOIS%1").arg(k);
        const ResultadoGravacao ok = confirmacao.grava(seguinte, siglas, dados());
        EXPECT_TRUE(ok.gravado) << "statement " << k << ": " << ok.mensagemTecnica.toStdString();
    }
    db.expectEndedAtEach(total);
    // sequences stayed unique and without holes
    EXPECT_EQ(valor(QStringLiteral("SELECT (count(*) = max(sequencia_abate) AND count(*) = count(DISTINCT"
                                   " sequencia_abate))::text FROM vanto_pec.registro_abate")),
        QStringLiteral("true"));
}

// Two stations confirm the same animal at once: the first is held just
// before the day's lock while the second runs to the end. The first then
// finds the document recorded and is refused; the database refuses a
// second record of a document on a date too.
TEST_F(ConfirmacaoFixture, SameAnimalConfirmedAtTwoStationsIsRecordedOnce)
{
    std::mutex m;
    std::condition_variable cv;
    bool parada = false, segue = false;
    ResultadoGravacao primeiro;
    std::thread estacao1([&] {
        auto c = db.connect();
        c->setTrace([&](const QString& sql) {
            if (!sql.contains(QLatin1String("bloqueia_sequencia_dia")))
                return;
            std::unique_lock l(m);
            parada = true;
            cv.notify_all();
            cv.wait(l, [&] { return segue; });
        });
        PontoControle1Confirmacao confirmacao(*c, params);
        TRegistroAbate r = animal(4001, QStringLiteral("105500001100101"));
        primeiro = confirmacao.grava(r, siglas, dados(false));
    });
    {
        std::unique_lock l(m);
        ASSERT_TRUE(cv.wait_for(l, std::chrono::seconds(10), [&] { return parada; }));
    }
    TRegistroAbate r = animal(4001, QStringLiteral("105500001100101"));
    const ResultadoGravacao segundo = grava(r, dados(false));
    {
        std::lock_guard l(m);
        segue = true;
    }
    cv.notify_all();
    estacao1.join();

    EXPECT_TRUE(segundo.gravado) << segundo.mensagemTecnica.toStdString();
    EXPECT_FALSE(primeiro.gravado);
    EXPECT_EQ(primeiro.aviso.mensagem, QStringLiteral("Atenção! Brinco já registrado na sequência 001"));
    EXPECT_EQ(valor(QStringLiteral("SELECT count(*) || '/' || min(sequencia_abate) FROM vanto_pec.registro_abate"
                                   " WHERE id_dia = 4001")),
        QStringLiteral("1/1"));
    // and the database itself refuses a second record of the document
    EXPECT_ANY_THROW(db.admin(QStringLiteral("INSERT INTO vanto_pec.registro_abate (id_registro_abate,"
                                             " codigo_empresa, data_abate, sequencia_abate, id_dia)"
                                             " VALUES (99001, 2, current_date, 1, 4001)")));
}

} // namespace
