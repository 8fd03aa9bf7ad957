// Stations storing corral readings at once: unique, contiguous sequences,
// one reading of one animal or of a lot's last head, and a backend ended
// at any statement of the confirmation leaves the reading whole or absent.
#include "CurralFixture.h"
#include "platform/db/Connection.h"
#include "stations/pontocurral/ConfirmacaoCurral.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

using namespace curral;
using pistagem::stations::pontocurral::ConfirmacaoCurral;
using pistagem::stations::pontocurral::ResultadoConfirmacao;
using pistagem::stations::pontocurral::TParametrosCurral;
using pistagem::stations::pontocurral::TRegistroCurral;

namespace {

class ConfirmacaoFixture : public Curral {
protected:
    void SetUp() override
    {
        Curral::SetUp();
        params.defaultCompany = 1;
        ontem = QDate::currentDate().addDays(-1);
    }
    void cabecas(int n)
    {
        db.admin(
            QStringLiteral("UPDATE vanto_pec.lote_abate_curral SET quantidade = %1 WHERE id_lote_abate_curral = 4004")
                .arg(n));
    }
    // An animal of lot 103: its document (0: none, the ear tag stands
    // alone and is flagged "B#D.I.A.").
    static TRegistroCurral animal(int idDia, const QString& brinco)
    {
        TRegistroCurral r;
        r.idLoteAbate = 4004;
        r.numeroBrinco = brinco;
        r.resultadoClassificacao = QStringLiteral("OK");
        r.anomalias.DIA.siglaMotivo = QStringLiteral("B#D.I.A.");
        r.anomalias.sexo.siglaMotivo = QStringLiteral("S#D.I.A.");
        if (idDia)
            r.DIA.idDIA = idDia;
        else
            r.anomalias.DIA.desclassificado = true;
        return r;
    }

    TParametrosCurral params;
    QDate ontem;
};

// Four threads each open their own connection and their own ConfirmacaoCurral. The prontas counter
// holds every thread in a yield loop until all four are connected, so their saves overlap instead
// of running one station after another.
TEST_F(ConfirmacaoFixture, FourConnectionsReadingOneLotNeverShareASequence)
{
    constexpr int kEstacoes = 4, kAnimais = 10;
    // With 4 × 10 = 40 heads, the lot has room for every reading, so no save is refused as a
    // sold-out lot and every refusal counted in falhas is a real failure.
    cabecas(kEstacoes * kAnimais);
    std::atomic<int> falhas { 0 }, prontas { 0 };
    std::vector<std::thread> estacoes;
    for (int e = 0; e < kEstacoes; ++e)
        estacoes.emplace_back([&, e] {
            auto c = db.connect();
            ConfirmacaoCurral confirmacao(*c, params);
            ++prontas;
            while (prontas < kEstacoes)
                std::this_thread::yield();
            for (int i = 0; i < kAnimais; ++i) {
                // The ear tags run E0-0 to E3-9, so they are all distinct and no save is refused
                // as already read. With no document, each reading writes exactly one finding row,
                // which is why the history count below must also be 40.
                TRegistroCurral r = animal(0, QStringLiteral("E%1-%2").arg(e).arg(i));
                if (!confirmacao.grava(r, ontem).gravado)
                    ++falhas;
            }
        });
    for (auto& t : estacoes)
        t.join();
    EXPECT_EQ(falhas.load(), 0);
    // The check folds count, distinct count, min and max into one string. "40/40/1/40" holds only
    // when the 40 sequences are exactly 1 to 40: no sequence is shared and none is skipped.
    EXPECT_EQ(valor(QStringLiteral("SELECT count(*) || '/' || count(DISTINCT sequencia) || '/' || min(sequencia)"
                                   " || '/' || max(sequencia) FROM vanto_pec.registro_curral")),
        QStringLiteral("%1/%1/1/%1").arg(kEstacoes * kAnimais));
    EXPECT_EQ(valor(QStringLiteral("SELECT count(*) FROM vanto_pec.historico_anomalia_curral")),
        QString::number(kEstacoes * kAnimais));
}

// The first station is held just before the date's lock while the second
// stores its reading; the first then finds it and stores nothing.
TEST_F(ConfirmacaoFixture, TwoStationsReadingOneAnimalOrTheLastHeadStoreOneReading)
{
    // Each case pairs the reading the held station tries with the one the free station stores,
    // plus the refusal text the held station must get.
    struct Caso {
        const char* nome;
        int cabecas;
        TRegistroCurral primeiro, segundo;
        const char* recusa;
    };
    // The first two cases are the same animal twice, once by document and once by an ear tag
    // alone. The third case is two different documents competing for a lot with a single head
    // left.
    const Caso casos[] = {
        { "one document", 8, animal(4031, QStringLiteral("305500001300301")),
            animal(4031, QStringLiteral("305500001300301")), "Brinco já foi lido" },
        { "one ear tag", 8, animal(0, QStringLiteral("SEMDOC")), animal(0, QStringLiteral("SEMDOC")),
            "Brinco já foi lido" },
        { "the last head", 1, animal(4032, QStringLiteral("305500001300302")),
            animal(4033, QStringLiteral("305500001300303")), "Lote Esgotado !" },
    };
    for (const Caso& c : casos) {
        // Every case starts with an empty table, so the free station's reading is always sequence
        // 1 and the case checks exactly one stored reading.
        db.admin(QStringLiteral("DELETE FROM vanto_pec.registro_curral"));
        cabecas(c.cabecas);
        std::mutex m;
        std::condition_variable cv;
        bool parada = false, segue = false;
        ResultadoConfirmacao primeiro;
        std::thread estacao1([&] {
            auto conn = db.connect();
            // The trace hook runs on the first station's own thread for each statement it sends.
            // On the statement naming bloqueia_leitura_dia, it raises parada for the main thread
            // and then blocks until the main thread sets segue.
            conn->setTrace([&](const QString& sql) {
                if (!sql.contains(QLatin1String("bloqueia_leitura_dia")))
                    return;
                std::unique_lock l(m);
                parada = true;
                cv.notify_all();
                cv.wait(l, [&] { return segue; });
            });
            TRegistroCurral r = c.primeiro;
            primeiro = ConfirmacaoCurral(*conn, params).grava(r, ontem);
        });
        {
            std::unique_lock l(m);
            // The 10-second bound makes a first station that never reaches the lock statement fail
            // the case instead of hanging the test.
            ASSERT_TRUE(cv.wait_for(l, std::chrono::seconds(10), [&] { return parada; })) << c.nome;
        }
        auto conn = db.connect();
        TRegistroCurral r = c.segundo;
        // This save runs on a separate connection while the first station is still held, so it
        // takes the date's lock uncontended and stores its reading.
        const ResultadoConfirmacao segundo = ConfirmacaoCurral(*conn, params).grava(r, ontem);
        {
            // segue is set under the mutex so that the predicate of the waiting hook cannot miss
            // it between its check and its wait.
            std::lock_guard l(m);
            segue = true;
        }
        cv.notify_all();
        estacao1.join();
        EXPECT_TRUE(segundo.gravado) << c.nome;
        EXPECT_EQ(r.sequenciaCurral.toInt(), 1) << c.nome;
        EXPECT_FALSE(primeiro.gravado) << c.nome;
        EXPECT_EQ(primeiro.mensagem, QString::fromUtf8(c.recusa)) << c.nome;
        // A refusal is an ordinary answer, not a failure, so it carries no warning. The backend
        // test relies on the opposite: every failed save must have a warning.
        EXPECT_TRUE(primeiro.advertencia.isEmpty()) << c.nome;
        EXPECT_EQ(leituras(), 1) << c.nome;
    }
    EXPECT_TRUE(caixas.isEmpty()) << "a refusal shows no box";
}

// Every statement the confirmation sends is, in turn, the one at which the
// backend is ended: the reading is stored with both its rows or not at all,
// the failure is shown, and the station stores the next reading.
TEST_F(ConfirmacaoFixture, BackendEndedAtEachStatementLeavesAllOrNothing)
{
    // One hundred heads keep the lot open through the traced save and the two saves of each round.
    cabecas(100);
    auto conn = db.connect();
    ConfirmacaoCurral confirmacao(*conn, params);
    // Flagging sex as disqualifying gives every stored reading exactly two finding rows, one for
    // the document and one for sex. The all-or-nothing check below counts on that number.
    auto prepara = [](const QString& brinco) {
        TRegistroCurral r = animal(0, brinco);
        r.anomalias.sexo.desclassificado = true;
        return r;
    };
    // a clean run counts the statements of a save after the station's
    // first (which reads what a session reads once), as each round's is
    TRegistroCurral primeiro = prepara(QStringLiteral("PRIMEIRO"));
    ASSERT_TRUE(confirmacao.grava(primeiro, ontem).gravado);
    QStringList enviados;
    conn->setTrace([&](const QString& sql) { enviados << sql; });
    TRegistroCurral segundo = prepara(QStringLiteral("SEGUNDO"));
    ASSERT_TRUE(confirmacao.grava(segundo, ontem).gravado);
    conn->setTrace({});
    // total is the number of statements in one ordinary save. Round k ends the backend at
    // statement k, so every statement of the save gets its turn.
    const int total = enviados.size();
    ASSERT_GE(total, 6);

    for (int k = 0; k < total; ++k) {
        TRegistroCurral r = prepara(QStringLiteral("A%1").arg(k));
        db.endBackendAtStatement(*conn, k);
        caixas.clear();
        const int antes = leituras();
        const ResultadoConfirmacao res = confirmacao.grava(r, ontem);
        conn->setTrace({});
        // The table must agree with the result: it grows by one exactly when gravado is set and
        // stays unchanged otherwise, whatever statement was cut.
        EXPECT_EQ(leituras(), antes + (res.gravado ? 1 : 0)) << "statement " << k;
        if (!res.gravado) {
            EXPECT_FALSE(res.advertencia.isEmpty()) << "statement " << k << ": " << enviados.value(k).toStdString();
        }
        // Any reading stored with a number of finding rows other than two would mean the reading
        // and its findings were split by the cut.
        EXPECT_EQ(valor(QStringLiteral("SELECT count(*) FROM vanto_pec.registro_curral r WHERE (SELECT count(*)"
                                       " FROM vanto_pec.historico_anomalia_curral h"
                                       " WHERE h.id_registro_curral = r.id_registro_curral) <> 2")),
            QStringLiteral("0"))
            << "statement " << k;
        // After each cut, the same ConfirmacaoCurral object must store the next animal, so the
        // station keeps working without being reopened.
        TRegistroCurral seguinte = prepara(QStringLiteral("DEPOIS%1").arg(k));
        EXPECT_TRUE(confirmacao.grava(seguinte, ontem).gravado) << "statement " << k;
    }
    db.expectEndedAtEach(total);
    // With count = max and every sequence distinct, the stored sequences are exactly 1 to n.
    // Failed saves may consume no number and leave no hole.
    EXPECT_EQ(valor(QStringLiteral("SELECT (count(*) = max(sequencia) AND count(*) = count(DISTINCT sequencia))::text"
                                   " FROM vanto_pec.registro_curral")),
        QStringLiteral("true"));
}

} // namespace
