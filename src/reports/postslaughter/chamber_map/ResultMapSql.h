#pragma once
// Statements of the chamber maps that count by the record's result (R08's
// older versions): a carcass is conforming when its record's result is
// 'EX', its habilitation is its lot's destination, it hangs in the chamber
// of its (band A) address. A record without result is in none of them.
//
// Every statement takes the chosen line (:ID_LINHA_PRODUCAO) and date
// (:DATA_ABATE); the origin-filter versions also read the chosen origins
// (key 3, with :FILTRARPROCEDENCIA) and chambers (key 1).
//
// Mended against the versions' own rules: a chamber opened twice on the day
// is one chamber (its latest closing), not its carcasses twice; a record
// 'EX' whose typification is condemned counts as disqualified in the
// summaries, not in neither column; the pork map groups a record by the
// typification its title names (its half B's when it was reclassified) in
// the lines and the summary alike.

// clang-format off
// The records of the line and day with their lot, destination, address and
// chamber. DATA chooses the day's column (the lot's or the record's),
// WHERE adds conditions.
#define R08R_REGISTROS(DATA, WHERE) R08R_REGISTROS_J("", DATA, WHERE)
// The same with more joins (JOIN).
#define R08R_REGISTROS_J(JOIN, DATA, WHERE) \
    "   FROM VANTO_PCP.LINHA_PRODUCAO LP" \
    "   JOIN VANTO_PEC.ORDEM_COMPRA_GADO O ON O.ID_LINHA_PRODUCAO = LP.ID_LINHA_PRODUCAO" \
    "   JOIN VANTO_PEC.LOTE_ABATE L ON L.ID_ORDEM_COMPRA_GADO = O.ID_ORDEM_COMPRA_GADO" \
    "   JOIN VANTO_PEC.REGISTRO_ABATE R ON R.ID_LOTE_ABATE = L.ID_LOTE_ABATE" \
    "   JOIN VANTO_PEC.DESTINO_ABATE DA ON DA.ID_DESTINO_ABATE = L.ID_DESTINO_ABATE" \
    "   JOIN VANTO_MAT.ENDERECO_ALMOXARIFADO E ON E.ID_ENDERECO_ALMOXARIFADO = R.ID_ENDERECO_ALMOXARIFADO" \
    "   JOIN VANTO_MAT.CAMARA C ON C.ID_CAMARA = E.ID_CAMARA" \
    "   LEFT JOIN VANTO_PEC.TIPIFICACAO_GADO T ON T.ID_TIPIFICACAO_GADO = R.ID_TIPIFICACAO" JOIN \
    "  WHERE LP.ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO" \
    "    AND " DATA " = :DATA_ABATE" WHERE

// With a result, of a destination with a traceability class.
#define R08R_COM_RESULTADO \
    "    AND R.RESULTADO_CLASSIFICACAO IS NOT NULL AND DA.CLASSIFICACAO_PISTAGEM IS NOT NULL"
// The origin-filter versions: the chosen origins (key 3).
#define R08R_PROCEDENCIA \
    "    AND (:FILTRARPROCEDENCIA = 0" \
    "         OR DA.SIGLA IN (SELECT CI.CARACTER FROM VANTO.CLAUSULA_IN CI WHERE CI.CHAVE = 3))"
// Active chilling chambers among the chosen ones (key 1), all when none.
#define R08R_CAMARA_ESCOLHIDA \
    "    AND C.ATIVO = 1 AND C.TIPO_CAMARA = 'C'" \
    "    AND (NOT EXISTS (SELECT 1 FROM VANTO.CLAUSULA_IN CI WHERE CI.CHAVE = 1)" \
    "         OR C.CODIGO_CAMARA IN (SELECT CI.NUMERO FROM VANTO.CLAUSULA_IN CI WHERE CI.CHAVE = 1))"
#define R08R_TIPO_C "    AND C.TIPO_CAMARA = 'C'"

// Conforming by the result.
#define R08R_TIPO \
    "        CASE WHEN R.RESULTADO_CLASSIFICACAO = 'EX' THEN 'Carcaças Conforme'" \
    "             ELSE 'Carcaças não Conforme' END AS TIPO,"
// Exportable: 'EX' and not condemned.
#define R08R_HABILITADA "R.RESULTADO_CLASSIFICACAO = 'EX' AND NVL(T.CONDENACAO, 0) = 0"

// Master: one row per chamber holding records (WHERE) of the day, with its
// opening of the day (OPENING narrows which: the line's own first, the
// latest closing when there are several).
#define R08R_MESTRE(TAG, LINHA, DATA, WHERE, OPENING) \
    "SELECT " TAG \
    "       concat(" LINHA ", ' - ', LP.DESCRICAO) AS DESCRICAO_LINHA," \
    "       VANTO_PEC_PKG_ORDEM_COMPRA_GADO.TOTAL_ABATIDO_RASTREADO(LP.ID_LINHA_PRODUCAO," \
    "                                                   :DATA_ABATE) AS TOTAL_ABATIDO," \
    "       X.DATA_ABATE, LP.ID_LINHA_PRODUCAO, H.DATA_FECHAMENTO_CAMARA," \
    "       NVL(H.DATA_FECHAMENTO_CAMARA, SYSDATE()) AS DATA, C.ID_CAMARA, C.NUMERO_CAMARA," \
    "       concat(C.NUMERO_CAMARA, ' - ', C.DESCRICAO) AS CAMARA," \
    "       CASE WHEN H.MATURACAO = 1 THEN 'MATURAÇÃO' ELSE 'SEM MATURAÇÃO' END AS DESC_MATURACAO," \
    "       TRIM(SESSION_USER) AS USUARIO, X.TOTAL_CAMARA, H.ID_HISTORICO_ABERTURA_CAMARA," \
    "       NVL((SELECT SUBSTR(STRING_AGG(TO_CHAR(CI.NUMERO), ',' ORDER BY CI.NUMERO), 1, 160)" \
    "              FROM VANTO.CLAUSULA_IN CI WHERE CI.CHAVE = 1), '<Todas>') AS DESCRICAOFILTROCAMARA" \
    "  FROM (SELECT C.ID_CAMARA, MAX(O.DATA_ABATE) AS DATA_ABATE, COUNT(*) AS TOTAL_CAMARA" \
    R08R_REGISTROS(DATA, WHERE) \
    "         GROUP BY C.ID_CAMARA) X" \
    "  JOIN VANTO_MAT.CAMARA C ON C.ID_CAMARA = X.ID_CAMARA" \
    "  JOIN VANTO_PCP.LINHA_PRODUCAO LP ON LP.ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO" \
    "  " OPENING " JOIN LATERAL (SELECT HC.ID_HISTORICO_ABERTURA_CAMARA, HC.DATA_FECHAMENTO_CAMARA, HC.MATURACAO" \
    "                FROM VANTO_PEC.HISTORICO_ABERTURA_CAMARA HC" \
    "               WHERE HC.ID_CAMARA = X.ID_CAMARA AND HC.DATA_ABATE = :DATA_ABATE" \
    "               ORDER BY CASE WHEN HC.ID_LINHA_PRODUCAO = LP.ID_LINHA_PRODUCAO THEN 0 ELSE 1 END," \
    "                        HC.DATA_FECHAMENTO_CAMARA DESC NULLS LAST" \
    "               LIMIT 1) H ON TRUE" \
    " ORDER BY C.NUMERO_CAMARA, DATA"

// Lines: every record of every chamber (each chamber page filters them in
// memory), CLASS and STATUS as the version prints them, in ORDER within
// the chamber; TOTAL is the chamber's count the header prints.
#define R08R_DETALHE(TAG, TIPO, CLASS, STATUS, EXTRA, DATA, WHERE, JOIN, TOTAL, ORDER) \
    "SELECT " TAG " X.*, " TOTAL " AS TOTAL_CAMARA" \
    "  FROM (SELECT" TIPO \
    "               R.SEQUENCIA_ABATE, L.SEQUENCIA AS SEQ_LOTE, NVL(D.NUMERO_DIA, R.NUMERO_BRINCO) AS NUMERO_DIA," \
    "               " CLASS " AS CLASSIFICACAO, " STATUS " AS STATUS," \
    "               CASE WHEN R.RESULTADO_CLASSIFICACAO = 'NR' THEN 'NR' ELSE MD.DESCRICAO END AS MOTIVO," \
    "               R.RESULTADO_CLASSIFICACAO, DA.ID_DESTINO_ABATE, NVL(T.GRAXARIA, 0) AS GRAXARIA," \
    "               NVL(T.CONDENACAO, 0) AS CONDENACAO, L.RASTREADO, C.ID_CAMARA," EXTRA \
    "               TRIM(SESSION_USER) AS USUARIO" \
    R08R_REGISTROS_J(JOIN, DATA, WHERE) \
    "        ) X" \
    " ORDER BY X.ID_CAMARA, " ORDER

#define R08R_DETALHE_JOINS \
    "   LEFT JOIN VANTO_PEC.DIA D ON D.ID_DIA = R.ID_DIA" \
    "   LEFT JOIN VANTO_PEC.MOTIVO_DESCLASSIFICACAO MD ON MD.SIGLA = R.MOTIVO_DESCLASSIFICACAO"

// The destinations a record conforms to, or its rendering reason.
#define R08R_CONFORME_PARA(N) \
    "SUBSTR(CASE WHEN T.GRAXARIA = 1 THEN T.MOTIVO_DESCLASSIFICACAO" \
    "            ELSE VANTO_PEC_PKG_DESTINO_ABATE.CONCATENA_DESTINO(R.ID_REGISTRO_ABATE) END, 1, " N ")"

// Summary: per chamber and the version's GROUP columns (after the
// chamber's text), the exportable and the disqualified records.
#define R08R_RESUMO(TAG, COLS, DATA, WHERE, GROUP, ORDER) \
    "SELECT " TAG " concat(C.NUMERO_CAMARA, ' - ', C.DESCRICAO) AS \"camara\", " COLS "," \
    "       SUM(CASE WHEN " R08R_HABILITADA " THEN 1 ELSE 0 END) AS \"classificados\"," \
    "       SUM(CASE WHEN " R08R_HABILITADA " THEN 0 ELSE 1 END) AS \"desclassificados\"," \
    "       COUNT(*) AS \"total_camara\"" \
    R08R_REGISTROS(DATA, WHERE) \
    " GROUP BY C.NUMERO_CAMARA, C.DESCRICAO, " GROUP \
    " ORDER BY " ORDER

// The legend of the habilitations with a traceability class (TEXT: the
// code printed before the description).
#define R08R_LEGENDA(TEXT) \
    "SELECT concat(" TEXT ", ' - ', D.DESCRICAO) AS DESCRICAO" \
    "  FROM VANTO_PEC.DESTINO_ABATE D" \
    " WHERE D.CLASSIFICACAO_PISTAGEM IS NOT NULL AND D.TIPO_DESTINO = 'P'" \
    " ORDER BY " TEXT

namespace pistagem::reports::chamber_map::sql {

#define R08R_V4 "/*PRG# 8425*/"
#define R08R_V3 "/*PRG# 8895*/"
#define R08R_LINHA_V4 "TO_CHAR(LP.ID_LINHA_PRODUCAO, '999999999999')"
#define R08R_LINHA_V3 "TO_CHAR(LP.ID_LINHA_PRODUCAO, '000000000000')"

// Version 4.
inline constexpr char kMestreV4[] = R08R_MESTRE(R08R_V4, R08R_LINHA_V4, "L.DATA", R08R_COM_RESULTADO, "LEFT");
inline constexpr char kDetalheV4[] = R08R_DETALHE(R08R_V4, R08R_TIPO, "DA.CLASSIFICACAO_PISTAGEM", R08R_CONFORME_PARA("200"), "",
    "L.DATA", R08R_COM_RESULTADO, R08R_DETALHE_JOINS, "COUNT(*) OVER (PARTITION BY X.ID_CAMARA)",
    "X.SEQ_LOTE, X.SEQUENCIA_ABATE");
inline constexpr char kResumoV4[] = R08R_RESUMO(R08R_V4,
    "DA.CLASSIFICACAO_PISTAGEM AS CLASSIFICACAO, SUBSTR(" R08R_CONFORME_PARA("200") ", 1, 100) AS \"status\"",
    "L.DATA",
    R08R_COM_RESULTADO, "DA.CLASSIFICACAO_PISTAGEM, 3", "1, 2");
inline constexpr char kLegendaV4[] = R08R_LEGENDA("D.CLASSIFICACAO_PISTAGEM");

// Version 5: the sigla, the result as status, twice the records (halves).
inline constexpr char kMestreV5[] = R08R_MESTRE(R08R_V4, R08R_LINHA_V4, "L.DATA", R08R_COM_RESULTADO,
    "LEFT");
inline constexpr char kDetalheV5[] = R08R_DETALHE(R08R_V4, R08R_TIPO, "DA.SIGLA", "R.RESULTADO_CLASSIFICACAO", "", "L.DATA",
    R08R_COM_RESULTADO, R08R_DETALHE_JOINS, "2 * COUNT(*) OVER (PARTITION BY X.ID_CAMARA)",
    "X.TIPO, X.SEQ_LOTE, X.SEQUENCIA_ABATE");
inline constexpr char kResumoV5[] = R08R_RESUMO(R08R_V4, "DA.SIGLA AS CLASSIFICACAO, DA.CLASSIFICACAO_PISTAGEM",
    "L.DATA", R08R_COM_RESULTADO, "DA.SIGLA, DA.CLASSIFICACAO_PISTAGEM", "1, 3");
inline constexpr char kLegendaV5[] = R08R_LEGENDA("D.SIGLA");

// The unnumbered version: chilling chambers only.
inline constexpr char kMestreSemNumero[]
    = R08R_MESTRE(R08R_V4, R08R_LINHA_V4, "L.DATA", R08R_COM_RESULTADO R08R_TIPO_C, "LEFT");
inline constexpr char kDetalheSemNumero[] = R08R_DETALHE(R08R_V4, R08R_TIPO, "DA.CLASSIFICACAO_PISTAGEM",
    "R.RESULTADO_CLASSIFICACAO", "", "L.DATA", R08R_COM_RESULTADO R08R_TIPO_C, R08R_DETALHE_JOINS,
    "2 * COUNT(*) OVER (PARTITION BY X.ID_CAMARA)", "X.TIPO, X.SEQ_LOTE, X.SEQUENCIA_ABATE");
inline constexpr char kResumoSemNumero[] = R08R_RESUMO(R08R_V4, "DA.CLASSIFICACAO_PISTAGEM AS CLASSIFICACAO",
    "L.DATA", R08R_COM_RESULTADO R08R_TIPO_C, "DA.CLASSIFICACAO_PISTAGEM", "1, 2");

// Version 3: the result code of a record not conforming.
inline constexpr char kMestreV3[]
    = R08R_MESTRE(R08R_V3, R08R_LINHA_V3, "L.DATA", R08R_COM_RESULTADO R08R_TIPO_C, "LEFT");
inline constexpr char kDetalheV3[] = R08R_DETALHE(R08R_V3, R08R_TIPO,
    "CASE WHEN R.RESULTADO_CLASSIFICACAO = 'EX' THEN DA.SIGLA ELSE R.RESULTADO_CLASSIFICACAO END",
    "R.RESULTADO_CLASSIFICACAO", "", "L.DATA", R08R_COM_RESULTADO R08R_TIPO_C, R08R_DETALHE_JOINS,
    "COUNT(*) OVER (PARTITION BY X.ID_CAMARA)", "X.TIPO, X.SEQ_LOTE, X.SEQUENCIA_ABATE");
inline constexpr char kResumoV3[] = R08R_RESUMO(R08R_V3, "DA.CLASSIFICACAO_PISTAGEM AS CLASSIFICACAO", "L.DATA",
    R08R_COM_RESULTADO R08R_TIPO_C, "DA.CLASSIFICACAO_PISTAGEM", "1, 2");

// The origin-filter versions: the records of the day (not their lot's),
// of the chosen origins and chambers.
#define R08R_ORIGEM R08R_COM_RESULTADO R08R_PROCEDENCIA R08R_CAMARA_ESCOLHIDA
inline constexpr char kMestreOrigem[]
    = R08R_MESTRE("", "LP.ID_LINHA_PRODUCAO", "R.DATA_ABATE", R08R_ORIGEM, "LEFT");
inline constexpr char kDetalheOrigem[] = R08R_DETALHE("", R08R_TIPO, "DA.CLASSIFICACAO_PISTAGEM",
    R08R_CONFORME_PARA("100"), "", "R.DATA_ABATE", R08R_ORIGEM, R08R_DETALHE_JOINS,
    "COUNT(*) OVER (PARTITION BY X.ID_CAMARA)", "X.SEQ_LOTE, X.SEQUENCIA_ABATE");
inline constexpr char kResumoOrigem[] = R08R_RESUMO("",
    "DA.CLASSIFICACAO_PISTAGEM AS CLASSIFICACAO, SUBSTR(" R08R_CONFORME_PARA("200") ", 1, 100) AS \"status\"",
    "R.DATA_ABATE", R08R_ORIGEM, "C.SEQUENCIA_ARMAZENAGEM, DA.CLASSIFICACAO_PISTAGEM, 3",
    "C.SEQUENCIA_ARMAZENAGEM, 1, 2");

// The pork map: "por Lote" on the origin version's statements (its summary
// without the storage order); "por Lote e Destino" groups each record by
// the typification its carcass went to (its half B's when reclassified),
// in the lines and the summary alike.
#define R08R_TIPIFICACAO_DESTINO "NVL(R.ID_TIPIFICACAO_B, R.ID_TIPIFICACAO)"
inline constexpr char kResumoSuinosLote[] = R08R_RESUMO("",
    "DA.CLASSIFICACAO_PISTAGEM AS CLASSIFICACAO, SUBSTR(" R08R_CONFORME_PARA("200") ", 1, 100) AS \"status\"",
    "R.DATA_ABATE", R08R_ORIGEM, "DA.CLASSIFICACAO_PISTAGEM, 3", "1, 2");
inline constexpr char kDetalheSuinos[] = R08R_DETALHE("", R08R_TIPO, "DA.CLASSIFICACAO_PISTAGEM",
    R08R_CONFORME_PARA("100"), " TG.ID_TIPIFICACAO_GADO, TG.DESCRICAO,", "R.DATA_ABATE", R08R_ORIGEM,
    R08R_DETALHE_JOINS
    "   LEFT JOIN VANTO_PEC.TIPIFICACAO_GADO TG ON TG.ID_TIPIFICACAO_GADO = " R08R_TIPIFICACAO_DESTINO,
    "COUNT(*) OVER (PARTITION BY X.ID_CAMARA)", "X.SEQ_LOTE, X.ID_TIPIFICACAO_GADO, X.SEQUENCIA_ABATE");
inline constexpr char kResumoSuinos[] = R08R_RESUMO("",
    "(SELECT TG.DESCRICAO FROM VANTO_PEC.TIPIFICACAO_GADO TG"
    "  WHERE TG.ID_TIPIFICACAO_GADO = " R08R_TIPIFICACAO_DESTINO ") AS \"descricao\","
    " DA.CLASSIFICACAO_PISTAGEM AS CLASSIFICACAO, SUBSTR(" R08R_CONFORME_PARA("200") ", 1, 100) AS \"status\"",
    "R.DATA_ABATE", R08R_ORIGEM, "2, DA.CLASSIFICACAO_PISTAGEM, 4", "1, 2, 3");

// The untraced-lot version: every record with a result of the chambers
// opened that day; an untraced lot's 'NR' conforms.
#define R08R_V2 "/*PRG# 8463*/"
#define R08R_ABERTA \
    "    AND R.RESULTADO_CLASSIFICACAO IS NOT NULL" \
    "    AND EXISTS (SELECT 1 FROM VANTO_PEC.HISTORICO_ABERTURA_CAMARA HC" \
    "                 WHERE HC.ID_CAMARA = C.ID_CAMARA AND HC.DATA_ABATE = R.DATA_ABATE)"
inline constexpr char kMestreNaoRastreados[]
    = R08R_MESTRE(R08R_V2, "LP.ID_LINHA_PRODUCAO", "L.DATA", R08R_ABERTA, "");
inline constexpr char kDetalheNaoRastreados[] = R08R_DETALHE(R08R_V2,
    "        CASE WHEN R.RESULTADO_CLASSIFICACAO = 'EX'"
    "               OR (L.RASTREADO = 0 AND R.RESULTADO_CLASSIFICACAO = 'NR') THEN 'Carcaças Conforme'"
    "             ELSE 'Carcaças não Conforme' END AS TIPO,",
    "DA.SIGLA",
    "CASE WHEN MD.DESCRICAO = 'DIF' THEN 'NE' WHEN T.CONDENACAO = 1 THEN T.MOTIVO_DESCLASSIFICACAO"
    "     ELSE R.RESULTADO_CLASSIFICACAO END",
    "", "R.DATA_ABATE", R08R_ABERTA, R08R_DETALHE_JOINS, "COUNT(*) OVER (PARTITION BY X.ID_CAMARA)",
    "X.TIPO, X.SEQ_LOTE, X.SEQUENCIA_ABATE");
inline constexpr char kResumoNaoRastreados[]
    = "SELECT " R08R_V2 " concat(C.NUMERO_CAMARA, ' - ', C.DESCRICAO) AS \"camara\","
      "       SUM(CASE WHEN " R08R_HABILITADA " THEN 1 ELSE 0 END) AS \"rastreado\","
      "       SUM(CASE WHEN R.RESULTADO_CLASSIFICACAO = 'NR' THEN 0"
      "                WHEN " R08R_HABILITADA " THEN 0 ELSE 1 END) AS \"nao_exportavel\","
      "       SUM(CASE WHEN R.RESULTADO_CLASSIFICACAO = 'NR' THEN 1 ELSE 0 END) AS \"nao_rastreado\","
      "       COUNT(*) AS \"total_camara\""
      R08R_REGISTROS("L.DATA", R08R_ABERTA)
      " GROUP BY C.NUMERO_CAMARA, C.DESCRICAO"
      " ORDER BY 1";

} // namespace pistagem::reports::chamber_map::sql
// clang-format on
