#pragma once
// Statements of the hanging-rail sequence by shipment and its two first
// versions.
//
// A shipped box or quarter is the box lot allocated to an order item (LO,
// by ITEM_PEDIDO_LOTE) whose box number finds the stock lot a quartering
// row points to (LOQ), and through it the slaughter record. Every version
// reads the rows of the orders of a shipping list (:SEQUENCIAL_ROMANEIO)
// and one of its orders (:SEQUENCIAL_PEDIDO), 0 meaning every one, of the
// companies the user may see; the newest also of the chosen company
// (:CODIGO_EMPRESA) and between two slaughter dates (:DATA_ABATE_INICIAL,
// :DATA_ABATE_FINAL).
//
// The analytic statement sums the rows per box line (the two hindquarter
// halves of one carcass, box numbers ending "1" and "2" in the sixteenth
// position of a "TR CAP" product, fall on one line); the synthetic one
// sums the analytic lines per product, slaughter date and destination code.

// The statements keep the lines they are written in.
// clang-format off
#define TENDAL_CAIXA "CAST(LO.NUMERO_CAIXA AS VARCHAR)"
#define TENDAL_TR_CAP "PL.DESCRICAO LIKE '%TR CAP%'"

// One row per shipped box or quarter. RECORD: how the box reaches its
// slaughter record; OTHER: the description of a product that is not a
// hanging-rail quarter; CODE: the destination code printed; EXTRA: more
// columns; FILTER: the conditions.
#define TENDAL_LINHAS(RECORD, OTHER, CODE, EXTRA, FILTER) \
    " SELECT P.SEQUENCIAL_ROMANEIO, RO.DATA, RO.DATA_SAIDA, P.SEQUENCIAL_PEDIDO, IP.SEQUENCIAL_ITEM_PEDIDO," \
    "        PP.CODIGO_PRODUTO, PP.DESCRICAO AS DESCRICAO_PRODUTO, P.CODIGO_CLIENTE, CL.RAZAO_SOCIAL AS CLIENTE," \
    "        CASE WHEN " TENDAL_TR_CAP " AND SUBSTR(" TENDAL_CAIXA ", 16, 1) = '2'" \
    "             THEN concat(SUBSTR(" TENDAL_CAIXA ", 1, 15), '1') ELSE " TENDAL_CAIXA " END AS NUMERO_CAIXA," \
    "        CASE WHEN " TENDAL_TR_CAP " AND SUBSTR(" TENDAL_CAIXA ", 16, 1) IN ('1', '2')" \
    "             THEN concat('QUARTO TRASEIRO (', PL.DESCRICAO, ')')" \
    "             WHEN " TENDAL_TR_CAP " AND SUBSTR(" TENDAL_CAIXA ", 16, 1) = '3'" \
    "             THEN concat('DIANTEIRO (', PL.DESCRICAO, ')')" \
    "             ELSE concat('(', " OTHER ", ')') END AS DESCRICAO," \
    "        CAST(CASE WHEN " TENDAL_TR_CAP " AND SUBSTR(" TENDAL_CAIXA ", 16, 1) IN ('1', '2') THEN 0.5" \
    "                  ELSE 1 END AS NUMERIC(10,1)) AS QTDE_PECAS," \
    "        IPL.PESO, R.DATA_ABATE, R.SEQUENCIA_ABATE, R.NUMERO_BRINCO, L.ID_DESTINO_ABATE, " CODE " AS SIGLA" EXTRA \
    "   FROM VANTO_VEN.PEDIDO P" \
    "   JOIN VANTO_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = P.CODIGO_CLIENTE" \
    "   JOIN VANTO_VEN.ROMANEIO RO ON RO.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO" \
    "   JOIN VANTO_VEN.ITEM_PEDIDO IP ON IP.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO AND IP.QUANTIDADE > 0" \
    "   JOIN VANTO_VEN.PRODUTO PP ON PP.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO" \
    "   JOIN VANTO_VEN.ITEM_PEDIDO_LOTE IPL ON IPL.SEQUENCIAL_ITEM_PEDIDO = IP.SEQUENCIAL_ITEM_PEDIDO" \
    "   JOIN VANTO_VEN.PRODUTO PL ON PL.SEQUENCIAL_PRODUTO = IPL.SEQUENCIAL_PRODUTO" \
    "   JOIN VANTO_PCP.LOTE_ENTRADA LO ON LO.ID_ITEM_PEDIDO_LOTE = IPL.ID_ITEM_PEDIDO_LOTE" \
    RECORD \
    "   LEFT JOIN VANTO_PEC.LOTE_ABATE L ON L.ID_LOTE_ABATE = R.ID_LOTE_ABATE" \
    "   LEFT JOIN VANTO_PEC.DESTINO_ABATE DA ON DA.ID_DESTINO_ABATE = L.ID_DESTINO_ABATE" \
    "  WHERE VANTO.PERMISSAO_EMPRESA(P.CODIGO_EMPRESA) = 1" \
    "    AND P.SEQUENCIAL_ROMANEIO = DECODE(:SEQUENCIAL_ROMANEIO, 0, P.SEQUENCIAL_ROMANEIO, :SEQUENCIAL_ROMANEIO)" \
    "    AND P.SEQUENCIAL_PEDIDO = DECODE(:SEQUENCIAL_PEDIDO, 0, P.SEQUENCIAL_PEDIDO, :SEQUENCIAL_PEDIDO)" FILTER

#define TENDAL_REGISTRO(JOIN) \
    "   " JOIN " VANTO_PCP.LOTE_ENTRADA LOQ ON LOQ.NUMERO_CAIXA = LO.NUMERO_CAIXA" \
    "                               AND LOQ.ID_LOTE_ENTRADA <> LO.ID_LOTE_ENTRADA" \
    "   " JOIN " VANTO_PCP.QUARTEIO Q ON Q.ID_LOTE_ENTRADA = LOQ.ID_LOTE_ENTRADA" \
    "   " JOIN " VANTO_PEC.REGISTRO_ABATE R ON R.ID_REGISTRO_ABATE = Q.ID_REGISTRO_ABATE"

// The lot's destination when the record conforms ('EX'), else "NE".
#define TENDAL_SIGLA_EX "CASE WHEN R.RESULTADO_CLASSIFICACAO = 'EX' THEN DA.SIGLA ELSE 'NE' END"

#define TENDAL_COLUNAS_ANALITICO \
    "X.SEQUENCIAL_ROMANEIO, X.DATA, X.DATA_SAIDA, X.SEQUENCIAL_PEDIDO, X.SEQUENCIAL_ITEM_PEDIDO, X.DESCRICAO," \
    " X.NUMERO_CAIXA, X.CODIGO_PRODUTO, X.DESCRICAO_PRODUTO, X.DATA_ABATE, X.SEQUENCIA_ABATE, X.NUMERO_BRINCO," \
    " X.SIGLA, X.ID_DESTINO_ABATE, X.CODIGO_CLIENTE, X.CLIENTE"
#define TENDAL_ANALITICO(TAG, ROWS) \
    "SELECT /* " TAG " Q_Analitico */ " TENDAL_COLUNAS_ANALITICO "," \
    "       SUM(X.QTDE_PECAS) AS QTDE_PECAS, SUM(X.PESO) AS PESO" \
    "  FROM (" ROWS ") X" \
    " GROUP BY " TENDAL_COLUNAS_ANALITICO \
    " ORDER BY X.SEQUENCIAL_PEDIDO, X.DESCRICAO, X.DATA_ABATE, X.SEQUENCIA_ABATE, X.NUMERO_CAIXA"

#define TENDAL_COLUNAS_SINTETICO \
    "Y.SEQUENCIAL_ROMANEIO, Y.DATA_SAIDA, Y.SEQUENCIAL_PEDIDO, Y.CODIGO_PRODUTO, Y.DESCRICAO, Y.DATA_ABATE, Y.SIGLA," \
    " Y.CODIGO_CLIENTE, Y.CLIENTE"
#define TENDAL_SINTETICO(TAG, ROWS) \
    "SELECT /* " TAG " Q_Sintetico */ " TENDAL_COLUNAS_SINTETICO "," \
    "       SUM(Y.QTDE_PECAS) AS QTDE_PECAS, SUM(Y.PESO) AS PESO" \
    "  FROM (" TENDAL_ANALITICO(TAG, ROWS) ") Y" \
    " GROUP BY " TENDAL_COLUNAS_SINTETICO \
    " ORDER BY Y.SEQUENCIAL_PEDIDO, SUM(Y.QTDE_PECAS) DESC, Y.CODIGO_PRODUTO, Y.DESCRICAO, Y.DATA_ABATE, Y.SIGLA"

// The newest version: the chosen company, the slaughter dates.
#define TENDAL_LINHAS_V3 \
    TENDAL_LINHAS(TENDAL_REGISTRO("JOIN"), "PL.DESCRICAO", TENDAL_SIGLA_EX, "", \
        "    AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA" \
        "    AND R.DATA_ABATE BETWEEN :DATA_ABATE_INICIAL AND :DATA_ABATE_FINAL")

// The second version: boxes without a slaughter record too ("MI", like a
// home-trade lot's), the production date and the printable traceability
// code.
#define TENDAL_LINHAS_V2 \
    TENDAL_LINHAS(TENDAL_REGISTRO("LEFT JOIN"), "PL.DESCRICAO", \
        "CASE WHEN R.ID_REGISTRO_ABATE IS NULL OR DA.MERCADO_INTERNO = 1 THEN 'MI' ELSE 'ME' END", \
        ", NVL(R.DATA_ABATE, NVL(LO.DATA_IMPRESSA, LO.DATA_PRODUCAO)) AS DATA_PRODUCAO," \
        " VANTO_PCP_PKG_PARAMETROS.FORMATA_COD_PISTAGEM(P.CODIGO_EMPRESA, LO.CODIGO_SIF," \
        "   NVL(R.DATA_ABATE, NVL(LO.DATA_ABATE, LO.DATA_PRODUCAO))) AS CODIGO_PISTAGEM", "")

// The first version: another product's description is the ordered one's.
#define TENDAL_LINHAS_V1 TENDAL_LINHAS(TENDAL_REGISTRO("JOIN"), "PP.DESCRICAO", TENDAL_SIGLA_EX, "", "")

namespace pistagem::reports::hanging_rail::sql {

inline constexpr char kAnaliticoV3[] = TENDAL_ANALITICO("Tendal V3", TENDAL_LINHAS_V3);
inline constexpr char kSinteticoV3[] = TENDAL_SINTETICO("Tendal V3", TENDAL_LINHAS_V3);
inline constexpr char kAnaliticoV1[] = TENDAL_ANALITICO("Tendal V1", TENDAL_LINHAS_V1);
inline constexpr char kSinteticoV1[] = TENDAL_SINTETICO("Tendal V1", TENDAL_LINHAS_V1);

// The second version carries the production date and the code through
// both sums, and groups the synthetic lines by production date.
inline constexpr char kAnaliticoV2[]
    = "SELECT /* Tendal V2 Q_Analitico */ " TENDAL_COLUNAS_ANALITICO ", X.DATA_PRODUCAO, X.CODIGO_PISTAGEM,"
      "       SUM(X.QTDE_PECAS) AS QTDE_PECAS, SUM(X.PESO) AS PESO"
      "  FROM (" TENDAL_LINHAS_V2 ") X"
      " GROUP BY " TENDAL_COLUNAS_ANALITICO ", X.DATA_PRODUCAO, X.CODIGO_PISTAGEM"
      " ORDER BY X.SEQUENCIAL_PEDIDO, X.DESCRICAO, X.DATA_ABATE, X.SEQUENCIA_ABATE, X.NUMERO_CAIXA";
inline constexpr char kSinteticoV2[]
    = "SELECT /* Tendal V2 Q_Sintetico */ " TENDAL_COLUNAS_SINTETICO ", Y.DATA_PRODUCAO, Y.CODIGO_PISTAGEM,"
      "       SUM(Y.QTDE_PECAS) AS QTDE_PECAS, SUM(Y.PESO) AS PESO"
      "  FROM (SELECT " TENDAL_COLUNAS_ANALITICO ", X.DATA_PRODUCAO, X.CODIGO_PISTAGEM,"
      "               SUM(X.QTDE_PECAS) AS QTDE_PECAS, SUM(X.PESO) AS PESO"
      "          FROM (" TENDAL_LINHAS_V2 ") X"
      "         GROUP BY " TENDAL_COLUNAS_ANALITICO ", X.DATA_PRODUCAO, X.CODIGO_PISTAGEM) Y"
      " GROUP BY " TENDAL_COLUNAS_SINTETICO ", Y.DATA_PRODUCAO, Y.CODIGO_PISTAGEM"
      " ORDER BY Y.SEQUENCIAL_PEDIDO, Y.DATA_PRODUCAO, Y.CODIGO_PRODUTO, SUM(Y.QTDE_PECAS) DESC, Y.DESCRICAO, Y.SIGLA";

// The chosen company as the header prints it (newest version).
inline constexpr char kEmpresa[]
    = "SELECT /* Tendal Q_Empresa */ concat(E.CODIGO_EMPRESA, ' - ', E.RAZAO_SOCIAL) AS EMPRESA"
      "  FROM VANTO_FIS.EMPRESA E"
      " WHERE E.CODIGO_EMPRESA = :CODIGO_EMPRESA"
      "   AND VANTO.PERMISSAO_EMPRESA(E.CODIGO_EMPRESA) = 1";
// The company of the chosen shipping list (first versions).
inline constexpr char kEmpresaRomaneio[]
    = "SELECT /* Tendal Q_Empresa */ concat(E.CODIGO_EMPRESA, ' - ', E.RAZAO_SOCIAL) AS EMPRESA"
      "  FROM VANTO_VEN.ROMANEIO RO"
      "  JOIN VANTO_FIS.EMPRESA E ON E.CODIGO_EMPRESA = RO.CODIGO_EMPRESA"
      " WHERE RO.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO"
      "   AND VANTO.PERMISSAO_EMPRESA(E.CODIGO_EMPRESA) = 1";

// The "Romaneio" search: the shipping lists with an outgoing invoice of the
// chosen company (0: of every company the user may see), newest first.
inline constexpr char kPesquisaRomaneio[]
    = "SELECT RO.SEQUENCIAL_ROMANEIO \"Código\", SUBSTR(RO.OBSERVACAO, 1, 30) \"Observação\","
      "       RO.CODIGO_EMPRESA \"Empresa\""
      "  FROM VANTO_VEN.ROMANEIO RO"
      " WHERE VANTO.PERMISSAO_EMPRESA(RO.CODIGO_EMPRESA) = 1"
      "   AND RO.CODIGO_EMPRESA = DECODE(:CODIGO_EMPRESA, 0, RO.CODIGO_EMPRESA, :CODIGO_EMPRESA)"
      "   AND EXISTS (SELECT 1 FROM VANTO_MAT.NOTA_SAIDA NS WHERE NS.SEQUENCIAL_ROMANEIO = RO.SEQUENCIAL_ROMANEIO)"
      " ORDER BY RO.SEQUENCIAL_ROMANEIO DESC";
// The "Pedido" search: the orders of the shipping list with their clients,
// highest first.
inline constexpr char kPesquisaPedido[]
    = "SELECT P.SEQUENCIAL_PEDIDO \"Pedido\", P.DATA_FATURAMENTO \"Data Emissão\", P.CODIGO_CLIENTE \"Código\","
      "       CL.RAZAO_SOCIAL \"Cliente\""
      "  FROM VANTO_VEN.PEDIDO P"
      "  JOIN VANTO_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = P.CODIGO_CLIENTE"
      " WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO"
      "   AND VANTO.PERMISSAO_EMPRESA(P.CODIGO_EMPRESA) = 1"
      "   AND P.CODIGO_EMPRESA = DECODE(:CODIGO_EMPRESA, 0, P.CODIGO_EMPRESA, :CODIGO_EMPRESA)"
      " ORDER BY P.SEQUENCIAL_PEDIDO DESC";

} // namespace pistagem::reports::hanging_rail::sql
// clang-format on
