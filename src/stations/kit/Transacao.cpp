#include "stations/kit/Transacao.h"

#include "platform/base/Error.h"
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
    } catch (const Error&) {
        try {
            if (conn.inTransaction())
                conn.rollback();
        } catch (const Error&) {
            // a lost connection has already ended the transaction
        }
        throw;
    }
}

} // namespace pistagem::stations::kit
