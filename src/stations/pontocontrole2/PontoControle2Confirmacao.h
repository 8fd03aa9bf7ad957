#pragma once
// The confirmation of a record at control point 2, one transaction on the
// screen's connection:
//  1. the date's badge lock, then the badge is checked again under it (a
//     badge taken meanwhile by another record of the date is refused);
//  2. badge, sex, age band and breed written, the last point 'CRO', only
//     while the record still has no badge (another station that confirmed
//     it first wins: this one is refused and loads the next record);
//  3. the chronology finding ('NE' at 'CRO') when this point decides the
//     chronology, the origin requires it with a reason, the band's last
//     month is out of the origin's months widened by the tolerance and the
//     origin's rule disqualifies by the reason;
//  4. the identification label (printed-label method), still inside the
//     transaction: a label that cannot print leaves the record untouched.
// A COMMIT whose answer is lost is asked of the server (kit::DesfechoIncerto):
// the transaction's own outcome says whether this station confirmed the
// record. While that is not known it stays pending for the workstation and
// the screen writes nothing until it is found out.
//
// With the printed-label method the record's badge is the one control
// point 1 produces from the sequence (four digits or more), so the record
// leaves the list of records without badge and its label carries it. That
// badge is checked within the company: sequences may count per company, so
// two companies' records of a date may carry the same one.
#include "stations/kit/DesfechoIncerto.h"
#include "stations/pontocontrole2/RegistrosPonto2.h"

#include <QDate>
#include <QString>
#include <functional>

namespace pistagem::db {
class Connection;
}

namespace pistagem::stations::pontocontrole2 {

// The station's name, which names its pending outcomes.
inline const QString kEstacaoPonto2 = QStringLiteral("F_PontoControlePistagem2");

class PontoControle2Confirmacao {
public:
    // `incerto`: the screen's pending outcomes of lost confirmations (none:
    // the station's, kept all the same).
    PontoControle2Confirmacao(
        db::Connection& conexao, const TParametros& parametros, kit::DesfechoIncerto* incerto = nullptr)
        : conn_(conexao)
        , p_(parametros)
        , proprio_(kEstacaoPonto2)
        , incerto_(incerto ? *incerto : proprio_)
    {
    }

    // Prints the record's identification label (its badge already set).
    using ImprimeEtiqueta = std::function<void(const TRegistroAbate&)>;

    // Writes the record; raises pistagem::Error (after the rollback) when
    // any step fails. `registro.numeroCracha` takes the badge written.
    // Returns, when the answer to COMMIT was lost and the confirmation
    // found made, what was found (empty otherwise).
    QString grava(TRegistroAbate& registro, const QDate& dataAbate, const ImprimeEtiqueta& imprime);

    // The badge of the record: the one read (badge method) or the one made
    // from its sequence (printed-label method).
    QVariant crachaGravado(const TRegistroAbate& registro) const;

private:
    db::Connection& conn_;
    const TParametros& p_;
    kit::DesfechoIncerto proprio_;
    kit::DesfechoIncerto& incerto_;
};

} // namespace pistagem::stations::pontocontrole2
