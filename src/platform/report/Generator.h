#pragma once
// Internal to the engine: one generation of one report (or of a sub-report
// inside a band of its parent).
//
// The top-level generator owns the pages. Bands reach them as a stream of
// steps (a band's block, a run of rows in columns, a group header to repeat
// on each page, ...): placed at once, or held while a group or band kept
// together is complete. A sub-report that flows with its band streams its
// own bands into the same pages, at its element's left and width, so its
// groups, columns and page breaks work as they do at the top level. A
// sub-report that cannot (fixed, beside another, in a page header or a
// region) is laid out as one block inside its band instead.
#include "platform/report/Engine.h"
#include "platform/report/Layout.h"

#include <QHash>
#include <vector>

namespace pistagem::report {

class Generator : public PrintContext {
public:
    Generator(Report& report, const GenerateOptions& options, Generator* parent = nullptr);

    Document run();
    // A sub-report: its bands stacked into one block of the given width.
    Block runEmbedded(double width);

    // PrintContext
    Report& report() override { return r_; }
    Band* band() override { return band_; }
    int pageNo() const override;
    QVariant value(const QString& field) const override;
    QVariant calcValue(const QString& name) const override;
    QDateTime printTime() const override { return opt_.printTime; }
    RowRange groupRows(const QString& group) override;

private:
    struct Calc {
        Element* element;
        int field = -1;
        int level = -1; // group index that resets it; -1 = never
        double sum = 0, min = 0, max = 0;
        qint64 count = 0;
        bool any = false;
        void reset()
        {
            sum = min = max = 0;
            count = 0;
            any = false;
        }
        QVariant value() const;
    };
    // What a placed block is to the pages: a data row, a further piece of a
    // row's band (under the sub-report it lists), a footer (of a group or of
    // the whole report) that keeps the last row with it, or anything else.
    enum class Role : char { Other, Row, Part, Footer };
    // One step of the stream of bands towards the pages.
    struct Op {
        enum Kind : char { Place, Columns, HeaderOn, HeaderOff, ResetSuppress, Overlay, Mark, PadTo };
        Kind kind = Place;
        Block block; // Place, HeaderOn, Overlay; Columns: the column header
        std::vector<Block> rows; // Columns
        double x = 0; // page x of the lane
        int columns = 1; // Columns
        double columnWidth = 0; // Columns
        bool columnar = false; // Place: the top-level detail in newspaper columns
        bool breakBefore = false;
        bool groupHeader = false; // Place: kept with the first piece of what follows
        bool clearOverlay = false; // Place: the overlay printed alone
        Role role = Role::Other; // Place
        // made by a sub-report listed in a data row: held with that row
        bool inRow = false;
        // the first step of a group kept together that waits with a held
        // row (a list its footer prints): the group's height, so that the
        // group still goes over whole when the row is let go
        double keptRun = 0;
        const void* owner = nullptr; // HeaderOn/Off
        int level = 0; // HeaderOn/Off
        std::vector<const Element*> elements; // ResetSuppress
        double height = 0; // PadTo
        // Place, Columns: the report's row when the step was made, for the
        // header of a page the step starts
        QVariantList row;
        int rowNo = -1;
    };
    struct Reprint {
        const void* owner;
        int level;
        Block block;
        double x;
    };

    void prepare();
    void walkRows();
    int fieldIndexOrThrow(const QString& field) const;
    void snapshot();
    void accumulate();
    void resetCalcs(int fromLevel);
    void callHandler(const Handler& h);
    void guardCursor();

    void emitBand(Band& band, bool columnar = false, bool breakBefore = false, int headerLevel = -1);
    void emit(Block block, bool columnar, bool breakBefore, bool groupHeader = false, Role role = Role::Other);
    void flushColumnRun();
    void closeGroups(int fromLevel);
    bool streamable(Band& band) const;
    void emitStreamed(Band& band, bool breakBefore, bool groupHeader, Role role);
    bool runStreamed(Generator& root, double x, double width, bool printWhenEmpty);
    // A sub-report's title, rows and summary, then the column run left open.
    void emitSubReportBands();
    double laneX() const;

    // layout of one band instance (BandLayout.cpp)
    struct Part {
        double from, to; // element tops in [from, to)
        const std::vector<const Element*>* skip; // elements laid out elsewhere
    };
    Block layoutBand(Band& band, double width);
    Block layoutElements(
        Band& band, const QString& region, double width, double designHeight, bool& grew, const Part* part = nullptr);
    QString elementText(Element& e);
    // The row a detail, group header or page header is laid out on, kept
    // with its block when the page header prints data fields.
    void markRow(Block& block, const Band& band) const;
    QVariant fieldValue(Element& e);

    // pages (top level only; Pagination.cpp)
    Generator& root() { return root_ ? *root_ : *this; }
    void submit(Op&& op);
    void submitPlace(Block&& block, double x, bool columnar, bool breakBefore, bool groupHeader, Role role);
    void execute(Op&& op);
    void arrange(Op&& op, double keep);
    void releaseTail();
    static bool joinsRow(const Op& op);
    static bool startsRow(const Op& op);
    static double stepHeight(const Op& op);
    static double keepUnder(const std::vector<Op>& held, size_t from, size_t to, bool closing);
    double heldHeight() const;
    void perform(Op&& op);
    void releaseGlue();
    void flushPending();
    double firstPiece(const Op& op) const;
    double currentY() const;
    double freshBodyTop() const;
    void newPage();
    void startsPage(const Op& op);
    void finishPage();
    void place(Block block, double x, bool columnar, bool footer = false);
    void placeColumns(Op& op);
    void endColumns();
    void markIfArmed();
    void putItems(const Block& block, double x, double y);
    void notePage(const Block& block); // what the page records of a block put on it
    void putItems(Block&& block, double x, double y);
    bool keepItem(const PageItem& it);
    double bodyWidth() const;
    double columnWidth() const;

    Report& r_;
    GenerateOptions opt_;
    Generator* parent_;
    Generator* root_ = nullptr; // streamed: the generator that owns the pages
    bool embedded_ = false;
    bool streamed_ = false;
    bool inFooter_ = false; // streamed from a footer: every band of it is part of that footer
    bool inRow_ = false; // streamed from a data row: every band of it is part of that row
    double width_ = 0;
    double x_ = 0; // streamed: page x of the sub-report's left edge
    int emitted_ = 0; // streamed: steps that printed something
    bool rowMarks_ = false; // top level, with a page header that prints data fields
    Band* band_ = nullptr;

    const QVariantList* cur_ = nullptr; // the current row
    const QVariantList* prev_ = nullptr; // the row before it
    QVariantList buf_[2]; // rows copied from sources that keep none
    int bufIdx_ = 0;
    int rowNo_ = 0; // the generator's own row number in its source
    std::vector<int> groupStart_; // row number where each group's current instance starts
    QVector<int> groupMark_; // top level: groupStart_ as the blocks laid out now carry it
    mutable QHash<QString, int> fieldCache_;
    std::vector<Calc> calcs_;
    QHash<const Element*, int> calcOf_;
    std::vector<int> groupField_;
    std::vector<const Element*> suppressed_; // elements that blank repeated values
    // a sub-report's copy or group has begun: these print their next value
    std::vector<const Element*> restart_;
    bool takeRestart(const Element& e);

    // embedded output
    std::vector<Block> stacked_;
    std::vector<Block> columnRun_; // detail rows in columns, embedded or streamed

    // pages (top level)
    std::vector<Op> pending_; // held while a group or band kept together is open
    int bufferDepth_ = 0;
    std::vector<Op> glue_; // group headers held until the first piece after them
    // the last data row, held with what follows it until it is known whether
    // footers close its group: they go to the next page only with it
    std::vector<Op> tail_;
    std::vector<Reprint> reprints_;
    Block overlay_; // elements beside a streamed sub-report, put with its first piece
    double overlayX_ = 0;
    bool hasOverlay_ = false;
    struct MarkAt {
        bool armed = true; // set where the band's first piece is put
        int page = -1;
        double y = 0;
    };
    std::vector<MarkAt> marks_; // bands that keep their designed height
    QHash<const void*, QString> lastText_; // suppressed repeats: last text on this page
    // the row a page started now belongs to: the row of the step being
    // placed, which is behind the cursor while rows and footers are held
    QVariantList pageRow_;
    int pageRowNo_ = -1;
    bool hasPageRow_ = false;
    Document doc_;
    double y_ = 0;
    double bodyTop_ = 0; // under the page header and the repeated group headers
    double headerBottom_ = 0; // under the page header
    double contentTop_ = 0; // under the headers and the group headers that open this page's content
    double footerTop_ = 0;
    bool hasBody_ = false;
    bool inColumns_ = false;
    int col_ = 0;
    double colTop_ = 0, colMax_ = 0;
    Block colHeader_; // top-level detail in columns: its column header as laid out
};

} // namespace pistagem::report
