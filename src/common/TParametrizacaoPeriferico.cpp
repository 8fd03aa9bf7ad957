/*
 * Turns the parity and flow-control texts of a workstation's settings row into the enums the
 * serial set-up uses; each function upper-cases the text, compares it with fixed words and falls
 * back to a default.
 */
#include "common/TParametrizacaoPeriferico.h"

#include "platform/base/Locale.h"

namespace pistagem::common {

TParidadePeriferico ParidadeDoTexto(const QString& texto)
{
    // Upper-casing first lets a column stored as "Par" or "ímpar" match; the module locale's rules
    // turn the accented í into Í.
    const QString t = ModuleLocale::get().toUpper(texto);
    if (t == QStringLiteral("NENHUM"))
        return ppNenhum;
    if (t == QStringLiteral("PAR"))
        return ppPar;
    if (t == QStringLiteral("ÍMPAR"))
        return ppImpar;
    if (t == QStringLiteral("MARCA"))
        return ppMarca;
    return ppEspaco;
}

TControleFluxo ControleFluxoDoTexto(const QString& texto)
{
    const QString t = ModuleLocale::get().toUpper(texto);
    if (t == QStringLiteral("HARDWARE"))
        return cfHardware;
    if (t == QStringLiteral("SOFTWARE"))
        return cfSoftware;
    return cfNenhum;
}

} // namespace pistagem::common
