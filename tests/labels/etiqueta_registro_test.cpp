// A record's label through EtiquetaRegistro: each kind of copy finds and
// binds its record (or none, for a blank label), prints a fixed-width or a
// template layout on the given port, and registers the print on that record
// alone; layouts that cannot print give the operator's notice.
#include "Fixture.h"
#include "common/EtiquetaRegistro.h"
#include "platform/base/Error.h"
#include "platform/print/Cp1252.h"
#include "shell/TGlobal_Library.h"

#include <QFile>

using namespace pistagem;
using namespace pistagem::common;

namespace labels {
namespace {

class Etiqueta : public LabelsTest {
protected:
    void SetUp() override
    {
        LabelsTest::SetUp();
        // a record of the same day whose badge starts as 9001's: a print
        // registered by the badge's first four characters would mark it too
        admin(QStringLiteral(
            "INSERT INTO vanto_pec.registro_abate (id_registro_abate, codigo_empresa, data_abate, sequencia_abate,"
            " cracha, procedencia_final, procedencia_final_b) VALUES (9005, 1, '2026-12-14', 14, '00129999', 3, 3)"));
        // a fixed-width layout of one line over the record of ID_REGISTRO_ABATE
        admin(QStringLiteral(
            "INSERT INTO vanto_ven.layout_exp (id_layout_exp, descricao, novo_layout, ativo, sql) VALUES"
            " (9201, 'Identificação texto', 0, 1, 'SELECT R.SEQUENCIA_ABATE, R.CRACHA FROM (SELECT 1) X"
            " LEFT JOIN VANTO_PEC.REGISTRO_ABATE R ON R.ID_REGISTRO_ABATE = :ID_REGISTRO_ABATE"
            " AND R.DATA_ABATE = :DATA_ABATE AND R.CODIGO_EMPRESA = :EMPRESA AND R.CRACHA = :CRACHA'),"
            " (9202, 'Identificação ZPL', 1, 1, 'SELECT CRACHA, SEQUENCIA_ABATE FROM VANTO_PEC.REGISTRO_ABATE"
            " WHERE ID_REGISTRO_ABATE = :ID_REGISTRO_ABATE'),"
            " (9203, 'Sem empresa', 0, 1, 'SELECT :CRACHA C, :DATA_ABATE D'),"
            " (9204, 'Sem SQL', 0, 1, '  ')"));
        admin(QStringLiteral("UPDATE vanto_ven.layout_exp SET layout_etiqueta = '^XA^FD<<CRACHA>>"
                             " <<SEQUENCIA_ABATE>>^FS^XZ' WHERE id_layout_exp = 9202"));
        admin(QStringLiteral(
            "INSERT INTO vanto_ven.layout_exp_registro (id_layout_exp_registro, id_layout_exp, ordem) VALUES"
            " (92011, 9201, 1);"
            "INSERT INTO vanto_ven.layout_exp_campo (id_layout_exp_campo, id_layout_exp_registro, ordem, tipo,"
            " conteudo, formato, tamanho) VALUES (920111, 92011, 1, 'V', 'SEQ ', NULL, 4),"
            " (920112, 92011, 2, 'C', 'SEQUENCIA_ABATE', 'FM000', 4), (920113, 92011, 3, 'C', 'CRACHA', NULL, 12)"));
    }
    EtiquetaRegistro etiqueta() const
    {
        return EtiquetaRegistro(shell::mainConnection(), QDate(2026, 12, 14), QVariant(1));
    }
    static LayoutEtiqueta layout(int id, bool zpl = false)
    {
        return { QVariant(id), true, zpl, QStringLiteral("sem layout"), QStringLiteral(", no campo X"), {} };
    }
    // imprimiu:segunda_via of each record of the day, by id
    QString marcas() const
    {
        return value(QStringLiteral(
            "SELECT string_agg(id_registro_abate || '=' || coalesce(imprimiu::text, '-') || ':' ||"
            " coalesce(segunda_via::text, '-'), ' ' ORDER BY id_registro_abate) FROM vanto_pec.registro_abate"
            " WHERE data_abate = '2026-12-14' AND codigo_empresa = 1"));
    }
};

// Each kind of copy: the record it prints, the port's text, the marks it
// leaves when the print is registered.
TEST_F(Etiqueta, EachKindOfCopyPrintsItsRecordAndRegistersItById)
{
    const RegistroEtiqueta r9001 { 9001, QStringLiteral("001234567890"), 12, {}, {} };
    struct Caso {
        const char* nome;
        ViaEtiqueta via;
        std::optional<RegistroEtiqueta> registro; // none: the day's last, or sequence 13
        const char* texto;
        const char* marcas;
    } casos[] = {
        { "new", ViaEtiqueta::Nova, r9001, "SEQ 012 001234567890\r\n", "9001=1:- 9002=-:- 9005=-:-" },
        { "last", ViaEtiqueta::Ultima, std::nullopt, "SEQ 014 00129999\r\n", "9001=-:- 9002=-:- 9005=1:1" },
        { "second", ViaEtiqueta::SegundaVia, std::nullopt, "SEQ 013 001334567891\r\n", "9001=-:- 9002=1:1 9005=-:-" },
        { "blank", ViaEtiqueta::EmBranco, r9001, "SEQ\r\n", "9001=-:- 9002=-:- 9005=-:-" },
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        admin(QStringLiteral("UPDATE vanto_pec.registro_abate SET imprimiu = NULL, segunda_via = NULL;"
                             "UPDATE vanto_ven.layout_exp SET data_utilizacao = NULL"));
        const EtiquetaRegistro e = etiqueta();
        std::optional<RegistroEtiqueta> r = c.registro;
        if (!r)
            r = c.via == ViaEtiqueta::Ultima ? e.ultimo() : e.daSequencia(13);
        ASSERT_TRUE(r);
        const QString porta = path(QString::fromLatin1(c.nome) + QStringLiteral(".prn"));
        EXPECT_EQ(e.imprime(layout(9201), *r, c.via, porta, { .registra = true }), 1);
        EXPECT_EQ(testkit::fileBytes(porta).toStdString(), c.texto);
        EXPECT_EQ(marcas().toStdString(), c.marcas);
        EXPECT_EQ(value(QStringLiteral("SELECT data_utilizacao IS NOT NULL FROM vanto_ven.layout_exp"
                                       " WHERE id_layout_exp = 9201")),
            QStringLiteral("t"));
    }
    // the last record of a day without records, a sequence that does not exist
    EXPECT_FALSE(EtiquetaRegistro(shell::mainConnection(), QDate(2026, 12, 15), QVariant(1)).ultimo());
    EXPECT_FALSE(etiqueta().daSequencia(77));
}

TEST_F(Etiqueta, TemplateLayoutCopiesAndLinesPerRecord)
{
    const RegistroEtiqueta r { 9002, QStringLiteral("001334567891"), 13, {}, {} };
    const QString zpl = path(QStringLiteral("zpl.prn"));
    EXPECT_EQ(etiqueta().imprime(layout(9202, true), r, ViaEtiqueta::Nova, zpl), 1);
    EXPECT_TRUE(testkit::fileBytes(zpl).contains("^FD001334567891 13^FS")) << testkit::fileBytes(zpl).toStdString();
    EXPECT_EQ(marcas().toStdString(), "9001=-:- 9002=-:- 9005=-:-");

    // two copies of a fixed-width layout, one write of the port
    const QString texto = path(QStringLiteral("texto.prn"));
    EXPECT_EQ(etiqueta().imprime(layout(9201), r, ViaEtiqueta::SegundaVia, texto, { .copias = 2 }), 2);
    EXPECT_EQ(testkit::fileBytes(texto).toStdString(), "SEQ 013 001334567891\r\nSEQ 013 001334567891\r\n");
}

TEST_F(Etiqueta, LayoutsThatCannotPrintGiveTheNotice)
{
    admin(QStringLiteral("UPDATE vanto_ven.layout_exp SET ativo = 0 WHERE id_layout_exp = 9202"));
    const RegistroEtiqueta r { 9001, QStringLiteral("001234567890"), 12, {}, {} };
    const QString porta = path(QStringLiteral("nada.prn"));
    auto aviso = [&](LayoutEtiqueta l, ViaEtiqueta via = ViaEtiqueta::Nova) -> std::string {
        try {
            etiqueta().imprime(l, r, via, porta, { .registra = true });
        } catch (const AvisoLayoutEtiqueta& a) {
            return "aviso: " + a.message().toStdString();
        } catch (const Error& e) {
            return "erro: " + e.message().toStdString();
        }
        return "impressa";
    };
    LayoutEtiqueta semId = layout(9201);
    semId.id = QVariant();
    EXPECT_EQ(aviso(semId), "aviso: sem layout");
    LayoutEtiqueta inativo = layout(9201);
    inativo.ativo = false;
    EXPECT_EQ(aviso(inativo),
        "aviso: O Layout (9201) parametrizado nos Parâmetros de Compra Gado, encontrasse \"Inativo\", alterar o Layout"
        " no cadastro de Parâmetros de Compra Gado!");
    inativo.inativo = QStringLiteral("inativo aqui");
    EXPECT_EQ(aviso(inativo), "aviso: inativo aqui");
    // inactive in the table, or without SQL: no SQL to print
    EXPECT_EQ(aviso(layout(9202, true)), "aviso: É necessário informar o SQL para o Layout 9202, no campo X");
    EXPECT_EQ(aviso(layout(9204)), "aviso: É necessário informar o SQL para o Layout 9204, no campo X");
    // a blank label needs the three parameters of a record's label
    EXPECT_EQ(
        aviso(layout(9203), ViaEtiqueta::EmBranco), "erro: Atenção! Parametro Empresa, não localizado no Layoult 9203");
    EXPECT_FALSE(QFile::exists(porta)); // nothing printed
    EXPECT_EQ(marcas().toStdString(), "9001=-:- 9002=-:- 9005=-:-");
}

} // namespace
} // namespace labels
