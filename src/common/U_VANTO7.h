#pragma once
// Small routines every subsystem calls. The database routines run one
// statement on the main connection (shell::mainConnection()) in its
// auto-commit mode unless the caller opened a transaction; database errors
// reach the caller unchanged unless a routine says otherwise.
//
// Names that the routines put into SQL (tables, columns, sequences) must be
// plain identifiers, optionally qualified ("VANTO_PEC.SQ_X"); they are
// quoted after the check (folded to lower case, as the server folds
// unquoted names). Values are always bound.
#include "platform/db/Query.h"

#include <QDateTime>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QVariant>

class QWidget;

namespace pistagem::common {

// The session's current company, as an int (a null company reads as 0).
QVariant RetornaEmpresaAtual();
// The session's database user (the login, not the role it enabled).
QString RetornaUsuarioBanco();
// The database server's date and time.
QDateTime RetornaDataHoraServidor();
// The current company's LOGOTIPO (a BMP or any image Qt reads); a null
// QImage when there is no row, the column is null or anything fails.
QImage RetornaLogotipoEmpresa();

// SELECT Campo FROM Tabela WHERE CampoChave = :1 [AND (Condicao)]: the first
// column of the first row as text (numbers in the module's locale, dates
// "dd/mm/yyyy[ hh:mm:ss]"), Null when no row matches. Valor is bound with
// its own type.
// Condicao is not pasted into the SQL: it must be a simple filter, which is
// rebuilt with quoted names and bound values:
//     filter    := term { (AND | OR) term }
//     term      := [NOT] ( '(' filter ')' | predicate )
//     predicate := column op value | column [NOT] IN '(' value {',' value} ')'
//                | column IS [NOT] NULL | column [NOT] LIKE 'text'
//     op        := = | <> | != | < | > | <= | >=
//     value     := number | 'text' ('' for a quote)
// ("ATIVO = 1", "ATIVO = 1 AND VISIBILIDADE IN ('A','P')"). Anything else
// raises "Condição não permitida: ..." before any statement runs.
QVariant BuscaValorCampo(const QString& Tabela, const QString& Campo, const QString& CampoChave,
    const QString& Condicao, const QVariant& Valor);
inline QVariant BuscaValorCampo(
    const QString& Tabela, const QString& Campo, const QString& CampoChave, const QVariant& Valor)
{
    return BuscaValorCampo(Tabela, Campo, CampoChave, QString(), Valor);
}

// One column of VANTO.CONFIG_VANTO with its own type; Null when the table
// has no row or the column is null. A column that does not exist raises the
// database error.
QVariant RetornaConfiguracao(const QString& Coluna);

// The next value of a sequence; every failure (a bad name included) raises
// "Sequence <name> não existe!".
double RetornaSequencia(const QString& NomeSequencia);

// Temporary key lists (VANTO.CLAUSULA_IN, private to the database session).
void LimpaClausulaIn(int Chave);
// int, short, uchar, double, float -> NUMERO; QDateTime, QDate -> DATA;
// QString -> CARACTER; any other type (qlonglong, bool, qint8, ushort, uint,
// null, ...) raises "Tipo de dado inválido!" and inserts nothing.
void InsereClausulaIn(int Chave, const QVariant& Valor);

// Replaces every occurrence of Antigo (case-sensitive), scanning left to
// right; replacements are not scanned again. An empty Antigo changes nothing.
QString SubstituiTexto(const QString& Texto, const QString& Antigo, const QString& Novo);
// SubstituiTexto on each line of the query's SQL.
void SubstituiTextoSQL(db::Query& Query, const QString& Antigo, const QString& Novo);
// Switches optional SQL blocks on (Ativa) or off:
//   active:   /*N(I)*/ ... /*N(F)*/
//   inactive: /*N(R) ... N(R)*/ with every ':' inside turned into "**".
void AtivaDesativaBlocosSQL(db::Query& Query, const QStringList& Blocos, bool Ativa);

// The workstation's name, upper case (a to z only): the ClientName
// environment variable unless, trimmed, it is empty, "Console", "MS Sans
// Serif" or shorter than 4 characters, or it holds '?' or 'ÿ'; then the
// computer name (the host name's first label, at most 15 characters).
QString NomeEstacao();
// The twin used by the ZPL labels: ClientName is read only when it has at
// most 15 characters, and there is no '?'/'ÿ' test.
QString NomeEstacaoZPL();

// True as soon as a character outside '0'..'9' is found.
bool ContemNaoNumerico(const QString& Texto);

// For each child of the container (recursively first): a QLineEdit becomes
// read-only (Habilita false) or editable; buttons, radio and check boxes,
// date and spin edits and text edits are enabled or disabled; others are
// left alone. The container itself is not changed.
void HabilitaControles(QWidget* Container, bool Habilita);

// Lays the container's direct child widgets out from left to right by
// their "Tag": the dynamic int property "Tag" (a widget without it has Tag
// 0, as an untouched control does). For Tag = 0 .. count-1 the first child
// with that Tag, when not hidden, is moved to the running x (from 0) and
// its width added; a hidden one keeps its place. Others are not moved.
void OrdenaControlesPorTag(QWidget* Container);

// Restores a minimised window, raises and activates it; returns whether it
// is now the active window.
bool ForcaJanelaPrimeiroPlano(QWidget* Janela);

} // namespace pistagem::common
