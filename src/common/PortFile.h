#pragma once
// The label-printer port file: "PORT.INI" in the process's current folder,
// one line "[PORTA] " + the port name, no line end, in the 8-bit code page
// of the label printers (Windows-1252).
//
// This is the printer's file alone: the readers' serial settings live in
// the workstation folder's PORT.INI (GravaConfiguracaoPorta), never here.
#include <QString>

namespace pistagem::common {

class PortFile {
public:
    static QString fileName() { return QStringLiteral("PORT.INI"); }
    // The file's absolute path in the current folder.
    static QString path();
    static bool exists();
    // The port name: the first line without its first seven characters,
    // trimmed; empty when the file is missing, unreadable or its first line
    // is shorter than eight characters.
    static QString read();
    // The port name in a file's bytes (read() without the file).
    static QString portFrom(const QByteArray& content);
    // Deletes the file, creates it anew and writes the port line. The file
    // is closed also when writing fails; then pistagem::Error is raised.
    static void write(const QString& port);
    // The bytes write() puts in the file.
    static QByteArray contentFor(const QString& port);
};

} // namespace pistagem::common
