#pragma once
// Statements of the unified recall report (R210).
//
// Every statement binds its values: the company (:CODIGO_EMPRESA, 0 = every
// company the user may see), the slaughter dates (:DATA_INICIAL,
// :DATA_FINAL), the production base date (:DATA_BASE) and the lot id and
// sequence (0 = all). "By the base date" is before the start of the day
// after it, so the whole base day counts.

// The statements keep the lines they are written in.
// clang-format off
namespace pistagem::reports::recall::sql {

// The lots of the slaughter dates ("ID", "Nº Lote", "Data Abate",
// "Descrição"): the lot of a record's carcass weighing, or the record's own
// for a record not weighed; a first row 0 "< Todos >".
inline constexpr char kLotes[]
    = "SELECT T.\"ID\", T.\"Nº Lote\", T.\"Data Abate\", T.\"Descrição\" FROM (\n"
      "SELECT DISTINCT L.ID_LOTE_ABATE AS \"ID\", L.NUMERO_LOTE AS \"Nº Lote\", TRUNC(R.DATA_ABATE) AS \"Data Abate\",\n"
      "       CONCAT(VANTO_PEC_PKG_LOTE_ABATE.NOME_PECUARISTA_LOTE(L.ID_LOTE_ABATE), ' - ',\n"
      "              VANTO_PEC_PKG_LOTE_ABATE.PROPRIEDADE_RURAL_LOTE(L.ID_LOTE_ABATE)) AS \"Descrição\"\n"
      "  FROM VANTO_PEC.REGISTRO_ABATE R\n"
      "  LEFT JOIN VANTO_PEC.CARCACA_PESAGEM CP ON CP.ID_CARCACA_PESAGEM = R.ID_CARCACA_PESAGEM\n"
      "  JOIN VANTO_PEC.LOTE_ABATE L ON L.ID_LOTE_ABATE = COALESCE(CP.ID_LOTE_ABATE, R.ID_LOTE_ABATE)\n"
      "  JOIN VANTO_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO\n"
      " WHERE O.CODIGO_EMPRESA = CASE WHEN :CODIGO_EMPRESA = 0 THEN O.CODIGO_EMPRESA ELSE :CODIGO_EMPRESA END\n"
      "   AND VANTO.PERMISSAO_EMPRESA(O.CODIGO_EMPRESA) = 1\n"
      "   AND R.DATA_ABATE >= CAST(:DATA_INICIAL AS TIMESTAMP)\n"
      "   AND R.DATA_ABATE < CAST(:DATA_FINAL AS TIMESTAMP) + INTERVAL '1 day'\n"
      "   AND (CP.ID_CARCACA_PESAGEM IS NULL OR R.DATA_ABATE < CAST(:DATA_BASE AS TIMESTAMP) + INTERVAL '1 day')\n"
      "   AND (:NUMERO_LOTE = 0 OR L.ID_LOTE_ABATE = :NUMERO_LOTE)\n"
      "UNION ALL\n"
      "SELECT 0, NULL, NULL, '< Todos >') T\n"
      " ORDER BY 3 NULLS FIRST, 1, 2";

// The slaughter sequences of the lot ("ID", "Nº Lote", "Seq. Abate",
// "Data Abate", "Descrição"); a first row 0 "< Todas >".
inline constexpr char kSequencias[]
    = "SELECT T.\"ID\", T.\"Nº Lote\", T.\"Seq. Abate\", T.\"Data Abate\", T.\"Descrição\" FROM (\n"
      "SELECT DISTINCT L.ID_LOTE_ABATE AS \"ID\", L.NUMERO_LOTE AS \"Nº Lote\", R.SEQUENCIA_ABATE AS \"Seq. Abate\",\n"
      "       TRUNC(R.DATA_ABATE) AS \"Data Abate\",\n"
      "       CONCAT(VANTO_PEC_PKG_LOTE_ABATE.NOME_PECUARISTA_LOTE(L.ID_LOTE_ABATE), ' - ',\n"
      "              VANTO_PEC_PKG_LOTE_ABATE.PROPRIEDADE_RURAL_LOTE(L.ID_LOTE_ABATE)) AS \"Descrição\"\n"
      "  FROM VANTO_PEC.REGISTRO_ABATE R\n"
      "  LEFT JOIN VANTO_PEC.CARCACA_PESAGEM CP ON CP.ID_CARCACA_PESAGEM = R.ID_CARCACA_PESAGEM\n"
      "  JOIN VANTO_PEC.LOTE_ABATE L ON L.ID_LOTE_ABATE = COALESCE(CP.ID_LOTE_ABATE, R.ID_LOTE_ABATE)\n"
      "  JOIN VANTO_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO\n"
      " WHERE O.CODIGO_EMPRESA = CASE WHEN :CODIGO_EMPRESA = 0 THEN O.CODIGO_EMPRESA ELSE :CODIGO_EMPRESA END\n"
      "   AND VANTO.PERMISSAO_EMPRESA(O.CODIGO_EMPRESA) = 1\n"
      "   AND R.DATA_ABATE >= CAST(:DATA_INICIAL AS TIMESTAMP)\n"
      "   AND R.DATA_ABATE < CAST(:DATA_FINAL AS TIMESTAMP) + INTERVAL '1 day'\n"
      "   AND (CP.ID_CARCACA_PESAGEM IS NULL OR R.DATA_ABATE < CAST(:DATA_BASE AS TIMESTAMP) + INTERVAL '1 day')\n"
      "   AND (:NUMERO_LOTE = 0 OR L.ID_LOTE_ABATE = :NUMERO_LOTE)\n"
      "   AND (:SEQUENCIA_ABATE = 0 OR R.SEQUENCIA_ABATE = :SEQUENCIA_ABATE)\n"
      "UNION ALL\n"
      "SELECT 0, NULL, NULL, NULL, '< Todas >') T\n"
      " ORDER BY 3 NULLS FIRST, 1, 2";

// The sum of five parts per company, slaughter date, lot number, sequence
// (with "Por Sequência de Abate" only) and species:
//   produced quarters: the quarterings (not reversed, of hanging-rail
//     products 'CCO') by the base date, their stock lots and, for a shipped
//     one, the order-item lot of the box that went out;
//   heads of records not weighed;
//   deboning: each quartered stock lot weighed at deboning by the base date;
//   carcasses: the carcass labels (a head is two halves, or one label of a
//     species weighed once);
//   halves: each weighed half, quartered by the base date or not (those
//     condemned to rendering are not left over); a record weighed once has
//     no second half.
// The quarters' balance is the halves quartered (each once, however many
// quarters it gave) less the quarters deboned and shipped; its weight the
// quartered halves' weight less the deboned and shipped weights, plus the
// losses.
inline constexpr char kRelatorio[]
    = "WITH REG AS (\n"
      "  SELECT R.ID_REGISTRO_ABATE, R.CODIGO_EMPRESA, TRUNC(R.DATA_ABATE) AS DATA_ABATE, L.NUMERO_LOTE,\n"
      "         CASE WHEN :QUEBRASEQUENCIAABATE = 1 THEN R.SEQUENCIA_ABATE END AS SEQUENCIA_ABATE,\n"
      "         R.ID_ESPECIE, R.ID_CARCACA_PESAGEM, R.MOTIVO_DESCLASSIFICACAO, CP.PESO1, CP.PESO2\n"
      "    FROM VANTO_PEC.REGISTRO_ABATE R\n"
      "    JOIN VANTO_PEC.LOTE_ABATE L ON L.ID_LOTE_ABATE = R.ID_LOTE_ABATE\n"
      "    LEFT JOIN VANTO_PEC.CARCACA_PESAGEM CP ON CP.ID_CARCACA_PESAGEM = R.ID_CARCACA_PESAGEM\n"
      "   WHERE R.DATA_ABATE >= CAST(:DATA_INICIAL AS TIMESTAMP)\n"
      "     AND R.DATA_ABATE < CAST(:DATA_FINAL AS TIMESTAMP) + INTERVAL '1 day'\n"
      "     AND R.CODIGO_EMPRESA = CASE WHEN :CODIGO_EMPRESA = 0 THEN R.CODIGO_EMPRESA ELSE :CODIGO_EMPRESA END\n"
      "     AND VANTO.PERMISSAO_EMPRESA(R.CODIGO_EMPRESA) = 1\n"
      "     AND R.ID_LOTE_ABATE = CASE WHEN :NUMERO_LOTE = 0 THEN R.ID_LOTE_ABATE ELSE :NUMERO_LOTE END\n"
      "     AND R.SEQUENCIA_ABATE = CASE WHEN :SEQUENCIA_ABATE = 0 THEN R.SEQUENCIA_ABATE ELSE :SEQUENCIA_ABATE END),\n"
      "QUA AS (\n"
      "  SELECT Q.ID_REGISTRO_ABATE, Q.BANDA, Q.ID_LOTE_ENTRADA\n"
      "    FROM VANTO_PCP.QUARTEIO Q\n"
      "    JOIN VANTO_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = Q.SEQUENCIAL_PRODUTO\n"
      "   WHERE Q.DATA_ESTORNO IS NULL AND P.TIPO_CLASSIFICACAO = 'CCO'\n"
      "     AND Q.DATA_MOVIMENTO < CAST(:DATA_BASE AS TIMESTAMP) + INTERVAL '1 day'\n"
      "     AND Q.ID_REGISTRO_ABATE IN (SELECT G.ID_REGISTRO_ABATE FROM REG G))\n"
      "SELECT /* R210 Q_Relatorio */ X.CODIGO_EMPRESA, EM.RAZAO_SOCIAL, X.DATA_ABATE, X.NUMERO_LOTE,\n"
      "       X.SEQUENCIA_ABATE, X.ID_ESPECIE, ES.DESCRICAO AS DESCRICAO_ESPECIE,\n"
      "       SUM(X.QTDE_CABECAS) AS QTDE_CABECAS, SUM(X.QTDE_ABATE) AS QTDE_ABATE, SUM(X.PESO_ABATE) AS PESO_ABATE,\n"
      "       SUM(X.QUANTIDADE_NAO_QUARTEADO) AS QUANTIDADE_NAO_QUARTEADO,\n"
      "       SUM(X.PESO_NAO_QUARTEADO) AS PESO_NAO_QUARTEADO,\n"
      "       SUM(X.QTDE_ABATE_QUARTEADO) AS QTDE_ABATE_QUARTEADO, SUM(X.PESO_ABATE_QUARTEADO) AS PESO_ABATE_QUARTEADO,\n"
      "       SUM(X.QTDE_PRODUCAO) AS QTDE_PRODUCAO, SUM(X.PESO_PRODUCAO) AS PESO_PRODUCAO,\n"
      "       SUM(X.QTDE_DESOSSA) AS QTDE_DESOSSA, SUM(X.PESO_DESOSSA) AS PESO_DESOSSA,\n"
      "       SUM(X.QTDE_EXPEDIDO) AS QTDE_EXPEDIDO, SUM(X.PESO_EXPEDIDO) AS PESO_EXPEDIDO,\n"
      "       SUM(X.PESO_QUEBRA) AS PESO_QUEBRA,\n"
      "       COALESCE(SUM(X.QTDE_ABATE_QUARTEADO), 0) - COALESCE(SUM(X.QTDE_DESOSSA), 0)\n"
      "         - COALESCE(SUM(X.QTDE_EXPEDIDO), 0) AS SALDO_QTDE_QUARTOS,\n"
      "       COALESCE(SUM(X.PESO_ABATE_QUARTEADO), 0) - COALESCE(SUM(X.PESO_DESOSSA), 0)\n"
      "         - COALESCE(SUM(X.PESO_EXPEDIDO), 0) + COALESCE(SUM(X.PESO_QUEBRA), 0) AS SALDO_PESO_QUARTOS,\n"
      "       concat(TO_CHAR(X.DATA_ABATE, 'DDMMYYYY'), 'ØØØØ') AS SIF,\n"
      "       CAST(:DATA_INICIAL AS TIMESTAMP) AS P_DATA_INICIAL, CAST(:DATA_FINAL AS TIMESTAMP) AS P_DATA_FINAL,\n"
      "       CAST(:DATA_BASE AS TIMESTAMP) AS P_DATA_BASE, TRIM(SESSION_USER) AS USUARIO\n"
      "  FROM (\n"
      "    SELECT G.CODIGO_EMPRESA, G.DATA_ABATE, G.NUMERO_LOTE, G.SEQUENCIA_ABATE, G.ID_ESPECIE,\n"
      "           NULL::NUMERIC AS QTDE_CABECAS, NULL::NUMERIC AS QTDE_ABATE, NULL::NUMERIC AS PESO_ABATE,\n"
      "           NULL::NUMERIC AS QUANTIDADE_NAO_QUARTEADO, NULL::NUMERIC AS PESO_NAO_QUARTEADO,\n"
      "           NULL::NUMERIC AS QTDE_ABATE_QUARTEADO, NULL::NUMERIC AS PESO_ABATE_QUARTEADO,\n"
      "           LE.QUANTIDADE::NUMERIC AS QTDE_PRODUCAO, LE.PESO::NUMERIC AS PESO_PRODUCAO,\n"
      "           NULL::NUMERIC AS QTDE_DESOSSA, NULL::NUMERIC AS PESO_DESOSSA,\n"
      "           CASE WHEN LE.EXPEDIDO = 1 THEN LE.QUANTIDADE END::NUMERIC AS QTDE_EXPEDIDO,\n"
      "           IPL.PESO::NUMERIC AS PESO_EXPEDIDO, (IPL.PESO - LE.PESO)::NUMERIC AS PESO_QUEBRA\n"
      "      FROM REG G\n"
      "      JOIN QUA Q ON Q.ID_REGISTRO_ABATE = G.ID_REGISTRO_ABATE\n"
      "      JOIN VANTO_PCP.LOTE_ENTRADA LE ON LE.ID_LOTE_ENTRADA = Q.ID_LOTE_ENTRADA\n"
      "      LEFT JOIN VANTO_PCP.LOTE_ENTRADA LX\n"
      "        ON LE.EXPEDIDO = 1 AND LX.NUMERO_CAIXA = LE.NUMERO_CAIXA AND LX.ESPECIE_MOVIMENTO = 'EXP'\n"
      "      LEFT JOIN VANTO_VEN.ITEM_PEDIDO_LOTE IPL ON IPL.ID_ITEM_PEDIDO_LOTE = LX.ID_ITEM_PEDIDO_LOTE\n"
      "    UNION ALL\n"
      "    SELECT G.CODIGO_EMPRESA, G.DATA_ABATE, G.NUMERO_LOTE, G.SEQUENCIA_ABATE, G.ID_ESPECIE,\n"
      "           1, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL\n"
      "      FROM REG G\n"
      "     WHERE G.ID_CARCACA_PESAGEM IS NULL\n"
      "    UNION ALL\n"
      "    SELECT G.CODIGO_EMPRESA, G.DATA_ABATE, G.NUMERO_LOTE, G.SEQUENCIA_ABATE, G.ID_ESPECIE,\n"
      "           NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 1, SUM(PD.PESO), NULL, NULL,\n"
      "           CASE WHEN SUM(PD.PESO) > 0 THEN SUM(PD.PESO) - MAX(LE.PESO) END\n"
      "      FROM REG G\n"
      "      JOIN QUA Q ON Q.ID_REGISTRO_ABATE = G.ID_REGISTRO_ABATE\n"
      "      JOIN VANTO_PCP.LOTE_ENTRADA LE ON LE.ID_LOTE_ENTRADA = Q.ID_LOTE_ENTRADA\n"
      "      JOIN VANTO_PEC.PESAGEM_DESOSSA PD ON PD.ID_LOTE_ENTRADA = LE.ID_LOTE_ENTRADA\n"
      "     WHERE PD.DATA_MOVIMENTO < CAST(:DATA_BASE AS TIMESTAMP) + INTERVAL '1 day'\n"
      "     GROUP BY G.CODIGO_EMPRESA, G.DATA_ABATE, G.NUMERO_LOTE, G.SEQUENCIA_ABATE, G.ID_ESPECIE, LE.ID_LOTE_ENTRADA\n"
      "    UNION ALL\n"
      "    SELECT G.CODIGO_EMPRESA, G.DATA_ABATE, G.NUMERO_LOTE, G.SEQUENCIA_ABATE, G.ID_ESPECIE,\n"
      "           CASE WHEN E.PESAGEM = 'U' THEN V.QUANTIDADE ELSE V.QUANTIDADE / 2 END, V.QUANTIDADE, V.PESO,\n"
      "           NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL\n"
      "      FROM REG G\n"
      "      JOIN VANTO.V_POSICAO_ETIQUETA V\n"
      "        ON V.ID_REGISTRO_ABATE = G.ID_REGISTRO_ABATE AND V.TIPO = 'G' AND V.OPERACAO = 'E'\n"
      "      LEFT JOIN VANTO_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = G.ID_ESPECIE\n"
      "    UNION ALL\n"
      "    SELECT M.CODIGO_EMPRESA, M.DATA_ABATE, M.NUMERO_LOTE, M.SEQUENCIA_ABATE, M.ID_ESPECIE, NULL, NULL, NULL,\n"
      "           CASE WHEN NOT M.QUARTEADA AND NVL(M.MOTIVO_DESCLASSIFICACAO, ' ') <> 'GX' THEN 1 END,\n"
      "           CASE WHEN NOT M.QUARTEADA AND NVL(M.MOTIVO_DESCLASSIFICACAO, ' ') <> 'GX' THEN M.PESO END,\n"
      "           CASE WHEN M.QUARTEADA THEN 1 END, CASE WHEN M.QUARTEADA THEN M.PESO END,\n"
      "           NULL, NULL, NULL, NULL, NULL, NULL, NULL\n"
      "      FROM (SELECT G.*, CASE B.BANDA WHEN 1 THEN G.PESO1 ELSE G.PESO2 END AS PESO,\n"
      "                   EXISTS (SELECT 1 FROM QUA Q\n"
      "                            WHERE Q.ID_REGISTRO_ABATE = G.ID_REGISTRO_ABATE AND Q.BANDA = B.BANDA) AS QUARTEADA\n"
      "              FROM REG G CROSS JOIN (VALUES (1), (2)) B (BANDA)\n"
      "             WHERE G.ID_CARCACA_PESAGEM IS NOT NULL\n"
      "               AND CASE B.BANDA WHEN 1 THEN G.PESO1 ELSE G.PESO2 END IS NOT NULL) M\n"
      "  ) X\n"
      "  JOIN VANTO_FIS.EMPRESA EM ON EM.CODIGO_EMPRESA = X.CODIGO_EMPRESA\n"
      "  LEFT JOIN VANTO_PEC.ESPECIE_GADO ES ON ES.ID_ESPECIE_GADO = X.ID_ESPECIE\n"
      " GROUP BY X.CODIGO_EMPRESA, EM.RAZAO_SOCIAL, X.DATA_ABATE, X.NUMERO_LOTE, X.SEQUENCIA_ABATE, X.ID_ESPECIE,\n"
      "          ES.DESCRICAO\n"
      " ORDER BY X.CODIGO_EMPRESA, X.DATA_ABATE, X.NUMERO_LOTE, X.SEQUENCIA_ABATE, X.ID_ESPECIE";

} // namespace pistagem::reports::recall::sql
// clang-format on
