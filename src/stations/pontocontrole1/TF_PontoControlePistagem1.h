#pragma once
// "Ponto de Controle da Pistagem #1": the first station of the slaughter
// line that knows the animal. An ear tag (barcode reader, RFID reader,
// keyboard-wedge reader, keyboard or a command sheet) is checked against the
// chosen lot and the animal's D.I.A.; the screen shows in large colours
// whether the animal may go on, and "Confirma" (F12, "900000") hands it to
// the confirmation.
//
// The form's opening and key dispatch live in its main file; the rest in
// files of its own: the layout and wiring (..Tela.cpp), the field state
// machine (..Atalho.cpp), the read interpreter (..Leitura.cpp), the checks
// of a read (..Validacao.cpp) and the lot choice (..Lote.cpp). What needs no
// widget is outside the form: the parameter read (ParametrosPonto1), the
// ear-tag check (VerificacaoBrinco), the other reads (ConsultasPonto1), the
// rules (RegrasValidacao, RegrasConfirmacao) and the confirmation.
#include "shell/FormEntry.h"
#include "stations/kit/TelaEstacao.h"
#include "stations/pontocontrole1/Registros.h"

#include <QDate>
#include <QPointer>

#include <functional>

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QToolButton;
class QWidget;

namespace pistagem::db {
class Connection;
class Query;
} // namespace pistagem::db
namespace pistagem::stations::kit {
struct DadosLote;
class CaixaMarcacao;
class CaixaPesquisa;
} // namespace pistagem::stations::kit

namespace pistagem::stations::pontocontrole1 {

class TF_PontoControlePistagem1 : public kit::TelaEstacao {
    Q_OBJECT
public:
    explicit TF_PontoControlePistagem1(QWidget* owner = nullptr);
    ~TF_PontoControlePistagem1() override;

    void formCreate() override;
    void FormShow(QObject* sender) override;

    int estado() const override { return operacaoTela.atalhoAcionado; }

private:
    // The confirmation, the labels and the reprints act on the screen.
    friend class EtiquetasPonto1;
    friend void ConfirmaPonto1(TF_PontoControlePistagem1& f);
    friend void ReimprimePonto1(TF_PontoControlePistagem1& f, const QString& qual);

    // State
    TParametros Parametros;
    TRegistroAbate RegistroAbate;
    TOperacao operacaoTela;
    TSiglaPistagem SiglaPistagem;
    QString pesquisaRaca, pesquisaGenero, pesquisaMotivo, pesquisaCarimbo, pesquisaTipificacao, pesquisaQualidade;
    bool vImprimiuEtiqueta = true;
    bool vReimprimirEtiquetaCouro = false, vReimprimirEtiquetaIdentificacao = false;
    QString vDIAOld;
    int vAlturaForm = 0;
    QString vCodigoBarraUSB() const { return bufferLeitor(); }
    double Layout_EXP_GRF = 0;
    bool integracaoConfigurada = false; // the ECOTRACE integration row exists

    // Behaviour (each in its own file)
    void ProcessaAtalho();
    void ProcessaLeitura(const QString& lido);
    void LeIdentificadorRFID(const QString& lido);
    bool ConfirmaBrincoDigitado();
    void LeBrinco(const QString& brinco);
    void LeCracha(const QString& cracha);
    bool VerificaIdentificadorRFID();
    void AvaliaMotivosDestino();
    void ConfereSexo();
    void AtualizaIdade();
    void ConfereIdade();
    void ConfereRaca();
    void AtualizaRaca();
    void AtualizaTipificacao(bool daCaixa);
    void AtualizaQualidade(bool daCaixa);
    void AtualizaGenero();
    void AtualizaCarimbo();
    void MarcaDesclassificacaoManual();
    void HabilitaConfirma();
    void LimpaRegistroAbate();
    void LimpaIdentificadorRFID();
    void PintaAnomalias();
    void PintaIndicadores();
    void DefineLinhaAbate();
    void CarregaGenerosIdade(const QVariant& idIdade);
    void CarregaGeneros();
    void CarregaCarimbos();
    void SelecionaLote();
    void SelecionaLoteEscala();
    void CarregaLote();
    void CarregaSiglasPistagem();
    void CarregaQuantidadesGta();
    void CalculaSequenciaAbate();
    void AtualizaLegendasLote();
    void CarregaSequenciasGeradas();
    void CarregaParametros();
    void btnConfirmaClick();
    // Copies the lot values into the animal's record.
    void CopiaLote(const kit::DadosLote& lote);
    // The lot can still take animals.
    bool loteDisponivel() const;
    bool loteEscolhido() const;
    // The ear tag is one of the lot's special values.
    bool brincoEspecial(const QString& brinco) const { return SiglaPistagem.especial(brinco); }
    // Applies the optional-panel rules (genus/stamp row, RFID, typification).
    void LayoutPaineis();
    // A notice box (large text, no sound).
    void ExibeAviso(const QString& texto);

    db::Connection& conexao() const;

    // Components (objectName = member name)
    QLabel* pnlAtalhoLote;
    QLabel* lblDescricaoLote;
    QLabel* lblDescricaoQtd;
    QLabel* lblDescricaoDestino;
    QDateEdit* edtDataAbate;
    QLabel* pnlAtalhoBrinco;
    QLineEdit* edtBrinco;
    QLabel* pnlAguardandoLeitura;
    QLabel* pnlAtalhoCracha;
    QLabel* lblCracha;
    QLineEdit* edtCracha;
    QLabel* lblPontoCracha;
    QLineEdit* edtIdentificadorRFID;
    QLabel* lblDescricaoSeqAbate;
    QLabel* pnlAtalhoSexo;
    QLineEdit* edtSexo;
    QLabel* pnlAtalhoIdade;
    QLineEdit* edtIdade;
    QLabel* lblDescricaoIdadeMeses;
    QLabel* mmLegendaIdade;
    QLabel* pnlAtalhoRaca;
    kit::CaixaPesquisa* dblkRaca;
    QLabel* pnlAtalhoDesclassificacao;
    kit::CaixaMarcacao* dblkDesclassificacao;
    QWidget* pnlGeneroCarimbo;
    QLabel* pnlAtalhoGenero;
    kit::CaixaPesquisa* DBLkGenero;
    QLabel* pnlAtalhoCarimbo;
    kit::CaixaPesquisa* dblkCarimbo;
    QWidget* pnlTipificacaoQualidade;
    QLabel* pnlAtalhoTipificacao;
    kit::CaixaPesquisa* DBLkTipificacao;
    QLabel* pnlAtalhoQualidade;
    kit::CaixaPesquisa* DBLkQualidade;
    QLabel* pnlAtalhoConfirma;
    QPushButton* btnConfirma;
    QLabel* pnlEtiquetaCouro;
    QLineEdit* edtSequenciaAbate;
    QWidget* pnlSequenciaGerada;
    QTableWidget* grdSequenciaGerada;
    QToolButton* btnLeitorRFID;
    QToolButton* btnLeitorCodBar;
    QToolButton* btnSegundaVia;
    QToolButton* btnUltimaEtiqueta;
    QToolButton* btnImpressora;
    QToolButton* btnCarregarGRF;

    // The kit's hooks
    void ativaAtalho(int estado) override;
    void leitura(const QString& texto) override;
    void leituraCodigoBarras(const QString& texto) override;
    void leituraRfid(const QString& texto) override;
    void novaData(const QDate& data) override;
    void teclaForm(int& key, Qt::KeyboardModifiers mods) override;
    void teclaCampo(QWidget* campo, int key) override;
    bool teclaComum(QWidget* campo, QKeyEvent* event) override;
    void entraCampo(QWidget* campo) override;
    void saiCampo(QWidget* campo) override;
    void TimerLimpaMensagemTimer() override;
    // A lost confirmation looked up later: an unknown outcome is a failed
    // confirmation's warning; one found made prints its own record's labels.
    void mostraPendente(const kit::Apuracao& apuracao) override;
    void concluiPendente(const kit::Apuracao& apuracao) override;

    void constroi();
    void ligaCampos();
    void saiCampoAtivo(QWidget* campo);
    void trataTeclaCampo(QWidget* campo, int key);
    // Runs a step of the operator's (a key, a read, the confirmation); when
    // it stops because the database does not answer, the message strip says
    // so as the box does, in place of what it said of the animal before.
    void avisaSemBanco(const std::function<void()>& passo);
    // Resets the field panels (the badge box stays enabled when the badge
    // is produced here).
    void reiniciaPaineis();
    void btnImpressoraClick();
    void btnCarregarGRFClick();
    void reimprime(const QString& qual);
    // The state a confirmation leaves (F12 only lights its indicator).
    void ativaAposConfirmacao(int atalho);
    // The confirmation's last step: the ear-tag box for an "L" reader.
    void passo9();
    // Once the animal on screen is recorded: the labels (unless another
    // screen of the station took the record to finish, `imprime` false),
    // the next animal and "CONFIRMADO!"; `observacao`, what a look-up after
    // a lost answer to COMMIT found, told first.
    void concluiConfirmacao(const QString& observacao, bool imprime = true);
    // Rows of the reason list of the chute (SIGLA, DESCRICAO).
    QVector<QPair<QString, QString>> motivosCalha_;
    QDate dataServidor_;
};

// F_PontoControlePistagem1, set by the entry Ex_F_PontoControlePistagem1.
PISTAGEM_DECLARE_FORM(PontoControlePistagem1);

} // namespace pistagem::stations::pontocontrole1
