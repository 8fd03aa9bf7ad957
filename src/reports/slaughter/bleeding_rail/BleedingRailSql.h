#pragma once
// Statements of the bleeding-rail monitoring report (R03).
//
// Q_Relatorio takes the line (:ID_LINHA_PRODUCAO), the slaughter date
// (:DATA_ABATE), the chosen lot (:ID_LOTE_ABATE, 0 = every lot), the
// situation index (:SITUACAO), the habilitation filter flag
// (:FILTRARPROCEDENCIA, the codes in key 3) and the company's band
// parameter (:UTILIZA_DESCLASSIFICACAO_BANDA: 1 reads the reasons of half A
// and of the whole carcass, 0 every reason).
//
// The innermost row source is one row per animal: the order's receptions
// and transit documents are joined as the suite joins them, and DISTINCT
// folds the rows they multiply before anything is counted. The situation's
// condition ("/*AND*/") stands right after it, so the counts of a lot and
// of the report take only the animals shown. The reasons text is the whole
// text the database concatenates: the legends split it whole.

// The statements keep the lines they are written in.
// clang-format off
namespace pistagem::reports::bleeding_rail::sql {

inline constexpr char kRelatorio[]
    = "SELECT /*PRG#8423*/ B.*,\n"
      "       CASE WHEN B.SITUACAO = 'Conforme'\n"
      "            THEN COUNT(*) OVER (PARTITION BY B.ID_LOTE_ABATE, B.SITUACAO) ELSE 0 END AS CONFORME,\n"
      "       CASE WHEN B.SITUACAO = 'Não Conforme'\n"
      "            THEN COUNT(*) OVER (PARTITION BY B.ID_LOTE_ABATE, B.SITUACAO) ELSE 0 END AS NAO_CONFORME,\n"
      "       CASE WHEN B.SITUACAO = 'Conforme'\n"
      "            THEN COUNT(*) OVER (PARTITION BY B.SITUACAO) ELSE 0 END AS GERAL_CONFORME,\n"
      "       CASE WHEN B.SITUACAO = 'Não Conforme'\n"
      "            THEN COUNT(*) OVER (PARTITION BY B.SITUACAO) ELSE 0 END AS GERAL_NAO_CONFORME,\n"
      "       SUM(CASE WHEN B.SITUACAO = 'Conforme' THEN 1 ELSE 0 END)\n"
      "         OVER (PARTITION BY B.ID_LOTE_ABATE) AS TOTAL_CONFORME,\n"
      "       SUM(CASE WHEN B.SITUACAO = 'Não Conforme' THEN 1 ELSE 0 END)\n"
      "         OVER (PARTITION BY B.ID_LOTE_ABATE) AS TOTAL_NAO_CONFORME,\n"
      "       SUM(CASE WHEN B.SITUACAO = 'Conforme' THEN 1 ELSE 0 END) OVER () AS TOTAL_GERAL_CONFORME,\n"
      "       SUM(CASE WHEN B.SITUACAO = 'Não Conforme' THEN 1 ELSE 0 END) OVER () AS TOTAL_GERAL_NAO_CONFORME,\n"
      "       COUNT(*) OVER () AS TOTAL_GERAL,\n"
      "       (SELECT VANTO_PEC_PKG_ORDEM_COMPRA_GADO.TOTAL_ABATIDO_RASTREADO(:ID_LINHA_PRODUCAO,\n"
      "                 CAST(:DATA_ABATE AS TIMESTAMP))) AS TOTAL_ABATIDO_RASTREADO,\n"
      "       CASE :SITUACAO WHEN 0 THEN 'Conforme' WHEN 1 THEN 'Não Conforme' ELSE 'Todas' END AS SITUACAO_FILTRO,\n"
      "       CAST(:DATA_ABATE AS TIMESTAMP) AS P_DATA_ABATE, TRIM(SESSION_USER) AS USUARIO\n"
      "  FROM (SELECT A.*,\n"
      "               CASE WHEN TRIM(A.ANOMALIAS) IS NULL THEN 'Conforme' ELSE 'Não Conforme' END AS SITUACAO\n"
      "          FROM (SELECT DISTINCT\n"
      "                       R.ID_REGISTRO_ABATE, R.SEQUENCIA_ABATE AS SEQUENCIA_COLUNA, R.NUMERO_BRINCO AS BRINCO,\n"
      "                       CASE WHEN D.ID_DIA IS NULL THEN 'S/DIA' ELSE LTRIM(D.NUMERO_DIA, '0') END AS DIA,\n"
      "                       I.DESCRICAO AS SITUACAO_IDADE,\n"
      "                       CASE WHEN R.SEXO = 'F' THEN 'FEMEA' ELSE 'MACHO' END AS SITUACAO_SEXO,\n"
      "                       RA.DESCRICAO AS SITUACAO_RACA,\n"
      "                       DA.SIGLA, DA.ID_DESTINO_ABATE, DA.DESCRICAO AS DESCRICAO_DESTINO,\n"
      "                       DA.PRIORIDADE AS PRIORIDADE_DESTINO,\n"
      "                       R.RESULTADO_CLASSIFICACAO, R.ID_TIPIFICACAO, R.ID_QUALIDADE,\n"
      "                       SUBSTR(VANTO_PEC_PKG_LOTE_ABATE.NOME_PECUARISTA_LOTE(L.ID_LOTE_ABATE), 1, 200)\n"
      "                         AS PECUARISTA,\n"
      "                       SUBSTR(VANTO_PEC_PKG_LOTE_ABATE.PROPRIEDADE_RURAL_LOTE_CIDADE(L.ID_LOTE_ABATE), 1, 200)\n"
      "                         AS PROPRIEDADE_RURAL,\n"
      "                       L.SEQUENCIA, L.ID_LOTE_ABATE,\n"
      "                       CASE WHEN :ID_LOTE_ABATE = 0 THEN '< Todos >' ELSE TO_CHAR(L.SEQUENCIA) END AS FILTROLOTE,\n"
      "                       VANTO_PEC_PKG_HISTORICO_ANOMALIA.CONCATENA_ANOMALIAS_PONTO_CTRL(R.ID_REGISTRO_ABATE,\n"
      "                         'CAL', 0, 0, CASE WHEN :UTILIZA_DESCLASSIFICACAO_BANDA = 1 THEN 'A' ELSE 'AB' END)\n"
      "                         AS ANOMALIAS,\n"
      "                       LI.DESCRICAO AS DESCRICAO_LINHA_PRODUCAO\n"
      "                  FROM VANTO_PEC.REGISTRO_ABATE R\n"
      "                  JOIN VANTO_PEC.IDADE I ON I.ID_IDADE = R.ID_IDADE\n"
      "                  LEFT JOIN VANTO_PEC.RACA RA ON RA.ID_RACA = R.ID_RACA\n"
      "                  JOIN VANTO_PEC.LOTE_ABATE L ON L.ID_LOTE_ABATE = R.ID_LOTE_ABATE\n"
      "                  JOIN VANTO_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO\n"
      "                  JOIN VANTO_FIS.EMPRESA E ON E.CODIGO_EMPRESA = O.CODIGO_EMPRESA\n"
      "                  JOIN VANTO_PCP.LINHA_PRODUCAO LI ON LI.ID_LINHA_PRODUCAO = O.ID_LINHA_PRODUCAO\n"
      "                  JOIN VANTO_PEC.RECEBIMENTO_GADO RG ON RG.ID_ORDEM_COMPRA_GADO = O.ID_ORDEM_COMPRA_GADO\n"
      "                  LEFT JOIN VANTO_PEC.GTA G ON G.ID_RECEBIMENTO_GADO = RG.ID_RECEBIMENTO_GADO\n"
      "                  LEFT JOIN VANTO_PEC.DIA D ON D.ID_DIA = R.ID_DIA\n"
      "                  JOIN VANTO_PEC.DESTINO_ABATE DA\n"
      "                    ON DA.ID_DESTINO_ABATE = NVL(R.PROCEDENCIA_CALHA,\n"
      "                         NVL(VANTO_PEC_PKG_HISTORICO_ANOMALIA_DIA.RETORNA_PROXIMA_PROCEDENCIA(0, 0, L.ID_LOTE_ABATE),\n"
      "                             L.ID_DESTINO_ABATE))\n"
      "                 WHERE R.DATA_ABATE >= CAST(:DATA_ABATE AS TIMESTAMP)\n"
      "                   AND R.DATA_ABATE < CAST(:DATA_ABATE AS TIMESTAMP) + INTERVAL '1 day'\n"
      "                   AND O.ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO\n"
      "                   AND DA.CLASSIFICACAO_PISTAGEM IS NOT NULL\n"
      "                   AND L.ID_LOTE_ABATE = DECODE(:ID_LOTE_ABATE, 0, L.ID_LOTE_ABATE, :ID_LOTE_ABATE)\n"
      "                   AND (:FILTRARPROCEDENCIA = 0\n"
      "                        OR DA.SIGLA IN (SELECT CI.CARACTER FROM VANTO.CLAUSULA_IN CI WHERE CI.CHAVE = 3))) A\n"
      "        /*AND*/) B\n"
      " ORDER BY B.SEQUENCIA, B.SEQUENCIA_COLUNA";

// The habilitations of one lot: the codes in key 5 (one row per animal,
// number 1), the destinations' ids in key 99.
inline constexpr char kLegendaHabilitacoes[]
    = "SELECT /* R03 Q_Legenda */ DA.SIGLA AS CODIGO, DA.DESCRICAO, SUM(C.NUMERO) AS QTDE\n"
      "  FROM VANTO_PEC.DESTINO_ABATE DA\n"
      "  JOIN VANTO.CLAUSULA_IN C ON C.CHAVE = 5 AND C.CARACTER = DA.SIGLA\n"
      " WHERE DA.ID_DESTINO_ABATE IN (SELECT CI.NUMERO FROM VANTO.CLAUSULA_IN CI WHERE CI.CHAVE = 99)\n"
      " GROUP BY DA.PRIORIDADE, DA.SIGLA, DA.DESCRICAO\n"
      " ORDER BY DA.PRIORIDADE NULLS LAST, DA.SIGLA";

// The reasons of one lot: every code of its animals' texts in key 6, each
// matched with the code the texts show (the number with two digits at
// least, or the sigla of a reason without a number).
inline constexpr char kLegendaMotivos[]
    = "SELECT /* R03 Q_LegendaMotivos */ X.CODIGO, X.DESCRICAO, SUM(C.NUMERO) AS QTDE\n"
      "  FROM (SELECT COALESCE(PG_CATALOG.TO_CHAR(M.CODIGO, 'FM999999900'), M.SIGLA) AS CODIGO, M.DESCRICAO,\n"
      "               M.CODIGO AS NUMERO\n"
      "          FROM VANTO_PEC.MOTIVO_DESCLASSIFICACAO M) X\n"
      "  JOIN VANTO.CLAUSULA_IN C ON C.CHAVE = 6 AND C.CARACTER = X.CODIGO\n"
      " GROUP BY X.NUMERO, X.CODIGO, X.DESCRICAO\n"
      " ORDER BY X.NUMERO NULLS LAST, X.CODIGO";

} // namespace pistagem::reports::bleeding_rail::sql
// clang-format on
