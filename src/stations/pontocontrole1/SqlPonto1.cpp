/*
 * Holds the SQL texts control point 1 runs, each with named placeholders bound by its caller, and
 * one helper that escapes text for LIKE patterns. The texts are plain constants: nothing here
 * opens a connection or binds a value.
 */
#include "stations/pontocontrole1/SqlPonto1.h"

namespace pistagem::stations::pontocontrole1::sql {

// One row per company. The left joins keep the row when a layout is missing, leaving the layout
// columns null, and COALESCE turns a null tolerance or NAO_ALTERA_CLASSIF_PONTO_ANT into 0.
const QString Parametros = QStringLiteral(
    "SELECT /*PRG #8445*/ P.PONTO_LEITURA_CRACHA_PISTAGEM, P.METODO_IDENTIFICA_ANIMAL_ABATE,\n"
    "       P.ID_LAYOUT_ETQ_IDENTIFICA_ABATE, P.MODO_DESCLASSIFICACAO_PISTAGEM, P.MOTIVO_DESCLASSIFICA_CANALETA,\n"
    "       P.UTILIZA_SEQ_ESCALA_ABATE, P.LIMPA_BRINCO_PRIMEIRO_PONTO, P.OBRIGA_RACA_PRIMEIRO_PONTO,\n"
    "       P.INFORMA_GENERO_PRIMEIRO_PONTO, COALESCE(P.TOLERANCIA_MES, 0) TOLERANCIA_MES,\n"
    "       P.UTILIZA_TOLERANCIA_DESCL_IDADE, P.EXIBIR_QUADRO_PONTO1, P.INFORMAR_VEICULO_PONTO1,\n"
    "       P.PONTO_DESCLASS_CRONOLOGIA, COALESCE(P.NAO_ALTERA_CLASSIF_PONTO_ANT, 0) NAO_ALTERA_CLASSIF_PONTO_ANT,\n"
    "       P.PORTA_IMPRESSAO_PONTO1_COURO, P.ID_LAYOUT_ETIQUETA_COURO, P.IMPRIMIR_ETIQUETA_COURO_P1,\n"
    "       L.ATIVO LAYOUT_ATIVO, L.NOVO_LAYOUT, LC.ATIVO LAYOUT_ATIVO_COURO, LC.NOVO_LAYOUT NOVO_LAYOUT_COURO\n"
    "  FROM VANTO_PEC.PARAMETROS P\n"
    "  LEFT JOIN VANTO_VEN.LAYOUT_EXP L ON P.ID_LAYOUT_ETQ_IDENTIFICA_ABATE = L.ID_LAYOUT_EXP\n"
    "  LEFT JOIN VANTO_VEN.LAYOUT_EXP LC ON P.ID_LAYOUT_ETIQUETA_COURO = LC.ID_LAYOUT_EXP\n"
    " WHERE P.CODIGO_EMPRESA = :EMPRESA");

// The reader type of this station's scale row for the company; no row comes back when the station
// has none.
const QString TipoLeitor = QStringLiteral("SELECT tipo_leitor FROM vanto_pcp.parametro_balanca WHERE estacao = "
                                          ":estacao AND codigo_empresa = :codigo_empresa");

// Reasons offered at the chute: visible there and active, with a null ATIVO counting as active.
// Descriptions are cut to 20 characters and sorted by code.
const QString MotivosCalha = QStringLiteral(
    "SELECT /*PRG #8445*/ M.SIGLA, substr(M.DESCRICAO , 1,20) DESCRICAO FROM VANTO_PEC.MOTIVO_DESCLASSIFICACAO M "
    "WHERE VISIB_CALHA = 1 AND COALESCE(ATIVO,1) = 1 ORDER BY M.SIGLA");

// Only active typifications are read, while the qualities below are all read.
const QString Tipificacoes
    = QStringLiteral("SELECT ID_TIPIFICACAO_CARCACA, DESCRICAO FROM VANTO_PEC.TIPIFICACAO_CARCACA WHERE ATIVO = 1");

const QString Qualidades = QStringLiteral("SELECT ID_QUALIDADE_CARCACA, DESCRICAO FROM VANTO_PEC.QUALIDADE_CARCACA");

// The graphic packages a label layout uses, joined so that only existing packages are returned.
const QString PacotesGrf
    = QStringLiteral("SELECT EXG.ID_PACOTE_GRF FROM VANTO_VEN.LAYOUT_EXP_GRF EXG, VANTO_PCP.PACOTE_GRF GRF "
                     "WHERE EXG.ID_PACOTE_GRF = GRF.ID_PACOTE_GRF AND EXG.ID_LAYOUT_EXP = :ID_LAYOUT_EXP");

// The day's records of the company, newest first. The first branch names the destination by the
// chute origin, or else by the lot's. Its inner join drops records where both are null, so the
// second branch adds those with a null code. The two branches never share a record.
const QString SequenciasGeradas = QStringLiteral(
    "SELECT TMP.* FROM (\n"
    "  SELECT r.id_registro_abate, r.sequencia_abate, la.sequencia numero_lote, r.numero_brinco, d.sigla,\n"
    "         i.descricao idade_descricao, r.sexo\n"
    "    FROM vanto_pec.registro_abate r\n"
    "    JOIN vanto_pec.lote_abate la ON la.id_lote_abate = r.id_lote_abate\n"
    "    JOIN vanto_pec.destino_abate d ON d.id_destino_abate = coalesce(r.procedencia_calha, la.id_destino_abate)\n"
    "    LEFT JOIN vanto_pec.idade i ON i.id_idade = r.id_idade\n"
    "   WHERE r.data_abate = :data_abate AND r.codigo_empresa = :codigo_empresa\n"
    "  UNION ALL\n"
    "  SELECT r.id_registro_abate, r.sequencia_abate, la.sequencia numero_lote, r.numero_brinco, NULL sigla,\n"
    "         i.descricao idade_descricao, r.sexo\n"
    "    FROM vanto_pec.registro_abate r\n"
    "    JOIN vanto_pec.lote_abate la ON la.id_lote_abate = r.id_lote_abate\n"
    "    LEFT JOIN vanto_pec.idade i ON i.id_idade = r.id_idade\n"
    "   WHERE coalesce(r.procedencia_calha, la.id_destino_abate) IS NULL\n"
    "     AND r.data_abate = :data_abate AND r.codigo_empresa = :codigo_empresa\n"
    ") TMP ORDER BY TMP.id_registro_abate desc");

// The lot's documents: of its corrals' reception items, or of the transit
// documents linked to the lot when the company links them (CADASTRAR_GTA_LOTE_ABATE = 1).
const QString Documento = QStringLiteral(
    "SELECT /*PRG#7413*/ D.ID_DIA, D.SEXO,\n"
    "       COALESCE(D.IDADE_MESES, TRUNC(MONTHS_BETWEEN(SYSDATE(), D.DATA_NASCIMENTO))) IDADE_MESES,\n"
    "       D.ID_RACA, RA.DESCRICAO\n"
    "  FROM VANTO_PEC.DIA D\n"
    "  LEFT JOIN VANTO_PEC.RACA RA ON RA.ID_RACA = D.ID_RACA\n"
    " WHERE (D.NUMERO_DIA LIKE concat('%', CAST(:DIA AS VARCHAR)) ESCAPE '\\'\n"
    "        OR SUBSTR(D.NUMERO_DIA, 10, 6) = :DIA_TEXTO)\n"
    "   AND D.ID_GTA IN (\n"
    "       SELECT I.ID_GTA FROM VANTO_PEC.LOTE_ABATE_CURRAL C\n"
    "         JOIN VANTO_PEC.ITEM_RECEBIMENTO_GADO I ON I.ID_ITEM_RECEBIMENTO_GADO = C.ID_ITEM_RECEBIMENTO_GADO\n"
    "        WHERE C.ID_LOTE_ABATE = :ID_LOTE_ABATE\n"
    "          AND COALESCE((SELECT P.CADASTRAR_GTA_LOTE_ABATE FROM VANTO_PEC.PARAMETROS P\n"
    "                         WHERE P.CODIGO_EMPRESA = :EMPRESA), 0) = 0\n"
    "       UNION\n"
    "       SELECT G.ID_GTA FROM VANTO_PEC.GTA G\n"
    "        WHERE G.ID_LOTE_ABATE = :ID_LOTE_ABATE\n"
    "          AND COALESCE((SELECT P.CADASTRAR_GTA_LOTE_ABATE FROM VANTO_PEC.PARAMETROS P\n"
    "                         WHERE P.CODIGO_EMPRESA = :EMPRESA), 0) = 1)\n"
    " ORDER BY D.ID_DIA");

// The reception stamps of the lot's corrals, each with the lowest reception id carrying that stamp
// for the lot.
const QString Carimbos = QStringLiteral(
    "select e.carimbo_recepcao, lc.id_lote_abate, min(r.id_recebimento_gado) id_recebimento_gado\n"
    "  from vanto_fro.equipamento e, vanto_pec.recebimento_gado r, vanto_pec.item_recebimento_gado i,\n"
    "       vanto_pec.lote_abate_curral lc\n"
    " where e.codigo_equipamento = r.equipamento_codigo\n"
    "   and i.id_recebimento_gado = r.id_recebimento_gado\n"
    "   and lc.id_item_recebimento_gado = i.id_item_recebimento_gado\n"
    "   and lc.id_lote_abate = :id_lote_abate\n"
    " group by e.carimbo_recepcao, lc.id_lote_abate");

// A row means the animal document already has a slaughter record on that date.
const QString RegistroDia
    = QStringLiteral("SELECT 1 FROM VANTO_PEC.REGISTRO_ABATE R WHERE R.DATA_ABATE = :DATA AND R.ID_DIA = :ID_DIA");

// The lot's special values are what the screen holds: the origin's
// spellings, or the defaults when the origin has none.
const QString RegistroBrinco
    = QStringLiteral("SELECT 1 FROM VANTO_PEC.REGISTRO_ABATE R\n"
                     " WHERE R.DATA_ABATE = :DATA AND R.ID_LOTE_ABATE = :ID_LOTE_ABATE AND R.NUMERO_BRINCO = :BRINCO\n"
                     "   AND R.NUMERO_BRINCO NOT IN (:NR, :SB, :SB_EX)");

// Pre-slaughter findings of an animal document. Those of its transit document come first, when
// that document is disqualified, then its own, when it is disqualified. Each group is ordered by
// history id, and only reasons the named destination disqualifies by are kept.
const QString PreAbate = QStringLiteral(
    "SELECT X.MOTIVO, X.RESULTADO_CLASSIFICACAO, M.DESCRICAO FROM (\n"
    "  SELECT HG.MOTIVO_DESCLASSIFICACAO MOTIVO, HG.RESULTADO_CLASSIFICACAO, 1 ORIGEM, HG.ID_HISTORICO_ANOMALIA_GTA "
    "ID\n"
    "    FROM VANTO_PEC.HISTORICO_ANOMALIA_GTA HG\n"
    "    JOIN VANTO_PEC.GTA G ON G.ID_GTA = HG.ID_GTA\n"
    "    JOIN VANTO_PEC.DIA D ON D.ID_GTA = G.ID_GTA\n"
    "   WHERE D.ID_DIA = :ID_DIA AND G.DESCLASSIFICADO = 1\n"
    "  UNION ALL\n"
    "  SELECT HD.MOTIVO_DESCLASSIFICACAO, HD.RESULTADO_CLASSIFICACAO, 2, HD.ID_HISTORICO_ANOMALIA_DIA\n"
    "    FROM VANTO_PEC.HISTORICO_ANOMALIA_DIA HD\n"
    "    JOIN VANTO_PEC.DIA D ON D.ID_DIA = HD.ID_DIA\n"
    "   WHERE D.ID_DIA = :ID_DIA AND D.DESCLASSIFICADO = 1\n"
    ") X\n"
    "  JOIN VANTO_PEC.MOTIVO_DESCLASSIFICACAO M ON M.SIGLA = X.MOTIVO\n"
    " WHERE EXISTS (SELECT 1 FROM VANTO_PEC.DESTINO_ABATE_MOTIVO DM\n"
    "                 JOIN VANTO_PEC.DESTINO_ABATE DA ON DA.ID_DESTINO_ABATE = DM.ID_DESTINO_ABATE\n"
    "                WHERE DA.SIGLA = :SIGLA_DESTINO AND DM.MOTIVO_DESCLASSIFICACAO = X.MOTIVO\n"
    "                  AND DM.DESCLASSIFICA = 1)\n"
    " ORDER BY X.ORIGEM, X.ID");

// Corral readings of the lot for a document matched by its whole number or by six characters
// starting at the tenth, newest reading first.
const QString LeituraCurral
    = QStringLiteral("SELECT RC.SEXO, I.CODIGO_IDADE, RC.ID_RACA FROM VANTO_PEC.REGISTRO_CURRAL RC\n"
                     "  JOIN VANTO_PEC.DIA D ON D.ID_DIA = RC.ID_DIA\n"
                     "  LEFT JOIN VANTO_PEC.IDADE I ON I.ID_IDADE = RC.ID_IDADE\n"
                     " WHERE RC.ID_LOTE_ABATE = :ID_LOTE_ABATE\n"
                     "   AND (D.NUMERO_DIA = :BRINCO OR SUBSTR(D.NUMERO_DIA, 10, 6) = :BRINCO)\n"
                     " ORDER BY RC.ID_REGISTRO_CURRAL DESC");

// A row means the RFID tag is already on a record of this lot.
const QString TagRfid = QStringLiteral(
    "SELECT 1 FROM VANTO_PEC.REGISTRO_ABATE R WHERE R.ID_LOTE_ABATE = :ID_LOTE_ABATE AND R.TAG_RFID = :TAG_RFID");

// Always one row: the lot's record count for the sex, 0 when there are none.
const QString RegistrosSexo = QStringLiteral(
    "SELECT COUNT(*) QTDE FROM VANTO_PEC.REGISTRO_ABATE R WHERE R.ID_LOTE_ABATE = :ID_LOTE_ABATE AND R.SEXO = :SEXO");

// The breed's slaughter line, or else the default line with the lowest id; null when the breed has
// no line and no line is the default.
const QString LinhaAbate
    = QStringLiteral("SELECT COALESCE((SELECT R.ID_LINHA_ABATE FROM VANTO_PEC.RACA R WHERE R.ID_RACA = :ID_RACA),\n"
                     "                (SELECT L.ID_LINHA_ABATE FROM VANTO_PEC.LINHA_ABATE L WHERE L.PADRAO = 1\n"
                     "                  ORDER BY L.ID_LINHA_ABATE LIMIT 1)) ID_LINHA_ABATE");

// Prefixes a backslash to each backslash, percent sign and underscore so the text matches
// literally in a pattern with ESCAPE '\'. For example, 12_3% becomes 12\_3\%, and empty text gives
// empty text.
QString escapaLike(const QString& texto)
{
    QString r;
    for (const QChar c : texto) {
        // Escaping the backslash keeps a literal backslash in the text from being read as an
        // escape of the character after it.
        if (c == QChar('\\') || c == QChar('%') || c == QChar('_'))
            r += QChar('\\');
        r += c;
    }
    return r;
}

} // namespace pistagem::stations::pontocontrole1::sql
