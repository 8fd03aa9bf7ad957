#include "framework/search/PesquisaSql.h"
#include "framework/search/TF_PesquisaGlobal_mq.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "testkit/TestDatabase.h"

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
    const auto c = PesquisaSql::condicao(
        QStringLiteral("Descrição"), true, C::Maiusculas, QStringLiteral("Contendo"), QStringLiteral(" etq "));
    PesquisaSql::trocaCondicao(lines, c.linha);
    EXPECT_EQ(lines,
        (QStringList { "SELECT * FROM (", "select 1", ") T", "/* Clausula WHERE */",
            "WHERE Upper(\"Descrição\") LIKE Upper(:PESQUISA_VALOR) ", "/* Clausula ORDER BY */",
            "ORDER BY \"Descrição\" ASC" }));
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

struct TextCase {
    const char* op;
    C caixa;
    bool texto;
    const char* typed;
    const char* line; // condition line
    const char* value; // bound value; nullptr: null
};

class PesquisaSqlConditions : public ::testing::TestWithParam<TextCase> { };

TEST_P(PesquisaSqlConditions, LineAndBoundValue)
{
    const TextCase& t = GetParam();
    const auto c = PesquisaSql::condicao(
        QStringLiteral("Col"), t.texto, t.caixa, QString::fromUtf8(t.op), QString::fromUtf8(t.typed));
    EXPECT_EQ(c.linha, QString::fromUtf8(t.line));
    if (t.value)
        EXPECT_EQ(c.valor.toString(), QString::fromUtf8(t.value));
    else
        EXPECT_TRUE(c.valor.isNull());
}

INSTANTIATE_TEST_SUITE_P(Table, PesquisaSqlConditions,
    ::testing::Values(
        // the server folds the typed value as it folds the column: the
        // value goes as typed
        TextCase { "Iniciado", C::Maiusculas, true, "ab", "WHERE Upper(\"Col\") LIKE Upper(:PESQUISA_VALOR) ", "ab%" },
        TextCase {
            "Finalizado", C::Minusculas, true, "AB", "WHERE Lower(\"Col\") LIKE Lower(:PESQUISA_VALOR) ", "%AB" },
        TextCase { "Contendo", C::Maiusculas, true, "straße", "WHERE Upper(\"Col\") LIKE Upper(:PESQUISA_VALOR) ",
            "%straße%" },
        TextCase { "Contendo", C::Identico, true, " O'Brien ", "WHERE \"Col\" LIKE :PESQUISA_VALOR ", "%O'Brien%" },
        TextCase { "Contendo", C::Identico, true, "%_\\", "WHERE \"Col\" LIKE :PESQUISA_VALOR ", "%\\%\\_\\\\%" },
        TextCase { "Contendo", C::Identico, true, "", "WHERE \"Col\" LIKE :PESQUISA_VALOR ", "%%" },
        TextCase { "=", C::Identico, true, "", "WHERE \"Col\" = :PESQUISA_VALOR ", nullptr },
        TextCase { "=", C::Identico, false, "12", "WHERE \"Col\" = :PESQUISA_VALOR ", "12" },
        TextCase {
            "<>", C::Maiusculas, false, "12", "WHERE Upper(CAST(\"Col\" AS text)) <> Upper(:PESQUISA_VALOR) ", "12" },
        TextCase { "Iniciado", C::Identico, false, "1", "WHERE CAST(\"Col\" AS text) LIKE :PESQUISA_VALOR ", "1%" },
        TextCase { ">=", C::Identico, true, "'; drop table x; --", "WHERE \"Col\" >= :PESQUISA_VALOR ",
            "'; drop table x; --" }));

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
    using db::FieldType;
    const FilterCase cases[] = {
        { "Contendo", FieldType::String, "AB", QStringLiteral("xxABxx"), true },
        { "Contendo", FieldType::String, "ab", QStringLiteral("xxABxx"), false }, // as stored
        { "Iniciado", FieldType::String, "%_", QStringLiteral("%_x"), true },
        { "Iniciado", FieldType::String, "%_", QStringLiteral("abc"), false },
        { "Finalizado", FieldType::String, "'", QStringLiteral("O'"), true },
        { "Contendo", FieldType::Int32, "12", 12, true }, // equality on numbers
        { "Contendo", FieldType::Int32, "12", 112, false },
        { "<", FieldType::Float, "2,5", 2.25, true }, // pt-BR decimal comma
        { ">=", FieldType::Bcd, "abc", 1, false }, // not a number: nothing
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
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    for (const auto& c : cases) {
        const auto f = PesquisaSql::filtro(QString::fromUtf8(c.op), QString::fromUtf8(c.typed), c.type, c.caixa);
        EXPECT_EQ(f(c.value), c.matches) << c.op << " " << c.typed << " " << c.value.toString().toStdString();
    }
    QLocale::setDefault(QLocale::c());
}

// The same conditions against the server: which rows each one finds.
class PesquisaSqlServer : public ::testing::Test {
protected:
    testkit::TestDatabase db;
    std::unique_ptr<db::Connection> conn = db.connect();

    QList<int> run(
        const QString& column, bool texto, C caixa, const QString& op, const QString& typed, QString* text = nullptr)
    {
        db::Query q(conn.get());
        q.sql() = PesquisaSql::envolve(kLotesCompletos);
        const auto c = PesquisaSql::condicao(column, texto, caixa, op, typed);
        PesquisaSql::trocaCondicao(q.sql(), c.linha);
        PesquisaSql::trocaOrdem(q.sql(), { { QStringLiteral("Código"), false } });
        q.param(PesquisaSql::NomeParametro).setValue(c.valor);
        if (text)
            *text = q.sqlText();
        q.open();
        QList<int> ids;
        for (q.first(); !q.eof(); q.next())
            ids << q.value(QStringLiteral("Código")).toInt();
        return ids;
    }
};

TEST_F(PesquisaSqlServer, QuotesAndWildcardsMatchLiterallyAndNeverChangeTheStatement)
{
    QString a, b, c;
    EXPECT_EQ(run("Pecuarista", true, C::Identico, "Contendo", "O'Brien", &a), QList<int> { 1 });
    EXPECT_EQ(run("Procedência", true, C::Identico, "Contendo", "%_", &b), QList<int> { 3 });
    EXPECT_EQ(run("Pecuarista", true, C::Identico, "Contendo", "etq", &c), QList<int> { 6 });
    EXPECT_EQ(run("Pecuarista", true, C::Maiusculas, "=", "ana back\\slash"), QList<int> { 8 });
    EXPECT_EQ(a, c); // the statement is the same whatever was typed
    EXPECT_FALSE(b.contains("%_"));
}

TEST_F(PesquisaSqlServer, TableOfSearches)
{
    struct Case {
        const char* column;
        bool texto;
        C caixa;
        const char* op;
        const char* typed;
        QList<int> ids;
    };
    const Case cases[] = {
        { "Pecuarista", true, C::Maiusculas, "Contendo", "conceição", { 5 } },
        { "Pecuarista", true, C::Minusculas, "Iniciado", "O", { 1, 2 } },
        { "Pecuarista", true, C::Identico, "Iniciado", "o", {} },
        { "Pecuarista", true, C::Maiusculas, "Finalizado", "SOUZA", { 4 } },
        { "Procedência", true, C::Maiusculas, "Contendo", "", { 1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12 } }, // not the null
        { "Procedência", true, C::Identico, "=", "", {} },
        { "Código", false, C::Identico, ">", "10", { 11, 12 } },
        { "Código", false, C::Maiusculas, "Iniciado", "1", { 1, 10, 11, 12 } },
        { "numero_lote", false, C::Identico, "Contendo", "21", { 11, 12 } }, // the server's own name
        { "Abate", false, C::Identico, "=", "02/12/2026", { 3, 4 } },
        { "Peso", false, C::Identico, "<", "5000", { 8, 10 } },
    };
    for (const auto& c : cases)
        EXPECT_EQ(run(c.column, c.texto, c.caixa, c.op, c.typed), c.ids) << c.column << " " << c.op << " " << c.typed;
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
    for (const auto& c : cases) {
        db::Query q(conn.get());
        q.sql() = PesquisaSql::envolve(QStringLiteral(
            "select * from (values (1, 'Rua Straße'), (2, 'İSTANBUL'), (3, 'ÉVORA')) v (\"Código\", \"Nome\")"));
        const auto cond = PesquisaSql::condicao(
            QStringLiteral("Nome"), true, c.caixa, QString::fromUtf8(c.op), QString::fromUtf8(c.typed));
        PesquisaSql::trocaCondicao(q.sql(), cond.linha);
        q.param(PesquisaSql::NomeParametro).setValue(cond.valor);
        q.open();
        QList<int> ids;
        for (q.first(); !q.eof(); q.next())
            ids << q.value(QStringLiteral("Código")).toInt();
        EXPECT_EQ(ids, c.ids) << c.op << " " << c.typed;
    }
}

// The in-memory filter folds each letter as the server's Upper and Lower
// do. The table holds every code point whose fold once differed from the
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
    q.setSql(QStringLiteral("SELECT upper(:LETRA::text), lower(:LETRA::text)"));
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
    EXPECT_THROW(run("Código", false, C::Identico, "=", "abc"),
        db::DbError); // a NUL would cut the value short ("ab\0cd" finding "ab", a lone NUL
    // finding every row): it is refused
    for (const QString& typed : { QStringLiteral("ab") + QChar(0) + QStringLiteral("cd"), QString(QChar(0)) })
        EXPECT_THROW(run("Pecuarista", true, C::Identico, "Contendo", typed), db::DbError);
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
