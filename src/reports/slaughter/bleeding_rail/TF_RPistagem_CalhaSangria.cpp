/*
 * Sets up the R03 bleeding-rail list on the shared family form. It fixes seven columns and a
 * version whose conforming and non-conforming fragments split rows on whether
 * RESULTADO_CLASSIFICACAO is 'NE', and it pairs them with the kCalhaSangria statement. The public
 * constructor fills in that version, while the protected one accepts any version, so a subclass
 * keeps the same statement and columns under its own names.
 */
#include "reports/slaughter/bleeding_rail/TF_RPistagem_CalhaSangria.h"

#include "reports/slaughter/bleeding_rail/CalhaSangriaFamilySql.h"

namespace pistagem::reports {

PISTAGEM_FORM_ENTRY(RPistagem_CalhaSangria)

using bleeding_rail::CalhaSangriaVersion;

// Static so the constructor can call it while building its version, before the object exists. The
// first six widths (11.9 to 27.5) match the first six column places of
// TF_RPistagem_CalhaSangriaV6, and Motivo stretches over whatever width is left.
QList<Column> TF_RPistagem_CalhaSangria::columns()
{
    return {
        { .caption = QStringLiteral("Seq."),
            .field = QStringLiteral("SEQUENCIA_COLUNA"),
            .width = 11.9,
            .align = Qt::AlignHCenter },
        { .caption = QStringLiteral("Número do Brinco"),
            .field = QStringLiteral("BRINCO"),
            .width = 31.2,
            .align = Qt::AlignHCenter },
        { .caption = QStringLiteral("SISBOV"),
            .field = QStringLiteral("DIA"),
            .width = 34.9,
            .align = Qt::AlignHCenter },
        { .caption = QStringLiteral("Idade"),
            .field = QStringLiteral("SITUACAO_IDADE"),
            .width = 33.1,
            .align = Qt::AlignHCenter },
        { .caption = QStringLiteral("Sexo"),
            .field = QStringLiteral("SITUACAO_SEXO"),
            .width = 28.8,
            .align = Qt::AlignHCenter },
        { .caption = QStringLiteral("Raça"),
            .field = QStringLiteral("SITUACAO_RACA"),
            .width = 27.5,
            .align = Qt::AlignHCenter },
        { .caption = QStringLiteral("Motivo"),
            .field = QStringLiteral("ANOMALIAS"),
            .align = Qt::AlignHCenter,
            .stretch = true },
    };
}

// Both fragments begin with AND, so they are appended to a condition already in the statement.
// Rows with 'NE' count as non-conforming and any other result counts as conforming.
TF_RPistagem_CalhaSangria::TF_RPistagem_CalhaSangria(QWidget* owner)
    : TF_RPistagem_CalhaSangria({ .formName = QStringLiteral("F_RPistagem_CalhaSangria"),
                                    .caption = QStringLiteral("Relatório de Calha de Sangria"),
                                    .title = QStringLiteral("Relatório de Calha de Sangria"),
                                    .code = QStringLiteral("R03"),
                                    .conforme = " AND R.RESULTADO_CLASSIFICACAO <> 'NE'",
                                    .naoConforme = " AND R.RESULTADO_CLASSIFICACAO = 'NE'",
                                    .columns = columns() },
        owner)
{
}

TF_RPistagem_CalhaSangria::TF_RPistagem_CalhaSangria(const CalhaSangriaVersion& version, QWidget* owner)
    : CalhaSangriaFamilyForm(version, bleeding_rail::sql::kCalhaSangria, owner)
{
}

void TF_RPistagem_CalhaSangria::completeSql()
{
    CalhaSangriaFamilyForm::completeSql();
    // TF_RPistagem_CalhaSangriaClassificacao calls the family form's completeSql directly, so for
    // that subclass this MEDULA call is never made.
    relatorio().setBlocks({ QStringLiteral("MEDULA") }, false);
}

} // namespace pistagem::reports
