/*
 * Looks up the endpoint of a named resource for the bound integration on every call and records
 * that lookup's id. A blank endpoint becomes a user-facing Error.
 */
#include "integration/TFMXRecursosAPI.h"

#include "integration/ConfiguracaoIntegracao.h"
#include "platform/base/Error.h"

namespace pistagem::integration {

TFMXRecursosAPI::TFMXRecursosAPI(db::Connection* ASQLConnection, const QString& ANomeAPI, int AIDAPI)
    : conn_(ASQLConnection)
    , nomeApi_(ANomeAPI)
    , idApi_(AIDAPI)
{
}

QString TFMXRecursosAPI::BuscaRecurso(const QString& name)
{
    // Cleared first, so a lookup that throws leaves ULTIMOIDINTEGRACAO at 0 rather than the
    // previous resource's id. A blank endpoint still keeps its row id.
    ultimoId_ = 0;
    const RecursoIntegracao r = configuracao::recurso(conn_, nomeApi_, idApi_, name);
    ultimoId_ = r.id;
    if (r.endpoint.isEmpty())
        throw Error(QStringLiteral("%1 , Recurso não encontrado/não cadastrado").arg(name));
    return r.endpoint;
}

} // namespace pistagem::integration
