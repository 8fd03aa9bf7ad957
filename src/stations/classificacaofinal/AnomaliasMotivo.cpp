/*
 * Writes disqualification anomalies with a single statement, prepared once and reused for each
 * entry. Every row binds its own record, band and reason, while the result "NE" and control point
 * "FIN" are fixed. The statement's NOT EXISTS skips any reason, band and record already on file.
 * That includes a duplicate earlier in the same list, because it runs in the same transaction.
 */
#include "stations/classificacaofinal/AnomaliasMotivo.h"

#include "platform/db/Query.h"

namespace pistagem::stations::classificacaofinal {

namespace {

// The inner SELECT casts each bound value so the outer SELECT has typed columns. The sequence
// supplies the key, and a null point falls back to 'FIN'.
const char* const kInsereAnomalia
    = "INSERT INTO VANTO_PEC.HISTORICO_ANOMALIA\n"
      "  (ID_HISTORICO_ANOMALIA, ID_REGISTRO_ABATE, RESULTADO_CLASSIFICACAO, MOTIVO_DESCLASSIFICACAO,\n"
      "   PONTO_CONTROLE, BANDA)\n"
      "SELECT nextval('VANTO_PEC.SQ_HISTORICO_ANOMALIA'), A.ID_REGISTRO_ABATE, A.RESULTADO, A.MOTIVO,\n"
      "       coalesce(A.PONTO, 'FIN'), A.BANDA\n"
      "  FROM (SELECT CAST(:ID_REGISTRO_ABATE AS numeric) ID_REGISTRO_ABATE,\n"
      "               CAST(:RESULTADO_CLASSIFICACAO AS varchar) RESULTADO,\n"
      "               CAST(:MOTIVO_DESCLASSIFICACAO AS varchar) MOTIVO, CAST(:PONTO_CONTROLE AS varchar) PONTO,\n"
      "               CAST(:BANDA AS varchar) BANDA) A\n"
      " WHERE NOT EXISTS (SELECT 1 FROM VANTO_PEC.HISTORICO_ANOMALIA H\n"
      "                    WHERE H.MOTIVO_DESCLASSIFICACAO = A.MOTIVO AND H.BANDA = A.BANDA\n"
      "                      AND H.ID_REGISTRO_ABATE = A.ID_REGISTRO_ABATE)";

} // namespace

int GravaAnomaliasMotivo(db::Connection& conexao, const QList<AnomaliaMotivo>& anomalias)
{
    db::Query q(&conexao);
    q.setSql(QString::fromUtf8(kInsereAnomalia));
    int gravadas = 0;
    for (const AnomaliaMotivo& a : anomalias) {
        // The id is bound as a float; an invalid or non-numeric QVariant gives 0.0 here.
        q.param(QStringLiteral("ID_REGISTRO_ABATE")).setAsFloat(a.idRegistroAbate.toDouble());
        q.param(QStringLiteral("RESULTADO_CLASSIFICACAO")).setAsString(QStringLiteral("NE"));
        q.param(QStringLiteral("MOTIVO_DESCLASSIFICACAO")).setAsString(a.motivo);
        q.param(QStringLiteral("PONTO_CONTROLE")).setAsString(QStringLiteral("FIN"));
        q.param(QStringLiteral("BANDA")).setAsString(a.banda);
        // execSql adds 1 for a written row and 0 for one the NOT EXISTS skipped.
        gravadas += q.execSql();
    }
    return gravadas;
}

} // namespace pistagem::stations::classificacaofinal
