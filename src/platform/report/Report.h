#pragma once
// A report declared in C++: page set-up, bands of named elements, groups
// breaking on a field, and handlers. The engine (Engine.h) turns it into a
// page model once; nothing here is drawn directly.
//
// Lengths are millimetres; element rectangles are relative to their band
// (or to their region). Changes a handler makes to an element or band stay
// until a handler changes them again, as report writers expect.
#include "platform/report/PageModel.h"
#include "platform/report/RowSource.h"

#include <QColor>
#include <QDateTime>
#include <QFont>
#include <QImage>
#include <QMarginsF>
#include <QRectF>
#include <QString>
#include <deque>
#include <functional>
#include <memory>

namespace pistagem::report {

class Report;
class PrintContext;

enum class ElementKind { Label, DBText, Memo, Calc, SysVar, Shape, Line, Image, Barcode, CheckBox, Region, SubReport };

// System variables. Their text may be given as a template in Element::text
// with {page}, {pages} and {date}; the defaults follow each kind.
enum class SysVar { PageNo, PageCount, PageNoDesc, PageSetDesc, PrintDateTime, Date };

// Sum, Min and Max take the non-null values of their field; Count counts
// them (every row when no field is given); RowCount counts every row
// whatever its field holds. A row is taken into the calculations before
// the detail band's handlers run, so a detail handler sees running values
// that include its own row; a group footer sees its group's.
enum class CalcKind { Sum, Count, Min, Max, RowCount };

// Inline sub-reports take the room their rows need and push what lies
// below; a fixed one keeps its rectangle and is cut to it.
enum class SubReportMode { Inline, Fixed };

using Handler = std::function<void(PrintContext&)>;

struct Element {
    QString name;
    ElementKind kind = ElementKind::Label;
    QRectF rect;
    QString text; // Label/Memo/Barcode text (when no field), SysVar template
    QString field; // DBText, Memo, Barcode, CheckBox, Calc
    QString format; // display mask
    QFont font = QFont(QStringLiteral("Arial"), 10);
    QColor color = Qt::black;
    QColor fill; // Shape/Region background (invalid = none)
    double penWidth = 0; // Shape/Region border, Line thickness (mm)
    Qt::Alignment align = Qt::AlignLeft;
    bool visible = true;
    bool wordWrap = false; // Memo/Label: break lines at the width
    // grow with the text (memo) or rows (region) and push what lies below; a
    // single-line text that does not stretch is cut at its right edge
    bool stretch = false;
    bool blankWhenZero = false;
    bool suppressRepeated = false; // blank when equal to the one printed above it on the page and in the group
    bool lastPageOnly = false; // printed on the report's last page only
    QString region; // name of the region holding this element
    SysVar var = SysVar::PageNo;
    CalcKind calc = CalcKind::Sum;
    QString resetGroup; // Calc: group whose start resets it; empty = whole report
    QImage image;
    bool checked = false; // CheckBox without field
    double module = 0.254; // Barcode
    double ratio = 3;
    bool showText = true;
    std::shared_ptr<Report> subReport;
    SubReportMode subMode = SubReportMode::Inline;
    Handler reopen; // before each printing of the sub-report: feed its rows
    bool hideWhenEmpty = true;
    Handler onPrint; // each time the element prints, before its text is taken

    // state while generating
    QString lastText;
    int lastPage = -1;
    int fieldIndex = -1;
    QString fieldIndexFor;
    ItemFont itemFont;
    QFont itemFontFor;
    bool itemFontSet = false;
};

enum class BandKind { Title, PageHeader, PageFooter, Summary, Detail, GroupHeader, GroupFooter, ColumnHeader };

class Band {
public:
    Band(BandKind kind = BandKind::Detail, QString name = QString())
        : kind(kind)
        , name(std::move(name))
    {
    }
    BandKind kind;
    QString name;
    double height = 0;
    bool visible = true;
    bool keepTogether = false; // not split over pages unless taller than one
    bool newPage = false; // Summary: on a page of its own; Title: followed by a new page
    int columns = 1; // Detail: newspaper columns (down, then across)
    double columnWidth = 0; // 0 = the body width divided by the columns
    Handler beforePrint;
    std::deque<Element> elements;

    bool isUsed() const { return height > 0 || !elements.empty(); }

    Element& add(ElementKind kind, const QString& name, const QRectF& rect);
    Element& label(const QString& name, const QRectF& rect, const QString& text);
    Element& dbText(const QString& name, const QRectF& rect, const QString& field, const QString& format = QString());
    Element& memo(const QString& name, const QRectF& rect, const QString& field);
    Element& calc(const QString& name, const QRectF& rect, CalcKind kind, const QString& field,
        const QString& resetGroup = QString(), const QString& format = QString());
    Element& sysVar(const QString& name, const QRectF& rect, SysVar var, const QString& templ = QString());
    Element& shape(const QString& name, const QRectF& rect, double penWidth = 0.2, const QColor& fill = QColor());
    Element& line(const QString& name, const QRectF& rect, double penWidth = 0.2);
    Element& image(const QString& name, const QRectF& rect, const QImage& image = QImage());
    Element& barcode(const QString& name, const QRectF& rect, const QString& field, const QString& text = QString());
    Element& checkBox(const QString& name, const QRectF& rect, const QString& field = QString());
    Element& region(const QString& name, const QRectF& rect);
    Element& subReport(const QString& name, const QRectF& rect, std::shared_ptr<Report> child,
        SubReportMode mode = SubReportMode::Inline);

    Element* find(const QString& name);
};

struct Group {
    QString name;
    QString field; // the group breaks when this field's value changes
    bool newPage = false; // each group on a new page
    bool keepTogether = false; // whole group on one page when it fits one
    bool reprintHeader = false; // header again at the top of each page the group runs over
    Band header { BandKind::GroupHeader };
    Band footer { BandKind::GroupFooter };
};

struct PageSetup {
    QSizeF paper { 210, 297 }; // A4, portrait size
    bool landscape = false;
    QMarginsF margins { 6.35, 6.35, 6.35, 6.35 };
    QSizeF size() const { return landscape ? paper.transposed() : paper; }
    double bodyWidth() const { return size().width() - margins.left() - margins.right(); }
};

// What the preview and the print dialog offer for a report. The defaults
// are those of every report form: printing to a PDF file and to a report
// archive allowed, named in the user's documents folder, and page
// thumbnails beside the previewed page.
struct OutputSettings {
    bool allowPrintToFile = true; // the print dialog offers a PDF file
    bool allowPrintToArchive = true; // ... and a report archive (a ".raf" name)
    QString textFileName; // empty: "Report.pdf" in the user's documents folder
    QString archiveFileName; // empty: "ReportArchive.raf" there
    bool thumbnails = true; // the preview shows page thumbnails
};

class Report {
public:
    Report() = default;
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    QString name;
    QString documentName = QStringLiteral("Report");
    PageSetup page;
    // Not owned. Null: a sheet without data, whose detail prints once. A
    // source without rows prints the title and the summary (a sub-report
    // without rows prints nothing while its element hides when empty).
    RowSource* data = nullptr;
    Handler beforePrint; // once at the start of each generation
    OutputSettings output;

    Band title { BandKind::Title, QStringLiteral("Title") };
    // Over the detail rows at the top of each column (with columns) and on
    // each page they run over.
    Band columnHeader { BandKind::ColumnHeader, QStringLiteral("ColumnHeader") };
    Band pageHeader { BandKind::PageHeader, QStringLiteral("Header") };
    Band pageFooter { BandKind::PageFooter, QStringLiteral("Footer") };
    Band detail { BandKind::Detail, QStringLiteral("Detail") };
    Band summary { BandKind::Summary, QStringLiteral("Summary") };
    std::deque<Group> groups; // outermost first; up to five levels

    Group& addGroup(const QString& name, const QString& field);
    Group* group(const QString& name);
    // An element of any band (sub-reports not searched); null when absent.
    Element* find(const QString& name);
    Element& element(const QString& name); // throws when absent
    std::vector<Band*> bands();
};

// Rows a handler reads without moving the report's cursor.
class RowRange {
public:
    RowRange() = default;
    RowRange(RowSource* source, int first, int count)
        : src_(source)
        , first_(first)
        , count_(count)
    {
    }
    int count() const { return count_; }
    // The value of a field in row i of the range (0 = its first row).
    QVariant value(int i, const QString& field) const;

private:
    RowSource* src_ = nullptr;
    int first_ = 0, count_ = 0;
};

// What a handler sees while a band instance is being printed.
class PrintContext {
public:
    virtual ~PrintContext() = default;
    virtual Report& report() = 0;
    virtual Band* band() = 0; // null for the report's own handler
    virtual int pageNo() const = 0; // the page the band goes to (as far as known)
    virtual QVariant value(const QString& field) const = 0; // the current row
    virtual QVariant calcValue(const QString& name) const = 0;
    virtual QDateTime printTime() const = 0;
    // The rows of the current instance of a group (all the report's rows when
    // no group is named), read without moving the report's cursor: legends
    // and counts built from a group's rows walk these. Needs a source that
    // can move to a row (rows in memory, a query, a client dataset).
    virtual RowRange groupRows(const QString& group = QString()) = 0;
    Element& element(const QString& name) { return report().element(name); }
};

} // namespace pistagem::report
