#pragma once
// The confirmation of a corral reading: one read-committed transaction on
// the station's connection that takes the reading date's lock, checks
// again what the read checked (the document or ear tag not read on the
// date, the lot not full), takes the reading sequence, decides the result,
// inserts the reading and one row per finding, and commits. Any failure
// rolls everything back and returns the text of the warning box
// ".:: Advertência ::." for the screen to show (this file opens no window).
//
// A COMMIT whose answer is lost is asked of the server (kit::DesfechoIncerto):
// the transaction's own outcome says whether the reading was stored. While
// that is not known it stays pending for the workstation, with the animal's
// ear tag, lot and reading sequence; the screen stores nothing until it is
// found out, and says what was found.
//
// The lock makes the sequence, the checks and the insert of two stations
// one after the other: two stations reading one animal, or the lot's last
// head, store one reading; readings of one date never share a sequence
// within its numbering (the date's, or the company's lot blocks).
#include "stations/kit/DesfechoIncerto.h"
#include "stations/pontocurral/RegistrosCurral.h"

#include <QColor>
#include <QDate>
#include <QString>

namespace pistagem::db {
class Connection;
}

namespace pistagem::stations::pontocurral {

struct ResultadoConfirmacao {
    bool gravado = false;
    // a refusal found under the lock (the read was overtaken), or empty
    QString mensagem;
    QColor cor = Qt::red;
    // a failure: the warning box's text, or empty
    QString advertencia;
    // stored, found so after the answer to COMMIT was lost: what was found
    QString observacao;
    // the answer to COMMIT lost and the outcome not known yet: the animal
    // stays on screen, and its next confirmation asks again
    bool desconhecido = false;
};

// The station's name, which names its pending outcomes.
inline const QString kEstacaoCurral = QStringLiteral("F_PontoControleCurral");

class ConfirmacaoCurral {
public:
    // `incerto`: the screen's look-up of a confirmation whose outcome was
    // lost, kept from one confirmation to the next (none: this one's only).
    ConfirmacaoCurral(
        db::Connection& conexao, const TParametrosCurral& parametros, kit::DesfechoIncerto* incerto = nullptr);

    // The reading sequence the next reading of the lot takes (the preview
    // "Seq. Leitura" and the confirmation under the lock).
    static qint64 calculaSequenciaCurral(db::Connection& conexao, const TParametrosCurral& parametros,
        const QDate& dataLeitura, const QVariant& idLoteAbate);

    // Stores the reading. On success the record carries its id, sequence
    // and result. A refusal ("Brinco já foi lido", "Lote Esgotado !")
    // stores nothing and asks for no box; a failure stores nothing and
    // returns the warning box's text.
    ResultadoConfirmacao grava(TRegistroCurral& registro, const QDate& dataLeitura);

private:
    db::Connection& conn_;
    const TParametrosCurral& p_;
    kit::DesfechoIncerto proprio_;
    kit::DesfechoIncerto& incerto_;
};

} // namespace pistagem::stations::pontocurral
