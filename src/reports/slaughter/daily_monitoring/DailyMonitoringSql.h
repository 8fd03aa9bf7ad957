/*
 * Holds the SQL statements of the daily monitoring (R01). R01_LINHAS is a chain of CTEs that opens
 * kRelatorio and kInsereLegendas, so both read the same rows. kInsereLegendas writes the animals
 * per habilitation into VANTO.CLAUSULA_IN under key 4, and kLegendaHabilitacoes reads them back
 * from there, so the insert has to run first. kLegenda sums reasons from disqualified documents,
 * disqualified transit documents, missing documents and sanitary slaughter, and keeps only
 * positive totals. kRelatorioAntigo stands on its own and groups the corral allocations per lot.
 */
#pragma once
// Statements of the daily monitoring of the corral stage (R01).
//
// The rows: the lots of the line (:ID_LINHA_PRODUCAO) and date
// (:DATA_ABATE) whose corral allocations stand in the corral ('C'), per
// lot, transit-document text and habilitation (only habilitations with a
// traceability class), with males and females: one animal per document of
// a transit document that has documents, else the allocations with their
// rejected, emergency and dead animals. :LINHA_POR_GTA 1 makes each
// transit document a row of its own (its number); 0 gives the lot's
// documents as one text (GTA_LOTE_ABATE with :P_LISTAR_GTA_SERIE). With
// :SOMENTE_MEIO 1 the lot's identity prints on the middle row of its lot
// only (the row numbered ROUND(rows / 2), rounded as numeric).

#include "reports/common/ReportSql.h"

// The statements keep the lines they are written in.
// clang-format off
#define R01_LINHAS \
    "WITH GTAS AS (\n" \
    "  SELECT DISTINCT L.ID_LOTE_ABATE, L.SEQUENCIA, L.ID_DESTINO_ABATE, O.ID_ORDEM_COMPRA_GADO, O.CODIGO_EMPRESA,\n" \
    "         G.ID_GTA, G.NUMERO_GTA, R.ID_RECEBIMENTO_GADO,\n" \
    "         NVL(R.ID_PROPRIEDADE_RURAL, O.ID_PROPRIEDADE_RURAL) AS ID_PROPRIEDADE_RURAL, R.DATA_CHEGADA,\n" \
    "         COALESCE(concat(EQ.PLACA, '-', EQ.UF_PLACA), EQ.UF_PLACA) AS PLACA_CAMINHAO\n" \
    "    FROM VANTO_PEC.LOTE_ABATE L\n" \
    "    JOIN VANTO_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO\n" \
    "    JOIN VANTO_PEC.LOTE_ABATE_CURRAL C ON C.ID_LOTE_ABATE = L.ID_LOTE_ABATE AND C.SITUACAO = 'C'\n" \
    "    JOIN VANTO_PEC.ITEM_RECEBIMENTO_GADO I ON I.ID_ITEM_RECEBIMENTO_GADO = C.ID_ITEM_RECEBIMENTO_GADO\n" \
    "    JOIN VANTO_PEC.RECEBIMENTO_GADO R ON R.ID_RECEBIMENTO_GADO = I.ID_RECEBIMENTO_GADO\n" \
    "    JOIN VANTO_PEC.GTA G ON G.ID_RECEBIMENTO_GADO = R.ID_RECEBIMENTO_GADO\n" \
    "    LEFT JOIN VANTO_FRO.EQUIPAMENTO EQ ON EQ.CODIGO_EQUIPAMENTO = R.EQUIPAMENTO_CODIGO\n" \
    "   WHERE O.ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO\n" \
    "     AND L.DATA = :DATA_ABATE),\n" \
    "ANIMAIS AS (\n" \
    "  -- a transit document with documents: one animal per document\n" \
    "  SELECT GT.*, D.SEXO, 1 AS QUANTIDADE,\n" \
    "         NVL(VANTO_PEC_PKG_HISTORICO_ANOMALIA_DIA.RETORNA_PROXIMA_PROCEDENCIA(GT.ID_GTA, D.ID_DIA, GT.ID_LOTE_ABATE),\n" \
    "             GT.ID_DESTINO_ABATE) AS ID_DESTINO\n" \
    "    FROM GTAS GT JOIN VANTO_PEC.DIA D ON D.ID_GTA = GT.ID_GTA\n" \
    "  UNION ALL\n" \
    "  -- one without: the lot's allocations of its items, with the rejected,\n" \
    "  -- emergency and dead animals\n" \
    "  SELECT GT.*, E.SEXO,\n" \
    "         C.QUANTIDADE + NVL(C.QUANTIDADE_REJEITADO, 0) + NVL(C.QUANTIDADE_EMERGENCIA, 0) + NVL(C.QUANTIDADE_MORTO, 0),\n" \
    "         NVL(VANTO_PEC_PKG_HISTORICO_ANOMALIA_DIA.RETORNA_PROXIMA_PROCEDENCIA(GT.ID_GTA, 0, GT.ID_LOTE_ABATE),\n" \
    "             GT.ID_DESTINO_ABATE)\n" \
    "    FROM GTAS GT\n" \
    "    JOIN VANTO_PEC.ITEM_RECEBIMENTO_GADO I\n" \
    "      ON I.ID_RECEBIMENTO_GADO = GT.ID_RECEBIMENTO_GADO AND NVL(I.ID_GTA, GT.ID_GTA) = GT.ID_GTA\n" \
    "    JOIN VANTO_PEC.LOTE_ABATE_CURRAL C\n" \
    "      ON C.ID_ITEM_RECEBIMENTO_GADO = I.ID_ITEM_RECEBIMENTO_GADO AND C.ID_LOTE_ABATE = GT.ID_LOTE_ABATE\n" \
    "     AND C.SITUACAO = 'C'\n" \
    "    LEFT JOIN VANTO_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = I.ID_ESPECIE_GADO\n" \
    "   WHERE NOT EXISTS (SELECT 1 FROM VANTO_PEC.DIA D WHERE D.ID_GTA = GT.ID_GTA)),\n" \
    "GRUPO AS (\n" \
    "  SELECT A.ID_LOTE_ABATE, A.SEQUENCIA, A.ID_ORDEM_COMPRA_GADO, A.CODIGO_EMPRESA, A.ID_DESTINO_ABATE,\n" \
    "         CASE WHEN :LINHA_POR_GTA = 1 THEN A.NUMERO_GTA\n" \
    "              ELSE SUBSTR(VANTO_PEC_PKG_REGISTRO_ABATE.GTA_LOTE_ABATE(A.ID_ORDEM_COMPRA_GADO, A.ID_LOTE_ABATE,\n" \
    "                                                                  :P_LISTAR_GTA_SERIE), 1, 500)\n" \
    "         END AS GTA,\n" \
    "         DA.SIGLA, NVL(DA.PRIORIDADE, 99) AS PRIORIDADE,\n" \
    "         MAX(A.ID_PROPRIEDADE_RURAL) AS ID_PROPRIEDADE_RURAL, MAX(A.DATA_CHEGADA) AS DATA_CHEGADA,\n" \
    "         MAX(A.PLACA_CAMINHAO) AS PLACA_CAMINHAO,\n" \
    "         SUM(CASE WHEN A.SEXO = 'M' THEN A.QUANTIDADE ELSE 0 END) AS QUANTIDADE_BOI,\n" \
    "         SUM(CASE WHEN A.SEXO = 'F' THEN A.QUANTIDADE ELSE 0 END) AS QUANTIDADE_VACA\n" \
    "    FROM ANIMAIS A\n" \
    "    JOIN VANTO_PEC.DESTINO_ABATE DA ON DA.ID_DESTINO_ABATE = A.ID_DESTINO AND DA.CLASSIFICACAO_PISTAGEM IS NOT NULL\n" \
    "   GROUP BY A.ID_LOTE_ABATE, A.SEQUENCIA, A.ID_ORDEM_COMPRA_GADO, A.CODIGO_EMPRESA, A.ID_DESTINO_ABATE, 6, DA.SIGLA,\n" \
    "            NVL(DA.PRIORIDADE, 99)),\n" \
    "LINHAS AS (\n" \
    "  SELECT G.*, G.QUANTIDADE_BOI + G.QUANTIDADE_VACA AS QUANTIDADE_TOTAL,\n" \
    "         ROW_NUMBER() OVER (PARTITION BY G.SEQUENCIA ORDER BY G.PRIORIDADE, G.SIGLA, G.ID_LOTE_ABATE, G.GTA)\n" \
    "           AS INDICE_SEQUENCIA,\n" \
    "         COUNT(*) OVER (PARTITION BY G.SEQUENCIA) AS LINHAS_SEQUENCIA\n" \
    "    FROM GRUPO G\n" \
    "   WHERE G.QUANTIDADE_BOI + G.QUANTIDADE_VACA <> 0)\n"

namespace pistagem::reports::daily_monitoring::sql {

// Main rows of the current versions. SEQUENCIA_QUEBRA keeps the lot number on every row for
// grouping, while SEQUENCIA, the corral, rancher, property, city, GTA and arrival may be blanked.
// IDENTIFICA holds on every row when :SOMENTE_MEIO is 0; otherwise it holds on the row numbered
// ROUND(n / 2). For example, n = 3 gives 2, n = 4 gives 2 and n = 1 gives ROUND(0.5) = 1. Counts,
// habilitation, plate and reason text print on every row. Rows come ordered by lot, then by the
// order in which LINHAS numbered them.
inline constexpr char kRelatorio[] = R01_LINHAS
    "SELECT /* R01 Q_Relatorio */\n"
    "       T.SEQUENCIA AS SEQUENCIA_QUEBRA, T.INDICE_SEQUENCIA,\n"
    "       CASE WHEN T.IDENTIFICA THEN TO_CHAR(T.SEQUENCIA) ELSE ' ' END AS SEQUENCIA,\n"
    "       CASE WHEN T.IDENTIFICA THEN VANTO_PEC_PKG_LOTE_ABATE.CURRAIS(T.ID_LOTE_ABATE) ELSE ' ' END AS CURRAL,\n"
    "       CASE WHEN T.IDENTIFICA THEN\n"
    "         " REPORT_SQL_PECUARISTA(
        "T.ID_LOTE_ABATE") " ELSE ' ' END AS PECUARISTA,\n"
                           "       CASE WHEN T.IDENTIFICA THEN PR.DESCRICAO ELSE ' ' END AS PROPRIEDADE,\n"
                           "       CASE WHEN T.IDENTIFICA THEN concat(CI.NOME, '-', CI.UF) ELSE ' ' END AS CIDADE,\n"
                           "       CASE WHEN T.IDENTIFICA THEN T.GTA ELSE ' ' END AS GTA,\n"
                           "       CASE WHEN T.IDENTIFICA THEN T.DATA_CHEGADA END AS DATA_CHEGADA,\n"
                           "       T.QUANTIDADE_BOI, T.QUANTIDADE_VACA, T.QUANTIDADE_TOTAL, T.SIGLA, T.PLACA_CAMINHAO,\n"
                           "       TRIM(VANTO_PEC_PKG_DIA.MOTIVO_NC_PRE_ABATE(T.ID_ORDEM_COMPRA_GADO, T.ID_LOTE_ABATE, 0, T.ID_DESTINO_ABATE))\n"
                           "         AS QTDE_MOTIVO_NC,\n"
                           "       concat(EMP.CODIGO_EMPRESA, ' - ', EMP.RAZAO_SOCIAL) AS EMPRESA,\n"
                           "       concat(LP.ID_LINHA_PRODUCAO, ' - ', LP.DESCRICAO) AS LINHA_PRODUCAO,\n"
                                                    "       TRIM(SESSION_USER) AS USUARIO\n"
                                                    "  FROM (SELECT X.*, (:SOMENTE_MEIO = 0 OR X.INDICE_SEQUENCIA = ROUND(X.LINHAS_SEQUENCIA::NUMERIC / 2)) AS IDENTIFICA\n"
                                                    "          FROM LINHAS X) T\n"
                                                    "  JOIN VANTO_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = T.ID_ORDEM_COMPRA_GADO\n"
                                                    "  JOIN VANTO_PCP.LINHA_PRODUCAO LP ON LP.ID_LINHA_PRODUCAO = O.ID_LINHA_PRODUCAO\n"
                                                    "  JOIN VANTO_FIS.EMPRESA EMP ON EMP.CODIGO_EMPRESA = O.CODIGO_EMPRESA\n"
                                                    "  LEFT JOIN VANTO_VEN.ENTIDADE AG ON AG.ID_ENTIDADE = O.ID_ENTIDADE_ACESSOR\n"
                                                    "  LEFT JOIN VANTO_PEC.PROPRIEDADE_RURAL PR ON PR.ID_PROPRIEDADE_RURAL = T.ID_PROPRIEDADE_RURAL\n"
                                                    "  LEFT JOIN VANTO_FIN.CEP CE ON CE.CEP = PR.CEP\n"
                                                    "  LEFT JOIN VANTO_FIN.CIDADE CI ON CI.CODIGO_CIDADE = CE.CODIGO_CIDADE\n"
                                                    " ORDER BY T.SEQUENCIA, T.INDICE_SEQUENCIA\n";

// Key 4: the animals per habilitation, from the same rows.
inline constexpr char kInsereLegendas[]
    = R01_LINHAS "INSERT INTO VANTO.CLAUSULA_IN (CHAVE, CARACTER, NUMERO) /* R01 Q_InsereLegendas */\n"
                 "SELECT 4, L.SIGLA, SUM(L.QUANTIDADE_TOTAL) FROM LINHAS L GROUP BY L.SIGLA\n";

// Reads back only the key 4 rows that kInsereLegendas wrote, summing again per habilitation code.
// Destinations without a priority drop out, and the remaining rows are listed by destination
// priority.
inline constexpr char kLegendaHabilitacoes[]
    = "SELECT /* R01 qLegendaHabilitacoes */ C.CARACTER AS SIGLA, DA.DESCRICAO, SUM(C.NUMERO) AS QTDE\n"
      "  FROM VANTO.CLAUSULA_IN C\n"
      "  JOIN VANTO_PEC.DESTINO_ABATE DA ON DA.SIGLA = C.CARACTER AND DA.PRIORIDADE IS NOT NULL\n"
      " WHERE C.CHAVE = 4\n"
      " GROUP BY C.CARACTER, DA.DESCRICAO, DA.PRIORIDADE\n"
      " ORDER BY DA.PRIORIDADE\n";

// The day's disqualifications before slaughter, per reason code. The day's
// lots are those of the date, or (:POR_DATA_ORDEM 1) of the orders whose
// slaughter date it is.
inline constexpr char kLegenda[]
    = "WITH LOTES AS (\n"
      "  SELECT L.ID_LOTE_ABATE, L.ID_DESTINO_ABATE\n"
      "    FROM VANTO_PEC.LOTE_ABATE L\n"
      "    JOIN VANTO_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO\n"
      "   WHERE O.ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO\n"
      "     AND CASE WHEN :POR_DATA_ORDEM = 1 THEN O.DATA_ABATE ELSE L.DATA END = :DATA_ABATE),\n"
      "GTAS AS (\n"
      "  SELECT G.ID_GTA, G.DESCLASSIFICADO,\n"
      "         NVL(G.FAIXA1_M, 0) + NVL(G.FAIXA2_M, 0) + NVL(G.FAIXA3_M, 0) + NVL(G.FAIXA4_M, 0) + NVL(G.FAIXA5_M, 0)\n"
      "         + NVL(G.FAIXA1_F, 0) + NVL(G.FAIXA2_F, 0) + NVL(G.FAIXA3_F, 0) + NVL(G.FAIXA4_F, 0) + NVL(G.FAIXA5_F, 0)\n"
      "           AS CABECAS,\n"
      "         (SELECT COUNT(*) FROM VANTO_PEC.DIA D WHERE D.ID_GTA = G.ID_GTA) AS DOCUMENTOS\n"
      "    FROM VANTO_PEC.GTA G\n"
      "   WHERE G.ID_RECEBIMENTO_GADO IN (SELECT I.ID_RECEBIMENTO_GADO\n"
      "                                     FROM LOTES L\n"
      "                                     JOIN VANTO_PEC.LOTE_ABATE_CURRAL C ON C.ID_LOTE_ABATE = L.ID_LOTE_ABATE\n"
      "                                     JOIN VANTO_PEC.ITEM_RECEBIMENTO_GADO I\n"
      "                                       ON I.ID_ITEM_RECEBIMENTO_GADO = C.ID_ITEM_RECEBIMENTO_GADO)),\n"
      "CONTAGENS AS (\n"
      "  -- disqualified documents, per reason shown at the corral, unless their\n"
      "  -- transit document is disqualified with the same reason\n"
      "  SELECT M.CODIGO AS MOTIVO, M.DESCRICAO, 1 AS QTDE\n"
      "    FROM GTAS G\n"
      "    JOIN VANTO_PEC.DIA D ON D.ID_GTA = G.ID_GTA AND D.DESCLASSIFICADO = 1\n"
      "    JOIN VANTO_PEC.HISTORICO_ANOMALIA_DIA H ON H.ID_DIA = D.ID_DIA\n"
      "    JOIN VANTO_PEC.MOTIVO_DESCLASSIFICACAO M ON M.SIGLA = H.MOTIVO_DESCLASSIFICACAO AND M.VISIB_CURRAL = 1\n"
      "   WHERE NOT (G.DESCLASSIFICADO = 1\n"
      "              AND EXISTS (SELECT 1 FROM VANTO_PEC.HISTORICO_ANOMALIA_GTA HG\n"
      "                           WHERE HG.ID_GTA = G.ID_GTA AND HG.MOTIVO_DESCLASSIFICACAO = H.MOTIVO_DESCLASSIFICACAO))\n"
      "  UNION ALL\n"
      "  -- animals without a document on a transit document that has some\n"
      "  SELECT M.CODIGO, M.DESCRICAO, G.CABECAS - G.DOCUMENTOS\n"
      "    FROM GTAS G CROSS JOIN VANTO_PEC.MOTIVO_DESCLASSIFICACAO M\n"
      "   WHERE M.SIGLA = 'SB' AND G.DESCLASSIFICADO = 0 AND G.DOCUMENTOS > 0 AND G.CABECAS - G.DOCUMENTOS > 0\n"
      "  UNION ALL\n"
      "  -- disqualified transit documents: their head count once per reason\n"
      "  SELECT M.CODIGO, M.DESCRICAO, G.CABECAS\n"
      "    FROM GTAS G\n"
      "    JOIN VANTO_PEC.HISTORICO_ANOMALIA_GTA HG ON HG.ID_GTA = G.ID_GTA\n"
      "    JOIN VANTO_PEC.MOTIVO_DESCLASSIFICACAO M ON M.SIGLA = HG.MOTIVO_DESCLASSIFICACAO\n"
      "   WHERE G.DESCLASSIFICADO = 1\n"
      "  UNION ALL\n"
      "  -- sanitary slaughter of the day's lots that have a traced record\n"
      "  SELECT MS.ID_MOTIVO_ABATE_SANITARIO, MS.DESCRICAO, S.QUANTIDADE\n"
      "    FROM LOTES L\n"
      "    JOIN VANTO_PEC.ABATE_SANITARIO S ON S.ID_LOTE_ABATE = L.ID_LOTE_ABATE\n"
      "    JOIN VANTO_PEC.MOTIVO_ABATE_SANITARIO MS ON MS.ID_MOTIVO_ABATE_SANITARIO = S.ID_MOTIVO_ABATE_SANITARIO\n"
      "   WHERE EXISTS (SELECT 1 FROM VANTO_PEC.REGISTRO_ABATE R\n"
      "                   JOIN VANTO_PEC.DESTINO_ABATE DA\n"
      "                     ON DA.ID_DESTINO_ABATE = NVL(R.PROCEDENCIA_CURRAL, L.ID_DESTINO_ABATE)\n"
      "                  WHERE R.ID_LOTE_ABATE = L.ID_LOTE_ABATE AND DA.CLASSIFICACAO_PISTAGEM IS NOT NULL)\n"
      "  UNION ALL\n"
      "  SELECT M.CODIGO, M.DESCRICAO, 0 FROM VANTO_PEC.MOTIVO_DESCLASSIFICACAO M WHERE M.VISIB_CURRAL = 1)\n"
      "SELECT /* R01 Q_Legenda */ C.MOTIVO, C.DESCRICAO, SUM(C.QTDE) AS QTDE\n"
      "  FROM CONTAGENS C\n"
      " GROUP BY C.MOTIVO, C.DESCRICAO\n"
      "HAVING SUM(C.QTDE) > 0\n"
      " ORDER BY C.MOTIVO\n";

// The first versions: one row per lot of the orders of the date and the
// lot's own habilitation (with a class), every corral allocation counted,
// the lot's documents, the order's documents and the lot's animals not
// conforming before slaughter (with and without sanitary slaughter), by
// habilitation priority (:POR_PRIORIDADE 1) or class, then lot.
inline constexpr char kRelatorioAntigo[]
    = "SELECT /* R01 Q_Relatorio, first versions */\n"
      "       L.SEQUENCIA, DA.CLASSIFICACAO_PISTAGEM AS CLASSE, DA.PRIORIDADE,\n"
      "       concat('(', DA.CLASSIFICACAO_PISTAGEM, ') ', DA.DESCRICAO) AS DESTINO,\n"
      "       VANTO_PEC_PKG_LOTE_ABATE.CURRAIS(L.ID_LOTE_ABATE) AS CURRAL,\n"
      "       " REPORT_SQL_PECUARISTA(
          "L.ID_LOTE_ABATE") " AS PECUARISTA,\n"
                             "       PR.DESCRICAO AS PROPRIEDADE, concat(CI.NOME, '-', CI.UF) AS CIDADE,\n"
                             "       SUM(CASE WHEN E.SEXO = 'M' THEN C.QUANTIDADE ELSE 0 END) AS QUANTIDADE_BOI,\n"
                             "       SUM(CASE WHEN E.SEXO = 'F' THEN C.QUANTIDADE ELSE 0 END) AS QUANTIDADE_VACA,\n"
                             "       SUM(C.QUANTIDADE) AS QUANTIDADE_TOTAL, DA.SIGLA,\n"
                             "       SUBSTR(VANTO_PEC_PKG_REGISTRO_ABATE.GTA_LOTE_ABATE(O.ID_ORDEM_COMPRA_GADO, L.ID_LOTE_ABATE, 0), 1, 500) AS GTA,\n"
                             "       -- the lot's documents (distinct numbers), and every document of the\n"
                             "       -- order's transit documents\n"
                             "       (SELECT COUNT(DISTINCT D.NUMERO_DIA)\n"
                             "          FROM VANTO_PEC_PKG_REGISTRO_ABATE.GTAS_LOTE(O.ID_ORDEM_COMPRA_GADO, L.ID_LOTE_ABATE) G\n"
                             "          JOIN VANTO_PEC.DIA D ON D.ID_GTA = G.ID_GTA) AS TOTAL_DIA,\n"
                             "       (SELECT COUNT(*)\n"
                             "          FROM VANTO_PEC_PKG_REGISTRO_ABATE.GTAS_LOTE(O.ID_ORDEM_COMPRA_GADO, 0) G\n"
                             "          JOIN VANTO_PEC.DIA D ON D.ID_GTA = G.ID_GTA) AS TOTAL_DIA_ORDEM,\n"
                             "       VANTO_PEC_PKG_DIA.TOTAL_NC_PRE_ABATE(O.ID_ORDEM_COMPRA_GADO, L.ID_LOTE_ABATE) AS NC_PRE_ABATE,\n"
                             "       VANTO_PEC_PKG_DIA.TOTAL_NC_PRE_ABATE(O.ID_ORDEM_COMPRA_GADO, L.ID_LOTE_ABATE)\n"
                             "         + VANTO_PEC_PKG_DIA.TOTAL_NC_SANITARIO(L.ID_LOTE_ABATE) AS NC,\n"
                             "       TRIM(VANTO_PEC_PKG_DIA.MOTIVO_NC_PRE_ABATE(O.ID_ORDEM_COMPRA_GADO, L.ID_LOTE_ABATE, 0, L.ID_DESTINO_ABATE))\n"
                             "         AS QTDE_MOTIVO_NC,\n"
                             "       concat(EMP.CODIGO_EMPRESA, ' - ', EMP.RAZAO_SOCIAL) AS EMPRESA,\n"
                             "       concat(LP.ID_LINHA_PRODUCAO, ' - ', LP.DESCRICAO) AS LINHA_PRODUCAO,\n"
                                                      "       TRIM(SESSION_USER) AS USUARIO\n"
                                                      "  FROM VANTO_PEC.LOTE_ABATE L\n"
                                                      "  JOIN VANTO_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO\n"
                                                      "  JOIN VANTO_PCP.LINHA_PRODUCAO LP ON LP.ID_LINHA_PRODUCAO = O.ID_LINHA_PRODUCAO\n"
                                                      "  JOIN VANTO_FIS.EMPRESA EMP ON EMP.CODIGO_EMPRESA = O.CODIGO_EMPRESA\n"
                                                      "  JOIN VANTO_PEC.DESTINO_ABATE DA\n"
                                                      "    ON DA.ID_DESTINO_ABATE = L.ID_DESTINO_ABATE AND DA.CLASSIFICACAO_PISTAGEM IS NOT NULL\n"
                                                      "  JOIN VANTO_PEC.LOTE_ABATE_CURRAL C ON C.ID_LOTE_ABATE = L.ID_LOTE_ABATE\n"
                                                      "  JOIN VANTO_PEC.ITEM_RECEBIMENTO_GADO I ON I.ID_ITEM_RECEBIMENTO_GADO = C.ID_ITEM_RECEBIMENTO_GADO\n"
                                                      "  LEFT JOIN VANTO_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = I.ID_ESPECIE_GADO\n"
                                                      "  LEFT JOIN VANTO_VEN.ENTIDADE AG ON AG.ID_ENTIDADE = O.ID_ENTIDADE_ACESSOR\n"
                                                      "  LEFT JOIN VANTO_PEC.PROPRIEDADE_RURAL PR\n"
                                                      "    ON PR.ID_PROPRIEDADE_RURAL = NVL(L.ID_PROPRIEDADE_RURAL, O.ID_PROPRIEDADE_RURAL)\n"
                                                      "  LEFT JOIN VANTO_FIN.CEP CE ON CE.CEP = PR.CEP\n"
                                                      "  LEFT JOIN VANTO_FIN.CIDADE CI ON CI.CODIGO_CIDADE = CE.CODIGO_CIDADE\n"
                                                      " WHERE O.ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO\n"
                                                      "   AND O.DATA_ABATE = :DATA_ABATE\n"
                                                      " GROUP BY L.ID_LOTE_ABATE, L.SEQUENCIA, L.ID_DESTINO_ABATE, O.ID_ORDEM_COMPRA_GADO, O.ID_ENTIDADE_PROPRIETARIO,\n"
                                                      "          AG.NOME, DA.CLASSIFICACAO_PISTAGEM, DA.PRIORIDADE, DA.DESCRICAO, DA.SIGLA, PR.DESCRICAO, CI.NOME, CI.UF,\n"
                                                      "          EMP.CODIGO_EMPRESA, EMP.RAZAO_SOCIAL, LP.ID_LINHA_PRODUCAO, LP.DESCRICAO\n"
                                                      " ORDER BY CASE WHEN :POR_PRIORIDADE = 1 THEN DA.PRIORIDADE END, DA.CLASSIFICACAO_PISTAGEM, L.SEQUENCIA\n";

} // namespace pistagem::reports::daily_monitoring::sql
// clang-format on
