/*
 * Reads the maintenance rights from the employee row matched to the session user and turns a right
 * that is missing into an error for the caller to show.
 */
#include "stations/manutencao/DireitosManutencao.h"

#include "platform/base/Error.h"
#include "platform/db/Query.h"

namespace pistagem::stations::manutencao {

const char* const kSqlVerificaPermissao
    = "SELECT VISUALIZA_PISTAGEM, PERMITE_IMP_ETQ_MAN_BRINCO, PERMITE_REORGANIZAR_SEQ_ABATE\n"
      "  FROM VANTO_RH.FUNCIONARIO WHERE UPPER(USERNAME) = UPPER(session_user)";

namespace {
int numero(const db::Query& q, const char* campo)
{
    const QVariant v = q.value(QString::fromLatin1(campo));
    // A null column counts as 0, so a right left null is not granted.
    return v.isNull() ? 0 : v.toInt();
}
} // namespace

DireitosManutencao LeDireitosManutencao(db::Query& q)
{
    // Closed first so that every call reads the row again, even when q is already open.
    q.close();
    q.open();
    DireitosManutencao d;
    if (q.isEmpty())
        return d;
    d.visualiza = numero(q, "VISUALIZA_PISTAGEM") == 1;
    d.reimprime = numero(q, "PERMITE_IMP_ETQ_MAN_BRINCO") != 0;
    d.reorganiza = numero(q, "PERMITE_REORGANIZAR_SEQ_ABATE") == 1;
    return d;
}

DireitosManutencao LeDireitosManutencao(db::Connection& conexao)
{
    db::Query q(&conexao);
    q.setSql(QString::fromUtf8(kSqlVerificaPermissao));
    return LeDireitosManutencao(q);
}

void ExigeDireito(bool temDireito, const QString& oque)
{
    if (!temDireito)
        throw Error(QStringLiteral("O usuário não tem mais permissão para %1.").arg(oque));
}

} // namespace pistagem::stations::manutencao
