#pragma once
// Reading back lines a test took from its code under test (a page model's
// dump, a PDF's text).
#include <QRegularExpression>
#include <QStringList>

namespace testkit {

// The lines that match a pattern.
inline QStringList grep(const QStringList& lines, const QString& pattern)
{
    return lines.filter(QRegularExpression(pattern));
}

} // namespace testkit
