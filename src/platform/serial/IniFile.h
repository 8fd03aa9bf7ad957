#pragma once
// A small ini file: "[Section]" lines and "Key=Value" lines. Writing one
// section keeps every other section, and the other keys of that section, as
// they were, so that several readers can share one settings file.
//
// A file that holds lines we cannot read as ini (neither blank, comment,
// "[Section]" alone nor "Key=Value") is not ours: it is never rewritten, and
// reading finds no section in it.
#include <QList>
#include <QPair>
#include <QString>

namespace pistagem::serial {

class IniFile {
public:
    using Values = QList<QPair<QString, QString>>;

    // The keys of one section (names compared without regard to case);
    // false when the file or the section is missing or the file is not ini.
    static bool readSection(const QString& path, const QString& section, Values& values);
    // Replaces the given keys of one section (creating file and section when
    // missing). False when the file cannot be written or is not ini.
    static bool writeSection(const QString& path, const QString& section, const Values& values);
};

} // namespace pistagem::serial
