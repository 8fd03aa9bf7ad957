#pragma once
// Statements of the classification and quality reports (R105, R106), of
// the traced stock (R06 and its first versions) and of its check (R16).
//
// R105 reads the day's weighed records of a line lot by lot, and its three
// summaries per lot and for the day (lot 0) in one statement each.
//
// The stock lists (TS_* below) are one library for R106 and every R06: a
// group is a slaughter classification (:MODO_GRUPO 1, :FILTRO_GRUPO its code,
// :ID_QUALIDADE the quality, 0 = all), the record's habilitation (2: its
// final classification's destination, else its lot's) or its lot's
// destination (3; 4 also destinations without a traceability class), the
// filter then the destination's id (0 = all). Each list is read once per
// request for every group and split by ID_GRUPO in memory.
//
// A half carcass is "Classificadas" (kind 1) or "Desclassificadas" (2):
// :MODO_TIPO 1 judges each half by its own typification (half B without
// one: the record's), 2 the whole record; 0 prints both as kind 3. An empty
// CONDENACAO reads as 0, so the record's result decides. A half lies in the
// chamber of its own address (:POR_MEIA 1; half B without one: half A's) or
// of the record's; with :IMPRIME_CARCACA_SEQUESTRO 0 a half in a
// sequestration chamber ('S') counts as not quartered and its quarters are
// left out.
//
// A quarter takes one state (TS_ESTADO_QUARTO): sold ('V') when its box has
// a shipment link, whether on its own stock lot or on a lot of the same box
// number; else deboned ('D') when a deboning weighing of its record and
// stock lot exists (however many); else in stock ('E'). A quarter sold and
// also deboned is sold: the sale is the box's last movement the plant
// records, and each quarter is counted once.

// clang-format off

// The state of a quarter Q whose stock lot is LE.
#define TS_ESTADO_QUARTO(Q, LE) \
    "CASE WHEN EXISTS (SELECT 1 FROM VANTO_PCP.LOTE_ENTRADA LV" \
    "                   WHERE LV.NUMERO_CAIXA = " LE ".NUMERO_CAIXA AND LV.ID_ITEM_PEDIDO_LOTE IS NOT NULL) THEN 'V'" \
    "     WHEN EXISTS (SELECT 1 FROM VANTO_PEC.PESAGEM_DESOSSA PDQ" \
    "                   WHERE PDQ.ID_REGISTRO_ABATE = " Q ".ID_REGISTRO_ABATE" \
    "                     AND PDQ.ID_LOTE_ENTRADA = " Q ".ID_LOTE_ENTRADA) THEN 'D'" \
    "     ELSE 'E' END"

// The domestic destination that stands for a sale without one: MERCADO_INTERNO
// 1, a destination of type 'D' before the others, then by id.
#define TS_MERCADO_INTERNO \
    "(SELECT DI.DESCRICAO FROM VANTO_PEC.DESTINO_ABATE DI WHERE DI.MERCADO_INTERNO = 1" \
    "  ORDER BY CASE WHEN DI.TIPO_DESTINO = 'D' THEN 0 ELSE 1 END, DI.ID_DESTINO_ABATE LIMIT 1)"

// A pH finding of the line's chamber openings of the day that disqualifies
// record R (a result other than 'EX'; one without a result does not).
#define TS_PH(R, BANDA) \
    "EXISTS (SELECT 1 FROM VANTO_PEC.HISTORICO_ABERTURA_CAMARA_ITEM HI" \
    "          JOIN VANTO_PEC.HISTORICO_ABERTURA_CAMARA H" \
    "            ON H.ID_HISTORICO_ABERTURA_CAMARA = HI.ID_HISTORICO_ABERTURA_CAMARA" \
    "         WHERE HI.ID_REGISTRO_ABATE = " R ".ID_REGISTRO_ABATE" \
    "           AND H.ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO AND H.DATA_ABATE = :DATA_ABATE" \
    "           AND HI.DESCLASSIFICADO_PH = 1 AND HI.RESULTADO_CLASSIFICACAO <> 'EX'" BANDA ")"

// The day's weighed records of the line's company whose lot's purchase order
// is on the line: the tables (TS_DE_REGISTROS, to which a statement may join
// more) and the conditions (TS_DO_DIA).
#define TS_DE_REGISTROS \
    "   FROM VANTO_PEC.REGISTRO_ABATE R\n" \
    "   JOIN VANTO_PEC.CARCACA_PESAGEM CP ON CP.ID_CARCACA_PESAGEM = R.ID_CARCACA_PESAGEM\n" \
    "   JOIN VANTO_PEC.LOTE_ABATE L ON L.ID_LOTE_ABATE = R.ID_LOTE_ABATE\n" \
    "   JOIN VANTO_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO\n" \
    "   JOIN VANTO_PCP.LINHA_PRODUCAO LP ON LP.ID_LINHA_PRODUCAO = O.ID_LINHA_PRODUCAO\n"
#define TS_DO_DIA \
    "  WHERE R.DATA_ABATE = :DATA_ABATE\n" \
    "    AND O.ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO\n" \
    "    AND R.CODIGO_EMPRESA = LP.CODIGO_EMPRESA\n"
#define TS_REGISTROS_DO_DIA TS_DE_REGISTROS TS_DO_DIA

// REG: each record of a group, with its weights, its typification's
// CONDENACAO (null: none) and its kind as a whole record.
#define TS_REG \
    "WITH REG0 AS (\n" \
    " SELECT R.ID_REGISTRO_ABATE, R.ID_LOTE_ABATE, R.RESULTADO_CLASSIFICACAO, R.ID_TIPIFICACAO, R.ID_TIPIFICACAO_B,\n" \
    "        R.ID_ENDERECO_ALMOXARIFADO, R.ID_ENDERECO_ALMOXARIFADO_B, CP.PESO1, NVL(CP.PESO2, 0) AS PESO2,\n" \
    "        CASE :MODO_GRUPO WHEN 1 THEN R.ID_LINHA_ABATE\n" \
    "                         WHEN 2 THEN NVL(R.PROCEDENCIA_CLASSFINAL, L.ID_DESTINO_ABATE)\n" \
    "                         ELSE L.ID_DESTINO_ABATE END AS ID_GRUPO\n" \
    TS_REGISTROS_DO_DIA \
    "    AND (:ID_QUALIDADE = 0 OR R.ID_QUALIDADE = :ID_QUALIDADE)\n" \
    "), REG AS (\n" \
    " SELECT G.*, TA.CONDENACAO,\n" \
    "        CASE WHEN NVL(TA.CONDENACAO, 0) = 1 OR G.RESULTADO_CLASSIFICACAO IN ('NE', 'NR')\n" \
    "               OR " TS_PH("G", "") " THEN 2 ELSE 1 END AS TIPO_REGISTRO\n" \
    "   FROM REG0 G\n" \
    "   LEFT JOIN VANTO_PEC.TIPIFICACAO_GADO TA ON TA.ID_TIPIFICACAO_GADO = G.ID_TIPIFICACAO\n" \
    "   LEFT JOIN VANTO_PEC.LINHA_ABATE LA ON :MODO_GRUPO = 1 AND LA.ID_LINHA_ABATE = G.ID_GRUPO\n" \
    "   LEFT JOIN VANTO_PEC.DESTINO_ABATE DA ON :MODO_GRUPO > 1 AND DA.ID_DESTINO_ABATE = G.ID_GRUPO\n" \
    "  WHERE CASE WHEN :MODO_GRUPO = 1\n" \
    "             THEN LA.ID_LINHA_ABATE IS NOT NULL\n" \
    "                  AND (:FILTRO_GRUPO = 0 OR LA.CODIGO_LINHA_ABATE = :FILTRO_GRUPO)\n" \
    "             ELSE DA.ID_DESTINO_ABATE IS NOT NULL\n" \
    "                  AND (:MODO_GRUPO = 4 OR DA.CLASSIFICACAO_PISTAGEM IS NOT NULL)\n" \
    "                  AND (:FILTRO_GRUPO = 0 OR DA.ID_DESTINO_ABATE = :FILTRO_GRUPO) END\n" \
    ")"

// MEIA: each half of a group's typified records, with its kind, chamber,
// sequestration and whether a quarter of its band exists.
#define TS_MEIA \
    TS_REG ", MEIA0 AS (\n" \
    " SELECT G.ID_GRUPO, G.ID_REGISTRO_ABATE, G.ID_LOTE_ABATE, B.BANDA, G.TIPO_REGISTRO,\n" \
    "        CASE B.BANDA WHEN 1 THEN G.PESO1 ELSE G.PESO2 END AS PESO,\n" \
    "        CASE WHEN B.BANDA = 2 AND :POR_MEIA = 1\n" \
    "             THEN NVL(G.ID_ENDERECO_ALMOXARIFADO_B, G.ID_ENDERECO_ALMOXARIFADO)\n" \
    "             ELSE G.ID_ENDERECO_ALMOXARIFADO END AS ID_ENDERECO,\n" \
    "        CASE :MODO_TIPO WHEN 0 THEN 3 WHEN 2 THEN G.TIPO_REGISTRO\n" \
    "             ELSE CASE WHEN NVL(TM.CONDENACAO, 0) = 1 OR G.RESULTADO_CLASSIFICACAO IN ('NE', 'NR')\n" \
    "                         OR " TS_PH("G", " AND HI.BANDA = B.BANDA") " THEN 2 ELSE 1 END END AS TIPO,\n" \
    "        EXISTS (SELECT 1 FROM VANTO_PCP.QUARTEIO QB\n" \
    "                 WHERE QB.ID_REGISTRO_ABATE = G.ID_REGISTRO_ABATE AND QB.BANDA = B.BANDA) AS QUARTEADA\n" \
    "   FROM REG G\n" \
    "   CROSS JOIN (VALUES (1), (2)) B (BANDA)\n" \
    "   LEFT JOIN VANTO_PEC.TIPIFICACAO_GADO TM\n" \
    "     ON TM.ID_TIPIFICACAO_GADO = CASE B.BANDA WHEN 1 THEN G.ID_TIPIFICACAO\n" \
    "                                   ELSE NVL(G.ID_TIPIFICACAO_B, G.ID_TIPIFICACAO) END\n" \
    "  WHERE G.ID_TIPIFICACAO IS NOT NULL\n" \
    "), MEIA AS (\n" \
    " SELECT M.*, C.ID_CAMARA, C.NUMERO_CAMARA, C.DESCRICAO AS DESCRICAO_CAMARA,\n" \
    "        NVL(C.TIPO_CAMARA, '-') = 'S' AND :IMPRIME_CARCACA_SEQUESTRO = 0 AS FORA\n" \
    "   FROM MEIA0 M\n" \
    "   LEFT JOIN VANTO_MAT.ENDERECO_ALMOXARIFADO EA ON EA.ID_ENDERECO_ALMOXARIFADO = M.ID_ENDERECO\n" \
    "   LEFT JOIN VANTO_MAT.CAMARA C ON C.ID_CAMARA = EA.ID_CAMARA\n" \
    ")"

// QUARTO: each quarter of a half that counts, with its state, its family
// reference, its own chamber and the destination of its sale.
#define TS_QUARTO \
    TS_MEIA ", QUARTO AS (\n" \
    " SELECT M.ID_GRUPO, M.TIPO, M.ID_CAMARA AS ID_CAMARA_MEIA, Q.ID_QUARTEIO, Q.PESO, P.SEQUENCIAL_PRODUTO,\n" \
    "        P.CODIGO_PRODUTO, P.DESCRICAO AS DESCRICAO_PRODUTO, NVL(F.REFERENCIA_PISTAGEM, 0) AS REFERENCIA_PISTAGEM,\n" \
    "        CQ.NUMERO_CAMARA, CQ.DESCRICAO AS DESCRICAO_CAMARA,\n" \
    "        " TS_ESTADO_QUARTO("Q", "LE") " AS ESTADO,\n" \
    "        (SELECT IP.ID_DESTINO_ABATE FROM VANTO_PCP.LOTE_ENTRADA LV\n" \
    "           JOIN VANTO_VEN.ITEM_PEDIDO_LOTE IPL ON IPL.ID_ITEM_PEDIDO_LOTE = LV.ID_ITEM_PEDIDO_LOTE\n" \
    "           JOIN VANTO_VEN.ITEM_PEDIDO IP ON IP.SEQUENCIAL_ITEM_PEDIDO = IPL.SEQUENCIAL_ITEM_PEDIDO\n" \
    "          WHERE LV.NUMERO_CAIXA = LE.NUMERO_CAIXA ORDER BY LV.ID_LOTE_ENTRADA LIMIT 1) AS ID_DESTINO_VENDA\n" \
    "   FROM MEIA M\n" \
    "   JOIN VANTO_PCP.QUARTEIO Q ON Q.ID_REGISTRO_ABATE = M.ID_REGISTRO_ABATE AND Q.BANDA = M.BANDA\n" \
    "   LEFT JOIN VANTO_PCP.LOTE_ENTRADA LE ON LE.ID_LOTE_ENTRADA = Q.ID_LOTE_ENTRADA\n" \
    "   LEFT JOIN VANTO_MAT.ENDERECO_ALMOXARIFADO EQ ON EQ.ID_ENDERECO_ALMOXARIFADO = LE.ID_ENDERECO_ALMOXARIFADO\n" \
    "   LEFT JOIN VANTO_MAT.CAMARA CQ ON CQ.ID_CAMARA = EQ.ID_CAMARA\n" \
    "   LEFT JOIN VANTO_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = Q.SEQUENCIAL_PRODUTO\n" \
    "   LEFT JOIN VANTO_PCP.FAMILIA_MATERIA_PRIMA FM ON FM.CODIGO_MATERIAL = P.CODIGO_MATERIAL\n" \
    "   LEFT JOIN VANTO_PCP.FAMILIA F ON F.ID_FAMILIA = FM.ID_FAMILIA\n" \
    "  WHERE NOT M.FORA\n" \
    ")"

// ORDEM: the deboning orders of a group: those of the deboning weighings of
// its records whose product's family is a quarter (reference 1 to 3).
#define TS_ORDEM \
    TS_REG ", ORDEM AS (\n" \
    " SELECT DISTINCT G.ID_GRUPO, OP.ID_TABELA_PCP\n" \
    "   FROM REG G\n" \
    "   JOIN VANTO_PEC.PESAGEM_DESOSSA PD ON PD.ID_REGISTRO_ABATE = G.ID_REGISTRO_ABATE\n" \
    "   JOIN VANTO_PCP.ORDEM_PRODUCAO OP ON OP.ID_ORDEM_PRODUCAO = PD.ID_ORDEM_PRODUCAO\n" \
    "   JOIN VANTO_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = PD.SEQUENCIAL_PRODUTO\n" \
    "   JOIN VANTO_PCP.FAMILIA_MATERIA_PRIMA FM ON FM.CODIGO_MATERIAL = P.CODIGO_MATERIAL\n" \
    "   JOIN VANTO_PCP.FAMILIA F ON F.ID_FAMILIA = FM.ID_FAMILIA\n" \
    "  WHERE F.REFERENCIA_PISTAGEM IN (1, 2, 3)\n" \
    "), CAIXA AS (\n" \
    " SELECT O.ID_GRUPO, LE.*\n" \
    "   FROM ORDEM O\n" \
    "   JOIN VANTO_PCP.LOTE_ENTRADA LE ON LE.ID_TABELA_PCP = O.ID_TABELA_PCP\n" \
    "  WHERE (:INCLUI_DEV = 1 OR LE.ESPECIE_MOVIMENTO <> 'DEV')\n" \
    ")"

// The kind's caption of a list row.
#define TS_DESCRICAO_TIPO(TIPO) \
    "CASE " TIPO " WHEN 1 THEN 'Classificadas' WHEN 2 THEN 'Desclassificadas' ELSE '' END"

// clang-format on

namespace pistagem::reports::traced_stock::sql {

// clang-format off

// ------------------------------------------------------------------ R105

// The classification, quality, species and age every listed record has.
#define R105_DE_REGISTROS \
    TS_DE_REGISTROS \
    "   JOIN VANTO_PEC.LINHA_ABATE LA ON LA.ID_LINHA_ABATE = R.ID_LINHA_ABATE\n" \
    "   JOIN VANTO_PEC.QUALIDADE_CARCACA QC ON QC.ID_QUALIDADE_CARCACA = R.ID_QUALIDADE\n" \
    "   JOIN VANTO_PEC.ESPECIE_GADO EG ON EG.ID_ESPECIE_GADO = R.ID_ESPECIE\n" \
    "   JOIN VANTO_PEC.IDADE I ON I.ID_IDADE = R.ID_IDADE\n" \
    "   JOIN VANTO_FIS.EMPRESA E ON E.CODIGO_EMPRESA = O.CODIGO_EMPRESA\n"
#define R105_FILTROS \
    TS_DO_DIA \
    "    AND (:ID_QUALIDADE_CARCACA = 0 OR R.ID_QUALIDADE = :ID_QUALIDADE_CARCACA)\n" \
    "    AND (:CODIGO_LINHA_ABATE = 0 OR LA.CODIGO_LINHA_ABATE = :CODIGO_LINHA_ABATE)\n"

// Each weighed record of the day, lot by lot. The goods receipt is
// outer-joined: a lot whose order has none is listed as the summaries count
// it (the rows distinct, an order received in two trucks lists once).
inline constexpr char kRelatorioR105[] =
    "SELECT /*PRG#8424*/ DISTINCT L.ID_LOTE_ABATE, L.SEQUENCIA,\n"
    "       SUBSTR(VANTO_PEC_PKG_LOTE_ABATE.NOME_PECUARISTA_LOTE(R.ID_LOTE_ABATE), 1, 200) AS PECUARISTA,\n"
    "       SUBSTR(VANTO_PEC_PKG_LOTE_ABATE.PROPRIEDADE_RURAL_LOTE_CIDADE(R.ID_LOTE_ABATE), 1, 200) AS PROPRIEDADE_RURAL,\n"
    "       CONCAT('(', DA.CLASSIFICACAO_PISTAGEM, ') ', DA.DESCRICAO) AS DESTINO,\n"
    "       R.SEQUENCIA_ABATE AS SEQUENCIA_COLUNA, R.ID_REGISTRO_ABATE,\n"
    "       LA.DESCRICAO AS LINHA_ABATE, QC.DESCRICAO AS DESCRICAO_QUALIDADE,\n"
    "       EG.DESCRICAO AS DESCRICAO_ESPECIE, I.DESCRICAO AS DESCRICAO_IDADE,\n"
    "       CP.PESO1 + NVL(CP.PESO2, 0) AS PESO,\n"
    "       (SELECT SUBSTR(STRING_AGG(concat(OQ.CODIGO, '/', RO.BANDA), ',' ORDER BY OQ.CODIGO, RO.BANDA), 1, 100)\n"
    "          FROM VANTO_PEC.REGISTRO_ABATE_OCORRENCIA RO\n"
    "          JOIN VANTO_PEC.OCORRENCIA_QUALIDADE OQ ON OQ.ID_OCORRENCIA_QUALIDADE = RO.ID_OCORRENCIA_QUALIDADE\n"
    "         WHERE RO.ID_REGISTRO_ABATE = R.ID_REGISTRO_ABATE) AS OCORRENCIAS_QUALIDADE\n"
    R105_DE_REGISTROS
    "   LEFT JOIN VANTO_PEC.RECEBIMENTO_GADO RG ON RG.ID_ORDEM_COMPRA_GADO = O.ID_ORDEM_COMPRA_GADO\n"
    "   LEFT JOIN VANTO_PEC.DIA DI ON DI.ID_DIA = R.ID_DIA\n"
    "   LEFT JOIN VANTO_PEC.MOTIVO_DESCLASSIFICACAO MD ON MD.SIGLA = R.MOTIVO_DESCLASSIFICACAO\n"
    "   LEFT JOIN VANTO_PEC.DESTINO_ABATE DA ON DA.ID_DESTINO_ABATE = L.ID_DESTINO_ABATE\n"
    R105_FILTROS
    "  ORDER BY L.SEQUENCIA, R.SEQUENCIA_ABATE";

// Heads and weight per lot and classification or quality, and for the day
// (ID_LOTE_ABATE 0), in one reading.
inline constexpr char kResumoClassificacao[] =
    "SELECT /*PRG#8425*/ COALESCE(L.ID_LOTE_ABATE, 0) AS ID_LOTE_ABATE, LA.DESCRICAO AS LINHA_ABATE,\n"
    "       COUNT(*) AS QTDE_CABECAS, SUM(CP.PESO1 + NVL(CP.PESO2, 0)) AS PESO\n"
    R105_DE_REGISTROS R105_FILTROS
    "  GROUP BY GROUPING SETS ((L.ID_LOTE_ABATE, LA.DESCRICAO), (LA.DESCRICAO))\n"
    "  ORDER BY 1, 2";
inline constexpr char kResumoQualidade[] =
    "SELECT /*PRG#8426*/ COALESCE(L.ID_LOTE_ABATE, 0) AS ID_LOTE_ABATE, QC.DESCRICAO AS DESCRICAO_QUALIDADE,\n"
    "       COUNT(*) AS QTDE_CABECAS, SUM(CP.PESO1 + NVL(CP.PESO2, 0)) AS PESO\n"
    R105_DE_REGISTROS R105_FILTROS
    "  GROUP BY GROUPING SETS ((L.ID_LOTE_ABATE, QC.DESCRICAO), (QC.DESCRICAO))\n"
    "  ORDER BY 1, 2";
// Occurrences per code: 2 for the whole carcass, 1 for a half.
inline constexpr char kResumoOcorrencia[] =
    "SELECT /*PRG#8427*/ COALESCE(L.ID_LOTE_ABATE, 0) AS ID_LOTE_ABATE, OQ.CODIGO AS OCORRENCIA,\n"
    "       SUM(CASE RO.BANDA WHEN 'AB' THEN 2 ELSE 1 END) AS QTDE_CABECAS\n"
    R105_DE_REGISTROS
    "   JOIN VANTO_PEC.REGISTRO_ABATE_OCORRENCIA RO ON RO.ID_REGISTRO_ABATE = R.ID_REGISTRO_ABATE\n"
    "   JOIN VANTO_PEC.OCORRENCIA_QUALIDADE OQ ON OQ.ID_OCORRENCIA_QUALIDADE = RO.ID_OCORRENCIA_QUALIDADE\n"
    R105_FILTROS
    "  GROUP BY GROUPING SETS ((L.ID_LOTE_ABATE, OQ.CODIGO), (OQ.CODIGO))\n"
    "  ORDER BY 1, 2";

// ------------------------------------------------------------------ R107

// The occurrence rows of the day's records of the line's company whose lot's
// purchase order is on the line, with their type and place; the record's
// classification, quality and typification and the lot's destination are
// inner joins (a record without them counts nowhere). Each row counts its
// halves: 2 for the whole carcass ("AB"), 1 for a half, so an "AB" and an
// "A" of one type and place on one carcass make 3.
#define R107_OCORRENCIAS \
    "   FROM VANTO_PEC.REGISTRO_ABATE R\n" \
    "   JOIN VANTO_PEC.LOTE_ABATE L ON L.ID_LOTE_ABATE = R.ID_LOTE_ABATE\n" \
    "   JOIN VANTO_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO\n" \
    "   JOIN VANTO_PCP.LINHA_PRODUCAO LP ON LP.ID_LINHA_PRODUCAO = O.ID_LINHA_PRODUCAO\n" \
    "   JOIN VANTO_PEC.REGISTRO_ABATE_OCORRENCIA RO ON RO.ID_REGISTRO_ABATE = R.ID_REGISTRO_ABATE\n" \
    "   JOIN VANTO_PEC.OCORRENCIA_QUALIDADE OQ ON OQ.ID_OCORRENCIA_QUALIDADE = RO.ID_OCORRENCIA_QUALIDADE\n" \
    "   JOIN VANTO_PEC.TIPO_OCORRENCIA_QUALIDADE TQ\n" \
    "     ON TQ.ID_TIPO_OCORRENCIA_QUALIDADE = OQ.ID_TIPO_OCORRENCIA_QUALIDADE\n" \
    "   JOIN VANTO_PEC.LOCAL_OCORRENCIA LO ON LO.ID_LOCAL_OCORRENCIA = OQ.ID_LOCAL_OCORRENCIA\n" \
    "   JOIN VANTO_PEC.LINHA_ABATE LA ON LA.ID_LINHA_ABATE = R.ID_LINHA_ABATE\n" \
    "   JOIN VANTO_PEC.QUALIDADE_CARCACA QC ON QC.ID_QUALIDADE_CARCACA = R.ID_QUALIDADE\n" \
    "   JOIN VANTO_PEC.TIPIFICACAO_GADO TG ON TG.ID_TIPIFICACAO_GADO = R.ID_TIPIFICACAO\n" \
    "   JOIN VANTO_PEC.DESTINO_ABATE DA ON DA.ID_DESTINO_ABATE = L.ID_DESTINO_ABATE\n" \
    "  WHERE R.DATA_ABATE = :DATA_ABATE\n" \
    "    AND O.ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO\n" \
    "    AND R.CODIGO_EMPRESA = LP.CODIGO_EMPRESA\n" \
    "    AND (:CODIGO_LINHA_ABATE = 0 OR LA.CODIGO_LINHA_ABATE = :CODIGO_LINHA_ABATE)\n" \
    "    AND (:ID_QUALIDADE_CARCACA = 0 OR R.ID_QUALIDADE = :ID_QUALIDADE_CARCACA)\n" \
    "    AND (:ID_LOCAL_OCORRENCIA = 0 OR OQ.ID_LOCAL_OCORRENCIA = :ID_LOCAL_OCORRENCIA)\n" \
    "    AND (:ID_TIPO_OCORRENCIA_QUALIDADE = 0\n" \
    "         OR OQ.ID_TIPO_OCORRENCIA_QUALIDADE = :ID_TIPO_OCORRENCIA_QUALIDADE)\n"

// Per lot, occurrence type and place.
inline constexpr char kRelatorioR107[] =
    "SELECT /*PRG R107 Q_Relatorio*/ L.SEQUENCIA AS LOTE,\n"
    "       SUBSTR(VANTO_PEC_PKG_LOTE_ABATE.NOME_PECUARISTA_LOTE(L.ID_LOTE_ABATE), 1, 200) AS PECUARISTA,\n"
    "       SUBSTR(VANTO_PEC_PKG_LOTE_ABATE.PROPRIEDADE_RURAL_LOTE_CIDADE(L.ID_LOTE_ABATE), 1, 200) AS PROPRIEDADE_RURAL,\n"
    "       CONCAT('(', DA.CLASSIFICACAO_PISTAGEM, ') ', DA.DESCRICAO) AS DESTINO,\n"
    "       TQ.ID_TIPO_OCORRENCIA_QUALIDADE, TQ.DESCRICAO AS DESCRICAO_TIPO_OCORRENCIA, LO.DESCRICAO AS DESCRICAO_LOCAL,\n"
    "       SUM(CASE RO.BANDA WHEN 'AB' THEN 2 ELSE 1 END) AS QUANTIDADE_OCORRENCIA\n"
    R107_OCORRENCIAS
    "  GROUP BY L.SEQUENCIA, L.ID_LOTE_ABATE, DA.CLASSIFICACAO_PISTAGEM, DA.DESCRICAO, TQ.ID_TIPO_OCORRENCIA_QUALIDADE,\n"
    "           TQ.DESCRICAO, LO.DESCRICAO\n"
    "  ORDER BY L.SEQUENCIA, L.ID_LOTE_ABATE, TQ.ID_TIPO_OCORRENCIA_QUALIDADE, TQ.DESCRICAO, LO.DESCRICAO";

// The day per occurrence type and place.
inline constexpr char kResumoGeralR107[] =
    "SELECT /*PRG R107 Q_ResumoGeral*/ TQ.ID_TIPO_OCORRENCIA_QUALIDADE,\n"
    "       TQ.DESCRICAO AS DESCRICAO_TIPO_OCORRENCIA, LO.DESCRICAO AS DESCRICAO_LOCAL,\n"
    "       SUM(CASE RO.BANDA WHEN 'AB' THEN 2 ELSE 1 END) AS QUANTIDADE_OCORRENCIA\n"
    R107_OCORRENCIAS
    "  GROUP BY TQ.ID_TIPO_OCORRENCIA_QUALIDADE, TQ.DESCRICAO, LO.DESCRICAO\n"
    "  ORDER BY TQ.ID_TIPO_OCORRENCIA_QUALIDADE, TQ.DESCRICAO, LO.DESCRICAO";

// ------------------------------------------------------------------ R106

// Per classification: the animals (kind 1), per quality (2), and per
// occurrence type the animals with one (3: each animal once, whatever the
// places), with their carcass weights.
inline constexpr char kRelatorioR106[] =
    TS_REG ", ANIMAL AS (\n"
    " SELECT G.*, R.ID_QUALIDADE, L.ID_DESTINO_ABATE\n"
    "   FROM REG G\n"
    "   JOIN VANTO_PEC.REGISTRO_ABATE R ON R.ID_REGISTRO_ABATE = G.ID_REGISTRO_ABATE\n"
    "   JOIN VANTO_PEC.LOTE_ABATE L ON L.ID_LOTE_ABATE = G.ID_LOTE_ABATE\n"
    ")\n"
    "SELECT /*PRG#8455*/ X.ID_GRUPO AS ID_LINHA_ABATE, LA.DESCRICAO AS DESCRICAO_LINHA, X.TIPO_GRUPO,\n"
    "       X.DESCRICAO_GRUPO, X.ID_TIPO_OCORRENCIA_QUALIDADE, X.QUANTIDADE, X.PESO\n"
    "  FROM (SELECT A.ID_GRUPO, '1' AS TIPO_GRUPO, 'Total de Animais Abatidos ' AS DESCRICAO_GRUPO,\n"
    "               0 AS ID_TIPO_OCORRENCIA_QUALIDADE, '' AS ORDEM, COUNT(*) AS QUANTIDADE,\n"
    "               SUM(A.PESO1 + A.PESO2) AS PESO\n"
    "          FROM ANIMAL A GROUP BY A.ID_GRUPO\n"
    "        UNION ALL\n"
    "        SELECT A.ID_GRUPO, '2', concat('Total de Animais Qualidade ', QC.DESCRICAO), 0, QC.DESCRICAO, COUNT(*),\n"
    "               SUM(A.PESO1 + A.PESO2)\n"
    "          FROM ANIMAL A JOIN VANTO_PEC.QUALIDADE_CARCACA QC ON QC.ID_QUALIDADE_CARCACA = A.ID_QUALIDADE\n"
    "         GROUP BY A.ID_GRUPO, QC.DESCRICAO\n"
    "        UNION ALL\n"
    "        SELECT T.ID_GRUPO, '3', concat('Total de Animais com Ocorrência ', T.DESCRICAO), T.ID_TIPO, '', COUNT(*),\n"
    "               SUM(T.PESO)\n"
    "          FROM (SELECT DISTINCT A.ID_GRUPO, A.ID_REGISTRO_ABATE, A.PESO1 + A.PESO2 AS PESO,\n"
    "                       TQ.ID_TIPO_OCORRENCIA_QUALIDADE AS ID_TIPO, TQ.DESCRICAO\n"
    "                  FROM ANIMAL A\n"
    "                  JOIN VANTO_PEC.REGISTRO_ABATE_OCORRENCIA RO ON RO.ID_REGISTRO_ABATE = A.ID_REGISTRO_ABATE\n"
    "                  JOIN VANTO_PEC.OCORRENCIA_QUALIDADE OQ\n"
    "                    ON OQ.ID_OCORRENCIA_QUALIDADE = RO.ID_OCORRENCIA_QUALIDADE\n"
    "                  JOIN VANTO_PEC.TIPO_OCORRENCIA_QUALIDADE TQ\n"
    "                    ON TQ.ID_TIPO_OCORRENCIA_QUALIDADE = OQ.ID_TIPO_OCORRENCIA_QUALIDADE\n"
    "                 WHERE A.ID_TIPIFICACAO IS NOT NULL AND A.ID_DESTINO_ABATE IS NOT NULL) T\n"
    "         GROUP BY T.ID_GRUPO, T.ID_TIPO, T.DESCRICAO) X\n"
    "  JOIN VANTO_PEC.LINHA_ABATE LA ON LA.ID_LINHA_ABATE = X.ID_GRUPO\n"
    " ORDER BY X.ID_GRUPO, X.TIPO_GRUPO, X.ID_TIPO_OCORRENCIA_QUALIDADE, X.ORDEM";

// The places of each classification's occurrence types: the distinct
// (place, type, record) and their records' weights.
inline constexpr char kLocalOcorrencia[] =
    TS_REG "\n"
    "SELECT /*PRG#8456*/ T.ID_GRUPO, T.ID_TIPO_OCORRENCIA_QUALIDADE, LO.DESCRICAO AS DESCRICAO_LOCAL,\n"
    "       COUNT(*) AS QUANTIDADE, SUM(T.PESO) AS PESO\n"
    "  FROM (SELECT DISTINCT G.ID_GRUPO, G.ID_REGISTRO_ABATE, G.PESO1 + G.PESO2 AS PESO,\n"
    "               OQ.ID_TIPO_OCORRENCIA_QUALIDADE, OQ.ID_LOCAL_OCORRENCIA\n"
    "          FROM REG G\n"
    "          JOIN VANTO_PEC.LOTE_ABATE L ON L.ID_LOTE_ABATE = G.ID_LOTE_ABATE\n"
    "          JOIN VANTO_PEC.REGISTRO_ABATE_OCORRENCIA RO ON RO.ID_REGISTRO_ABATE = G.ID_REGISTRO_ABATE\n"
    "          JOIN VANTO_PEC.OCORRENCIA_QUALIDADE OQ ON OQ.ID_OCORRENCIA_QUALIDADE = RO.ID_OCORRENCIA_QUALIDADE\n"
    "         WHERE G.ID_TIPIFICACAO IS NOT NULL AND L.ID_DESTINO_ABATE IS NOT NULL) T\n"
    "  JOIN VANTO_PEC.LOCAL_OCORRENCIA LO ON LO.ID_LOCAL_OCORRENCIA = T.ID_LOCAL_OCORRENCIA\n"
    " GROUP BY T.ID_GRUPO, T.ID_TIPO_OCORRENCIA_QUALIDADE, LO.DESCRICAO\n"
    " ORDER BY 1, 2, 3";

// ------------------------------------------------------------------- R06

// One row per habilitation: the line's traced animals and weight of the
// day, the habilitation's records, those disqualified at slaughter (a reason
// that disqualifies for the habilitation; version 2: a condemned or 'NE'/'NR'
// typified record), those disqualified by pH, and those left habilitated:
// each record once, the weights rounded before they are taken off.
inline constexpr char kRelatorioR06[] =
    "WITH REG AS (\n"
    " SELECT R.ID_REGISTRO_ABATE, R.RESULTADO_CLASSIFICACAO, R.ID_TIPIFICACAO,\n"
    "        CP.PESO1 + NVL(CP.PESO2, 0) AS PESO,\n"
    "        CASE :MODO_GRUPO WHEN 2 THEN NVL(R.PROCEDENCIA_CLASSFINAL, L.ID_DESTINO_ABATE)\n"
    "                         ELSE L.ID_DESTINO_ABATE END AS ID_GRUPO\n"
    TS_REGISTROS_DO_DIA
    "), HAB AS (\n"
    " SELECT G.*, DA.DESCRICAO, DA.SIGLA,\n"
    "        CASE WHEN :MODO_GRUPO = 4\n"
    "             THEN CASE WHEN TA.ID_TIPIFICACAO_GADO IS NOT NULL\n"
    "                             AND (NVL(TA.CONDENACAO, 0) = 1 OR G.RESULTADO_CLASSIFICACAO IN ('NE', 'NR'))\n"
    "                       THEN 1 ELSE 0 END\n"
    "             WHEN NVL(DA.MERCADO_INTERNO, 0) <> 1 AND DA.CLASSIFICACAO_PISTAGEM IS NOT NULL\n"
    "                  AND G.RESULTADO_CLASSIFICACAO <> 'EX' AND TA.ID_TIPIFICACAO_GADO IS NOT NULL\n"
    "                  AND EXISTS (SELECT 1 FROM VANTO_PEC.HISTORICO_ANOMALIA HA\n"
    "                                JOIN VANTO_PEC.DESTINO_ABATE_MOTIVO DM\n"
    "                                  ON DM.MOTIVO_DESCLASSIFICACAO = HA.MOTIVO_DESCLASSIFICACAO\n"
    "                                 AND DM.ID_DESTINO_ABATE = G.ID_GRUPO AND DM.DESCLASSIFICA = 1\n"
    "                               WHERE HA.ID_REGISTRO_ABATE = G.ID_REGISTRO_ABATE)\n"
    "             THEN 1 ELSE 0 END AS DESQ_ABATE,\n"
    "        CASE WHEN " TS_PH("G", "") " THEN 1 ELSE 0 END AS DESQ_PH\n"
    "   FROM REG G\n"
    "   JOIN VANTO_PEC.DESTINO_ABATE DA ON DA.ID_DESTINO_ABATE = G.ID_GRUPO\n"
    "   LEFT JOIN VANTO_PEC.TIPIFICACAO_GADO TA ON TA.ID_TIPIFICACAO_GADO = G.ID_TIPIFICACAO\n"
    "  WHERE (:MODO_GRUPO = 4 OR DA.CLASSIFICACAO_PISTAGEM IS NOT NULL)\n"
    "    AND (:FILTRO_GRUPO = 0 OR DA.ID_DESTINO_ABATE = :FILTRO_GRUPO)\n"
    ")\n"
    "SELECT /*PRG#8457*/ H.ID_GRUPO AS ID_DESTINO_ABATE, concat(H.DESCRICAO, ' - ', H.SIGLA) AS DESTINO, H.DESCRICAO,\n"
    "       VANTO_PEC_PKG_ORDEM_COMPRA_GADO.TOTAL_ABATIDO_RASTREADO(:ID_LINHA_PRODUCAO, :DATA_ABATE) AS TOTAL_ABATIDO,\n"
    "       (SELECT SUM(PESO) FROM REG) AS PESO_TOTAL,\n"
    "       COUNT(*) AS TOTAL_DESTINO, SUM(H.PESO) AS PESO_DESTINO,\n"
    "       SUM(H.DESQ_ABATE) AS DESCLASSIFICADOS_ABATE,\n"
    "       SUM(CASE WHEN H.DESQ_ABATE = 1 THEN H.PESO ELSE 0 END) AS PESO_DESCLASSIFICADOS_ABATE,\n"
    "       SUM(H.DESQ_PH) AS DESCLASSIFICADOS_PH,\n"
    "       SUM(CASE WHEN H.DESQ_PH = 1 THEN H.PESO ELSE 0 END) AS PESO_DESCLASSIFICADOS_PH,\n"
    "       COUNT(*) - SUM(GREATEST(H.DESQ_ABATE, H.DESQ_PH)) AS TOTAL_HABILITADOS_DESTINO,\n"
    "       ROUND(SUM(H.PESO)::NUMERIC, 2)\n"
    "         - ROUND(SUM(CASE WHEN GREATEST(H.DESQ_ABATE, H.DESQ_PH) = 1 THEN H.PESO ELSE 0 END)::NUMERIC, 2)\n"
    "         AS PESO_HABILITADOS_DESTINO\n"
    "  FROM HAB H\n"
    " GROUP BY H.ID_GRUPO, H.DESCRICAO, H.SIGLA\n"
    " ORDER BY H.DESCRICAO";

// ------------------------------------------------------------ stock lists

// 1. Halves per group, kind and chamber of their address: slaughtered,
// quartered (a half with a quarter of its own band, not in a sequestration
// chamber left out) and in stock. :SO_ESTOQUE 1 keeps only the halves in
// stock in a chamber.
inline constexpr char kEstoqueCarcaca[] =
    TS_MEIA "\n"
    "SELECT /*PRG#8458*/ M.ID_GRUPO, M.TIPO, " TS_DESCRICAO_TIPO("M.TIPO") " AS DESCRICAO_TIPO,\n"
    "       M.NUMERO_CAMARA, NVL(M.DESCRICAO_CAMARA, '*** PERDA DE IDENTIFICAÇÃO ***') AS CAMARA,\n"
    "       COUNT(*) AS TOTAL, SUM(M.PESO) AS PESO,\n"
    "       SUM(CASE WHEN M.QUARTEADA AND NOT M.FORA THEN 1 ELSE 0 END) AS QUARTEIO_QUANTIDADE,\n"
    "       SUM(CASE WHEN M.QUARTEADA AND NOT M.FORA THEN M.PESO ELSE 0 END) AS QUARTEIO_PESO,\n"
    "       SUM(CASE WHEN M.QUARTEADA AND NOT M.FORA THEN 0 ELSE 1 END) AS QUANTIDADE_ESTOQUE,\n"
    "       SUM(CASE WHEN M.QUARTEADA AND NOT M.FORA THEN 0 ELSE M.PESO END) AS PESO_ESTOQUE\n"
    "  FROM MEIA M\n"
    " WHERE :SO_ESTOQUE = 0 OR (M.ID_CAMARA IS NOT NULL AND NOT (M.QUARTEADA AND NOT M.FORA))\n"
    " GROUP BY M.ID_GRUPO, M.TIPO, M.NUMERO_CAMARA, M.DESCRICAO_CAMARA\n"
    " ORDER BY M.ID_GRUPO, M.TIPO, CAMARA";

// 2. Quarters per group, kind, family reference, chamber and product:
// produced, sold, deboned and in stock, each quarter in its one state.
// :QUALQUER_FAMILIA 1 takes every family (else the quarters' 1 to 3);
// :SO_ESTOQUE 1 only the quarters in stock in a chamber.
inline constexpr char kEstoqueCarneOsso[] =
    TS_QUARTO "\n"
    "SELECT /*PRG#8459*/ Q.ID_GRUPO, Q.TIPO, " TS_DESCRICAO_TIPO("Q.TIPO") " AS DESCRICAO_TIPO,\n"
    "       Q.REFERENCIA_PISTAGEM,\n"
    "       CASE Q.REFERENCIA_PISTAGEM WHEN 1 THEN 'TRASEIRO' WHEN 2 THEN 'PONTA DE AGULHA'\n"
    "                                  WHEN 3 THEN 'DIANTEIRO' ELSE '' END AS DESCRICAO_REFERENCIA,\n"
    "       Q.NUMERO_CAMARA, Q.DESCRICAO_CAMARA AS CAMARA, Q.CODIGO_PRODUTO, Q.DESCRICAO_PRODUTO,\n"
    "       concat(Q.CODIGO_PRODUTO, '-', Q.DESCRICAO_PRODUTO) AS PRODUTO,\n"
    "       COUNT(*) AS QUANTIDADE, SUM(Q.PESO) AS PESO,\n"
    "       SUM(CASE Q.ESTADO WHEN 'V' THEN 1 ELSE 0 END) AS EXPEDIDO,\n"
    "       SUM(CASE Q.ESTADO WHEN 'V' THEN Q.PESO ELSE 0 END) AS EXPEDIDO_PESO,\n"
    "       SUM(CASE Q.ESTADO WHEN 'D' THEN 1 ELSE 0 END) AS DESOSSADO,\n"
    "       SUM(CASE Q.ESTADO WHEN 'D' THEN Q.PESO ELSE 0 END) AS DESOSSADO_PESO,\n"
    "       SUM(CASE Q.ESTADO WHEN 'E' THEN 1 ELSE 0 END) AS ESTOQUE_QUANTIDADE,\n"
    "       SUM(CASE Q.ESTADO WHEN 'E' THEN Q.PESO ELSE 0 END) AS ESTOQUE_PESO\n"
    "  FROM QUARTO Q\n"
    " WHERE (:QUALQUER_FAMILIA = 1 OR Q.REFERENCIA_PISTAGEM IN (1, 2, 3))\n"
    "   AND (:SO_ESTOQUE = 0 OR (Q.ESTADO = 'E' AND Q.NUMERO_CAMARA IS NOT NULL))\n"
    " GROUP BY Q.ID_GRUPO, Q.TIPO, Q.REFERENCIA_PISTAGEM, Q.NUMERO_CAMARA, Q.DESCRICAO_CAMARA, Q.CODIGO_PRODUTO,\n"
    "          Q.DESCRICAO_PRODUTO\n"
    " ORDER BY Q.ID_GRUPO, Q.TIPO, Q.REFERENCIA_PISTAGEM, Q.NUMERO_CAMARA, Q.CODIGO_PRODUTO";

// 3. Sold quarters of halves stored in a chamber, per group, kind,
// destination of the sale (the domestic one when the order item has none),
// product and chamber.
inline constexpr char kVendaCarneOsso[] =
    TS_QUARTO "\n"
    "SELECT /*PRG#8460*/ Q.ID_GRUPO, Q.TIPO, " TS_DESCRICAO_TIPO("Q.TIPO") " AS DESCRICAO_TIPO,\n"
    "       NVL(DV.DESCRICAO, " TS_MERCADO_INTERNO ") AS DESTINO,\n"
    "       concat(Q.CODIGO_PRODUTO, '-', Q.DESCRICAO_PRODUTO) AS PRODUTO, Q.NUMERO_CAMARA, Q.DESCRICAO_CAMARA AS CAMARA,\n"
    "       COUNT(*) AS QUANTIDADE, SUM(Q.PESO) AS PESO\n"
    "  FROM QUARTO Q\n"
    "  LEFT JOIN VANTO_PEC.DESTINO_ABATE DV ON DV.ID_DESTINO_ABATE = Q.ID_DESTINO_VENDA\n"
    " WHERE Q.ESTADO = 'V' AND Q.ID_CAMARA_MEIA IS NOT NULL\n"
    "   AND (:QUALQUER_FAMILIA = 1 OR Q.REFERENCIA_PISTAGEM IN (1, 2, 3))\n"
    " GROUP BY Q.ID_GRUPO, Q.TIPO, DV.DESCRICAO, Q.CODIGO_PRODUTO, Q.DESCRICAO_PRODUTO, Q.NUMERO_CAMARA,\n"
    "          Q.DESCRICAO_CAMARA\n"
    " ORDER BY Q.ID_GRUPO, Q.TIPO, DESTINO, QUANTIDADE DESC, PRODUTO";

// 4. Deboning weighings of the group's records (each once), per kind of the
// whole record and quarter reference.
inline constexpr char kDesossaEntrada[] =
    TS_REG "\n"
    "SELECT /*PRG#8462*/ G.ID_GRUPO, CASE WHEN :MODO_TIPO = 0 THEN 3 ELSE G.TIPO_REGISTRO END AS TIPO,\n"
    "       " TS_DESCRICAO_TIPO("CASE WHEN :MODO_TIPO = 0 THEN 3 ELSE G.TIPO_REGISTRO END") " AS DESCRICAO_TIPO,\n"
    "       F.REFERENCIA_PISTAGEM,\n"
    "       CASE F.REFERENCIA_PISTAGEM WHEN 1 THEN 'TRASEIRO' WHEN 2 THEN 'PONTA DE AGULHA' ELSE 'DIANTEIRO' END\n"
    "         AS DESCRICAO_PRODUTO,\n"
    "       COUNT(*) AS TOTAL_PRODUTO, ROUND(SUM(PD.PESO)::NUMERIC, 2) AS PESO\n"
    "  FROM REG G\n"
    "  JOIN VANTO_PEC.PESAGEM_DESOSSA PD ON PD.ID_REGISTRO_ABATE = G.ID_REGISTRO_ABATE\n"
    "  JOIN VANTO_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = PD.SEQUENCIAL_PRODUTO\n"
    "  JOIN VANTO_PCP.FAMILIA_MATERIA_PRIMA FM ON FM.CODIGO_MATERIAL = P.CODIGO_MATERIAL\n"
    "  JOIN VANTO_PCP.FAMILIA F ON F.ID_FAMILIA = FM.ID_FAMILIA\n"
    " WHERE F.REFERENCIA_PISTAGEM IN (1, 2, 3) AND G.ID_TIPIFICACAO IS NOT NULL\n"
    " GROUP BY 1, 2, 3, 4, 5\n"
    " ORDER BY 1, 2, 4";

// 5. The products of the group's deboning orders: boxes, pieces and weight
// made (not returned ones unless :INCLUI_DEV), and the condemned pieces,
// per order, destination of the box's sale (:POR_DESTINO; the domestic one
// when none) and product.
inline constexpr char kProdutosDesossado[] =
    TS_ORDEM ", FEITO AS (\n"
    " SELECT C.ID_GRUPO, C.ID_TABELA_PCP, C.SEQUENCIAL_PRODUTO,\n"
    "        CASE WHEN :POR_DESTINO = 1 THEN NVL(DV.DESCRICAO, " TS_MERCADO_INTERNO ") ELSE '' END AS DESTINO,\n"
    "        COUNT(*) AS CAIXAS, SUM(C.QUANTIDADE) AS QUANTIDADE, SUM(C.PESO) AS PESO\n"
    "   FROM CAIXA C\n"
    "   LEFT JOIN VANTO_VEN.ITEM_PEDIDO_LOTE IPL ON IPL.ID_ITEM_PEDIDO_LOTE = C.ID_ITEM_PEDIDO_LOTE\n"
    "   LEFT JOIN VANTO_VEN.ITEM_PEDIDO IP ON IP.SEQUENCIAL_ITEM_PEDIDO = IPL.SEQUENCIAL_ITEM_PEDIDO\n"
    "   LEFT JOIN VANTO_PEC.DESTINO_ABATE DV ON DV.ID_DESTINO_ABATE = IP.ID_DESTINO_ABATE\n"
    "  GROUP BY 1, 2, 3, 4\n"
    "), CONDENADO AS (\n"
    " SELECT O.ID_GRUPO, O.ID_TABELA_PCP, MC.SEQUENCIAL_PRODUTO,\n"
    "        CASE WHEN :POR_DESTINO = 1 THEN " TS_MERCADO_INTERNO " ELSE '' END AS DESTINO,\n"
    "        SUM(MC.QUANTIDADE) AS QUANTIDADE_CONDENADA,\n"
    "        SUM(MC.QUANTIDADE * NVL(P.PESO_LIQUIDO, 0) / NVL(P.QUANTIDADE_EMBALAGEM, 1)) AS PESO_CONDENACAO\n"
    "   FROM ORDEM O\n"
    "   JOIN VANTO_PCP.MOVIMENTO_CONDENACAO MC ON MC.ID_TABELA_PCP = O.ID_TABELA_PCP\n"
    "   JOIN VANTO_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = MC.SEQUENCIAL_PRODUTO\n"
    "  GROUP BY 1, 2, 3, 4\n"
    ")\n"
    "SELECT /*PRG#8463*/ NVL(F.ID_GRUPO, K.ID_GRUPO) AS ID_GRUPO, NVL(F.ID_TABELA_PCP, K.ID_TABELA_PCP) AS ORDEM_PRODUCAO,\n"
    "       NVL(F.DESTINO, K.DESTINO) AS DESTINO, concat(P.CODIGO_PRODUTO, '-', P.DESCRICAO) AS PRODUTO,\n"
    "       NVL(F.CAIXAS, 0) AS CAIXAS, NVL(F.QUANTIDADE, 0) AS QUANTIDADE, NVL(F.PESO, 0) AS PESO,\n"
    "       NVL(K.QUANTIDADE_CONDENADA, 0) AS QUANTIDADE_CONDENADA,\n"
    "       ROUND(NVL(K.PESO_CONDENACAO, 0)::NUMERIC, 3) AS PESO_CONDENACAO\n"
    "  FROM FEITO F\n"
    "  FULL JOIN CONDENADO K ON K.ID_GRUPO = F.ID_GRUPO AND K.ID_TABELA_PCP = F.ID_TABELA_PCP\n"
    "                       AND K.SEQUENCIAL_PRODUTO = F.SEQUENCIAL_PRODUTO AND K.DESTINO = F.DESTINO\n"
    "  JOIN VANTO_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = NVL(F.SEQUENCIAL_PRODUTO, K.SEQUENCIAL_PRODUTO)\n"
    " ORDER BY 1, 2, 3, 4";

// 6. The group's deboned boxes in stock: not returned, not sold, not
// shipped, not requisitioned, not cancelled (:SO_VENDA 1: only not sold),
// per chamber and product.
inline constexpr char kEstoqueDesossados[] =
    TS_ORDEM "\n"
    "SELECT /*PRG#8464*/ C.ID_GRUPO,\n"
    "       NVL2(CA.ID_CAMARA, concat('Câmara: ', CA.NUMERO_CAMARA, ' - ', CA.DESCRICAO), '-') AS CAMARA,\n"
    "       concat(P.CODIGO_PRODUTO, '-', P.DESCRICAO) AS PRODUTO,\n"
    "       COUNT(*) AS CAIXAS, SUM(C.QUANTIDADE) AS QUANTIDADE, SUM(C.PESO) AS PESO\n"
    "  FROM CAIXA C\n"
    "  JOIN VANTO_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = C.SEQUENCIAL_PRODUTO\n"
    "  LEFT JOIN VANTO_MAT.CAMARA CA ON CA.ID_CAMARA = C.ID_CAMARA\n"
    " WHERE C.ID_ITEM_PEDIDO_LOTE IS NULL\n"
    "   AND (:SO_VENDA = 1\n"
    "        OR (NVL(C.EXPEDIDO, 0) = 0 AND NVL(C.CANCELADO, 0) = 0\n"
    "            AND NOT EXISTS (SELECT 1 FROM VANTO_VEN.REQUISICAO_PRODUTO_ITEM RI\n"
    "                             WHERE RI.ID_LOTE_ENTRADA = C.ID_LOTE_ENTRADA)))\n"
    " GROUP BY 1, 2, 3\n"
    " ORDER BY 1, 2, 3";

// 7. The group's deboned boxes sold, per destination of the sale (the
// domestic one when none) and product.
inline constexpr char kVendasDesossados[] =
    TS_ORDEM "\n"
    "SELECT /*PRG#8465*/ C.ID_GRUPO, NVL(DV.DESCRICAO, " TS_MERCADO_INTERNO ") AS DESTINO,\n"
    "       concat(P.CODIGO_PRODUTO, '-', P.DESCRICAO) AS PRODUTO,\n"
    "       COUNT(*) AS CAIXAS, SUM(C.QUANTIDADE) AS QUANTIDADE, SUM(C.PESO) AS PESO\n"
    "  FROM CAIXA C\n"
    "  JOIN VANTO_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = C.SEQUENCIAL_PRODUTO\n"
    "  JOIN VANTO_VEN.ITEM_PEDIDO_LOTE IPL ON IPL.ID_ITEM_PEDIDO_LOTE = C.ID_ITEM_PEDIDO_LOTE\n"
    "  JOIN VANTO_VEN.ITEM_PEDIDO IP ON IP.SEQUENCIAL_ITEM_PEDIDO = IPL.SEQUENCIAL_ITEM_PEDIDO\n"
    "  LEFT JOIN VANTO_PEC.DESTINO_ABATE DV ON DV.ID_DESTINO_ABATE = IP.ID_DESTINO_ABATE\n"
    " GROUP BY 1, 2, 3\n"
    " ORDER BY 1, 2, 3";

// 8. The group's deboned boxes taken by a product requisition, per movement
// type and product.
inline constexpr char kRequisicaoProdutosDesossados[] =
    TS_ORDEM "\n"
    "SELECT /*PRG#8466*/ C.ID_GRUPO, concat(TM.CODIGO, '-', TM.DESCRICAO) AS TIPO_MOVIMENTACAO,\n"
    "       concat(P.CODIGO_PRODUTO, '-', P.DESCRICAO) AS PRODUTO,\n"
    "       COUNT(*) AS CAIXAS, SUM(C.QUANTIDADE) AS QUANTIDADE, SUM(C.PESO) AS PESO\n"
    "  FROM CAIXA C\n"
    "  JOIN VANTO_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = C.SEQUENCIAL_PRODUTO\n"
    "  JOIN VANTO_VEN.REQUISICAO_PRODUTO_ITEM RI ON RI.ID_LOTE_ENTRADA = C.ID_LOTE_ENTRADA\n"
    "  JOIN VANTO_VEN.REQUISICAO_PRODUTO RP ON RP.ID_REQUISICAO_PRODUTO = RI.ID_REQUISICAO_PRODUTO\n"
    "  JOIN VANTO_MAT.TIPO_MOVIMENTACAO TM ON TM.ID_TIPO_MOVIMENTACAO = RP.ID_TIPO_MOVIMENTACAO\n"
    " GROUP BY 1, 2, 3\n"
    " ORDER BY 1, 2, 3";

// ------------------------------------------------------------------- R16

// The bone-in pieces of the day's fully quartered records, under their
// lot's destination: one row per record, weighing form, piece type, origin,
// product, chamber (of the quarter's stock lot's address) and habilitation.
// Only quarter rows with a stock lot count, and a record only with exactly
// four of them (four or more with :INCLUI_PA 1). Sold, deboned and in stock
// by the one state of a quarter (TS_ESTADO_QUARTO), so the stock is never
// negative.
inline constexpr char kConferenciaR16[] =
    "WITH QR AS (\n"
    " SELECT R.ID_REGISTRO_ABATE, L.ID_DESTINO_ABATE, Q.ID_LOTE_ENTRADA, Q.FORMA_PESAGEM, Q.TIPO_PECA, Q.ORIGEM,\n"
    "        Q.SEQUENCIAL_PRODUTO, Q.PESO, LE.NUMERO_CAIXA, LE.ID_ENDERECO_ALMOXARIFADO,\n"
    "        COUNT(*) OVER (PARTITION BY R.ID_REGISTRO_ABATE) AS QUARTOS\n"
    "   FROM VANTO_PEC.REGISTRO_ABATE R\n"
    "   JOIN VANTO_PEC.LOTE_ABATE L ON L.ID_LOTE_ABATE = R.ID_LOTE_ABATE\n"
    "   JOIN VANTO_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO\n"
    "   JOIN VANTO_PCP.LINHA_PRODUCAO LP ON LP.ID_LINHA_PRODUCAO = O.ID_LINHA_PRODUCAO\n"
    "   JOIN VANTO_PCP.QUARTEIO Q ON Q.ID_REGISTRO_ABATE = R.ID_REGISTRO_ABATE\n"
    "   JOIN VANTO_PCP.LOTE_ENTRADA LE ON LE.ID_LOTE_ENTRADA = Q.ID_LOTE_ENTRADA\n"
    TS_DO_DIA
    "    AND (:ID_DESTINO_ABATE = 0 OR L.ID_DESTINO_ABATE = :ID_DESTINO_ABATE)\n"
    "), QE AS (\n"
    " SELECT QR.*, " TS_ESTADO_QUARTO("QR", "QR") " AS ESTADO\n"
    "   FROM QR\n"
    "  WHERE QR.QUARTOS = 4 OR (:INCLUI_PA = 1 AND QR.QUARTOS > 4)\n"
    "), X AS (\n"
    " SELECT QE.ID_REGISTRO_ABATE, QE.FORMA_PESAGEM, QE.TIPO_PECA, QE.ORIGEM, QE.SEQUENCIAL_PRODUTO,\n"
    "        QE.ID_ENDERECO_ALMOXARIFADO, QE.ID_DESTINO_ABATE,\n"
    "        SUM(QE.PESO) AS PESO, COUNT(*) AS QUANTIDADE,\n"
    "        SUM(CASE QE.ESTADO WHEN 'V' THEN 1 ELSE 0 END) AS EXPEDIDO,\n"
    "        SUM(CASE QE.ESTADO WHEN 'V' THEN QE.PESO ELSE 0 END) AS EXPEDIDO_PESO,\n"
    "        SUM(CASE QE.ESTADO WHEN 'D' THEN 1 ELSE 0 END) AS DESOSSADO,\n"
    "        SUM(CASE QE.ESTADO WHEN 'D' THEN QE.PESO ELSE 0 END) AS DESOSSADO_PESO\n"
    "   FROM QE\n"
    "  GROUP BY QE.ID_REGISTRO_ABATE, QE.FORMA_PESAGEM, QE.TIPO_PECA, QE.ORIGEM, QE.SEQUENCIAL_PRODUTO,\n"
    "           QE.ID_ENDERECO_ALMOXARIFADO, QE.ID_DESTINO_ABATE\n"
    ")\n"
    "SELECT TRIM(USER) AS USUARIO, X.ID_REGISTRO_ABATE, X.FORMA_PESAGEM, X.TIPO_PECA, X.ORIGEM,\n"
    "       P.CODIGO_PRODUTO, P.DESCRICAO, X.PESO, X.QUANTIDADE, X.EXPEDIDO, X.EXPEDIDO_PESO,\n"
    "       X.DESOSSADO, X.DESOSSADO_PESO, C.NUMERO_CAMARA, C.DESCRICAO AS CAMARA,\n"
    "       D.DESCRICAO AS PROCEDENCIA, X.ID_DESTINO_ABATE, CAST(:DATA_ABATE AS DATE) AS P_DATA_ABATE,\n"
    "       X.QUANTIDADE - X.EXPEDIDO - X.DESOSSADO AS ESTOQUE_QUANTIDADE,\n"
    "       X.PESO - X.EXPEDIDO_PESO - X.DESOSSADO_PESO AS ESTOQUE_PESO\n"
    "  FROM X\n"
    "  JOIN VANTO_PEC.DESTINO_ABATE D ON D.ID_DESTINO_ABATE = X.ID_DESTINO_ABATE\n"
    "  LEFT JOIN VANTO_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = X.SEQUENCIAL_PRODUTO\n"
    "  LEFT JOIN VANTO_MAT.ENDERECO_ALMOXARIFADO EA ON EA.ID_ENDERECO_ALMOXARIFADO = X.ID_ENDERECO_ALMOXARIFADO\n"
    "  LEFT JOIN VANTO_MAT.CAMARA C ON C.ID_CAMARA = EA.ID_CAMARA\n"
    " ORDER BY X.ID_DESTINO_ABATE, P.DESCRICAO, C.NUMERO_CAMARA, P.CODIGO_PRODUTO, X.ID_REGISTRO_ABATE,\n"
    "          X.FORMA_PESAGEM, X.TIPO_PECA, X.ORIGEM";

// clang-format on

} // namespace pistagem::reports::traced_stock::sql
