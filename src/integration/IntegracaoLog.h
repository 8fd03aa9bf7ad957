#pragma once
// Writes the integration log rows through
// vanto_mat_pkg_integracao_log.inserir_log_ecotrace on a database connection
// of its own, opened with the caller's settings at the first row and
// committed row by row: a station that rolls its transaction back (control
// point 1 after a failed correlation) keeps the log of the very call that
// failed, and a failing log statement can never abort the caller's
// transaction. Logging never fails an operation: its errors are swallowed.
//
// The log connection of a caller's connection is opened once and shared by
// every client created on that connection (a station creates one client
// per call): opening a session for each call would cost more than the call.
// It is closed when the caller's connection is destroyed, or dropped after
// an error and opened again at the next row.
#include <QString>
#include <memory>

namespace pistagem::db {
class Connection;
}

namespace pistagem::integration {

struct LinhaLog {
    int idIntegracaoRecurso = 0;
    QString datahora;
    QString identificador;
    int chave = 0;
    QString situacao;
    QString jsonEnvio;
    QString jsonRetorno;
    QString mensagemRetorno;
};

class IntegracaoLog {
public:
    explicit IntegracaoLog(db::Connection* caller = nullptr);
    ~IntegracaoLog();
    void setConnection(db::Connection* caller);
    // true when the row was written
    bool grava(const LinhaLog& row) noexcept;

private:
    db::Connection* caller_ = nullptr;
    std::shared_ptr<db::Connection> own_;
};

} // namespace pistagem::integration
