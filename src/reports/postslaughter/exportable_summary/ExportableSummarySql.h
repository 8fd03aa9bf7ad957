#pragma once
// Statements of the exportable summaries after slaughter (R09) and after
// maturation (R12).
//
// Every statement takes the chosen line (:ID_LINHA_PRODUCAO) and the
// slaughter date (:DATA_ABATE); the legend reads the records of key 1.
//
// The suite's rules the counts apply, for a record R and an export
// destination D ('D', not of the domestic trade):
//   - a habilitation allows D when DESTINO_ABATE_PROCEDENCIA says so
//     (PERMITIR = 1);
//   - a reason excludes R from D when DESTINO_ABATE_MOTIVO lists it for D
//     with DESCLASSIFICA = 1; R's reasons are its anomaly rows (for a half:
//     those of its band and those of the whole carcass) and the reason of
//     its disqualified document;
//   - after maturation: R is matured-released with an item of a maturation
//     opening not disqualified by pH and 'EX', matured with pH with an item
//     of a maturation opening not disqualified by pH whose pH was read,
//     pH-disqualified for D when D validates pH and an item of R was
//     disqualified by pH, short of maturation for D when D requires
//     maturation time, R has a result other than 'NE' and R's chamber had
//     an opening of R's day that was not a maturation.
// Each count is of animals (records) or, in V6 for a company that counts by
// half, of halves (0.5 each): a reason recorded at two points, or a record
// with two rows of one reason, counts its animal once.

// The statements keep the lines they are written in.
// clang-format off

// The records of the day and line with their lot's destination (and the
// company's parameters).
#define EXP_REGISTROS_DE \
    "   FROM VANTO_PEC.REGISTRO_ABATE R" \
    "   JOIN VANTO_PEC.LOTE_ABATE LA ON LA.ID_LOTE_ABATE = R.ID_LOTE_ABATE" \
    "   JOIN VANTO_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = LA.ID_ORDEM_COMPRA_GADO" \
    "   JOIN VANTO_PEC.DESTINO_ABATE H ON H.ID_DESTINO_ABATE = LA.ID_DESTINO_ABATE"
#define EXP_REGISTROS_DO_DIA \
    "  WHERE O.ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO" \
    "    AND R.DATA_ABATE = :DATA_ABATE"
#define EXP_REGISTROS EXP_REGISTROS_DE EXP_REGISTROS_DO_DIA
#define EXP_REGISTROS_PARAMETROS \
    EXP_REGISTROS_DE \
    "   LEFT JOIN VANTO_PEC.PARAMETROS PR ON PR.CODIGO_EMPRESA = O.CODIGO_EMPRESA" \
    EXP_REGISTROS_DO_DIA

// The export destinations.
#define EXP_DESTINOS(D) \
    " " D ".TIPO_DESTINO = 'D' AND NVL(" D ".MERCADO_INTERNO, 0) <> 1"

// Habilitation HAB allows destination D.
#define EXP_PERMITE(HAB, D) \
    " EXISTS (SELECT 1 FROM VANTO_PEC.DESTINO_ABATE_PROCEDENCIA P" \
    "          WHERE P.ID_DESTINO_PROCEDENCIA = " HAB " AND P.ID_DESTINO_ABATE = " D ".ID_DESTINO_ABATE" \
    "            AND P.PERMITIR = 1)"

// A reason of record REC (of band BANDA; 'AB': any) or of its document DIA
// excludes it from destination D.
#define EXP_EXCLUIDO(REC, DIA, BANDA, D) \
    " (EXISTS (SELECT 1 FROM VANTO_PEC.HISTORICO_ANOMALIA HA" \
    "            JOIN VANTO_PEC.DESTINO_ABATE_MOTIVO DM" \
    "              ON DM.MOTIVO_DESCLASSIFICACAO = HA.MOTIVO_DESCLASSIFICACAO AND DM.DESCLASSIFICA = 1" \
    "           WHERE HA.ID_REGISTRO_ABATE = " REC " AND DM.ID_DESTINO_ABATE = " D ".ID_DESTINO_ABATE" \
    "             AND VANTO_PEC_PKG_HISTORICO_ANOMALIA.BANDA_CONFERE(HA.BANDA, " BANDA "))" \
    "  OR EXISTS (SELECT 1 FROM VANTO_PEC.DIA DI" \
    "               JOIN VANTO_PEC.DESTINO_ABATE_MOTIVO DM" \
    "                 ON DM.MOTIVO_DESCLASSIFICACAO = DI.MOTIVO_DESCLASSIFICACAO AND DM.DESCLASSIFICA = 1" \
    "              WHERE DI.ID_DIA = " DIA " AND DI.DESCLASSIFICADO = 1" \
    "                AND DM.ID_DESTINO_ABATE = " D ".ID_DESTINO_ABATE))"

// Per reason, the animals of lots of export habilitations (NAO = '<>') or
// of the domestic trade (NAO = '=') with an anomaly of a reason listed for
// their lot's destination, not exportable. REG is a set of records with
// ID_REGISTRO_ABATE, HAB, MI, CLASSIFICADO, RESULTADO.
#define EXP_POR_MOTIVO(ORDEM, TEXTO, MI, REG) \
    " SELECT " ORDEM " AS ORDEM, M.DESCRICAO AS SUBORDEM," \
    "        concat('" TEXTO " (', VANTO.MAIUSCULAS(M.DESCRICAO), ')') AS DESCRICAO," \
    "        COUNT(DISTINCT G.ID_REGISTRO_ABATE) AS TOTAL" \
    "   FROM " REG " G" \
    "   JOIN VANTO_PEC.HISTORICO_ANOMALIA HA ON HA.ID_REGISTRO_ABATE = G.ID_REGISTRO_ABATE" \
    "   JOIN VANTO_PEC.MOTIVO_DESCLASSIFICACAO M ON M.SIGLA = HA.MOTIVO_DESCLASSIFICACAO" \
    "  WHERE G.MI " MI " 1 AND G.CLASSIFICADO = 1 AND G.RESULTADO <> 'EX'" \
    "    AND EXISTS (SELECT 1 FROM VANTO_PEC.DESTINO_ABATE_MOTIVO DM" \
    "                 WHERE DM.ID_DESTINO_ABATE = G.HAB" \
    "                   AND DM.MOTIVO_DESCLASSIFICACAO = HA.MOTIVO_DESCLASSIFICACAO)" \
    "  GROUP BY M.SIGLA, M.DESCRICAO"

// The records of the day with what the summaries test of them.
#define EXP_REG \
    "REG AS (" \
    " SELECT R.ID_REGISTRO_ABATE, R.ID_DIA, R.DATA_ABATE, R.RESULTADO_CLASSIFICACAO AS RESULTADO," \
    "        R.MOTIVO_DESCLASSIFICACAO AS MOTIVO, LA.ID_DESTINO_ABATE AS HAB, NVL(H.MERCADO_INTERNO, 0) AS MI," \
    "        CASE WHEN H.CLASSIFICACAO_PISTAGEM IS NOT NULL THEN 1 ELSE 0 END AS CLASSIFICADO," \
    "        NVL(H.ATIVO, 0) AS ATIVO, R.ID_ENDERECO_ALMOXARIFADO" \
    EXP_REGISTROS ")"

#define EXP_TOTAL_ABATIDOS \
    "VANTO_PEC_PKG_ORDEM_COMPRA_GADO.TOTAL_ABATIDO_RASTREADO(:ID_LINHA_PRODUCAO, :DATA_ABATE)"

// After maturation: REG with the tests that do not depend on the
// destination.
#define EXP_MAT \
    "MAT AS (" \
    " SELECT G.*," \
    "        CASE WHEN EXISTS (SELECT 1 FROM VANTO_PEC.HISTORICO_ABERTURA_CAMARA_ITEM I" \
    "                            JOIN VANTO_PEC.HISTORICO_ABERTURA_CAMARA A" \
    "                              ON A.ID_HISTORICO_ABERTURA_CAMARA = I.ID_HISTORICO_ABERTURA_CAMARA" \
    "                           WHERE I.ID_REGISTRO_ABATE = G.ID_REGISTRO_ABATE AND A.MATURACAO = 1" \
    "                             AND I.DESCLASSIFICADO_PH = 0 AND I.RESULTADO_CLASSIFICACAO = 'EX')" \
    "             THEN 1 ELSE 0 END AS LIBERADO," \
    "        CASE WHEN EXISTS (SELECT 1 FROM VANTO_PEC.HISTORICO_ABERTURA_CAMARA_ITEM I" \
    "                            JOIN VANTO_PEC.HISTORICO_ABERTURA_CAMARA A" \
    "                              ON A.ID_HISTORICO_ABERTURA_CAMARA = I.ID_HISTORICO_ABERTURA_CAMARA" \
    "                           WHERE I.ID_REGISTRO_ABATE = G.ID_REGISTRO_ABATE AND A.MATURACAO = 1" \
    "                             AND NVL(I.DESCLASSIFICADO_PH, 0) = 0 AND I.VALOR_PH > 0)" \
    "             THEN 1 ELSE 0 END AS MATURADO_PH," \
    "        CASE WHEN EXISTS (SELECT 1 FROM VANTO_PEC.HISTORICO_ABERTURA_CAMARA_ITEM I" \
    "                           WHERE I.ID_REGISTRO_ABATE = G.ID_REGISTRO_ABATE AND I.DESCLASSIFICADO_PH = 1)" \
    "             THEN 1 ELSE 0 END AS DESCLASSIFICADO_PH," \
    "        CASE WHEN G.RESULTADO IS NOT NULL AND G.RESULTADO <> 'NE'" \
    "              AND EXISTS (SELECT 1 FROM VANTO_MAT.ENDERECO_ALMOXARIFADO E" \
    "                            JOIN VANTO_PEC.HISTORICO_ABERTURA_CAMARA A ON A.ID_CAMARA = E.ID_CAMARA" \
    "                           WHERE E.ID_ENDERECO_ALMOXARIFADO = G.ID_ENDERECO_ALMOXARIFADO" \
    "                             AND A.DATA_ABATE = G.DATA_ABATE AND NVL(A.MATURACAO, 0) <> 1)" \
    "             THEN 1 ELSE 0 END AS SEM_MATURACAO" \
    "   FROM REG G)"

// Per export destination D, the records of MAT it allows (the lot's
// destination active, classified, allowing D), with the destination's flags.
#define EXP_MAT_DESTINO \
    "DES AS (" \
    " SELECT D.ID_DESTINO_ABATE, D.DESCRICAO, D.CLASSIFICACAO_PISTAGEM, NVL(D.ATIVO, 0) AS ATIVO_DESTINO," \
    "        NVL(D.PH, 0) AS PH, NVL(D.DESCLASSIFICA_PH, 0) AS DESCLASSIFICA_PH, G.*," \
    "        CASE WHEN NVL(D.PH, 0) = 1 AND G.DESCLASSIFICADO_PH = 1 THEN 1 ELSE 0 END AS PH_DESTINO," \
    "        CASE WHEN NVL(D.ATIVO, 0) = 1 AND NVL(D.TEMPO_MATURACAO, 0) = 1 AND G.SEM_MATURACAO = 1" \
    "             THEN 1 ELSE 0 END AS CURTO," \
    "        CASE WHEN" EXP_EXCLUIDO("G.ID_REGISTRO_ABATE", "G.ID_DIA", "'AB'", "D") " THEN 1 ELSE 0 END AS EXCLUIDO," \
    "        CASE WHEN (SELECT COUNT(*) FROM VANTO_PEC.HISTORICO_ABERTURA_CAMARA_ITEM I" \
    "                    WHERE I.ID_REGISTRO_ABATE = G.ID_REGISTRO_ABATE" \
    "                      AND I.VALOR_PH BETWEEN D.MINIMO_PH_MATURADO AND D.LIMITE_PH_MATURADO) = 2" \
    "             THEN 1 ELSE 0 END AS JANELA_PH" \
    "   FROM VANTO_PEC.DESTINO_ABATE D" \
    "   JOIN MAT G ON G.ATIVO = 1 AND G.CLASSIFICADO = 1 AND" EXP_PERMITE("G.HAB", "D") \
    "  WHERE" EXP_DESTINOS("D") ")"

// Per export destination: the counts of the maturation summary.
#define EXP_MAT_CONTAGENS \
    "CNT AS (" \
    " SELECT D.ID_DESTINO_ABATE, D.DESCRICAO, D.CLASSIFICACAO_PISTAGEM, NVL(D.ATIVO, 0) AS ATIVO," \
    "        NVL(D.PH, 0) AS PH, NVL(D.DESCLASSIFICA_PH, 0) AS DESCLASSIFICA_PH," \
    "        COUNT(X.ID_REGISTRO_ABATE) FILTER (WHERE X.MATURADO_PH = 0 AND X.EXCLUIDO = 0 AND X.PH_DESTINO = 0" \
    "                                             AND X.CURTO = 0) AS NAO_MATURADOS," \
    "        COUNT(X.ID_REGISTRO_ABATE) FILTER (WHERE X.LIBERADO = 1 AND X.PH_DESTINO = 0 AND X.CURTO = 0)" \
    "          AS LIBERADOS," \
    "        COUNT(X.ID_REGISTRO_ABATE) FILTER (WHERE X.LIBERADO = 1 AND X.PH_DESTINO = 0 AND X.CURTO = 0" \
    "                                             AND (X.PH <> 1 OR X.JANELA_PH = 1)) AS LIBERADOS_JANELA" \
    "   FROM VANTO_PEC.DESTINO_ABATE D" \
    "   LEFT JOIN DES X ON X.ID_DESTINO_ABATE = D.ID_DESTINO_ABATE" \
    "  WHERE" EXP_DESTINOS("D") \
    "  GROUP BY D.ID_DESTINO_ABATE, D.DESCRICAO, D.CLASSIFICACAO_PISTAGEM, D.ATIVO, D.PH, D.DESCLASSIFICA_PH)"

// The maturation summaries' first items: the animals, the domestic trade's,
// the animals disqualified per reason (lots of active destinations).
#define EXP_MAT_INICIO \
    EXP_REG ", " EXP_MAT ", " EXP_MAT_DESTINO ", " EXP_MAT_CONTAGENS "," \
    " ATV AS (SELECT * FROM REG WHERE ATIVO = 1)" \
    " SELECT 1 AS ORDEM, '' AS SUBORDEM, 'TOTAL DE ANIMAIS ABATIDOS' AS DESCRICAO, " EXP_TOTAL_ABATIDOS " AS TOTAL" \
    " UNION ALL" \
    " SELECT 2, '', 'TOTAL DE ANIMAIS NÃO-HABILITADOS (MERCADO INTERNO) - ABATIDO EXCETO OS DIF', COUNT(*)" \
    "   FROM REG G" \
    "  WHERE G.MI = 1 AND G.CLASSIFICADO = 1 AND G.ATIVO = 1 AND G.RESULTADO IS NOT NULL AND G.RESULTADO <> 'NE'" \
    " UNION ALL" \
    EXP_POR_MOTIVO("3", "TOTAL DE ANIMAIS HABILITADOS DESCLASSIFICADOS", "<>", "ATV") \
    " UNION ALL" \
    EXP_POR_MOTIVO("4", "TOTAL DE ANIMAIS NÃO-HABILITADOS DESCLASSIFICADOS", "=", "ATV") \
    " UNION ALL"

// Item 6: the animals with a half disqualified by pH.
#define EXP_MAT_DESCLASSIFICADOS_PH \
    " SELECT 6, '', 'TOTAL DE ANIMAIS DESCLASSIFICADOS (PH) ', COUNT(*)" \
    "   FROM MAT G WHERE G.CLASSIFICADO = 1 AND G.ATIVO = 1 AND G.DESCLASSIFICADO_PH = 1" \
    " UNION ALL"

// Item 9: the largest count of matured carcasses released to a destination.
#define EXP_MAT_POS_MATURACAO \
    " SELECT 9, '', 'TOTAL CARCAÇAS LIBERADAS EXPORTAÇÂO - PÓS MATURAÇÃO', NVL(MAX(LIBERADOS), 0)" \
    "   FROM CNT WHERE ATIVO = 1"

namespace pistagem::reports::exportable_summary::sql {

// R09 V6 (Q_Relatorio): the animals, the carcasses per habilitation and
// per export destination released. A half's habilitation is its chamber
// habilitation, else the carcass's, else the lot's; each half is tested
// under its own habilitation and its own band's findings.
inline constexpr char kPosAbateV6[]
    = "/*PRG#8485*/ WITH"
      " REG AS ("
      " SELECT R.ID_REGISTRO_ABATE, R.ID_DIA, NVL(PR.UTILIZA_DESCLASSIFICACAO_BANDA, 0) AS POR_BANDA,"
      "        NVL(R.PROCEDENCIA_CAMARA, LA.ID_DESTINO_ABATE) AS HAB_A,"
      "        NVL(NVL(R.PROCEDENCIA_CAMARA_B, R.PROCEDENCIA_CAMARA), LA.ID_DESTINO_ABATE) AS HAB_B"
      EXP_REGISTROS_PARAMETROS "),"
      " MEIA AS ("
      " SELECT G.ID_REGISTRO_ABATE, G.ID_DIA, M.BANDA, M.HAB, M.UNIDADE"
      "   FROM REG G"
      "  CROSS JOIN LATERAL ("
      "    SELECT CASE WHEN G.POR_BANDA = 1 THEN 'A' ELSE 'AB' END AS BANDA, G.HAB_A AS HAB,"
      "           CASE WHEN G.POR_BANDA = 1 THEN 0.5 ELSE 1 END AS UNIDADE"
      "    UNION ALL"
      "    SELECT 'B', G.HAB_B, 0.5 WHERE G.POR_BANDA = 1) M)"
      " SELECT 1 AS GRUPO, 'TOTAL DE ANIMAIS ABATIDOS' AS DESCRICAO_GRUPO, 'TOTAL DE ANIMAIS ABATIDOS' AS DESCRICAO,"
      "        " EXP_TOTAL_ABATIDOS " AS TOTAL, -1 AS PRIORIDADE"
      " UNION ALL"
      " SELECT 2, 'TOTAL POR HABILITAÇÃO', concat('TOTAL DE ANIMAIS HABILITADOS ( ', D.DESCRICAO, ')'), X.TOTAL,"
      "        D.PRIORIDADE"
      "   FROM (SELECT H.HAB, SUM(0.5) AS TOTAL"
      "           FROM (SELECT HAB_A AS HAB FROM REG UNION ALL SELECT HAB_B FROM REG) H"
      "          GROUP BY H.HAB) X"
      "   JOIN VANTO_PEC.DESTINO_ABATE D ON D.ID_DESTINO_ABATE = X.HAB"
      "  WHERE D.TIPO_DESTINO = 'P' AND D.ATIVO = 1 AND X.TOTAL > 0"
      " UNION ALL"
      " SELECT 3, 'TOTAL POR DESTINO', concat('TOTAL CARCAÇAS LIBERADAS EXPORTAÇÃO - ', D.DESCRICAO), X.TOTAL, 9999"
      "   FROM VANTO_PEC.DESTINO_ABATE D"
      "  CROSS JOIN LATERAL ("
      "    SELECT SUM(M.UNIDADE) AS TOTAL"
      "      FROM MEIA M"
      "      JOIN VANTO_PEC.DESTINO_ABATE HM ON HM.ID_DESTINO_ABATE = M.HAB"
      "     WHERE HM.ATIVO = 1 AND HM.CLASSIFICACAO_PISTAGEM IS NOT NULL"
      "       AND" EXP_PERMITE("M.HAB", "D")
      "       AND NOT" EXP_EXCLUIDO("M.ID_REGISTRO_ABATE", "M.ID_DIA", "M.BANDA", "D") ") X"
      "  WHERE" EXP_DESTINOS("D") " AND D.ATIVO = 1 AND X.TOTAL > 0"
      " ORDER BY GRUPO, PRIORIDADE, DESCRICAO";

// R09, first version (Q_Relatorio): whole carcasses under the lot's
// destination, the animals disqualified per reason, the carcasses released
// per export destination (zeros too) and the largest of them, and the
// domestic trade's.
inline constexpr char kPosAbate[]
    = "/*PRG#8485*/ WITH " EXP_REG ","
      " DES AS ("
      " SELECT D.DESCRICAO, D.CLASSIFICACAO_PISTAGEM,"
      "        (SELECT COUNT(*) FROM REG G"
      "          WHERE G.CLASSIFICADO = 1 AND" EXP_PERMITE("G.HAB", "D")
      "            AND NOT" EXP_EXCLUIDO("G.ID_REGISTRO_ABATE", "G.ID_DIA", "'AB'", "D") ") AS TOTAL"
      "   FROM VANTO_PEC.DESTINO_ABATE D"
      "  WHERE" EXP_DESTINOS("D") ")"
      " SELECT 1 AS ORDEM, '' AS SUBORDEM, 'TOTAL DE ANIMAIS ABATIDOS' AS DESCRICAO, " EXP_TOTAL_ABATIDOS " AS TOTAL"
      " UNION ALL"
      EXP_POR_MOTIVO("2", "TOTAL DE ANIMAIS HABILITADOS DESCLASSIFICADOS", "<>", "REG")
      " UNION ALL"
      EXP_POR_MOTIVO("3", "TOTAL DE ANIMAIS NÃO-HABILITADOS DESCLASSIFICADOS", "=", "REG")
      " UNION ALL"
      " SELECT 4, concat(NVL(CLASSIFICACAO_PISTAGEM, '~'), DESCRICAO),"
      "        concat('TOTAL CARCAÇAS LIBERADAS EXPORTAÇÃO - ', DESCRICAO), TOTAL"
      "   FROM DES"
      " UNION ALL"
      " SELECT 5, '', 'TOTAL CARCAÇAS LIBERADAS EXPORTAÇÂO - PÓS ABATE', NVL(MAX(TOTAL), 0) FROM DES"
      " UNION ALL"
      " SELECT 6, '', 'TOTAL CARCAÇAS LIBERADAS MERCADO INTERNO - PÓS ABATE', COUNT(*)"
      "   FROM REG G"
      "  WHERE G.CLASSIFICADO = 1 AND G.RESULTADO IN ('NE', 'NR') AND G.MOTIVO IS NOT NULL AND G.MOTIVO <> 'GX'"
      " ORDER BY ORDEM, SUBORDEM";

// R12 version 2 (Q_Relatorio).
inline constexpr char kPosMaturacao2[]
    = "/*PRG#8486*/ WITH " EXP_MAT_INICIO
      " SELECT 5, '', 'TOTAL DE ANIMAIS HABILITADOS NÃO MATURADOS ', NVL(MAX(NAO_MATURADOS), 0)"
      "   FROM CNT WHERE ATIVO = 1"
      " UNION ALL"
      EXP_MAT_DESCLASSIFICADOS_PH
      " SELECT 7, concat(NVL(CLASSIFICACAO_PISTAGEM, '~'), DESCRICAO),"
      "        concat('TOTAL CARCAÇAS LIBERADAS EXPORTAÇÃO - ', DESCRICAO), LIBERADOS"
      "   FROM CNT WHERE ATIVO = 1 AND DESCLASSIFICA_PH = 1 AND PH = 1"
      " UNION ALL"
      " SELECT 8, concat(NVL(CLASSIFICACAO_PISTAGEM, '~'), DESCRICAO),"
      "        concat('TOTAL CARCAÇAS LIBERADAS EXPORTAÇÃO - ', DESCRICAO), NAO_MATURADOS"
      "   FROM CNT WHERE ATIVO = 1 AND DESCLASSIFICA_PH = 0 AND PH = 0"
      " UNION ALL"
      EXP_MAT_POS_MATURACAO
      " ORDER BY ORDEM, SUBORDEM";

// R12, first version (Q_Relatorio): items 7 and 8 one, with the matured pH
// window of two items for a destination that validates pH; item 5 over
// every export destination; the domestic trade's last.
inline constexpr char kPosMaturacao[]
    = "/*PRG#8486*/ WITH " EXP_MAT_INICIO
      " SELECT 5, '', 'TOTAL DE ANIMAIS HABILITADOS NÃO MATURADOS ', NVL(MAX(NAO_MATURADOS), 0) FROM CNT"
      " UNION ALL"
      EXP_MAT_DESCLASSIFICADOS_PH
      " SELECT 7, concat(NVL(CLASSIFICACAO_PISTAGEM, '~'), DESCRICAO),"
      "        concat('TOTAL CARCAÇAS LIBERADAS EXPORTAÇÃO - ', DESCRICAO), LIBERADOS_JANELA"
      "   FROM CNT WHERE ATIVO = 1"
      " UNION ALL"
      EXP_MAT_POS_MATURACAO
      " UNION ALL"
      " SELECT 10, '', 'TOTAL CARCAÇAS LIBERADAS MERCADO INTERNO - PÓS ABATE',"
      "        COUNT(*) FILTER (WHERE G.RESULTADO = 'NE') + COUNT(*) FILTER (WHERE G.RESULTADO = 'NR')"
      "   FROM REG G"
      "  WHERE G.CLASSIFICADO = 1 AND G.ATIVO = 1 AND G.MOTIVO IS NOT NULL AND G.MOTIVO <> 'GX'"
      " ORDER BY ORDEM, SUBORDEM";

// Q_Duplicidade: the records with more than one disqualification whose
// lot's destination is classified: a disqualified document (or transit
// document), or a finding of a reason listed for the lot's destination on
// a record that is not exportable.
inline constexpr char kDuplicidade[]
    = "SELECT /* Q_Duplicidade */ X.ID_REGISTRO_ABATE, X.SEQUENCIA_ABATE, X.MOTIVOS"
      "  FROM (SELECT R.ID_REGISTRO_ABATE, R.SEQUENCIA_ABATE,"
      "               VANTO_PEC_PKG_HISTORICO_ANOMALIA.CONCATENA_ANOMALIAS(R.ID_REGISTRO_ABATE) AS MOTIVOS,"
      "               VANTO_PEC_PKG_HISTORICO_ANOMALIA.CONCATENA_ANOMALIAS(R.ID_REGISTRO_ABATE, 1) AS VARIOS"
      EXP_REGISTROS
      "           AND H.CLASSIFICACAO_PISTAGEM IS NOT NULL"
      "           AND (EXISTS (SELECT 1 FROM VANTO_PEC.DIA DI"
      "                          LEFT JOIN VANTO_PEC.GTA GT ON GT.ID_GTA = DI.ID_GTA"
      "                         WHERE DI.ID_DIA = R.ID_DIA"
      "                           AND (DI.DESCLASSIFICADO = 1 OR GT.DESCLASSIFICADO = 1))"
      "                OR (R.RESULTADO_CLASSIFICACAO <> 'EX'"
      "                    AND EXISTS (SELECT 1 FROM VANTO_PEC.HISTORICO_ANOMALIA HA"
      "                                  JOIN VANTO_PEC.DESTINO_ABATE_MOTIVO DM"
      "                                    ON DM.MOTIVO_DESCLASSIFICACAO = HA.MOTIVO_DESCLASSIFICACAO"
      "                                 WHERE HA.ID_REGISTRO_ABATE = R.ID_REGISTRO_ABATE"
      "                                   AND DM.ID_DESTINO_ABATE = LA.ID_DESTINO_ABATE)))) X"
      " WHERE X.VARIOS = 'V'"
      " ORDER BY X.SEQUENCIA_ABATE";

// Q_Legenda: the reasons of the records of key 1 (findings and disqualified
// documents) that exclude them from their lot's destination.
inline constexpr char kLegenda[]
    = "SELECT /* Q_Legenda */ DISTINCT"
      "       COALESCE(TO_CHAR(M.CODIGO, 'FM999999900'), M.SIGLA) AS MOTIVO, M.DESCRICAO"
      "  FROM VANTO.CLAUSULA_IN CI"
      "  JOIN VANTO_PEC.REGISTRO_ABATE R ON R.ID_REGISTRO_ABATE = CI.NUMERO"
      "  JOIN VANTO_PEC.LOTE_ABATE LA ON LA.ID_LOTE_ABATE = R.ID_LOTE_ABATE"
      "  JOIN (SELECT HA.ID_REGISTRO_ABATE, HA.MOTIVO_DESCLASSIFICACAO AS SIGLA FROM VANTO_PEC.HISTORICO_ANOMALIA HA"
      "        UNION"
      "        SELECT RD.ID_REGISTRO_ABATE, DI.MOTIVO_DESCLASSIFICACAO FROM VANTO_PEC.REGISTRO_ABATE RD"
      "          JOIN VANTO_PEC.DIA DI ON DI.ID_DIA = RD.ID_DIA AND DI.DESCLASSIFICADO = 1) X"
      "    ON X.ID_REGISTRO_ABATE = R.ID_REGISTRO_ABATE"
      "  JOIN VANTO_PEC.DESTINO_ABATE_MOTIVO DM"
      "    ON DM.ID_DESTINO_ABATE = LA.ID_DESTINO_ABATE AND DM.MOTIVO_DESCLASSIFICACAO = X.SIGLA"
      "   AND DM.DESCLASSIFICA = 1"
      "  JOIN VANTO_PEC.MOTIVO_DESCLASSIFICACAO M ON M.SIGLA = X.SIGLA"
      " WHERE CI.CHAVE = 1"
      " ORDER BY MOTIVO";

} // namespace pistagem::reports::exportable_summary::sql
// clang-format on
