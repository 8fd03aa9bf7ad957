#pragma once
// Statements of the chilling-chamber map (R08).
//
// Every statement takes the chosen line (:ID_LINHA_PRODUCAO), the slaughter
// date (:DATA_ABATE) and the two filter flags (:FILTRARPROCEDENCIA,
// :FILTRARLOTE); the chosen chambers, habilitations and lots are read from
// the temporary keys 1, 3 and 4, the legends' codes from keys 5, 6 and 7.
//
// A slaughter record is one line (band 'AB') or, when its company counts by
// half (UTILIZA_DESCLASSIFICACAO_BANDA = 1), two lines 'A' and 'B', each
// with its own address (hence chamber), destination and typification. A
// line is "Carcaças não Conforme" when a finding 'NR' or 'NE' of its own
// band value was recorded at a control point before the pH point (order
// below 7; a point missing from the view counts as 0).

// The statements keep the lines they are written in.
// clang-format off
// One row per slaughter record and band of the line and date, with its
// chamber, after the habilitation and lot filters.
#define R08_MEIAS \
    " SELECT R.ID_REGISTRO_ABATE, R.SEQUENCIA_ABATE, R.NUMERO_BRINCO, R.ID_DIA, R.RESULTADO_CLASSIFICACAO," \
    "        R.MOTIVO_DESCLASSIFICACAO, L.SEQUENCIA AS SEQ_LOTE, L.DATA AS DATA_LOTE, O.CODIGO_EMPRESA, B.BANDA," \
    "        E.ID_CAMARA, DA.ID_DESTINO_ABATE, DA.SIGLA, B.ID_TIPIFICACAO, R.ID_CARCACA_PESAGEM" \
    "   FROM VANTO_PCP.LINHA_PRODUCAO LP" \
    "   JOIN VANTO_PEC.ORDEM_COMPRA_GADO O ON O.ID_LINHA_PRODUCAO = LP.ID_LINHA_PRODUCAO" \
    "                                     AND O.CODIGO_EMPRESA = LP.CODIGO_EMPRESA" \
    "   JOIN VANTO_PEC.LOTE_ABATE L ON L.ID_ORDEM_COMPRA_GADO = O.ID_ORDEM_COMPRA_GADO" \
    "   JOIN VANTO_PEC.REGISTRO_ABATE R ON R.ID_LOTE_ABATE = L.ID_LOTE_ABATE AND R.CODIGO_EMPRESA = LP.CODIGO_EMPRESA" \
    "   LEFT JOIN VANTO_PEC.PARAMETROS PR ON PR.CODIGO_EMPRESA = O.CODIGO_EMPRESA" \
    "   CROSS JOIN LATERAL (" \
    "     SELECT CASE WHEN NVL(PR.UTILIZA_DESCLASSIFICACAO_BANDA, 0) = 1 THEN 'A' ELSE 'AB' END AS BANDA," \
    "            R.ID_ENDERECO_ALMOXARIFADO AS ID_ENDERECO," \
    "            NVL(R.PROCEDENCIA_CAMARA, NVL(R.PROCEDENCIA_CLASSFINAL, L.ID_DESTINO_ABATE)) AS ID_DESTINO," \
    "            R.ID_TIPIFICACAO" \
    "     UNION ALL" \
    "     SELECT 'B', NVL(R.ID_ENDERECO_ALMOXARIFADO_B, R.ID_ENDERECO_ALMOXARIFADO)," \
    "            NVL(R.PROCEDENCIA_CAMARA_B, NVL(R.PROCEDENCIA_CLASSFINAL_B, L.ID_DESTINO_ABATE)), R.ID_TIPIFICACAO_B" \
    "      WHERE NVL(PR.UTILIZA_DESCLASSIFICACAO_BANDA, 0) = 1) B" \
    "   JOIN VANTO_MAT.ENDERECO_ALMOXARIFADO E ON E.ID_ENDERECO_ALMOXARIFADO = B.ID_ENDERECO" \
    "   JOIN VANTO_PEC.DESTINO_ABATE DA ON DA.ID_DESTINO_ABATE = B.ID_DESTINO" \
    "  WHERE LP.ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO" \
    "    AND R.DATA_ABATE = :DATA_ABATE" \
    "    AND (:FILTRARPROCEDENCIA = 0" \
    "         OR DA.SIGLA IN (SELECT CI.CARACTER FROM VANTO.CLAUSULA_IN CI WHERE CI.CHAVE = 3))" \
    "    AND (:FILTRARLOTE = 0" \
    "         OR L.SEQUENCIA IN (SELECT CI.NUMERO FROM VANTO.CLAUSULA_IN CI WHERE CI.CHAVE = 4))"

// The chamber must be an active chilling chamber, among the chosen ones
// (key 1) when any was chosen.
#define R08_CAMARA_ESCOLHIDA \
    " C.ATIVO = 1 AND C.TIPO_CAMARA = 'C'" \
    " AND (NOT EXISTS (SELECT 1 FROM VANTO.CLAUSULA_IN CI WHERE CI.CHAVE = 1)" \
    "      OR C.CODIGO_CAMARA IN (SELECT CI.NUMERO FROM VANTO.CLAUSULA_IN CI WHERE CI.CHAVE = 1))"

// Each line with what the map prints of it.
#define R08_LINHAS \
    " SELECT M.*," \
    "        CASE WHEN EXISTS (SELECT 1 FROM VANTO_PEC.HISTORICO_ANOMALIA HA" \
    "                            LEFT JOIN VANTO_PEC.V_DESCRICAO_PONTO_CONTROLE V" \
    "                              ON V.PONTO_CONTROLE = HA.PONTO_CONTROLE" \
    "                           WHERE HA.ID_REGISTRO_ABATE = M.ID_REGISTRO_ABATE" \
    "                             AND HA.RESULTADO_CLASSIFICACAO IN ('NR', 'NE')" \
    "                             AND HA.BANDA = M.BANDA AND NVL(V.ORDEM, 0) < 7)" \
    "             THEN 'Carcaças não Conforme' ELSE 'Carcaças Conforme' END AS TIPO," \
    "        SUBSTR(CASE WHEN T.GRAXARIA = 1 THEN T.MOTIVO_DESCLASSIFICACAO" \
    "                    ELSE VANTO_PEC_PKG_DESTINO_ABATE.CONCATENA_DESTINO_CAMARA(M.ID_REGISTRO_ABATE, M.BANDA)" \
    "               END, 1, 100) AS STATUS," \
    "        VANTO_PEC_PKG_HISTORICO_ANOMALIA.CONCATENA_ANOMALIAS_PONTO_CTRL(M.ID_REGISTRO_ABATE, 'CAM', 0, 0," \
    "                                                                        M.BANDA) AS ANOMALIAS," \
    "        NVL(T.GRAXARIA, 0) AS GRAXARIA" \
    "   FROM (" R08_MEIAS ") M" \
    "   LEFT JOIN VANTO_PEC.TIPIFICACAO_GADO T ON T.ID_TIPIFICACAO_GADO = M.ID_TIPIFICACAO"

// The lines as printed, with the columns a version adds (EXTRA, ending in
// a comma) from the joins it adds (JOIN).
#define R08_DETALHE(EXTRA, JOIN) \
    "SELECT /* R08 Q_Classificado */" \
    "       L.BANDA, L.TIPO, L.SEQUENCIA_ABATE, L.SEQ_LOTE, NVL(D.NUMERO_DIA, L.NUMERO_BRINCO) AS NUMERO_DIA," \
    "       L.SIGLA AS CLASSIFICACAO, L.STATUS, L.ANOMALIAS," \
    "       CASE WHEN L.RESULTADO_CLASSIFICACAO = 'NR' THEN 'NR' ELSE MD.DESCRICAO END AS MOTIVO," EXTRA \
    "       L.GRAXARIA, L.ID_CAMARA, L.ID_DESTINO_ABATE, TRIM(SESSION_USER) AS USUARIO," \
    "       COUNT(*) OVER (PARTITION BY L.ID_CAMARA) AS TOTAL_CAMARA" \
    "  FROM (" R08_LINHAS ") L" \
    "  LEFT JOIN VANTO_PEC.DIA D ON D.ID_DIA = L.ID_DIA" \
    "  LEFT JOIN VANTO_PEC.MOTIVO_DESCLASSIFICACAO MD ON MD.SIGLA = L.MOTIVO_DESCLASSIFICACAO" JOIN \
    " ORDER BY L.ID_CAMARA, L.SEQ_LOTE, L.SEQUENCIA_ABATE, L.BANDA"

// The summary over the chambers WHERE keeps, in the ORDER given.
#define R08_RESUMO(WHERE, ORDER) \
    "SELECT /* R08 Q_Resumo */" \
    "       concat(C.NUMERO_CAMARA, ' - ', C.DESCRICAO) AS \"camara\", L.SIGLA AS CLASSIFICACAO_PISTAGEM," \
    "       L.STATUS AS \"status\", L.ANOMALIAS AS \"anomalias\"," \
    "       SUM(CASE WHEN L.TIPO = 'Carcaças Conforme' THEN 1 ELSE 0 END) AS \"classificados\"," \
    "       SUM(CASE WHEN L.TIPO = 'Carcaças Conforme' THEN 0 ELSE 1 END) AS \"desclassificados\"," \
    "       COUNT(*) AS \"total_camara\"" \
    "  FROM (" R08_LINHAS ") L" \
    "  JOIN VANTO_MAT.CAMARA C ON C.ID_CAMARA = L.ID_CAMARA" \
    " WHERE" WHERE " GROUP BY C.NUMERO_CAMARA, C.DESCRICAO, L.SIGLA, L.STATUS, L.ANOMALIAS" ORDER

// The legend of the habilitations in key 5 (WHERE opens its condition).
#define R08_LEGENDA_HABILITACOES(WHERE) \
    "SELECT /* R08 Q_Legenda */ X.DESCRICAO, X.SIGLA, X.LIMITE, X.LIMITE_PH" \
    "  FROM (SELECT DISTINCT concat(D.SIGLA, ' - ', D.DESCRICAO) AS DESCRICAO, D.SIGLA," \
    "               concat('<= ', VANTO.TEXTO_NUMERO(D.LIMITE_PH)) AS LIMITE, D.LIMITE_PH, D.PRIORIDADE" \
    "          FROM VANTO_PEC.DESTINO_ABATE D" \
    WHERE " D.SIGLA IN (SELECT CI.CARACTER FROM VANTO.CLAUSULA_IN CI WHERE CI.CHAVE = 5)) X" \
    " ORDER BY X.PRIORIDADE NULLS LAST, X.SIGLA"

namespace pistagem::reports::chamber_map::sql {

// Q_Relatorio: one row per chilling chamber holding lines of the day, with
// the chamber's opening of the day (the line's own first; the latest
// closing when the chamber was opened more than once).
inline constexpr char kMestre[]
    = "SELECT /* R08 Q_Relatorio */"
      "       concat(LP.ID_LINHA_PRODUCAO, ' - ', LP.DESCRICAO) AS DESCRICAO_LINHA,"
      "       VANTO_PEC_PKG_ORDEM_COMPRA_GADO.TOTAL_ABATIDO_RASTREADO(LP.ID_LINHA_PRODUCAO,"
      "                                                   :DATA_ABATE) AS TOTAL_ABATIDO,"
      "       X.DATA_ABATE, H.DATA_FECHAMENTO_CAMARA,"
      "       NVL(H.DATA_FECHAMENTO_CAMARA, SYSDATE()) AS DATA,"
      "       C.ID_CAMARA, C.NUMERO_CAMARA, concat(C.NUMERO_CAMARA, ' - ', C.DESCRICAO) AS CAMARA,"
      "       CASE WHEN H.MATURACAO = 1 THEN 'MATURAÇÃO' ELSE 'SEM MATURAÇÃO' END"
      "         AS DESC_MATURACAO,"
      "       TRIM(SESSION_USER) AS USUARIO,"
      "       NVL((SELECT SUBSTR(STRING_AGG(TO_CHAR(CI.NUMERO), ',' ORDER BY CI.NUMERO), 1, 160)"
      "              FROM VANTO.CLAUSULA_IN CI WHERE CI.CHAVE = 1), '<Todas>')"
      "         AS \"DescricaofiltroCamara\","
      "       X.TOTAL_CAMARA"
      "  FROM (SELECT M.ID_CAMARA, MAX(M.DATA_LOTE) AS DATA_ABATE, COUNT(*) AS TOTAL_CAMARA"
      "          FROM (" R08_MEIAS ") M"
      "          JOIN VANTO_MAT.CAMARA C ON C.ID_CAMARA = M.ID_CAMARA"
      "         WHERE" R08_CAMARA_ESCOLHIDA "         GROUP BY M.ID_CAMARA) X"
      "  JOIN VANTO_MAT.CAMARA C ON C.ID_CAMARA = X.ID_CAMARA"
      "  JOIN VANTO_PCP.LINHA_PRODUCAO LP ON LP.ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO"
      "  JOIN VANTO_FIS.EMPRESA EMP ON EMP.CODIGO_EMPRESA = LP.CODIGO_EMPRESA"
      "  LEFT JOIN LATERAL (SELECT HC.DATA_FECHAMENTO_CAMARA, HC.MATURACAO"
      "                       FROM VANTO_PEC.HISTORICO_ABERTURA_CAMARA HC"
      "                      WHERE HC.ID_CAMARA = X.ID_CAMARA AND HC.DATA_ABATE = :DATA_ABATE"
      "                      ORDER BY CASE WHEN HC.ID_LINHA_PRODUCAO = LP.ID_LINHA_PRODUCAO"
      "                                    THEN 0 ELSE 1 END,"
      "                               HC.DATA_FECHAMENTO_CAMARA DESC NULLS LAST"
      "                      LIMIT 1) H ON TRUE"
      " ORDER BY C.NUMERO_CAMARA, DATA";

// Q_Classificado: every line of every chamber (each chamber page filters
// them in memory), with the chamber's count of lines.
inline constexpr char kDetalhe[] = R08_DETALHE("", "");

// The same with each line's slaughter weight: a half its own weighing
// (band A the first weight, band B the second), a whole carcass both; a
// record never weighed keeps its lines, with no weight.
inline constexpr char kDetalhePeso[] = R08_DETALHE(
      "       CASE L.BANDA WHEN 'A' THEN CP.PESO1 WHEN 'B' THEN CP.PESO2"
      "                    ELSE CP.PESO1 + NVL(CP.PESO2, 0) END AS PESO_ABATE,",
      "  LEFT JOIN VANTO_PEC.CARCACA_PESAGEM CP ON CP.ID_CARCACA_PESAGEM = L.ID_CARCACA_PESAGEM");

// Q_Resumo: per chamber, habilitation, "Conforme Para" and findings, the
// lines conforming (classificados) and not (desclassificados).
inline constexpr char kResumo[] = R08_RESUMO(R08_CAMARA_ESCOLHIDA,
    " ORDER BY LPAD(TO_CHAR(C.NUMERO_CAMARA), 3, '0'), 1, 2, 3, 4");

// The same ordered by the chamber's text and the habilitation.
inline constexpr char kResumoPorTexto[] = R08_RESUMO(R08_CAMARA_ESCOLHIDA, " ORDER BY 1, 2, 3, 4");

// The same for the chosen chamber codes in place of the placeholder (a
// fixed condition with the codes bound as one array), every chamber when
// it stays a comment.
inline constexpr char kResumoCodigos[] = R08_RESUMO(" C.ATIVO = 1 AND C.TIPO_CAMARA = 'C' /*FILTRO_ID_CAMARAS*/",
    " ORDER BY 1, 2, 3, 4");
inline constexpr char kFiltroCodigosCamara[] = " AND C.CODIGO_CAMARA = ANY(:CODIGOS_CAMARA) ";

// Q_Legenda: the habilitations of the summary (key 5), by priority.
inline constexpr char kLegendaHabilitacoes[] = R08_LEGENDA_HABILITACOES("         WHERE D.TIPO_DESTINO = 'P' AND");

// The same of every kind of destination.
inline constexpr char kLegendaTodosDestinos[] = R08_LEGENDA_HABILITACOES("         WHERE");

// Q_LegendaAnomallias: the findings of the summary (key 6), each by the
// code the findings' text shows: its number with two digits at least, or
// its sigla when it has none.
inline constexpr char kLegendaAnomalias[]
    = "SELECT /* R08 Q_LegendaAnomallias */ concat(X.CODIGO, ' - ', X.DESCRICAO) AS DESCRICAO"
      "  FROM (SELECT COALESCE(PG_CATALOG.TO_CHAR(M.CODIGO, 'FM999999900'), M.SIGLA) AS CODIGO, M.DESCRICAO,"
      "               M.CODIGO AS NUMERO"
      "          FROM VANTO_PEC.MOTIVO_DESCLASSIFICACAO M) X"
      " WHERE X.CODIGO IN (SELECT CI.CARACTER FROM VANTO.CLAUSULA_IN CI WHERE CI.CHAVE = 6)"
      " ORDER BY X.NUMERO NULLS LAST, X.CODIGO";

// Q_ConformePara: the destinations of the summary's "Conforme Para" (key 7),
// and the rendering plant when a line goes there.
inline constexpr char kLegendaConformePara[]
    = "SELECT /* R08 Q_ConformePara */ X.DESCRICAO"
      "  FROM (SELECT DISTINCT D.SIGLA, concat(D.SIGLA, ' - ', D.DESCRICAO) AS DESCRICAO"
      "          FROM VANTO_PEC.DESTINO_ABATE D"
      "         WHERE D.SIGLA IN (SELECT CI.CARACTER FROM VANTO.CLAUSULA_IN CI WHERE CI.CHAVE = 7)"
      "        UNION"
      "        SELECT 'GRAX', concat('GRAX', ' - ', 'GRAXARIA')"
      "         WHERE EXISTS (SELECT 1 FROM VANTO.CLAUSULA_IN CI WHERE CI.CHAVE = 7 AND CI.CARACTER = 'GRAX')) X"
      " ORDER BY X.SIGLA";

} // namespace pistagem::reports::chamber_map::sql
// clang-format on
