#pragma once
// The fixed-width text layouts of the label printers. A layout's lines
// (VANTO_VEN.LAYOUT_EXP_REGISTRO) hold fields (VANTO_VEN.LAYOUT_EXP_CAMPO):
// literal text or a column of the layout's data SQL, each padded or cut to
// its width by the database, numbers and dates through their TO_CHAR
// format. The select list built here reads the data SQL's columns by
// position, so nothing of a field's definition becomes an SQL name: the
// column is found by name in the opened data query and its text, the
// format and the literal text go in as quoted literals, the width and the
// line number must be whole numbers.
#include "platform/db/FieldType.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace pistagem::common {

struct CampoLayout {
    QString ordemRegistro; // ORDEM_REGISTRO as stored
    QString tipo; // "V": literal text
    QString conteudo; // the text, or the data column's name
    QString formato; // TO_CHAR format
    QString tamanho; // width as stored
};

// An SQL string literal (single quotes, inner quotes doubled).
QString literalSql(const QString& text);

// The piece of one field for the select list ("RPAD(...) AS Xn"), or an
// empty text for a column whose type prints nothing. Colunas are the data
// query's fields; a column is referred to as C<position> (1-based).
// Raises pistagem::Error for a column the data query lacks or a width or
// line number that is not a whole number.
QString pecaCampoLayout(const CampoLayout& campo, const QVector<db::FieldDef>& colunas);

// The statement over the data SQL: the pieces (or "SELECT NULL LINHA" when
// the layout has no field) FROM the data SQL with its columns named C1..Cn.
QString sqlLayoutTexto(const QString& pecas, const QString& sqlDados, int colunas);

// The lines of one data row of the piece statement's result: columns are
// grouped by their name up to the first '_' (X1, X1_1, X1_2 form one line);
// LinhaAtual carries the current line's name from row to row, as the
// printers' layouts expect (every row after the first of a copy of a
// layout with two lines starts with an empty line).
QStringList linhasDoRegistro(const QStringList& nomes, const QStringList& valores, QString& LinhaAtual);

// Trims blanks and control characters at both ends.
QString aparaTexto(const QString& text);

} // namespace pistagem::common
