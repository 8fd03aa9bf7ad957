/*
 * Turns command codes into their printed barcode texts and reads such texts back.
 * formatCommandCode picks the form by kind: the confirm text, "F" plus a key number, "MD" plus a
 * reason code, or a prefix character with a zero-padded number built by numbered. The one-line
 * wrappers each fill a CommandCode and go through it. parseCommandCode tries the forms in a fixed
 * order (confirm, function key, reason, then the numbered prefixes), so a text is taken by the
 * first form it fits.
 */
#include "stations/comandos/CommandCode.h"

#include "platform/base/Error.h"

namespace pistagem::stations {
namespace {

// Gives the prefix of each numbered kind; Confirm, FunctionKey and Reason fall to a null QChar,
// which never reaches numbered because formatCommandCode handles those kinds itself and the parse
// loop asks only for numbered kinds.
QChar prefixOf(CommandKind k)
{
    switch (k) {
    case CommandKind::Sex:
        return QLatin1Char('S');
    case CommandKind::Age:
        return QLatin1Char('I');
    case CommandKind::Breed:
        return QLatin1Char('R');
    case CommandKind::Species:
        return QLatin1Char('1');
    case CommandKind::Typification:
        return QLatin1Char('2');
    case CommandKind::Quality:
        return QLatin1Char('3');
    case CommandKind::CarcassTypification:
        return QLatin1Char('4');
    default:
        return QChar();
    }
}

// Every refusal throws pistagem::Error naming the part and the number, so no text is ever returned
// for a code that cannot be printed.
[[noreturn]] void refuse(const QString& what, qint64 n)
{
    throw Error(QStringLiteral("Código de comando inválido: %1 %2").arg(what).arg(n));
}

QString numbered(QChar prefix, qint64 n)
{
    // Codes are for ids, which are never negative: a negative number has
    // no printed form that reads back.
    if (n < 0)
        refuse(QStringLiteral("número negativo"), n);
    // Width 4 with '0' only pads and never truncates: 3 gives "I 0003", 12 gives "1 0012", 12345
    // stays "R 12345".
    return prefix + QStringLiteral(" %1").arg(n, 4, 10, QLatin1Char('0'));
}

} // namespace

QString formatCommandCode(const CommandCode& c)
{
    switch (c.kind) {
    case CommandKind::Confirm:
        return QString::fromLatin1(kConfirmCode);
    case CommandKind::FunctionKey:
        // Refused outside 1..12 because parseCommandCode only reads F1 to F12 back.
        if (c.number < 1 || c.number > 12)
            refuse(QStringLiteral("tecla de função"), c.number);
        return QStringLiteral("F%1").arg(c.number);
    case CommandKind::Sex:
        // Only 1 and 2 are sexes that parseCommandCode reads back.
        if (c.number != 1 && c.number != 2)
            refuse(QStringLiteral("sexo"), c.number);
        return numbered(prefixOf(c.kind), c.number);
    case CommandKind::Reason:
        // The reason text is appended as given; since parsing upper-cases, a lower-case sigla
        // comes back upper-cased.
        return QStringLiteral("MD") + c.text;
    // Age, breed and the four classification kinds share the numbered form.
    default:
        return numbered(prefixOf(c.kind), c.number);
    }
}

QString confirmCode()
{
    // For Confirm the number and text are ignored.
    return formatCommandCode({ CommandKind::Confirm, 0, {} });
}
QString functionKeyCode(int key)
{
    return formatCommandCode({ CommandKind::FunctionKey, key, {} });
}
QString sexCode(int sex)
{
    return formatCommandCode({ CommandKind::Sex, sex, {} });
}
QString ageCode(qint64 v)
{
    return formatCommandCode({ CommandKind::Age, v, {} });
}
QString breedCode(qint64 v)
{
    return formatCommandCode({ CommandKind::Breed, v, {} });
}
QString reasonCode(const QString& sigla)
{
    return formatCommandCode({ CommandKind::Reason, 0, sigla });
}
QString speciesCode(qint64 v)
{
    return formatCommandCode({ CommandKind::Species, v, {} });
}
QString typificationCode(qint64 v)
{
    return formatCommandCode({ CommandKind::Typification, v, {} });
}
QString qualityCode(qint64 v)
{
    return formatCommandCode({ CommandKind::Quality, v, {} });
}
QString carcassTypificationCode(qint64 v)
{
    return formatCommandCode({ CommandKind::CarcassTypification, v, {} });
}

// Takes any number toLongLong accepts, signs included: " 12 " gives 12, "-3" gives -3; empty or
// non-numeric text gives nullopt.
std::optional<qint64> numberAfterCode(const QString& rest)
{
    bool ok = false;
    const qint64 n = rest.trimmed().toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return n;
}

std::optional<CommandCode> parseCommandCode(const QString& raw)
{
    // Trimmed and upper-cased first, so " f2" reads as F2 and "md abc" as reason "ABC".
    const QString t = raw.trimmed().toUpper();
    if (t == QLatin1String(kConfirmCode))
        return CommandCode { CommandKind::Confirm, 0, {} };
    if (t.size() >= 2 && t[0] == QLatin1Char('F')) {
        bool ok = false;
        const int n = t.mid(1).toInt(&ok);
        // The round-trip check refuses "F02" or "F+2": only the exact digits formatCommandCode
        // writes count, and refused F texts fall through and end in nullopt because F is no
        // prefix.
        if (ok && n >= 1 && n <= 12 && t.mid(1) == QString::number(n))
            return CommandCode { CommandKind::FunctionKey, n, {} };
    }
    // "MD" alone is not taken here and, with M being no prefix, ends in nullopt.
    if (t.startsWith(QLatin1String("MD")) && t.size() > 2)
        return CommandCode { CommandKind::Reason, 0, t.mid(2) };
    // Texts starting with "SB" never reach the prefix loop, so they are never read as sex codes.
    if (t.size() >= 2 && !t.startsWith(QLatin1String("SB"))) {
        static const CommandKind kinds[] = { CommandKind::Sex, CommandKind::Age, CommandKind::Breed,
            CommandKind::Species, CommandKind::Typification, CommandKind::Quality, CommandKind::CarcassTypification };
        for (CommandKind k : kinds) {
            if (t[0] != prefixOf(k))
                continue;
            // The blank is optional when reading: "S1" and "S 0001" both give sex 1.
            const QString rest = t.mid(1).trimmed();
            bool ok = false;
            const qint64 n = rest.toLongLong(&ok);
            // The first-digit test turns away signs, so "I -3" or "I +3" are not codes even though
            // toLongLong would take them.
            if (!ok || rest.isEmpty() || !rest[0].isDigit())
                return std::nullopt;
            // Mirrors formatCommandCode's refusal, so a sex code reads back only if it could have
            // been printed.
            if (k == CommandKind::Sex && n != 1 && n != 2)
                return std::nullopt;
            return CommandCode { k, n, {} };
        }
    }
    return std::nullopt;
}

} // namespace pistagem::stations
