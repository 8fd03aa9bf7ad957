#include "integration/TFMXAutenticacao.h"

#include "platform/db/Query.h"

namespace pistagem::integration {

TFMXAutenticacao::TFMXAutenticacao(
    db::Connection* ASQLConnection, int ACodigoEmpresa, const QString& ANomeAPI, int AIDAPI)
{
    db::Query q(ASQLConnection);
    q.setSql(QStringLiteral("SELECT CGC FROM VANTO_FIS.EMPRESA WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"));
    q.param(QStringLiteral("CODIGO_EMPRESA")).setAsInteger(ACodigoEmpresa);
    q.open();
    if (!q.isEmpty()) {
        QString cgc = q.fieldByName(QStringLiteral("CGC")).asString();
        cgc.remove(QLatin1Char('/'));
        cgc.remove(QLatin1Char('-'));
        cgc.remove(QLatin1Char('.'));
        cnpj_ = cgc;
    }
    q.close();

    q.sql().clear();
    q.sql() << QStringLiteral("SELECT USUARIO, SENHA, URL FROM VANTO_MAT.INTEGRACAO_API")
            << QStringLiteral(" WHERE Upper(NOME) = :NOME AND :ID_INTEGRACAO_API = 0") << QStringLiteral("UNION ALL")
            << QStringLiteral("SELECT USUARIO, SENHA, URL FROM VANTO_MAT.INTEGRACAO_API")
            << QStringLiteral(" WHERE ID_INTEGRACAO_API = :ID_INTEGRACAO_API");
    q.param(QStringLiteral("NOME")).setAsString(ANomeAPI);
    q.param(QStringLiteral("ID_INTEGRACAO_API")).setAsInteger(AIDAPI);
    q.open();
    if (!q.isEmpty()) {
        email_ = q.fieldByName(QStringLiteral("USUARIO")).asString();
        senha_ = q.fieldByName(QStringLiteral("SENHA")).asString();
        baseUrl_ = q.fieldByName(QStringLiteral("URL")).asString();
    }
    q.close();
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
    const int n = porta_.left(i).toInt(&ok);
    return ok ? n : 0;
}

} // namespace pistagem::integration
