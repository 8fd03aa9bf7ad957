#include "stations/classificacaofinal/ServicoClassificacao.h"

#include "integration/ConfiguracaoIntegracao.h"
#include "integration/FonteDados.h"
#include "integration/IntegracaoLog.h"
#include "integration/TFMXAutenticacao.h"
#include "integration/TFMXEcoTrace.h"
#include "platform/base/Clock.h"
#include "platform/base/Error.h"
#include "platform/db/Query.h"
#include "platform/http/BusyGuard.h"
#include "shell/TGlobal_Library.h"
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

// One band's classification of a classified record. Band 2 carries band
// B's own quality, typification and destination where it has them.
const QString kSqlClassificacao = QStringLiteral(
    "SELECT CASE WHEN b.nr_banda = 2 THEN NVL(r.id_qualidade_b, r.id_qualidade) ELSE r.id_qualidade END"
    " id_acabamento,\n"
    "       r.id_tipificacao_carcaca id_conformacao,\n"
    "       CASE WHEN EXISTS (SELECT 1 FROM vanto_pec.registro_abate_ocorrencia o"
    " WHERE o.id_registro_abate = r.id_registro_abate"
    " AND CASE WHEN o.banda = 'B' THEN 2 ELSE 1 END = b.nr_banda) THEN 1 ELSE 0 END id_contusao,\n"
    "       r.data_abate,\n"
    "       CASE WHEN b.nr_banda = 2 THEN NVL(r.id_tipificacao_b, r.id_tipificacao) ELSE r.id_tipificacao END"
    " id_destino_abate,\n"
    "       CASE WHEN b.nr_banda = 2 THEN NVL(r.procedencia_classfinal_b, r.procedencia_classfinal)"
    " ELSE r.procedencia_classfinal END id_destino_mercado,\n"
    "       CASE WHEN r.sexo = 'F' THEN 'F' WHEN UPPER(eg.descricao) LIKE '%INT%' THEN 'MI' ELSE 'MC' END"
    " st_genero_animal,\n"
    "       NVL(pr.cnpj_propriedade, fornecedor.cpf_cnpj) st_forn_cpf_cnpj,\n"
    "       la.sequencia id_escala_abate,\n"
    "       oc.codigo_empresa id_empresa_abate,\n"
    "       NVL(pr.inscricao_produtor, fornecedor.rg_inscricao) st_forn_ie,\n"
    "       0 id_status_integracao,\n"
    "       b.nr_banda,\n"
    "       r.id_idade id_maturidade,\n"
    "       oc.id_ordem_compra_gado || '-' || la.sequencia nr_lote_abate,\n"
    "       r.id_raca,\n"
    "       r.sequencia_abate nr_sequencial,\n"
    "       (SELECT MIN(r2.sequencia_abate) FROM vanto_pec.registro_abate r2"
    " WHERE r2.id_lote_abate = :id_lote_abate_2 AND r2.classificado = 1)"
    " + (SELECT SUM(c.quantidade) FROM vanto_pec.lote_abate_curral c WHERE c.id_lote_abate = :id_lote_abate_2)"
    " - 1 nr_sequencial_final,\n"
    "       r.numero_brinco st_sisbov,\n"
    "       r.tag_rfid st_chip,\n"
    "       r.id_registro_abate,\n"
    "       r.id_lote_abate,\n"
    "       CASE WHEN :dif = 1 THEN 'S' ELSE 'N' END in_dif,\n"
    "       CASE WHEN :dif = 1 THEN -1 WHEN b.nr_banda = 1 THEN cp.peso1 ELSE cp.peso2 END peso,\n"
    "       'R' || LPAD(r.id_registro_abate::text, 13, '0') cod_barra_ind\n"
    "  FROM vanto_pec.registro_abate r\n"
    " CROSS JOIN (SELECT 1 nr_banda UNION ALL SELECT 2) b\n"
    "  JOIN vanto_pec.lote_abate la ON la.id_lote_abate = r.id_lote_abate\n"
    "  JOIN vanto_pec.ordem_compra_gado oc ON oc.id_ordem_compra_gado = la.id_ordem_compra_gado\n"
    "  LEFT JOIN vanto_pec.propriedade_rural pr ON pr.id_propriedade_rural = oc.id_propriedade_rural\n"
    "  LEFT JOIN vanto_ven.entidade fornecedor ON fornecedor.id_entidade = oc.id_entidade_proprietario\n"
    "  LEFT JOIN vanto_pec.especie_gado eg ON eg.id_especie_gado = r.id_especie\n"
    "  LEFT JOIN vanto_pec.carcaca_pesagem cp ON cp.id_carcaca_pesagem = r.id_carcaca_pesagem\n"
    " WHERE r.id_lote_abate = :id_lote_abate_1 AND r.id_registro_abate = :ID_REGISTRO_ABATE\n"
    "   AND b.nr_banda = :banda\n"
    "   AND (r.classificado = 1 OR (b.nr_banda = 2 AND r.classificado_banda_b = 1))");

const QString kSqlPesoResgate
    = QStringLiteral("SELECT r.sequencia_abate sequencia, la.numero_lote, b.carcaca, r.data_abate,"
                     " CASE WHEN b.carcaca = 1 THEN cp.peso1 ELSE cp.peso2 END peso, r.id_registro_abate,"
                     " oc.id_ordem_compra_gado || '-' || la.sequencia id_lote_ecotrace\n"
                     "  FROM vanto_pec.registro_abate r\n"
                     " CROSS JOIN (SELECT 1 carcaca UNION ALL SELECT 2) b\n"
                     "  JOIN vanto_pec.lote_abate la ON la.id_lote_abate = r.id_lote_abate\n"
                     "  JOIN vanto_pec.ordem_compra_gado oc ON oc.id_ordem_compra_gado = la.id_ordem_compra_gado\n"
                     "  LEFT JOIN vanto_pec.carcaca_pesagem cp ON cp.id_carcaca_pesagem = r.id_carcaca_pesagem\n"
                     " WHERE r.id_lote_abate = :id_lote_abate AND r.id_registro_abate = :ID_REGISTRO_ABATE\n"
                     " ORDER BY b.carcaca");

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
        q.setSql(kSqlClassificacao);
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
    if (!(f.parametros().ligado("MODO_CLASSIFICACAO_FINAL", 2) && f.VerificaTerminalDIF()))
        return;
    const integration::configuracao::UmaConferencia umaConferencia(&shell::mainConnection());
    const http::BusyGuard ocupado(http::BusyGuard::Input::Drop);
    Cliente c(f, 0);
    db::Query q(&shell::mainConnection());
    q.setSql(kSqlPesoResgate);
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
    const int modo = f.parametros().inteiro("UTILIZA_CLASS_AUTO_CARCACA");
    if (modo == 1) {
        const RegistroClassificacao& r = f.registro();
        if (kit::numero(r.valor("ID_CLASSIFICACAO_AUTO")) != 0
            && (banda == QLatin1String("A") || banda == QLatin1String("AB")))
            f.DBLookupComboBox3->setChave(r.valor("ID_QUALIDADE"));
        if (kit::numero(r.valor("ID_CLASSIFICACAO_AUTO_B")) != 0 && banda == QLatin1String("B"))
            f.DBLookupComboBox3->setChave(r.valor("ID_QUALIDADE_B"));
    } else if (modo == 2) {
        const int numeroBanda = banda == QLatin1String("A") ? 1 : 2;
        const QString lido = f.EditCracha->text().trimmed();
        const QString sequencia
            = f.parametros().texto("METODO_IDENTIFICA_ANIMAL_ABATE") == QLatin1String("C") ? lido : lido.left(4);
        ConsultaClassificacaoAutomatica(f, sequencia, numeroBanda, f.dataAbate());
    }
}

void ServicoClassificacao::ConsultaClassificacaoAutomatica(
    TF_ClassificacaoFinal& f, const QString& sequencia, int banda, const QDate& data)
{
    const int idApi = f.parametros().inteiro("ID_API_CLASS_AUTO_CARCACA");
    if (idApi == 0) {
        f.ExibeMensagemGrande(QStringLiteral("Atenção! Api Classificação Automatizada 2.0 não informada nos "
                                             "Parâmetros de Matéria-Prima - Aba Abate - Pistagem - Ponto de Controle"),
            12);
        return;
    }
    const QString inicio = QStringLiteral("Atenção! Falha ao obter a Qualidade Automática! Verifique a integração ")
        + QString::number(idApi) + QStringLiteral(" - ") + f.parametros().texto("DESC_API_CLASS_AUTO_CARCACA");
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
                c.cliente.ConsultaSequencialMETODO_IA(data.startOfDay(), sequencia, banda, resposta);
            } catch (const std::exception&) {
                resposta.clear();
            }
        }
        if (resposta.trimmed().isEmpty()) {
            const QVariant padrao = f.parametros().valor("ID_QUALIDADE_CARCACA_IA");
            if (nulo(padrao))
                throw Error(inicio + QStringLiteral("Erro: Retorno vazio."));
            if (!f.DBLookupComboBox3->setChave(padrao))
                throw Error(QStringLiteral("Atenção! Qualidade da carcaça não localizada! ") + texto(padrao)
                    + QStringLiteral(" - ") + f.parametros().texto("DESCR_QUAL_PADRAO_CARCACA"));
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
