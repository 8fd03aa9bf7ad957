#pragma once
// A benchmark's seam: sees every statement a connection sends, as it goes
// out, so that a benchmark can send the very same statements on a bare
// libpq connection and weigh what the layers above the wire cost. It sees
// every value bound (a password a statement binds too), so nothing but a
// benchmark or a test sets it; it stays out of the connection's own header,
// which every caller reads.
#include <QByteArray>
#include <QVector>
#include <functional>

namespace pistagem::db {

class Connection;

// One statement as it went to the server: its "$n" text and, per value,
// its type (0: the server infers it), its text or bytes, whether it is null
// and whether it is binary; and whether it went as a statement kept parsed
// on the server (run by name, parsed once before its first such run).
struct SentStatement {
    QByteArray text;
    QVector<unsigned int> types;
    QVector<QByteArray> values;
    QVector<bool> nulls;
    QVector<bool> binary;
    bool kept = false;
};

using StatementRecorder = std::function<void(const SentStatement&)>;

// Records the connection's statements from now on; an empty recorder stops.
// Set it back to empty before the connection goes.
void setStatementRecorder(const Connection& connection, StatementRecorder recorder);

} // namespace pistagem::db
