#include "platform/db/ReadOnly.h"

#include "platform/db/DbError.h"

namespace pistagem::db {

void openReadOnly(Query& query)
{
    Connection* c = query.connection();
    if (!c)
        throw DbError(QStringLiteral("Consulta sem conexão."));
    if (c->inTransaction()) {
        c->executeDirect(QStringLiteral("SAVEPOINT pistagem_somente_leitura"));
        try {
            c->executeDirect(QStringLiteral("SET TRANSACTION READ ONLY"));
            query.open();
        } catch (...) {
            try {
                c->executeDirect(QStringLiteral("ROLLBACK TO SAVEPOINT pistagem_somente_leitura"));
                c->executeDirect(QStringLiteral("RELEASE SAVEPOINT pistagem_somente_leitura"));
            } catch (...) {
            }
            throw;
        }
        c->executeDirect(QStringLiteral("ROLLBACK TO SAVEPOINT pistagem_somente_leitura"));
        c->executeDirect(QStringLiteral("RELEASE SAVEPOINT pistagem_somente_leitura"));
        return;
    }
    c->startTransaction();
    try {
        c->executeDirect(QStringLiteral("SET TRANSACTION READ ONLY"));
        query.open();
    } catch (...) {
        try {
            c->rollback();
        } catch (...) {
        }
        throw;
    }
    c->rollback();
}

} // namespace pistagem::db
