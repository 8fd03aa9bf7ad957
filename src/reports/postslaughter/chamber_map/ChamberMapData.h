#pragma once
// The rows of the chilling-chamber map for one request.
//
// The master, the lines, the summary and the three legends are each read
// once, whatever the number of chambers; each chamber page then takes its
// lines and its lots from the rows already read (linesOf, lotsOf). The lots
// of a chamber are the lot numbers of its own lines, so "Identificação dos
// Lotes" always agrees with the lines printed under it.
#include "reports/common/ReportSql.h"
#include "reports/postslaughter/chamber_map/ChamberSplit.h"

#include <QDate>
#include <QHash>

namespace pistagem::db {
class Connection;
}

namespace pistagem::reports::chamber_map {

struct Request {
    int line = 0; // ID_LINHA_PRODUCAO
    QDate date; // slaughter date
    int filtrarProcedencia = 0; // key 3 holds the chosen habilitations
    int filtrarLote = 0; // key 4 holds the chosen lots
    // The chamber codes the summary's placeholder takes (a version whose
    // summary has one); none: every chamber.
    QVariantList codigosCamara {};
};

// What a version reads differently: its lines (with their weight), its
// summary and habilitation legend, and whether it has the "Conforme Para"
// legend (key 7).
struct DataVersion {
    FixedSql detalhe;
    FixedSql resumo;
    FixedSql legendaHabilitacoes;
    bool conformePara = true;
    // The summary's /*FILTRO_ID_CAMARAS*/ takes the chosen chamber codes.
    bool resumoPorCodigos = false;

    static DataVersion newest();
};

class ChamberMapData {
public:
    explicit ChamberMapData(const DataVersion& version = DataVersion::newest());

    ReportQuery Q_Relatorio;
    ReportQuery Q_Classificado;
    ReportQuery Q_Resumo;
    ReportQuery Q_Legenda;
    ReportQuery Q_LegendaAnomallias;
    ReportQuery Q_ConformePara;

    // The master first; false (and nothing else read) when it has no row.
    // Then the lines, the summary, the legends' keys 5, 6 and 7 from the
    // summary rows, and the legends.
    bool open(db::Connection& connection, const Request& request);

    // The lines (rows of Q_Classificado) and the lot numbers (LOTE) of one
    // chamber; empty rows for a chamber without lines.
    report::MemoryRows& linesOf(const QVariant& idCamara) { return porCamara_.linesOf(idCamara); }
    report::MemoryRows& lotsOf(const QVariant& idCamara) { return porCamara_.lotsOf(idCamara); }
    // A value of the master's first row (the line, the inspection text and
    // the chamber filter are the same in every row).
    QVariant header(const QString& field) const { return header_.value(field.toUpper()); }
    // The values the last request wrote into key 5, 6 or 7.
    QStringList legendKey(int key) const { return legendKeys_.value(key); }

private:
    void writeLegendKeys(db::Connection& connection);

    DataVersion version_;
    QHash<QString, QVariant> header_;
    QHash<int, QStringList> legendKeys_;
    ChamberSplit porCamara_;
};

} // namespace pistagem::reports::chamber_map
