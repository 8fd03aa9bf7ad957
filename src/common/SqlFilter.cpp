/*
 * Checks a filter text in two passes: tokenize splits it into names, numbers, quoted texts,
 * operators, parentheses and commas, and Parser walks those tokens by recursive descent, appending
 * each accepted piece to SafeFilter.sql. A filter is terms joined by AND or OR. A term is an
 * optional NOT before a parenthesised filter or a predicate on one column: a comparison, IS [NOT]
 * NULL, [NOT] LIKE a text, or [NOT] IN a value list. Column names come out quoted, and each
 * literal becomes a numbered bind parameter. Any other form raises Error with the whole text.
 */
#include "common/SqlFilter.h"

#include "platform/base/Error.h"
#include "platform/db/SqlText.h"

#include <QVector>

namespace pistagem::common {
namespace {

enum class Tok { Name, Number, Text, Op, LParen, RParen, Comma, End };

struct Token {
    Tok kind;
    QString text;
};

[[noreturn]] void refuse(const QString& text)
{
    throw Error(QStringLiteral("Condição não permitida: %1").arg(text));
}

QVector<Token> tokenize(const QString& s)
{
    QVector<Token> out;
    int i = 0;
    const int n = s.size();
    auto isNameStart = [](QChar c) { return c.isLetter() || c == QLatin1Char('_'); };
    // Dots belong to names, so T.COL is one name token, and quotedIdentifier judges it later.
    auto isNameChar = [](QChar c) {
        return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$') || c == QLatin1Char('#')
            || c == QLatin1Char('.');
    };
    while (i < n) {
        const QChar c = s.at(i);
        if (c.isSpace()) {
            ++i;
        } else if (isNameStart(c)) {
            int j = i;
            while (j < n && isNameChar(s.at(j)))
                ++j;
            out.append({ Tok::Name, s.mid(i, j - i) });
            i = j;
        } else if (c.isDigit()
            || ((c == QLatin1Char('-') || c == QLatin1Char('.')) && i + 1 < n
                && (s.at(i + 1).isDigit() || s.at(i + 1) == QLatin1Char('.')))) {
            // A number starts at a digit, or at '-' or '.' followed by a digit or dot, and takes
            // every following digit and dot: "-5" is one token, and so is "1.2.3", which value()
            // then refuses.
            int j = i + 1;
            while (j < n && (s.at(j).isDigit() || s.at(j) == QLatin1Char('.')))
                ++j;
            out.append({ Tok::Number, s.mid(i, j - i) });
            i = j;
        } else if (c == QLatin1Char('\'')) {
            QString text;
            int j = i + 1;
            for (;;) {
                if (j >= n)
                    refuse(s);
                if (s.at(j) == QLatin1Char('\'')) {
                    // Two quotes inside a text stand for one, so 'O''Brien' yields O'Brien; a text
                    // without its closing quote is refused.
                    if (j + 1 < n && s.at(j + 1) == QLatin1Char('\'')) {
                        text += QLatin1Char('\'');
                        j += 2;
                        continue;
                    }
                    break;
                }
                text += s.at(j++);
            }
            out.append({ Tok::Text, text });
            i = j + 1;
        } else if (c == QLatin1Char('(')) {
            out.append({ Tok::LParen, QStringLiteral("(") });
            ++i;
        } else if (c == QLatin1Char(')')) {
            out.append({ Tok::RParen, QStringLiteral(")") });
            ++i;
        } else if (c == QLatin1Char(',')) {
            out.append({ Tok::Comma, QStringLiteral(",") });
            ++i;
        } else {
            // Two-character operators are tried first so "<=" is not split into "<" and "="; any
            // other character, such as ';' or '*', is refused.
            static const char* ops[] = { "<>", "!=", "<=", ">=", "=", "<", ">" };
            bool found = false;
            for (const char* op : ops) {
                const QLatin1String o(op);
                if (QStringView(s).mid(i).startsWith(o)) {
                    out.append({ Tok::Op, QString(o) });
                    i += o.size();
                    found = true;
                    break;
                }
            }
            if (!found)
                refuse(s);
        }
    }
    // The End token matches no grammar rule, so input that stops early is refused.
    out.append({ Tok::End, QString() });
    return out;
}

class Parser {
public:
    Parser(const QString& text, const QString& prefix)
        : text_(text)
        , prefix_(prefix)
        , toks_(tokenize(text))
    {
    }

    SafeFilter run()
    {
        filter();
        // Tokens left after a complete filter, as in "A = 1 B", are refused.
        if (peek().kind != Tok::End)
            refuse(text_);
        return std::move(out_);
    }

private:
    const Token& peek() const { return toks_.at(pos_); }
    Token take() { return toks_.at(pos_++); }
    bool keyword(const char* word) const
    {
        return peek().kind == Tok::Name && peek().text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    }
    void expectKeyword(const char* word)
    {
        if (!keyword(word))
            refuse(text_);
        ++pos_;
    }
    void put(const QString& s)
    {
        // Pieces are joined by one blank; only an IN list's commas are appended without one,
        // giving "IN ( :cond_1, :cond_2 )".
        if (!out_.sql.isEmpty())
            out_.sql += QLatin1Char(' ');
        out_.sql += s;
    }

    // These words can never be column names, so a predicate cannot begin with SELECT, a keyword or
    // NULL.
    static bool reserved(const QString& w)
    {
        static const char* words[] = { "AND", "OR", "NOT", "IN", "IS", "NULL", "LIKE", "SELECT", "FROM", "WHERE" };
        for (const char* r : words)
            if (w.compare(QLatin1String(r), Qt::CaseInsensitive) == 0)
                return true;
        return false;
    }

    void filter()
    {
        term();
        // Terms are written in their original order, so the database applies its own AND/OR
        // precedence to the rebuilt text just as it would to the source.
        while (keyword("AND") || keyword("OR")) {
            put(take().text.toUpper());
            term();
        }
    }

    void term()
    {
        if (keyword("NOT")) {
            ++pos_;
            put(QStringLiteral("NOT"));
        }
        if (peek().kind == Tok::LParen) {
            // each parenthesis is one more call: a filter nested deeper
            // than any written by hand is refused before the stack runs out
            if (++depth_ > kMaxDepth)
                refuse(text_);
            ++pos_;
            put(QStringLiteral("("));
            filter();
            --depth_;
            if (take().kind != Tok::RParen)
                refuse(text_);
            put(QStringLiteral(")"));
            return;
        }
        predicate();
    }

    void value()
    {
        const Token t = take();
        QVariant v;
        if (t.kind == Tok::Number) {
            bool ok = false;
            // A dot makes a double; otherwise the value is a 64-bit integer. Text that fails to
            // convert, such as an out-of-range integer, is refused.
            if (t.text.contains(QLatin1Char('.'))) {
                v = t.text.toDouble(&ok);
            } else {
                v = t.text.toLongLong(&ok);
            }
            if (!ok)
                refuse(text_);
        } else if (t.kind == Tok::Text) {
            v = t.text;
        } else {
            // A name or operator is refused as a value, so a column is only ever compared with a
            // literal.
            refuse(text_);
        }
        // Parameters are numbered from 1 in order of appearance: with the default prefix, "ATIVO =
        // 1 AND SIGLA IN ('A','B')" binds cond_1 to 1, cond_2 to A and cond_3 to B.
        const QString name = prefix_ + QString::number(out_.values.size() + 1);
        out_.values.append({ name, v });
        put(QLatin1Char(':') + name);
    }

    void predicate()
    {
        const Token col = take();
        if (col.kind != Tok::Name || reserved(col.text))
            refuse(text_);
        // A name that quotedIdentifier cannot quote comes back empty and is refused.
        const QString quoted = db::quotedIdentifier(col.text);
        if (quoted.isEmpty())
            refuse(text_);
        put(quoted);
        if (peek().kind == Tok::Op) {
            put(take().text);
            value();
            return;
        }
        if (keyword("IS")) {
            ++pos_;
            put(QStringLiteral("IS"));
            if (keyword("NOT")) {
                ++pos_;
                put(QStringLiteral("NOT"));
            }
            expectKeyword("NULL");
            put(QStringLiteral("NULL"));
            return;
        }
        if (keyword("NOT")) {
            ++pos_;
            put(QStringLiteral("NOT"));
        }
        if (keyword("LIKE")) {
            ++pos_;
            put(QStringLiteral("LIKE"));
            // LIKE accepts only a quoted text, never a number.
            if (peek().kind != Tok::Text)
                refuse(text_);
            value();
            return;
        }
        // Anything else after the column must be IN, followed by at least one value in
        // parentheses.
        expectKeyword("IN");
        put(QStringLiteral("IN ("));
        if (take().kind != Tok::LParen)
            refuse(text_);
        value();
        while (peek().kind == Tok::Comma) {
            ++pos_;
            out_.sql += QLatin1Char(',');
            value();
        }
        if (take().kind != Tok::RParen)
            refuse(text_);
        put(QStringLiteral(")"));
    }

    static constexpr int kMaxDepth = 100;

    QString text_, prefix_;
    QVector<Token> toks_;
    int pos_ = 0;
    int depth_ = 0;
    SafeFilter out_;
};

} // namespace

SafeFilter parseSafeFilter(const QString& text, const QString& paramPrefix)
{
    // Each call parses with a fresh parser, so parameter numbering starts again at 1.
    return Parser(text, paramPrefix).run();
}

} // namespace pistagem::common
