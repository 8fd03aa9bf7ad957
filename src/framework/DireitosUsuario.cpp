/*
 * Runs one query on the given connection that returns the three package flags as columns. Each
 * flag is read into a denial flag, in insert, update and delete order.
 */
#include "framework/DireitosUsuario.h"

#include "platform/db/Query.h"

namespace pistagem::framework {

DireitosUsuario LeDireitosUsuario(db::Connection& conexao)
{
    db::Query q(&conexao);
    q.setSql(QStringLiteral("SELECT NVL(vanto_pkg_vanto.get_no_insert(),0) NO_INSERT,"
                            " NVL(vanto_pkg_vanto.get_no_update(),0) NO_UPDATE,"
                            " NVL(vanto_pkg_vanto.get_no_delete(),0) NO_DELETE from DUAL"));
    q.open();
    auto denied = [&q](const char* col) {
        const QVariant v = q.value(QString::fromLatin1(col));
        // The value is compared as a double, so a numeric 1 of any column type counts as denied.
        return !v.isNull() && v.toDouble() == 1;
    };
    return { denied("NO_INSERT"), denied("NO_UPDATE"), denied("NO_DELETE") };
}

} // namespace pistagem::framework
