#pragma once
// The run-time columns of a matrix report (a column per disqualification or
// habilitation of the day) on a fixed number of printed slots.
//
// The column list comes as its statement orders it: the disqualification
// columns ('M'), the habilitations ('P') by priority and "TOTAL" last.
// When the list does not fit, "TOTAL" still takes the last slot used and
// the habilitations that find no slot of their own are added up in one
// column "OUTRAS" before it, so that every line still adds up to its
// "TOTAL". Disqualification columns beyond the slots are not printed.
#include <QList>
#include <QString>
#include <QStringList>

namespace pistagem::reports {

struct MatrixColumn {
    QString heading;
    QString sigla;
    QString group; // 'M' disqualification, 'P' habilitation (and "TOTAL")
    int condenacao = 0;
    int naoApreendidas = 0;
    // The habilitations a column adds up: its own, or those of "OUTRAS".
    QStringList siglas {};

    bool isTotal() const { return group == QLatin1String("P") && sigla == QLatin1String("TOTAL"); }
};

// The columns on `slots` slots, "TOTAL" in the last one used (one is made
// when the list has none).
QList<MatrixColumn> planMatrixColumns(const QList<MatrixColumn>& list, int slots);

} // namespace pistagem::reports
