#pragma once
// The records control point 1 keeps its state in. Every QVariant field is
// a nullable value (stations/kit/Nulavel.h): null when not set. Other
// stations declare records of the same names with fields of their own, in
// their own namespaces.
#include "stations/pontocontrole1/InterpretaLeitura.h"

#include <QString>
#include <QVariant>
#include <QVector>

namespace pistagem::stations::pontocontrole1 {

// The company's parameters for this point (VANTO_PEC.PARAMETROS and the
// suite's configuration), read at every opening of the screen.
struct TParametros {
    QVariant defaultCompany; // RetornaEmpresaAtual
    QVariant pontoLeituraCracha; // 1: badge/label produced here; 2: at point 2
    QVariant metodoIdentificaAnimalAbate; // 'C' badge, 'E' printed label
    QVariant idLayoutEtqIdentificaAbate;
    QString portaImpressora = QStringLiteral("TSPRN");
    QVariant modoDesclassificacaoPistagem; // 2: automatic comparison
    QVariant motivoDesclassificacaoCanaleta;
    QVariant utilizaSeqLoteAutomatica; // 1: the lot follows the schedule
    QVariant buscaSequenciaPistagem; // configuration BUSCAR_SEQ_PISTAGEM
    QVariant limpa_brinco_primeiro_ponto;
    QVariant tipo_leitor; // of the station's PARAMETRO_BALANCA row
    QVariant estacao; // NomeEstacaoZPL
    QVariant tipo_sequencia_abate; // configuration TIPO_SEQUENCIA_ABATE; 'E' per company
    QVariant obriga_raca_primeiro_ponto;
    QVariant informa_genero_primeiro_ponto;
    QVariant tolerancia_mes; // nvl(TOLERANCIA_MES, 0)
    QVariant utiliza_tolerancia_descl_idade;
    QVariant layout_etiqueta_ativo;
    QVariant exibi_quadro_sequencia_gerada;
    QVariant informar_veiculo_ponto1;
    QVariant ponto_desclass_cronologia;
    QVariant novo_layout;
    QVariant NaoAlteraClassifPontoAnt; // nvl(.., 0)
    QString portaImpressoraCouro = QStringLiteral("TSPRN");
    QVariant layout_etiqueta_couro;
    QVariant imprimir_etiqueta_couro_p1;
    QVariant layout_etiqueta_couro_ativo;
    QVariant novo_layout_etiqueta_couro;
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
struct TGta {
    qint32 qtdMacho = 0, qtdFemea = 0;
    QVariant faixa1_m, faixa1_f, faixa2_m, faixa2_f, faixa3_m, faixa3_f, faixa4_m, faixa4_f, faixa5_m, faixa5_f;
    double qtdDIAGTA = 0; // D.I.A. documents on them
};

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

using TSiglaPistagem = SiglasPistagem;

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
