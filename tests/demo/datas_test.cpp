// The freshly loaded demo holds nothing dated after its load: what follows
// a slaughter day (chambers closing and opening, quartering, shipping,
// billing) has happened when the demo opens. An expiry date
// ("data_validade") looks ahead by nature and is left out. The load's
// sessions date by the server's zone and by sysdate(), which keeps its own
// zone where the module's session set-up did not run: "now" is the later of
// the two clocks.
#include "Roteiro.h"

namespace roteiro {
namespace {

TEST_F(Roteiro, NadaDatadoDepoisDaCarga)
{
    // one count per date or time column of every table
    const QString contagens = db.adminValue(QStringLiteral(
        "SELECT string_agg(format('SELECT %L || '': '' || count(*) || '' até '' || max(%I) FROM %I.%I"
        " WHERE %I > greatest(localtimestamp, sysdate()) HAVING count(*) > 0',"
        " c.table_schema || '.' || c.table_name || '.' || c.column_name, c.column_name, c.table_schema,"
        " c.table_name, c.column_name), ' UNION ALL ')"
        " FROM information_schema.columns c"
        " JOIN information_schema.tables t ON t.table_schema = c.table_schema AND t.table_name = c.table_name"
        " WHERE t.table_type = 'BASE TABLE' AND c.table_schema NOT IN ('pg_catalog', 'information_schema')"
        " AND c.data_type IN ('date', 'timestamp without time zone', 'timestamp with time zone')"
        " AND c.column_name <> 'data_validade'"));
    ASSERT_FALSE(contagens.isEmpty());
    EXPECT_EQ(
        db.adminValue(
            QStringLiteral("SELECT coalesce(string_agg(x, E'\\n' ORDER BY x), '') FROM (%1) q (x)").arg(contagens)),
        QString());
}

} // namespace
} // namespace roteiro
