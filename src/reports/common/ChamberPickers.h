#pragma once
// The multi-value filters the reports of the chilling-chamber openings
// share, with their pickers: habilitations ("Habilitação", origins of type
// 'P'), the lots of the date of the line's company ("Lote") and the chilling
// chambers of that company with an opening on the date ("Câmara"). Each
// picker leaves out the values already in its key; the key, the date and the
// company are bound, never written into the statement.
#include "reports/common/FilterPanel.h"

#include <QDate>

namespace pistagem::reports {

// The values a picker binds: the slaughter date and the line's company.
using PickerParams = std::function<QVariantMap()>;
PickerParams datePickerParams(const DateFilter* date, const LineLookup* line);

// edtDestinos, b_pesquisaDestino, lblDestinos ("<Todas>").
MemoOptions habilitationMemo(int key);
// edtHabilitacao, btnHabiitacao, lblHabilitacao: one habilitation by its id
// (0, "<Todas>": all), searched among every origin after a row 0 "< Todos >";
// an unknown id: "Habilitação não encontrada!" in an error box, and 0.
CodeOptions habilitationCode();
// edtLote, btnLote, txtLote.
MemoOptions lotMemo(int key, PickerParams params, const QString& allText = QStringLiteral("<Todos>"));
// edtCamara, btnCamara, txtCamara ("<Todas>"); the picker's own key when
// it is not the filter's, and whether it offers active chambers only.
MemoOptions chamberMemo(int key, PickerParams params, int pickerKey = 0, bool activeOnly = false);

// The lot search needs the slaughter date: without one the user is warned
// and false returned.
bool slaughterDateGiven(QWidget* form, const QDate& date,
    const QString& message = QStringLiteral("Atenção! Informe a Data do Abate antes de informar o Lote."));

} // namespace pistagem::reports
