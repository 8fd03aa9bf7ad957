#include "reports/postslaughter/traced_stock/ClassificationPanel.h"

namespace pistagem::reports::traced_stock {

ClassificationPanel ClassificationPanel::make(FilterPanel* f)
{
    ClassificationPanel p;
    p.DBLookupComboBoxLinha = f->lineLookup({});
    p.cxDateEditDataAbate = f->dateEdit(QStringLiteral("cxDateEditDataAbate"), QStringLiteral("Data do Abate"));
    p.edtClassificacao = f->codeEdit({ .name = QStringLiteral("edtClassificacao"),
        .caption = QStringLiteral("Classificação Abate"),
        .buttonName = QStringLiteral("btnClassificacao"),
        .labelName = QStringLiteral("lblClassificacao"),
        .allText = QStringLiteral("<Todas>"),
        .pickerSql = "SELECT LA.CODIGO_LINHA_ABATE \"Código\", LA.DESCRICAO \"Descrição\"\n"
                     "  FROM VANTO_PEC.LINHA_ABATE LA\n"
                     " ORDER BY LA.DESCRICAO",
        .lookupSql = "SELECT DESCRICAO FROM VANTO_PEC.LINHA_ABATE WHERE CODIGO_LINHA_ABATE = :CODIGO",
        .notFoundMessage = QStringLiteral("Classificação Abate não cadastrada no Sistema!") });
    p.edtQualidade = f->codeEdit({ .name = QStringLiteral("edtQualidade"),
        .caption = QStringLiteral("Qualidade Carcaça"),
        .buttonName = QStringLiteral("btnQualidade"),
        .labelName = QStringLiteral("lblQualidade"),
        .allText = QStringLiteral("<Todas>"),
        .pickerSql = "SELECT QC.ID_QUALIDADE_CARCACA \"Código\", QC.DESCRICAO \"Descrição\"\n"
                     "  FROM VANTO_PEC.QUALIDADE_CARCACA QC\n"
                     " ORDER BY QC.DESCRICAO",
        .lookupSql = "SELECT DESCRICAO FROM VANTO_PEC.QUALIDADE_CARCACA WHERE ID_QUALIDADE_CARCACA = :CODIGO",
        .notFoundMessage = QStringLiteral("Qualidade Carcaça não cadastrada no Sistema!") });
    return p;
}

QVariantMap ClassificationPanel::values() const
{
    return { { QStringLiteral("ID_LINHA_PRODUCAO"), DBLookupComboBoxLinha->lineId() },
        { QStringLiteral("DATA_ABATE"), QVariant(cxDateEditDataAbate->date()) },
        { QStringLiteral("CODIGO_LINHA_ABATE"), edtClassificacao->value() },
        { QStringLiteral("ID_QUALIDADE_CARCACA"), edtQualidade->value() } };
}

} // namespace pistagem::reports::traced_stock
