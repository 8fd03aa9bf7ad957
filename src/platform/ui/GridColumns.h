#pragma once
// A grid column given in one line: the field, its caption (UTF-8), width
// in pixels and whether it is read-only (the default).
#include "platform/ui/GridDelegate.h"

namespace pistagem::ui {

inline GridColumn gridColumn(const char* field, const char* caption, int width, bool readOnly = true)
{
    GridColumn c;
    c.field = QString::fromLatin1(field);
    c.caption = QString::fromUtf8(caption);
    c.width = width;
    c.readOnly = readOnly;
    return c;
}

} // namespace pistagem::ui
