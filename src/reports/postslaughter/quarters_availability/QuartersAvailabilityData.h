#pragma once
// The rows of the quarters' availability for one request.
//
// The master, the lines, the summary and the legend are each read once,
// whatever the number of chambers; each chamber page then takes its lines
// and its lots from the rows already read (linesOf, lotsOf): a chamber's
// lots are those of its own lines.
#include "reports/common/ReportSql.h"
#include "reports/postslaughter/chamber_map/ChamberSplit.h"

#include <QDate>

namespace pistagem::db {
class Connection;
}

namespace pistagem::reports::quarters_availability {

struct Request {
    int line = 0; // ID_LINHA_PRODUCAO
    QDate date; // slaughter date
    QDate base; // the quarters on hand at the end of this date
    int filtrarProcedencia = 0; // key 3 holds the chosen habilitations
    int filtrarTipoPeca = 0; // key 6 holds the chosen piece types
};

class QuartersAvailabilityData {
public:
    QuartersAvailabilityData();

    ReportQuery Q_Relatorio;
    ReportQuery Q_Classificado;
    ReportQuery Q_Resumo;
    ReportQuery Q_Legenda;

    // Every statement, the legend's key 5 from the summary's habilitations
    // between the summary and the legend.
    void open(db::Connection& connection, const Request& request);

    report::MemoryRows& linesOf(const QVariant& idCamara) { return chambers_.linesOf(idCamara); }
    report::MemoryRows& lotsOf(const QVariant& idCamara) { return chambers_.lotsOf(idCamara); }

private:
    chamber_map::ChamberSplit chambers_;
};

} // namespace pistagem::reports::quarters_availability
