#pragma once
// The statement every search dialog runs: the caller's SELECT wrapped as a
// sub-select, followed by two anchor comments after which the dialog keeps
// its one search condition and its one sort line.
//
//   SELECT * FROM (
//   <the caller's statement>
//   ) T
//   /* Clausula WHERE */
//   WHERE vanto.maiusculas("Descrição") LIKE (SELECT vanto.maiusculas(:PESQUISA_VALOR))
//   /* Clausula ORDER BY */
//   ORDER BY "Descrição" ASC
//
// The typed value never enters the text: it is bound as :PESQUISA_VALOR, so
// a quote, a '%' or a '_' in it is matched literally and the statement is
// the same whatever the user types. Column names come only from the
// result's own columns and are quoted as identifiers.
//
// Letter case is folded by the database's vanto.maiusculas/minusculas
// (db/schema/005_caixa_texto.sql), which fold accented letters whatever the
// server's locale.
//
// On a number column "Iniciado", "Contendo" and "Finalizado" match the
// number's text as the lists show it (textoNumero): the module's decimal
// character, no thousands separator, no zeros after the last significant
// decimal (12.500 in a numeric(10,3) is "12,5", 1234.5 "1234,5", 10 "10").
// The server writes the column so (expressaoTextoNumero); the typed text,
// read as a number as the module reads typed numbers (its own form first,
// "5,50" or "1.234,5", then "5.5"), is written the same way before it is
// placed in the pattern: "5,50" and "5.5" look for "5,5", "1.234,5" for
// "1234,5". A number's text has no letters, so the letter case changes
// nothing there. Text that reads as no number finds no row; an empty box
// finds every row with a value. The other operators compare the typed
// number as a number whatever the letter case; text that reads as none
// goes as typed, as on a text column (under "Idêntico" the database
// refuses it).
#include "platform/db/FieldType.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>

namespace pistagem::db {
class Query;
}

namespace pistagem::framework {

// Letter case of a search: the column and the value upper-cased,
// lower-cased, or both as they are.
enum class CaixaPesquisa { Maiusculas, Minusculas, Identico };

struct ColunaOrdem {
    QString nome;
    bool descendente = false;
};

class PesquisaSql {
public:
    static const QString AncoraWhere; // "/* Clausula WHERE */"
    static const QString AncoraOrderBy; // "/* Clausula ORDER BY */"
    static const QString NomeParametro; // the bound search value, "PESQUISA_VALOR"

    // The nine operators, in the order of the dialogs' operator list.
    static const QStringList& operadores();

    // "SELECT * FROM (", sql, tail, the two anchors. PostgreSQL wants an
    // alias on a sub-select, so the tail names it.
    static QStringList envolve(const QString& sql, const QString& head = QStringLiteral("SELECT * FROM ("),
        const QString& tail = QStringLiteral(") T"));

    // The last line holding the anchor text, or -1.
    static int linhaAncora(const QStringList& lines, const QString& anchor);

    // An identifier in double quotes, inner double quotes doubled.
    static QString identificador(const QString& name);

    // The comparison part of a condition, with the value as a parameter:
    // "LIKE :PESQUISA_VALOR " for the three LIKE operators, otherwise the
    // operator and the parameter. An unknown operator is refused.
    static QString Predicado(const QString& operador);

    // The value bound for the operator: the LIKE operators get a pattern
    // with '%', '_' and '\' escaped so they match themselves; the others
    // the trimmed value. Empty text stays empty (bound as null).
    static QString valorParametro(const QString& operador, const QString& valor);

    // The column expression for the letter case: vanto.maiusculas("c") /
    // vanto.minusculas("c") / "c". A column that does not hold text is cast
    // to text where the operator or the case function wants text.
    static QString expressao(const QString& coluna, bool colunaTexto, CaixaPesquisa caixa, const QString& operador);

    // A text folded for the letter case choice, one character for one as
    // the server's vanto.maiusculas and vanto.minusculas do. The statement
    // leaves the folding of both sides to the server; the in-memory filter
    // folds both sides here.
    static QString aplicaCaixa(const QString& valor, CaixaPesquisa caixa);

    // The number a typed text stands for on a number column, read as the
    // module reads typed numbers; nullopt when it reads as none.
    static std::optional<double> numeroDigitado(const QString& valor);

    // A number's text as the lists show it and the LIKE operators match it
    // on a number column: the module's decimal character, no thousands
    // separator, no exponent, the fewest decimals that give the number back
    // (5.5 -> "5,5", 1234.5 -> "1234,5", 10 -> "10", 0.5 -> "0,5").
    static QString textoNumero(double numero);
    // The same text written by the server for a number column (any number
    // type): "replace(CAST(trim_scale(CAST("c" AS numeric)) AS text), '.', ',')".
    static QString expressaoTextoNumero(const QString& coluna);

    struct Condicao {
        QString linha; // "WHERE <expression> <predicate>"
        QVariant valor; // bind as NomeParametro (empty is null)
        db::FieldType tipo = db::FieldType::Unknown; // Bcd: a number ("5.5"); else text
    };
    // tipo: the column's field type (text, a number, anything else).
    static Condicao condicao(
        const QString& coluna, db::FieldType tipo, CaixaPesquisa caixa, const QString& operador, const QString& valor);

    // Puts the condition in the query's statement (trocaCondicao) and binds
    // its value.
    static void aplica(db::Query& query, const Condicao& condicao);

    // Replaces the search condition: removes the lines from the WHERE
    // anchor up to the ORDER BY anchor and puts the anchor back followed by
    // the condition (none when it is empty). Lines after the condition
    // (the sort) stay.
    static void trocaCondicao(QStringList& lines, const QString& linhaCondicao);

    // Replaces the sort: removes the ORDER BY anchor and every line after
    // it, then adds the anchor and "ORDER BY" with the columns (none: no
    // sort line). Each column is quoted and gets ASC or DESC.
    static void trocaOrdem(QStringList& lines, const QList<ColunaOrdem>& colunas);
    // The sort line alone ("ORDER BY "c" ASC, "d" DESC").
    static QString linhaOrdem(const QList<ColunaOrdem>& colunas);

    // The in-memory form of the same search, for a client filter: a
    // predicate over one field's value. Numbers compare as numbers (the
    // LIKE operators ask for equality on a number column; the typed text
    // read by numeroDigitado), dates as dates, text with the row's value and
    // the typed value folded alike. A value that cannot be read as the
    // field's type matches no row.
    using Filtro = std::function<bool(const QVariant&)>;
    static Filtro filtro(const QString& operador, const QString& valor, db::FieldType tipo,
        CaixaPesquisa caixa = CaixaPesquisa::Identico);
};

} // namespace pistagem::framework
