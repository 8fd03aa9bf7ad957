#pragma once
// The printed chilling-chamber map (A4 landscape): a page per chamber with
// its closing time, maturation, count and lots, its lines grouped by lot,
// then the summary per chamber and habilitation with the three legends and
// the signature lines.
#include "platform/report/Report.h"
#include "reports/common/Frame.h"

#include <functional>
#include <memory>

namespace pistagem::reports {
class ReportForm;
}

namespace pistagem::reports::chamber_map {

class ChamberMapData;

struct LayoutTexts {
    QList<FilterEcho> echoes; // the header's filter lines
    std::function<int()> line; // whose inspection text the header prints
    // The chamber total's caption, asked at each generation.
    std::function<QString()> totalCaption;
};

// What a version lays out differently from the newest.
struct LayoutVersion {
    QString closingFormat = QStringLiteral("dd/mm/yyyy hh:nn"); // empty: the field's own
    int lotColumns = 8; // "Identificação dos Lotes:"
    double lotColumnWidth = 15;
    // The lines two side by side, each column under its own headings (the
    // headings' second line where a caption breaks).
    bool twoColumns = false;
    double anomaliasWidth = 98;
    double statusWidth = 108;
    bool weight = false; // "Peso" after "SISBOV" and its per-lot sum
    bool keepLotsTogether = true;
    bool conformeParaLegend = true;
};

// The parts of the layout a request switches.
struct ChamberMapLayout {
    std::shared_ptr<report::Report> lines; // ppSubReportDetalhe
    std::shared_ptr<report::Report> summary; // ppSubReportResumo

    // Every "Conforme Para" heading, cell, total and legend; the per-lot
    // "TOTAL:" goes with them.
    void showConformePara(report::Report& report, bool show);
    void showSignatures(report::Report& report, bool show);
};

// The chamber's group (a page each): the grey bar with "Câmara:" and the
// chamber, its maturation white on black, "Data Fechamento:" under it;
// printed again on each page the chamber's lines go on to.
report::Group& chamberGroup(report::Report& report, const QString& closingFormat, double chamberWidth);
// A legend: its bold title over one column of descriptions (DESCRICAO).
std::shared_ptr<report::Report> legend(
    const QString& name, const QString& title, report::MemoryRows& rows, double width);

ChamberMapLayout buildLayout(report::Report& report, ReportForm& form, ChamberMapData& data, const LayoutTexts& texts,
    const LayoutVersion& version = {});

} // namespace pistagem::reports::chamber_map
