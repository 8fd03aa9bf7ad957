// The report engine on 50,000 detail rows in two group levels with group
// sums and "page X of Y", from rows in memory: time to the page model and
// to a PDF file, pages per second and peak memory, side by side with
// fetching the same rows from the local server (the floor every report
// pays before the engine starts); and the page model with a legend
// sub-report in columns under every lot.
//
// The fetch needs the test cluster (PISTAGEM_TEST_PGHOST/PGPORT, as
// bench/run.sh or ctest start it); the table is made here, in a database of
// its own.
#include "platform/db/Query.h"
#include "platform/report/Engine.h"
#include "platform/report/PdfWriter.h"
#include "testkit/TestDatabase.h"

#include "BenchCommon.h"

#include <QDir>
#include <QGuiApplication>
#include <benchmark/benchmark.h>
#include <memory>
#include <sys/resource.h>

using namespace pistagem;
using namespace pistagem::report;

namespace {
// The three sizes drive both the in-memory rows and the server table, so they must change
// together. A row's chamber is i / kOuter + 1, its lot i / kInner + 1 and its sequence i % kInner
// + 1. For example, i = 5099 gives chamber 2, lot 51, sequence 100. Because kOuter is a multiple
// of kInner, a lot never spans two chambers.
constexpr int kRows = 50000;
constexpr int kOuter = 5000; // rows per chamber (10 chambers)
constexpr int kInner = 100; // rows per lot (500 lots)

// Sorting by chamber, lot and sequence reproduces the order rows() builds, so the fetched rows
// break into the same groups as the in-memory ones.
const char* kSelect = "select camara, lote, sequencia, banda, sisbov, peso, data_abate, status"
                      "  from vanto_teste.meia_carcaca_bench order by camara, lote, sequencia";

// On Linux, ru_maxrss is the process's high-water mark in kilobytes, so dividing by 1024 gives
// megabytes. It never falls, so a later benchmark reports at least the peak of the ones run before
// it.
double peakMb()
{
    rusage u {};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss / 1024.0;
}

// Every benchmark reports the same counters (the CSV output wants one set).
void setCounters(benchmark::State& state, double pages, double pdfMb, double rows)
{
    // The kIsRate counters divide pages × iterations (or rows × iterations) by the elapsed time,
    // giving per-second figures. Callers pass 0 for a quantity their benchmark does not produce.
    state.counters["pages"] = pages;
    state.counters["pages/s"] = benchmark::Counter(pages * state.iterations(), benchmark::Counter::kIsRate);
    state.counters["rows/s"] = benchmark::Counter(rows * state.iterations(), benchmark::Counter::kIsRate);
    state.counters["pdf_MB"] = pdfMb;
    state.counters["peak_MB"] = peakMb();
}

MemoryRows& rows()
{
    // The lambda runs once, on the first call, and every benchmark then shares its rows. Its cost
    // falls outside the timed loops because each benchmark calls rows() before its loop. For
    // example, i = 17 gives band "B" (odd), weight 120 + (629 % 1000) / 10 = 182.9, and "MERCADO
    // INTERNO" (17 % 17 == 0).
    static MemoryRows m = [] {
        MemoryRows r({ "CAMARA", "LOTE", "SEQUENCIA", "BANDA", "SISBOV", "PESO", "DATA_ABATE", "STATUS" });
        // Reserving once spares the 50,000 appends any reallocation.
        r.reserve(kRows);
        const QDateTime abate(QDate(2026, 12, 14), QTime(6, 0));
        for (int i = 0; i < kRows; ++i)
            r.append({ QVariant(i / kOuter + 1), QVariant(i / kInner + 1), QVariant(i % kInner + 1),
                QString(i % 2 ? "B" : "A"), QStringLiteral("105%1").arg(i, 12, 10, QLatin1Char('0')),
                QVariant(120.0 + (i * 37 % 1000) / 10.0), abate.addSecs(i * 7),
                QString(i % 17 ? "UE, HILTON, COTA 481" : "MERCADO INTERNO") });
        return r;
    }();
    return m;
}

// The report keeps only a pointer to data, so the rows must outlive it.
std::unique_ptr<Report> makeReport(MemoryRows& data)
{
    auto r = std::make_unique<Report>();
    r->name = QStringLiteral("ppMeiasCarcacas");
    r->data = &data;
    QFont small(QStringLiteral("Arial"), 8);
    r->pageHeader.height = 14;
    r->pageHeader.label("lblTitulo", QRectF(0, 0, 150, 7), "Registro de Meias Carcaças").font
        = QFont("Arial", 12, QFont::Bold);
    r->pageHeader.label("lblCodigo", QRectF(170, 0, 27, 7), "R10").align = Qt::AlignRight;
    r->pageHeader.line("linCab", QRectF(0, 12, 197.3, 0));
    r->pageFooter.height = 8;
    r->pageFooter.label("lblMaker", QRectF(0, 2, 60, 4), "MELQUIOR Software").font = small;
    r->pageFooter.sysVar("vtEmissao", QRectF(70, 2, 60, 4), SysVar::PrintDateTime, "Emissão: {date}").font = small;
    Element& pg
        = r->pageFooter.sysVar("vtPagina", QRectF(150, 2, 47.3, 4), SysVar::PageNoDesc, "Pag.: {page} de {pages}");
    pg.font = small;
    pg.align = Qt::AlignRight;

    Group& camara = r->addGroup("grpCamara", "CAMARA");
    // Each chamber starts a new page, and its count and sum calcs are tied to "grpCamara" by name.
    camara.newPage = true;
    camara.header.height = 7;
    camara.header.dbText("dbCamara", QRectF(0, 0, 80, 6), "CAMARA", "\"Câmara \"0").font
        = QFont("Arial", 10, QFont::Bold);
    camara.footer.height = 6;
    camara.footer.label("lblTotCamara", QRectF(0, 0, 60, 5), "Total da câmara").font = small;
    camara.footer.calc("cQtdeCamara", QRectF(100, 0, 20, 5), CalcKind::Count, QString(), "grpCamara", ",0").font
        = small;
    camara.footer.calc("cPesoCamara", QRectF(150, 0, 30, 5), CalcKind::Sum, "PESO", "grpCamara", "#,0.00;-#,0.00").font
        = small;

    Group& lote = r->addGroup("grpLote", "LOTE");
    lote.reprintHeader = true;
    lote.header.height = 5;
    lote.header.dbText("dbLote", QRectF(0, 0, 40, 5), "LOTE", "\"Lote \"0").font = small;
    lote.footer.height = 5;
    lote.footer.calc("cQtdeLote", QRectF(100, 0, 20, 5), CalcKind::Count, QString(), "grpLote", ",0").font = small;
    lote.footer.calc("cPesoLote", QRectF(150, 0, 30, 5), CalcKind::Sum, "PESO", "grpLote", "#,0.00;-#,0.00").font
        = small;

    r->detail.height = 4;
    const struct {
        const char* name;
        const char* field;
        double x, w;
        const char* mask;
    } cols[] = { { "dbSeq", "SEQUENCIA", 0, 12, "" }, { "dbBanda", "BANDA", 14, 8, "" },
        { "dbSisbov", "SISBOV", 24, 40, "" }, { "dbPeso", "PESO", 66, 20, "#,0.00;-#,0.00" },
        { "dbData", "DATA_ABATE", 90, 30, "dd/mm/yyyy hh:nn" }, { "dbStatus", "STATUS", 122, 75, "" } };
    // Every detail field gets the same small font and the band's 4-unit height, with x and width
    // taken from the table above.
    for (const auto& c : cols)
        r->detail.dbText(c.name, QRectF(c.x, 0, c.w, 4), c.field, c.mask).font = small;
    r->summary.height = 6;
    // Unlike the group footers' calcs, this sum is given no group name.
    r->summary.calc("cPesoTotal", QRectF(150, 0, 30, 5), CalcKind::Sum, "PESO", QString(), "#,0.00;-#,0.00");
    return r;
}

// The same report with a legend per lot: a sub-report in the lot footer,
// fed from the lot's own rows (every tenth half carcass) and printed in five
// columns under a column header.
struct WithLegends {
    // The child report points at legend, and the reopen lambda captures this. A WithLegends must
    // therefore stay where it was built, or both would refer to the old object.
    MemoryRows legend { QStringList { "SEQUENCIA", "SISBOV" } };
    std::unique_ptr<Report> report;
    explicit WithLegends(MemoryRows& data)
        : report(makeReport(data))
    {
        auto child = std::make_shared<Report>();
        child->name = QStringLiteral("ppLegenda");
        child->data = &legend;
        child->detail.columns = 5;
        child->detail.height = 4;
        QFont small(QStringLiteral("Arial"), 7);
        child->detail.dbText("dbLegSeq", QRectF(0, 0, 8, 4), "SEQUENCIA").font = small;
        child->detail.dbText("dbLegSisbov", QRectF(8, 0, 30, 4), "SISBOV").font = small;
        child->columnHeader.height = 4;
        child->columnHeader.label("lblLegSeq", QRectF(0, 0, 8, 4), "Seq.").font = small;
        child->columnHeader.label("lblLegSisbov", QRectF(8, 0, 30, 4), "SISBOV").font = small;
        Group& lote = *report->group("grpLote");
        // The lot footer grows from 5 to 10 so the sub-report fits at y = 5, under the count and
        // sum at y = 0.
        lote.footer.height = 10;
        Element& sub = lote.footer.subReport("srLegenda", QRectF(0, 5, 197.3, 5), child);
        // The footer's sub-report runs this for the lot being closed. Clearing first stops the
        // previous lot's entries from piling up. A 100-row lot yields indexes 0, 10, …, 90, so 10
        // legend entries are laid out in five columns.
        sub.reopen = [this](PrintContext& c) {
            legend.clear();
            const RowRange lot = c.groupRows(QStringLiteral("grpLote"));
            for (int i = 0; i < lot.count(); i += 10)
                legend.append({ lot.value(i, QStringLiteral("SEQUENCIA")), lot.value(i, QStringLiteral("SISBOV")) });
        };
    }
};

void BM_PageModelWithLegends(benchmark::State& state)
{
    MemoryRows& data = rows();
    WithLegends w(data);
    int pages = 0;
    for (auto _ : state) {
        // The page model is rebuilt every iteration, and only the last page count is kept.
        // DoNotOptimize keeps the document from being discarded unused.
        Document d = generate(*w.report);
        pages = d.pageCount();
        benchmark::DoNotOptimize(d);
    }
    setCounters(state, pages, 0, kRows);
}

void BM_PageModel(benchmark::State& state)
{
    MemoryRows& data = rows();
    auto report = makeReport(data);
    int pages = 0;
    for (auto _ : state) {
        Document d = generate(*report);
        pages = d.pageCount();
        benchmark::DoNotOptimize(d);
    }
    setCounters(state, pages, 0, kRows);
}

void BM_Pdf(benchmark::State& state)
{
    MemoryRows& data = rows();
    auto report = makeReport(data);
    // The document is generated once, outside the loop, so only writePdf is timed. Each iteration
    // overwrites the same file, and its size is read after the loop.
    const Document d = generate(*report);
    const QString path = QDir::tempPath() + "/report_bench.pdf";
    for (auto _ : state)
        writePdf(d, path);
    // Dividing by 1048576 turns bytes into megabytes. Rows is 0 because nothing is read while
    // timing.
    setCounters(state, d.pageCount(), QFileInfo(path).size() / 1048576.0, 0);
}

void BM_PageModelAndPdf(benchmark::State& state)
{
    MemoryRows& data = rows();
    auto report = makeReport(data);
    const QString path = QDir::tempPath() + "/report_bench.pdf";
    int pages = 0;
    for (auto _ : state) {
        const Document d = generate(*report);
        writePdf(d, path);
        pages = d.pageCount();
    }
    setCounters(state, pages, QFileInfo(path).size() / 1048576.0, kRows);
}

testkit::TestDatabase& database()
{
    // The database is built on first use and never deleted, so it lives until the process exits.
    static testkit::TestDatabase* db = [] {
        auto* d = new testkit::TestDatabase();
        // The table mirrors rows(): g runs 0 to kRows − 1 like i, and every column uses the same
        // formulas. SQL modulo is written as %% and turned back into % only after the three arg
        // calls, so those calls never take it for a place marker.
        d->admin(QStringLiteral(
            "create schema if not exists vanto_teste;"
            " create table vanto_teste.meia_carcaca_bench as"
            " select (g / %2 + 1)::numeric(4) camara, (g / %3 + 1)::numeric(6) lote, (g %% %3 + 1)::numeric(6) "
            "sequencia,"
            "        case when g %% 2 = 1 then 'B' else 'A' end::varchar(1) banda,"
            "        ('105' || lpad(g::text, 12, '0'))::varchar(20) sisbov,"
            "        (120 + (g * 37 %% 1000) / 10.0)::numeric(10,2) peso,"
            "        (timestamp '2026-12-14 06:00' + g * interval '7 seconds')::oracle.date data_abate,"
            "        case when g %% 17 = 0 then 'MERCADO INTERNO' else 'UE, HILTON, COTA 481' end::varchar(100) status"
            "   from generate_series(0, %1 - 1) g;"
            " analyze vanto_teste.meia_carcaca_bench;"
            " grant usage on schema vanto_teste to vanto_user;"
            " grant select on vanto_teste.meia_carcaca_bench to vanto_user")
                     .arg(kRows)
                     .arg(kOuter)
                     .arg(kInner)
                     .replace(QStringLiteral("%%"), QStringLiteral("%")));
        return d;
    }();
    return *db;
}

// The floor: the same rows fetched by the module's Query and every value read.
void BM_FetchFromServer(benchmark::State& state)
{
    // Returning before the loop after SkipWithError records the benchmark as skipped with this
    // message instead of timing anything.
    if (qEnvironmentVariableIsEmpty("PISTAGEM_TEST_PGHOST")) {
        state.SkipWithError("no test cluster (PISTAGEM_TEST_PGHOST)");
        return;
    }
    // The connection is made once, outside the loop, so only opening and reading the query is
    // timed.
    auto conn = database().connect();
    for (auto _ : state) {
        db::Query q(conn.get());
        q.setSql(QString::fromLatin1(kSelect));
        q.open();
        int n = 0;
        for (q.first(); !q.eof(); q.next()) {
            // Each value is passed through DoNotOptimize so its conversion to QVariant cannot be
            // dropped. A row count other than kRows marks the run as errored instead of throwing.
            for (int c = 0; c < q.fieldCount(); ++c)
                benchmark::DoNotOptimize(q.field(c).value());
            ++n;
        }
        if (n != kRows)
            state.SkipWithError("wrong row count");
    }
    // Pages and PDF size are 0 because this benchmark builds no page model.
    setCounters(state, 0, 0, kRows);
}

// The page model straight from the fetched query, through the row-source adapter.
void BM_FetchAndPageModel(benchmark::State& state)
{
    if (qEnvironmentVariableIsEmpty("PISTAGEM_TEST_PGHOST")) {
        state.SkipWithError("no test cluster (PISTAGEM_TEST_PGHOST)");
        return;
    }
    auto conn = database().connect();
    int pages = 0;
    for (auto _ : state) {
        db::Query q(conn.get());
        q.setSql(QString::fromLatin1(kSelect));
        q.open();
        // The adapter reads the open query as the report's row source, so q must stay open until
        // generate returns. makeReport takes a MemoryRows reference, so an empty one is passed and
        // then replaced by the adapter. Building the report inside the loop puts its construction
        // in the timing.
        DataSetRows<db::Query> source(q);
        MemoryRows unused;
        auto report = makeReport(unused);
        report->data = &source;
        pages = generate(*report).pageCount();
    }
    setCounters(state, pages, 0, kRows);
}

} // namespace

// Registration order is run order. MinTime(2) keeps each benchmark running for at least two
// seconds before reporting.
BENCHMARK(BM_PageModel)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_PageModelWithLegends)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_Pdf)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_PageModelAndPdf)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_FetchFromServer)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_FetchAndPageModel)->Unit(benchmark::kMillisecond)->MinTime(2);

int main(int argc, char** argv)
{
    // The platform is chosen when QGuiApplication is constructed, so the variable must be set
    // first. With offscreen, fonts and PDF output work without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    return bench::runBenchmarks(argc, argv);
}
