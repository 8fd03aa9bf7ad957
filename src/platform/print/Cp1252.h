#pragma once
// The Windows-1252 code page, which the label printers' fixed-width layouts
// are written in. Qt has no codec for it, so we keep our own table.
#include <QByteArray>
#include <QString>

namespace pistagem::print {

// Characters with no place in the code page become '?'.
QByteArray toCp1252(const QString& text);
// Bytes without a character (0x81, 0x8D, 0x8F, 0x90, 0x9D) become U+FFFD.
QString fromCp1252(const QByteArray& bytes);

} // namespace pistagem::print
