#pragma once
// One unit of a station's work in a read-committed transaction of its
// connection: a transaction left open is rolled back first; any failure
// (an Error or any other exception) rolls back (a connection already lost
// has ended it) and reaches the caller; otherwise the work is committed
// (unless the work itself ended the transaction). The transaction's id is
// read with its BEGIN, in the same round trip. A COMMIT whose answer is
// lost with the connection raises GravacaoIncerta (DesfechoIncerto.h),
// which carries that id: the station finds out what became of it before it
// records again.
#include <functional>

namespace pistagem::db {
class Connection;
}

namespace pistagem::stations::kit {

void emTransacao(db::Connection& conexao, const std::function<void()>& trabalho);

} // namespace pistagem::stations::kit
