/*
 * Returns the connection a sheet was given, or throws pistagem::Error when it is null.
 */
#include "stations/SheetConnection.h"

#include "platform/base/Error.h"

namespace pistagem::stations {

db::Connection& sheetConnection(db::Connection* given)
{
    if (given)
        return *given;
    throw Error(QStringLiteral("Sem conexão com o banco de dados."));
}

} // namespace pistagem::stations
