#pragma once
// The confirmation of the dentition-age point, one transaction on the
// screen's connection:
//  1. the record's row locked (two confirmations of one record run one
//     after the other, so neither leaves a second chronology row);
//  2. the band, the band of control point 1 (ID_IDADE_PONTO1: the row's
//     band before the first confirmation here, kept on later ones), the
//     last point 'CRO', when and by whom, and the genus (the record's own
//     when none is chosen);
//  3. with a document: its age finding ("I#D.I.A.") removed, and written
//     again ('NE' at 'CRO') when the band disagrees with it;
//  4. a band other than the row's: the record's chronology rows of point
//     'CRO' (the reasons of every active origin that requires a
//     chronology) removed;
//  5. the chronology finding ('NE' at 'CRO', the reason given) when the
//     origin's rule counts it.
#include "stations/cronologia/RegistrosCronologia.h"

#include <QString>

namespace pistagem::db {
class Connection;
}

namespace pistagem::stations::cronologia {

class CronologiaConfirmacao {
public:
    explicit CronologiaConfirmacao(db::Connection& conexao)
        : conn_(conexao)
    {
    }

    // Raises pistagem::Error after the rollback when a step fails.
    // `motivoCronologia` is the chronology reason to write.
    void grava(const TRegistroAbate& registro, const QString& motivoCronologia, const QString& usuario);

private:
    db::Connection& conn_;
};

} // namespace pistagem::stations::cronologia
