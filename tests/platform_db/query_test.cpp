/*
 * Exercises Query and Connection against a live test database: how server column types become
 * field types and values, how named parameters bind, how server errors reach the caller as DbError
 * with their SQLSTATE, and what the connection does when its server process is killed inside or
 * outside a transaction. Each test gets a fresh TestDatabase and one connection from the fixture.
 * Some tests open a second connection, or use the database's admin access to act behind the
 * connection's back.
 */
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "testkit/TestDatabase.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <thread>

using namespace pistagem::db;

class QueryTest : public ::testing::Test {
protected:
    testkit::TestDatabase db;
    // db is declared before conn, so it is built first and conn can be made from it; members are
    // destroyed in reverse order, so the connection goes before the database.
    std::unique_ptr<Connection> conn = db.connect();
};

TEST_F(QueryTest, FieldTypesFollowTheConnectionRules)
{
    Query q(conn.get());
    q.setSql(QStringLiteral(
        "select 1::numeric(2) a, 1::numeric(4) b, 1::numeric(8) c, 1::numeric(10) d, 1.5::numeric(10,2) e,\n"
        "       sysdate() f, 'x'::varchar(10) g, 1::int8 h, null::numeric(4) i, 'y'::oracle.varchar2(5) j"));
    q.open();
    // The rule follows the precision: numeric(2) gives Int8, numeric(4) Int16, numeric(8) Int32
    // and numeric(10) Bcd, while a scale (column e) makes it Float. A null keeps its column's type
    // (i is Int16), and the varchar2 domain reads as String.
    const FieldType expected[]
        = { FieldType::Int8, FieldType::Int16, FieldType::Int32, FieldType::Bcd, FieldType::Float, FieldType::DateTime,
              FieldType::String, FieldType::Int64, FieldType::Int16, FieldType::String };
    ASSERT_EQ(q.fieldCount(), 10);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(q.fieldDefs()[i].type, expected[i]) << i;
    // A varchar field carries its declared length as its size.
    EXPECT_EQ(q.fieldDefs()[6].size, 10);
    // Lookup by name ignores case: "E" and "a" find the upper-cased E and A.
    EXPECT_EQ(q.value("E").toDouble(), 1.5);
    EXPECT_EQ(q.value("a").metaType().id(), QMetaType::SChar);
    // The Int8 value is held as a signed char, yet asString must give the digit "1" and not the
    // character with code 1.
    EXPECT_EQ(q.fieldByName("a").asString(), "1"); // a number, not a character
    EXPECT_TRUE(q.fieldByName("i").isNull());
    EXPECT_EQ(q.value("J").toString(), "y");
}

TEST_F(QueryTest, FieldNamesUpperCaseAndDuplicatesRenamed)
{
    Query q(conn.get());
    q.setSql(QStringLiteral("select 1 x1, 2 x1, 3 x1, 4 \"Data\""));
    q.open();
    QStringList names;
    for (const auto& f : q.fieldDefs())
        names << f.name;
    // Unquoted names are upper-cased, and a quoted name keeps its case. Repeats get _1, _2 in the
    // order they appear.
    EXPECT_EQ(names, (QStringList { "X1", "X1_1", "X1_2", "Data" }));
}

// Numbers as the server writes them, at the edges of each field type, read
// back to the same value; text the server never writes reads as it always
// did (blanks and a sign accepted, a fraction in an integer field is 0).
TEST_F(QueryTest, NumbersReadBackAtTheEdgesOfTheirTypes)
{
    Query q(conn.get());
    q.setSql(QStringLiteral(
        "select (-99)::numeric(2) a, (-32768)::int2 b, (-2147483648)::int4 c, 99999999::numeric(8) d,\n"
        "       (-9223372036854775808)::int8 e, 9223372036854775807::int8 f, 0.10::numeric(12,2) g,\n"
        "       (-0.001)::numeric(10,3) h, 123456789012345678901234567890::numeric i, 'NaN'::numeric j,\n"
        "       '-Infinity'::float8 k, 1e300::float8 l, 4.9e-324::float8 m, '-0'::float8 n, 1e-7::float4 o"));
    q.open();
    EXPECT_EQ(q.value("a"), QVariant::fromValue<qint8>(-99));
    EXPECT_EQ(q.value("b"), QVariant::fromValue<qint16>(-32768));
    // Written as -2147483647 - 1 because the literal 2147483648 does not fit an int, so
    // -2147483648 would not have type int.
    EXPECT_EQ(q.value("c"), QVariant(int(-2147483647 - 1)));
    EXPECT_EQ(q.value("d"), QVariant(99999999));
    EXPECT_EQ(q.value("e"), QVariant(std::numeric_limits<qlonglong>::min()));
    EXPECT_EQ(q.value("f"), QVariant(std::numeric_limits<qlonglong>::max()));
    EXPECT_EQ(q.value("g").toDouble(), 0.1);
    EXPECT_EQ(q.value("h").toDouble(), -0.001);
    // An unconstrained numeric wider than any integer type is read as the nearest double.
    EXPECT_EQ(q.value("i").toDouble(), 123456789012345678901234567890.0);
    EXPECT_TRUE(std::isnan(q.value("j").toDouble()));
    EXPECT_EQ(q.value("k").toDouble(), -std::numeric_limits<double>::infinity());
    EXPECT_EQ(q.value("l").toDouble(), 1e300);
    EXPECT_EQ(q.value("m").toDouble(), 4.9e-324);
    // -0.0 compares equal to 0.0, so only its sign bit shows that the negative zero survived.
    EXPECT_TRUE(std::signbit(q.value("n").toDouble()));
    EXPECT_EQ(q.value("o").toDouble(), 1e-7);

    // Hand-made field definitions let convertText be given text the server itself never writes.
    FieldDef inteiro, real;
    inteiro.type = FieldType::Int32;
    real.type = FieldType::Float;
    const struct {
        const char* text;
        const FieldDef& field;
        double value;
    } others[] = { { " 7", inteiro, 7 }, { "+5", inteiro, 5 }, { "1.5", inteiro, 0 }, { "99999999999", inteiro, 0 },
        { "+2.5", real, 2.5 }, { " 3.25 ", real, 3.25 } };
    // A fraction or an overflowing value in an integer field gives 0 ("1.5" and "99999999999");
    // leading blanks and a plus sign are accepted, and a float field also accepts trailing blanks.
    for (const auto& o : others)
        EXPECT_EQ(convertText(o.text, int(qstrlen(o.text)), o.field).toDouble(), o.value) << o.text;
}

TEST_F(QueryTest, ParametersBindWithTheirTypesAndEmptyTextIsNull)
{
    Query q(conn.get());
    // :n appears twice and both uses take the one bound value.
    q.sql() << "select :n + 1 as n, :s as s, :d as d, :e is null as e,"
            << "       coalesce(:n, 0) + :f as f";
    // Parameter names match without regard to case: "N" binds :n.
    q.param("N").setAsInteger(41);
    // The quote and the LIKE wildcards travel as a value, so they come back unchanged.
    q.param("s").setAsString(QStringLiteral("O'Brien %_"));
    q.param("d").setAsDateTime(QDateTime(QDate(2026, 12, 14), QTime(10, 30)));
    // An empty string binds as NULL, so ":e is null" is true.
    q.param("e").setAsString(QString());
    q.param("f").setAsFloat(0.5);
    q.open();
    EXPECT_EQ(q.value("n").toInt(), 42);
    EXPECT_EQ(q.value("s").toString(), "O'Brien %_");
    EXPECT_EQ(q.value("d").toDateTime(), QDateTime(QDate(2026, 12, 14), QTime(10, 30)));
    EXPECT_TRUE(q.value("e").toBool());
    // coalesce(41, 0) + 0.5 = 41.5.
    EXPECT_DOUBLE_EQ(q.value("f").toDouble(), 41.5);
}

TEST_F(QueryTest, ServerErrorsCarryMessageAndState)
{
    Query q(conn.get());
    q.setSql(QStringLiteral("select * from vanto.nao_existe"));
    try {
        q.open();
        FAIL() << "expected an error";
    } catch (const DbError& e) {
        // 42P01 is PostgreSQL's state for an undefined table, and the message names the missing
        // relation.
        EXPECT_EQ(e.sqlState(), "42P01");
        EXPECT_TRUE(e.message().contains("nao_existe"));
    }
}

TEST_F(QueryTest, RowsAffectedAndTransactions)
{
    Query q(conn.get());
    q.setSql(QStringLiteral("insert into vanto.direito_usuario (usuario) values ('A'), ('B')"));
    EXPECT_EQ(q.execSql(), 2);
    conn->startTransaction();
    q.setSql(QStringLiteral("delete from vanto.direito_usuario"));
    EXPECT_EQ(q.execSql(), 2);
    // The rollback restores both deleted rows, so the count is still 2.
    conn->rollback();
    q.setSql(QStringLiteral("select count(*) from vanto.direito_usuario"));
    q.open();
    EXPECT_EQ(q.field(0).asInteger(), 2);
}

TEST_F(QueryTest, BrokenConnectionReconnectsOutsideATransaction)
{
    int setups = 0;
    // The callback is set after the first connect, so it runs only on the reconnect; setups == 1
    // shows it ran exactly once, and current_user shows its SET ROLE took effect in the new
    // session.
    conn->setAfterConnect([&](Connection& c) {
        ++setups;
        c.executeDirect(QStringLiteral("SET ROLE vanto_user"));
    });
    const int pid = conn->serverProcessId();
    db.terminateBackend(pid);
    Query q(conn.get());
    q.setSql(QStringLiteral("select current_user u"));
    q.open();
    EXPECT_EQ(q.value("u").toString(), "vanto_user");
    EXPECT_NE(conn->serverProcessId(), pid);
    EXPECT_EQ(setups, 1);
}

TEST_F(QueryTest, BrokenConnectionInsideATransactionFailsIt)
{
    conn->startTransaction();
    Query q(conn.get());
    q.setSql(QStringLiteral("insert into vanto.direito_usuario (usuario) values ('T')"));
    q.execSql();
    db.terminateBackend(conn->serverProcessId());
    try {
        q.execSql();
        FAIL() << "expected the transaction to fail";
    } catch (const DbError& e) {
        // The loss is reported as a lost connection whose message says the transaction was undone.
        EXPECT_TRUE(e.connectionLost());
        EXPECT_TRUE(e.message().contains("transação foi desfeita"));
    }
    // After the failure the connection is out of the transaction, so the next open may reconnect.
    EXPECT_FALSE(conn->inTransaction());
    q.setSql(QStringLiteral("select count(*) from vanto.direito_usuario"));
    q.open(); // reconnects
    // The insert made before the kill was never committed.
    EXPECT_EQ(q.field(0).asInteger(), 0);
}

TEST_F(QueryTest, ClausulaInIsPrivateToTheSession)
{
    auto other = db.connect();
    Query a(conn.get()), b(other.get());
    a.setSql(QStringLiteral("insert into vanto.clausula_in (chave, numero) values (5, 1)"));
    a.execSql();
    b.setSql(QStringLiteral("select count(*) from vanto.clausula_in where chave = 5"));
    b.open();
    // The other session does not see the row the first inserted into clausula_in; the inserting
    // session does.
    EXPECT_EQ(b.field(0).asInteger(), 0);
    a.setSql(QStringLiteral("select count(*) from vanto.clausula_in where chave = 5"));
    a.open();
    EXPECT_EQ(a.field(0).asInteger(), 1);
}

TEST_F(QueryTest, AStatementKilledWhileRunningIsNotSentAgain)
{
    // The function takes a number from a sequence (which no rollback gives
    // back) and then waits for a lock that another session holds; the
    // statement is killed while it waits.
    db.admin(QStringLiteral("CREATE SEQUENCE vanto.killed_seq; GRANT USAGE ON SEQUENCE vanto.killed_seq TO vanto_user;"
                            " CREATE FUNCTION vanto.killed_f() RETURNS bigint LANGUAGE plpgsql AS $$"
                            " DECLARE v bigint; BEGIN v := nextval('vanto.killed_seq');"
                            " PERFORM pg_advisory_xact_lock(4242); RETURN v; END $$"));
    // This holder transaction takes advisory lock 4242, so killed_f blocks after its nextval.
    auto holder = db.connect();
    holder->startTransaction();
    holder->executeDirect(QStringLiteral("SELECT pg_advisory_xact_lock(4242)"));
    const int pid = conn->serverProcessId();
    // The thread polls up to 3000 times, 10 ms apart (about 30 s), until the backend waits on a
    // Lock, and then kills it. It kills it after the limit too.
    std::thread killer([&] {
        for (int i = 0; i < 3000; ++i) {
            if (db.adminValue(QStringLiteral("SELECT count(*) FROM pg_stat_activity"
                                             " WHERE pid = %1 AND wait_event_type = 'Lock'")
                                  .arg(pid))
                == QLatin1String("1"))
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        db.terminateBackend(pid);
        // Releasing the lock means a resent statement would finish and draw a second sequence
        // value.
        holder->rollback(); // a statement sent again would now run to its end
    });
    Query q(conn.get());
    q.setSql(QStringLiteral("select vanto.killed_f() v"));
    bool failed = false;
    try {
        q.open();
    } catch (const DbError& e) {
        failed = true;
        EXPECT_TRUE(e.connectionLost());
        // 08007 is the standard state for a transaction whose outcome is unknown; the message says
        // it is not known whether the statement ran.
        EXPECT_EQ(e.sqlState(), "08007");
        EXPECT_TRUE(e.message().contains("não se sabe se ele foi executado")) << e.message().toStdString();
    }
    killer.join();
    EXPECT_TRUE(failed) << "the caller saw success";
    // last_value 1 proves nextval ran once, so the killed statement was not sent again.
    EXPECT_EQ(db.adminValue(QStringLiteral("SELECT last_value FROM vanto.killed_seq")), "1");
    // the next statement reconnects and works
    q.open();
    // The fresh run draws the second value.
    EXPECT_EQ(q.value("v").toLongLong(), 2);
    EXPECT_NE(conn->serverProcessId(), pid);
}

// The user sees the server's message with its SQLSTATE; a message the
// system's own functions raise is shown as it stands.
TEST_F(QueryTest, ServerErrorsKeepTheirState)
{
    const struct {
        const char* setup;
        const char* sql;
        const char* state;
        const char* text;
    } cases[] = {
        { "set statement_timeout = 0", "select 1/0", "22012", "division by zero (SQLSTATE 22012)" },
        { "set statement_timeout = 0", "select * from vanto.nao_existe", "42P01",
            "relation \"vanto.nao_existe\" does not exist (SQLSTATE 42P01)" },
        { "set statement_timeout = 1", "select pg_sleep(10)", "57014",
            "canceling statement due to statement timeout (SQLSTATE 57014)" },
        { "set statement_timeout = 0", "do $$begin raise exception 'Lote % já encerrado.', 7; end$$", "P0001",
            "Lote 7 já encerrado." },
    };
    for (const auto& c : cases) {
        // statement_timeout is set before each case; the third sets 1 ms, so pg_sleep(10) is
        // cancelled with 57014.
        conn->executeDirect(QString::fromUtf8(c.setup));
        try {
            conn->executeDirect(QString::fromUtf8(c.sql));
            ADD_FAILURE() << c.sql;
        } catch (const DbError& e) {
            EXPECT_EQ(e.sqlState(), c.state) << c.sql;
            EXPECT_EQ(e.message().toStdString(), c.text) << c.sql;
            // None of these errors may be taken for a lost connection.
            EXPECT_FALSE(e.connectionLost()) << c.sql;
        }
    }
    conn->executeDirect(QStringLiteral("set statement_timeout = 0"));
}

TEST_F(QueryTest, TextIsStoredAsItIsOrRefused)
{
    // PostgreSQL text holds no NUL: a value or a statement with one is
    // refused before anything is sent, never cut short; everything else
    // comes back as it went.
    db.admin(QStringLiteral("CREATE TABLE vanto.texto_t (v text); GRANT ALL ON vanto.texto_t TO vanto_user"));
    const struct {
        QString value;
        bool refused;
    } cases[] = {
        { QStringLiteral("plain"), false },
        { QString(QChar(0xFEFF)) + QStringLiteral("bom first"), false },
        { QString(QChar(0xFEFF)) + QChar(0xFEFF), false },
        { QStringLiteral("mid") + QChar(0xFEFF), false },
        { QStringLiteral("ç ß İ 😀"), false },
        { QStringLiteral("a") + QChar(0) + QStringLiteral("b"), true },
        { QString(QChar(0)), true },
        { QStringLiteral("half ") + QChar(0xD800) + QStringLiteral(" pair"), true },
        { QString(QChar(0xDC00)), true },
    };
    for (const auto& c : cases) {
        // Failures show the value as UTF-8 hex, since a NUL, a BOM or a lone surrogate prints
        // unreadably.
        const std::string shown = c.value.toUtf8().toHex().toStdString();
        // Each case starts from an empty table, so a refused insert can be checked to have stored
        // nothing.
        conn->executeDirect(QStringLiteral("delete from vanto.texto_t"));
        Query ins(conn.get());
        ins.setSql(QStringLiteral("insert into vanto.texto_t values (:v)"));
        ins.param("v").setAsString(c.value);
        if (c.refused) {
            try {
                ins.execSql();
                ADD_FAILURE() << "stored " << shown;
            } catch (const DbError& e) {
                // 22021 is PostgreSQL's state for a character not in the encoding. The message
                // names parameter 1, the only one.
                EXPECT_EQ(e.sqlState(), "22021") << shown;
                EXPECT_TRUE(e.message().contains("parâmetro 1")) << e.message().toStdString();
            }
            EXPECT_EQ(db.adminValue(QStringLiteral("select count(*) from vanto.texto_t")), "0") << shown;
            continue;
        }
        ins.execSql();
        Query sel(conn.get());
        sel.setSql(QStringLiteral("select v, length(v) n from vanto.texto_t"));
        sel.open();
        EXPECT_EQ(sel.value("v").toString(), c.value) << shown;
        // length() counts code points, so the check uses toUcs4: "ç ß İ 😀" has 7 code points but 8
        // UTF-16 units.
        EXPECT_EQ(sel.value("n").toLongLong(), c.value.toUcs4().size()) << shown;
    }
    // a NUL in the statement's own text is refused too
    EXPECT_THROW(
        conn->executeDirect(QStringLiteral("select 1") + QChar(0) + QStringLiteral("; drop table x")), DbError);
}
