/*
 * Extends the R03 list into R21 with a three-way spinal-cord filter. The filter's index becomes
 * the APTA and INAPTA statement parameters and the header echo. An empty result is refused with a
 * warning, and the summary adds counts of fit, unfit and all animals. The version reuses R03's
 * title and columns but turns the logo off.
 */
#include "reports/slaughter/bleeding_rail/TF_RPistagem_CalhaSangriaClassificacao.h"

#include "platform/ui/Prompter.h"

namespace pistagem::reports {

PISTAGEM_FORM_ENTRY(RPistagem_CalhaSangriaClassificacao)

TF_RPistagem_CalhaSangriaClassificacao::TF_RPistagem_CalhaSangriaClassificacao(QWidget* owner)
    : TF_RPistagem_CalhaSangria({ .formName = QStringLiteral("F_RPistagem_CalhaSangriaClassificacao"),
                                    .caption = QStringLiteral("R21 - Relatório de Medulas Aptas e Inaptas"),
                                    .title = QStringLiteral("Relatório de Calha de Sangria"),
                                    .code = QStringLiteral("R21"),
                                    .conforme = " AND R.RESULTADO_CLASSIFICACAO <> 'NE'",
                                    .naoConforme = " AND R.RESULTADO_CLASSIFICACAO = 'NE'",
                                    .columns = columns(),
                                    .logo = false },
        owner)
{
    // Index 0 is Apta, 1 is Inapta and 2 is Todas. filterValues and echoes read these positions,
    // so reordering the options changes both.
    rgClassificacaoMedula
        = filters()->situation(QStringLiteral("rgClassificacaoMedula"), QStringLiteral("Classificação Medula"),
            { QStringLiteral("Apta"), QStringLiteral("Inapta"), QStringLiteral("Todas") });
}

void TF_RPistagem_CalhaSangriaClassificacao::FormShow(QObject* sender)
{
    TF_RPistagem_CalhaSangria::FormShow(sender);
    // Each showing resets the choice to Apta, after the base form's own showing has run.
    rgClassificacaoMedula->setItemIndex(0);
}

void TF_RPistagem_CalhaSangriaClassificacao::completeSql()
{
    // Skips TF_RPistagem_CalhaSangria::completeSql, so its MEDULA block call is not made for this
    // report.
    CalhaSangriaFamilyForm::completeSql();
}

QVariantMap TF_RPistagem_CalhaSangriaClassificacao::filterValues() const
{
    QVariantMap v = TF_RPistagem_CalhaSangria::filterValues();
    const int i = rgClassificacaoMedula->itemIndex();
    v.insert(QStringLiteral("APTA"), i == 1 ? QStringLiteral("I") : QStringLiteral("A"));
    v.insert(QStringLiteral("INAPTA"), i == 0 ? QStringLiteral("A") : QStringLiteral("I"));
    return v;
}

QList<FilterEcho> TF_RPistagem_CalhaSangriaClassificacao::echoes() const
{
    QList<FilterEcho> e = TF_RPistagem_CalhaSangria::echoes();
    e << FilterEcho { .caption = QStringLiteral("Classificação Medula:"), .text = [this] {
                         const int i = rgClassificacaoMedula->itemIndex();
                         // Todas echoes '< Todas >' instead of the filter's own header text.
                         return i == 2 ? QStringLiteral("< Todas >") : rgClassificacaoMedula->headerText();
                     } };
    return e;
}

bool TF_RPistagem_CalhaSangriaClassificacao::checkData()
{
    // A result with no rows shows the warning and returns false.
    if (relatorio().rows().rowCount() > 0)
        return true;
    ui::Prompter::warning(this, QStringLiteral("Não Existe Dados para Impressão!"));
    return false;
}

void TF_RPistagem_CalhaSangriaClassificacao::buildSummary(report::Band& s, double width)
{
    TF_RPistagem_CalhaSangria::buildSummary(s, width);
    // After the base summary, the three counts sit at left 150, 190 and 230, each 40 apart.
    overallCount(s, QStringLiteral("Aptas"), QStringLiteral("TOTAL_APTOS"), 150, 2, 15);
    overallCount(s, QStringLiteral("Inaptas"), QStringLiteral("TOTAL_INAPTOS"), 190, 2, 15);
    overallCount(s, QStringLiteral("Total"), QStringLiteral("TOTAL_CLASSIFICACOES"), 230, 2, 15);
}

} // namespace pistagem::reports
