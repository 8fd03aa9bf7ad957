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
#include "platform/ui/ExceptionDisplay.h"
#include "platform/ui/Prompter.h"
#include "shell/TGlobal_Library.h"
#include "stations/kit/CaixaPesquisa.h"
#include "stations/kit/Indicadores.h"
#include "stations/kit/LeitoresEstacao.h"
#include "stations/kit/Nulavel.h"
#include "stations/pontocontrole1/ConsultasPonto1.h"
#include "stations/pontocontrole1/ParametrosPonto1.h"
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

TF_PontoControlePistagem1::TF_PontoControlePistagem1(QWidget* owner)
    : TelaEstacao(owner, QStringLiteral("F_PontoControlePistagem1"), QStringLiteral("Ponto de Controle da Pistagem #1"))
{
    constroi();
    ligaCampos();
}

TF_PontoControlePistagem1::~TF_PontoControlePistagem1() = default;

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
    int tag = 0;
    for (QWidget* w : std::initializer_list<QWidget*> { B_Sair, btnLeitorRFID, btnLeitorCodBar, btnSegundaVia,
             btnUltimaEtiqueta, btnImpressora, btnCarregarGRF, leitores->ComLed1, leitores->ComLed2 })
        if (w)
            w->setProperty("Tag", tag++);

    QWidget* p = painelCampos();
    lblDescricaoLote = grande(nomeado(new QLabel(QStringLiteral("?")), "lblDescricaoLote"), 16);
    lblDescricaoQtd = grande(nomeado(new QLabel(QStringLiteral("?")), "lblDescricaoQtd"), 16);
    lblDescricaoDestino = grande(nomeado(new QLabel(QStringLiteral("?")), "lblDescricaoDestino"), 16);
    edtDataAbate = nomeado(new QDateEdit(p), "edtDataAbate");
    edtDataAbate->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    edtDataAbate->setEnabled(false);

    // Ear tag, with the waiting panel over it
    auto* brinco = new QWidget(p);
    auto* gb = new QGridLayout(brinco);
    gb->setContentsMargins(0, 0, 0, 0);
    edtBrinco = grande(nomeado(new QLineEdit(QStringLiteral("?"), brinco), "edtBrinco"), 22);
    pnlAguardandoLeitura = grande(
        nomeado(new QLabel(QStringLiteral("Aguardando Leitura de Brinco ..."), brinco), "pnlAguardandoLeitura"), 16);
    pnlAguardandoLeitura->setAlignment(Qt::AlignCenter);
    pnlAguardandoLeitura->setAutoFillBackground(true);
    gb->addWidget(edtBrinco, 0, 0);
    gb->addWidget(pnlAguardandoLeitura, 0, 0);
    pnlAguardandoLeitura->hide();
    lblDescricaoSeqAbate = grande(nomeado(new QLabel(QStringLiteral("?")), "lblDescricaoSeqAbate"), 18);

    // Badge and RFID
    edtCracha = grande(nomeado(new QLineEdit(QStringLiteral("?")), "edtCracha"), 18);
    lblPontoCracha = legenda(nullptr, QStringLiteral("Exec no Ponto de Ctrl #2"), "lblPontoCracha");
    edtIdentificadorRFID = grande(nomeado(new QLineEdit(QStringLiteral("?")), "edtIdentificadorRFID"), 14);
    edtIdentificadorRFID->setReadOnly(true);
    edtIdentificadorRFID->setMaxLength(15);
    auto* cracha = lado(p, { edtCracha, lblPontoCracha, edtIdentificadorRFID }, false);
    cracha->setObjectName(QStringLiteral("pnlCracha"));
    lblPontoCracha->hide();

    edtSexo = grande(nomeado(new QLineEdit, "edtSexo"), 22);
    edtSexo->setMaxLength(1);
    edtSexo->setFixedWidth(60);
    edtIdade = grande(nomeado(new QLineEdit, "edtIdade"), 22);
    edtIdade->setFixedWidth(80);
    lblDescricaoIdadeMeses = grande(nomeado(new QLabel, "lblDescricaoIdadeMeses"), 14);
    mmLegendaIdade = nomeado(new QLabel, "mmLegendaIdade");
    dblkRaca = grande(nomeado(new CaixaPesquisa(p), "dblkRaca"), 14);
    dblkDesclassificacao = grande(nomeado(new CaixaMarcacao(p), "dblkDesclassificacao"), 14);

    // Genus and stamp row, typification and quality row: each with its own
    // indicators
    pnlGeneroCarimbo = nomeado(new QWidget(p), "pnlGeneroCarimbo");
    pnlAtalhoGenero = criaIndicador(pnlGeneroCarimbo, AtalhoGenero, "pnlAtalhoGenero", QStringLiteral("F9"));
    DBLkGenero = grande(nomeado(new CaixaPesquisa, "DBLkGenero"), 14);
    pnlAtalhoCarimbo = criaIndicador(pnlGeneroCarimbo, AtalhoCarimbo, "pnlAtalhoCarimbo", QStringLiteral("F10"));
    dblkCarimbo = grande(nomeado(new CaixaPesquisa, "dblkCarimbo"), 14);
    pnlTipificacaoQualidade = nomeado(new QWidget(p), "pnlTipificacaoQualidade");
    pnlAtalhoTipificacao
        = criaIndicador(pnlTipificacaoQualidade, AtalhoTipificacao, "pnlAtalhoTipificacao", QStringLiteral("F1"));
    DBLkTipificacao = grande(nomeado(new CaixaPesquisa, "DBLkTipificacao"), 14);
    pnlAtalhoQualidade
        = criaIndicador(pnlTipificacaoQualidade, AtalhoQualidade, "pnlAtalhoQualidade", QStringLiteral("F11"));
    DBLkQualidade = grande(nomeado(new CaixaPesquisa, "DBLkQualidade"), 14);
    for (auto [painel, ws] :
        { std::pair { pnlGeneroCarimbo,
              QList<QWidget*> { pnlAtalhoGenero, legenda(nullptr, QStringLiteral("Gênero")), DBLkGenero,
                  pnlAtalhoCarimbo, legenda(nullptr, QStringLiteral("Carimbo")), dblkCarimbo } },
            std::pair { pnlTipificacaoQualidade,
                QList<QWidget*> { pnlAtalhoTipificacao, legenda(nullptr, QStringLiteral("Tipificação")),
                    DBLkTipificacao, pnlAtalhoQualidade, legenda(nullptr, QStringLiteral("Qualidade")),
                    DBLkQualidade } } }) {
        auto* h = new QHBoxLayout(painel);
        h->setContentsMargins(0, 0, 0, 0);
        for (QWidget* w : ws) {
            w->setParent(painel);
            h->addWidget(w, qobject_cast<CaixaPesquisa*>(w) ? 1 : 0);
        }
    }

    btnConfirma = grande(nomeado(new QPushButton(QStringLiteral("Confirma")), "btnConfirma"), 16);
    btnConfirma->setEnabled(false);
    btnConfirma->setFocusPolicy(Qt::NoFocus);
    edtSequenciaAbate = grande(nomeado(new QLineEdit, "edtSequenciaAbate"), 16);
    auto* confirma = lado(p, { btnConfirma, edtSequenciaAbate }, false);
    edtSequenciaAbate->hide();

    // clang-format off
    declaraLinhas({
        { AtalhoLote, "pnlAtalhoLote", QStringLiteral("F3"), QStringLiteral("Lote"),
          lado(p, { legenda(nullptr, QStringLiteral("Seq. Lote")), lblDescricaoLote,
                    legenda(nullptr, QStringLiteral("Quantidade")), lblDescricaoQtd,
                    legenda(nullptr, QStringLiteral("Habilitação")), lblDescricaoDestino }) },
        { 0, nullptr, {}, QStringLiteral("Data Abate"), edtDataAbate },
        { AtalhoBrinco, "pnlAtalhoBrinco", QStringLiteral("F2"), QStringLiteral("Brinco"), brinco },
        { 0, nullptr, {}, {}, lado(p, { legenda(nullptr, QStringLiteral("Seq. Abate")), lblDescricaoSeqAbate }) },
        { AtalhoCracha, "pnlAtalhoCracha", QStringLiteral("F4"), QStringLiteral("Crachá"), cracha, "lblCracha" },
        { AtalhoSexo, "pnlAtalhoSexo", QStringLiteral("F5"), QStringLiteral("Sexo"),
          lado(p, { edtSexo, legenda(nullptr, QStringLiteral("M - Macho\nF - Fêmea")) }) },
        { AtalhoIdade, "pnlAtalhoIdade", QStringLiteral("F6"), QStringLiteral("Idade"),
          lado(p, { edtIdade, legenda(nullptr, QStringLiteral("Idade Meses")), lblDescricaoIdadeMeses,
                    mmLegendaIdade }) },
        { AtalhoRaca, "pnlAtalhoRaca", QStringLiteral("F7"), QStringLiteral("Raça"), dblkRaca },
        { AtalhoDesclassificacao, "pnlAtalhoDesclassificacao", QStringLiteral("F8"),
          QStringLiteral("Desclassificação"), dblkDesclassificacao },
        { 0, nullptr, {}, {}, pnlGeneroCarimbo, nullptr, true },
        { 0, nullptr, {}, {}, pnlTipificacaoQualidade, nullptr, true },
        { AtalhoConfirma, "pnlAtalhoConfirma", QStringLiteral("F12"), {}, confirma },
    });
    // clang-format on
    pnlAtalhoLote = indicador(AtalhoLote);
    pnlAtalhoBrinco = indicador(AtalhoBrinco);
    pnlAtalhoCracha = indicador(AtalhoCracha);
    pnlAtalhoSexo = indicador(AtalhoSexo);
    pnlAtalhoIdade = indicador(AtalhoIdade);
    pnlAtalhoRaca = indicador(AtalhoRaca);
    pnlAtalhoDesclassificacao = indicador(AtalhoDesclassificacao);
    pnlAtalhoConfirma = indicador(AtalhoConfirma);
    lblCracha = findChild<QLabel*>(QStringLiteral("lblCracha"));

    pnlEtiquetaCouro = grande(
        nomeado(new QLabel(QStringLiteral("Impressão Etiqueta Couro Ativa"), painelMensagens()), "pnlEtiquetaCouro"),
        12);
    painelMensagens()->layout()->addWidget(pnlEtiquetaCouro);
    pnlEtiquetaCouro->hide();

    // Generated sequences
    pnlSequenciaGerada = nomeado(new QWidget, "pnlSequenciaGerada");
    pnlSequenciaGerada->setFixedWidth(430);
    auto* vs = new QVBoxLayout(pnlSequenciaGerada);
    vs->setContentsMargins(0, 0, 0, 0);
    vs->addWidget(legenda(pnlSequenciaGerada, QStringLiteral("Sequências Geradas")));
    grdSequenciaGerada = nomeado(new QTableWidget(0, 6, pnlSequenciaGerada), "grdSequenciaGerada");
    grdSequenciaGerada->setHorizontalHeaderLabels({ QStringLiteral("Seq."), QStringLiteral("Lote"),
        QStringLiteral("Brinco"), QStringLiteral("Habilitação"), QStringLiteral("Idade"), QStringLiteral("Sexo") });
    grdSequenciaGerada->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdSequenciaGerada->setFocusPolicy(Qt::NoFocus);
    grdSequenciaGerada->verticalHeader()->hide();
    vs->addWidget(grdSequenciaGerada);
    adicionaPainelDireito(pnlSequenciaGerada);
    resize(820, 664);
}

void TF_PontoControlePistagem1::ligaCampos()
{
    aoClicar(btnConfirma, [this] { btnConfirmaClick(); });
    aoClicar(btnImpressora, [this] { btnImpressoraClick(); });
    aoClicar(btnCarregarGRF, [this] { btnCarregarGRFClick(); });
    aoClicar(btnLeitorCodBar, [this] { leitores->configura(leitores->ComPort); });
    aoClicar(btnLeitorRFID, [this] { leitores->configura(leitores->ComPortRFID); });
    aoClicar(btnSegundaVia, [this] { reimprime(QStringLiteral("SegundaVia")); });
    aoClicar(btnUltimaEtiqueta, [this] { reimprime(QStringLiteral("UltimaEtiqueta")); });

    // The ear tag is typed in upper case ("nr" is the special value NR);
    // the RFID tag is shown and stored as LeIdentificadorRFID normalises it.
    caixaMaiuscula(edtBrinco);
    caixaMaiuscula(edtIdentificadorRFID);
    // Any change of the ear tag or the badge un-accepts it.
    connect(edtBrinco, &QLineEdit::textChanged, this, [this] { operacaoTela.leuBrinco = false; });
    connect(edtCracha, &QLineEdit::textChanged, this, [this] { operacaoTela.leuCracha = false; });

    for (QWidget* w : std::initializer_list<QWidget*> { edtBrinco, edtCracha, edtSexo, edtIdade, edtIdentificadorRFID,
             edtSequenciaAbate, dblkRaca, DBLkGenero, dblkCarimbo, DBLkTipificacao, DBLkQualidade,
             dblkDesclassificacao })
        registraCampo(w);
    connect(dblkDesclassificacao, &CaixaMarcacao::listaFechada, this, [this] {
        if (dblkDesclassificacao->isEnabled() && dblkDesclassificacao->isVisible())
            dblkDesclassificacao->setFocus();
    });
}

void TF_PontoControlePistagem1::entraCampo(QWidget* campo)
{
    if (campo == edtCracha) {
        edtCracha->clear();
        operacaoTela.atalhoAcionado = AtalhoCracha;
    } else if (campo == edtBrinco && !operacaoTela.leuBrinco)
        edtBrinco->clear();
}

bool TF_PontoControlePistagem1::teclaComum(QWidget* w, QKeyEvent* k)
{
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
    return w == edtIdade && !k->text().isEmpty() && k->text().at(0).isLetter();
}

void TF_PontoControlePistagem1::reiniciaPaineis()
{
    reiniciaCampos(Parametros.crachaNestePonto() ? QList<QWidget*> { edtCracha } : QList<QWidget*> {});
}

void TF_PontoControlePistagem1::formCreate()
{
    TCF_Single_Form7::formCreate();
    vDIAOld.clear();
    vAlturaForm = height();
}

void TF_PontoControlePistagem1::CarregaParametros()
{
    Parametros = leParametrosPonto1(conexao());
    Layout_EXP_GRF = nulo(Parametros.idLayoutEtqIdentificaAbate) ? 0 : numero(Parametros.idLayoutEtqIdentificaAbate);
    // The reason codes this point evaluates and the confirmation writes.
    RegistroAbate.anomalias.DIA.siglaMotivo = QStringLiteral("B#D.I.A.");
    RegistroAbate.anomalias.sexo.siglaMotivo = QStringLiteral("S#D.I.A.");
    RegistroAbate.anomalias.idade.siglaMotivo = QStringLiteral("I#D.I.A.");
    RegistroAbate.anomalias.raca.siglaMotivo = QStringLiteral("R#D.I.A.");
    RegistroAbate.anomalias.sexoRecebimento.siglaMotivo = QStringLiteral("S#RECEB");
}

void TF_PontoControlePistagem1::FormShow(QObject*)
{
    // 1. integration, date, reprint state
    limpaBufferLeitor();
    const ConsultasPonto1 consultas(conexao());
    integracaoConfigurada = consultas.integracaoConfigurada();
    dataServidor_ = common::RetornaDataHoraServidor().date();
    setDataAbate(dataServidor_);
    edtSequenciaAbate->hide();

    // 2. parameters
    CarregaParametros();
    btnImpressora->setVisible(Parametros.porEtiqueta() && Parametros.crachaNestePonto());

    // 3. breeds and the chute's reasons
    dblkRaca->carrega(*consultas.racas(), QStringLiteral("ID_RACA"), QStringLiteral("DESCRICAO"));
    motivosCalha_ = consultas.motivosCalha();
    DBLkTipificacao->carrega(
        *consultas.tipificacoes(), QStringLiteral("ID_TIPIFICACAO_CARCACA"), QStringLiteral("DESCRICAO"));
    DBLkQualidade->carrega(
        *consultas.qualidades(), QStringLiteral("ID_QUALIDADE_CARCACA"), QStringLiteral("DESCRICAO"));

    // 4. readers
    leitores->abre(int(nulo(Parametros.defaultCompany) ? 0 : inteiro(Parametros.defaultCompany)), conexao());

    // 5. the reason box
    dblkDesclassificacao->limpa();
    for (const auto& m : motivosCalha_)
        dblkDesclassificacao->adiciona(m.first, m.second);

    // 6. generated sequences
    const bool quadro = Parametros.exibi_quadro_sequencia_gerada;
    if (quadro != pnlSequenciaGerada->isVisible() || !isVisible()) {
        pnlSequenciaGerada->setVisible(quadro);
        resize(quadro ? 820 + pnlSequenciaGerada->width() : 820, height());
    }
    if (quadro)
        CarregaSequenciasGeradas();

    // 7. badge caption, age legend
    if (Parametros.porCracha()) {
        lblCracha->setText(QStringLiteral("Crachá"));
        pnlAtalhoCracha->setText(QStringLiteral("F4"));
    } else {
        lblCracha->setText(QStringLiteral("Etiqueta"));
        pnlAtalhoCracha->setText(QString());
    }
    edtCracha->setEnabled(Parametros.crachaNestePonto());
    lblPontoCracha->setVisible(Parametros.pontoLeituraCracha == kit::PontoCracha::SegundoPonto);
    mmLegendaIdade->setText(consultas.legendaIdade());

    // 8. start, genus list, scheduled lot
    operacaoTela.atalhoAcionado = AtalhoInicio;
    ProcessaAtalho();
    CarregaGeneros();
    if (Parametros.utilizaSeqLoteAutomatica) {
        operacaoTela.atalhoAcionado = AtalhoLote;
        ProcessaAtalho();
    }

    // 9. optional panels, tool bar, graphics
    LayoutPaineis();
    common::OrdenaControlesPorTag(ToolBar1);
    if (!consultas.pacotesGrfLegiveis(Layout_EXP_GRF))
        btnCarregarGRF->hide();
}

void TF_PontoControlePistagem1::LayoutPaineis()
{
    const bool veiculo = Parametros.informar_veiculo_ponto1;
    const bool genero = Parametros.informa_genero_primeiro_ponto;
    pnlGeneroCarimbo->setVisible(veiculo || genero);
    DBLkGenero->setVisible(genero);
    pnlAtalhoGenero->setVisible(genero);
    dblkCarimbo->setVisible(veiculo);
    pnlAtalhoCarimbo->setVisible(veiculo);

    const bool rfid = leitores->rfidAtivo();
    edtIdentificadorRFID->setVisible(rfid);
    btnLeitorRFID->setVisible(rfid);
    btnLeitorRFID->setEnabled(rfid);
    leitores->ComLed2->setVisible(rfid);
    operacaoTela.erroLeituraRFID = false;

    const bool classif = Parametros.NaoAlteraClassifPontoAnt;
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

void TF_PontoControlePistagem1::ExibeAviso(const QString& t)
{
    BoxOpen aberta(this);
    framework::ExibeAviso(t, 15, false);
}

void TF_PontoControlePistagem1::ativaAtalho(int estado)
{
    operacaoTela.atalhoAcionado = estado;
    ProcessaAtalho();
}

void TF_PontoControlePistagem1::leitura(const QString& texto)
{
    ProcessaLeitura(texto);
}

void TF_PontoControlePistagem1::leituraCodigoBarras(const QString& texto)
{
    if (operacaoTela.atalhoAcionado == AtalhoBrinco)
        operacaoTela.brincoManual = 0;
    ProcessaLeitura(texto);
}

void TF_PontoControlePistagem1::leituraRfid(const QString& texto)
{
    LeIdentificadorRFID(texto);
}

void TF_PontoControlePistagem1::novaData(const QDate& data)
{
    setDataAbate(data);
}

void TF_PontoControlePistagem1::teclaForm(int& key, Qt::KeyboardModifiers)
{
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && edtSequenciaAbate->isVisible() && bufferLeitor().isEmpty()) {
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

void TF_PontoControlePistagem1::teclaCampo(QWidget* campo, int key)
{
    const int estado = (key == Qt::Key_Return || key == Qt::Key_Enter) ? int(AtalhoNenhum) : VK_F1 + (key - Qt::Key_F1);
    const bool modo2 = Parametros.modoDesclassificacaoPistagem;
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
        teclaForm(k, {});
        return;
    }
    operacaoTela.atalhoAcionado = estado;
    ProcessaAtalho();
}

void TF_PontoControlePistagem1::saiCampo(QWidget* campo)
{
    if (shell::Global_Library)
        saiCampoAtivo(campo);
}

void TF_PontoControlePistagem1::saiCampoAtivo(QWidget* campo)
{
    const bool modo2 = Parametros.modoDesclassificacaoPistagem;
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
    else if (campo == DBLkGenero) {
        // the chosen genus must admit the age band
        if (!ConsultasPonto1(conexao()).generoAdmiteIdade(DBLkGenero->chave(), RegistroAbate.idade.idFaixa)) {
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

void TF_PontoControlePistagem1::btnImpressoraClick()
{
    BoxOpen aberta(this);
    if (Parametros.imprimir_etiqueta_couro_p1 != 1) {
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
    ConfirmaPonto1(*this);
}

void TF_PontoControlePistagem1::reimprime(const QString& qual)
{
    ReimprimePonto1(*this, qual);
}

void TF_PontoControlePistagem1::TimerLimpaMensagemTimer()
{
    TelaEstacao::TimerLimpaMensagemTimer();
    operacaoTela.erroLeituraRFID = false;
    edtIdentificadorRFID->clear();
    pintaCampoNeutro(edtIdentificadorRFID);
    HabilitaConfirma();
}

void TF_PontoControlePistagem1::CarregaSequenciasGeradas()
{
    if (!pnlSequenciaGerada->isVisible() && !Parametros.exibi_quadro_sequencia_gerada)
        return;
    const auto q = ConsultasPonto1(conexao()).sequenciasGeradas(dataAbate(), Parametros.defaultCompany);
    grdSequenciaGerada->setRowCount(q->recordCount());
    int linha = 0;
    for (q->first(); !q->eof(); q->next(), ++linha) {
        const char* campos[]
            = { "SEQUENCIA_ABATE", "NUMERO_LOTE", "NUMERO_BRINCO", "SIGLA", "IDADE_DESCRICAO", "SEXO" };
        for (int c = 0; c < 6; ++c)
            grdSequenciaGerada->setItem(
                linha, c, new QTableWidgetItem(texto(q->value(QString::fromLatin1(campos[c])))));
    }
}

} // namespace pistagem::stations::pontocontrole1
