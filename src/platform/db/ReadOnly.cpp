#include "platform/db/ReadOnly.h"

#include "platform/db/DbError.h"

#include <functional>

namespace pistagem::db {

void openReadOnly(Query& query)
{
    Connection* c = query.connection();
    if (!c)
        throw DbError(QStringLiteral("Consulta sem conexão."));
    // What fences the read-only mode, and how it is undone: a savepoint in
    // the caller's transaction, or a transaction of its own.
    std::function<void()> undo;
    if (c->inTransaction()) {
        c->executeDirect(QStringLiteral("SAVEPOINT pistagem_somente_leitura"));
        undo = [c] {
            c->executeDirect(QStringLiteral("ROLLBACK TO SAVEPOINT pistagem_somente_leitura"));
            c->executeDirect(QStringLiteral("RELEASE SAVEPOINT pistagem_somente_leitura"));
        };
    } else {
        c->startTransaction();
        undo = [c] { c->rollback(); };
    }
    try {
        c->executeDirect(QStringLiteral("SET TRANSACTION READ ONLY"));
        query.open();
    } catch (...) {
        try {
            undo();
        } catch (...) {
            // the query's error is the one thrown; an undo that fails met a
            // lost session, which ended the transaction and its savepoint
        }
        throw;
    }
    undo();
}

} // namespace pistagem::db
