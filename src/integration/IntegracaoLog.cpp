/*
 * Keeps one log connection per caller connection in a process-wide map guarded by a mutex, opens
 * it on first use from the caller's settings, and writes each row with one SELECT of the logging
 * function. An entry leaves the map when the caller's connection is destroyed or a write fails; an
 * IntegracaoLog holds a shared_ptr, so the connection lives until that holder resets it too.
 */
#include "integration/IntegracaoLog.h"

#include "platform/db/Query.h"

#include <QDebug>
#include <mutex>
#include <unordered_map>

namespace pistagem::integration {

namespace {

// Function-local statics exist from their first call, whatever the order of static initialisation.
std::mutex& travaLogs()
{
    static std::mutex m;
    return m;
}
std::unordered_map<db::Connection*, std::shared_ptr<db::Connection>>& logs()
{
    static std::unordered_map<db::Connection*, std::shared_ptr<db::Connection>> m;
    return m;
}

std::shared_ptr<db::Connection> conexaoLog(db::Connection* caller)
{
    {
        std::lock_guard<std::mutex> trava(travaLogs());
        auto it = logs().find(caller);
        if (it != logs().end())
            return it->second;
    }
    // The clone is opened outside the lock so a slow open does not stall other callers; if two
    // threads both open one, emplace keeps the first and the other clone is released when c goes
    // out of scope.
    std::shared_ptr<db::Connection> c(caller->cloneSettings());
    c->open();
    std::lock_guard<std::mutex> trava(travaLogs());
    auto [it, nova] = logs().emplace(caller, c);
    // Only the call that inserted the entry connects the destroyed handler, so each caller gets
    // one handler.
    if (nova)
        QObject::connect(caller, &QObject::destroyed, [caller] {
            std::lock_guard<std::mutex> t(travaLogs());
            logs().erase(caller);
        });
    return it->second;
}

void descartaLog(db::Connection* caller, const std::shared_ptr<db::Connection>& c)
{
    std::lock_guard<std::mutex> trava(travaLogs());
    auto it = logs().find(caller);
    // The entry is erased only while it still holds this very connection, so one opened since by
    // another client is kept.
    if (it != logs().end() && it->second == c)
        logs().erase(it);
}

} // namespace

IntegracaoLog::IntegracaoLog(db::Connection* caller)
    : caller_(caller)
{
}
IntegracaoLog::~IntegracaoLog() = default;

void IntegracaoLog::setConnection(db::Connection* caller)
{
    if (caller == caller_)
        return;
    caller_ = caller;
    // Drops the previous caller's log connection; the next grava looks up or opens the new
    // caller's one.
    own_.reset();
}

bool IntegracaoLog::grava(const LinhaLog& row) noexcept
{
    if (!caller_)
        return false;
    try {
        if (!own_)
            own_ = conexaoLog(caller_);
        db::Query q(own_.get());
        q.sql() << QStringLiteral("SELECT vanto_mat_pkg_integracao_log.inserir_log_ecotrace(")
                << QStringLiteral("  :id_integracao_recurso, :datahora, :identificador, :chave,")
                << QStringLiteral("  :situacao, :json_envio, :json_retorno, :mensagem_retorno)");
        q.param(QStringLiteral("id_integracao_recurso")).setAsInteger(row.idIntegracaoRecurso);
        q.param(QStringLiteral("datahora")).setAsString(row.datahora);
        q.param(QStringLiteral("identificador")).setAsString(row.identificador);
        q.param(QStringLiteral("chave")).setAsInteger(row.chave);
        q.param(QStringLiteral("situacao")).setAsString(row.situacao);
        q.param(QStringLiteral("json_envio")).setAsString(row.jsonEnvio);
        q.param(QStringLiteral("json_retorno")).setAsString(row.jsonRetorno);
        q.param(QStringLiteral("mensagem_retorno")).setAsString(row.mensagemRetorno);
        q.execSql();
        return true;
    } catch (const std::exception& e) {
        // the row's texts may carry what the service answered; the message
        // of the database is enough to find the cause
        qWarning("Log de integração não gravado: %s", e.what());
        // Forgetting the connection makes the next row open a new session instead of reusing the
        // one that failed.
        descartaLog(caller_, own_);
        own_.reset();
        return false;
    } catch (...) {
        descartaLog(caller_, own_);
        own_.reset();
        return false;
    }
}

} // namespace pistagem::integration
