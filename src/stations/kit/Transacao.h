#pragma once
// One unit of a station's work in a read-committed transaction of its
// connection: a transaction left open is rolled back first; any failure
// (an Error or any other exception) rolls back (a connection already lost
// has ended it) and reaches the caller; otherwise the work is committed
// (unless the work itself ended the transaction). The save marks itself
// as `estacao`'s (the screen's name) as it begins, in the BEGIN's own
// round trip (DesfechoIncerto.h), and learns the mark's time on the
// server's clock. A COMMIT whose answer is lost with the connection raises
// GravacaoIncerta, which carries that mark: the station finds out what
// became of the save before it records again. A database without the
// marks' table (its schema older than the program) fails the save before
// anything is written, in the operator's words.
#include <QString>
#include <functional>

namespace pistagem::db {
class Connection;
}

namespace pistagem::stations::kit {

void emTransacao(db::Connection& conexao, const QString& estacao, const std::function<void()>& trabalho);

} // namespace pistagem::stations::kit
