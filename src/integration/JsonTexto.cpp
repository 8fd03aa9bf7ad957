/*
 * Writes JSON text by hand, so members keep their insertion order and strings follow the header's
 * escaping rules; replies are read back through QJsonDocument. JsonObjetoTexto stores each member
 * as finished key:value text and joins them only in text(). The free functions supply the string,
 * number and array pieces it uses.
 */
#include "integration/JsonTexto.h"

#include "platform/base/Error.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QLocale>
#include <cmath>

namespace pistagem::integration {

namespace {

// Only these characters pass through unescaped; anything else, the blank and every non-ASCII
// letter included, falls to the switch in jsonString.
bool plain(QChar c)
{
    const ushort u = c.unicode();
    if ((u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9'))
        return true;
    switch (u) {
    case '!':
    case '$':
    case '\'':
    case '(':
    case ')':
    case '*':
    case '-':
    case '.':
    case '_':
    case '@':
        return true;
    default:
        return false;
    }
}

} // namespace

QString jsonString(const QString& text)
{
    QString out;
    out.reserve(text.size() + 2);
    out += QLatin1Char('"');
    // The character before the current one. It starts null, so a '/' at the start is written as it
    // is.
    QChar previous;
    for (const QChar c : text) {
        if (plain(c))
            out += c;
        else {
            switch (c.unicode()) {
            case '"':
                out += QLatin1String("\\\"");
                break;
            case '\\':
                out += QLatin1String("\\\\");
                break;
            case '/':
                // Only the pair "</" is split: "a</b" gives "a<\/b" while "a/b" stays as it is.
                out += previous == QLatin1Char('<') ? QLatin1String("\\/") : QLatin1String("/");
                break;
            case '\b':
                out += QLatin1String("\\b");
                break;
            case '\t':
                out += QLatin1String("\\t");
                break;
            case '\n':
                out += QLatin1String("\\n");
                break;
            case '\f':
                out += QLatin1String("\\f");
                break;
            case '\r':
                out += QLatin1String("\\r");
                break;
            default:
                out += QLatin1String("\\u");
                out += QStringLiteral("%1").arg(c.unicode(), 4, 16, QLatin1Char('0')).toUpper();
            }
        }
        previous = c;
    }
    out += QLatin1Char('"');
    return out;
}

QString textoDuasDecimais(double value)
{
    QString t = QString::number(value, 'f', 2);
    // Rounding can leave a minus on zero, as -0.001 gives "-0.00"; that text is written as "0.00".
    if (t == QLatin1String("-0.00"))
        t = QStringLiteral("0.00");
    return t;
}

JsonObjetoTexto& JsonObjetoTexto::addRaw(const QString& key, const QString& jsonText)
{
    // Keys are not checked for repeats, so adding a key twice writes it twice.
    members_ << jsonString(key) + QLatin1Char(':') + jsonText;
    return *this;
}

JsonObjetoTexto& JsonObjetoTexto::addString(const QString& key, const QString& value)
{
    return addRaw(key, jsonString(value));
}

JsonObjetoTexto& JsonObjetoTexto::addInteger(const QString& key, qint64 value)
{
    return addRaw(key, QString::number(value));
}

JsonObjetoTexto& JsonObjetoTexto::addFraction(const QString& key, double value)
{
    return addRaw(key, jsonString(textoDuasDecimais(value)));
}

JsonObjetoTexto& JsonObjetoTexto::addBool(const QString& key, bool value)
{
    return addRaw(key, value ? QStringLiteral("true") : QStringLiteral("false"));
}

JsonObjetoTexto& JsonObjetoTexto::addNull(const QString& key)
{
    return addRaw(key, QStringLiteral("null"));
}

QString JsonObjetoTexto::text() const
{
    return QLatin1Char('{') + members_.join(QLatin1Char(',')) + QLatin1Char('}');
}

QString jsonArrayText(const QStringList& elements)
{
    return QLatin1Char('[') + elements.join(QLatin1Char(',')) + QLatin1Char(']');
}

QJsonObject lerObjetoJson(const QString& text)
{
    QJsonParseError err;
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8(), &err);
    // The offset in the message is a byte position in the UTF-8 text, not a character index.
    if (err.error != QJsonParseError::NoError)
        throw Error(QStringLiteral("Resposta JSON inválida: %1 (posição %2)").arg(err.errorString()).arg(err.offset));
    if (!doc.isObject())
        throw Error(QStringLiteral("Resposta JSON inválida: não é um objeto"));
    return doc.object();
}

QString textoMembro(const QJsonObject& object, const QString& key)
{
    const QJsonValue v = object.value(key);
    switch (v.type()) {
    case QJsonValue::String:
        return v.toString();
    case QJsonValue::Bool:
        return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Double: {
        const double d = v.toDouble();
        // Whole numbers that a 64-bit integer holds are written as one; any
        // other number (1e300, -1e19) keeps its floating-point text: it is
        // never converted to an integer it does not fit.
        constexpr double kLimit = 9223372036854775808.0; // 2^63
        if (d >= -kLimit && d < kLimit && std::trunc(d) == d)
            return QString::number(static_cast<qint64>(d));
        // Fractions inside the integer range keep 15 significant digits, so 0.1 gives "0.1";
        // larger magnitudes use the shortest text that reads back as the same double.
        return QString::number(d, 'g', std::isfinite(d) && std::abs(d) < kLimit ? 15 : QLocale::FloatingPointShortest);
    }
    case QJsonValue::Object:
        return QString::fromUtf8(QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact));
    case QJsonValue::Array:
        return QString::fromUtf8(QJsonDocument(v.toArray()).toJson(QJsonDocument::Compact));
    default:
        return QString();
    }
}

} // namespace pistagem::integration
