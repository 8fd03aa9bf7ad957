#pragma once
// Statements of the pH drop and maturation map (R211).
//
// Every statement takes the chosen line (:ID_LINHA_PRODUCAO) and the
// slaughter date (:DATA_ABATE) and reads the halves hung in the chamber
// openings of that line and date (one item per half, BANDA 1 or 2).
//
// Two habilitations per half. Habilitated at slaughter (and "MI" when that
// destination is a domestic-market one): its band's pH habilitation, else
// its lot's destination. Its habilitation column: its band's pH
// habilitation, else the final classification's, else its lot's.
// Findings count per slaughter record, whatever their band: every half of
// a record with a "PH" finding and no "MAT-NC" one counts under "PH Fora
// da Faixa", with "MAT-NC" and no "PH" under "Tempo de Maturação"; a
// record with both counts in neither.

// The statements keep the lines they are written in.
// clang-format off
// One row per half of the line's openings of the date.
#define R211_MEIAS \
    " SELECT H.ID_HISTORICO_ABERTURA_CAMARA, H.ID_CAMARA, HI.BANDA," \
    "        DH.ID_DESTINO_ABATE AS ID_HABILITADO_ABATE, NVL(DH.MERCADO_INTERNO, 0) AS MERCADO_INTERNO," \
    "        DA.ID_DESTINO_ABATE, DA.SIGLA, DA.PRIORIDADE," \
    "        CASE WHEN EXISTS (SELECT 1 FROM VANTO_PEC.HISTORICO_ANOMALIA HA" \
    "                           WHERE HA.ID_REGISTRO_ABATE = HI.ID_REGISTRO_ABATE" \
    "                             AND HA.MOTIVO_DESCLASSIFICACAO = 'PH')" \
    "             THEN 1 ELSE 0 END AS PH," \
    "        CASE WHEN EXISTS (SELECT 1 FROM VANTO_PEC.HISTORICO_ANOMALIA HA" \
    "                           WHERE HA.ID_REGISTRO_ABATE = HI.ID_REGISTRO_ABATE" \
    "                             AND HA.MOTIVO_DESCLASSIFICACAO = 'MAT-NC')" \
    "             THEN 1 ELSE 0 END AS MATURACAO" \
    "   FROM VANTO_PEC.HISTORICO_ABERTURA_CAMARA H" \
    "   JOIN VANTO_PEC.HISTORICO_ABERTURA_CAMARA_ITEM HI" \
    "     ON HI.ID_HISTORICO_ABERTURA_CAMARA = H.ID_HISTORICO_ABERTURA_CAMARA" \
    "   JOIN VANTO_PEC.REGISTRO_ABATE R ON R.ID_REGISTRO_ABATE = HI.ID_REGISTRO_ABATE" \
    "   JOIN VANTO_PEC.LOTE_ABATE L ON L.ID_LOTE_ABATE = R.ID_LOTE_ABATE" \
    "   CROSS JOIN LATERAL (" \
    "     SELECT CASE HI.BANDA WHEN 1 THEN R.PROCEDENCIA_PH ELSE R.PROCEDENCIA_PH_B END AS ID_PH) B" \
    "   LEFT JOIN VANTO_PEC.DESTINO_ABATE DH ON DH.ID_DESTINO_ABATE = NVL(B.ID_PH, L.ID_DESTINO_ABATE)" \
    "   LEFT JOIN VANTO_PEC.DESTINO_ABATE DA" \
    "     ON DA.ID_DESTINO_ABATE = NVL(B.ID_PH, NVL(R.PROCEDENCIA_CLASSFINAL, L.ID_DESTINO_ABATE))" \
    "  WHERE H.ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO" \
    "    AND H.DATA_ABATE = :DATA_ABATE"

namespace pistagem::reports::ph_drop_map::sql {

// Q_Relatorio: one row per chamber opening of the line and date (an
// opening without halves too), with its counts.
inline constexpr char kAberturas[]
    = "SELECT /*PRG R211 Q_Relatorio*/"
      "       C.NUMERO_CAMARA, C.ID_CAMARA, C.DESCRICAO, H.ID_HISTORICO_ABERTURA_CAMARA,"
      "       NVL(M.HABILITADOS, 0) AS TOTAL_HABILITADO_ABATE,"
      "       NVL(M.PH, 0) AS TOTAL_PH_FORA_FAIXA,"
      "       NVL(M.MATURACAO, 0) AS TOTAL_TEMPO_MATURACAO,"
      "       NVL(M.MI, 0) AS TOTAL_MERCADO_INTERNO"
      "  FROM VANTO_PEC.HISTORICO_ABERTURA_CAMARA H"
      "  JOIN VANTO_MAT.CAMARA C ON C.ID_CAMARA = H.ID_CAMARA"
      "  JOIN VANTO_PCP.LINHA_PRODUCAO LP ON LP.ID_LINHA_PRODUCAO = H.ID_LINHA_PRODUCAO"
      "  LEFT JOIN (SELECT X.ID_HISTORICO_ABERTURA_CAMARA,"
      "                    COUNT(X.ID_HABILITADO_ABATE) AS HABILITADOS,"
      "                    SUM(CASE WHEN X.MATURACAO = 0 THEN X.PH ELSE 0 END) AS PH,"
      "                    SUM(CASE WHEN X.PH = 0 THEN X.MATURACAO ELSE 0 END) AS MATURACAO,"
      "                    SUM(CASE WHEN X.ID_HABILITADO_ABATE IS NOT NULL THEN X.MERCADO_INTERNO ELSE 0 END) AS MI"
      "               FROM (" R211_MEIAS ") X"
      "              GROUP BY X.ID_HISTORICO_ABERTURA_CAMARA) M"
      "    ON M.ID_HISTORICO_ABERTURA_CAMARA = H.ID_HISTORICO_ABERTURA_CAMARA"
      " WHERE H.ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO"
      "   AND H.DATA_ABATE = :DATA_ABATE"
      "   AND VANTO.PERMISSAO_EMPRESA(LP.CODIGO_EMPRESA) = 1"
      " ORDER BY C.NUMERO_CAMARA, H.DATA_FECHAMENTO_CAMARA NULLS LAST, H.ID_HISTORICO_ABERTURA_CAMARA";

// Q_SiglasCabecalho: the habilitations of the day's halves, by priority.
inline constexpr char kSiglas[]
    = "SELECT /*PRG R211 Q_SiglasCabecalho*/ X.SIGLA, X.ID_DESTINO_ABATE"
      "  FROM (SELECT DISTINCT M.SIGLA, M.ID_DESTINO_ABATE, M.PRIORIDADE"
      "          FROM (" R211_MEIAS ") M"
      "         WHERE M.ID_DESTINO_ABATE IS NOT NULL) X"
      " ORDER BY X.PRIORIDADE NULLS LAST, X.SIGLA, X.ID_DESTINO_ABATE";

// Q_Totais: the halves of each chamber (all its openings of the line and
// date together) per habilitation, in one statement.
inline constexpr char kTotais[]
    = "SELECT /*PRG R211 Q_Totais*/ M.ID_CAMARA, M.ID_DESTINO_ABATE, COUNT(*) AS QTDE"
      "  FROM (" R211_MEIAS ") M"
      " WHERE M.ID_DESTINO_ABATE IS NOT NULL"
      " GROUP BY M.ID_CAMARA, M.ID_DESTINO_ABATE";

} // namespace pistagem::reports::ph_drop_map::sql
// clang-format on
