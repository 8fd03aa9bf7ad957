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
#include "framework/TCF_Single_Form7.h"
#include "platform/db/Query.h"
#include "stations/kit/LoteAbate.h"
#include "stations/manutencao/TF_ManutencaoBrincos.h"

#include <QPointer>

class QLabel;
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

namespace pistagem::stations::manutencao {

class TF_ManutencaoBrincosDetalhe;
extern QPointer<TF_ManutencaoBrincosDetalhe> F_ManutencaoBrincosDetalhe;

class TF_ManutencaoBrincosDetalhe : public framework::TCF_Single_Form7 {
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
    ui::DataGrid* DTVGta = nullptr;
    // The lower tabs: the record's anomalies and its quality occurrences.
    QTabWidget* PageControl1 = nullptr;
    QWidget* tsAnomalias = nullptr;
    QWidget* tsOcorrencias = nullptr;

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

    QString porta;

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
    // Writes the destination change of one band inside the save.
    void gravaDestino(db::ClientDataSet& ds, const QString& banda);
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

    ContextoLote contexto_;
    Parametros parametros_;
    kit::SiglasPistagem SiglaPistagem;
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
