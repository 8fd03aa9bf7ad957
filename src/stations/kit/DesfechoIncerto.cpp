#include "stations/kit/DesfechoIncerto.h"

#include "common/U_Rotinas7.h"
#include "common/U_VANTO7.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSaveFile>
#include <atomic>

namespace pistagem::stations::kit {

namespace {

std::atomic<long long> esperaMs { 10000 };

// The advisory lock class of a save's own transaction; its key is the low
// 32 bits of the transaction's id (two transactions that far apart are
// never both running).
const QString kTravaTransacao = QStringLiteral("pg_advisory_xact_lock(8500, (%1 % 4294967296 - 2147483648)::int)");

const QString kNadaDeNovo = QStringLiteral(" Nada é gravado de novo antes de saber: tente outra vez para procurar de "
                                           "novo.");

QString perda(const QString& descricao)
{
    return QStringLiteral("A conexão com o banco de dados foi perdida durante a gravação")
        + (descricao.isEmpty() ? QString() : QLatin1Char(' ') + descricao) + QStringLiteral("; ");
}

// A name safe in a file name.
QString nomeArquivo(const QString& nome)
{
    static const QRegularExpression outros(QStringLiteral("[^A-Za-z0-9_]"));
    return QString(nome).replace(outros, QStringLiteral("_"));
}

QJsonObject paraJson(const Pendencia& p, const QString& estacao)
{
    return QJsonObject {
        { QStringLiteral("estacao"), estacao },
        { QStringLiteral("posto"), common::NomeEstacao() },
        { QStringLiteral("quando"), QDateTime::currentDateTime().toString(Qt::ISODate) },
        { QStringLiteral("transacao"), p.transacao },
        { QStringLiteral("processo"), p.processo },
        { QStringLiteral("descricao"), p.descricao },
        { QStringLiteral("achado"), p.achado },
        { QStringLiteral("ausente"), p.ausente },
        { QStringLiteral("dados"), QJsonObject::fromVariantMap(p.dados) },
    };
}

std::optional<Pendencia> deJson(const QByteArray& texto)
{
    const QJsonObject o = QJsonDocument::fromJson(texto).object();
    Pendencia p;
    p.transacao = o.value(QStringLiteral("transacao")).toString();
    // an id is digits only: it is bound, yet a file that is not ours is
    // not asked about at all
    static const QRegularExpression digitos(QStringLiteral("^[0-9]{1,19}$"));
    if (!digitos.match(p.transacao).hasMatch())
        return std::nullopt;
    p.processo = o.value(QStringLiteral("processo")).toInt();
    p.descricao = o.value(QStringLiteral("descricao")).toString();
    p.achado = o.value(QStringLiteral("achado")).toString();
    p.ausente = o.value(QStringLiteral("ausente")).toString();
    p.dados = o.value(QStringLiteral("dados")).toObject().toVariantMap();
    return p;
}

std::optional<Pendencia> le(const QString& caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    return deJson(f.readAll());
}

// Writes the file whole or not at all (the folder is the user's own); the
// failure's text, or nothing.
QString grava(const QString& caminho, const QJsonObject& o)
{
    QSaveFile f(caminho);
    if (!f.open(QIODevice::WriteOnly) || f.write(QJsonDocument(o).toJson()) < 0 || !f.commit())
        return f.errorString();
    QFile::setPermissions(caminho, QFile::ReadOwner | QFile::WriteOwner);
    return {};
}

// What the server says of the transaction: "committed", "aborted", "in
// progress", or empty when it cannot say: too old for its commit log, or
// an id it never gave (a database restored at the same address).
QString situacao(db::Connection& c, const QString& transacao)
{
    db::Query q(&c);
    q.setSql(QStringLiteral("SELECT pg_xact_status(CAST(:TRANSACAO AS xid8))"));
    q.param(QStringLiteral("TRANSACAO")).setAsString(transacao);
    try {
        q.open();
    } catch (const db::DbError& e) {
        if (e.sqlState() == QLatin1String("22023"))
            return {};
        throw;
    }
    return q.field(0).isNull() ? QString() : q.field(0).asString();
}

// Waits, at most `ms`, for the end of the transaction: the lock it holds
// to its end. Raises 55P03 when the wait passes.
void aguardaFim(db::Connection& c, const QString& transacao, long long ms)
{
    if (c.inTransaction())
        c.rollback();
    c.startTransaction(db::Connection::Isolation::ReadCommitted);
    try {
        db::Query q(&c);
        q.setSql(QStringLiteral("SELECT set_config('lock_timeout', :ESPERA, true)"));
        q.param(QStringLiteral("ESPERA")).setAsString(QString::number(ms) + QStringLiteral("ms"));
        q.open();
        q.setSql(QStringLiteral("SELECT 1 FROM ") + kTravaTransacao.arg(QStringLiteral("CAST(:TRANSACAO AS bigint)")));
        q.param(QStringLiteral("TRANSACAO")).setAsString(transacao);
        q.open();
        c.rollback();
    } catch (...) {
        try {
            if (c.inTransaction())
                c.rollback();
        } catch (const Error&) {
            // a connection lost again has ended the wait's transaction
        }
        throw;
    }
}

} // namespace

QString sqlIdentificaTransacao()
{
    return QStringLiteral("SELECT t.x::text AS TRANSACAO FROM (SELECT pg_current_xact_id() AS x) t, ")
        + kTravaTransacao.arg(QStringLiteral("t.x::text::bigint"));
}

DesfechoIncerto::DesfechoIncerto(QString estacao)
    : estacao_(std::move(estacao))
{
}

std::chrono::milliseconds DesfechoIncerto::espera()
{
    return std::chrono::milliseconds(esperaMs.load());
}

void DesfechoIncerto::defineEspera(std::chrono::milliseconds espera)
{
    esperaMs = espera.count();
}

QString DesfechoIncerto::arquivo(const db::Connection& conexao) const
{
    // The database as the connection names it: a transaction id means
    // something only on its own server and database.
    const QString chave = conexao.database();
    if (!arquivo_.isEmpty() && chave == chaveArquivo_)
        return arquivo_;
    const QByteArray banco = QCryptographicHash::hash(chave.toUtf8(), QCryptographicHash::Sha256).toHex().left(16);
    arquivo_ = common::DiretorioTemporario() + QStringLiteral("pendente_") + nomeArquivo(estacao_) + QLatin1Char('_')
        + nomeArquivo(common::NomeEstacao()) + QLatin1Char('_') + QString::fromLatin1(banco) + QStringLiteral(".json");
    chaveArquivo_ = chave;
    return arquivo_;
}

Apuracao DesfechoIncerto::apura(db::Connection& conexao, const GravacaoIncerta& e, Pendencia p)
{
    p.transacao = e.transacao();
    p.processo = e.processoServidor();
    QString caminho, falha;
    try {
        common::DiretorioTemporario(); // made again if it was removed since its path was kept
        caminho = arquivo(conexao);
        falha = grava(caminho, paraJson(p, estacao_));
    } catch (const Error& x) {
        falha = x.message();
    }
    Apuracao a = procura(conexao, p, perda({}));
    if (a.desfecho != Apuracao::Desconhecido) {
        if (falha.isEmpty())
            QFile::remove(caminho);
        return a;
    }
    naTela_ = p.transacao;
    a.naTela = true;
    // Not on disk: this screen keeps the question until it is closed.
    if (!falha.isEmpty()) {
        semArquivo_ = p;
        a.mensagem += QStringLiteral(" (A pendência não pôde ser guardada em disco: %1.)").arg(falha);
    }
    return a;
}

std::optional<Apuracao> DesfechoIncerto::pendente(db::Connection& conexao)
{
    QString caminho;
    std::optional<Pendencia> p = semArquivo_;
    if (!p) {
        try {
            caminho = arquivo(conexao);
        } catch (const Error&) {
            return std::nullopt; // no folder, so nothing was kept in it
        }
        p = le(caminho);
    }
    if (!p)
        return std::nullopt;
    Apuracao a = procura(conexao, *p, perda(p->descricao));
    a.naTela = !naTela_.isEmpty() && naTela_ == p->transacao;
    if (a.desfecho == Apuracao::Desconhecido)
        return a;
    // Settled: whoever removes the file finishes it (another screen of the
    // station that asked at the same time finds it gone).
    if (naTela_ == p->transacao)
        naTela_.clear();
    if (semArquivo_)
        semArquivo_.reset();
    else if (!QFile::remove(caminho))
        return std::nullopt;
    return a;
}

Apuracao DesfechoIncerto::procura(db::Connection& conexao, const Pendencia& p, const QString& texto)
{
    Apuracao a;
    a.pendencia = p;
    const long long ms = esperaMs.load();
    try {
        if (conexao.inTransaction())
            conexao.rollback();
        QString s = situacao(conexao, p.transacao);
        if (s == QLatin1String("in progress")) {
            // The COMMIT still waits (a synchronous standby), or never
            // reached the server: once the transaction lets its lock go it
            // has ended, made or undone.
            aguardaFim(conexao, p.transacao, ms);
            s = situacao(conexao, p.transacao);
        }
        if (s == QLatin1String("committed")) {
            a.desfecho = Apuracao::Gravado;
            a.mensagem = texto + p.achado;
        } else if (s == QLatin1String("aborted")) {
            a.desfecho = Apuracao::NaoGravado;
            a.mensagem = texto + p.ausente;
        } else if (s.isEmpty()) {
            // The server cannot say what became of that transaction: asking
            // again would never tell, so the station goes on.
            a.desfecho = Apuracao::NaoGravado;
            a.mensagem = texto
                + QStringLiteral("o servidor não sabe mais o desfecho da transação %1: não se sabe se foi gravado; "
                                 "confira o registro antes de gravá-lo de novo.")
                      .arg(p.transacao);
        } else
            a.mensagem = texto
                + QStringLiteral("não se sabe se foi gravado: a transação (processo %1 do servidor) não terminou.")
                      .arg(p.processo)
                + kNadaDeNovo;
    } catch (const Error& e) {
        const auto* erro = dynamic_cast<const db::DbError*>(&e);
        if (erro && erro->sqlState() == QLatin1String("55P03"))
            a.mensagem = texto
                + QStringLiteral("não se sabe se foi gravado: a transação (processo %1 do servidor) não terminou em "
                                 "%L2 s de espera.")
                      .arg(p.processo)
                      .arg(double(ms) / 1000.0);
        else
            a.mensagem = texto
                + QStringLiteral("não se sabe se foi gravado: não foi possível procurar a gravação (%1).")
                      .arg(e.message());
        a.mensagem += kNadaDeNovo;
    }
    return a;
}

} // namespace pistagem::stations::kit
