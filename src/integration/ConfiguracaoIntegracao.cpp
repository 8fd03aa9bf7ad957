/*
 * A per-connection cache of integration settings: credentials, resources and tokens read from the
 * settings tables, kept in a process-wide map keyed by connection and removed when the connection
 * is destroyed. Before each read, conferida compares a version mark of the three tables and the
 * connection's connect count with those recorded, and empties the cache when either differs. While
 * an UmaConferencia is alive on the connection, the first read performs that check and later reads
 * skip it unless the connection has reconnected.
 */
#include "integration/ConfiguracaoIntegracao.h"

#include "platform/base/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"

#include <QHash>
#include <mutex>
#include <unordered_map>

namespace pistagem::integration::configuracao {

namespace {

struct Entrada {
    // -1 until first filled, so the first check always records the mark and the count.
    int conexoes = -1; // the connection's connectCount when filled
    QString marca; // the settings' row versions when filled
    QHash<QString, CredenciaisIntegracao> credenciais;
    QHash<QString, RecursoIntegracao> recursos;
    QHash<QString, QString> tokens;
    int escopos = 0; // UmaConferencia alive on the connection
    bool conferidaNoEscopo = false; // the settings were checked inside them
};

// A connection is used by one thread at a time, and so is its entry; the
// map itself is shared (elements keep their address when others come and go).
std::mutex& trava()
{
    static std::mutex m;
    return m;
}
std::unordered_map<db::Connection*, Entrada>& entradas()
{
    static std::unordered_map<db::Connection*, Entrada> m;
    return m;
}

// In PostgreSQL, xmin and ctid change when a row is inserted, updated or deleted, so any change to
// the three tables changes this text.
const QString kSqlMarca = QStringLiteral(
    "SELECT concat((SELECT string_agg(concat(xmin::text, ctid::text), ',') FROM VANTO_MAT.INTEGRACAO_API), '|',"
    " (SELECT string_agg(concat(xmin::text, ctid::text), ',') FROM VANTO_MAT.INTEGRACAO_RECURSO), '|',"
    " (SELECT string_agg(concat(xmin::text, ctid::text), ',') FROM VANTO_FIS.EMPRESA))");

Entrada& entrada(db::Connection* conn)
{
    if (!conn)
        throw Error(QStringLiteral("Conexão com o banco de dados não informada"));
    Entrada* e;
    {
        std::lock_guard<std::mutex> t(trava());
        // try_emplace adds an empty entry only for a new connection, so the destroyed hook is
        // connected once per connection.
        auto [it, nova] = entradas().try_emplace(conn);
        if (nova)
            QObject::connect(conn, &QObject::destroyed, [conn] {
                std::lock_guard<std::mutex> t(trava());
                entradas().erase(conn);
            });
        e = &it->second;
    }
    return *e;
}

// The connection's entry when it has one.
Entrada* existente(db::Connection* conn)
{
    std::lock_guard<std::mutex> t(trava());
    auto it = entradas().find(conn);
    return it == entradas().end() ? nullptr : &it->second;
}

// The connection's cache, emptied when the settings changed or the
// connection connected again since it was filled.
Entrada& conferida(db::Connection* conn)
{
    Entrada& e = entrada(conn);
    // Inside a scope, once checked and with the same connect count, the check query is skipped.
    if (e.escopos > 0 && e.conferidaNoEscopo && e.conexoes == conn->connectCount())
        return e;
    db::Query q(conn);
    q.setSql(kSqlMarca);
    q.open();
    const QString marca = q.field(0).asString();
    q.close();
    // A new mark or a reconnect drops all three caches together.
    if (e.marca != marca || e.conexoes != conn->connectCount()) {
        e.credenciais.clear();
        e.recursos.clear();
        e.tokens.clear();
        e.marca = marca;
        e.conexoes = conn->connectCount();
    }
    // Outside a scope this stays false, so each read outside a scope checks again.
    e.conferidaNoEscopo = e.escopos > 0;
    return e;
}

QString chave(const QString& nomeApi, int idApi, const QString& resto)
{
    // Character 31 separates the parts so they cannot run together: id 5, API "X" and rest "12"
    // give 5, X, 12 joined by it.
    return QString::number(idApi) + QChar(31) + nomeApi + QChar(31) + resto;
}

CredenciaisIntegracao leCredenciais(db::Connection* conn, int empresa, const QString& nomeApi, int idApi)
{
    CredenciaisIntegracao c;
    db::Query q(conn);
    q.setSql(QStringLiteral("SELECT CGC FROM VANTO_FIS.EMPRESA WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"));
    q.param(QStringLiteral("CODIGO_EMPRESA")).setAsInteger(empresa);
    q.open();
    if (!q.isEmpty()) {
        QString cgc = q.fieldByName(QStringLiteral("CGC")).asString();
        // Punctuation is stripped: "12.345.678/0001-90" becomes "12345678000190".
        cgc.remove(QLatin1Char('/'));
        cgc.remove(QLatin1Char('-'));
        cgc.remove(QLatin1Char('.'));
        c.cnpj = cgc;
    }
    q.close();

    q.sql().clear();
    // With idApi 0 the first half matches by name (compared with Upper(NOME), so the name must be
    // passed in upper case); otherwise the second half matches by id. Only the first row is read.
    q.sql() << QStringLiteral("SELECT USUARIO, SENHA, URL FROM VANTO_MAT.INTEGRACAO_API")
            << QStringLiteral(" WHERE Upper(NOME) = :NOME AND :ID_INTEGRACAO_API = 0") << QStringLiteral("UNION ALL")
            << QStringLiteral("SELECT USUARIO, SENHA, URL FROM VANTO_MAT.INTEGRACAO_API")
            << QStringLiteral(" WHERE ID_INTEGRACAO_API = :ID_INTEGRACAO_API");
    q.param(QStringLiteral("NOME")).setAsString(nomeApi);
    q.param(QStringLiteral("ID_INTEGRACAO_API")).setAsInteger(idApi);
    q.open();
    if (!q.isEmpty()) {
        c.email = q.fieldByName(QStringLiteral("USUARIO")).asString();
        c.senha = q.fieldByName(QStringLiteral("SENHA")).asString();
        c.baseUrl = q.fieldByName(QStringLiteral("URL")).asString();
    }
    return c;
}

RecursoIntegracao leRecurso(db::Connection* conn, const QString& nomeApi, int idApi, const QString& nome)
{
    db::Query q(conn);
    // Here both sides of the name are upper-cased; idApi 0 selects the name half, any other value
    // the id half.
    q.sql() << QStringLiteral("SELECT R.ID_INTEGRACAO_RECURSO, A.ID_INTEGRACAO_API, R.NOME_RECURSO, R.STORED_PROCEDURE")
            << QStringLiteral("  FROM VANTO_MAT.INTEGRACAO_RECURSO R")
            << QStringLiteral("  JOIN VANTO_MAT.INTEGRACAO_API A ON R.ID_INTEGRACAO_API = A.ID_INTEGRACAO_API")
            << QStringLiteral(" WHERE Upper(A.NOME) = Upper(:NOME_API)")
            << QStringLiteral("   AND R.NOME_RECURSO = :NOME_RECURSO") << QStringLiteral("   AND 0 = :ID_API")
            << QStringLiteral("UNION ALL")
            << QStringLiteral("SELECT R.ID_INTEGRACAO_RECURSO, A.ID_INTEGRACAO_API, R.NOME_RECURSO, R.STORED_PROCEDURE")
            << QStringLiteral("  FROM VANTO_MAT.INTEGRACAO_RECURSO R")
            << QStringLiteral("  JOIN VANTO_MAT.INTEGRACAO_API A ON R.ID_INTEGRACAO_API = A.ID_INTEGRACAO_API")
            << QStringLiteral(" WHERE A.ID_INTEGRACAO_API = :ID_API")
            << QStringLiteral("   AND R.NOME_RECURSO = :NOME_RECURSO");
    q.param(QStringLiteral("NOME_API")).setAsString(nomeApi);
    q.param(QStringLiteral("ID_API")).setAsInteger(idApi);
    q.param(QStringLiteral("NOME_RECURSO")).setAsString(nome);
    q.open();
    RecursoIntegracao r;
    // No match returns a default RecursoIntegracao, which is cached like a found one.
    if (!q.isEmpty()) {
        r.id = int(q.fieldByName(QStringLiteral("ID_INTEGRACAO_RECURSO")).asInteger());
        r.endpoint = q.fieldByName(QStringLiteral("STORED_PROCEDURE")).asString().trimmed();
    }
    return r;
}

} // namespace

CredenciaisIntegracao credenciais(db::Connection* conn, int ACodigoEmpresa, const QString& ANomeAPI, int AIDAPI)
{
    Entrada& e = conferida(conn);
    const QString k = chave(ANomeAPI, AIDAPI, QString::number(ACodigoEmpresa));
    auto it = e.credenciais.constFind(k);
    if (it != e.credenciais.constEnd())
        return *it;
    // Read after the check: a change or a reconnect in between is seen by
    // the next check, which then empties what is stored here.
    const CredenciaisIntegracao c = leCredenciais(conn, ACodigoEmpresa, ANomeAPI, AIDAPI);
    e.credenciais.insert(k, c);
    return c;
}

RecursoIntegracao recurso(db::Connection* conn, const QString& ANomeAPI, int AIDAPI, const QString& ANome)
{
    Entrada& e = conferida(conn);
    const QString k = chave(ANomeAPI, AIDAPI, ANome);
    auto it = e.recursos.constFind(k);
    if (it != e.recursos.constEnd())
        return *it;
    const RecursoIntegracao r = leRecurso(conn, ANomeAPI, AIDAPI, ANome);
    e.recursos.insert(k, r);
    return r;
}

QString token(db::Connection* conn, const QString& chave)
{
    // The check runs first so a token stored under older settings is dropped.
    return conferida(conn).tokens.value(chave);
}

void guardaToken(db::Connection* conn, const QString& chave, const QString& token)
{
    // stored under the settings of the last check: a change since then
    // empties it at the next one
    Entrada& e = entrada(conn);
    // An empty token removes the key instead of storing an empty one.
    if (token.isEmpty())
        e.tokens.remove(chave);
    else
        e.tokens.insert(chave, token);
}

void esqueceToken(db::Connection* conn, const QString& chave)
{
    // A connection with no entry has nothing to forget, and no entry is made.
    if (Entrada* e = existente(conn))
        e->tokens.remove(chave);
}

QString chaveToken(int ACodigoEmpresa, const QString& ANomeAPI, int AIDAPI, const QString& tipo)
{
    return chave(ANomeAPI, AIDAPI, QString::number(ACodigoEmpresa) + QChar(31) + tipo);
}

UmaConferencia::UmaConferencia(db::Connection* conn)
    : conn_(conn)
{
    // A null connection is not counted; the destructor then finds no entry.
    if (conn_)
        ++entrada(conn_).escopos;
}

UmaConferencia::~UmaConferencia()
{
    Entrada* e = existente(conn_);
    // The last scope to end clears conferidaNoEscopo, so the next scope checks again.
    if (e && e->escopos > 0 && --e->escopos == 0)
        e->conferidaNoEscopo = false;
}

} // namespace pistagem::integration::configuracao
