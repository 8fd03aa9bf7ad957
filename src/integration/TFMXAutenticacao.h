#pragma once
// The credentials and the address of one outside service, taken from the
// suite's integration settings when the object is created (a snapshot,
// through the connection's settings cache: ConfiguracaoIntegracao.h).
// The password is kept for the token request only: nothing here logs or
// shows it.
#include <QString>

namespace pistagem::db {
class Connection;
}

namespace pistagem::integration {

class TFMXAutenticacao {
public:
    // AIDAPI = 0: the integration row whose upper-cased name equals ANomeAPI;
    // otherwise the row with that id. A missing company or row leaves the
    // texts empty; database errors reach the caller.
    TFMXAutenticacao(db::Connection* ASQLConnection, int ACodigoEmpresa, const QString& ANomeAPI, int AIDAPI);

    const QString& CNPJ() const { return cnpj_; }
    const QString& EMAIL() const { return email_; }
    const QString& SENHA() const { return senha_; }
    const QString& BASEURL() const { return baseUrl_; }
    const QString& HOST() const { return host_; }
    const QString& PORTA() const { return porta_; }
    db::Connection* SQLCONNECTION() const { return conn_; }

    void setCNPJ(const QString& v) { cnpj_ = v; }
    void setEMAIL(const QString& v) { email_ = v; }
    void setSENHA(const QString& v) { senha_ = v; }
    void setBASEURL(const QString& v) { baseUrl_ = v; }
    void setHOST(const QString& v) { host_ = v; }
    void setPORTA(const QString& v) { porta_ = v; }
    void setSQLCONNECTION(db::Connection* c) { conn_ = c; }

    // The port as a number for callers that want one: the leading digits of
    // PORTA, 0 when it has none (an address without a port). The client
    // ignores the number, so a missing port never fails a call.
    int PORTANumero() const;

    // The host and port texts of an address: after the first "//" (without
    // one, from the second character on); host up to the first ":", then
    // at most 10 characters of port text.
    static void SeparaEndereco(const QString& url, QString& host, QString& porta);

private:
    QString cnpj_, email_, senha_, baseUrl_, host_, porta_;
    db::Connection* conn_ = nullptr;
};

} // namespace pistagem::integration
