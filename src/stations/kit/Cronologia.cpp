#include "stations/kit/Cronologia.h"

#include "stations/kit/Nulavel.h"

namespace pistagem::stations::kit {

bool foraDaCronologia(const QVariant& fim, const QVariant& minimo, const QVariant& maximo, int tolerancia)
{
    if (nulo(fim))
        return !nulo(maximo);
    const double meses = numero(fim);
    if (!nulo(minimo) && meses < numero(minimo) - tolerancia)
        return true;
    return !nulo(maximo) && meses > numero(maximo) + tolerancia;
}

} // namespace pistagem::stations::kit
