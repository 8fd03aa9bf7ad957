#pragma once
// Statements of the maturation synthesis (R110).
//
// Both take the chosen line (:ID_LINHA_PRODUCAO), the slaughter date
// (:DATA_ABATE) and the habilitation flag (:FILTRARPROCEDENCIA: key 3 holds
// the chosen siglas). A record is one whole carcass ('AB') or, when the
// line's company counts by half (UTILIZA_DESCLASSIFICACAO_BANDA = 1), two
// halves 'A' and 'B', each with its own habilitation and chamber; only
// active chilling chambers ('C') count.

// The statements keep the lines they are written in.
// clang-format off
#define R110_MEIAS \
    " SELECT L.SEQUENCIA AS LOTE, L.DATA AS DATA_LOTE, R.ID_REGISTRO_ABATE, S.BANDA," \
    "        DA.ID_DESTINO_ABATE, DA.SIGLA, DA.DESCRICAO AS DESCRICAO_DESTINO, DA.PRIORIDADE," \
    "        C.ID_CAMARA, C.NUMERO_CAMARA, C.DESCRICAO AS DESCRICAO_CAMARA" \
    "   FROM VANTO_PCP.LINHA_PRODUCAO LP" \
    "   JOIN VANTO_PEC.ORDEM_COMPRA_GADO O ON O.ID_LINHA_PRODUCAO = LP.ID_LINHA_PRODUCAO" \
    "                                     AND O.CODIGO_EMPRESA = LP.CODIGO_EMPRESA" \
    "   JOIN VANTO_PEC.LOTE_ABATE L ON L.ID_ORDEM_COMPRA_GADO = O.ID_ORDEM_COMPRA_GADO" \
    "   JOIN VANTO_PEC.REGISTRO_ABATE R ON R.ID_LOTE_ABATE = L.ID_LOTE_ABATE" \
    "   LEFT JOIN VANTO_PEC.PARAMETROS PR ON PR.CODIGO_EMPRESA = LP.CODIGO_EMPRESA" \
    "   CROSS JOIN LATERAL (" \
    "     SELECT CASE WHEN NVL(PR.UTILIZA_DESCLASSIFICACAO_BANDA, 0) = 1 THEN 'A' ELSE 'AB' END AS BANDA," \
    "            NVL(R.PROCEDENCIA_CLASSFINAL, L.ID_DESTINO_ABATE) AS ID_DESTINO," \
    "            R.ID_ENDERECO_ALMOXARIFADO AS ID_ENDERECO" \
    "     UNION ALL" \
    "     SELECT 'B', NVL(R.PROCEDENCIA_CLASSFINAL_B, L.ID_DESTINO_ABATE)," \
    "            NVL(R.ID_ENDERECO_ALMOXARIFADO_B, R.ID_ENDERECO_ALMOXARIFADO)" \
    "      WHERE NVL(PR.UTILIZA_DESCLASSIFICACAO_BANDA, 0) = 1) S" \
    "   JOIN VANTO_MAT.ENDERECO_ALMOXARIFADO E ON E.ID_ENDERECO_ALMOXARIFADO = S.ID_ENDERECO" \
    "   JOIN VANTO_MAT.CAMARA C ON C.ID_CAMARA = E.ID_CAMARA AND C.ATIVO = 1 AND C.TIPO_CAMARA = 'C'" \
    "   JOIN VANTO_PEC.DESTINO_ABATE DA ON DA.ID_DESTINO_ABATE = S.ID_DESTINO" \
    "  WHERE LP.ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO" \
    "    AND R.DATA_ABATE = :DATA_ABATE" \
    "    AND (:FILTRARPROCEDENCIA = 0" \
    "         OR DA.SIGLA IN (SELECT CI.CARACTER FROM VANTO.CLAUSULA_IN CI WHERE CI.CHAVE = 3))"

namespace pistagem::reports::maturation_synthesis::sql {

// Q_Relatorio: one row per habilitation and chamber holding carcasses of
// the day. Side B only for a company that counts by half: with whole
// carcasses a record has no side B, and its rows would stand without lots.
inline constexpr char kRelatorio[]
    = "SELECT /* R110 Q_Relatorio */ DISTINCT"
      "       concat(M.SIGLA, ' - ', M.DESCRICAO_DESTINO) AS HABILITACAO, M.PRIORIDADE, M.ID_DESTINO_ABATE,"
      "       M.ID_CAMARA, M.NUMERO_CAMARA, concat(M.NUMERO_CAMARA, ' - ', M.DESCRICAO_CAMARA) AS CAMARA,"
      "       M.DATA_LOTE AS DATA_ABATE"
      "  FROM (" R110_MEIAS ") M"
      " ORDER BY M.PRIORIDADE, HABILITACAO, M.NUMERO_CAMARA";

// Q_RelatorioDetalhe: every lot of every habilitation and chamber, read
// once (each main row takes its own). A half counts 0.5 (a whole carcass
// 1) in each column, and once: a half disqualified by pH is not counted
// again for a finding at the chamber, so the habilitated never go below 0.
inline constexpr char kDetalhe[]
    = "SELECT /* R110 Q_RelatorioDetalhe */"
      "       X.ID_DESTINO_ABATE, X.ID_CAMARA, X.NUMERO_CAMARA, X.CAMARA, X.LOTE,"
      "       X.QTDE_ABATE, X.QTDE_PH, X.QTDE_CAMARA,"
      "       X.QTDE_ABATE - X.QTDE_PH - X.QTDE_CAMARA AS QTDE_HABILITADOS"
      "  FROM (SELECT M.ID_DESTINO_ABATE, M.ID_CAMARA, M.NUMERO_CAMARA,"
      "               concat(M.NUMERO_CAMARA, ' - ', M.DESCRICAO_CAMARA) AS CAMARA, M.LOTE,"
      "               SUM(M.UNIDADE) AS QTDE_ABATE,"
      "               SUM(CASE WHEN M.PH THEN M.UNIDADE ELSE 0 END) AS QTDE_PH,"
      "               SUM(CASE WHEN M.CAM AND NOT M.PH THEN M.UNIDADE ELSE 0 END) AS QTDE_CAMARA"
      "          FROM (SELECT H.*, CASE WHEN H.BANDA = 'AB' THEN 1 ELSE 0.5 END AS UNIDADE,"
      "                       EXISTS (SELECT 1 FROM VANTO_PEC.HISTORICO_ANOMALIA HA"
      "                                WHERE HA.ID_REGISTRO_ABATE = H.ID_REGISTRO_ABATE"
      "                                  AND HA.PONTO_CONTROLE = 'PH' AND HA.BANDA = H.BANDA) AS PH,"
      "                       EXISTS (SELECT 1 FROM VANTO_PEC.HISTORICO_ANOMALIA HA"
      "                                WHERE HA.ID_REGISTRO_ABATE = H.ID_REGISTRO_ABATE"
      "                                  AND HA.PONTO_CONTROLE = 'CAM' AND HA.BANDA = H.BANDA) AS CAM"
      "                  FROM (" R110_MEIAS ") H) M"
      "         GROUP BY M.ID_DESTINO_ABATE, M.ID_CAMARA, M.NUMERO_CAMARA, M.DESCRICAO_CAMARA, M.LOTE) X"
      " ORDER BY X.ID_DESTINO_ABATE, X.ID_CAMARA, X.LOTE";

} // namespace pistagem::reports::maturation_synthesis::sql
// clang-format on
