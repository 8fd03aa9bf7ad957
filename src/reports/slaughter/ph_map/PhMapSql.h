#pragma once
// Statements of the half-carcass pH map (R10).
//
// Every statement takes the chosen line (:ID_LINHA_PRODUCAO), the slaughter
// date (:DATA_ABATE), the situation (:SITUACAO: 0 conforming, 1 not, 2 all,
// on the slaughter record's result) and the three filter flags; the chosen
// chambers, habilitations and lots are read from the temporary keys 2, 3
// and 4, the legends' habilitations and anomaly codes from keys 5 and 6.
//
// One half carcass is one item of a chamber opening. Its habilitation is the
// pH habilitation of its own band (band B falls back on band A's, then on
// the lot's); the same rule decides the habilitation filter wherever it is
// tested. Its typification is its own band's too (band B falls back on the
// record's): a half B sent to rendering shows its typification's reason
// while half A keeps its "Conforme Para". The destination and anomaly texts
// are asked for the half itself when the company disqualifies per band,
// else for the whole carcass.
// Anomalies come whole: the legend counts every code of the list.

// The statements keep the lines they are written in.
// clang-format off
#define R10_MEIAS_DE(HABILITACAO, DESTINOS) \
    " SELECT DISTINCT H.ID_HISTORICO_ABERTURA_CAMARA, H.ID_CAMARA, I.ID_REGISTRO_ABATE," \
    "        CASE WHEN I.BANDA = 1 THEN 'A' ELSE 'B' END AS BANDA, R.SEQUENCIA_ABATE AS SEQUENCIAL, L.SEQUENCIA AS LOTE," \
    "        I.VALOR_PH, I.RESULTADO_CLASSIFICACAO AS STATUS1, I.ID_DESTINO_ABATE, DA.SIGLA AS PROCEDENCIA," \
    "        NVL(D.NUMERO_DIA, R.NUMERO_BRINCO) AS NUMERO_DIA," \
    "        SUBSTR(CASE WHEN T.GRAXARIA = 1 THEN T.MOTIVO_DESCLASSIFICACAO" \
    "                    ELSE " DESTINOS " END, 1, 100)" \
    "          AS STATUS," \
    "        VANTO_PEC_PKG_HISTORICO_ANOMALIA.CONCATENA_ANOMALIAS_PONTO_CTRL(R.ID_REGISTRO_ABATE, 'PH', 0, 0, B.ARG)" \
    "          AS ANOMALIAS" \
    "   FROM VANTO_PEC.HISTORICO_ABERTURA_CAMARA H" \
    "   JOIN VANTO_MAT.CAMARA C ON C.ID_CAMARA = H.ID_CAMARA" \
    "   JOIN VANTO_PEC.HISTORICO_ABERTURA_CAMARA_ITEM I" \
    "     ON I.ID_HISTORICO_ABERTURA_CAMARA = H.ID_HISTORICO_ABERTURA_CAMARA" \
    "   JOIN VANTO_PEC.REGISTRO_ABATE R ON R.ID_REGISTRO_ABATE = I.ID_REGISTRO_ABATE" \
    "   JOIN VANTO_PEC.LOTE_ABATE L ON L.ID_LOTE_ABATE = R.ID_LOTE_ABATE" \
    "   LEFT JOIN VANTO_PEC.DIA D ON D.ID_DIA = R.ID_DIA" \
    "   JOIN VANTO_PEC.DESTINO_ABATE DA" \
    "     ON DA.ID_DESTINO_ABATE = " HABILITACAO \
    "   LEFT JOIN VANTO_PEC.TIPIFICACAO_GADO T" \
    "     ON T.ID_TIPIFICACAO_GADO = CASE WHEN I.BANDA = 1 THEN R.ID_TIPIFICACAO" \
    "                                     ELSE NVL(R.ID_TIPIFICACAO_B, R.ID_TIPIFICACAO) END" \
    "   LEFT JOIN VANTO_PEC.PARAMETROS P ON P.CODIGO_EMPRESA = R.CODIGO_EMPRESA" \
    "   CROSS JOIN LATERAL (SELECT CASE WHEN NVL(P.UTILIZA_DESCLASSIFICACAO_BANDA, 0) = 1" \
    "                                   THEN CASE WHEN I.BANDA = 1 THEN 'A' ELSE 'B' END ELSE 'AB' END AS ARG) B" \
    "  WHERE H.ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO" \
    "    AND H.DATA_ABATE = :DATA_ABATE" \
    "    AND C.ATIVO = 1 AND C.TIPO_CAMARA = 'C'" \
    "    AND (:SITUACAO = 2" \
    "         OR (:SITUACAO = 0 AND R.RESULTADO_CLASSIFICACAO = 'EX')" \
    "         OR (:SITUACAO = 1 AND R.RESULTADO_CLASSIFICACAO <> 'EX'))" \
    "    AND (:FILTRARPROCEDENCIA = 0" \
    "         OR DA.SIGLA IN (SELECT CI.CARACTER FROM VANTO.CLAUSULA_IN CI WHERE CI.CHAVE = 3))" \
    "    AND (:FILTRARLOTE = 0" \
    "         OR L.SEQUENCIA IN (SELECT CI.NUMERO FROM VANTO.CLAUSULA_IN CI WHERE CI.CHAVE = 4))" \
    "    AND (:FILTRARCAMARA = 0" \
    "         OR C.CODIGO_CAMARA IN (SELECT CI.NUMERO FROM VANTO.CLAUSULA_IN CI WHERE CI.CHAVE = 2))"

// The newest derivation: each band its own habilitation and destinations.
#define R10_MEIAS \
    R10_MEIAS_DE("CASE WHEN I.BANDA = 1 THEN NVL(R.PROCEDENCIA_PH, L.ID_DESTINO_ABATE)" \
                 "     ELSE NVL(NVL(R.PROCEDENCIA_PH_B, R.PROCEDENCIA_PH), L.ID_DESTINO_ABATE) END", \
                 "VANTO_PEC_PKG_DESTINO_ABATE.CONCATENA_DESTINO(R.ID_REGISTRO_ABATE, B.ARG)")
// The older maps' derivation: both bands under the record's pH
// habilitation (band B shows band A's), destinations of the whole record.
#define R10_MEIAS_REGISTRO \
    R10_MEIAS_DE("NVL(R.PROCEDENCIA_PH, L.ID_DESTINO_ABATE)", \
                 "VANTO_PEC_PKG_DESTINO_ABATE.CONCATENA_DESTINO(R.ID_REGISTRO_ABATE)")
// The same, "Conforme Para" asked only when the option shows it.
#define R10_MEIAS_OPCIONAL \
    R10_MEIAS_DE("NVL(R.PROCEDENCIA_PH, L.ID_DESTINO_ABATE)", \
                 "CASE WHEN :EXIBIRCONFORMEPARA = 1" \
                 "     THEN VANTO_PEC_PKG_DESTINO_ABATE.CONCATENA_DESTINO(R.ID_REGISTRO_ABATE) ELSE '' END")

namespace pistagem::reports::ph_map::sql {

// Q_Relatorio: one row per chamber opening of the line and date holding a
// half carcass (of the derivation MEIAS) that passes the situation and the
// filters. TOTAL_HORAS: hours and minutes of the span ("12:30" for 12 h
// 30), blank when none.
#define R10_RELATORIO(MEIAS) \
      "SELECT /*PRG#8431*/ H.ID_HISTORICO_ABERTURA_CAMARA, H.ID_LINHA_PRODUCAO, H.ID_CAMARA," \
      "       H.ID_ENTIDADE_FUNCIONARIO, H.DATA_ABATE, H.DATA_FECHAMENTO_CAMARA, H.DATA_ABERTURA_CAMARA," \
      "       H.DATA_INICIO_COLETA, H.DATA_FIM_COLETA, H.MATURACAO," \
      "       concat(LP.ID_LINHA_PRODUCAO, ' - ', LP.DESCRICAO) AS DESCRICAO_LINHA," \
      "       C.CODIGO_CAMARA, concat(C.NUMERO_CAMARA, ' - ', C.DESCRICAO) AS DESCRICAO_CAMARA," \
      "       H.ID_ENTIDADE_FUNCIONARIO AS CODIGO_FUNCIONARIO, EN.NOME AS NOME_FUNCIONARIO," \
      "       TRIM(SESSION_USER) AS USUARIO," \
      "       CASE WHEN NVL(X.HORAS, 0) = 0 THEN NULL" \
      "            ELSE concat(PG_CATALOG.TO_CHAR(TRUNC(X.HORAS), 'FM999990'), ':'," \
      "                        LPAD(PG_CATALOG.TO_CHAR(ROUND((X.HORAS - TRUNC(X.HORAS)) * 60), 'FM00'), 2, '0'))" \
      "       END AS TOTAL_HORAS," \
      "       CASE WHEN H.MATURACAO = 1 THEN 'MATURAÇÃO' ELSE 'SEM MATURAÇÃO' END AS DESC_MATURACA," \
      "       CASE :SITUACAO WHEN 0 THEN 'Conforme' WHEN 1 THEN 'Não Conforme' ELSE 'Todas' END AS SITUACAO_FILTRO," \
      "       SUM(M.ITENS) OVER (PARTITION BY concat(C.NUMERO_CAMARA, ' - ', C.DESCRICAO)) / 2 AS TOTAL_CABECAS_CAMARA" \
      "  FROM VANTO_PEC.HISTORICO_ABERTURA_CAMARA H" \
      "  JOIN VANTO_MAT.CAMARA C ON C.ID_CAMARA = H.ID_CAMARA" \
      "  JOIN VANTO_PCP.LINHA_PRODUCAO LP ON LP.ID_LINHA_PRODUCAO = H.ID_LINHA_PRODUCAO" \
      "  LEFT JOIN VANTO_VEN.ENTIDADE EN ON EN.ID_ENTIDADE = H.ID_ENTIDADE_FUNCIONARIO" \
      "  JOIN (SELECT MM.ID_HISTORICO_ABERTURA_CAMARA, COUNT(*) AS ITENS" \
      "          FROM (" MEIAS ") MM" \
      "         GROUP BY MM.ID_HISTORICO_ABERTURA_CAMARA) M" \
      "    ON M.ID_HISTORICO_ABERTURA_CAMARA = H.ID_HISTORICO_ABERTURA_CAMARA" \
      "  CROSS JOIN LATERAL (SELECT VANTO.HORAS(VANTO.DIFERENCA_DATA_HORA(H.DATA_ABERTURA_CAMARA," \
      "                                                                H.DATA_FECHAMENTO_CAMARA)) AS HORAS) X" \
      " ORDER BY DESCRICAO_CAMARA, H.ID_HISTORICO_ABERTURA_CAMARA"
inline constexpr char kRelatorio[] = R10_RELATORIO(R10_MEIAS);

// Q_RelatorioItem: the half carcasses of every opening of the request (the
// master's opening and chamber ids, bound as arrays), by opening, chamber,
// slaughter sequence and band; each opening takes its own in memory.
#define R10_RELATORIO_ITEM(MEIAS) \
      "SELECT /*PRG#8431*/ M.ID_HISTORICO_ABERTURA_CAMARA, M.ID_CAMARA, M.LOTE, M.SEQUENCIAL, M.BANDA," \
      "       M.PROCEDENCIA, M.NUMERO_DIA, M.VALOR_PH, M.STATUS, M.STATUS1, M.ANOMALIAS, M.ID_DESTINO_ABATE" \
      "  FROM (" MEIAS ") M" \
      " WHERE M.ID_HISTORICO_ABERTURA_CAMARA = ANY(:IDS_ABERTURA)" \
      "   AND M.ID_CAMARA = ANY(:IDS_CAMARA)" \
      " ORDER BY M.ID_HISTORICO_ABERTURA_CAMARA, M.ID_CAMARA, M.SEQUENCIAL, M.BANDA"
inline constexpr char kRelatorioItem[] = R10_RELATORIO_ITEM(R10_MEIAS);
inline constexpr char kRelatorioRegistro[] = R10_RELATORIO(R10_MEIAS_REGISTRO);
inline constexpr char kRelatorioItemRegistro[] = R10_RELATORIO_ITEM(R10_MEIAS_REGISTRO);
inline constexpr char kRelatorioOpcional[] = R10_RELATORIO(R10_MEIAS_OPCIONAL);
inline constexpr char kRelatorioItemOpcional[] = R10_RELATORIO_ITEM(R10_MEIAS_OPCIONAL);

// Q_Relatorio of the slaughter report by typing: every weighed half carcass
// (weighed under its own lot) of the day's openings once, however many
// openings list it (its latest opening's item), with its age, sex, finish
// and weights; the age filter reads key 6 (:FILTRARIDADE).
inline constexpr char kTipificacao[]
    = "SELECT /*PRG#8431*/ M.ID_REGISTRO_ABATE, M.LOTE, M.SEQUENCIAL, M.BANDA, M.PROCEDENCIA, M.NUMERO_DIA,"
      "       ID.DESCRICAO AS IDADE,"
      "       CASE R.SEXO WHEN 'F' THEN 'FÊMEA' WHEN 'M' THEN 'MACHO' ELSE '' END AS SEXO,"
      "       CASE WHEN M.BANDA = 'A' THEN CP.PESO1 ELSE CP.PESO2 END AS PESO_BANDA,"
      "       NVL(CP.PESO1, 0) + NVL(CP.PESO2, 0) AS PESO_TOTAL,"
      "       QC.DESCRICAO AS ACABAMENTO, M.STATUS, M.STATUS1, M.ANOMALIAS"
      "  FROM (SELECT DISTINCT ON (MM.ID_REGISTRO_ABATE, MM.BANDA) MM.*"
      "          FROM (" R10_MEIAS ") MM"
      "         ORDER BY MM.ID_REGISTRO_ABATE, MM.BANDA, MM.ID_HISTORICO_ABERTURA_CAMARA DESC) M"
      "  JOIN VANTO_PEC.REGISTRO_ABATE R ON R.ID_REGISTRO_ABATE = M.ID_REGISTRO_ABATE"
      "  JOIN VANTO_PEC.CARCACA_PESAGEM CP"
      "    ON CP.ID_CARCACA_PESAGEM = R.ID_CARCACA_PESAGEM AND CP.ID_LOTE_ABATE = R.ID_LOTE_ABATE"
      "  LEFT JOIN VANTO_PEC.IDADE ID ON ID.ID_IDADE = R.ID_IDADE"
      "  LEFT JOIN VANTO_PEC.QUALIDADE_CARCACA QC"
      "    ON QC.ID_QUALIDADE_CARCACA = CASE WHEN M.BANDA = 'A' THEN R.ID_QUALIDADE ELSE R.ID_QUALIDADE_B END"
      " WHERE (:FILTRARIDADE = 0"
      "        OR R.ID_IDADE IN (SELECT CI.NUMERO FROM VANTO.CLAUSULA_IN CI WHERE CI.CHAVE = 6))"
      " ORDER BY M.LOTE, M.SEQUENCIAL, M.BANDA";

// The age picker: the ages not yet in key 6.
inline constexpr char kIdades[]
    = "SELECT /*PRG#8431*/ 0 AS SEL, I.ID_IDADE AS \"Código\", I.DESCRICAO AS \"Descrição\""
      "  FROM VANTO_PEC.IDADE I"
      " WHERE I.ID_IDADE NOT IN (SELECT CI.NUMERO FROM VANTO.CLAUSULA_IN CI"
      "                           WHERE CI.CHAVE = 6 AND CI.NUMERO IS NOT NULL)"
      " ORDER BY I.ID_IDADE";

// Q_Legenda: the accepted pH ranges of the habilitations met on each
// opening's items (a traceability class and a sigla of key 5), for the
// opening's maturation, written in the session's number format ("5,40").
inline constexpr char kLegenda[]
    = "SELECT /*PRG#8431*/ DISTINCT H.ID_CAMARA, DA.CLASSIFICACAO_PISTAGEM,"
      "       concat(DA.SIGLA, ' - ', DA.DESCRICAO) AS DESCRICAO,"
      "       CASE WHEN X.MINIMO IS NOT NULL AND X.LIMITE IS NOT NULL"
      "            THEN concat('>= ', VANTO.FORMATA_NUMERO(X.MINIMO, 'FM999G999G999D90'),"
      "                        ' E <= ', VANTO.FORMATA_NUMERO(X.LIMITE, 'FM999G999G999D90'))"
      "            WHEN X.MINIMO IS NOT NULL THEN concat('>= ', VANTO.FORMATA_NUMERO(X.MINIMO, 'FM999G999G999D90'))"
      "            WHEN X.LIMITE IS NOT NULL THEN concat('<= ', VANTO.FORMATA_NUMERO(X.LIMITE, 'FM999G999G999D90'))"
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
      "   AND DA.SIGLA IN (SELECT CI.CARACTER FROM VANTO.CLAUSULA_IN CI WHERE CI.CHAVE = 5)"
      " ORDER BY H.ID_CAMARA, DA.CLASSIFICACAO_PISTAGEM, DESCRICAO, DESCRICAO_PH";

// qLegendaAnomalias: per reason whose code is in key 6, the sum of the
// key's counts (the half carcasses with that code), by code.
inline constexpr char kLegendaAnomalias[]
    = "SELECT /*PRG#8431*/ X.CODIGO, X.DESCRICAO, SUM(CI.NUMERO) AS QTDE"
      "  FROM (SELECT COALESCE(PG_CATALOG.TO_CHAR(M.CODIGO, 'FM999999900'), M.SIGLA) AS CODIGO, M.DESCRICAO,"
      "               M.CODIGO AS NUMERO"
      "          FROM VANTO_PEC.MOTIVO_DESCLASSIFICACAO M) X"
      "  JOIN VANTO.CLAUSULA_IN CI ON CI.CHAVE = 6 AND CI.CARACTER = X.CODIGO"
      " GROUP BY X.CODIGO, X.DESCRICAO, X.NUMERO"
      " ORDER BY X.NUMERO NULLS LAST, X.CODIGO";

} // namespace pistagem::reports::ph_map::sql
// clang-format on
