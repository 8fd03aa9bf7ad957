/*
 * Builds the filter rows both pre-shipment controls share and reads them back as statement values.
 * preShipmentFilters adds the company, date, destination and order rows to a panel. The form then
 * fills the destination list with carregaDestinos, checks it with exigeDestino before a request,
 * and binds parametros to its statements.
 */
#include "reports/postslaughter/expedition/PreShipmentFilters.h"

#include "platform/base/Error.h"
#include "platform/db/Query.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/TNumEdit.h"
#include "shell/TGlobal_Library.h"

#include <QLabel>

namespace pistagem::reports::expedition {

PreShipmentFilters preShipmentFilters(FilterPanel* panel, const QString& dateCaption, bool groupedOrder)
{
    PreShipmentFilters f;
    f.empresa = panel->companyLookup({ .name = QStringLiteral("DBLookupComboBoxEmpresa"),
        .caption = QStringLiteral("Empresa"),
        .style = CompanyStyle::TwoDigitsInParentheses,
        .todas = false });
    f.data = panel->dateEdit(QStringLiteral("cxDateEditData"), dateCaption);
    f.destino = new QComboBox(panel);
    f.destino->setObjectName(QStringLiteral("DBLookupComboBox1"));
    f.destino->setMinimumWidth(260);
    panel->addRow(QStringLiteral("Destino"), f.destino);
    f.pedido = new ui::TNumEdit(panel);
    f.pedido->setObjectName(QStringLiteral("EditPedido"));
    f.pedido->setDecimals(0);
    // groupedOrder changes only how the order number is shown, never the value bound.
    f.pedido->setShowSeparator(groupedOrder);
    // 0 is the starting value and means every order of the day, since the statements test
    // ":SEQUENCIAL_PEDIDO = 0".
    f.pedido->setValue(0);
    f.todos = new QLabel(QStringLiteral("<Todos>"), panel);
    f.todos->setObjectName(QStringLiteral("lbPedido"));
    panel->addRow(QStringLiteral("Pedido"), f.pedido, nullptr, f.todos);
    return f;
}

int PreShipmentFilters::destinoEscolhido() const
{
    // With nothing selected the index is -1 and the result is 0, the same value the statements
    // take as any destination, which is why exigeDestino rejects it.
    return destino->currentIndex() < 0 ? 0 : destino->currentData().toInt();
}

void PreShipmentFilters::carregaDestinos(FixedSql sql) const
{
    db::Query q(&shell::mainConnection());
    q.setSql(sql.text());
    q.open();
    // Signals are blocked so clearing and refilling the list fires no index-change handlers.
    const QSignalBlocker block(destino);
    destino->clear();
    for (; !q.eof(); q.next())
        destino->addItem(q.field(1).asString(), int(q.field(0).asInteger()));
    // No preselection, so the user must pick a destination before exigeDestino lets a request
    // through.
    destino->setCurrentIndex(-1);
}

void PreShipmentFilters::exigeDestino(QWidget* form) const
{
    if (destinoEscolhido() != 0)
        return;
    ui::Prompter::warning(form, QStringLiteral("ATENÇÃO! Informe o Destino. Por favor verifique."));
    destino->setFocus();
    // Abort ends the request after the warning, so openData binds and opens nothing.
    throw Abort();
}

QVariantMap PreShipmentFilters::parametros() const
{
    return { { QStringLiteral("CODIGO_EMPRESA"), empresa->company() },
        { QStringLiteral("DATA"), QVariant(data->date()) }, { QStringLiteral("ID_DESTINO_ABATE"), destinoEscolhido() },
        { QStringLiteral("SEQUENCIAL_PEDIDO"), qRound64(pedido->Value()) } };
}

} // namespace pistagem::reports::expedition
