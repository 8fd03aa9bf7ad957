// Control point 1: the screen's layout (the rows of the left panel as the
// kit's table, the optional rows by the parameters, the tool bar and the
// generated-sequence panel) and the wiring of its buttons and boxes.
#include "platform/serial/SerialLamp.h"
#include "stations/kit/CaixaPesquisa.h"
#include "stations/kit/Indicadores.h"
#include "stations/kit/LeitoresEstacao.h"
#include "stations/pontocontrole1/TF_PontoControlePistagem1.h"

#include <QBoxLayout>
#include <QDateEdit>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>

namespace pistagem::stations::pontocontrole1 {

using namespace kit;

// Builds every widget of the screen. The rows passed to declaraLinhas appear in list order, and
// the indicator panels it creates are fetched afterwards by shortcut.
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
    // Tags are numbered in list order from 0 for the exit button, skipping null widgets so they
    // stay consecutive: with ComLed1 null, ComLed2 gets 7 instead of 8.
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
    registraDataAbate(edtDataAbate);
    edtDataAbate->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    // Starts disabled, so the date is shown but not typed.
    edtDataAbate->setEnabled(false);

    // Ear tag, with the waiting panel over it
    edtBrinco = grande(nomeado(new QLineEdit(QStringLiteral("?")), "edtBrinco"), 22);
    pnlAguardandoLeitura
        = grande(nomeado(new QLabel(QStringLiteral("Aguardando Leitura de Brinco ...")), "pnlAguardandoLeitura"), 16);
    QWidget* brinco = sobreposto(p, edtBrinco, pnlAguardandoLeitura);
    lblDescricaoSeqAbate = grande(nomeado(new QLabel(QStringLiteral("?")), "lblDescricaoSeqAbate"), 18);

    // Badge and RFID
    edtCracha = grande(nomeado(new QLineEdit(QStringLiteral("?")), "edtCracha"), 18);
    lblPontoCracha = legenda(nullptr, QStringLiteral("Exec no Ponto de Ctrl #2"), "lblPontoCracha");
    edtIdentificadorRFID = grande(nomeado(new QLineEdit(QStringLiteral("?")), "edtIdentificadorRFID"), 14);
    // Read-only, so the operator cannot type a tag; LeIdentificadorRFID fills it upper-cased, and
    // at most 15 characters are kept.
    edtIdentificadorRFID->setReadOnly(true);
    edtIdentificadorRFID->setMaxLength(15);
    auto* cracha = lado(p, { edtCracha, lblPontoCracha, edtIdentificadorRFID }, false);
    cracha->setObjectName(QStringLiteral("pnlCracha"));
    lblPontoCracha->hide();

    edtSexo = campoSexo();
    // One character, as ProcessaLeitura writes only M or F for a sex code.
    edtSexo->setMaxLength(1);
    edtIdade = campoIdade();
    lblDescricaoIdadeMeses = grande(nomeado(new QLabel, "lblDescricaoIdadeMeses"), 14);
    mmLegendaIdade = nomeado(new QLabel, "mmLegendaIdade");
    dblkRaca = grande(nomeado(new CaixaPesquisa(p), "dblkRaca"), 14);
    dblkDesclassificacao = grande(nomeado(new CaixaMarcacao(p), "dblkDesclassificacao"), 14);

    // Genus and stamp row, typification and quality row: each with its own
    // indicators
    pnlGeneroCarimbo = nomeado(new QWidget(p), "pnlGeneroCarimbo");
    // These two rows are declared to declaraLinhas without a shortcut, so their four indicators
    // are created here with the keys F9, F10, F1 and F11.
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
    // Each widget is moved into its row panel, which is needed because the captions and lookup
    // boxes were created without a parent. Lookup boxes get stretch 1 and the rest 0, so the boxes
    // take the spare width.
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

    btnConfirma = botaoConfirma();
    edtSequenciaAbate = grande(nomeado(new QLineEdit, "edtSequenciaAbate"), 16);
    auto* confirma = lado(p, { btnConfirma, edtSequenciaAbate }, false);
    // The sequence field starts hidden beside the confirm button.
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
    // declaraLinhas created these indicator panels; they are looked up by shortcut, and the badge
    // caption by the object name given in its row.
    pnlAtalhoBrinco = indicador(AtalhoBrinco);
    pnlAtalhoCracha = indicador(AtalhoCracha);
    pnlAtalhoSexo = indicador(AtalhoSexo);
    pnlAtalhoIdade = indicador(AtalhoIdade);
    pnlAtalhoRaca = indicador(AtalhoRaca);
    pnlAtalhoDesclassificacao = indicador(AtalhoDesclassificacao);
    pnlAtalhoConfirma = indicador(AtalhoConfirma);
    lblCracha = findChild<QLabel*>(QStringLiteral("lblCracha"));

    // The leather-label notice sits in the message panel and stays hidden until CopiaLote copies a
    // lot that prints leather labels.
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
    // Six read-only columns with no focus policy, so the grid never takes focus from the reading
    // fields.
    grdSequenciaGerada = nomeado(new QTableWidget(0, 6, pnlSequenciaGerada), "grdSequenciaGerada");
    grdSequenciaGerada->setHorizontalHeaderLabels({ QStringLiteral("Seq."), QStringLiteral("Lote"),
        QStringLiteral("Brinco"), QStringLiteral("Habilitação"), QStringLiteral("Idade"), QStringLiteral("Sexo") });
    grdSequenciaGerada->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdSequenciaGerada->setFocusPolicy(Qt::NoFocus);
    grdSequenciaGerada->verticalHeader()->hide();
    vs->addWidget(grdSequenciaGerada);
    adicionaPainelDireito(pnlSequenciaGerada);
    // 664 is the height LayoutPaineis also uses when the classification row is hidden.
    resize(820, 664);
}

// Connects the buttons and boxes; it must run after constroi, since every pointer used here is
// created there.
void TF_PontoControlePistagem1::ligaCampos()
{
    aoClicar(btnConfirma, [this] { btnConfirmaClick(); });
    aoClicar(btnImpressora, [this] { btnImpressoraClick(); });
    aoClicar(btnCarregarGRF, [this] { btnCarregarGRFClick(); });
    // Both reader buttons open the same port setup, each for its own port.
    aoClicar(btnLeitorCodBar, [this] { leitores->configura(leitores->ComPort); });
    aoClicar(btnLeitorRFID, [this] { leitores->configura(leitores->ComPortRFID); });
    // Both reprint buttons share reimprime and are told apart only by the key string.
    aoClicar(btnSegundaVia, [this] { reimprime(QStringLiteral("SegundaVia")); });
    aoClicar(btnUltimaEtiqueta, [this] { reimprime(QStringLiteral("UltimaEtiqueta")); });

    // The ear tag is typed in upper case ("nr" is the special value NR);
    // the RFID tag is shown and stored as LeIdentificadorRFID normalises it.
    caixaMaiuscula(edtBrinco);
    caixaMaiuscula(edtIdentificadorRFID);
    // Any change of the ear tag or the badge un-accepts it.
    connect(edtBrinco, &QLineEdit::textChanged, this, [this] { operacaoTela.leuBrinco = false; });
    connect(edtCracha, &QLineEdit::textChanged, this, [this] { operacaoTela.leuCracha = false; });

    // The read-only RFID tag and the hidden sequence field are registered along with the rest.
    for (QWidget* w : std::initializer_list<QWidget*> { edtBrinco, edtCracha, edtSexo, edtIdade, edtIdentificadorRFID,
             edtSequenciaAbate, dblkRaca, DBLkGenero, dblkCarimbo, DBLkTipificacao, DBLkQualidade,
             dblkDesclassificacao })
        registraCampo(w);
    // When the reasons list closes, focus returns to it only if it can take input, so a disabled
    // or hidden list is skipped.
    connect(dblkDesclassificacao, &CaixaMarcacao::listaFechada, this, [this] {
        if (dblkDesclassificacao->isEnabled() && dblkDesclassificacao->isVisible())
            dblkDesclassificacao->setFocus();
    });
}

// Shows or hides the optional parts according to the parameters and the RFID setup, and sets the
// height to match.
void TF_PontoControlePistagem1::LayoutPaineis()
{
    const bool veiculo = Parametros.informar_veiculo_ponto1;
    const bool genero = Parametros.informa_genero_primeiro_ponto;
    // The genus and stamp row shows when either flag is on, and each half follows its own flag:
    // with only vehicle entry on, the row holds just the stamp box and its F10 indicator.
    pnlGeneroCarimbo->setVisible(veiculo || genero);
    DBLkGenero->setVisible(genero);
    pnlAtalhoGenero->setVisible(genero);
    dblkCarimbo->setVisible(veiculo);
    pnlAtalhoCarimbo->setVisible(veiculo);

    // Without an RFID reader, the tag field, its button and the second port LED are hidden.
    const bool rfid = leitores->rfidAtivo();
    edtIdentificadorRFID->setVisible(rfid);
    btnLeitorRFID->setVisible(rfid);
    btnLeitorRFID->setEnabled(rfid);
    leitores->ComLed2->setVisible(rfid);
    // Clears any earlier RFID read error each time the layout is applied.
    operacaoTela.erroLeituraRFID = false;

    const bool classif = Parametros.NaoAlteraClassifPontoAnt;
    pnlTipificacaoQualidade->setVisible(classif);
    // The height is 742 with the classification row and 664 without it; the width is kept.
    resize(width(), classif ? 742 : 664);
}

} // namespace pistagem::stations::pontocontrole1
