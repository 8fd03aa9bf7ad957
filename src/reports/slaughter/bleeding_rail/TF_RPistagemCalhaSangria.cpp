/*
 * Sets up the bleeding-rail list on the family form, splitting conforming from not conforming by
 * RESULTADO_CLASSIFICACAO 'NE'. It adds the situation choice as a filter value and as a header
 * echo. After the base opens its data, it counts the listed rows per destination into resumo_.
 * Finally it colours each row's situation and appends the summary table under the base summary.
 * openData must run before buildSummary's table prints, since that table reads resumo_.
 */
#include "reports/slaughter/bleeding_rail/TF_RPistagemCalhaSangria.h"

#include "reports/common/ReportHelpers.h"
#include "reports/slaughter/bleeding_rail/CalhaSangriaFamilySql.h"
#include "reports/slaughter/bleeding_rail/CalhaSangriaSummary.h"

namespace pistagem::reports {

PISTAGEM_FORM_ENTRY(RPistagemCalhaSangria)

namespace {
// Compared exactly with the row's SITUACAO text; any other text prints black.
const QString kNaoConformeCalha = QStringLiteral("Não Conforme");
}

TF_RPistagemCalhaSangria::TF_RPistagemCalhaSangria(QWidget* owner)
    : CalhaSangriaFamilyForm(
        { .formName = QStringLiteral("F_RPistagemCalhaSangria"),
            .caption = QStringLiteral("Relatório de Calha de Sangria"),
            .title = QStringLiteral("Relatório de Calha de Sangria"),
            .code = QStringLiteral("R03"),
            .lot = false,
            .destinations = bleeding_rail::DestinationMemo::None,
            .conforme = " AND R.RESULTADO_CLASSIFICACAO <> 'NE'",
            .naoConforme = " AND R.RESULTADO_CLASSIFICACAO = 'NE'",
            .columns = {
                { .caption = QStringLiteral("Sequência"), .field = QStringLiteral("SEQUENCIA_COLUNA"), .width = 16,
                    .align = Qt::AlignHCenter },
                { .caption = QStringLiteral("Número do Brinco"), .field = QStringLiteral("BRINCO"), .width = 31,
                    .align = Qt::AlignHCenter },
                { .caption = QStringLiteral("SISBOV"), .field = QStringLiteral("DIA"), .width = 33,
                    .align = Qt::AlignHCenter },
                { .caption = QStringLiteral("Idade"), .field = QStringLiteral("SITUACAO_IDADE"), .width = 26,
                    .align = Qt::AlignHCenter },
                { .caption = QStringLiteral("Sexo"), .field = QStringLiteral("SITUACAO_SEXO"), .width = 26,
                    .align = Qt::AlignHCenter },
                { .caption = QStringLiteral("Raça"), .field = QStringLiteral("SITUACAO_RACA"), .width = 26,
                    .align = Qt::AlignHCenter },
                { .caption = QStringLiteral("Situação"), .field = QStringLiteral("SITUACAO"), .width = 26,
                    .align = Qt::AlignHCenter },
                { .caption = QStringLiteral("Motivo"), .field = QStringLiteral("ANOMALIAS"),
                    .align = Qt::AlignHCenter, .stretch = true },
            },
            .maker = QStringLiteral("Vanto - Sistemas Corporativos"),
            .pageCaption = QStringLiteral("Pag.:"),
            .emissionByFlag = true },
        bleeding_rail::sql::kCalhaSangria8894, owner)
{
}

QVariantMap TF_RPistagemCalhaSangria::filterValues() const
{
    QVariantMap v = CalhaSangriaFamilyForm::filterValues();
    // The selector's item index, not its text, goes to the query as SITUACAO.
    v.insert(QStringLiteral("SITUACAO"), situation()->itemIndex());
    return v;
}

QList<FilterEcho> TF_RPistagemCalhaSangria::echoes() const
{
    QList<FilterEcho> e = CalhaSangriaFamilyForm::echoes();
    // The lambda is read when the echo prints, so it shows the selection at print time.
    e << FilterEcho { .caption = QStringLiteral("Situação:"), .text = [this] { return situation()->headerText(); } };
    return e;
}

void TF_RPistagemCalhaSangria::openData()
{
    // The base fills the list rows first; the summary reads them.
    CalhaSangriaFamilyForm::openData();
    // the animals listed, per lot destination
    bleeding_rail::summaryByDestination(
        relatorio().rows(), QStringLiteral("DESTINO"), resumo_, QStringLiteral("TOTAL_ABATIDO"));
}

void TF_RPistagemCalhaSangria::buildBody(report::Report& r, double headerBottom)
{
    CalhaSangriaFamilyForm::buildBody(r, headerBottom);
    // the situation in red when "Não Conforme", black otherwise
    auto previous = std::move(r.detail.beforePrint);
    r.detail.beforePrint = [previous](report::PrintContext& c) {
        if (previous)
            previous(c);
        // Needs the detSITUACAO element that the base's column table creates.
        c.element(QStringLiteral("detSITUACAO")).color
            = c.value(QStringLiteral("SITUACAO")).toString() == kNaoConformeCalha ? QColor(Qt::red) : QColor(Qt::black);
    };
}

void TF_RPistagemCalhaSangria::buildSummary(report::Band& s, double width)
{
    CalhaSangriaFamilyForm::buildSummary(s, width);
    // Placed at y 9, below whatever the base summary puts above it.
    bleeding_rail::summaryTable(s, 9, resumo_, QStringLiteral("Total Abatido"), QStringLiteral("TOTAL_ABATIDO"));
}

} // namespace pistagem::reports
