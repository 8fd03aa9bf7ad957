#pragma once
// The first versions of the daily monitoring: per habilitation of the lots'
// own destination, a row per lot of the day's orders with its animals, its
// documents ("Total SISBOV"), its animals not conforming before slaughter
// ("NC") and the traced rest ("Total Habili."). The family's filters and
// frame; rows and groups of their own, each version a row of its
// differences (DailyMonitoringOldVersion).
#include "reports/slaughter/daily_monitoring/DailyMonitoringForm.h"

namespace pistagem::reports::daily_monitoring {

struct DailyMonitoringOldVersion {
    int gtaLength = 500;
    bool byPriority = true; // destinations by priority, then class (else by class)
    bool orderDocuments = false; // "Total SISBOV": every document of the order's transit documents
    bool sanitaryInNc = true; // "NC" adds the lot's sanitary slaughter
    bool splitNc = false; // "Qtde" and "Motivo" in place of one "Qtde - Motivo"
    bool legend = true; // "Legenda:" with the day's reasons
    bool emissionByFlag = true;
    QString maker = QStringLiteral("MELQUIOR Software");
};

class DailyMonitoringOldForm : public DailyMonitoringForm {
    Q_OBJECT
public:
    DailyMonitoringOldForm(const DailyMonitoringOldVersion& versao, QWidget* owner);

protected:
    void openData() override;
    void buildGroups(report::Report& report, double headerBottom) override;

private:
    DailyMonitoringOldVersion antiga_;
};

} // namespace pistagem::reports::daily_monitoring
