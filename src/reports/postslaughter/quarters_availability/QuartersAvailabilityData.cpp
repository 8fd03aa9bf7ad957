/*
 * Opens the four R120 statements on one connection in a fixed order. It opens the master, then the
 * lines, which are split per chamber, then the summary. The summary's distinct siglas are written
 * to temporary key 5 before the legend opens, because the legend reads its siglas from that key.
 */
#include "reports/postslaughter/quarters_availability/QuartersAvailabilityData.h"

#include "reports/common/TemporaryKeys.h"
#include "reports/postslaughter/quarters_availability/QuartersAvailabilitySql.h"

namespace pistagem::reports::quarters_availability {

QuartersAvailabilityData::QuartersAvailabilityData()
    : Q_Relatorio(QStringLiteral("Q_Relatorio"), sql::kMestre)
    , Q_Classificado(QStringLiteral("Q_Classificado"), sql::kDetalhe)
    , Q_Resumo(QStringLiteral("Q_Resumo"), sql::kResumo)
    , Q_Legenda(QStringLiteral("Q_Legenda"), sql::kLegenda)
{
}

void QuartersAvailabilityData::open(db::Connection& connection, const Request& request)
{
    // The legend takes only the connection; its statement has no parameters.
    const auto queries = { &Q_Relatorio, &Q_Classificado, &Q_Resumo, &Q_Legenda };
    for (ReportQuery* q : queries)
        q->setConnection(&connection);
    ReportQuery::bind({ &Q_Relatorio, &Q_Classificado, &Q_Resumo },
        { { QStringLiteral("ID_LINHA_PRODUCAO"), request.line },
            { QStringLiteral("DATA_ABATE"), QVariant(request.date) },
            { QStringLiteral("DIA_SEGUINTE_BASE"), QVariant(request.base.addDays(1)) },
            { QStringLiteral("FILTRARPROCEDENCIA"), request.filtrarProcedencia },
            { QStringLiteral("FILTRAR_TIPO_PECA"), request.filtrarTipoPeca } });
    Q_Relatorio.open();
    chambers_.split(Q_Classificado.open());
    report::MemoryRows& resumo = Q_Resumo.open();
    QStringList siglas;
    for (resumo.first(); !resumo.eof(); resumo.next())
        siglas << resumo.value(QStringLiteral("SIGLA")).toString();
    // Rewinds the summary so its sub-report starts at the first row.
    resumo.first();
    // The summary has one row per chamber, half and status for each sigla, so duplicates are
    // dropped before writing the key.
    siglas.removeDuplicates();
    writeKey(connection, 5, siglas, KeyColumn::Caracter);
    Q_Legenda.open();
}

} // namespace pistagem::reports::quarters_availability
