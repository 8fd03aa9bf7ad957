#pragma once
// The printed shipped-quarters map (A4 portrait): the filters framed in the
// page header; groups by family, shipping date (a page each), order,
// invoice and product with their totals; the grand total, the legend of
// pieces and weights per habilitation and the observation.
//
// Its ten detail columns (Câmara, Lote, Sequêncial, Banda, SISBOV, Peso,
// SIF, Horário da Expedição, Habilitação, Conforme Para) are one boxed
// column table laid out again at every request from four boxes of the
// filter panel: each shown column takes its design fraction of the filter
// box plus an equal share of the hidden ones', each starts 0.0104 in left
// of the end of the one before, and the last one shown ("Conforme Para",
// else "Habilitação") reaches 0.0104 in short of the box's right edge.
#include "platform/report/Report.h"
#include "reports/common/ColumnTable.h"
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

// What the report's handlers read of the form at each generation.
struct LayoutInputs {
    QList<FilterEcho> echoes; // the header's filter lines (the date lines by their filter)
    std::function<int()> line; // whose inspection text the header prints
    std::function<bool()> quebraPedido; // "Quebrar por Pedido"
    std::function<bool()> legenda; // "Exibir Quadro Legenda"
    std::function<QString()> observacao; // the observation memo's text
};

// What a version changes in the layout.
struct LayoutVariant {
    ColumnTable columns; // the detail columns, their headings and what their totals sum
    bool runTimeColumns = true; // laid out again at every request (else once, by their fractions)
    QString traseiro = QStringLiteral("Traseiro"); // the legend's first group
    bool legendWeights = true; // the legend's "Pesos (kg)" cells
    bool observacao = true; // the observation region
    // What the early forms lack or name otherwise.
    QString code = QStringLiteral("R14"); // empty: no code box
    bool emissionByFlag = true; // false: "Emissão:" always
    bool familyGroup = true; // the family group and its totals
    bool legend = true;
    QString legendFirst = QStringLiteral("Habilitação"); // the legend's row heading
    bool legendStatus = true; // the legend's "Status" column
};

// The early forms' columns: "Câmara", "Lote", "Sequência", "Banda",
// "SISBOV", then the form's own ("Classe", "Peso (kg)" with its mask and a
// last column).
ColumnTable earlyColumns(bool classe, const QString& pesoMask, const QString& lastCaption, const QString& lastField);

// The ten detail columns laid out at run time by four boxes.
ColumnTable runTimeColumns();
// V7's seven fixed columns: slaughter date, sequence and band, animal,
// habilitation, origin, age band and quality.
ColumnTable fixedColumnsV7();

// The parts of the layout a request switches.
struct ShippedQuartersLayout {
    std::shared_ptr<report::Report> legend; // ppSubReportLegenda
    ColumnTable columns; // the detail columns, their headings and the totals' weights

    // AjustaColunas: every column element, the weight totals and "kg".
    void ajustaColunas(report::Report& report, const ColumnBoxes& boxes);
    // AjustaLegenda: the legend's widths with or without weights.
    void ajustaLegenda(bool peso) const;
};

ShippedQuartersLayout buildLayout(report::Report& report, ReportForm& form, ShippedQuartersData& data,
    const LayoutInputs& inputs, LayoutVariant variant);

} // namespace pistagem::reports::shipped_quarters
