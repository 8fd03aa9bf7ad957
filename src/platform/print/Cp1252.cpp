/*
 * Converts between Qt strings and single-byte Windows-1252 text. Code points below 0x80 and from
 * 0xA0 to 0xFF keep their value as the byte, and bytes 0x80..0x9F go through kHigh in both
 * directions.
 */
#include "platform/print/Cp1252.h"

#include <QList>

namespace pistagem::print {
namespace {

// 0x80..0x9F; 0 where the code page defines no character.
constexpr char16_t kHigh[32] = {
    0x20AC,
    0,
    0x201A,
    0x0192,
    0x201E,
    0x2026,
    0x2020,
    0x2021,
    0x02C6,
    0x2030,
    0x0160,
    0x2039,
    0x0152,
    0,
    0x017D,
    0,
    0,
    0x2018,
    0x2019,
    0x201C,
    0x201D,
    0x2022,
    0x2013,
    0x2014,
    0x02DC,
    0x2122,
    0x0161,
    0x203A,
    0x0153,
    0,
    0x017E,
    0x0178,
};

char encodeOne(char32_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<char>(c);
    // c is at least 0x80 here, so this is a linear search of the 32 slots, and an unused slot
    // holding 0 is never matched.
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] != 0 && kHigh[i] == c)
            return static_cast<char>(0x80 + i);
    return '?';
}

} // namespace

QByteArray toCp1252(const QString& text)
{
    QByteArray out;
    out.reserve(text.size());
    // Working on UCS-4 makes a surrogate pair one character, so a character outside the BMP
    // becomes a single '?' rather than two.
    const QList<uint> ucs4 = text.toUcs4();
    for (uint c : ucs4)
        out.append(encodeOne(c));
    return out;
}

QString fromCp1252(const QByteArray& bytes)
{
    QString out;
    out.reserve(bytes.size());
    for (char b : bytes) {
        const auto u = static_cast<unsigned char>(b);
        if (u >= 0x80 && u < 0xA0)
            out.append(kHigh[u - 0x80] ? QChar(kHigh[u - 0x80]) : QChar(0xFFFD));
        else
            out.append(QChar(u));
    }
    return out;
}

} // namespace pistagem::print
