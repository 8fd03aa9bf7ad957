/*
 * Reads one request of the half-carcass pH map and derives everything the layout prints from it.
 * open binds the line, date, situation, filter flags and a version's extra values to the four
 * statements, then reads the master of chamber openings and stops if it is empty. Otherwise
 * readItems fetches the items of all openings at once, builds per-chamber lot lists and status
 * totals, writes keys 5 and 6 and opens the legends. summarise then folds the chamber totals and
 * legends into the last page's rows, and the accessors re-key shared row sets.
 */
#include "reports/slaughter/ph_map/PhMapData.h"

#include "reports/common/TemporaryKeys.h"
#include "reports/slaughter/ph_map/PhMapSql.h"

#include <QMap>

namespace pistagem::reports::ph_map {

namespace {
const QString kAbertura = QStringLiteral("ID_HISTORICO_ABERTURA_CAMARA");
const QString kCamara = QStringLiteral("ID_CAMARA");
} // namespace

// The default version uses the base master and item statements and keeps the Statements defaults:
// totals counted by STATUS, with a chamber legend.
PhMapData::PhMapData()
    : PhMapData(Statements { .relatorio = sql::kRelatorio, .relatorioItem = sql::kRelatorioItem })
{
}

// Both legend statements are the same in every version. noRows_ is the empty fallback that lotsOf
// and totalsOf return for a chamber without items.
PhMapData::PhMapData(const Statements& statements)
    : Q_Relatorio(QStringLiteral("Q_Relatorio"), statements.relatorio)
    , Q_RelatorioItem(QStringLiteral("Q_RelatorioItem"), statements.relatorioItem)
    , Q_Legenda(QStringLiteral("Q_Legenda"), sql::kLegenda)
    , qLegendaAnomalias(QStringLiteral("qLegendaAnomalias"), sql::kLegendaAnomalias)
    , CDS_TotalGeral(QStringList { QStringLiteral("status"), QStringLiteral("quantidade") })
    , CDS_LegendaGeral(QStringList { QStringLiteral("descricao"), QStringLiteral("ph") })
    , totalsBy_(statements.totalsBy)
    , chamberLegend_(statements.chamberLegend)
    , noRows_(QStringList { QStringLiteral("LOTE"), QStringLiteral("STATUS"), QStringLiteral("QUANTIDADE") })
{
}

bool PhMapData::open(db::Connection& connection, const Request& request)
{
    const QVariantMap params { { QStringLiteral("ID_LINHA_PRODUCAO"), request.line },
        { QStringLiteral("DATA_ABATE"), QVariant(request.date) }, { QStringLiteral("SITUACAO"), request.situacao },
        { QStringLiteral("FILTRARPROCEDENCIA"), request.filtrarProcedencia },
        { QStringLiteral("FILTRARLOTE"), request.filtrarLote },
        { QStringLiteral("FILTRARCAMARA"), request.filtrarCamara } };
    // A key in request.extra with the same name as a base parameter replaces it, because
    // QMap::insert of a map overwrites existing keys.
    QVariantMap all = params;
    all.insert(request.extra);
    for (ReportQuery* q : { &Q_Relatorio, &Q_RelatorioItem, &Q_Legenda, &qLegendaAnomalias })
        q->setConnection(&connection);
    // Every statement gets the same values. The opening and chamber id lists are bound later, in
    // readItems, once the master is known.
    ReportQuery::bind({ &Q_Relatorio, &Q_RelatorioItem, &Q_Legenda, &qLegendaAnomalias }, all);
    // Everything derived from the previous request is dropped first, so an empty request leaves no
    // old header, lots, totals or legend keys.
    header_.clear();
    lots_.clear();
    totals_.clear();
    legendKeys_.clear();
    CDS_TotalGeral.clear();
    CDS_LegendaGeral.clear();
    FTotalGeral = 0;

    report::MemoryRows& mestre = Q_Relatorio.open();
    if (mestre.rowCount() == 0) {
        // a version that shows an empty map prints no reason either
        report::MemoryRows& motivos = qLegendaAnomalias.rows();
        // The anomaly statement is not opened on this path, so its rows are emptied and given
        // their three fields by hand for a layout that still prints.
        motivos.clear();
        motivos.setFields({ QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO"), QStringLiteral("QTDE") });
        return false;
    }
    mestre.first();
    // The first master row's fields become the header values. They are keyed in upper case to
    // match the lookup in header().
    for (int i = 0; i < mestre.fieldCount(); ++i)
        header_.insert(mestre.fieldName(i).toUpper(), mestre.value(i));
    readItems(connection);
    summarise();
    mestre.first();
    return true;
}

// The items of every opening in one statement, then what the chambers and
// the last page count of them.
void PhMapData::readItems(db::Connection& connection)
{
    report::MemoryRows& mestre = Q_Relatorio.rows();
    QVariantList aberturas, camaras;
    // Every opening id is kept, but each chamber only once, since several openings can share a
    // chamber.
    const int ab = mestre.fieldIndex(kAbertura), cam = mestre.fieldIndex(kCamara);
    for (mestre.first(); !mestre.eof(); mestre.next()) {
        aberturas << mestre.value(ab);
        if (!camaras.contains(mestre.value(cam)))
            camaras << mestre.value(cam);
    }
    Q_RelatorioItem.param(QStringLiteral("IDS_ABERTURA")).setValue(aberturas);
    Q_RelatorioItem.param(QStringLiteral("IDS_CAMARA")).setValue(camaras);
    report::MemoryRows& itens = Q_RelatorioItem.open();
    // The filtered view is created on the first request and reloaded afterwards. It is keyed on
    // opening and chamber so that itemsOf can show one opening.
    if (!items_)
        items_ = std::make_unique<report::FilteredRows>(itens, QStringList { kAbertura, kCamara });
    else
        items_->reload();

    // keys 5 and 6: the habilitation of every half carcass and every code
    // of its whole anomaly list, each counted once
    QStringList siglas, codigos;
    const int proc = itens.fieldIndex(QStringLiteral("PROCEDENCIA"));
    const int anom = itens.fieldIndex(QStringLiteral("ANOMALIAS"));
    const int camara = itens.fieldIndex(kCamara);
    const int lote = itens.fieldIndex(QStringLiteral("LOTE"));
    const int status = itens.fieldIndex(totalsBy_);
    const int status1 = itens.fieldIndex(QStringLiteral("STATUS1"));
    // Per chamber, the QMap of lots sorts the lot numbers ascending and drops repeats. The status
    // map counts items by the totalsBy_ field and STATUS1 together.
    QHash<qint64, QMap<qint64, bool>> lotes;
    QHash<qint64, QMap<QPair<QString, QString>, int>> porStatus;
    for (itens.first(); !itens.eof(); itens.next()) {
        siglas << itens.value(proc).toString();
        codigos << splitAnomalyCodes(itens.value(anom).toString());
        const qint64 c = itens.value(camara).toLongLong();
        lotes[c].insert(itens.value(lote).toLongLong(), true);
        // For example, chamber 7 with three EX/EX items and one NE/NE item counts {(EX,EX):3,
        // (NE,NE):1}. A status met with two STATUS1 values yields two rows of that status.
        porStatus[c][{ itens.value(status).toString(), itens.value(status1).toString() }] += 1;
    }
    itens.first();
    for (auto it = lotes.constBegin(); it != lotes.constEnd(); ++it) {
        report::MemoryRows rows(QStringList { QStringLiteral("LOTE") });
        for (qint64 l : it.value().keys())
            rows.append({ l });
        lots_.insert(it.key(), rows);
    }
    for (auto it = porStatus.constBegin(); it != porStatus.constEnd(); ++it) {
        report::MemoryRows rows(
            QStringList { QStringLiteral("STATUS"), QStringLiteral("QUANTIDADE"), QStringLiteral("SITUACAO") });
        for (auto s = it.value().constBegin(); s != it.value().constEnd(); ++s)
            rows.append({ s.key().first, double(s.value()),
                s.key().second == QStringLiteral("EX") ? QStringLiteral("Número de Carcaças Aprovadas:")
                                                       : QStringLiteral("Número de Carcaças Reprovadas:") });
        totals_.insert(it.key(), rows);
    }
    // Key 6 (anomaly codes) is always recorded; key 5 (habilitations) only for versions with a
    // chamber legend. Each entry is written with the value 1, before the two legend statements
    // below are opened.
    legendKeys_ = { { 6, codigos } };
    if (chamberLegend_) {
        legendKeys_.insert(5, siglas);
        writePairs(connection, 5, siglas, QVariantList(siglas.size(), 1));
    }
    writePairs(connection, 6, codigos, QVariantList(codigos.size(), 1));

    if (chamberLegend_) {
        Q_Legenda.param(QStringLiteral("IDS_ABERTURA")).setValue(aberturas);
        report::MemoryRows& legenda = Q_Legenda.open();
        if (!legends_)
            legends_ = std::make_unique<report::FilteredRows>(legenda, kCamara);
        else
            legends_->reload();
    }
    qLegendaAnomalias.open();
}

// The last page's totals and legend, chamber by chamber in print order.
void PhMapData::summarise()
{
    report::MemoryRows& mestre = Q_Relatorio.rows();
    const int cam = mestre.fieldIndex(kCamara);
    // Chambers are taken in master order, each once, which is the order in which they print.
    QList<qint64> ordem;
    for (mestre.first(); !mestre.eof(); mestre.next())
        if (!ordem.contains(mestre.value(cam).toLongLong()))
            ordem << mestre.value(cam).toLongLong();
    QStringList status;
    QList<double> quantidades;
    QMap<QString, QString> legenda;
    for (qint64 c : ordem) {
        report::MemoryRows& t = totalsOf(c);
        for (t.first(); !t.eof(); t.next()) {
            const QString s = t.value(0).toString();
            int i = status.indexOf(s);
            // Status texts are merged across chambers in order of first appearance. For example,
            // chamber 3 with EX 10 and NE 2, followed by chamber 1 with EX 4, gives (EX,14),
            // (NE,2) and FTotalGeral 16.
            if (i < 0) {
                status << s;
                quantidades << 0;
                i = status.size() - 1;
            }
            quantidades[i] += t.value(1).toDouble();
            FTotalGeral += t.value(1).toDouble();
        }
        t.first();
        if (!chamberLegend_)
            continue;
        report::FilteredRows& l = legendOf(c);
        const int desc = l.fieldIndex(QStringLiteral("DESCRICAO"));
        const int ph = l.fieldIndex(QStringLiteral("PH"));
        const int cab = l.fieldIndex(QStringLiteral("DESCRICAO_PH"));
        for (l.first(); !l.eof(); l.next()) {
            // A habilitation is listed once per maturation. Any heading other than pH Aceito
            // Maturacao counts as without maturation, the first range met for a text wins, and the
            // QMap sorts the lines by text.
            const QString texto = l.value(desc).toString()
                + (l.value(cab).toString() != QStringLiteral("pH Aceito Maturacao") ? QStringLiteral(" sem Maturação")
                                                                                    : QStringLiteral(" com Maturação"));
            if (!legenda.contains(texto))
                legenda.insert(texto, l.value(ph).toString());
        }
        l.first();
    }
    for (int i = 0; i < status.size(); ++i)
        CDS_TotalGeral.append({ status[i], quantidades[i] });
    for (auto it = legenda.constBegin(); it != legenda.constEnd(); ++it)
        CDS_LegendaGeral.append({ it.key(), it.value() });
    mestre.first();
}

// The single shared view is re-keyed, so a reference from an earlier call now also shows this
// opening's rows.
report::FilteredRows& PhMapData::itemsOf(const QVariant& idAbertura, const QVariant& idCamara)
{
    items_->setKey(QVariantList { idAbertura, idCamara });
    return *items_;
}

report::MemoryRows& PhMapData::lotsOf(const QVariant& idCamara)
{
    auto it = lots_.find(idCamara.toLongLong());
    return it == lots_.end() ? noRows_ : *it;
}

report::MemoryRows& PhMapData::totalsOf(const QVariant& idCamara)
{
    auto it = totals_.find(idCamara.toLongLong());
    return it == totals_.end() ? noRows_ : *it;
}

report::FilteredRows& PhMapData::legendOf(const QVariant& idCamara)
{
    // legends_ exists only for versions with a chamber legend, after open() has found openings.
    legends_->setKey(idCamara);
    return *legends_;
}

QString PhMapData::legendHeading(const QVariant& idCamara) const
{
    // Although the method is const, it moves the shared legend view's key and cursor. A chamber
    // without legend rows gets the plain pH Aceito heading.
    legends_->setKey(idCamara);
    legends_->first();
    const QString h
        = legends_->eof() ? QStringLiteral("pH Aceito") : legends_->value(QStringLiteral("DESCRICAO_PH")).toString();
    return h;
}

} // namespace pistagem::reports::ph_map
