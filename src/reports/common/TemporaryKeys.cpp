/*
 * Fills numbered keys of VANTO.CLAUSULA_IN from filter text. Memo text is split into trimmed,
 * non-blank lines, and numeric lines are checked as plain digits. Each key is then deleted and
 * refilled by a single INSERT that unnests bound arrays. Every check runs before the delete, so an
 * error leaves the key's old rows in place.
 */
#include "reports/common/TemporaryKeys.h"

#include "platform/base/Error.h"
#include "platform/db/Query.h"

#include <QRegularExpression>

namespace pistagem::reports {

namespace {

void clearKey(db::Connection& connection, int key)
{
    db::Query q(&connection);
    q.setSql(QStringLiteral("DELETE FROM VANTO.CLAUSULA_IN WHERE CHAVE = :CHAVE"));
    q.param(QStringLiteral("CHAVE")).setAsInteger(key);
    q.execSql();
}

} // namespace

QStringList memoValues(const QString& text)
{
    QStringList out;
    // Example: "12\r\n\r\n 34 " gives ["12", "34"]; CRLF is tried first, so it counts as one
    // break, not two.
    for (const QString& line : text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")))) {
        const QString v = line.trimmed();
        if (!v.isEmpty())
            out << v;
    }
    return out;
}

void checkNumericValues(const QStringList& values, const QString& caption)
{
    // At most 18 digits, so every accepted value fits a qint64 and toLongLong in writeKey cannot
    // overflow; signs, inner spaces and decimals are refused.
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,18}$"));
    for (const QString& v : values)
        if (!digits.match(v).hasMatch())
            throw Error(QStringLiteral("%1\"%2\" não é um código numérico válido.")
                            .arg(caption.isEmpty() ? QString() : caption + QStringLiteral(": "), v));
}

void writeKey(db::Connection& connection, int key, const QStringList& values, KeyColumn column, const QString& caption)
{
    QVariantList array;
    array.reserve(values.size());
    if (column == KeyColumn::Numero) {
        checkNumericValues(values, caption);
        for (const QString& v : values)
            array << QVariant(v.toLongLong());
    } else {
        for (const QString& v : values)
            array << QVariant(v);
    }
    // Reached only after the numeric check, so a thrown error leaves the key untouched; an empty
    // list just clears the key, since unnesting an empty array inserts nothing.
    clearKey(connection, key);
    db::Query q(&connection);
    if (column == KeyColumn::Numero)
        q.setSql(QStringLiteral("INSERT INTO VANTO.CLAUSULA_IN (CHAVE, NUMERO)"
                                " SELECT :CHAVE, V FROM UNNEST(CAST(:VALORES AS NUMERIC[])) AS T(V)"));
    else
        q.setSql(QStringLiteral("INSERT INTO VANTO.CLAUSULA_IN (CHAVE, CARACTER)"
                                " SELECT :CHAVE, V FROM UNNEST(CAST(:VALORES AS VARCHAR[])) AS T(V)"));
    q.param(QStringLiteral("CHAVE")).setAsInteger(key);
    q.param(QStringLiteral("VALORES")).setValue(array);
    q.execSql();
}

void writePairs(db::Connection& connection, int key, const QStringList& texts, const QVariantList& numbers)
{
    // Checked before clearing, because UNNEST pairs the two arrays position by position: text i
    // goes with number i.
    if (texts.size() != numbers.size())
        throw Error(QStringLiteral("Listas de tamanhos diferentes na chave %1.").arg(key));
    QVariantList t;
    t.reserve(texts.size());
    for (const QString& s : texts)
        t << QVariant(s);
    clearKey(connection, key);
    db::Query q(&connection);
    q.setSql(QStringLiteral("INSERT INTO VANTO.CLAUSULA_IN (CHAVE, CARACTER, NUMERO)"
                            " SELECT :CHAVE, C, N FROM UNNEST(CAST(:CARACTERES AS VARCHAR[]),"
                            " CAST(:NUMEROS AS NUMERIC[])) AS T(C, N)"));
    q.param(QStringLiteral("CHAVE")).setAsInteger(key);
    q.param(QStringLiteral("CARACTERES")).setValue(t);
    q.param(QStringLiteral("NUMEROS")).setValue(numbers);
    q.execSql();
}

QStringList splitAnomalyCodes(const QString& text)
{
    // Example: "12, 7  3" gives ["12", "7", "3"]; a text of only commas and blanks gives an empty
    // list.
    static const QRegularExpression separators(QStringLiteral("[,\\s]+"));
    return text.split(separators, Qt::SkipEmptyParts);
}

} // namespace pistagem::reports
