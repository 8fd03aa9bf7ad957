#pragma once
// Statements of the quarters' availability (R120).
//
// Every statement takes the chosen line (:ID_LINHA_PRODUCAO), the slaughter
// date (:DATA_ABATE) and the two filter flags (:FILTRARPROCEDENCIA,
// :FILTRAR_TIPO_PECA); the lines, the summary and the lots also take the
// base date's next day (:DIA_SEGUINTE_BASE): a quarter is on hand when its
// stock lot has not left or leaves from that moment on, so one that leaves
// in the base date's last second has left. The chosen chambers, the
// habilitations and the piece types are read from the temporary keys 1, 3
// and 6, the legend's siglas from key 5.
//
// A slaughter record's quarters (not reversed) are counted by half: for a
// company that counts by half (UTILIZA_DESCLASSIFICACAO_BANDA = 1) a quarter
// of band 1 gives a line of half "A", one of band 2 of half "B", each with
// its half's address (hence chamber) and typification; a quarter of no band
// counts once, on half "A". Otherwise every quarter counts on one line
// whose band is "A", "B" or "AB" by the quarter's band. A record without
// quarters gives its halves with nothing on hand. A quarter's piece type is
// its own, else its product's. Halves sent to rendering (GRAXARIA 1) are
// left out.

// The statements keep the lines they are written in.
// clang-format off
#define R120_QUARTOS \
    " SELECT R.ID_REGISTRO_ABATE, R.SEQUENCIA_ABATE, L.SEQUENCIA AS SEQ_LOTE, R.NUMERO_BRINCO, R.ID_DIA," \
    "        L.DATA AS DATA_LOTE, B.BANDA, B.BANDA_ANOMALIA, E.ID_CAMARA, DA.ID_DESTINO_ABATE, DA.SIGLA," \
    "        DA.PRIORIDADE, NVL(T.GRAXARIA, 0) AS GRAXARIA, Q.ID_QUARTEIO, Q.ID_LOTE_ENTRADA," \
    "        NVL(LE.QUANTIDADE, 0) AS QUANTIDADE, LE.NUMERO_CAIXA, NVL(Q.TIPO_PECA, P.TIPO_PECA) AS TIPO_PECA," \
    "        LE.DATA_MOVIMENTACAO_SAIDA" \
    "   FROM VANTO_PCP.LINHA_PRODUCAO LP" \
    "   JOIN VANTO_PEC.ORDEM_COMPRA_GADO O ON O.ID_LINHA_PRODUCAO = LP.ID_LINHA_PRODUCAO" \
    "                                     AND O.CODIGO_EMPRESA = LP.CODIGO_EMPRESA" \
    "   JOIN VANTO_PEC.LOTE_ABATE L ON L.ID_ORDEM_COMPRA_GADO = O.ID_ORDEM_COMPRA_GADO" \
    "   JOIN VANTO_PEC.REGISTRO_ABATE R ON R.ID_LOTE_ABATE = L.ID_LOTE_ABATE AND R.CODIGO_EMPRESA = LP.CODIGO_EMPRESA" \
    "   LEFT JOIN VANTO_PEC.PARAMETROS PR ON PR.CODIGO_EMPRESA = O.CODIGO_EMPRESA" \
    "   LEFT JOIN VANTO_PCP.QUARTEIO Q ON Q.ID_REGISTRO_ABATE = R.ID_REGISTRO_ABATE AND Q.DATA_ESTORNO IS NULL" \
    "   LEFT JOIN VANTO_PCP.LOTE_ENTRADA LE ON LE.ID_LOTE_ENTRADA = Q.ID_LOTE_ENTRADA" \
    "   LEFT JOIN VANTO_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = Q.SEQUENCIAL_PRODUTO" \
    "   CROSS JOIN LATERAL (" \
    "     SELECT 'A' AS BANDA, 'A' AS BANDA_ANOMALIA, R.ID_ENDERECO_ALMOXARIFADO AS ID_ENDERECO," \
    "            R.ID_TIPIFICACAO, R.PROCEDENCIA_FINAL AS PROCEDENCIA" \
    "      WHERE NVL(PR.UTILIZA_DESCLASSIFICACAO_BANDA, 0) = 1 AND NVL(Q.BANDA, 1) = 1" \
    "     UNION ALL" \
    "     SELECT 'B', 'B', NVL(R.ID_ENDERECO_ALMOXARIFADO_B, R.ID_ENDERECO_ALMOXARIFADO), R.ID_TIPIFICACAO_B," \
    "            NVL(R.PROCEDENCIA_FINAL_B, R.PROCEDENCIA_FINAL)" \
    "      WHERE NVL(PR.UTILIZA_DESCLASSIFICACAO_BANDA, 0) = 1 AND (Q.BANDA = 2 OR Q.ID_QUARTEIO IS NULL)" \
    "     UNION ALL" \
    "     SELECT CASE Q.BANDA WHEN 1 THEN 'A' WHEN 2 THEN 'B' ELSE 'AB' END, 'AB', R.ID_ENDERECO_ALMOXARIFADO," \
    "            R.ID_TIPIFICACAO, R.PROCEDENCIA_FINAL" \
    "      WHERE NVL(PR.UTILIZA_DESCLASSIFICACAO_BANDA, 0) <> 1) B" \
    "   JOIN VANTO_MAT.ENDERECO_ALMOXARIFADO E ON E.ID_ENDERECO_ALMOXARIFADO = B.ID_ENDERECO" \
    "   JOIN VANTO_MAT.CAMARA C ON C.ID_CAMARA = E.ID_CAMARA" \
    "   JOIN VANTO_PEC.DESTINO_ABATE DA" \
    "     ON DA.ID_DESTINO_ABATE = NVL(LE.PROCEDENCIA, NVL(B.PROCEDENCIA, L.ID_DESTINO_ABATE))" \
    "   LEFT JOIN VANTO_PEC.TIPIFICACAO_GADO T ON T.ID_TIPIFICACAO_GADO = B.ID_TIPIFICACAO" \
    "  WHERE LP.ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO" \
    "    AND R.DATA_ABATE = :DATA_ABATE" \
    "    AND NVL(T.GRAXARIA, 0) <> 1" \
    "    AND C.ATIVO = 1 AND C.TIPO_CAMARA = 'C'" \
    "    AND (NOT EXISTS (SELECT 1 FROM VANTO.CLAUSULA_IN CI WHERE CI.CHAVE = 1)" \
    "         OR C.CODIGO_CAMARA IN (SELECT CI.NUMERO FROM VANTO.CLAUSULA_IN CI WHERE CI.CHAVE = 1))" \
    "    AND (:FILTRARPROCEDENCIA = 0" \
    "         OR DA.SIGLA IN (SELECT CI.CARACTER FROM VANTO.CLAUSULA_IN CI WHERE CI.CHAVE = 3))" \
    "    AND (:FILTRAR_TIPO_PECA = 0" \
    "         OR NVL(Q.TIPO_PECA, P.TIPO_PECA) IN (SELECT CI.NUMERO FROM VANTO.CLAUSULA_IN CI WHERE CI.CHAVE = 6))"

// The quarters on hand at the end of the base date, each with its findings
// (the record's of its half, and its stock lot's).
#define R120_DISPONIVEIS \
    " SELECT X.*," \
    "        (SELECT COUNT(*) FROM VANTO_PEC.HISTORICO_ANOMALIA HA" \
    "          WHERE HA.ID_REGISTRO_ABATE = X.ID_REGISTRO_ABATE AND HA.BANDA = X.BANDA_ANOMALIA)" \
    "        + (SELECT COUNT(*) FROM VANTO_PCP.HISTORICO_ANOMALIA_QUARTOS HQ" \
    "            WHERE HQ.ID_LOTE_ENTRADA = X.ID_LOTE_ENTRADA) AS QTDE_ANOMALIAS," \
    "        SUBSTR(VANTO_PEC_PKG_DESTINO_ABATE.CONCATENA_DESTINO(X.ID_REGISTRO_ABATE, X.BANDA_ANOMALIA," \
    "                                                            X.ID_LOTE_ENTRADA), 1, 100) AS STATUS" \
    "   FROM (" R120_QUARTOS ") X" \
    "  WHERE X.DATA_MOVIMENTACAO_SAIDA IS NULL OR X.DATA_MOVIMENTACAO_SAIDA >= :DIA_SEGUINTE_BASE"

namespace pistagem::reports::quarters_availability::sql {

// Q_Relatorio /*PRG# 8425*/: one row per chilling chamber holding quarters
// of the day (whether or not they are still on hand), with the chamber's
// opening of the day (the line's own first; the latest closing when the
// chamber was opened more than once).
inline constexpr char kMestre[]
    = "SELECT /*PRG# 8425*/"
      "       concat(LP.ID_LINHA_PRODUCAO, ' - ', LP.DESCRICAO) AS DESCRICAO_LINHA,"
      "       X.DATA_ABATE, H.DATA_FECHAMENTO_CAMARA, H.DATA_ABERTURA_CAMARA,"
      "       NVL(H.DATA_FECHAMENTO_CAMARA, SYSDATE()) AS DATA,"
      "       C.ID_CAMARA, C.NUMERO_CAMARA, concat(C.NUMERO_CAMARA, ' - ', C.DESCRICAO) AS CAMARA,"
      "       CASE WHEN H.MATURACAO = 1 THEN 'MATURAÇÃO' ELSE 'SEM MATURAÇÃO' END AS DESC_MATURACAO,"
      "       NVL((SELECT SUBSTR(STRING_AGG(TO_CHAR(CI.NUMERO), ',' ORDER BY CI.NUMERO), 1, 160)"
      "              FROM VANTO.CLAUSULA_IN CI WHERE CI.CHAVE = 1), '<Todas>')"
      "         AS \"DescricaofiltroCamara\""
      "  FROM (SELECT Q.ID_CAMARA, MAX(Q.DATA_LOTE) AS DATA_ABATE"
      "          FROM (" R120_QUARTOS ") Q"
      "         WHERE Q.ID_QUARTEIO IS NOT NULL"
      "         GROUP BY Q.ID_CAMARA) X"
      "  JOIN VANTO_MAT.CAMARA C ON C.ID_CAMARA = X.ID_CAMARA"
      "  JOIN VANTO_PCP.LINHA_PRODUCAO LP ON LP.ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO"
      "  LEFT JOIN LATERAL (SELECT HC.DATA_FECHAMENTO_CAMARA, HC.DATA_ABERTURA_CAMARA, HC.MATURACAO"
      "                       FROM VANTO_PEC.HISTORICO_ABERTURA_CAMARA HC"
      "                      WHERE HC.ID_CAMARA = X.ID_CAMARA AND HC.DATA_ABATE = :DATA_ABATE"
      "                      ORDER BY CASE WHEN HC.ID_LINHA_PRODUCAO = LP.ID_LINHA_PRODUCAO THEN 0 ELSE 1 END,"
      "                               HC.DATA_FECHAMENTO_CAMARA DESC NULLS LAST"
      "                      LIMIT 1) H ON TRUE"
      " ORDER BY C.NUMERO_CAMARA, DATA";

// Q_Classificado: the lines of every chamber (each chamber page takes its
// own in memory): per half, with the pieces on hand of each type and the
// largest box number of each, and the chamber's count of lines.
inline constexpr char kDetalhe[]
    = "SELECT /* R120 Q_Classificado */"
      "       D.ID_CAMARA, D.BANDA, D.SEQUENCIA_ABATE, D.SEQ_LOTE, NVL(DI.NUMERO_DIA, D.NUMERO_BRINCO) AS NUMERO_DIA,"
      "       D.SIGLA AS CLASSIFICACAO, D.STATUS, D.GRAXARIA, D.QTDE_ANOMALIAS,"
      "       CASE WHEN D.QTDE_ANOMALIAS = 0 THEN 'Carcaças Conforme' ELSE 'Carcaças não Conforme' END AS TIPO,"
      "       SUM(CASE WHEN D.TIPO_PECA = 1 THEN D.QUANTIDADE ELSE 0 END) AS QTDE_TRASEIRO,"
      "       SUM(CASE WHEN D.TIPO_PECA = 2 THEN D.QUANTIDADE ELSE 0 END) AS QTDE_PA,"
      "       SUM(CASE WHEN D.TIPO_PECA = 3 THEN D.QUANTIDADE ELSE 0 END) AS QTDE_DIANTEIRO,"
      "       TO_CHAR(MAX(CASE WHEN D.TIPO_PECA = 1 THEN D.NUMERO_CAIXA END)) AS ETIQUETA_TRASEIRO,"
      "       TO_CHAR(MAX(CASE WHEN D.TIPO_PECA = 2 THEN D.NUMERO_CAIXA END)) AS ETIQUETA_PA,"
      "       TO_CHAR(MAX(CASE WHEN D.TIPO_PECA = 3 THEN D.NUMERO_CAIXA END)) AS ETIQUETA_DIANTEIRO,"
      "       COUNT(*) OVER (PARTITION BY D.ID_CAMARA) AS TOTAL_CAMARA"
      "  FROM (" R120_DISPONIVEIS ") D"
      "  LEFT JOIN VANTO_PEC.DIA DI ON DI.ID_DIA = D.ID_DIA"
      " GROUP BY D.ID_CAMARA, D.BANDA, D.SEQUENCIA_ABATE, D.SEQ_LOTE, DI.NUMERO_DIA, D.NUMERO_BRINCO, D.SIGLA,"
      "          D.STATUS, D.GRAXARIA, D.QTDE_ANOMALIAS"
      " ORDER BY D.ID_CAMARA, D.SEQ_LOTE, D.SEQUENCIA_ABATE, D.BANDA";

// Q_Resumo: per chamber, half, habilitation and "Conforme Para", the pieces
// on hand and those of halves with a finding.
inline constexpr char kResumo[]
    = "SELECT /* R120 Q_Resumo */"
      "       concat(C.CODIGO_CAMARA, ' - ', C.DESCRICAO) AS CAMARA, D.BANDA, D.SIGLA, D.STATUS,"
      "       SUM(D.QUANTIDADE) AS TOTAL_CAMARA,"
      "       SUM(CASE WHEN D.QTDE_ANOMALIAS > 0 THEN D.QUANTIDADE ELSE 0 END) AS DESCLASSIFICADOS"
      "  FROM (" R120_DISPONIVEIS ") D"
      "  JOIN VANTO_MAT.CAMARA C ON C.ID_CAMARA = D.ID_CAMARA"
      " GROUP BY C.CODIGO_CAMARA, C.DESCRICAO, D.BANDA, D.SIGLA, D.STATUS, D.PRIORIDADE"
      " ORDER BY C.CODIGO_CAMARA, D.PRIORIDADE NULLS LAST, D.SIGLA, D.BANDA, D.STATUS";

// Q_Legenda: the habilitations of the summary (key 5), by priority.
inline constexpr char kLegenda[]
    = "SELECT /* R120 Q_Legenda */ D.SIGLA, D.DESCRICAO"
      "  FROM VANTO_PEC.DESTINO_ABATE D"
      " WHERE D.SIGLA IN (SELECT CI.CARACTER FROM VANTO.CLAUSULA_IN CI WHERE CI.CHAVE = 5)"
      " ORDER BY D.PRIORIDADE NULLS LAST, D.SIGLA";

} // namespace pistagem::reports::quarters_availability::sql
// clang-format on
