#pragma once
// What the service clients read from the integration settings (a company's
// tax id, an integration row's credentials and address, the endpoint of a
// resource), kept per database connection: a station confirms one animal
// after another with the same settings, and reading them again for each
// request cost more round trips than the request's own statements.
//
// Before every read the cache of the connection is checked against one
// small statement that returns the row versions (xmin and ctid) of the
// integration rows, the resource rows and the companies: any insert, update
// or delete of those rows changes it, and the cache is emptied. It is
// emptied too when the connection has connected again since it was filled
// (another session, maybe another server), and dropped when the connection
// is destroyed. So a changed setting still takes effect at the next read.
//
// The reads of one operation (a confirmation's credentials, its token and
// its endpoint) can share one check: while a UmaConferencia of the
// connection lives, the settings are checked at its first read only.
//
// The services' tokens are kept here too, per connection and settings: a
// token is asked for once and used until the service refuses a request
// (the caller forgets it then), the settings change or the connection
// connects again.
#include <QString>

namespace pistagem::db {
class Connection;
}

namespace pistagem::integration {

struct CredenciaisIntegracao {
    QString cnpj; // without "/", "-" and "."
    QString email, senha, baseUrl;
};

struct RecursoIntegracao {
    int id = 0; // 0: no row
    QString endpoint; // trimmed
};

namespace configuracao {

// Company ACodigoEmpresa's tax id and the credentials of the integration
// row named ANomeAPI (AIDAPI = 0) or of the row AIDAPI. Missing rows give
// empty texts; database errors reach the caller.
CredenciaisIntegracao credenciais(db::Connection* conn, int ACodigoEmpresa, const QString& ANomeAPI, int AIDAPI);

// The resource ANome of the integration named ANomeAPI (AIDAPI = 0) or of
// the row AIDAPI.
RecursoIntegracao recurso(db::Connection* conn, const QString& ANomeAPI, int AIDAPI, const QString& ANome);

// The token kept under chave for the connection's current settings; empty
// when none is kept.
QString token(db::Connection* conn, const QString& chave);
void guardaToken(db::Connection* conn, const QString& chave, const QString& token);
void esqueceToken(db::Connection* conn, const QString& chave);
// The key of the token of the integration named ANomeAPI (AIDAPI = 0) or
// of the row AIDAPI, for company ACodigoEmpresa, of a kind of token.
QString chaveToken(int ACodigoEmpresa, const QString& ANomeAPI, int AIDAPI, const QString& tipo);

// One check of the connection's settings for every read while it lives.
// Scopes nest: the outermost one ends the sharing.
class UmaConferencia {
public:
    explicit UmaConferencia(db::Connection* conn);
    ~UmaConferencia();
    UmaConferencia(const UmaConferencia&) = delete;
    UmaConferencia& operator=(const UmaConferencia&) = delete;

private:
    db::Connection* conn_;
};

} // namespace configuracao

} // namespace pistagem::integration
