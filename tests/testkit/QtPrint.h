/*
 * When an assertion fails, GoogleTest uses a PrintTo overload that matches the value's type to
 * show that value, so Qt values print as text rather than raw bytes.
 */
#pragma once
// Readable GoogleTest output for Qt values (include it in a test file).
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}
inline void PrintTo(const QByteArray& b, std::ostream* os)
{
    *os << "QByteArray(\"" << b.toStdString() << "\")";
}
inline void PrintTo(const QStringList& l, std::ostream* os)
{
    *os << '{';
    for (int i = 0; i < l.size(); ++i)
        *os << (i ? ", " : "") << '"' << l[i].toStdString() << '"';
    *os << '}';
}
inline void PrintTo(const QDateTime& d, std::ostream* os)
{
    *os << d.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")).toStdString();
}
inline void PrintTo(const QVariant& v, std::ostream* os)
{
    // An invalid variant prints QVariant(); any other prints its type name and string form, as in
    // QVariant(int, 5).
    if (!v.isValid())
        *os << "QVariant()";
    else
        *os << "QVariant(" << v.typeName() << ", " << v.toString().toStdString() << ')';
}
