/*
 * Turns a layout's fields into select-list pieces over positional columns C1..Cn. It wraps those
 * pieces around the data SQL, whose columns are renamed to the same positions, and splits each
 * result row back into printer lines by column name. Values from the layout definition reach the
 * SQL only as quoted literals or as checked whole numbers.
 */
#include "common/LayoutTexto.h"

#include "platform/base/Error.h"

#include <QRegularExpression>

namespace pistagem::common {
namespace {

// Trims the text, accepts one to six digits and re-emits the number, so " 012 " gives "12"; empty
// or signed text raises Error quoting the stored value.
QString inteiro(const QString& stored, const QString& what)
{
    static const QRegularExpression whole(QStringLiteral("^[0-9]{1,6}$"));
    const QString t = stored.trimmed();
    if (!whole.match(t).hasMatch())
        throw Error(QStringLiteral("%1 inválido (%2).").arg(what, stored));
    return QString::number(t.toInt());
}

// "X1_2" gives "X1"; a name without '_' is returned whole.
QString nomeLinha(const QString& coluna)
{
    const int u = coluna.indexOf(QLatin1Char('_'));
    return u < 0 ? coluna : coluna.left(u);
}

} // namespace

// NUL characters are dropped and quotes doubled: O'Brien becomes 'O''Brien'.
QString literalSql(const QString& text)
{
    QString t = text;
    t.remove(QChar(0));
    t.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + t + QLatin1Char('\'');
}

QString aparaTexto(const QString& text)
{
    int b = 0, e = text.size();
    while (b < e && text[b].unicode() <= 0x20)
        ++b;
    while (e > b && text[e - 1].unicode() <= 0x20)
        --e;
    return text.mid(b, e - b);
}

QString pecaCampoLayout(const CampoLayout& campo, const QVector<db::FieldDef>& colunas)
{
    // Width and line number are checked before the field kind, so a bad stored width raises even
    // for a literal field; all fields of one line share the alias Xn.
    const QString largura = inteiro(campo.tamanho, QStringLiteral("Tamanho do campo"));
    const QString alias = QStringLiteral(" AS X") + inteiro(campo.ordemRegistro, QStringLiteral("Ordem do registro"));
    if (campo.tipo == QLatin1String("V")) {
        // Oracle keeps empty text as null: an empty literal prints nothing.
        const QString texto = campo.conteudo.isEmpty() ? QStringLiteral("NULL") : literalSql(campo.conteudo);
        return QStringLiteral("RPAD(%1, %2)").arg(texto, largura) + alias;
    }
    // The lookup in the opened data query ignores case and stops at the first match; index 2
    // becomes T."C3".
    int indice = -1;
    for (int i = 0; i < colunas.size(); ++i)
        if (colunas[i].name.compare(campo.conteudo, Qt::CaseInsensitive) == 0) {
            indice = i;
            break;
        }
    if (indice < 0)
        throw Error(QStringLiteral("Campo '%1' não encontrado").arg(campo.conteudo));
    const QString coluna = QStringLiteral("T.\"C%1\"").arg(indice + 1);
    switch (colunas[indice].type) {
    case db::FieldType::Int32:
    case db::FieldType::Float:
        // The NLS setting makes ',' the decimal separator; TRIM removes the blanks TO_CHAR leaves
        // before RPAD pads or cuts to the width.
        return QStringLiteral("RPAD(TRIM(TO_CHAR(%1, %2, 'NLS_NUMERIC_CHARACTERS='',.''')), %3)")
                   .arg(coluna, literalSql(campo.formato), largura)
            + alias;
    case db::FieldType::DateTime:
        return QStringLiteral("RPAD(TO_CHAR(%1 , %2), %3)").arg(coluna, literalSql(campo.formato), largura) + alias;
    case db::FieldType::String:
        return QStringLiteral("RPAD(%1, %2)").arg(coluna, largura) + alias;
    default:
        return QString();
    }
}

QString sqlLayoutTexto(const QString& pecas, const QString& sqlDados, int colunas)
{
    QStringList nomes;
    for (int i = 1; i <= colunas; ++i)
        nomes << QStringLiteral("\"C%1\"").arg(i);
    // Three columns give FROM (<data SQL>) T ("C1", "C2", "C3"); with no columns the rename list
    // is left out.
    const QString origem = QStringLiteral("   FROM (") + sqlDados + QStringLiteral(") T")
        + (colunas > 0 ? QStringLiteral(" (") + nomes.join(QStringLiteral(", ")) + QLatin1Char(')') : QString());
    if (pecas.isEmpty())
        return QStringLiteral("SELECT NULL LINHA") + origem;
    return pecas + origem;
}

// Names X1, X1, X2 with values A, B, C and LinhaAtual X1 give the lines AB and C and leave
// LinhaAtual at X2, so the next row, starting at X1, first yields an empty line.
QStringList linhasDoRegistro(const QStringList& nomes, const QStringList& valores, QString& LinhaAtual)
{
    QStringList linhas;
    QString buffer;
    for (int i = 0; i < nomes.size(); ++i) {
        const QString linha = nomeLinha(nomes[i]);
        if (linha != LinhaAtual) {
            linhas << aparaTexto(buffer);
            buffer = valores.value(i);
        } else {
            buffer += valores.value(i);
        }
        LinhaAtual = linha;
    }
    linhas << aparaTexto(buffer);
    return linhas;
}

} // namespace pistagem::common
