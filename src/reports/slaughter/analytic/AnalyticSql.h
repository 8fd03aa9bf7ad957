#pragma once
// Statements of the analytic slaughter report (R05).
//
// Q_Relatorio takes the line (:ID_LINHA_PRODUCAO), the slaughter date
// (:DATA_ABATE), the chosen lot (:ID_LOTE_ABATE, 0 = every lot) and the
// habilitation filter flag (:FILTRAR_DESTINO, the siglas in key 3). A
// company that counts by half (UTILIZA_DESCLASSIFICACAO_BANDA = 1) gives
// two rows per record, "A" and "B"; any other one row "AB".
//
// One rule decides a row's situation everywhere: "Conforme" when the
// record's corral habilitation is the row's final one. The situation's
// condition ("/*AND*/") stands right after the rows are made, so the list,
// the lot's totals, its legends and the summaries count the same rows.
// The reasons text is the whole text the database concatenates: it prints
// whole (a memo that grows) and the legend splits it whole.

// The statements keep the lines they are written in.
// clang-format off
namespace pistagem::reports::analytic::sql {

inline constexpr char kRelatorio[]
    = "SELECT /*PRG#8424*/ B.*,\n"
      "       SUM(CASE WHEN B.SITUACAO = 'Conforme' THEN 1 ELSE 0 END)\n"
      "         OVER (PARTITION BY B.ID_LOTE_ABATE) AS TOTAL_CONFORME,\n"
      "       SUM(CASE WHEN B.SITUACAO = 'Não Conforme' THEN 1 ELSE 0 END)\n"
      "         OVER (PARTITION BY B.ID_LOTE_ABATE) AS TOTAL_NAO_CONFORME\n"
      "  FROM (SELECT A.*\n"
      "          FROM (SELECT R.ID_REGISTRO_ABATE, R.SEQUENCIA_ABATE AS SEQUENCIA_COLUNA, BD.BANDA,\n"
      "                       CASE WHEN R.PROCEDENCIA_CURRAL = (CASE WHEN BD.BANDA = 'B'\n"
      "                                                              THEN NVL(R.PROCEDENCIA_CLASSFINAL_B, R.PROCEDENCIA_CLASSFINAL)\n"
      "                                                              ELSE R.PROCEDENCIA_CLASSFINAL END)\n"
      "                            THEN 'Conforme' ELSE 'Não Conforme' END AS SITUACAO,\n"
      "                       R.NUMERO_BRINCO AS BRINCO,\n"
      "                       CASE WHEN D.ID_DIA IS NULL THEN 'S/DIA' ELSE LTRIM(D.NUMERO_DIA, '0') END AS DIA,\n"
      "                       CASE WHEN EXISTS (SELECT 1\n"
      "                                           FROM VANTO_PEC.HISTORICO_ANOMALIA H\n"
      "                                           JOIN VANTO_PEC.DESTINO_ABATE_MOTIVO DM\n"
      "                                             ON DM.MOTIVO_DESCLASSIFICACAO = H.MOTIVO_DESCLASSIFICACAO\n"
      "                                            AND DM.ID_DESTINO_ABATE = DA.ID_DESTINO_ABATE AND DM.DESCLASSIFICA = 1\n"
      "                                          WHERE H.ID_REGISTRO_ABATE = R.ID_REGISTRO_ABATE\n"
      "                                            AND H.MOTIVO_DESCLASSIFICACAO = 'I#D.I.A.'\n"
      "                                            AND VANTO_PEC_PKG_HISTORICO_ANOMALIA.BANDA_CONFERE(H.BANDA, BD.BANDA))\n"
      "                            THEN 'Não Conforme' ELSE 'Conforme' END AS SITUACAO_IDADE,\n"
      "                       CASE WHEN EXISTS (SELECT 1\n"
      "                                           FROM VANTO_PEC.HISTORICO_ANOMALIA H\n"
      "                                           JOIN VANTO_PEC.DESTINO_ABATE_MOTIVO DM\n"
      "                                             ON DM.MOTIVO_DESCLASSIFICACAO = H.MOTIVO_DESCLASSIFICACAO\n"
      "                                            AND DM.ID_DESTINO_ABATE = DA.ID_DESTINO_ABATE AND DM.DESCLASSIFICA = 1\n"
      "                                          WHERE H.ID_REGISTRO_ABATE = R.ID_REGISTRO_ABATE\n"
      "                                            AND H.MOTIVO_DESCLASSIFICACAO = 'S#D.I.A.'\n"
      "                                            AND VANTO_PEC_PKG_HISTORICO_ANOMALIA.BANDA_CONFERE(H.BANDA, BD.BANDA))\n"
      "                            THEN 'Não Conforme' ELSE 'Conforme' END AS SITUACAO_SEXO,\n"
      "                       DA.SIGLA, DA.DESCRICAO AS HABILITACAO, DA.PRIORIDADE,\n"
      "                       VANTO_PEC_PKG_HISTORICO_ANOMALIA.ANOMALIAS_ABATE_ATE_PONTO(R.ID_REGISTRO_ABATE, 'FIN', 0,\n"
      "                         BD.BANDA) AS ANOMALIAS,\n"
      "                       NVL(I.DESCRICAO, 'Não Informada') AS DESCRICAO_IDADE, I.MESES_INICIO,\n"
      "                       L.SEQUENCIA, L.NUMERO_LOTE, L.ID_LOTE_ABATE,\n"
      "                       SUBSTR(VANTO_PEC_PKG_LOTE_ABATE.NOME_PECUARISTA_LOTE(L.ID_LOTE_ABATE), 1, 200)\n"
      "                         AS PECUARISTA,\n"
      "                       SUBSTR(VANTO_PEC_PKG_LOTE_ABATE.PROPRIEDADE_RURAL_LOTE_CIDADE(L.ID_LOTE_ABATE), 1, 200)\n"
      "                         AS PROPRIEDADE_RURAL\n"
      "                  FROM VANTO_PEC.REGISTRO_ABATE R\n"
      "                  JOIN VANTO_PEC.LOTE_ABATE L ON L.ID_LOTE_ABATE = R.ID_LOTE_ABATE\n"
      "                  JOIN VANTO_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO\n"
      "                  LEFT JOIN VANTO_PEC.PARAMETROS PA ON PA.CODIGO_EMPRESA = O.CODIGO_EMPRESA\n"
      "                  JOIN (SELECT 'A' AS BANDA, 1 AS POR_BANDA UNION ALL SELECT 'B', 1\n"
      "                        UNION ALL SELECT 'AB', 0) BD ON BD.POR_BANDA = NVL(PA.UTILIZA_DESCLASSIFICACAO_BANDA, 0)\n"
      "                  LEFT JOIN VANTO_PEC.DIA D ON D.ID_DIA = R.ID_DIA\n"
      "                  LEFT JOIN VANTO_PEC.IDADE I ON I.ID_IDADE = R.ID_IDADE\n"
      "                  JOIN VANTO_PEC.DESTINO_ABATE DA\n"
      "                    ON DA.ID_DESTINO_ABATE = CASE WHEN BD.BANDA = 'B'\n"
      "                                                  THEN COALESCE(R.PROCEDENCIA_CLASSFINAL_B, R.PROCEDENCIA_CLASSFINAL,\n"
      "                                                                L.ID_DESTINO_ABATE)\n"
      "                                                  ELSE NVL(R.PROCEDENCIA_CLASSFINAL, L.ID_DESTINO_ABATE) END\n"
      "                 WHERE R.DATA_ABATE >= CAST(:DATA_ABATE AS TIMESTAMP)\n"
      "                   AND R.DATA_ABATE < CAST(:DATA_ABATE AS TIMESTAMP) + INTERVAL '1 day'\n"
      "                   AND O.ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO\n"
      "                   AND L.ID_LOTE_ABATE = DECODE(:ID_LOTE_ABATE, 0, L.ID_LOTE_ABATE, :ID_LOTE_ABATE)\n"
      "                   AND (:FILTRAR_DESTINO = 0\n"
      "                        OR DA.SIGLA IN (SELECT CI.CARACTER FROM VANTO.CLAUSULA_IN CI WHERE CI.CHAVE = 3))) A\n"
      "        /*AND*/) B\n"
      " ORDER BY B.SEQUENCIA, B.SEQUENCIA_COLUNA, B.BANDA";

// The habilitations of one lot: the siglas in key 5, one pair per band
// row, counted per sigla before the destinations are read (two
// destinations may share one sigla: one legend row each sigla).
inline constexpr char kLegendaHabilitacao[]
    = "SELECT /* R05 qLegendaHabilitacao */ DA.SIGLA, DA.DESCRICAO, K.QTDE\n"
      "  FROM (SELECT C.CARACTER AS SIGLA, SUM(C.NUMERO) AS QTDE\n"
      "          FROM VANTO.CLAUSULA_IN C\n"
      "         WHERE C.CHAVE = 5\n"
      "         GROUP BY C.CARACTER) K\n"
      "  JOIN (SELECT D.SIGLA, MIN(D.DESCRICAO) AS DESCRICAO, MIN(D.PRIORIDADE) AS PRIORIDADE\n"
      "          FROM VANTO_PEC.DESTINO_ABATE D\n"
      "         WHERE D.TIPO_DESTINO = 'P'\n"
      "         GROUP BY D.SIGLA) DA ON DA.SIGLA = K.SIGLA\n"
      " ORDER BY DA.PRIORIDADE NULLS LAST, DA.SIGLA";

// The reasons of one lot: every code of its rows' texts in key 6, matched
// with the code the texts show (the number with two digits at least, or
// the sigla of a reason without a number).
inline constexpr char kLegendaMotivos[]
    = "SELECT /* R05 Q_Legenda */ X.CODIGO, X.DESCRICAO, SUM(C.NUMERO) AS QTDE\n"
      "  FROM (SELECT COALESCE(PG_CATALOG.TO_CHAR(M.CODIGO, 'FM999999900'), M.SIGLA) AS CODIGO, M.DESCRICAO,\n"
      "               M.CODIGO AS NUMERO\n"
      "          FROM VANTO_PEC.MOTIVO_DESCLASSIFICACAO M) X\n"
      "  JOIN VANTO.CLAUSULA_IN C ON C.CHAVE = 6 AND C.CARACTER = X.CODIGO\n"
      " GROUP BY X.NUMERO, X.CODIGO, X.DESCRICAO\n"
      " ORDER BY X.NUMERO NULLS LAST, X.CODIGO";

// The header's habilitation: one sigla in key 3 prints its description.
inline constexpr char kDescricaoHabilitacao[]
    = "SELECT /* R05 habilitacao */ DA.DESCRICAO\n"
      "  FROM VANTO_PEC.DESTINO_ABATE DA\n"
      " WHERE DA.SIGLA = :SIGLA AND DA.TIPO_DESTINO = 'P'\n"
      " ORDER BY DA.PRIORIDADE NULLS LAST, DA.ID_DESTINO_ABATE\n"
      " LIMIT 1";

} // namespace pistagem::reports::analytic::sql
// clang-format on

// clang-format off
namespace pistagem::reports::analytic::sql {

// The first versions: one row per record of the line and date whose lot's
// own destination has a traceability class. :REGRA_EX = 1 takes the first
// version's rule (conforming when the result is 'EX'), 0 the later one (not
// conforming when it is 'NE'); the situation's condition ("/*AND*/") goes
// by the same rule, so list, totals, legend and summary agree.
// :COMPLETOS = 1 leaves out the records without age, breed or weighing.
// MOTIVOS_LEGENDA: the reasons the lot's legend counts for the record, as
// "code - description" joined by '|': its anomalies that disqualify for the
// lot's destination, else its document's disqualifying reason.
inline constexpr char kRelatorioAntigo[]
    = "SELECT /*PRG#8424*/ B.*,\n"
      "       SUM(CASE WHEN B.SITUACAO = 'Conforme' THEN 1 ELSE 0 END)\n"
      "         OVER (PARTITION BY B.ID_LOTE_ABATE) AS TOTAL_CONFORME,\n"
      "       SUM(CASE WHEN B.SITUACAO = 'Não Conforme' THEN 1 ELSE 0 END)\n"
      "         OVER (PARTITION BY B.ID_LOTE_ABATE) AS TOTAL_NAO_CONFORME\n"
      "  FROM (SELECT A.*\n"
      "          FROM (SELECT R.ID_REGISTRO_ABATE, R.SEQUENCIA_ABATE AS SEQUENCIA_COLUNA,\n"
      "                       CASE WHEN :REGRA_EX = 1\n"
      "                            THEN CASE WHEN R.RESULTADO_CLASSIFICACAO = 'EX' THEN 'Conforme' ELSE 'Não Conforme' END\n"
      "                            ELSE CASE WHEN R.RESULTADO_CLASSIFICACAO = 'NE' THEN 'Não Conforme' ELSE 'Conforme' END\n"
      "                       END AS SITUACAO,\n"
      "                       R.NUMERO_BRINCO AS BRINCO, COALESCE(LTRIM(D.NUMERO_DIA, '0'), R.NUMERO_BRINCO) AS BRINCO_DIA,\n"
      "                       CASE WHEN D.ID_DIA IS NULL THEN 'S/DIA' ELSE LTRIM(D.NUMERO_DIA, '0') END AS DIA,\n"
      "                       CASE WHEN CK.IDADE = 1 THEN 'Não Conforme' ELSE 'Conforme' END AS SITUACAO_IDADE,\n"
      "                       CASE WHEN CK.SEXO = 1 THEN 'Não Conforme' ELSE 'Conforme' END AS SITUACAO_SEXO,\n"
      "                       CASE WHEN CK.RACA = 1 THEN 'Não Conforme' ELSE 'Conforme' END AS SITUACAO_RACA,\n"
      "                       I.DESCRICAO AS DESCRICAO_IDADE,\n"
      "                       CASE WHEN R.SEXO = 'F' THEN 'FEMEA' ELSE 'MACHO' END AS SEXO, RA.DESCRICAO AS RACA,\n"
      "                       NVL(P.PESO1, 0) + NVL(P.PESO2, 0) AS PESO,\n"
      "                       CASE WHEN R.RESULTADO_CLASSIFICACAO = 'NE' THEN 'NE' ELSE DA.SIGLA END AS CLAS,\n"
      "                       VANTO_PEC_PKG_HISTORICO_ANOMALIA.CONCATENA_ANOMALIAS(R.ID_REGISTRO_ABATE) AS ANOMALIAS,\n"
      "                       COALESCE((SELECT MD.DESCRICAO\n"
      "                              FROM VANTO_PEC.HISTORICO_ANOMALIA_DIA HD\n"
      "                              JOIN VANTO_PEC.MOTIVO_DESCLASSIFICACAO MD ON MD.SIGLA = HD.MOTIVO_DESCLASSIFICACAO\n"
      "                             WHERE HD.ID_DIA = D.ID_DIA AND D.DESCLASSIFICADO = 1\n"
      "                             ORDER BY HD.ID_HISTORICO_ANOMALIA_DIA LIMIT 1),\n"
      "                           (SELECT MR.DESCRICAO FROM VANTO_PEC.MOTIVO_DESCLASSIFICACAO MR\n"
      "                             WHERE MR.SIGLA = R.MOTIVO_DESCLASSIFICACAO)) AS DESC_MOTIVO,\n"
      "                       COALESCE((SELECT STRING_AGG(X.MOTIVO, '|' ORDER BY X.MOTIVO)\n"
      "                              FROM (SELECT concat(LPAD(COALESCE(TO_CHAR(M.CODIGO), M.SIGLA), 3, '0'), ' - ', M.DESCRICAO)\n"
      "                                             AS MOTIVO\n"
      "                                      FROM VANTO_PEC.HISTORICO_ANOMALIA H\n"
      "                                      JOIN VANTO_PEC.DESTINO_ABATE_MOTIVO DM\n"
      "                                        ON DM.MOTIVO_DESCLASSIFICACAO = H.MOTIVO_DESCLASSIFICACAO\n"
      "                                       AND DM.ID_DESTINO_ABATE = L.ID_DESTINO_ABATE AND DM.DESCLASSIFICA = 1\n"
      "                                      JOIN VANTO_PEC.MOTIVO_DESCLASSIFICACAO M ON M.SIGLA = H.MOTIVO_DESCLASSIFICACAO\n"
      "                                     WHERE H.ID_REGISTRO_ABATE = R.ID_REGISTRO_ABATE) X),\n"
      "                           (SELECT concat(LPAD(COALESCE(TO_CHAR(M.CODIGO), M.SIGLA), 3, '0'), ' - ', M.DESCRICAO)\n"
      "                              FROM VANTO_PEC.HISTORICO_ANOMALIA_DIA HD\n"
      "                              JOIN VANTO_PEC.MOTIVO_DESCLASSIFICACAO M ON M.SIGLA = HD.MOTIVO_DESCLASSIFICACAO\n"
      "                             WHERE HD.ID_DIA = D.ID_DIA AND D.DESCLASSIFICADO = 1\n"
      "                             ORDER BY HD.ID_HISTORICO_ANOMALIA_DIA LIMIT 1)) AS MOTIVOS_LEGENDA,\n"
      "                       L.SEQUENCIA, L.ID_LOTE_ABATE,\n"
      "                       SUBSTR(VANTO_PEC_PKG_LOTE_ABATE.NOME_PECUARISTA_LOTE(L.ID_LOTE_ABATE), 1, 200)\n"
      "                         AS PECUARISTA,\n"
      "                       SUBSTR(VANTO_PEC_PKG_LOTE_ABATE.PROPRIEDADE_RURAL_LOTE_CIDADE(L.ID_LOTE_ABATE), 1, 200)\n"
      "                         AS PROPRIEDADE_RURAL,\n"
      "                       concat('(', DA.CLASSIFICACAO_PISTAGEM, ') ', DA.DESCRICAO) AS DESTINO,\n"
      "                       DA.DESCRICAO AS PROCEDENCIA, DA.PRIORIDADE\n"
      "                  FROM VANTO_PEC.REGISTRO_ABATE R\n"
      "                  JOIN VANTO_PEC.LOTE_ABATE L ON L.ID_LOTE_ABATE = R.ID_LOTE_ABATE\n"
      "                  JOIN VANTO_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO\n"
      "                  JOIN VANTO_PEC.DESTINO_ABATE DA ON DA.ID_DESTINO_ABATE = L.ID_DESTINO_ABATE\n"
      "                  LEFT JOIN VANTO_PEC.DIA D ON D.ID_DIA = R.ID_DIA\n"
      "                  LEFT JOIN VANTO_PEC.IDADE I ON I.ID_IDADE = R.ID_IDADE\n"
      "                  LEFT JOIN VANTO_PEC.RACA RA ON RA.ID_RACA = R.ID_RACA\n"
      "                  LEFT JOIN VANTO_PEC.CARCACA_PESAGEM P ON P.ID_CARCACA_PESAGEM = R.ID_CARCACA_PESAGEM\n"
      "                  CROSS JOIN LATERAL (\n"
      "                    SELECT MAX(CASE WHEN H.MOTIVO_DESCLASSIFICACAO = 'I#D.I.A.' THEN 1 ELSE 0 END) AS IDADE,\n"
      "                           MAX(CASE WHEN H.MOTIVO_DESCLASSIFICACAO = 'S#D.I.A.' THEN 1 ELSE 0 END) AS SEXO,\n"
      "                           MAX(CASE WHEN H.MOTIVO_DESCLASSIFICACAO = 'R#D.I.A.' THEN 1 ELSE 0 END) AS RACA\n"
      "                      FROM VANTO_PEC.HISTORICO_ANOMALIA H\n"
      "                      JOIN VANTO_PEC.DESTINO_ABATE_MOTIVO DM\n"
      "                        ON DM.MOTIVO_DESCLASSIFICACAO = H.MOTIVO_DESCLASSIFICACAO\n"
      "                       AND DM.ID_DESTINO_ABATE = L.ID_DESTINO_ABATE AND DM.DESCLASSIFICA = 1\n"
      "                     WHERE H.ID_REGISTRO_ABATE = R.ID_REGISTRO_ABATE) CK\n"
      "                 WHERE R.DATA_ABATE >= CAST(:DATA_ABATE AS TIMESTAMP)\n"
      "                   AND R.DATA_ABATE < CAST(:DATA_ABATE AS TIMESTAMP) + INTERVAL '1 day'\n"
      "                   AND O.ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO\n"
      "                   AND DA.CLASSIFICACAO_PISTAGEM IS NOT NULL\n"
      "                   AND (:COMPLETOS = 0 OR (R.ID_IDADE IS NOT NULL AND R.ID_RACA IS NOT NULL AND P.ID_CARCACA_PESAGEM IS NOT NULL))) A\n"
      "        /*AND*/) B\n"
      " ORDER BY B.SEQUENCIA, B.SEQUENCIA_COLUNA";

} // namespace pistagem::reports::analytic::sql
// clang-format on
