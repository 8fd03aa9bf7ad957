/*
 * Holds kRelatorio, a chain of CTEs. BASE joins each lot of the day to its order, line, company,
 * property and destination, plus a lateral set of received or forecast items. GRUPO sums males and
 * females per set of printed columns. SCHEDULE_SQL_RETURNS splices in the return deduction,
 * ordered by GRUPO's printed columns. NUMERADO adds the running slaughter numbers and each
 * sequence's row index. The final SELECT blanks the lot columns off the middle row and adds the
 * header values P_LINHA, P_USUARIO and P_ORDENAR.
 */
#pragma once
// The slaughter schedule's statement: a day's lots in slaughter order, one
// row per lot sequence and habilitation line, with the slaughter numbers
// each sequence takes.
//
// Parameters: :CODIGO_EMPRESA and :LINHA (0 = every one the user may see:
// only the lots of companies the user may see are listed), :DATA,
// :ORDENAR_SEQUENCIA (1 corrals by sequence, 2 by entry),
// :DESCONTAR_DEVOLUCOES, :P_LISTAR_GTA_SERIE, :P_LISTAR_CURRAIS and
// :PREVISAO (1: the purchase orders' items instead of the animals
// received).
//
// Returns are shared over an order's rows by each row's part of the
// order's animals of that sex, rounded down, the units left going to the
// largest remainders (ties in printing order): the order loses exactly its
// returned count and no row loses more than its part.
//
// ID_LINHA_PRODUCAO is the row's line (the header's inspection text when
// every line is listed); a lot's order has one line, so it groups and
// numbers no row otherwise.
//
// The lot's identity, corrals and number range print on the middle row of
// its sequence only (the row numbered ROUND(rows / 2), rounded as numeric
// so that a sequence of one row prints it on that row).

#include "reports/common/ReportSql.h"

// The statements keep the lines they are written in.
// clang-format off
// The returns of a schedule's rows (the CTEs DEVOLUCAO, ORDEM, PARTE and
// DEDUZIDO, each followed by a comma), over a CTE GRUPO of rows with
// ORDEM_COMPRA, MACHO and FEMEA: returned animals (when :DESCONTAR_DEVOLUCOES
// is 1) are shared over an order's rows by each row's part of the order's
// animals of that sex, rounded down, the units left going to the largest
// remainders (ties in the order FIXED_ORDER gives, a text of GRUPO's
// columns as G.<column>, also numbered as ORDEM_FIXA): the order loses
// exactly its returned count and no row loses more than its part.
// DEDUZIDO adds QUANTIDADE_MACHO and QUANTIDADE_FEMEA, net of returns.
#define SCHEDULE_SQL_RETURNS(FIXED_ORDER) \
    "-- returned animals of each order, by sex (none unless asked)\n" \
    "DEVOLUCAO AS (\n" \
    "  SELECT A.ID_ORDEM_COMPRA_GADO,\n" \
    "         SUM(CASE WHEN G.SEXO = 'M' THEN INS.QUANTIDADE ELSE 0 END) AS MACHOS,\n" \
    "         SUM(CASE WHEN G.SEXO = 'F' THEN INS.QUANTIDADE ELSE 0 END) AS FEMEAS\n" \
    "    FROM VANTO_PEC.ACERTO A\n" \
    "    JOIN VANTO_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_NOTA_SAIDA = A.SEQ_NOTA_SAIDA_DEVOLUCAO AND N.SITUACAO = 'I'\n" \
    "    JOIN VANTO_MAT.ITEM_NOTA_SERVICO INS ON INS.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA\n" \
    "    JOIN VANTO_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = INS.ID_ESPECIE_GADO\n" \
    "    JOIN VANTO_PEC.GENERO G ON G.ID_GENERO = E.ID_GENERO\n" \
    "   WHERE :DESCONTAR_DEVOLUCOES = 1\n" \
    "     AND A.ID_ORDEM_COMPRA_GADO IN (SELECT ORDEM_COMPRA FROM GRUPO)\n" \
    "   GROUP BY A.ID_ORDEM_COMPRA_GADO),\n" \
    "-- each row's share of its order's returns: by its part of the order's\n" \
    "-- animals of that sex, the units left by the rounding down going to the\n" \
    "-- largest remainders (ties in the rows' printing order), so that the order\n" \
    "-- loses exactly what was returned\n" \
    "ORDEM AS (\n" \
    "  SELECT G.*,\n" \
    "         ROW_NUMBER() OVER (ORDER BY " FIXED_ORDER ") AS ORDEM_FIXA,\n" \
    "         NVL(D.MACHOS, 0) AS DEV_M, NVL(D.FEMEAS, 0) AS DEV_F,\n" \
    "         SUM(G.MACHO) OVER (PARTITION BY G.ORDEM_COMPRA) AS TOTAL_M,\n" \
    "         SUM(G.FEMEA) OVER (PARTITION BY G.ORDEM_COMPRA) AS TOTAL_F\n" \
    "    FROM GRUPO G LEFT JOIN DEVOLUCAO D ON D.ID_ORDEM_COMPRA_GADO = G.ORDEM_COMPRA),\n" \
    "PARTE AS (\n" \
    "  SELECT O.*,\n" \
    "         CASE WHEN TOTAL_M > 0 THEN FLOOR(DEV_M * MACHO / TOTAL_M) ELSE 0 END AS BASE_M,\n" \
    "         CASE WHEN TOTAL_M > 0 THEN MOD(DEV_M * MACHO, TOTAL_M) ELSE 0 END AS RESTO_M,\n" \
    "         CASE WHEN TOTAL_F > 0 THEN FLOOR(DEV_F * FEMEA / TOTAL_F) ELSE 0 END AS BASE_F,\n" \
    "         CASE WHEN TOTAL_F > 0 THEN MOD(DEV_F * FEMEA, TOTAL_F) ELSE 0 END AS RESTO_F\n" \
    "    FROM ORDEM O),\n" \
    "DEDUZIDO AS (\n" \
    "  SELECT P.*,\n" \
    "         P.MACHO - P.BASE_M\n" \
    "           - CASE WHEN P.TOTAL_M > 0\n" \
    "                   AND ROW_NUMBER() OVER (PARTITION BY P.ORDEM_COMPRA ORDER BY P.RESTO_M DESC, P.ORDEM_FIXA)\n" \
    "                       <= P.DEV_M - SUM(P.BASE_M) OVER (PARTITION BY P.ORDEM_COMPRA)\n" \
    "                  THEN 1 ELSE 0 END AS QUANTIDADE_MACHO,\n" \
    "         P.FEMEA - P.BASE_F\n" \
    "           - CASE WHEN P.TOTAL_F > 0\n" \
    "                   AND ROW_NUMBER() OVER (PARTITION BY P.ORDEM_COMPRA ORDER BY P.RESTO_F DESC, P.ORDEM_FIXA)\n" \
    "                       <= P.DEV_F - SUM(P.BASE_F) OVER (PARTITION BY P.ORDEM_COMPRA)\n" \
    "                  THEN 1 ELSE 0 END AS QUANTIDADE_FEMEA\n" \
    "    FROM PARTE P),\n"

namespace pistagem::reports::schedule::sql {

// Returns example: an order with rows of 3 and 2 males and 2 returned gets bases 1 and 0, and
// remainders 1 and 4. The one unit left goes to the second row, giving 2 and 1. Numbering example:
// sequence 1 has rows of 3 and 2 animals, and sequence 2 has one row of 4. The running totals are
// 3, 5 and 9, so the ranges are "1 - 5" and "6 - 9". The middle row of a two-row sequence is row
// 1, and of a three-row sequence row 2.
inline constexpr char kRelatorio[]
    = "WITH BASE AS (\n"
      "  SELECT L.ID_LOTE_ABATE, L.DATA, L.DATA_FECHAMENTO, NVL(PA.FECHAMENTO_ESCALA_ABATE, 0) AS FECHAMENTO_ESCALA_ABATE,\n"
      "         L.SEQUENCIA, L.NUMERO_LOTE, O.ID_ORDEM_COMPRA_GADO AS ORDEM_COMPRA,\n"
      "         " REPORT_SQL_PECUARISTA(
          "L.ID_LOTE_ABATE") " AS PECUARISTA,\n"
                             "         COALESCE(NULLIF(SUBSTR(VANTO_PEC_PKG_LOTE_ABATE.PROPRIEDADE_RURAL_LOTE(L.ID_LOTE_ABATE), 1, 200), ''),\n"
                             "                  concat(CI.NOME, ' - ', CI.UF)) AS PROCEDENCIA,\n"
                             "         PR.DESCRICAO AS PROPRIEDADE_RURAL, AG.NOME AS ASSESSOR,\n"
                             "         VANTO_PEC_PKG_LOTE_ABATE.CURRAIS(L.ID_LOTE_ABATE, :ORDENAR_SEQUENCIA, 0, :P_LISTAR_CURRAIS) AS CURRAL,\n"
                             "         SUBSTR(VANTO_PEC_PKG_REGISTRO_ABATE.GTA_LOTE_ABATE(O.ID_ORDEM_COMPRA_GADO, L.ID_LOTE_ABATE,\n"
                             "                                                             :P_LISTAR_GTA_SERIE), 1, 500) AS GTA,\n"
                             "         X.ESPECIE, O.TIPO_ABATE,\n"
                             "         O.ID_LINHA_PRODUCAO,\n"
                                                        "         DA.SIGLA, DA.DESCRICAO AS DESCRICAO_DESTINO, DA.PRIORIDADE,\n"
                                                        "         CONCAT_WS(',', CASE WHEN PR.PECUARIA_CRIA = 1 THEN 'Cria' END,\n"
                                                        "                        CASE WHEN PR.PECUARIA_RECRIA = 1 THEN 'Recria' END,\n"
                                                        "                        CASE WHEN PR.PECUARIA_ENGORDA = 1 THEN 'Engorda' END,\n"
                                                        "                        CASE WHEN PR.PECUARIA_LEITE = 1 THEN 'Leite' END) AS EXPLORACAO_PECUARIA_FORMATADO,\n"
                                                        "         PR.OBSERVACAO AS PROPRIEDADE_OBSERVACAO,\n"
                                                        "         CASE WHEN X.SEXO = 'M' THEN X.QUANTIDADE ELSE 0 END AS MACHO,\n"
                                                        "         CASE WHEN X.SEXO = 'F' THEN X.QUANTIDADE ELSE 0 END AS FEMEA\n"
                                                        "    FROM VANTO_PEC.LOTE_ABATE L\n"
                                                        "    JOIN VANTO_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO\n"
                                                        "    JOIN VANTO_PCP.LINHA_PRODUCAO LP ON LP.ID_LINHA_PRODUCAO = O.ID_LINHA_PRODUCAO\n"
                                                        "    JOIN VANTO_FIS.EMPRESA EMP ON EMP.CODIGO_EMPRESA = O.CODIGO_EMPRESA\n"
                                                        "    LEFT JOIN VANTO_PEC.PARAMETROS PA ON PA.CODIGO_EMPRESA = O.CODIGO_EMPRESA\n"
                                                        "    LEFT JOIN VANTO_VEN.ENTIDADE AG ON AG.ID_ENTIDADE = O.ID_ENTIDADE_ACESSOR\n"
                                                        "    CROSS JOIN LATERAL (\n"
                                                        "      -- received: the animals of each reception item allocated to the lot\n"
                                                        "      SELECT E.SEXO, R.ID_PROPRIEDADE_RURAL, SUM(C.QUANTIDADE) AS QUANTIDADE,\n"
                                                        "             VANTO_PEC_PKG_REGISTRO_ABATE.ESPECIE_LOTE_ABATE(O.ID_ORDEM_COMPRA_GADO, L.ID_LOTE_ABATE) AS ESPECIE,\n"
                                                        "             NVL(VANTO_PEC_PKG_HISTORICO_ANOMALIA_DIA.RETORNA_PROXIMA_PROCEDENCIA(0, 0, L.ID_LOTE_ABATE),\n"
                                                        "                 L.ID_DESTINO_ABATE) AS ID_DESTINO\n"
                                                        "        FROM VANTO_PEC.LOTE_ABATE_CURRAL C\n"
                                                        "        JOIN VANTO_PEC.ITEM_RECEBIMENTO_GADO I ON I.ID_ITEM_RECEBIMENTO_GADO = C.ID_ITEM_RECEBIMENTO_GADO\n"
                                                        "        JOIN VANTO_PEC.RECEBIMENTO_GADO R ON R.ID_RECEBIMENTO_GADO = I.ID_RECEBIMENTO_GADO\n"
                                                        "        LEFT JOIN VANTO_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = I.ID_ESPECIE_GADO\n"
                                                        "       WHERE C.ID_LOTE_ABATE = L.ID_LOTE_ABATE\n"
                                                        "         AND :PREVISAO = 0\n"
                                                        "       GROUP BY I.ID_ITEM_RECEBIMENTO_GADO, E.SEXO, R.ID_PROPRIEDADE_RURAL\n"
                                                        "      UNION ALL\n"
                                                        "      -- forecast: the items of the purchase order\n"
                                                        "      SELECT E.SEXO, O.ID_PROPRIEDADE_RURAL, IO.QUANTIDADE, E.DESCRICAO, L.ID_DESTINO_ABATE\n"
                                                        "        FROM VANTO_PEC.ITEM_ORDEM_COMPRA_GADO IO\n"
                                                        "        LEFT JOIN VANTO_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = IO.ID_ESPECIE_GADO\n"
                                                        "       WHERE IO.ID_ORDEM_COMPRA_GADO = O.ID_ORDEM_COMPRA_GADO\n"
                                                        "         AND :PREVISAO = 1) X\n"
                                                        "    LEFT JOIN VANTO_PEC.PROPRIEDADE_RURAL PR\n"
                                                        "      ON PR.ID_PROPRIEDADE_RURAL = NVL(X.ID_PROPRIEDADE_RURAL, O.ID_PROPRIEDADE_RURAL)\n"
                                                        "    LEFT JOIN VANTO_FIN.CEP CE ON CE.CEP = PR.CEP\n"
                                                        "    LEFT JOIN VANTO_FIN.CIDADE CI ON CI.CODIGO_CIDADE = CE.CODIGO_CIDADE\n"
                                                        "    LEFT JOIN VANTO_PEC.DESTINO_ABATE DA ON DA.ID_DESTINO_ABATE = X.ID_DESTINO\n"
                                                        "   WHERE L.DATA = :DATA\n"
                                                        "     AND O.ID_LINHA_PRODUCAO = DECODE(:LINHA, 0, O.ID_LINHA_PRODUCAO, :LINHA)\n"
                                                        "     AND O.CODIGO_EMPRESA = DECODE(:CODIGO_EMPRESA, 0, O.CODIGO_EMPRESA, :CODIGO_EMPRESA)\n"
                                                        "     AND VANTO.PERMISSAO_EMPRESA(O.CODIGO_EMPRESA) = 1),\n"
                                                        "GRUPO AS (\n"
                                                        "  SELECT DATA, DATA_FECHAMENTO, FECHAMENTO_ESCALA_ABATE, SEQUENCIA, NUMERO_LOTE, PECUARISTA, PROCEDENCIA,\n"
                                                        "         PROPRIEDADE_RURAL, ASSESSOR, CURRAL, GTA, ESPECIE, TIPO_ABATE, ORDEM_COMPRA, ID_LINHA_PRODUCAO, SIGLA, DESCRICAO_DESTINO,\n"
                                                        "         PRIORIDADE, EXPLORACAO_PECUARIA_FORMATADO, PROPRIEDADE_OBSERVACAO,\n"
                                                        "         SUM(MACHO) AS MACHO, SUM(FEMEA) AS FEMEA\n"
                                                        "    FROM BASE\n"
                                                        "   GROUP BY DATA, DATA_FECHAMENTO, FECHAMENTO_ESCALA_ABATE, SEQUENCIA, NUMERO_LOTE, PECUARISTA, PROCEDENCIA,\n"
                                                        "            PROPRIEDADE_RURAL, ASSESSOR, CURRAL, GTA, ESPECIE, TIPO_ABATE, ORDEM_COMPRA, ID_LINHA_PRODUCAO, SIGLA,\n"
                                                        "            DESCRICAO_DESTINO, PRIORIDADE, EXPLORACAO_PECUARIA_FORMATADO, PROPRIEDADE_OBSERVACAO),\n"
                                                        "" SCHEDULE_SQL_RETURNS("G.DATA, G.SEQUENCIA, G.NUMERO_LOTE, G.PECUARISTA, G.PROCEDENCIA, G.PROPRIEDADE_RURAL, G.ASSESSOR, G.CURRAL, G.TIPO_ABATE, G.ORDEM_COMPRA, G.ID_LINHA_PRODUCAO, G.SIGLA, G.GTA, G.ESPECIE")
                                                        "-- slaughter numbers: a running total in the printing order; a sequence's\n"
                                                        "-- range ends at its last running total\n"
                                                        "NUMERADO AS (\n"
                                                        "  SELECT D.*,\n"
                                                        "         SUM(D.QUANTIDADE_MACHO + D.QUANTIDADE_FEMEA) OVER (PARTITION BY D.SEQUENCIA) AS TOTAL_SEQUENCIA,\n"
                                                        "         MAX(D.ACUMULADO) OVER (PARTITION BY D.SEQUENCIA) AS ULTIMO_NUMERO,\n"
                                                        "         ROW_NUMBER() OVER (PARTITION BY D.SEQUENCIA ORDER BY D.PRIORIDADE, D.SIGLA, D.ORDEM_FIXA) AS INDICE_SEQUENCIA,\n"
                                                        "         COUNT(*) OVER (PARTITION BY D.SEQUENCIA) AS LINHAS_SEQUENCIA\n"
                                                        "    FROM (SELECT X.*, SUM(X.QUANTIDADE_MACHO + X.QUANTIDADE_FEMEA) OVER (ORDER BY X.ORDEM_FIXA) AS ACUMULADO\n"
                                                        "            FROM DEDUZIDO X) D)\n"
                                                        "SELECT /* R26 Q_Relatorio */\n"
                                                        "       N.SEQUENCIA AS QUEBRA, N.INDICE_SEQUENCIA,\n"
                                                        "       CASE WHEN N.MEIO THEN TO_CHAR(N.SEQUENCIA) ELSE ' ' END AS SEQUENCIA,\n"
                                                        "       CASE WHEN N.MEIO THEN TO_CHAR(N.NUMERO_LOTE) ELSE ' ' END AS NUMERO_LOTE,\n"
                                                        "       CASE WHEN N.MEIO THEN TO_CHAR(N.ORDEM_COMPRA) ELSE ' ' END AS ORDEM_COMPRA,\n"
                                                        "       CASE WHEN N.MEIO THEN N.PECUARISTA ELSE ' ' END AS PECUARISTA,\n"
                                                        "       CASE WHEN N.MEIO THEN N.PROCEDENCIA ELSE ' ' END AS PROCEDENCIA,\n"
                                                        "       CASE WHEN N.MEIO THEN N.PROPRIEDADE_RURAL ELSE ' ' END AS PROPRIEDADE_RURAL,\n"
                                                        "       CASE WHEN N.MEIO THEN N.ASSESSOR ELSE ' ' END AS ASSESSOR,\n"
                                                        "       CASE WHEN N.MEIO THEN N.CURRAL ELSE ' ' END AS CURRAL,\n"
                                                        "       CASE WHEN N.MEIO THEN N.GTA ELSE ' ' END AS GTA,\n"
                                                        "       CASE WHEN N.MEIO THEN N.ESPECIE ELSE ' ' END AS ESPECIE,\n"
                                                        "       CASE WHEN N.MEIO THEN concat((N.ULTIMO_NUMERO - N.TOTAL_SEQUENCIA + 1), ' - ', N.ULTIMO_NUMERO) ELSE ' ' END\n"
                                                        "         AS FAIXA_SEQUENCIA,\n"
                                                        "       N.QUANTIDADE_MACHO, N.QUANTIDADE_FEMEA, N.QUANTIDADE_MACHO + N.QUANTIDADE_FEMEA AS QUANTIDADE,\n"
                                                        "       N.SIGLA, N.DESCRICAO_DESTINO, N.PRIORIDADE, N.ID_LINHA_PRODUCAO, N.DATA_FECHAMENTO, N.FECHAMENTO_ESCALA_ABATE,\n"
                                                        "       CASE WHEN :LINHA = 0 THEN '<Todas>'\n"
                                                        "            ELSE (SELECT LP.DESCRICAO FROM VANTO_PCP.LINHA_PRODUCAO LP WHERE LP.ID_LINHA_PRODUCAO = :LINHA) END\n"
                                                        "         AS P_LINHA,\n"
                                                        "       TRIM(SESSION_USER) AS P_USUARIO,\n"
                                                        "       CASE WHEN :ORDENAR_SEQUENCIA = 1 THEN 'Sequência' ELSE 'Lançamento' END AS P_ORDENAR,\n"
                                                        "       N.EXPLORACAO_PECUARIA_FORMATADO, N.PROPRIEDADE_OBSERVACAO\n"
                                                        "  FROM (SELECT M.*, M.INDICE_SEQUENCIA = ROUND(M.LINHAS_SEQUENCIA::NUMERIC / 2) AS MEIO FROM NUMERADO M) N\n"
                                                        " ORDER BY N.SEQUENCIA, N.INDICE_SEQUENCIA\n";

} // namespace pistagem::reports::schedule::sql
// clang-format on
