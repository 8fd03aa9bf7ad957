#pragma once
// The chronology rule of an origin that requires it: the last month of the
// age band judged against the origin's months, widened by a tolerance.
//
// The values compared are the screens' nullable ones, where null orders
// below every number: a null minimum is never undercut, a null maximum is
// always exceeded (the origin admits no band then), and a band without a
// last month is below any minimum. The points differ only in the tolerance
// (control point 2 widens by the company's months, the dentition point by
// none).
#include <QVariant>

namespace pistagem::stations::kit {

bool foraDaCronologia(
    const QVariant& mesesFimFaixa, const QVariant& mesMinimo, const QVariant& mesMaximo, int toleranciaMeses = 0);

} // namespace pistagem::stations::kit
