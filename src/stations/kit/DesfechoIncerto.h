#pragma once
// A save whose answer to COMMIT was lost (SQLSTATE 08007): the server may
// have made the transaction, may have undone it, or may still be making it
// (a COMMIT waiting for a synchronous standby is made already, holds its
// locks and shows its rows to nobody until the wait ends). Every station
// that records finds out which before it records again, and shows what it
// found:
//
// - `emTransacao` marks the save as its own as it begins (in the BEGIN's
//   round trip): a random token, with the station, the workstation and the
//   server's time, written into `vanto_pec.marca_gravacao` in the save's
//   transaction, and a lock named by that token, held to the transaction's
//   end; a lost answer to its COMMIT raises `GravacaoIncerta` (still a
//   DbError with 08007), which carries the token and the server process of
//   the lost session;
// - the station hands `DesfechoIncerto::apura` what the save wrote and what
//   must follow it (a `Pendencia`); it is kept on disk, in the workstation
//   folder, one file per save (named by the station, the workstation, the
//   database and the save's mark), so closing the screen or the host does
//   not forget it, and two saves lost at once (a server that went down
//   under two screens of the station) are two questions. The look-up
//   waits (`espera()`, bounded) for the lock the save's transaction holds
//   to its end, then asks the database that answers now, on a new session,
//   whether the mark is there: there, the save was made in it; absent, it
//   was not; no answer (the wait passed, the server out of reach), the
//   outcome is unknown and stays pending. That one answer is right on the
//   server that had the save, on a standby promoted in its place (with the
//   save or without it), on a restored dump (with it or without it) and on
//   a database made again. Nothing is decided from the rows' state or from
//   a transaction's number: another station's save of the same record is
//   never taken for this one's, nor is another server's transaction that
//   happens to carry the same number. The identity of the database the
//   save went to is kept only for the words: a database found to be
//   another one (another server, a restore, a database made again) is
//   named as such when the save is not in it;
// - a pending file written before saves were marked holds the id of the
//   save's transaction instead, and is asked as it was then: what the
//   server says of that id (`pg_xact_status`), only when the server is the
//   cluster and database that gave it; one written before each save had a
//   file of its own (one file per station, workstation and database) is
//   asked as any other;
// - a mark stays when its question is settled, so every screen that asks
//   about that save, whenever, hears the same answer; the marks are pruned
//   after `diasDasMarcas()` days of the server's clock, when a screen first
//   asks what is pending (as it opens), never by a save. A question whose
//   save is older than that on the same clock (the save's own time, read
//   from the server as the save began) and whose mark is gone cannot be
//   told, and is settled with words;
// - a screen lists only its own station's and workstation's files (this
//   release's names and the two earlier ones, matched whole), and the
//   file's content is checked against them too: a file of another
//   workstation (one whose name folds to the same file name) or station is
//   left to it; one that cannot be read is set aside (renamed) and the
//   operator told so, once;
// - before it records again, and when it opens, the station asks
//   `pendente()`. A question found made or not made is settled by the one
//   step that removes its file: the screen that removes it (the one that
//   lost the save, or any other screen of the station at the workstation,
//   whichever comes first) gets it to finish (labels, service report, its
//   own record marked printed) and to tell; any other screen finishes
//   nothing. The screen that lost the save keeps its question in mind
//   until it is told what became of it: once another screen has taken the
//   file, its next question asks the save's own mark (marks are kept a
//   week) and it hears `GravadoEmOutraTela` or the save's not-made words,
//   never that a save that was made was not, whether or not it still shows
//   that animal or carcass; another screen that finds a question gone says
//   nothing of it. Unknown, nothing is recorded.
#include "platform/db/DbError.h"

#include <QDateTime>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QVariantMap>
#include <QVector>
#include <chrono>
#include <optional>

namespace pistagem::db {
class Connection;
struct BoundValue;
}

namespace pistagem::stations::kit {

// The answer to a save's COMMIT lost with the connection.
class GravacaoIncerta : public db::DbError {
public:
    GravacaoIncerta(
        const db::DbError& perda, int processoServidor, QString marca, QString servidor = {}, qint64 momento = 0)
        : db::DbError(perda.message(), perda.sqlState(), perda.connectionLost())
        , processo_(processoServidor)
        , marca_(std::move(marca))
        , servidor_(std::move(servidor))
        , momento_(momento)
    {
    }
    // The server process that ran the lost transaction (0: not known).
    int processoServidor() const { return processo_; }
    // The save's own mark (novaMarca), written in its transaction.
    const QString& marca() const { return marca_; }
    // The cluster and database the save went to
    // (db::Connection::serverIdentity; empty: not known).
    const QString& servidor() const { return servidor_; }
    // The mark's time on the server's clock (milliseconds since the epoch;
    // 0: not known).
    qint64 momento() const { return momento_; }

private:
    int processo_;
    QString marca_;
    QString servidor_;
    qint64 momento_;
};

// A save's mark: a random token (a version 4 UUID, as text).
QString novaMarca();
// The statement `emTransacao` sends with its BEGIN, in "$n" form, and its
// values: the mark's row (`estacao`, the workstation, the server's time)
// and the lock held to the transaction's end that a look-up waits for. Its
// one row is the mark's time (milliseconds since the epoch, the server's
// clock).
QString sqlMarcaGravacao();
QVector<db::BoundValue> valoresMarcaGravacao(const QString& marca, const QString& estacao);

// A save whose outcome is not known yet: what the look-up asks, what the
// operator is told, what the save wrote and what must follow it.
struct Pendencia {
    QString marca; // the save's own mark
    // The id of the save's transaction, in a file written before saves
    // were marked (and no mark then).
    QString transacao;
    int processo = 0; // its server process
    // The cluster and database the save went to: found to be another,
    // the words say so.
    QString servidor;
    // When the save was lost (the workstation's clock: for the words, and
    // the age of a question kept before the save's own time was).
    QDateTime quando;
    // When the save began, on the server's clock (its mark's time, in
    // milliseconds since the epoch; 0: not known).
    qint64 momento = 0;
    // Which animal or carcass the save was of, as the loss's text names it
    // ("do animal SB (lote 101)").
    QString descricao;
    // Found made: what it wrote ("o registro foi procurado depois e está
    // gravado na sequência 3."); not made: what the operator may do.
    QString achado, ausente;
    // What the save wrote and what must follow it, in the station's own
    // keys (texts and numbers: it goes to disk and back).
    QVariantMap dados;
    // What names the question: the mark, or the old file's transaction.
    const QString& chave() const { return marca.isEmpty() ? transacao : marca; }
};

struct Apuracao {
    // `GravadoEmOutraTela`: made, and settled by another screen of the
    // station, which finishes it; this one finishes nothing and records
    // nothing again.
    enum Desfecho { Gravado, NaoGravado, Desconhecido, GravadoEmOutraTela };
    Desfecho desfecho = Desconhecido;
    // For the screen: the loss and what was found.
    QString mensagem;
    // The save looked up.
    Pendencia pendencia;
    // The screen still shows what that save was given (nothing was read
    // since the loss): found made, its animal or carcass is the one on
    // screen.
    bool naTela = false;
    // The save is made, whichever screen finishes it.
    bool feita() const { return desfecho == Gravado || desfecho == GravadoEmOutraTela; }
};

class DesfechoIncerto {
public:
    // The pending outcome of `estacao`'s saves at this workstation
    // (common::NomeEstacao) on the connection's database.
    explicit DesfechoIncerto(QString estacao);

    // A save's answer to COMMIT was lost: its pending outcome is kept, then
    // looked up. Unknown, it stays pending and the screen still shows its
    // animal or carcass. Found made, the caller finishes it only when it is
    // `Gravado` (settled here, not by another screen).
    Apuracao apura(db::Connection& conexao, const GravacaoIncerta& perda, Pendencia pendencia);
    // Before a save and on open: an earlier save still pending (the oldest
    // first), looked up again (nothing when none is pending). Found made or
    // not made, it is settled here: only the caller that gets it `Gravado`
    // finishes it. One question a call: a station that goes on after one
    // found not made asks again. This screen's own question whose file
    // another screen took is told here too, in its place by the time of
    // its loss; only then is the database asked for it.
    std::optional<Apuracao> pendente(db::Connection& conexao);
    // The screen took another animal or carcass: a pending save found made
    // later is no longer the one on screen (it is still told).
    void outroRegistro() { naTela_ = false; }

    // The station this object asks for (the screen's name); its saves'
    // marks carry it.
    const QString& estacao() const { return estacao_; }

    // The longest wait for the lost transaction's end (10 s unless set).
    static std::chrono::milliseconds espera();
    static void defineEspera(std::chrono::milliseconds espera);
    // How many days the marks of saves are kept.
    static int diasDasMarcas();

private:
    // The pending files' names, for the connection's database and this
    // workstation (kept while both stay).
    void nomeiaArquivos(const db::Connection& conexao) const;
    // The file of the save marked `marca`.
    QString arquivo(const db::Connection& conexao, const QString& marca) const;
    // The files that may hold this station's questions, the oldest first:
    // one per save, and those named as they were before (one per station,
    // workstation and database; before that, without the workstation's
    // exact name). Never another station's or workstation's name; their
    // content says whose they are where names fold alike.
    QFileInfoList arquivos(const db::Connection& conexao) const;
    Apuracao procura(db::Connection& conexao, const Pendencia& p, const QString& perda);
    // This screen's own question, asked from what it keeps (its file may
    // be gone, or unreadable); settled, it is kept no more.
    Apuracao apuraRetida(db::Connection& conexao);
    // A question settled by another screen before this one could take it:
    // what this screen is told (it finishes nothing).
    static Apuracao deOutraTela(Apuracao a);
    // The pending question kept in `caminho`: none (no file, or another
    // workstation's or station's), or the file set aside, told in `posta`.
    std::optional<Pendencia> le(const QString& caminho, QString& posta) const;

    QString estacao_;
    // The pending files' folder, the start of their names, the pattern
    // that finds them and the names that are this screen's, worked out
    // (their folder made) once for the database and the workstation that
    // name them: asked before every save, the question then costs one look
    // at a folder that normally holds none.
    mutable QString pasta_, prefixo_, filtro_, chaveArquivo_;
    mutable QRegularExpression nomes_;
    // The question of this screen's own save whose outcome is not known
    // yet (one at a time: nothing is recorded while it is not known), and
    // its file (empty: it could not be written, and only this screen has
    // it). Kept until it is told here, whichever screen takes its file.
    std::optional<Pendencia> retida_;
    QString arquivoRetida_;
    bool naTela_ = false; // the screen still shows that save's animal or carcass
    mutable QSet<QString> avisados_; // unreadable files already told of
    bool podou_ = false; // the old marks pruned (at the first question)
};

} // namespace pistagem::stations::kit
