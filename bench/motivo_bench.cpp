// Saving a disqualification reason with its 60 rules (30 origins, 30
// destinations) from the detail form, 200 times, beside the floor: the same
// reason update and the same 60 upserts in one transaction straight through
// libpq.
//
// Needs the test cluster (PISTAGEM_TEST_PGHOST / PISTAGEM_TEST_PGPORT), as
// bench/run.sh starts it. Counters (per save, over the run's 200):
//   median_ms, p95_ms              "&Grava" of the detail, reason and rules
//   floor_median_ms, floor_p95_ms  the floor
//   ratio                          median / floor median
#include "LibpqFloor.h"
#include "classification/TF_MotivoDesclassificacao.h"
#include "classification/TF_MotivoDesclassificacaoDetalhe.h"
#include "platform/db/ClientDataSet.h"
#include "platform/ui/Prompter.h"
#include "shell/Exports.h"
#include "shell/TGlobal_Library.h"

#include <QApplication>
#include <QToolButton>
#include <algorithm>
#include <libpq-fe.h>
#include <vector>

using namespace pistagem;
namespace bench = pistagem::bench;

namespace {

// Saves per run; each one is timed once for the screen and once for the floor.
constexpr int kGravacoes = 200;

// Seeds 30 origins (type 'P', ids 1001 to 1030), 30 destinations (type 'D', ids 2001 to 2030) and
// reason 'BX', whose rules both sides save.
const char* const kCadastro = R"SQL(
INSERT INTO vanto_pec.destino_abate (id_destino_abate, sigla, descricao, tipo_destino, ativo, prioridade)
SELECT 1000 + g, 'P' || g, 'ORIGEM ' || g, 'P', 1, g FROM generate_series(1, 30) g;
INSERT INTO vanto_pec.destino_abate (id_destino_abate, sigla, descricao, tipo_destino, ativo, prioridade)
SELECT 2000 + g, 'D' || g, 'DESTINO ' || g, 'D', 1, g FROM generate_series(1, 30) g;
INSERT INTO vanto_pec.motivo_desclassificacao (sigla, descricao, ativo, codigo, interno)
  VALUES ('BX', 'BENCH', 1, 500, 0);
)SQL";

// One floor save: the reason's description and 60 upserts in one transaction. `n % 2` alternates
// the flag 0, 1, 0 as the screen does, so every upsert changes its row.
void piso(PGconn* c, int n)
{
    const QByteArray flag = QByteArray::number(n % 2);
    bench::floorExec(c, "BEGIN ISOLATION LEVEL READ COMMITTED");
    bench::floorExec(c, "UPDATE vanto_pec.motivo_desclassificacao SET descricao = $1 WHERE sigla = 'BX'",
        { "BENCH " + QByteArray::number(n) });
    // The origin rules also set the result to 'NE' on conflict; the destination rules below insert
    // it as NULL and leave it unchanged on conflict.
    for (int g = 1; g <= 30; ++g)
        bench::floorExec(c,
            "INSERT INTO vanto_pec.destino_abate_motivo (id_destino_abate_motivo, id_destino_abate,"
            " motivo_desclassificacao, desclassifica, desclassificacao_lote, resultado_classificacao)"
            " VALUES (nextval('vanto_pec.sq_destino_abate_motivo'), $1, 'BX', $2, 0, upper('NE'))"
            " ON CONFLICT (id_destino_abate, motivo_desclassificacao) DO UPDATE SET desclassifica ="
            " excluded.desclassifica, desclassificacao_lote = excluded.desclassificacao_lote,"
            " resultado_classificacao = excluded.resultado_classificacao",
            { QByteArray::number(1000 + g), flag });
    for (int g = 1; g <= 30; ++g)
        bench::floorExec(c,
            "INSERT INTO vanto_pec.destino_abate_motivo (id_destino_abate_motivo, id_destino_abate,"
            " motivo_desclassificacao, desclassifica, desclassificacao_lote, resultado_classificacao)"
            " VALUES (nextval('vanto_pec.sq_destino_abate_motivo'), $1, 'BX', $2, 0, NULL)"
            " ON CONFLICT (id_destino_abate, motivo_desclassificacao) DO UPDATE SET desclassifica ="
            " excluded.desclassifica, desclassificacao_lote = excluded.desclassificacao_lote",
            { QByteArray::number(2000 + g), flag });
    bench::floorExec(c, "COMMIT");
}

void GravaMotivoVsPiso(benchmark::State& state)
{
    // Static, so the seed is loaded once even if the benchmark function is entered again.
    static bench::DatabaseFixture amb { QString::fromUtf8(kCadastro) };
    DBSyncXE(nullptr, nullptr, amb.db.settingsText().toLocal8Bit().constData());
    PGconn* c = bench::floorConnection(amb.db);

    classification::TF_MotivoDesclassificacao lista;
    lista.formCreate();
    lista.show();
    int n = 0;
    std::vector<double> tela;
    // Runs inside each B_Altera click. It sets every rule's flag to `n % 2` and the list row's
    // description, times only the "&Grava" click and answers Accepted. Prompts for other widgets
    // get OK.
    ui::Prompter::setAnswerer([&](const ui::Prompt& p) -> int {
        auto* d = dynamic_cast<classification::TF_MotivoDesclassificacaoDetalhe*>(p.widget);
        if (!d)
            return ui::mrOk;
        d->show();
        // every rule changes, so that every upsert writes
        for (db::ClientDataSet* regras : { d->cdsProcedencia, d->cdsDestino })
            for (regras->First(); !regras->Eof(); regras->Next()) {
                regras->Edit();
                regras->FieldByName(QStringLiteral("DESCLASSIFICA"))->SetValue(n % 2);
                regras->Post();
            }
        // The description is written on the list's dataset row, not on the detail's.
        lista.Main_CDS->FieldByName(QStringLiteral("DESCRICAO"))->SetAsString(QStringLiteral("TELA %1").arg(n));
        const auto t0 = bench::Clock::now();
        d->B_Grava->click();
        tela.push_back(bench::msSince(t0));
        d->hide();
        return QDialog::Accepted;
    });
    // `tela` is filled by the answerer during each click, so it is cleared here and checked
    // against 200 at the end.
    for (auto _ : state) {
        std::vector<double> chao;
        tela.clear();
        // `n` grows with every save and is never reset, so the screen and the floor share one
        // alternating flag across iterations.
        for (int i = 0; i < kGravacoes; ++i, ++n) {
            // The row is located again before every click, so the detail always opens on 'BX'.
            lista.Main_CDS->Locate(QStringLiteral("SIGLA"), QStringLiteral("BX"));
            lista.B_Altera->click();
            const auto t0 = bench::Clock::now();
            piso(c, n);
            chao.push_back(bench::msSince(t0));
        }
        if (tela.size() != size_t(kGravacoes))
            state.SkipWithError("a save did not run");
        bench::setFloorCounters(state, tela, chao);
    }
    // Clears the answerer, since it captures `lista`, `n` and `tela` by reference and they end
    // with this function.
    ui::Prompter::setAnswerer({});
    PQfinish(c);
}
BENCHMARK(GravaMotivoVsPiso)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    return bench::runBenchmarks(argc, argv);
}
