/*
 * Finds an age band in VANTO_PEC.IDADE either by a number of months or by a band code. Both
 * functions bind their value and share faixa, which returns the first row's id and code, or an
 * all-null FaixaIdade when no row matches.
 */
#include "stations/kit/CodigosAnimal.h"

#include "platform/db/Query.h"
#include "stations/kit/Nulavel.h"

namespace pistagem::stations::kit {

namespace {

// When bands overlap, LIMIT 1 with this order picks the one with the lowest first month, then the
// lowest code.
const QString kSqlFaixaMeses
    = QStringLiteral("SELECT ID_IDADE, CODIGO_IDADE FROM VANTO_PEC.IDADE\n"
                     " WHERE :MESES >= MESES_INICIO AND (MESES_FIM IS NULL OR :MESES <= MESES_FIM)\n"
                     " ORDER BY MESES_INICIO, CODIGO_IDADE LIMIT 1");
const QString kSqlFaixaCodigo = QStringLiteral(
    "SELECT ID_IDADE, CODIGO_IDADE FROM VANTO_PEC.IDADE WHERE CODIGO_IDADE = :CODIGO ORDER BY ID_IDADE LIMIT 1");

FaixaIdade faixa(db::Query& q)
{
    q.open();
    if (q.isEmpty())
        return {};
    return { q.value(QStringLiteral("ID_IDADE")), q.value(QStringLiteral("CODIGO_IDADE")) };
}

} // namespace

FaixaIdade faixaDosMeses(db::Connection& conexao, const QVariant& meses)
{
    // A null value returns no band without querying.
    if (nulo(meses))
        return {};
    db::Query q(&conexao);
    q.setSql(kSqlFaixaMeses);
    q.param(QStringLiteral("MESES")).setValue(meses);
    return faixa(q);
}

FaixaIdade faixaDoCodigo(db::Connection& conexao, const QVariant& codigo)
{
    if (nulo(codigo))
        return {};
    db::Query q(&conexao);
    q.setSql(kSqlFaixaCodigo);
    q.param(QStringLiteral("CODIGO")).setValue(codigo);
    return faixa(q);
}

} // namespace pistagem::stations::kit
