#pragma once
// The records control point 1 keeps its state in. Every QVariant field is
// a nullable value (stations/kit/Nulavel.h): null when not set. Other
// stations declare records of the same names with fields of their own, in
// their own namespaces.
#include "stations/kit/LoteAbate.h"
#include "stations/kit/Parametros.h"
#include "stations/kit/SequenciaAbate.h"
#include "stations/pontocontrole1/InterpretaLeitura.h"

#include <QString>
#include <QVariant>
#include <QVector>

namespace pistagem::stations::pontocontrole1 {

// The company's parameters for this point (VANTO_PEC.PARAMETROS and the
// suite's configuration), read at every opening of the screen through the
// kit's typed read: flags are bools, choices enums, and a missing row or
// column gives the default below.
struct TParametros {
    QVariant defaultCompany; // RetornaEmpresaAtual
    kit::PontoCracha pontoLeituraCracha = kit::PontoCracha::Indefinido;
    kit::MetodoIdentificacao metodoIdentificaAnimalAbate = kit::MetodoIdentificacao::Indefinido;
    QVariant idLayoutEtqIdentificaAbate;
    QString portaImpressora = QStringLiteral("TSPRN");
    bool modoDesclassificacaoPistagem = false; // MODO_DESCLASSIFICACAO_PISTAGEM = 2: automatic comparison
    QVariant motivoDesclassificacaoCanaleta;
    bool utilizaSeqLoteAutomatica = false; // the lot follows the schedule
    bool buscaSequenciaPistagem = false; // configuration BUSCAR_SEQ_PISTAGEM = 1
    bool limpa_brinco_primeiro_ponto = false;
    QString tipo_leitor; // of the station's PARAMETRO_BALANCA row
    QVariant estacao; // NomeEstacaoZPL
    QString tipo_sequencia_abate; // configuration TIPO_SEQUENCIA_ABATE; 'E' per company
    bool obriga_raca_primeiro_ponto = false;
    bool informa_genero_primeiro_ponto = false;
    int tolerancia_mes = 0;
    bool utiliza_tolerancia_descl_idade = false; // set and not 0
    QVariant layout_etiqueta_ativo;
    bool exibi_quadro_sequencia_gerada = false;
    bool informar_veiculo_ponto1 = false;
    QString ponto_desclass_cronologia;
    QVariant novo_layout;
    bool NaoAlteraClassifPontoAnt = false;
    QString portaImpressoraCouro = QStringLiteral("TSPRN");
    QVariant layout_etiqueta_couro;
    int imprimir_etiqueta_couro_p1 = 0; // null: 0
    QVariant layout_etiqueta_couro_ativo;
    QVariant novo_layout_etiqueta_couro;

    bool crachaNestePonto() const { return pontoLeituraCracha == kit::PontoCracha::PrimeiroPonto; }
    bool porCracha() const { return metodoIdentificaAnimalAbate == kit::MetodoIdentificacao::Cracha; }
    bool porEtiqueta() const { return metodoIdentificaAnimalAbate == kit::MetodoIdentificacao::Etiqueta; }
    // "L": the ear-tag box takes the focus after a lot choice and a confirmation.
    bool focoNoBrinco() const { return tipo_leitor == QLatin1String("L"); }
    // How the day's sequence is counted.
    kit::RegraSequencia regraSequencia() const
    {
        return { defaultCompany, tipo_sequencia_abate == QLatin1String("E"), buscaSequenciaPistagem };
    }
};

struct TSexo {
    QVariant value; // 'M' or 'F'
};

struct TIdade {
    QVariant idFaixa; // ID_IDADE
    QVariant codigoFaixa; // CODIGO_IDADE
    QVariant meses; // age in months
    QVariant faixaInicial, faixaFinal; // MESES_INICIO, MESES_FIM
};

struct TRaca {
    QVariant idRaca;
    QVariant descricao;
};

struct TEspecieGado {
    QVariant idEspecieGado; // the genus
    QVariant descricao;
};

// The animal's identification document.
struct TDia {
    QVariant idDIA;
    TSexo sexo;
    TIdade idade; // the band of the document's months
    TRaca Raca;
};

// The lot's transit documents.
using TGta = kit::QuantidadesGta;

struct TDestino {
    QVariant siglaDestinoAbate; // origin after demotion
    QVariant exigenciaCronologia;
    QVariant mesMinimoCronologia, mesMaximoCronologia;
    QVariant motivoDesclassCronologia;
    QVariant siglaDestinoRebaixada;
};

// A finding counts only when it is relevant for the origin (validar) and
// present (desclassificado).
struct TAnomaliaItem {
    QString siglaMotivo;
    bool validar = false;
    bool desclassificado = false;
    QString resultadoClassificacao;
    bool conta() const { return validar && desclassificado; }
};
using TListaPreAbate = QVector<TAnomaliaItem>;

struct TAnomalia {
    QString formaClassificacao; // "DIA" or "GTA"
    TListaPreAbate preAbate; // disqualifications already on the documents
    TAnomaliaItem DIA, sexo, idade, raca, cronologia;
    bool validarPreAbate = false;
    bool desclassificadoPreAbate = false;
    bool desclassificadoCanaleta = false; // manual disqualification at the chute
    TAnomaliaItem sexoRecebimento;
};

struct TTipificacao {
    QVariant idTipificacao, descricao;
};
struct TQualidade {
    QVariant idQualidade, descricao;
};

// The animal being captured.
struct TRegistroAbate {
    QVariant idRegistroAbate;
    QVariant idOrdemCompraGado, idLoteAbate;
    TDestino destino;
    QVariant numeroLoteAbate, quantidadeCbLote, quantidadeCbAbatidaLote, sequenciaLote;
    QVariant sequenciaAbate;
    QVariant numeroCracha;
    QVariant numeroBrinco; // as read, after normalisation
    QVariant resultadoClassificacao; // "EX", "NE", "NR"
    TSexo sexo;
    TIdade idade;
    TRaca raca;
    TEspecieGado especie;
    TDia DIA;
    TGta Gta;
    TAnomalia anomalias;
    QVariant idLinhaAbate;
    QVariant id_recebimento_gado; // reception chosen by its stamp
    QVariant qtdeMachoRecebimento, qtdeFemeaRecebimento;
    QVariant tagRFID;
    TTipificacao Tipificacao;
    TQualidade Qualidade;
    qint32 ImprimirEtiquetaCouro = 0; // 1: the lot prints hide labels
};

// The screen's operation state.
struct TOperacao {
    int atalhoAcionado = 0; // 112..123 (F1..F12), 0 start, 1 next animal, -1 none
    bool selecionouLoteAbate = false;
    int brincoManual = 0; // 1 typed in the ear-tag box, 0 from the barcode reader
    bool leuBrinco = false;
    bool leuCracha = false;
    bool erroLeituraRFID = false;
};

using TSiglaPistagem = kit::SiglasPistagem;

// States of the field state machine.
enum Atalho : int {
    AtalhoNenhum = -1,
    AtalhoInicio = 0,
    AtalhoProximoAnimal = 1,
    AtalhoTipificacao = 112, // F1
    AtalhoBrinco = 113, // F2
    AtalhoLote = 114, // F3
    AtalhoCracha = 115, // F4
    AtalhoSexo = 116, // F5
    AtalhoIdade = 117, // F6
    AtalhoRaca = 118, // F7
    AtalhoDesclassificacao = 119, // F8
    AtalhoGenero = 120, // F9
    AtalhoCarimbo = 121, // F10
    AtalhoQualidade = 122, // F11
    AtalhoConfirma = 123, // F12
};

} // namespace pistagem::stations::pontocontrole1
