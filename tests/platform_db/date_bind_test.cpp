#include "platform/base/Dates.h"
#include "platform/base/Locale.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "testkit/LocalZone.h"
#include "testkit/TestDatabase.h"

#include <gtest/gtest.h>

using namespace pistagem;
using namespace pistagem::db;

// A row stored for a day is found by the day whichever way the day is
// bound: as a QDate (the stations' and the reports' filters), as the day's
// midnight, in a list, and as the value read back from the row itself. A
// date typed into a dataset field is that day too.
TEST(DateBindTest, ARowOfTheDayIsFoundInEveryZone)
{
    testkit::TestDatabase db;
    auto conn = db.connect();
    Query setup(conn.get());
    setup.setSql(QStringLiteral("create temporary table dia (id numeric, data_abate oracle.date)"));
    setup.execSql();
    int id = 0;
    for (const testkit::ZoneDay& c : testkit::kZoneDays) {
        SCOPED_TRACE(QStringLiteral("%1 %2 (%3)").arg(c.zone, c.day.toString(Qt::ISODate), c.what).toStdString());
        testkit::LocalZone zone(c.zone);
        ++id;
        Query insert(conn.get());
        insert.setSql(QStringLiteral("insert into dia values (:id, cast(:dia as date))"));
        insert.param(QStringLiteral("id")).setAsInteger(id);
        insert.param(QStringLiteral("dia")).setAsString(c.day.toString(Qt::ISODate));
        insert.execSql();

        // clang-format off
        Query q(conn.get());
        q.setSql(QStringLiteral(R"(
            select count(*) from dia where id = :id and data_abate = :data)"));
        // clang-format on
        q.param(QStringLiteral("id")).setAsInteger(id);
        const auto found = [&](const char* how) {
            q.open();
            EXPECT_EQ(q.field(0).asInteger(), 1) << how;
        };
        q.param(QStringLiteral("data")).setValue(c.day);
        found("the day");
        q.param(QStringLiteral("data")).setAsDateTime(midnight(c.day));
        found("the day's midnight");

        Query back(conn.get());
        back.setSql(QStringLiteral("select data_abate from dia where id = :id"));
        back.param(QStringLiteral("id")).setAsInteger(id);
        back.open();
        const QVariant stored = back.value(QStringLiteral("DATA_ABATE"));
        EXPECT_EQ(stored.toDateTime().date(), c.day);
        EXPECT_EQ(displayText(stored), c.day.toString(QStringLiteral("dd/MM/yyyy")));
        q.param(QStringLiteral("data")).setValue(stored);
        found("the value read back");

        Query list(conn.get());
        list.setSql(QStringLiteral("select count(*) from dia where id = :id and data_abate = any(:datas)"));
        list.param(QStringLiteral("id")).setAsInteger(id);
        list.param(QStringLiteral("datas")).setValue(QVariantList { QVariant(c.day) });
        list.open();
        EXPECT_EQ(list.field(0).asInteger(), 1) << "a list of days";

        for (const QVariant& typed : { QVariant(c.day), QVariant(c.day.toString(QStringLiteral("dd/MM/yyyy"))) }) {
            q.param(QStringLiteral("data")).setValue(toFieldValue(typed, FieldType::DateTime));
            found("a date given to a dataset field");
        }
    }
}
