#pragma once
// "Consulta de Pistagem Detalhe": the slaughter records of one lot, where an
// office user with the viewing right corrects the D.I.A., the ear tag, the
// destination of each half, sex, age band and breed, moves a record in the
// day's sequence, and deletes ticked records.
//
// A saved record re-derives what depends on it (the destination's
// anomalies, the weighing's destination, the chronology and pH
// classification) in one transaction with the record itself: a refusal
// anywhere writes nothing and leaves the record in edit. The rights are
// checked again before every write. The company, date, lot and rights are
// the ones the list handed over when the screen opened.
#include "framework/DestinoMensagem7.h"
#include "framework/TCF_Single_Form7.h"
#include "platform/db/Query.h"
#include "stations/kit/DesfechoIncerto.h"
#include "stations/kit/LoteAbate.h"
#include "stations/manutencao/TF_ManutencaoBrincos.h"

#include <QPointer>
#include <memory>

class QLabel;
class QLineEdit;
class QProgressBar;
class QTabWidget;
class QToolButton;

namespace pistagem::db {
class ClientDataSet;
class DataSetProvider;
}
namespace pistagem::ui {
class DataGrid;
class DataSource;
}
namespace pistagem::framework {
class TmqDataControl;
class TmqPesquisa;
}

namespace pistagem::stations::manutencao {

// The anomaly copied to, or removed from, the ticked records.
struct TMotivoDesclassificacao {
    QString SIGLA, RESULTADO, PONTO_CONTROLE, BANDA;
};

class TF_ManutencaoBrincosDetalhe;
extern QPointer<TF_ManutencaoBrincosDetalhe> F_ManutencaoBrincosDetalhe;

class TF_ManutencaoBrincosDetalhe : public framework::TCF_Single_Form7, public framework::IDestinoMensagem7 {
    Q_OBJECT
public:
    TF_ManutencaoBrincosDetalhe(const ContextoLote& contexto, QWidget* parent = nullptr);
    ~TF_ManutencaoBrincosDetalhe() override;

    void formCreate() override;
    void FormShow(QObject* sender) override;
    // The special ear-tag values of the lot's origin.
    void CarregaSiglasPistagem();
    bool HouveAlteracao(db::ClientDataSet& ds) const;
    void cds_BrincosBeforePost(db::ClientDataSet& ds);
    void cds_BrincosAfterPost(db::ClientDataSet& ds);
    void cds_BrincosAfterScroll(db::ClientDataSet& ds);
    void cds_BrincosBeforeDelete(db::ClientDataSet& ds);
    void cds_BrincosAfterDelete(db::ClientDataSet& ds);
    void b_SelecionarTodosClick();
    void b_DesmarcarTodosClick();
    void b_InverterSelecaoClick();
    void b_AdiantaSeqClick();
    void b_RetardaSeqClick();
    void b_ExcluiClick();
    void RecarregaRegistros();
    void B_SairClick();
    // Reloads the D.I.A. and ear-tag choices for the current record.
    void CarregaListasRegistro();

    const ContextoLote& contexto() const { return contexto_; }

    // The anomaly tab. A change is written, with the record's reason, the
    // D.I.A.'s flag and the record's origins, in one transaction; copies to
    // the ticked records and removals from them go in that transaction too.
    void RecarregaAnomalias();
    void b_adicionaAnomaliaClick();
    void SpeedButton1Click();
    void b_ExcluiAnomaliaClick();
    void cds_HistoricoAnomaliaAfterInsert(db::ClientDataSet& ds);
    void cds_HistoricoAnomaliaBeforePost(db::ClientDataSet& ds);
    void cds_HistoricoAnomaliaAfterPost(db::ClientDataSet& ds);
    void cds_HistoricoAnomaliaAfterCancel(db::ClientDataSet& ds);
    void cds_HistoricoAnomaliaBeforeDelete(db::ClientDataSet& ds);
    void cds_HistoricoAnomaliaAfterDelete(db::ClientDataSet& ds);
    void cxGrid1DBTableView1Column1PropertiesButtonClick();
    void mqPesquisa2Click();
    void cxGrid1DBTableView1Column1PropertiesValidate();
    void cxGrid1DBTableView1PontoControlePropertiesValidate();
    void DefineResultadoAnomalia(
        const QString& brinco, const QString& motivo, const QString& banda, const QVariant& idLoteAbate);

    // Label reprints of the ticked records on a port, pieces and bands
    // chosen in the stations' message box (right PERMITE_IMP_ETQ_MAN_BRINCO).
    void b_ImprimeClick();
    // One ticked record's labels; false when the parameters or the layout
    // stop the remaining labels (already told).
    bool ImprimeEtiquetaRegistro(const QVariant& idRegistroAbate);
    // Sends the classification layout's graphics packages to a printer.
    void B_CarregarGRFClick();
    void Q_GrfBeforeOpen();
    void definePorta(const QString& p) override { porta = p; }

    // The quality occurrences tab (when the company notes them): the
    // current record's occurrences, added to or removed from the ticked
    // records too, each change in one transaction.
    void RecarregaOcorrencias();
    void PageControl1Change();
    void btnInserirOcorrenciasClick();
    void btnSalvarOcorrenciaClick();
    void btnExcluirOcorrenciasClick();
    void cds_OcorrenciaQualidadeAfterInsert(db::ClientDataSet& ds);
    void cds_OcorrenciaQualidadeBeforePost(db::ClientDataSet& ds);
    void cds_OcorrenciaQualidadeAfterPost(db::ClientDataSet& ds);
    void cds_OcorrenciaQualidadeBeforeDelete(db::ClientDataSet& ds);
    void cds_OcorrenciaQualidadeAfterDelete(db::ClientDataSet& ds);

    // The record against its D.I.A. (second version of the traceability
    // logic), inside the transaction of a save or of an anomaly post.
    // What the checks read of the record: its values now and when its edit
    // began (a save), or as stored (after an anomaly post, where only an
    // empty D.I.A. number counts as changed); and the reason they leave it.
    struct RegistroDia {
        QVariantMap atual, antes;
        bool novo = false;
        bool diaVazioMudou = false;
        bool motivoDefinido = false;
        QVariant motivo;
    };
    static RegistroDia registroDia(db::ClientDataSet& ds);
    static RegistroDia registroDiaGravado(db::Connection& c, const QVariant& idRegistroAbate);
    void CarregaValidacaoDia(const RegistroDia& r);
    void ValidaAnomaliasDia(RegistroDia& r);
    bool ExcedeQuantidadeGta(const RegistroDia& r, const QString& tipo);

    QLabel* lblSequencia = nullptr;
    QLabel* lblPecuarista = nullptr;
    QLabel* lblPropriedadeRural = nullptr;
    QLabel* lblEtiquetas = nullptr;
    QProgressBar* Gauge1 = nullptr;
    QToolButton* b_AdiantaSeq = nullptr;
    QToolButton* b_RetardaSeq = nullptr;
    QToolButton* b_Exclui = nullptr;
    QToolButton* b_SelecionarTodos = nullptr;
    QToolButton* b_DesmarcarTodos = nullptr;
    QToolButton* b_InverterSelecao = nullptr;
    QToolButton* b_Imprime = nullptr;
    QToolButton* B_CarregarGRF = nullptr;
    ui::DataGrid* DTVGta = nullptr;
    // The lower tabs: the record's anomalies and its quality occurrences.
    QTabWidget* PageControl1 = nullptr;
    QWidget* tsAnomalias = nullptr;
    QWidget* tsOcorrencias = nullptr;
    QWidget* pnlBotoes = nullptr; // the record buttons beside the record grid
    ui::DataGrid* cxGrid1DBTableView1 = nullptr;
    QToolButton* b_adicionaAnomalia = nullptr;
    QToolButton* SpeedButton1 = nullptr;
    QToolButton* b_excluiAnomalia = nullptr;
    framework::TmqPesquisa* mqPesquisa2 = nullptr;
    QLineEdit* Edit1 = nullptr;
    db::Query Q_HistoricoAnomalia, Q_PontoControle;
    db::DataSetProvider* Dsp_HistoricoAnomalia = nullptr;
    db::ClientDataSet* cds_HistoricoAnomalia = nullptr;
    ui::DataSource* ds_HistoricoAnomalia = nullptr;
    db::ClientDataSet* cdsPontoControle = nullptr;
    ui::DataGrid* OcorrenciaQualidadeDBTV = nullptr;
    QToolButton* btnInserirOcorrencias = nullptr;
    QToolButton* btnSalvarOcorrencia = nullptr;
    QToolButton* btnExcluirOcorrencias = nullptr;
    db::Query Q_OcorrenciaQualidade, Q_Ocorrencia;
    db::DataSetProvider* dsp_OcorrenciaQualidade = nullptr;
    db::ClientDataSet* cds_OcorrenciaQualidade = nullptr;
    ui::DataSource* ds_OcorrenciaQualidade = nullptr;
    db::ClientDataSet* cds_Ocorrencia = nullptr;

    db::Query Q_Brincos;
    db::DataSetProvider* dsp_Brincos = nullptr;
    db::ClientDataSet* cds_Brincos = nullptr;
    ui::DataSource* ds_Brincos = nullptr;
    db::Query Q_Dia, Q_NumeroBrinco, Q_Tipificacao, Q_TipificacaoB, Q_Idade, Q_Raca;
    db::ClientDataSet* cds_Dia = nullptr;
    db::ClientDataSet* cds_NumeroBrinco = nullptr;
    db::ClientDataSet* CDS_Tipificacao = nullptr;
    db::ClientDataSet* CDS_TipificacaoB = nullptr;
    db::ClientDataSet* cdsIdade = nullptr;
    db::ClientDataSet* CDS_Raca = nullptr;
    db::Query Q_Parametros;
    db::Query Q_ParametrosCompraGado;
    db::Query Q_Grf;

    QString porta;
    // Names the item editor (TF_ManutencaoBrincosDetalheItem) as its detail
    // form; given no table and no buttons here.
    framework::TmqDataControl* mqDataControl1 = nullptr;

protected:
    // An unsaved change asks whether to save it first.
    void closeEvent(QCloseEvent* event) override;

private:
    // Parameters of the lot's company read at the show (0 without a row).
    struct Parametros {
        bool desclassificacaoBanda = false;
        bool apontamentoOcorrencia = false;
        bool rebaixamentoProcedencia = false;
        bool acertoPorIdade = false;
    };
    // The lot as it is now: closed or not, and its destination's chronology.
    struct LoteAtual {
        bool encerrado = false;
        bool utilizaCronologia = false;
        QVariant data, codigoEmpresa;
    };
    LoteAtual leLote();
    void abreLista(db::ClientDataSet* cds, db::Query& q);
    void parametrosRegistro(db::Query& q);
    // Writes the destination change of one band inside the save, onto the
    // weighing the record holds now (`pesagem`, read under its lock).
    void gravaDestino(db::ClientDataSet& ds, const QString& banda, const QVariant& pesagem);
    // Refused destination changes and age bands, before anything is written.
    void validaRegistro(db::ClientDataSet& ds, const LoteAtual& lote);
    void marcaTodos(int modo);
    // Ids of the ticked records, in the grid's order.
    QVariantList registrosMarcados();
    void moveSequencia(const char* rotina);
    // Rolls the save's transaction back; the record goes back into edit
    // with what was typed.
    void desfazGravacao(db::ClientDataSet& ds);
    void exigeEdicao(const QString& oque);
    static QVariant valorAntigo(db::ClientDataSet& ds, const char* campo);

    // Anomaly tab: built with the screen, shown with the parameters.
    void criaAnomalias();
    void mostraAnomalias();
    void habilitaRegistros(bool on);
    // The anomaly row's checks; false when one refused (already told).
    bool validaAnomalia(db::ClientDataSet& ds);
    // Writes the posted anomaly (and its copies) in one transaction.
    void gravaAnomalia(const TMotivoDesclassificacao& m, const QVariant& idHistorico);
    // An anomaly of this workstation whose answer to COMMIT was lost, looked
    // up (on open and before another is posted) and told. True when it was
    // found made or is still unknown: nothing is posted this time.
    bool apuraAnomaliaPendente();
    // Removes the reason from the records given, in one transaction.
    void excluiAnomalias(const QVariantList& registros, const TMotivoDesclassificacao& m, bool umRegistro);
    void criaOcorrencias();
    void mostraOcorrencias();
    // Removes the occurrence of the code and band from the records given.
    void excluiOcorrencias(const QVariantList& registros, const QVariant& idOcorrencia, const QString& banda);
    // The current record's id; 0 on an empty list.
    QVariant registroAtual() const;
    // "Gerando ..." with the gauge, while the ticked records are worked.
    void mostraProgresso(const QString& texto, int maximo);
    void avancaProgresso();
    void escondeProgresso();
    // Ticks survive reloading the records after an anomaly change.
    void recarregaMantendoMarcas();

    // The destination's rule for a reason: whether it disqualifies, and to
    // what result; nothing when it has none.
    bool regraDestino(const QString& motivo, bool& desclassifica, QString& resultado);

    bool validaAnomaliaDIA = false, validaAnomaliaSEXO = false, validaAnomaliaIDADE = false, validaAnomaliaRACA = false;
    bool desclassificaDIA = false, desclassificaSEXO = false, desclassificaIDADE = false, desclassificaRACA = false;
    QString resultadoDesclassificacaoDIA, resultadoDesclassificacaoSexo, resultadoDesclassificacaoIdade,
        resultadoDesclassificacaoRaca;
    QString formaClassificacao;

    ContextoLote contexto_;
    Parametros parametros_;
    bool vModoInsert = false;
    bool vInserindoVariasAnomalia = false;
    bool vInserindoEmMultiplosRegistrosAnomalias = false;
    bool vInserindoEmMultiplosRegistrosOcorrencia = false;
    std::unique_ptr<TMotivoDesclassificacao> MotivoDesclassificacao;
    kit::SiglasPistagem SiglaPistagem;
    // The screen's pending outcomes of lost anomaly posts (kept on disk for
    // the workstation).
    kit::DesfechoIncerto desfechoIncerto_ { QStringLiteral("F_ManutencaoBrincosDetalhe") };
    QVariant id_registro_abate;
    QString vUltimoPontoControle;
    bool p_MarcouEtiqueta = false;
    bool vAtualizarHistoricoAnomalia = false;
    int vVersaoPistagem = 1;
    QString vTipoSequenciaAbate;
    QDateTime dataSistema;
    bool gravando_ = false;
};

} // namespace pistagem::stations::manutencao
