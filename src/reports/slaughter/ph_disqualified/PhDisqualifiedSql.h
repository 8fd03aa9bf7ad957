#pragma once
// Statements of the carcasses disqualified by pH (R11).
//
// Each takes the chosen line (:ID_LINHA_PRODUCAO) and slaughter date
// (:DATA_ABATE): the half carcasses of that line's chamber openings of the
// date. Descriptive joins (property, postal code, city, owner, typing) are
// outer: a lot whose property has no postal code is still listed.

// The statements keep the lines they are written in.
// clang-format off
// What every version reads of one half carcass.
#define R11_MEIAS_DE \
    "   FROM VANTO_PEC.HISTORICO_ABERTURA_CAMARA H" \
    "   JOIN VANTO_MAT.CAMARA C ON C.ID_CAMARA = H.ID_CAMARA" \
    "   JOIN VANTO_PEC.HISTORICO_ABERTURA_CAMARA_ITEM I" \
    "     ON I.ID_HISTORICO_ABERTURA_CAMARA = H.ID_HISTORICO_ABERTURA_CAMARA" \
    "   JOIN VANTO_PEC.REGISTRO_ABATE R ON R.ID_REGISTRO_ABATE = I.ID_REGISTRO_ABATE" \
    "   JOIN VANTO_PEC.LOTE_ABATE L ON L.ID_LOTE_ABATE = R.ID_LOTE_ABATE" \
    "   JOIN VANTO_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO" \
    "   LEFT JOIN VANTO_PEC.PROPRIEDADE_RURAL PR ON PR.ID_PROPRIEDADE_RURAL = O.ID_PROPRIEDADE_RURAL" \
    "   LEFT JOIN VANTO_FIN.CEP CE ON CE.CEP = PR.CEP" \
    "   LEFT JOIN VANTO_FIN.CIDADE CID ON CID.CODIGO_CIDADE = CE.CODIGO_CIDADE" \
    "   LEFT JOIN VANTO_VEN.ENTIDADE EN ON EN.ID_ENTIDADE = O.ID_ENTIDADE_PROPRIETARIO" \
    "   LEFT JOIN VANTO_PEC.TIPIFICACAO_GADO T ON T.ID_TIPIFICACAO_GADO = R.ID_TIPIFICACAO" \
    "   LEFT JOIN VANTO_PEC.DIA D ON D.ID_DIA = R.ID_DIA" \
    "   JOIN VANTO_PCP.LINHA_PRODUCAO LP ON LP.ID_LINHA_PRODUCAO = H.ID_LINHA_PRODUCAO" \
    "   LEFT JOIN VANTO_PEC.PARAMETROS P ON P.CODIGO_EMPRESA = O.CODIGO_EMPRESA"

#define R11_COMUNS \
    "        L.SEQUENCIA AS LOTE, R.SEQUENCIA_ABATE, LPAD(TO_CHAR(C.NUMERO_CAMARA), 3, '0') AS CAMARA," \
    "        C.DESCRICAO, H.DATA_ABERTURA_CAMARA, I.VALOR_PH, NVL(D.NUMERO_DIA, R.NUMERO_BRINCO) AS PISTAGEM," \
    "        SUBSTR(VANTO_PEC_PKG_LOTE_ABATE.NOME_PECUARISTA_LOTE(L.ID_LOTE_ABATE), 1, 200) AS PECUARISTA," \
    "        SUBSTR(VANTO_PEC_PKG_LOTE_ABATE.PROPRIEDADE_RURAL_LOTE_CIDADE(L.ID_LOTE_ABATE), 1, 200)" \
    "          AS PROPRIEDADE_RURAL," \
    "        concat(LP.ID_LINHA_PRODUCAO, ' - ', LP.DESCRICAO) AS LINHA_PRODUCAO, :DATA_ABATE AS P_DATA_ABATE," \
    "        TRIM(SESSION_USER) AS USUARIO,"

namespace pistagem::reports::ph_disqualified::sql {

// Current version: every half of the records with an anomaly of reason
// 'PH' in any band, also the half that was not disqualified, each with its
// band and its band's pH habilitation (band B falls back on band A's, then
// on the lot's); a company that does not disqualify per band lists both
// halves of the carcass as "AB".
inline constexpr char kRelatorio[]
    = "SELECT" R11_COMUNS
      "        CASE WHEN NVL(P.UTILIZA_DESCLASSIFICACAO_BANDA, 0) = 1 THEN CASE WHEN I.BANDA = 1 THEN 'A' ELSE 'B' END"
      "             ELSE 'AB' END AS BANDA,"
      "        DA.SIGLA,"
      "        VANTO_PEC_PKG_ORDEM_COMPRA_GADO.TOTAL_ABATIDO_RASTREADO(LP.ID_LINHA_PRODUCAO, :DATA_ABATE)"
      "          AS TOTAL_ABATIDO" R11_MEIAS_DE "   JOIN VANTO_PEC.DESTINO_ABATE DA"
      "     ON DA.ID_DESTINO_ABATE = CASE WHEN I.BANDA = 1 THEN NVL(R.PROCEDENCIA_PH, L.ID_DESTINO_ABATE)"
      "                                   ELSE NVL(NVL(R.PROCEDENCIA_PH_B, R.PROCEDENCIA_PH), L.ID_DESTINO_ABATE) END"
      "  WHERE H.ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO"
      "    AND H.DATA_ABATE = :DATA_ABATE"
      "    AND EXISTS (SELECT 1 FROM VANTO_PEC.HISTORICO_ANOMALIA HA"
      "                 WHERE HA.ID_REGISTRO_ABATE = R.ID_REGISTRO_ABATE AND HA.MOTIVO_DESCLASSIFICACAO = 'PH')"
      "    AND (:FILTRARLOTE = 0"
      "         OR L.SEQUENCIA IN (SELECT CI.NUMERO FROM VANTO.CLAUSULA_IN CI WHERE CI.CHAVE = 4))"
      "    AND (:FILTRARCAMARA = 0"
      "         OR C.CODIGO_CAMARA IN (SELECT CI.NUMERO FROM VANTO.CLAUSULA_IN CI WHERE CI.CHAVE = 3))"
      "  ORDER BY LOTE, CAMARA, R.SEQUENCIA_ABATE, BANDA";

// The habilitations of the listed halves (key 5), by priority.
inline constexpr char kLegenda[] = "SELECT D.SIGLA, D.DESCRICAO"
                                   "  FROM VANTO_PEC.DESTINO_ABATE D"
                                   " WHERE D.SIGLA IN (SELECT CI.CARACTER FROM VANTO.CLAUSULA_IN CI WHERE CI.CHAVE = 5)"
                                   " ORDER BY D.PRIORIDADE NULLS LAST, D.SIGLA";

// First versions: the halves disqualified by pH whose own result is not
// conforming, each under its lot's habilitation.
inline constexpr char kRelatorioPrimeira[]
    = "SELECT /*PRG# 8465*/" R11_COMUNS "        CASE WHEN I.BANDA = 1 THEN 'A' ELSE 'B' END AS BANDA, DA.SIGLA, DA.CLASSIFICACAO_PISTAGEM, 'PH' AS MOTIVO,"
                                        "        EN.NOME AS NOME_PROPRIETARIO, CID.NOME AS PROCEDENCIA" R11_MEIAS_DE
      "   JOIN VANTO_PEC.DESTINO_ABATE DA ON DA.ID_DESTINO_ABATE = L.ID_DESTINO_ABATE"
      "  WHERE H.ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO"
      "    AND H.DATA_ABATE = :DATA_ABATE"
      "    AND I.RESULTADO_CLASSIFICACAO <> 'EX'"
      "    AND NVL(I.DESCLASSIFICADO_PH, 0) = 1"
      "  ORDER BY LOTE, R.SEQUENCIA_ABATE, BANDA, CAMARA";

// The first version's legend: every habilitation with a traceability class.
inline constexpr char kLegendaPrimeira[] = "SELECT /*PRG #8428*/ D.CLASSIFICACAO_PISTAGEM, D.DESCRICAO"
                                           "  FROM VANTO_PEC.DESTINO_ABATE D"
                                           " WHERE D.TIPO_DESTINO = 'P' AND D.CLASSIFICACAO_PISTAGEM IS NOT NULL"
                                           " ORDER BY D.CLASSIFICACAO_PISTAGEM";

} // namespace pistagem::reports::ph_disqualified::sql
// clang-format on
