/*
 * Supplies the shipped-quarters form's family and habilitation code filters, and turns a chosen
 * family into its reference.
 */
#include "reports/postslaughter/shipped_quarters/ShippedQuartersFilters.h"

#include "common/U_VANTO7.h"
#include "reports/common/ChamberPickers.h"

namespace pistagem::reports::shipped_quarters {

CodeOptions familiaOptions()
{
    // The picker's first row is code 0 '<Todas>', always active, and ORDER BY 1 keeps it ahead of
    // the families, which are only those of reference 1, 2 or 3.
    return { .name = QStringLiteral("edtFamilia"),
        .caption = QStringLiteral("Família"),
        .buttonName = QStringLiteral("btnFamília"),
        .labelName = QStringLiteral("lblFamilia"),
        .allText = QStringLiteral("<Todas>"),
        .pickerSql = "SELECT 0 \"Código\", '<Todas>' \"Descrição\", 1 \"ativo\"\n"
                     "UNION ALL\n"
                     "SELECT F.CODIGO_FAMILIA, F.DESCRICAO, F.ATIVO\n"
                     "  FROM VANTO_PCP.FAMILIA F\n"
                     " WHERE F.REFERENCIA_PISTAGEM IN (1, 2, 3)\n"
                     " ORDER BY 1",
        .lookupSql = "SELECT DESCRICAO FROM VANTO_PCP.FAMILIA WHERE CODIGO_FAMILIA = :CODIGO",
        .notFoundMessage = QStringLiteral("Família de Rendimento não encontrada no Sistema!") };
}

CodeOptions habilitacaoOptions()
{
    return habilitationCode();
}

int referenciaFamilia(qint64 familia)
{
    // Code 0 means every family and needs no lookup; a family not found, or one without a
    // reference, also yields 0.
    if (familia == 0)
        return 0;
    const QVariant ref = common::BuscaValorCampo(QStringLiteral("vanto_pcp.familia"),
        QStringLiteral("referencia_pistagem"), QStringLiteral("codigo_familia"), familia);
    return ref.isNull() ? 0 : ref.toInt();
}

} // namespace pistagem::reports::shipped_quarters
