#pragma once
// Statements of the deboning entry traceability report (R131).
//
// A source row is a quartering row whose stock lot was weighed at deboning
// (a weighing with a weight) on an order of the chosen line. A weighing
// that names its slaughter record is that carcass's piece only: it takes
// that record's quartering row in its own stock lot, else in a stock lot of
// its box number (its own half first), once; one that names none takes
// every quartering row of its stock lot. The slaughter
// record, its lot and the stock lot's reception are outer-joined: a quarter
// received from another plant has no record of this plant and is reached
// through its quartering row, with the reception item's inspection number
// and the reception's habilitation (its slaughter date is its stock lot's).
// A piece whose storage address is unknown is kept (blank chamber).
//
// Both statements take :ID_LINHA_PRODUCAO, :REFERENCIA_PISTAGEM (0 all),
// :ID_DESTINO_ABATE (0 all), :IMPRIME_CARCACA_SEQUESTRO, :FILTRAR_DATA_ABATE
// with :DATA_ABATE and :DATA_ABATE_FINAL, :FILTRAR_DATA_DESOSSA with
// :DATA_INICIAL and :DATA_FINAL (whole days) and :FILTRAROP (the order
// numbers of temporary key 1).
#include "reports/postslaughter/deboning_map/DeboningMapSql.h"

namespace pistagem::reports::deboning_map::sql {

// clang-format off
inline constexpr char kFontesEntrada[] = R"SQL(
SELECT PD.ID_PESAGEM_DESOSSA, PD.PESO, PD.DATA_MOVIMENTO, TP.ID_TABELA_PCP AS ORDEM_PRODUCAO,
       ORP.NUMERO_CERTIFICADO, NVL(RA.DATA_ABATE, LE.DATA_ABATE) AS DATA_ABATE, RA.SEQUENCIA_ABATE,
       LA.SEQUENCIA AS SEQUENCIA_LOTE_ABATE, Q.BANDA, PR.TIPO_PECA,
       COALESCE(IRP.SIF, LP.SIF, EP.SIF) AS SIF, NVL(LP.SIF, EP.SIF) AS SIF_DESOSSA,
       DA.SIGLA AS HABILITACAO, DA.ID_DESTINO_ABATE, C.TIPO_CAMARA, NVL(F.REFERENCIA_PISTAGEM, -1) AS REFERENCIA
  FROM VANTO_PEC.PESAGEM_DESOSSA PD
  JOIN VANTO_PCP.LOTE_ENTRADA LE ON LE.ID_LOTE_ENTRADA = PD.ID_LOTE_ENTRADA
  JOIN LATERAL (SELECT QP.ID_REGISTRO_ABATE, QP.BANDA, QP.SEQUENCIAL_PRODUTO
                  FROM VANTO_PCP.QUARTEIO QP
                 WHERE PD.ID_REGISTRO_ABATE IS NULL AND QP.ID_LOTE_ENTRADA = LE.ID_LOTE_ENTRADA
                UNION ALL
                (SELECT QP.ID_REGISTRO_ABATE, QP.BANDA, QP.SEQUENCIAL_PRODUTO
                   FROM VANTO_PCP.QUARTEIO QP
                   JOIN VANTO_PCP.LOTE_ENTRADA LQ ON LQ.ID_LOTE_ENTRADA = QP.ID_LOTE_ENTRADA
                  WHERE PD.ID_REGISTRO_ABATE IS NOT NULL AND QP.ID_REGISTRO_ABATE = PD.ID_REGISTRO_ABATE
                    AND (LQ.ID_LOTE_ENTRADA = LE.ID_LOTE_ENTRADA
                         OR (LQ.NUMERO_CAIXA = LE.NUMERO_CAIXA AND LQ.CODIGO_EMPRESA = LE.CODIGO_EMPRESA))
                  ORDER BY CASE WHEN LQ.ID_LOTE_ENTRADA = LE.ID_LOTE_ENTRADA THEN 0 ELSE 1 END,
                           CASE WHEN QP.BANDA = PD.BANDA THEN 0 ELSE 1 END, QP.ID_QUARTEIO
                  LIMIT 1)) Q ON TRUE
  JOIN VANTO_PCP.ORDEM_PRODUCAO ORP ON ORP.ID_ORDEM_PRODUCAO = PD.ID_ORDEM_PRODUCAO
  JOIN VANTO_PCP.TABELA_PCP TP ON TP.ID_TABELA_PCP = ORP.ID_TABELA_PCP
  JOIN VANTO_PCP.LINHA_PRODUCAO LP ON LP.ID_LINHA_PRODUCAO = TP.ID_LINHA_PRODUCAO
  JOIN VANTO_PCP.FAMILIA F ON F.ID_FAMILIA = TP.ID_FAMILIA
  JOIN VANTO_FIS.EMPRESA EP ON EP.CODIGO_EMPRESA = LP.CODIGO_EMPRESA
  JOIN VANTO_PEC.PARAMETROS PA ON PA.CODIGO_EMPRESA = LP.CODIGO_EMPRESA
  LEFT JOIN VANTO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = Q.SEQUENCIAL_PRODUTO
  LEFT JOIN VANTO_PEC.REGISTRO_ABATE RA ON RA.ID_REGISTRO_ABATE = Q.ID_REGISTRO_ABATE
  LEFT JOIN VANTO_PEC.LOTE_ABATE LA ON LA.ID_LOTE_ABATE = RA.ID_LOTE_ABATE
  LEFT JOIN VANTO_VEN.ITEM_RECEPCAO_PRODUTO IRP ON IRP.ID_ITEM_RECEPCAO_PRODUTO = LE.ID_ITEM_RECEPCAO_PRODUTO
  LEFT JOIN VANTO_VEN.RECEPCAO_PRODUTO RP ON RP.ID_RECEPCAO_PRODUTO = IRP.ID_RECEPCAO_PRODUTO
 CROSS JOIN LATERAL (SELECT NVL(PA.UTILIZA_DESCLASSIFICACAO_BANDA, 0) AS POR_BANDA) B
  LEFT JOIN VANTO_MAT.ENDERECO_ALMOXARIFADO EA
         ON EA.ID_ENDERECO_ALMOXARIFADO
            = COALESCE(CASE WHEN B.POR_BANDA = 1 AND Q.BANDA <> 1 THEN RA.ID_ENDERECO_ALMOXARIFADO_B
                            ELSE RA.ID_ENDERECO_ALMOXARIFADO END,
                       RA.ID_ENDERECO_ALMOXARIFADO, LE.ID_ENDERECO_ALMOXARIFADO)
  LEFT JOIN VANTO_MAT.CAMARA C ON C.ID_CAMARA = EA.ID_CAMARA
  LEFT JOIN VANTO_PEC.DESTINO_ABATE DA
         ON DA.ID_DESTINO_ABATE
            = COALESCE(CASE WHEN LE.ID_ITEM_RECEPCAO_PRODUTO IS NOT NULL THEN RP.ID_DESTINO_ABATE END,
                       LE.PROCEDENCIA,
                       CASE WHEN B.POR_BANDA = 1 AND Q.BANDA <> 1 THEN RA.PROCEDENCIA_FINAL_B
                            ELSE RA.PROCEDENCIA_FINAL END,
                       LA.ID_DESTINO_ABATE)
 WHERE TP.ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO AND PD.PESO IS NOT NULL
)SQL";
inline constexpr char kFiltrosEntrada[] = R"SQL() S
 WHERE S.REFERENCIA >= 0 AND (:REFERENCIA_PISTAGEM = 0 OR S.REFERENCIA = :REFERENCIA_PISTAGEM)
   AND (:ID_DESTINO_ABATE = 0 OR S.ID_DESTINO_ABATE = :ID_DESTINO_ABATE)
   AND (:IMPRIME_CARCACA_SEQUESTRO = 1 OR S.TIPO_CAMARA IS NULL OR S.TIPO_CAMARA <> 'S')
   AND (:FILTRAR_DATA_DESOSSA = 0
        OR (S.DATA_MOVIMENTO >= :DATA_INICIAL
            AND S.DATA_MOVIMENTO < CAST(:DATA_FINAL AS TIMESTAMP) + INTERVAL '1 day'))
   AND (:FILTRAR_DATA_ABATE = 0
        OR (S.DATA_ABATE >= :DATA_ABATE AND S.DATA_ABATE < CAST(:DATA_ABATE_FINAL AS TIMESTAMP) + INTERVAL '1 day'))
   AND (:FILTRAROP = 0 OR S.ORDEM_PRODUCAO IN (SELECT K.NUMERO FROM VANTO.CLAUSULA_IN K WHERE K.CHAVE = 1))
)SQL";

// Q_Relatorio: the source rows summed per deboning moment, order,
// certificate, slaughter date, piece, sequence, band, inspection numbers,
// habilitation and lot; an order's rows come per certificate, by sequence.
inline constexpr char kEntradaTopo[] = R"SQL(SELECT /* R131 Q_Relatorio */
       G.*, MIN(G.MOMENTO) OVER (PARTITION BY G.PISTAGEM, G.ORDEM_PRODUCAO) AS DATA_DESOSSA_RASTR_INI,
       MAX(G.MOMENTO) OVER (PARTITION BY G.PISTAGEM, G.ORDEM_PRODUCAO) AS DATA_DESOSSA_RASTR_FIM
  FROM (SELECT S.DATA_ABATE, concat(S.SIF, TO_CHAR(S.DATA_ABATE, 'DDMMYY'), 'ØØØØ') AS PISTAGEM, S.ORDEM_PRODUCAO,
               S.DATA_MOVIMENTO AS MOMENTO, TO_CHAR(S.DATA_MOVIMENTO, 'DD/MM/YYYY') AS DATA_DESOSSA,
               TO_CHAR(S.DATA_MOVIMENTO, 'HH24:MI:SS') AS HORA_DESOSSA,
               CASE S.TIPO_PECA WHEN 1 THEN 'Traseiro' WHEN 4 THEN 'Traseiro' WHEN 2 THEN 'Ponta de Agulha'
                                WHEN 3 THEN 'Dianteiro' END AS TIPO_PECA1,
               S.SEQUENCIA_ABATE, CASE S.BANDA WHEN 1 THEN 'A' WHEN 2 THEN 'B' END AS BANDA1,
               SUM(S.PESO) AS PESO_DESOSSADO, S.HABILITACAO, S.SEQUENCIA_LOTE_ABATE, S.SIF, S.SIF_DESOSSA,
               S.NUMERO_CERTIFICADO
          FROM ()SQL";
inline constexpr char kEntradaFim[] = R"SQL(
         GROUP BY S.DATA_MOVIMENTO, S.ORDEM_PRODUCAO, S.DATA_ABATE, S.TIPO_PECA, S.SEQUENCIA_ABATE, S.BANDA, S.SIF,
                  S.SIF_DESOSSA, S.HABILITACAO, S.SEQUENCIA_LOTE_ABATE, S.NUMERO_CERTIFICADO) G
 ORDER BY G.PISTAGEM, G.ORDEM_PRODUCAO, G.NUMERO_CERTIFICADO, G.SEQUENCIA_ABATE, G.MOMENTO,
          G.SEQUENCIA_LOTE_ABATE, G.BANDA1, G.TIPO_PECA1 DESC)SQL";
inline constexpr auto kEntrada = join(kEntradaTopo, kFontesEntrada, kFiltrosEntrada, kEntradaFim);

// Q_Legenda ("Resumo"): pieces and weights per traceability code, order and
// habilitation, per quarter type and overall.
inline constexpr char kResumoTopo[] = R"SQL(SELECT /* R131 Q_Legenda */
       concat(S.SIF, TO_CHAR(S.DATA_ABATE, 'DDMMYY'), 'ØØØØ') AS PISTAGEM, S.ORDEM_PRODUCAO, S.HABILITACAO,
       COUNT(*) FILTER (WHERE S.TIPO_PECA IN (1, 4)) AS PECAS_TRASEIRO,
       COUNT(*) FILTER (WHERE S.TIPO_PECA = 2) AS PECAS_PA,
       COUNT(*) FILTER (WHERE S.TIPO_PECA = 3) AS PECAS_DIANTEIRO,
       COUNT(*) AS PECAS_GERAL,
       NVL(SUM(S.PESO) FILTER (WHERE S.TIPO_PECA IN (1, 4)), 0) AS PESO_TRASEIRO,
       NVL(SUM(S.PESO) FILTER (WHERE S.TIPO_PECA = 2), 0) AS PESO_PA,
       NVL(SUM(S.PESO) FILTER (WHERE S.TIPO_PECA = 3), 0) AS PESO_DIANTEIRO,
       SUM(S.PESO) AS PESO_GERAL
  FROM ()SQL";
inline constexpr char kResumoFim[] = R"SQL(
 GROUP BY S.SIF, S.DATA_ABATE, S.ORDEM_PRODUCAO, S.HABILITACAO
 ORDER BY S.ORDEM_PRODUCAO, S.HABILITACAO, PISTAGEM)SQL";
inline constexpr auto kResumo = join(kResumoTopo, kFontesEntrada, kFiltrosEntrada, kResumoFim);
// clang-format on

} // namespace pistagem::reports::deboning_map::sql
