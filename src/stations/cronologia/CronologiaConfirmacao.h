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
// A COMMIT whose answer is lost is asked of the server (kit::DesfechoIncerto):
// the transaction's own outcome says whether the record was confirmed here.
// While that is not known it stays pending for the workstation and the
// screen writes nothing until it is found out.
#include "stations/cronologia/RegistrosCronologia.h"
#include "stations/kit/DesfechoIncerto.h"

#include <QString>

namespace pistagem::db {
class Connection;
}

namespace pistagem::stations::cronologia {

// The station's name, which names its pending outcomes.
inline const QString kEstacaoCronologia = QStringLiteral("F_ClassificacaoCronologia");

class CronologiaConfirmacao {
public:
    // `incerto`: the screen's look-up of a confirmation whose outcome was
    // lost, kept from one confirmation to the next (none: this one's only).
    explicit CronologiaConfirmacao(db::Connection& conexao, kit::DesfechoIncerto* incerto = nullptr)
        : conn_(conexao)
        , proprio_(kEstacaoCronologia)
        , incerto_(incerto ? *incerto : proprio_)
    {
    }

    // Raises pistagem::Error after the rollback when a step fails.
    // `motivoCronologia` is the chronology reason to write. Returns, when
    // the answer to COMMIT was lost and the confirmation found made, what
    // was found (empty otherwise).
    QString grava(const TRegistroAbate& registro, const QString& motivoCronologia, const QString& usuario);

private:
    db::Connection& conn_;
    kit::DesfechoIncerto proprio_;
    kit::DesfechoIncerto& incerto_;
};

} // namespace pistagem::stations::cronologia
