#pragma once
// The parameter read of control point 1's opening.
#include "stations/pontocontrole1/Registros.h"

namespace pistagem::db {
class Connection;
}

namespace pistagem::stations::pontocontrole1 {

// Company, station and the two configuration keys first, then the station's
// reader type and the company's parameter row. A failing read keeps what was
// read so far; a missing row leaves every other value at its default (both
// label ports "TSPRN").
TParametros leParametrosPonto1(db::Connection& conexao);

} // namespace pistagem::stations::pontocontrole1
