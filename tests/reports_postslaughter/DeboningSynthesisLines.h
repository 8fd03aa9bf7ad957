#pragma once
// Reading back the deboning syntheses' printed lines (linhasImpressas):
// a line's cells, a page's lines, a printed number.
#include <QRegularExpression>
#include <QStringList>

namespace deboning_synthesis_lines {

// A number as printed ("1.234,500").
inline double numeroDesossa(QString texto)
{
    return texto.remove('.').replace(',', '.').toDouble();
}

// The cells of a printed line ("p1: TOTAL | 30 | 3 | 60,875").
inline QStringList celulasDesossa(const QString& linha)
{
    return linha.section(QStringLiteral(": "), 1).split(QStringLiteral(" | "));
}

// The lines of one page ("p2: ...").
inline QStringList daPagina(const QStringList& linhas, int pagina)
{
    return linhas.filter(QRegularExpression(QStringLiteral("^p%1: ").arg(pagina)));
}

} // namespace deboning_synthesis_lines
