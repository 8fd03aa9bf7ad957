/*
 * Talks to the traceability service through the plain HTTP client and to the grading service
 * through the REST client, asking each for a token with the stored credentials. tentativas is the
 * shared loop: for each attempt it takes a kept or fresh token, sets integracao_ and servico_,
 * runs the caller's send step, keeps or forgets the token, and writes a log row. The send steps
 * read servico_, integracao_ and metodo_ from the object, so these must be set before a request
 * goes out. Every outcome, success or failure, goes through GravaLogIntegracao, which never
 * throws. The resource lookup exists only after AtribuiSQLConexao.
 */
#include "integration/TFMXEcoTrace.h"

#include "integration/ConfiguracaoIntegracao.h"
#include "integration/JsonTexto.h"
#include "integration/TFMXAutenticacao.h"
#include "platform/base/Clock.h"

#include <QUrl>
#include <optional>

namespace pistagem::integration {

namespace {

// The integration name used for the settings lookup, the resource lookup and the token key.
const QString kEcotrace = QStringLiteral("ECOTRACE");

// Transport failures the way the operations word them.
QString textoFalhaTransporte(const http::HttpTransportError& e)
{
    // A transport message that contains "socket error" in any letter case becomes the fixed text;
    // any other message passes through unchanged.
    if (e.message().toUpper().contains(QLatin1String("SOCKET ERROR")))
        return QStringLiteral("Socket Error - Servidor não Localizado");
    return e.message();
}

} // namespace

TFMXEcoTrace::TFMXEcoTrace(const QString&, int)
{
    CriaMapasJSON();
    http_.setConnectTimeoutMs(1000);
    http_.setReadTimeoutMs(1000);
}

TFMXEcoTrace::~TFMXEcoTrace() = default;

void TFMXEcoTrace::AtribuiSQLConexao(db::Connection* value)
{
    // Assigning the same pointer again does nothing. A new pointer rebuilds the lookup with idApi_
    // as it is now, so an id set later does not reach it.
    if (value == conn_)
        return;
    conn_ = value;
    isDbx_ = true;
    recursos_ = std::make_unique<TFMXRecursosAPI>(value, kEcotrace, idApi_);
    log_.setConnection(value);
}

QString TFMXEcoTrace::MontaRetornoFalha(const QString& AMensagem)
{
    return JsonObjetoTexto()
        .addString(QStringLiteral("msg"), AMensagem)
        .addBool(QStringLiteral("success"), false)
        .text();
}

// Posts cnpj, email and password to BASEURL + "/Ecotrace/Autenticacao", reading the credentials
// again on every call. Each failure becomes one text, which is either thrown (raise) or returned
// through erro with an empty token.
QString TFMXEcoTrace::tokenTraceabilidade(bool raise, QString* erro)
{
    QString token;
    // http_ is shared with EnviaRequisicaoHTTP, which adds a token header; clearing first keeps an
    // earlier header out of this request.
    http_.clearCustomHeaders();
    http_.addCustomHeader("Cache-Control", "no-cache");
    http_.addCustomHeader("Content-Type", "application/json");
    // AIDAPI 0 selects the integration row by the name "ECOTRACE", unlike the grading path, which
    // passes idApi_.
    const TFMXAutenticacao auth(conn_, empresa_, kEcotrace, 0);
    const QByteArray body = JsonObjetoTexto()
                                .addString(QStringLiteral("cnpj"), auth.CNPJ())
                                .addString(QStringLiteral("email"), auth.EMAIL())
                                .addString(QStringLiteral("password"), auth.SENHA())
                                .text()
                                .toUtf8();
    QString falha;
    try {
        const QString reply
            = QString::fromUtf8(http_.post(auth.BASEURL() + QStringLiteral("/Ecotrace/Autenticacao"), body));
        // An empty reply returns an empty token and leaves *erro untouched, so
        // AutenticacaoEcoTraceMETODO counts it as a success.
        if (!reply.isEmpty()) {
            const QJsonObject o = lerObjetoJson(reply);
            if (!o.contains(QStringLiteral("token")))
                throw Error(QStringLiteral("Resposta JSON sem o membro \"token\""));
            token = textoMembro(o, QStringLiteral("token"));
        }
        return token;
    } catch (const http::HttpStatusError& e) {
        const QString bodyText = QString::fromUtf8(e.body());
        QString texto;
        // The error body need not be JSON. A parse failure leaves texto empty and the raw body is
        // used: {"error":"bad"} gives "bad" with no prefix, while "Forbidden" gives "Autenticação
        // falhou: Forbidden".
        try {
            const QJsonObject o = lerObjetoJson(bodyText);
            if (o.contains(QStringLiteral("error")))
                texto = textoMembro(o, QStringLiteral("error"));
            else if (o.contains(QStringLiteral("message")))
                texto = textoMembro(o, QStringLiteral("message"));
        } catch (const Error&) {
        }
        falha = texto.isEmpty() ? QStringLiteral("Autenticação falhou: ") + bodyText : texto;
    } catch (const http::HttpTransportError& e) {
        falha = QStringLiteral("Autenticação falhou: ") + textoFalhaTransporte(e);
    } catch (const Error& e) {
        // Catches the missing-"token" throw and the JSON parse errors from the success branch.
        falha = QStringLiteral("Autenticação falhou: ") + e.message();
    }
    if (erro)
        *erro = falha;
    if (raise)
        throw Error(falha);
    return QString();
}

QString TFMXEcoTrace::AutenticacaoExceptionEcoTraceMETODO()
{
    return tokenTraceabilidade(true, nullptr);
}

QString TFMXEcoTrace::AutenticacaoEcoTraceMETODO()
{
    // Up to three token requests, with one log row for each failure; after three failures it
    // returns an empty token and does not throw.
    for (int i = 0; i < 3; ++i) {
        QString erro;
        const QString token = tokenTraceabilidade(false, &erro);
        if (erro.isEmpty())
            return token;
        GravaLogIntegracao(
            QStringLiteral("Não foi possível autenticar o serviço. Verifique as credenciais cadastradas. "),
            MontaRetornoFalha(erro));
    }
    return QString();
}

QString TFMXEcoTrace::AutenticacaoExceptionEcoTraceMETODO_IA()
{
    // rest_ is shared with EnviaRequisicaoREST, so the state of the previous request is cleared
    // first.
    rest_.reset();
    const TFMXAutenticacao auth(conn_, empresa_, kEcotrace, idApi_);
    rest_.setBaseUrl(auth.BASEURL());
    rest_.setResource(QStringLiteral("/auth/get-token"));
    rest_.setMethod(http::RestClient::Method::Post);
    rest_.setBody(JsonObjetoTexto()
                      .addString(QStringLiteral("email"), auth.EMAIL())
                      .addString(QStringLiteral("password"), auth.SENHA())
                      .text()
                      .toUtf8(),
        "application/json");
    const http::RestResponse r = rest_.execute();
    const QString content = QString::fromUtf8(r.content);
    // Only 200 counts as success: a 201, for example, takes the failure branch and is thrown with
    // the service's message.
    if (r.status == 200) {
        const QJsonObject o = lerObjetoJson(content);
        if (!o.contains(QStringLiteral("token")))
            throw Error(QStringLiteral("Resposta JSON sem o membro \"token\""));
        return textoMembro(o, QStringLiteral("token"));
    }
    if (content.isEmpty())
        throw Error(QStringLiteral("Autenticação falhou. Código: %1 Mensagem:  Erro desconhecido").arg(r.status));
    const QJsonObject o = lerObjetoJson(content);
    if (!o.contains(QStringLiteral("message")))
        throw Error(QStringLiteral("Resposta JSON sem o membro \"message\""));
    throw Error(QStringLiteral("Autenticação falhou. Código: %1 Mensagem: %2")
                    .arg(r.status)
                    .arg(textoMembro(o, QStringLiteral("message"))));
}

// Sends to servico_ with metodo_, both set earlier by the caller or by tentativas. ATipoToken 0
// sends the token as x-access-token; any other value sends it as a Bearer authorization. Returns
// true, or throws.
bool TFMXEcoTrace::EnviaRequisicaoHTTP(int ATipoToken, const QString& AToken, const QString& ATexto, QString& ARetorno)
{
    http_.clearCustomHeaders();
    http_.addCustomHeader("Cache-Control", "no-cache");
    http_.addCustomHeader("Content-type", "application/json");
    if (ATipoToken == 0)
        http_.addCustomHeader("x-access-token", AToken.toUtf8());
    else
        http_.addCustomHeader("Authorization", "Bearer " + AToken.toUtf8());
    const QByteArray texto = ATexto.toUtf8();
    // A failed slaughter-schedule request says so before the reason.
    const auto falha = [this](const QString& motivo) {
        if (integracao_ == TIntegracao::tiEscalaAbate)
            return Error(QStringLiteral("Não foi possível fechar a Escala de Abate porque houve falha na comunicação! "
                                        "Por favor, contacte o Setor de TI!\r")
                + motivo);
        return Error(motivo);
    };
    try {
        QByteArray reply;
        switch (metodo_) {
        case Metodo::Post:
            reply = http_.post(servico_, texto);
            break;
        case Metodo::Put:
            reply = http_.put(servico_, texto);
            break;
        case Metodo::Get:
            // GET sends no body: the text becomes the query, as in servico_ + "?a=1&b=2".
            reply = http_.get(servico_ + QLatin1Char('?') + ATexto);
            break;
        }
        ARetorno = QString::fromUtf8(reply);
        // msgRetorno_ keeps the raw reply or error body for MSGRetorno, whatever the outcome.
        msgRetorno_ = ARetorno;
        return true;
    } catch (const http::HttpStatusError& e) {
        QString texto = QString::fromUtf8(e.body());
        msgRetorno_ = texto;
        try {
            const QJsonObject o = lerObjetoJson(texto);
            // The first member present wins, checked in this order: {"message":"x","code":"7"}
            // gives "x".
            for (const char* m : { "error", "message", "code" }) {
                if (o.contains(QLatin1String(m))) {
                    texto = textoMembro(o, QLatin1String(m));
                    break;
                }
            }
        } catch (const Error&) {
        }
        throw falha(texto);
    } catch (const http::HttpTransportError& e) {
        throw falha(textoFalhaTransporte(e));
    }
}

// Rebuilds the whole request from the settings on every call. Success is status 200 only; anything
// else is thrown with the service's "message" member, or "Erro desconhecido" when the body is
// empty.
bool TFMXEcoTrace::EnviaRequisicaoREST(
    int ATipoToken, Metodo AMetodo, const QString& AToken, const QString& ATexto, QString& ARetorno)
{
    rest_.reset();
    const TFMXAutenticacao auth(conn_, empresa_, kEcotrace, idApi_);
    rest_.setBaseUrl(auth.BASEURL());
    rest_.setResource(servico_);
    if (ATipoToken == 0)
        rest_.addHeader("x-access-token", AToken.toUtf8());
    else
        rest_.setBearerToken(AToken.toUtf8());
    switch (AMetodo) {
    case Metodo::Post:
    case Metodo::Put:
        rest_.setMethod(AMetodo == Metodo::Post ? http::RestClient::Method::Post : http::RestClient::Method::Put);
        rest_.setBody(ATexto.toUtf8(), "application/json");
        break;
    case Metodo::Get:
        rest_.setMethod(http::RestClient::Method::Get);
        // For GET this replaces the resource set above, so the query travels in the resource and
        // no body is set.
        rest_.setResource(servico_ + QLatin1Char('?') + ATexto);
        break;
    }
    const http::RestResponse r = rest_.execute();
    const QString content = QString::fromUtf8(r.content);
    msgRetorno_ = content;
    if (r.status == 200) {
        ARetorno = content;
        return true;
    }
    if (content.isEmpty())
        throw Error(QStringLiteral("O Serviço (%1) falhou. Código: %2 Mensagem: Erro desconhecido")
                        .arg(servico_)
                        .arg(r.status));
    // A body that is not JSON throws from the parse itself rather than producing the "message"
    // error below.
    const QJsonObject o = lerObjetoJson(content);
    if (!o.contains(QStringLiteral("message")))
        throw Error(QStringLiteral("Resposta JSON sem o membro \"message\""));
    throw Error(QStringLiteral("O Serviço (%1) falhou. Código: %2 Mensagem: %3")
                    .arg(servico_)
                    .arg(r.status)
                    .arg(textoMembro(o, QStringLiteral("message"))));
}

// A blank reply writes no row. The row comes from the reply's "msg" and "success" members when the
// reply parses as JSON, and from the raw text otherwise.
void TFMXEcoTrace::GravaLogIntegracao(const QString& AEnviado, const QString& ARetorno)
{
    if (ARetorno.trimmed().isEmpty())
        return;
    try {
        std::optional<QJsonObject> obj;
        try {
            obj = lerObjetoJson(ARetorno);
        } catch (const Error&) {
        }
        LinhaLog row;
        // The id of the lookup's last integration, or 0 when no connection was given.
        row.idIntegracaoRecurso = recursos_ ? recursos_->ULTIMOIDINTEGRACAO() : 0;
        row.chave = row.idIntegracaoRecurso;
        row.datahora = Clock::now().toString(QStringLiteral("dd/MM/yyyy  HH:mm:ss"));
        row.identificador = identificador_;
        row.jsonEnvio = AEnviado;
        QString success;
        if (obj) {
            row.jsonRetorno = ARetorno;
            row.mensagemRetorno
                = obj->contains(QStringLiteral("msg")) ? textoMembro(*obj, QStringLiteral("msg")) : ARetorno;
            success = textoMembro(*obj, QStringLiteral("success"));
        } else
            row.mensagemRetorno = ARetorno;
        // A missing "success" member or a non-JSON reply leaves success empty, and that counts as
        // "false"; only a text other than "false" marks the row "Executada".
        if (success.isEmpty())
            success = QStringLiteral("false");
        row.situacao
            = success == QLatin1String("false") ? QStringLiteral("Falha na Execução") : QStringLiteral("Executada");
        log_.grava(row);
    } catch (const std::exception&) {
        // logging never makes an operation fail
    }
}

bool TFMXEcoTrace::tentativas(TIntegracao op, const QString& texto, const QString& chaveToken,
    const std::function<QString()>& token, const std::function<QString()>& endpoint,
    const std::function<void(const QString& token, QString& retorno)>& envia, QString* retorno, QString* lastError)
{
    for (int tentativa = 0; tentativa < 3; ++tentativa) {
        try {
            // the token, the credentials and the endpoint of one attempt
            // share one check of the settings
            const configuracao::UmaConferencia umaConferencia(conn_);
            // A kept token skips the token request; with an empty key no token is ever reused or
            // kept.
            QString tok = chaveToken.isEmpty() ? QString() : configuracao::token(conn_, chaveToken);
            if (tok.isEmpty())
                tok = token();
            // Set before envia because the send steps read integracao_ and servico_ from the
            // object.
            integracao_ = op;
            servico_ = endpoint();
            QString reply;
            envia(tok, reply);
            // Kept only after envia returned, so a token from a failed send is never stored.
            if (!chaveToken.isEmpty())
                configuracao::guardaToken(conn_, chaveToken, tok);
            GravaLogIntegracao(texto, reply);
            if (retorno)
                *retorno = reply;
            return true;
        } catch (const Error& e) {
            // the service may have refused the token itself
            if (!chaveToken.isEmpty()) {
                try {
                    configuracao::esqueceToken(conn_, chaveToken);
                } catch (const std::exception&) {
                }
            }
            // Each failed attempt writes its own row, so three failures give three rows.
            GravaLogIntegracao(texto, MontaRetornoFalha(e.message()));
            // Overwritten on each attempt, so the caller sees the text of the last failure.
            if (lastError)
                *lastError = e.message();
        }
    }
    return false;
}

bool TFMXEcoTrace::enviaTraceabilidade(
    TIntegracao op, const QString& texto, const std::function<QString()>& endpoint, QString* lastError)
{
    // Traceability calls share the token key "traceabilidade" with id 0 and send through the plain
    // client with an x-access-token header; the reply is not passed back.
    return tentativas(
        op, texto, configuracao::chaveToken(empresa_, kEcotrace, 0, QStringLiteral("traceabilidade")),
        [this] { return AutenticacaoExceptionEcoTraceMETODO(); }, endpoint,
        [this, &texto](const QString& tok, QString& reply) { EnviaRequisicaoHTTP(0, tok, texto, reply); }, nullptr,
        lastError);
}

QString TFMXEcoTrace::QueryConsultaSequencial(const QDateTime& ADataAbate, const QString& ASequencia, int ABanda)
{
    // Sequence "A 1" with band 2 gives "sequenceNr=A%201&sideNr=2&slaughterDt=" followed by the
    // date as yyyy-MM-dd.
    return QStringLiteral("sequenceNr=") + QString::fromLatin1(QUrl::toPercentEncoding(ASequencia))
        + QStringLiteral("&sideNr=") + QString::number(ABanda) + QStringLiteral("&slaughterDt=")
        + ADataAbate.date().toString(QStringLiteral("yyyy-MM-dd"));
}

TFMXRecursosAPI& TFMXEcoTrace::recursos() const
{
    // recursos_ is built only when AtribuiSQLConexao receives a new connection.
    if (!recursos_)
        throw Error(QStringLiteral("Conexão com o banco de dados não informada"));
    return *recursos_;
}

} // namespace pistagem::integration
