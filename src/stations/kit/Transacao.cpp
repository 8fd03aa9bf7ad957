#include "stations/kit/Transacao.h"

#include "platform/db/Connection.h"
#include "stations/kit/DesfechoIncerto.h"

namespace pistagem::stations::kit {

void emTransacao(db::Connection& conn, const QString& estacao, const std::function<void()>& trabalho)
{
    int processo = 0;
    QString servidor;
    const QString marca = novaMarca();
    bool commitando = false;
    try {
        if (conn.inTransaction())
            conn.rollback();
        // the save's own mark goes with the BEGIN: a lost COMMIT is then
        // asked about by it, never by the rows it wrote
        conn.startTransaction(
            db::Connection::Isolation::ReadCommitted, sqlMarcaGravacao(), valoresMarcaGravacao(marca, estacao));
        processo = conn.serverProcessId();
        // which cluster and database the save goes to, for the words (read
        // once a session)
        servidor = conn.serverIdentity();
        trabalho();
        commitando = conn.inTransaction();
        conn.commit();
    } catch (const db::DbError& e) {
        // Only COMMIT's answer can be lost without undoing the transaction:
        // inside it, a lost statement has undone it (08006).
        const bool incerta = commitando && e.sqlState() == QLatin1String("08007");
        try {
            if (conn.inTransaction())
                conn.rollback();
        } catch (...) {
        }
        if (incerta)
            throw GravacaoIncerta(e, processo, marca, servidor);
        throw;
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
