/*
 * Builds control point 1's parameters in two guarded stages. First come the company, the station
 * name and two configuration keys from the common helpers. Then, on the given connection, come the
 * station's reader type and the company's parameter row. Each stage has its own try, so an
 * exception in the first stage leaves its later fields at their defaults while the database stage
 * still runs with whatever company and station were set. An empty row returns early, and any
 * exception in the second stage is dropped, so the caller always gets a TParametros back.
 */
#include "stations/pontocontrole1/ParametrosPonto1.h"

#include "common/U_VANTO7.h"
#include "platform/db/Query.h"
#include "stations/kit/Nulavel.h"
#include "stations/pontocontrole1/SqlPonto1.h"

namespace pistagem::stations::pontocontrole1 {

TParametros leParametrosPonto1(db::Connection& conexao)
{
    TParametros p;
    try {
        p.defaultCompany = common::RetornaEmpresaAtual();
        p.estacao = common::NomeEstacaoZPL();
        // Only a configuration value equal to 1 turns the sequence search on; anything else, a
        // missing key included, leaves it false.
        p.buscaSequenciaPistagem = kit::igual(common::RetornaConfiguracao(QStringLiteral("BUSCAR_SEQ_PISTAGEM")), 1);
        p.tipo_sequencia_abate = kit::texto(common::RetornaConfiguracao(QStringLiteral("TIPO_SEQUENCIA_ABATE")));
    } catch (const std::exception&) {
    }
    try {
        db::Query q(&conexao);
        q.setSql(sql::TipoLeitor);
        // The reader type is looked up by the station and company from the first stage; if that
        // stage threw early, these are still TParametros' defaults.
        q.param(QStringLiteral("estacao")).setValue(p.estacao);
        q.param(QStringLiteral("codigo_empresa")).setValue(p.defaultCompany);
        p.tipo_leitor = kit::LinhaParametros::le(q).texto("TIPO_LEITOR");

        q.setSql(sql::Parametros);
        // A null company is bound as the number 0.0 rather than as a null parameter, so the query
        // still runs.
        q.param(QStringLiteral("EMPRESA"))
            .setValue(kit::nulo(p.defaultCompany) ? QVariant(0.0) : QVariant(kit::numero(p.defaultCompany)));
        const kit::LinhaParametros l = kit::LinhaParametros::le(q);
        // With no row, only the reader type has been read; every field below keeps its default.
        if (l.vazia())
            return p;
        p.pontoLeituraCracha = l.pontoCracha();
        p.metodoIdentificaAnimalAbate = l.metodoIdentificacao();
        p.idLayoutEtqIdentificaAbate = l.valor("ID_LAYOUT_ETQ_IDENTIFICA_ABATE");
        p.modoDesclassificacaoPistagem = l.ligado("MODO_DESCLASSIFICACAO_PISTAGEM", 2);
        p.motivoDesclassificacaoCanaleta = l.valor("MOTIVO_DESCLASSIFICA_CANALETA");
        p.utilizaSeqLoteAutomatica = l.ligado("UTILIZA_SEQ_ESCALA_ABATE");
        p.limpa_brinco_primeiro_ponto = l.ligado("LIMPA_BRINCO_PRIMEIRO_PONTO");
        p.obriga_raca_primeiro_ponto = l.ligado("OBRIGA_RACA_PRIMEIRO_PONTO");
        p.informa_genero_primeiro_ponto = l.ligado("INFORMA_GENERO_PRIMEIRO_PONTO");
        p.tolerancia_mes = l.inteiro("TOLERANCIA_MES");
        p.utiliza_tolerancia_descl_idade = l.naoZero("UTILIZA_TOLERANCIA_DESCL_IDADE");
        p.layout_etiqueta_ativo = l.valor("LAYOUT_ATIVO");
        p.exibi_quadro_sequencia_gerada = l.ligado("EXIBIR_QUADRO_PONTO1");
        p.informar_veiculo_ponto1 = l.ligado("INFORMAR_VEICULO_PONTO1");
        p.ponto_desclass_cronologia = l.texto("PONTO_DESCLASS_CRONOLOGIA");
        p.novo_layout = l.valor("NOVO_LAYOUT");
        p.NaoAlteraClassifPontoAnt = l.ligado("NAO_ALTERA_CLASSIF_PONTO_ANT");
        p.portaImpressoraCouro = l.texto("PORTA_IMPRESSAO_PONTO1_COURO", QStringLiteral("TSPRN"));
        p.layout_etiqueta_couro = l.valor("ID_LAYOUT_ETIQUETA_COURO");
        p.imprimir_etiqueta_couro_p1 = l.inteiro("IMPRIMIR_ETIQUETA_COURO_P1");
        p.layout_etiqueta_couro_ativo = l.valor("LAYOUT_ATIVO_COURO");
        p.novo_layout_etiqueta_couro = l.valor("NOVO_LAYOUT_COURO");
    } catch (const std::exception&) {
        // the screen runs with what was read
    }
    return p;
}

} // namespace pistagem::stations::pontocontrole1
