/*
 * Checks the schema the report frame relies on, through two connections: the admin one writes
 * rows, the app user's connection reads them back. The first test covers which companies a user
 * may see, through a function and a view; the second covers the defaults of a company's report
 * parameters and of a production line reached from an order.
 */
#include "platform/db/Query.h"
#include "testkit/TestDatabase.h"

#include <gtest/gtest.h>

using namespace pistagem;

namespace {
// Collects the first field of each row as text, in the statement's order; no rows give an empty
// list.
QStringList column(db::Connection& c, const QString& sql)
{
    db::Query q(&c);
    q.setSql(sql);
    q.open();
    QStringList out;
    for (; !q.eof(); q.next())
        out << q.field(0).asString();
    return out;
}
} // namespace

// A user with no company rows sees every company; with rows, only those.
TEST(ReportFrameSchema, CompaniesAUserMaySee)
{
    testkit::TestDatabase db;
    // ON CONFLICT DO NOTHING keeps the insert from failing when these companies are already
    // present.
    db.admin(QStringLiteral("INSERT INTO vanto_fis.empresa (codigo_empresa, razao_social) VALUES"
                            " (71, 'A'), (72, 'B'), (73, 'C') ON CONFLICT DO NOTHING"));
    auto c = db.connect();
    const QString sql = QStringLiteral(
        "SELECT codigo_empresa || ':' || vanto.permissao_empresa(codigo_empresa) FROM vanto_fis.empresa"
        " WHERE codigo_empresa IN (71, 72, 73) ORDER BY 1");
    EXPECT_EQ(column(*c, sql), QStringList({ "71:1", "72:1", "73:1" }));

    // Rows on 71 and 73 for the app user restrict it to those; the other user's row on 72 does not
    // make 72 visible.
    db.admin(QStringLiteral("INSERT INTO vanto.usuario_empresa VALUES ('%1', 71), ('%1', 73), ('outro', 72)")
                 .arg(testkit::TestDatabase::appUser()));
    EXPECT_EQ(column(*c, sql), QStringList({ "71:1", "72:0", "73:1" }));
    EXPECT_EQ(column(*c,
                  QStringLiteral("SELECT codigo_empresa FROM vanto.empresas_permitidas"
                                 " WHERE codigo_empresa IN (71, 72, 73) ORDER BY 1")),
        QStringList({ "71", "73" }));
    // A code with no company row gives 0.
    EXPECT_EQ(column(*c, QStringLiteral("SELECT vanto.permissao_empresa(999)")), QStringList({ "0" }));
}

// The company's report parameters default to 0; the order knows its line.
TEST(ReportFrameSchema, ParametersAndLines)
{
    testkit::TestDatabase db;
    // Only codigo_empresa is set for parametros and only three columns for the line, so the values
    // read below come from column defaults.
    db.admin(QStringLiteral(
        "INSERT INTO vanto_fis.empresa (codigo_empresa, razao_social) VALUES (71, 'A') ON CONFLICT DO NOTHING;"
        "INSERT INTO vanto_pec.parametros (codigo_empresa) VALUES (71);"
        "INSERT INTO vanto_pcp.linha_producao (id_linha_producao, codigo_empresa, descricao) VALUES (7101, 71, "
        "'Abate');"
        "INSERT INTO vanto_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, data_abate, id_linha_producao)"
        " VALUES (7101, 71, '2026-01-31', 7101)"));
    auto c = db.connect();
    EXPECT_EQ(column(*c,
                  QStringLiteral("SELECT data_emissao_relatorio || '/' || utiliza_desclassificacao_banda"
                                 " FROM vanto_pec.parametros WHERE codigo_empresa = 71")),
        QStringList({ "0/0" }));
    // "M1" joins tipo_processo 'M' and ativa 1.
    EXPECT_EQ(column(*c,
                  QStringLiteral("SELECT l.tipo_processo || l.ativa FROM vanto_pec.ordem_compra_gado o"
                                 " JOIN vanto_pcp.linha_producao l USING (id_linha_producao)")),
        QStringList({ "M1" }));
}
