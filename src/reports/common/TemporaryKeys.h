#pragma once
// Temporary key lists of the report filters (VANTO.CLAUSULA_IN).
//
// A memo filter holds one value per line. Its lines are all checked before
// anything is written, so a bad line leaves the key as it was; then the key
// is cleared and refilled by one statement with the values bound as an
// array. The statements are the same whatever the values (none, one or a
// thousand), and no value ever enters their text.
#include "platform/db/Connection.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

namespace pistagem::reports {

enum class KeyColumn { Numero, Caracter };

// The non-blank lines of a memo's text, trimmed.
QStringList memoValues(const QString& text);

// Raises "<caption>: \"<line>\" não é um código numérico válido." for the
// first line that is not a whole number (digits only); nothing otherwise.
void checkNumericValues(const QStringList& values, const QString& caption);

// Clears key `key` and writes one row per value into the column. Numeric
// keys are checked first (checkNumericValues).
void writeKey(db::Connection& connection, int key, const QStringList& values, KeyColumn column,
    const QString& caption = QString());

// Clears key `key` and writes the pairs (CARACTER, NUMERO) in one statement
// (legend counts: one pair per code seen). The lists have the same length.
void writePairs(db::Connection& connection, int key, const QStringList& texts, const QVariantList& numbers);

// Anomaly codes of a record's text as the database concatenates them:
// commas and blanks end a code, empty codes are dropped.
QStringList splitAnomalyCodes(const QString& text);

} // namespace pistagem::reports
