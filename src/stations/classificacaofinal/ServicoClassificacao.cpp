/*
 * Sends a saved classification, and in one mode a rescue weight, to the traceability service, and
 * gets an automatic quality for a band. enviaAposGravar runs both sends, each in its own try, so a
 * failure of one never skips the other; a failure only becomes a logged text that is returned.
 * Each request builds its own client from the company's credentials inside one settings check and
 * a busy guard set to drop input. qualidadeAutomatica either reads the record's stored ids or asks
 * the grading service, falling back to the configured default quality when the answer is empty.
 */
#include "stations/classificacaofinal/ServicoClassificacao.h"

#include "integration/ConfiguracaoIntegracao.h"
#include "integration/FonteDados.h"
#include "integration/IntegracaoLog.h"
#include "integration/TFMXAutenticacao.h"
#include "integration/TFMXEcoTrace.h"
#include "platform/base/Clock.h"
#include "platform/base/Dates.h"
#include "platform/base/Error.h"
#include "platform/db/Query.h"
#include "platform/http/BusyGuard.h"
#include "stations/classificacaofinal/SqlClassificacaoFinal.h"
#include "stations/kit/Nulavel.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace pistagem::stations::classificacaofinal {

using kit::nulo;
using kit::texto;

namespace {

// Error carries its own message; any other exception falls back to what(), decoded with the local
// 8-bit encoding.
QString textoErro(const std::exception& e)
{
    const auto* erro = dynamic_cast<const Error*>(&e);
    return erro ? erro->message() : QString::fromLocal8Bit(e.what());
}

// A client set up as the stations do: the credentials' address, the company,
// the id (before the connection, which rebuilds the resource lookup for it).
struct Cliente {
    // Member order matters: credenciais is declared first, so it is built before cliente, which
    // takes its host and port from it.
    Cliente(db::Connection& conexao, int empresa, int idApi)
        : credenciais(&conexao, empresa, QStringLiteral("ECOTRACE"), idApi)
        , cliente(credenciais.HOST(), credenciais.PORTANumero())
    {
        // An id of 0 leaves the client's API id unset. The sends pass 0, while the quality lookup
        // passes its configured id.
        if (idApi != 0)
            cliente.AtribuiIdApiIntegracao(idApi);
        cliente.AtribuiCodigoEmpresaAutenticacao(empresa);
        cliente.AtribuiSQLConexao(&conexao);
    }
    integration::TFMXAutenticacao credenciais;
    integration::TFMXEcoTrace cliente;
};

// A failure of the station's side of a call (a resource not registered, a
// statement): written to the integration log and shown at the station; it
// never stops the save nor its labels. Returns the text to show.
QString falhaEnvio(db::Connection& conexao, const QString& envio, const QVariant& idRegistro, const std::exception& e)
{
    const QString t
        = QStringLiteral("Atenção! Falha ao enviar %1 ao serviço de rastreabilidade: ").arg(envio) + textoErro(e);
    integration::LinhaLog linha;
    linha.datahora = Clock::now().toString(QStringLiteral("dd/MM/yyyy  HH:mm:ss"));
    linha.identificador = QStringLiteral("Registro %1 - %2").arg(texto(idRegistro), envio);
    linha.situacao = QStringLiteral("Falha na Execução");
    linha.mensagemRetorno = t;
    integration::IntegracaoLog(&conexao).grava(linha);
    return t;
}

} // namespace

ServicoClassificacao::ServicoClassificacao(
    db::Connection& conexao, const ParametrosClassificacao& parametros, const QVariant& empresa, bool terminalDIF)
    : conn_(conexao)
    , p_(parametros)
    , empresa_(nulo(empresa) ? 0 : static_cast<int>(kit::inteiro(empresa)))
    , terminalDIF_(terminalDIF)
{
}

QStringList ServicoClassificacao::enviaAposGravar(
    const QString& banda, const QVariant& idRegistro, const QVariant& idLote)
{
    QStringList falhas;
    try {
        EnviaClassificacaoServico(banda, idRegistro, idLote);
    } catch (const std::exception& e) {
        falhas << falhaEnvio(conn_, QStringLiteral("a classificação"), idRegistro, e);
    }
    try {
        EnviaPesoResgateServico(idRegistro, idLote);
    } catch (const std::exception& e) {
        falhas << falhaEnvio(conn_, QStringLiteral("o peso de resgate"), idRegistro, e);
    }
    // Empty when both sends succeed; otherwise there is one text per failed send, with the
    // classification first.
    return falhas;
}

void ServicoClassificacao::EnviaClassificacaoServico(
    const QString& banda, const QVariant& idRegistro, const QVariant& idLote)
{
    // the credentials, the token and the endpoint of this save share one
    // check of the service settings
    const integration::configuracao::UmaConferencia umaConferencia(&conn_);
    const http::BusyGuard ocupado(http::BusyGuard::Input::Drop);
    Cliente c(conn_, empresa_, 0);
    // Band 1 is always tried, and B or AB add band 2. For example, "AB" runs the statement with
    // banda 1 and then 2, while "A" runs it once.
    QList<int> bandas { 1 };
    if (banda == QLatin1String("B") || banda == QLatin1String("AB"))
        bandas << 2;
    for (int b : bandas) {
        db::Query q(&conn_);
        q.setSql(sql::ClassificacaoServico);
        // The statement names the lot twice, so both parameters get the same id.
        q.param(QStringLiteral("id_lote_abate_1")).setValue(idLote);
        q.param(QStringLiteral("id_lote_abate_2")).setValue(idLote);
        q.param(QStringLiteral("ID_REGISTRO_ABATE")).setValue(idRegistro);
        q.param(QStringLiteral("dif")).setAsInteger(terminalDIF_ ? 1 : 0);
        q.param(QStringLiteral("banda")).setAsInteger(b);
        q.open();
        if (q.isEmpty())
            continue; // that band is not classified
        c.cliente.AtribuiIdentificador(
            QStringLiteral("Lote %1 - Sequêncial %2 - Banda %3")
                .arg(texto(q.value(QStringLiteral("nr_lote_abate"))), texto(q.value(QStringLiteral("nr_sequencial"))),
                    texto(q.value(QStringLiteral("nr_banda")))));
        // The send reads its data from the open query through this wrapper, one request per band
        // that has a row.
        integration::FonteQuery fonte(q);
        c.cliente.EnviaClassificaoAbateEcotraceMETODO(&fonte);
    }
}

void ServicoClassificacao::EnviaPesoResgateServico(const QVariant& idRegistro, const QVariant& idLote)
{
    // Only a DIF terminal in the mode that requires a weighing sends the rescue weight. Otherwise
    // it returns before any client or settings check is built.
    if (!(p_.modo == ModoClassificacaoFinal::ExigePesagem && terminalDIF_))
        return;
    const integration::configuracao::UmaConferencia umaConferencia(&conn_);
    const http::BusyGuard ocupado(http::BusyGuard::Input::Drop);
    Cliente c(conn_, empresa_, 0);
    db::Query q(&conn_);
    q.setSql(sql::PesoResgateServico);
    q.param(QStringLiteral("id_lote_abate")).setValue(idLote);
    q.param(QStringLiteral("ID_REGISTRO_ABATE")).setValue(idRegistro);
    q.open();
    c.cliente.AtribuiIdentificador(
        QStringLiteral("Lote %1 - Banda 1 e 2 - Sequência %2")
            .arg(texto(q.value(QStringLiteral("NUMERO_LOTE"))), texto(q.value(QStringLiteral("SEQUENCIA")))));
    integration::FonteQuery fonte(q);
    c.cliente.AtualizaPesoResgateEcotraceMETODO(&fonte);
}

ServicoClassificacao::Qualidade ServicoClassificacao::qualidadeAutomatica(
    const QString& banda, const QVariantMap& registro, const QString& lido, const QDate& data)
{
    const auto valor = [&registro](const char* c) { return registro.value(QString::fromLatin1(c)); };
    const auto naoZero = [&valor](const char* c) { return !nulo(valor(c)) && kit::numero(valor(c)) != 0; };
    if (p_.qualidadeAutomatica == QualidadeAutomatica::Armazenada) {
        // Band A or AB uses ID_QUALIDADE when ID_CLASSIFICACAO_AUTO is set and non-zero. Band B
        // uses the _B pair instead. Any other case gives an empty Qualidade.
        if (naoZero("ID_CLASSIFICACAO_AUTO") && (banda == QLatin1String("A") || banda == QLatin1String("AB")))
            return { Qualidade::Tipo::Chave, valor("ID_QUALIDADE") };
        if (naoZero("ID_CLASSIFICACAO_AUTO_B") && banda == QLatin1String("B"))
            return { Qualidade::Tipo::Chave, valor("ID_QUALIDADE_B") };
        return {};
    }
    if (p_.qualidadeAutomatica != QualidadeAutomatica::Servico)
        return {};
    // Badge identification passes the read text whole. Otherwise only its first four characters
    // form the sequence; for example, "012345" gives "0123".
    const QString sequencia = p_.porCracha() ? lido : lido.left(4);
    // Band A asks for 1, while both B and AB ask for 2.
    return ConsultaClassificacaoAutomatica(sequencia, banda == QLatin1String("A") ? 1 : 2, data);
}

ServicoClassificacao::Qualidade ServicoClassificacao::ConsultaClassificacaoAutomatica(
    const QString& sequencia, int banda, const QDate& data)
{
    const int idApi = p_.idApiClassificacao;
    // With no API id no request is made, and the returned Qualidade carries only the warning.
    if (idApi == 0) {
        Qualidade q;
        q.aviso = QStringLiteral("Atenção! Api Classificação Automatizada 2.0 não informada nos "
                                 "Parâmetros de Matéria-Prima - Aba Abate - Pistagem - Ponto de Controle");
        return q;
    }
    const QString inicio = QStringLiteral("Atenção! Falha ao obter a Qualidade Automática! Verifique a integração ")
        + QString::number(idApi) + QStringLiteral(" - ") + p_.descricaoApiClassificacao;
    QString resposta;
    {
        const integration::configuracao::UmaConferencia umaConferencia(&conn_);
        const http::BusyGuard ocupado(http::BusyGuard::Input::Drop);
        Cliente c(conn_, empresa_, idApi);
        c.cliente.AtribuiIdentificador(QStringLiteral("Data Abate %1 - Sequêncial %2 - Banda %3")
                                           .arg(data.toString(QStringLiteral("dd/MM/yyyy")), sequencia)
                                           .arg(banda));
        try {
            c.cliente.ConsultaSequencialMETODO_IA(midnight(data), sequencia, banda, resposta);
        } catch (const std::exception&) {
            resposta.clear();
        }
    }
    if (resposta.trimmed().isEmpty()) {
        const QVariant padrao = p_.idQualidadePadrao;
        // An empty answer becomes an error only when no default quality is configured; otherwise
        // the default comes back as a key with a warning.
        if (nulo(padrao))
            throw Error(inicio + QStringLiteral("Erro: Retorno vazio."));
        return { Qualidade::Tipo::Chave, padrao,
            QStringLiteral("Atenção! Qualidade da carcaça não localizada! ") + texto(padrao) + QStringLiteral(" - ")
                + p_.descricaoQualidadePadrao };
    }
    QJsonParseError erro;
    const QJsonDocument doc = QJsonDocument::fromJson(resposta.toUtf8(), &erro);
    // Invalid JSON or a reply that is not an object throws, with the raw text appended.
    if (erro.error != QJsonParseError::NoError || !doc.isObject())
        throw Error(inicio + QStringLiteral(" Erro: ") + resposta);
    const QJsonObject o = doc.object();
    // A code that reads as true marks a service error and throws with the reply's message.
    if (o.value(QStringLiteral("code")).toBool())
        throw Error(inicio + QStringLiteral(" Erro: ") + o.value(QStringLiteral("message")).toVariant().toString());
    if (!o.contains(QStringLiteral("data")))
        throw Error(inicio + QStringLiteral("Erro: Bloco Data não encontrado."));
    const QJsonObject dados = o.value(QStringLiteral("data")).toObject();
    // A missing gradingId reads as 0 and a missing gradingName as empty, yet the result is still
    // returned as a Classificacao.
    const qint64 gradingId = dados.value(QStringLiteral("gradingId")).toVariant().toLongLong();
    const QString gradingName = dados.value(QStringLiteral("gradingName")).toVariant().toString();
    return { Qualidade::Tipo::Classificacao, gradingId,
        QStringLiteral("Atenção! Qualidade da carcaça não localizada! ") + QString::number(gradingId)
            + QStringLiteral(" - ") + gradingName };
}

} // namespace pistagem::stations::classificacaofinal
