#pragma once
// Statements of the disqualified-carcasses report (R07) and its two first
// versions, the final-inspection disqualifications (R04) and the
// lowered-habilitation check.
//
// Every statement takes the chosen line (:ID_LINHA_PRODUCAO) and the
// slaughter date (:DATA_ABATE); the newest version also the lot filter flag
// (:FILTRARLOTE, the chosen lot sequences in key 4). Its legends read the
// codes of the request from keys 5 (habilitations) and 6 (reason codes),
// its general summary the (habilitation, quantity) pairs of key 7.

// The statements keep the lines they are written in.
// clang-format off
// The records of the line's lots slaughtered on the date, with their lot,
// order, typification, identification document and company parameters.
#define R07_REGISTROS \
    "   FROM VANTO_PCP.LINHA_PRODUCAO LP" \
    "   JOIN VANTO_FIS.EMPRESA EMP ON EMP.CODIGO_EMPRESA = LP.CODIGO_EMPRESA" \
    "   JOIN VANTO_PEC.ORDEM_COMPRA_GADO O ON O.ID_LINHA_PRODUCAO = LP.ID_LINHA_PRODUCAO" \
    "   JOIN VANTO_PEC.LOTE_ABATE L ON L.ID_ORDEM_COMPRA_GADO = O.ID_ORDEM_COMPRA_GADO" \
    "   JOIN VANTO_PEC.REGISTRO_ABATE R ON R.ID_LOTE_ABATE = L.ID_LOTE_ABATE" \
    "   JOIN VANTO_PEC.TIPIFICACAO_GADO T ON T.ID_TIPIFICACAO_GADO = R.ID_TIPIFICACAO" \
    "   LEFT JOIN VANTO_PEC.DIA D ON D.ID_DIA = R.ID_DIA" \
    "   LEFT JOIN VANTO_PEC.PARAMETROS PR ON PR.CODIGO_EMPRESA = O.CODIGO_EMPRESA"

// The first version's two groups: condemned records whose reason (when
// known) disqualifies at DIF, and records not condemned, not conforming,
// whose reason disqualifies at the bleeding rail; only lots whose origin
// has a traceability class.
#define R07V1_REGISTROS \
    " SELECT CASE WHEN T.CONDENACAO = 1 THEN 1 ELSE 2 END AS GRUPO," \
    "        CASE WHEN T.CONDENACAO = 1 THEN 'Desclassificados no DIF'" \
    "             ELSE 'Desclassificados Calha de Sangria' END AS DESCRICAO_GRUPO," \
    "        R.ID_REGISTRO_ABATE, R.SEQUENCIA_ABATE, L.SEQUENCIA AS LOTE, concat(DA.SIGLA, ' - ', DA.DESCRICAO) AS DESTINO," \
    "        NVL(D.NUMERO_DIA, R.NUMERO_BRINCO) AS PISTAGEM," \
    "        NVL(MD.DESCRICAO, NVL(R.MOTIVO_DESCLASSIFICACAO, 'NA')) AS MOTIVO," \
    "        R.ID_ENDERECO_ALMOXARIFADO, concat(LP.ID_LINHA_PRODUCAO, ' - ', LP.DESCRICAO) AS LINHA_PRODUCAO" R07_REGISTROS \
    "   JOIN VANTO_PEC.DESTINO_ABATE DA ON DA.ID_DESTINO_ABATE = L.ID_DESTINO_ABATE" \
    "                                  AND DA.CLASSIFICACAO_PISTAGEM IS NOT NULL" \
    "   LEFT JOIN VANTO_PEC.MOTIVO_DESCLASSIFICACAO MD ON MD.SIGLA = R.MOTIVO_DESCLASSIFICACAO" \
    "  WHERE LP.ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO" \
    "    AND R.DATA_ABATE = :DATA_ABATE" \
    "    AND ((T.CONDENACAO = 1 AND NVL(MD.DESCLASSIFICA_DIF, 1) = 1)" \
    "         OR (T.CONDENACAO = 0 AND R.RESULTADO_CLASSIFICACAO = 'NE'" \
    "             AND NVL(MD.DESCLASSIFICA_CALHA_SANGRIA, 1) = 1))"

namespace pistagem::reports::disqualified_carcasses::sql {

// Q_Relatorio: per control point up to the final inspection (order up to
// 5), per record of the day and line and per band ('A' and 'B' for a
// company that counts by half, else 'AB'), the habilitation the record
// was left with there and the reasons recorded there for that band; rows
// without reasons are left out. The reasons are the whole text: the
// legends split it into codes. The cattle owner and the rural property are
// the lot's own, else its purchase order's.
inline constexpr char kRelatorio[]
    = "SELECT /* R07 Q_Relatorio 8428 */"
      "       TMP.DESCLASSIFICADOS, TMP.DESCRICAO_PONTO_CONTROLE, TMP.PONTO_CONTROLE, TMP.ID_REGISTRO_ABATE,"
      "       TMP.SEQUENCIA_ABATE, TMP.LOTE, TMP.PECUARISTA, TMP.PROPRIEDADE_RURAL, TMP.PISTAGEM, TMP.BANDA,"
      "       CAST(CASE WHEN TMP.BANDA = 'AB' THEN 1 ELSE 0.5 END AS NUMERIC(3,1)) AS QTDE,"
      "       DA.SIGLA, TMP.ANOMALIAS,"
      "       CASE WHEN C.ID_CAMARA IS NULL THEN 'NA' ELSE PG_CATALOG.TO_CHAR(C.NUMERO_CAMARA, 'FM0000') END AS CAMARA,"
      "       NVL(C.DESCRICAO, 'NA') AS DESCRICAO, TMP.LINHA_PRODUCAO, TMP.P_DATA_ABATE"
      "  FROM (SELECT V.ORDEM AS DESCLASSIFICADOS, concat('Desclassificados ', V.DESCRICAO) AS DESCRICAO_PONTO_CONTROLE,"
      "               V.PONTO_CONTROLE, R.ID_REGISTRO_ABATE, R.SEQUENCIA_ABATE, L.SEQUENCIA AS LOTE,"
      "               SUBSTR(NVL(VANTO_PEC_PKG_LOTE_ABATE.NOME_PECUARISTA_LOTE(L.ID_LOTE_ABATE),"
      "                          VANTO_PEC_PKG_LOTE_ABATE.NOME_PECUARISTA(O.ID_ORDEM_COMPRA_GADO)), 1, 200) AS PECUARISTA,"
      "               SUBSTR(NVL(VANTO_PEC_PKG_LOTE_ABATE.PROPRIEDADE_RURAL_LOTE(L.ID_LOTE_ABATE),"
      "                          VANTO_PEC_PKG_LOTE_ABATE.PROPRIEDADE_RURAL(O.ID_ORDEM_COMPRA_GADO)), 1, 200)"
      "                 AS PROPRIEDADE_RURAL,"
      "               NVL(D.NUMERO_DIA, R.NUMERO_BRINCO) AS PISTAGEM, B.BANDA, B.ID_DESTINO, B.ID_ENDERECO,"
      "               VANTO_PEC_PKG_HISTORICO_ANOMALIA.CONCATENA_ANOMALIAS_PONTO_CTRL(R.ID_REGISTRO_ABATE,"
      "                 V.PONTO_CONTROLE, 0, 0, B.BANDA) AS ANOMALIAS,"
      "               concat(LP.ID_LINHA_PRODUCAO, ' - ', LP.DESCRICAO) AS LINHA_PRODUCAO, L.DATA AS P_DATA_ABATE" R07_REGISTROS
      "          CROSS JOIN VANTO_PEC.V_DESCRICAO_PONTO_CONTROLE V"
      "          CROSS JOIN LATERAL ("
      "            SELECT CASE WHEN NVL(PR.UTILIZA_DESCLASSIFICACAO_BANDA, 0) = 1 THEN 'A' ELSE 'AB' END AS BANDA,"
      "                   CASE V.PONTO_CONTROLE WHEN 'CUR' THEN R.PROCEDENCIA_CURRAL"
      "                                         WHEN 'CAL' THEN R.PROCEDENCIA_CALHA"
      "                                         WHEN 'CRO' THEN R.PROCEDENCIA_CRONOLOGIA"
      "                                         WHEN 'DIF' THEN R.PROCEDENCIA_DIF"
      "                                         WHEN 'FIN' THEN R.PROCEDENCIA_CLASSFINAL"
      "                                         WHEN 'PH' THEN R.PROCEDENCIA_PH"
      "                                         WHEN 'CAM' THEN R.PROCEDENCIA_CAMARA END AS ID_DESTINO,"
      "                   R.ID_ENDERECO_ALMOXARIFADO AS ID_ENDERECO"
      "            UNION ALL"
      "            SELECT 'B',"
      "                   CASE V.PONTO_CONTROLE WHEN 'CUR' THEN R.PROCEDENCIA_CURRAL"
      "                                         WHEN 'CAL' THEN R.PROCEDENCIA_CALHA"
      "                                         WHEN 'CRO' THEN R.PROCEDENCIA_CRONOLOGIA"
      "                                         WHEN 'DIF' THEN R.PROCEDENCIA_DIF_B"
      "                                         WHEN 'FIN' THEN R.PROCEDENCIA_CLASSFINAL_B"
      "                                         WHEN 'PH' THEN R.PROCEDENCIA_PH_B"
      "                                         WHEN 'CAM' THEN R.PROCEDENCIA_CAMARA_B END,"
      "                   NVL(R.ID_ENDERECO_ALMOXARIFADO_B, R.ID_ENDERECO_ALMOXARIFADO)"
      "             WHERE NVL(PR.UTILIZA_DESCLASSIFICACAO_BANDA, 0) = 1) B"
      "         WHERE LP.ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO"
      "           AND R.DATA_ABATE = :DATA_ABATE"
      "           AND V.ORDEM <= 5"
      "           AND B.ID_DESTINO IS NOT NULL"
      "           AND (:FILTRARLOTE = 0"
      "                OR L.SEQUENCIA IN (SELECT CI.NUMERO FROM VANTO.CLAUSULA_IN CI WHERE CI.CHAVE = 4))) TMP"
      "  JOIN VANTO_PEC.DESTINO_ABATE DA ON DA.ID_DESTINO_ABATE = TMP.ID_DESTINO"
      "  LEFT JOIN VANTO_MAT.ENDERECO_ALMOXARIFADO E ON E.ID_ENDERECO_ALMOXARIFADO = TMP.ID_ENDERECO"
      "  LEFT JOIN VANTO_MAT.CAMARA C ON C.ID_CAMARA = E.ID_CAMARA"
      " WHERE TMP.ANOMALIAS IS NOT NULL"
      " ORDER BY TMP.LOTE, TMP.DESCLASSIFICADOS, TMP.SEQUENCIA_ABATE, TMP.BANDA, CAMARA";

// Q_LegendaHabilitacao: the habilitations of the request (key 5), by
// priority.
inline constexpr char kHabilitacoes[]
    = "SELECT /* R07 Q_LegendaHabilitacao */ D.SIGLA AS CODIGO, MIN(D.DESCRICAO) AS DESCRICAO,"
      "       MIN(NVL(D.PRIORIDADE, 999)) AS PRIORIDADE"
      "  FROM VANTO_PEC.DESTINO_ABATE D"
      " WHERE D.SIGLA IN (SELECT CI.CARACTER FROM VANTO.CLAUSULA_IN CI WHERE CI.CHAVE = 5)"
      " GROUP BY D.SIGLA"
      " ORDER BY 3, 1";

// Q_LegendaMotivo: the reason codes of the request (key 6), each the code
// the reasons' text shows (its number with two digits at least, or its
// sigla when it has none), by number.
inline constexpr char kMotivos[]
    = "SELECT /* R07 Q_LegendaMotivo */ X.CODIGO, MIN(X.DESCRICAO) AS DESCRICAO, MIN(X.NUMERO) AS PRIORIDADE"
      "  FROM (SELECT COALESCE(PG_CATALOG.TO_CHAR(M.CODIGO, 'FM999999900'), M.SIGLA) AS CODIGO, M.DESCRICAO,"
      "               NVL(M.CODIGO, 999999999) AS NUMERO"
      "          FROM VANTO_PEC.MOTIVO_DESCLASSIFICACAO M) X"
      " WHERE X.CODIGO IN (SELECT CI.CARACTER FROM VANTO.CLAUSULA_IN CI WHERE CI.CHAVE = 6)"
      " GROUP BY X.CODIGO"
      " ORDER BY 3, 1";

// Q_Resumo: the general summary, the quantities of key 7 by habilitation,
// by the habilitation's priority.
inline constexpr char kResumo[]
    = "SELECT /* R07 Q_Resumo */ CI.CARACTER AS SIGLA, CAST(SUM(CI.NUMERO) AS NUMERIC(14,1)) AS QTDE"
      "  FROM VANTO.CLAUSULA_IN CI"
      " WHERE CI.CHAVE = 7"
      "   AND EXISTS (SELECT 1 FROM VANTO_PEC.DESTINO_ABATE D WHERE D.SIGLA = CI.CARACTER)"
      " GROUP BY CI.CARACTER"
      " ORDER BY (SELECT MIN(NVL(D.PRIORIDADE, 999)) FROM VANTO_PEC.DESTINO_ABATE D WHERE D.SIGLA = CI.CARACTER), 1";

// First version, Q_Relatorio: one row per record of the two groups.
inline constexpr char kRelatorioV1[]
    = "SELECT /* R07V1 Q_Relatorio 8428 */ X.GRUPO, X.DESCRICAO_GRUPO, X.LOTE, X.DESTINO,"
      "       CASE WHEN C.ID_CAMARA IS NULL THEN 'NA' ELSE PG_CATALOG.TO_CHAR(C.NUMERO_CAMARA, 'FM0000') END AS CAMARA,"
      "       X.SEQUENCIA_ABATE, X.PISTAGEM, X.MOTIVO,"
      "       SUBSTR(VANTO_PEC_PKG_HISTORICO_ANOMALIA.CONCATENA_ANOMALIAS(X.ID_REGISTRO_ABATE), 1, 40) AS ANOMALIAS,"
      "       X.LINHA_PRODUCAO"
      "  FROM (" R07V1_REGISTROS ") X"
      "  LEFT JOIN VANTO_MAT.ENDERECO_ALMOXARIFADO E ON E.ID_ENDERECO_ALMOXARIFADO = X.ID_ENDERECO_ALMOXARIFADO"
      "  LEFT JOIN VANTO_MAT.CAMARA C ON C.ID_CAMARA = E.ID_CAMARA"
      " ORDER BY X.GRUPO, X.LOTE, X.SEQUENCIA_ABATE";

// First version, Q_Motivos: per group, the reasons of the anomaly rows of
// its records.
inline constexpr char kMotivosV1[]
    = "SELECT /* R07V1 Q_Motivos */ X.GRUPO,"
      "       COALESCE(PG_CATALOG.TO_CHAR(M.CODIGO, 'FM999999900'), H.MOTIVO_DESCLASSIFICACAO) AS CODIGO,"
      "       NVL(M.DESCRICAO, 'Desclassificação NI - Não Informado') AS MOTIVO, COUNT(*) AS QUANTIDADE"
      "  FROM (" R07V1_REGISTROS ") X"
      "  JOIN VANTO_PEC.HISTORICO_ANOMALIA H ON H.ID_REGISTRO_ABATE = X.ID_REGISTRO_ABATE"
      "  LEFT JOIN VANTO_PEC.MOTIVO_DESCLASSIFICACAO M ON M.SIGLA = H.MOTIVO_DESCLASSIFICACAO"
      " GROUP BY 1, 2, 3"
      " ORDER BY 1, 2";

// First version, Q_Totais: the traced animals slaughtered and those of
// home-trade lots that were not disqualified.
inline constexpr char kTotaisV1[]
    = "SELECT /* R07V1 Q_Totais */"
      "       VANTO_PEC_PKG_ORDEM_COMPRA_GADO.TOTAL_ABATIDO_RASTREADO(:ID_LINHA_PRODUCAO, :DATA_ABATE) AS ABATIDO,"
      "       (SELECT COUNT(*)"
      "          FROM VANTO_PEC.ORDEM_COMPRA_GADO O"
      "          JOIN VANTO_PEC.LOTE_ABATE L ON L.ID_ORDEM_COMPRA_GADO = O.ID_ORDEM_COMPRA_GADO"
      "          JOIN VANTO_PEC.REGISTRO_ABATE R ON R.ID_LOTE_ABATE = L.ID_LOTE_ABATE"
      "          JOIN VANTO_PEC.DESTINO_ABATE DA ON DA.ID_DESTINO_ABATE = L.ID_DESTINO_ABATE"
      "         WHERE O.ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO"
      "           AND R.DATA_ABATE = :DATA_ABATE"
      "           AND L.RASTREADO = 1 AND DA.MERCADO_INTERNO = 1"
      "           AND R.RESULTADO_CLASSIFICACAO <> 'NE') AS MERCADO_INTERNO";

// Second version, Q_Relatorio: condemned records and those not conforming
// ('NE', 'NR') of traced lots. The origin is the city of the order's rural
// property.
inline constexpr char kRelatorioV2[]
    = "SELECT /* R07V2 Q_Relatorio 8462 */"
      "       CASE WHEN C.ID_CAMARA IS NULL THEN 'NA' ELSE PG_CATALOG.TO_CHAR(C.NUMERO_CAMARA, 'FM00') END AS CAM,"
      "       L.SEQUENCIA AS LOTE, EN.NOME AS PECUARISTA, concat(CID.NOME, '/', CID.UF) AS PROCEDENCIA,"
      "       R.SEQUENCIA_ABATE, NVL(D.NUMERO_DIA, R.NUMERO_BRINCO) AS PISTAGEM,"
      "       NVL(MD.DESCRICAO, NVL(R.MOTIVO_DESCLASSIFICACAO, 'NA')) AS MOTIVO,"
      "       concat(LP.ID_LINHA_PRODUCAO, ' - ', LP.DESCRICAO) AS LINHA_PRODUCAO" R07_REGISTROS
      "  LEFT JOIN VANTO_PEC.MOTIVO_DESCLASSIFICACAO MD ON MD.SIGLA = R.MOTIVO_DESCLASSIFICACAO"
      "  LEFT JOIN VANTO_VEN.ENTIDADE EN ON EN.ID_ENTIDADE = O.ID_ENTIDADE_PROPRIETARIO"
      "  LEFT JOIN VANTO_PEC.PROPRIEDADE_RURAL P ON P.ID_PROPRIEDADE_RURAL = O.ID_PROPRIEDADE_RURAL"
      "  LEFT JOIN VANTO_FIN.CEP CE ON CE.CEP = P.CEP"
      "  LEFT JOIN VANTO_FIN.CIDADE CID ON CID.CODIGO_CIDADE = CE.CODIGO_CIDADE"
      "  LEFT JOIN VANTO_MAT.ENDERECO_ALMOXARIFADO E ON E.ID_ENDERECO_ALMOXARIFADO = R.ID_ENDERECO_ALMOXARIFADO"
      "  LEFT JOIN VANTO_MAT.CAMARA C ON C.ID_CAMARA = E.ID_CAMARA"
      " WHERE LP.ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO"
      "   AND R.DATA_ABATE = :DATA_ABATE"
      "   AND L.RASTREADO = 1"
      "   AND (T.CONDENACAO = 1 OR (T.CONDENACAO = 0 AND R.RESULTADO_CLASSIFICACAO IN ('NE', 'NR')))"
      " ORDER BY L.SEQUENCIA, R.SEQUENCIA_ABATE, CAM";

// R04, Q_Relatorio: per record of the day and line and per band ('A' and
// 'B' for a company that counts by half, else 'AB'), the reasons recorded
// at the final inspection for that band (rows without are left out), with
// the habilitation given there (else the lot's) and the chamber of the
// band's storage address. The reasons are the whole text: the legends split
// it into codes.
inline constexpr char kDesclassificacoesDif[]
    = "SELECT /* R04 Q_Relatorio */ TMP.LOTE, TMP.SEQUENCIA_ABATE, TMP.BANDA, DA.SIGLA, TMP.PISTAGEM, TMP.ANOMALIAS,"
      "       TMP.QUANTIDADE, NVL(C.DESCRICAO, 'NA') AS DESCRICAO,"
      "       CASE WHEN C.ID_CAMARA IS NULL THEN 'NA' ELSE PG_CATALOG.TO_CHAR(C.NUMERO_CAMARA, 'FM0000') END AS CAMARA,"
      "       'Resumo destinações no DIF' AS DESCLASSIFICADOS, TMP.LINHA_PRODUCAO, TMP.P_DATA_ABATE"
      "  FROM (SELECT R.ID_REGISTRO_ABATE, R.SEQUENCIA_ABATE, L.SEQUENCIA AS LOTE,"
      "               NVL(D.NUMERO_DIA, R.NUMERO_BRINCO) AS PISTAGEM, B.BANDA, B.ID_DESTINO, B.ID_ENDERECO,"
      "               B.QUANTIDADE,"
      "               VANTO_PEC_PKG_HISTORICO_ANOMALIA.CONCATENA_ANOMALIAS_PONTO_CTRL(R.ID_REGISTRO_ABATE,"
      "                 'DIF', 0, 0, B.BANDA) AS ANOMALIAS,"
      "               concat(LP.ID_LINHA_PRODUCAO, ' - ', LP.DESCRICAO) AS LINHA_PRODUCAO, L.DATA AS P_DATA_ABATE"
      "          FROM VANTO_PCP.LINHA_PRODUCAO LP"
      "          JOIN VANTO_PEC.ORDEM_COMPRA_GADO O ON O.ID_LINHA_PRODUCAO = LP.ID_LINHA_PRODUCAO"
      "          JOIN VANTO_PEC.LOTE_ABATE L ON L.ID_ORDEM_COMPRA_GADO = O.ID_ORDEM_COMPRA_GADO"
      "          JOIN VANTO_PEC.REGISTRO_ABATE R ON R.ID_LOTE_ABATE = L.ID_LOTE_ABATE"
      "          LEFT JOIN VANTO_PEC.DIA D ON D.ID_DIA = R.ID_DIA"
      "          LEFT JOIN VANTO_PEC.PARAMETROS PR ON PR.CODIGO_EMPRESA = O.CODIGO_EMPRESA"
      "          CROSS JOIN LATERAL ("
      "            SELECT CASE WHEN NVL(PR.UTILIZA_DESCLASSIFICACAO_BANDA, 0) = 1 THEN 'A' ELSE 'AB' END AS BANDA,"
      "                   NVL(R.PROCEDENCIA_DIF, L.ID_DESTINO_ABATE) AS ID_DESTINO,"
      "                   R.ID_ENDERECO_ALMOXARIFADO AS ID_ENDERECO,"
      "                   CAST(CASE WHEN NVL(PR.UTILIZA_DESCLASSIFICACAO_BANDA, 0) = 1 THEN 0.5 ELSE 1 END"
      "                        AS NUMERIC(3,1)) AS QUANTIDADE"
      "            UNION ALL"
      "            SELECT 'B', NVL(R.PROCEDENCIA_DIF_B, L.ID_DESTINO_ABATE),"
      "                   NVL(R.ID_ENDERECO_ALMOXARIFADO_B, R.ID_ENDERECO_ALMOXARIFADO), CAST(0.5 AS NUMERIC(3,1))"
      "             WHERE NVL(PR.UTILIZA_DESCLASSIFICACAO_BANDA, 0) = 1) B"
      "         WHERE LP.ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO"
      "           AND R.DATA_ABATE = :DATA_ABATE"
      "           AND EXISTS (SELECT 1 FROM VANTO_PEC.HISTORICO_ANOMALIA H"
      "                        WHERE H.ID_REGISTRO_ABATE = R.ID_REGISTRO_ABATE AND H.PONTO_CONTROLE = 'DIF')"
      "           AND (:FILTRARLOTE = 0"
      "                OR L.SEQUENCIA IN (SELECT CI.NUMERO FROM VANTO.CLAUSULA_IN CI WHERE CI.CHAVE = 4))) TMP"
      "  LEFT JOIN VANTO_PEC.DESTINO_ABATE DA ON DA.ID_DESTINO_ABATE = TMP.ID_DESTINO"
      "  LEFT JOIN VANTO_MAT.ENDERECO_ALMOXARIFADO E ON E.ID_ENDERECO_ALMOXARIFADO = TMP.ID_ENDERECO"
      "  LEFT JOIN VANTO_MAT.CAMARA C ON C.ID_CAMARA = E.ID_CAMARA"
      " WHERE TMP.ANOMALIAS IS NOT NULL"
      " ORDER BY TMP.LOTE, TMP.SEQUENCIA_ABATE, TMP.BANDA, CAMARA";

// R04, Q_LegendaHabilitacao: the rows of the request per habilitation
// (key 5, one pair per row), origins only, by priority.
inline constexpr char kHabilitacoesDif[]
    = "SELECT /* R04 Q_LegendaHabilitacao */ D.SIGLA, D.DESCRICAO, K.QTDE"
      "  FROM (SELECT CI.CARACTER AS SIGLA, CAST(SUM(CI.NUMERO) AS NUMERIC(10)) AS QTDE"
      "          FROM VANTO.CLAUSULA_IN CI"
      "         WHERE CI.CHAVE = 5"
      "         GROUP BY CI.CARACTER) K"
      "  JOIN (SELECT DA.SIGLA, MIN(DA.DESCRICAO) AS DESCRICAO, MIN(NVL(DA.PRIORIDADE, 999)) AS PRIORIDADE"
      "          FROM VANTO_PEC.DESTINO_ABATE DA"
      "         WHERE DA.TIPO_DESTINO = 'P'"
      "         GROUP BY DA.SIGLA) D ON D.SIGLA = K.SIGLA"
      " ORDER BY D.PRIORIDADE, 1";

// R04, Q_LegendaMotivo: the reason codes of the request's rows (key 6, one
// pair per code of each row), each with its reason's description, by
// number.
inline constexpr char kMotivosDif[]
    = "SELECT /* R04 Q_LegendaMotivo */ K.CODIGO, X.DESCRICAO, K.QTDE"
      "  FROM (SELECT CI.CARACTER AS CODIGO, CAST(SUM(CI.NUMERO) AS NUMERIC(10)) AS QTDE"
      "          FROM VANTO.CLAUSULA_IN CI"
      "         WHERE CI.CHAVE = 6"
      "         GROUP BY CI.CARACTER) K"
      "  CROSS JOIN LATERAL (SELECT MIN(M.DESCRICAO) AS DESCRICAO, MIN(NVL(M.CODIGO, 999999999)) AS NUMERO"
      "                        FROM VANTO_PEC.MOTIVO_DESCLASSIFICACAO M"
      "                       WHERE COALESCE(PG_CATALOG.TO_CHAR(M.CODIGO, 'FM999999900'), M.SIGLA) = K.CODIGO) X"
      " WHERE X.NUMERO IS NOT NULL"
      " ORDER BY X.NUMERO, 1";

// The lowered-habilitation check, Q_Relatorio: every change log entry of
// the records of the day's lots on the line (lot filter as in R07), with
// the animal's own columns on its first entry only (entries numbered by
// slaughter sequence in the log's order). Every entry is listed, also one
// whose old or new habilitation is not recorded (printed blank).
inline constexpr char kConferencia[]
    = "SELECT /* Conferencia Q_Relatorio */ X.LOTE, X.PECUARISTA, X.PROPRIEDADE_RURAL, X.ID_HISTORICO_ANOMALIA_LOG,"
      "       CASE WHEN X.N = 1 THEN X.SEQUENCIA_ABATE END AS SEQUENCIA_ABATE,"
      "       CASE WHEN X.N = 1 THEN X.DATA_IDENTIFICACAO END AS DATA_IDENTIFICACAO,"
      "       CASE WHEN X.N = 1 THEN X.DATA_CRONOLOGIA END AS DATA_CRONOLOGIA,"
      "       CASE WHEN X.N = 1 THEN X.USUARIO_CLASSIFICACAO END AS USUARIO_IMPRESSAO,"
      "       CASE WHEN X.N = 1 THEN DI.SIGLA END AS PROCEDENCIA_IMPRESSAO,"
      "       CASE WHEN X.N = 1 THEN X.DATA_CLASSIFICACAO END AS DATA_CLASSIFICACAO,"
      "       CASE WHEN X.N = 1 THEN X.USUARIO_SEGUNDA_VIA END AS USUARIO_SEGUNDA_VIA,"
      "       CASE WHEN X.N = 1 THEN DS.SIGLA END AS PROCEDENCIA_SEGUNDA_VIA,"
      "       CASE WHEN X.N = 1 THEN X.DATA_IMP_SEGUNDA_VIA END AS DATA_IMP_SEGUNDA_VIA,"
      "       CASE X.OPERACAO WHEN 'I' THEN 'Inclusão' WHEN 'U' THEN 'Alteração' ELSE 'Exclusão' END AS OPERACAO,"
      "       X.MOTIVO_DESCLASSIFICACAO, NVL(V.DESCRICAO, X.PONTO_CONTROLE) AS DESCRICAO_PONTO, X.BANDA,"
      "       X.DATA_LOG, X.USUARIO_LOG,"
      "       CASE WHEN X.INSERCAO_MANUAL = 1 THEN 'Manual' ELSE 'Aut.' END AS DESCRICAO_MANUAL,"
      "       DA.SIGLA AS PROCEDENCIA_ANTIGA, DN.SIGLA AS PROCEDENCIA_ATUAL"
      "  FROM (SELECT L.SEQUENCIA AS LOTE,"
      "               SUBSTR(NVL(VANTO_PEC_PKG_LOTE_ABATE.NOME_PECUARISTA_LOTE(L.ID_LOTE_ABATE),"
      "                          VANTO_PEC_PKG_LOTE_ABATE.NOME_PECUARISTA(O.ID_ORDEM_COMPRA_GADO)), 1, 200) AS PECUARISTA,"
      "               SUBSTR(NVL(VANTO_PEC_PKG_LOTE_ABATE.PROPRIEDADE_RURAL_LOTE(L.ID_LOTE_ABATE),"
      "                          VANTO_PEC_PKG_LOTE_ABATE.PROPRIEDADE_RURAL(O.ID_ORDEM_COMPRA_GADO)), 1, 200)"
      "                 AS PROPRIEDADE_RURAL,"
      "               R.SEQUENCIA_ABATE, R.DATA_IDENTIFICACAO, R.DATA_CRONOLOGIA, R.USUARIO_CLASSIFICACAO,"
      "               R.PROCEDENCIA_IMPRESSAO, R.DATA_CLASSIFICACAO, R.USUARIO_SEGUNDA_VIA,"
      "               R.PROCEDENCIA_IMP_SEGUNDA_VIA, R.DATA_IMP_SEGUNDA_VIA,"
      "               G.ID_HISTORICO_ANOMALIA_LOG, G.OPERACAO, G.MOTIVO_DESCLASSIFICACAO, G.PONTO_CONTROLE, G.BANDA,"
      "               G.DATA_LOG, G.USUARIO_LOG, G.INSERCAO_MANUAL, G.PROCEDENCIA_ANTERIOR, G.PROCEDENCIA_ATUAL,"
      "               ROW_NUMBER() OVER (PARTITION BY L.SEQUENCIA, R.SEQUENCIA_ABATE"
      "                                  ORDER BY G.ID_HISTORICO_ANOMALIA_LOG) AS N"
      "          FROM VANTO_PCP.LINHA_PRODUCAO LP"
      "          JOIN VANTO_PEC.ORDEM_COMPRA_GADO O ON O.ID_LINHA_PRODUCAO = LP.ID_LINHA_PRODUCAO"
      "          JOIN VANTO_PEC.LOTE_ABATE L ON L.ID_ORDEM_COMPRA_GADO = O.ID_ORDEM_COMPRA_GADO"
      "          JOIN VANTO_PEC.REGISTRO_ABATE R ON R.ID_LOTE_ABATE = L.ID_LOTE_ABATE"
      "          JOIN VANTO_PEC.HISTORICO_ANOMALIA_LOG G ON G.ID_REGISTRO_ABATE = R.ID_REGISTRO_ABATE"
      "         WHERE LP.ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO"
      "           AND L.DATA = :DATA_ABATE"
      "           AND (:FILTRARLOTE = 0"
      "                OR L.SEQUENCIA IN (SELECT CI.NUMERO FROM VANTO.CLAUSULA_IN CI WHERE CI.CHAVE = 4))) X"
      "  LEFT JOIN VANTO_PEC.V_DESCRICAO_PONTO_CONTROLE V ON V.PONTO_CONTROLE = X.PONTO_CONTROLE"
      "  LEFT JOIN VANTO_PEC.DESTINO_ABATE DA ON DA.ID_DESTINO_ABATE = X.PROCEDENCIA_ANTERIOR"
      "  LEFT JOIN VANTO_PEC.DESTINO_ABATE DN ON DN.ID_DESTINO_ABATE = X.PROCEDENCIA_ATUAL"
      "  LEFT JOIN VANTO_PEC.DESTINO_ABATE DI ON DI.ID_DESTINO_ABATE = X.PROCEDENCIA_IMPRESSAO"
      "  LEFT JOIN VANTO_PEC.DESTINO_ABATE DS ON DS.ID_DESTINO_ABATE = X.PROCEDENCIA_IMP_SEGUNDA_VIA"
      " ORDER BY X.LOTE, X.SEQUENCIA_ABATE, X.ID_HISTORICO_ANOMALIA_LOG";

} // namespace pistagem::reports::disqualified_carcasses::sql
// clang-format on
