#pragma once
// Named parameters in SQL text: ":name" becomes "$n" for libpq.
// Skipped: string literals ('..', E'..', $tag$..$tag$), quoted identifiers,
// comments (-- and /* */), "::" casts and ":=" assignments. A name is
// letters, digits, '_', '$' and '#', so ":1" is a name. Names are compared
// without regard to case and a repeated name is one parameter.
#include <QString>
#include <QStringList>

namespace pistagem::db {

struct ParsedSql {
    QString text;          // with $1, $2, ...
    QStringList names;     // parameter names in order of first use, as written
};

ParsedSql parseNamedParameters(const QString& sql);

} // namespace pistagem::db
