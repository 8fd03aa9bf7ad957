// The report engine fed by the module's Query and client dataset through
// the row-source adapters: same page model as from rows in memory.
#include "testkit/TestDatabase.h"

#include "platform/db/ClientDataSet.h"
#include "platform/db/DataSetProvider.h"
#include "platform/db/Query.h"
#include "platform/report/Engine.h"

#include <gtest/gtest.h>

using namespace pistagem;
using namespace pistagem::report;

namespace {

// The layout is one group on ATIVO: its header prints the value, and its footer counts the rows
// under grpAtivo. The detail band prints each SIGLA. Every report below gets this same layout, so
// only the row source differs.
void layout(Report& r)
{
    Group& g = r.addGroup(QStringLiteral("grpAtivo"), QStringLiteral("ATIVO"));
    g.header.height = 5;
    g.header.dbText(QStringLiteral("dbAtivo"), QRectF(0, 0, 20, 5), QStringLiteral("ATIVO"));
    g.footer.height = 5;
    g.footer.calc(QStringLiteral("qtde"), QRectF(0, 0, 20, 5), CalcKind::Count, QString(), QStringLiteral("grpAtivo"));
    r.detail.height = 5;
    r.detail.dbText(QStringLiteral("dbSigla"), QRectF(0, 0, 20, 5), QStringLiteral("SIGLA"));
}

// COALESCE puts a null ATIVO into group 1. Ordering by ATIVO and then SIGLA keeps each group's
// rows together, which a group break on ATIVO needs.
const char* kSql = "SELECT COALESCE(ATIVO, 1) AS ATIVO, SIGLA FROM VANTO_PEC.MOTIVO_DESCLASSIFICACAO ORDER BY 1, 2";

TEST(RowSources, QueryClientDataSetAndMemoryGiveTheSamePages)
{
    testkit::TestDatabase db;
    auto conn = db.connect();
    db::Query q(conn.get());
    q.setSql(QString::fromLatin1(kSql));
    q.open();
    Report fromQuery;
    layout(fromQuery);
    DataSetRows<db::Query> qrows(q);
    fromQuery.data = &qrows;
    const QStringList expected = generate(fromQuery).dump();
    // The expected count is 2 * 2 + 4 = 8 lines: two ATIVO groups, each with a header and a
    // footer, plus four detail rows.
    EXPECT_EQ(expected.size(), 2 * 2 + 4); // two groups (header, footer) and four reasons

    MemoryRows mem({ QStringLiteral("ATIVO"), QStringLiteral("SIGLA") });
    // q.first() rewinds the query, which the first report has already walked. The rows are then
    // copied into memory in the same order.
    for (q.first(); !q.eof(); q.next())
        mem.append({ q.value(QStringLiteral("ATIVO")), q.value(QStringLiteral("SIGLA")) });
    Report fromMemory;
    layout(fromMemory);
    fromMemory.data = &mem;
    EXPECT_EQ(generate(fromMemory).dump(), expected);

    // Here the rows reach the client dataset from a second query through a provider. The test
    // itself never opens that query.
    db::Query q2(conn.get());
    q2.setSql(QString::fromLatin1(kSql));
    db::DataSetProvider provider;
    provider.SetDataSet(&q2);
    db::ClientDataSet cds;
    cds.SetProvider(&provider);
    cds.Open();
    Report fromCds;
    layout(fromCds);
    ClientDataSetRows<db::ClientDataSet> crows(cds);
    fromCds.data = &crows;
    EXPECT_EQ(generate(fromCds).dump(), expected);
}

} // namespace
