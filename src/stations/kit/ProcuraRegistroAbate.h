#pragma once
// The look-up of a lost save that wrote a slaughter record's columns (a
// classification, a weighing link): the save held the record's row locked
// to its end, so taking that lock again waits for the lost transaction;
// the save is found made when `condicao` (an expression on the record,
// alias R) holds for the record.
#include "stations/kit/DesfechoIncerto.h"

#include <QString>
#include <QVariant>

namespace pistagem::stations::kit {

ProcuraGravacao procuraRegistroAbate(
    const QVariant& idRegistroAbate, const QString& condicao, const QString& achado, const QString& ausente);

} // namespace pistagem::stations::kit
