// The simple-filter parser of BuscaValorCampo: any text is refused with its
// Error, or becomes SQL made only of quoted names, its own :parameters,
// keywords, operators, parentheses and commas, with a value for each
// parameter.
#include "FuzzCheck.h"
#include "common/SqlFilter.h"
#include "platform/base/Error.h"
#include "platform/db/SqlText.h"

#include <QSet>

using namespace pistagem;

namespace {

// Reads the SQL from left to right and gives false at the first character that starts no allowed
// token; each :name met along the way is added to params. Example: "\"a\".\"b\" = :p" reads a
// quoted name, a dot joined to a second quoted name, "=", then the parameter p, and gives true.
bool onlyAllowedTokens(const QString& sql, QSet<QString>& params)
{
    static const QSet<QString> words = { "AND", "OR", "NOT", "IN", "IS", "NULL", "LIKE" };
    static const QSet<QString> ops = { "=", "<>", "!=", "<", ">", "<=", ">=", "(", ")", "," };
    int i = 0;
    const int n = sql.size();
    while (i < n) {
        const QChar c = sql[i];
        if (c == QLatin1Char(' ')) {
            ++i;
        } else if (c == QLatin1Char('"')) {
            // a quoted name: lower-case letters, digits, _ $ #; parts joined by '.'
            int j = i + 1;
            // Upper-case letters or a space inside quotes give false, as does a quote that is
            // never closed; "" with nothing inside passes.
            while (j < n && sql[j] != QLatin1Char('"')) {
                const QChar d = sql[j];
                if (!((d >= QLatin1Char('a') && d <= QLatin1Char('z'))
                        || (d >= QLatin1Char('0') && d <= QLatin1Char('9')) || d == QLatin1Char('_')
                        || d == QLatin1Char('$') || d == QLatin1Char('#')))
                    return false;
                ++j;
            }
            if (j >= n)
                return false;
            i = j + 1;
            // The dot is taken only when a quote follows it, so "\"a\".b" fails on the bare word
            // b.
            if (i < n && sql[i] == QLatin1Char('.') && i + 1 < n && sql[i + 1] == QLatin1Char('"'))
                ++i;
        } else if (c == QLatin1Char(':')) {
            int j = i + 1;
            // A colon with no name after it adds "" to params, which must then match a value named
            // "".
            while (j < n && (sql[j].isLetterOrNumber() || sql[j] == QLatin1Char('_')))
                ++j;
            params << sql.mid(i + 1, j - i - 1);
            i = j;
        } else if (c.isLetter()) {
            int j = i;
            while (j < n && sql[j].isLetter())
                ++j;
            // Bare words are compared with case, so only the upper-case keywords pass.
            if (!words.contains(sql.mid(i, j - i)))
                return false;
            i = j;
        } else {
            // Two-character operators are tried first, so "<=" is not read as "<" then "="; digits
            // and apostrophes fall here and fail, so no literal value can appear in the SQL.
            if (i + 1 < n && ops.contains(sql.mid(i, 2)))
                i += 2;
            else if (ops.contains(sql.mid(i, 1)))
                ++i;
            else
                return false;
        }
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    common::SafeFilter f;
    try {
        f = common::parseSafeFilter(text);
    } catch (const Error&) {
        return 0;
    }
    QSet<QString> params;
    FUZZ_CHECK(onlyAllowedTokens(f.sql, params));
    QSet<QString> named;
    for (const auto& v : f.values) {
        named << v.first;
        FUZZ_CHECK(v.second.isValid());
    }
    FUZZ_CHECK(params == named);
    // The sets are equal, but a name given twice in values would make values longer than params;
    // this check catches that.
    FUZZ_CHECK(qsizetype(params.size()) == f.values.size());
    // the statement's own scanner finds exactly those parameters
    const auto parsed = db::parseNamedParameters(f.sql);
    FUZZ_CHECK(QSet<QString>(parsed.names.begin(), parsed.names.end()) == named);
    return 0;
}
