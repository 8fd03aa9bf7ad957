#pragma once
// The traced stock (R06), A4 portrait: a line's slaughter day per
// habilitation (each on its page): the line's traced animals, the
// habilitation's, those disqualified at slaughter and by pH and those left
// habilitated for export, then the stock lists of the habilitation, split
// into classified and disqualified halves when asked and with or without
// the halves held in sequestration chambers.
//
// Each version is a row of its differences (TracedStockVersion): the
// newest judges each half and takes the record's final habilitation; the
// first judges the whole record and takes its lot's destination; version 2
// chooses the destination in a combo, prints no code, kinds or
// sequestration choice, and lists only what is in stock.
#include "reports/common/FilterPanel.h"
#include "reports/common/ReportForm.h"
#include "reports/common/ReportSql.h"
#include "reports/postslaughter/traced_stock/StockLists.h"

class QCheckBox;

namespace pistagem::reports::traced_stock {

struct TracedStockVersion {
    QString caption;
    QString code = QStringLiteral("R06"); // empty: none
    QString maker = QStringLiteral("MELQUIOR Software");
    int modoGrupo = 2; // the habilitation: 2 the record's final one, 3 its lot's, 4 its lot's (any)
    int modoTipo = 1; // the kinds: 1 per half, 2 per record
    bool porMeia = true; // each half in the chamber of its own address
    bool version2 = false;
};

class TracedStockForm : public ReportForm {
    Q_OBJECT
public:
    TracedStockForm(QWidget* owner, const TracedStockVersion& version);

    void FormShow(QObject* sender) override;

protected:
    void openData() override;
    void buildReport(report::Report& report) override;

private:
    qint64 habilitacao() const;
    QString procedencia() const;

    LineLookup* DBLookupComboBoxLinha = nullptr;
    DateFilter* cxDateEditDataAbate = nullptr;
    CodeFilter* edtHabilitacao = nullptr; // not in version 2
    QCheckBox* cbQuebraClassificadasDesclassificadas = nullptr;
    QCheckBox* cbCamarasSequestro = nullptr;
    QComboBox* CB_MercadoDestino = nullptr; // version 2

    TracedStockVersion version_;
    ReportQuery Q_Relatorio;
    StockLists listas_;
};

} // namespace pistagem::reports::traced_stock
