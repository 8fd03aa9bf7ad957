#pragma once
// "Classificação Final": the station at the end of the slaughter line. The
// operator reads the identification label (or the badge) of a carcass or
// half carcass, sees its slaughter record while it still lacks its final
// classification, sets gender, destination, typification, quality, age
// band and storage address by keys, command barcodes or code cards, and
// saves with F9.
//
// The form keeps its construction, show and messages here; the reads live
// in ..Leitura.cpp, the keys, commands, pickers and code cards in
// ..Comandos.cpp, the storage-address checks in EnderecamentoClassificacao.
// What the save, the labels and the service calls do is plugged in through
// `ServicosClassificacaoFinal`: the screen only calls them.
#include "common/TParametrizacaoPeriferico.h"
#include "framework/DestinoMensagem7.h"
#include "shell/FormEntry.h"
#include "stations/classificacaofinal/GravacaoClassificacaoFinal.h"
#include "stations/classificacaofinal/ParametrosClassificacao.h"
#include "stations/kit/LeituraCarcaca.h"
#include "stations/kit/TelaEstacao.h"

#include <QDate>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <stdexcept>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QToolButton;

namespace pistagem::common {
class TImprimeEtqClass;
}
namespace pistagem::db {
class ClientDataSet;
class Connection;
class DataSetProvider;
class Query;
} // namespace pistagem::db
namespace pistagem::ui {
class DataGrid;
}
namespace pistagem::framework {
class TF_Mensagem7;
}
namespace pistagem::stations::kit {
class CaixaPesquisa;
class CampoCracha;
class MensagemEstacao;
class PainelOcorrencias;
} // namespace pistagem::stations::kit

namespace pistagem::stations::classificacaofinal {

class TF_ClassificacaoFinal;
class ListasClassificacaoFinal;
class EtiquetasClassificacaoFinal;

// Refreshes the screen's lists (the station's `atualizaListas` unless
// another is set).
void atualizaListasDaTela(TF_ClassificacaoFinal& f);

// The workstation has no row in VANTO_PCP.PARAMETRO_BALANCA.
class TEstacaoNaoEncontrada : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What other parts of the station do, called at the screen's seams. Each
// may be left empty (nothing happens).
struct ServicosClassificacaoFinal {
    // "<F9> &Grava e Imprime" (F9, "XF9", "900000", a good read with
    // automatic printing): checks, save, labels, next carcass.
    std::function<void(TF_ClassificacaoFinal&)> grava;
    // After each load of a record: the automatic quality (stored or asked
    // from the classification service).
    std::function<void(TF_ClassificacaoFinal&)> atualizaQualidadeAutomatica;
    // At show: the label printer object set up for the workstation.
    std::function<void(TF_ClassificacaoFinal&)> configuraImpressaoEtiqueta;
    // The label buttons: "UltimaEtiqueta", "EtiquetaBranco", "SegundaVia",
    // "CarregarGRF".
    std::function<void(TF_ClassificacaoFinal&, const QString&)> etiqueta;
    // The day's lists (classified and pending carcasses) at show and after
    // an applied save.
    std::function<void(TF_ClassificacaoFinal&)> atualizaListas = &atualizaListasDaTela;
    // After a committed save, when the traceability service is configured:
    // the band's classification and the rescue weight (band, record id, lot
    // id). A failure never undoes the save.
    std::function<void(TF_ClassificacaoFinal&, const QString&, const QVariant&, const QVariant&)> enviaServico;
    // Before printing: false (after showing why) when the company's label
    // layout cannot be printed.
    std::function<bool(TF_ClassificacaoFinal&)> validaLayoutEtiqueta;
    // After a committed save: the carcass labels for the badge code and band
    // of the record saved (its id; null: the record of the badge) on that
    // record's slaughter date (invalid: the screen's), which is marked
    // printed; how many were written (-1: the print failed and said why).
    std::function<int(TF_ClassificacaoFinal&, const QString&, const QString&, const QVariant&, const QDate&)>
        imprimeEtiquetas;
};

// The slaughter record being classified (one band of one carcass): the
// columns of the record's query by name (upper case), in edit from a
// successful read until the save or the next read.
struct RegistroClassificacao {
    QVariantMap campos;
    bool ativo = false; // a read found it
    bool emEdicao = false;
    QVariant valor(const char* campo) const { return campos.value(QString::fromLatin1(campo)); }
    void limpa() { *this = {}; }
};

class TF_ClassificacaoFinal : public kit::TelaEstacao, public framework::IDestinoMensagem7 {
    Q_OBJECT
public:
    // The station's parts come in here: its own (`servicosPadrao`) unless
    // the caller hands others.
    explicit TF_ClassificacaoFinal(QWidget* owner = nullptr, ServicosClassificacaoFinal servicos = servicosPadrao());
    ~TF_ClassificacaoFinal() override;

    const ServicosClassificacaoFinal& servicos() const { return servicos_; }
    // What the station does: the save, its labels, its service calls, its
    // lists.
    static ServicosClassificacaoFinal servicosPadrao();

    void formCreate() override;
    void FormShow(QObject* sender) override;
    int estado() const override { return 0; }

    // ---- What the save, labels and service calls work on
    const RegistroClassificacao& registro() const { return cds_Registro; }
    RegistroClassificacao& registro() { return cds_Registro; }
    // The company's parameter row as the show read it.
    const ParametrosClassificacao& parametros() const { return parametros_; }
    QVariant empresa() const { return v_DEFAULT_COMPANY; }
    QString RetornaEstacaoTrabalho();
    bool VerificaTerminalDIF();
    bool PermiteInformarGenero();
    void RecarregaEspecies();
    void ProcessaComando(QString comando);
    void ExibeMensagemGrande(const QString& texto, int fonte);
    // A notice that closes by itself after 2.8 s (Timer2) unless told not to.
    void Aviso(const QString& texto, int fonte = 0, bool autoFecha = true);
    void TocaSomOk();
    // The chosen label-printer ports.
    void definePorta(const QString& p) override { porta = p; }
    // Back to idle after a save: pickers hidden, badge cleared, manual off,
    // focus on the badge edit. A save that did not happen may keep the
    // carcass and its noted occurrences for another attempt.
    // `somOk`: false after a failure the operator was told of.
    void voltaAoInicio(bool mantemRegistro = false, bool somOk = true);
    // Looks up one band of an unclassified record; true when found (then in
    // edit) and after the species, gender and automatic-quality steps.
    bool carregaRegistro(const QString& cracha, const QString& banda);
    bool modoCracha() const;
    // The species list for a lot (CONFIRMAR_GENERO and sex), the age list
    // for the chosen species.
    void abreEspecies(const QVariant& lote, int confirmar, const QString& sexo);
    void abreIdades();
    // The production line stores by its storage plan (no address here).
    const QVariant& utilizaPlanoArmazenagem() const { return utilizaPlanoArmazenagem_; }
    // A save is running: reader packets wait for its end, F9 is ignored.
    bool gravando() const { return gravando_; }
    // The storage address's chamber box.
    void atualizaCamara();
    // The address list for the company and the slaughter date.
    void abreEnderecos();
    // The quality occurrences noted for this carcass.
    kit::PainelOcorrencias* ocorrencias() const { return pnlOcorrencias; }
    // The storage-address checks of the save: false after showing why.
    bool F_ValidaEnderecamentoBloqueado(const QVariant& idEndereco);
    bool ValidaCapacidadeEndereco(const QVariant& idEndereco);
    bool F_ValidaEndereco(const QVariant& idEspecie, const QVariant& idEndereco);
    // A storage-address check's refusal: its own texts under an empty main
    // panel, the short ones in the main panel.
    void mostraRecusaEndereco(const QString& texto, bool painelPrincipal);
    // Save button (B_GravaClick).
    void B_GravaClick();
    // The save itself (the station's `grava` service): the checks answered
    // here, then the transaction, then what it answered.
    void grava();
    // What follows a save's commit: the lists, the service, the chamber, the
    // labels. False when the labels stopped it (the station is left as it
    // is).
    struct Conclusao {
        QString banda, cracha;
        QVariant idRegistro, idLote, endereco;
        // The record's own slaughter date: its labels are printed on it.
        QDate dataAbate;
        // As a pending outcome keeps it (texts and numbers), and back; the
        // date is not kept: a save finished later reads its record's.
        QVariantMap dados() const;
        static Conclusao de(const QVariantMap& dados);
    };
    bool concluiGravacao(const Conclusao& c);
    // A save of this workstation whose answer to COMMIT was lost, asked
    // before a read or a save records again (what was found is shown, and
    // finished when made). Segue: none was pending, or it was found not
    // made, and the station goes on; Deixa: the carcass read or loaded is
    // left for the operator (F9) this time; Feita: it was that save's own
    // carcass (`cracha`, `banda`), found made.
    enum class Anterior { Segue, Deixa, Feita };
    Anterior apuraAntes(const QString& cracha, const QString& banda);
    void mostraPendente(const kit::Apuracao& apuracao) override;
    void concluiPendente(const kit::Apuracao& apuracao) override;
    // A question in the station's message box: true when confirmed.
    bool Pergunta(const QString& texto);

    // ---- The day's lists
    // The lists of this screen's company, slaughter date and workstation.
    ListasClassificacaoFinal listas() const;
    // The last classified sequence, the classified carcasses and, for the
    // companies of one country, the grids of classified and pending ones.
    void AtualizaListas();
    // "Carcaças Classificadas" as last read.
    const db::ClientDataSet& carcacasClassificadas() const { return *CDS_CarcacasClassificadas; }
    // "Carcaças Classificadas" read again (first row: the newest band).
    void abreCarcacasClassificadas();
    // The periodic refresh of "Carcaças Classificadas" (the row the
    // operator was on stays current).
    void TimerClassificadosTimer();
    // "Estornar": undoes the newest classification still listed.
    void bEstornoClick();

    // The band of the last read ("A", "B" or "AB").
    const QString& bandaLida() const { return vBanda; }

private:
    // State
    QString porta;
    QString vBanda = QStringLiteral("AB");
    QString vCracha;
    QVariant vEndereco;
    QString banda;
    QVariant vTipoSequenciaAbate;
    bool integracaoConfigurada = false; // Q_TestaMetodo found the service
    // The labels, from the show to the close.
    std::unique_ptr<EtiquetasClassificacaoFinal> etiquetas_;

    // Components (objectName = member name)
    QToolButton* B_Grava;
    QToolButton* B_Porta;
    QToolButton* btnUltimaEtiqueta;
    QToolButton* btnEtiquetaBranco;
    QToolButton* btnSegundaVia;
    QToolButton* bEstorno;
    QToolButton* btnCarregarGRF;
    QDateEdit* cxDateEditDataAbate;
    QCheckBox* CheckBoxEtiqueta;
    QComboBox* cmbPorta1;
    QComboBox* cmbPorta2;
    QLabel* lblPortasImpressora;
    QLabel* lblEstacaoTrabalhoDIF;
    QLineEdit* EditCracha;
    QCheckBox* CheckBoxManual;
    QLabel* lblLoteSequencia;
    QLabel* lblLoteNumero;
    QLabel* lblSequenciaAbate;
    QLabel* lblEspecie;
    QLineEdit* DBEditEspecie;
    kit::CaixaPesquisa* DBLookupComboBox1;
    QLineEdit* DBEditTipificacao;
    kit::CaixaPesquisa* DBLookupComboBox2;
    QLineEdit* DBEdiTipificacaoCarcaca;
    kit::CaixaPesquisa* DBLookupComboBox4;
    QLineEdit* DBEditQualidade;
    kit::CaixaPesquisa* DBLookupComboBox3;
    QWidget* pnlIdade;
    QLineEdit* edtIdade;
    kit::CaixaPesquisa* cmbIdade;
    QWidget* pnlEnderecamento;
    QLineEdit* DBEditEnderecamento;
    kit::CaixaPesquisa* DBLookupComboBox5;
    QGroupBox* gbCamara;
    QLabel* lblCamara;
    QLineEdit* edtCapacidade;
    QLineEdit* edtEnderecado;
    QLineEdit* edtRestante;
    QLabel* lblUltimaSequencia;
    QLabel* lblGerandoEtiquetas;
    QProgressBar* pbEtiquetas;
    QWidget* pnlDireito;
    QWidget* pnlCarcacasClassificadas;
    kit::PainelOcorrencias* pnlOcorrencias;
    ui::DataGrid* grdCarcacasClassificadas;
    QWidget* pnlClassificados;
    ui::DataGrid* grdClassificados;
    ui::DataGrid* grdAClassificar;
    db::ClientDataSet* CDS_CarcacasClassificadas;
    db::ClientDataSet* cds_Classificados;
    db::ClientDataSet* cds_AClassificar;
    QTimer* Timer2;
    QTimer* TimerLeitorUSB;
    QTimer* TimerFocoAutomatico;
    QTimer* TimerClassificados;

    ServicosClassificacaoFinal servicos_;

    // Show
    void abreParametros();
    void linhaImpressora();
    void ultimoCracha();
    void ultimasClassificacoes();
    void ConfiguraPainelDireito();
    void FormClose();

    // Reading
    void AtivaLeitor();
    void ConfiguraCampoCracha();
    void LeCrachaTeclado();
    void DataPacketLeitorPacket(const QString& pacote);
    void CheckBoxManualClick(QCheckBox* sender);
    void TimerFocoAutomaticoTimer();
    bool EditCrachaKeyPress(QKeyEvent* k);
    // A label/badge read of either path: checks, loads, saves with
    // automatic printing. `serial`: the reader's path (code cards taken).
    void trataLeitura(const kit::LeituraCarcaca& l, bool serial);
    // "Crachá inexistente ou Já foi Lido ! ", the focus back to the badge;
    // a keyboard read's audit row.
    void naoEncontrado(bool serial);
    // The reader packets that came during a save, read after it.
    void liberaLeituras();

    // Commands and lists
    void trataTecla(int key);
    void abrePicker(int tecla, bool comando);
    void escondePickers(QWidget* exceto = nullptr);
    void abreListasFixas();
    void selecionaValor(const QString& texto);
    void cartao(int tipo, qint64 id);
    void ligaListas();

    // kit hooks
    void ativaAtalho(int estado) override;
    void leitura(const QString& texto) override;
    void leituraCodigoBarras(const QString& texto) override;
    void novaData(const QDate& data) override;
    void teclaForm(int& key, Qt::KeyboardModifiers mods) override;
    void FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift) override;
    void FormKeyPress(QObject* sender, QChar& key) override;
    void closeEvent(QCloseEvent* event) override;

    // The labels (set up on first use) and the automatic quality.
    EtiquetasClassificacaoFinal& etiquetas();
    void ConfiguraImpressaoEtiqueta();
    void AtualizaQualidadeAutomatica();
    // What the save takes from the screen.
    DadosGravacao dadosGravacao(const QString& banda);
    // A message the save returned.
    void mostra(const MensagemGravacao& m);
    void constroi();
    void constroiListas();
    db::Connection& conexao() const;
    int mensagem7(framework::TF_Mensagem7& m, bool autoFecha);
    kit::MensagemEstacao* mensagens_;
    kit::CampoCracha* campoCracha_;
    bool informaIdade() const;
    // CONFIRMAR_GENERO_CLAS_FINAL (0 when not set).
    int confirmaGenero() const { return parametros_.confirmarGenero ? 1 : 0; }
    bool usaEnderecamento() const;

    QVariant v_DEFAULT_COMPANY;
    QString estacaoTrabalho;
    common::TParametrizacaoPeriferico parametroPeriferico;
    bool FVerificaTerminalDIF = false;
    ParametrosClassificacao parametros_;
    QVariant utilizaPlanoArmazenagem_;
    bool vAtualizarScroll = false;
    bool gravando_ = false;
    QStringList leiturasPendentes_;
    RegistroClassificacao cds_Registro;
    QString chaveCarregada_; // the badge key the record was loaded by
    QString somOk_ = QStringLiteral("C:\\Work\\Ok.wav");
    bool playerOk_ = false;
    // The lists' statements (their datasets read through providers).
    std::unique_ptr<db::Query> Q_CarcacasClassificadas, Q_Classificados, Q_AClassificar;
    bool atualizandoClassificadas_ = false;
};

PISTAGEM_DECLARE_FORM(ClassificacaoFinal);

} // namespace pistagem::stations::classificacaofinal
