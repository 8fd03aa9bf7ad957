#include "integration/TFMXRecursosAPI.h"

#include "platform/base/Error.h"

namespace pistagem::integration {

TFMXRecursosAPI::TFMXRecursosAPI(db::Connection* ASQLConnection, const QString& ANomeAPI, int AIDAPI)
    : query_(ASQLConnection)
    , nomeApi_(ANomeAPI)
    , idApi_(AIDAPI)
{
    query_.sql() << QStringLiteral(
        "SELECT R.ID_INTEGRACAO_RECURSO, A.ID_INTEGRACAO_API, R.NOME_RECURSO, R.STORED_PROCEDURE")
                 << QStringLiteral("  FROM VANTO_MAT.INTEGRACAO_RECURSO R")
                 << QStringLiteral("  JOIN VANTO_MAT.INTEGRACAO_API A ON R.ID_INTEGRACAO_API = A.ID_INTEGRACAO_API")
                 << QStringLiteral(" WHERE Upper(A.NOME) = Upper(:NOME_API)")
                 << QStringLiteral("   AND R.NOME_RECURSO = :NOME_RECURSO") << QStringLiteral("   AND 0 = :ID_API")
                 << QStringLiteral("UNION ALL")
                 << QStringLiteral(
                        "SELECT R.ID_INTEGRACAO_RECURSO, A.ID_INTEGRACAO_API, R.NOME_RECURSO, R.STORED_PROCEDURE")
                 << QStringLiteral("  FROM VANTO_MAT.INTEGRACAO_RECURSO R")
                 << QStringLiteral("  JOIN VANTO_MAT.INTEGRACAO_API A ON R.ID_INTEGRACAO_API = A.ID_INTEGRACAO_API")
                 << QStringLiteral(" WHERE A.ID_INTEGRACAO_API = :ID_API")
                 << QStringLiteral("   AND R.NOME_RECURSO = :NOME_RECURSO");
}

QString TFMXRecursosAPI::BuscaRecurso(const QString& name)
{
    QString result;
    query_.close();
    query_.param(QStringLiteral("NOME_API")).setAsString(nomeApi_);
    query_.param(QStringLiteral("ID_API")).setAsInteger(idApi_);
    query_.param(QStringLiteral("NOME_RECURSO")).setAsString(name);
    try {
        query_.open();
        ultimoId_ = 0;
        if (!query_.isEmpty()) {
            ultimoId_ = int(query_.fieldByName(QStringLiteral("ID_INTEGRACAO_RECURSO")).asInteger());
            result = query_.fieldByName(QStringLiteral("STORED_PROCEDURE")).asString().trimmed();
        }
    } catch (...) {
        query_.close();
        throw;
    }
    query_.close();
    if (result.isEmpty())
        throw Error(QStringLiteral("%1 , Recurso não encontrado/não cadastrado").arg(name));
    return result;
}

} // namespace pistagem::integration
