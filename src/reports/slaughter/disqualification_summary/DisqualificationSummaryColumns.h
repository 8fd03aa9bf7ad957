#pragma once
// The columns of the disqualification matrix on its printed slots.
//
// The column list comes as the statement orders it: the disqualification
// columns ('M'), the habilitations ('P') by priority and "TOTAL" last. The
// page has 18 slots. When the list does not fit, "TOTAL" still takes the
// last slot used and the habilitations that find no slot of their own are
// added up in one column "OUTRAS" before it, so that every line still adds
// up to its "TOTAL" (the legend names every habilitation of the day).
// Disqualification columns beyond the slots are not printed.
#include <QList>
#include <QString>
#include <QStringList>

namespace pistagem::reports::disqualification_summary {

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

inline constexpr int kSlots = 18;

QList<MatrixColumn> planColumns(const QList<MatrixColumn>& list, int slots = kSlots);

// The key of a cell kind, as the matrix statement returns it.
QString cellKey(const QString& group, const QString& sigla, int condenacao, int naoApreendidas);

// The design places of the slots (mm from the body's left edge) and their
// widths: slots 1 to 9 fill the room to the next slot, the others are
// 11.377 mm wide; "TOTAL" is 13.79 mm wide wherever it lands.
double slotLeft(int slot);
double slotWidth(int slot, bool total);

} // namespace pistagem::reports::disqualification_summary
