#pragma once
// "Ponto de Controle da Pistagem #1": the first station of the slaughter
// line that knows the animal. An ear tag (barcode reader, RFID reader,
// keyboard-wedge reader, keyboard or a command sheet) is checked against the
// chosen lot and the animal's D.I.A.; the screen shows in large colours
// whether the animal may go on, and "Confirma" (F12, "900000") hands it to
// the confirmation.
//
// The form keeps its construction and wiring here; its behaviour lives in
// files of its own: the field state machine (..Atalho.cpp), the read
// interpreter (..Leitura.cpp), the checks of a read (..Validacao.cpp), the
// lot choice (..Lote.cpp) and the parameter read (..Parametros.cpp).
#include "framework/TCF_Single_Form7.h"
#include "shell/FormEntry.h"
#include "stations/kit/LeitorTeclado.h"
#include "stations/pontocontrole1/Registros.h"

#include "common/TParametrizacaoPeriferico.h"

#include <QDate>
#include <QPointer>
#include <functional>

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTimer;
class QToolButton;
class QWidget;

namespace pistagem::db {
class Connection;
class Query;
} // namespace pistagem::db
namespace pistagem::serial {
class DataPacket;
class SerialLamp;
class SerialPort;
} // namespace pistagem::serial
namespace pistagem::stations::kit {
class CaixaMarcacao;
class CaixaPesquisa;
} // namespace pistagem::stations::kit

namespace pistagem::stations::pontocontrole1 {

class TF_PontoControlePistagem1 : public framework::TCF_Single_Form7 {
    Q_OBJECT
public:
    explicit TF_PontoControlePistagem1(QWidget* owner = nullptr);
    ~TF_PontoControlePistagem1() override;

    void formCreate() override;
    void FormShow(QObject* sender) override;

    // State
    TParametros Parametros;
    TRegistroAbate RegistroAbate;
    TOperacao operacaoTela;
    TSiglaPistagem SiglaPistagem;
    common::TParametrizacaoPeriferico parametroPeriferico;
    QString pesquisaRaca, pesquisaGenero, pesquisaMotivo, pesquisaCarimbo, pesquisaTipificacao, pesquisaQualidade;
    bool segundaVia = false, ultimaEtiqueta = false, vImprimiuEtiqueta = true;
    bool vReimprimirEtiquetaCouro = false, vReimprimirEtiquetaIdentificacao = false;
    QString vDIAOld;
    int vAlturaForm = 0;
    QString vCodigoBarraUSB() const { return wedge_.buffer(); }
    double Layout_EXP_GRF = 0;
    bool integracaoConfigurada = false; // the ECOTRACE integration row exists

    // The confirmation. The screen calls it for "Confirma", F12 and
    // "900000" whether or not the button is enabled; it runs the checks,
    // the transaction and the labels, and leaves the screen in state 1 on
    // success. Without one installed the station's own runs (ConfirmaPonto1.h).
    using Confirmacao = std::function<void(TF_PontoControlePistagem1&)>;
    static void setConfirmacao(Confirmacao c);
    // Reprints (the tool-bar buttons and Enter on the reprint box).
    using Reimpressao = std::function<void(TF_PontoControlePistagem1&, const QString& qual)>;
    static void setReimpressao(Reimpressao r);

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
    bool ExisteIdade(const QString& codigo);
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
    void TimerLimpaMensagemTimer();
    void setDataAbate(const QDate& data);
    QDate dataAbate() const;
    // Copies the lot values of a lot query's row.
    void CopiaLote(const db::Query& q);
    // The lot can still take animals.
    bool loteDisponivel() const;
    bool loteEscolhido() const;
    // The ear tag is one of the lot's special values.
    bool brincoEspecial(const QString& brinco) const { return SiglaPistagem.especial(brinco); }
    // Messages (the large line and the technical line).
    void mensagem(const QString& texto, const QColor& cor);
    void mensagemTecnica(const QString& texto, const QColor& cor, int pontos = 0);
    void limpaMensagens();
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
    QLabel* lblMensagem;
    QLabel* lblMensagemTecnica;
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
    serial::SerialLamp* ComLed1;
    serial::SerialLamp* ComLed2;
    serial::SerialPort* ComPort;
    serial::DataPacket* ComDataPacket;
    serial::SerialPort* ComPortRFID;
    serial::DataPacket* ComDataPacketRFID;
    QTimer* TimerLimpaMensagem;

protected:
    void FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift) override;
    void FormKeyPress(QObject* sender, QChar& key) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void constroi();
    void ligaCampos();
    // Field key handlers (Enter and F1..F12 in a box).
    void teclaCampo(QWidget* campo, int key);
    void teclaCampoAtivo(QWidget* campo, int key);
    void saiCampo(QWidget* campo);
    void saiCampoAtivo(QWidget* campo);
    void ComDataPacketPacket(const QString& texto);
    void configuraLeitor(serial::SerialPort* porta, serial::DataPacket* pacote);
    void btnImpressoraClick();
    void btnCarregarGRFClick();
    // The installed reprint handler, else the station's own.
    void reimprime(const QString& qual);
    void fechaPortas();
    // Rows of the reason list of the chute (SIGLA, DESCRICAO).
    QVector<QPair<QString, QString>> motivosCalha_;
    kit::LeitorTeclado wedge_;
    QDate dataServidor_;
    bool portasFechadas_ = false;
};

// F_PontoControlePistagem1, set by the entry Ex_F_PontoControlePistagem1.
PISTAGEM_DECLARE_FORM(PontoControlePistagem1);

} // namespace pistagem::stations::pontocontrole1
