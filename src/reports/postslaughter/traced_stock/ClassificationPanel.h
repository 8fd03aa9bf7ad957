#pragma once
// The filters of the classification and quality reports (R105, R106, R107): the
// line ("Linha Produção", no "all" row), the slaughter day ("Data do
// Abate", the local date), the slaughter classification ("Classificação
// Abate", by its code) and the carcass quality ("Qualidade Carcaça"), each
// code with its search (F3), its description looked up on exit and "<Todas>"
// for 0. The occurrence analysis adds the occurrence's type and place.
#include "reports/common/FilterPanel.h"

namespace pistagem::reports::traced_stock {

struct ClassificationPanel {
    LineLookup* DBLookupComboBoxLinha = nullptr;
    DateFilter* cxDateEditDataAbate = nullptr;
    CodeFilter* edtClassificacao = nullptr;
    CodeFilter* edtQualidade = nullptr;
    CodeFilter* edtTipoOcorrencia = nullptr; // only with the occurrences
    CodeFilter* edtLocalOcorrencia = nullptr;

    // The form's filters, made under its tool bar.
    static ClassificationPanel make(FilterPanel* filters);
    // "Tipo Ocorrência" and "Local Ocorrência" under the others.
    void addOccurrences(FilterPanel* filters);
    // Every code's search (button and F3) in the report search dialog, one
    // value chosen, instead of the word search (the occurrence analysis).
    void useReportSearch();
    // The line, the day, the classification's code and the quality's id
    // (and the occurrence's type and place when the panel has them).
    QVariantMap values() const;
};

} // namespace pistagem::reports::traced_stock
