#pragma once
// The confirmation of an animal at control point 1: the required-data
// checks, then one read-committed transaction on the station's connection
// that checks the document is not slaughtered yet, takes the record id and
// the day's sequence, decides the result, inserts the slaughter record and
// its anomaly rows, sends the slaughter correlation to the traceability
// service and commits. Any failure rolls everything back and leaves the
// animal as it was, so the screen can keep it; the screen shows the warning
// box whose text the failure returns (this file opens no window). A COMMIT
// whose answer is lost with the connection is not taken for a failure: the
// transaction's outcome is asked of the server (kit::DesfechoIncerto), and
// the result says whether the record was made; while that cannot be known
// it stays pending for the workstation, with the record as written, and
// the screen confirms nothing until it is found out.
//
// The day's sequence is taken under a per-day (and per-company, when the
// sequence counts per company) advisory lock held to the end of the
// transaction, so two stations never compute the same one; a unique index
// on (date, company, sequence) is the last guard. The lock is held while
// the service answers, so a slow service slows the other stations' commits
// too: the order (record before correlation) requires it.
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "stations/kit/DesfechoIncerto.h"
#include "stations/pontocontrole1/Registros.h"
#include "stations/pontocontrole1/RegrasConfirmacao.h"

#include <QColor>
#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

namespace pistagem::stations::pontocontrole1 {

// A refusal or failure for the screen: the message line (empty: leave it),
// its colour, and the field to activate (0: none).
struct AvisoConfirmacao {
    QString mensagem;
    QColor cor = Qt::white;
    int atalho = 0;
};

// What the screen knows besides its records.
struct DadosConfirmacao {
    QDate dataAbate;
    QStringList motivosManuais; // the reasons ticked at the chute
    bool servicoConfigurado = false; // the "ECOTRACE" integration row exists
    int brincoManual = 0; // operacaoTela.brincoManual
    // The screen's pending outcomes of lost confirmations (none: the
    // station's, kept all the same).
    kit::DesfechoIncerto* incerto = nullptr;
};

struct ResultadoGravacao {
    bool gravado = false;
    AvisoConfirmacao aviso; // on failure: what the failing step set (may be empty)
    QString mensagemTecnica; // on failure: "Mensagem Técnica: " + the error
    QString advertencia; // on failure: the text of the warning box ".:: Advertência ::."
    QString observacao; // on success: what was found after a lost answer to COMMIT
    // On success: found made after a lost answer to COMMIT and taken by
    // another screen of the station, which prints its labels.
    bool concluidaEmOutraTela = false;
};

// The station's name, which names its pending outcomes.
inline const QString kEstacaoPonto1 = QStringLiteral("F_PontoControlePistagem1");

// The record of a confirmation as its pending outcome keeps it (on disk, as
// texts and numbers), and back onto the screen's record: id, sequence,
// badge, ear tag, lot number, result, the lot's hide-label flag and the
// slaughter date.
QVariantMap registroGravado(const TRegistroAbate& registro, const QDate& dataAbate);
void copiaRegistroGravado(const QVariantMap& dados, TRegistroAbate& registro);

class PontoControle1Confirmacao {
public:
    PontoControle1Confirmacao(db::Connection& conexao, const TParametros& parametros);

    // The required data, in the screen's order (lot, ear tag, badge, sex,
    // age, breed, genus and its weighing class and sex, stamp). textoIdade
    // is the age box's text. The first failure, or nothing.
    std::optional<AvisoConfirmacao> verificaDados(
        const TRegistroAbate& registro, bool leuBrinco, bool leuCracha, const QString& textoIdade) const;

    // The transaction. On success the record carries its id, sequence,
    // result, badge (printed-label method) and, for country "5860", the
    // sequence as ear tag. On failure the record is untouched, nothing is
    // stored and the result carries the warning box's text.
    ResultadoGravacao grava(TRegistroAbate& registro, const TSiglaPistagem& siglas, const DadosConfirmacao& dados);

    // The day's next slaughter sequence as the station shows it and the
    // record takes it: the lot block's next free number (configuration
    // BUSCAR_SEQ_PISTAGEM with TIPO_SEQUENCIA_ABATE 'E') or the day's highest
    // + 1 (per company with 'E', all companies otherwise).
    static qint64 calculaSequenciaAbate(
        db::Connection& conexao, const TParametros& parametros, const QDate& dataAbate, const QVariant& idLoteAbate);

    // Removes a record and its own anomaly rows in one statement (a new
    // record whose identification label could not be printed).
    static void excluiRegistro(db::Connection& conexao, const QVariant& idRegistroAbate);

private:
    // Throws the notice "Atenção! Brinco já registrado na sequência " when
    // the animal's document has a record on that date.
    void documentoLivre(const TRegistroAbate& registro, const QDate& dataAbate);
    RegraMotivo regraMotivo(const QString& siglaDestino, const QString& motivo) const;
    void enviaCorrelacionamento(const TRegistroAbate& registro);
    // A confirmation whose answer to COMMIT was lost: the animal, the texts
    // of what may be found and the record as written.
    kit::Pendencia pendencia(const TRegistroAbate& registro, const QDate& dataAbate) const;

    db::Connection& conn_;
    const TParametros& p_;
};

} // namespace pistagem::stations::pontocontrole1
