// The :name scanner every statement passes through. Any text: no crash, no
// undefined behaviour; the names found are whole names, each once; text
// without a colon comes out as it went in.
#include "FuzzCheck.h"
#include "platform/db/SqlText.h"

using namespace pistagem::db;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString sql = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const ParsedSql p = parseNamedParameters(sql);
    for (int i = 0; i < p.names.size(); ++i) {
        FUZZ_CHECK(!p.names[i].isEmpty());
        FUZZ_CHECK(sql.contains(QLatin1Char(':') + p.names[i]));
        for (const QChar c : p.names[i])
            FUZZ_CHECK(c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$') || c == QLatin1Char('#'));
        for (int j = 0; j < i; ++j)
            FUZZ_CHECK(p.names[i].compare(p.names[j], Qt::CaseInsensitive) != 0);
    }
    if (!sql.contains(QLatin1Char(':')))
        FUZZ_CHECK(p.text == sql && p.names.isEmpty());
    // a text quoted as a string literal, a comment or a dollar quote holds
    // no parameter, whatever is inside
    QString inner = sql;
    inner.remove(QLatin1Char('\''));
    FUZZ_CHECK(parseNamedParameters(QLatin1Char('\'') + inner + QLatin1Char('\'')).names.isEmpty());
    QString body = sql;
    while (body.contains(QLatin1String("*/")))
        body.replace(QLatin1String("*/"), QLatin1String("* /"));
    while (body.contains(QLatin1String("/*")))
        body.replace(QLatin1String("/*"), QLatin1String("/ *"));
    FUZZ_CHECK(parseNamedParameters(QLatin1String("/*") + body + QLatin1String("*/")).names.isEmpty());
    body = sql;
    while (body.contains(QLatin1String("$q1$")))
        body.replace(QLatin1String("$q1$"), QLatin1String("$q1 $"));
    FUZZ_CHECK(parseNamedParameters(QLatin1String("$q1$") + body + QLatin1String("$q1$")).names.isEmpty());
    return 0;
}
