#pragma once
// The printed shipped-quarters map (A4 portrait): the filters framed in the
// page header; groups by family, shipping date (a page each), order,
// invoice and product with their totals; the grand total, the legend of
// pieces and weights per habilitation and the observation.
//
// Its ten detail columns are laid out again at every request from four
// boxes of the filter panel, so that the columns shown fill the width of
// the filter box (ColumnLayout).
#include "platform/report/Report.h"
#include "reports/common/Frame.h"

#include <QList>
#include <array>
#include <functional>
#include <memory>

namespace pistagem::reports {
class ReportForm;
}

namespace pistagem::reports::shipped_quarters {

class ShippedQuartersData;

// Lengths the layout routines take in inches, the report's unit.
inline constexpr double kPolegada = 25.4;
// Width of the filter box the columns fill (mm).
inline constexpr double kLarguraFiltro = 197.649;

// The optional columns shown.
struct ColumnBoxes {
    bool camara = true; // "Exibir Câmara"
    bool conformePara = true; // "Exibir Comforme Para"
    bool horario = true; // "Exibir Horário da Expedição"
    bool peso = true; // "Exibir Peso da Expedição"
};

// A column's heading rectangle (left and width, mm from the box's left
// edge; width 0 for a column not shown) and its heading label.
struct ColumnPlace {
    double left = 0, width = 0;
    double labelLeft = 0, labelWidth = 0;
    bool shown() const { return width > 0; }
};

// The ten columns left to right: Câmara, Lote, Sequêncial, Banda, SISBOV,
// Peso, SIF, Horário da Expedição, Habilitação, Conforme Para. Each shown
// column takes its design fraction of `width` plus an equal share of the
// fractions of the columns not shown; each starts 0.0104 in left of the
// end of the one before; the last one shown ("Conforme Para", else
// "Habilitação") reaches 0.0104 in short of the right edge.
std::array<ColumnPlace, 10> columnPlaces(double width, const ColumnBoxes& boxes);

// What the report's handlers read of the form at each generation.
struct LayoutInputs {
    QList<FilterEcho> echoes; // the header's filter lines (the date lines by their filter)
    std::function<bool()> quebraPedido; // "Quebrar por Pedido"
    std::function<bool()> legenda; // "Exibir Quadro Legenda"
    std::function<QString()> observacao; // the observation memo's text
};

// The parts of the layout a request switches.
struct ShippedQuartersLayout {
    std::shared_ptr<report::Report> legend; // ppSubReportLegenda

    // AjustaColunas: every column element, the weight totals and "kg".
    void ajustaColunas(report::Report& report, const ColumnBoxes& boxes) const;
    // AjustaLegenda: the legend's widths with or without weights.
    void ajustaLegenda(bool peso) const;
};

ShippedQuartersLayout buildLayout(
    report::Report& report, ReportForm& form, ShippedQuartersData& data, const LayoutInputs& inputs);

} // namespace pistagem::reports::shipped_quarters
