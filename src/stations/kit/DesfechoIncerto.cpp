#include "stations/kit/DesfechoIncerto.h"

#include "common/U_Rotinas7.h"
#include "common/U_VANTO7.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSaveFile>
#include <QUuid>
#include <algorithm>
#include <atomic>

namespace pistagem::stations::kit {

namespace {

std::atomic<long long> esperaMs { 10000 };

// The advisory lock class of a save's own transaction, keyed by the first
// 32 bits of its mark (random: two saves running at once never share one
// in practice, and if they did one would only wait for the other).
const QString kTravaMarca = QStringLiteral("pg_advisory_xact_lock(8501, CAST(%1 AS integer))");
// The class the saves' transactions took, keyed by the low 32 bits of the
// transaction's id, before saves were marked (an old pending file's save).
const QString kTravaTransacao = QStringLiteral("pg_advisory_xact_lock(8500, (%1 % 4294967296 - 2147483648)::int)");

// How many days the marks are kept, on the server's clock; a question whose
// save is older than one day less than that, on the same clock, and whose
// mark is gone cannot be told (a day's margin for a server put in the
// database's place, whose clock is another's).
constexpr int kDiasDasMarcas = 7;
constexpr qint64 kMsPorDia = 86400LL * 1000;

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

QString resumo(const QString& texto, int tamanho)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(texto.toUtf8(), QCryptographicHash::Sha256).toHex().left(tamanho));
}

// The lock's key of a mark: its first 32 bits, as a signed integer.
qint32 chaveDaMarca(const QString& marca)
{
    return qint32(marca.left(8).toUInt(nullptr, 16));
}

QJsonObject paraJson(const Pendencia& p, const QString& estacao)
{
    return QJsonObject {
        { QStringLiteral("estacao"), estacao },
        { QStringLiteral("posto"), common::NomeEstacao() },
        { QStringLiteral("quando"), p.quando.toString(Qt::ISODate) },
        { QStringLiteral("momento"), QString::number(p.momento) },
        { QStringLiteral("marca"), p.marca },
        { QStringLiteral("processo"), p.processo },
        { QStringLiteral("servidor"), p.servidor },
        { QStringLiteral("descricao"), p.descricao },
        { QStringLiteral("achado"), p.achado },
        { QStringLiteral("ausente"), p.ausente },
        { QStringLiteral("dados"), QJsonObject::fromVariantMap(p.dados) },
    };
}

// What a pending file holds: its question, or why it cannot be one.
struct Conteudo {
    std::optional<Pendencia> pendencia;
    bool alheio = false; // another station's or workstation's
    QString defeito; // why it cannot be read
};

Conteudo deJson(const QByteArray& texto, const QString& estacao)
{
    Conteudo c;
    QJsonParseError erro {};
    const QJsonDocument doc = QJsonDocument::fromJson(texto, &erro);
    if (texto.trimmed().isEmpty()) {
        c.defeito = QStringLiteral("arquivo vazio");
        return c;
    }
    if (erro.error != QJsonParseError::NoError || !doc.isObject()) {
        c.defeito = QStringLiteral("conteúdo incompleto ou ilegível");
        return c;
    }
    const QJsonObject o = doc.object();
    // The station and the exact workstation name it was written for: names
    // that fold to one file name (BAL-01, BAL_01) are not one workstation.
    if (o.value(QStringLiteral("estacao")).toString() != estacao
        || o.value(QStringLiteral("posto")).toString() != common::NomeEstacao()) {
        c.alheio = true;
        return c;
    }
    Pendencia p;
    // The save's mark; a file written before saves were marked holds the
    // id of its transaction instead (digits only). Both are bound, yet a
    // file that holds neither is not asked about at all.
    p.marca = o.value(QStringLiteral("marca")).toString();
    if (p.marca.isEmpty() && !o.contains(QStringLiteral("marca"))) {
        p.transacao = o.value(QStringLiteral("transacao")).toString();
        static const QRegularExpression digitos(QStringLiteral("^[0-9]{1,19}$"));
        if (!digitos.match(p.transacao).hasMatch()) {
            c.defeito = QStringLiteral("a marca da gravação não está nele");
            return c;
        }
    } else if (QUuid::fromString(p.marca).isNull()) {
        c.defeito = QStringLiteral("a marca da gravação não está nele");
        return c;
    }
    p.quando = QDateTime::fromString(o.value(QStringLiteral("quando")).toString(), Qt::ISODate);
    p.momento = o.value(QStringLiteral("momento")).toString().toLongLong();
    p.processo = o.value(QStringLiteral("processo")).toInt();
    p.servidor = o.value(QStringLiteral("servidor")).toString();
    p.descricao = o.value(QStringLiteral("descricao")).toString();
    p.achado = o.value(QStringLiteral("achado")).toString();
    p.ausente = o.value(QStringLiteral("ausente")).toString();
    p.dados = o.value(QStringLiteral("dados")).toObject().toVariantMap();
    c.pendencia = std::move(p);
    return c;
}

// Why a file of the workstation folder could not be written or read, in
// the operator's words (the file layer's own texts are English).
QString motivoArquivo(const QString& caminho, QFileDevice::FileError erro, bool gravando)
{
    const QFileInfo arquivo(caminho);
    const QString pasta = arquivo.absolutePath();
    if (arquivo.isDir())
        return QStringLiteral("há uma pasta com o nome do arquivo %1").arg(caminho);
    if (gravando && arquivo.exists() && !arquivo.isWritable())
        return QStringLiteral("o arquivo %1 não permite gravação").arg(caminho);
    if (gravando && !QFileInfo(pasta).isWritable())
        return QStringLiteral("a pasta %1 não permite gravação").arg(pasta);
    if (!gravando && !arquivo.isReadable())
        return QStringLiteral("o arquivo %1 não permite leitura").arg(caminho);
    if (erro == QFileDevice::ResourceError)
        return QStringLiteral("falta espaço em disco para o arquivo %1").arg(caminho);
    return gravando ? QStringLiteral("o arquivo %1 não pôde ser gravado").arg(caminho)
                    : QStringLiteral("o arquivo %1 não pôde ser aberto").arg(caminho);
}

// Writes the file whole or not at all (the folder is the user's own); why
// it failed, or nothing.
QString grava(const QString& caminho, const QJsonObject& o)
{
    QSaveFile f(caminho);
    if (!f.open(QIODevice::WriteOnly) || f.write(QJsonDocument(o).toJson()) < 0 || !f.commit())
        return motivoArquivo(caminho, f.error(), true);
    QFile::setPermissions(caminho, QFile::ReadOwner | QFile::WriteOwner);
    return {};
}

// Runs `depois` once the transaction that holds the lock `trava` takes has
// ended, in a transaction of its own (rolled back): each statement there
// sees what that transaction committed. Waits for the lock at most `ms`;
// raises 55P03 when the wait passes.
void aposFim(db::Connection& c, long long ms, const std::function<void(db::Query&)>& trava,
    const std::function<void(db::Query&)>& depois)
{
    if (c.inTransaction())
        c.rollback();
    c.startTransaction(db::Connection::Isolation::ReadCommitted);
    try {
        db::Query q(&c);
        q.setSql(QStringLiteral("SELECT set_config('lock_timeout', :ESPERA, true)"));
        q.param(QStringLiteral("ESPERA")).setAsString(QString::number(ms) + QStringLiteral("ms"));
        q.open();
        trava(q);
        if (depois)
            depois(q);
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

// What the database that answers now says of a marked save, once its
// transaction has ended: whether the mark is there, and which cluster and
// database that is (one session).
struct Marcada {
    bool presente = false;
    QString servidor;
    qint64 agora = 0; // the server's clock, in milliseconds since the epoch
};

Marcada procuraMarca(db::Connection& c, const QString& marca, long long ms)
{
    Marcada m;
    aposFim(
        c, ms,
        [&](db::Query& q) {
            q.setSql(QStringLiteral("SELECT 1 FROM ") + kTravaMarca.arg(QStringLiteral(":CHAVE")));
            q.param(QStringLiteral("CHAVE")).setAsInteger(chaveDaMarca(marca));
            q.open();
        },
        [&](db::Query& q) {
            q.setSql(QStringLiteral("SELECT %1 AS servidor, EXISTS (SELECT 1 FROM vanto_pec.marca_gravacao\n"
                                    "                            WHERE marca = CAST(:MARCA AS uuid)) AS presente,\n"
                                    "       CAST(floor(extract(epoch FROM clock_timestamp()) * 1000) AS bigint)"
                                    " AS agora")
                         .arg(db::Connection::serverIdentityExpression()));
            q.param(QStringLiteral("MARCA")).setAsString(marca);
            q.open();
            m.servidor = q.field(0).asString();
            m.presente = q.field(1).value().toBool();
            m.agora = q.field(2).value().toLongLong();
        });
    return m;
}

// What the server says of an old pending file's transaction: "committed",
// "aborted", "in progress", or empty when it cannot say (too old for its
// commit log, or an id it never gave). `outro`: the server that answers is
// not the cluster and database that gave the id, and was not asked. Both
// come from one statement, so from one session.
struct Situacao {
    QString estado;
    bool outro = false;
};

Situacao situacao(db::Connection& c, const QString& transacao, const QString& servidor)
{
    db::Query q(&c);
    q.setSql(QStringLiteral("SELECT i.servidor, CASE WHEN i.servidor = coalesce(:SERVIDOR, i.servidor)\n"
                            "       THEN pg_xact_status(CAST(:TRANSACAO AS xid8)) END AS estado\n"
                            "  FROM (SELECT %1 AS servidor) i")
                 .arg(db::Connection::serverIdentityExpression()));
    q.param(QStringLiteral("SERVIDOR")).setAsString(servidor);
    q.param(QStringLiteral("TRANSACAO")).setAsString(transacao);
    Situacao s;
    try {
        q.open();
    } catch (const db::DbError& e) {
        if (e.sqlState() == QLatin1String("22023"))
            return s;
        throw;
    }
    s.outro = !servidor.isEmpty() && q.field(0).asString() != servidor;
    s.estado = q.field(1).isNull() ? QString() : q.field(1).asString();
    return s;
}

// Waits, at most `ms`, for the end of an old pending file's transaction:
// the lock it held to its end. Raises 55P03 when the wait passes.
void aguardaTransacao(db::Connection& c, const QString& transacao, long long ms)
{
    aposFim(c, ms,
        [&](db::Query& q) {
            q.setSql(
                QStringLiteral("SELECT 1 FROM ") + kTravaTransacao.arg(QStringLiteral("CAST(:TRANSACAO AS bigint)")));
            q.param(QStringLiteral("TRANSACAO")).setAsString(transacao);
            q.open();
        },
        {});
}

QString outroBanco(const db::Connection& c)
{
    return QStringLiteral("o banco de dados que responde agora em %1 não é aquele em que a gravação foi feita (outro "
                          "servidor no mesmo endereço, ou o banco restaurado ou criado de novo)")
        .arg(c.database());
}

// An old pending file's question (the id of the save's transaction, no
// mark), asked as it was when the file was written.
void procuraTransacao(db::Connection& conexao, const Pendencia& p, const QString& texto, long long ms, Apuracao& a)
{
    if (conexao.inTransaction())
        conexao.rollback();
    Situacao sit = situacao(conexao, p.transacao, p.servidor);
    if (sit.estado == QLatin1String("in progress")) {
        // The COMMIT still waits (a synchronous standby), or never reached
        // the server: once the transaction lets its lock go it has ended,
        // made or undone.
        aguardaTransacao(conexao, p.transacao, ms);
        sit = situacao(conexao, p.transacao, p.servidor);
    }
    const QString& s = sit.estado;
    if (sit.outro) {
        // Here the id names another transaction or none: nothing is asked
        // of it and nothing of the save is finished.
        a.desfecho = Apuracao::NaoGravado;
        a.mensagem = texto + outroBanco(conexao)
            + QStringLiteral(": não se sabe se foi gravado lá, e nada dessa gravação é concluído aqui; confira o "
                             "registro antes de gravá-lo de novo.");
    } else if (s == QLatin1String("committed")) {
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
}

} // namespace

QString novaMarca()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

QString sqlMarcaGravacao()
{
    return QStringLiteral("INSERT INTO vanto_pec.marca_gravacao (marca, estacao, posto)\n"
                          "SELECT CAST($1 AS uuid), $2, $3 FROM ")
        + kTravaMarca.arg(QStringLiteral("$4"))
        + QStringLiteral("\nRETURNING CAST(floor(extract(epoch FROM momento) * 1000) AS bigint)");
}

QVector<db::BoundValue> valoresMarcaGravacao(const QString& marca, const QString& estacao)
{
    return { { marca, db::FieldType::String }, { estacao, db::FieldType::String },
        { common::NomeEstacao(), db::FieldType::String }, { chaveDaMarca(marca), db::FieldType::Int32 } };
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

int DesfechoIncerto::diasDasMarcas()
{
    return kDiasDasMarcas;
}

void DesfechoIncerto::nomeiaArquivos(const db::Connection& conexao) const
{
    const QString posto = common::NomeEstacao();
    const QString chave = conexao.database() + QLatin1Char('\n') + posto;
    if (!prefixo_.isEmpty() && chave == chaveArquivo_)
        return;
    pasta_ = common::DiretorioTemporario();
    const QString inicio = QStringLiteral("pendente_") + nomeArquivo(estacao_) + QLatin1Char('_') + nomeArquivo(posto)
        + QLatin1Char('_');
    const QString banco = resumo(conexao.database(), 16);
    // The workstation's exact name and the database's address, each by a
    // hash of it: names that fold to one file name (a terminal server's
    // BAL-01 and BAL_01) are two files. Which database the save went to is
    // the database's own answer (its mark), not the name.
    const QString hash = resumo(posto, 8);
    prefixo_ = inicio + hash + QLatin1Char('_') + banco;
    // every save's file, and those named before (…_<posto>_<banco>.json,
    // …_<posto>_<hash>_<banco>.json); only [A-Za-z0-9_] in the names, so
    // nothing in them is read as a pattern
    filtro_ = inicio + QLatin1Char('*') + banco + QStringLiteral("*.json");
    // The pattern also finds the names of another station or workstation
    // whose name begins with this one's (F_Teste's finds those of
    // F_Teste_PISTAGEM01 at PISTAGEM01, BAL1's those of BAL1_01): only these
    // three names, whole, are this screen's (a save's mark is written as 32
    // hexadecimal digits).
    nomes_.setPattern(QLatin1Char('^') + QRegularExpression::escape(inicio) + QStringLiteral("(?:") + hash
        + QStringLiteral("_)?") + banco + QStringLiteral("(?:_[0-9a-f]{32})?\\.json$"));
    chaveArquivo_ = chave;
}

QString DesfechoIncerto::arquivo(const db::Connection& conexao, const QString& marca) const
{
    nomeiaArquivos(conexao);
    return pasta_ + prefixo_ + QLatin1Char('_') + QString(marca).remove(QLatin1Char('-')) + QStringLiteral(".json");
}

QFileInfoList DesfechoIncerto::arquivos(const db::Connection& conexao) const
{
    nomeiaArquivos(conexao);
    QFileInfoList achados = QDir(pasta_).entryInfoList({ filtro_ }, QDir::Files, QDir::Time | QDir::Reversed);
    achados.removeIf([this](const QFileInfo& f) { return !nomes_.match(f.fileName()).hasMatch(); });
    return achados;
}

std::optional<Pendencia> DesfechoIncerto::le(const QString& caminho, QString& posta) const
{
    QFile f(caminho);
    if (!f.exists())
        return std::nullopt;
    Conteudo c;
    if (!f.open(QIODevice::ReadOnly))
        c.defeito = motivoArquivo(caminho, f.error(), false);
    else
        c = deJson(f.readAll(), estacao_);
    f.close();
    if (c.alheio || c.pendencia)
        return c.pendencia;
    // Neither asked forever nor forgotten without a word: set aside under a
    // name of its own, and told once.
    const QString aParte = caminho + QStringLiteral(".ilegivel-")
        + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss"));
    QString onde;
    if (QFile::rename(caminho, aParte))
        onde = QStringLiteral("posto de lado em %1").arg(aParte);
    else if (QFile::remove(caminho))
        onde = QStringLiteral("apagado");
    else if (!f.exists())
        return std::nullopt; // another screen of the station set it aside first, and tells it
    else if (!avisados_.contains(caminho))
        onde = QStringLiteral("deixado onde está");
    else
        return std::nullopt;
    avisados_.insert(caminho);
    posta = QStringLiteral("Uma gravação desta estação ficou pendente, mas o arquivo que a guardava (%1) não pôde ser "
                           "lido (%2) e foi %3. Não se sabe se essa gravação foi feita: confira o último registro "
                           "gravado antes de gravá-lo de novo.")
                .arg(caminho, c.defeito, onde);
    return std::nullopt;
}

Apuracao DesfechoIncerto::apura(db::Connection& conexao, const GravacaoIncerta& e, Pendencia p)
{
    p.marca = e.marca();
    p.transacao.clear();
    p.processo = e.processoServidor();
    p.servidor = e.servidor();
    p.momento = e.momento();
    p.quando = QDateTime::currentDateTime();
    QString caminho, falha;
    try {
        common::DiretorioTemporario(); // made again if it was removed since its path was kept
        caminho = arquivo(conexao, p.marca);
        falha = grava(caminho, paraJson(p, estacao_));
    } catch (const Error& x) {
        falha = x.message();
    }
    Apuracao a = procura(conexao, p, perda({}));
    if (a.desfecho != Apuracao::Desconhecido) {
        // Settled by whoever removes the file: another screen of the
        // station may have taken it while this one waited.
        if (falha.isEmpty() && !QFile::remove(caminho))
            return deOutraTela(std::move(a));
        return a;
    }
    // Kept by this screen until it is told, wherever it is settled; not on
    // disk, only this screen has it, until it is closed.
    retida_ = p;
    arquivoRetida_ = falha.isEmpty() ? caminho : QString();
    naTela_ = true;
    a.naTela = true;
    if (!falha.isEmpty())
        a.mensagem += QStringLiteral(" (A pendência não pôde ser guardada em disco: %1.)").arg(falha);
    return a;
}

Apuracao DesfechoIncerto::deOutraTela(Apuracao a)
{
    if (a.desfecho == Apuracao::NaoGravado)
        return a; // not made: nothing to finish, and the words say so
    a.desfecho = Apuracao::GravadoEmOutraTela;
    a.mensagem = perda(a.pendencia.descricao)
        + QStringLiteral("essa gravação foi feita, e outra tela desta estação, que a apurou primeiro, é quem a "
                         "conclui: não a grave de novo.");
    return a;
}

std::optional<Apuracao> DesfechoIncerto::pendente(db::Connection& conexao)
{
    if (!podou_) {
        // The first question of a screen (as it opens): the marks of saves
        // older than they are kept go, by the server's clock, in the
        // connection's auto-commit and never in a save; a failure leaves
        // them to the next screen.
        podou_ = true;
        try {
            if (!conexao.inTransaction()) {
                db::Query q(&conexao);
                q.setSql(
                    QStringLiteral("DELETE FROM vanto_pec.marca_gravacao WHERE momento < now() - interval '%1 days'")
                        .arg(kDiasDasMarcas));
                q.execSql();
            }
        } catch (const Error&) {
        }
    }
    QFileInfoList achados;
    try {
        achados = arquivos(conexao);
    } catch (const Error&) {
        // no folder, so nothing was kept in it
    }
    // This screen's own question whose file is not among them (another
    // screen of the station took it) or was never written: asked in its
    // place among the files, by the time of its loss.
    const QString nomeRetida = retida_ ? QFileInfo(arquivoRetida_).fileName() : QString();
    const bool retidaForaDoDisco = retida_
        && std::none_of(
            achados.cbegin(), achados.cend(), [&nomeRetida](const QFileInfo& f) { return f.fileName() == nomeRetida; });
    for (const QFileInfo& arquivo : achados) {
        if (retidaForaDoDisco && arquivo.lastModified() > retida_->quando)
            return apuraRetida(conexao);
        if (retida_ && arquivo.fileName() == nomeRetida)
            return apuraRetida(conexao); // its file, read or not
        const QString caminho = arquivo.absoluteFilePath();
        QString posta;
        const std::optional<Pendencia> p = le(caminho, posta);
        if (!posta.isEmpty()) {
            Apuracao a;
            a.desfecho = Apuracao::NaoGravado;
            a.mensagem = posta;
            return a;
        }
        if (!p)
            continue; // another workstation's or station's, or gone meanwhile
        Apuracao a = procura(conexao, *p, perda(p->descricao));
        if (a.desfecho == Apuracao::Desconhecido)
            return a;
        // Settled: whoever removes the file finishes it. Another screen of
        // the station that took it first tells it; any other says nothing.
        if (QFile::remove(caminho))
            return a;
    }
    if (retidaForaDoDisco)
        return apuraRetida(conexao);
    return std::nullopt;
}

Apuracao DesfechoIncerto::apuraRetida(db::Connection& conexao)
{
    // Its mark is kept a week: it tells what became of the save, whichever
    // screen settled it.
    Apuracao a = procura(conexao, *retida_, perda(retida_->descricao));
    a.naTela = naTela_;
    if (a.desfecho == Apuracao::Desconhecido)
        return a; // kept, and asked again
    const QFileInfo arquivo(arquivoRetida_);
    const bool semArquivo = arquivoRetida_.isEmpty();
    retida_.reset();
    arquivoRetida_.clear();
    naTela_ = false;
    // Settled by whoever removes its file: this screen, or the one that
    // took it first, which finishes it while this one hears what became of
    // its save. A file never written, set aside unreadable by a screen
    // that could not know whose it was, or that cannot be removed, nobody
    // else takes: it is this screen's to finish.
    if (semArquivo || QFile::remove(arquivo.filePath()) || QFileInfo::exists(arquivo.filePath())
        || !arquivo.dir().entryList({ arquivo.fileName() + QStringLiteral(".ilegivel-*") }, QDir::Files).isEmpty())
        return a;
    return deOutraTela(std::move(a));
}

Apuracao DesfechoIncerto::procura(db::Connection& conexao, const Pendencia& p, const QString& texto)
{
    Apuracao a;
    a.pendencia = p;
    const long long ms = esperaMs.load();
    try {
        if (p.marca.isEmpty()) {
            procuraTransacao(conexao, p, texto, ms, a);
            return a;
        }
        // Once the save's transaction has ended (its lock is free: at once
        // on any other server), its mark is there only if it was made in
        // the database that answers now.
        const Marcada m = procuraMarca(conexao, p.marca, ms);
        if (m.presente) {
            a.desfecho = Apuracao::Gravado;
            a.mensagem = texto + p.achado;
            return a;
        }
        a.desfecho = Apuracao::NaoGravado;
        // The save's age on the clock the marks are pruned by, the
        // server's: a workstation's clock set right (or wrong) since says
        // nothing of it. A question kept before the save's own time was
        // has only the workstation's.
        const qint64 margem = (kDiasDasMarcas - 1) * kMsPorDia;
        const bool antiga = p.momento > 0
            ? m.agora - p.momento >= margem
            : p.quando.isValid() && p.quando.msecsTo(QDateTime::currentDateTime()) >= margem;
        if (antiga) {
            // its mark may have been pruned since: asking again would never tell
            const QDateTime desde = p.momento > 0 ? QDateTime::fromMSecsSinceEpoch(p.momento).toLocalTime() : p.quando;
            a.mensagem = texto
                + QStringLiteral("essa gravação ficou pendente desde %1, e as marcas das gravações são guardadas por "
                                 "%2 dias: não se sabe se foi gravado; confira o registro antes de gravá-lo de novo.")
                      .arg(desde.toString(QStringLiteral("dd/MM/yyyy hh:mm")))
                      .arg(kDiasDasMarcas);
            return a;
        }
        // Not in this database; the words say when it is not the one the
        // save went to (made there or not, that one is not here).
        a.mensagem = texto
            + (!p.servidor.isEmpty() && m.servidor != p.servidor ? outroBanco(conexao) + QStringLiteral("; ")
                                                                 : QString())
            + p.ausente;
    } catch (const Error& e) {
        const auto* erro = dynamic_cast<const db::DbError*>(&e);
        a.desfecho = Apuracao::Desconhecido;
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
