/*
 * Picks the connection sheet lists are read on: the given one, else the main.
 */
#include "stations/comandos/SheetConnection.h"

#include "shell/TGlobal_Library.h"

namespace pistagem::stations {

db::Connection& sheetConnection(db::Connection* given)
{
    return given ? *given : shell::mainConnection();
}

} // namespace pistagem::stations
