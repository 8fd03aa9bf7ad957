/*
 * Null-aware comparison and arithmetic over QVariant: each operation settles null with nulo first,
 * then treats numeric types as doubles and falls back to text.
 */
#include "stations/kit/Nulavel.h"

#include "platform/base/Error.h"

namespace pistagem::stations::kit {

namespace {

// Only the numeric meta types count; a string holding digits, a bool or a date does not.
bool ehNumero(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Char:
    case QMetaType::Long:
    case QMetaType::ULong:
        return true;
    default:
        return false;
    }
}

} // namespace

bool nulo(const QVariant& v)
{
    return !v.isValid() || v.isNull();
}

bool igual(const QVariant& a, const QVariant& b)
{
    if (nulo(a) || nulo(b))
        return nulo(a) && nulo(b);
    if (ehNumero(a) && ehNumero(b))
        return a.toDouble() == b.toDouble();
    // One number and one text: both are parsed as trimmed text, so int 5 equals " 5 "; a text that
    // is no number falls through to the text comparison.
    if (ehNumero(a) != ehNumero(b)) {
        bool ok1 = false, ok2 = false;
        const double x = a.toString().trimmed().toDouble(&ok1);
        const double y = b.toString().trimmed().toDouble(&ok2);
        if (ok1 && ok2)
            return x == y;
    }
    return a.toString() == b.toString();
}

bool menor(const QVariant& a, const QVariant& b)
{
    if (nulo(a))
        return !nulo(b);
    if (nulo(b))
        return false;
    if (ehNumero(a) || ehNumero(b)) {
        bool ok1 = false, ok2 = false;
        const double x = a.toDouble(&ok1);
        const double y = b.toDouble(&ok2);
        if (ok1 && ok2)
            return x < y;
    }
    return a.toString() < b.toString();
}

QVariant soma(const QVariant& a, const QVariant& b)
{
    if (nulo(a) || nulo(b))
        return {};
    return numero(a) + numero(b);
}

QVariant subtrai(const QVariant& a, const QVariant& b)
{
    if (nulo(a) || nulo(b))
        return {};
    return numero(a) - numero(b);
}

double numero(const QVariant& v)
{
    if (nulo(v))
        throw Error(QStringLiteral("Valor nulo não pode ser convertido em número."));
    bool ok = false;
    const double d = ehNumero(v) ? v.toDouble(&ok) : v.toString().trimmed().toDouble(&ok);
    if (!ok)
        throw Error(QStringLiteral("'%1' não é um número válido.").arg(v.toString()));
    return d;
}

qint64 inteiro(const QVariant& v)
{
    // qRound64 rounds half away from zero: 2.5 gives 3, -2.5 gives -3.
    return qRound64(numero(v));
}

QString texto(const QVariant& v)
{
    return nulo(v) ? QString() : v.toString();
}

QVariant textoOuNulo(const QString& s)
{
    // "  " counts as blank; a text that is not blank is kept untrimmed.
    if (s.trimmed().isEmpty())
        return {};
    return s;
}

} // namespace pistagem::stations::kit
