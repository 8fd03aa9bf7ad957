#pragma once
// A save whose answer to COMMIT was lost (SQLSTATE 08007): the server may
// have made the transaction, may have undone it, or may still be making it
// (a COMMIT waiting for a synchronous standby is made already, holds its
// locks and shows its rows to nobody until the wait ends). Every station
// that records finds out which before it records again, and shows what it
// found:
//
// - `emTransacao` turns a lost answer to its COMMIT into `GravacaoIncerta`
//   (still a DbError with 08007), which names the server process of the
//   lost session;
// - the station's `DesfechoIncerto` (one per screen, kept from save to
//   save) `apura()`s it: in a transaction of its own on the connection
//   (opened again), with the wait for locks bounded (`espera()`), it takes
//   again a lock the save held to its end (the day's sequence lock, the
//   record's row), so the lost transaction has ended, made or undone, and
//   whatever it made is visible; then the station's look-up says whether
//   what the save wrote is there;
// - a look-up that could not end (the lock still held past the bound, the
//   server out of reach) is unknown and stays pending: before each save the
//   station asks `pendente()`, which runs it again, and records nothing
//   while the outcome is still unknown or was found made.
#include "platform/db/DbError.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <chrono>
#include <functional>
#include <optional>

namespace pistagem::db {
class Connection;
}

namespace pistagem::stations::kit {

// The answer to a save's COMMIT lost with the connection.
class GravacaoIncerta : public db::DbError {
public:
    GravacaoIncerta(const db::DbError& perda, int processoServidor)
        : db::DbError(perda.message(), perda.sqlState(), perda.connectionLost())
        , processo_(processoServidor)
    {
    }
    // The server process that ran the lost transaction (0: not known).
    int processoServidor() const { return processo_; }

private:
    int processo_;
};

// How a station finds out what its lost save left.
struct ProcuraGravacao {
    // Takes again a lock the save took before it wrote what `procura`
    // reads, one held to the end of its transaction.
    std::function<void(db::Connection&)> aguarda;
    // What the save wrote, as found: the text that tells it ("o registro foi
    // procurado depois e está gravado na sequência 3."), or nothing when it
    // is not there.
    std::function<std::optional<QString>(db::Connection&)> procura;
    // The text that tells it is not there, and what the operator may do.
    QString ausente;
    // Runs when the save is found made, then or on a later try: the
    // station takes back what it recorded (optional).
    std::function<void()> aoAchar;
};

struct Apuracao {
    enum Desfecho { Gravado, NaoGravado, Desconhecido };
    Desfecho desfecho = Desconhecido;
    // For the screen: the loss and what was found.
    QString mensagem;
};

struct RegraSequencia;

// The look-up of a slaughter record a station inserted under the day's
// sequence lock (`regra`, `dataAbate`): the record by the id it was written
// with, found in its sequence; `ausente` when it is not there.
ProcuraGravacao procuraRegistroDoDia(
    const RegraSequencia& regra, const QDate& dataAbate, const QVariant& idRegistroAbate, const QString& ausente);

class DesfechoIncerto {
public:
    // Finds out what the save that raised `perda` left; an unknown outcome
    // stays pending.
    Apuracao apura(db::Connection& conexao, const GravacaoIncerta& perda, ProcuraGravacao procura);
    // Before a save: the look-up still pending, run again. Nothing when no
    // outcome is pending or the save was found not made (the station goes
    // on and records); otherwise what was found (made, or still unknown),
    // and the station records nothing this time.
    std::optional<Apuracao> pendente(db::Connection& conexao);
    bool temPendente() const { return procura_.has_value(); }

    // The longest wait for the lost transaction's lock (10 s unless set).
    static std::chrono::milliseconds espera();
    static void defineEspera(std::chrono::milliseconds espera);

private:
    Apuracao procuraAgora(db::Connection& conexao);

    std::optional<ProcuraGravacao> procura_;
    int processo_ = 0;
};

} // namespace pistagem::stations::kit
