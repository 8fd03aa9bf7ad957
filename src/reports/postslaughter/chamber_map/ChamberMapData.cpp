/*
 * Reads every row set of one chamber-map request into memory so that the pages can be printed from
 * them. The constructor fixes each statement's text, with three of them chosen by the DataVersion.
 * open binds one shared filter map to all six statements. It then reads them in an order where the
 * summary rows come first, the legend keys derived from them are written next, and the legend
 * statements run only after that.
 */
#include "reports/postslaughter/chamber_map/ChamberMapData.h"

#include "reports/common/TemporaryKeys.h"
#include "reports/postslaughter/chamber_map/ChamberMapSql.h"

namespace pistagem::reports::chamber_map {

DataVersion DataVersion::newest()
{
    // conformePara and resumoPorCodigos keep their defaults here: true and false.
    return { .detalhe = sql::kDetalhe, .resumo = sql::kResumo, .legendaHabilitacoes = sql::kLegendaHabilitacoes };
}

ChamberMapData::ChamberMapData(const DataVersion& version)
    : Q_Relatorio(QStringLiteral("Q_Relatorio"), sql::kMestre)
    , Q_Classificado(QStringLiteral("Q_Classificado"), version.detalhe)
    , Q_Resumo(QStringLiteral("Q_Resumo"), version.resumo)
    , Q_Legenda(QStringLiteral("Q_Legenda"), version.legendaHabilitacoes)
    , Q_LegendaAnomallias(QStringLiteral("Q_LegendaAnomallias"), sql::kLegendaAnomalias)
    , Q_ConformePara(QStringLiteral("Q_ConformePara"), sql::kLegendaConformePara)
    , version_(version)
{
}

bool ChamberMapData::open(db::Connection& connection, const Request& request)
{
    const QVariantMap params { { QStringLiteral("ID_LINHA_PRODUCAO"), request.line },
        { QStringLiteral("DATA_ABATE"), QVariant(request.date) },
        { QStringLiteral("FILTRARPROCEDENCIA"), request.filtrarProcedencia },
        { QStringLiteral("FILTRARLOTE"), request.filtrarLote } };
    const auto queries
        = { &Q_Relatorio, &Q_Classificado, &Q_Resumo, &Q_Legenda, &Q_LegendaAnomallias, &Q_ConformePara };
    for (ReportQuery* q : queries)
        q->setConnection(&connection);
    // Only a summary-by-codes version restores Q_Resumo here, so the placeholder starts from the
    // design text on each request; with no codes chosen, the placeholder stays unfilled and
    // CODIGOS_CAMARA is never set.
    if (version_.resumoPorCodigos) {
        // a fixed condition whatever the codes: they go as one bound array
        Q_Resumo.restore();
        if (!request.codigosCamara.isEmpty()) {
            Q_Resumo.replace(QStringLiteral("/*FILTRO_ID_CAMARAS*/"), sql::kFiltroCodigosCamara);
            Q_Resumo.param(QStringLiteral("CODIGOS_CAMARA")).setValue(request.codigosCamara);
        }
    }
    ReportQuery::bind(queries, params);
    porCamara_.clear();
    header_.clear();
    report::MemoryRows& mestre = Q_Relatorio.open();
    if (mestre.rowCount() == 0)
        return false;
    mestre.first();
    // Names are stored upper-cased and header() upper-cases its argument, so
    // header("DescricaofiltroCamara") finds the column whatever its case.
    for (int i = 0; i < mestre.fieldCount(); ++i)
        header_.insert(mestre.fieldName(i).toUpper(), mestre.value(i));
    porCamara_.split(Q_Classificado.open());
    Q_Resumo.open();
    writeLegendKeys(connection);
    Q_Legenda.open();
    Q_LegendaAnomallias.open();
    if (version_.conformePara)
        Q_ConformePara.open();
    // writeLegendKeys walked the summary rows to eof; this puts them back on the first row for
    // printing.
    Q_Resumo.rows().first();
    return true;
}

// Keys of the legends: the summary's habilitations (5), every code of its
// findings (6, kept as text: a code need not be a number) and every piece
// of its "Conforme Para" texts (7).
void ChamberMapData::writeLegendKeys(db::Connection& connection)
{
    QStringList siglas, codigos, destinos;
    report::MemoryRows& r = Q_Resumo.rows();
    const int sigla = r.fieldIndex(QStringLiteral("CLASSIFICACAO_PISTAGEM"));
    const int anomalias = r.fieldIndex(QStringLiteral("anomalias"));
    const int status = r.fieldIndex(QStringLiteral("status"));
    for (r.first(); !r.eof(); r.next()) {
        // Each row adds its sigla and the split codes of both texts; duplicates go only after the
        // loop, e.g. rows with "12, 7" and "7" give 12 and 7.
        siglas << r.value(sigla).toString();
        codigos << splitAnomalyCodes(r.value(anomalias).toString());
        destinos << splitAnomalyCodes(r.value(status).toString());
    }
    siglas.removeDuplicates();
    codigos.removeDuplicates();
    destinos.removeDuplicates();
    // Assigned whole, so a key 7 left from an earlier request does not linger when this version
    // has no "Conforme Para".
    legendKeys_ = { { 5, siglas }, { 6, codigos } };
    if (version_.conformePara)
        legendKeys_.insert(7, destinos);
    for (auto it = legendKeys_.cbegin(); it != legendKeys_.cend(); ++it)
        writeKey(connection, it.key(), it.value(), KeyColumn::Caracter);
}

} // namespace pistagem::reports::chamber_map
