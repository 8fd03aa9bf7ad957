#pragma once
// The anomaly rows a capture station writes on a slaughter record
// (VANTO_PEC.HISTORICO_ANOMALIA, whole carcass), inside the caller's
// transaction.
#include <QString>
#include <QVariant>

namespace pistagem::db {
class Connection;
}

namespace pistagem::stations::kit {

// Removes the record's rows of the reason (any point).
void excluiAnomalia(db::Connection& conexao, const QVariant& idRegistroAbate, const QString& motivo);
// The record's one row of the reason: its rows of that reason removed, then
// a row with the result at the point.
void substituiAnomalia(db::Connection& conexao, const QVariant& idRegistroAbate, const QString& resultado,
    const QString& motivo, const QString& ponto);

} // namespace pistagem::stations::kit
