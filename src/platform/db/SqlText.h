#pragma once
// Named parameters in SQL text: ":name" becomes "$n" for libpq.
// Skipped, by the server's own lexical rules: string literals ('..', E'..'
// where the E starts a token, $tag$..$tag$ with any identifier as the tag),
// quoted identifiers, comments (-- and /* */, which nest), "::" casts and
// ":=" assignments. A name is
// letters, digits, '_', '$' and '#', so ":1" is a name. Names are compared
// without regard to case and a repeated name is one parameter.
#include <QString>
#include <QStringList>

namespace pistagem::db {

struct ParsedSql {
    QString text; // with $1, $2, ...
    QStringList names; // parameter names in order of first use, as written
};

ParsedSql parseNamedParameters(const QString& sql);

} // namespace pistagem::db

namespace pistagem::db {

// A name of the database (column, table, sequence), optionally qualified
// ("schema.table"), checked and written as quoted identifiers: each part
// must be a plain identifier (a letter or '_', then letters, digits, '_',
// '$' or '#', at most 63 characters); it is folded to lower case, as the
// server folds unquoted names, and quoted. Returns an empty string when the
// text is not such a name (blanks around it are not accepted either).
QString quotedIdentifier(const QString& name, int maxParts = 3);

} // namespace pistagem::db
