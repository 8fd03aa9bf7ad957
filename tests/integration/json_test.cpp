// The JSON text of the service bodies, byte for byte, from real columns of
// the database (so the field types are the session connection's).
#include "integration/JsonTexto.h"
#include "integration/MapasJSON.h"
#include "integration/TFMXEcoTrace.h"
#include "integration/TFMXUtils.h"
#include "platform/base/Error.h"
#include "platform/db/Query.h"
#include "shell/Startup.h"
#include "testkit/TestDatabase.h"

#include <gtest/gtest.h>

using namespace pistagem::integration;
using T = TJSONTipoCampo;

namespace {

// One column expression written through a one-member map, together with the full object text
// expected for it.
struct Caso {
    const char* nome;
    const char* coluna; // SQL expression of the column V
    T tipo;
    const char* esperado; // the whole object
};

const Caso kCasos[] = {
    { "texto com branco", "'a b'::varchar(10)", T::tpString, R"({"k":"a\u0020b"})" },
    { "c cedilha", "'ção'::varchar(10)", T::tpString, R"({"k":"\u00E7\u00E3o"})" },
    { "texto nulo", "null::varchar(10)", T::tpString, R"({"k":""})" },
    { "aspas e barra invertida", "E'a\"b\\\\c'::varchar(10)", T::tpString, R"({"k":"a\"b\\c"})" },
    { "barra depois de menor", "'</x>a/b'::varchar(10)", T::tpString, R"({"k":"\u003C\/x\u003Ea/b"})" },
    { "sinais sem escape", "'ok!$''()*-._@'::varchar(20)", T::tpString, R"({"k":"ok!$'()*-._@"})" },
    { "controles", "chr(8)||chr(9)||chr(10)||chr(12)||chr(13)||chr(1)", T::tpString, R"({"k":"\b\t\n\f\r\u0001"})" },
    { "acima de 0xFFFF", "'x' || chr(128512)", T::tpString, R"({"k":"x\uD83D\uDE00"})" },
    { "numero como texto", "1.5::numeric(10,2)", T::tpString, R"({"k":"1\u002C5"})" },
    { "data como texto", "to_date('12/08/2025','dd/mm/yyyy')", T::tpString, R"({"k":"12/08/2025"})" },
    { "fracao menos um", "-1::numeric(10,2)", T::tpNumeric, R"({"k":"-1.00"})" },
    { "fracao 250.5", "250.5::numeric(10,2)", T::tpNumeric, R"({"k":"250.50"})" },
    { "fracao nula", "null::numeric(10,2)", T::tpNumeric, R"({"k":"0.00"})" },
    { "fracao de double", "1234.565::float8", T::tpNumeric, R"({"k":"1234.57"})" },
    { "inteiro de 16 bits", "7::numeric(4)", T::tpNumeric, R"({"k":7})" },
    { "inteiro de 8 bits", "3::numeric(2)", T::tpNumeric, R"({"k":3})" },
    { "inteiro de 32 bits", "-12::int4", T::tpNumeric, R"({"k":-12})" },
    { "inteiro nulo", "null::numeric(4)", T::tpNumeric, R"({"k":0})" },
    { "inteiro de 64 bits vira fracao", "5::int8", T::tpNumeric, R"({"k":"5.00"})" },
    { "bcd vira fracao", "5::numeric(12)", T::tpNumeric, R"({"k":"5.00"})" },
    { "tpInteger", "57::numeric(10)", T::tpInteger, R"({"k":57})" },
    { "tpInteger nulo", "null::numeric(10)", T::tpInteger, R"({"k":0})" },
    { "tpInteger de fracao", "2.6::numeric(10,2)", T::tpInteger, R"({"k":3})" },
    { "tpBoolean verdadeiro", "true", T::tpBoolean, R"({"k":true})" },
    { "tpBoolean de numero", "1::numeric(1)", T::tpBoolean, R"({"k":true})" },
    { "tpBoolean nulo", "null::boolean", T::tpBoolean, R"({"k":false})" },
    { "tpDate", "to_timestamp('12/08/2025 10:30','dd/mm/yyyy hh24:mi')::timestamp", T::tpDate,
        R"({"k":"2025-08-12"})" },
    { "tpDate nulo", "null::timestamp", T::tpDate, R"({"k":null})" },
    { "tpDateTime", "'2025-08-12 07:05:09.123'::timestamp", T::tpDateTime,
        R"({"k":"2025-08-12T07\u003A05\u003A09.123"})" },
    { "tpDateTime nulo", "null::timestamp", T::tpDateTime, R"({"k":null})" },
    { "tpMoney sem membro", "10::numeric(10,2)", T::tpMoney, R"({})" },
};

// The query has no column V, so each type writes its value for a missing column, which here
// matches its null value.
const Caso kAusentes[] = {
    { "ausente texto", "", T::tpString, R"({"k":""})" },
    { "ausente numerico", "", T::tpNumeric, R"({"k":0})" },
    { "ausente inteiro", "", T::tpInteger, R"({"k":0})" },
    { "ausente booleano", "", T::tpBoolean, R"({"k":false})" },
    { "ausente data", "", T::tpDate, R"({"k":null})" },
    { "ausente data e hora", "", T::tpDateTime, R"({"k":null})" },
    { "ausente moeda", "", T::tpMoney, R"({})" },
};

} // namespace

class JsonTest : public ::testing::Test {
protected:
    testkit::TestDatabase db;
    std::unique_ptr<pistagem::db::Connection> conn = db.connect();
};

TEST_F(JsonTest, EveryTypeOfColumnByteForByte)
{
    for (const Caso& c : kCasos) {
        pistagem::db::Query q(conn.get());
        // The alias is v while the maps name V, so the column lookup ignores case.
        q.setSql(QStringLiteral("select %1 as v").arg(QString::fromUtf8(c.coluna)));
        q.open();
        FonteQuery rows(q);
        // One entry: source column, JSON member, type.
        const TMapaJSON mapa { { "V", "k", c.tipo } };
        EXPECT_EQ(MontaJSONRegistro(&rows, mapa).toStdString(), std::string(c.esperado)) << c.nome;
    }
    for (const Caso& c : kAusentes) {
        pistagem::db::Query q(conn.get());
        q.setSql(QStringLiteral("select 1 as outra"));
        q.open();
        FonteQuery rows(q);
        const TMapaJSON mapa { { "V", "k", c.tipo } };
        EXPECT_EQ(MontaJSONRegistro(&rows, mapa).toStdString(), std::string(c.esperado)) << c.nome;
    }
}

TEST_F(JsonTest, MembersFollowTheMapNotTheColumns)
{
    // Builds the global maps such as MapaCorrelacionamento used below.
    CriaMapasJSON();
    pistagem::db::Query q(conn.get());
    // columns in reverse order, names in upper case
    q.sql()
        << "select 4::numeric(8) as ID_ESCALA_ABATE, 60::numeric(8) NR_SEQUENCIAL_FINAL, 57::numeric(8) NR_SEQUENCIAL,"
        << "       '12-4'::varchar(20) NR_LOTE_ABATE, '123/1, 124/1'::varchar(100) FORN_NFS,"
        << "       null::varchar(20) ST_FORN_IE, '12.345.678/0001-95'::varchar(20) ST_FORN_CPF_CNPJ,"
        << "       null::timestamp DATA_ABATE";
    q.open();
    FonteQuery rows(q);
    // Members follow the map's order whatever the column order or case; the null ST_FORN_IE
    // becomes an empty string and the comma and space in FORN_NFS are escaped.
    EXPECT_EQ(MontaJSONRegistro(&rows, *MapaCorrelacionamento).toStdString(),
        R"({"v_dt_abate":null,"v_forn_cpf_cnpj":"12.345.678/0001-95","v_forn_ie":"","v_forn_nfes":"123/1\u002C\u0020124/1",)"
        R"("v_nr_lote_abate":"12-4","v_nr_sequencial":57,"v_nr_sequencial_final":60,"v_nr_escala_abate":4})");
}

TEST_F(JsonTest, ClassificationWithMissingChipAndWeightMinusOne)
{
    CriaMapasJSON();
    pistagem::db::Query q(conn.get());
    q.sql() << "select 2::numeric(4) id_acabamento, 3::numeric(4) id_conformacao, 0 id_contusao,"
            << "  to_date('12/08/2025','dd/mm/yyyy') data_abate, 5::numeric(4) id_destino_abate,"
            << "  9::numeric(4) id_destino_mercado, 'MC'::varchar(2) st_genero_animal,"
            << "  '12345678000195'::varchar(20) st_forn_cpf_cnpj, 4::numeric(8) id_escala_abate,"
            << "  1::numeric(4) id_empresa_abate, 'ISENTO'::varchar(20) st_forn_ie, 0 id_status_integracao,"
            << "  2 nr_banda, 3::numeric(4) id_maturidade, '12-4'::varchar(20) nr_lote_abate, 1::numeric(4) id_raca,"
            << "  57::numeric(8) nr_sequencial, 60::numeric(8) nr_sequencial_final, 'BR 123'::varchar(20) st_sisbov,"
            << "  -1::numeric(10,2) peso, 'S'::varchar(1) in_dif, 'R0000000000042'::varchar(14) cod_barra_ind";
    q.open();
    FonteQuery rows(q);
    // st_chip has no column and comes out as an empty string; peso -1 becomes -1.00;
    // id_empresa_abate is written as the string 1 although the column is numeric.
    EXPECT_EQ(MontaJSONRegistro(&rows, *MapaClassificacaoAbate).toStdString(),
        R"({"in_id_acabamento":2,"in_id_conformacao":3,"in_flag_contusao":0,"in_dt_abate":"2025-08-12",)"
        R"("in_id_destino_abate":5,"in_id_destino_mercado":9,"in_st_genero_animal":"MC",)"
        R"("in_st_forn_cpf_cnpj":"12345678000195","in_nr_escala_abate":4,"in_id_empresa_abate":"1",)"
        R"("in_st_forn_ie":"ISENTO","in_id_status_integracao":0,"in_nr_banda":2,"in_id_maturidade":3,)"
        R"("in_nr_lote_abate":"12-4","in_id_raca":1,"in_nr_sequencial":57,"in_nr_sequencial_final":60,)"
        R"("in_st_sisbov":"BR\u0020123","in_st_chip":"","in_peso":"-1.00","in_dif":"S",)"
        R"("in_cod_barra_ind":"R0000000000042"})");
}

TEST_F(JsonTest, DataSetArraysAndInvoices)
{
    CriaMapasJSON();
    pistagem::db::Query notas(conn.get());
    notas.setSql(QStringLiteral("select * from (values ('K1'::varchar(44), '123'::varchar(10), '1'::varchar(3)),"
                                " ('K2', '124', '1')) t(chave_acesso, numero_nota_fiscal_produtor, serie)"));
    notas.open();
    FonteQuery rowsNotas(notas);
    // Writes one object per row and leaves the query at eof.
    const QString array = MontaJSONDataSet(&rowsNotas, *MapaNotaFiscal);
    EXPECT_EQ(array.toStdString(),
        R"([{"chave":"K1","numero":"123","serie":"1"},{"chave":"K2","numero":"124","serie":"1"}])");
    EXPECT_TRUE(notas.eof());

    pistagem::db::Query vazio(conn.get());
    vazio.setSql(QStringLiteral("select 1 as x where false"));
    vazio.open();
    FonteQuery rowsVazio(vazio);
    // An empty query gives [], while a null source gives an empty QString from both builders.
    EXPECT_EQ(MontaJSONDataSet(&rowsVazio, *MapaNotaFiscal), QStringLiteral("[]"));
    EXPECT_EQ(MontaJSONDataSet(nullptr, *MapaNotaFiscal), QString());
    EXPECT_EQ(MontaJSONRegistro(nullptr, *MapaNotaFiscal), QString());

    pistagem::db::Query um(conn.get());
    um.setSql(QStringLiteral("select 'x'::varchar(5) as serie"));
    um.open();
    FonteQuery rowsUm(um);
    // With the array text and true, the record gains a trailing notas_fiscais member holding the
    // array verbatim; the missing chave and numero columns stay empty strings.
    EXPECT_EQ(MontaJSONRegistro(&rowsUm, *MapaNotaFiscal, array, true).toStdString(),
        R"({"chave":"","numero":"","serie":"x","notas_fiscais":)" + array.toStdString() + "}");
    // Malformed array text makes the builder raise instead of writing invalid JSON.
    EXPECT_THROW(MontaJSONRegistro(&rowsUm, *MapaNotaFiscal, QStringLiteral("[{"), true), pistagem::Error);
}

TEST_F(JsonTest, ScheduleMapBlankColumnsAlwaysCarryTheirMissingValue)
{
    CriaMapasJSON();
    pistagem::db::Query q(conn.get());
    q.setSql(QStringLiteral("select 2::numeric(4) quantidade, 'OP1'::varchar(10) numero_ordem_producao"));
    q.open();
    FonteQuery rows(q);
    // Only two of the schedule map's columns exist; every other member still appears, with its
    // missing value.
    const QString text = MontaJSONRegistro(&rows, *MapaEscalaAbate);
    EXPECT_TRUE(text.startsWith(QStringLiteral(R"({"nr_op":"OP1","dt_abate":null,)"))) << text.toStdString();
    const QJsonObject o = lerObjetoJson(text);
    // All 36 members are present, matching the map size checked at start-up.
    EXPECT_EQ(o.keys().size(), 36);
    EXPECT_EQ(o.value("qtde").toInt(), 2);
    for (const char* k :
        { "faz_num_lar_lau", "faz_num_licenca_ambiental", "faz_num_licenca_operacao", "faz_num_sisbov" })
        EXPECT_EQ(o.value(QLatin1String(k)), QJsonValue(QString())) << k;
    EXPECT_TRUE(o.value("dt_alteracao_escala").isNull());
}

TEST(JsonWriterTest, FailureTextIsValidJsonWhateverTheMessage)
{
    const QString msg = QStringLiteral("Erro \"grave\" em C:\\dados\n<fim/>");
    // The message is escaped like any string value, so quotes, backslashes, newlines, colons and
    // angle brackets still give valid JSON.
    const QString text = TFMXEcoTrace::MontaRetornoFalha(msg);
    EXPECT_EQ(text.toStdString(),
        R"({"msg":"Erro\u0020\"grave\"\u0020em\u0020C\u003A\\dados\n\u003Cfim/\u003E","success":false})");
    const QJsonObject o = lerObjetoJson(text);
    // Parsing the result gives back the original message.
    EXPECT_EQ(o.value("msg").toString(), msg);
    EXPECT_EQ(o.value("success").toBool(true), false);
}

TEST(JsonWriterTest, TextHelpers)
{
    struct {
        QString in, out;
    } const replaces[] = {
        { "sem escapes", "sem escapes" }, { R"(a\u0020b\u00E7)", "a b\u00E7" }, { R"(\u0041\u0041)", "AA" },
        { R"(\u20AC)", QString(QChar(0xAC)) }, // the high byte is dropped
    };
    for (const auto& r : replaces)
        EXPECT_EQ(TFMXUtils::ReplaceHexToString(r.in), r.out) << r.in.toStdString();
    // Two hex digits per character, so Aç gives 41 and E7.
    EXPECT_EQ(TFMXUtils::StringToHex(QStringLiteral("Aç")), QStringLiteral("41E7"));
    EXPECT_EQ(TFMXUtils::HexToString(QStringLiteral("004142")), QStringLiteral("AB"));
    EXPECT_THROW(TFMXUtils::HexToString(QStringLiteral("ZZ")), pistagem::Error);
    // A 420-digit input gives a 100-character result.
    EXPECT_EQ(TFMXUtils::HexToString(QString(420, QLatin1Char('4'))).size(), 100);
    EXPECT_EQ(TFMXUtils::ReplaceCommaText(QStringLiteral("\"a\",\"b\"")), QStringLiteral("a,b"));
    // Accents are stripped, and a character without an unaccented form becomes a question mark.
    EXPECT_EQ(TFMXUtils::RemoveAcento(QStringLiteral("Ação É ü€")), QStringLiteral("Acao E u?"));
}

TEST(JsonReplyTest, MembersReadAsText)
{
    // numbers beyond a 64-bit integer keep a floating-point text instead of
    // being converted to one they do not fit
    const struct {
        const char* json;
        const char* text;
    } cases[] = {
        { R"({"v":"texto"})", "texto" }, { R"({"v":42})", "42" }, { R"({"v":-7})", "-7" }, { R"({"v":2.5})", "2.5" },
        { R"({"v":true})", "true" }, { R"({"v":null})", "" }, { R"({"x":1})", "" },
        { R"({"v":{"a":[1,"b"]}})", R"({"a":[1,"b"]})" }, { R"({"v":9007199254740992})", "9007199254740992" },
        { R"({"v":-9223372036854775808})", "-9223372036854775808" }, { R"({"v":1e300})", "1e+300" },
        { R"({"v":-1e19})", "-1e+19" },
        { R"({"v":9223372036854775808})", "9223372036854776000" }, // 2^63: the double's shortest text
    };
    // textoMembro gives strings unchanged, numbers as their shortest text, true as text, null and
    // a missing member as empty, and objects as compact JSON.
    for (const auto& c : cases)
        EXPECT_EQ(textoMembro(lerObjetoJson(QString::fromUtf8(c.json)), QStringLiteral("v")).toStdString(), c.text)
            << c.json;
}

TEST_F(JsonTest, ClientDataSetRowsGiveTheSameText)
{
    CriaMapasJSON();
    pistagem::db::ClientDataSet cds;
    cds.AddFieldDef(QStringLiteral("CARCACA"), pistagem::db::FieldType::Int8);
    cds.AddFieldDef(QStringLiteral("PESO"), pistagem::db::FieldType::Float);
    cds.AddFieldDef(QStringLiteral("DATA_ABATE"), pistagem::db::FieldType::DateTime);
    cds.AddFieldDef(QStringLiteral("ID_LOTE_ECOTRACE"), pistagem::db::FieldType::String, 20);
    cds.CreateDataSet();
    // The first row fills every field; the second leaves PESO, DATA_ABATE and ID_LOTE_ECOTRACE
    // null.
    cds.AppendRecord({ 1, 121.4, QDateTime(QDate(2025, 8, 12), QTime(6, 0)), QStringLiteral("12-3") });
    cds.AppendRecord({ 2, QVariant(), QVariant(), QVariant() });
    FonteClientDataSet rows(cds);
    // CARCACA feeds in_nr_banda, the float 121.4 becomes 121.40, in_nr_sequencial has no column
    // and is 0, and null fields give the same values a query source would.
    EXPECT_EQ(MontaJSONDataSet(&rows, *MapaPesoResgate).toStdString(),
        R"([{"in_dt_abate":"2025-08-12","in_nr_sequencial":0,"in_nr_banda":1,"in_peso":"121.40","in_nr_lote_abate":"12-3"},)"
        R"({"in_dt_abate":null,"in_nr_sequencial":0,"in_nr_banda":2,"in_peso":"0.00","in_nr_lote_abate":""}])");
}

TEST(MapasTest, ModuleStartUpLeavesTheMapsBuilt)
{
    // Start-up alone must build every global map; no test here calls CriaMapasJSON first.
    pistagem::shell::ensureStarted();
    ASSERT_NE(MapaCorrelacionamento, nullptr);
    for (const TMapaJSON* m : { MapaEscalaAbate, MapaNotaFiscal, MapaClassificacaoAbate, MapaPesoResgate,
             MapaAtualizaPeso, MapaCancelaPeso, MapaCorrelacionamento, MapaCodigoBarras })
        ASSERT_NE(m, nullptr);
    EXPECT_EQ(MapaEscalaAbate->size(), 36);
    EXPECT_EQ(MapaClassificacaoAbate->size(), 23);
    // Eight members, the same count as the correlation body kCorpo.
    EXPECT_EQ(MapaCorrelacionamento->size(), 8);
}
