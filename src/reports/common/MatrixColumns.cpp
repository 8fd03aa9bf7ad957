/*
 * Fits the matrix report's run-time columns into a fixed number of slots, keeping any
 * disqualification ('M') and habilitation ('P') columns in their order and putting "TOTAL" last.
 */
#include "reports/common/MatrixColumns.h"

namespace pistagem::reports {

QList<MatrixColumn> planMatrixColumns(const QList<MatrixColumn>& list, int slots)
{
    QList<MatrixColumn> m, p;
    MatrixColumn total { .heading = QStringLiteral("TOTAL"), .sigla = QStringLiteral("TOTAL"), .group = "P" };
    for (MatrixColumn c : list) {
        if (c.isTotal()) {
            total = c;
            continue;
        }
        // A habilitation column with no list of its own adds up just its own sigla.
        if (c.group == QLatin1String("P") && c.siglas.isEmpty())
            c.siglas << c.sigla;
        (c.group == QLatin1String("M") ? m : p) << c;
    }
    QList<MatrixColumn> out;
    // When the disqualifications alone fill the slots, the first slots - 1 are kept and the
    // habilitations are dropped. Otherwise, with slots 6, two 'M' and five 'P' columns, room is 3:
    // two 'P' columns are kept, "OUTRAS" adds up the other three, and "TOTAL" makes six.
    if (m.size() >= slots) {
        out = m.mid(0, slots - 1);
        out << total;
        return out;
    }
    out = m;
    const int room = slots - 1 - int(m.size());
    if (p.size() <= room) {
        out << p;
    } else {
        out << p.mid(0, room - 1);
        MatrixColumn outras { .heading = QStringLiteral("OUTRAS"), .sigla = QStringLiteral("OUTRAS"), .group = "P" };
        for (const MatrixColumn& c : p.mid(room - 1))
            outras.siglas << c.siglas;
        out << outras;
    }
    out << total;
    return out;
}

} // namespace pistagem::reports
