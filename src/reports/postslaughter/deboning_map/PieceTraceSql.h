#pragma once
// Statements of the deboning traceability reports ("Pistagem da Desossa" and
// its producer version).
//
// A piece is a deboning weighing of an order table of a line of the
// companies the user may see, listed once:
//   own carcasses (a weighing with a slaughter record): the producer and
//     rural property of the invoice the animal's own transit document (its
//     D.I.A.'s GTA) travelled with; an animal whose document has no invoice,
//     or that has no document, takes its lot's owner and property (the
//     purchase order's unless the lot has its own), so that no piece of a
//     partly documented purchase order is lost, and no piece is repeated per
//     invoice or document of its order;
//   pieces without record (received quarters, the plant's piece-weighed
//     lots): no producer; slaughter date, sequence, day number and pH of the
//     received quarter's traced item, else the stock lot's slaughter date.
// The side of the half is the quartering row's band (same record and stock
// lot), else the weighing's; its pH is the one read for that half at the
// latest chamber opening (0 when none), so a half opened twice lists once.
//
// Both reports take :ID_LINHA_PRODUCAO and :ORDEM_PRODUCAO (the order
// table; 0: all).
#include "reports/postslaughter/deboning_map/DeboningMapSql.h"

namespace pistagem::reports::deboning_map::sql {

// clang-format off
inline constexpr char kPecasRastreadas[] = R"SQL(
SELECT PD.ID_PESAGEM_DESOSSA, PD.PESO, TP.ID_TABELA_PCP AS ORDEM_PRODUCAO, ORP.DATA AS DATA_ORDEM,
       PR.CODIGO_PRODUTO, PR.DESCRICAO AS PRODUTO, LE.NUMERO_CAIXA AS CAIXA_ENTRADA, R.ID_REGISTRO_ABATE,
       COALESCE(R.DATA_ABATE, RIR.DATA_ABATE, LE.DATA_ABATE) AS DATA_ABATE,
       NVL(R.SEQUENCIA_ABATE, RIR.SEQUENCIA_ABATE) AS SEQUENCIA_ABATE,
       CASE B.BANDA WHEN 1 THEN 'A' WHEN 2 THEN 'B' END AS CARCACA,
       NVL(DI.NUMERO_DIA, RIR.DIA) AS NUMERO_DIA, R.NUMERO_BRINCO, G.NUMERO_GTA,
       NVL(CASE WHEN R.ID_REGISTRO_ABATE IS NULL THEN RIR.VALOR_PH ELSE PH.VALOR_PH END, 0) AS VALOR_PH,
       CASE WHEN R.ID_REGISTRO_ABATE IS NULL THEN NULL
            WHEN NF.ID_NOTA_FISCAL_PRODUTOR IS NOT NULL THEN NF.ID_ENTIDADE
            ELSE NVL(L.ID_ENTIDADE_PROPRIETARIO, O.ID_ENTIDADE_PROPRIETARIO) END AS ID_ENTIDADE,
       CASE WHEN R.ID_REGISTRO_ABATE IS NULL THEN NULL
            WHEN NF.ID_NOTA_FISCAL_PRODUTOR IS NOT NULL THEN NF.ID_PROPRIEDADE_RURAL
            ELSE NVL(L.ID_PROPRIEDADE_RURAL, O.ID_PROPRIEDADE_RURAL) END AS ID_PROPRIEDADE_RURAL
  FROM VANTO_PEC.PESAGEM_DESOSSA PD
  JOIN VANTO_PCP.ORDEM_PRODUCAO ORP ON ORP.ID_ORDEM_PRODUCAO = PD.ID_ORDEM_PRODUCAO
  JOIN VANTO_PCP.TABELA_PCP TP ON TP.ID_TABELA_PCP = ORP.ID_TABELA_PCP
  JOIN VANTO_PCP.LINHA_PRODUCAO LP ON LP.ID_LINHA_PRODUCAO = TP.ID_LINHA_PRODUCAO
  LEFT JOIN VANTO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = PD.SEQUENCIAL_PRODUTO
  LEFT JOIN VANTO_PCP.LOTE_ENTRADA LE ON LE.ID_LOTE_ENTRADA = PD.ID_LOTE_ENTRADA
  LEFT JOIN VANTO_PEC.REGISTRO_ABATE R ON R.ID_REGISTRO_ABATE = PD.ID_REGISTRO_ABATE
  LEFT JOIN VANTO_PEC.LOTE_ABATE L ON L.ID_LOTE_ABATE = R.ID_LOTE_ABATE
  LEFT JOIN VANTO_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO
  LEFT JOIN VANTO_PEC.DIA DI ON DI.ID_DIA = R.ID_DIA
  LEFT JOIN VANTO_PEC.GTA G ON G.ID_GTA = DI.ID_GTA
  LEFT JOIN VANTO_PEC.NOTA_FISCAL_PRODUTOR NF ON NF.ID_NOTA_FISCAL_PRODUTOR = G.ID_NOTA_FISCAL_PRODUTOR
  LEFT JOIN VANTO_PCP.RECEPCAO_ITEM_RASTREADO RIR
         ON RIR.ID_LOTE_ENTRADA = PD.ID_LOTE_ENTRADA AND PD.ID_REGISTRO_ABATE IS NULL
  LEFT JOIN LATERAL (SELECT Q.BANDA
                       FROM VANTO_PCP.QUARTEIO Q
                      WHERE Q.ID_LOTE_ENTRADA = PD.ID_LOTE_ENTRADA
                        AND (PD.ID_REGISTRO_ABATE IS NULL OR Q.ID_REGISTRO_ABATE = PD.ID_REGISTRO_ABATE)
                      ORDER BY Q.ID_QUARTEIO
                      LIMIT 1) Q ON TRUE
 CROSS JOIN LATERAL (SELECT NVL(Q.BANDA, PD.BANDA) AS BANDA) B
  LEFT JOIN LATERAL (SELECT I.VALOR_PH
                       FROM VANTO_PEC.HISTORICO_ABERTURA_CAMARA_ITEM I
                       JOIN VANTO_PEC.HISTORICO_ABERTURA_CAMARA H
                         ON H.ID_HISTORICO_ABERTURA_CAMARA = I.ID_HISTORICO_ABERTURA_CAMARA
                      WHERE I.ID_REGISTRO_ABATE = R.ID_REGISTRO_ABATE AND I.BANDA = B.BANDA
                      ORDER BY H.DATA_ABERTURA_CAMARA DESC NULLS LAST, I.ID_HIST_ABERTURA_CAMARA_ITEM DESC
                      LIMIT 1) PH ON TRUE
 WHERE VANTO.PERMISSAO_EMPRESA(LP.CODIGO_EMPRESA) = 1
   AND (:ID_LINHA_PRODUCAO = 0 OR TP.ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO)
   AND (:ORDEM_PRODUCAO = 0 OR TP.ID_TABELA_PCP = :ORDEM_PRODUCAO)
)SQL";

// The producer, property, municipality and state of a source row S.
inline constexpr char kProdutor[] = R"SQL() S
  LEFT JOIN VANTO_VEN.ENTIDADE E ON E.ID_ENTIDADE = S.ID_ENTIDADE
  LEFT JOIN VANTO_PEC.PROPRIEDADE_RURAL PRP ON PRP.ID_PROPRIEDADE_RURAL = S.ID_PROPRIEDADE_RURAL
  LEFT JOIN VANTO_FIN.CEP CE ON CE.CEP = PRP.CEP
  LEFT JOIN VANTO_FIN.CIDADE CI ON CI.CODIGO_CIDADE = CE.CODIGO_CIDADE
)SQL";

// "Pistagem da Desossa" (Q_Relatorio): every piece, a product's pieces
// together (by product, then slaughter sequence). Takes besides
// :FILTRAR_DATA_PRODUCAO with :DATA_PRODUCAO_INICIAL and :DATA_PRODUCAO_FINAL
// (the production order's day), :FILTRAR_DATA_ABATE with :DATA_ABATE and
// :NUMERO_CAIXA (the weighed quarter's stock lot; 0: all).
inline constexpr char kDesossaTopo[] = R"SQL(SELECT /* Pistagem Desossa Q_Relatorio */
       S.ID_PESAGEM_DESOSSA, S.PESO, S.ORDEM_PRODUCAO, S.CODIGO_PRODUTO, S.PRODUTO, S.DATA_ABATE,
       S.SEQUENCIA_ABATE, S.CARCACA, S.NUMERO_DIA, S.VALOR_PH, E.NOME AS PECUARISTA,
       PRP.DESCRICAO AS PROPRIEDADE, CI.NOME AS MUNICIPIO, CI.UF
  FROM ()SQL";
inline constexpr char kDesossaFim[] = R"SQL(
 WHERE (:FILTRAR_DATA_PRODUCAO = 0
        OR (S.DATA_ORDEM >= :DATA_PRODUCAO_INICIAL
            AND S.DATA_ORDEM < CAST(:DATA_PRODUCAO_FINAL AS TIMESTAMP) + INTERVAL '1 day'))
   AND (:FILTRAR_DATA_ABATE = 0
        OR (S.DATA_ABATE >= :DATA_ABATE AND S.DATA_ABATE < CAST(:DATA_ABATE AS TIMESTAMP) + INTERVAL '1 day'))
   AND (:NUMERO_CAIXA = 0 OR S.CAIXA_ENTRADA = :NUMERO_CAIXA)
 ORDER BY S.CODIGO_PRODUTO, S.SEQUENCIA_ABATE, S.DATA_ABATE, S.CARCACA, S.ID_PESAGEM_DESOSSA)SQL";
inline constexpr auto kDesossa = join(kDesossaTopo, kPecasRastreadas, kProdutor, kDesossaFim);

// Q_Caixas: the boxes of the order tables :ORDENS (the report's), those in
// a chamber and on a pallet, limited to :NUMERO_CAIXA (0: all); read once
// per request, each product's list takes its orders' boxes.
inline constexpr char kCaixas[] = R"SQL(SELECT /* Pistagem Desossa Q_Caixas */
       IT.ID_TABELA_PCP AS ORDEM_PRODUCAO, LE.NUMERO_CAIXA, C.DESCRICAO AS CAMARA, EA.DESCRICAO AS ENDERECO,
       PA.ID_PALLET
  FROM VANTO_PCP.ITEM_TABELA_PCP IT
  JOIN VANTO_PCP.LOTE_ENTRADA LE ON LE.ID_ITEM_TABELA_PCP = IT.ID_ITEM_TABELA_PCP
  JOIN VANTO_MAT.CAMARA C ON C.ID_CAMARA = LE.ID_CAMARA
  JOIN VANTO_PCP.PALLET PA ON PA.ID_PALLET = LE.ID_PALLET
  LEFT JOIN VANTO_MAT.ENDERECO_ALMOXARIFADO EA ON EA.ID_ENDERECO_ALMOXARIFADO = PA.ID_ENDERECO_ALMOXARIFADO
 WHERE IT.ID_TABELA_PCP = ANY(:ORDENS)
   AND (:NUMERO_CAIXA = 0 OR LE.NUMERO_CAIXA = :NUMERO_CAIXA)
 ORDER BY IT.ID_TABELA_PCP, LE.NUMERO_CAIXA, LE.ID_LOTE_ENTRADA)SQL";

// "Pistagem da Desossa" by producer (Q_Relatorio): the own carcasses' pieces
// of one slaughter day (:DATA_ABATE), of one producer's code (:PECUARISTA;
// 0: all), by producer, property, product and sequence, with the animal's
// transit document and ear tag.
inline constexpr char kPecuaristaTopo[] = R"SQL(SELECT /* Pistagem Desossa Pecuarista Q_Relatorio */
       S.ID_PESAGEM_DESOSSA, S.PESO, S.CODIGO_PRODUTO, S.PRODUTO, S.DATA_ABATE, S.SEQUENCIA_ABATE, S.CARCACA,
       S.NUMERO_GTA, S.NUMERO_BRINCO AS NUMERO_DIA, S.VALOR_PH, E.NOME AS PECUARISTA, E.CODIGO_ENTIDADE,
       PRP.DESCRICAO AS PROPRIEDADE, CI.NOME AS MUNICIPIO, CI.UF,
       NVL(S.ID_ENTIDADE, 0) AS GRUPO_PECUARISTA,
       concat(NVL(S.ID_ENTIDADE, 0), '-', NVL(S.ID_PROPRIEDADE_RURAL, 0)) AS GRUPO_PROPRIEDADE,
       concat(NVL(S.ID_ENTIDADE, 0), '-', NVL(S.ID_PROPRIEDADE_RURAL, 0), '-', S.CODIGO_PRODUTO) AS GRUPO_PRODUTO
  FROM ()SQL";
inline constexpr char kPecuaristaFim[] = R"SQL(
 WHERE S.ID_REGISTRO_ABATE IS NOT NULL
   AND S.DATA_ABATE >= :DATA_ABATE AND S.DATA_ABATE < CAST(:DATA_ABATE AS TIMESTAMP) + INTERVAL '1 day'
   AND (:PECUARISTA = 0 OR E.CODIGO_ENTIDADE = :PECUARISTA)
 ORDER BY E.NOME, S.ID_ENTIDADE, PRP.DESCRICAO, S.ID_PROPRIEDADE_RURAL, S.CODIGO_PRODUTO, S.SEQUENCIA_ABATE,
          S.CARCACA, S.ID_PESAGEM_DESOSSA)SQL";
inline constexpr auto kPecuarista = join(kPecuaristaTopo, kPecasRastreadas, kProdutor, kPecuaristaFim);
// clang-format on

} // namespace pistagem::reports::deboning_map::sql
