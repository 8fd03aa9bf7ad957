// Control point 1: the parameter read of the opening.
#include "common/U_VANTO7.h"
#include "platform/db/Query.h"
#include "stations/kit/Nulavel.h"
#include "stations/pontocontrole1/SqlPonto1.h"
#include "stations/pontocontrole1/TF_PontoControlePistagem1.h"

namespace pistagem::stations::pontocontrole1 {

using namespace kit;

// Fills a local TParametros first and assigns it whole, so values from an earlier call are
// dropped. The database reads then write into Parametros directly and use the company and station
// of p, even when the first reads stopped partway.
void TF_PontoControlePistagem1::CarregaParametros()
{
    // Company, station and configuration first; every other value null and
    // both ports "TSPRN". A failing read leaves what was read so far.
    TParametros p;
    try {
        p.defaultCompany = common::RetornaEmpresaAtual();
        p.estacao = common::NomeEstacaoZPL();
        p.buscaSequenciaPistagem = common::RetornaConfiguracao(QStringLiteral("BUSCAR_SEQ_PISTAGEM"));
        p.tipo_sequencia_abate = common::RetornaConfiguracao(QStringLiteral("TIPO_SEQUENCIA_ABATE"));
    } catch (const std::exception&) {
    }
    // The reason codes below are set whatever the queries give, since they come before the try.
    Parametros = p;
    // The reason codes this point evaluates and the confirmation writes.
    RegistroAbate.anomalias.DIA.siglaMotivo = QStringLiteral("B#D.I.A.");
    RegistroAbate.anomalias.sexo.siglaMotivo = QStringLiteral("S#D.I.A.");
    RegistroAbate.anomalias.idade.siglaMotivo = QStringLiteral("I#D.I.A.");
    RegistroAbate.anomalias.raca.siglaMotivo = QStringLiteral("R#D.I.A.");
    RegistroAbate.anomalias.sexoRecebimento.siglaMotivo = QStringLiteral("S#RECEB");
    try {
        // One query object serves both statements: first this station's reader type, then the
        // company's parameter row.
        db::Query q(&conexao());
        q.setSql(sql::TipoLeitor);
        q.param(QStringLiteral("estacao")).setValue(p.estacao);
        q.param(QStringLiteral("codigo_empresa")).setValue(p.defaultCompany);
        q.open();
        // A station with no reader row keeps the tipo_leitor of p.
        if (!q.isEmpty())
            Parametros.tipo_leitor = q.value(QStringLiteral("TIPO_LEITOR"));

        q.setSql(sql::Parametros);
        // A null company is sent as 0.0 so the query still runs; a company 12 is sent as the
        // number 12.
        q.param(QStringLiteral("EMPRESA"))
            .setValue(nulo(p.defaultCompany) ? QVariant(0.0) : QVariant(numero(p.defaultCompany)));
        q.open();
        // With no parameter row, only the company, station, the two configurations and the reader
        // type are set, and Layout_EXP_GRF is left as it was.
        if (q.isEmpty())
            return;
        auto v = [&q](const char* campo) { return q.value(QString::fromLatin1(campo)); };
        Parametros.pontoLeituraCracha = v("PONTO_LEITURA_CRACHA_PISTAGEM");
        Parametros.metodoIdentificaAnimalAbate = v("METODO_IDENTIFICA_ANIMAL_ABATE");
        Parametros.idLayoutEtqIdentificaAbate = v("ID_LAYOUT_ETQ_IDENTIFICA_ABATE");
        // A null layout id gives 0 here, so Layout_EXP_GRF always receives a number.
        Layout_EXP_GRF
            = nulo(Parametros.idLayoutEtqIdentificaAbate) ? 0 : numero(Parametros.idLayoutEtqIdentificaAbate);
        Parametros.modoDesclassificacaoPistagem = v("MODO_DESCLASSIFICACAO_PISTAGEM");
        Parametros.motivoDesclassificacaoCanaleta = v("MOTIVO_DESCLASSIFICA_CANALETA");
        Parametros.utilizaSeqLoteAutomatica = v("UTILIZA_SEQ_ESCALA_ABATE");
        Parametros.limpa_brinco_primeiro_ponto = v("LIMPA_BRINCO_PRIMEIRO_PONTO");
        Parametros.obriga_raca_primeiro_ponto = v("OBRIGA_RACA_PRIMEIRO_PONTO");
        Parametros.informa_genero_primeiro_ponto = v("INFORMA_GENERO_PRIMEIRO_PONTO");
        Parametros.tolerancia_mes = v("TOLERANCIA_MES");
        Parametros.utiliza_tolerancia_descl_idade = v("UTILIZA_TOLERANCIA_DESCL_IDADE");
        Parametros.layout_etiqueta_ativo = v("LAYOUT_ATIVO");
        Parametros.exibi_quadro_sequencia_gerada = v("EXIBIR_QUADRO_PONTO1");
        Parametros.informar_veiculo_ponto1 = v("INFORMAR_VEICULO_PONTO1");
        Parametros.ponto_desclass_cronologia = v("PONTO_DESCLASS_CRONOLOGIA");
        Parametros.novo_layout = v("NOVO_LAYOUT");
        Parametros.NaoAlteraClassifPontoAnt = v("NAO_ALTERA_CLASSIF_PONTO_ANT");
        const QVariant couro = v("PORTA_IMPRESSAO_PONTO1_COURO");
        // A null port column keeps the TSPRN default rather than an empty port name.
        Parametros.portaImpressoraCouro = nulo(couro) ? QStringLiteral("TSPRN") : couro.toString();
        Parametros.layout_etiqueta_couro = v("ID_LAYOUT_ETIQUETA_COURO");
        Parametros.imprimir_etiqueta_couro_p1 = v("IMPRIMIR_ETIQUETA_COURO_P1");
        Parametros.layout_etiqueta_couro_ativo = v("LAYOUT_ATIVO_COURO");
        Parametros.novo_layout_etiqueta_couro = v("NOVO_LAYOUT_COURO");
    } catch (const std::exception&) {
        // the screen runs with what was read
    }
}

} // namespace pistagem::stations::pontocontrole1
