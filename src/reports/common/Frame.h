#pragma once
// The page header and footer every report shares.
//
// Header: the company logo at the top left (read once per form, an empty
// picture when the company has none or it cannot be read), the title, the
// report code in a small box at the top right with the inspection text
// (SIF) under it, and the lines that echo the chosen filters. Footer, on
// every page: the maker's label, "Usuário:" with the user who logged in
// (taken from the session once per printing),
// "Emissão:" with the print date and time (shown by the company's flag
// unless the report always prints it) and "Pag.:" with the page number, or,
// where the report's layout counts its pages, one text with the number and
// the count ("Pag.: 2 de 3").
//
// Element names: ppImage1, ppLabelTitulo, ppShapeCodigo, ppLabelCodigo,
// ppDBTextSIF, ppLabelFiltro<n>/ppTextoFiltro<n>, ppLineCabecalho;
// ppLineRodape, ppLabelSoftware, ppLabelUsuario, ppDBTextUsuario,
// ppLabelEmissao, ppSystemVariableEmissao, ppLabelPagina (with the number
// alone), ppSystemVariablePagina.
#include "platform/report/Report.h"

#include <QColor>
#include <QList>
#include <QString>
#include <functional>

namespace pistagem::reports {

class ReportForm;
class LineLookup;
class DateFilter;

// One header line that echoes a filter: the caption and either a column of
// the report's rows (P_LINHA, P_DATA ...) or a text taken when the header
// prints (a filter control's header text). A line with a condition prints
// only when it holds (a date line only when its filter is on).
struct FilterEcho {
    QString caption {};
    QString field {};
    std::function<QString()> text {};
    std::function<bool()> shown {};
};

// The slaughter reports' two usual echoes: "Linha Produção:" with the chosen
// line as "id - description", and a date filter under its caption.
FilterEcho lineEcho(const LineLookup* line, const QString& caption = QStringLiteral("Linha Produção:"));
// "Empresa:" with the chosen line's company as "code - name".
FilterEcho companyEcho(const LineLookup* line, const QString& caption = QStringLiteral("Empresa:"));
FilterEcho dateEcho(const DateFilter* date, const QString& caption = QStringLiteral("Data do Abate:"));

struct FrameOptions {
    QString title {};
    double titlePoints = 12;
    QString code {}; // "R02"; empty: no code box
    QColor codeFill {}; // the code box's background; invalid: none
    // The production line whose inspection text (SIF) the header prints:
    // read by one statement when the report is generated, so it is the
    // same on every page, the first too, and stands on a day without rows
    // (0: none).
    std::function<int()> sifLine {};
    // For a filter that allows every line (sifLine gives 0): the column of
    // the rows holding their line; each page then prints the text of its
    // first row's line, read once per line.
    QString sifLineField {};
    QList<FilterEcho> echoes {};
    QString maker = QStringLiteral("MELQUIOR Software");
    QString userCaption = QStringLiteral("Usuário:");
    bool emissionByFlag = true; // false: "Emissão:" always printed
    QString emissionMask = QStringLiteral("dd/mm/yyyy hh:nn");
    QString pageCaption = QStringLiteral("Pag.:");
    // The page number with the report's page count, "<caption> n de m", as
    // one text: it reads as one phrase, and a caption of its own would stand
    // apart from a count that widens to the left.
    bool pageCount = false;
    bool logo = true;
};

// Puts the shared elements into the report's page header and footer and
// returns where the header's own part ends (mm from the band's top), below
// which a report places its column headings.
double frame(report::Report& report, ReportForm& form, const FrameOptions& options);

} // namespace pistagem::reports
