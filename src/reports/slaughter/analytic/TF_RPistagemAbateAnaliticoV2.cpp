/*
 * Builds version 2 of the analytic report by passing AnalyticOldForm a fixed configuration. The
 * ear-tag column reads BRINCO_DIA and the reason column reads DESC_MOTIVO. The legend and the
 * per-origin summary are switched off, and EmissionDate::Always is set, where other forms can tie
 * the emission date to the line's company.
 */
#include "reports/slaughter/analytic/TF_RPistagemAbateAnaliticoV2.h"

namespace pistagem::reports {

PISTAGEM_FORM_ENTRY(RPistagemAbateAnaliticoV2)

TF_RPistagemAbateAnaliticoV2::TF_RPistagemAbateAnaliticoV2(QWidget* owner)
    : AnalyticOldForm(owner,
        { .objectName = QStringLiteral("F_RPistagemAbateAnaliticoV2"),
            .columns = { centered("Seq.", "SEQUENCIA_COLUNA", 14), centered("Número do Brinco", "BRINCO_DIA", 38),
                centered("SISBOV", "DIA", 35), centered("Idade", "DESCRICAO_IDADE", 30),
                centered("Cronologia", "SITUACAO_IDADE", 25), centered("Sexo", "SITUACAO_SEXO", 25),
                centered("Raça", "SITUACAO_RACA", 25), centered("Situação", "SITUACAO", 25),
                { .caption = QStringLiteral("Motivo"), .field = QStringLiteral("DESC_MOTIVO"), .stretch = true } },
            .legenda = false,
            .resumoPorProcedencia = false,
            .emission = EmissionDate::Always })
{
}

} // namespace pistagem::reports
