/*
 * A station screen that classifies carcasses. It reads a badge from a serial reader, a USB reader
 * or the keyboard, loads that carcass's slaughter record and shows its lot and sequence. It then
 * saves the classification, with optional occurrences, and prints its labels. FormShow loads, in
 * order, the date, the company parameters, the workstation printers, the last label, the reader
 * setup and the day's classified list, then looks into any save left uncertain. Each read and each
 * F9 first passes through apuraAntes, which settles an earlier save whose COMMIT answer was lost;
 * only when it answers Segue does the screen load the record and save. registro_ carries the
 * loaded carcass from leCracha to B_GravaClick, and vCracha, vBanda, vIdRegistro and vDataRegistro
 * keep the last label for reprints.
 */
#include "stations/classificacaopesagem/TF_ClassificacaoFinalPesagem.h"

#include "common/TImprimeEtqClass.h"
#include "common/U_Rotinas7.h"
#include "common/U_VANTO7.h"
#include "framework/TF_Aviso.h"
#include "framework/TF_Mensagem7.h"
#include "platform/base/Error.h"
#include "platform/db/Query.h"
#include "platform/serial/DataPacket.h"
#include "platform/serial/SerialLamp.h"
#include "platform/serial/SerialPort.h"
#include "platform/ui/ExceptionDisplay.h"
#include "platform/ui/Prompter.h"
#include "shell/Startup.h"
#include "shell/TGlobal_Library.h"
#include "stations/classificacaofinal/EtiquetaClassificacao.h"
#include "stations/classificacaofinal/PainelPortas.h"
#include "stations/classificacaofinal/TF_ClassificacaoFinalPortasImpressoras.h"
#include "stations/classificacaofinal/TF_ClassificacaoFinalSegundaVia.h"
#include "stations/kit/CampoCracha.h"
#include "stations/kit/FiltroEventos.h"
#include "stations/kit/ImpressorasEstacao.h"
#include "stations/kit/LeitoresEstacao.h"
#include "stations/kit/MensagemEstacao.h"
#include "stations/kit/Nulavel.h"
#include "stations/kit/PainelOcorrencias.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>

namespace pistagem::stations::classificacaopesagem {

PISTAGEM_FORM_ENTRY(ClassificacaoFinalPesagem)

namespace {
// Registers F_ClassificacaoFinalPesagem as the receiver of messages sent to the
// ClassificacaoFinalPesagem destination of TF_Mensagem7.
void registraDestino()
{
    framework::RegistraDestinoMensagem7(
        framework::DestinoMensagem7::ClassificacaoFinalPesagem, F_ClassificacaoFinalPesagem);
}

// The company's parameters; the label layout is optional, so a company
// without one still reads its parameters (the print then says why).
const QString kParametros = QStringLiteral(
    "SELECT /*PRG#7796*/ P.LAYOUT_ETIQUETA_CLASSIFICACAO, NVL(P.QUANTIDADE_ETIQUETAS,1) QUANTIDADE_ETIQUETAS,"
    " P.UTILIZA_END_CLASS_FINAL, L.ATIVO LAYOUT_ATIVO, P.SOLICITA_SENHA_CLASS_FINAL,"
    " P.UTILIZA_ETIQUETAS_SIMULTANEAS, P.IMPRIMIR_P1_TRASEIRO, P.IMPRIMIR_P1_DIANTEIRO, P.IMPRIMIR_P1_PONTA_AGULHA,"
    " P.IMPRIMIR_P2_TRASEIRO, P.IMPRIMIR_P2_DIANTEIRO, P.IMPRIMIR_P2_PONTA_AGULHA, P.INFORMA_GENERO_PRIMEIRO_PONTO,"
    " P.UTILIZA_APONTAMENTO_OCORRENCIA FROM VANTO_PEC.PARAMETROS P"
    " LEFT JOIN VANTO_VEN.LAYOUT_EXP L ON L.ID_LAYOUT_EXP = P.LAYOUT_ETIQUETA_CLASSIFICACAO"
    " WHERE P.CODIGO_EMPRESA = :EMPRESA");

// Lists the day's classified carcasses of the company, with the newest slaughter sequence first
// and the time as HH24:MI:SS. Weight comes back as peso1 + peso2, but abreClassificadas shows only
// four columns and leaves the weight out.
const QString kClassificadas = QStringLiteral(
    "select r.sequencia_abate , to_char(r.data_classificacao,'HH24:MI:SS') hora_classificacao ,"
    " (cp.peso1 + cp.peso2) peso , r.usuario_classificacao , l.numero_lote from vanto_pec.registro_abate r"
    " ,vanto_pec.lote_abate l ,vanto_pec.ordem_compra_gado o ,vanto_pec.carcaca_pesagem cp"
    " where r.id_lote_abate = l.id_lote_abate and l.id_ordem_compra_gado = o.id_ordem_compra_gado"
    " and r.data_abate = :data_abate and o.codigo_empresa = :codigo_empresa"
    " and r.id_carcaca_pesagem = cp.id_carcaca_pesagem and r.classificado = 1 order by r.sequencia_abate desc");
} // namespace

// Runs registraDestino during unit initialization, so the destination exists before any message is
// sent to it.
PISTAGEM_UNIT_INIT(50, &registraDestino);

using namespace kit;

// Builds a weighing-kind station screen; constroi creates every widget and connection before
// formCreate or FormShow run.
TF_ClassificacaoFinalPesagem::TF_ClassificacaoFinalPesagem(QWidget* owner)
    : TelaEstacao(owner, kEstacaoPesagem, QStringLiteral("Classificação Final"))
{
    constroi();
}

TF_ClassificacaoFinalPesagem::~TF_ClassificacaoFinalPesagem() = default;

// Every query and save on this screen goes through the shell's main connection.
db::Connection& TF_ClassificacaoFinalPesagem::conexao() const
{
    return shell::mainConnection();
}

// A new GravacaoPesagem is built on each call from the current slaughter date, company and station
// name, so a date change reaches the next save or look-up without any other step.
GravacaoPesagem TF_ClassificacaoFinalPesagem::gravacao() const
{
    return GravacaoPesagem(conexao(), dataAbate(), v_DEFAULT_COMPANY, common::NomeEstacao());
}

// Creates the widgets, lays them out and wires signals; campoCracha_ needs mensagens_ and the
// badge widgets, so both are built after the widgets exist.
void TF_ClassificacaoFinalPesagem::constroi()
{
    leitores->ComPort->setObjectName(QStringLiteral("ComPortLeitor"));
    leitores->ComDataPacket->setObjectName(QStringLiteral("DataPacketLeitor"));
    // The scale's reader ends each badge with CR LF.
    leitores->fimPacote = QStringLiteral("\r\n");
    leitores->ComLed2->hide();
    // The tooltip starts as disabled; AtivaLeitor sets it from whether the port really opened.
    leitores->ComLed1->setToolTip(QStringLiteral("Leitor Desativado"));

    B_Grava = addToolButton(
        QStringLiteral("B_Grava"), QStringLiteral("<F9> &Grava e Imprime"), QStringLiteral("Grava e Imprime"));
    B_Porta = addToolButton(
        QStringLiteral("B_Porta"), QStringLiteral("Configurar"), QStringLiteral("Configurar Leitor Serial"));
    btnUltimaEtiqueta = addToolButton(QStringLiteral("btnUltimaEtiqueta"), QStringLiteral("Última &Etiqueta"),
        QStringLiteral("Reimprimir a última etiqueta"));
    btnSegundaVia = addToolButton(
        QStringLiteral("btnSegundaVia"), QStringLiteral("Segunda &Via"), QStringLiteral("Segunda via de etiqueta"));

    QWidget* p = painelCampos();
    EditCracha = grande(nomeado(new QLineEdit, "EditCracha"), 35);
    caixaMaiuscula(EditCracha);
    CheckBoxManual = nomeado(new QCheckBox(QStringLiteral("<F2> Manual")), "CheckBoxManual");
    lblLoteSequencia = grande(nomeado(new QLabel, "lblLoteSequencia"), 14);
    lblLoteNumero = grande(nomeado(new QLabel, "lblLoteNumero"), 14);
    lblSequenciaAbate = grande(nomeado(new QLabel, "lblSequenciaAbate"), 14);
    Gauge1 = nomeado(new QProgressBar, "Gauge1");
    Gauge1->setValue(0);
    lblEtiquetas = nomeado(new QLabel(QStringLiteral("Gerando Etiquetas")), "lblEtiquetas");
    cxDateEditDataAbate = nomeado(new QDateEdit, "cxDateEditDataAbate");
    cxDateEditDataAbate->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    cxDateEditDataAbate->setEnabled(false);
    registraDataAbate(cxDateEditDataAbate);
    CheckBoxEtiqueta = nomeado(new QCheckBox(QStringLiteral("Impressão Automática/Etiqueta")), "CheckBoxEtiqueta");
    CheckBoxEtiqueta->setChecked(true);
    lblPortasImpressora = legenda(nullptr, QStringLiteral("Impressora"), "lblPortasImpressora");
    cmbPorta1 = nomeado(new QComboBox, "cmbPorta1");
    cmbPorta2 = nomeado(new QComboBox, "cmbPorta2");
    // Both printer boxes get the port list; the second starts hidden.
    for (QComboBox* c : { cmbPorta1, cmbPorta2 })
        itensPortas(c);
    cmbPorta2->hide();

    auto* gbLote = nomeado(new QGroupBox(QStringLiteral("Lote"), p), "gbLote");
    {
        auto* h = new QHBoxLayout(gbLote);
        h->addWidget(legenda(gbLote, QStringLiteral("Sequência")));
        h->addWidget(lblLoteSequencia);
        h->addWidget(legenda(gbLote, QStringLiteral("Número")));
        h->addWidget(lblLoteNumero);
        h->addStretch();
    }
    auto* gbSequencia = nomeado(new QGroupBox(QStringLiteral("Sequencial Abate"), p), "gbSequencialAbate");
    (new QHBoxLayout(gbSequencia))->addWidget(lblSequenciaAbate);

    // clang-format off
    declaraLinhas({
        { 0, nullptr, {}, QStringLiteral("Crachá Identificador"), lado(p, { EditCracha, CheckBoxManual }, false) },
        { 0, nullptr, {}, {}, lado(p, { gbLote, gbSequencia }) },
        { 0, nullptr, {}, {}, lado(p, { lblEtiquetas, Gauge1 }) },
        { 0, nullptr, {}, {}, lado(p, { legenda(nullptr, QStringLiteral("Data do Abate")), cxDateEditDataAbate,
                                        CheckBoxEtiqueta, lblPortasImpressora, cmbPorta1, cmbPorta2 }) },
    });
    // clang-format on

    pnlDireito = nomeado(new QWidget, "pnlDireito");
    pnlDireito->setFixedWidth(360);
    auto* vd = new QVBoxLayout(pnlDireito);
    vd->setContentsMargins(0, 0, 0, 0);
    pnlCarcacasClassificadas = nomeado(new QWidget(pnlDireito), "pnlCarcacasClassificadas");
    auto* vc = new QVBoxLayout(pnlCarcacasClassificadas);
    vc->setContentsMargins(0, 0, 0, 0);
    vc->addWidget(legenda(pnlCarcacasClassificadas, QStringLiteral("Carcaças Classificadas")));
    // Four columns, in the same order in which abreClassificadas writes the query's columns.
    grdCarcacasClassificadas = nomeado(new QTableWidget(0, 4, pnlCarcacasClassificadas), "grdCarcacasClassificadas");
    grdCarcacasClassificadas->setHorizontalHeaderLabels({ QStringLiteral("Sequência"), QStringLiteral("Lote"),
        QStringLiteral("Hora Classificação"), QStringLiteral("Usuário") });
    grdCarcacasClassificadas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdCarcacasClassificadas->setFocusPolicy(Qt::NoFocus);
    grdCarcacasClassificadas->verticalHeader()->hide();
    grdCarcacasClassificadas->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    vc->addWidget(grdCarcacasClassificadas, 1);
    // The occurrences panel shares the right panel with the classified list;
    // ConfiguraPainelDireito decides whether either is shown.
    pnlOcorrencias = new PainelOcorrencias(pnlDireito);
    vd->addWidget(pnlCarcacasClassificadas, 1);
    vd->addWidget(pnlOcorrencias, 1);
    adicionaPainelDireito(pnlDireito);

    // Created before campoCracha_, which keeps a reference to it for its own messages.
    mensagens_ = new MensagemEstacao(this);
    // The connection is passed as a callback, so the badge field always asks conexao() at the
    // moment it needs one.
    campoCracha_ = new CampoCracha(
        this, EditCracha, CheckBoxManual, B_Porta, *mensagens_, [this]() -> db::Connection& { return conexao(); }, 620);

    aoClicar(B_Grava, [this] { B_GravaClick(); });
    aoClicar(btnUltimaEtiqueta, [this] { UltimaEtiqueta(); });
    aoClicar(btnSegundaVia, [this] { btnSegundaViaClick(); });
    // cmbPorta1Change: either box sets the label printer up again.
    for (QComboBox* c : { cmbPorta1, cmbPorta2 })
        connect(c, &QComboBox::currentTextChanged, this,
            [this] { ui::guarded(this, [this] { ConfiguraImpressaoEtiqueta(); }); });
    // Checks enabled again because the station may have no serial port; it reconfigures the reader
    // port, then the badge field that depends on it.
    aoClicar(B_Porta, [this] {
        if (!B_Porta->isEnabled())
            return;
        leitores->configura(leitores->ComPort);
        campoCracha_->ConfiguraCampoCracha();
    });
    // Either box copies the password parameter into the badge field before trocaManual, as
    // FormShow does, so the switch uses the current rule.
    for (QCheckBox* c : { CheckBoxManual, CheckBoxEtiqueta })
        connect(c, &QCheckBox::clicked, this, [this] {
            ui::guarded(this, [this] {
                campoCracha_->solicitaSenha = solicita_senha_class_final;
                campoCracha_->trocaManual();
            });
        });
    // A refused occurrence is shown as an error; after an occurrence is added, focus goes back to
    // the badge when it can take it.
    pnlOcorrencias->aoRecusar([this](const QString& t) { ui::Prompter::error(this, t); });
    pnlOcorrencias->aposAdicionar([this] {
        if (EditCracha->isEnabled())
            EditCracha->setFocus();
    });
    // Each printable key other than Enter is reported to the badge field. If focus leaves while a
    // USB reader is in use and manual mode is on, focus is taken back on the next event-loop turn,
    // after the current focus change ends. Returning false lets every event go on.
    EditCracha->installEventFilter(new FiltroEventos(EditCracha, [this](QObject*, QEvent* e) {
        if (e->type() == QEvent::KeyPress) {
            const auto* k = static_cast<QKeyEvent*>(e);
            if (k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter && !k->text().isEmpty())
                campoCracha_->teclaDigitada();
        } else if (e->type() == QEvent::FocusOut && campoCracha_->LeitorUsb && CheckBoxManual->isChecked()
            && isVisible())
            QTimer::singleShot(0, EditCracha, [this] { EditCracha->setFocus(); });
        return false;
    }));
    resize(900, 616);
}

// The company is read once here; vImpressaoEtq only exists from here on, which is why
// ConfiguraImpressaoEtiqueta checks for it.
void TF_ClassificacaoFinalPesagem::formCreate()
{
    TCF_Single_Form7::formCreate();
    v_DEFAULT_COMPANY = common::RetornaEmpresaAtual();
    vImpressaoEtq = std::make_unique<common::TImprimeEtqClass>();
}

// Any exception in steps 1 to 7 skips the steps after it and is shown in large text; focus on the
// badge is set either way.
void TF_ClassificacaoFinalPesagem::FormShow(QObject*)
{
    try {
        // 1. date and the day's sequence kind
        defineDataAbate(common::RetornaDataHoraServidor().date());
        // The value "E" picks one way of numbering sequences, both for the last badge here and for
        // the last printed sequence.
        vTipoSequenciaAbate = common::RetornaConfiguracao(QStringLiteral("TIPO_SEQUENCIA_ABATE"));
        // 2. parameters
        abreParametros();
        // Stored as 1 or 0; proximaCarcaca and the badge field compare it with 1.
        solicita_senha_class_final = parametros_.solicitaSenha ? 1 : 0;
        // 3. the workstation's printers
        linhaImpressora();
        // 4. the last label code
        {
            // Seeds the last-label state that UltimaEtiqueta reprints; vDataRegistro is not set
            // here.
            const auto ultimo = gravacao().ultimoCracha(texto(vTipoSequenciaAbate) == QLatin1String("E"));
            vCracha = ultimo.cracha;
            vIdRegistro = ultimo.idRegistro;
        }
        // 5. the reader
        try {
            // A null company is passed as 0; if the peripheral setup cannot be read, empty
            // settings are used so the screen still opens.
            parametroPeriferico = common::RetornaParametrizacaoPeriferico(
                int(nulo(v_DEFAULT_COMPANY) ? 0 : inteiro(v_DEFAULT_COMPANY)), common::NomeEstacao(), conexao());
        } catch (const std::exception&) {
            parametroPeriferico = {};
        }
        campoCracha_->defineParametros(parametroPeriferico);
        campoCracha_->solicitaSenha = solicita_senha_class_final;
        // A terminal without a serial port gets no configure button and no reader is opened.
        if (parametroPeriferico.TerminalSemPortaSerial != 0)
            B_Porta->setEnabled(false);
        else {
            B_Porta->setEnabled(true);
            AtivaLeitor();
        }
        campoCracha_->ConfiguraCampoCracha();
        // 6. lists, panels, labels
        abreClassificadas();
        ConfiguraPainelDireito();
        ConfiguraImpressaoEtiqueta();
        // 7. a save of this workstation whose answer to COMMIT was lost,
        // found out now
        apuraPendente();
    } catch (const std::exception& e) {
        // An Error's own message is preferred over what(), which is decoded as local 8-bit text.
        const auto* erro = dynamic_cast<const Error*>(&e);
        mensagens_->grande(erro ? erro->message() : QString::fromLocal8Bit(e.what()), 12);
    }
    if (EditCracha->isEnabled())
        EditCracha->setFocus();
}

// Reads the single parameter row of the current company into parametros_, which later drives
// passwords, occurrences, gender flag and label layout.
void TF_ClassificacaoFinalPesagem::abreParametros()
{
    db::Query q(&conexao());
    q.setSql(kParametros);
    q.param(QStringLiteral("EMPRESA")).setValue(v_DEFAULT_COMPANY);
    parametros_ = classificacaofinal::ParametrosClassificacao::de(LinhaParametros::le(q));
}

// Only the not-registered case is caught here and shown as a notice; any other failure reaches
// FormShow's handler.
void TF_ClassificacaoFinalPesagem::linhaImpressora()
{
    try {
        lblPortasImpressora->setText(QStringLiteral("Impressora"));
        const bool achou = carregaImpressorasEstacao(
            conexao(), common::NomeEstacao().toUpper(), v_DEFAULT_COMPANY, cmbPorta1, cmbPorta2, [this] {
                framework::TF_Mensagem7 m(QApplication::activeWindow());
                m.ComboBox1->setVisible(true);
                m.p_AposPesagem = true;
                m.Panel1->setText(QStringLiteral("Selecione a porta da Impressora                 "));
                porta.clear();
                mensagens_->exibe(m, false);
                return porta;
            });
        if (!achou)
            throw TEstacaoNaoEncontrada("Estação de trabalho não cadastrada.");
    } catch (const TEstacaoNaoEncontrada& e) {
        framework::TF_Mensagem7 aviso(QApplication::activeWindow());
        aviso.ComboBox1->hide();
        aviso.p_AposPesagem = true;
        aviso.Panel1->setText(QString::fromUtf8(e.what()));
        mensagens_->exibe(aviso, false);
    }
}

// Opens the reader for the company (0 when null); the tooltip then tells whether the port is open.
void TF_ClassificacaoFinalPesagem::AtivaLeitor()
{
    leitores->abre(int(nulo(v_DEFAULT_COMPANY) ? 0 : inteiro(v_DEFAULT_COMPANY)), conexao());
    leitores->ComLed1->setToolTip(
        leitores->ComPort->isOpen() ? QStringLiteral("Leitor Ativado") : QStringLiteral("Leitor Desativado"));
}

// The right panel stays visible while either the classified list or the occurrences panel is meant
// to show. With occurrences on, the panel leaves delete mode, hands its band to banda and loads
// its codes.
void TF_ClassificacaoFinalPesagem::ConfiguraPainelDireito()
{
    const bool ocorrencia = parametros_.apontamentoOcorrencia;
    pnlOcorrencias->setVisible(ocorrencia);
    pnlDireito->setVisible(pnlCarcacasClassificadas->isVisibleTo(this) || ocorrencia);
    if (ocorrencia) {
        pnlOcorrencias->ativaDesativaModoExclusao(false);
        banda = pnlOcorrencias->banda();
        pnlOcorrencias->carregaCodigos(conexao());
    }
}

// Rebuilds the grid from scratch each time, so a failed or uncertain save can call it to show what
// the server holds.
void TF_ClassificacaoFinalPesagem::abreClassificadas()
{
    db::Query q(&conexao());
    q.setSql(kClassificadas);
    q.param(QStringLiteral("data_abate")).setValue(dataAbate());
    q.param(QStringLiteral("codigo_empresa")).setValue(v_DEFAULT_COMPANY);
    q.open();
    grdCarcacasClassificadas->setRowCount(0);
    for (q.first(); !q.eof(); q.next()) {
        const int r = grdCarcacasClassificadas->rowCount();
        grdCarcacasClassificadas->insertRow(r);
        int c = 0;
        for (const char* col : { "SEQUENCIA_ABATE", "NUMERO_LOTE", "HORA_CLASSIFICACAO", "USUARIO_CLASSIFICACAO" })
            grdCarcacasClassificadas->setItem(r, c++, new QTableWidgetItem(texto(q.value(QString::fromLatin1(col)))));
    }
}

// Drops the loaded carcass and its labels, so a later save can never use a record from an earlier
// badge.
void TF_ClassificacaoFinalPesagem::limpaRegistro()
{
    registro_.reset();
    lblLoteSequencia->clear();
    lblLoteNumero->clear();
    lblSequenciaAbate->clear();
}

// Always clears first; when the badge finds no record it returns false with the labels blank.
bool TF_ClassificacaoFinalPesagem::abreRegistro(const QString& cracha)
{
    limpaRegistro();
    registro_ = gravacao().registro(cracha);
    if (!registro_)
        return false;
    lblLoteSequencia->setText(texto(registro_->valor("SEQUENCIA")));
    lblLoteNumero->setText(texto(registro_->valor("NUMERO_LOTE")));
    lblSequenciaAbate->setText(texto(registro_->valor("SEQUENCIA_ABATE")));
    return true;
}

void TF_ClassificacaoFinalPesagem::naoEncontrado()
{
    mensagens_->aviso(kJaLido);
    if (EditCracha->isEnabled())
        EditCracha->setFocus();
}

// Uses the same "E" rule as the last-badge look-up in FormShow.
qint64 TF_ClassificacaoFinalPesagem::RetornaUltimaSequenciaImpressa()
{
    return gravacao().ultimaSequenciaImpressa(texto(vTipoSequenciaAbate) == QLatin1String("E"));
}

// perguntaSequencia returns a question only when x and the last printed sequence need a
// confirmation; without one the read goes on. The notice hides OK, so it is answered by its other
// buttons, inside a BoxOpen scope that ends before focus returns.
bool TF_ClassificacaoFinalPesagem::ValidaSequenciaImpressa(qint64 x)
{
    const auto pergunta = perguntaSequencia(x, RetornaUltimaSequenciaImpressa());
    if (!pergunta)
        return true;
    framework::TF_Aviso aviso(QApplication::activeWindow());
    aviso.lblAviso->setText(*pergunta);
    aviso.btnOk->hide();
    {
        BoxOpen aberta(this);
        ui::Prompter::exec(aviso);
    }
    if (EditCracha->isEnabled())
        EditCracha->setFocus();
    // Only Yes goes on: Esc or closing the notice is no answer to go on.
    return aviso.resposta == 6;
}

void TF_ClassificacaoFinalPesagem::leCracha(const QString& cracha)
{
    // An earlier save whose answer to COMMIT was lost is found out before
    // this read records anything (and before a badge it classified is
    // refused as read): its own carcass, found made, is done with; another
    // badge stays in the field for F9.
    desfechoIncerto.outroRegistro();
    switch (apuraAntes(cracha)) {
    case Anterior::Feita:
        limpaRegistro();
        proximaCarcaca();
        return;
    case Anterior::Deixa:
        // the carcass loaded before is not this read's
        limpaRegistro();
        if (EditCracha->isEnabled())
            EditCracha->setFocus();
        return;
    case Anterior::Segue:
        break;
    }
    // A badge with no record is warned about and the read stops.
    if (!abreRegistro(cracha)) {
        naoEncontrado();
        return;
    }
    // A refused sequence clears both the record and the field, so the next read starts clean.
    if (!ValidaSequenciaImpressa(inteiro(registro_->valor("SEQUENCIA_ABATE")))) {
        limpaRegistro();
        EditCracha->clear();
        return;
    }
    // With automatic printing checked, a good read saves and prints at once.
    if (CheckBoxEtiqueta->isChecked())
        B_GravaClick();
}

void TF_ClassificacaoFinalPesagem::leituraCodigoBarras(const QString& pacote)
{
    const QString t = pacote.trimmed();
    // Only while the badge field waits for it.
    if (t.isEmpty() || !EditCracha->hasFocus())
        return;
    // The field gets the packet so B_GravaClick, which reads the field, sees the same badge.
    EditCracha->setText(t);
    leCracha(t);
}

// Reader text is run as a command; the "X" fills position 1, which ProcessaComando skips. For
// example, "altu" becomes "XALTU", and em(2,4) gives "ALTU".
void TF_ClassificacaoFinalPesagem::leitura(const QString& texto)
{
    ProcessaComando(QStringLiteral("X") + texto);
}

// Every early exit throws Abort so callers stop. The earlier uncertain save is settled first, with
// the loaded record's badge when there is one and the field text otherwise. Then the record is
// loaded if needed, saved, and printed on success.
void TF_ClassificacaoFinalPesagem::B_GravaClick()
{
    const QString cracha = EditCracha->text().trimmed();
    switch (apuraAntes(registro_ ? texto(registro_->valor("CRACHA")) : cracha)) {
    case Anterior::Feita:
        limpaRegistro();
        proximaCarcaca();
        throw Abort();
    case Anterior::Deixa:
        if (EditCracha->isEnabled())
            EditCracha->setFocus();
        throw Abort();
    case Anterior::Segue:
        break;
    }
    if (!registro_ && !abreRegistro(cracha)) {
        naoEncontrado();
        throw Abort();
    }
    const QVariant id = registro_->valor("ID_REGISTRO_ABATE");
    // The label code is badge, slash, slaughter sequence (badge B with sequence 57 gives "B/57");
    // the band is the badge's 13th character, or empty when the badge is shorter.
    const Conclusao conclusao { id, cracha + QLatin1Char('/') + texto(registro_->valor("SEQUENCIA_ABATE")),
        cracha.mid(12, 1), cracha, dataAbate() };
    const GravacaoPesagem g = gravacao();
    ResultadoGravacao r;
    // A save whose answer to COMMIT was lost is asked of the server: found
    // made its labels are printed now; unknown, it is kept with its
    // labels to print, for the next look-up.
    kit::Pendencia pendente;
    pendente.descricao = QStringLiteral("da carcaça de crachá %1").arg(cracha);
    // Only the values in dados survive for a later look-up; the slaughter date is found again by
    // concluiPendente.
    pendente.dados = conclusao.dados();
    try {
        // The gender flag is on only when the parameter is exactly 1; occurrences are sent only
        // while their panel is visible.
        r = g.grava(id, parametros_.informaGeneroPrimeiroPonto == 1,
            pnlOcorrencias->isVisible() ? pnlOcorrencias->ocorrencias() : QVector<PainelOcorrencias::Ocorrencia> {},
            &desfechoIncerto, pendente);
    } catch (...) {
        // A failed save reloads the list so the grid shows what the server kept, then the error
        // goes on to the caller.
        abreClassificadas();
        throw;
    }
    if (r.situacao == ResultadoGravacao::Situacao::Incerto) {
        // nothing known recorded for this carcass: it stays read
        abreClassificadas();
        mensagens_->grande(r.aviso, 12);
        if (EditCracha->isEnabled())
            EditCracha->setFocus();
        throw Abort();
    }
    // Gravado and other results clear occurrences, reload the list and drop the record; SemPesagem
    // keeps both so the same carcass can be saved once weighed.
    if (r.situacao != ResultadoGravacao::Situacao::SemPesagem) {
        pnlOcorrencias->limpa();
        abreClassificadas();
        limpaRegistro();
    }
    if (r.situacao != ResultadoGravacao::Situacao::Gravado) {
        // Without a weighing the record stays in edit: the weighing may come.
        mensagens_->aviso(r.aviso);
        if (EditCracha->isEnabled())
            EditCracha->setFocus();
        throw Abort();
    }
    avisaApurado(r.apurado);
    // The record is saved: a print that fails reaches the error display and
    // leaves it unprinted for the sequence advice; the station is ready for
    // the next carcass either way.
    try {
        // A print that fails still moves the screen to the next carcass before the error is
        // rethrown.
        conclui(g, conclusao);
    } catch (...) {
        proximaCarcaca();
        throw;
    }
    proximaCarcaca();
}

// The id is stored as text, and the date is left out; de parses the id back.
QVariantMap TF_ClassificacaoFinalPesagem::Conclusao::dados() const
{
    return { { QStringLiteral("id"), texto(id) }, { QStringLiteral("codigo"), codigo },
        { QStringLiteral("banda"), banda }, { QStringLiteral("cracha"), cracha } };
}

// Rebuilds a Conclusao from stored values; an id that is not numeric becomes 0, and dataAbate is
// left empty for the caller to fill. For example, {"id":"1234","cracha":"B"} gives id 1234 with
// badge B.
TF_ClassificacaoFinalPesagem::Conclusao TF_ClassificacaoFinalPesagem::Conclusao::de(const QVariantMap& d)
{
    return { d.value(QStringLiteral("id")).toString().toLongLong(), d.value(QStringLiteral("codigo")).toString(),
        d.value(QStringLiteral("banda")).toString(), d.value(QStringLiteral("cracha")).toString(), {} };
}

// With nothing pending, or a pending save found not recorded, the read goes on. Otherwise the list
// is reloaded. The pending save is this read's own when it is on screen or its badge matches the
// one given. Own and made gives Feita; every other case gives Deixa, so reading badge B while
// badge A's save was found made leaves B in the field.
TF_ClassificacaoFinalPesagem::Anterior TF_ClassificacaoFinalPesagem::apuraAntes(const QString& cracha)
{
    const std::optional<Apuracao> a = apuraPendente();
    if (!a || a->desfecho == Apuracao::NaoGravado)
        return Anterior::Segue;
    // nothing of the carcass on screen is recorded this time
    abreClassificadas();
    const bool propria = a->naTela || (!cracha.isEmpty() && cracha == Conclusao::de(a->pendencia.dados).cracha);
    return propria && a->feita() ? Anterior::Feita : Anterior::Deixa;
}

// The look-up's message is shown in large text.
void TF_ClassificacaoFinalPesagem::mostraPendente(const Apuracao& a)
{
    mensagens_->grande(a.mensagem, 12);
}

void TF_ClassificacaoFinalPesagem::concluiPendente(const Apuracao& a)
{
    // the labels of the carcass found saved, whichever the screen shows, on
    // its record's own slaughter date (found on another day, perhaps); a
    // print that fails is told, and leaves it unprinted
    try {
        Conclusao c = Conclusao::de(a.pendencia.dados);
        c.dataAbate = classificacaofinal::dataDaCarcacaGravada(conexao(), c.id, c.cracha);
        conclui(gravacao(), c);
    } catch (const Abort&) {
    } catch (const std::exception& e) {
        const auto* erro = dynamic_cast<const Error*>(&e);
        mensagens_->grande(erro ? erro->message() : QString::fromLocal8Bit(e.what()), 12);
    }
}

// The last-label state is set before the layout check, so a refused layout still leaves this
// carcass as the one UltimaEtiqueta reprints. The record is marked printed only when at least one
// label was produced.
void TF_ClassificacaoFinalPesagem::conclui(const GravacaoPesagem& g, const Conclusao& c)
{
    vCracha = c.codigo;
    vBanda = c.banda;
    vIdRegistro = c.id;
    vDataRegistro = c.dataAbate;
    ValidaLayoutEtiqueta();
    vImpressaoEtq->IdRegistroAbate = c.id;
    // Kept for the length of the print, so the labels use this carcass's slaughter date.
    const classificacaofinal::DiaDaImpressao dia(*vImpressaoEtq, c.dataAbate);
    if (vImpressaoEtq->imprimirEtiquetas(Gauge1, lblEtiquetas, vCracha, common::ViaEtiqueta::Nova, QString(), vBanda)
        > 0)
        g.marcaImpresso(c.id);
}

// When a password is required, manual mode is turned off after each carcass; otherwise it stays as
// the operator left it.
void TF_ClassificacaoFinalPesagem::proximaCarcaca()
{
    if (CheckBoxManual->isChecked() && solicita_senha_class_final == 1) {
        CheckBoxManual->setChecked(false);
        campoCracha_->trocaManual();
    }
    EditCracha->clear();
    if (EditCracha->isEnabled())
        EditCracha->setFocus();
}

// em is 1-based and position 1 is the prefix, so "XF9" gives em(2,2) = "F9". Only the first
// matching shortcut runs, and each checks that its target is enabled.
void TF_ClassificacaoFinalPesagem::ProcessaComando(QString c)
{
    c = c.toUpper();
    const auto em = [&c](int de, int n) { return c.mid(de - 1, n); };
    const auto clica = [](QToolButton* b) {
        if (b->isEnabled())
            b->click();
    };
    if (em(2, 4) == QLatin1String("ALTS"))
        B_Sair->click();
    else if (em(2, 4) == QLatin1String("ALTC"))
        clica(B_Porta);
    else if (em(2, 4) == QLatin1String("ALTU"))
        clica(btnUltimaEtiqueta);
    else if (em(2, 4) == QLatin1String("ALTV"))
        clica(btnSegundaVia);
    else if (em(2, 2) == QLatin1String("F2") && CheckBoxManual->isEnabled())
        campoCracha_->alternaManual();
    else if (em(2, 2) == QLatin1String("F4") && CheckBoxEtiqueta->isEnabled()) {
        CheckBoxEtiqueta->setChecked(!CheckBoxEtiqueta->isChecked());
        campoCracha_->trocaManual();
    } else if (em(2, 2) == QLatin1String("F9") && B_Grava->isEnabled())
        B_GravaClick();

    // The occurrences panel sees every command, even one matched above. An unknown code is warned
    // about, any command it took refreshes the band, and F3 focuses the badge only when the panel
    // took nothing.
    const auto ocorrencia = pnlOcorrencias->comando(c);
    if (ocorrencia == PainelOcorrencias::Comando::CodigoDesconhecido)
        ui::Prompter::warning(this, QStringLiteral("Atenção! Código Ocorrência não localizado. Por vafor verifique."));
    if (ocorrencia != PainelOcorrencias::Comando::Nenhum)
        banda = pnlOcorrencias->banda();
    else if (em(2, 2) == QLatin1String("F3") && EditCracha->isVisible() && EditCracha->isEnabled())
        EditCracha->setFocus();
    // The reader buffer is emptied after each command, so its text is not read again.
    limpaBufferLeitor();
}

void TF_ClassificacaoFinalPesagem::ativaAtalho(int estado)
{
    // F9: the save button; F2 is a key down of its own (below).
    if (estado == vkDaTecla(9))
        B_Grava->click();
}

// Enter on the badge with an empty reader buffer is a typed read. The key is consumed, the USB
// timer stopped, and enterLe decides whether to read. The read runs guarded, and its text is then
// selected so the next read replaces it.
void TF_ClassificacaoFinalPesagem::FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift)
{
    const bool noCracha = QApplication::focusWidget() == EditCracha;
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && noCracha && bufferLeitor().isEmpty()) {
        key = 0;
        campoCracha_->TimerLeitorUSB->stop();
        if (!campoCracha_->enterLe())
            return;
        ui::guarded(this, [this] { leCracha(EditCracha->text().trimmed()); });
        // The next read replaces this one.
        if (EditCracha->isEnabled()) {
            EditCracha->setFocus();
            EditCracha->selectAll();
        }
        return;
    }
    // Pastes into the badge field that the badge logic refuses are swallowed.
    if (noCracha && campoCracha_->bloqueiaColagem(key, shift)) {
        key = 0;
        return;
    }
    // F2 without Ctrl or Alt is always consumed, but toggles manual mode only while its box is
    // visible.
    if (key == Qt::Key_F2 && !(shift & (Qt::ControlModifier | Qt::AltModifier))) {
        key = 0;
        if (CheckBoxManual->isVisible()) {
            CheckBoxManual->setChecked(!CheckBoxManual->isChecked());
            ui::guarded(this, [this] { campoCracha_->trocaManual(); });
        }
        return;
    }
    TelaEstacao::FormKeyDown(sender, key, shift);
}

void TF_ClassificacaoFinalPesagem::novaData(const QDate& data)
{
    // Only the date changes; gravacao() and the next queries pick it up when called.
    defineDataAbate(data);
}

// Does nothing until formCreate has built the print object; it otherwise rebuilds the print setup
// from the parameters, date and both selected ports.
void TF_ClassificacaoFinalPesagem::ConfiguraImpressaoEtiqueta()
{
    if (!vImpressaoEtq)
        return;
    classificacaofinal::ConfiguraImpressaoEtiqueta(
        *vImpressaoEtq, parametros_, dataAbate(), cmbPorta1->currentText(), cmbPorta2->currentText(), false);
}

// A missing layout and a layout that is not active both warn and throw Abort, so no label is
// printed.
void TF_ClassificacaoFinalPesagem::ValidaLayoutEtiqueta()
{
    const QVariant layout = parametros_.layoutEtiqueta;
    if (nulo(layout)) {
        ui::Prompter::warning(this,
            QStringLiteral("É necessário informar o layout e quantidade de etiquetas\r a ser impressa no programa "
                           "\"Parâmetros Compra de Gado\" !"));
        throw Abort();
    }
    // A layout id that names no layout cannot print either.
    const QVariant ativo = parametros_.layoutAtivo;
    // The flag comes from a left join: null when the id names no layout, 0 when inactive; only a
    // non-null, non-zero value passes.
    if (!nulo(ativo) && numero(ativo) != 0)
        return;
    ui::Prompter::warning(this,
        QStringLiteral("O Layout (") + texto(layout)
            + QStringLiteral(") parametrizado nos Parâmetros de Compra Gado, encontrasse \"Inativo\", alterar o "
                             "Layout no cadastro de Parâmetros de Compra Gado!"));
    throw Abort();
}

// With simultaneous printing the operator picks one of the two configured ports, and cancelling
// prints nothing. Otherwise the port stays empty and the last label is printed again as
// ViaEtiqueta::Ultima. Nothing is marked printed.
void TF_ClassificacaoFinalPesagem::UltimaEtiqueta()
{
    QString portaEscolhida;
    if (vImpressaoEtq->ImpressaoSimultanea) {
        classificacaofinal::TF_ClassificacaoFinalPortasImpressoras escolha(this);
        escolha.pnlPortas->portas({ vImpressaoEtq->Config.value(0).Porta, vImpressaoEtq->Config.value(1).Porta });
        int r = 0;
        {
            BoxOpen aberta(this);
            r = ui::Prompter::exec(escolha);
        }
        if (r != QDialog::Accepted)
            return;
        portaEscolhida = escolha.pnlPortas->porta();
    }
    ValidaLayoutEtiqueta();
    vImpressaoEtq->IdRegistroAbate = vIdRegistro;
    const classificacaofinal::DiaDaImpressao dia(*vImpressaoEtq, vDataRegistro);
    vImpressaoEtq->imprimirEtiquetas(
        Gauge1, lblEtiquetas, vCracha, common::ViaEtiqueta::Ultima, portaEscolhida, vBanda);
}

void TF_ClassificacaoFinalPesagem::btnSegundaViaClick()
{
    // The print setup is rebuilt before the dialog opens, so the copy uses the current ports and
    // date.
    ConfiguraImpressaoEtiqueta();
    classificacaofinal::TF_ClassificacaoFinalSegundaVia dialogo(this);
    dialogo.Form = QStringLiteral("F_ClassificacaoFinalPesagem");
    // Badges are read whole here: their first characters are no sequence.
    dialogo.modoCracha = true;
    // Passed as a callback, so the dialog gets the screen's date at the time it asks.
    dialogo.dataAbate = [this] { return dataAbate(); };
    // The band the dialog passes is not used: a second copy here is "AB".
    dialogo.SegundaVia = [this](const QString& cracha, const QString& p, const QString&, const QVariant& id) {
        SegundaVia(cracha, p, id);
    };
    if (vImpressaoEtq->ImpressaoSimultanea)
        dialogo.mostraPortas({ vImpressaoEtq->Config.value(0).Porta, vImpressaoEtq->Config.value(1).Porta });
    BoxOpen aberta(this);
    ui::Prompter::exec(dialogo);
}

// Prints one second copy of the badge on the port the dialog passed, with band "AB" and the given
// record id, on no fixed print date.
void TF_ClassificacaoFinalPesagem::SegundaVia(
    const QString& pCodigo_Barra, const QString& pPorta, const QVariant& idRegistro)
{
    ValidaLayoutEtiqueta();
    // From now on every print is registered, until the next configuration.
    vImpressaoEtq->ExecRegistraImpressao = true;
    vImpressaoEtq->IdRegistroAbate = idRegistro;
    vImpressaoEtq->imprimirEtiquetas(
        Gauge1, lblEtiquetas, pCodigo_Barra, common::ViaEtiqueta::SegundaVia, pPorta, QStringLiteral("AB"));
}

// The USB timer is stopped before the base close, so it cannot fire on a closing screen.
void TF_ClassificacaoFinalPesagem::closeEvent(QCloseEvent* event)
{
    campoCracha_->TimerLeitorUSB->stop();
    TelaEstacao::closeEvent(event);
}

} // namespace pistagem::stations::classificacaopesagem
