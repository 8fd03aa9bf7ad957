#pragma once
// Statements of the disqualification summary matrix (R101).
//
// Every statement takes the chosen line (:ID_LINHA_PRODUCAO) and the
// slaughter date (:DATA_ABATE). The matrix is read by one grouped
// statement for every lot and column, whatever their number.

// The statements keep the lines they are written in.
// clang-format off
// The lots of the day whose purchase order is on the line, with the
// lot's destination and its current habilitation (the demoted destination
// of a demoted lot).
#define R101_LOTES \
    " SELECT L.ID_LOTE_ABATE, L.ID_DESTINO_ABATE AS DESTINO," \
    "        NVL(VANTO_PEC_PKG_HISTORICO_ANOMALIA_DIA.RETORNA_PROXIMA_PROCEDENCIA(0, 0, L.ID_LOTE_ABATE)," \
    "            L.ID_DESTINO_ABATE) AS ATUAL" \
    "   FROM VANTO_PEC.LOTE_ABATE L" \
    "   JOIN VANTO_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO" \
    "  WHERE L.DATA = :DATA_ABATE" \
    "    AND O.ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO"

// The half carcasses of those lots: band A with the record's typification
// and chamber habilitation, band B with its own where set and band A's
// otherwise; a half without a chamber habilitation keeps the lot's
// destination.
#define R101_MEIAS \
    " SELECT R.ID_REGISTRO_ABATE, R.ID_LOTE_ABATE, X.DESTINO, B.ID_TIPIFICACAO," \
    "        NVL(B.ID_HABILITACAO, X.DESTINO) AS ID_HABILITACAO" \
    "   FROM (" R101_LOTES ") X" \
    "   JOIN VANTO_PEC.REGISTRO_ABATE R ON R.ID_LOTE_ABATE = X.ID_LOTE_ABATE" \
    "   CROSS JOIN LATERAL (" \
    "     SELECT R.ID_TIPIFICACAO, R.PROCEDENCIA_CAMARA AS ID_HABILITACAO" \
    "     UNION ALL" \
    "     SELECT NVL(R.ID_TIPIFICACAO_B, R.ID_TIPIFICACAO), NVL(R.PROCEDENCIA_CAMARA_B, R.PROCEDENCIA_CAMARA)) B"

namespace pistagem::reports::disqualification_summary::sql {

// Q_Relatorio: a line per lot with the animals received in its corrals
// and the matrix cells, filled by the form.
inline constexpr char kLotes[]
    = "SELECT /* R101 Q_Relatorio */"
      "       LPAD(L.SEQUENCIA::text, 2, '0') AS LOTE, DA.SIGLA AS DESTINO, LP.ID_LINHA_PRODUCAO,"
      "       L.DATA AS P_DATA_ABATE, concat(LP.ID_LINHA_PRODUCAO, ' - ', LP.DESCRICAO) AS LINHA_PRODUCAO,"
      "       L.ID_LOTE_ABATE,"
      "       (SELECT NVL(SUM(LC.QUANTIDADE), 0) FROM VANTO_PEC.LOTE_ABATE_CURRAL LC"
      "         WHERE LC.ID_LOTE_ABATE = L.ID_LOTE_ABATE) AS TOTAL_RECEBIDO"
      "  FROM VANTO_PEC.LOTE_ABATE L"
      "  JOIN VANTO_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO"
      "  JOIN VANTO_PCP.LINHA_PRODUCAO LP ON LP.ID_LINHA_PRODUCAO = O.ID_LINHA_PRODUCAO"
      "  JOIN VANTO_FIS.EMPRESA EMP ON EMP.CODIGO_EMPRESA = O.CODIGO_EMPRESA"
      "  LEFT JOIN VANTO_PEC.DESTINO_ABATE DA ON DA.ID_DESTINO_ABATE = L.ID_DESTINO_ABATE"
      " WHERE L.DATA = :DATA_ABATE"
      "   AND O.ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO"
      " ORDER BY 2, L.ID_LOTE_ABATE";

// Q_Cabecalho: the columns of the matrix. The control points but the pH,
// the final inspection's two condemnation kinds, the habilitations the
// day's halves ended in, and "TOTAL"; by group ('M' first), priority, then
// the two flags, so that the seizures (the "DIF" column itself) come
// before "Não Apreendidas" and "Condenações".
inline constexpr char kColunas[]
    = "SELECT /* R101 Q_Cabecalho */ CABECALHO, SIGLA, TIPO_GRUPO, PRIORIDADE, CONDENACAO, NAO_APREENDIDAS"
      "  FROM (SELECT SUBSTR(V.DESCRICAO, 1, 20) AS CABECALHO, V.PONTO_CONTROLE AS SIGLA, 'M' AS TIPO_GRUPO,"
      "               V.ORDEM AS PRIORIDADE, 0 AS CONDENACAO, 0 AS NAO_APREENDIDAS"
      "          FROM VANTO_PEC.V_DESCRICAO_PONTO_CONTROLE V"
      "         WHERE V.PONTO_CONTROLE <> 'PH'"
      "        UNION ALL"
      "        SELECT 'Condenações', 'DIF', 'M', 4, 1, 0"
      "        UNION ALL"
      "        SELECT 'Não Apreendidas', 'DIF', 'M', 4, 0, 1"
      "        UNION ALL"
      "        SELECT DA.SIGLA, DA.SIGLA, 'P', 99 + MIN(NVL(DA.PRIORIDADE, 0)), 0, 0"
      "          FROM (" R101_MEIAS ") M"
      "          JOIN VANTO_PEC.DESTINO_ABATE DA ON DA.ID_DESTINO_ABATE = M.ID_HABILITACAO"
      "         GROUP BY DA.SIGLA"
      "        UNION ALL"
      "        SELECT 'TOTAL', 'TOTAL', 'P', 9999, 0, 0) C"
      " ORDER BY TIPO_GRUPO, PRIORIDADE, CONDENACAO, NAO_APREENDIDAS, SIGLA";

// Q_Matriz: the cells of every lot, one row per lot and column kind
// (TIPO_GRUPO, SIGLA and the two flags, as in Q_Cabecalho), in carcasses:
//  - a point other than "CUR", "CRO" and "DIF": the halves or carcasses
//    (by the row's band) whose finding there took them off the lot's
//    destination, each once;
//  - "CUR": the records whose corral destination is not the lot's current
//    habilitation; "CRO": those whose bleeding-rail and dentition-age
//    destinations differ;
//  - "DIF": the halves whose typification condemns them (seizure, rendering
//    or not seized, by GRAXARIA), taken off the lot's destination at DIF for
//    the typification's reason (its sigla or its description), when no
//    finding of an earlier point had taken them off before;
//  - a habilitation: the halves that ended in it; "TOTAL": every half.
inline constexpr char kMatriz[]
    = "SELECT /* R101 Q_Matriz */ X.ID_LOTE_ABATE, X.TIPO_GRUPO, X.SIGLA, X.CONDENACAO, X.NAO_APREENDIDAS,"
      "       CAST(SUM(X.QTDE) AS NUMERIC(14,1)) AS QTDE"
      "  FROM (SELECT H.ID_LOTE_ABATE, 'M' AS TIPO_GRUPO, H.PONTO_CONTROLE AS SIGLA, 0 AS CONDENACAO,"
      "               0 AS NAO_APREENDIDAS, H.QTDE"
      "          FROM (SELECT DISTINCT R.ID_LOTE_ABATE, R.ID_REGISTRO_ABATE, HA.PONTO_CONTROLE, HA.BANDA,"
      "                       CASE WHEN HA.BANDA = 'AB' THEN 1 ELSE 0.5 END AS QTDE"
      "                  FROM (" R101_LOTES ") X"
      "                  JOIN VANTO_PEC.REGISTRO_ABATE R ON R.ID_LOTE_ABATE = X.ID_LOTE_ABATE"
      "                  JOIN VANTO_PEC.HISTORICO_ANOMALIA HA ON HA.ID_REGISTRO_ABATE = R.ID_REGISTRO_ABATE"
      "                 WHERE HA.PONTO_CONTROLE NOT IN ('CUR', 'CRO', 'DIF')"
      "                   AND HA.ID_HABILITACAO_ATUAL <> X.DESTINO"
      "                   AND HA.ID_HABILITACAO_ANTERIOR = X.DESTINO) H"
      "        UNION ALL"
      "        SELECT R.ID_LOTE_ABATE, 'M', 'CUR', 0, 0, 1"
      "          FROM (" R101_LOTES ") X"
      "          JOIN VANTO_PEC.REGISTRO_ABATE R ON R.ID_LOTE_ABATE = X.ID_LOTE_ABATE"
      "         WHERE R.PROCEDENCIA_CURRAL <> X.ATUAL"
      "        UNION ALL"
      "        SELECT R.ID_LOTE_ABATE, 'M', 'CRO', 0, 0, 1"
      "          FROM (" R101_LOTES ") X"
      "          JOIN VANTO_PEC.REGISTRO_ABATE R ON R.ID_LOTE_ABATE = X.ID_LOTE_ABATE"
      "         WHERE R.PROCEDENCIA_CALHA <> R.PROCEDENCIA_CRONOLOGIA"
      "        UNION ALL"
      "        SELECT M.ID_LOTE_ABATE, 'M', 'DIF', CASE WHEN T.GRAXARIA = 1 THEN 1 ELSE 0 END,"
      "               CASE WHEN T.GRAXARIA = 0 THEN 1 ELSE 0 END, 0.5"
      "          FROM (" R101_MEIAS ") M"
      "          JOIN VANTO_PEC.TIPIFICACAO_GADO T ON T.ID_TIPIFICACAO_GADO = M.ID_TIPIFICACAO"
      "         WHERE T.CONDENACAO = 1 AND T.GRAXARIA IN (0, 1, 2, 3)"
      "           AND EXISTS (SELECT 1 FROM VANTO_PEC.HISTORICO_ANOMALIA HA"
      "                         LEFT JOIN VANTO_PEC.MOTIVO_DESCLASSIFICACAO MD"
      "                           ON MD.SIGLA = HA.MOTIVO_DESCLASSIFICACAO"
      "                        WHERE HA.ID_REGISTRO_ABATE = M.ID_REGISTRO_ABATE"
      "                          AND HA.PONTO_CONTROLE = 'DIF'"
      "                          AND HA.ID_HABILITACAO_ATUAL <> M.DESTINO"
      "                          AND (HA.MOTIVO_DESCLASSIFICACAO = T.MOTIVO_DESCLASSIFICACAO"
      "                               OR MD.DESCRICAO = T.MOTIVO_DESCLASSIFICACAO))"
      "           AND NOT EXISTS (SELECT 1 FROM VANTO_PEC.HISTORICO_ANOMALIA HA"
      "                             JOIN VANTO_PEC.V_DESCRICAO_PONTO_CONTROLE V"
      "                               ON V.PONTO_CONTROLE = HA.PONTO_CONTROLE"
      "                            WHERE HA.ID_REGISTRO_ABATE = M.ID_REGISTRO_ABATE"
      "                              AND V.ORDEM < (SELECT D.ORDEM FROM VANTO_PEC.V_DESCRICAO_PONTO_CONTROLE D"
      "                                              WHERE D.PONTO_CONTROLE = 'DIF')"
      "                              AND HA.ID_HABILITACAO_ANTERIOR = M.DESTINO"
      "                              AND HA.ID_HABILITACAO_ATUAL <> M.DESTINO)"
      "        UNION ALL"
      "        SELECT M.ID_LOTE_ABATE, 'P', DA.SIGLA, 0, 0, 0.5"
      "          FROM (" R101_MEIAS ") M"
      "          JOIN VANTO_PEC.DESTINO_ABATE DA ON DA.ID_DESTINO_ABATE = M.ID_HABILITACAO"
      "        UNION ALL"
      "        SELECT M.ID_LOTE_ABATE, 'P', 'TOTAL', 0, 0, 0.5"
      "          FROM (" R101_MEIAS ") M) X"
      " GROUP BY 1, 2, 3, 4, 5"
      " HAVING SUM(X.QTDE) > 0";

// Q_Legenda: the habilitations the day's halves ended in, by priority.
inline constexpr char kLegenda[] = "SELECT /* R101 Q_Legenda */ DA.SIGLA, MIN(DA.DESCRICAO) AS DESCRICAO"
                                   "  FROM (" R101_MEIAS ") M"
                                   "  JOIN VANTO_PEC.DESTINO_ABATE DA ON DA.ID_DESTINO_ABATE = M.ID_HABILITACAO"
                                   " GROUP BY DA.SIGLA"
                                   " ORDER BY MIN(NVL(DA.PRIORIDADE, 0)), 1";

} // namespace pistagem::reports::disqualification_summary::sql
// clang-format on
