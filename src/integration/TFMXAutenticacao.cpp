/*
 * Loads one integration's credentials and base address from the settings when the object is built,
 * then splits that address into host and port texts; PORTANumero turns the port text into a
 * number.
 */
#include "integration/TFMXAutenticacao.h"

#include "integration/ConfiguracaoIntegracao.h"

namespace pistagem::integration {

TFMXAutenticacao::TFMXAutenticacao(
    db::Connection* ASQLConnection, int ACodigoEmpresa, const QString& ANomeAPI, int AIDAPI)
{
    const CredenciaisIntegracao c = configuracao::credenciais(ASQLConnection, ACodigoEmpresa, ANomeAPI, AIDAPI);
    cnpj_ = c.cnpj;
    email_ = c.email;
    senha_ = c.senha;
    baseUrl_ = c.baseUrl;
    SeparaEndereco(baseUrl_, host_, porta_);
    conn_ = ASQLConnection;
}

void TFMXAutenticacao::SeparaEndereco(const QString& url, QString& host, QString& porta)
{
    const int slashes = url.indexOf(QLatin1String("//"));
    const QString rest = slashes >= 0 ? url.mid(slashes + 2) : url.mid(1);
    const int colon = rest.indexOf(QLatin1Char(':'));
    if (colon < 0) {
        host = rest;
        porta.clear();
    } else {
        host = rest.left(colon);
        porta = rest.mid(colon + 1, 10);
    }
}

int TFMXAutenticacao::PORTANumero() const
{
    int i = 0;
    while (i < porta_.size() && porta_[i].isDigit())
        ++i;
    bool ok = false;
    // Only the digit prefix is converted, so "8080/api" gives 8080; an empty prefix makes toInt
    // fail, and the result is 0.
    const int n = porta_.left(i).toInt(&ok);
    return ok ? n : 0;
}

} // namespace pistagem::integration
