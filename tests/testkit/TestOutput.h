#pragma once
// The folder where tests leave the files a person may want to look at
// (printed PDFs, archives): PISTAGEM_TEST_OUTPUT, or the temporary folder;
// made when missing.
#include <QDir>
#include <QString>

namespace testkit {

inline QString outputDir()
{
    const QString d = qEnvironmentVariable("PISTAGEM_TEST_OUTPUT", QDir::tempPath());
    QDir().mkpath(d);
    return d;
}

} // namespace testkit
