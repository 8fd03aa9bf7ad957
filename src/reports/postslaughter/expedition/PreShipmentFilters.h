#pragma once
// The filters both pre-shipment controls share: the company, the billing
// (or shipping) date, the export destination and the order (0: every order
// of the day).
#include "reports/common/FilterPanel.h"

class QLabel;

namespace pistagem::ui {
class TNumEdit;
}

namespace pistagem::reports::expedition {

struct PreShipmentFilters {
    CompanyLookup* empresa = nullptr;
    DateFilter* data = nullptr;
    QComboBox* destino = nullptr;
    ui::TNumEdit* pedido = nullptr;
    QLabel* todos = nullptr;

    // The destination chosen (0: none).
    int destinoEscolhido() const;
    // Nothing is chosen at show; the list read again.
    void carregaDestinos(FixedSql sql) const;
    // A request needs a destination: without one it tells the user, focuses
    // the list and abandons silently.
    void exigeDestino(QWidget* form) const;
    // The four values every statement of the report binds.
    QVariantMap parametros() const;
};

// dateCaption: "Data Faturamento" or "Data Expedição"; groupedOrder: the
// order shown with its thousands grouped (",0").
PreShipmentFilters preShipmentFilters(FilterPanel* panel, const QString& dateCaption, bool groupedOrder);

} // namespace pistagem::reports::expedition
