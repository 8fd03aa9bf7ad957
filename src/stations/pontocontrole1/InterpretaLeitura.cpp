#include "stations/pontocontrole1/InterpretaLeitura.h"

#include "stations/comandos/CommandCode.h"

namespace pistagem::stations::pontocontrole1 {

Leitura interpretaLeitura(const QString& lido)
{
    const QString t = lido.trimmed();
    const Leitura valor { TipoLeitura::Valor, 0, std::nullopt, t };
    // The printed command codes first, read as every station reads them.
    if (const std::optional<CommandCode> c = parseCommandCode(t)) {
        switch (c->kind) {
        case CommandKind::Confirm:
            return { TipoLeitura::Confirma, vkDaTecla(12), std::nullopt, {} };
        case CommandKind::FunctionKey:
            // "F10" and "F12" are no commands here: values of the field
            if (c->number != 10 && c->number != 12)
                return { TipoLeitura::Atalho, vkDaTecla(int(c->number)), std::nullopt, {} };
            return valor;
        case CommandKind::Sex:
            return { TipoLeitura::Sexo, vkDaTecla(5), c->number, {} };
        case CommandKind::Age:
            return { TipoLeitura::Idade, vkDaTecla(6), c->number, {} };
        case CommandKind::Breed:
            return { TipoLeitura::Raca, vkDaTecla(7), c->number, {} };
        case CommandKind::Reason:
            return { TipoLeitura::Motivo, vkDaTecla(8), std::nullopt, c->text.trimmed() };
        case CommandKind::Species:
        case CommandKind::Typification:
        case CommandKind::Quality:
        case CommandKind::CarcassTypification:
            // The classification codes belong to the final classification:
            // here a read of digits (a national six-digit number "100101"
            // reads as the species code 101) is a value of the field.
            return valor;
        }
    }
    // This station's own codes, by their first letter, and the codes the
    // format refuses but this station still opens its field with ("S3",
    // "I XX").
    const QString u = t.toUpper();
    if (u.isEmpty())
        return valor;
    const QChar c = u.at(0);
    const QString resto = u.mid(1);
    if (c == QChar('S') && !(u.size() > 1 && u.at(1) == QChar('B')))
        return { TipoLeitura::Sexo, vkDaTecla(5), numberAfterCode(resto), {} };
    if (c == QChar('I'))
        return { TipoLeitura::Idade, vkDaTecla(6), numberAfterCode(resto), {} };
    if (c == QChar('R'))
        return { TipoLeitura::Raca, vkDaTecla(7), numberAfterCode(resto), {} };
    if (c == QChar('T'))
        return { TipoLeitura::Tipificacao, vkDaTecla(1), numberAfterCode(resto), {} };
    if (c == QChar('Q'))
        return { TipoLeitura::Qualidade, vkDaTecla(11), numberAfterCode(resto), {} };
    if (c == QChar('G'))
        return { TipoLeitura::Genero, vkDaTecla(9), numberAfterCode(resto), {} };
    if (u.startsWith(QLatin1String("DM")) || u.startsWith(QLatin1String("MD")))
        return { TipoLeitura::Motivo, vkDaTecla(8), std::nullopt, u.mid(2).trimmed() };
    if (u.startsWith(QLatin1String("BC")))
        return { TipoLeitura::Brinco, vkDaTecla(2), std::nullopt, t.mid(2) };
    return valor;
}

BrincoNormalizado normalizaBrinco(const QString& lido, const SiglasPistagem& siglas)
{
    const QString t = lido.trimmed();
    if (t.startsWith(QLatin1String("SB ")))
        return { siglas.SB, true, false };
    if (!t.isEmpty() && t.left(5) == siglas.SB_EX)
        return { siglas.SB_EX, true, false };
    if (!t.isEmpty() && t.left(2) == siglas.NR)
        return { siglas.NR, true, false };
    if (t.size() == 6)
        return { t, false, true };
    const QString r = removeZeroInicial(t);
    return { r, siglas.especial(r), false };
}

QString normalizaIdentificadorRFID(const QString& lido)
{
    const QString t = lido.trimmed();
    if (t.size() >= 34)
        return t.mid(7, 15);
    if (t.size() > 15)
        return t.left(15);
    return t;
}

} // namespace pistagem::stations::pontocontrole1
