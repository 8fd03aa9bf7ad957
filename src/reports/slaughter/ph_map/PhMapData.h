#pragma once
// The rows of the half-carcass pH map for one request.
//
// The openings (master) are read first; the half carcasses of all of them
// then come in one statement, bound to the openings' and chambers' ids,
// and each opening shows its own through the master-detail index. The
// chamber totals, lots and legends are made from those same rows, so every
// count printed agrees with the lines printed above it; the overall totals
// and legend are gathered in the order the chambers print.
#include "platform/report/FilteredRows.h"
#include "reports/common/ReportSql.h"

#include <QDate>
#include <QHash>
#include <memory>

namespace pistagem::db {
class Connection;
}

namespace pistagem::reports::ph_map {

struct Request {
    int line = 0; // ID_LINHA_PRODUCAO
    QDate date; // slaughter date
    int situacao = 2; // 0 conforming, 1 not conforming, 2 all (the record's result)
    int filtrarProcedencia = 0; // key 3 holds the chosen habilitations
    int filtrarLote = 0; // key 4 holds the chosen lots
    int filtrarCamara = 0; // key 2 holds the chosen chambers
    QVariantMap extra {}; // what a version's statements bind besides
};

// What a version of the map reads differently: its statements (the
// master and the items of one half-carcass derivation), the field its
// chamber totals are counted by besides the item's result, and whether it
// prints a chamber legend.
struct Statements {
    FixedSql relatorio;
    FixedSql relatorioItem;
    QString totalsBy = QStringLiteral("STATUS");
    bool chamberLegend = true;
};

class PhMapData {
public:
    PhMapData();
    explicit PhMapData(const Statements& statements);

    ReportQuery Q_Relatorio;
    ReportQuery Q_RelatorioItem;
    ReportQuery Q_Legenda;
    ReportQuery qLegendaAnomalias;

    // The master first; false (and nothing else read) when it has no row.
    bool open(db::Connection& connection, const Request& request);

    // The half carcasses of one opening of a chamber.
    report::FilteredRows& itemsOf(const QVariant& idAbertura, const QVariant& idCamara);
    // Per chamber: its lot numbers (LOTE), its totals (STATUS, QUANTIDADE)
    // and its legend (DESCRICAO, PH, DESCRICAO_PH).
    report::MemoryRows& lotsOf(const QVariant& idCamara);
    report::MemoryRows& totalsOf(const QVariant& idCamara);
    report::FilteredRows& legendOf(const QVariant& idCamara);
    // The habilitation legend's range heading of a chamber.
    QString legendHeading(const QVariant& idCamara) const;

    // The last page: totals per status text over the chambers (status,
    // quantidade, in order of first appearance) and their sum, the legend
    // of every habilitation and maturation met (descricao, ph, by
    // description) and the anomaly codes counted over the day (CODIGO,
    // DESCRICAO, QTDE).
    report::MemoryRows CDS_TotalGeral;
    double FTotalGeral = 0;
    report::MemoryRows CDS_LegendaGeral;
    report::MemoryRows& anomalies() { return qLegendaAnomalias.rows(); }

    QVariant header(const QString& field) const { return header_.value(field.toUpper()); }
    // What the last request wrote into key 5 (habilitations) or 6 (codes).
    QStringList legendKey(int key) const { return legendKeys_.value(key); }

private:
    void readItems(db::Connection& connection);
    void summarise();

    QHash<QString, QVariant> header_;
    QHash<int, QStringList> legendKeys_;
    QString totalsBy_;
    bool chamberLegend_ = true;
    std::unique_ptr<report::FilteredRows> items_;
    std::unique_ptr<report::FilteredRows> legends_;
    QHash<qint64, report::MemoryRows> lots_;
    QHash<qint64, report::MemoryRows> totals_;
    report::MemoryRows noRows_;
};

} // namespace pistagem::reports::ph_map
