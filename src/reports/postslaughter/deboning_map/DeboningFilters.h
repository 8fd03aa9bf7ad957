#pragma once
// The filter panel the deboning reports share (the deboned-quarters map and
// the deboning entry report): the line (slaughter and deboning lines), the
// family and habilitation codes, the slaughter dates and the deboning period
// behind check boxes, the production-order memo (temporary key 1) and the
// sequestration box; with the values their statements take and the texts
// their page headers echo.
#include "reports/common/FilterPanel.h"

#include <QObject>
#include <QVariantMap>

class QCheckBox;
class QDateTimeEdit;

namespace pistagem::reports::deboning_map {

struct DeboningFilterOptions {
    // The deboning period: moments (date and time) or whole days.
    bool deboningMoments = true;
    // The order search lists only the chosen line's orders.
    bool ordersOfLine = false;
};

class DeboningFilters : public QObject {
    Q_OBJECT
public:
    DeboningFilters(ReportForm* form, const DeboningFilterOptions& options);

    // The show defaults: the deboning period at the server's moment (or
    // day), the family and habilitation labels, the order memo's label.
    void show();
    // The deboning period in order; else the message, the focus on its
    // first edit and false.
    bool checkPeriod();
    // The chosen family's quarter type, read at each request (0: every
    // type; a family not found reads as 0 too).
    int referenciaPistagem() const;
    // The memo's orders joined by ", ", or "<Todas>".
    QString listaOPFiltro() const;
    // Every value both statements of a deboning report take.
    QVariantMap values(int referencia) const;
    // The deboning period as the header prints it (empty when off).
    QString deboningText(const QString& separator) const;
    QString slaughterText(const QString& separator) const;

    LineLookup* DBLookupComboBoxLinha = nullptr;
    CodeFilter* edtFamilia = nullptr;
    CodeFilter* edtHabilitacao = nullptr;
    DateRangeFilter* cbFiltrarDataAbate = nullptr;
    QCheckBox* cbFiltrarDataDesossa = nullptr;
    QDateTimeEdit* cxDateEditDataDesossaInicial = nullptr;
    QDateTimeEdit* cxDateEditDataDesossaFinal = nullptr;
    MemoFilter* edtOrdemProducao = nullptr;
    QCheckBox* cbCamarasSequestro = nullptr;

private:
    void cbFiltrarDataDesossaClick();

    ReportForm* form_;
    DeboningFilterOptions options_;
};

} // namespace pistagem::reports::deboning_map
