#pragma once
// The endpoint of each operation ("resource") of an outside service, taken
// at every lookup from the connection's settings cache
// (ConfiguracaoIntegracao.h), so a changed endpoint takes effect at the next
// call. The integration's name and id and the resource name are bound as
// values.
#include <QString>

namespace pistagem::db {
class Connection;
}

namespace pistagem::integration {

class TFMXRecursosAPI {
public:
    // AIDAPI = 0 finds the resource by the integration's name, any other id
    // by the integration's id. Reads nothing yet.
    TFMXRecursosAPI(db::Connection* ASQLConnection, const QString& ANomeAPI, int AIDAPI);

    db::Connection* SQLConnection() const { return conn_; }
    const QString& NOMEAPI() const { return nomeApi_; }
    int ULTIMOIDINTEGRACAO() const { return ultimoId_; }
    bool IsDBX() const { return true; }

    QString EnviaCorrelacionamentoAbate() { return BuscaRecurso(QStringLiteral("EnviaCorrelacionamentoAbate")); }
    QString EnviaClassificacaoAbate() { return BuscaRecurso(QStringLiteral("EnviaClassificacaoAbate")); }
    QString AtualizaPesoResgate() { return BuscaRecurso(QStringLiteral("AtualizaPesoResgate")); }
    QString ConsultaSequencialIA() { return BuscaRecurso(QStringLiteral("ConsultaSequencial")); }
    QString EscalaAbate() { return BuscaRecurso(QStringLiteral("EscalaAbate")); }
    QString SolicitaCodigoBarras() { return BuscaRecurso(QStringLiteral("SolicitaCodigoBarras")); }
    QString CancelaPeso() { return BuscaRecurso(QStringLiteral("CancelaPeso")); }
    QString CancelaPesoMorto() { return BuscaRecurso(QStringLiteral("CancelaPesoMorto")); }
    QString AtualizaPeso() { return BuscaRecurso(QStringLiteral("AtualizaPeso")); }

private:
    // The trimmed endpoint; raises "<name> , Recurso não encontrado/não
    // cadastrado" when there is no row or the endpoint is blank.
    QString BuscaRecurso(const QString& name);

    db::Connection* conn_;
    QString nomeApi_;
    int idApi_;
    int ultimoId_ = 0;
};

} // namespace pistagem::integration
