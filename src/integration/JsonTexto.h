#pragma once
// The JSON text that the traceability services and the integration log
// receive. Qt's JSON object sorts its keys, so the bodies are written here:
// members in the order they are added, no blanks anywhere, and strings
// escaped the services' way:
//   - A-Z, a-z, 0-9 and ! $ ' ( ) * - . _ @ as they are;
//   - " and \ after a backslash; / as it is, but "\/" after "<";
//   - backspace, tab, line feed, form feed, carriage return as \b \t \n \f \r;
//   - every other character, the blank included, as \u and four upper-case
//     hexadecimal digits of its UTF-16 code (a blank is \u0020, ç is \u00E7).
// Fractional numbers travel as strings with two decimals and a point
// (250.5 -> "250.50", -1 -> "-1.00").
//
// Reading replies goes through Qt's parser (order does not matter there);
// lerObjetoJson raises an Error when the text is not a JSON object.
#include <QJsonObject>
#include <QString>
#include <QStringList>

namespace pistagem::integration {

// The quoted, escaped JSON string.
QString jsonString(const QString& text);
// The two-decimal text of a fractional number ("250.50", "-1.00").
QString textoDuasDecimais(double value);

class JsonObjetoTexto {
public:
    JsonObjetoTexto& addString(const QString& key, const QString& value);
    JsonObjetoTexto& addInteger(const QString& key, qint64 value);
    // Written as the two-decimal string.
    JsonObjetoTexto& addFraction(const QString& key, double value);
    JsonObjetoTexto& addBool(const QString& key, bool value);
    JsonObjetoTexto& addNull(const QString& key);
    // A value that is already JSON text (an array built elsewhere).
    JsonObjetoTexto& addRaw(const QString& key, const QString& jsonText);

    bool isEmpty() const { return members_.isEmpty(); }
    QString text() const;

private:
    QStringList members_;
};

// "[" + the elements joined by "," + "]"
QString jsonArrayText(const QStringList& elements);

// Parses a reply; throws pistagem::Error when it is not a JSON object.
QJsonObject lerObjetoJson(const QString& text);
// A member as text: strings as they are, numbers and true/false in their
// JSON form, objects and arrays as compact JSON, null or missing as empty.
QString textoMembro(const QJsonObject& object, const QString& key);

} // namespace pistagem::integration
