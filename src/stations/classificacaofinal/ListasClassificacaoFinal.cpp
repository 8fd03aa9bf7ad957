/*
 * Builds the SQL text of five read-only lists for one slaughter day when the program starts, and
 * runs three of them into plain values. sql() picks a statement by its enum. prepara() closes a
 * query, points it at the stored connection and binds the company, the slaughter date and the
 * workstation kind, all fixed at construction. carcacasClassificadas, ultimaCarcacaPesada and
 * ultimaClassificacao each open their own query and read rows through linha. A caller that wants
 * Classificados or AClassificar prepares its own dataset with prepara. Most lists share the FROM
 * and WHERE fragments, so changing one of those changes them together; the two per-lot counts
 * carry their own text.
 */
#include "stations/classificacaofinal/ListasClassificacaoFinal.h"

#include "platform/db/Query.h"

namespace pistagem::stations::classificacaofinal {

namespace {

// The records of the day whose lot belongs to an order of the company.
const QString deRegistrosDoDia
    = QStringLiteral(" FROM VANTO_PEC.REGISTRO_ABATE R"
                     " JOIN VANTO_PEC.LOTE_ABATE L ON R.ID_LOTE_ABATE = L.ID_LOTE_ABATE"
                     " JOIN VANTO_PEC.ORDEM_COMPRA_GADO O ON L.ID_ORDEM_COMPRA_GADO = O.ID_ORDEM_COMPRA_GADO");
// Binds the two parameters that prepara sets. Every statement built from it appends its extra
// conditions right after, so each of those must start with AND.
const QString doDia = QStringLiteral(" WHERE O.CODIGO_EMPRESA = :CODIGO_EMPRESA AND R.DATA_ABATE = :DATA_ABATE");

// Ends in a comma on purpose. Each use appends its own BANDA expression, then DATA_CLASSIFICACAO
// and SIGLA, so its columns line up position by position with colunasBandaB, as UNION ALL needs.
const QString colunasBandaA = QStringLiteral(
    " SELECT R.SEQUENCIA_ABATE, R.ID_REGISTRO_ABATE, TO_CHAR(R.DATA_CLASSIFICACAO, 'HH24:MI:SS') HORA_CLASSIFICACAO,");
// Band B puts its own classification time under the same aliases, HORA_CLASSIFICACAO and
// DATA_CLASSIFICACAO. That way the outer ORDER BY and linha treat both bands alike.
const QString colunasBandaB
    = QStringLiteral(" SELECT R.SEQUENCIA_ABATE, R.ID_REGISTRO_ABATE,"
                     " TO_CHAR(R.DATA_CLASS_BANDA_B, 'HH24:MI:SS') HORA_CLASSIFICACAO, 'B' BANDA,"
                     " R.DATA_CLASS_BANDA_B DATA_CLASSIFICACAO, DA.SIGLA");
// Newest first; two bands classified in the same second: the higher
// sequence, then band B (it follows its band A).
const QString ordem = QStringLiteral(" ORDER BY DATA_CLASSIFICACAO DESC, SEQUENCIA_ABATE DESC, BANDA DESC");

// A record qualifies once either band has a classification time, but rows are sorted by the band A
// time only. LIMIT 1 keeps just one sequence.
const QString sqlUltimaClassificacao = QStringLiteral("SELECT R.SEQUENCIA_ABATE") + deRegistrosDoDia + doDia
    + QStringLiteral(" AND ((R.DATA_CLASSIFICACAO IS NOT NULL) OR (R.DATA_CLASS_BANDA_B IS NOT NULL))"
                     " AND NVL(R.CLASSIFICADO_DIF, 0) = :CLASSIFICADO_DIF"
                     " ORDER BY R.DATA_CLASSIFICACAO DESC LIMIT 1");

// The bands not yet weighed: whole carcasses of a company without band mode
// and without a weighing; in band mode band A while its weighing has no
// first weight and band B while it has no second one.
const QString sqlCarcacasClassificadas = QStringLiteral("SELECT * FROM (") + colunasBandaA
    + QStringLiteral(" 'AB' BANDA, R.DATA_CLASSIFICACAO, DA.SIGLA") + deRegistrosDoDia
    + QStringLiteral(" JOIN VANTO_PEC.PARAMETROS P ON P.CODIGO_EMPRESA = O.CODIGO_EMPRESA"
                     " LEFT JOIN VANTO_PEC.DESTINO_ABATE DA"
                     " ON DA.ID_DESTINO_ABATE = NVL(R.PROCEDENCIA_FINAL, L.ID_DESTINO_ABATE)")
    + doDia
    + QStringLiteral(" AND NVL(P.UTILIZA_DESCLASSIFICACAO_BANDA, 0) = 0 AND R.CLASSIFICADO = 1"
                     " AND R.ID_CARCACA_PESAGEM IS NULL AND NVL(R.CLASSIFICADO_DIF, 0) = :CLASSIFICADO_DIF"
                     " UNION ALL")
    + colunasBandaA + QStringLiteral(" 'A' BANDA, R.DATA_CLASSIFICACAO, DA.SIGLA") + deRegistrosDoDia
    + QStringLiteral(" JOIN VANTO_PEC.PARAMETROS P ON P.CODIGO_EMPRESA = O.CODIGO_EMPRESA"
                     " LEFT JOIN VANTO_PEC.DESTINO_ABATE DA ON DA.ID_DESTINO_ABATE = R.PROCEDENCIA_FINAL"
                     " LEFT JOIN VANTO_PEC.CARCACA_PESAGEM CP ON CP.ID_CARCACA_PESAGEM = R.ID_CARCACA_PESAGEM")
    + doDia
    + QStringLiteral(" AND P.UTILIZA_DESCLASSIFICACAO_BANDA = 1 AND NVL(R.CLASSIFICADO, 0) = 1"
                     " AND NVL(R.CLASSIFICADO_DIF, 0) = :CLASSIFICADO_DIF AND NVL(CP.PESO1, 0) = 0"
                     " UNION ALL")
    + colunasBandaB + deRegistrosDoDia
    + QStringLiteral(" JOIN VANTO_PEC.PARAMETROS P ON P.CODIGO_EMPRESA = O.CODIGO_EMPRESA"
                     " LEFT JOIN VANTO_PEC.DESTINO_ABATE DA ON DA.ID_DESTINO_ABATE = R.PROCEDENCIA_FINAL_B"
                     " LEFT JOIN VANTO_PEC.CARCACA_PESAGEM CP ON CP.ID_CARCACA_PESAGEM = R.ID_CARCACA_PESAGEM")
    + doDia
    + QStringLiteral(" AND P.UTILIZA_DESCLASSIFICACAO_BANDA = 1 AND NVL(R.CLASSIFICADO_BANDA_B, 0) = 1"
                     " AND NVL(R.CLASSIFICADO_DIF_BANDA_B, 0) = :CLASSIFICADO_DIF AND NVL(CP.PESO2, 0) = 0) X")
    + ordem;

// A carcass counts as weighed once a weighing is paired with it. A record
// without a final destination still counts (its destination only names
// the row).
const QString sqlUltimaCarcacaPesada = QStringLiteral("SELECT * FROM (") + colunasBandaA
    + QStringLiteral(" CASE WHEN P.UTILIZA_DESCLASSIFICACAO_BANDA = 1 THEN 'A' ELSE 'AB' END BANDA,"
                     " R.DATA_CLASSIFICACAO, DA.SIGLA")
    + deRegistrosDoDia
    + QStringLiteral(" JOIN VANTO_PEC.PARAMETROS P ON P.CODIGO_EMPRESA = O.CODIGO_EMPRESA"
                     " LEFT JOIN VANTO_PEC.DESTINO_ABATE DA ON DA.ID_DESTINO_ABATE = R.PROCEDENCIA_FINAL")
    + doDia
    + QStringLiteral(" AND R.ID_CARCACA_PESAGEM IS NOT NULL AND R.CLASSIFICADO = 1"
                     " AND NVL(R.CLASSIFICADO_DIF, 0) = :CLASSIFICADO_DIF"
                     " UNION ALL")
    + colunasBandaB + deRegistrosDoDia
    + QStringLiteral(" JOIN VANTO_PEC.PARAMETROS P ON P.CODIGO_EMPRESA = O.CODIGO_EMPRESA"
                     " LEFT JOIN VANTO_PEC.DESTINO_ABATE DA ON DA.ID_DESTINO_ABATE = R.PROCEDENCIA_FINAL_B")
    + doDia
    + QStringLiteral(" AND R.ID_CARCACA_PESAGEM IS NOT NULL AND P.UTILIZA_DESCLASSIFICACAO_BANDA = 1"
                     " AND NVL(R.CLASSIFICADO_BANDA_B, 0) = 1 AND NVL(R.CLASSIFICADO_DIF, 0) = :CLASSIFICADO_DIF) X")
    + ordem + QStringLiteral(" LIMIT 1");

// The inner joins drop records that have no weighing or no species. Each group, keyed by lot and
// species description, counts the weighings paired with it.
const QString sqlClassificados
    = QStringLiteral("SELECT P.ID_LOTE_ABATE, E.DESCRICAO ESPECIE, COUNT(P.ID_CARCACA_PESAGEM) QTDE"
                     " FROM VANTO_PEC.REGISTRO_ABATE R"
                     " JOIN VANTO_PEC.CARCACA_PESAGEM P ON R.ID_CARCACA_PESAGEM = P.ID_CARCACA_PESAGEM"
                     " JOIN VANTO_PEC.ESPECIE_GADO E ON R.ID_ESPECIE = E.ID_ESPECIE_GADO"
                     " WHERE R.CODIGO_EMPRESA = :CODIGO_EMPRESA AND R.DATA_ABATE = :DATA_ABATE"
                     " GROUP BY E.DESCRICAO, P.ID_LOTE_ABATE ORDER BY P.ID_LOTE_ABATE, E.DESCRICAO");

// NOT EXISTS counts a record both when it has no weighing id and when its id matches no weighing
// row. The left join keeps records without a species, grouped under a null description.
const QString sqlAClassificar
    = QStringLiteral("SELECT R.ID_LOTE_ABATE, E.DESCRICAO ESPECIE, COUNT(*) QTDE"
                     " FROM VANTO_PEC.REGISTRO_ABATE R"
                     " LEFT JOIN VANTO_PEC.ESPECIE_GADO E ON R.ID_ESPECIE = E.ID_ESPECIE_GADO"
                     " WHERE R.CODIGO_EMPRESA = :CODIGO_EMPRESA AND R.DATA_ABATE = :DATA_ABATE"
                     " AND NOT EXISTS (SELECT C.ID_CARCACA_PESAGEM FROM VANTO_PEC.CARCACA_PESAGEM C"
                     " WHERE R.ID_CARCACA_PESAGEM = C.ID_CARCACA_PESAGEM)"
                     " GROUP BY R.ID_LOTE_ABATE, E.DESCRICAO ORDER BY R.ID_LOTE_ABATE, E.DESCRICAO");

// Reads the current row by column alias, so it fits any statement that selects the six aliases.
// Sequence, id and date stay QVariant, so a null column stays null. The texts become QString, so a
// SIGLA left null by the destination join reads as an empty string.
CarcacaClassificada linha(const db::Query& q)
{
    CarcacaClassificada c;
    c.sequenciaAbate = q.value(QStringLiteral("SEQUENCIA_ABATE"));
    c.idRegistroAbate = q.value(QStringLiteral("ID_REGISTRO_ABATE"));
    c.horaClassificacao = q.value(QStringLiteral("HORA_CLASSIFICACAO")).toString();
    c.banda = q.value(QStringLiteral("BANDA")).toString();
    c.dataClassificacao = q.value(QStringLiteral("DATA_CLASSIFICACAO"));
    c.sigla = q.value(QStringLiteral("SIGLA")).toString();
    return c;
}

} // namespace

// Holds a reference to the connection, which must outlive this object. Company, date and
// workstation kind are copied and stay the same for every list.
ListasClassificacaoFinal::ListasClassificacaoFinal(
    db::Connection& conexao, const QVariant& empresa, const QDate& dataAbate, bool terminalDIF)
    : conexao_(conexao)
    , empresa_(empresa)
    , dataAbate_(dataAbate)
    , terminalDIF_(terminalDIF)
{
}

// Returns a reference to a namespace-level constant, valid for the whole run. AClassificar breaks
// out of the switch instead of returning, so any value outside the enum also gets the AClassificar
// statement.
const QString& ListasClassificacaoFinal::sql(Lista lista)
{
    switch (lista) {
    case Lista::UltimaClassificacao:
        return sqlUltimaClassificacao;
    case Lista::CarcacasClassificadas:
        return sqlCarcacasClassificadas;
    case Lista::UltimaCarcacaPesada:
        return sqlUltimaCarcacaPesada;
    case Lista::Classificados:
        return sqlClassificados;
    case Lista::AClassificar:
        break;
    }
    return sqlAClassificar;
}

void ListasClassificacaoFinal::prepara(db::Query& q, Lista lista) const
{
    // Closes first so a dataset that is already open can be reused for another list.
    q.close();
    q.setConnection(&conexao_);
    q.setSql(sql(lista));
    // CLASSIFICADO_DIF is 1 on a DIF terminal and 0 elsewhere. The statements compare it with
    // NVL(flag, 0), so a record whose flag is null is matched by a non-DIF station.
    q.bind({ { QStringLiteral("CODIGO_EMPRESA"), empresa_ }, { QStringLiteral("DATA_ABATE"), dataAbate_ },
        { QStringLiteral("CLASSIFICADO_DIF"), terminalDIF_ ? 1 : 0 } });
}

std::vector<CarcacaClassificada> ListasClassificacaoFinal::carcacasClassificadas() const
{
    db::Query q;
    prepara(q, Lista::CarcacasClassificadas);
    q.open();
    std::vector<CarcacaClassificada> linhas;
    // recordCount only sizes the reservation; the loop below still stops at eof. For example,
    // three unweighed bands give three elements, newest first.
    linhas.reserve(size_t(q.recordCount()));
    for (q.first(); !q.eof(); q.next())
        linhas.push_back(linha(q));
    return linhas;
}

std::optional<CarcacaClassificada> ListasClassificacaoFinal::ultimaCarcacaPesada() const
{
    db::Query q;
    prepara(q, Lista::UltimaCarcacaPesada);
    q.open();
    // LIMIT 1 leaves at most one row, so linha reads it where the open left the dataset.
    if (q.isEmpty())
        return std::nullopt;
    return linha(q);
}

QVariant ListasClassificacaoFinal::ultimaClassificacao() const
{
    db::Query q;
    prepara(q, Lista::UltimaClassificacao);
    q.open();
    // A null QVariant, not 0, marks a day with nothing classified, so callers can tell "none"
    // apart from a real sequence value.
    return q.isEmpty() ? QVariant() : q.value(QStringLiteral("SEQUENCIA_ABATE"));
}

} // namespace pistagem::stations::classificacaofinal
