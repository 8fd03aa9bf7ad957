#pragma once
// Statements of the shipped-quarters map (R14).
//
// A shipped quarter is a box lot allocated to an order item (LO, by
// ITEM_PEDIDO_LOTE) whose box number (NUMERO_CAIXA alone) finds the stock
// lot a quartering row points to (LOQ). Three arms: band-A and band-B
// quarters of the plant's own slaughter, and quarters received from another
// establishment (their slaughter record, when any, read through R as well,
// with the box's slaughter date and the reception's company standing in).
//
// Both statements take the line (:ID_LINHA_PRODUCAO), the family reference
// (:CODIGO_FAMILIA, :REFERENCIA_PISTAGEM), the habilitation
// (:ID_DESTINO_ABATE), the order (:SEQUENCIAL_PEDIDO) and the origin
// inspection number (:CODIGO_SIF, 0 = all, null = none); a request completes the three
// placeholders of each arm with the fixed texts of ShippedQuartersData.

// The statements keep the lines they are written in.
// clang-format off
// The origin inspection number as a number (inspection
// numbers are texts of digits; any other text matches no filter).
#define R14_SIF_NUMERO(SIF) "CASE WHEN TRIM(" SIF ") ~ '^[0-9]+$' THEN CAST(TRIM(" SIF ") AS NUMERIC) END"

#define R14_FILTROS(SIF) \
    "    AND LP.ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO" \
    "    /*FILTRODATAABATE*/" \
    "    /*FILTRODATACARREGAMENTO*/" \
    "    /*FILTRARROMANEIO*/" \
    "    AND DA.ID_DESTINO_ABATE = DECODE(:ID_DESTINO_ABATE, 0, DA.ID_DESTINO_ABATE, :ID_DESTINO_ABATE)" \
    "    AND F.REFERENCIA_PISTAGEM IN (1, 2, 3)" \
    "    AND F.REFERENCIA_PISTAGEM = DECODE(:REFERENCIA_PISTAGEM, 0, F.REFERENCIA_PISTAGEM, :REFERENCIA_PISTAGEM)" \
    "    AND (:CODIGO_FAMILIA = 0 OR :REFERENCIA_PISTAGEM IN (1, 2, 3))" \
    "    AND P.SEQUENCIAL_PEDIDO = DECODE(:SEQUENCIAL_PEDIDO, 0, P.SEQUENCIAL_PEDIDO, :SEQUENCIAL_PEDIDO)" \
    "    AND (:CODIGO_SIF = 0 OR " R14_SIF_NUMERO(SIF) " = :CODIGO_SIF)"

// The order, its item, the allocated box, the product with its family, the
// customer, the shipping list.
#define R14_PEDIDO \
    "   FROM VANTO_VEN.PEDIDO P" \
    "   JOIN VANTO_VEN.ITEM_PEDIDO IP ON IP.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO" \
    "   JOIN VANTO_VEN.ITEM_PEDIDO_LOTE IPL ON IPL.SEQUENCIAL_ITEM_PEDIDO = IP.SEQUENCIAL_ITEM_PEDIDO" \
    "   JOIN VANTO_PCP.LOTE_ENTRADA LO ON LO.ID_ITEM_PEDIDO_LOTE = IPL.ID_ITEM_PEDIDO_LOTE" \
    "   JOIN VANTO_PCP.LOTE_ENTRADA LOQ ON LOQ.NUMERO_CAIXA = LO.NUMERO_CAIXA" \
    "   JOIN VANTO_PCP.QUARTEIO Q ON Q.ID_LOTE_ENTRADA = LOQ.ID_LOTE_ENTRADA" \
    "   JOIN VANTO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = IPL.SEQUENCIAL_PRODUTO" \
    "   LEFT JOIN VANTO_PCP.FAMILIA_MATERIA_PRIMA FM ON FM.CODIGO_MATERIAL = PR.CODIGO_MATERIAL" \
    "   LEFT JOIN VANTO_PCP.FAMILIA F ON F.ID_FAMILIA = FM.ID_FAMILIA" \
    "   JOIN VANTO_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = P.CODIGO_CLIENTE" \
    "   LEFT JOIN VANTO_VEN.ROMANEIO RO ON RO.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO"

// The columns every arm gives its quarter.
#define R14_COLUNAS_ARMA \
    " P.SEQUENCIAL_PEDIDO, P.NUMERO_PEDIDO, P.DATA_FATURAMENTO, P.CODIGO_CLIENTE, CL.RAZAO_SOCIAL," \
    " IPL.PESO AS PESO_ALOCADO, IPL.DATA_MOVIMENTACAO, LO.ID_LOTE_ENTRADA, LO.PESO AS PESO_CAIXA," \
    " PR.CODIGO_PRODUTO, PR.DESCRICAO AS DESCRICAO_PRODUTO, F.REFERENCIA_PISTAGEM," \
    " C.NUMERO_CAMARA, C.DESCRICAO AS DESCRICAO_CAMARA, C.CODIGO_CAMARA, L.SEQUENCIA AS LOTE," \
    " R.ID_REGISTRO_ABATE, R.SEQUENCIA_ABATE, R.DATA_ABATE, R.RESULTADO_CLASSIFICACAO," \
    " NVL(DIA.NUMERO_DIA, R.NUMERO_BRINCO) AS NUMERO_DIA," \
    " DA.SIGLA, DA.DESCRICAO AS DESCRICAO_DA, DA.CLASSIFICACAO_PISTAGEM," \
    " LP.ID_LINHA_PRODUCAO, LP.DESCRICAO AS DESCRICAO_LINHA, R.CODIGO_EMPRESA," \
    " NVL(PA.UTILIZA_DESCLASSIFICACAO_BANDA, 0) AS POR_BANDA,"

// A band of the plant's own slaughter: its letter, its storage address and
// its habilitation (the half's final one, the other half's, the lot's, the
// box's); a version's own columns and the joins that give them.
#define R14_ARMA_PROPRIA(BANDA, LETRA, ENDERECO, DESTINO, COLUNAS, JUNCOES) \
    " SELECT DISTINCT" R14_COLUNAS_ARMA COLUNAS "        '" LETRA "' AS BANDA, 0 AS RECEBIDO," \
    "        NVL(NVL(LO.CODIGO_SIF, LP.SIF), EMP.SIF) AS SIF_ORIGEM" R14_PEDIDO \
    "   JOIN VANTO_PEC.REGISTRO_ABATE R ON R.ID_REGISTRO_ABATE = Q.ID_REGISTRO_ABATE" \
    "   JOIN VANTO_PEC.LOTE_ABATE L ON L.ID_LOTE_ABATE = R.ID_LOTE_ABATE" \
    "   LEFT JOIN VANTO_PEC.DIA DIA ON DIA.ID_DIA = R.ID_DIA" \
    "   LEFT JOIN VANTO_MAT.ENDERECO_ALMOXARIFADO EA ON EA.ID_ENDERECO_ALMOXARIFADO = " ENDERECO \
    "   LEFT JOIN VANTO_MAT.CAMARA C ON C.ID_CAMARA = EA.ID_CAMARA" \
    "   JOIN VANTO_PEC.DESTINO_ABATE DA ON DA.ID_DESTINO_ABATE = " DESTINO \
    "   JOIN VANTO_FIS.EMPRESA EMP ON EMP.CODIGO_EMPRESA = R.CODIGO_EMPRESA" \
    "   JOIN VANTO_PCP.LINHA_PRODUCAO LP ON LP.CODIGO_EMPRESA = R.CODIGO_EMPRESA" \
    "   LEFT JOIN VANTO_PEC.PARAMETROS PA ON PA.CODIGO_EMPRESA = R.CODIGO_EMPRESA" JUNCOES \
    "  WHERE Q.BANDA = " BANDA \
    " AND LOQ.ID_ITEM_RECEPCAO_PRODUTO IS NULL" R14_FILTROS("NVL(NVL(LO.CODIGO_SIF, LP.SIF), EMP.SIF)")

// Every shipped quarter the filters keep, one row per allocated box and
// quarter, with a version's own columns and the joins that give them (on
// the slaughter record R of the plant's own arms, RA of the received one).
#define R14_QUARTOS_COM(COLUNAS, JUNCOES_R, JUNCOES_RA) \
    R14_ARMA_PROPRIA("1", "A", "R.ID_ENDERECO_ALMOXARIFADO", \
                     "COALESCE(R.PROCEDENCIA_FINAL, R.PROCEDENCIA_FINAL_B, L.ID_DESTINO_ABATE, LO.PROCEDENCIA)", \
                     COLUNAS, JUNCOES_R) \
    "  UNION ALL" \
    R14_ARMA_PROPRIA("2", "B", "NVL(R.ID_ENDERECO_ALMOXARIFADO_B, R.ID_ENDERECO_ALMOXARIFADO)", \
                     "COALESCE(R.PROCEDENCIA_FINAL_B, R.PROCEDENCIA_FINAL, L.ID_DESTINO_ABATE, LO.PROCEDENCIA)", \
                     COLUNAS, JUNCOES_R) \
    "  UNION ALL" \
    " SELECT DISTINCT" R14_COLUNAS_ARMA COLUNAS \
    "        CASE Q.BANDA WHEN 2 THEN 'B' ELSE 'A' END AS BANDA, 1 AS RECEBIDO," \
    "        LPAD(TRIM(IRP.SIF), 4, '0') AS SIF_ORIGEM" R14_PEDIDO \
    "   JOIN VANTO_VEN.ITEM_RECEPCAO_PRODUTO IRP ON IRP.ID_ITEM_RECEPCAO_PRODUTO = LOQ.ID_ITEM_RECEPCAO_PRODUTO" \
    "   JOIN VANTO_VEN.RECEPCAO_PRODUTO RP ON RP.ID_RECEPCAO_PRODUTO = IRP.ID_RECEPCAO_PRODUTO" \
    "   LEFT JOIN VANTO_PEC.REGISTRO_ABATE RA ON RA.ID_REGISTRO_ABATE = Q.ID_REGISTRO_ABATE" \
    "   CROSS JOIN LATERAL (SELECT RA.ID_REGISTRO_ABATE, RA.SEQUENCIA_ABATE, RA.RESULTADO_CLASSIFICACAO," \
    "                              RA.NUMERO_BRINCO, RA.ID_DIA, RA.ID_LOTE_ABATE," \
    "                              NVL(RA.DATA_ABATE, LOQ.DATA_ABATE) AS DATA_ABATE," \
    "                              COALESCE(RA.CODIGO_EMPRESA, RP.CODIGO_EMPRESA, LOQ.CODIGO_EMPRESA)" \
    "                                AS CODIGO_EMPRESA) R" \
    "   LEFT JOIN VANTO_PEC.LOTE_ABATE L ON L.ID_LOTE_ABATE = R.ID_LOTE_ABATE" \
    "   LEFT JOIN VANTO_PEC.DIA DIA ON DIA.ID_DIA = R.ID_DIA" \
    "   LEFT JOIN VANTO_MAT.ENDERECO_ALMOXARIFADO EA ON EA.ID_ENDERECO_ALMOXARIFADO = LOQ.ID_ENDERECO_ALMOXARIFADO" \
    "   LEFT JOIN VANTO_MAT.CAMARA C ON C.ID_CAMARA = EA.ID_CAMARA" \
    "   JOIN VANTO_PEC.DESTINO_ABATE DA ON DA.ID_DESTINO_ABATE = NVL(RP.ID_DESTINO_ABATE, LO.PROCEDENCIA)" \
    "   JOIN VANTO_FIS.EMPRESA EMP ON EMP.CODIGO_EMPRESA = R.CODIGO_EMPRESA" \
    "   JOIN VANTO_PCP.LINHA_PRODUCAO LP ON LP.CODIGO_EMPRESA = R.CODIGO_EMPRESA" \
    "   LEFT JOIN VANTO_PEC.PARAMETROS PA ON PA.CODIGO_EMPRESA = R.CODIGO_EMPRESA" JUNCOES_RA \
    "  WHERE 1 = 1" R14_FILTROS("IRP.SIF")
#define R14_QUARTOS R14_QUARTOS_COM("", "", "")

// V7's age band and quality of the carcass: outer joins, so that a quarter
// whose carcass lacks a weighing, an age band or a quality (or a received
// one, without a record) is listed with blank cells.
#define R14_COLUNAS_V7 " I.MESES_INICIO, I.MESES_FIM, QC.DESCRICAO AS QUALIDADE,"
#define R14_JUNCOES_V7(R) \
    "   LEFT JOIN VANTO_PEC.CARCACA_PESAGEM CP ON CP.ID_CARCACA_PESAGEM = " R ".ID_CARCACA_PESAGEM" \
    "   LEFT JOIN VANTO_PEC.IDADE I ON I.ID_IDADE = CP.ID_IDADE" \
    "   LEFT JOIN VANTO_PEC.QUALIDADE_CARCACA QC ON QC.ID_QUALIDADE_CARCACA = " R ".ID_QUALIDADE"

// The family group's text, its hindquarter's as the version names it.
#define R14_GRUPO(TRASEIRO) \
    "       CASE X.REFERENCIA_PISTAGEM WHEN 1 THEN '" TRASEIRO "' WHEN 2 THEN 'Ponta de Agulha'" \
    "                                  WHEN 3 THEN 'Dianteiro'" \
    "            ELSE 'Sem Grupo de Família (Traseiro, Dianteiro e Ponta de Agulha)' END AS GRUPO,"

// The shipping date, customer, chamber, product, lot and sequence.
#define R14_COLUNAS_SAIDA \
    "       X.DATA_FATURAMENTO AS DATA_SAIDA, X.CODIGO_CLIENTE," \
    "       concat(X.CODIGO_CLIENTE, ' - ', X.RAZAO_SOCIAL) AS CLIENTE," \
    "       X.NUMERO_CAMARA AS CAMARA, concat(X.NUMERO_CAMARA, ' - ', X.DESCRICAO_CAMARA) AS DESCRICAO_CAMARA," \
    "       X.CODIGO_CAMARA, X.CODIGO_PRODUTO, X.DESCRICAO_PRODUTO, X.LOTE, X.SEQUENCIA_ABATE,"

// The animal, its habilitation, line, traceability code, origin and the
// habilitations the quarter conforms to, and its loading time.
#define R14_COLUNAS_RASTREIO \
    "       X.NUMERO_DIA, X.CLASSIFICACAO_PISTAGEM AS CLASSE," \
    "       X.ID_LOTE_ENTRADA, NVL(X.SIGLA, 'MI') AS HABILITACAO, X.ID_LINHA_PRODUCAO," \
    "       TRIM(SESSION_USER) AS USUARIO," \
    "       concat('(', X.ID_LINHA_PRODUCAO, ') ', X.DESCRICAO_LINHA) AS LINHA_PRODUCAO," \
    "       0 AS TOTAL_ABATIDO," \
    "       VANTO_PCP_PKG_PARAMETROS.FORMATA_COD_PISTAGEM(X.CODIGO_EMPRESA, CAST(X.SIF_ORIGEM AS VARCHAR)," \
    "                                                     X.DATA_ABATE) AS PISTAGEM," \
    "       X.RESULTADO_CLASSIFICACAO, X.SIF_ORIGEM AS CODIGO_SIF," \
    "       SUBSTR(VANTO_PEC_PKG_DESTINO_ABATE.CONCATENA_DESTINO(X.ID_REGISTRO_ABATE," \
    "                CASE WHEN X.POR_BANDA = 1 THEN X.BANDA ELSE 'AB' END, X.ID_LOTE_ENTRADA), 1, 100) AS STATUS," \
    "       TO_CHAR(X.DATA_MOVIMENTACAO, 'HH24:MI:SS') AS HORARIO_EXPEDICAO,"

// The main statement of V8 and V6 (which names the hindquarter group
// "Traseiro Serrote" and always breaks by order).
#define R14_RELATORIO(TRASEIRO) \
    "SELECT /* R14 Q_Relatorio */" \
    "       CASE WHEN :QUEBRA_PEDIDO = 1 THEN X.NUMERO_PEDIDO ELSE 0 END AS NUMERO_PEDIDO," \
    "       CASE WHEN :QUEBRA_PEDIDO = 1 THEN X.SEQUENCIAL_PEDIDO ELSE 0 END AS SEQUENCIAL_PEDIDO," \
    "       CASE WHEN :QUEBRA_PEDIDO = 1 THEN TRIM(VANTO_VEN.NOTAS_PEDIDO(X.SEQUENCIAL_PEDIDO)) ELSE '0' END" \
    "         AS NOTA_SAIDA," \
    R14_GRUPO(TRASEIRO) R14_COLUNAS_SAIDA " X.BANDA," \
    "       CASE WHEN :PESO_FINAL_EXPEDICAO = 1 THEN X.PESO_ALOCADO ELSE X.PESO_CAIXA END AS PESO," \
    R14_COLUNAS_RASTREIO \
    "       CASE WHEN NVL(:ORDEM, 0) = 0 THEN X.SEQUENCIA_ABATE" \
    "            ELSE CAST(TO_CHAR(X.DATA_MOVIMENTACAO, 'YYYYMMDDHH24MISS') AS NUMERIC) END AS ORDEM" \
    "  FROM (" R14_QUARTOS ") X" \
    " ORDER BY GRUPO, DATA_SAIDA, NUMERO_PEDIDO, NOTA_SAIDA, X.CODIGO_PRODUTO, X.CODIGO_CAMARA, LOTE, ORDEM, BANDA"

// The legend: pieces (and weights, always the weight allocated to the
// order) per habilitation and result, by the family reference of the
// product.
#define R14_LEGENDA(PESOS) \
    "SELECT /* R14 Q_Legenda */" \
    "       Y.CLASSIFICACAO_PISTAGEM, Y.DESCRICAO_DESTINO, Y.RESULTADO_CLASSIFICACAO," \
    "       SUM(CASE WHEN Y.REFERENCIA_PISTAGEM = 1 THEN 1 ELSE 0 END) AS QUANTIDADE_TRASEIRO," \
    "       SUM(CASE WHEN Y.REFERENCIA_PISTAGEM = 3 THEN 1 ELSE 0 END) AS QUANTIDADE_DIANTEIRO," \
    "       SUM(CASE WHEN Y.REFERENCIA_PISTAGEM = 2 THEN 1 ELSE 0 END) AS QUANTIDADE_PA," PESOS \
    "       COUNT(*) AS QUANTIDADE_CLASSIFICACAO" \
    "  FROM (SELECT DISTINCT X.PESO_ALOCADO AS PESO, X.ID_LOTE_ENTRADA, X.SIGLA AS CLASSIFICACAO_PISTAGEM," \
    "               concat(X.SIGLA, ' - ', X.DESCRICAO_DA) AS DESCRICAO_DESTINO, X.REFERENCIA_PISTAGEM," \
    "               X.RESULTADO_CLASSIFICACAO, X.SIF_ORIGEM" \
    "          FROM (" R14_QUARTOS ") X) Y" \
    " GROUP BY Y.CLASSIFICACAO_PISTAGEM, Y.DESCRICAO_DESTINO, Y.RESULTADO_CLASSIFICACAO" \
    " ORDER BY Y.DESCRICAO_DESTINO, Y.RESULTADO_CLASSIFICACAO"

namespace pistagem::reports::shipped_quarters::sql {

// Q_Relatorio: a line per shipped quarter. :QUEBRA_PEDIDO 0 puts every
// order of a shipping date into one group (order, key and invoice 0);
// :PESO_FINAL_EXPEDICAO 1 weighs with the weight allocated to the order,
// 0 with the box's own; :ORDEM 1 orders a product's quarters of one lot by
// their loading moment, 0 by slaughter sequence. A product's quarters of
// one invoice come together whatever chamber they hung in.
inline constexpr char kRelatorio[] = R14_RELATORIO("Traseiro");
// V6: the same, its hindquarters "Traseiro Serrote" (bound with
// :QUEBRA_PEDIDO 1: V6 always breaks by order).
inline constexpr char kRelatorioV6[] = R14_RELATORIO("Traseiro Serrote");

// V7: the order's own columns, the sequence with its band ("12-A"), the
// slaughter date, the carcass's age band ("24 a 36 Meses ") and quality;
// ordered by slaughter sequence.
inline constexpr char kRelatorioV7[]
    = "SELECT /* R14 V7 Q_Relatorio */"
      "       X.NUMERO_PEDIDO, X.SEQUENCIAL_PEDIDO, TRIM(VANTO_VEN.NOTAS_PEDIDO(X.SEQUENCIAL_PEDIDO)) AS NOTA_SAIDA,"
      R14_GRUPO("Traseiro") R14_COLUNAS_SAIDA
      "       CASE WHEN X.SEQUENCIA_ABATE IS NOT NULL"
      "            THEN CAST(concat(X.SEQUENCIA_ABATE, '-', X.BANDA) AS VARCHAR(20)) END AS SEQUENCIA,"
      "       CASE WHEN :PESO_FINAL_EXPEDICAO = 1 AND X.RECEBIDO = 0 THEN X.PESO_ALOCADO ELSE X.PESO_CAIXA END AS PESO,"
      R14_COLUNAS_RASTREIO
      "       X.SEQUENCIA_ABATE AS ORDEM,"
      "       CASE WHEN X.MESES_INICIO IS NOT NULL"
      "            THEN concat(X.MESES_INICIO, ' a ', X.MESES_FIM, ' Meses ') END AS CRONOLOGIA,"
      "       X.QUALIDADE, X.DATA_ABATE"
      "  FROM (" R14_QUARTOS_COM(R14_COLUNAS_V7, R14_JUNCOES_V7("R"), R14_JUNCOES_V7("RA")) ") X"
      " ORDER BY GRUPO, DATA_SAIDA, NUMERO_PEDIDO, NOTA_SAIDA, X.CODIGO_PRODUTO, X.CODIGO_CAMARA, LOTE, ORDEM, SEQUENCIA";

// Q_Legenda: pieces and weights per habilitation and result.
inline constexpr char kLegenda[] = R14_LEGENDA(
    "       SUM(CASE WHEN Y.REFERENCIA_PISTAGEM = 1 THEN Y.PESO ELSE 0 END) AS PESO_TRASEIRO,"
    "       SUM(CASE WHEN Y.REFERENCIA_PISTAGEM = 3 THEN Y.PESO ELSE 0 END) AS PESO_DIANTEIRO,"
    "       SUM(CASE WHEN Y.REFERENCIA_PISTAGEM = 2 THEN Y.PESO ELSE 0 END) AS PESO_PA,"
    "       SUM(Y.PESO) AS PESO_CLASSIFICACAO,");
// V7: pieces only.
inline constexpr char kLegendaV7[] = R14_LEGENDA("");

} // namespace pistagem::reports::shipped_quarters::sql
// clang-format on
