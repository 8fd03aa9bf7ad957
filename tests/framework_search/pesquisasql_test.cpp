#include "framework/search/PesquisaSql.h"
#include "framework/search/TF_PesquisaGlobal_mq.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "testkit/TestDatabase.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace pistagem;
using namespace pistagem::framework;
using C = CaixaPesquisa;

namespace {
const QString kLotesCompletos
    = QStringLiteral("Select ID_LOTE \"Código\", PECUARISTA \"Pecuarista\", PROCEDENCIA \"Procedência\", NUMERO_LOTE,"
                     " DATA_ABATE \"Abate\", PESO \"Peso\" From vanto_teste.lote_pesquisa");
}

TEST(PesquisaSqlText, WrapsTheCallersStatementWithBothAnchors)
{
    const QStringList lines = PesquisaSql::envolve(QStringLiteral("select 1 \"A\" from dual order by 1"));
    EXPECT_EQ(lines,
        (QStringList { "SELECT * FROM (", "select 1 \"A\" from dual order by 1", ") T", "/* Clausula WHERE */",
            "/* Clausula ORDER BY */" }));
}

TEST(PesquisaSqlText, ConditionAndSortLinesReplaceEachOthersOnly)
{
    QStringList lines = PesquisaSql::envolve(QStringLiteral("select 1"));
    PesquisaSql::trocaOrdem(lines, { { QStringLiteral("Descrição"), false } });
    const auto c = PesquisaSql::condicao(QStringLiteral("Descrição"), db::FieldType::String, C::Maiusculas,
        QStringLiteral("Contendo"), QStringLiteral(" etq "));
    PesquisaSql::trocaCondicao(lines, c.linha);
    EXPECT_EQ(lines,
        (QStringList { "SELECT * FROM (", "select 1", ") T", "/* Clausula WHERE */",
            "WHERE vanto.maiusculas(\"Descrição\") LIKE (SELECT vanto.maiusculas(:PESQUISA_VALOR)) ",
            "/* Clausula ORDER BY */", "ORDER BY \"Descrição\" ASC" }));
    EXPECT_EQ(c.valor.toString(), "%etq%"); // the server folds it with the column
    // a second search replaces the condition and keeps the sort
    PesquisaSql::trocaCondicao(lines, QStringLiteral("WHERE x"));
    EXPECT_EQ(lines.mid(3),
        (QStringList { "/* Clausula WHERE */", "WHERE x", "/* Clausula ORDER BY */", "ORDER BY \"Descrição\" ASC" }));
    // a new sort keeps the condition
    PesquisaSql::trocaOrdem(lines, { { QStringLiteral("Có\"digo"), true }, { QStringLiteral("B"), false } });
    EXPECT_EQ(lines.mid(3),
        (QStringList {
            "/* Clausula WHERE */", "WHERE x", "/* Clausula ORDER BY */", "ORDER BY \"Có\"\"digo\" DESC, \"B\" ASC" }));
    // anchors found on the last line that holds them
    lines.prepend(QStringLiteral("-- /* Clausula WHERE */ mentioned in a comment"));
    EXPECT_EQ(PesquisaSql::linhaAncora(lines, PesquisaSql::AncoraWhere), 4);
}

// A number column's text as the list shows it, matched by the LIKE operators.
const char* const kTextoNumero
    = "WHERE replace(CAST(trim_scale(CAST(\"Col\" AS numeric)) AS text), '.', ',') LIKE :PESQUISA_VALOR ";

struct TextCase {
    const char* op;
    C caixa;
    db::FieldType tipo; // the column's
    const char* typed;
    const char* line; // condition line
    const char* value; // bound value; nullptr: null
    bool numero = false; // bound as a number
};

class PesquisaSqlConditions : public ::testing::TestWithParam<TextCase> { };

TEST_P(PesquisaSqlConditions, LineAndBoundValue)
{
    const TextCase& t = GetParam();
    const auto c = PesquisaSql::condicao(
        QStringLiteral("Col"), t.tipo, t.caixa, QString::fromUtf8(t.op), QString::fromUtf8(t.typed));
    EXPECT_EQ(c.linha, QString::fromUtf8(t.line));
    EXPECT_EQ(c.tipo, t.numero ? db::FieldType::Bcd : db::FieldType::Unknown);
    if (t.value)
        EXPECT_EQ(c.valor.toString(), QString::fromUtf8(t.value));
    else
        EXPECT_TRUE(c.valor.isNull());
}

using db::FieldType;
INSTANTIATE_TEST_SUITE_P(Table, PesquisaSqlConditions,
    ::testing::Values(
        // the server folds the typed value as it folds the column: the
        // value goes as typed
        TextCase { "Iniciado", C::Maiusculas, FieldType::String, "ab",
            "WHERE vanto.maiusculas(\"Col\") LIKE (SELECT vanto.maiusculas(:PESQUISA_VALOR)) ", "ab%" },
        TextCase { "Finalizado", C::Minusculas, FieldType::String, "AB",
            "WHERE vanto.minusculas(\"Col\") LIKE (SELECT vanto.minusculas(:PESQUISA_VALOR)) ", "%AB" },
        TextCase { "Contendo", C::Maiusculas, FieldType::String, "straße",
            "WHERE vanto.maiusculas(\"Col\") LIKE (SELECT vanto.maiusculas(:PESQUISA_VALOR)) ", "%straße%" },
        TextCase { "Contendo", C::Identico, FieldType::String, " O'Brien ", "WHERE \"Col\" LIKE :PESQUISA_VALOR ",
            "%O'Brien%" },
        TextCase {
            "Contendo", C::Identico, FieldType::String, "%_\\", "WHERE \"Col\" LIKE :PESQUISA_VALOR ", "%\\%\\_\\\\%" },
        TextCase { "Contendo", C::Identico, FieldType::String, "", "WHERE \"Col\" LIKE :PESQUISA_VALOR ", "%%" },
        TextCase { "=", C::Identico, FieldType::String, "", "WHERE \"Col\" = :PESQUISA_VALOR ", nullptr },
        TextCase { ">=", C::Identico, FieldType::String, "'; drop table x; --", "WHERE \"Col\" >= :PESQUISA_VALOR ",
            "'; drop table x; --" },
        // a number column: what reads as a number goes as one, in the
        // server's form, compared as a number whatever the letter case
        TextCase { "=", C::Identico, FieldType::Bcd, "12", "WHERE \"Col\" = :PESQUISA_VALOR ", "12", true },
        TextCase { "=", C::Maiusculas, FieldType::Float, "5,50", "WHERE \"Col\" = :PESQUISA_VALOR ", "5.5", true },
        TextCase { "<", C::Minusculas, FieldType::Float, " 5,6 ", "WHERE \"Col\" < :PESQUISA_VALOR ", "5.6", true },
        TextCase {
            "<>", C::Maiusculas, FieldType::Int32, "1.234,5", "WHERE \"Col\" <> :PESQUISA_VALOR ", "1234.5", true },
        TextCase { "=", C::Identico, FieldType::Float, "5.5", "WHERE \"Col\" = :PESQUISA_VALOR ", "5.5", true },
        TextCase { "=", C::Identico, FieldType::Float, "0,1", "WHERE \"Col\" = :PESQUISA_VALOR ", "0.1", true },
        // the LIKE operators match the number's text as the list shows it,
        // the typed number written alike; no letter case
        TextCase { "Contendo", C::Maiusculas, FieldType::Float, "1.234", kTextoNumero, "%1234%" },
        TextCase { "Iniciado", C::Identico, FieldType::Int16, "-7", kTextoNumero, "-7%" },
        TextCase { "Finalizado", C::Minusculas, FieldType::Bcd, "5,50", kTextoNumero, "%5,5" },
        TextCase { "Iniciado", C::Maiusculas, FieldType::Float, "5.5", kTextoNumero, "5,5%" },
        TextCase { "Contendo", C::Identico, FieldType::Float, "1.234,50", kTextoNumero, "%1234,5%" },
        TextCase { "Iniciado", C::Identico, FieldType::Float, ",5", kTextoNumero, "0,5%" },
        TextCase { "Finalizado", C::Identico, FieldType::Int64, "-0", kTextoNumero, "%0" },
        // text that reads as no number: no row with a LIKE operator (null),
        // every row with a value for an empty box; a comparison goes as
        // typed, for the database to refuse
        TextCase { "Iniciado", C::Identico, FieldType::Bcd, "1,2,3", kTextoNumero, nullptr },
        TextCase { "Finalizado", C::Maiusculas, FieldType::Int32, "", kTextoNumero, "%" },
        TextCase { "=", C::Identico, FieldType::Float, "abc", "WHERE \"Col\" = :PESQUISA_VALOR ", "abc" },
        TextCase { "=", C::Identico, FieldType::Float, "inf", "WHERE \"Col\" = :PESQUISA_VALOR ", "inf" },
        // a date goes as typed
        TextCase { "<>", C::Maiusculas, FieldType::DateTime, "02/12/2026",
            "WHERE vanto.maiusculas(CAST(\"Col\" AS text)) <> (SELECT vanto.maiusculas(:PESQUISA_VALOR)) ",
            "02/12/2026" }));

TEST(PesquisaSqlText, UnknownOperatorIsRefused)
{
    EXPECT_THROW(PesquisaSql::Predicado(QStringLiteral("; delete")), Error);
}

struct FilterCase {
    const char* op;
    db::FieldType type;
    const char* typed;
    QVariant value;
    bool matches;
    C caixa = C::Identico;
};

TEST(PesquisaSqlFilter, InMemoryPredicateFollowsTheFieldType)
{
    const FilterCase cases[] = {
        { "Contendo", FieldType::String, "AB", QStringLiteral("xxABxx"), true },
        { "Contendo", FieldType::String, "ab", QStringLiteral("xxABxx"), false }, // as stored
        { "Iniciado", FieldType::String, "%_", QStringLiteral("%_x"), true },
        { "Iniciado", FieldType::String, "%_", QStringLiteral("abc"), false },
        { "Finalizado", FieldType::String, "'", QStringLiteral("O'"), true },
        { "Contendo", FieldType::Int32, "12", 12, true }, // equality on numbers
        { "Contendo", FieldType::Int32, "12", 112, false },
        // typed as the module's locale writes numbers, whatever the
        // process's own locale; then as code writes them
        { "<", FieldType::Float, "2,5", 2.25, true },
        { "=", FieldType::Float, "5,50", 5.5, true },
        { "=", FieldType::Float, "1.234,5", 1234.5, true },
        { "=", FieldType::Float, "5.5", 5.5, true },
        { ">=", FieldType::Bcd, "abc", 1, false }, // not a number: nothing
        { "<>", FieldType::Bcd, "inf", 1, false },
        { "=", FieldType::DateTime, "02/12/2026", QDateTime(QDate(2026, 12, 2), QTime(0, 0)), true },
        { "<>", FieldType::String, "a", QVariant(), false }, // null never matches
        { ">", FieldType::String, "b", QStringLiteral("c"), true },
        // a letter case folds the row's value as it folds the typed one,
        // one character for one as the server does
        { "Contendo", FieldType::String, "AB", QStringLiteral("xxabxx"), true, C::Maiusculas },
        { "Contendo", FieldType::String, "straße", QStringLiteral("Rua STRAßE"), true, C::Maiusculas },
        { "=", FieldType::String, "İSTANBUL", QStringLiteral("istanbul"), true, C::Minusculas },
        { "Iniciado", FieldType::String, "é", QStringLiteral("Évora"), true, C::Minusculas },
    };
    for (const auto& c : cases) {
        const auto f = PesquisaSql::filtro(QString::fromUtf8(c.op), QString::fromUtf8(c.typed), c.type, c.caixa);
        EXPECT_EQ(f(c.value), c.matches) << c.op << " " << c.typed << " " << c.value.toString().toStdString();
    }
}

// The "Código" of the rows a search of the column finds in the statement,
// sorted by it.
QList<int> busca(db::Connection* conn, const QString& sql, const QString& column, db::FieldType tipo, C caixa,
    const QString& op, const QString& typed, QString* text = nullptr)
{
    db::Query q(conn);
    q.sql() = PesquisaSql::envolve(sql);
    PesquisaSql::aplica(q, PesquisaSql::condicao(column, tipo, caixa, op, typed));
    PesquisaSql::trocaOrdem(q.sql(), { { QStringLiteral("Código"), false } });
    if (text)
        *text = q.sqlText();
    q.open();
    QList<int> ids;
    for (q.first(); !q.eof(); q.next())
        ids << q.value(QStringLiteral("Código")).toInt();
    return ids;
}

// The same conditions against the server: which rows each one finds.
class PesquisaSqlServer : public ::testing::Test {
protected:
    testkit::TestDatabase db;
    std::unique_ptr<db::Connection> conn = db.connect();

    QList<int> run(const QString& column, db::FieldType tipo, C caixa, const QString& op, const QString& typed,
        QString* text = nullptr)
    {
        return busca(conn.get(), kLotesCompletos, column, tipo, caixa, op, typed, text);
    }
};

TEST_F(PesquisaSqlServer, QuotesAndWildcardsMatchLiterallyAndNeverChangeTheStatement)
{
    QString a, b, c;
    EXPECT_EQ(run("Pecuarista", FieldType::String, C::Identico, "Contendo", "O'Brien", &a), QList<int> { 1 });
    EXPECT_EQ(run("Procedência", FieldType::String, C::Identico, "Contendo", "%_", &b), QList<int> { 3 });
    EXPECT_EQ(run("Pecuarista", FieldType::String, C::Identico, "Contendo", "etq", &c), QList<int> { 6 });
    EXPECT_EQ(run("Pecuarista", FieldType::String, C::Maiusculas, "=", "ana back\\slash"), QList<int> { 8 });
    EXPECT_EQ(a, c); // the statement is the same whatever was typed
    EXPECT_FALSE(b.contains("%_"));
}

TEST_F(PesquisaSqlServer, TableOfSearches)
{
    struct Case {
        const char* column;
        FieldType tipo; // as the dataset types the column
        C caixa;
        const char* op;
        const char* typed;
        QList<int> ids;
    };
    const Case cases[] = {
        { "Pecuarista", FieldType::String, C::Maiusculas, "Contendo", "conceição", { 5 } },
        { "Pecuarista", FieldType::String, C::Minusculas, "Iniciado", "O", { 1, 2 } },
        { "Pecuarista", FieldType::String, C::Identico, "Iniciado", "o", {} },
        { "Pecuarista", FieldType::String, C::Maiusculas, "Finalizado", "SOUZA", { 4 } },
        { "Procedência", FieldType::String, C::Maiusculas, "Contendo", "", { 1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12 } },
        { "Procedência", FieldType::String, C::Identico, "=", "", {} },
        { "Código", FieldType::Bcd, C::Identico, ">", "10", { 11, 12 } },
        // a number: the LIKE operators match its text
        { "Código", FieldType::Bcd, C::Maiusculas, "Iniciado", "1", { 1, 10, 11, 12 } },
        { "numero_lote", FieldType::Int32, C::Identico, "Contendo", "211", { 11 } }, // the server's own name
        // an empty box reads as no number: every row with a value
        { "numero_lote", FieldType::Int32, C::Maiusculas, "Finalizado", "", { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12 } },
        { "Abate", FieldType::DateTime, C::Identico, "=", "02/12/2026", { 3, 4 } },
        { "Peso", FieldType::Float, C::Identico, "<", "5000", { 8, 10 } },
        // typed as the grid shows numbers, or as code writes them
        { "Peso", FieldType::Float, C::Maiusculas, "=", "9.800,5", { 1 } },
        { "Peso", FieldType::Float, C::Minusculas, "Contendo", "8700,75", { 5 } },
        { "Peso", FieldType::Float, C::Identico, "<=", "4.800", { 8, 10 } },
        { "Peso", FieldType::Float, C::Identico, ">", "15000.25", { 9, 11 } },
        { "Código", FieldType::Bcd, C::Identico, "<", "1,5", { 1 } },
        // no number: nothing, not every number with decimals
        { "Peso", FieldType::Float, C::Identico, "Contendo", ".", {} },
    };
    for (const auto& c : cases)
        EXPECT_EQ(run(c.column, c.tipo, c.caixa, c.op, c.typed), c.ids) << c.column << " " << c.op << " " << c.typed;
}

// A numeric(10,3) column, every operator, every letter case: "Iniciado",
// "Contendo" and "Finalizado" match the number's text as the list shows it
// (12.500 is "12,5", 1234.5 "1234,5", 10 "10"), the typed number written
// alike; the others compare numbers.
TEST_F(PesquisaSqlServer, NumberColumnLikeOperatorsMatchTheNumbersTextAsTheListShowsIt)
{
    db.admin(QStringLiteral("create table vanto_teste.peso_pesquisa (id numeric(4) primary key, peso numeric(10,3));"
                            " insert into vanto_teste.peso_pesquisa values (1, 1), (2, 10), (3, 12.5), (4, 120),"
                            " (5, 15.5), (6, 1234.5), (7, 5.5), (8, 0.5), (9, null);"
                            " grant select on vanto_teste.peso_pesquisa to vanto_user"));
    const QString pesos = QStringLiteral("select id \"Código\", peso \"Peso\" from vanto_teste.peso_pesquisa");
    // the type the dataset gives the column
    db::Query tipo(conn.get());
    tipo.setSql(pesos);
    tipo.open();
    ASSERT_EQ(tipo.fieldDefs().at(1).type, FieldType::Float);
    const struct {
        const char* op;
        const char* typed;
        QList<int> ids;
    } cases[] = {
        // 1, 10, 12,5, 120, 15,5, 1234,5, 5,5, 0,5 and a null
        { "Iniciado", "1", { 1, 2, 3, 4, 5, 6 } },
        { "Contendo", "5,5", { 5, 7 } },
        { "Finalizado", "5", { 3, 5, 6, 7, 8 } },
        { "Finalizado", "0", { 2, 4 } },
        { "Contendo", "2", { 3, 4, 6 } },
        // the typed number written as the list writes numbers
        { "Iniciado", "12,500", { 3 } },
        { "Contendo", "1.234,5", { 6 } },
        { "Finalizado", "5.5", { 5, 7 } },
        { "Iniciado", ",5", { 8 } },
        { "Contendo", "05", { 3, 5, 6, 7, 8 } },
        // an empty box: every row with a value; no number: none
        { "Contendo", "", { 1, 2, 3, 4, 5, 6, 7, 8 } },
        { "Iniciado", "abc", {} },
        { "Finalizado", ",", {} },
        { "Contendo", ".", {} },
        // the comparisons compare numbers
        { "=", "5,50", { 7 } },
        { "=", "1.234,5", { 6 } },
        { "=", "5.5", { 7 } },
        { "=", "12,5", { 3 } },
        { "<", "5,6", { 1, 7, 8 } },
        { "<=", "10", { 1, 2, 7, 8 } },
        { ">", "120", { 6 } },
        { ">=", "15,5", { 4, 5, 6 } },
        { "<>", "1", { 2, 3, 4, 5, 6, 7, 8 } },
    };
    for (const C caixa : { C::Maiusculas, C::Minusculas, C::Identico })
        for (const auto& c : cases) {
            QList<int> ids;
            EXPECT_NO_THROW(ids = busca(conn.get(), pesos, QStringLiteral("Peso"), FieldType::Float, caixa,
                                QString::fromUtf8(c.op), QString::fromUtf8(c.typed)))
                << c.op << " " << c.typed;
            EXPECT_EQ(ids, c.ids) << c.op << " " << c.typed << " letter case " << int(caixa);
        }
}

TEST_F(PesquisaSqlServer, LetterCaseFindsTheRowsOwnText)
{
    const struct {
        C caixa;
        const char* op;
        const char* typed;
        QList<int> ids;
    } cases[] = {
        { C::Maiusculas, "Contendo", "straße", { 1 } },
        { C::Maiusculas, "=", "Rua Straße", { 1 } },
        { C::Minusculas, "=", "İSTANBUL", { 2 } },
        { C::Minusculas, "Iniciado", "istan", { 2 } },
        { C::Maiusculas, "Contendo", "évora", { 3 } },
    };
    for (const auto& c : cases)
        EXPECT_EQ(busca(conn.get(),
                      QStringLiteral("select * from (values (1, 'Rua Straße'), (2, 'İSTANBUL'), (3, 'ÉVORA'))"
                                     " v (\"Código\", \"Nome\")"),
                      QStringLiteral("Nome"), FieldType::String, c.caixa, QString::fromUtf8(c.op),
                      QString::fromUtf8(c.typed)),
            c.ids)
            << c.op << " " << c.typed;
}

// On a server initialised with --locale=C the server's own upper() and
// lower() leave accented letters as they are ("évora" -> "éVORA"); the
// search folds them. The letter case functions' file is loaded alone into
// an empty database of locale C.
TEST(PesquisaSqlLocaleC, LetterCaseFoldsAccentedLetters)
{
    testkit::TestDatabase c(testkit::TestDatabase::Template0 { QStringLiteral("LOCALE 'C' ENCODING 'UTF8'") });
    QFile file(qEnvironmentVariable("PISTAGEM_SOURCE_DIR") + QStringLiteral("/db/schema/005_caixa_texto.sql"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    c.admin(QStringLiteral("CREATE SCHEMA vanto; ") + QString::fromUtf8(file.readAll()));
    db::Connection conn;
    conn.setDatabase(c.database());
    conn.setUserName(QStringLiteral("postgres"));
    conn.open();
    const QString nomes = QStringLiteral("select * from (values (1, 'ÉVORA'), (2, 'évora'), (3, 'Conceição'),"
                                         " (4, 'CONCEIÇÃO')) v (\"Código\", \"Nome\")");
    const struct {
        C caixa;
        const char* op;
        const char* typed;
        QList<int> ids;
    } cases[] = {
        { C::Maiusculas, "Contendo", "évora", { 1, 2 } },
        { C::Minusculas, "=", "ÉVORA", { 1, 2 } },
        { C::Maiusculas, "Iniciado", "conceiç", { 3, 4 } },
        { C::Minusculas, "Finalizado", "ÇÃO", { 3, 4 } },
        { C::Identico, "Contendo", "ÇÃO", { 4 } },
    };
    for (const auto& k : cases)
        EXPECT_EQ(busca(&conn, nomes, QStringLiteral("Nome"), FieldType::String, k.caixa, QString::fromUtf8(k.op),
                      QString::fromUtf8(k.typed)),
            k.ids)
            << k.op << " " << k.typed;
}

// The in-memory filter folds each letter as the server's vanto.maiusculas
// and vanto.minusculas do. The table holds every code point whose fold once differed from the
// server's (found by asking the server for the fold of every code point):
// letters without a one-letter mapping of their own, which the server
// keeps ("ǰ", "ΐ", "ẖ", "ῖ"), and the Greek letters with iota subscript,
// which it folds to their title forms ("ᾳ" -> "ᾼ"); then a few ordinary
// ones ("ß" stays, "İ" -> "i", "ǅ" both ways), and U+FEFF, which the
// server keeps at the start of a text as anywhere else.
TEST_F(PesquisaSqlServer, InMemoryFoldIsTheServersLetterByLetter)
{
    const char32_t letras[] = { 0x01F0, 0x0390, 0x03B0, 0x1E96, 0x1E97, 0x1E98, 0x1E99, 0x1F50, 0x1F52, 0x1F54, 0x1F56,
        0x1F80, 0x1F81, 0x1F82, 0x1F83, 0x1F84, 0x1F85, 0x1F86, 0x1F87, 0x1F90, 0x1F91, 0x1F92, 0x1F93, 0x1F94, 0x1F95,
        0x1F96, 0x1F97, 0x1FA0, 0x1FA1, 0x1FA2, 0x1FA3, 0x1FA4, 0x1FA5, 0x1FA6, 0x1FA7, 0x1FB3, 0x1FB6, 0x1FC3, 0x1FC6,
        0x1FD2, 0x1FD3, 0x1FD6, 0x1FD7, 0x1FE2, 0x1FE3, 0x1FE4, 0x1FE6, 0x1FE7, 0x1FF3, 0x1FF6, U'ß', U'İ', U'ǅ', U'ç',
        U'Ç', U'a', U'Z', U'ﬀ', U'𐐨', U'𐐀', 0xFEFF };
    db::Query q(conn.get());
    q.setSql(QStringLiteral("SELECT vanto.maiusculas(:LETRA::text), vanto.minusculas(:LETRA::text)"));
    for (const char32_t c : letras) {
        // not QString::fromUcs4, which drops a leading U+FEFF
        const QChar par[] = { QChar(QChar::highSurrogate(c)), QChar(QChar::lowSurrogate(c)) };
        const QString letra = QChar::requiresSurrogates(c) ? QString(par, 2) : QString(QChar(char16_t(c)));
        ASSERT_EQ(letra.toUcs4().size(), 1);
        q.param(QStringLiteral("LETRA")).setAsString(letra);
        q.open();
        EXPECT_EQ(PesquisaSql::aplicaCaixa(letra, C::Maiusculas), q.field(0).asString())
            << "U+" << QString::number(uint(c), 16).toStdString();
        EXPECT_EQ(PesquisaSql::aplicaCaixa(letra, C::Minusculas), q.field(1).asString())
            << "U+" << QString::number(uint(c), 16).toStdString();
        // and the filter finds the row's text by the typed text
        EXPECT_TRUE(PesquisaSql::filtro(QStringLiteral("="), letra, db::FieldType::String, C::Maiusculas)(
            QVariant(q.field(0).asString())))
            << "U+" << QString::number(uint(c), 16).toStdString();
    }
}

TEST_F(PesquisaSqlServer, ATextThatIsNotANumberOnANumberColumnRaisesTheDatabaseError)
{
    EXPECT_THROW(run("Código", FieldType::Bcd, C::Identico, "=", "abc"),
        db::DbError); // a NUL would cut the value short ("ab\0cd" finding "ab", a lone NUL
    // finding every row): it is refused
    for (const QString& typed : { QStringLiteral("ab") + QChar(0) + QStringLiteral("cd"), QString(QChar(0)) })
        EXPECT_THROW(run("Pecuarista", FieldType::String, C::Identico, "Contendo", typed), db::DbError);
}

TEST(PesquisaSqlText, AliasesAreTakenOutInOrderEachOnceAndWhole)
{
    QString sem;
    const QStringList aliases = framework::TF_PesquisaGlobal_mq::extraiAliases(
        QStringLiteral("select id \"Código\", cod \"Cod\", x \"Código\" from t"), &sem);
    // "Cod" occurs inside "Código" and is still an alias of its own
    EXPECT_EQ(aliases, (QStringList { "Código", "Cod" }));
    EXPECT_EQ(sem, QStringLiteral("select id , cod , x  from t"));
}
