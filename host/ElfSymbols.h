#pragma once
// The names a shared library exports: the defined, global (or weak),
// default-visibility symbols of its dynamic symbol table (.dynsym), read
// from the file itself. ELF 32/64-bit, little or big endian.
#include <QString>
#include <QStringList>

namespace pistagem::host {

// Throws std::runtime_error when the file cannot be read or is no ELF
// shared object with a dynamic symbol table.
QStringList exportedSymbols(const QString& path);

// The form entries among them ("Ex_F_..." functions), sorted.
QStringList formEntries(const QString& path);

} // namespace pistagem::host
