// Fixed-width layouts through TImprimeEtqClass: two printers splitting the
// pieces, copies, the code page, the registration of the print.
#include "Fixture.h"
#include "common/ImpressaoEtiqueta.h"
#include "common/LayoutTexto.h"
#include "common/TImprimeEtqClass.h"
#include "platform/base/Error.h"
#include "platform/print/Cp1252.h"
#include "platform/print/Spooler.h"
#include "shell/TGlobal_Library.h"

#include <QLabel>
#include <QProgressBar>

using namespace pistagem;
using namespace pistagem::common;

namespace labels {
namespace {

// Fixture for fixed-width layouts. It sets up layout 9102 with two copies, print registration and
// stamping of the layout's use date. Config[0] writes pieces 1 and 3 to impressora1.txt and
// Config[1] writes piece 2 to impressora2.txt. Tests change these fields before each call to
// imprimirEtiquetas.
class Texto : public LabelsTest {
protected:
    void SetUp() override
    {
        LabelsTest::SetUp();
        etq = std::make_unique<TImprimeEtqClass>();
        etq->IDLayout = 9102;
        etq->DataAbate = QDateTime(QDate(2026, 12, 14), QTime(8, 0));
        etq->QtdeEtiqueta = 2;
        etq->ExecRegistraImpressao = true;
        etq->ExecLayoutImpressaoDataUtilizacao = true;
        // Each Config entry is {port, piece list}. A piece list is whole numbers separated by
        // commas.
        etq->Config[0] = { path(QStringLiteral("impressora1.txt")), QStringLiteral("1,3") };
        etq->Config[1] = { path(QStringLiteral("impressora2.txt")), QStringLiteral("2") };
    }
    void TearDown() override
    {
        // etq is released before the base teardown, so the object is gone before the fixture's own
        // cleanup.
        etq.reset();
        LabelsTest::TearDown();
    }
    QString registro() const
    {
        // "imprimiu:segunda_via" of record 9001, with "-" for NULL: "1:-" after a new print, "-:-"
        // when nothing was registered.
        return value(QStringLiteral("SELECT coalesce(imprimiu::text, '-') || ':' || coalesce(segunda_via::text, '-') "
                                    "FROM vanto_pec.registro_abate WHERE id_registro_abate = 9001"));
    }
    // Decodes the CP1252 file back to QString, so expectations can be written with characters such
    // as "Ç".
    QString lines(const QString& file) const { return print::fromCp1252(testkit::fileBytes(path(file))); }
    std::unique_ptr<TImprimeEtqClass> etq;
};

TEST_F(Texto, TwoPrintersSplitThePiecesWithCopiesAndTheRecordIsRegistered)
{
    QProgressBar gauge;
    QLabel label;
    // Six labels: three pieces (1 and 3 on the first printer, 2 on the second) times two copies.
    EXPECT_EQ(etq->imprimirEtiquetas(
                  &gauge, &label, QStringLiteral("001234567890B"), ViaEtiqueta::Nova, QString(), QStringLiteral("B")),
        6);
    expectGolden(QStringLiteral("texto_impressora1.txt"), testkit::fileBytes(path(QStringLiteral("impressora1.txt"))));
    expectGolden(QStringLiteral("texto_impressora2.txt"), testkit::fileBytes(path(QStringLiteral("impressora2.txt"))));
    // Read back: CP1252 bytes, CR LF lines, the number in the layout's
    // NLS characters, the empty line that begins each later row.
    EXPECT_EQ(lines(QStringLiteral("impressora1.txt")),
        QStringLiteral("ETQ 001234567890 PEÇA: Traseiro\r\n14/12/2026 1.234,50  0012 B\r\n\r\n"
                       "ETQ 001234567890 PEÇA: Dianteiro\r\n14/12/2026 1.010,00  0012 B\r\n")
            .repeated(2));
    // The literal is split so that the \xC7 escape does not take the following "A" as another hex
    // digit. This checks the on-disk byte rather than a UTF-8 pair.
    EXPECT_TRUE(testkit::fileBytes(path(QStringLiteral("impressora1.txt")))
                    .contains("PE\xC7"
                              "A"));
    EXPECT_EQ(pauses, (QList<int> { 200, 200, 200, 200 })) << "after each copy, on each printer";
    // The gauge and label passed in are hidden once printing ends.
    EXPECT_EQ(gauge.maximum(), 2);
    EXPECT_TRUE(gauge.isHidden());
    EXPECT_TRUE(label.isHidden());
    // A new print sets imprimiu on record 9001 and leaves segunda_via NULL.
    EXPECT_EQ(registro(), QStringLiteral("1:-"));
    // Layout 9102 gets a use date because ExecLayoutImpressaoDataUtilizacao is set.
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM vanto_ven.layout_exp WHERE data_utilizacao IS NOT NULL "
                                   "AND id_layout_exp = 9102")),
        QStringLiteral("1"));
}

TEST_F(Texto, LastLabelPrintsOnceAndThePortChoosesThePrinter)
{
    etq->QtdeEtiqueta = 3;
    // The port argument picks the Config entry with that port, so only piece 2 on impressora2.txt
    // is printed. With the last-label kind it prints once although QtdeEtiqueta is 3.
    etq->imprimirEtiquetas(nullptr, nullptr, QStringLiteral("0012"), ViaEtiqueta::Ultima,
        path(QStringLiteral("impressora2.txt")), QStringLiteral("  "));
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("impressora1.txt"))));
    EXPECT_EQ(lines(QStringLiteral("impressora2.txt")),
        QStringLiteral("ETQ 001234567890 PEÇA: Ponta De Agulha\r\n14/12/2026 87,25     0012 AB\r\n"));
    // One pause for the single copy.
    EXPECT_EQ(pauses, (QList<int> { 200 }));
}

TEST_F(Texto, TheCopyKindSetsTheCopiesAndHowThePrintIsRegistered)
{
    struct Case {
        const char* what;
        ViaEtiqueta via;
        int copias;
        // Expected "imprimiu:segunda_via" of record 9001 after the case runs.
        QString registro; // imprimiu:segunda_via of the record afterwards
    } cases[] = {
        { "new", ViaEtiqueta::Nova, 2, QStringLiteral("1:-") },
        { "last again", ViaEtiqueta::Ultima, 1, QStringLiteral("1:1") },
        { "second copy", ViaEtiqueta::SegundaVia, 2, QStringLiteral("1:1") },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every record is reset to unprinted so that each case is checked on its own.
        admin(QStringLiteral("UPDATE vanto_pec.registro_abate SET imprimiu = NULL, segunda_via = NULL"));
        pauses.clear();
        // Only Config[1], with one piece, matches the port, so the count returned equals the
        // number of copies.
        EXPECT_EQ(etq->imprimirEtiquetas(nullptr, nullptr, QStringLiteral("0012"), c.via,
                      path(QStringLiteral("impressora2.txt")), QString()),
            c.copias);
        // One pause per copy.
        EXPECT_EQ(pauses.size(), c.copias);
        EXPECT_EQ(registro(), c.registro);
    }
    // A blank label has no badge to print: refused before any port opens.
    QFile::remove(path(QStringLiteral("impressora2.txt")));
    // The blank kind throws before any port is opened, which the next check shows: impressora2.txt
    // is not recreated.
    EXPECT_THROW(
        etq->imprimirEtiquetas(nullptr, nullptr, QStringLiteral("0012"), ViaEtiqueta::EmBranco, QString(), QString()),
        Error);
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("impressora2.txt"))));
}

TEST_F(Texto, TheSpoolerGetsOneJobPerPrinterWithEveryCopy)
{
    // A shell script that appends each job it receives to "jobs" beside it, followed by an end
    // marker.
    const QString script = path(QStringLiteral("lp"));
    QFile f(script);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // (the jobs beside it, whatever the folder's path holds)
    f.write("#!/bin/sh\njobs=\"$(dirname \"$0\")/jobs\"\ncat >> \"$jobs\"\necho '<end of job>' >> \"$jobs\"\n");
    f.close();
    // Owner read, write and execute, so the spooler can run the script.
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::WriteOwner);
    print::SpoolCommand cmd;
    cmd.program = script;
    // From here on, print jobs sent to a spooled port run this program.
    print::Spooler::setCommand(cmd);
    // TSPRN routes the first printer to the spooler. The second printer still writes
    // impressora2.txt.
    etq->Config[0].Porta = QStringLiteral("TSPRN");
    etq->imprimirEtiquetas(nullptr, nullptr, QStringLiteral("0012"), ViaEtiqueta::Nova, QString(), QStringLiteral("B"));
    // The jobs file equals the golden impressora1 content, which holds both copies, plus a single
    // end marker. So both copies went out as one job.
    EXPECT_EQ(testkit::fileBytes(path(QStringLiteral("jobs"))),
        testkit::fileBytes(
            qEnvironmentVariable("PISTAGEM_SOURCE_DIR") + QStringLiteral("/tests/labels/golden/texto_impressora1.txt"))
            + "<end of job>\n");
}

TEST_F(Texto, NothingPrintedIsNotRegistered)
{
    struct Case {
        const char* what;
        TALayoutEtq config;
        QString porta;
        QString cracha;
    } cases[] = {
        { "no port", { { QString(), QStringLiteral("1,2,3") }, { QString(), QStringLiteral("1") } }, QString(),
            QStringLiteral("0012") },
        { "no pieces", { { path(QStringLiteral("x")), QString() }, { path(QStringLiteral("y")), QStringLiteral(" ") } },
            QString(), QStringLiteral("0012") },
        { "another port", { { path(QStringLiteral("x")), QStringLiteral("1") }, {} }, QStringLiteral("LPT9"),
            QStringLiteral("0012") },
        { "no rows", { { path(QStringLiteral("x")), QStringLiteral("1") }, {} }, QString(), QStringLiteral("0099") },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both Config entries are replaced for this case.
        etq->Config = c.config;
        // Each case prints nothing and returns 0. The four cases are: no port in any entry; blank
        // piece lists; a port argument matching no entry; a badge "0099" for which no rows are
        // found.
        EXPECT_EQ(etq->imprimirEtiquetas(nullptr, nullptr, c.cracha, ViaEtiqueta::Nova, c.porta, QString()), 0);
        // Nothing printed means the record is not registered.
        EXPECT_EQ(registro(), QStringLiteral("-:-"));
    }
}

TEST_F(Texto, PieceListsAreWholeNumbersOnly)
{
    // None of these lists is plain whole numbers separated by commas. They contain SQL text, an
    // empty element, a decimal and a letter.
    for (const char* pecas : { "1) OR (1=1", "1;DELETE FROM vanto_pec.registro_abate", "1,,3", "1.5", "a" }) {
        etq->Config[0].Pecas = QString::fromLatin1(pecas);
        try {
            etq->imprimirEtiquetas(nullptr, nullptr, QStringLiteral("0012"), ViaEtiqueta::Nova, QString(), QString());
            // Reached only when no Error was thrown.
            ADD_FAILURE() << pecas;
        } catch (const Error& e) {
            // The message echoes the list exactly as given.
            EXPECT_EQ(e.message(), QStringLiteral("Lista de peças inválida: ") + QString::fromLatin1(pecas));
        }
    }
    EXPECT_EQ(registro(), QStringLiteral("-:-"));
    // All four records are still there, so the DELETE text in the list was never run.
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM vanto_pec.registro_abate")), QStringLiteral("4"));
    // normalizaPecas trims the blanks around each number, drops leading zeros and keeps the order:
    // " 3 , 01,2" becomes "3,1,2".
    EXPECT_EQ(normalizaPecas(QStringLiteral(" 3 , 01,2")), QStringLiteral("3,1,2"));
}

TEST_F(Texto, FieldDefinitionsNeverBecomeSql)
{
    // Layout 9120 has one row of three fields. The first is a width-30 literal holding quotes and
    // SQL text. The second is an empty literal of width 5. The third is the ORIGEM column, whose
    // format holds quotes and a comment mark, at width 4.
    admin(QStringLiteral(
        "INSERT INTO vanto_ven.layout_exp (id_layout_exp, descricao, novo_layout, sql) VALUES "
        "(9120, 'campos', 0, 'SELECT ''x'' A, 1 ORIGEM, :CRACHA C, :DATA_ABATE D, :EMPRESA E'); "
        "INSERT INTO vanto_ven.layout_exp_registro VALUES (91201, 9120, 1, NULL); "
        "INSERT INTO vanto_ven.layout_exp_campo (id_layout_exp_campo, id_layout_exp_registro, ordem, tipo, conteudo, "
        "formato, tamanho) VALUES "
        "(912011, 91201, 1, 'V', 'O''Brien''), (SELECT 1', NULL, 30), "
        "(912012, 91201, 2, 'V', '', NULL, 5), "
        "(912013, 91201, 3, 'C', 'ORIGEM', 'FM0'''') --', 4)"));
    etq->IDLayout = 9120;
    etq->QtdeEtiqueta = 1;
    // Config[1] is cleared, so only impressora1.txt is written, with pieces 1 and 3.
    etq->Config[1] = {};
    // The literal's 20 characters are padded with 10 blanks to width 30. The empty field adds
    // nothing despite its width of 5, and the column gives "1'')", cut to width 4.
    etq->imprimirEtiquetas(nullptr, nullptr, QStringLiteral("0012"), ViaEtiqueta::Nova, QString(), QString());
    // The literal prints as written, the empty one as nothing; the format
    // is a literal too: the number prints with its quotes, cut to width.
    EXPECT_EQ(lines(QStringLiteral("impressora1.txt")), QStringLiteral("O'Brien'), (SELECT 1          1'')\r\n"));

    // A column the data SQL does not have.
    admin(QStringLiteral("UPDATE vanto_ven.layout_exp_campo SET conteudo = 'A\") , (SELECT 1' "
                         "WHERE id_layout_exp_campo = 912013"));
    // The data SQL has no such column. The Error names the column as written, quotes and
    // parenthesis included.
    try {
        etq->imprimirEtiquetas(nullptr, nullptr, QStringLiteral("0012"), ViaEtiqueta::Nova, QString(), QString());
        FAIL();
    } catch (const Error& e) {
        EXPECT_EQ(
            e.message(), QStringLiteral("Atenção erro ao formatar etiqueta Campo 'A\") , (SELECT 1' não encontrado"));
    }
}

TEST_F(Texto, ALayoutWithoutFieldsPrintsOneEmptyLinePerRowAndAnInactiveOneFails)
{
    // Removes every row of layout 9102, so it has no fields at all.
    admin(QStringLiteral("DELETE FROM vanto_ven.layout_exp_registro WHERE id_layout_exp = 9102"));
    etq->QtdeEtiqueta = 1;
    etq->imprimirEtiquetas(nullptr, nullptr, QStringLiteral("0012"), ViaEtiqueta::Nova, QString(), QString());
    // Pieces 1 and 3 give two rows, and each prints as an empty CR LF line.
    EXPECT_EQ(testkit::fileBytes(path(QStringLiteral("impressora1.txt"))), QByteArray("\r\n\r\n"));

    // The layout is made inactive and the records are reset, so the next call can be checked for
    // registration.
    admin(QStringLiteral("UPDATE vanto_ven.layout_exp SET ativo = 0 WHERE id_layout_exp = 9102; "
                         "UPDATE vanto_pec.registro_abate SET imprimiu = NULL"));
    // An inactive layout throws, and the record stays "-:-".
    EXPECT_THROW(
        etq->imprimirEtiquetas(nullptr, nullptr, QStringLiteral("0012"), ViaEtiqueta::Nova, QString(), QString()),
        Error);
    EXPECT_EQ(registro(), QStringLiteral("-:-"));
}

TEST_F(Texto, NumberFormatsGiveOraclesTextWithTheNlsCharacters)
{
    struct Case {
        const char* expr;
        const char* fmt;
        QString text;
    } cases[] = {
        { "1234.5", "FM9G990D00", QStringLiteral("1.234,50") }, { "1234.5", "9G999D99", QStringLiteral(" 1.234,50") },
        { "-1234.5", "FM9G990D00", QStringLiteral("-1.234,50") }, { "0.5", "FM990D00", QStringLiteral("0,50") },
        { "1234567.891", "FM9G999G990D000", QStringLiteral("1.234.567,891") },
        { "1234.5::float8", "FM9G990D00", QStringLiteral("1.234,50") },
        { "12::integer", "0000", QStringLiteral(" 0012") },
        { "1234.5", "9,999.99", QStringLiteral(" 1,234.50") }, // '.' and ',' written in the format stay
    };
    // Another locale on the server session changes nothing.
    shell::mainConnection().executeDirect(QStringLiteral("SET lc_numeric = 'C'"));
    for (const Case& c : cases) {
        db::Query q(&shell::mainConnection());
        q.setSql(
            QStringLiteral("SELECT TO_CHAR(%1, :F, 'NLS_NUMERIC_CHARACTERS='',.''') T").arg(QLatin1String(c.expr)));
        q.param(QStringLiteral("F")).setAsString(QString::fromLatin1(c.fmt));
        q.open();
        EXPECT_EQ(q.field(0).asString(), c.text) << c.expr << " " << c.fmt;
    }
}

TEST_F(Texto, SecondCopies)
{
    // The date has a time of 23:59, and the registration still finds the record slaughtered on
    // that day.
    const QDateTime dia(QDate(2026, 12, 14), QTime(23, 59));
    // Not printed yet: printed and second copy at once.
    RegistraImpressao(QStringLiteral("0012"), 1, dia, 1);
    // Record 9001 had not been printed, so one call sets both imprimiu and segunda_via.
    EXPECT_EQ(registro(), QStringLiteral("1:1"));
    // The session user and the origin value 4 fill the printed and second-copy origin columns, and
    // a second-copy date is written.
    EXPECT_EQ(value(QStringLiteral("SELECT usuario_segunda_via || ':' || procedencia_impressao_b || ':' || "
                                   "procedencia_imp_segunda_via_b || ':' || (data_imp_segunda_via IS NOT NULL) "
                                   "FROM vanto_pec.registro_abate WHERE id_registro_abate = 9001")),
        QStringLiteral("pistagem_app:4:4:true"));
    // Printed already: only the second-copy columns change.
    admin(QStringLiteral("UPDATE vanto_pec.registro_abate SET segunda_via = NULL, procedencia_impressao = NULL, "
                         "procedencia_final = 7 WHERE id_registro_abate = 9001"));
    // The badge "0012XXXX" still reaches record 9001. Because it was printed already,
    // procedencia_impressao stays NULL while procedencia_imp_segunda_via takes procedencia_final,
    // 7.
    RegistraImpressao(QStringLiteral("0012XXXX"), 2, dia, 1);
    EXPECT_EQ(
        value(QStringLiteral("SELECT imprimiu || ':' || segunda_via || ':' || coalesce(procedencia_impressao::text, "
                             "'-') || ':' || procedencia_imp_segunda_via FROM vanto_pec.registro_abate WHERE "
                             "id_registro_abate = 9001")),
        QStringLiteral("1:1:-:7"));
    // Other days, companies and sequences are not touched.
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM vanto_pec.registro_abate WHERE imprimiu IS NOT NULL")),
        QStringLiteral("1"));
}

TEST(LayoutTexto, PiecesByColumnType)
{
    using db::FieldType;
    // The columns I, F, D, S, P, B and G sit at positions 1 to 7. The SQL generated refers to them
    // as T."C1" to T."C7", never by name.
    QVector<db::FieldDef> cols;
    for (auto [n, t] : { std::pair { "I", FieldType::Int32 }, { "F", FieldType::Float }, { "D", FieldType::DateTime },
             { "S", FieldType::String }, { "P", FieldType::Int16 }, { "B", FieldType::Bcd },
             { "G", FieldType::Int64 } }) {
        db::FieldDef f;
        f.name = QString::fromLatin1(n);
        f.type = t;
        cols << f;
    }
    // The order, "2" by default, becomes the alias, e.g. X2.
    auto piece = [&](const char* tipo, const char* conteudo, const char* fmt, const char* w, const char* ordem = "2") {
        return pecaCampoLayout({ QString::fromLatin1(ordem), QString::fromLatin1(tipo), QString::fromUtf8(conteudo),
                                   QString::fromLatin1(fmt), QString::fromLatin1(w) },
            cols);
    };
    // A literal has its quote doubled and is padded with RPAD to the width.
    EXPECT_EQ(piece("V", "Lê'x", "", "8"), QStringLiteral("RPAD('Lê''x', 8) AS X2"));
    // Columns are found without regard to case, so "i" finds I. A numeric column goes through
    // TO_CHAR with the NLS separators, then TRIM, then RPAD.
    EXPECT_EQ(piece("C", "i", "FM90D0", "6"),
        QStringLiteral("RPAD(TRIM(TO_CHAR(T.\"C1\", 'FM90D0', 'NLS_NUMERIC_CHARACTERS='',.''')), 6) AS X2"));
    EXPECT_EQ(piece("C", "F", "9", "3").left(31), QStringLiteral("RPAD(TRIM(TO_CHAR(T.\"C2\", '9', "));
    // A date column gets TO_CHAR with its format but no TRIM and no NLS argument.
    EXPECT_EQ(piece("C", "D", "DD/MM", "5"), QStringLiteral("RPAD(TO_CHAR(T.\"C3\" , 'DD/MM'), 5) AS X2"));
    // A string column is padded as it is. The order " 10 " is trimmed and gives the alias X10.
    EXPECT_EQ(piece("C", "s", "", "5", " 10 "), QStringLiteral("RPAD(T.\"C4\", 5) AS X10"));
    // Int16, Bcd and Int64 columns produce no piece at all: an empty string.
    EXPECT_EQ(piece("C", "P", "", "5"), QString());
    EXPECT_EQ(piece("C", "B", "", "5"), QString());
    EXPECT_EQ(piece("C", "G", "", "5"), QString());
    // Widths that are not whole non-negative numbers throw, and so does an empty width.
    for (const char* w : { "1.5", "-1", "5 OR 1", "" })
        EXPECT_THROW(piece("V", "x", "", w), Error) << w;
    // An order that is not a plain number throws, as does a column the query does not have.
    EXPECT_THROW(piece("V", "x", "", "5", "1 AS Y, 2"), Error);
    EXPECT_THROW(piece("C", "NOPE", "", "5"), Error);
}

TEST(LayoutTexto, LinesAreGroupedByColumnName)
{
    const QStringList nomes { QStringLiteral("X1"), QStringLiteral("X1_1"), QStringLiteral("X2") };
    QString atual = nomes.first();
    // X1 and X1_1 share the X1 line, and X2 starts a new one. Each line is concatenated and then
    // trimmed: " a " plus "b  " gives "a b".
    EXPECT_EQ(linhasDoRegistro(nomes, { QStringLiteral(" a "), QStringLiteral("b  "), QStringLiteral("c") }, atual),
        (QStringList { QStringLiteral("a b"), QStringLiteral("c") }));
    // atual carries X2 from the previous call. The next X1 therefore differs from it, so the
    // result begins with an empty line before "de".
    EXPECT_EQ(linhasDoRegistro(nomes, { QStringLiteral("d"), QStringLiteral("e"), QStringLiteral("f") }, atual),
        (QStringList { QString(), QStringLiteral("de"), QStringLiteral("f") }));
}

} // namespace
} // namespace labels
