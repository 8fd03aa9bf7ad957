#pragma once
// Statements of the earlier bleeding-rail lists (R03 tags 8423 and 8894,
// R21), the corral reading list, the dentition-age chronology (R23) and the
// slaughter characteristics (R214).
//
// Every list takes the line (:ID_LINHA_PRODUCAO) and the slaughter date
// (:DATA_ABATE); its innermost row source is one row per animal (or corral
// reading), DISTINCT folding what the receptions and documents multiply, and
// the situation's condition ("/*AND*/") stands in its WHERE clause, so the
// counts of a lot and of the report take only the rows shown. One rule
// decides an animal's situation in each list, and the list, its printed
// situation and every count follow it. Reasons and corral texts come whole:
// the detail stretches to them.
//
// The legends are read once per request for the records (or readings) the
// list shows (:REGISTROS, :LEITURAS), by lot, and each lot footer takes its
// own rows.

// The statements keep the lines they are written in.
// clang-format off
namespace pistagem::reports::bleeding_rail::sql {

// The per-lot and overall conforming counts of a list whose rows B carry
// SITUACAO.
#define CALHA_SQL_TOTAIS \
    "       SUM(CASE WHEN B.SITUACAO = 'Conforme' THEN 1 ELSE 0 END)\n" \
    "         OVER (PARTITION BY B.ID_LOTE_ABATE) AS TOTAL_CONFORME,\n" \
    "       SUM(CASE WHEN B.SITUACAO = 'Não Conforme' THEN 1 ELSE 0 END)\n" \
    "         OVER (PARTITION BY B.ID_LOTE_ABATE) AS TOTAL_NAO_CONFORME,\n" \
    "       SUM(CASE WHEN B.SITUACAO = 'Conforme' THEN 1 ELSE 0 END) OVER () AS TOTAL_GERAL_CONFORME,\n" \
    "       SUM(CASE WHEN B.SITUACAO = 'Não Conforme' THEN 1 ELSE 0 END) OVER () AS TOTAL_GERAL_NAO_CONFORME,\n" \
    "       COUNT(*) OVER () AS TOTAL_GERAL,\n"

// The lot's identity every list prints in its lot header.
#define CALHA_SQL_LOTE \
    "               L.SEQUENCIA, L.ID_LOTE_ABATE,\n" \
    "               SUBSTR(VANTO_PEC_PKG_LOTE_ABATE.NOME_PECUARISTA_LOTE(L.ID_LOTE_ABATE), 1, 200) AS PECUARISTA,\n" \
    "               SUBSTR(VANTO_PEC_PKG_LOTE_ABATE.PROPRIEDADE_RURAL_LOTE_CIDADE(L.ID_LOTE_ABATE), 1, 200)\n" \
    "                 AS PROPRIEDADE_RURAL,\n" \
    "               concat('(', DA.CLASSIFICACAO_PISTAGEM, ') ', DA.DESCRICAO) AS DESTINO, DA.SIGLA,\n"

// The slaughter records of the date on the line, with their lot (its
// destination with a Pistagem class), order, age band, breed and document.
#define CALHA_SQL_REGISTROS \
    "          FROM VANTO_PEC.REGISTRO_ABATE R\n" \
    "          JOIN VANTO_PEC.IDADE I ON I.ID_IDADE = R.ID_IDADE\n" \
    "          LEFT JOIN VANTO_PEC.RACA RA ON RA.ID_RACA = R.ID_RACA\n" \
    "          JOIN VANTO_PEC.LOTE_ABATE L ON L.ID_LOTE_ABATE = R.ID_LOTE_ABATE\n" \
    "          JOIN VANTO_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO\n" \
    "          JOIN VANTO_PCP.LINHA_PRODUCAO LI ON LI.ID_LINHA_PRODUCAO = O.ID_LINHA_PRODUCAO\n" \
    "          LEFT JOIN VANTO_PEC.DIA D ON D.ID_DIA = R.ID_DIA\n" \
    "          JOIN VANTO_PEC.DESTINO_ABATE DA ON DA.ID_DESTINO_ABATE = L.ID_DESTINO_ABATE\n" \
    "         WHERE R.DATA_ABATE >= CAST(:DATA_ABATE AS TIMESTAMP)\n" \
    "           AND R.DATA_ABATE < CAST(:DATA_ABATE AS TIMESTAMP) + INTERVAL '1 day'\n" \
    "           AND O.ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO\n" \
    "           AND DA.CLASSIFICACAO_PISTAGEM IS NOT NULL\n"

// The first R03 and R21: every reason of the record, the situation by its
// result (the filter's rule: 'NE' is "Não Conforme", with or without
// reasons), the lot's destination; the lot (:ID_LOTE_ABATE, 0 = all) and the
// destinations in key 3 (:FILTRARPROCEDENCIA). R21's spinal-cord class
// (block MEDULA: between :APTA and :INAPTA) and its counts.
inline constexpr char kCalhaSangria[]
    = "SELECT /*PRG#8423*/ B.*,\n"
      CALHA_SQL_TOTAIS
      "       SUM(CASE WHEN B.CLASSIFICACAO_MEDULA = 'A' THEN 1 ELSE 0 END) OVER () AS TOTAL_APTOS,\n"
      "       SUM(CASE WHEN B.CLASSIFICACAO_MEDULA = 'I' THEN 1 ELSE 0 END) OVER () AS TOTAL_INAPTOS,\n"
      "       SUM(CASE WHEN B.CLASSIFICACAO_MEDULA BETWEEN 'A' AND 'I' THEN 1 ELSE 0 END) OVER ()\n"
      "         AS TOTAL_CLASSIFICACOES,\n"
      "       CAST(:DATA_ABATE AS TIMESTAMP) AS P_DATA_ABATE, TRIM(SESSION_USER) AS USUARIO\n"
      "  FROM (SELECT DISTINCT\n"
      "               R.ID_REGISTRO_ABATE, R.SEQUENCIA_ABATE AS SEQUENCIA_COLUNA, R.NUMERO_BRINCO AS BRINCO,\n"
      "               CASE WHEN D.ID_DIA IS NULL THEN 'S/DIA' ELSE LTRIM(D.NUMERO_DIA, '0') END AS DIA,\n"
      "               I.DESCRICAO AS SITUACAO_IDADE, I.CLASSIFICACAO_MEDULA,\n"
      "               CASE WHEN R.SEXO = 'F' THEN 'FEMEA' ELSE 'MACHO' END AS SITUACAO_SEXO,\n"
      "               RA.DESCRICAO AS SITUACAO_RACA,\n"
      "               VANTO_PEC_PKG_HISTORICO_ANOMALIA.CONCATENA_ANOMALIAS(R.ID_REGISTRO_ABATE, 0, 1) AS ANOMALIAS,\n"
      "               CASE WHEN R.RESULTADO_CLASSIFICACAO = 'NE' THEN 'Não Conforme' ELSE 'Conforme' END\n"
      "                 AS SITUACAO,\n"
      "               R.RESULTADO_CLASSIFICACAO,\n"
      CALHA_SQL_LOTE
      "               CASE WHEN :ID_LOTE_ABATE = 0 THEN '< Todos >' ELSE TO_CHAR(L.SEQUENCIA) END AS FILTROLOTE,\n"
      "               LI.DESCRICAO AS DESCRICAO_LINHA_PRODUCAO\n"
      CALHA_SQL_REGISTROS
      "           AND L.ID_LOTE_ABATE = DECODE(:ID_LOTE_ABATE, 0, L.ID_LOTE_ABATE, :ID_LOTE_ABATE)\n"
      "           AND (:FILTRARPROCEDENCIA = 0\n"
      "                OR DA.SIGLA IN (SELECT CI.CARACTER FROM VANTO.CLAUSULA_IN CI WHERE CI.CHAVE = 3))\n"
      "           /*MEDULA(I)*/AND I.CLASSIFICACAO_MEDULA BETWEEN :APTA AND :INAPTA/*MEDULA(F)*/\n"
      "           /*AND*/) B\n"
      " ORDER BY B.SEQUENCIA, B.SEQUENCIA_COLUNA, B.CLASSIFICACAO_MEDULA";

// The third R03: the situation by the record's result, the age, sex and
// breed checks by the record's anomaly rows of the document reasons
// ('I#D.I.A.', 'S#D.I.A.', 'R#D.I.A.') that disqualify for the lot's
// destination (read once per listed record, beside the DISTINCT rows).
inline constexpr char kCalhaSangria8894[]
    = "SELECT /*PRG#8894*/ B.*,\n"
      CALHA_SQL_TOTAIS
      "       CASE WHEN CK.IDADE = 1 THEN 'Não Conforme' ELSE 'Conforme' END AS SITUACAO_IDADE,\n"
      "       CASE WHEN CK.SEXO = 1 THEN 'Não Conforme' ELSE 'Conforme' END AS SITUACAO_SEXO,\n"
      "       CASE WHEN CK.RACA = 1 THEN 'Não Conforme' ELSE 'Conforme' END AS SITUACAO_RACA,\n"
      "       CASE :SITUACAO WHEN 0 THEN 'Conforme' WHEN 1 THEN 'Não Conforme' ELSE 'Todas' END AS SITUACAO_FILTRO,\n"
      "       CAST(:DATA_ABATE AS TIMESTAMP) AS P_DATA_ABATE, TRIM(SESSION_USER) AS USUARIO\n"
      "  FROM (SELECT DISTINCT\n"
      "               R.ID_REGISTRO_ABATE, R.SEQUENCIA_ABATE AS SEQUENCIA_COLUNA, R.NUMERO_BRINCO AS BRINCO,\n"
      "               CASE WHEN D.ID_DIA IS NULL THEN 'S/DIA' ELSE LTRIM(D.NUMERO_DIA, '0') END AS DIA,\n"
      "               CASE WHEN R.RESULTADO_CLASSIFICACAO = 'NE' THEN 'Não Conforme' ELSE 'Conforme' END\n"
      "                 AS SITUACAO,\n"
      "               VANTO_PEC_PKG_HISTORICO_ANOMALIA_TESTE.CONCATENA_ANOMALIAS(R.ID_REGISTRO_ABATE) AS ANOMALIAS,\n"
      CALHA_SQL_LOTE
      "               LI.DESCRICAO AS DESCRICAO_LINHA_PRODUCAO\n"
      CALHA_SQL_REGISTROS
      "        /*AND*/) B\n"
      "  LEFT JOIN LATERAL (\n"
      "       SELECT MAX(CASE WHEN H.MOTIVO_DESCLASSIFICACAO = 'I#D.I.A.' THEN 1 ELSE 0 END) AS IDADE,\n"
      "              MAX(CASE WHEN H.MOTIVO_DESCLASSIFICACAO = 'S#D.I.A.' THEN 1 ELSE 0 END) AS SEXO,\n"
      "              MAX(CASE WHEN H.MOTIVO_DESCLASSIFICACAO = 'R#D.I.A.' THEN 1 ELSE 0 END) AS RACA\n"
      "         FROM VANTO_PEC.HISTORICO_ANOMALIA H\n"
      "         JOIN VANTO_PEC.LOTE_ABATE LL ON LL.ID_LOTE_ABATE = B.ID_LOTE_ABATE\n"
      "         JOIN VANTO_PEC.DESTINO_ABATE_MOTIVO DM\n"
      "           ON DM.ID_DESTINO_ABATE = LL.ID_DESTINO_ABATE AND DM.MOTIVO_DESCLASSIFICACAO = H.MOTIVO_DESCLASSIFICACAO\n"
      "          AND DM.DESCLASSIFICA = 1\n"
      "        WHERE H.ID_REGISTRO_ABATE = B.ID_REGISTRO_ABATE\n"
      "          AND H.MOTIVO_DESCLASSIFICACAO IN ('I#D.I.A.', 'S#D.I.A.', 'R#D.I.A.')) CK ON TRUE\n"
      " ORDER BY B.SEQUENCIA, B.SEQUENCIA_COLUNA";

// The reasons of the listed records of each lot: their anomaly rows whose
// reason disqualifies for the lot's destination and is visible at the
// bleeding rail, and, for a record without such a row, the reason of its
// disqualified document (a reason of visibility 'P' or 'A' that
// disqualifies and is visible there); once per record and reason.
inline constexpr char kLegendaCalha[]
    = "SELECT /*PRG#8423*/ X.ID_LOTE_ABATE,\n"
      "       concat(COALESCE(PG_CATALOG.TO_CHAR(M.CODIGO, 'FM999999000'), M.SIGLA), ' - ', M.DESCRICAO) AS MOTIVO,\n"
      "       COUNT(*) AS TOTAL\n"
      "  FROM (SELECT R.ID_LOTE_ABATE, R.ID_REGISTRO_ABATE, H.MOTIVO_DESCLASSIFICACAO AS SIGLA\n"
      "          FROM VANTO_PEC.REGISTRO_ABATE R\n"
      "          JOIN VANTO_PEC.LOTE_ABATE L ON L.ID_LOTE_ABATE = R.ID_LOTE_ABATE\n"
      "          JOIN VANTO_PEC.HISTORICO_ANOMALIA H ON H.ID_REGISTRO_ABATE = R.ID_REGISTRO_ABATE\n"
      "          JOIN VANTO_PEC.MOTIVO_DESCLASSIFICACAO MH\n"
      "            ON MH.SIGLA = H.MOTIVO_DESCLASSIFICACAO AND MH.VISIB_CALHA = 1\n"
      "          JOIN VANTO_PEC.DESTINO_ABATE_MOTIVO DM\n"
      "            ON DM.ID_DESTINO_ABATE = L.ID_DESTINO_ABATE AND DM.MOTIVO_DESCLASSIFICACAO = H.MOTIVO_DESCLASSIFICACAO\n"
      "           AND DM.DESCLASSIFICA = 1\n"
      "         WHERE R.ID_REGISTRO_ABATE = ANY(:REGISTROS)\n"
      "        UNION\n"
      "        SELECT R.ID_LOTE_ABATE, R.ID_REGISTRO_ABATE, D.MOTIVO_DESCLASSIFICACAO\n"
      "          FROM VANTO_PEC.REGISTRO_ABATE R\n"
      "          JOIN VANTO_PEC.LOTE_ABATE L ON L.ID_LOTE_ABATE = R.ID_LOTE_ABATE\n"
      "          JOIN VANTO_PEC.DIA D ON D.ID_DIA = R.ID_DIA AND D.DESCLASSIFICADO = 1\n"
      "          JOIN VANTO_PEC.MOTIVO_DESCLASSIFICACAO MD\n"
      "            ON MD.SIGLA = D.MOTIVO_DESCLASSIFICACAO AND MD.VISIB_CALHA = 1 AND MD.VISIBILIDADE IN ('P', 'A')\n"
      "          JOIN VANTO_PEC.DESTINO_ABATE_MOTIVO DM\n"
      "            ON DM.ID_DESTINO_ABATE = L.ID_DESTINO_ABATE AND DM.MOTIVO_DESCLASSIFICACAO = D.MOTIVO_DESCLASSIFICACAO\n"
      "           AND DM.DESCLASSIFICA = 1\n"
      "         WHERE R.ID_REGISTRO_ABATE = ANY(:REGISTROS)\n"
      "           AND NOT EXISTS (SELECT 1\n"
      "                             FROM VANTO_PEC.HISTORICO_ANOMALIA H\n"
      "                             JOIN VANTO_PEC.MOTIVO_DESCLASSIFICACAO MH\n"
      "                               ON MH.SIGLA = H.MOTIVO_DESCLASSIFICACAO AND MH.VISIB_CALHA = 1\n"
      "                             JOIN VANTO_PEC.DESTINO_ABATE_MOTIVO DH\n"
      "                               ON DH.ID_DESTINO_ABATE = L.ID_DESTINO_ABATE\n"
      "                              AND DH.MOTIVO_DESCLASSIFICACAO = H.MOTIVO_DESCLASSIFICACAO AND DH.DESCLASSIFICA = 1\n"
      "                            WHERE H.ID_REGISTRO_ABATE = R.ID_REGISTRO_ABATE)) X\n"
      "  JOIN VANTO_PEC.MOTIVO_DESCLASSIFICACAO M ON M.SIGLA = X.SIGLA\n"
      " GROUP BY X.ID_LOTE_ABATE, M.CODIGO, M.SIGLA, M.DESCRICAO\n"
      " ORDER BY X.ID_LOTE_ABATE, M.CODIGO NULLS LAST, M.SIGLA";

// The corral readings of the date on the line (RELATORIO 0) and, to give
// every lot of the line's orders of the day its page, one hidden row per
// document of those lots never read (RELATORIO 1, its number in
// DOCUMENTO). Counts take the readings only.
inline constexpr char kCurral[]
    = "SELECT /*PRG#8422*/ C.*,\n"
      "       SUM(CASE WHEN C.RELATORIO = 0 AND C.SITUACAO = 'Conforme' THEN 1 ELSE 0 END)\n"
      "         OVER (PARTITION BY C.ID_LOTE_ABATE) AS TOTAL_CONFORME,\n"
      "       SUM(CASE WHEN C.RELATORIO = 0 AND C.SITUACAO = 'Não Conforme' THEN 1 ELSE 0 END)\n"
      "         OVER (PARTITION BY C.ID_LOTE_ABATE) AS TOTAL_NAO_CONFORME,\n"
      "       SUM(CASE WHEN C.RELATORIO = 0 THEN 1 ELSE 0 END) OVER (PARTITION BY C.ID_LOTE_ABATE) AS TOTAL,\n"
      "       SUM(CASE WHEN C.RELATORIO = 0 AND C.SITUACAO = 'Conforme' THEN 1 ELSE 0 END) OVER ()\n"
      "         AS TOTAL_GERAL_CONFORME,\n"
      "       SUM(CASE WHEN C.RELATORIO = 0 AND C.SITUACAO = 'Não Conforme' THEN 1 ELSE 0 END) OVER ()\n"
      "         AS TOTAL_GERAL_NAO_CONFORME,\n"
      "       SUM(CASE WHEN C.RELATORIO = 0 THEN 1 ELSE 0 END) OVER () AS TOTAL_GERAL,\n"
      "       CAST(:DATA_ABATE AS TIMESTAMP) AS P_DATA_ABATE, TRIM(SESSION_USER) AS USUARIO\n"
      "  FROM (SELECT DISTINCT\n"
      "               RC.ID_REGISTRO_CURRAL, RC.SEQUENCIA AS SEQUENCIA_CURRAL,\n"
      "               VANTO_PEC_PKG_LOTE_ABATE.CURRAIS(L.ID_LOTE_ABATE) AS CURRAL,\n"
      "               CASE WHEN D.ID_DIA IS NULL THEN RC.NUMERO_BRINCO ELSE LTRIM(D.NUMERO_DIA, '0') END AS BRINCO,\n"
      "               COALESCE(D.NUMERO_DIA, 'S/DIA') AS DIA,\n"
      "               COALESCE(I.DESCRICAO, 'Não Informada') AS DESCRICAO_IDADE,\n"
      "               CASE WHEN RC.SEXO = 'M' THEN 'Macho' ELSE 'Fêmea' END AS DESCRICAO_SEXO,\n"
      "               RA.DESCRICAO AS DESCRICAO_RACA,\n"
      "               CASE WHEN RC.RESULTADO_CLASSIFICACAO = 'NC' THEN 'Não Conforme' ELSE 'Conforme' END AS SITUACAO,\n"
      "               VANTO_PEC_PKG_HISTORICO_ANOMALIA_CURRAL.ANOMALIAS_CURRAL(RC.ID_REGISTRO_CURRAL)\n"
      "                 AS ANOMALIAS_CURRAL,\n"
      CALHA_SQL_LOTE
      "               0 AS RELATORIO, CAST(NULL AS VARCHAR) AS DOCUMENTO\n"
      "          FROM VANTO_PEC.REGISTRO_CURRAL RC\n"
      "          JOIN VANTO_PEC.LOTE_ABATE L ON L.ID_LOTE_ABATE = RC.ID_LOTE_ABATE\n"
      "          JOIN VANTO_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO\n"
      "          LEFT JOIN VANTO_PEC.IDADE I ON I.ID_IDADE = RC.ID_IDADE\n"
      "          LEFT JOIN VANTO_PEC.RACA RA ON RA.ID_RACA = RC.ID_RACA\n"
      "          LEFT JOIN VANTO_PEC.DIA D ON D.ID_DIA = RC.ID_DIA\n"
      "          LEFT JOIN VANTO_PEC.DESTINO_ABATE DA ON DA.ID_DESTINO_ABATE = L.ID_DESTINO_ABATE\n"
      "         WHERE RC.DATA_LEITURA >= CAST(:DATA_ABATE AS TIMESTAMP)\n"
      "           AND RC.DATA_LEITURA < CAST(:DATA_ABATE AS TIMESTAMP) + INTERVAL '1 day'\n"
      "           AND O.ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO\n"
      "        UNION ALL\n"
      "        SELECT DISTINCT\n"
      "               CAST(NULL AS NUMERIC), CAST(NULL AS NUMERIC), CAST(NULL AS VARCHAR), CAST(NULL AS VARCHAR),\n"
      "               CAST(NULL AS VARCHAR), CAST(NULL AS VARCHAR), CAST(NULL AS VARCHAR), CAST(NULL AS VARCHAR),\n"
      "               CAST(NULL AS VARCHAR), CAST(NULL AS VARCHAR),\n"
      CALHA_SQL_LOTE
      "               1, LTRIM(D.NUMERO_DIA, '0')\n"
      "          FROM VANTO_PEC.ORDEM_COMPRA_GADO O\n"
      "          JOIN VANTO_PEC.RECEBIMENTO_GADO RG ON RG.ID_ORDEM_COMPRA_GADO = O.ID_ORDEM_COMPRA_GADO\n"
      "          JOIN VANTO_PEC.ITEM_RECEBIMENTO_GADO IR ON IR.ID_RECEBIMENTO_GADO = RG.ID_RECEBIMENTO_GADO\n"
      "          JOIN VANTO_PEC.LOTE_ABATE_CURRAL LC ON LC.ID_ITEM_RECEBIMENTO_GADO = IR.ID_ITEM_RECEBIMENTO_GADO\n"
      "          JOIN VANTO_PEC.LOTE_ABATE L ON L.ID_LOTE_ABATE = LC.ID_LOTE_ABATE\n"
      "          JOIN VANTO_PEC.GTA G ON G.ID_GTA = IR.ID_GTA\n"
      "          JOIN VANTO_PEC.DIA D ON D.ID_GTA = G.ID_GTA\n"
      "          LEFT JOIN VANTO_PEC.DESTINO_ABATE DA ON DA.ID_DESTINO_ABATE = L.ID_DESTINO_ABATE\n"
      "         WHERE L.DATA >= CAST(:DATA_ABATE AS TIMESTAMP)\n"
      "           AND L.DATA < CAST(:DATA_ABATE AS TIMESTAMP) + INTERVAL '1 day'\n"
      "           AND O.ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO\n"
      "           AND NOT EXISTS (SELECT 1 FROM VANTO_PEC.REGISTRO_CURRAL X WHERE X.ID_DIA = D.ID_DIA)) C\n"
      " ORDER BY C.ID_LOTE_ABATE, C.SEQUENCIA, C.RELATORIO, C.SEQUENCIA_CURRAL, C.DOCUMENTO";

// The reasons of the listed readings of each lot: their corral findings and
// the reason of a disqualified document, once per reading and reason.
inline constexpr char kLegendaCurral[]
    = "SELECT /*PRG#8422*/ X.ID_LOTE_ABATE,\n"
      "       concat(COALESCE(PG_CATALOG.TO_CHAR(M.CODIGO, 'FM999999000'), M.SIGLA), ' - ', M.DESCRICAO) AS MOTIVO,\n"
      "       COUNT(*) AS TOTAL\n"
      "  FROM (SELECT RC.ID_LOTE_ABATE, RC.ID_REGISTRO_CURRAL, H.MOTIVO_DESCLASSIFICACAO AS SIGLA\n"
      "          FROM VANTO_PEC.REGISTRO_CURRAL RC\n"
      "          JOIN VANTO_PEC.HISTORICO_ANOMALIA_CURRAL H ON H.ID_REGISTRO_CURRAL = RC.ID_REGISTRO_CURRAL\n"
      "         WHERE RC.ID_REGISTRO_CURRAL = ANY(:LEITURAS)\n"
      "        UNION\n"
      "        SELECT RC.ID_LOTE_ABATE, RC.ID_REGISTRO_CURRAL, D.MOTIVO_DESCLASSIFICACAO\n"
      "          FROM VANTO_PEC.REGISTRO_CURRAL RC\n"
      "          JOIN VANTO_PEC.DIA D ON D.ID_DIA = RC.ID_DIA AND D.DESCLASSIFICADO = 1\n"
      "         WHERE RC.ID_REGISTRO_CURRAL = ANY(:LEITURAS)) X\n"
      "  JOIN VANTO_PEC.MOTIVO_DESCLASSIFICACAO M ON M.SIGLA = X.SIGLA\n"
      " GROUP BY X.ID_LOTE_ABATE, M.CODIGO, M.SIGLA, M.DESCRICAO\n"
      " ORDER BY X.ID_LOTE_ABATE, M.CODIGO NULLS LAST, M.SIGLA";

// R23: the records of the date on the line, the dentition-age reason
// ('I#D.I.A.') deciding the situation; with :LISTARIDADESCONFERIDAS = 1
// only the records whose band at control point 1 is recorded and differs.
inline constexpr char kCronologia[]
    = "SELECT B.*,\n"
      CALHA_SQL_TOTAIS
      "       CAST(:DATA_ABATE AS TIMESTAMP) AS P_DATA_ABATE, TRIM(SESSION_USER) AS USUARIO\n"
      "  FROM (SELECT DISTINCT\n"
      "               R.ID_REGISTRO_ABATE, R.SEQUENCIA_ABATE AS SEQUENCIA_COLUNA, R.NUMERO_BRINCO AS BRINCO,\n"
      "               CASE WHEN D.ID_DIA IS NULL THEN 'S/DIA' ELSE LTRIM(D.NUMERO_DIA, '0') END AS DIA,\n"
      "               CASE WHEN D.ID_DIA IS NULL THEN 'S/DIA' ELSE concat(D.IDADE_MESES, ' Meses') END AS IDADE_MESES_DIA,\n"
      "               COALESCE(I1.DESCRICAO, I.DESCRICAO) AS IDADE_PONTO1, I.DESCRICAO AS IDADE,\n"
      "               CASE WHEN R.SEXO = 'F' THEN 'FEMEA' ELSE 'MACHO' END AS SITUACAO_SEXO,\n"
      "               RA.DESCRICAO AS SITUACAO_RACA,\n"
      "               CASE WHEN ANOMALIAS.CODIGO IS NULL THEN NULL\n"
      "                    ELSE concat(ANOMALIAS.CODIGO, ' - ', ANOMALIAS.DESCRICAO) END AS ANOMALIAS,\n"
      "               CASE WHEN ANOMALIAS.CODIGO IS NULL THEN 'Conforme' ELSE 'Não Conforme' END AS SITUACAO,\n"
      CALHA_SQL_LOTE
      "               LI.DESCRICAO AS DESCRICAO_LINHA_PRODUCAO\n"
      "          FROM VANTO_PEC.REGISTRO_ABATE R\n"
      "          JOIN VANTO_PEC.IDADE I ON I.ID_IDADE = R.ID_IDADE\n"
      "          LEFT JOIN VANTO_PEC.IDADE I1 ON I1.ID_IDADE = R.ID_IDADE_PONTO1\n"
      "          LEFT JOIN VANTO_PEC.RACA RA ON RA.ID_RACA = R.ID_RACA\n"
      "          JOIN VANTO_PEC.LOTE_ABATE L ON L.ID_LOTE_ABATE = R.ID_LOTE_ABATE\n"
      "          JOIN VANTO_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO\n"
      "          JOIN VANTO_PCP.LINHA_PRODUCAO LI ON LI.ID_LINHA_PRODUCAO = O.ID_LINHA_PRODUCAO\n"
      "          LEFT JOIN VANTO_PEC.DIA D ON D.ID_DIA = R.ID_DIA\n"
      "          LEFT JOIN VANTO_PEC.DESTINO_ABATE DA ON DA.ID_DESTINO_ABATE = L.ID_DESTINO_ABATE\n"
      "          LEFT JOIN (SELECT DISTINCT H.ID_REGISTRO_ABATE, M.CODIGO, M.DESCRICAO\n"
      "                       FROM VANTO_PEC.HISTORICO_ANOMALIA H\n"
      "                       JOIN VANTO_PEC.MOTIVO_DESCLASSIFICACAO M ON M.SIGLA = H.MOTIVO_DESCLASSIFICACAO\n"
      "                      WHERE H.MOTIVO_DESCLASSIFICACAO = 'I#D.I.A.') ANOMALIAS\n"
      "            ON ANOMALIAS.ID_REGISTRO_ABATE = R.ID_REGISTRO_ABATE\n"
      "         WHERE R.DATA_ABATE >= CAST(:DATA_ABATE AS TIMESTAMP)\n"
      "           AND R.DATA_ABATE < CAST(:DATA_ABATE AS TIMESTAMP) + INTERVAL '1 day'\n"
      "           AND O.ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO\n"
      "           AND (:LISTARIDADESCONFERIDAS = 0\n"
      "                OR (R.ID_IDADE_PONTO1 IS NOT NULL AND R.ID_IDADE_PONTO1 <> R.ID_IDADE))\n"
      "           /*AND*/) B\n"
      " ORDER BY B.SEQUENCIA, B.SEQUENCIA_COLUNA";

// R214: the weighed records of the date on the line with quality,
// typification and species (a weighing without one of them is not
// listed); the weight is both weights, a missing one 0; the habilitation
// is the one given at final classification, else the lot's. The seven
// summaries group these rows in memory.
inline constexpr char kCaracteristicas[]
    = "SELECT R.SEQUENCIA_ABATE, E.DESCRICAO AS ESPECIE, RA.DESCRICAO AS RACA, Q.DESCRICAO AS QUALIDADE,\n"
      "       T.DESCRICAO AS TIPIFICACAO, I.DESCRICAO AS IDADE,\n"
      "       PG_CATALOG.TO_CHAR(CP.DATA_PESAGEM, 'HH24:MI:SS') AS HORARIO_REGISTRO,\n"
      "       DA.SIGLA AS HABILITACAO, COALESCE(CP.PESO1, 0) + COALESCE(CP.PESO2, 0) AS PESO_CARCACA,\n"
      "       CA.DESCRICAO AS CAMARA,\n"
      "       CASE WHEN :ID_LOTE_ABATE = 0 THEN '< Todos >' ELSE TO_CHAR(L.SEQUENCIA) END AS FILTROLOTE,\n"
      "       LI.DESCRICAO AS DESCRICAO_LINHA_PRODUCAO, CAST(:DATA_ABATE AS TIMESTAMP) AS P_DATA_ABATE,\n"
      "       TRIM(SESSION_USER) AS USUARIO\n"
      "  FROM VANTO_PEC.REGISTRO_ABATE R\n"
      "  JOIN VANTO_PEC.CARCACA_PESAGEM CP ON CP.ID_CARCACA_PESAGEM = R.ID_CARCACA_PESAGEM\n"
      "  JOIN VANTO_PEC.QUALIDADE_CARCACA Q ON Q.ID_QUALIDADE_CARCACA = CP.ID_QUALIDADE_CARCACA\n"
      "  JOIN VANTO_PEC.TIPIFICACAO_CARCACA T ON T.ID_TIPIFICACAO_CARCACA = CP.ID_TIPIFICACAO_CARCACA\n"
      "  JOIN VANTO_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = CP.ID_ESPECIE_GADO\n"
      "  JOIN VANTO_PEC.IDADE I ON I.ID_IDADE = R.ID_IDADE\n"
      "  LEFT JOIN VANTO_PEC.RACA RA ON RA.ID_RACA = R.ID_RACA\n"
      "  JOIN VANTO_PEC.LOTE_ABATE L ON L.ID_LOTE_ABATE = R.ID_LOTE_ABATE\n"
      "  JOIN VANTO_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO\n"
      "  JOIN VANTO_PCP.LINHA_PRODUCAO LI ON LI.ID_LINHA_PRODUCAO = O.ID_LINHA_PRODUCAO\n"
      "  JOIN VANTO_FIS.EMPRESA EM ON EM.CODIGO_EMPRESA = O.CODIGO_EMPRESA\n"
      "  JOIN VANTO_PEC.DESTINO_ABATE DA ON DA.ID_DESTINO_ABATE = NVL(R.PROCEDENCIA_CLASSFINAL, L.ID_DESTINO_ABATE)\n"
      "  LEFT JOIN VANTO_MAT.ENDERECO_ALMOXARIFADO EA ON EA.ID_ENDERECO_ALMOXARIFADO = CP.ID_ENDERECO_ALMOXARIFADO\n"
      "  LEFT JOIN VANTO_MAT.CAMARA CA ON CA.ID_CAMARA = EA.ID_CAMARA\n"
      " WHERE R.DATA_ABATE >= CAST(:DATA_ABATE AS TIMESTAMP)\n"
      "   AND R.DATA_ABATE < CAST(:DATA_ABATE AS TIMESTAMP) + INTERVAL '1 day'\n"
      "   AND O.ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO\n"
      "   AND L.ID_LOTE_ABATE = DECODE(:ID_LOTE_ABATE, 0, L.ID_LOTE_ABATE, :ID_LOTE_ABATE)\n"
      "   AND (:FILTRARPROCEDENCIA = 0\n"
      "        OR DA.SIGLA IN (SELECT CI.CARACTER FROM VANTO.CLAUSULA_IN CI WHERE CI.CHAVE = 3))\n"
      " ORDER BY R.DATA_ABATE, R.SEQUENCIA_ABATE";

#undef CALHA_SQL_TOTAIS
#undef CALHA_SQL_LOTE
#undef CALHA_SQL_REGISTROS

} // namespace pistagem::reports::bleeding_rail::sql
// clang-format on
