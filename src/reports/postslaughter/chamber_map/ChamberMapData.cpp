#include "reports/postslaughter/chamber_map/ChamberMapData.h"

#include "reports/common/TemporaryKeys.h"
#include "reports/postslaughter/chamber_map/ChamberMapSql.h"

#include <QSet>

namespace pistagem::reports::chamber_map {

ChamberMapData::ChamberMapData()
    : Q_Relatorio(QStringLiteral("Q_Relatorio"), sql::kMestre)
    , Q_Classificado(QStringLiteral("Q_Classificado"), sql::kDetalhe)
    , Q_Resumo(QStringLiteral("Q_Resumo"), sql::kResumo)
    , Q_Legenda(QStringLiteral("Q_Legenda"), sql::kLegendaHabilitacoes)
    , Q_LegendaAnomallias(QStringLiteral("Q_LegendaAnomallias"), sql::kLegendaAnomalias)
    , Q_ConformePara(QStringLiteral("Q_ConformePara"), sql::kLegendaConformePara)
    , noLines_(QStringList { QStringLiteral("SEQ_LOTE") })
    , noLots_(QStringList { QStringLiteral("LOTE") })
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
    ReportQuery::bind(queries, params);
    lines_.clear();
    lots_.clear();
    header_.clear();
    report::MemoryRows& mestre = Q_Relatorio.open();
    if (mestre.rowCount() == 0)
        return false;
    mestre.first();
    for (int i = 0; i < mestre.fieldCount(); ++i)
        header_.insert(mestre.fieldName(i).toUpper(), mestre.value(i));
    Q_Classificado.open();
    splitByChamber();
    Q_Resumo.open();
    writeLegendKeys(connection);
    Q_Legenda.open();
    Q_LegendaAnomallias.open();
    Q_ConformePara.open();
    Q_Resumo.rows().first();
    return true;
}

void ChamberMapData::splitByChamber()
{
    report::MemoryRows& all = Q_Classificado.rows();
    QStringList fields;
    for (int i = 0; i < all.fieldCount(); ++i)
        fields << all.fieldName(i);
    const int camara = all.fieldIndex(QStringLiteral("ID_CAMARA"));
    const int lote = all.fieldIndex(QStringLiteral("SEQ_LOTE"));
    QHash<qint64, QSet<qint64>> seen;
    // rows come ordered by chamber and lot
    for (all.first(); !all.eof(); all.next()) {
        const qint64 id = all.value(camara).toLongLong();
        auto it = lines_.find(id);
        if (it == lines_.end()) {
            it = lines_.insert(id, report::MemoryRows(fields));
            lots_.insert(id, report::MemoryRows(QStringList { QStringLiteral("LOTE") }));
        }
        it->append(*all.currentRow());
        const QVariant seq = all.value(lote);
        if (!seen[id].contains(seq.toLongLong())) {
            seen[id].insert(seq.toLongLong());
            lots_[id].append({ seq });
        }
    }
    all.first();
}

report::MemoryRows& ChamberMapData::linesOf(const QVariant& idCamara)
{
    auto it = lines_.find(idCamara.toLongLong());
    return it == lines_.end() ? noLines_ : *it;
}

report::MemoryRows& ChamberMapData::lotsOf(const QVariant& idCamara)
{
    auto it = lots_.find(idCamara.toLongLong());
    return it == lots_.end() ? noLots_ : *it;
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
        siglas << r.value(sigla).toString();
        codigos << splitAnomalyCodes(r.value(anomalias).toString());
        destinos << splitAnomalyCodes(r.value(status).toString());
    }
    siglas.removeDuplicates();
    codigos.removeDuplicates();
    destinos.removeDuplicates();
    legendKeys_ = { { 5, siglas }, { 6, codigos }, { 7, destinos } };
    for (int key : { 5, 6, 7 })
        writeKey(connection, key, legendKeys_.value(key), KeyColumn::Caracter);
}

} // namespace pistagem::reports::chamber_map
