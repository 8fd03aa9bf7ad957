#pragma once
// Small reports and rows for the engine's tests; dumps filtered to the
// lines a case looks at.
#include "platform/base/Error.h"
#include "platform/report/Engine.h"
#include "platform/report/Report.h"
#include "testkit/Lines.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <memory>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << s.toStdString();
}
inline void PrintTo(const QStringList& l, std::ostream* os)
{
    *os << "\n" << l.join(QLatin1Char('\n')).toStdString();
}
QT_END_NAMESPACE

namespace reporttest {

using namespace pistagem::report;

inline GenerateOptions fixedTime()
{
    GenerateOptions o;
    o.printTime = QDateTime(QDate(2026, 12, 14), QTime(9, 5));
    return o;
}

// Rows G1, G2, N, VALOR: `rows` rows; G1 changes every `outer`, G2 every `inner` rows.
inline std::unique_ptr<MemoryRows> groupedRows(int rows, int outer, int inner)
{
    auto m = std::make_unique<MemoryRows>(
        QStringList { QStringLiteral("G1"), QStringLiteral("G2"), QStringLiteral("N"), QStringLiteral("VALOR") });
    for (int i = 0; i < rows; ++i)
        m->append({ QVariant(i / outer), QVariant(i / inner), QVariant(i + 1), QVariant(1.5 * (i + 1)) });
    return m;
}

using testkit::grep;

inline int pageOf(const QString& line)
{
    return line.mid(1, line.indexOf(QLatin1Char(' ')) - 1).toInt();
}

// A list report: page header "CAB" (10 mm), detail "N" (5 mm), footer with
// "Pag.: X de Y" (10 mm).
inline void listLayout(Report& r)
{
    r.name = QStringLiteral("Lista");
    r.pageHeader.height = 10;
    r.pageHeader.label(QStringLiteral("lblTitulo"), QRectF(0, 0, 100, 5), QStringLiteral("CAB"));
    r.detail.height = 5;
    r.detail.dbText(QStringLiteral("dbN"), QRectF(0, 0, 20, 5), QStringLiteral("N"));
    r.pageFooter.height = 10;
    r.pageFooter
        .sysVar(QStringLiteral("vtPagina"), QRectF(150, 2, 47.3, 5), SysVar::PageNoDesc,
            QStringLiteral("Pag.: {page} de {pages}"))
        .align
        = Qt::AlignRight;
}

inline QString q(const QString& s)
{
    return QLatin1Char('"') + s + QLatin1Char('"');
}

} // namespace reporttest
