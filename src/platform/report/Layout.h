#pragma once
// Internal to the engine: a band instance laid out as a block of items,
// relative to the block's top-left corner, with the offsets where it may be
// split over two pages.
#include "platform/report/PageModel.h"

#include <QVector>

namespace pistagem::report {

struct Block {
    double height = 0;
    QVector<PageItem> items;
    QVector<double> breaks; // ascending offsets where a page may end
    bool keepTogether = false;
    bool lineBreaks = false; // holds breaks between the lines of a stretching memo
    QVariantList row; // the row a detail or group header was laid out on (see Page::firstRow)
    // The report's groups it was laid out in (see Page::rowGroups): the first
    // row of each, outermost first; and, for a group header's bar, its level.
    QVector<int> groups;
    int barLevel = -1;
    bool dataRow = false; // a data row (the report's or a sub-report's listed in the body)

    void append(const Block& other, double dx, double dy);
    void append(Block&& other, double dx, double dy);
    // Moves the part above offset `at` out into the returned block; this
    // block keeps the rest, moved up.
    Block takeTop(double at);
    bool straddles(double at) const;
};

} // namespace pistagem::report
