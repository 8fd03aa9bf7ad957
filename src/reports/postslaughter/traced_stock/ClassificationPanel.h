#pragma once
// The filters of the classification and quality reports (R105, R106): the
// line ("Linha Produção", no "all" row), the slaughter day ("Data do
// Abate", the local date), the slaughter classification ("Classificação
// Abate", by its code) and the carcass quality ("Qualidade Carcaça"), each
// code with its search (F3), its description looked up on exit and "<Todas>"
// for 0.
#include "reports/common/FilterPanel.h"

namespace pistagem::reports::traced_stock {

struct ClassificationPanel {
    LineLookup* DBLookupComboBoxLinha = nullptr;
    DateFilter* cxDateEditDataAbate = nullptr;
    CodeFilter* edtClassificacao = nullptr;
    CodeFilter* edtQualidade = nullptr;

    // The form's filters, made under its tool bar.
    static ClassificationPanel make(FilterPanel* filters);
    // The line, the day, the classification's code and the quality's id.
    QVariantMap values() const;
};

} // namespace pistagem::reports::traced_stock
