#pragma once
// Reading what a test's code under test wrote to a file.
#include <QByteArray>
#include <QFile>
#include <QString>

namespace testkit {

// The file's bytes; empty when it cannot be read.
inline QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

} // namespace testkit
