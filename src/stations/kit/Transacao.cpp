#include "stations/kit/Transacao.h"

#include "platform/db/Connection.h"

namespace pistagem::stations::kit {

void emTransacao(db::Connection& conn, const std::function<void()>& trabalho)
{
    try {
        if (conn.inTransaction())
            conn.rollback();
        conn.startTransaction(db::Connection::Isolation::ReadCommitted);
        trabalho();
        conn.commit();
    } catch (...) {
        try {
            if (conn.inTransaction())
                conn.rollback();
        } catch (...) {
            // a lost connection has already ended the transaction
        }
        throw;
    }
}

} // namespace pistagem::stations::kit
