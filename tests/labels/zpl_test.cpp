// ZPL templates: resolution per workstation, placeholders, one label per
// row, the use stamp, the read-only data SQL and the spooler.
#include "Fixture.h"
#include "common/TImprimeEtqClass.h"
#include "common/U_EtiquetaZPLD7.h"
#include "platform/base/Error.h"
#include "platform/db/Query.h"
#include "platform/print/PortMap.h"
#include "platform/print/Spooler.h"
#include "shell/TGlobal_Library.h"
#include "testkit/CupsSandbox.h"

#include <QProgressBar>

using namespace pistagem;
using namespace pistagem::common;

namespace labels {
namespace {

// Fixture for ZPL templates, with a helper that sets the workstation's printer resolution and
// another that prints badge 0012 on two file ports.
class Zpl : public LabelsTest {
protected:
    // Empties parametro_balanca and then adds at most one row, for company 1 and workstation
    // ESTACAO01. The value is spliced in as an SQL literal, so callers pass "'1'" or "NULL", and
    // nullptr leaves no row.
    void setResolution(const char* value)
    {
        admin(QStringLiteral("DELETE FROM vanto_pcp.parametro_balanca"));
        if (value)
            admin(QStringLiteral("INSERT INTO vanto_pcp.parametro_balanca (codigo_empresa, estacao, "
                                 "resolucao_impressora_zebra) VALUES (1, 'ESTACAO01', %1)")
                      .arg(QString::fromLatin1(value)));
    }
    // Prints layout 9101 for badge 0012 on two file ports: pieces 1 and 3
    // on the first printer, 2 on the second.
    int printBadge(const QString& banda = QStringLiteral("A"))
    {
        TImprimeEtqClass etq;
        etq.IDLayout = 9101;
        etq.DataAbate = QDateTime(QDate(2026, 12, 14), QTime(15, 30));
        etq.QtdeEtiqueta = 3;
        etq.ExecRegistraImpressao = true;
        etq.Config[0] = { path(QStringLiteral("impressora1.txt")), QStringLiteral("1,3") };
        etq.Config[1] = { path(QStringLiteral("impressora2.txt")), QStringLiteral(" 2 ") };
        // The badge is given with blanks around it and the second piece list as " 2 ". The
        // expected results match the untrimmed badge in the other tests, so the blanks are
        // dropped.
        return etq.imprimirEtiquetas(
            nullptr, nullptr, QStringLiteral("  001234567890A "), ViaEtiqueta::Nova, QString(), banda);
    }
};

TEST_F(Zpl, EachResolutionPrintsItsTemplateOneLabelPerRow)
{
    struct Case {
        const char* resolution; // SQL literal, or null for no workstation row
        const char* golden;
    } cases[]
        = { { nullptr, "zpl_203dpi" }, { "'1'", "zpl_203dpi" }, { "'2'", "zpl_300dpi" }, { "'3'", "zpl_600dpi" } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.resolution ? c.resolution : "no row");
        setResolution(c.resolution);
        // Each case starts with every record unprinted and no layout stamped.
        admin(QStringLiteral("UPDATE vanto_pec.registro_abate SET imprimiu = NULL; "
                             "UPDATE vanto_ven.layout_exp SET data_utilizacao = NULL"));
        EXPECT_EQ(printBadge(), 3);
        // Each label is one open, write and close: a file keeps the last.
        expectGolden(QString::fromLatin1(c.golden) + QStringLiteral("_impressora1.txt"),
            testkit::fileBytes(path(QStringLiteral("impressora1.txt"))));
        expectGolden(QString::fromLatin1(c.golden) + QStringLiteral("_impressora2.txt"),
            testkit::fileBytes(path(QStringLiteral("impressora2.txt"))));
        // Only record 9001 is registered, with procedencia_impressao 3 and procedencia_impressao_b
        // 4. The other records are untouched.
        EXPECT_EQ(
            value(QStringLiteral("SELECT string_agg(id_registro_abate || ':' || coalesce(imprimiu::text, '-') "
                                 "|| ':' || coalesce(procedencia_impressao::text, '-') || ':' "
                                 "|| coalesce(procedencia_impressao_b::text, '-'), ' ' ORDER BY id_registro_abate) "
                                 "FROM vanto_pec.registro_abate")),
            QStringLiteral("9001:1:3:4 9002:-:-:- 9003:-:-:- 9004:-:-:-"));
        EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM vanto_ven.layout_exp WHERE data_utilizacao IS NOT NULL")),
            QStringLiteral("1"));
        // No pauses: unlike the fixed-width path, templates wait between nothing.
        EXPECT_TRUE(pauses.isEmpty()) << "template labels make no pause";
    }
}

TEST_F(Zpl, EveryRowIsOneJobAndTheGaugeIsFullAfterTheFirst)
{
    // A spooler stand-in that keeps each job in a file of its own.
    const QString script = path(QStringLiteral("lp"));
    // The script names each job after the number of files already in "jobs": job0, job1, job2.
    QFile f(script);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // (in the folder "jobs" beside it, whatever the folder's path holds)
    f.write("#!/bin/sh\njobs=\"$(dirname \"$0\")/jobs\"\nn=$(ls \"$jobs\" | wc -l)\ncat > \"$jobs/job$n\"\n");
    f.close();
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::WriteOwner);
    // The folder must exist before the script writes its first job.
    QDir().mkpath(path(QStringLiteral("jobs")));
    print::SpoolCommand cmd;
    cmd.program = script;
    print::Spooler::setCommand(cmd);

    db::Query q(&shell::mainConnection());
    q.setSql(QStringLiteral("SELECT :CRACHA, :DATA_ABATE, :EMPRESA, :BANDA, :SOBRA"));
    q.param(QStringLiteral("CRACHA")).setAsString(QStringLiteral("001234567890"));
    q.param(QStringLiteral("DATA_ABATE")).setAsDateTime(QDateTime(QDate(2026, 12, 14), QTime()));
    q.param(QStringLiteral("EMPRESA")).setAsFloat(1);
    q.param(QStringLiteral("BANDA")).setAsString(QStringLiteral("AB"));
    // SOBRA is not used by the layout and must not cause an error.
    q.param(QStringLiteral("SOBRA")).setAsString(QStringLiteral("not used by the layout"));
    QProgressBar gauge;
    gauge.setMaximum(50);
    // The gauge starts at 50/7 and ends at 1/1, hidden, so the function resets its maximum itself.
    gauge.setValue(7);
    int sent = 0;
    // TSPRN sends through the spooler, and sent receives the number of labels.
    EXPECT_TRUE(ImprimeEtiquetaZPLQueryGauge(&gauge, q, QStringLiteral("TSPRN"), QString(), 9101, &sent));
    EXPECT_EQ(sent, 3);
    EXPECT_EQ(gauge.maximum(), 1);
    EXPECT_EQ(gauge.value(), 1);
    EXPECT_TRUE(gauge.isHidden());
    // Sorting by name keeps job order while there are fewer than ten jobs.
    QStringList jobs = QDir(path(QStringLiteral("jobs"))).entryList(QDir::Files, QDir::Name);
    ASSERT_EQ(jobs.size(), 3);
    QStringList pieces;
    for (const QString& j : jobs)
        pieces << QString::fromUtf8(testkit::fileBytes(path(QStringLiteral("jobs/") + j)))
                      .section(QStringLiteral("^FD"), 2, 2)
                      .section(QStringLiteral("^FS"), 0, 0);
    // One job per row, in the query's row order. The band comes from the BANDA parameter.
    EXPECT_EQ(pieces,
        (QStringList { QStringLiteral("Traseiro - Banda AB"), QStringLiteral("Ponta De Agulha - Banda AB"),
            QStringLiteral("Dianteiro - Banda AB") }));
}

TEST_F(Zpl, RealSpoolerReceivesExactlyTheLabel)
{
    testkit::CupsSandbox cups;
    // The test is skipped where a CUPS server cannot be started.
    if (!cups.start())
        GTEST_SKIP() << "CUPS cannot run here: " << cups.why().toStdString();
    setResolution("'1'");
    TImprimeEtqClass etq;
    etq.IDLayout = 9101;
    etq.DataAbate = QDateTime(QDate(2026, 12, 14), QTime());
    // Config[0] holds piece 2 on the spooled port, and Config[1] keeps its default.
    etq.Config[0] = { QStringLiteral("TSPRN"), QStringLiteral("2") };
    EXPECT_EQ(etq.imprimirEtiquetas(
                  nullptr, nullptr, QStringLiteral("001234567890"), ViaEtiqueta::Nova, QString(), QStringLiteral("A")),
        1);
    const QByteArray job = cups.nextJob();
    expectGolden(QStringLiteral("zpl_203dpi_impressora2.txt"), job);
    // On an empty job the CUPS error log is printed with the failure.
    EXPECT_FALSE(job.isEmpty()) << cups.errorLog().toStdString();
}

TEST_F(Zpl, FailuresAndWhatTheyStamp)
{
    admin(QStringLiteral(
        "INSERT INTO vanto_ven.layout_exp (id_layout_exp, descricao, novo_layout, sql, layout_etiqueta, "
        "layout_etiqueta_300dpi) VALUES "
        "(9110, 'sem SQL', 1, '  ', 'x', 'x'), "
        "(9111, 'sem 300', 1, 'SELECT 1 ORIGEM', '^XA^XZ', NULL), "
        "(9116, 'só espaços', 1, 'SELECT 1 ORIGEM', '  ', '  '), "
        "(9112, 'parâmetro a mais', 1, 'SELECT :CRACHA C, :LOTE L', '^XA<<C>>^XZ', NULL), "
        "(9113, 'texto', 0, 'SELECT 1', 'x', 'x'), "
        "(9114, 'inclui', 1, 'SELECT vanto_ven_pkg_layout_exp.setar_data_utilizacao(9101) X', '^XA^XZ', NULL)"));
    // The list only has "cracha", so layout 9112's :LOTE is unknown.
    TParametrosEtiquetaList lista;
    lista.Add(TParametrosEtiqueta { QStringLiteral("cracha"), QStringLiteral("0012"), db::FieldType::String });
    const QString porta = path(QStringLiteral("porta.txt"));
    struct Case {
        // Layout id, resolution literal for setResolution, Error message expected, and whether
        // that layout ends up stamped.
        double id;
        const char* resolution;
        QString message;
        bool stamped;
    } cases[] = {
        { 9199, "'1'", QStringLiteral("Layout Etiqueta (9199) não localizado. Por favor verifique."), false },
        { 9113, "'1'", QStringLiteral("Layout Etiqueta (9113) não localizado. Por favor verifique."), false },
        { 9110, "'1'", QStringLiteral("O campo Comando SQL do Layout Etiqueta (9110) está vazio. Por favor verifique."),
            false },
        { 9111, "'2'",
            QStringLiteral("O campo Código ZPL 300 dpi do Layout Etiqueta (9111) está vazio. Por favor verifique."),
            false },
        { 9111, "'3'",
            QStringLiteral("O campo Código ZPL 600 dpi do Layout Etiqueta (9111) está vazio. Por favor verifique."),
            false },
        // The 203 dpi template is trimmed before the check.
        { 9116, "'1'",
            QStringLiteral("O campo Código ZPL 203 dpi do Layout Etiqueta (9116) está vazio. Por favor verifique."),
            false },
        // A resolution without a template is refused, not reported as printed.
        { 9111, "NULL",
            QStringLiteral("A resolução da impressora () da estação ESTACAO01 não tem Código ZPL no Layout Etiqueta "
                           "(9111). Por favor verifique."),
            false },
        { 9111, "'9'",
            QStringLiteral("A resolução da impressora (9) da estação ESTACAO01 não tem Código ZPL no Layout Etiqueta "
                           "(9111). Por favor verifique."),
            false },
        { 9112, "'1'",
            QStringLiteral("Parâmetro (LOTE) informado no SQL do Layout de Etiqueta (9112) não previsto na Rotina de "
                           "Impressão"),
            true },
        // The layout's SQL runs read-only: a write inside it fails.
        { 9114, "'1'", QStringLiteral("cannot execute UPDATE in a read-only transaction (SQLSTATE 25006)"), true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        setResolution(c.resolution);
        admin(QStringLiteral("UPDATE vanto_ven.layout_exp SET data_utilizacao = NULL"));
        // The port file is removed first, so the existence check below shows whether this case
        // wrote anything.
        QFile::remove(porta);
        try {
            // No SQL is passed, so each layout's own SQL runs.
            ImprimeEtiquetaZPL(lista, porta, QString(), nullptr, c.id);
            ADD_FAILURE() << "no error";
        } catch (const Error& e) {
            EXPECT_EQ(e.message(), c.message);
        }
        EXPECT_FALSE(QFile::exists(porta)) << "nothing is sent";
        // Layouts 9112 and 9114 stamp their own row even though printing fails. The write inside
        // 9114's SQL does not stamp 9101. Layout 9113, whose novo_layout is 0, is reported as not
        // found.
        EXPECT_EQ(value(QStringLiteral("SELECT string_agg(id_layout_exp::text, ',') FROM vanto_ven.layout_exp "
                                       "WHERE data_utilizacao IS NOT NULL")),
            c.stamped ? QString::number(c.id) : QString());
    }
}

TEST_F(Zpl, The300And600DpiTemplatesAreCheckedAsStored)
{
    // Unlike the 203 dpi one, these two are not trimmed before the check: a
    // template of blanks passes it (and, blank, is not sent to the port).
    admin(
        QStringLiteral("INSERT INTO vanto_ven.layout_exp (id_layout_exp, descricao, novo_layout, sql, layout_etiqueta, "
                       "layout_etiqueta_300dpi, layout_etiqueta_600dpi) VALUES "
                       "(9117, 'espaços', 1, 'SELECT 1 ORIGEM', '^XA^XZ', '  ', '   ')"));
    // Empty list: the layout's SQL has no parameters.
    TParametrosEtiquetaList lista;
    const QString porta = path(QStringLiteral("porta-brancos.txt"));
    for (const char* resolucao : { "'2'", "'3'" }) {
        SCOPED_TRACE(resolucao);
        setResolution(resolucao);
        // Returns true and writes no file for either resolution.
        EXPECT_TRUE(ImprimeEtiquetaZPL(lista, porta, QString(), nullptr, 9117));
        EXPECT_FALSE(QFile::exists(porta));
    }
}

TEST_F(Zpl, ReadOnlyRunLeavesTheCallersTransactionAsItWas)
{
    setResolution("'1'");
    admin(
        QStringLiteral("INSERT INTO vanto_ven.layout_exp (id_layout_exp, descricao, novo_layout, sql, layout_etiqueta) "
                       "VALUES (9115, 'inclui', 1, 'SELECT vanto_ven_pkg_layout_exp.setar_data_utilizacao(9101) X', "
                       "'^XA^XZ')"));
    db::Connection& c = shell::mainConnection();
    // The caller's own transaction, with a change made before the ZPL call.
    c.startTransaction();
    c.executeDirect(QStringLiteral("UPDATE vanto_pec.registro_abate SET sexo = 'F' WHERE id_registro_abate = 9001"));
    TParametrosEtiquetaList lista;
    // The layout's SQL writes, so the read-only run throws.
    EXPECT_THROW(ImprimeEtiquetaZPL(lista, path(QStringLiteral("p")), QString(), nullptr, 9115), Error);
    // The SQL passed in replaces the layout's and prints.
    EXPECT_TRUE(ImprimeEtiquetaZPL(lista, path(QStringLiteral("p")), QStringLiteral("SELECT 1 X"), nullptr, 9115));
    // Still the caller's read-write transaction, its change still there.
    c.executeDirect(QStringLiteral("UPDATE vanto_pec.registro_abate SET sexo = 'F' WHERE id_registro_abate = 9002"));
    // Both updates commit together, so the failed run did not end or roll back the caller's
    // transaction.
    c.commit();
    EXPECT_EQ(
        value(QStringLiteral("SELECT string_agg(sexo, '' ORDER BY id_registro_abate) FROM vanto_pec.registro_abate "
                             "WHERE id_registro_abate IN (9001, 9002)")),
        QStringLiteral("FF"));
    // The failed call's update never reached layout 9101.
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM vanto_ven.layout_exp WHERE data_utilizacao IS NOT NULL "
                                   "AND id_layout_exp = 9101")),
        QStringLiteral("0"));
}

TEST_F(Zpl, PlaceholdersAreFilledOnlyWhenWrittenExactly)
{
    setResolution("'1'");
    admin(QStringLiteral(
        "INSERT INTO vanto_ven.layout_exp (id_layout_exp, descricao, novo_layout, sql, layout_etiqueta) VALUES "
        "(9116, 'maiúsculas', 1, 'SELECT ''Zé'' NOME, 12.5 PESO, ''4100'' H', '<<NOME>>|<<nome>>|<<PESO>>|<<UNICODE "
        "H>>|<<FALTA>>'), "
        "(9117, 'minúsculas', 1, 'SELECT ''Zé'' NOME', '<<nome>>')"));
    TParametrosEtiquetaList lista;
    // Layout 9116 prints "Zé|Zé|12,5|A|<<FALTA>>". The number uses a decimal comma, the UNICODE
    // placeholder decodes H's hex value, and an unknown name stays as written. A CR LF is added.
    ImprimeEtiquetaZPL(lista, path(QStringLiteral("a")), QString(), nullptr, 9116);
    EXPECT_EQ(testkit::fileBytes(path(QStringLiteral("a"))), QStringLiteral("Zé|Zé|12,5|A|<<FALTA>>\r\n").toUtf8());
    ImprimeEtiquetaZPL(lista, path(QStringLiteral("b")), QString(), nullptr, 9117);
    // Layout 9117's "<<nome>>" is left as is.
    EXPECT_EQ(testkit::fileBytes(path(QStringLiteral("b"))), QByteArray("<<nome>>\r\n"));
}

TEST_F(Zpl, PortFailureHasTheStationsMessage)
{
    try {
        // A port in a folder that does not exist throws an Error whose message names the port.
        EnviaEtiquetaPorta(QStringLiteral("^XA^XZ"), path(QStringLiteral("no/folder/x")));
        FAIL();
    } catch (const Error& e) {
        EXPECT_EQ(e.message(),
            QStringLiteral("Problemas ao abrir conexão com a porta ") + path(QStringLiteral("no/folder/x"))
                + QStringLiteral(" da impressora !"));
    }
    // Blank labels are not sent at all.
    EnviaEtiquetaPorta(QStringLiteral(" \r\n "), path(QStringLiteral("blank")));
    // A label of only blanks and line breaks creates no file.
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("blank"))));
}

TEST(DecodificaHexUnicode, Cases)
{
    struct Case {
        const char* hex;
        QString text;
    } cases[] = {
        { "41004200", QStringLiteral("AB") },
        { "410042", QStringLiteral("A") }, // an incomplete character is dropped
        { "4100420", QStringLiteral("A") }, // and an odd digit
        { "e700E300", QStringLiteral("çã") }, // either letter case
        { "ac20", QStringLiteral("€") },
        { "4100zz004200", QStringLiteral("A") }, // stops at a pair that is not hexadecimal
        { "", QString() },
    };
    // Four hex digits make one character, low byte first: "4100" gives "A". Trailing digits that
    // cannot form a full character are dropped, and decoding stops at the first pair that is not
    // hex.
    for (const Case& c : cases)
        EXPECT_EQ(DecodificaHexUnicode(c.hex), c.text) << c.hex;
}

TEST(TParametrosEtiquetaList, FindsByNameWithoutCase)
{
    TParametrosEtiquetaList l;
    // Add returns the new item's index. Names differing only in case are both kept.
    EXPECT_EQ(l.Add(TParametrosEtiqueta { QStringLiteral("Cracha"), 1, db::FieldType::Int32 }), 0);
    EXPECT_EQ(l.Add(TParametrosEtiqueta { QStringLiteral("CRACHA"), 2, db::FieldType::Int32 }), 1);
    EXPECT_EQ(l.Add(TParametrosEtiqueta { QStringLiteral("ação"), 3, db::FieldType::Int32 }), 2);
    // The lookup ignores case, also for non-ASCII names, and returns the first match. "cracha"
    // finds value 1, and a missing name gives null.
    EXPECT_EQ(l.Params(QStringLiteral("cracha"))->valor, QVariant(1));
    EXPECT_EQ(l.Params(QStringLiteral("AÇÃO"))->valor, QVariant(3));
    EXPECT_EQ(l.Params(QStringLiteral("lote")), nullptr);
    // Items looks up by index.
    EXPECT_EQ(l.Items(1)->valor, QVariant(2));
}

// A caller that knows the record marks it alone: a badge read from a card
// whose first four characters are another animal's day sequence leaves
// that animal unprinted.
TEST_F(Zpl, PrintIsRegisteredOnTheRecordWhenItsIdIsKnown)
{
    setResolution(nullptr);
    // Record 9005 is from the same day and its badge starts with "0012", like 9001's. Every record
    // is reset to unprinted.
    admin(QStringLiteral("INSERT INTO vanto_pec.registro_abate (id_registro_abate, codigo_empresa, data_abate,"
                         " sequencia_abate, cracha, procedencia_final) VALUES (9005, 1, '2026-12-14', 14,"
                         " '001211111111', 3);"
                         "UPDATE vanto_pec.registro_abate SET imprimiu = NULL"));
    TImprimeEtqClass etq;
    etq.IDLayout = 9101;
    etq.DataAbate = QDateTime(QDate(2026, 12, 14), QTime(15, 30));
    etq.ExecRegistraImpressao = true;
    // With the id given, registration targets that record instead of searching by badge.
    etq.IdRegistroAbate = 9005;
    etq.Config[0] = { path(QStringLiteral("impressora1.txt")), QStringLiteral("1") };
    etq.imprimirEtiquetas(nullptr, nullptr, QStringLiteral("001211111111"), ViaEtiqueta::Nova, QString(), QString());
    // Only 9005 is marked. Record 9001, which shares the badge's first characters, stays
    // unprinted.
    EXPECT_EQ(value(QStringLiteral("SELECT string_agg(id_registro_abate::text, ' ' ORDER BY id_registro_abate)"
                                   " FROM vanto_pec.registro_abate WHERE imprimiu = 1")),
        QStringLiteral("9005"));
}

} // namespace
} // namespace labels
