/*
 * Checks the database routines of U_VANTO7 against a test database: the session's company, user
 * and server clock, the company logo, single-value lookups with their name and filter checks,
 * configuration reads, sequences and the clausula_in key lists. Each test starts from the
 * ShellTest fixture with a small table, vanto.teste_valor, of three rows and a sequence that
 * starts at 41, both granted to vanto_user before the fixture connects. Routines are called
 * directly and their effects are read back with scalar() or through a second connection. Refusals
 * are checked by the exact Error message the routine throws, through expectError, while failures
 * inside the database surface as db::DbError.
 */
#include "testkit/ShellFixture.h"

#include "common/U_VANTO7.h"
#include "platform/db/DbError.h"

#include <QBuffer>
#include <QImage>

using namespace pistagem;
using namespace pistagem::common;

namespace {
class RoutinesTest : public ShellTest {
protected:
    void SetUp() override
    {
        // Row 1 has a midnight date, row 2 a date with a time, row 3 a NULL price and date; these
        // three rows drive the lookup's date formats and null cases.
        db.admin(QStringLiteral(
            "CREATE TABLE vanto.teste_valor (id numeric(4) PRIMARY KEY, descricao varchar(40), ativo numeric(1),"
            " preco numeric(10,2), quando oracle.date, visibilidade varchar(1));"
            "INSERT INTO vanto.teste_valor VALUES"
            " (1, 'Boi', 1, 10.5, '2026-03-04 00:00:00', 'A'),"
            " (2, 'Vaca', 0, 7, '2026-03-04 05:06:07', 'B'),"
            " (3, 'Novilha', 1, null, null, 'P');"
            "CREATE SEQUENCE vanto.sq_teste START 41;"
            "GRANT ALL ON vanto.teste_valor, vanto.sq_teste TO vanto_user;"));
        connect();
    }
};

// Passes only when f throws an Error with exactly that message; no throw is a failure, and an
// exception of another type leaves the test.
void expectError(const std::function<void()>& f, const QString& message)
{
    try {
        f();
        ADD_FAILURE() << "expected: " << message.toStdString();
    } catch (const Error& e) {
        EXPECT_EQ(e.message(), message);
    }
}

TEST_F(RoutinesTest, SessionValues)
{
    EXPECT_EQ(RetornaEmpresaAtual(), QVariant(1));
    // The company comes back as an int.
    EXPECT_EQ(RetornaEmpresaAtual().metaType().id(), QMetaType::Int);
    // With the company cleared both on the client and through the server package, the routine
    // gives 0.
    SetEmpresa(0);
    main().executeDirect(QStringLiteral("SELECT vanto_pkg_vanto.set_empresa(NULL)"));
    EXPECT_EQ(RetornaEmpresaAtual(), QVariant(0));
    EXPECT_EQ(RetornaUsuarioBanco(), testkit::TestDatabase::appUser());
    // The server's clock in the session's zone, as the server reads it.
    const QDateTime server = RetornaDataHoraServidor();
    const QDateTime expected = QDateTime::fromString(
        scalar(QStringLiteral("select to_char(localtimestamp, 'YYYY-MM-DD\"T\"HH24:MI:SS')")), Qt::ISODate);
    // Allows 2 seconds between the two reads of the clock; the server's text carries no zone and
    // is parsed as local time.
    EXPECT_LE(std::llabs(server.secsTo(expected)), 2) << server.toString().toStdString();
}

TEST_F(RoutinesTest, LogotipoIsAnImageOrNone)
{
    EXPECT_TRUE(RetornaLogotipoEmpresa().isNull()); // company 1 of the fixture has none
    QImage logo(8, 4, QImage::Format_RGB32);
    logo.fill(Qt::red);
    QByteArray bmp;
    QBuffer buffer(&bmp);
    buffer.open(QIODevice::WriteOnly);
    // Company 77 gets the BMP bytes, 78 bytes that are no image, 79 a NULL, and 999 has no row;
    // each of the last three yields a null image.
    ASSERT_TRUE(logo.save(&buffer, "BMP"));
    db::Query q(&main());
    q.setSql(QStringLiteral("INSERT INTO vanto_fis.empresa (codigo_empresa, razao_social, logotipo)"
                            " VALUES (77, 'Logo', :img), (78, 'Lixo', :lixo), (79, 'Nulo', NULL)"));
    q.param(QStringLiteral("img")).setValue(bmp);
    q.param(QStringLiteral("lixo")).setValue(QByteArray("not an image"));
    q.execSql();
    SetEmpresa(77);
    const QImage got = RetornaLogotipoEmpresa();
    ASSERT_FALSE(got.isNull());
    EXPECT_EQ(got.size(), QSize(8, 4));
    EXPECT_EQ(QColor(got.pixel(1, 1)), QColor(Qt::red));
    for (double company : { 78.0, 79.0, 999.0 }) {
        SetEmpresa(company);
        EXPECT_TRUE(RetornaLogotipoEmpresa().isNull()) << company;
    }
    // A failing statement yields none too.
    main().startTransaction();
    EXPECT_THROW(main().executeDirect(QStringLiteral("select 1/0")), db::DbError);
    EXPECT_TRUE(RetornaLogotipoEmpresa().isNull());
    main().rollback();
}

TEST_F(RoutinesTest, BuscaValorCampoFindsOneValueAsText)
{
    struct Case {
        const char* table;
        const char* field;
        const char* key;
        const char* condition;
        QVariant value;
        QVariant expected;
    };
    // Table, field and key names work in either case and the value may be a number or text;
    // results are always text, numbers with a decimal comma ("10,5") and dates as dd/MM/yyyy, with
    // the time only when it is not midnight.
    const Case cases[] = {
        { "VANTO.TESTE_VALOR", "DESCRICAO", "ID", "", 1, QStringLiteral("Boi") },
        { "vanto.teste_valor", "descricao", "id", "", QStringLiteral("2"), QStringLiteral("Vaca") },
        { "VANTO.TESTE_VALOR", "PRECO", "ID", "", 1.0, QStringLiteral("10,5") },
        { "VANTO.TESTE_VALOR", "ID", "DESCRICAO", "", QStringLiteral("Novilha"), QStringLiteral("3") },
        { "VANTO.TESTE_VALOR", "QUANDO", "ID", "", 1, QStringLiteral("04/03/2026") },
        { "VANTO.TESTE_VALOR", "QUANDO", "ID", "", 2, QStringLiteral("04/03/2026 05:06:07") },
        { "VANTO.TESTE_VALOR", "DESCRICAO", "ID", "", 9, QVariant() },
        { "VANTO.TESTE_VALOR", "PRECO", "ID", "", 3, QVariant(QString()) },
        { "VANTO.TESTE_VALOR", "DESCRICAO", "ID", "ATIVO = 1", 2, QVariant() },
        { "VANTO.TESTE_VALOR", "DESCRICAO", "ID", "ATIVO = 1", 1, QStringLiteral("Boi") },
        { "VANTO.TESTE_VALOR", "DESCRICAO", "ID", "ATIVO = 1 AND VISIBILIDADE IN ( 'A','P' )", 3,
            QStringLiteral("Novilha") },
        { "VANTO.TESTE_VALOR", "DESCRICAO", "ID", "ativo = 0 or (visibilidade = 'X')", 2, QStringLiteral("Vaca") },
        { "VANTO.TESTE_VALOR", "DESCRICAO", "ID", "PRECO IS NULL", 3, QStringLiteral("Novilha") },
        { "VANTO.TESTE_VALOR", "DESCRICAO", "ID", "NOT (PRECO > 8.25) AND DESCRICAO LIKE 'V%'", 2,
            QStringLiteral("Vaca") },
        { "VANTO.TESTE_VALOR", "DESCRICAO", "ID", "VISIBILIDADE NOT IN ('B')", 2, QVariant() },
    };
    for (const Case& c : cases) {
        const QVariant got = BuscaValorCampo(QString::fromUtf8(c.table), QString::fromUtf8(c.field),
            QString::fromUtf8(c.key), QString::fromUtf8(c.condition), c.value);
        EXPECT_EQ(got.isNull(), c.expected.isNull()) << c.field << " " << c.condition;
        if (!c.expected.isNull()) {
            EXPECT_EQ(got.metaType().id(), QMetaType::QString);
            EXPECT_EQ(got.toString(), c.expected.toString()) << c.field << " " << c.condition;
        }
    }
}

TEST_F(RoutinesTest, BuscaValorCampoTakesNamesAndFiltersOnly)
{
    // Names must be plain identifiers, at most qualified as above: separators, lists, quoted
    // names, a leading digit, too many dots, an empty name or a leading space are each refused
    // with Error for table, field and key alike.
    const char* badNames[] = { "vanto.teste_valor; drop table vanto.teste_valor", "descricao, id", "\"descricao\"",
        "1id", "a.b.c.d", "", " id" };
    for (const char* bad : badNames) {
        EXPECT_THROW(BuscaValorCampo(QString::fromUtf8(bad), "DESCRICAO", "ID", QString(), 1), Error) << bad;
        EXPECT_THROW(BuscaValorCampo("VANTO.TESTE_VALOR", QString::fromUtf8(bad), "ID", QString(), 1), Error) << bad;
        EXPECT_THROW(BuscaValorCampo("VANTO.TESTE_VALOR", "DESCRICAO", QString::fromUtf8(bad), QString(), 1), Error)
            << bad;
    }
    // Accepted conditions combine column tests against literals with AND, OR, NOT, IN, LIKE and IS
    // NULL; these refused ones hold tautologies, column-to-column tests, subqueries, ||, function
    // calls, comments, separators, unbalanced parentheses or quotes, an empty IN list or a keyword
    // as a column, and each gets "Condição não permitida: " followed by the condition.
    const QStringList badConditions = { "1=1", "ATIVO = 1 OR 1=1", "ATIVO = 1) OR (1=1",
        "ATIVO = 1; DELETE FROM vanto.teste_valor", "ATIVO = 1 --", "ATIVO = (SELECT 1)", "ATIVO = ID",
        "DESCRICAO = 'x' || 'y'", "ATIVO IN ()", "pg_sleep(1) IS NULL", "ATIVO = 'aberta", "AND = 1",
        // nesting deep enough to overflow the stack of a parser that recurses
        QString(30000, QLatin1Char('(')) + "ATIVO = 1" + QString(30000, QLatin1Char(')')) };
    for (const QString& bad : badConditions) {
        try {
            BuscaValorCampo("VANTO.TESTE_VALOR", "DESCRICAO", "ID", bad, 1);
            // Only the first 80 characters are printed, since the deepest case is over 60,000
            // long.
            ADD_FAILURE() << "accepted: " << bad.left(80).toStdString();
        } catch (const Error& e) {
            EXPECT_EQ(e.message(), QStringLiteral("Condição não permitida: ") + bad);
        }
    }
    // nesting as deep as a person writes is still a filter
    EXPECT_EQ(BuscaValorCampo("VANTO.TESTE_VALOR", "DESCRICAO", "ID",
                  QString(20, QLatin1Char('(')) + "ATIVO = 1" + QString(20, QLatin1Char(')')), 1),
        QVariant(QStringLiteral("Boi")));
    // Quotes inside a value are data.
    EXPECT_TRUE(
        BuscaValorCampo("VANTO.TESTE_VALOR", "DESCRICAO", "ID", "DESCRICAO = 'Bo''i'' OR ''1''=''1'", 1).isNull());
    // The text with doubled quotes matched no row and the table still holds its three rows.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from vanto.teste_valor")), "3");
    // A value that is not a name of the table raises the database's error.
    EXPECT_THROW(BuscaValorCampo("VANTO.NAO_EXISTE", "X", "Y", QString(), 1), db::DbError);
}

TEST_F(RoutinesTest, RetornaConfiguracaoReadsOneColumn)
{
    // With no row in vanto.config_vanto the result is null, not an error.
    EXPECT_TRUE(RetornaConfiguracao(QStringLiteral("NOME_SISTEMA")).isNull()); // empty table
    db.admin(QStringLiteral("INSERT INTO vanto.config_vanto (id_config, nome_sistema, versao_banco)"
                            " VALUES (1, 'VANTO', NULL)"));
    EXPECT_EQ(RetornaConfiguracao(QStringLiteral("NOME_SISTEMA")), QVariant(QStringLiteral("VANTO")));
    EXPECT_EQ(RetornaConfiguracao(QStringLiteral("id_config")).metaType().id(), QMetaType::SChar);
    EXPECT_TRUE(RetornaConfiguracao(QStringLiteral("VERSAO_BANCO")).isNull());
    // An unknown column reaches the database and fails there with DbError, while text that is not
    // a plain name is refused earlier with Error.
    EXPECT_THROW(RetornaConfiguracao(QStringLiteral("NAO_EXISTE")), db::DbError);
    EXPECT_THROW(RetornaConfiguracao(QStringLiteral("nome_sistema FROM vanto.config_vanto; --")), Error);
}

TEST_F(RoutinesTest, RetornaSequenciaGivesNextValuesOrItsMessage)
{
    // The sequence starts at 41, so the first call gives 41 and the next 42; the name is trimmed
    // and matched regardless of case.
    EXPECT_EQ(RetornaSequencia(QStringLiteral("VANTO.SQ_TESTE")), 41.0);
    EXPECT_EQ(RetornaSequencia(QStringLiteral("  vanto.sq_teste ")), 42.0);
    const char* bad[] = { "VANTO.NAO_EXISTE", "vanto.teste_valor", "vanto.sq_teste'); select 1; --", "" };
    // Every failure, whether no such object, a table instead of a sequence, injected text or an
    // empty name, gives the same message with the trimmed name; for "" it reads "Sequence  não
    // existe!".
    for (const char* name : bad)
        expectError([&] { RetornaSequencia(QString::fromUtf8(name)); },
            QStringLiteral("Sequence %1 não existe!").arg(QString::fromUtf8(name).trimmed()));
}

TEST_F(RoutinesTest, ClausulaInTakesValuesByTheirType)
{
    struct Case {
        const char* what;
        QVariant value;
        const char* column; // nullptr: refused
    };
    // int, short, uchar, double and float go to numero, dates and datetimes to data, and text to
    // caracter; qlonglong, bool, qint8, ushort, uint, null, bytes and lists are refused.
    const Case cases[] = {
        { "int", QVariant(7), "numero" },
        { "short", QVariant::fromValue<short>(8), "numero" },
        { "uchar", QVariant::fromValue<uchar>(9), "numero" },
        { "double", QVariant(1.25), "numero" },
        { "float", QVariant::fromValue<float>(2.5f), "numero" },
        { "datetime", QVariant(QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5))), "data" },
        { "date", QVariant(QDate(2026, 1, 2)), "data" },
        { "text", QVariant(QStringLiteral("AB")), "caracter" },
        { "qlonglong", QVariant::fromValue<qlonglong>(7), nullptr },
        { "bool", QVariant(true), nullptr },
        { "qint8", QVariant::fromValue<qint8>(1), nullptr },
        { "ushort", QVariant::fromValue<ushort>(1), nullptr },
        { "uint", QVariant::fromValue<uint>(1), nullptr },
        { "null", QVariant(), nullptr },
        { "typed null", QVariant(QMetaType::fromType<int>()), nullptr },
        { "bytes", QVariant(QByteArray("x")), nullptr },
        { "list", QVariant(QVariantList { 1 }), nullptr },
    };
    for (const Case& c : cases) {
        // Clears key 10 before each case so a refused case can be checked for leaving no row.
        LimpaClausulaIn(10);
        if (!c.column) {
            expectError([&] { InsereClausulaIn(10, c.value); }, QStringLiteral("Tipo de dado inválido!"));
            EXPECT_EQ(scalar(QStringLiteral("select count(*) from vanto.clausula_in where chave = 10")), "0") << c.what;
            continue;
        }
        InsereClausulaIn(10, c.value);
        // Builds the row as numero|data|caracter with '-' for NULL: 1.25 gives "1.25|-|-", and
        // QDate(2026, 1, 2) gives "-|2026-01-02 00:00:00|-", a date stored at midnight.
        EXPECT_EQ(scalar(QStringLiteral("select concat_ws('|', coalesce(numero::text,'-'), coalesce(data::text,'-'),"
                                        " coalesce(caracter,'-')) from vanto.clausula_in where chave = 10")),
            QString::fromLatin1(c.column) == "numero"
                ? QString::number(c.value.toDouble()) + "|-|-"
                : (QString::fromLatin1(c.column) == "data"
                        ? "-|" + c.value.toDateTime().toString("yyyy-MM-dd HH:mm:ss") + "|-"
                        : "-|-|" + c.value.toString()))
            << c.what;
    }
    InsereClausulaIn(11, 1);
    InsereClausulaIn(11, 2);
    // Clearing key 10 leaves key 11's two rows in place.
    LimpaClausulaIn(10);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from vanto.clausula_in")), "2");
    LimpaClausulaIn(11);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from vanto.clausula_in")), "0");
}

// The routines filter by the key alone: another session must not see them.
TEST_F(RoutinesTest, ClausulaInIsPrivateToTheSession)
{
    InsereClausulaIn(1, QStringLiteral("A"));
    InsereClausulaIn(1, QStringLiteral("B"));
    // A second connection to the same database; rows it writes under key 1 stay apart from this
    // session's.
    auto other = db.connect();
    db::Query q(other.get());
    q.setSql(QStringLiteral("insert into vanto.clausula_in (chave, caracter) values (1, 'Z')"));
    q.execSql();
    q.setSql(
        QStringLiteral("select string_agg(caracter, ',' order by caracter) from vanto.clausula_in where chave = 1"));
    q.open();
    // The other session sees only its own 'Z', and this session only its 'A' and 'B', though all
    // three share key 1.
    EXPECT_EQ(q.field(0).asString(), "Z");
    EXPECT_EQ(scalar(QStringLiteral("select string_agg(caracter, ',' order by caracter) from vanto.clausula_in"
                                    " where chave = 1")),
        "A,B");
    // The other session's clearing leaves ours alone.
    q.setSql(QStringLiteral("delete from vanto.clausula_in where chave = 1"));
    // The other session's delete affects one row, its own.
    EXPECT_EQ(q.execSql(), 1);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from vanto.clausula_in where chave = 1")), "2");
}

} // namespace
