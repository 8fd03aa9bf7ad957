#pragma once
// The generated report: pages of positioned items in millimetres from the
// paper's top-left corner. Preview, printer and PDF only paint this; it is
// also what a "report archive" file holds.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVector>
#include <memory>

namespace pistagem::report {

// The font of a page item: each distinct font is kept once and items hold
// its number. Items are made and moved by the hundred thousand, and QFont
// copies (it has no move) cost more than the rest of an item.
class ItemFont {
public:
    ItemFont() = default; // Arial 10
    ItemFont(const QFont& font);
    const QFont& get() const;
    operator const QFont&() const { return get(); }
    const QFont* operator->() const { return &get(); }
    bool operator==(const ItemFont& o) const { return id_ == o.id_; }

private:
    int id_ = 0;
};

struct PageItem {
    enum Kind : char { Text = 'T', Line = 'L', Rect = 'R', Image = 'I', Barcode = 'B', Check = 'C' };
    // small members first: items are made by the hundred thousand
    Kind kind = Text;
    bool checked = false; // Check
    bool showText = true; // Barcode: text under the bars
    bool lastPageOnly = false;
    bool pageTokens = false; // text still holds page number placeholders
    bool clip = false; // Text: wider than its rectangle and cut there (a single line that does not stretch)
    // Text: the last line a word-wrapped text that does not stretch has room
    // for, its further lines left out (not in the archive)
    bool cutBelow = false;
    // The band it was laid out in (a BandKind, plus one; 0: unknown, as read
    // from an archive); a sub-report's items in a footer count as that footer.
    char band = 0;
    // The band of its own report it was laid out in, never overwritten: in a
    // footer's sub-report the sub-report's title, headings, rows or totals,
    // so a reader of the page can tell a reprinted heading from a total.
    char ownBand = 0;
    bool restart = false; // while generating: the first of its element in a new copy or group of a sub-report
    bool label = false; // Text: a label's caption, not a field's value (not in the archive)
    Qt::Alignment align = Qt::AlignLeft;
    ItemFont font; // Text, and the human-readable line of a Barcode
    QRectF rect; // mm
    QString text; // Text: one line; Barcode: the data
    QColor color = Qt::black; // text, line and border colour
    QColor fill; // Rect fill (invalid = none)
    double penWidth = 0; // mm; 0 = no border (Rect), hairline (Line)
    double module = 0.254; // Barcode: narrow bar in mm
    double ratio = 3; // Barcode: wide to narrow
    std::shared_ptr<const QImage> image; // Image
    // While generating only (not in the archive): the element whose repeated
    // values are blanked, decided where the item lands on a page.
    const void* suppress = nullptr;

    PageItem() = default;
    PageItem(Kind k, ItemFont f)
        : kind(k)
        , font(f)
    {
    }
};

} // namespace pistagem::report

Q_DECLARE_TYPEINFO(pistagem::report::PageItem, Q_RELOCATABLE_TYPE);

namespace pistagem::report {

struct Page {
    QSizeF size { 210, 297 }; // mm
    QVector<PageItem> items;
    // When the page header prints data fields: the row it read and the row
    // of the page's first detail or group header (not in the archive), so
    // that a check can tell a header that speaks of another page's row.
    QVariantList headerRow, firstRow;
    bool designedBreak = false; // started by a band that asks for a page of its own
    // The report's groups (not in the archive), each named by its level and
    // the number of its first row: those of the page's first data row,
    // outermost first, and the groups whose header printed a bar (a text) on
    // the page, reprints included; so that a check can tell a page that
    // continues a group without naming it.
    struct GroupBar {
        int level = 0;
        int first = 0;
        QString text; // its texts, left to right
    };
    QVector<int> rowGroups;
    QVector<GroupBar> groupBars;
    // mm: where the group headers printed again at the top of a page that
    // goes on with their groups stand (none: both 0; not in the archive),
    // so that a check can count each group's header once
    double repeatedTop = 0, repeatedBottom = 0;
};

struct Document {
    QString title;
    QVector<Page> pages;
    int pageCount() const { return pages.size(); }

    // One line per item: `p2 T 150.00,282.00 R "Pag.: 2 de 3"`; tests compare
    // these. A text cut at its rectangle ends in ` clip` and the right edge.
    QStringList dump() const;
    static QString dumpItem(int pageNo, const PageItem& item);

    // The report archive: the page model as a file, read back as it was.
    void save(const QString& path) const;
    static Document load(const QString& path);
};

} // namespace pistagem::report
