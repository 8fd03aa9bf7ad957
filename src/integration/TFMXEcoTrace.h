#pragma once
// The client of the outside traceability service and of the carcass-grading
// service. A station creates one per call, sets IdApiIntegracao (grading
// query only), CodigoEmpresaAutenticacao, SQLConexao (after the id: it
// rebuilds the resource lookup for it) and Identificador, calls one
// operation and frees it.
//
// Every operation is tried up to three times, each attempt with the
// connection's token (asked for when none is kept, and again after a failed
// attempt), the credentials and the endpoint taken again (from the
// connection's settings cache, checked against the settings once per
// attempt: ConfiguracaoIntegracao.h), and one log row
// (IntegracaoLog: on a connection of its own, so it outlives the caller's
// rollback). The calls block the calling thread; each request is bounded
// by the transports' time-outs (plain client: 1000 ms to connect and for
// each read; REST client: see RestClient). Wrap a call in an
// http::BusyGuard to choose what happens to the input that arrives meanwhile.
// Neither the password nor a token is ever logged, shown or kept in an
// error text.
#include "integration/FonteDados.h"
#include "integration/IntegracaoLog.h"
#include "integration/MapasJSON.h"
#include "integration/TFMXRecursosAPI.h"
#include "platform/http/HttpClient.h"
#include "platform/http/RestClient.h"

#include <QDateTime>
#include <functional>
#include <memory>

namespace pistagem::integration {

enum class TIntegracao {
    tiCorrelacionamento,
    tiClassificacaoAbate,
    tiCodigoDeBarra,
    tiPesoResgate,
    tiEscalaAbate,
    tiCancelaPeso,
    tiCancelaPesoMorto,
    tiAtualizaPeso,
    tiConsultaSequencialIA
};

class TFMXEcoTrace {
public:
    // Both arguments are accepted and not used: the address is read from the
    // settings at every request.
    TFMXEcoTrace(const QString& ABaseURL = QString(), int APorta = 0);
    ~TFMXEcoTrace();
    TFMXEcoTrace(const TFMXEcoTrace&) = delete;
    TFMXEcoTrace& operator=(const TFMXEcoTrace&) = delete;

    db::Connection* SQLConexao() const { return conn_; }
    void AtribuiSQLConexao(db::Connection* value);
    int IdApiIntegracao() const { return idApi_; }
    void AtribuiIdApiIntegracao(int value) { idApi_ = value; }
    int CodigoEmpresaAutenticacao() const { return empresa_; }
    void AtribuiCodigoEmpresaAutenticacao(int value) { empresa_ = value; }
    const QString& Identificador() const { return identificador_; }
    void AtribuiIdentificador(const QString& value) { identificador_ = value; }
    const QString& MSGRetorno() const { return msgRetorno_; }
    bool IsDBX() const { return isDbx_; }

    // Token requests.
    QString AutenticacaoExceptionEcoTraceMETODO();
    QString AutenticacaoExceptionEcoTraceMETODO_IA();
    QString AutenticacaoEcoTraceMETODO();

    // Operations (each returns whether it was sent / answered).
    bool EnviaCorrelacionamentoAbateEcotraceMETODO(FonteDados* ADataSet);
    bool EnviaClassificaoAbateEcotraceMETODO(FonteDados* ADataSet);
    bool AtualizaPesoResgateEcotraceMETODO(FonteDados* ADataSet);
    bool ConsultaSequencialMETODO_IA(
        const QDateTime& ADataAbate, const QString& ASequencia, int ABanda, QString& ARetorno);
    bool EscalaAbateEcotraceMETODO(FonteDados* ADataSet, FonteDados* ANotaFiscalDS);
    bool SolicitaCodigoBarrasEcotraceMETODO(FonteDados* ADataSet);
    bool CancelaPesoEcotraceMETODO(FonteDados* ADataSet);
    bool CancelaPesoMortoEcotraceMETODO();
    bool AtualizaPesoEcotraceMETODO(FonteDados* ADataSet);

    QString MontaJSONRegistro(
        FonteDados* ADataSet, const TMapaJSON& AMapa, const QString& ANotas = QString(), bool AComNotas = false) const
    {
        return integration::MontaJSONRegistro(ADataSet, AMapa, ANotas, AComNotas);
    }
    QString MontaJSONDataSet(FonteDados* ADataSet, const TMapaJSON& AMapa) const
    {
        return integration::MontaJSONDataSet(ADataSet, AMapa);
    }

    // The grading query string, the sequence percent-encoded.
    static QString QueryConsultaSequencial(const QDateTime& ADataAbate, const QString& ASequencia, int ABanda);
    // {"msg":<message>,"success":false}, written by the JSON writer.
    static QString MontaRetornoFalha(const QString& AMensagem);

    // Transports, reachable for tests (certificates of a private authority).
    http::HttpClient& httpClient() { return http_; }
    http::RestClient& restClient() { return rest_; }

private:
    enum class Metodo { Post, Put, Get };
    bool EnviaRequisicaoHTTP(int ATipoToken, const QString& AToken, const QString& ATexto, QString& ARetorno);
    bool EnviaRequisicaoREST(
        int ATipoToken, Metodo AMetodo, const QString& AToken, const QString& ATexto, QString& ARetorno);
    void GravaLogIntegracao(const QString& AEnviado, const QString& ARetorno);
    // The resource lookup; a failure when no database connection was given.
    TFMXRecursosAPI& recursos() const;
    QString tokenTraceabilidade(bool raise, QString* erro);

    // The attempt pattern: up to three times token, lookup, send and log.
    // The token kept for the connection under chaveToken is used when there
    // is one; otherwise token() asks for one, kept when the attempt
    // succeeds. A failed attempt forgets it, so the next one asks again.
    // Returns whether one attempt succeeded; the last error's text in *lastError.
    bool tentativas(TIntegracao op, const QString& texto, const QString& chaveToken,
        const std::function<QString()>& token, const std::function<QString()>& endpoint,
        const std::function<void(const QString& token, QString& retorno)>& envia, QString* retorno, QString* lastError);
    bool enviaTraceabilidade(
        TIntegracao op, const QString& texto, const std::function<QString()>& endpoint, QString* lastError = nullptr);
    // One request per row, from the current row to the last: a row whose text
    // cannot be built (or sent) is logged under `problema` and skipped.
    // Whether any row went through.
    bool enviaCadaLinha(FonteDados* linhas, TIntegracao op, const QString& problema,
        const std::function<QString()>& monta, const std::function<QString()>& endpoint);

    db::Connection* conn_ = nullptr;
    int idApi_ = 0;
    int empresa_ = 0;
    QString identificador_;
    QString msgRetorno_;
    bool isDbx_ = false;
    QString servico_;
    TIntegracao integracao_ = TIntegracao::tiCorrelacionamento;
    Metodo metodo_ = Metodo::Post;
    http::HttpClient http_;
    http::RestClient rest_;
    std::unique_ptr<TFMXRecursosAPI> recursos_;
    IntegracaoLog log_;
};

} // namespace pistagem::integration
