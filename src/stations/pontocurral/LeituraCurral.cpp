#include "stations/pontocurral/LeituraCurral.h"

#include "stations/comandos/CommandCode.h"

namespace pistagem::stations::pontocurral {

namespace {

// A printed command of the sheets that this point does not take. The
// numbered classification codes are refused only in their printed form:
// "100101" is a national number, "1 0101" a species code.
bool comandoDeOutroPonto(const QString& u)
{
    const std::optional<CommandCode> c = parseCommandCode(u);
    if (!c)
        return false;
    switch (c->kind) {
    case CommandKind::FunctionKey:
    case CommandKind::Reason:
        return true;
    case CommandKind::Species:
    case CommandKind::Typification:
    case CommandKind::Quality:
    case CommandKind::CarcassTypification:
        // Numbered codes are refused only when the text equals their canonical printed form.
        return u == formatCommandCode(*c);
    default:
        return false;
    }
}

} // namespace

LeituraCurral interpretaLeituraCurral(const QString& lido)
{
    const QString t = lido.trimmed();
    const QString u = t.toUpper();
    if (u == QLatin1String(kConfirmCode))
        return { TipoLeituraCurral::Confirma, AtalhoConfirma, std::nullopt, {} };
    if (const std::optional<CommandCode> c = parseCommandCode(u); c && c->kind == CommandKind::FunctionKey) {
        switch (c->number) {
        case 2:
        case 3:
        case 5:
        case 6:
        case 7:
            // The state is 111 plus the key number, so F2 gives 113 (AtalhoBrinco) and F5 gives
            // 116 (AtalhoSexo).
            return { TipoLeituraCurral::Atalho, int(111 + c->number), std::nullopt, {} };
        default:
            // Other function keys are refused, and the trimmed text is kept for display.
            return { TipoLeituraCurral::Recusada, 0, std::nullopt, t };
        }
    }
    if (!u.isEmpty()) {
        const QString resto = u.mid(1);
        // A text starting with "SB" is not read as sex and falls through to the later checks.
        if (u.at(0) == QChar('S') && !(u.size() > 1 && u.at(1) == QChar('B')))
            return { TipoLeituraCurral::Sexo, AtalhoSexo, numberAfterCode(resto), {} };
        if (u.at(0) == QChar('I'))
            return { TipoLeituraCurral::Idade, AtalhoIdade, numberAfterCode(resto), {} };
        if (u.at(0) == QChar('R'))
            return { TipoLeituraCurral::Raca, AtalhoRaca, numberAfterCode(resto), {} };
    }
    if (comandoDeOutroPonto(u))
        return { TipoLeituraCurral::Recusada, 0, std::nullopt, t };
    return { TipoLeituraCurral::Brinco, 0, std::nullopt, t };
}

QString sexoDoCodigo(const std::optional<qint64>& numero)
{
    if (numero == 1)
        return QStringLiteral("M");
    if (numero == 2)
        return QStringLiteral("F");
    return {};
}

QString resultadoConfirmado(const TAnomaliaCurral& a, const QString& resultado)
{
    if (a.sexo.desclassificado || a.idade.desclassificado || a.raca.desclassificado)
        return QStringLiteral("NC");
    return resultado;
}

QStringList motivosConfirmados(const TAnomaliaCurral& a)
{
    QStringList m;
    // This pointer order fixes the stored order of the findings; `preAbate` is not in the list, so
    // it is never stored.
    for (const TItemAnomalia* i : { &a.DIA, &a.sexo, &a.idade, &a.raca })
        if (i->desclassificado)
            m << i->siglaMotivo;
    return m;
}

} // namespace pistagem::stations::pontocurral
