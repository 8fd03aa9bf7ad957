#pragma once
// The texts the deboning production synthesis statements (R20) share: about
// an order's output (the stock lots L of the order's items I, made on the
// line LP of the company EMP) and about its input (the deboning weighings).
// Each continuation line starts with IND, the indentation of the statement
// it goes into, so that the statement reads as one text.

// clang-format off
// The inspection line of the page header: the line's own SIF and place
// when it has both, else the company's SIF and the line's place (or the
// company's city). It starts where the column starts.
#define DEBONING_OUTPUT_SQL_SIF(IND) \
    "concat('Serviço de Inspeção Federal - SIF ',\n" \
    IND "CASE WHEN LP.SIF IS NOT NULL AND LP.LOCAL_PRODUCAO IS NOT NULL\n" \
    IND "     THEN concat(LP.SIF, ' - ', LP.LOCAL_PRODUCAO)\n" \
    IND "     ELSE concat(EMP.SIF, ' - ', COALESCE(LP.LOCAL_PRODUCAO, concat(EMP.CIDADE, '-', EMP.UF))) END) AS SIF,\n"

// The item's traceability code: its stored code, else one formatted from
// the line's SIF (else the company's) and the item's slaughter date (else
// the box's production day).
#define DEBONING_OUTPUT_SQL_CODIGO_PISTAGEM(IND) \
    IND "CASE WHEN I.PISTAGEM IS NULL\n" \
    IND "     THEN VANTO_PCP_PKG_PARAMETROS.FORMATA_COD_PISTAGEM(I.CODIGO_EMPRESA, COALESCE(LP.SIF, EMP.SIF),\n" \
    IND "                                                        COALESCE(I.DATA_ABATE, TRUNC(L.DATA_PRODUCAO)))\n" \
    IND "     ELSE VANTO_PCP_PKG_PARAMETROS.REFORMATA_COD_PISTAGEM(I.CODIGO_EMPRESA, I.PISTAGEM) END\n" \
    IND "  AS CODIGO_PISTAGEM,\n"

// The line's company, the item's product and its conservation type, and
// the item's sale order with its destination (both outer: an item made
// for stock has none).
#define DEBONING_OUTPUT_SQL_PRODUTO_DESTINO(IND) \
    IND "JOIN VANTO_FIS.EMPRESA EMP ON EMP.CODIGO_EMPRESA = LP.CODIGO_EMPRESA\n" \
    IND "JOIN VANTO_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n" \
    IND "LEFT JOIN VANTO_VEN.TIPO_CONSERVACAO T ON T.ID_TIPO_CONSERVACAO = P.ID_TIPO_CONSERVACAO\n" \
    IND "LEFT JOIN VANTO_VEN.ORDEM_VENDA O ON O.ID_ORDEM_VENDA = I.ID_ORDEM_VENDA\n" \
    IND "LEFT JOIN VANTO_PEC.DESTINO_ABATE D ON D.ID_DESTINO_ABATE = O.ID_DESTINO_ABATE\n"

// The deboning weighings PD with their production order OP, its origin PR,
// the order's table TP and line LP, the line's company EMP and the weighed
// product P. It starts where the FROM starts.
#define DEBONING_INPUT_SQL_PESAGEM(IND) \
    "FROM VANTO_PEC.PESAGEM_DESOSSA PD\n" \
    IND "JOIN VANTO_PCP.ORDEM_PRODUCAO OP ON OP.ID_ORDEM_PRODUCAO = PD.ID_ORDEM_PRODUCAO\n" \
    IND "JOIN VANTO_PCP.PROCEDENCIA PR ON PR.ID_PROCEDENCIA = OP.ID_PROCEDENCIA\n" \
    IND "JOIN VANTO_PCP.TABELA_PCP TP ON TP.ID_TABELA_PCP = OP.ID_TABELA_PCP\n" \
    IND "JOIN VANTO_PCP.LINHA_PRODUCAO LP ON LP.ID_LINHA_PRODUCAO = TP.ID_LINHA_PRODUCAO\n" \
    IND "JOIN VANTO_FIS.EMPRESA EMP ON EMP.CODIGO_EMPRESA = LP.CODIGO_EMPRESA\n" \
    IND "JOIN VANTO_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = PD.SEQUENCIAL_PRODUTO\n"
// clang-format on
