#pragma once
// Statements of the shipped-quarters map's three early forms (R14).
//
// One arm each: the order, its item and the box lot allocated to it (LO),
// the stock lot of the same box (LOQ) a quartering row points to. A quarter
// received from another establishment has no slaughter record: the record
// is an outer join, read through R with the box's slaughter date, storage
// address and the reception's company standing in, so that received
// quarters are listed (with blank sequence, lot and animal) as the newest
// version lists them. Quartering rows of origin 'C' are not quarters.
//
// The habilitation of a quarter (its DA):
//   R14A_DESTINO_QUARTO  the band's final one, the other band's, the lot's,
//                        the box's (a received quarter: the reception's,
//                        else the box's), as the newest version reads it;
//   R14A_DESTINO_LOTE    the slaughter lot's (a received quarter: as above).

// The statements keep the lines they are written in.
// clang-format off
#define R14A_DESTINO_QUARTO \
    "CASE WHEN LOQ.ID_ITEM_RECEPCAO_PRODUTO IS NOT NULL THEN NVL(RP.ID_DESTINO_ABATE, LO.PROCEDENCIA)" \
    "     WHEN Q.BANDA = 2 THEN COALESCE(R.PROCEDENCIA_FINAL_B, R.PROCEDENCIA_FINAL, L.ID_DESTINO_ABATE, LO.PROCEDENCIA)" \
    "     ELSE COALESCE(R.PROCEDENCIA_FINAL, R.PROCEDENCIA_FINAL_B, L.ID_DESTINO_ABATE, LO.PROCEDENCIA) END"
#define R14A_DESTINO_LOTE \
    "CASE WHEN LOQ.ID_ITEM_RECEPCAO_PRODUTO IS NOT NULL THEN NVL(RP.ID_DESTINO_ABATE, LO.PROCEDENCIA)" \
    "     ELSE NVL(L.ID_DESTINO_ABATE, LO.PROCEDENCIA) END"

// The four-digit inspection number of the line (when it has one and its
// place) or of the company.
#define R14A_SIF "LPAD(TRIM(CASE WHEN LP.SIF IS NOT NULL AND LP.LOCAL_PRODUCAO IS NOT NULL THEN LP.SIF ELSE EMP.SIF END), 4, '0')"

// The join chain: PRODUTO the product's key, EMPRESA the company's code,
// DESTINO the habilitation.
#define R14A_CADEIA(PRODUTO, EMPRESA, DESTINO) \
    "   FROM VANTO_VEN.PEDIDO P" \
    "   JOIN VANTO_VEN.ITEM_PEDIDO IP ON IP.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO" \
    "   JOIN VANTO_VEN.ITEM_PEDIDO_LOTE IPL ON IPL.SEQUENCIAL_ITEM_PEDIDO = IP.SEQUENCIAL_ITEM_PEDIDO" \
    "   JOIN VANTO_PCP.LOTE_ENTRADA LO ON LO.ID_ITEM_PEDIDO_LOTE = IPL.ID_ITEM_PEDIDO_LOTE" \
    "   JOIN VANTO_PCP.LOTE_ENTRADA LOQ ON LOQ.NUMERO_CAIXA = LO.NUMERO_CAIXA" \
    "   JOIN VANTO_PCP.QUARTEIO Q ON Q.ID_LOTE_ENTRADA = LOQ.ID_LOTE_ENTRADA AND Q.ORIGEM <> 'C'" \
    "   JOIN VANTO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = " PRODUTO \
    "   LEFT JOIN VANTO_PCP.FAMILIA_MATERIA_PRIMA FM ON FM.CODIGO_MATERIAL = PR.CODIGO_MATERIAL" \
    "   LEFT JOIN VANTO_PCP.FAMILIA F ON F.ID_FAMILIA = FM.ID_FAMILIA" \
    "   JOIN VANTO_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = P.CODIGO_CLIENTE" \
    "   LEFT JOIN VANTO_VEN.ITEM_RECEPCAO_PRODUTO IRP ON IRP.ID_ITEM_RECEPCAO_PRODUTO = LOQ.ID_ITEM_RECEPCAO_PRODUTO" \
    "   LEFT JOIN VANTO_VEN.RECEPCAO_PRODUTO RP ON RP.ID_RECEPCAO_PRODUTO = IRP.ID_RECEPCAO_PRODUTO" \
    "   LEFT JOIN VANTO_PEC.REGISTRO_ABATE RA ON RA.ID_REGISTRO_ABATE = Q.ID_REGISTRO_ABATE" \
    "   CROSS JOIN LATERAL (SELECT RA.ID_REGISTRO_ABATE, RA.SEQUENCIA_ABATE, RA.RESULTADO_CLASSIFICACAO," \
    "                              RA.NUMERO_BRINCO, RA.ID_DIA, RA.ID_LOTE_ABATE, RA.PROCEDENCIA_FINAL," \
    "                              RA.PROCEDENCIA_FINAL_B," \
    "                              NVL(RA.ID_ENDERECO_ALMOXARIFADO, LOQ.ID_ENDERECO_ALMOXARIFADO)" \
    "                                AS ID_ENDERECO_ALMOXARIFADO," \
    "                              NVL(RA.DATA_ABATE, LOQ.DATA_ABATE) AS DATA_ABATE," \
    "                              COALESCE(RA.CODIGO_EMPRESA, RP.CODIGO_EMPRESA, LOQ.CODIGO_EMPRESA)" \
    "                                AS CODIGO_EMPRESA) R" \
    "   LEFT JOIN VANTO_PEC.LOTE_ABATE L ON L.ID_LOTE_ABATE = R.ID_LOTE_ABATE" \
    "   LEFT JOIN VANTO_PEC.DIA DIA ON DIA.ID_DIA = R.ID_DIA" \
    "   LEFT JOIN VANTO_MAT.ENDERECO_ALMOXARIFADO EA ON EA.ID_ENDERECO_ALMOXARIFADO = R.ID_ENDERECO_ALMOXARIFADO" \
    "   LEFT JOIN VANTO_MAT.CAMARA C ON C.ID_CAMARA = EA.ID_CAMARA" \
    "   LEFT JOIN VANTO_PEC.DESTINO_ABATE DA ON DA.ID_DESTINO_ABATE = " DESTINO \
    "   JOIN VANTO_FIS.EMPRESA EMP ON EMP.CODIGO_EMPRESA = " EMPRESA \
    "   JOIN VANTO_PCP.LINHA_PRODUCAO LP ON LP.CODIGO_EMPRESA = EMP.CODIGO_EMPRESA" \
    "  WHERE LP.ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO" \
    "    AND R.CODIGO_EMPRESA = EMP.CODIGO_EMPRESA"

// The columns of a quarter's line.
#define R14A_COLUNAS(SEM_GRUPO) \
    "        CASE F.REFERENCIA_PISTAGEM WHEN 1 THEN 'Traseiro' WHEN 2 THEN 'Ponta de Agulha'" \
    "                                   WHEN 3 THEN 'Dianteiro' ELSE '" SEM_GRUPO "' END AS GRUPO," \
    "        P.DATA_FATURAMENTO AS DATA_SAIDA, P.SEQUENCIAL_PEDIDO, P.NUMERO_PEDIDO," \
    "        TRIM(VANTO_VEN.NOTAS_PEDIDO(P.SEQUENCIAL_PEDIDO)) AS NOTA_SAIDA," \
    "        concat(P.CODIGO_CLIENTE, ' - ', CL.RAZAO_SOCIAL) AS CLIENTE," \
    "        PR.CODIGO_PRODUTO, PR.DESCRICAO AS DESCRICAO_PRODUTO, C.NUMERO_CAMARA AS CAMARA, C.CODIGO_CAMARA," \
    "        L.SEQUENCIA AS LOTE, R.SEQUENCIA_ABATE, CASE Q.BANDA WHEN 2 THEN 'B' ELSE 'A' END AS BANDA," \
    "        NVL(DIA.NUMERO_DIA, R.NUMERO_BRINCO) AS NUMERO_DIA, DA.CLASSIFICACAO_PISTAGEM AS CLASSE," \
    "        NVL(DA.SIGLA, 'MI') AS DESTINO, R.RESULTADO_CLASSIFICACAO, F.REFERENCIA_PISTAGEM," \
    "        concat('(', LP.ID_LINHA_PRODUCAO, ') ', LP.DESCRICAO) AS LINHA_PRODUCAO,"

// The legend over a statement of quarters Y (one row per quarter): pieces
// and weights per habilitation (and result) by the family reference; a
// quarter of no hind-, fore- or plate family counts in the total only.
#define R14A_LEGENDA(QUARTOS, STATUS, POR_STATUS) \
    "SELECT Y.DESCRICAO_DESTINO," STATUS \
    "       SUM(CASE WHEN Y.REFERENCIA_PISTAGEM = 1 THEN 1 ELSE 0 END) AS QUANTIDADE_TRASEIRO," \
    "       SUM(CASE WHEN Y.REFERENCIA_PISTAGEM = 3 THEN 1 ELSE 0 END) AS QUANTIDADE_DIANTEIRO," \
    "       SUM(CASE WHEN Y.REFERENCIA_PISTAGEM = 2 THEN 1 ELSE 0 END) AS QUANTIDADE_PA," \
    "       SUM(CASE WHEN Y.REFERENCIA_PISTAGEM = 1 THEN Y.PESO ELSE 0 END) AS PESO_TRASEIRO," \
    "       SUM(CASE WHEN Y.REFERENCIA_PISTAGEM = 3 THEN Y.PESO ELSE 0 END) AS PESO_DIANTEIRO," \
    "       SUM(CASE WHEN Y.REFERENCIA_PISTAGEM = 2 THEN Y.PESO ELSE 0 END) AS PESO_PA," \
    "       COUNT(*) AS QUANTIDADE_CLASSIFICACAO, SUM(Y.PESO) AS PESO_CLASSIFICACAO" \
    "  FROM (" QUARTOS ") Y" \
    " GROUP BY Y.DESCRICAO_DESTINO" POR_STATUS \
    " ORDER BY Y.DESCRICAO_DESTINO" POR_STATUS

// The first form's quarters as shipped (the allocated box's product, the
// record's company) or as invoiced (the order item's product, the order's
// company, also quarters of no quarter family); a quarter once, weighed
// with the weight allocated to the order.
#define R14A_PRIMEIRA_FILTROS(FAMILIAS) \
    "    /*FILTRODATAABATE*/" \
    "    /*FILTRARROMANEIO*/" \
    "    /*FILTRARFAMILIA*/" \
    "    AND DA.ID_DESTINO_ABATE = CASE WHEN :ID_DESTINO_ABATE = 0 THEN DA.ID_DESTINO_ABATE ELSE :ID_DESTINO_ABATE END" \
    "    AND NVL(F.REFERENCIA_PISTAGEM, 0) IN " FAMILIAS \
    "    AND NVL(F.REFERENCIA_PISTAGEM, 0) = CASE WHEN :REFERENCIA_PISTAGEM = 0 THEN NVL(F.REFERENCIA_PISTAGEM, 0)" \
    "                                             ELSE :REFERENCIA_PISTAGEM END"
// DESTINO: the quarter's habilitation for the lines, the slaughter lot's
// for the legends (one row per habilitation of the lot).
#define R14A_PRIMEIRA(PRODUTO, EMPRESA, FAMILIAS, SEM_GRUPO, DESTINO) \
    " SELECT" R14A_COLUNAS(SEM_GRUPO) \
    "        LO.ID_LOTE_ENTRADA, IPL.PESO," \
    "        concat(DA.CLASSIFICACAO_PISTAGEM, ' - ', DA.DESCRICAO) AS DESCRICAO_DESTINO," \
    "        TRIM(concat(" R14A_SIF ", TO_CHAR(R.DATA_ABATE, 'DDMMYYYY'), 'ØØØØ')) AS PISTAGEM" \
    R14A_CADEIA(PRODUTO, EMPRESA, DESTINO) R14A_PRIMEIRA_FILTROS(FAMILIAS)
#define R14A_PRIMEIRA_EXPEDICAO(DESTINO) \
    R14A_PRIMEIRA("CASE WHEN :CONFORMENF = 0 THEN IPL.SEQUENCIAL_PRODUTO ELSE IP.SEQUENCIAL_PRODUTO END", "R.CODIGO_EMPRESA", \
                  "(1, 2, 3)", "Sem Grupo de Família (Traseiro, Dianteiro e Ponta de Agulha)", DESTINO)
#define R14A_PRIMEIRA_NF(DESTINO) \
    R14A_PRIMEIRA("IP.SEQUENCIAL_PRODUTO", "P.CODIGO_EMPRESA", "(0, 1, 2, 3)", \
                  "Sem Grupo de Famlia (Traseiro, Dianteiro e Ponta de Agulha)", DESTINO)

// V2 and the third form: one slaughter date, weighed with the box's own
// weight, the habilitation of the slaughter lot, the code with the date
// asked for.
#define R14A_DO_DIA(FILTROS) \
    " SELECT DISTINCT" R14A_COLUNAS("Sem Grupo de Família (Traseiro, Dianteiro e Ponta de Agulha)") \
    "        LO.ID_LOTE_ENTRADA, LO.PESO, CAST(:DATA_ABATE AS DATE) AS P_DATA_ABATE," \
    "        concat(DA.CLASSIFICACAO_PISTAGEM, ' - ', DA.DESCRICAO) AS DESCRICAO_DESTINO," \
    "        TRIM(concat(" R14A_SIF ", TO_CHAR(CAST(:DATA_ABATE AS DATE), 'DDMMYYYY'), 'ØØØØ')) AS PISTAGEM" \
    R14A_CADEIA("IP.SEQUENCIAL_PRODUTO", "R.CODIGO_EMPRESA", R14A_DESTINO_LOTE) \
    "    AND R.DATA_ABATE = :DATA_ABATE" FILTROS

// The third form's filters: habilitation, family and shipping list (0:
// every order that has a list; an order without one never equals a list).
#define R14A_TERCEIRA_FILTROS \
    "    AND DA.ID_DESTINO_ABATE = CASE WHEN :ID_DESTINO_ABATE = 0 THEN DA.ID_DESTINO_ABATE ELSE :ID_DESTINO_ABATE END" \
    "    AND F.REFERENCIA_PISTAGEM IN (1, 2, 3)" \
    "    AND F.REFERENCIA_PISTAGEM = CASE WHEN :REFERENCIA_PISTAGEM = 0 THEN F.REFERENCIA_PISTAGEM" \
    "                                     ELSE :REFERENCIA_PISTAGEM END" \
    "    AND NVL(P.SEQUENCIAL_ROMANEIO, 0) = CASE WHEN :SEQUENCIAL_ROMANEIO = 0 THEN P.SEQUENCIAL_ROMANEIO" \
    "                                             ELSE :SEQUENCIAL_ROMANEIO END"

#define R14A_ORDEM \
    " ORDER BY GRUPO, DATA_SAIDA, NUMERO_PEDIDO, NOTA_SAIDA, CODIGO_CAMARA, CODIGO_PRODUTO, LOTE, SEQUENCIA_ABATE, BANDA"

namespace pistagem::reports::shipped_quarters::sql {

// First form, as shipped (:CONFORMENF 0) and by invoice; the legends count
// the quarters by their slaughter lot's habilitation (which the
// habilitation filter reads there too).
inline constexpr char kPrimeiraRelatorio[]
    = "SELECT /*PRG#8434*/ X.* FROM (" R14A_PRIMEIRA_EXPEDICAO(R14A_DESTINO_QUARTO) ") X" R14A_ORDEM;
inline constexpr char kPrimeiraLegenda[] = R14A_LEGENDA(R14A_PRIMEIRA_EXPEDICAO(R14A_DESTINO_LOTE), "", "");
inline constexpr char kPrimeiraRelatorioNF[] = "SELECT X.* FROM (" R14A_PRIMEIRA_NF(R14A_DESTINO_QUARTO) ") X" R14A_ORDEM;
inline constexpr char kPrimeiraLegendaNF[] = R14A_LEGENDA(R14A_PRIMEIRA_NF(R14A_DESTINO_LOTE), "", "");

// V2: every quarter shipped from the line's company of one slaughter date,
// once (its order's invoices as one text).
inline constexpr char kV2Relatorio[]
    = "SELECT /*PRG#8467*/ X.* FROM (" R14A_DO_DIA("") ") X"
      " ORDER BY NUMERO_PEDIDO, NOTA_SAIDA, DATA_SAIDA, CODIGO_CAMARA, CODIGO_PRODUTO, LOTE, SEQUENCIA_ABATE, BANDA";

// The third form and its legend (per habilitation and result).
inline constexpr char kTerceiraRelatorio[] = "SELECT X.* FROM (" R14A_DO_DIA(R14A_TERCEIRA_FILTROS) ") X" R14A_ORDEM;
inline constexpr char kTerceiraLegenda[]
    = R14A_LEGENDA(R14A_DO_DIA(R14A_TERCEIRA_FILTROS), " Y.RESULTADO_CLASSIFICACAO,",
                   ", Y.RESULTADO_CLASSIFICACAO");

} // namespace pistagem::reports::shipped_quarters::sql
// clang-format on
