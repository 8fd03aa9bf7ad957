#include "stations/kit/Transacao.h"

#include "platform/db/Connection.h"
#include "platform/db/Result.h"
#include "stations/kit/DesfechoIncerto.h"

namespace pistagem::stations::kit {

void emTransacao(db::Connection& conn, const QString& estacao, const std::function<void()>& trabalho)
{
    int processo = 0;
    qint64 momento = 0;
    QString servidor;
    const QString marca = novaMarca();
    bool marcada = false, commitando = false;
    try {
        if (conn.inTransaction())
            conn.rollback();
        // the save's own mark goes with the BEGIN: a lost COMMIT is then
        // asked about by it, never by the rows it wrote; its time is the
        // server's, the clock its age is measured on
        const std::shared_ptr<db::Result> r = conn.startTransaction(
            db::Connection::Isolation::ReadCommitted, sqlMarcaGravacao(), valoresMarcaGravacao(marca, estacao));
        marcada = true;
        if (r && r->rowCount() > 0 && !r->isNull(0, 0))
            momento = r->text(0, 0).toByteArray().toLongLong();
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
            throw GravacaoIncerta(e, processo, marca, servidor, momento);
        // A database whose schema was not loaded again after the program
        // was updated has no table for the marks: nothing was written, and
        // the operator is told what is missing rather than the server's
        // English.
        if (!marcada && e.sqlState() == QLatin1String("42P01"))
            throw db::DbError(QStringLiteral("O banco de dados não tem a tabela vanto_pec.marca_gravacao: o esquema "
                                             "do banco é anterior a esta versão do programa e precisa ser atualizado "
                                             "(db/schema). Nada foi gravado."),
                e.sqlState(), e.connectionLost());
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
