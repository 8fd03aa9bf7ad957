#include "stations/kit/Cronologia.h"

#include "stations/kit/Nulavel.h"

namespace pistagem::stations::kit {

bool foraDaCronologia(const QVariant& fim, const QVariant& minimo, const QVariant& maximo, int tolerancia)
{
    // below the minimum: null is below any number, and nothing is below null
    if (!nulo(minimo) && (nulo(fim) || numero(fim) < numero(minimo) - tolerancia))
        return true;
    // above the maximum: any number is above null, null is above nothing
    return !nulo(fim) && (nulo(maximo) || numero(fim) > numero(maximo) + tolerancia);
}

} // namespace pistagem::stations::kit
