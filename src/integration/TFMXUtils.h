#pragma once
// Small text helpers of the service bodies.
#include <QString>

namespace pistagem::integration {

class TFMXUtils {
public:
    // Each character's code as at least two upper-case hexadecimal digits.
    static QString StringToHex(const QString& S);
    // Each pair of hexadecimal digits as the character of that code; the
    // first character of the result is dropped and the rest cut to 100.
    // A pair that is not hexadecimal raises an Error.
    static QString HexToString(const QString& H);
    // Every "\uXXXX" escape replaced by HexToString of its four digits (so
    // the high byte is dropped: \u00E7 becomes ç).
    static QString ReplaceHexToString(const QString& H);
    // The text without double quotes.
    static QString ReplaceCommaText(const QString& ALista);
    // Accented letters without their accents; other non-ASCII characters as "?".
    static QString RemoveAcento(const QString& AInputString);
};

} // namespace pistagem::integration
