#pragma once
// Statements of the pH check maps (the first forms of R10): per chamber
// opening of the line (:ID_LINHA_PRODUCAO) and slaughter date
// (:DATA_ABATE), its half carcasses with their status, the status totals
// and the habilitations met. Each form gives its status (STATUS, STATUS1)
// and the value its situation (:SITUACAO: 0 "EX", 1 not "EX", 2 all)
// tests (BASE); the items of every opening of a request come in one
// statement, bound to the openings' ids (:IDS_ABERTURA).

// clang-format off
#define R10C_MEIAS(STATUS, STATUS1, BASE, CAMARA) \
    " SELECT H.ID_HISTORICO_ABERTURA_CAMARA, H.ID_CAMARA, I.ID_HIST_ABERTURA_CAMARA_ITEM, I.ID_REGISTRO_ABATE," \
    "        I.BANDA AS NUMERO_BANDA, L.SEQUENCIA AS LOTE, R.SEQUENCIA_ABATE AS SEQUENCIAL," \
    "        concat(R.SEQUENCIA_ABATE, '-', CASE WHEN I.BANDA = 1 THEN 'A' ELSE 'B' END) AS SEQUENCIA," \
    "        DL.CLASSIFICACAO_PISTAGEM, NVL(D.NUMERO_DIA, R.NUMERO_BRINCO) AS NUMERO_DIA, I.VALOR_PH," \
    "        I.ID_DESTINO_ABATE, " STATUS " AS STATUS, " STATUS1 " AS STATUS1, " BASE " AS BASE" \
    "   FROM VANTO_PEC.HISTORICO_ABERTURA_CAMARA H" \
    "   JOIN VANTO_MAT.CAMARA C ON C.ID_CAMARA = H.ID_CAMARA" \
    "   JOIN VANTO_PEC.HISTORICO_ABERTURA_CAMARA_ITEM I" \
    "     ON I.ID_HISTORICO_ABERTURA_CAMARA = H.ID_HISTORICO_ABERTURA_CAMARA" \
    "   JOIN VANTO_PEC.REGISTRO_ABATE R ON R.ID_REGISTRO_ABATE = I.ID_REGISTRO_ABATE" \
    "   JOIN VANTO_PEC.LOTE_ABATE L ON L.ID_LOTE_ABATE = R.ID_LOTE_ABATE" \
    "   LEFT JOIN VANTO_PEC.DESTINO_ABATE DL ON DL.ID_DESTINO_ABATE = L.ID_DESTINO_ABATE" \
    "   LEFT JOIN VANTO_PEC.DIA D ON D.ID_DIA = R.ID_DIA" \
    "   LEFT JOIN VANTO_PEC.TIPIFICACAO_GADO T ON T.ID_TIPIFICACAO_GADO = R.ID_TIPIFICACAO" \
    "  WHERE H.ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO" \
    "    AND H.DATA_ABATE = :DATA_ABATE" CAMARA

// The situation's test on a derivation's BASE.
#define R10C_SITUACAO(M) \
    " (:SITUACAO = 2 OR (:SITUACAO = 0 AND " M ".BASE = 'EX') OR (:SITUACAO = 1 AND " M ".BASE <> 'EX'))"

#define R10C_CAMARA_ATIVA " AND C.ATIVO = 1 AND C.TIPO_CAMARA = 'C'"

// The openings holding an item that passes the situation, by chamber
// description. TOTAL_MEIAS_CAMARA: every item of the openings of the line
// and date with the chamber's description, whatever the situation.
#define R10C_RELATORIO(MEIAS) \
    "SELECT /*PRG#8464*/ H.ID_HISTORICO_ABERTURA_CAMARA, H.ID_CAMARA, H.DATA_ABATE," \
    "       H.DATA_FECHAMENTO_CAMARA, H.DATA_ABERTURA_CAMARA, H.DATA_INICIO_COLETA, H.DATA_FIM_COLETA, H.MATURACAO," \
    "       concat(C.NUMERO_CAMARA, ' - ', C.DESCRICAO) AS DESCRICAO_CAMARA," \
    "       concat(LP.ID_LINHA_PRODUCAO, ' - ', LP.DESCRICAO) AS DESCRICAO_LINHA," \
    "       CASE WHEN NVL(X.HORAS, 0) = 0 THEN NULL" \
    "            ELSE concat(PG_CATALOG.TO_CHAR(TRUNC(X.HORAS), 'FM999990'), ':'," \
    "                        LPAD(PG_CATALOG.TO_CHAR(ROUND((X.HORAS - TRUNC(X.HORAS)) * 60), 'FM00'), 2, '0'))" \
    "       END AS TOTAL_HORAS," \
    "       CASE WHEN H.MATURACAO = 1 THEN 'MATURAÇÃO' ELSE 'SEM MATURAÇÃO' END AS DESC_MATURACA," \
    "       CASE :SITUACAO WHEN 0 THEN 'Conforme' WHEN 1 THEN 'Não Conforme' ELSE 'Todas' END AS SITUACAO_FILTRO," \
    "       SUM(N.ITENS) OVER (PARTITION BY concat(C.NUMERO_CAMARA, ' - ', C.DESCRICAO)) AS TOTAL_MEIAS_CAMARA," \
    "       PA.OBSERVACAO_CHECAGEM_PH" \
    "  FROM VANTO_PEC.HISTORICO_ABERTURA_CAMARA H" \
    "  JOIN VANTO_MAT.CAMARA C ON C.ID_CAMARA = H.ID_CAMARA" \
    "  JOIN VANTO_PCP.LINHA_PRODUCAO LP ON LP.ID_LINHA_PRODUCAO = H.ID_LINHA_PRODUCAO" \
    "  LEFT JOIN VANTO_PEC.PARAMETROS PA ON PA.CODIGO_EMPRESA = LP.CODIGO_EMPRESA" \
    "  JOIN (SELECT MM.ID_HISTORICO_ABERTURA_CAMARA, COUNT(*) AS ITENS," \
    "               COUNT(*) FILTER (WHERE" R10C_SITUACAO("MM") ") AS PASSAM" \
    "          FROM (" MEIAS ") MM" \
    "         GROUP BY MM.ID_HISTORICO_ABERTURA_CAMARA) N" \
    "    ON N.ID_HISTORICO_ABERTURA_CAMARA = H.ID_HISTORICO_ABERTURA_CAMARA" \
    "  CROSS JOIN LATERAL (SELECT VANTO.HORAS(VANTO.DIFERENCA_DATA_HORA(H.DATA_ABERTURA_CAMARA," \
    "                                                                H.DATA_FECHAMENTO_CAMARA)) AS HORAS) X" \
    " WHERE N.PASSAM > 0" \
    " ORDER BY DESCRICAO_CAMARA, H.ID_HISTORICO_ABERTURA_CAMARA"

// The items of the request's openings that pass the situation, by lot,
// sequence and band.
#define R10C_ITENS(MEIAS) \
    "SELECT /*PRG#8464*/ M.ID_HISTORICO_ABERTURA_CAMARA, M.LOTE, M.SEQUENCIA, M.CLASSIFICACAO_PISTAGEM," \
    "       M.NUMERO_DIA, M.VALOR_PH, M.STATUS, M.STATUS1, M.ID_DESTINO_ABATE" \
    "  FROM (" MEIAS ") M" \
    " WHERE M.ID_HISTORICO_ABERTURA_CAMARA = ANY(:IDS_ABERTURA)" \
    "   AND" R10C_SITUACAO("M") \
    " ORDER BY M.ID_HISTORICO_ABERTURA_CAMARA, M.LOTE, M.SEQUENCIAL, M.NUMERO_BANDA"

// The totals of the request's openings per status, whatever the
// situation: the distinct half carcasses (carcasses, halved, where asked).
#define R10C_TOTAIS(MEIAS) \
    "SELECT /*PRG#8464*/ M.ID_HISTORICO_ABERTURA_CAMARA, M.STATUS," \
    "       COUNT(DISTINCT concat(M.ID_REGISTRO_ABATE, '-', M.NUMERO_BANDA))::NUMERIC / :DIVISOR AS QUANTIDADE," \
    "       CASE WHEN MIN(M.STATUS1) = 'EX' THEN 'Número de Carcaças Aprovadas:'" \
    "            ELSE 'Número de Carcaças Reprovadas:' END AS SITUACAO" \
    "  FROM (" MEIAS ") M" \
    " WHERE M.ID_HISTORICO_ABERTURA_CAMARA = ANY(:IDS_ABERTURA)" \
    " GROUP BY M.ID_HISTORICO_ABERTURA_CAMARA, M.STATUS" \
    " ORDER BY M.ID_HISTORICO_ABERTURA_CAMARA, M.STATUS"

// The first version's status: the item's own result, or the one its pH
// gives for the chosen export destination (:ID_DESTINO_ABATE, 0: none).
#define R10C_STATUS_DESTINO \
    "CASE WHEN :ID_DESTINO_ABATE = 0 THEN I.RESULTADO_CLASSIFICACAO" \
    "     ELSE VANTO_PEC.RESULTADO_CLASSIFICACAO_PH(I.ID_HIST_ABERTURA_CAMARA_ITEM, :ID_DESTINO_ABATE) END"
#define R10C_MEIAS_DESTINO \
    R10C_MEIAS(R10C_STATUS_DESTINO, R10C_STATUS_DESTINO, R10C_STATUS_DESTINO, R10C_CAMARA_ATIVA)

// The customer variant's status: the item's result where its pH judged it
// (none for a record found not conforming), then the destinations ("_"
// for their commas).
#define R10C_STATUS1_CLIENTE \
    "CASE WHEN R.RESULTADO_CLASSIFICACAO = 'NE' THEN NULL" \
    "     WHEN I.DESCLASSIFICADO_PH = 1 AND I.VALOR_PH IS NOT NULL THEN I.RESULTADO_CLASSIFICACAO" \
    "     WHEN I.DESCLASSIFICADO_PH = 0 AND I.VALOR_PH IS NOT NULL THEN 'EX'" \
    "     ELSE I.RESULTADO_CLASSIFICACAO END"
#define R10C_STATUS2_CLIENTE \
    "REPLACE(SUBSTR(CASE WHEN T.GRAXARIA = 1 THEN T.MOTIVO_DESCLASSIFICACAO" \
    "                    ELSE VANTO_PEC_PKG_DESTINO_ABATE.CONCATENA_DESTINO(R.ID_REGISTRO_ABATE) END, 1, 100), ',', '_')"
#define R10C_MEIAS_CLIENTE \
    R10C_MEIAS("CASE WHEN (" R10C_STATUS1_CLIENTE ") IS NULL THEN " R10C_STATUS2_CLIENTE \
               "     ELSE concat(" R10C_STATUS1_CLIENTE ", '_', " R10C_STATUS2_CLIENTE ") END", \
               R10C_STATUS1_CLIENTE, "R.RESULTADO_CLASSIFICACAO", "")

// Version 2: the item's own result.
#define R10C_MEIAS_RESULTADO \
    R10C_MEIAS("I.RESULTADO_CLASSIFICACAO", "I.RESULTADO_CLASSIFICACAO", "R.RESULTADO_CLASSIFICACAO", \
               R10C_CAMARA_ATIVA)

namespace pistagem::reports::ph_check::sql {

inline constexpr char kRelatorioDestino[] = R10C_RELATORIO(R10C_MEIAS_DESTINO);
inline constexpr char kItensDestino[] = R10C_ITENS(R10C_MEIAS_DESTINO);
inline constexpr char kTotaisDestino[] = R10C_TOTAIS(R10C_MEIAS_DESTINO);
inline constexpr char kRelatorioCliente[] = R10C_RELATORIO(R10C_MEIAS_CLIENTE);
inline constexpr char kItensCliente[] = R10C_ITENS(R10C_MEIAS_CLIENTE);
inline constexpr char kTotaisCliente[] = R10C_TOTAIS(R10C_MEIAS_CLIENTE);
inline constexpr char kRelatorioResultado[] = R10C_RELATORIO(R10C_MEIAS_RESULTADO);
inline constexpr char kItensResultado[] = R10C_ITENS(R10C_MEIAS_RESULTADO);
inline constexpr char kTotaisResultado[] = R10C_TOTAIS(R10C_MEIAS_RESULTADO);

// The accepted pH ranges of the habilitations of each opening's items that
// have a traceability class, the numbers in the database's default text
// form with the session's decimal comma ("5,40").
inline constexpr char kLegenda[]
    = "SELECT /*PRG#8464*/ DISTINCT H.ID_HISTORICO_ABERTURA_CAMARA, DA.CLASSIFICACAO_PISTAGEM,"
      "       concat(DA.CLASSIFICACAO_PISTAGEM, ' - ', DA.DESCRICAO) AS DESCRICAO,"
      "       CASE WHEN X.MINIMO IS NOT NULL AND X.LIMITE IS NOT NULL"
      "            THEN concat('>= ', VANTO.TEXTO_NUMERO(X.MINIMO), ' E <= ', VANTO.TEXTO_NUMERO(X.LIMITE))"
      "            WHEN X.MINIMO IS NOT NULL THEN concat('>= ', VANTO.TEXTO_NUMERO(X.MINIMO))"
      "            WHEN X.LIMITE IS NOT NULL THEN concat('<= ', VANTO.TEXTO_NUMERO(X.LIMITE))"
      "       END AS PH,"
      "       CASE WHEN H.MATURACAO = 1 THEN 'pH Aceito Maturacao' ELSE 'pH Aceito' END AS DESCRICAO_PH"
      "  FROM VANTO_PEC.HISTORICO_ABERTURA_CAMARA H"
      "  JOIN VANTO_PEC.HISTORICO_ABERTURA_CAMARA_ITEM HA"
      "    ON HA.ID_HISTORICO_ABERTURA_CAMARA = H.ID_HISTORICO_ABERTURA_CAMARA"
      "  JOIN VANTO_PEC.DESTINO_ABATE DA ON DA.ID_DESTINO_ABATE = HA.ID_DESTINO_ABATE"
      "  CROSS JOIN LATERAL (SELECT CASE WHEN NVL(H.MATURACAO, 0) = 0 THEN DA.MINIMO_PH"
      "                                  ELSE DA.MINIMO_PH_MATURADO END AS MINIMO,"
      "                             CASE WHEN NVL(H.MATURACAO, 0) = 0 THEN DA.LIMITE_PH"
      "                                  ELSE DA.LIMITE_PH_MATURADO END AS LIMITE) X"
      " WHERE H.ID_HISTORICO_ABERTURA_CAMARA = ANY(:IDS_ABERTURA)"
      "   AND DA.CLASSIFICACAO_PISTAGEM IS NOT NULL"
      " ORDER BY H.ID_HISTORICO_ABERTURA_CAMARA, DA.CLASSIFICACAO_PISTAGEM, DESCRICAO";

// The export destinations the first version judges for.
inline constexpr char kDestinos[]
    = "SELECT /*PRG#8464*/ D.ID_DESTINO_ABATE, D.DESCRICAO FROM VANTO_PEC.DESTINO_ABATE D"
      " WHERE D.TIPO_DESTINO = 'D' ORDER BY D.DESCRICAO";

} // namespace pistagem::reports::ph_check::sql
// clang-format on
