#pragma once
// Statements of the slaughter occurrence synthesis (R17).
//
// Each takes the line (:ID_LINHA_PRODUCAO), which only selects its company:
// every record of that company slaughtered on the date (:DATA_ABATE) is
// read, whatever line its lot came in on. :CLASSIFICADOS = 1 keeps the
// lots whose destination has a traceability class (the first versions).
//
// A disqualified animal has an anomaly row whose reason disqualifies for
// its lot's destination. :COM_PH = 0 (the newest version) leaves the pH
// reason out of the list, the counts and the legend alike, so an animal
// disqualified only by pH is released in all three; 1 counts it in all
// three.

// The statements keep the lines they are written in.
// clang-format off
namespace pistagem::reports::occurrence_synthesis::sql {

// One row per lot, ordered by destination then lot, so that each
// destination's rows and its "Total - " stand together; with
// :QUEBRA_PROCEDENCIA = 1 each destination is a break of its own (QUEBRA),
// the destinations by their traceability class first.
inline constexpr char kLotes[]
    = "SELECT /*PRG#8429*/ X.*, X.ANIMAIS_PROCEDENCIA - X.ANIMAIS_NAO_LIBERADOS AS ANIMAIS_LIBERADOS,\n"
      "       CASE WHEN :QUEBRA_PROCEDENCIA = 1 THEN X.ID_DESTINO_ABATE END AS QUEBRA\n"
      "  FROM (SELECT L.ID_LOTE_ABATE, L.SEQUENCIA AS LOTE,\n"
      "               SUM(CASE WHEN R.SEXO = 'M' THEN 1 ELSE 0 END) AS MASCULINO,\n"
      "               SUM(CASE WHEN R.SEXO = 'F' THEN 1 ELSE 0 END) AS FEMININO,\n"
      "               COUNT(*) AS ANIMAIS_PROCEDENCIA,\n"
      "               DA.DESCRICAO AS PROCEDENCIA, DA.ID_DESTINO_ABATE, DA.CLASSIFICACAO_PISTAGEM,\n"
      "               SUM(CASE WHEN EXISTS (SELECT 1\n"
      "                                       FROM VANTO_PEC.HISTORICO_ANOMALIA H\n"
      "                                       JOIN VANTO_PEC.DESTINO_ABATE_MOTIVO DM\n"
      "                                         ON DM.MOTIVO_DESCLASSIFICACAO = H.MOTIVO_DESCLASSIFICACAO\n"
      "                                        AND DM.ID_DESTINO_ABATE = L.ID_DESTINO_ABATE AND DM.DESCLASSIFICA = 1\n"
      "                                      WHERE H.ID_REGISTRO_ABATE = R.ID_REGISTRO_ABATE\n"
      "                                        AND (:COM_PH = 1 OR H.MOTIVO_DESCLASSIFICACAO <> 'PH'))\n"
      "                        THEN 1 ELSE 0 END) AS ANIMAIS_NAO_LIBERADOS,\n"
      "               concat('(', LP.ID_LINHA_PRODUCAO, ') ', LP.DESCRICAO) AS LINHA_PRODUCAO\n"
      "          FROM VANTO_PCP.LINHA_PRODUCAO LP\n"
      "          JOIN VANTO_PEC.REGISTRO_ABATE R ON R.CODIGO_EMPRESA = LP.CODIGO_EMPRESA\n"
      "          JOIN VANTO_PEC.LOTE_ABATE L ON L.ID_LOTE_ABATE = R.ID_LOTE_ABATE\n"
      "          JOIN VANTO_PEC.DESTINO_ABATE DA ON DA.ID_DESTINO_ABATE = L.ID_DESTINO_ABATE\n"
      "         WHERE LP.ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO\n"
      "           AND R.DATA_ABATE >= CAST(:DATA_ABATE AS TIMESTAMP)\n"
      "           AND R.DATA_ABATE < CAST(:DATA_ABATE AS TIMESTAMP) + INTERVAL '1 day'\n"
      "           AND (:CLASSIFICADOS = 0 OR DA.CLASSIFICACAO_PISTAGEM IS NOT NULL)\n"
      "         GROUP BY L.ID_LOTE_ABATE, L.SEQUENCIA, DA.DESCRICAO, DA.ID_DESTINO_ABATE, DA.CLASSIFICACAO_PISTAGEM,\n"
      "                  LP.ID_LINHA_PRODUCAO, LP.DESCRICAO) X\n"
      " ORDER BY CASE WHEN :QUEBRA_PROCEDENCIA = 1 THEN X.CLASSIFICACAO_PISTAGEM END, X.PROCEDENCIA, X.ID_DESTINO_ABATE,\n"
      "          X.LOTE";

// The disqualified animals of every lot of the day, read once: the report
// shows each lot's own.
inline constexpr char kDesclassificados[]
    = "SELECT /* R17 Q_Desclassificados */ R.ID_LOTE_ABATE, R.SEQUENCIA_ABATE,\n"
      "       NVL(D.NUMERO_DIA, R.NUMERO_BRINCO) AS SISBOV,\n"
      "       VANTO_PEC_PKG_HISTORICO_ANOMALIA.CONCATENA_ANOMALIAS_ABATE(R.ID_REGISTRO_ABATE) AS ANOMALIAS, R.SEXO\n"
      "  FROM VANTO_PCP.LINHA_PRODUCAO LP\n"
      "  JOIN VANTO_PEC.REGISTRO_ABATE R ON R.CODIGO_EMPRESA = LP.CODIGO_EMPRESA\n"
      "  JOIN VANTO_PEC.LOTE_ABATE L ON L.ID_LOTE_ABATE = R.ID_LOTE_ABATE\n"
      "  LEFT JOIN VANTO_PEC.DIA D ON D.ID_DIA = R.ID_DIA\n"
      " WHERE LP.ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO\n"
      "   AND R.DATA_ABATE >= CAST(:DATA_ABATE AS TIMESTAMP)\n"
      "   AND R.DATA_ABATE < CAST(:DATA_ABATE AS TIMESTAMP) + INTERVAL '1 day'\n"
      "   AND EXISTS (SELECT 1\n"
      "                 FROM VANTO_PEC.HISTORICO_ANOMALIA H\n"
      "                 JOIN VANTO_PEC.DESTINO_ABATE_MOTIVO DM\n"
      "                   ON DM.MOTIVO_DESCLASSIFICACAO = H.MOTIVO_DESCLASSIFICACAO\n"
      "                  AND DM.ID_DESTINO_ABATE = L.ID_DESTINO_ABATE AND DM.DESCLASSIFICA = 1\n"
      "                WHERE H.ID_REGISTRO_ABATE = R.ID_REGISTRO_ABATE\n"
      "                  AND (:COM_PH = 1 OR H.MOTIVO_DESCLASSIFICACAO <> 'PH'))\n"
      " ORDER BY R.ID_LOTE_ABATE, R.SEQUENCIA_ABATE";

// Half carcasses (two per animal) under the lot destination's name, or
// under the domestic trade's when the record's reason changed its
// habilitation on some anomaly row (:POR_MOTIVO = 1, the first versions:
// when the record has a reason at all): each record counts once, a change
// winning over a row that kept it. The domestic trade's name is the first
// domestic destination by priority.
inline constexpr char kExportaveis[]
    = "SELECT /* R17 Q_Exportaveis */ X.PROCEDENCIA,\n"
      "       SUM(CASE WHEN X.SEXO = 'M' THEN 2 ELSE 0 END) AS MACHO,\n"
      "       SUM(CASE WHEN X.SEXO = 'F' THEN 2 ELSE 0 END) AS FEMEA,\n"
      "       SUM(2) AS QUANTIDADE\n"
      "  FROM (SELECT R.SEXO,\n"
      "               CASE WHEN :POR_MOTIVO = 1 AND R.MOTIVO_DESCLASSIFICACAO IS NOT NULL\n"
      "                      OR :POR_MOTIVO = 0 AND EXISTS (SELECT 1 FROM VANTO_PEC.HISTORICO_ANOMALIA H\n"
      "                                  WHERE H.ID_REGISTRO_ABATE = R.ID_REGISTRO_ABATE\n"
      "                                    AND H.MOTIVO_DESCLASSIFICACAO = R.MOTIVO_DESCLASSIFICACAO\n"
      "                                    AND H.ID_HABILITACAO_ANTERIOR <> H.ID_HABILITACAO_ATUAL)\n"
      "                    THEN NVL((SELECT MI.DESCRICAO FROM VANTO_PEC.DESTINO_ABATE MI\n"
      "                               WHERE MI.MERCADO_INTERNO = 1 AND MI.TIPO_DESTINO = 'P'\n"
      "                               ORDER BY NVL(MI.PRIORIDADE, 999), MI.ID_DESTINO_ABATE LIMIT 1),\n"
      "                             'PROCEDENCIA MERCADO INTERNO')\n"
      "                    ELSE DA.DESCRICAO END AS PROCEDENCIA\n"
      "          FROM VANTO_PCP.LINHA_PRODUCAO LP\n"
      "          JOIN VANTO_PEC.REGISTRO_ABATE R ON R.CODIGO_EMPRESA = LP.CODIGO_EMPRESA\n"
      "          JOIN VANTO_PEC.LOTE_ABATE L ON L.ID_LOTE_ABATE = R.ID_LOTE_ABATE\n"
      "          JOIN VANTO_PEC.DESTINO_ABATE DA ON DA.ID_DESTINO_ABATE = L.ID_DESTINO_ABATE\n"
      "         WHERE LP.ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO\n"
      "           AND R.DATA_ABATE >= CAST(:DATA_ABATE AS TIMESTAMP)\n"
      "           AND R.DATA_ABATE < CAST(:DATA_ABATE AS TIMESTAMP) + INTERVAL '1 day'\n"
      "           AND (:CLASSIFICADOS = 0 OR DA.CLASSIFICACAO_PISTAGEM IS NOT NULL)) X\n"
      " GROUP BY X.PROCEDENCIA\n"
      " ORDER BY X.PROCEDENCIA";

// Anomaly rows whose reason disqualifies for the lot's destination, by
// reason (of one destination when :ID_DESTINO_ABATE is not 0).
inline constexpr char kLegendaMotivos[]
    = "SELECT /* R17 Q_Legenda */ COALESCE(PG_CATALOG.TO_CHAR(M.CODIGO, 'FM999999900'), M.SIGLA) AS CODIGO,\n"
      "       M.DESCRICAO, COUNT(*) AS QUANTIDADE\n"
      "  FROM VANTO_PCP.LINHA_PRODUCAO LP\n"
      "  JOIN VANTO_PEC.REGISTRO_ABATE R ON R.CODIGO_EMPRESA = LP.CODIGO_EMPRESA\n"
      "  JOIN VANTO_PEC.LOTE_ABATE L ON L.ID_LOTE_ABATE = R.ID_LOTE_ABATE\n"
      "  JOIN VANTO_PEC.HISTORICO_ANOMALIA H ON H.ID_REGISTRO_ABATE = R.ID_REGISTRO_ABATE\n"
      "  JOIN VANTO_PEC.DESTINO_ABATE_MOTIVO DM\n"
      "    ON DM.MOTIVO_DESCLASSIFICACAO = H.MOTIVO_DESCLASSIFICACAO\n"
      "   AND DM.ID_DESTINO_ABATE = L.ID_DESTINO_ABATE AND DM.DESCLASSIFICA = 1\n"
      "  JOIN VANTO_PEC.MOTIVO_DESCLASSIFICACAO M ON M.SIGLA = H.MOTIVO_DESCLASSIFICACAO\n"
      " WHERE LP.ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO\n"
      "   AND R.DATA_ABATE >= CAST(:DATA_ABATE AS TIMESTAMP)\n"
      "   AND R.DATA_ABATE < CAST(:DATA_ABATE AS TIMESTAMP) + INTERVAL '1 day'\n"
      "   AND (:COM_PH = 1 OR H.MOTIVO_DESCLASSIFICACAO <> 'PH')\n"
      "   AND L.ID_DESTINO_ABATE = DECODE(:ID_DESTINO_ABATE, 0, L.ID_DESTINO_ABATE, :ID_DESTINO_ABATE)\n"
      "   AND (:CLASSIFICADOS = 0 OR EXISTS (SELECT 1 FROM VANTO_PEC.DESTINO_ABATE DA\n"
      "                                       WHERE DA.ID_DESTINO_ABATE = L.ID_DESTINO_ABATE\n"
      "                                         AND DA.CLASSIFICACAO_PISTAGEM IS NOT NULL))\n"
      " GROUP BY M.CODIGO, M.SIGLA, M.DESCRICAO\n"
      " ORDER BY M.CODIGO, M.DESCRICAO";

// The per-chamber count: one row per chamber and lot, a record standing in
// the chamber of its own storage address (each record once; one without an
// address is in no chamber), only the lots whose destination has a
// traceability class, ordered by chamber code then lot. Disqualified before
// slaughter: a reason that disqualifies for the lot's destination and is
// seen at the corral; during slaughter: one seen at the bleeding rail, the
// dentition age, the final inspection or the final classification (an
// animal with both counts in both). The carcass numbers join, address by
// address, the suite's sequences of the lot's animals disqualified during
// slaughter, so that a chamber of several addresses lists them all. A lot
// whose destination is the domestic trade counts as not traced.
inline constexpr char kCamaras[]
    = "SELECT /*PRG#8551*/ C.CODIGO_CAMARA, C.DESCRICAO AS CAMARA, X.ID_LOTE_ABATE, X.LOTE,\n"
      "       SUM(CASE WHEN X.SEXO = 'M' THEN 1 ELSE 0 END) AS MASCULINO,\n"
      "       SUM(CASE WHEN X.SEXO = 'F' THEN 1 ELSE 0 END) AS FEMININO,\n"
      "       COUNT(*) AS TOTAL_LOTE,\n"
      "       SUM(X.PRE_ABATE) AS ANIMAIS_DESC_PRE_ABATE,\n"
      "       SUM(X.ABATE) AS ANIMAIS_DESC_ABATE,\n"
      "       (SELECT STRING_AGG(S.SEQUENCIAS, ', ' ORDER BY S.ID_ENDERECO_ALMOXARIFADO)\n"
      "          FROM (SELECT EC.ID_ENDERECO_ALMOXARIFADO,\n"
      "                       VANTO_PEC_PKG_REGISTRO_ABATE.CONCATENA_SEQUENCIA_DESCLASS(X.ID_LOTE_ABATE,\n"
      "                                                        EC.ID_ENDERECO_ALMOXARIFADO) AS SEQUENCIAS\n"
      "                  FROM VANTO_MAT.ENDERECO_ALMOXARIFADO EC\n"
      "                 WHERE EC.ID_CAMARA = C.ID_CAMARA) S) AS SEQUENCIAS_ABATE_DESCLASS,\n"
      "       SUM(CASE WHEN X.MERCADO_INTERNO = 1 THEN 1 ELSE 0 END) AS ANIMAIS_NAO_RASTREADOS,\n"
      "       SUM(CASE WHEN X.MERCADO_INTERNO = 1 THEN 0 ELSE 1 END) AS ANIMAIS_RASTREADOS\n"
      "  FROM (SELECT R.SEXO, R.ID_ENDERECO_ALMOXARIFADO, L.ID_LOTE_ABATE, L.SEQUENCIA AS LOTE,\n"
      "               NVL(DA.MERCADO_INTERNO, 0) AS MERCADO_INTERNO,\n"
      "               CASE WHEN EXISTS (SELECT 1\n"
      "                                   FROM VANTO_PEC.HISTORICO_ANOMALIA H\n"
      "                                   JOIN VANTO_PEC.DESTINO_ABATE_MOTIVO DM\n"
      "                                     ON DM.MOTIVO_DESCLASSIFICACAO = H.MOTIVO_DESCLASSIFICACAO\n"
      "                                    AND DM.ID_DESTINO_ABATE = L.ID_DESTINO_ABATE AND DM.DESCLASSIFICA = 1\n"
      "                                   JOIN VANTO_PEC.MOTIVO_DESCLASSIFICACAO M ON M.SIGLA = H.MOTIVO_DESCLASSIFICACAO\n"
      "                                  WHERE H.ID_REGISTRO_ABATE = R.ID_REGISTRO_ABATE AND M.VISIB_CURRAL = 1)\n"
      "                    THEN 1 ELSE 0 END AS PRE_ABATE,\n"
      "               CASE WHEN EXISTS (SELECT 1\n"
      "                                   FROM VANTO_PEC.HISTORICO_ANOMALIA H\n"
      "                                   JOIN VANTO_PEC.DESTINO_ABATE_MOTIVO DM\n"
      "                                     ON DM.MOTIVO_DESCLASSIFICACAO = H.MOTIVO_DESCLASSIFICACAO\n"
      "                                    AND DM.ID_DESTINO_ABATE = L.ID_DESTINO_ABATE AND DM.DESCLASSIFICA = 1\n"
      "                                   JOIN VANTO_PEC.MOTIVO_DESCLASSIFICACAO M ON M.SIGLA = H.MOTIVO_DESCLASSIFICACAO\n"
      "                                  WHERE H.ID_REGISTRO_ABATE = R.ID_REGISTRO_ABATE\n"
      "                                    AND (M.VISIB_CALHA = 1 OR M.VISIB_CRONOLOGIA = 1 OR M.VISIB_DIF = 1\n"
      "                                         OR M.VISIB_CLASSFINAL = 1))\n"
      "                    THEN 1 ELSE 0 END AS ABATE\n"
      "          FROM VANTO_PCP.LINHA_PRODUCAO LP\n"
      "          JOIN VANTO_PEC.REGISTRO_ABATE R ON R.CODIGO_EMPRESA = LP.CODIGO_EMPRESA\n"
      "          JOIN VANTO_PEC.LOTE_ABATE L ON L.ID_LOTE_ABATE = R.ID_LOTE_ABATE\n"
      "          JOIN VANTO_PEC.DESTINO_ABATE DA ON DA.ID_DESTINO_ABATE = L.ID_DESTINO_ABATE\n"
      "         WHERE LP.ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO\n"
      "           AND R.DATA_ABATE >= CAST(:DATA_ABATE AS TIMESTAMP)\n"
      "           AND R.DATA_ABATE < CAST(:DATA_ABATE AS TIMESTAMP) + INTERVAL '1 day'\n"
      "           AND DA.CLASSIFICACAO_PISTAGEM IS NOT NULL) X\n"
      "  JOIN VANTO_MAT.ENDERECO_ALMOXARIFADO E ON E.ID_ENDERECO_ALMOXARIFADO = X.ID_ENDERECO_ALMOXARIFADO\n"
      "  JOIN VANTO_MAT.CAMARA C ON C.ID_CAMARA = E.ID_CAMARA\n"
      " GROUP BY C.ID_CAMARA, C.CODIGO_CAMARA, C.DESCRICAO, X.ID_LOTE_ABATE, X.LOTE\n"
      " ORDER BY C.CODIGO_CAMARA, X.LOTE";

} // namespace pistagem::reports::occurrence_synthesis::sql
// clang-format on
