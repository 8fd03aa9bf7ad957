#pragma once
// Statements of the first pre-shipment control: every record type against
// the boxes allocated to the orders billed on the date, and the codes of a
// product's boxes.
//
// A box's code: for a quarter produced here (classification 'CCO', PRODUCAO
// 1) the code of the company, its inspection number and its slaughter date
// (its production date when it has none); else its production-table item's
// stored code, reformatted.

// The statements keep the lines they are written in.
// clang-format off
#define R213V1_CAIXAS \
    "SELECT P.CODIGO_EMPRESA, PR.SEQUENCIAL_PRODUTO, PR.CODIGO_PRODUTO, PR.DESCRICAO AS DESCRICAO_PRODUTO,\n" \
    "       PR.ESPECIE_VOLUME, NVL(LE.DATA_IMPRESSA, NVL(IT.DATA_ETIQUETA, LE.DATA_PRODUCAO)) AS DATA_PRODUCAO,\n" \
    "       CASE WHEN UPPER(PR.TIPO_CLASSIFICACAO) = 'CCO' AND LE.PRODUCAO = 1\n" \
    "            THEN VANTO_PCP_PKG_PARAMETROS.FORMATA_COD_PISTAGEM(P.CODIGO_EMPRESA, LE.CODIGO_SIF,\n" \
    "                                                               NVL(LE.DATA_ABATE, LE.DATA_PRODUCAO))\n" \
    "            ELSE VANTO_PCP_PKG_PARAMETROS.REFORMATA_COD_PISTAGEM(IT.CODIGO_EMPRESA, IT.PISTAGEM) END\n" \
    "         AS CODIGO_PISTAGEM,\n" \
    "       DA.DESCRICAO AS TITULO_RELATORIO, IPL.PESO\n" \
    "  FROM VANTO_VEN.PEDIDO P\n" \
    "  JOIN VANTO_VEN.ITEM_PEDIDO IP ON IP.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO\n" \
    "  LEFT JOIN VANTO_VEN.ORDEM_VENDA OV ON OV.ID_ORDEM_VENDA = IP.ID_ORDEM_VENDA\n" \
    "  LEFT JOIN VANTO_PEC.DESTINO_ABATE DA ON DA.ID_DESTINO_ABATE = NVL(OV.ID_DESTINO_ABATE, IP.ID_DESTINO_ABATE)\n" \
    "  JOIN VANTO_VEN.ITEM_PEDIDO_LOTE IPL ON IPL.SEQUENCIAL_ITEM_PEDIDO = IP.SEQUENCIAL_ITEM_PEDIDO\n" \
    "  JOIN VANTO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = IPL.SEQUENCIAL_PRODUTO\n" \
    "  JOIN VANTO_PCP.LOTE_ENTRADA LE ON LE.ID_ITEM_PEDIDO_LOTE = IPL.ID_ITEM_PEDIDO_LOTE\n" \
    "  LEFT JOIN VANTO_PCP.ITEM_TABELA_PCP IT ON IT.ID_ITEM_TABELA_PCP = LE.ID_ITEM_TABELA_PCP\n" \
    " WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA\n" \
    "   AND VANTO.PERMISSAO_EMPRESA(P.CODIGO_EMPRESA) = 1\n" \
    "   AND TRUNC(P.DATA_FATURAMENTO) = :DATA\n" \
    "   AND (:SEQUENCIAL_PEDIDO = 0 OR P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO)\n" \
    "   AND (:ID_DESTINO_ABATE = 0 OR NVL(OV.ID_DESTINO_ABATE, IP.ID_DESTINO_ABATE) = :ID_DESTINO_ABATE)\n"

namespace pistagem::reports::expedition::sql {

// Every destination, as the table holds them.
inline constexpr char kDestinosTodos[] =
    "SELECT D.ID_DESTINO_ABATE, concat(D.DESCRICAO, '  (', D.ID_DESTINO_ABATE, ')') AS DESCRICAO, D.SIGLA\n"
    "  FROM VANTO_PEC.DESTINO_ABATE D";

// The main statement: a row per type, product, production date and code,
// with the boxes and weight of the row and of the type and product;
// RESULTADO and RUBRICA are the columns left blank for the pen.
inline constexpr char kRelatorioPrimeira[] =
    "SELECT /*PRG#8466*/ E.RAZAO_SOCIAL AS ESTABELECIMENTO, concat(E.CIDADE, '-', E.UF) AS LOCALIZACAO,\n"
    "       concat('SIF ', E.SIF) AS SIF, T.TIPO, T.DESCRICAO_TIPO, X.SEQUENCIAL_PRODUTO, X.CODIGO_PRODUTO,\n"
    "       X.DESCRICAO_PRODUTO, X.ESPECIE_VOLUME, X.DATA_PRODUCAO, X.CODIGO_PISTAGEM, X.TITULO_RELATORIO,\n"
    "       COUNT(*) AS QUANTIDADE_CAIXA, SUM(X.PESO) AS PESO,\n"
    "       SUM(COUNT(*)) OVER (PARTITION BY T.TIPO, X.SEQUENCIAL_PRODUTO) AS QUANTIDADE_CAIXA_TOTAL,\n"
    "       SUM(SUM(X.PESO)) OVER (PARTITION BY T.TIPO, X.SEQUENCIAL_PRODUTO) AS PESO_TOTAL,\n"
    "       '' AS RESULTADO, '' AS RUBRICA\n"
    "  FROM (" R213V1_CAIXAS ") X\n"
    "  JOIN VANTO_FIS.EMPRESA E ON E.CODIGO_EMPRESA = X.CODIGO_EMPRESA\n"
    " CROSS JOIN (VALUES (1, 'Escala de Abate'), (2, 'Relatório de Abate'), (3, 'Sintese de Abate'),\n"
    "                    (4, 'Mapeamento de Camaras'), (5, 'Verificação de pH PSO/PHS'), (6, 'Previsao da Desossa'),\n"
    "                    (7, 'Mapeamento de Desossa'), (8, 'Mapemamento de Expedicao'),\n"
    "                    (9, 'Sintese de Desossa (Producao)'), (10, 'Conferencia de Expedicao'))\n"
    "       T (TIPO, DESCRICAO_TIPO)\n"
    " GROUP BY E.RAZAO_SOCIAL, E.CIDADE, E.UF, E.SIF, T.TIPO, T.DESCRICAO_TIPO, X.SEQUENCIAL_PRODUTO,\n"
    "          X.CODIGO_PRODUTO, X.DESCRICAO_PRODUTO, X.ESPECIE_VOLUME, X.DATA_PRODUCAO, X.CODIGO_PISTAGEM,\n"
    "          X.TITULO_RELATORIO\n"
    " ORDER BY X.DESCRICAO_PRODUTO, T.TIPO, X.CODIGO_PISTAGEM, X.DATA_PRODUCAO";

// Q_BuscaCodigoPistagem: the distinct codes of a product's boxes
// (:SEQUENCIAL_PRODUTO), in order.
inline constexpr char kCodigosPistagem[] =
    "SELECT DISTINCT X.CODIGO_PISTAGEM\n"
    "  FROM (" R213V1_CAIXAS ") X\n"
    " WHERE X.SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO\n"
    "   AND X.CODIGO_PISTAGEM IS NOT NULL\n"
    " ORDER BY 1";

} // namespace pistagem::reports::expedition::sql
// clang-format on
