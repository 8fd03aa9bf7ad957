#pragma once
// "R210 - Relatório Recall Unificado": for a range of slaughter dates, what
// became of each lot (or each animal) up to a production base date: heads
// and carcasses slaughtered, halves not yet quartered, quarters produced,
// deboned and shipped, and the quarters left; per date, lot and species.
#include "reports/common/FilterPanel.h"
#include "reports/common/ReportForm.h"
#include "shell/FormEntry.h"

#include <optional>

class QLabel;
class QToolButton;

namespace pistagem::ui {
class TNumEdit;
}

namespace pistagem::reports {

class TF_RPistagemRecallAbate : public ReportForm {
    Q_OBJECT
public:
    explicit TF_RPistagemRecallAbate(QWidget* owner = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void writeKeys() override;
    void openData() override;
    void buildReport(report::Report& report) override;

private:
    void btnLoteClick();
    void btnSequenciaClick();
    void edtLoteExit();
    void edtSequenciaExit();
    void edtDataFinalExit();
    // The picker's values: the company, the three dates, the lot and the
    // sequence as they stand in the filters.
    QVariantMap pickerParams() const;
    // The row of the lot (or lot and sequence) statement whose column has
    // the value; nothing when none has.
    std::optional<QVariantMap> findRow(bool sequences, const QString& column, qint64 value);
    // A date edit shows blank (its minimum) when no date was given.
    static bool blank(const DateFilter* date);
    void require(bool ok, QWidget* field, const QString& message);

    CompanyLookup* comboEmpresa = nullptr;
    DateFilter* edtDataInicial = nullptr;
    DateFilter* edtDataFinal = nullptr;
    DateFilter* edtDataBase = nullptr;
    ui::TNumEdit* edtLote = nullptr;
    QToolButton* btnLote = nullptr;
    QLabel* lblLote = nullptr;
    ui::TNumEdit* edtSequencia = nullptr;
    QToolButton* btnSequencia = nullptr;
    QLabel* lblSequencia = nullptr;
    SituationFilter* rgAgrupamento = nullptr;

    ReportQuery Q_Relatorio;

    QString empresaTexto_;
    QString loteTexto_;
    QString sequenciaTexto_;
};

PISTAGEM_DECLARE_FORM(RPistagemRecallAbate);

} // namespace pistagem::reports
