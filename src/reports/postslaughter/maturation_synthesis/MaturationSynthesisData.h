#pragma once
// The rows of the maturation synthesis for one request: the habilitations
// and chambers of the day, and every lot's counts read once; each main row
// then shows its own lots (lotsOf) from the rows already read.
#include "platform/report/FilteredRows.h"
#include "reports/common/ReportSql.h"

#include <QDate>
#include <optional>

namespace pistagem::db {
class Connection;
}

namespace pistagem::reports::maturation_synthesis {

struct Request {
    int line = 0; // ID_LINHA_PRODUCAO
    QDate date; // slaughter date
    int filtrarProcedencia = 0; // key 3 holds the chosen habilitations
};

class MaturationSynthesisData {
public:
    MaturationSynthesisData();

    ReportQuery Q_Relatorio;
    ReportQuery Q_RelatorioDetalhe;

    void open(db::Connection& connection, const Request& request);
    // The lots of one habilitation in one chamber.
    report::RowSource& lotsOf(const QVariant& idDestinoAbate, const QVariant& idCamara);

private:
    std::optional<report::FilteredRows> lots_;
};

} // namespace pistagem::reports::maturation_synthesis
