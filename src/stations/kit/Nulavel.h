#pragma once
// Nullable values of the capture screens' records, held in QVariant: an
// invalid or null variant is null. Null equals only null and orders below
// every value; arithmetic with null gives null; turning null into a number
// is an error.
#include <QVariant>

namespace pistagem::stations::kit {

bool nulo(const QVariant& v);
// Numbers compare as numbers (whatever their type), anything else as text.
bool igual(const QVariant& a, const QVariant& b);
inline bool difere(const QVariant& a, const QVariant& b)
{
    return !igual(a, b);
}
// a < b, with null below every value (null < null is false).
bool menor(const QVariant& a, const QVariant& b);
inline bool menorOuIgual(const QVariant& a, const QVariant& b)
{
    return menor(a, b) || igual(a, b);
}
// a + b and a - b as doubles; null when either is null.
QVariant soma(const QVariant& a, const QVariant& b);
QVariant subtrai(const QVariant& a, const QVariant& b);
// The value as a number; raises pistagem::Error for null or a text that is
// not a number.
double numero(const QVariant& v);
qint64 inteiro(const QVariant& v);
// Text of a value, "" for null.
QString texto(const QVariant& v);
// Null for a blank text, else the text.
QVariant textoOuNulo(const QString& s);

} // namespace pistagem::stations::kit
