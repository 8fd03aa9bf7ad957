/*
 * Implements the age-finding rule over nullable values, with no database or widget access.
 */
#include "stations/cronologia/RegrasCronologia.h"

#include "stations/kit/Nulavel.h"

namespace pistagem::stations::cronologia {

using namespace kit;

bool idadeDesclassificada(const ComparacaoIdade& c)
{
    if (!c.temDocumento || !c.modo2)
        return false;
    if (c.usaTolerancia) {
        if (!c.faixaEncontrada)
            return true;
        if (nulo(c.mesesDocumento))
            return false;
        const double meses = numero(c.mesesDocumento);
        // With tolerance 2 and band 24–35, a document of 21 months disqualifies (21 < 22) while 37
        // does not (37 is not above 37).
        if (!nulo(c.faixaInicial) && meses < numero(c.faixaInicial) - c.tolerancia)
            return true;
        // an open band has no upper month
        return !nulo(c.faixaFinal) && meses > numero(c.faixaFinal) + c.tolerancia;
    }
    return nulo(c.idFaixa) || !igual(c.idFaixa, c.idFaixaDocumento);
}

} // namespace pistagem::stations::cronologia
