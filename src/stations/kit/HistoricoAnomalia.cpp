/*
 * Writes and removes rows of VANTO_PEC.HISTORICO_ANOMALIA on the caller's connection.
 * substituiAnomalia calls excluiAnomalia first, so a reason is replaced instead of piling up rows.
 */
#include "stations/kit/HistoricoAnomalia.h"

#include "platform/db/Query.h"

namespace pistagem::stations::kit {

void excluiAnomalia(db::Connection& conexao, const QVariant& idRegistroAbate, const QString& motivo)
{
    db::Query q(&conexao);
    // Matches by record and reason only, so rows of that reason at every point are removed.
    q.setSql(QStringLiteral("DELETE FROM VANTO_PEC.HISTORICO_ANOMALIA\n"
                            " WHERE ID_REGISTRO_ABATE = :ID_REGISTRO_ABATE AND MOTIVO_DESCLASSIFICACAO = :MOTIVO"));
    q.param(QStringLiteral("ID_REGISTRO_ABATE")).setValue(idRegistroAbate);
    q.param(QStringLiteral("MOTIVO")).setAsString(motivo);
    q.execSql();
}

void substituiAnomalia(db::Connection& conexao, const QVariant& idRegistroAbate, const QString& resultado,
    const QString& motivo, const QString& ponto)
{
    // Deleting first leaves, for this reason on the record, only what insere_anomalia adds.
    excluiAnomalia(conexao, idRegistroAbate, motivo);
    db::Query q(&conexao);
    q.setSql(QStringLiteral("SELECT vanto_pec_pkg_registro_abate.insere_anomalia(:ID_REGISTRO_ABATE, :RESULTADO,"
                            " :MOTIVO, :PONTO)"));
    q.param(QStringLiteral("ID_REGISTRO_ABATE")).setValue(idRegistroAbate);
    q.param(QStringLiteral("RESULTADO")).setAsString(resultado);
    q.param(QStringLiteral("MOTIVO")).setAsString(motivo);
    q.param(QStringLiteral("PONTO")).setAsString(ponto);
    // open, not execSql, because the insert runs as a SELECT of the package function.
    q.open();
}

} // namespace pistagem::stations::kit
