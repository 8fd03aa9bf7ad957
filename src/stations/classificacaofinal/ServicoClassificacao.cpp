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
#include "shell/TGlobal_Library.h"
#include "stations/classificacaofinal/SqlClassificacaoFinal.h"
#include "stations/classificacaofinal/TF_ClassificacaoFinal.h"
#include "stations/kit/CaixaPesquisa.h"
#include "stations/kit/Nulavel.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>

namespace pistagem::stations::classificacaofinal {

using kit::nulo;
using kit::texto;

namespace {

QString textoErro(const std::exception& e)
{
    const auto* erro = dynamic_cast<const Error*>(&e);
    return erro ? erro->message() : QString::fromLocal8Bit(e.what());
}

int empresa(TF_ClassificacaoFinal& f)
{
    return static_cast<int>(kit::inteiro(f.empresa()));
}

// A client set up as the stations do: the credentials' address, the company,
// the id (before the connection, which rebuilds the resource lookup for it).
struct Cliente {
    Cliente(TF_ClassificacaoFinal& f, int idApi)
        : credenciais(&shell::mainConnection(), empresa(f), QStringLiteral("ECOTRACE"), idApi)
        , cliente(credenciais.HOST(), credenciais.PORTANumero())
    {
        if (idApi != 0)
            cliente.AtribuiIdApiIntegracao(idApi);
        cliente.AtribuiCodigoEmpresaAutenticacao(empresa(f));
        cliente.AtribuiSQLConexao(&shell::mainConnection());
    }
    integration::TFMXAutenticacao credenciais;
    integration::TFMXEcoTrace cliente;
};

// A failure of the station's side of a call (a resource not registered, a
// statement): written to the integration log and shown at the station; it
// never stops the save nor its labels.
void falhaEnvio(TF_ClassificacaoFinal& f, const QString& envio, const QVariant& idRegistro, const std::exception& e)
{
    const QString t
        = QStringLiteral("Atenção! Falha ao enviar %1 ao serviço de rastreabilidade: ").arg(envio) + textoErro(e);
    integration::LinhaLog linha;
    linha.datahora = Clock::now().toString(QStringLiteral("dd/MM/yyyy  HH:mm:ss"));
    linha.identificador = QStringLiteral("Registro %1 - %2").arg(texto(idRegistro), envio);
    linha.situacao = QStringLiteral("Falha na Execução");
    linha.mensagemRetorno = t;
    integration::IntegracaoLog(&shell::mainConnection()).grava(linha);
    f.ExibeMensagemGrande(t, 12);
}

} // namespace

void ServicoClassificacao::instala(ServicosClassificacaoFinal& s)
{
    s.enviaServico = &enviaAposGravar;
    s.atualizaQualidadeAutomatica = &AtualizaQualidadeAutomatica;
}

void ServicoClassificacao::enviaAposGravar(
    TF_ClassificacaoFinal& f, const QString& banda, const QVariant& idRegistro, const QVariant& idLote)
{
    if (!f.integracaoConfigurada)
        return;
    try {
        EnviaClassificacaoServico(f, banda, idRegistro, idLote);
    } catch (const std::exception& e) {
        falhaEnvio(f, QStringLiteral("a classificação"), idRegistro, e);
    }
    try {
        EnviaPesoResgateServico(f, idRegistro, idLote);
    } catch (const std::exception& e) {
        falhaEnvio(f, QStringLiteral("o peso de resgate"), idRegistro, e);
    }
}

void ServicoClassificacao::EnviaClassificacaoServico(
    TF_ClassificacaoFinal& f, const QString& banda, const QVariant& idRegistro, const QVariant& idLote)
{
    // the credentials, the token and the endpoint of this save share one
    // check of the service settings
    const integration::configuracao::UmaConferencia umaConferencia(&shell::mainConnection());
    const http::BusyGuard ocupado(http::BusyGuard::Input::Drop);
    Cliente c(f, 0);
    QList<int> bandas { 1 };
    if (banda == QLatin1String("B") || banda == QLatin1String("AB"))
        bandas << 2;
    for (int b : bandas) {
        db::Query q(&shell::mainConnection());
        q.setSql(sql::ClassificacaoServico);
        q.param(QStringLiteral("id_lote_abate_1")).setValue(idLote);
        q.param(QStringLiteral("id_lote_abate_2")).setValue(idLote);
        q.param(QStringLiteral("ID_REGISTRO_ABATE")).setValue(idRegistro);
        q.param(QStringLiteral("dif")).setAsInteger(f.VerificaTerminalDIF() ? 1 : 0);
        q.param(QStringLiteral("banda")).setAsInteger(b);
        q.open();
        if (q.isEmpty())
            continue; // that band is not classified
        c.cliente.AtribuiIdentificador(
            QStringLiteral("Lote %1 - Sequêncial %2 - Banda %3")
                .arg(texto(q.value(QStringLiteral("nr_lote_abate"))), texto(q.value(QStringLiteral("nr_sequencial"))),
                    texto(q.value(QStringLiteral("nr_banda")))));
        integration::FonteQuery fonte(q);
        c.cliente.EnviaClassificaoAbateEcotraceMETODO(&fonte);
    }
}

void ServicoClassificacao::EnviaPesoResgateServico(
    TF_ClassificacaoFinal& f, const QVariant& idRegistro, const QVariant& idLote)
{
    if (!(f.parametros().modo == ModoClassificacaoFinal::ExigePesagem && f.VerificaTerminalDIF()))
        return;
    const integration::configuracao::UmaConferencia umaConferencia(&shell::mainConnection());
    const http::BusyGuard ocupado(http::BusyGuard::Input::Drop);
    Cliente c(f, 0);
    db::Query q(&shell::mainConnection());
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

void ServicoClassificacao::AtualizaQualidadeAutomatica(TF_ClassificacaoFinal& f)
{
    const QString banda = f.vBanda;
    const QualidadeAutomatica modo = f.parametros().qualidadeAutomatica;
    if (modo == QualidadeAutomatica::Armazenada) {
        const RegistroClassificacao& r = f.registro();
        if (kit::numero(r.valor("ID_CLASSIFICACAO_AUTO")) != 0
            && (banda == QLatin1String("A") || banda == QLatin1String("AB")))
            f.DBLookupComboBox3->setChave(r.valor("ID_QUALIDADE"));
        if (kit::numero(r.valor("ID_CLASSIFICACAO_AUTO_B")) != 0 && banda == QLatin1String("B"))
            f.DBLookupComboBox3->setChave(r.valor("ID_QUALIDADE_B"));
    } else if (modo == QualidadeAutomatica::Servico) {
        const int numeroBanda = banda == QLatin1String("A") ? 1 : 2;
        const QString lido = f.EditCracha->text().trimmed();
        const QString sequencia = f.parametros().porCracha() ? lido : lido.left(4);
        ConsultaClassificacaoAutomatica(f, sequencia, numeroBanda, f.dataAbate());
    }
}

void ServicoClassificacao::ConsultaClassificacaoAutomatica(
    TF_ClassificacaoFinal& f, const QString& sequencia, int banda, const QDate& data)
{
    const int idApi = f.parametros().idApiClassificacao;
    if (idApi == 0) {
        f.ExibeMensagemGrande(QStringLiteral("Atenção! Api Classificação Automatizada 2.0 não informada nos "
                                             "Parâmetros de Matéria-Prima - Aba Abate - Pistagem - Ponto de Controle"),
            12);
        return;
    }
    const QString inicio = QStringLiteral("Atenção! Falha ao obter a Qualidade Automática! Verifique a integração ")
        + QString::number(idApi) + QStringLiteral(" - ") + f.parametros().descricaoApiClassificacao;
    try {
        QString resposta;
        {
            const integration::configuracao::UmaConferencia umaConferencia(&shell::mainConnection());
            const http::BusyGuard ocupado(http::BusyGuard::Input::Drop);
            Cliente c(f, idApi);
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
            const QVariant padrao = f.parametros().idQualidadePadrao;
            if (nulo(padrao))
                throw Error(inicio + QStringLiteral("Erro: Retorno vazio."));
            if (!f.DBLookupComboBox3->setChave(padrao))
                throw Error(QStringLiteral("Atenção! Qualidade da carcaça não localizada! ") + texto(padrao)
                    + QStringLiteral(" - ") + f.parametros().descricaoQualidadePadrao);
            return;
        }
        QJsonParseError erro;
        const QJsonDocument doc = QJsonDocument::fromJson(resposta.toUtf8(), &erro);
        if (erro.error != QJsonParseError::NoError || !doc.isObject())
            throw Error(inicio + QStringLiteral(" Erro: ") + resposta);
        const QJsonObject o = doc.object();
        if (o.value(QStringLiteral("code")).toBool())
            throw Error(inicio + QStringLiteral(" Erro: ") + o.value(QStringLiteral("message")).toVariant().toString());
        if (!o.contains(QStringLiteral("data")))
            throw Error(inicio + QStringLiteral("Erro: Bloco Data não encontrado."));
        const QJsonObject dados = o.value(QStringLiteral("data")).toObject();
        const qint64 gradingId = dados.value(QStringLiteral("gradingId")).toVariant().toLongLong();
        const QString gradingName = dados.value(QStringLiteral("gradingName")).toVariant().toString();
        if (!f.DBLookupComboBox3->localiza(QStringLiteral("ID_CLASSIFICACAO"), gradingId))
            throw Error(QStringLiteral("Atenção! Qualidade da carcaça não localizada! ") + QString::number(gradingId)
                + QStringLiteral(" - ") + gradingName);
    } catch (const Abort&) {
        throw;
    } catch (const std::exception& e) {
        f.ExibeMensagemGrande(textoErro(e), 12);
        f.DBLookupComboBox3->esvazia();
        throw Abort();
    }
}

} // namespace pistagem::stations::classificacaofinal
