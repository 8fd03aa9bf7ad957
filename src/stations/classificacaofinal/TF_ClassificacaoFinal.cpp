/*
 * Builds and drives the final classification screen. It lays out the badge, lot and classification
 * rows with their hidden pickers, wires the buttons, timers, printer ports and badge field, and on
 * show loads the company's parameters, printers, last badge and last classification. Saving, label
 * printing, automatic quality and the traceability send after a save go through the
 * ServicosClassificacaoFinal hooks that servicosPadrao fills, and each hook is checked before it
 * is called. The label helper in etiquetas_ is created on first use and dropped on close. While a
 * save runs, gravando_ is set, and the reader packets held in leiturasPendentes_ are replayed only
 * after it ends.
 */
#include "stations/classificacaofinal/TF_ClassificacaoFinal.h"

#include "common/TImprimeEtqClass.h"
#include "common/U_Rotinas7.h"
#include "common/U_VANTO7.h"
#include "framework/TF_Mensagem7.h"
#include "platform/base/Error.h"
#include "platform/db/Query.h"
#include "platform/serial/DataPacket.h"
#include "platform/serial/SerialLamp.h"
#include "platform/serial/SerialPort.h"
#include "platform/ui/ExceptionDisplay.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/SoundPlayer.h"
#include "shell/Startup.h"
#include "shell/TGlobal_Library.h"
#include "stations/classificacaofinal/EnderecamentoClassificacao.h"
#include "stations/classificacaofinal/EtiquetasClassificacaoFinal.h"
#include "stations/classificacaofinal/GravacaoClassificacaoFinal.h"
#include "stations/classificacaofinal/ServicoClassificacao.h"
#include "stations/classificacaofinal/SqlClassificacaoFinal.h"
#include "stations/kit/CaixaPesquisa.h"
#include "stations/kit/CampoCracha.h"
#include "stations/kit/ConsultasEstacao.h"
#include "stations/kit/FiltroEventos.h"
#include "stations/kit/ImpressorasEstacao.h"
#include "stations/kit/LeitoresEstacao.h"
#include "stations/kit/MensagemEstacao.h"
#include "stations/kit/Nulavel.h"
#include "stations/kit/PainelOcorrencias.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

namespace pistagem::stations::classificacaofinal {

PISTAGEM_FORM_ENTRY(ClassificacaoFinal)

namespace {
void registraDestino()
{
    framework::RegistraDestinoMensagem7(framework::DestinoMensagem7::ClassificacaoFinal, F_ClassificacaoFinal);
}
} // namespace

PISTAGEM_UNIT_INIT(50, &registraDestino);

using namespace kit;

// Points each hook at the form's own member. atualizaListas is not set here, so FormShow skips it.
ServicosClassificacaoFinal TF_ClassificacaoFinal::servicosPadrao()
{
    ServicosClassificacaoFinal s;
    s.grava = [](TF_ClassificacaoFinal& f) { f.grava(); };
    s.atualizaQualidadeAutomatica = [](TF_ClassificacaoFinal& f) { f.AtualizaQualidadeAutomatica(); };
    s.enviaServico = [](TF_ClassificacaoFinal& f, const QString& banda, const QVariant& id, const QVariant& lote) {
        // The send runs only when FormShow found the integration entry. Each failure text the
        // service returns is shown in turn in a large message of font 12, and none of them stops
        // the save.
        if (!f.integracaoConfigurada)
            return;
        // A fresh service object is built for each send from the current connection, parameters,
        // company and DIF flag, so values reloaded by FormShow are used.
        for (const QString& falha :
            ServicoClassificacao(f.conexao(), f.parametros_, f.v_DEFAULT_COMPANY, f.FVerificaTerminalDIF)
                .enviaAposGravar(banda, id, lote))
            f.ExibeMensagemGrande(falha, 12);
    };
    s.configuraImpressaoEtiqueta = [](TF_ClassificacaoFinal& f) { f.ConfiguraImpressaoEtiqueta(); };
    s.validaLayoutEtiqueta = [](TF_ClassificacaoFinal& f) { return f.etiquetas().validaLayout(); };
    s.imprimeEtiquetas
        = [](TF_ClassificacaoFinal& f, const QString& cracha, const QString& banda, const QVariant& idRegistro,
              const QDate& dataAbate) { return f.etiquetas().imprimeAposGravar(cracha, banda, idRegistro, dataAbate); };
    // Dispatches on the same names the toolbar buttons pass; an unknown name does nothing.
    s.etiqueta = [](TF_ClassificacaoFinal& f, const QString& qual) {
        EtiquetasClassificacaoFinal& e = f.etiquetas();
        if (qual == QLatin1String("UltimaEtiqueta"))
            e.ultimaEtiqueta(f.vCracha, f.vBanda);
        else if (qual == QLatin1String("SegundaVia"))
            e.segundaVia();
        else if (qual == QLatin1String("CarregarGRF"))
            e.carregaGrf();
        else if (qual == QLatin1String("EtiquetaBranco")) {
            // Blank labels go to every port box that has a selection, including the hidden second
            // box; a box at index -1 is skipped. The first port's text is also passed on its own.
            QStringList portas;
            for (QComboBox* c : { f.cmbPorta1, f.cmbPorta2 })
                if (c->currentIndex() >= 0)
                    portas << c->currentText();
            e.etiquetaBranco(portas, f.cmbPorta1->currentText());
        }
    };
    return s;
}

// Creates and configures the label helper on first use, so a label action works even before
// FormShow has configured labels.
EtiquetasClassificacaoFinal& TF_ClassificacaoFinal::etiquetas()
{
    if (!etiquetas_)
        ConfiguraImpressaoEtiqueta();
    return *etiquetas_;
}

// Builds the helper only once, wiring it to the progress bar, the 'generating' label and the
// large-message display. Every call then reconfigures it with the current slaughter date and both
// port texts.
void TF_ClassificacaoFinal::ConfiguraImpressaoEtiqueta()
{
    if (!etiquetas_)
        etiquetas_ = std::make_unique<EtiquetasClassificacaoFinal>(parametros_, v_DEFAULT_COMPANY,
            TelaEtiquetas { this, pbEtiquetas, lblGerandoEtiquetas,
                [this](const QString& t, int fonte) { ExibeMensagemGrande(t, fonte); } });
    etiquetas_->configura(dataAbate(), cmbPorta1->currentText(), cmbPorta2->currentText());
}

// Sets the quality picker (DBLookupComboBox3) to the automatic quality of the loaded record. A
// warning from the service means the grading service is not set up: the warning is shown and the
// picker is left as it is.
void TF_ClassificacaoFinal::AtualizaQualidadeAutomatica()
{
    try {
        const auto q = ServicoClassificacao(conexao(), parametros_, v_DEFAULT_COMPANY, FVerificaTerminalDIF)
                           .qualidadeAutomatica(vBanda, cds_Registro.campos, EditCracha->text().trimmed(), dataAbate());
        if (!q.aviso.isEmpty()) {
            ExibeMensagemGrande(q.aviso, 12);
            return;
        }
        using T = ServicoClassificacao::Qualidade::Tipo;
        // For a key, a missing entry is an error only when the service supplied a text for it. For
        // a classification, any miss raises naoLocalizada, even if it is empty.
        if (q.tipo == T::Chave && !DBLookupComboBox3->setChave(q.valor) && !q.naoLocalizada.isEmpty())
            throw Error(q.naoLocalizada);
        if (q.tipo == T::Classificacao && !DBLookupComboBox3->localiza(QStringLiteral("ID_CLASSIFICACAO"), q.valor))
            throw Error(q.naoLocalizada);
    } catch (const Abort&) {
        // An Abort raised inside passes on as it is, so it is not displayed a second time.
        throw;
    } catch (const std::exception& e) {
        // Any other failure is shown, the picker is emptied so no stale quality stays selected,
        // and Abort is raised so the caller stops the load.
        const auto* erro = dynamic_cast<const Error*>(&e);
        ExibeMensagemGrande(erro ? erro->message() : QString::fromLocal8Bit(e.what()), 12);
        DBLookupComboBox3->esvazia();
        throw Abort();
    }
}

TF_ClassificacaoFinal::TF_ClassificacaoFinal(QWidget* owner, ServicosClassificacaoFinal servicos)
    : TelaEstacao(owner, kEstacaoClassificacaoFinal, QStringLiteral("Classificação Final"))
    , servicos_(std::move(servicos))
{
    // Runs constroi first, so the widgets exist before constroiListas and ligaListas run.
    constroi();
    constroiListas();
    ligaListas();
}

TF_ClassificacaoFinal::~TF_ClassificacaoFinal() = default;

db::Connection& TF_ClassificacaoFinal::conexao() const
{
    // Every query of the form uses the shell's main connection.
    return shell::mainConnection();
}

void TF_ClassificacaoFinal::constroi()
{
    // The reader of this station keeps the names its settings use.
    leitores->ComPort->setObjectName(QStringLiteral("ComPortLeitor"));
    leitores->ComDataPacket->setObjectName(QStringLiteral("DataPacketLeitor"));

    B_Grava = addToolButton(
        QStringLiteral("B_Grava"), QStringLiteral("<F9> &Grava e Imprime"), QStringLiteral("Grava e Imprime"));
    B_Porta = addToolButton(
        QStringLiteral("B_Porta"), QStringLiteral("&Configurar"), QStringLiteral("Configurar Leitor Serial"));
    btnUltimaEtiqueta = addToolButton(QStringLiteral("btnUltimaEtiqueta"), QStringLiteral("&Última Etiqueta"),
        QStringLiteral("Reimprimir a última etiqueta"));
    btnEtiquetaBranco = addToolButton(QStringLiteral("btnEtiquetaBranco"), QStringLiteral("Etiqueta em &Branco"),
        QStringLiteral("Imprimir etiqueta em branco"));
    btnSegundaVia = addToolButton(
        QStringLiteral("btnSegundaVia"), QStringLiteral("Segunda &Via"), QStringLiteral("Segunda via de etiqueta"));
    bEstorno = addToolButton(QStringLiteral("bEstorno"), QStringLiteral("Estornar"),
        QStringLiteral("Estornar a última classificação realizada!"));
    btnCarregarGRF = addToolButton(QStringLiteral("btnCarregarGRF"), QStringLiteral("Carregar GRF"),
        QStringLiteral("Enviar as imagens da etiqueta à impressora"));
    // Tags are numbered in the order listed, and null entries are skipped, so a missing button
    // shifts every later tag down by one.
    int tag = 0;
    for (QWidget* w : std::initializer_list<QWidget*> { B_Sair, B_Grava, B_Porta, leitores->ComLed1, btnUltimaEtiqueta,
             btnEtiquetaBranco, btnSegundaVia, bEstorno, btnCarregarGRF })
        if (w)
            w->setProperty("Tag", tag++);
    // Only the first reader LED is used on this station.
    leitores->ComLed2->hide();

    QWidget* p = painelCampos();
    cxDateEditDataAbate = nomeado(new QDateEdit(p), "cxDateEditDataAbate");
    cxDateEditDataAbate->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    // The date cannot be typed; FormShow sets it from the server's date.
    cxDateEditDataAbate->setEnabled(false);
    registraDataAbate(cxDateEditDataAbate);
    CheckBoxEtiqueta = nomeado(new QCheckBox(QStringLiteral("<F4> Impressão Automática")), "CheckBoxEtiqueta");
    // Automatic printing starts on. FormShow hides the pickers when it is off.
    CheckBoxEtiqueta->setChecked(true);
    lblPortasImpressora = legenda(nullptr, QStringLiteral("Impressora"), "lblPortasImpressora");
    cmbPorta1 = nomeado(new QComboBox, "cmbPorta1");
    cmbPorta2 = nomeado(new QComboBox, "cmbPorta2");
    for (QComboBox* c : { cmbPorta1, cmbPorta2 })
        itensPortas(c);
    // The second port box starts hidden, and linhaImpressora hides it again when the printer
    // lookup fails.
    cmbPorta2->hide();
    lblEstacaoTrabalhoDIF = grande(nomeado(new QLabel, "lblEstacaoTrabalhoDIF"), 16);

    EditCracha = grande(nomeado(new QLineEdit, "EditCracha"), 35);
    EditCracha->setReadOnly(true);
    caixaMaiuscula(EditCracha);
    CheckBoxManual = nomeado(new QCheckBox(QStringLiteral("<F2> Manual")), "CheckBoxManual");

    lblLoteSequencia = grande(nomeado(new QLabel, "lblLoteSequencia"), 14);
    lblLoteNumero = grande(nomeado(new QLabel, "lblLoteNumero"), 14);
    lblSequenciaAbate = grande(nomeado(new QLabel, "lblSequenciaAbate"), 14);

    // Each classification row: the read-only description with its picker
    // lying over it, hidden until its key opens it.
    auto linha = [p](QLineEdit*& edit, const char* nomeEdit, CaixaPesquisa*& picker, const char* nomePicker) {
        auto* w = new QWidget(p);
        auto* g = new QGridLayout(w);
        g->setContentsMargins(0, 0, 0, 0);
        edit = grande(nomeado(new QLineEdit(w), nomeEdit), 14);
        edit->setReadOnly(true);
        edit->setFocusPolicy(Qt::ClickFocus);
        picker = grande(nomeado(new CaixaPesquisa(w), nomePicker), 14);
        picker->hide();
        g->addWidget(edit, 0, 0);
        g->addWidget(picker, 0, 0);
        return w;
    };
    QWidget* especie = linha(DBEditEspecie, "DBEditEspecie", DBLookupComboBox1, "DBLookupComboBox1");
    QWidget* tipificacao = linha(DBEditTipificacao, "DBEditTipificacao", DBLookupComboBox2, "DBLookupComboBox2");
    QWidget* tipCarcaca
        = linha(DBEdiTipificacaoCarcaca, "DBEdiTipificacaoCarcaca", DBLookupComboBox4, "DBLookupComboBox4");
    QWidget* qualidade = linha(DBEditQualidade, "DBEditQualidade", DBLookupComboBox3, "DBLookupComboBox3");
    QWidget* idade = linha(edtIdade, "edtIdade", cmbIdade, "cmbIdade");
    pnlIdade = lado(p, { legenda(nullptr, QStringLiteral("<F10> Idade Faixa")), idade });
    pnlIdade->setObjectName(QStringLiteral("pnlIdade"));
    // In the age row's layout, item 1 (the description/picker stack) takes the spare width, not
    // the caption.
    static_cast<QBoxLayout*>(idade->parentWidget()->layout())->setStretch(1, 1);
    QWidget* endereco = linha(DBEditEnderecamento, "DBEditEnderecamento", DBLookupComboBox5, "DBLookupComboBox5");
    gbCamara = nomeado(new QGroupBox(QStringLiteral("Câmara:")), "gbCamara");
    {
        // The chamber name spans row 0. Capacity, addressed and remaining sit in columns 0 to 2
        // with their captions above; the fields are read-only and never take focus.
        auto* g = new QGridLayout(gbCamara);
        lblCamara = nomeado(new QLabel(gbCamara), "lblCamara");
        edtCapacidade = nomeado(new QLineEdit(gbCamara), "edtCapacidade");
        edtEnderecado = nomeado(new QLineEdit(gbCamara), "edtEnderecado");
        edtRestante = nomeado(new QLineEdit(gbCamara), "edtRestante");
        g->addWidget(lblCamara, 0, 0, 1, 3);
        int c = 0;
        for (auto [t, e] : { std::pair { "Capacidade", edtCapacidade }, std::pair { "Endereçado", edtEnderecado },
                 std::pair { "Restante", edtRestante } }) {
            e->setReadOnly(true);
            e->setFocusPolicy(Qt::NoFocus);
            g->addWidget(new QLabel(QString::fromUtf8(t), gbCamara), 1, c);
            g->addWidget(e, 2, c++);
        }
    }
    pnlEnderecamento
        = lado(p, { legenda(nullptr, QStringLiteral("<F11> Endereçamento"), "lblEnderecamento"), endereco, gbCamara });
    pnlEnderecamento->setObjectName(QStringLiteral("pnlEnderecamento"));
    // the address's description takes the room the chamber box leaves, and
    // at least what a trail's name needs
    static_cast<QBoxLayout*>(pnlEnderecamento->layout())->setStretch(1, 1);
    // The minimum width is the text 'C00-TRILHO 000' measured in the address edit's own font.
    endereco->setMinimumWidth(DBEditEnderecamento->fontMetrics().horizontalAdvance(QStringLiteral("C00-TRILHO 000")));
    lblUltimaSequencia = grande(nomeado(new QLabel, "lblUltimaSequencia"), 14);
    lblGerandoEtiquetas = nomeado(new QLabel(QStringLiteral("Gerando Etiquetas")), "lblGerandoEtiquetas");
    pbEtiquetas = nomeado(new QProgressBar, "pbEtiquetas");
    pbEtiquetas->setValue(0);

    // The printers have a row of their own: beside the date their port
    // names made the screen wider than the run command's display.
    // clang-format off
    declaraLinhas({
        { 0, nullptr, {}, {}, lado(p, { legenda(nullptr, QStringLiteral("Data do Abate")), cxDateEditDataAbate,
                                        CheckBoxEtiqueta, lblEstacaoTrabalhoDIF }) },
        { 0, nullptr, {}, {}, lado(p, { lblPortasImpressora, cmbPorta1, cmbPorta2 }) },
        { 0, nullptr, {}, QStringLiteral("<F3> Crachá Identificador"), lado(p, { EditCracha, CheckBoxManual }, false) },
        { 0, nullptr, {}, {}, lado(p, { legenda(nullptr, QStringLiteral("Lote")),
                                        legenda(nullptr, QStringLiteral("Sequência")), lblLoteSequencia,
                                        legenda(nullptr, QStringLiteral("Número")), lblLoteNumero,
                                        legenda(nullptr, QStringLiteral("Sequencial Abate")), lblSequenciaAbate }) },
        { 0, nullptr, {}, QStringLiteral("<F5> Gênero"), especie, "lblEspecie" },
        { 0, nullptr, {}, QStringLiteral("<F6> Destino"), tipificacao },
        { 0, nullptr, {}, QStringLiteral("<F7> Tipificação"), tipCarcaca },
        { 0, nullptr, {}, QStringLiteral("<F8> Qualidade"), qualidade },
        { 0, nullptr, {}, {}, pnlIdade },
        { 0, nullptr, {}, {}, pnlEnderecamento },
        { 0, nullptr, {}, {}, lado(p, { legenda(nullptr, QStringLiteral("Última Sequência Classificada")),
                                        lblUltimaSequencia }) },
        { 0, nullptr, {}, {}, lado(p, { lblGerandoEtiquetas, pbEtiquetas }) },
    });
    // clang-format on
    lblEspecie = findChild<QLabel*>(QStringLiteral("lblEspecie"));
    // The optional rows appear when the parameters ask for them.
    pnlIdade->hide();
    pnlEnderecamento->hide();

    // Right panel: the day's classified carcasses (filled by the lists) and
    // the quality occurrences.
    pnlDireito = nomeado(new QWidget, "pnlDireito");
    // The right panel has a fixed width of 360 and holds the classified list and occurrences, half
    // the height each.
    pnlDireito->setFixedWidth(360);
    auto* vd = new QVBoxLayout(pnlDireito);
    vd->setContentsMargins(0, 0, 0, 0);
    pnlCarcacasClassificadas = nomeado(new QWidget(pnlDireito), "pnlCarcacasClassificadas");
    auto* vc = new QVBoxLayout(pnlCarcacasClassificadas);
    vc->setContentsMargins(0, 0, 0, 0);
    vc->addWidget(legenda(pnlCarcacasClassificadas, QStringLiteral("Carcaças Classificadas")));
    pnlOcorrencias = new PainelOcorrencias(pnlDireito);
    vd->addWidget(pnlCarcacasClassificadas, 1);
    vd->addWidget(pnlOcorrencias, 1);
    adicionaPainelDireito(pnlDireito);
    // Bottom panel: the grids of classified and pending carcasses.
    pnlClassificados = nomeado(new QWidget(this), "pnlClassificados");
    pnlClassificados->setFixedHeight(200);
    formLayout()->addWidget(pnlClassificados);
    // FormShow shows the bottom grids only when the country uses the sequence as the ear tag.
    pnlClassificados->hide();

    mensagens_ = new MensagemEstacao(this);
    // Timer2 and TimerLeitorUSB belong to the message and badge helpers. The form keeps the
    // pointers so FormClose can stop them.
    Timer2 = mensagens_->Timer2;
    campoCracha_ = new CampoCracha(
        this, EditCracha, CheckBoxManual, B_Porta, *mensagens_, [this]() -> db::Connection& { return conexao(); }, 680);
    TimerLeitorUSB = campoCracha_->TimerLeitorUSB;
    TimerFocoAutomatico = nomeado(new QTimer(this), "TimerFocoAutomatico");
    // Fires every second, but FormShow starts it only when the parameters ask to keep the focus.
    TimerFocoAutomatico->setInterval(1000);
    TimerClassificados = nomeado(new QTimer(this), "TimerClassificados");
    connect(TimerFocoAutomatico, &QTimer::timeout, this,
        [this] { ui::guarded(this, [this] { TimerFocoAutomaticoTimer(); }); });

    aoClicar(B_Grava, [this] { B_GravaClick(); });
    aoClicar(B_Porta, [this] {
        leitores->configura(leitores->ComPort);
        ConfiguraCampoCracha();
    });
    for (auto [b, qual] :
        { std::pair { btnUltimaEtiqueta, "UltimaEtiqueta" }, std::pair { btnEtiquetaBranco, "EtiquetaBranco" },
            std::pair { btnSegundaVia, "SegundaVia" }, std::pair { btnCarregarGRF, "CarregarGRF" } })
        aoClicar(b, [this, q = QString::fromLatin1(qual)] {
            if (servicos().etiqueta)
                servicos().etiqueta(*this, q);
        });
    // cmbPorta1Change: either port box sets the label printer up again.
    for (QComboBox* c : { cmbPorta1, cmbPorta2 })
        connect(c, &QComboBox::currentTextChanged, this, [this] {
            ui::guarded(this, [this] {
                // Port changes reconfigure labels only once the helper exists, so filling the
                // boxes in linhaImpressora does not create it early.
                if (etiquetas_ && servicos().configuraImpressaoEtiqueta)
                    servicos().configuraImpressaoEtiqueta(*this);
            });
        });
    connect(CheckBoxManual, &QCheckBox::clicked, this,
        [this] { ui::guarded(this, [this] { CheckBoxManualClick(CheckBoxManual); }); });
    // The print checkbox goes to the same handler as the manual checkbox, with itself as the
    // sender.
    connect(CheckBoxEtiqueta, &QCheckBox::clicked, this,
        [this] { ui::guarded(this, [this] { CheckBoxManualClick(CheckBoxEtiqueta); }); });
    pnlOcorrencias->aoRecusar([this](const QString& t) { ExibeMensagemGrande(t, 10); });
    // After an occurrence is added, focus returns to the badge when the badge field is enabled.
    pnlOcorrencias->aposAdicionar([this] {
        if (EditCracha->isEnabled())
            EditCracha->setFocus();
    });
    EditCracha->installEventFilter(new FiltroEventos(EditCracha, [this](QObject*, QEvent* e) {
        // Only key presses are handled. EditCrachaKeyPress returns true to swallow the key; every
        // other event is passed on.
        if (e->type() != QEvent::KeyPress)
            return false;
        bool engole = false;
        ui::guarded(this, [&] { engole = EditCrachaKeyPress(static_cast<QKeyEvent*>(e)); });
        return engole;
    }));
    resize(900, 616);
}

void TF_ClassificacaoFinal::formCreate()
{
    TCF_Single_Form7::formCreate();
    // Clearing the cached name makes RetornaEstacaoTrabalho read the workstation name again.
    estacaoTrabalho.clear();
    v_DEFAULT_COMPANY = common::RetornaEmpresaAtual();
    try {
        // A null company is passed as 0. If reading the peripheral settings fails, default-built
        // settings are used instead.
        parametroPeriferico = common::RetornaParametrizacaoPeriferico(
            int(nulo(v_DEFAULT_COMPANY) ? 0 : inteiro(v_DEFAULT_COMPANY)), RetornaEstacaoTrabalho(), conexao());
    } catch (const std::exception&) {
        parametroPeriferico = {};
    }
    campoCracha_->defineParametros(parametroPeriferico);
    VerificaTerminalDIF();
    // A DIF terminal shows 'Classificação DIF' in red; any other terminal shows 'Classificação
    // Final' in navy, with the workstation name as the tooltip.
    lblEstacaoTrabalhoDIF->setText(
        FVerificaTerminalDIF ? QStringLiteral("Classificação DIF") : QStringLiteral("Classificação Final"));
    QPalette pl = lblEstacaoTrabalhoDIF->palette();
    pl.setColor(QPalette::WindowText, FVerificaTerminalDIF ? QColor(Qt::red) : QColor(0, 0, 128));
    lblEstacaoTrabalhoDIF->setPalette(pl);
    lblEstacaoTrabalhoDIF->setToolTip(QStringLiteral("Estação de Trabalho: ") + RetornaEstacaoTrabalho());
}

QString TF_ClassificacaoFinal::RetornaEstacaoTrabalho()
{
    // Reads the name once and returns the cached text after that.
    if (estacaoTrabalho.isEmpty())
        estacaoTrabalho = common::NomeEstacao();
    return estacaoTrabalho;
}

bool TF_ClassificacaoFinal::VerificaTerminalDIF()
{
    // Only terminalDIF equal to 1 makes a DIF terminal; any other value clears the flag.
    FVerificaTerminalDIF = parametroPeriferico.terminalDIF == 1;
    return FVerificaTerminalDIF;
}

bool TF_ClassificacaoFinal::modoCracha() const
{
    return parametros_.porCracha();
}

bool TF_ClassificacaoFinal::informaIdade() const
{
    return parametros_.informaIdade;
}

bool TF_ClassificacaoFinal::usaEnderecamento() const
{
    return parametros_.enderecamento;
}

void TF_ClassificacaoFinal::FormShow(QObject*)
{
    // Resets state and reloads everything in the numbered order. An exception at any step is shown
    // and skips the remaining steps; the OK-sound check and the focus still happen.
    try {
        // 1.-3. state, the service's row, the server date, the storage plan
        TimerClassificados->stop();
        // With band 'AB', the next read looks for records still unclassified in both bands.
        vBanda = QStringLiteral("AB");
        vAtualizarScroll = false;
        {
            db::Query q(&conexao());
            q.setSql(sql::TestaMetodo);
            q.open();
            // The flag set here gates every traceability send after a save.
            integracaoConfigurada = !q.isEmpty();
        }
        limpaBufferLeitor();
        vEndereco = QVariant();
        // Uses the server's clock, so the day matches the database's.
        defineDataAbate(common::RetornaDataHoraServidor().date());
        {
            db::Query q(&conexao());
            q.setSql(sql::LinhaProducao);
            q.param(QStringLiteral("codigo_empresa")).setValue(v_DEFAULT_COMPANY);
            q.param(QStringLiteral("data_abate")).setValue(dataAbate());
            q.open();
            // When no record was slaughtered in the last ten days, the flag stays null.
            utilizaPlanoArmazenagem_ = q.isEmpty() ? QVariant() : q.value(QStringLiteral("UTILIZA_PLANO_ARMAZENAGEM"));
        }
        // 4. the day's sequence kind
        vTipoSequenciaAbate = common::RetornaConfiguracao(QStringLiteral("TIPO_SEQUENCIA_ABATE"));
        // A missing sequence kind stops the show here, before the reader and parameters are set
        // up.
        if (nulo(vTipoSequenciaAbate))
            throw Error(QStringLiteral("Atenção! Parâmetro \"Tipo Sequência Abate\" não informado nas configurações "
                                       "globais do sistema"));
        // 5. the reader
        if (parametroPeriferico.TerminalSemPortaSerial != 0)
            B_Porta->setEnabled(false);
        else {
            B_Porta->setEnabled(true);
            AtivaLeitor();
        }
        ConfiguraCampoCracha();
        // 6.-7. parameters, focus timer
        abreParametros();
        if (parametros_.manterFoco)
            TimerFocoAutomatico->start();
        else
            TimerFocoAutomatico->stop();
        // 8.-13. pickers and panels
        if (!CheckBoxEtiqueta->isChecked())
            escondePickers();
        pnlIdade->setVisible(informaIdade());
        // The address row appears only when the parameters ask for it and the production line does
        // not use a storage plan; a null flag counts as not using one.
        const bool endereca = usaEnderecamento() && !igual(utilizaPlanoArmazenagem_, 1);
        pnlEnderecamento->setVisible(endereca);
        DBLookupComboBox5->hide();
        pnlClassificados->setVisible(ConsultasEstacao(conexao()).paisSequenciaComoBrinco());
        if (!PermiteInformarGenero())
            DBLookupComboBox1->hide();
        // 14. the workstation's printer row
        linhaImpressora();
        // 15.-16. the last badge and the last classification
        ultimoCracha();
        // The fixed lists are opened before ultimasClassificacoes sets keys in the pickers.
        abreListasFixas();
        ultimasClassificacoes();
        // 17. lists and the right panel
        if (servicos().atualizaListas)
            servicos().atualizaListas(*this);
        ConfiguraPainelDireito();
        // 18. labels
        if (servicos().configuraImpressaoEtiqueta)
            servicos().configuraImpressaoEtiqueta(*this);
        // 19. quality by hand only without automatic quality
        const bool qualidadeManual = parametros_.qualidadeAutomatica == QualidadeAutomatica::Manual;
        DBLookupComboBox3->setEnabled(qualidadeManual);
        DBEditQualidade->setEnabled(qualidadeManual);
        TimerClassificados->start();
        // 20. a save of this workstation whose answer to COMMIT was lost,
        // found out now
        apuraPendente();
    } catch (const std::exception& e) {
        const auto* erro = dynamic_cast<const Error*>(&e);
        ExibeMensagemGrande(erro ? erro->message() : QString::fromLocal8Bit(e.what()), 12);
    }
    // 22. the OK sound
    playerOk_ = QFile::exists(somOk_);
    if (EditCracha->isEnabled())
        EditCracha->setFocus();
}

void TF_ClassificacaoFinal::abreParametros()
{
    // Replaces the whole parameter set with the company's current row.
    parametros_ = ParametrosClassificacao::le(conexao(), v_DEFAULT_COMPANY);
}

void TF_ClassificacaoFinal::linhaImpressora()
{
    try {
        lblPortasImpressora->setText(QStringLiteral("Impressora"));
        // The callback asks the operator to pick a port through a message dialog and returns
        // porta. porta is cleared first, so an earlier choice is not returned again.
        const bool achou = carregaImpressorasEstacao(
            conexao(), RetornaEstacaoTrabalho(), v_DEFAULT_COMPANY, cmbPorta1, cmbPorta2, [this] {
                framework::TF_Mensagem7 m(this);
                m.ComboBox1->setVisible(true);
                m.p_manutencao = false;
                m.p_AposPesagem = false;
                m.Panel1->setText(QStringLiteral("Selecione a porta da Impressora                 "));
                porta.clear();
                mensagem7(m, false);
                return porta;
            });
        // An unknown workstation is reported in a dialog that stays open until closed, and the
        // show goes on.
        if (!achou)
            throw TEstacaoNaoEncontrada(
                (QStringLiteral("Estação de trabalho não cadastrada. ") + RetornaEstacaoTrabalho()).toStdString());
    } catch (const TEstacaoNaoEncontrada& e) {
        cmbPorta2->hide();
        framework::TF_Mensagem7 aviso(this);
        aviso.ComboBox1->hide();
        aviso.Panel1->setText(QString::fromStdString(e.what()));
        mensagem7(aviso, false);
    } catch (const Error& e) {
        cmbPorta2->hide();
        throw Error(e.message());
    }
}

void TF_ClassificacaoFinal::ultimoCracha()
{
    // With 'E' the badge is searched per company; any other value searches across companies.
    const bool porEmpresa = texto(vTipoSequenciaAbate) == QLatin1String("E");
    db::Query q(&conexao());
    q.setSql(sql::ultimoCracha(porEmpresa));
    q.param(QStringLiteral("DATA_ABATE")).setValue(dataAbate());
    q.param(QStringLiteral("classificado_dif")).setValue(FVerificaTerminalDIF ? 1 : 0);
    if (porEmpresa)
        q.param(QStringLiteral("CODIGO_EMPRESA")).setValue(v_DEFAULT_COMPANY);
    q.open();
    // When no row is found, vCracha keeps its previous value.
    if (!q.isEmpty())
        vCracha = q.value(QStringLiteral("ULTIMO_CRACHA")).toString();
}

// Preselects the pickers with the codes of the last classification of the effective day; with no
// such record the pickers stay as they were.
void TF_ClassificacaoFinal::ultimasClassificacoes()
{
    const bool porEmpresa = texto(vTipoSequenciaAbate) == QLatin1String("E");
    db::Query q(&conexao());
    q.setSql(sql::ultimasClassificacoes(porEmpresa));
    if (porEmpresa)
        q.param(QStringLiteral("codigo_empresa")).setValue(v_DEFAULT_COMPANY);
    q.open();
    if (q.isEmpty())
        return;
    abreEspecies(q.value(QStringLiteral("ID_LOTE_ABATE")), 0, QStringLiteral("M"));
    DBLookupComboBox1->setChave(q.value(QStringLiteral("ID_ESPECIE")));
    // Ages are opened after the species is set, before the age key is chosen.
    abreIdades();
    DBLookupComboBox2->setChave(q.value(QStringLiteral("ID_TIPIFICACAO")));
    DBLookupComboBox3->setChave(q.value(QStringLiteral("ID_QUALIDADE")));
    DBLookupComboBox4->setChave(q.value(QStringLiteral("ID_TIPIFICACAO_CARCACA")));
    cmbIdade->setChave(q.value(QStringLiteral("ID_IDADE")));
    // isVisibleTo checks the row against this form, so the test works while the form itself is not
    // yet shown.
    if (pnlEnderecamento->isVisibleTo(this)) {
        abreEnderecos();
        // The chamber figures are loaded only when an address description is present.
        if (!DBEditEnderecamento->text().isEmpty())
            atualizaCamara();
    }
}

void TF_ClassificacaoFinal::ConfiguraPainelDireito()
{
    // The classified list and the reversal button appear only in the mode that classifies before
    // weighing. The panel shows when either of its parts does.
    const bool classificadas = parametros_.modo == ModoClassificacaoFinal::AntesDaPesagem;
    const bool ocorrencia = parametros_.apontamentoOcorrencia;
    pnlCarcacasClassificadas->setVisible(classificadas);
    bEstorno->setVisible(classificadas);
    pnlOcorrencias->setVisible(ocorrencia);
    pnlDireito->setVisible(classificadas || ocorrencia);
    if (ocorrencia) {
        pnlOcorrencias->ativaDesativaModoExclusao(false);
        // The band is taken from the occurrences panel each time the panel is configured.
        banda = pnlOcorrencias->banda();
        pnlOcorrencias->carregaCodigos(conexao());
    }
}

void TF_ClassificacaoFinal::B_GravaClick()
{
    // The save's dialogs run modal loops: F9 there must not start a second
    // save, and a packet read meanwhile waits for this one to end.
    if (gravando_ || !servicos().grava)
        return;
    // gravando_ is reset and held packets are released on both the normal and the exception path;
    // the exception is then raised again.
    gravando_ = true;
    try {
        servicos().grava(*this);
    } catch (...) {
        gravando_ = false;
        liberaLeituras();
        throw;
    }
    gravando_ = false;
    liberaLeituras();
}

void TF_ClassificacaoFinal::liberaLeituras()
{
    if (leiturasPendentes_.isEmpty())
        return;
    // Replays held packets on a later event-loop pass rather than inside the click. The loop stops
    // if a packet starts a new save, and the rest then wait for that save to end.
    QTimer::singleShot(0, this, [this] {
        ui::guarded(this, [this] {
            while (!gravando_ && !leiturasPendentes_.isEmpty())
                DataPacketLeitorPacket(leiturasPendentes_.takeFirst());
        });
    });
}

void TF_ClassificacaoFinal::voltaAoInicio(bool mantemRegistro, bool somOk)
{
    // With mantemRegistro, the loaded record and its occurrences are kept. setChecked does not
    // emit clicked, so unchecking manual mode here does not run CheckBoxManualClick;
    // ConfiguraCampoCracha sets up the field afterwards.
    escondePickers();
    EditCracha->clear();
    if (CheckBoxManual->isChecked())
        CheckBoxManual->setChecked(false);
    ConfiguraCampoCracha();
    if (!mantemRegistro) {
        cds_Registro.limpa();
        pnlOcorrencias->limpa();
    }
    if (EditCracha->isEnabled())
        EditCracha->setFocus();
    if (somOk)
        TocaSomOk();
}

int TF_ClassificacaoFinal::mensagem7(framework::TF_Mensagem7& m, bool autoFecha)
{
    return mensagens_->exibe(m, autoFecha);
}

void TF_ClassificacaoFinal::Aviso(const QString& t, int fonte, bool autoFecha)
{
    mensagens_->aviso(t, fonte, autoFecha);
}

void TF_ClassificacaoFinal::ExibeMensagemGrande(const QString& t, int fonte)
{
    mensagens_->grande(t, fonte);
}

void TF_ClassificacaoFinal::TocaSomOk()
{
    try {
        // Beeps when the file was missing or playback fails. A std::exception from the sound calls
        // is ignored.
        if (!(playerOk_ && ui::SoundPlayer::play(somOk_)))
            ui::SoundPlayer::beep();
    } catch (const std::exception&) {
    }
}

// A short text goes in the main panel. Otherwise it goes in the secondary label, word-wrapped at
// 12 points so longer texts fit.
void TF_ClassificacaoFinal::mostraRecusaEndereco(const QString& texto, bool painelPrincipal)
{
    framework::TF_Mensagem7 m(this);
    if (painelPrincipal)
        m.Panel1->setText(texto);
    else {
        m.Panel1->setText(QString());
        m.lblMensagem2->setText(texto);
        m.lblMensagem2->setWordWrap(true);
        QFont fonte = m.lblMensagem2->font();
        fonte.setPointSize(12);
        m.lblMensagem2->setFont(fonte);
        m.lblMensagem2->show();
    }
    ui::Prompter::exec(m);
}

namespace {
bool mostraResultado(TF_ClassificacaoFinal& f, const EnderecamentoClassificacao::Resultado& r)
{
    // Shows the refusal only when the check failed and returns the check's result to the caller.
    if (!r.ok)
        f.mostraRecusaEndereco(r.mensagem, r.painelPrincipal);
    return r.ok;
}
} // namespace

bool TF_ClassificacaoFinal::F_ValidaEnderecamentoBloqueado(const QVariant& idEndereco)
{
    return mostraResultado(*this, EnderecamentoClassificacao(conexao()).bloqueado(idEndereco));
}

bool TF_ClassificacaoFinal::ValidaCapacidadeEndereco(const QVariant& idEndereco)
{
    // Builds a fresh EnderecamentoClassificacao per check; capacity also depends on the per-band
    // setting and the classification mode.
    return mostraResultado(
        *this, EnderecamentoClassificacao(conexao()).capacidade(idEndereco, parametros_.porBanda, parametros_.modo));
}

bool TF_ClassificacaoFinal::F_ValidaEndereco(const QVariant& idEspecie, const QVariant& idEndereco)
{
    return mostraResultado(*this, EnderecamentoClassificacao(conexao()).produto(idEspecie, idEndereco));
}

void TF_ClassificacaoFinal::FormClose()
{
    // Stops the three timers and drops the label helper, so the next etiquetas() builds a new one.
    TimerFocoAutomatico->stop();
    TimerLeitorUSB->stop();
    TimerClassificados->stop();
    etiquetas_.reset();
}

void TF_ClassificacaoFinal::closeEvent(QCloseEvent* event)
{
    // The form's cleanup runs before the base class handles the close.
    FormClose();
    TelaEstacao::closeEvent(event);
}

} // namespace pistagem::stations::classificacaofinal
