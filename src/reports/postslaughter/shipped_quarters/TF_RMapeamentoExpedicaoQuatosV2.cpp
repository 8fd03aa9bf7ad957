/*
 * Shows the simplest shipped-quarters map: the line and the slaughter date are its only filters.
 * They are bound to a single report statement, and the map is laid out with a destination column
 * and without legend, code or family grouping.
 */
#include "reports/postslaughter/shipped_quarters/TF_RMapeamentoExpedicaoQuatosV2.h"

#include "reports/postslaughter/shipped_quarters/EarlyShippedQuartersSql.h"
#include "shell/TGlobal_Library.h"

namespace pistagem::reports {

PISTAGEM_FORM_ENTRY(RMapeamentoExpedicaoQuatosV2)

using namespace shipped_quarters;

// Both statement slots of the data get the same V2 report text, and only Q_Relatorio is registered
// and bound.
TF_RMapeamentoExpedicaoQuatosV2::TF_RMapeamentoExpedicaoQuatosV2(QWidget* owner)
    : ReportForm(owner)
    , dados(sql::kV2Relatorio, sql::kV2Relatorio)
{
    setObjectName(QStringLiteral("F_RMapeamentoExpedicaoQuatosV2"));
    setWindowTitle(QStringLiteral("Mapeamento Expedição Quartos"));
    emissionDate = EmissionDate::Always;
    registerQuery(dados.Q_Relatorio);
    FilterPanel* f = filters();
    DBLookupComboBoxLinha = f->lineLookup({});
    cxDateEditDataAbate = f->dateEdit(QStringLiteral("cxDateEditDataAbate"), QStringLiteral("Data do Abate"));
}

void TF_RMapeamentoExpedicaoQuatosV2::openData()
{
    // Only the line id and the date are bound; no family, habilitation or shipping list narrows
    // this query.
    dados.Q_Relatorio.bind({ { QStringLiteral("ID_LINHA_PRODUCAO"), DBLookupComboBoxLinha->lineId() },
        { QStringLiteral("DATA_ABATE"), QVariant(cxDateEditDataAbate->date()) } });
    // no message without rows: an empty map is shown
    dados.open(shell::mainConnection(), false);
}

void TF_RMapeamentoExpedicaoQuatosV2::buildReport(report::Report& r)
{
    // The variable column here is DESTINO, captioned 'Destino', where the third form shows the
    // classification status instead.
    layout_ = buildLayout(r, *this, dados,
        { .echoes = { lineEcho(DBLookupComboBoxLinha), dateEcho(cxDateEditDataAbate) },
            .line = [this] { return DBLookupComboBoxLinha->lineId(); },
            .quebraPedido = [] { return true; },
            .legenda = [] { return false; },
            .observacao = {} },
        { .columns = earlyColumns(false, masks::weight, QStringLiteral("Destino"), QStringLiteral("DESTINO")),
            .runTimeColumns = false,
            .observacao = false,
            .code = QString(),
            .emissionByFlag = false,
            .familyGroup = false,
            .legend = false });
}

} // namespace pistagem::reports
