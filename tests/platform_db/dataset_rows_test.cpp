// A dataset's rows as the provider converts them: every value as the
// statement gives it, whether the rows come at once or packet by packet,
// with values repeated down a column or a few rows apart, nulls and empty
// texts among them.
#include "platform/db/ClientDataSet.h"
#include "platform/db/DataSetProvider.h"
#include "platform/db/Query.h"
#include "testkit/TestDatabase.h"

#include <gtest/gtest.h>

using namespace pistagem::db;

TEST(DataSetRows, EveryValueAsTheStatementGivesIt)
{
    testkit::TestDatabase db;
    auto conn = db.connect();
    const QString sql = QStringLiteral(
        "SELECT g AS id, CASE g % 4 WHEN 0 THEN NULL WHEN 1 THEN '' ELSE 'igual' END AS texto,\n"
        "       (g / 3)::numeric(4) AS n, timestamp '2026-03-01 08:00' + (g / 5) * interval '1 day' AS d,\n"
        "       CASE WHEN g % 2 = 0 THEN 'par' END AS alterna, (g % 3 = 0) AS b,\n"
        "       (ARRAY['um', 'dois', 'três'])[1 + g % 3] AS ciclo,\n"
        "       decode(CASE g % 3 WHEN 0 THEN '00ff' END, 'hex') AS bytes\n"
        "  FROM generate_series(1, 13) g ORDER BY g");
    Query reference(conn.get());
    reference.setSql(sql);
    reference.open();
    ASSERT_EQ(reference.recordCount(), 13);

    for (int packet : { 0, 4 }) {
        Query q(conn.get());
        q.setSql(sql);
        DataSetProvider dsp;
        dsp.SetDataSet(&q);
        ClientDataSet cds;
        cds.SetProvider(&dsp);
        cds.SetPacketRecords(packet);
        cds.AddField(QStringLiteral("SEL"), FieldType::Int32, FieldKind::Local);
        cds.Open();
        while (cds.GetNextPacket() > 0) { }
        ASSERT_EQ(cds.RecordCount(), 13) << packet;
        reference.first();
        for (cds.First(); !cds.Eof(); cds.Next(), reference.next()) {
            for (int c = 0; c < reference.fieldCount(); ++c) {
                const QVariant want = reference.field(c).value();
                const Field* f = cds.Fields(c);
                EXPECT_EQ(f->IsNull(), want.isNull()) << packet << " row " << reference.recNo() << " col " << c;
                EXPECT_EQ(f->Value(), want) << packet << " row " << reference.recNo() << " col " << c;
            }
            EXPECT_TRUE(cds.FieldByName(QStringLiteral("SEL"))->IsNull());
        }
        // A value shared with the row above changes in its own row only.
        cds.First();
        cds.Next(); // row 2: "igual", as row 3
        cds.Edit();
        cds.FieldByName(QStringLiteral("TEXTO"))->SetAsString(QStringLiteral("outro"));
        cds.FieldByName(QStringLiteral("SEL"))->SetAsInteger(1);
        cds.Post();
        cds.Next();
        EXPECT_EQ(cds.FieldByName(QStringLiteral("TEXTO"))->Value().toString(), QStringLiteral("igual"));
        EXPECT_TRUE(cds.FieldByName(QStringLiteral("SEL"))->IsNull());
    }
}
