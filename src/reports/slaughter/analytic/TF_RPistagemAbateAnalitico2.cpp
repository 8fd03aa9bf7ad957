/*
 * Builds the second analytic report by passing AnalyticOldForm a fixed configuration with
 * completos set. The age column reads DESCRICAO_IDADE. PESO prints right-aligned through the
 * "#,##0.00" mask, and PESO and CLAS are named as the alert fields. "Motivo" is the only column
 * marked to stretch.
 */
#include "reports/slaughter/analytic/TF_RPistagemAbateAnalitico2.h"

namespace pistagem::reports {

PISTAGEM_FORM_ENTRY(RPistagemAbateAnalitico2)

TF_RPistagemAbateAnalitico2::TF_RPistagemAbateAnalitico2(QWidget* owner)
    : AnalyticOldForm(owner,
        { .objectName = QStringLiteral("F_RPistagemAbateAnalitico2"),
            .completos = true,
            .columns = { centered("Sequência", "SEQUENCIA_COLUNA", 18), centered("Número do Brinco", "BRINCO", 38),
                centered("SISBOV", "DIA", 35), centered("Idade", "DESCRICAO_IDADE", 30), centered("Sexo", "SEXO", 18),
                centered("Raça", "RACA", 25),
                { .caption = QStringLiteral("Peso"),
                    .field = QStringLiteral("PESO"),
                    .width = 22,
                    .mask = QStringLiteral("#,##0.00"),
                    .align = Qt::AlignRight },
                centered("Clas.", "CLAS", 14),
                { .caption = QStringLiteral("Motivo"), .field = QStringLiteral("ANOMALIAS"), .stretch = true } },
            .alertFields = { QStringLiteral("PESO"), QStringLiteral("CLAS") } })
{
}

} // namespace pistagem::reports
