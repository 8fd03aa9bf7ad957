/*
 * Builds the first analytic report by passing AnalyticOldForm a fixed configuration: the object
 * name, the regraEx and destinoNoLote flags, and the printed columns. The "SISBOV" caption reads
 * the DIA field, and "Motivo" is the only column marked to stretch.
 */
#include "reports/slaughter/analytic/TF_RPistagemAbateAnalitico.h"

namespace pistagem::reports {

PISTAGEM_FORM_ENTRY(RPistagemAbateAnalitico)

TF_RPistagemAbateAnalitico::TF_RPistagemAbateAnalitico(QWidget* owner)
    : AnalyticOldForm(owner,
        { .objectName = QStringLiteral("F_RPistagemAbateAnalitico"),
            .regraEx = true,
            .columns = { centered("Sequência", "SEQUENCIA_COLUNA", 18), centered("Situação", "SITUACAO", 25),
                centered("Número do Brinco", "BRINCO", 38), centered("SISBOV", "DIA", 35),
                centered("Idade", "SITUACAO_IDADE", 25), centered("Sexo", "SITUACAO_SEXO", 25),
                centered("Raça", "SITUACAO_RACA", 25),
                { .caption = QStringLiteral("Motivo"), .field = QStringLiteral("ANOMALIAS"), .stretch = true } },
            .destinoNoLote = true })
{
}

} // namespace pistagem::reports
