/*
 * Turns one read into a LeituraPonto2 by trying the rules in order on the trimmed text and
 * returning at the first that matches.
 */
#include "stations/pontocontrole2/LeituraPonto2.h"

#include "stations/comandos/CommandCode.h"

namespace pistagem::stations::pontocontrole2 {

LeituraPonto2 interpretaLeituraPonto2(const QString& lido)
{
    using Tipo = LeituraPonto2::Tipo;
    LeituraPonto2 r;
    const QString t = lido.trimmed();
    r.texto = t;
    if (t == QLatin1String(kConfirmCode)) {
        r.tipo = Tipo::Confirma;
        return r;
    }
    for (int n : { 4, 5, 6 })
        if (t == QStringLiteral("F%1").arg(n)) {
            r.tipo = Tipo::Atalho;
            // F4 gives 115 and F6 gives 117; F5 gives 116, the value of AtalhoSexo.
            r.atalho = 111 + n;
            return r;
        }
    // "SB..." is not taken as a sex, so it falls through to the later rules.
    const bool sexo = t.startsWith(QLatin1Char('S')) && t.mid(1, 1) != QLatin1String("B");
    if (sexo || t.startsWith(QLatin1Char('I'))) {
        r.tipo = sexo ? Tipo::Sexo : Tipo::Idade;
        bool ok = false;
        const double n = t.mid(1).trimmed().toDouble(&ok);
        if (ok)
            r.numero = n;
        return r;
    }
    if (parseCommandCode(t))
        r.tipo = Tipo::Recusada;
    return r;
}

} // namespace pistagem::stations::pontocontrole2
