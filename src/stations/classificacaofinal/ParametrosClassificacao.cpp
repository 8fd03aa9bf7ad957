/*
 * Turns the company's parameter row into a ParametrosClassificacao. le runs the parameters
 * statement for the company, passes the row to de, and then adds the audit flag from the suite
 * configuration. de reads each column through the row's typed getters, using the default given
 * where a column may be missing, and maps numeric codes onto the enums. The piece lists of the two
 * printers come from a helper that checks three columns per printer.
 */
#include "stations/classificacaofinal/ParametrosClassificacao.h"

#include "common/U_VANTO7.h"
#include "platform/db/Query.h"
#include "stations/classificacaofinal/SqlClassificacaoFinal.h"
#include "stations/kit/Nulavel.h"

#include <QStringList>

namespace pistagem::stations::classificacaofinal {

namespace {

// The pieces (1 "Traseiro", 2 "Ponta De Agulha", 3 "Dianteiro") whose
// IMPRIMIR_P<n>_ column is set for printer n.
QString pecas(const kit::LinhaParametros& p, int impressora)
{
    // For printer 1 the columns are IMPRIMIR_P1_TRASEIRO, IMPRIMIR_P1_PONTA_AGULHA and
    // IMPRIMIR_P1_DIANTEIRO. A null or non-positive column leaves its piece out, so with none set
    // the result is an empty string.
    const QString prefixo = QStringLiteral("IMPRIMIR_P%1_").arg(impressora);
    QStringList lista;
    const std::pair<const char*, const char*> colunas[]
        = { { "TRASEIRO", "1" }, { "PONTA_AGULHA", "2" }, { "DIANTEIRO", "3" } };
    for (const auto& [coluna, codigo] : colunas) {
        // The column name is turned back into a Latin-1 C string because valor takes one.
        const QVariant v = p.valor((prefixo + QLatin1String(coluna)).toLatin1().constData());
        if (!kit::nulo(v) && kit::numero(v) > 0)
            lista << QLatin1String(codigo);
    }
    // Codes keep the fixed order of the table. For example, Traseiro and Dianteiro set give "1,3".
    return lista.join(QLatin1Char(','));
}

} // namespace

ParametrosClassificacao ParametrosClassificacao::de(const kit::LinhaParametros& p)
{
    ParametrosClassificacao r;
    r.layoutEtiqueta = p.valor("LAYOUT_ETIQUETA_CLASSIFICACAO");
    r.layoutAtivo = p.valor("LAYOUT_ATIVO");
    // Defaults to 1 label when the column gives nothing.
    r.quantidadeEtiquetas = p.inteiro("QUANTIDADE_ETIQUETAS", 1);
    r.etiquetasSimultaneas = p.ligado("UTILIZA_ETIQUETAS_SIMULTANEAS");
    r.pecasImpressora1 = pecas(p, 1);
    r.pecasImpressora2 = pecas(p, 2);
    // Turns on only for a text that trims to "0".
    r.imprimeNaClassificacao = p.texto("LOCAL_IMP_ETQ_PISTAGEM").trimmed() == QLatin1String("0");

    // numeric columns (small integers) compared as numbers
    switch (p.inteiro("MODO_CLASSIFICACAO_FINAL")) {
    case 0:
        r.modo = ModoClassificacaoFinal::AntesDaPesagem;
        break;
    case 2:
        r.modo = ModoClassificacaoFinal::ExigePesagem;
        break;
    // Any code other than 0 and 2, including 1, means the carcass is classified after weighing.
    default:
        r.modo = ModoClassificacaoFinal::AposPesagem;
    }
    r.metodoIdentificacao = p.metodoIdentificacao();

    r.enderecamento = p.ligado("UTILIZA_END_CLASS_FINAL");
    r.informaIdade = p.ligado("INFORMAR_IDADE_CLASSIF_FINAL");
    r.porBanda = p.ligado("UTILIZA_DESCLASSIFICACAO_BANDA");
    r.validaSequenciaBanda = p.ligado("VALIDA_CLASSIF_FINAL_BANDA");
    r.validaDestinoCamara = p.ligado("VALIDA_DESTINO_CAMARA");
    r.apontamentoOcorrencia = p.ligado("UTILIZA_APONTAMENTO_OCORRENCIA");
    // A default of 1 means a missing column asks for the password; any other value turns it off.
    // manterFoco below follows the same rule.
    r.solicitaSenha = p.inteiro("SOLICITA_SENHA_CLASS_FINAL", 1) == 1;
    r.manterFoco = p.inteiro("MANTER_FOCO_CLASS_FINAL", 1) == 1;

    r.informaGeneroPrimeiroPonto = p.inteiro("INFORMA_GENERO_PRIMEIRO_PONTO");
    r.confirmarGenero = p.ligado("CONFIRMAR_GENERO_CLAS_FINAL");
    r.abateGeneroNaoNegociado = p.inteiro("ABATE_GENERO_NAO_NEGOCIADO");

    r.toleranciaIdade = p.naoZero("UTILIZA_TOLERANCIA_DESCL_IDADE");
    r.toleranciaMes = p.inteiro("TOLERANCIA_MES");
    r.pontoDesclassCronologia = p.texto("PONTO_DESCLASS_CRONOLOGIA").trimmed();

    // 1 selects the stored quality and 2 the service. Every other value, such as 3, means manual.
    const int automatica = p.inteiro("UTILIZA_CLASS_AUTO_CARCACA");
    r.qualidadeAutomatica = automatica == 1 ? QualidadeAutomatica::Armazenada
        : automatica == 2                   ? QualidadeAutomatica::Servico
                                            : QualidadeAutomatica::Manual;
    r.idApiClassificacao = p.inteiro("ID_API_CLASS_AUTO_CARCACA");
    r.descricaoApiClassificacao = p.texto("DESC_API_CLASS_AUTO_CARCACA");
    r.idQualidadePadrao = p.valor("ID_QUALIDADE_CARCACA_IA");
    r.descricaoQualidadePadrao = p.texto("DESCR_QUAL_PADRAO_CARCACA");
    return r;
}

ParametrosClassificacao ParametrosClassificacao::le(db::Connection& conexao, const QVariant& empresa)
{
    db::Query q(&conexao);
    q.setSql(sql::Parametros);
    // The company is passed as text.
    q.param(QStringLiteral("EMPRESA")).setValue(kit::texto(empresa));
    ParametrosClassificacao r = de(kit::LinhaParametros::le(q));
    r.logAuditoria = kit::igual(common::RetornaConfiguracao(QStringLiteral("ativa_log_auditoria")), 0);
    return r;
}

} // namespace pistagem::stations::classificacaofinal
