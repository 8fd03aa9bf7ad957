/*
 * Holds the SQL text of every statement the final classification station runs, as named constants
 * plus two builders whose text changes with whether the day's slaughter sequence is counted per
 * company. The station binds the named parameters before opening each one. The two statements used
 * after a save cross join the record with a two-row set, so they return one row per band or per
 * carcass half. NVL and LEFT JOINs let optional parameters, layouts, species, weighings and
 * destinations come back as nulls instead of dropping the record's row.
 */
#include "stations/classificacaofinal/SqlClassificacaoFinal.h"

namespace pistagem::stations::classificacaofinal::sql {

// Selects a badge's records of one slaughter day and company that are still open for the band
// asked: 'A' needs CLASSIFICADO unset, 'B' needs CLASSIFICADO_BANDA_B unset, and 'AB' needs both
// unset; a null flag counts as 0. ID_DESTINO_ABATE prefers the record's PROCEDENCIA_FINAL over the
// lot's destination, while each chronology limit prefers the lot's destination row (D) and falls
// back to the record's (DR). Rows come in slaughter-sequence order, so the first row is the lowest
// sequence.
const QString Registro = QStringLiteral(
    "SELECT /*PRG# 7415*/ R.ID_REGISTRO_ABATE, R.ID_LOTE_ABATE, L.NUMERO_LOTE, L.SEQUENCIA, R.SEQUENCIA_ABATE,"
    " R.DATA_ABATE, R.CRACHA, R.ID_ESPECIE, R.ID_TIPIFICACAO, R.ID_QUALIDADE, R.CLASSIFICADO,"
    " R.ID_TIPIFICACAO_CARCACA, R.SEQUENCIA_CLASSIFICACAO, R.ID_ENDERECO_ALMOXARIFADO, R.ID_CARCACA_PESAGEM,"
    " R.ID_IDADE, R.ID_NOMENCLATURA_ABATE, E.DESCRICAO DESCRICAO_ESPECIE, R.ID_RACA, R.USUARIO_CLASSIFICACAO,"
    " R.NUMERO_BRINCO, R.MOTIVO_DESCLASSIFICACAO, R.ID_DIA, R.CLASSIFICADO_DIF, R.CLASSIFICADO_DIF_BANDA_B,"
    " R.ULTIMO_PONTO_ATUALIZADO, NVL(R.PROCEDENCIA_FINAL, L.ID_DESTINO_ABATE) ID_DESTINO_ABATE,"
    " NVL(D.EXIGENCIA_CRONOLOGIA, DR.EXIGENCIA_CRONOLOGIA) EXIGENCIA_CRONOLOGIA,"
    " NVL(D.MES_MININO_CRONOLOGIA, DR.MES_MININO_CRONOLOGIA) MES_MININO_CRONOLOGIA,"
    " NVL(D.MES_MAXIMO_CRONOLOGIA, DR.MES_MAXIMO_CRONOLOGIA) MES_MAXIMO_CRONOLOGIA,"
    " NVL(D.MOTIVO_DESCLASS_CRONOLOGIA, DR.MOTIVO_DESCLASS_CRONOLOGIA) MOTIVO_DESCLASS_CRONOLOGIA,"
    " R.USUARIO_CLASS_BANDA_B, R.DATA_CLASS_BANDA_B, R.CLASSIFICADO_BANDA_B, R.ULTIMA_BANDA_CLASSIFICADA,"
    " R.ID_TIPIFICACAO_B, R.ID_QUALIDADE_B, R.ID_CLASSIFICACAO_AUTO, R.ID_CLASSIFICACAO_AUTO_B,"
    " R.PROCEDENCIA_CLASSFINAL, R.PROCEDENCIA_CLASSFINAL_B, R.ID_ENDERECO_ALMOXARIFADO_B, R.SEXO"
    " FROM VANTO_PEC.REGISTRO_ABATE R"
    " JOIN VANTO_PEC.LOTE_ABATE L ON R.ID_LOTE_ABATE = L.ID_LOTE_ABATE"
    " LEFT JOIN VANTO_PEC.ESPECIE_GADO E ON R.ID_ESPECIE = E.ID_ESPECIE_GADO"
    " LEFT JOIN VANTO_PEC.DESTINO_ABATE DR ON R.PROCEDENCIA_FINAL = DR.ID_DESTINO_ABATE"
    " LEFT JOIN VANTO_PEC.DESTINO_ABATE D ON L.ID_DESTINO_ABATE = D.ID_DESTINO_ABATE"
    " WHERE R.DATA_ABATE = :DATA_ABATE AND R.CRACHA = :CRACHA AND R.CODIGO_EMPRESA = :CODIGO_EMPRESA"
    " AND ((:BANDA = 'A' AND NVL(R.CLASSIFICADO, 0) = 0) OR (:BANDA = 'B' AND NVL(R.CLASSIFICADO_BANDA_B, 0) = 0)"
    " OR (:BANDA = 'AB' AND NVL(R.CLASSIFICADO, 0) = 0 AND NVL(R.CLASSIFICADO_BANDA_B, 0) = 0))"
    " ORDER BY R.SEQUENCIA_ABATE");

// One row per company. :EMPRESA goes through TO_NUMBER, so a company bound as text still matches.
// QUANTIDADE_ETIQUETAS becomes 1 and TOLERANCIA_MES becomes 0 when unset. The layout, the API
// integration and the default quality are LEFT JOINed, so a parameter row without them still
// returns, with null descriptions.
const QString Parametros = QStringLiteral(
    "SELECT P.LAYOUT_ETIQUETA_CLASSIFICACAO, NVL(P.QUANTIDADE_ETIQUETAS, 1) QUANTIDADE_ETIQUETAS,"
    " L.ATIVO LAYOUT_ATIVO, P.UTILIZA_ETIQUETAS_SIMULTANEAS, P.IMPRIMIR_P1_TRASEIRO, P.IMPRIMIR_P1_DIANTEIRO,"
    " P.IMPRIMIR_P1_PONTA_AGULHA, P.IMPRIMIR_P2_TRASEIRO, P.IMPRIMIR_P2_DIANTEIRO, P.IMPRIMIR_P2_PONTA_AGULHA,"
    " P.UTILIZA_END_CLASS_FINAL, P.INFORMA_GENERO_PRIMEIRO_PONTO, P.CONFIRMAR_GENERO_CLAS_FINAL,"
    " P.MODO_CLASSIFICACAO_FINAL, P.SOLICITA_SENHA_CLASS_FINAL, P.MANTER_FOCO_CLASS_FINAL,"
    " P.INFORMAR_IDADE_CLASSIF_FINAL, P.MODO_DESCLASSIFICACAO_PISTAGEM, NVL(P.TOLERANCIA_MES, 0) TOLERANCIA_MES,"
    " P.UTILIZA_TOLERANCIA_DESCL_IDADE, P.PONTO_DESCLASS_CRONOLOGIA, P.LOCAL_IMP_ETQ_PISTAGEM,"
    " P.UTILIZA_APONTAMENTO_OCORRENCIA, P.UTILIZA_DESCLASSIFICACAO_BANDA, P.VALIDA_DESTINO_CAMARA,"
    " P.VALIDA_CLASSIF_FINAL_BANDA, P.UTILIZA_CLASS_AUTO_CARCACA, P.ID_API_CLASS_AUTO_CARCACA,"
    " I.NOME DESC_API_CLASS_AUTO_CARCACA, P.ID_QUALIDADE_CARCACA_IA, QM3.DESCRICAO DESCR_QUAL_PADRAO_CARCACA,"
    " P.METODO_IDENTIFICA_ANIMAL_ABATE, P.ABATE_GENERO_NAO_NEGOCIADO"
    " FROM VANTO_PEC.PARAMETROS P"
    " LEFT JOIN VANTO_VEN.LAYOUT_EXP L ON P.LAYOUT_ETIQUETA_CLASSIFICACAO = L.ID_LAYOUT_EXP"
    " LEFT JOIN VANTO_MAT.INTEGRACAO_API I ON P.ID_API_CLASS_AUTO_CARCACA = I.ID_INTEGRACAO_API"
    " LEFT JOIN VANTO_PEC.QUALIDADE_CARCACA QM3 ON P.ID_QUALIDADE_CARCACA_IA = QM3.ID_QUALIDADE_CARCACA"
    " WHERE P.CODIGO_EMPRESA = TO_NUMBER(:EMPRESA)");

// Reads the storage-plan flag of the production line behind any company record slaughtered in the
// ten days up to :data_abate, going through lot and purchase order. The two :codigo_empresa uses
// take one binding. limit 1 keeps one unordered row, and no row at all means no such record in
// that window.
const QString LinhaProducao
    = QStringLiteral("select lp.utiliza_plano_armazenagem from vanto_pec.registro_abate r"
                     " join vanto_pec.lote_abate l on l.id_lote_abate = r.id_lote_abate"
                     " join vanto_pec.ordem_compra_gado o on o.id_ordem_compra_gado = l.id_ordem_compra_gado"
                     " join vanto_pcp.linha_producao lp on lp.id_linha_producao = o.id_linha_producao"
                     " where r.codigo_empresa = :codigo_empresa and r.data_abate >= :data_abate - 10"
                     " and lp.codigo_empresa = :codigo_empresa limit 1");

// Gives a row only when the integration entry with this fixed name exists; the station checks
// nothing but whether the result is empty.
const QString TestaMetodo
    = QStringLiteral("select id_integracao_api from vanto_mat.integracao_api where nome = 'ECOTRACE'");

// Builds the query for the badge of the highest slaughter sequence of the day that has both a
// classification date and a user. The sequence suffix is stripped from the badge text. The
// :classificado_dif filter (null counted as 0) applies to the outer row only, not to the inner
// MAX.
QString ultimoCracha(bool porEmpresa)
{
    // The company filter is added separately to the outer query (alias R) and the inner one (alias
    // R1). Without porEmpresa neither refers to :CODIGO_EMPRESA, so the caller binds it only in
    // the per-company case.
    const QString e = porEmpresa ? QStringLiteral(" AND R.CODIGO_EMPRESA = :CODIGO_EMPRESA") : QString();
    const QString e1 = porEmpresa ? QStringLiteral(" AND R1.CODIGO_EMPRESA = :CODIGO_EMPRESA") : QString();
    // Example: badge '120/45' on a record with SEQUENCIA_ABATE 45 has '/45' removed and yields
    // '120'.
    return QStringLiteral("SELECT /*PRG# 7415*/ REPLACE(R.CRACHA,concat('/', R.SEQUENCIA_ABATE),'') ULTIMO_CRACHA"
                          " FROM VANTO_PEC.REGISTRO_ABATE R WHERE R.DATA_ABATE = :DATA_ABATE"
                          " and nvl(r.classificado_dif,0) = :classificado_dif")
        + e
        + QStringLiteral(" AND R.SEQUENCIA_ABATE = (SELECT MAX(R1.SEQUENCIA_ABATE) FROM VANTO_PEC.REGISTRO_ABATE R1"
                         " WHERE R1.DATA_ABATE = :DATA_ABATE")
        + e1 + QStringLiteral(" AND R1.DATA_CLASSIFICACAO IS NOT NULL AND R1.USUARIO_CLASSIFICACAO IS NOT NULL)");
}

// Builds the query for the codes of the classified record with the highest slaughter sequence on
// the effective day. The effective day is today when any record was classified today, otherwise
// yesterday; with porEmpresa both the day test and the record search are limited to the company.
QString ultimasClassificacoes(bool porEmpresa)
{
    // Returns the company condition for an alias prefix that already carries its dot, or empty
    // text when not per company; c("r1.") gives " and r1.codigo_empresa = :codigo_empresa".
    const auto c = [porEmpresa](const char* alias) {
        return porEmpresa ? QStringLiteral(" and %1codigo_empresa = :codigo_empresa").arg(QLatin1String(alias))
                          : QString();
    };
    // today when something was classified today, else yesterday
    const QString dia = QStringLiteral("(case (select count(1) from vanto_pec.registro_abate c1 where"
                                       " c1.data_abate = current_date and c1.classificado = 1")
        + c("c1.") + QStringLiteral(") when 0 then current_date - 1 else current_date end)");
    // Makes the same day expression for the subquery under alias c2. The first replace turns 'c1.'
    // into 'c2.', and the second renames the table alias itself, which has no dot after it.
    const QString dia2 = QString(dia)
                             .replace(QStringLiteral("c1."), QStringLiteral("c2."))
                             .replace(QStringLiteral("registro_abate c1"), QStringLiteral("registro_abate c2"));
    // limit 1 keeps a single row even when two records share the top sequence.
    return QStringLiteral("select r.id_especie, r.id_tipificacao_carcaca, r.id_tipificacao, r.id_qualidade,"
                          " r.id_idade, r.id_lote_abate from vanto_pec.registro_abate r where r.classificado = 1"
                          " and r.data_abate = ")
        + dia + c("r.")
        + QStringLiteral(" and r.sequencia_abate = (select max(r1.sequencia_abate) from vanto_pec.registro_abate r1"
                         " where r1.classificado = 1 and r1.data_abate = ")
        + dia2 + c("r1.") + QStringLiteral(") limit 1");
}

// Active species ordered by description. When :confirmar_genero_clas_final is 1, only those of
// :sexo are kept. With :abate_genero_nao_negociado = 1, any species whose gender is in the gender
// table passes, provided the lot has a purchase order. Otherwise, including a null flag, only the
// species on the lot's purchase-order items pass.
const QString Especies
    = QStringLiteral("select e.id_especie_gado, e.descricao, e.sexo, e.id_genero from vanto_pec.especie_gado e"
                     " where e.ativo = 1 and ((:confirmar_genero_clas_final = 0) or"
                     " ((:confirmar_genero_clas_final = 1) and (e.sexo = :sexo))) and ("
                     " (:abate_genero_nao_negociado = 1 and e.id_genero in (select g.id_genero from vanto_pec.genero g)"
                     "  and exists (select 1 from vanto_pec.lote_abate l join vanto_pec.ordem_compra_gado o"
                     "  on o.id_ordem_compra_gado = l.id_ordem_compra_gado where l.id_lote_abate = :id_lote_abate))"
                     " or (nvl(:abate_genero_nao_negociado, 0) <> 1 and e.id_especie_gado in (select i.id_especie_gado"
                     "  from vanto_pec.item_ordem_compra_gado i join vanto_pec.lote_abate l"
                     "  on l.id_ordem_compra_gado = i.id_ordem_compra_gado where l.id_lote_abate = :id_lote_abate)))"
                     " order by e.descricao");

// Lists every age when the gender has no rows in genero_idade, and only the linked ages when it
// has some. Ordering by starting month and then id keeps equal starts in a fixed order.
const QString Idades = QStringLiteral(
    "select i.id_idade, i.descricao, i.meses_inicio, i.meses_fim from vanto_pec.idade i"
    " where not exists (select 1 from vanto_pec.genero_idade gi where gi.id_genero = :id_genero)"
    " or i.id_idade in (select gi.id_idade from vanto_pec.genero_idade gi where gi.id_genero = :id_genero)"
    " order by i.meses_inicio, i.id_idade");

const QString Tipificacoes = QStringLiteral("SELECT /*PRG# 7415*/ ID_TIPIFICACAO_GADO, DESCRICAO, DESCONTO, SIGLA"
                                            " FROM VANTO_PEC.TIPIFICACAO_GADO WHERE ATIVO = 1");
const QString TipificacoesCarcaca = QStringLiteral(
    "SELECT /*PRG# 7415*/ ID_TIPIFICACAO_CARCACA, DESCRICAO FROM VANTO_PEC.TIPIFICACAO_CARCACA WHERE ATIVO = 1");
// Not filtered by ATIVO, unlike the typification lists. ID_CLASSIFICACAO is included because the
// automatic quality can be located through that column.
const QString Qualidades
    = QStringLiteral("SELECT ID_QUALIDADE_CARCACA, DESCRICAO, ID_CLASSIFICACAO FROM VANTO_PEC.QUALIDADE_CARCACA");

// One band's classification of a classified record. Band 2 carries band
// B's own quality, typification and destination where it has them.
const QString ClassificacaoServico = QStringLiteral(
    "SELECT CASE WHEN b.nr_banda = 2 THEN NVL(r.id_qualidade_b, r.id_qualidade) ELSE r.id_qualidade END"
    " id_acabamento,\n"
    "       r.id_tipificacao_carcaca id_conformacao,\n"
    "       CASE WHEN EXISTS (SELECT 1 FROM vanto_pec.registro_abate_ocorrencia o"
    " WHERE o.id_registro_abate = r.id_registro_abate"
    " AND CASE WHEN o.banda = 'B' THEN 2 ELSE 1 END = b.nr_banda) THEN 1 ELSE 0 END id_contusao,\n"
    "       r.data_abate,\n"
    "       CASE WHEN b.nr_banda = 2 THEN NVL(r.id_tipificacao_b, r.id_tipificacao) ELSE r.id_tipificacao END"
    " id_destino_abate,\n"
    "       CASE WHEN b.nr_banda = 2 THEN NVL(r.procedencia_classfinal_b, r.procedencia_classfinal)"
    " ELSE r.procedencia_classfinal END id_destino_mercado,\n"
    "       CASE WHEN r.sexo = 'F' THEN 'F' WHEN UPPER(eg.descricao) LIKE '%INT%' THEN 'MI' ELSE 'MC' END"
    " st_genero_animal,\n"
    "       NVL(pr.cnpj_propriedade, fornecedor.cpf_cnpj) st_forn_cpf_cnpj,\n"
    "       la.sequencia id_escala_abate,\n"
    "       oc.codigo_empresa id_empresa_abate,\n"
    "       NVL(pr.inscricao_produtor, fornecedor.rg_inscricao) st_forn_ie,\n"
    "       0 id_status_integracao,\n"
    "       b.nr_banda,\n"
    "       r.id_idade id_maturidade,\n"
    "       concat(oc.id_ordem_compra_gado, '-', la.sequencia) nr_lote_abate,\n"
    "       r.id_raca,\n"
    "       r.sequencia_abate nr_sequencial,\n"
    "       (SELECT MIN(r2.sequencia_abate) FROM vanto_pec.registro_abate r2"
    " WHERE r2.id_lote_abate = :id_lote_abate_2 AND r2.classificado = 1)"
    " + (SELECT SUM(c.quantidade) FROM vanto_pec.lote_abate_curral c WHERE c.id_lote_abate = :id_lote_abate_2)"
    " - 1 nr_sequencial_final,\n"
    "       r.numero_brinco st_sisbov,\n"
    "       r.tag_rfid st_chip,\n"
    "       r.id_registro_abate,\n"
    "       r.id_lote_abate,\n"
    "       CASE WHEN :dif = 1 THEN 'S' ELSE 'N' END in_dif,\n"
    "       CASE WHEN :dif = 1 THEN -1 WHEN b.nr_banda = 1 THEN cp.peso1 ELSE cp.peso2 END peso,\n"
    "       concat('R', LPAD(r.id_registro_abate::text, 13, '0')) cod_barra_ind\n"
    "  FROM vanto_pec.registro_abate r\n"
    " CROSS JOIN (SELECT 1 nr_banda UNION ALL SELECT 2) b\n"
    "  JOIN vanto_pec.lote_abate la ON la.id_lote_abate = r.id_lote_abate\n"
    "  JOIN vanto_pec.ordem_compra_gado oc ON oc.id_ordem_compra_gado = la.id_ordem_compra_gado\n"
    "  LEFT JOIN vanto_pec.propriedade_rural pr ON pr.id_propriedade_rural = oc.id_propriedade_rural\n"
    "  LEFT JOIN vanto_ven.entidade fornecedor ON fornecedor.id_entidade = oc.id_entidade_proprietario\n"
    "  LEFT JOIN vanto_pec.especie_gado eg ON eg.id_especie_gado = r.id_especie\n"
    "  LEFT JOIN vanto_pec.carcaca_pesagem cp ON cp.id_carcaca_pesagem = r.id_carcaca_pesagem\n"
    " WHERE r.id_lote_abate = :id_lote_abate_1 AND r.id_registro_abate = :ID_REGISTRO_ABATE\n"
    "   AND b.nr_banda = :banda\n"
    "   AND (r.classificado = 1 OR (b.nr_banda = 2 AND r.classificado_banda_b = 1))");

// Returns two rows per record, carcass half 1 before 2, each with that half's weight (peso1 or
// peso2). Without a weighing row the LEFT JOIN leaves the weight null. The lot key joins the
// purchase order id and the lot sequence with '-', so order 812 with sequence 3 gives '812-3'.
const QString PesoResgateServico
    = QStringLiteral("SELECT r.sequencia_abate sequencia, la.numero_lote, b.carcaca, r.data_abate,"
                     " CASE WHEN b.carcaca = 1 THEN cp.peso1 ELSE cp.peso2 END peso, r.id_registro_abate,"
                     " concat(oc.id_ordem_compra_gado, '-', la.sequencia) id_lote_ecotrace\n"
                     "  FROM vanto_pec.registro_abate r\n"
                     " CROSS JOIN (SELECT 1 carcaca UNION ALL SELECT 2) b\n"
                     "  JOIN vanto_pec.lote_abate la ON la.id_lote_abate = r.id_lote_abate\n"
                     "  JOIN vanto_pec.ordem_compra_gado oc ON oc.id_ordem_compra_gado = la.id_ordem_compra_gado\n"
                     "  LEFT JOIN vanto_pec.carcaca_pesagem cp ON cp.id_carcaca_pesagem = r.id_carcaca_pesagem\n"
                     " WHERE r.id_lote_abate = :id_lote_abate AND r.id_registro_abate = :ID_REGISTRO_ABATE\n"
                     " ORDER BY b.carcaca");

} // namespace pistagem::stations::classificacaofinal::sql
