#include "stations/pontocontrole1/TF_PontoControlePistagem1.h"
#include "stations/pontocontrole1/ConfirmaPonto1.h"

#include "common/U_Rotinas7.h"
#include "common/U_VANTO7.h"
#include "framework/TF_Aviso.h"
#include "framework/TF_Impressora.h"
#include "framework/TF_ImpressoraCouro.h"
#include "platform/base/Error.h"
#include "platform/db/Query.h"
#include "platform/serial/DataPacket.h"
#include "platform/serial/SerialLamp.h"
#include "platform/serial/SerialPort.h"
#include "platform/serial/SerialSetupDialog.h"
#include "platform/ui/ExceptionDisplay.h"
#include "platform/ui/Prompter.h"
#include "shell/TGlobal_Library.h"
#include "stations/kit/CaixaPesquisa.h"
#include "stations/kit/Estacao.h"
#include "stations/kit/FiltroEventos.h"
#include "stations/kit/Indicadores.h"
#include "stations/kit/Nulavel.h"
#include "stations/pontocontrole1/SqlPonto1.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>

namespace pistagem::stations::pontocontrole1 {

PISTAGEM_FORM_ENTRY(PontoControlePistagem1)

using namespace kit;

namespace {

TF_PontoControlePistagem1::Confirmacao& confirmacao()
{
    static TF_PontoControlePistagem1::Confirmacao c;
    return c;
}
TF_PontoControlePistagem1::Reimpressao& reimpressao()
{
    static TF_PontoControlePistagem1::Reimpressao r;
    return r;
}

QLabel* indicador(QWidget* parent, const char* nome, const QString& tecla)
{
    auto* l = new QLabel(tecla, parent);
    l->setObjectName(QString::fromLatin1(nome));
    l->setAlignment(Qt::AlignCenter);
    l->setFixedSize(44, 34);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Raised);
    QFont f = l->font();
    f.setBold(true);
    f.setPointSize(12);
    l->setFont(f);
    pintaIndicador(l, false);
    return l;
}

QLabel* legenda(QWidget* parent, const QString& texto, const char* nome = nullptr)
{
    auto* l = new QLabel(texto, parent);
    if (nome)
        l->setObjectName(QString::fromLatin1(nome));
    QFont f = l->font();
    f.setBold(true);
    f.setPointSize(11);
    l->setFont(f);
    return l;
}

template <class W> W* grande(W* w, int pontos = 18)
{
    QFont f = w->font();
    f.setPointSize(pontos);
    f.setBold(true);
    w->setFont(f);
    return w;
}

} // namespace

void TF_PontoControlePistagem1::setConfirmacao(Confirmacao c)
{
    confirmacao() = std::move(c);
}
void TF_PontoControlePistagem1::setReimpressao(Reimpressao r)
{
    reimpressao() = std::move(r);
}

TF_PontoControlePistagem1::TF_PontoControlePistagem1(QWidget* owner)
    : TCF_Single_Form7(owner)
{
    setObjectName(QStringLiteral("F_PontoControlePistagem1"));
    setWindowTitle(QStringLiteral("Ponto de Controle da Pistagem #1"));
    constroi();
    ligaCampos();
}

TF_PontoControlePistagem1::~TF_PontoControlePistagem1()
{
    fechaPortas();
}

db::Connection& TF_PontoControlePistagem1::conexao() const
{
    return shell::mainConnection();
}

void TF_PontoControlePistagem1::constroi()
{
    // Tool bar, laid out by Tag
    btnLeitorRFID = addToolButton(QStringLiteral("btnLeitorRFID"), QStringLiteral("Leitor RFID"),
        QStringLiteral("Configurar a porta do leitor RFID"));
    btnLeitorCodBar = addToolButton(QStringLiteral("btnLeitorCodBar"), QStringLiteral("Leitor CodBar"),
        QStringLiteral("Configurar a porta do leitor de código de barras"));
    btnSegundaVia = addToolButton(QStringLiteral("btnSegundaVia"), QStringLiteral("Segunda Via"),
        QStringLiteral("Reimprimir a etiqueta de uma sequência"));
    btnUltimaEtiqueta = addToolButton(QStringLiteral("btnUltimaEtiqueta"), QStringLiteral("Ultima Etiqueta"),
        QStringLiteral("Reimprimir a última etiqueta"));
    btnImpressora = addToolButton(QStringLiteral("btnImpressora"), QStringLiteral("Impressora"),
        QStringLiteral("Portas das impressoras de etiqueta"));
    btnCarregarGRF = addToolButton(QStringLiteral("btnCarregarGRF"), QStringLiteral("Carregar GRF"),
        QStringLiteral("Enviar as imagens da etiqueta à impressora"));
    ComLed1 = new serial::SerialLamp(ToolBar1);
    ComLed1->setObjectName(QStringLiteral("ComLed1"));
    ComLed2 = new serial::SerialLamp(ToolBar1);
    ComLed2->setObjectName(QStringLiteral("ComLed2"));
    int tag = 0;
    for (QWidget* w : std::initializer_list<QWidget*> { B_Sair, btnLeitorRFID, btnLeitorCodBar, btnSegundaVia,
             btnUltimaEtiqueta, btnImpressora, btnCarregarGRF, ComLed1, ComLed2 })
        if (w)
            w->setProperty("Tag", tag++);
    if (auto* l = ToolBar1->layout()) {
        l->addWidget(ComLed1);
        l->addWidget(ComLed2);
    }

    ComPort = new serial::SerialPort(this);
    ComPort->setObjectName(QStringLiteral("ComPort"));
    ComDataPacket = new serial::DataPacket(this);
    ComDataPacket->setObjectName(QStringLiteral("ComDataPacket"));
    ComDataPacket->setPort(ComPort);
    ComPortRFID = new serial::SerialPort(this);
    ComPortRFID->setObjectName(QStringLiteral("ComPortRFID"));
    ComDataPacketRFID = new serial::DataPacket(this);
    ComDataPacketRFID->setObjectName(QStringLiteral("ComDataPacketRFID"));
    ComDataPacketRFID->setPort(ComPortRFID);
    ComLed1->setPort(ComPort);
    ComLed2->setPort(ComPortRFID);

    TimerLimpaMensagem = new QTimer(this);
    TimerLimpaMensagem->setObjectName(QStringLiteral("TimerLimpaMensagem"));
    TimerLimpaMensagem->setInterval(2000);
    TimerLimpaMensagem->setSingleShot(false);

    auto* corpo = new QWidget(this);
    auto* h = new QHBoxLayout(corpo);
    h->setContentsMargins(6, 6, 6, 6);
    auto* esquerdo = new QWidget(corpo);
    esquerdo->setObjectName(QStringLiteral("pnlEsquerdo"));
    auto* g = new QGridLayout(esquerdo);
    g->setHorizontalSpacing(8);
    g->setVerticalSpacing(4);
    int r = 0;

    // Lot
    pnlAtalhoLote = indicador(esquerdo, "pnlAtalhoLote", QStringLiteral("F3"));
    auto* lote = new QWidget(esquerdo);
    auto* hl = new QHBoxLayout(lote);
    hl->setContentsMargins(0, 0, 0, 0);
    lblDescricaoLote = grande(new QLabel(QStringLiteral("?"), lote), 16);
    lblDescricaoLote->setObjectName(QStringLiteral("lblDescricaoLote"));
    lblDescricaoQtd = grande(new QLabel(QStringLiteral("?"), lote), 16);
    lblDescricaoQtd->setObjectName(QStringLiteral("lblDescricaoQtd"));
    lblDescricaoDestino = grande(new QLabel(QStringLiteral("?"), lote), 16);
    lblDescricaoDestino->setObjectName(QStringLiteral("lblDescricaoDestino"));
    hl->addWidget(legenda(lote, QStringLiteral("Seq. Lote")));
    hl->addWidget(lblDescricaoLote);
    hl->addWidget(legenda(lote, QStringLiteral("Quantidade")));
    hl->addWidget(lblDescricaoQtd);
    hl->addWidget(legenda(lote, QStringLiteral("Habilitação")));
    hl->addWidget(lblDescricaoDestino);
    hl->addStretch();
    g->addWidget(pnlAtalhoLote, r, 0);
    g->addWidget(legenda(esquerdo, QStringLiteral("Lote")), r, 1);
    g->addWidget(lote, r, 2);
    ++r;

    edtDataAbate = new QDateEdit(esquerdo);
    edtDataAbate->setObjectName(QStringLiteral("edtDataAbate"));
    edtDataAbate->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    edtDataAbate->setEnabled(false);
    g->addWidget(legenda(esquerdo, QStringLiteral("Data Abate")), r, 1);
    g->addWidget(edtDataAbate, r, 2, Qt::AlignLeft);
    ++r;

    // Ear tag, with the waiting panel over it
    pnlAtalhoBrinco = indicador(esquerdo, "pnlAtalhoBrinco", QStringLiteral("F2"));
    auto* brinco = new QWidget(esquerdo);
    auto* gb = new QGridLayout(brinco);
    gb->setContentsMargins(0, 0, 0, 0);
    edtBrinco = grande(new QLineEdit(QStringLiteral("?"), brinco), 22);
    edtBrinco->setObjectName(QStringLiteral("edtBrinco"));
    pnlAguardandoLeitura = grande(new QLabel(QStringLiteral("Aguardando Leitura de Brinco ..."), brinco), 16);
    pnlAguardandoLeitura->setObjectName(QStringLiteral("pnlAguardandoLeitura"));
    pnlAguardandoLeitura->setAlignment(Qt::AlignCenter);
    pnlAguardandoLeitura->setAutoFillBackground(true);
    gb->addWidget(edtBrinco, 0, 0);
    gb->addWidget(pnlAguardandoLeitura, 0, 0);
    pnlAguardandoLeitura->hide();
    lblDescricaoSeqAbate = grande(new QLabel(QStringLiteral("?"), esquerdo), 18);
    lblDescricaoSeqAbate->setObjectName(QStringLiteral("lblDescricaoSeqAbate"));
    g->addWidget(pnlAtalhoBrinco, r, 0);
    g->addWidget(legenda(esquerdo, QStringLiteral("Brinco")), r, 1);
    g->addWidget(brinco, r, 2);
    ++r;
    auto* seq = new QWidget(esquerdo);
    auto* hs = new QHBoxLayout(seq);
    hs->setContentsMargins(0, 0, 0, 0);
    hs->addWidget(legenda(seq, QStringLiteral("Seq. Abate")));
    hs->addWidget(lblDescricaoSeqAbate);
    hs->addStretch();
    g->addWidget(seq, r, 2);
    ++r;

    // Badge and RFID
    pnlAtalhoCracha = indicador(esquerdo, "pnlAtalhoCracha", QStringLiteral("F4"));
    lblCracha = legenda(esquerdo, QStringLiteral("Crachá"), "lblCracha");
    auto* cracha = new QWidget(esquerdo);
    cracha->setObjectName(QStringLiteral("pnlCracha"));
    auto* hc = new QHBoxLayout(cracha);
    hc->setContentsMargins(0, 0, 0, 0);
    edtCracha = grande(new QLineEdit(QStringLiteral("?"), cracha), 18);
    edtCracha->setObjectName(QStringLiteral("edtCracha"));
    lblPontoCracha = legenda(cracha, QStringLiteral("Exec no Ponto de Ctrl #2"), "lblPontoCracha");
    lblPontoCracha->hide();
    edtIdentificadorRFID = grande(new QLineEdit(QStringLiteral("?"), cracha), 14);
    edtIdentificadorRFID->setObjectName(QStringLiteral("edtIdentificadorRFID"));
    edtIdentificadorRFID->setReadOnly(true);
    edtIdentificadorRFID->setMaxLength(15);
    hc->addWidget(edtCracha, 1);
    hc->addWidget(lblPontoCracha);
    hc->addWidget(edtIdentificadorRFID, 1);
    g->addWidget(pnlAtalhoCracha, r, 0);
    g->addWidget(lblCracha, r, 1);
    g->addWidget(cracha, r, 2);
    ++r;

    // Sex
    pnlAtalhoSexo = indicador(esquerdo, "pnlAtalhoSexo", QStringLiteral("F5"));
    auto* sexo = new QWidget(esquerdo);
    auto* hx = new QHBoxLayout(sexo);
    hx->setContentsMargins(0, 0, 0, 0);
    edtSexo = grande(new QLineEdit(sexo), 22);
    edtSexo->setObjectName(QStringLiteral("edtSexo"));
    edtSexo->setMaxLength(1);
    edtSexo->setFixedWidth(60);
    hx->addWidget(edtSexo);
    hx->addWidget(legenda(sexo, QStringLiteral("M - Macho\nF - Fêmea")));
    hx->addStretch();
    g->addWidget(pnlAtalhoSexo, r, 0);
    g->addWidget(legenda(esquerdo, QStringLiteral("Sexo")), r, 1);
    g->addWidget(sexo, r, 2);
    ++r;

    // Age band
    pnlAtalhoIdade = indicador(esquerdo, "pnlAtalhoIdade", QStringLiteral("F6"));
    auto* idade = new QWidget(esquerdo);
    auto* hi = new QHBoxLayout(idade);
    hi->setContentsMargins(0, 0, 0, 0);
    edtIdade = grande(new QLineEdit(idade), 22);
    edtIdade->setObjectName(QStringLiteral("edtIdade"));
    edtIdade->setFixedWidth(80);
    lblDescricaoIdadeMeses = grande(new QLabel(idade), 14);
    lblDescricaoIdadeMeses->setObjectName(QStringLiteral("lblDescricaoIdadeMeses"));
    mmLegendaIdade = new QLabel(idade);
    mmLegendaIdade->setObjectName(QStringLiteral("mmLegendaIdade"));
    hi->addWidget(edtIdade);
    hi->addWidget(legenda(idade, QStringLiteral("Idade Meses")));
    hi->addWidget(lblDescricaoIdadeMeses);
    hi->addWidget(mmLegendaIdade, 1);
    g->addWidget(pnlAtalhoIdade, r, 0);
    g->addWidget(legenda(esquerdo, QStringLiteral("Idade")), r, 1);
    g->addWidget(idade, r, 2);
    ++r;

    // Breed, manual reasons
    pnlAtalhoRaca = indicador(esquerdo, "pnlAtalhoRaca", QStringLiteral("F7"));
    dblkRaca = grande(new CaixaPesquisa(esquerdo), 14);
    dblkRaca->setObjectName(QStringLiteral("dblkRaca"));
    g->addWidget(pnlAtalhoRaca, r, 0);
    g->addWidget(legenda(esquerdo, QStringLiteral("Raça")), r, 1);
    g->addWidget(dblkRaca, r, 2);
    ++r;
    pnlAtalhoDesclassificacao = indicador(esquerdo, "pnlAtalhoDesclassificacao", QStringLiteral("F8"));
    dblkDesclassificacao = grande(new CaixaMarcacao(esquerdo), 14);
    dblkDesclassificacao->setObjectName(QStringLiteral("dblkDesclassificacao"));
    g->addWidget(pnlAtalhoDesclassificacao, r, 0);
    g->addWidget(legenda(esquerdo, QStringLiteral("Desclassificação")), r, 1);
    g->addWidget(dblkDesclassificacao, r, 2);
    ++r;

    // Genus and stamp row
    pnlGeneroCarimbo = new QWidget(esquerdo);
    pnlGeneroCarimbo->setObjectName(QStringLiteral("pnlGeneroCarimbo"));
    auto* hg = new QHBoxLayout(pnlGeneroCarimbo);
    hg->setContentsMargins(0, 0, 0, 0);
    pnlAtalhoGenero = indicador(pnlGeneroCarimbo, "pnlAtalhoGenero", QStringLiteral("F9"));
    DBLkGenero = grande(new CaixaPesquisa(pnlGeneroCarimbo), 14);
    DBLkGenero->setObjectName(QStringLiteral("DBLkGenero"));
    pnlAtalhoCarimbo = indicador(pnlGeneroCarimbo, "pnlAtalhoCarimbo", QStringLiteral("F10"));
    dblkCarimbo = grande(new CaixaPesquisa(pnlGeneroCarimbo), 14);
    dblkCarimbo->setObjectName(QStringLiteral("dblkCarimbo"));
    hg->addWidget(pnlAtalhoGenero);
    hg->addWidget(legenda(pnlGeneroCarimbo, QStringLiteral("Gênero")));
    hg->addWidget(DBLkGenero, 1);
    hg->addWidget(pnlAtalhoCarimbo);
    hg->addWidget(legenda(pnlGeneroCarimbo, QStringLiteral("Carimbo")));
    hg->addWidget(dblkCarimbo, 1);
    g->addWidget(pnlGeneroCarimbo, r, 0, 1, 3);
    ++r;

    // Typification and quality row
    pnlTipificacaoQualidade = new QWidget(esquerdo);
    pnlTipificacaoQualidade->setObjectName(QStringLiteral("pnlTipificacaoQualidade"));
    auto* ht = new QHBoxLayout(pnlTipificacaoQualidade);
    ht->setContentsMargins(0, 0, 0, 0);
    pnlAtalhoTipificacao = indicador(pnlTipificacaoQualidade, "pnlAtalhoTipificacao", QStringLiteral("F1"));
    DBLkTipificacao = grande(new CaixaPesquisa(pnlTipificacaoQualidade), 14);
    DBLkTipificacao->setObjectName(QStringLiteral("DBLkTipificacao"));
    pnlAtalhoQualidade = indicador(pnlTipificacaoQualidade, "pnlAtalhoQualidade", QStringLiteral("F11"));
    DBLkQualidade = grande(new CaixaPesquisa(pnlTipificacaoQualidade), 14);
    DBLkQualidade->setObjectName(QStringLiteral("DBLkQualidade"));
    ht->addWidget(pnlAtalhoTipificacao);
    ht->addWidget(legenda(pnlTipificacaoQualidade, QStringLiteral("Tipificação")));
    ht->addWidget(DBLkTipificacao, 1);
    ht->addWidget(pnlAtalhoQualidade);
    ht->addWidget(legenda(pnlTipificacaoQualidade, QStringLiteral("Qualidade")));
    ht->addWidget(DBLkQualidade, 1);
    g->addWidget(pnlTipificacaoQualidade, r, 0, 1, 3);
    ++r;

    // Confirmation
    pnlAtalhoConfirma = indicador(esquerdo, "pnlAtalhoConfirma", QStringLiteral("F12"));
    btnConfirma = grande(new QPushButton(QStringLiteral("Confirma"), esquerdo), 16);
    btnConfirma->setObjectName(QStringLiteral("btnConfirma"));
    btnConfirma->setEnabled(false);
    btnConfirma->setFocusPolicy(Qt::NoFocus);
    edtSequenciaAbate = grande(new QLineEdit(esquerdo), 16);
    edtSequenciaAbate->setObjectName(QStringLiteral("edtSequenciaAbate"));
    edtSequenciaAbate->hide();
    auto* conf = new QWidget(esquerdo);
    auto* hcf = new QHBoxLayout(conf);
    hcf->setContentsMargins(0, 0, 0, 0);
    hcf->addWidget(btnConfirma, 1);
    hcf->addWidget(edtSequenciaAbate);
    g->addWidget(pnlAtalhoConfirma, r, 0);
    g->addWidget(conf, r, 1, 1, 2);
    ++r;

    // Messages on a dark strip
    auto* msg = new QWidget(esquerdo);
    msg->setObjectName(QStringLiteral("pnlMensagem"));
    msg->setAutoFillBackground(true);
    QPalette pm = msg->palette();
    pm.setColor(QPalette::Window, QColor(0, 0, 80));
    msg->setPalette(pm);
    auto* vm = new QVBoxLayout(msg);
    lblMensagem = grande(new QLabel(msg), 18);
    lblMensagem->setObjectName(QStringLiteral("lblMensagem"));
    lblMensagem->setWordWrap(true);
    lblMensagemTecnica = grande(new QLabel(msg), 11);
    lblMensagemTecnica->setObjectName(QStringLiteral("lblMensagemTecnica"));
    lblMensagemTecnica->setWordWrap(true);
    pnlEtiquetaCouro = grande(new QLabel(QStringLiteral("Impressão Etiqueta Couro Ativa"), msg), 12);
    pnlEtiquetaCouro->setObjectName(QStringLiteral("pnlEtiquetaCouro"));
    pnlEtiquetaCouro->hide();
    vm->addWidget(lblMensagem);
    vm->addWidget(lblMensagemTecnica);
    vm->addWidget(pnlEtiquetaCouro);
    g->addWidget(msg, r, 0, 1, 3);
    g->setRowStretch(r, 1);
    g->setColumnStretch(2, 1);

    // Generated sequences
    pnlSequenciaGerada = new QWidget(corpo);
    pnlSequenciaGerada->setObjectName(QStringLiteral("pnlSequenciaGerada"));
    pnlSequenciaGerada->setFixedWidth(430);
    auto* vs = new QVBoxLayout(pnlSequenciaGerada);
    vs->setContentsMargins(0, 0, 0, 0);
    vs->addWidget(legenda(pnlSequenciaGerada, QStringLiteral("Sequências Geradas")));
    grdSequenciaGerada = new QTableWidget(0, 6, pnlSequenciaGerada);
    grdSequenciaGerada->setObjectName(QStringLiteral("grdSequenciaGerada"));
    grdSequenciaGerada->setHorizontalHeaderLabels({ QStringLiteral("Seq."), QStringLiteral("Lote"),
        QStringLiteral("Brinco"), QStringLiteral("Habilitação"), QStringLiteral("Idade"), QStringLiteral("Sexo") });
    grdSequenciaGerada->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdSequenciaGerada->setFocusPolicy(Qt::NoFocus);
    grdSequenciaGerada->verticalHeader()->hide();
    vs->addWidget(grdSequenciaGerada);

    h->addWidget(esquerdo, 1);
    h->addWidget(pnlSequenciaGerada);
    formLayout()->addWidget(corpo, 1);
    resize(820, 664);
}

void TF_PontoControlePistagem1::ligaCampos()
{
    connect(btnConfirma, &QPushButton::clicked, this, [this] { btnConfirmaClick(); });
    connect(TimerLimpaMensagem, &QTimer::timeout, this, [this] { TimerLimpaMensagemTimer(); });
    connect(btnImpressora, &QToolButton::clicked, this, [this] { btnImpressoraClick(); });
    connect(btnCarregarGRF, &QToolButton::clicked, this, [this] { btnCarregarGRFClick(); });
    connect(btnLeitorCodBar, &QToolButton::clicked, this, [this] { configuraLeitor(ComPort, ComDataPacket); });
    connect(btnLeitorRFID, &QToolButton::clicked, this, [this] { configuraLeitor(ComPortRFID, ComDataPacketRFID); });
    connect(btnSegundaVia, &QToolButton::clicked, this, [this] { reimprime(QStringLiteral("SegundaVia")); });
    connect(btnUltimaEtiqueta, &QToolButton::clicked, this, [this] { reimprime(QStringLiteral("UltimaEtiqueta")); });
    // a database failure while handling a read is shown, not thrown into
    // the event loop
    ligaLeitor(ComDataPacket, this, [this](const QString& t) { ui::guarded(this, [&] { ComDataPacketPacket(t); }); });
    ligaLeitor(
        ComDataPacketRFID, this, [this](const QString& t) { ui::guarded(this, [&] { LeIdentificadorRFID(t); }); });

    // Any change of the ear tag or the badge un-accepts it.
    connect(edtBrinco, &QLineEdit::textChanged, this, [this] { operacaoTela.leuBrinco = false; });
    connect(edtCracha, &QLineEdit::textChanged, this, [this] { operacaoTela.leuCracha = false; });

    // Boxes: key preview off while one holds the focus; Enter and the
    // function keys go to the field's own handler.
    for (QWidget* w : std::initializer_list<QWidget*> {
             edtBrinco, edtCracha, edtSexo, edtIdade, edtIdentificadorRFID, edtSequenciaAbate }) {
        w->installEventFilter(new FiltroEventos(w, [this, w](QObject*, QEvent* e) {
            switch (e->type()) {
            case QEvent::FocusIn:
                setKeyPreview(false);
                if (w == edtCracha) {
                    edtCracha->clear();
                    operacaoTela.atalhoAcionado = AtalhoCracha;
                } else if (w == edtBrinco && !operacaoTela.leuBrinco)
                    edtBrinco->clear();
                return false;
            case QEvent::FocusOut:
                setKeyPreview(true);
                saiCampo(w);
                return false;
            case QEvent::KeyPress: {
                auto* k = static_cast<QKeyEvent*>(e);
                if (teclaDeAtalho(k->key())) {
                    teclaCampo(w, k->key());
                    return true;
                }
                if (w == edtBrinco)
                    operacaoTela.brincoManual = 1;
                if (w == edtSexo && k->key() != Qt::Key_Backspace) {
                    const QString t = k->text().toUpper();
                    if (t == QLatin1String("F") || t == QLatin1String("M")) {
                        edtSexo->setText(t);
                        RegistroAbate.sexo.value = t;
                    }
                    return true;
                }
                if (w == edtIdade && !k->text().isEmpty() && k->text().at(0).isLetter())
                    return true;
                return false;
            }
            default:
                return false;
            }
        }));
    }
    for (CaixaPesquisa* c : { dblkRaca, DBLkGenero, dblkCarimbo, DBLkTipificacao, DBLkQualidade }) {
        connect(c, &CaixaPesquisa::entrou, this, [this] { setKeyPreview(false); });
        connect(c, &CaixaPesquisa::saiu, this, [this, c] {
            setKeyPreview(true);
            saiCampo(c);
        });
        connect(c, &CaixaPesquisa::teclaAtalho, this, [this, c](int key) { teclaCampo(c, key); });
    }
    connect(dblkDesclassificacao, &CaixaMarcacao::entrou, this, [this] { setKeyPreview(false); });
    connect(dblkDesclassificacao, &CaixaMarcacao::saiu, this, [this] {
        setKeyPreview(true);
        saiCampo(dblkDesclassificacao);
    });
    connect(dblkDesclassificacao, &CaixaMarcacao::teclaAtalho, this,
        [this](int key) { teclaCampo(dblkDesclassificacao, key); });
    connect(dblkDesclassificacao, &CaixaMarcacao::listaFechada, this, [this] {
        if (dblkDesclassificacao->isEnabled() && dblkDesclassificacao->isVisible())
            dblkDesclassificacao->setFocus();
    });
}

void TF_PontoControlePistagem1::formCreate()
{
    TCF_Single_Form7::formCreate();
    vDIAOld.clear();
    vAlturaForm = height();
}

void TF_PontoControlePistagem1::FormShow(QObject*)
{
    // 1. integration, date, reprint state
    wedge_.limpa();
    try {
        db::Query q(&conexao());
        q.setSql(QStringLiteral("select id_integracao_api from vanto_mat.integracao_api where nome = 'ECOTRACE'"));
        q.open();
        integracaoConfigurada = !q.isEmpty();
    } catch (const std::exception&) {
        integracaoConfigurada = false;
    }
    dataServidor_ = common::RetornaDataHoraServidor().date();
    setDataAbate(dataServidor_);
    segundaVia = ultimaEtiqueta = false;
    edtSequenciaAbate->hide();

    // 2. parameters
    CarregaParametros();
    btnImpressora->setVisible(
        texto(Parametros.metodoIdentificaAnimalAbate) == QLatin1String("E") && igual(Parametros.pontoLeituraCracha, 1));

    // 3. breeds and the chute's reasons
    {
        db::Query q(&conexao());
        q.setSql(sql::Racas);
        q.open();
        dblkRaca->carrega(q, QStringLiteral("ID_RACA"), QStringLiteral("DESCRICAO"));
        q.setSql(sql::MotivosCalha);
        q.open();
        motivosCalha_.clear();
        for (q.first(); !q.eof(); q.next())
            motivosCalha_.append({ q.value("SIGLA").toString(), q.value("DESCRICAO").toString() });
        q.setSql(sql::Tipificacoes);
        q.open();
        DBLkTipificacao->carrega(q, QStringLiteral("ID_TIPIFICACAO_CARCACA"), QStringLiteral("DESCRICAO"));
        q.setSql(sql::Qualidades);
        q.open();
        DBLkQualidade->carrega(q, QStringLiteral("ID_QUALIDADE_CARCACA"), QStringLiteral("DESCRICAO"));
    }

    // 4. readers
    try {
        parametroPeriferico = common::RetornaParametrizacaoPeriferico(
            int(nulo(Parametros.defaultCompany) ? 0 : inteiro(Parametros.defaultCompany)), common::NomeEstacaoZPL(),
            conexao());
    } catch (const std::exception&) {
        parametroPeriferico = {};
    }
    if (parametroPeriferico.TerminalSemPortaSerial == 0) {
        if (parametroPeriferico.TipoLeitor == QLatin1String("S"))
            common::AbrePortaLeitor(ComPort, ComDataPacket, parametroPeriferico);
        if (parametroPeriferico.TipoLeitor2 == QLatin1String("S") && parametroPeriferico.AtivaLeitor2 == 1)
            common::AbrePortaLeitor2(ComPortRFID, ComDataPacketRFID, parametroPeriferico);
    }

    // 5. the reason box
    dblkDesclassificacao->limpa();
    for (const auto& m : motivosCalha_)
        dblkDesclassificacao->adiciona(m.first, m.second);

    // 6. generated sequences
    const bool quadro = igual(Parametros.exibi_quadro_sequencia_gerada, 1);
    if (quadro != pnlSequenciaGerada->isVisible() || !isVisible()) {
        pnlSequenciaGerada->setVisible(quadro);
        resize(quadro ? 820 + pnlSequenciaGerada->width() : 820, height());
    }
    if (quadro)
        CarregaSequenciasGeradas();

    // 7. badge caption, age legend
    if (texto(Parametros.metodoIdentificaAnimalAbate) == QLatin1String("C")) {
        lblCracha->setText(QStringLiteral("Crachá"));
        pnlAtalhoCracha->setText(QStringLiteral("F4"));
    } else {
        lblCracha->setText(QStringLiteral("Etiqueta"));
        pnlAtalhoCracha->setText(QString());
    }
    edtCracha->setEnabled(igual(Parametros.pontoLeituraCracha, 1));
    lblPontoCracha->setVisible(igual(Parametros.pontoLeituraCracha, 2));
    {
        db::Query q(&conexao());
        q.setSql(sql::LegendaIdade);
        q.open();
        QStringList linhas;
        for (q.first(); !q.eof(); q.next())
            linhas << q.value("CODIGO_IDADE").toString() + QStringLiteral(" - ") + q.value("DESCRICAO").toString();
        mmLegendaIdade->setText(linhas.join('\n'));
    }

    // 8. start, genus list, scheduled lot
    operacaoTela.atalhoAcionado = AtalhoInicio;
    ProcessaAtalho();
    CarregaGeneros();
    if (igual(Parametros.utilizaSeqLoteAutomatica, 1)) {
        operacaoTela.atalhoAcionado = AtalhoLote;
        ProcessaAtalho();
    }

    // 9. optional panels, tool bar, graphics
    LayoutPaineis();
    common::OrdenaControlesPorTag(ToolBar1);
    try {
        db::Query q(&conexao());
        q.setSql(sql::PacotesGrf);
        q.param(QStringLiteral("ID_LAYOUT_EXP")).setValue(Layout_EXP_GRF);
        q.open();
    } catch (const std::exception&) {
        btnCarregarGRF->hide();
    }
}

void TF_PontoControlePistagem1::LayoutPaineis()
{
    const bool veiculo = igual(Parametros.informar_veiculo_ponto1, 1);
    const bool genero = igual(Parametros.informa_genero_primeiro_ponto, 1);
    pnlGeneroCarimbo->setVisible(veiculo || genero);
    DBLkGenero->setVisible(genero);
    pnlAtalhoGenero->setVisible(genero);
    dblkCarimbo->setVisible(veiculo);
    pnlAtalhoCarimbo->setVisible(veiculo);

    const bool rfid = parametroPeriferico.AtivaLeitor2 == 1;
    edtIdentificadorRFID->setVisible(rfid);
    btnLeitorRFID->setVisible(rfid);
    btnLeitorRFID->setEnabled(rfid);
    ComLed2->setVisible(rfid);
    operacaoTela.erroLeituraRFID = false;

    const bool classif = igual(Parametros.NaoAlteraClassifPontoAnt, 1);
    pnlTipificacaoQualidade->setVisible(classif);
    resize(width(), classif ? 742 : 664);
}

void TF_PontoControlePistagem1::setDataAbate(const QDate& data)
{
    edtDataAbate->setDate(data);
}

QDate TF_PontoControlePistagem1::dataAbate() const
{
    return edtDataAbate->date();
}

void TF_PontoControlePistagem1::mensagem(const QString& t, const QColor& cor)
{
    kit::mensagem(lblMensagem, t, cor);
}

void TF_PontoControlePistagem1::mensagemTecnica(const QString& t, const QColor& cor, int pontos)
{
    kit::mensagem(lblMensagemTecnica, t, cor, pontos);
}

void TF_PontoControlePistagem1::limpaMensagens()
{
    lblMensagem->clear();
    lblMensagemTecnica->clear();
}

void TF_PontoControlePistagem1::ExibeAviso(const QString& t)
{
    BoxOpen aberta(this);
    framework::ExibeAviso(t, 15, false);
}

void TF_PontoControlePistagem1::FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift)
{
    TCF_Single_Form7::FormKeyDown(sender, key, shift);
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12 && !(shift & (Qt::ControlModifier | Qt::AltModifier))) {
        operacaoTela.atalhoAcionado = VK_F1 + (key - Qt::Key_F1);
        key = 0;
        ui::guarded(this, [this] { ProcessaAtalho(); });
        return;
    }
    AtalhosEstacao atalhos;
    atalhos.codigoBarras = [this](const QString& t) { ui::guarded(this, [&] { ComDataPacketPacket(t); }); };
    atalhos.novaData = [this](const QDate& d) { setDataAbate(d); };
    atalhos.dataServidor = [] { return common::RetornaDataHoraServidor().date(); };
    {
        BoxOpen aberta(this);
        if (trataAtalhoEstacao(this, key, shift, atalhos)) {
            key = 0;
            return;
        }
    }
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && edtSequenciaAbate->isVisible()
        && wedge_.buffer().isEmpty()) {
        bool ok = false;
        const int s = edtSequenciaAbate->text().trimmed().toInt(&ok);
        if (ok && s > 0) {
            reimprime(QStringLiteral("SequenciaAbate"));
        } else {
            edtSequenciaAbate->hide();
            edtSequenciaAbate->clear();
        }
    }
}

void TF_PontoControlePistagem1::FormKeyPress(QObject* sender, QChar& key)
{
    // A reader's Enter ends its code without moving the focus.
    const bool enter = key == QChar('\r') || key == QChar('\n');
    if (!(enter && !wedge_.buffer().isEmpty()))
        TCF_Single_Form7::FormKeyPress(sender, key);
    if (enter && !wedge_.buffer().isEmpty())
        key = QChar('\r');
    const auto r = wedge_.tecla(key);
    if (r.engolir)
        key = QChar();
    if (r.leitura)
        ui::guarded(this, [&] { ProcessaLeitura(*r.leitura); });
}

bool TF_PontoControlePistagem1::eventFilter(QObject* watched, QEvent* event)
{
    return TCF_Single_Form7::eventFilter(watched, event);
}

void TF_PontoControlePistagem1::teclaCampo(QWidget* campo, int key)
{
    ui::guarded(this, [&] { teclaCampoAtivo(campo, key); });
}

void TF_PontoControlePistagem1::teclaCampoAtivo(QWidget* campo, int key)
{
    const int estado = (key == Qt::Key_Return || key == Qt::Key_Enter) ? int(AtalhoNenhum) : VK_F1 + (key - Qt::Key_F1);
    const bool modo2 = igual(Parametros.modoDesclassificacaoPistagem, 2);
    if (campo == edtBrinco || campo == edtCracha) {
        const bool brinco = campo == edtBrinco;
        if (!(brinco ? operacaoTela.leuBrinco : operacaoTela.leuCracha))
            ConfirmaBrincoDigitado();
        if (estado != AtalhoNenhum && estado != (brinco ? AtalhoBrinco : AtalhoCracha)) {
            operacaoTela.atalhoAcionado = estado;
            ProcessaAtalho();
        }
        return;
    }
    if (campo == edtSexo) {
        if (modo2)
            ConfereSexo();
    } else if (campo == edtIdade) {
        if (modo2)
            ConfereIdade();
        else
            AtualizaIdade();
    } else if (campo == dblkRaca) {
        if (modo2)
            ConfereRaca();
    } else if (campo == DBLkTipificacao) {
        AtualizaTipificacao(true);
    } else if (campo == DBLkQualidade) {
        AtualizaQualidade(true);
    } else if (campo == DBLkGenero) {
        AtualizaGenero();
    } else if (campo == dblkCarimbo) {
        AtualizaCarimbo();
    } else if (campo == dblkDesclassificacao) {
        MarcaDesclassificacaoManual();
    } else if (campo == edtSequenciaAbate) {
        int k = key;
        setKeyPreview(true);
        FormKeyDown(campo, k, {});
        return;
    }
    operacaoTela.atalhoAcionado = estado;
    ProcessaAtalho();
}

void TF_PontoControlePistagem1::saiCampo(QWidget* campo)
{
    // a box also loses the focus while the screen closes
    if (!isVisible() || !shell::Global_Library)
        return;
    ui::guarded(this, [this, campo] { saiCampoAtivo(campo); });
}

void TF_PontoControlePistagem1::saiCampoAtivo(QWidget* campo)
{
    const bool modo2 = igual(Parametros.modoDesclassificacaoPistagem, 2);
    if (campo == edtSexo && modo2)
        ConfereSexo();
    else if (campo == edtIdade && operacaoTela.leuBrinco) {
        if (modo2)
            ConfereIdade();
        else
            AtualizaIdade();
    } else if (campo == dblkRaca)
        AtualizaRaca();
    else if (campo == DBLkTipificacao)
        AtualizaTipificacao(true);
    else if (campo == DBLkQualidade)
        AtualizaQualidade(true);
    else if (campo == DBLkGenero && !nulo(DBLkGenero->chave())) {
        // the chosen genus must admit the age band
        db::Query q(&conexao());
        q.setSql(sql::GeneroAdmiteIdade);
        q.param(QStringLiteral("ID_ESPECIE_GADO")).setValue(DBLkGenero->chave());
        q.param(QStringLiteral("ID_IDADE"))
            .setValue(nulo(RegistroAbate.idade.idFaixa) ? QVariant(0) : RegistroAbate.idade.idFaixa);
        q.open();
        if (q.isEmpty()) {
            edtIdade->clear();
            lblDescricaoIdadeMeses->clear();
            RegistroAbate.idade.codigoFaixa = QVariant();
            RegistroAbate.idade.idFaixa = QVariant();
        }
    } else if (campo == dblkDesclassificacao) {
        RegistroAbate.anomalias.desclassificadoCanaleta = dblkDesclassificacao->algumMarcado();
        PintaAnomalias();
    }
}

void TF_PontoControlePistagem1::ComDataPacketPacket(const QString& texto)
{
    if (operacaoTela.atalhoAcionado == AtalhoBrinco)
        operacaoTela.brincoManual = 0;
    ProcessaLeitura(texto);
}

void TF_PontoControlePistagem1::configuraLeitor(serial::SerialPort* porta, serial::DataPacket*)
{
    try {
        if (porta->isOpen())
            porta->close();
        {
            BoxOpen aberta(this);
            serial::SerialSetupDialog::configure(*porta, this);
        }
        common::GravaConfiguracaoPorta(porta, common::DiretorioTemporario(), QStringLiteral("PORT.INI"));
        porta->open();
    } catch (const std::exception&) {
        // a port that cannot be set up is shown by its lamp
    }
}

void TF_PontoControlePistagem1::btnImpressoraClick()
{
    BoxOpen aberta(this);
    if (!igual(Parametros.imprimir_etiqueta_couro_p1, 1)) {
        framework::TF_Impressora d(this);
        d.formCreate();
        d.cbPortaImpressao->setCurrentText(Parametros.portaImpressora);
        if (ui::Prompter::exec(d) == QDialog::Accepted)
            Parametros.portaImpressora = d.cbPortaImpressao->currentText();
    } else {
        framework::TF_ImpressoraCouro d(this);
        d.formCreate();
        d.cbPortaImpressao->setCurrentText(Parametros.portaImpressora);
        d.cbPortaImpressaoEtqCouro->setCurrentText(Parametros.portaImpressoraCouro);
        if (ui::Prompter::exec(d) == QDialog::Accepted) {
            Parametros.portaImpressora = d.cbPortaImpressao->currentText();
            Parametros.portaImpressoraCouro = d.cbPortaImpressaoEtqCouro->currentText();
        }
    }
}

void TF_PontoControlePistagem1::btnCarregarGRFClick()
{
    reimprime(QStringLiteral("CarregarGRF"));
}

void TF_PontoControlePistagem1::btnConfirmaClick()
{
    if (confirmacao()) {
        confirmacao()(*this);
        return;
    }
    ConfirmaPonto1(*this);
}

void TF_PontoControlePistagem1::reimprime(const QString& qual)
{
    if (reimpressao())
        reimpressao()(*this, qual);
    else
        ReimprimePonto1(*this, qual);
}

void TF_PontoControlePistagem1::TimerLimpaMensagemTimer()
{
    limpaMensagens();
    operacaoTela.erroLeituraRFID = false;
    TimerLimpaMensagem->stop();
    edtIdentificadorRFID->clear();
    pintaCampoNeutro(edtIdentificadorRFID);
    HabilitaConfirma();
}

void TF_PontoControlePistagem1::fechaPortas()
{
    if (portasFechadas_)
        return;
    portasFechadas_ = true;
    if (parametroPeriferico.TipoLeitor == QLatin1String("S") && ComPort->isOpen())
        common::FechaPorta(ComPort);
    if (parametroPeriferico.TipoLeitor2 == QLatin1String("S") && parametroPeriferico.AtivaLeitor2 == 1
        && ComPortRFID->isOpen())
        common::FechaPorta(ComPortRFID);
}

void TF_PontoControlePistagem1::closeEvent(QCloseEvent* event)
{
    fechaPortas();
    TCF_Single_Form7::closeEvent(event);
}

void TF_PontoControlePistagem1::CarregaSequenciasGeradas()
{
    if (!pnlSequenciaGerada->isVisible() && !igual(Parametros.exibi_quadro_sequencia_gerada, 1))
        return;
    db::Query q(&conexao());
    q.setSql(sql::SequenciasGeradas);
    q.param(QStringLiteral("DATA_ABATE")).setValue(QDateTime(dataAbate(), QTime(0, 0)));
    q.param(QStringLiteral("CODIGO_EMPRESA")).setValue(Parametros.defaultCompany);
    q.open();
    grdSequenciaGerada->setRowCount(q.recordCount());
    int linha = 0;
    for (q.first(); !q.eof(); q.next(), ++linha) {
        const char* campos[]
            = { "SEQUENCIA_ABATE", "NUMERO_LOTE", "NUMERO_BRINCO", "SIGLA", "IDADE_DESCRICAO", "SEXO" };
        for (int c = 0; c < 6; ++c)
            grdSequenciaGerada->setItem(linha, c, new QTableWidgetItem(texto(q.value(QString::fromLatin1(campos[c])))));
    }
}

} // namespace pistagem::stations::pontocontrole1
