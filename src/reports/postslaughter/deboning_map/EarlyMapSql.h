#pragma once
// Statements of the early deboning maps ("Mapeamento Desossa", the first
// versions of R13 and the pork variant).
//
// A deboned piece is a deboning weighing (PD) of a production order of the
// chosen line, listed once, from one of three arms:
//   own carcasses: a weighing with a slaughter record; its carcass and half
//     are the quartering row of the same record and stock lot, or, with the
//     block CAIXA on (the first version), any quartering row of a stock lot
//     that shares the weighing's stock lot's box number (the weighing's own
//     record first, then its own stock lot, then the oldest row): two lots
//     of one box number never print a piece once per carcass in the box.
//     The two ways are looked up apart (each by its own index), so a
//     weighing reads only its lot's and its box's rows, never every
//     quartering row of the plant;
//     without a quartering row, the weighing's record and half;
//   piece-weighed stock lots of the plant (weighings without record of a
//     lot not received, quartering rows 'P'), under the domestic-market
//     origin (block PESADAS), printed as its sigla or, with the block
//     PESADAS_MI on, as "M.I.";
//   received quarters that have their traced item (its sequence, transfer
//     lot, day and SIF are the piece's cells; a quarter without one is not
//     listed) (block RECEBIDAS), under their reception's destination when
//     their box's quartering row gives that same one.
//   Both take the quartering row as kQuarteioDaCaixa tells: by box number
//   and the record's origins with CAIXA on, of their own lot with LOTE on.
// The minimal version reads own carcasses only (both blocks off); the
// legend never counts the piece-weighed lots.
// The chamber is the record's storage address (blank when it has none);
// the piece-weighed and received quarters take their stock lot's.
//
// Habilitation of own pieces: the slaughter lot's destination; with the
// block LADO_B on (the first version) the record's final origin of side B,
// else of side A, else the lot's, for either half.
//
// Filters (blocks, switched at each request): CRITERIO-00 the slaughter
// date :DATA_ABATE (the stock lot's for the quarters without record),
// CRITERIO-01 the deboning moment between :DATA_INICIAL and :DATA_FINAL;
// TIPOS the quarter types 1, 2 and 3 only. Both statements also take
// :ID_LINHA_PRODUCAO, :REFERENCIA_PISTAGEM (0 all), :ID_DESTINO_ABATE (0 all)
// and :IMPRIME_CARCACA_SEQUESTRO. The legend's block STATUS splits its rows
// by the record's classification result.

#include "reports/postslaughter/deboning_map/DeboningMapSql.h"

namespace pistagem::reports::deboning_map::sql {

// clang-format off
inline constexpr char kPecasAntigasProprias[] = R"SQL(
SELECT PD.ID_PESAGEM_DESOSSA, PD.ID_ORDEM_PRODUCAO, PD.PESO, PD.DATA_MOVIMENTO, R.ID_REGISTRO_ABATE,
       R.DATA_ABATE, R.SEQUENCIA_ABATE, L.SEQUENCIA AS LOTE, NVL(DI.NUMERO_DIA, R.NUMERO_BRINCO) AS NUMERO_DIA,
       NVL(Q.BANDA, PD.BANDA) AS BANDA, NVL(F.REFERENCIA_PISTAGEM, 0) AS TIPO,
       CASE NVL(F.REFERENCIA_PISTAGEM, 0) WHEN 1 THEN 'TRASEIRO' WHEN 2 THEN 'PONTA DE AGULHA'
                                          WHEN 3 THEN 'DIANTEIRO' ELSE F.DESCRICAO END AS DESCRICAO,
       COALESCE(/*LADO_B(I)*/R.PROCEDENCIA_FINAL_B, R.PROCEDENCIA_FINAL, /*LADO_B(F)*/L.ID_DESTINO_ABATE) AS ID_DESTINO,
       R.ID_ENDERECO_ALMOXARIFADO AS ID_ENDERECO, EMP.SIF AS CODIGO_SIF, R.RESULTADO_CLASSIFICACAO,
       CAST(NULL AS VARCHAR) AS DESTINO_PESADA
  FROM VANTO_PEC.PESAGEM_DESOSSA PD
  JOIN VANTO_PCP.ORDEM_PRODUCAO ORP ON ORP.ID_ORDEM_PRODUCAO = PD.ID_ORDEM_PRODUCAO
  JOIN VANTO_PCP.TABELA_PCP TP ON TP.ID_TABELA_PCP = ORP.ID_TABELA_PCP
  JOIN VANTO_PCP.LINHA_PRODUCAO LP ON LP.ID_LINHA_PRODUCAO = TP.ID_LINHA_PRODUCAO
  LEFT JOIN VANTO_PCP.FAMILIA F ON F.ID_FAMILIA = TP.ID_FAMILIA
  LEFT JOIN VANTO_PCP.LOTE_ENTRADA LE ON LE.ID_LOTE_ENTRADA = PD.ID_LOTE_ENTRADA
  LEFT JOIN LATERAL (SELECT QC.ID_REGISTRO_ABATE, QC.BANDA
                       FROM (SELECT QP.ID_QUARTEIO, QP.ID_REGISTRO_ABATE, QP.ID_LOTE_ENTRADA, QP.BANDA
                               FROM VANTO_PCP.QUARTEIO QP
                              WHERE QP.ID_LOTE_ENTRADA = PD.ID_LOTE_ENTRADA AND QP.ID_REGISTRO_ABATE = PD.ID_REGISTRO_ABATE
                             /*CAIXA(I)*/UNION ALL
                             SELECT QP.ID_QUARTEIO, QP.ID_REGISTRO_ABATE, QP.ID_LOTE_ENTRADA, QP.BANDA
                               FROM VANTO_PCP.LOTE_ENTRADA LC
                               JOIN VANTO_PCP.QUARTEIO QP ON QP.ID_LOTE_ENTRADA = LC.ID_LOTE_ENTRADA
                              WHERE LC.NUMERO_CAIXA = LE.NUMERO_CAIXA AND LC.CODIGO_EMPRESA = LE.CODIGO_EMPRESA
                                AND QP.ID_REGISTRO_ABATE IS NOT NULL/*CAIXA(F)*/) QC
                      ORDER BY CASE WHEN QC.ID_REGISTRO_ABATE = PD.ID_REGISTRO_ABATE THEN 0 ELSE 1 END,
                               CASE WHEN QC.ID_LOTE_ENTRADA = PD.ID_LOTE_ENTRADA THEN 0 ELSE 1 END, QC.ID_QUARTEIO
                      LIMIT 1) Q ON TRUE
  JOIN VANTO_PEC.REGISTRO_ABATE R ON R.ID_REGISTRO_ABATE = NVL(Q.ID_REGISTRO_ABATE, PD.ID_REGISTRO_ABATE)
                                 AND R.CODIGO_EMPRESA = LP.CODIGO_EMPRESA
  JOIN VANTO_PEC.LOTE_ABATE L ON L.ID_LOTE_ABATE = R.ID_LOTE_ABATE
  LEFT JOIN VANTO_PEC.DIA DI ON DI.ID_DIA = R.ID_DIA
  JOIN VANTO_FIS.EMPRESA EMP ON EMP.CODIGO_EMPRESA = R.CODIGO_EMPRESA
 WHERE TP.ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO AND PD.ID_REGISTRO_ABATE IS NOT NULL
/*PESADAS(I)*/UNION ALL
SELECT PD.ID_PESAGEM_DESOSSA, PD.ID_ORDEM_PRODUCAO, PD.PESO, PD.DATA_MOVIMENTO, NULL, LE.DATA_ABATE, NULL, NULL,
       NULL, Q.BANDA, NVL(F.REFERENCIA_PISTAGEM, 0),
       CASE NVL(F.REFERENCIA_PISTAGEM, 0) WHEN 1 THEN 'TRASEIRO' WHEN 2 THEN 'PONTA DE AGULHA'
                                          WHEN 3 THEN 'DIANTEIRO' ELSE F.DESCRICAO END,
       Q.HABILITACAO, LE.ID_ENDERECO_ALMOXARIFADO, EMP.SIF, 'NE', COALESCE(/*PESADAS_MI(I)*/'M.I.',/*PESADAS_MI(F)*/ NULL)
  FROM VANTO_PEC.PESAGEM_DESOSSA PD
  JOIN VANTO_PCP.ORDEM_PRODUCAO ORP ON ORP.ID_ORDEM_PRODUCAO = PD.ID_ORDEM_PRODUCAO
  JOIN VANTO_PCP.TABELA_PCP TP ON TP.ID_TABELA_PCP = ORP.ID_TABELA_PCP
  LEFT JOIN VANTO_PCP.FAMILIA F ON F.ID_FAMILIA = TP.ID_FAMILIA
  JOIN VANTO_PCP.LINHA_PRODUCAO LP ON LP.ID_LINHA_PRODUCAO = TP.ID_LINHA_PRODUCAO
  JOIN VANTO_FIS.EMPRESA EMP ON EMP.CODIGO_EMPRESA = LP.CODIGO_EMPRESA
  JOIN VANTO_PCP.LOTE_ENTRADA LE ON LE.ID_LOTE_ENTRADA = PD.ID_LOTE_ENTRADA)SQL";
inline constexpr char kPesadasAntigas[] = R"SQL(
                   AND Q.FORMA_PESAGEM = 'P')SQL";
inline constexpr char kPecasAntigasRecebidas[] = R"SQL(
 WHERE TP.ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO
   AND LE.ID_ITEM_RECEPCAO_PRODUTO IS NULL AND PD.ID_REGISTRO_ABATE IS NULL/*PESADAS(F)*/
/*RECEBIDAS(I)*/UNION ALL
SELECT PD.ID_PESAGEM_DESOSSA, PD.ID_ORDEM_PRODUCAO, PD.PESO, PD.DATA_MOVIMENTO, NULL, LE.DATA_ABATE,
       RIR.SEQUENCIA_ABATE, RIR.SEQUENCIA_LOTE_TRANSFERENCIA, RIR.DIA, Q.BANDA,
       CASE WHEN PR.TIPO_PECA IN (1, 4) THEN 1 WHEN PR.TIPO_PECA IN (2, 3) THEN PR.TIPO_PECA ELSE 1 END,
       CASE WHEN PR.TIPO_PECA IN (1, 4) THEN 'TRASEIRO' WHEN PR.TIPO_PECA = 2 THEN 'PA'
            WHEN PR.TIPO_PECA = 3 THEN 'DIANTEIRO' ELSE concat(PR.CODIGO_PRODUTO, '-', PR.DESCRICAO) END,
       RP.ID_DESTINO_ABATE, LE.ID_ENDERECO_ALMOXARIFADO, RIR.SIF, NULL, NULL
  FROM VANTO_PCP.LOTE_ENTRADA LE
  JOIN VANTO_VEN.ITEM_RECEPCAO_PRODUTO IRP ON IRP.ID_ITEM_RECEPCAO_PRODUTO = LE.ID_ITEM_RECEPCAO_PRODUTO
  JOIN VANTO_VEN.RECEPCAO_PRODUTO RP ON RP.ID_RECEPCAO_PRODUTO = IRP.ID_RECEPCAO_PRODUTO
  JOIN VANTO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = LE.SEQUENCIAL_PRODUTO
  JOIN VANTO_PCP.RECEPCAO_ITEM_RASTREADO RIR ON RIR.ID_LOTE_ENTRADA = LE.ID_LOTE_ENTRADA
  JOIN VANTO_PEC.PESAGEM_DESOSSA PD ON PD.ID_LOTE_ENTRADA = LE.ID_LOTE_ENTRADA
  JOIN VANTO_PCP.ORDEM_PRODUCAO ORP ON ORP.ID_ORDEM_PRODUCAO = PD.ID_ORDEM_PRODUCAO
  JOIN VANTO_PCP.TABELA_PCP TP ON TP.ID_TABELA_PCP = ORP.ID_TABELA_PCP)SQL";
// A received quarter is listed only where its reception's destination is
// the one its box's quartering row gives.
inline constexpr char kRecebidasAntigas[] = R"SQL(
                   AND D.ID_DESTINO_ABATE = RP.ID_DESTINO_ABATE)SQL";
inline constexpr char kPecasAntigasFim[] = R"SQL(
 WHERE TP.ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO AND PD.ID_REGISTRO_ABATE IS NULL/*RECEBIDAS(F)*/
)SQL";

// The quartering row (its band and habilitation) of a piece without record
// of its own, weighed from the stock lot LE: with the block CAIXA on (the
// first version), a row of any stock lot of LE's box number, under its
// record's final origin of side B, else of side A, else LE's origin, where
// that is the domestic-market origin; with the block LOTE on instead, a row
// of LE itself under the domestic-market origin. The arm adds its own
// condition (kPesadasAntigas, kRecebidasAntigas); LE's own row first, so a
// piece prints once however many lots share its box number.
inline constexpr char kQuarteioDaCaixa[] = R"SQL(
  JOIN LATERAL (SELECT Q.BANDA, D.ID_DESTINO_ABATE AS HABILITACAO
                  FROM VANTO_PCP.LOTE_ENTRADA LQ
                  JOIN VANTO_PCP.QUARTEIO Q ON Q.ID_LOTE_ENTRADA = LQ.ID_LOTE_ENTRADA
                  LEFT JOIN VANTO_PEC.REGISTRO_ABATE RQ ON RQ.ID_REGISTRO_ABATE = Q.ID_REGISTRO_ABATE
                  JOIN VANTO_PEC.DESTINO_ABATE D
                    ON D.ID_DESTINO_ABATE = /*CAIXA(I)*/COALESCE(RQ.PROCEDENCIA_FINAL_B, RQ.PROCEDENCIA_FINAL,
                                                                LE.PROCEDENCIA)/*CAIXA(F)*//*LOTE(I)*/D.ID_DESTINO_ABATE/*LOTE(F)*/
                   AND D.TIPO_DESTINO = 'P' AND D.MERCADO_INTERNO = 1
                 WHERE /*CAIXA(I)*/LQ.NUMERO_CAIXA = LE.NUMERO_CAIXA AND LQ.CODIGO_EMPRESA = LE.CODIGO_EMPRESA/*CAIXA(F)*/
                       /*LOTE(I)*/LQ.ID_LOTE_ENTRADA = LE.ID_LOTE_ENTRADA/*LOTE(F)*/)SQL";
inline constexpr char kQuarteioDaCaixaFim[] = R"SQL(
                 ORDER BY CASE WHEN LQ.ID_LOTE_ENTRADA = LE.ID_LOTE_ENTRADA THEN 0 ELSE 1 END, D.ID_DESTINO_ABATE,
                          Q.ID_QUARTEIO
                 LIMIT 1) Q ON TRUE)SQL";

inline constexpr auto kPecasAntigas = join(kPecasAntigasProprias, kQuarteioDaCaixa, kPesadasAntigas,
    kQuarteioDaCaixaFim, kPecasAntigasRecebidas, kQuarteioDaCaixa, kRecebidasAntigas, kQuarteioDaCaixaFim,
    kPecasAntigasFim);

// The early maps' dates and quarter types, after the pieces the filters
// keep (kFiltradas1, the pieces, kFiltradas2).
inline constexpr char kFiltrosAntigos[] = R"SQL(
   /*CRITERIO-00(I)*/AND X.DATA_ABATE >= :DATA_ABATE
   AND X.DATA_ABATE < CAST(:DATA_ABATE AS TIMESTAMP) + INTERVAL '1 day'/*CRITERIO-00(F)*/
   /*CRITERIO-01(I)*/AND X.DATA_MOVIMENTO BETWEEN :DATA_INICIAL AND :DATA_FINAL/*CRITERIO-01(F)*/
   /*TIPOS(I)*/AND X.TIPO IN (1, 2, 3)/*TIPOS(F)*/
)SQL";

// Q_Relatorio: a line per deboned piece, by order date, quarter type, order,
// slaughter date, inspection number, sequence and band.
inline constexpr char kAntigoRelatorioTopo[] = R"SQL(SELECT /* R13 Q_Relatorio antigo */
       Y.DATA_ENTRADA, Y.DESCRICAO, Y.OP, concat(Y.OP, ' ', Y.DESCRICAO_OP) AS OP_DESCRICAO,
       concat('(', Y.ID_LINHA_PRODUCAO, ') ', Y.DESCRICAO_LINHA) AS LINHA_PRODUCAO_OP,
       Y.DATA_ABATE, Y.SEQUENCIA_ABATE, CASE Y.BANDA WHEN 1 THEN 'A' WHEN 2 THEN 'B' END AS BANDA,
       Y.NUMERO_CAMARA AS CAMARA, Y.DESCRICAO_CAMARA, Y.LOTE, Y.NUMERO_DIA, Y.CLASSIFICACAO_PISTAGEM, Y.PESO,
       NVL(Y.DESTINO_PESADA, Y.SIGLA) AS DESTINO, Y.CODIGO_SIF, Y.RESULTADO_CLASSIFICACAO, Y.TIPO
  FROM ()SQL";
inline constexpr char kAntigoRelatorioFim[] = R"SQL() Y
 ORDER BY Y.DATA_ENTRADA, Y.DESCRICAO, Y.OP, Y.DATA_ABATE, Y.CODIGO_SIF, Y.SEQUENCIA_ABATE, BANDA,
          Y.ID_PESAGEM_DESOSSA)SQL";
inline constexpr auto kAntigoRelatorio
    = join(kAntigoRelatorioTopo, kFiltradas1, kPecasAntigas.text, kFiltradas2, kFiltrosAntigos, kAntigoRelatorioFim);

// Q_Legenda: pieces and weights per habilitation (the one each piece
// prints), over every quarter type and per type.
inline constexpr char kAntigaLegendaTopo[] = R"SQL(SELECT /* R13 Q_Legenda antiga */
       concat(Y.CLASSIFICACAO_PISTAGEM, ' - ', Y.DESCRICAO_HABILITACAO) AS DESCRICAO_DESTINO,
       /*STATUS(I)*/Y.RESULTADO_CLASSIFICACAO,/*STATUS(F)*/)SQL";
inline constexpr char kAntigaLegendaFim[] = R"SQL() Y
 GROUP BY 1/*STATUS(I)*/, Y.RESULTADO_CLASSIFICACAO/*STATUS(F)*/
 ORDER BY 1/*STATUS(I)*/, Y.RESULTADO_CLASSIFICACAO/*STATUS(F)*/)SQL";
inline constexpr auto kAntigaLegenda = join(kAntigaLegendaTopo, kLegendaContagens, kFiltradas1, kPecasAntigas.text,
                                           kFiltradas2, kFiltrosAntigos, kAntigaLegendaFim);

} // namespace pistagem::reports::deboning_map::sql
// clang-format on
