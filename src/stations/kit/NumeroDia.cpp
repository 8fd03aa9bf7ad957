/*
 * Drops a reader's leading "0" from a 16-character number; other lengths pass unchanged.
 */
#include "stations/kit/NumeroDia.h"

namespace pistagem::stations::kit {

QString removeZeroInicial(const QString& brinco)
{
    if (brinco.size() == 16 && brinco.startsWith(QChar('0')))
        return brinco.mid(1);
    return brinco;
}

} // namespace pistagem::stations::kit
