#include "framework/search/PesquisaSql.h"

#include "platform/base/Error.h"
#include "platform/base/Locale.h"
#include "platform/db/Query.h"

#include <QDateTime>
#include <QLocale>
#include <cmath>
#include <locale.h>
#include <wctype.h>

namespace pistagem::framework {

const QString PesquisaSql::AncoraWhere = QStringLiteral("/* Clausula WHERE */");
const QString PesquisaSql::AncoraOrderBy = QStringLiteral("/* Clausula ORDER BY */");
const QString PesquisaSql::NomeParametro = QStringLiteral("PESQUISA_VALOR");

namespace {
const QString kIniciado = QStringLiteral("Iniciado");
const QString kFinalizado = QStringLiteral("Finalizado");
const QString kContendo = QStringLiteral("Contendo");

bool isLike(const QString& op)
{
    return op == kIniciado || op == kFinalizado || op == kContendo;
}

QString escapeLike(const QString& v)
{
    QString out;
    out.reserve(v.size() + 4);
    for (QChar c : v) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_'))
            out += QLatin1Char('\\');
        out += c;
    }
    return out;
}

bool readDate(const QString& text, QDateTime& out)
{
    for (const char* f :
        { "dd/MM/yyyy HH:mm:ss", "dd/MM/yyyy HH:mm", "dd/MM/yyyy", "yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd" }) {
        out = QDateTime::fromString(text, QLatin1String(f));
        if (out.isValid())
            return true;
    }
    return false;
}

template <typename T> bool compare(const QString& op, const T& a, const T& b)
{
    if (op == QLatin1String("=") || isLike(op))
        return a == b;
    if (op == QLatin1String("<"))
        return a < b;
    if (op == QLatin1String("<="))
        return a <= b;
    if (op == QLatin1String(">"))
        return a > b;
    if (op == QLatin1String(">="))
        return a >= b;
    if (op == QLatin1String("<>"))
        return a != b;
    return false;
}
} // namespace

const QStringList& PesquisaSql::operadores()
{
    static const QStringList ops { kIniciado, kFinalizado, kContendo, QStringLiteral("="), QStringLiteral("<"),
        QStringLiteral("<="), QStringLiteral(">"), QStringLiteral(">="), QStringLiteral("<>") };
    return ops;
}

QStringList PesquisaSql::envolve(const QString& sql, const QString& head, const QString& tail)
{
    return { head, sql, tail, AncoraWhere, AncoraOrderBy };
}

int PesquisaSql::linhaAncora(const QStringList& lines, const QString& anchor)
{
    for (int i = lines.size() - 1; i >= 0; --i)
        if (lines[i].contains(anchor))
            return i;
    return -1;
}

QString PesquisaSql::identificador(const QString& name)
{
    QString n = name;
    n.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + n + QLatin1Char('"');
}

QString PesquisaSql::Predicado(const QString& operador)
{
    const QString param = QLatin1Char(':') + NomeParametro;
    if (isLike(operador))
        return QStringLiteral("LIKE ") + param + QLatin1Char(' ');
    if (!operadores().contains(operador))
        throw Error(QStringLiteral("Operador de pesquisa inválido: %1").arg(operador));
    return operador + QLatin1Char(' ') + param + QLatin1Char(' ');
}

QString PesquisaSql::valorParametro(const QString& operador, const QString& valor)
{
    const QString v = valor.trimmed();
    if (operador == kContendo)
        return QLatin1Char('%') + escapeLike(v) + QLatin1Char('%');
    if (operador == kIniciado)
        return escapeLike(v) + QLatin1Char('%');
    if (operador == kFinalizado)
        return QLatin1Char('%') + escapeLike(v);
    return v;
}

namespace {
// The server folds text character by character with the C library's
// simple mappings of the C.UTF-8 locale (vanto.maiusculas/minusculas use
// it whatever the database's locale): no "ß" -> "SS", no "ǰ" -> "J", but
// "ᾳ" -> "ᾼ". Qt's own tables differ from those for about fifty letters,
// so the in-memory filter folds with the same calls. Without that locale
// the simple mappings of Qt's tables serve.
locale_t localeUtf8()
{
    static const locale_t l = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t(nullptr));
    return l;
}
} // namespace

QString PesquisaSql::aplicaCaixa(const QString& valor, CaixaPesquisa caixa)
{
    if (caixa == CaixaPesquisa::Identico)
        return valor;
    const bool maiusculas = caixa == CaixaPesquisa::Maiusculas;
    const locale_t l = localeUtf8();
    QString dobrado;
    dobrado.reserve(valor.size());
    for (uint c : valor.toUcs4()) {
        if (l)
            c = uint(maiusculas ? towupper_l(wint_t(c), l) : towlower_l(wint_t(c), l));
        else
            c = maiusculas ? QChar::toUpper(c) : QChar::toLower(c);
        // appended one by one: QString::fromUcs4 would take a leading
        // U+FEFF for a byte order mark and drop it, where the server keeps it
        if (QChar::requiresSurrogates(c)) {
            dobrado += QChar(QChar::highSurrogate(c));
            dobrado += QChar(QChar::lowSurrogate(c));
        } else {
            dobrado += QChar(char16_t(c));
        }
    }
    return dobrado;
}

QString PesquisaSql::expressao(const QString& coluna, bool colunaTexto, CaixaPesquisa caixa, const QString& operador)
{
    QString col = identificador(coluna);
    // Upper/Lower and LIKE work on text; other columns are read as text
    // there, as the suite's database converts them implicitly.
    if (!colunaTexto && (caixa != CaixaPesquisa::Identico || isLike(operador)))
        col = QStringLiteral("CAST(%1 AS text)").arg(col);
    switch (caixa) {
    case CaixaPesquisa::Maiusculas:
        return QStringLiteral("vanto.maiusculas(%1)").arg(col);
    case CaixaPesquisa::Minusculas:
        return QStringLiteral("vanto.minusculas(%1)").arg(col);
    case CaixaPesquisa::Identico:
        break;
    }
    return col;
}

std::optional<double> PesquisaSql::numeroDigitado(const QString& valor)
{
    const auto n = parseTypedNumber(valor.trimmed());
    if (!n || !std::isfinite(*n))
        return std::nullopt;
    return n;
}

QString PesquisaSql::textoNumero(double numero)
{
    if (numero == 0)
        numero = 0; // no "-0": the server writes a negative zero as "0"
    // the C form, then the decimal point replaced, as the server does it
    return QString::number(numero, 'f', QLocale::FloatingPointShortest)
        .replace(QLatin1Char('.'), ModuleLocale::get().decimalPoint());
}

QString PesquisaSql::expressaoTextoNumero(const QString& coluna)
{
    QString decimal = ModuleLocale::get().decimalPoint();
    decimal.replace(QLatin1Char('\''), QStringLiteral("''"));
    // numeric's text has no exponent and no group separator; trim_scale
    // leaves out the zeros after the last significant decimal
    return QStringLiteral("replace(CAST(trim_scale(CAST(%1 AS numeric)) AS text), '.', '%2')")
        .arg(identificador(coluna), decimal);
}

PesquisaSql::Condicao PesquisaSql::condicao(
    const QString& coluna, db::FieldType tipo, CaixaPesquisa caixa, const QString& operador, const QString& valor)
{
    Condicao c;
    QString pred = Predicado(operador);
    if (db::isNumericType(tipo)) {
        const QString v = valor.trimmed();
        const auto n = numeroDigitado(v);
        if (isLike(operador)) {
            // The number's text as the list shows it, whatever the letter
            // case (it holds no letter), against the typed number written
            // alike. Text that reads as no number is bound as null and finds
            // no row; an empty box finds every row with a value.
            c.linha = QStringLiteral("WHERE ") + expressaoTextoNumero(coluna) + QLatin1Char(' ') + pred;
            if (n || v.isEmpty())
                c.valor = valorParametro(operador, n ? textoNumero(*n) : QString());
            return c;
        }
        if (n) {
            // The number goes in the server's own form and as a number, so
            // that the column compares as a number of its own type. Text that
            // reads as no number goes on as typed, as on a text column.
            c.linha = QStringLiteral("WHERE ") + identificador(coluna) + QLatin1Char(' ') + pred;
            c.valor = QString::number(*n, 'g', QLocale::FloatingPointShortest);
            c.tipo = db::FieldType::Bcd;
            return c;
        }
    }
    // The server folds the value the same way it folds the column, so the
    // comparison does not depend on the client's idea of letter case. It
    // folds it once, in a sub-select: a plan kept for any value would
    // otherwise fold it again at every row.
    const QString param = QLatin1Char(':') + NomeParametro;
    if (caixa == CaixaPesquisa::Maiusculas)
        pred.replace(param, QStringLiteral("(SELECT vanto.maiusculas(%1))").arg(param));
    else if (caixa == CaixaPesquisa::Minusculas)
        pred.replace(param, QStringLiteral("(SELECT vanto.minusculas(%1))").arg(param));
    c.linha = QStringLiteral("WHERE ") + expressao(coluna, tipo == db::FieldType::String, caixa, operador)
        + QLatin1Char(' ') + pred;
    const QString v = valorParametro(operador, valor);
    c.valor = v.isEmpty() ? QVariant() : QVariant(v);
    return c;
}

void PesquisaSql::aplica(db::Query& query, const Condicao& condicao)
{
    trocaCondicao(query.sql(), condicao.linha);
    db::Param& valor = query.param(NomeParametro);
    valor.setValue(condicao.valor);
    valor.setDataType(condicao.tipo);
}

void PesquisaSql::trocaCondicao(QStringList& lines, const QString& linhaCondicao)
{
    const int w = linhaAncora(lines, AncoraWhere);
    const int o = linhaAncora(lines, AncoraOrderBy);
    if (w < 0 || o < 0 || o < w)
        throw Error(QStringLiteral("Comando de pesquisa sem as marcas de cláusula WHERE e ORDER BY."));
    lines.erase(lines.begin() + w, lines.begin() + o);
    lines.insert(w, AncoraWhere);
    if (!linhaCondicao.isEmpty())
        lines.insert(w + 1, linhaCondicao);
}

QString PesquisaSql::linhaOrdem(const QList<ColunaOrdem>& colunas)
{
    QStringList parts;
    for (const auto& c : colunas)
        parts << identificador(c.nome) + (c.descendente ? QStringLiteral(" DESC") : QStringLiteral(" ASC"));
    return QStringLiteral("ORDER BY ") + parts.join(QStringLiteral(", "));
}

void PesquisaSql::trocaOrdem(QStringList& lines, const QList<ColunaOrdem>& colunas)
{
    const int o = linhaAncora(lines, AncoraOrderBy);
    if (o >= 0)
        lines.erase(lines.begin() + o, lines.end());
    lines << AncoraOrderBy;
    if (!colunas.isEmpty())
        lines << linhaOrdem(colunas);
}

PesquisaSql::Filtro PesquisaSql::filtro(
    const QString& operador, const QString& valor, db::FieldType tipo, CaixaPesquisa caixa)
{
    if (!operadores().contains(operador))
        throw Error(QStringLiteral("Operador de pesquisa inválido: %1").arg(operador));
    const QString v = valor.trimmed();
    if (db::isNumericType(tipo)) {
        const auto numero = numeroDigitado(v);
        if (!numero)
            return [](const QVariant&) { return false; };
        return [operador, n = *numero](
                   const QVariant& x) { return x.isValid() && !x.isNull() && compare(operador, x.toDouble(), n); };
    }
    if (tipo == db::FieldType::DateTime) {
        QDateTime d;
        if (!readDate(v, d))
            return [](const QVariant&) { return false; };
        return [operador, d](
                   const QVariant& x) { return x.isValid() && !x.isNull() && compare(operador, x.toDateTime(), d); };
    }
    return [operador, v = aplicaCaixa(v, caixa), caixa](const QVariant& x) {
        if (!x.isValid() || x.isNull())
            return false;
        const QString s = aplicaCaixa(x.toString(), caixa);
        if (operador == kContendo)
            return s.contains(v);
        if (operador == kIniciado)
            return s.startsWith(v);
        if (operador == kFinalizado)
            return s.endsWith(v);
        return compare(operador, s, v);
    };
}

} // namespace pistagem::framework
