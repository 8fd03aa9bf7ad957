/*
 * Opens control point 1's screen and routes its keys, reads and buttons. FormShow runs once per
 * display in a fixed order: the reader buffer, the integration flag and server date, then the
 * parameters that every later step reads, the look-up boxes, the readers, the sequences panel and
 * the captions. It then runs the start shortcut and, when configured, the lot shortcut, applies
 * the panel layout and looks for a pending confirmation. Keys, reads and the confirm button run
 * through avisaSemBanco. Field keys become a state in operacaoTela.atalhoAcionado, and
 * ProcessaAtalho acts on that state.
 */
#include "stations/pontocontrole1/TF_PontoControlePistagem1.h"
#include "stations/pontocontrole1/ConfirmaPonto1.h"

#include "common/U_Rotinas7.h"
#include "common/U_VANTO7.h"
#include "framework/TF_Aviso.h"
#include "framework/TF_Impressora.h"
#include "framework/TF_ImpressoraCouro.h"
#include "platform/base/Error.h"
#include "platform/db/DbError.h"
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
#include "stations/pontocontrole1/PontoControle1Confirmacao.h"

#include <QComboBox>
#include <QDateEdit>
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
    : TelaEstacao(owner, kEstacaoPonto1, QStringLiteral("Ponto de Controle da Pistagem #1"))
{
    constroi();
    ligaCampos();
}

TF_PontoControlePistagem1::~TF_PontoControlePistagem1() = default;

db::Connection& TF_PontoControlePistagem1::conexao() const
{
    return shell::mainConnection();
}

void TF_PontoControlePistagem1::entraCampo(QWidget* campo)
{
    // Entering the badge box empties it and makes AtalhoCracha the current state. The ear-tag box
    // is emptied only while no tag has been read, so a tag that was read stays on screen.
    if (campo == edtCracha) {
        edtCracha->clear();
        operacaoTela.atalhoAcionado = AtalhoCracha;
    } else if (campo == edtBrinco && !operacaoTela.leuBrinco)
        edtBrinco->clear();
}

bool TF_PontoControlePistagem1::teclaComum(QWidget* w, QKeyEvent* k)
{
    // Every key in the ear-tag box marks the tag as typed by hand. leituraCodigoBarras sets
    // brincoManual back to 0 when a barcode arrives in the ear-tag state.
    if (w == edtBrinco)
        operacaoTela.brincoManual = 1;
    // In the sex box every key except Backspace returns true, and only F or M is kept, in the box
    // and in RegistroAbate.sexo. Typing 'm' shows 'M'; typing 'x' changes nothing.
    if (w == edtSexo && k->key() != Qt::Key_Backspace) {
        const QString t = k->text().toUpper();
        if (t == QLatin1String("F") || t == QLatin1String("M")) {
            edtSexo->setText(t);
            RegistroAbate.sexo.value = t;
        }
        return true;
    }
    // In the age box only a key whose text begins with a letter returns true.
    return w == edtIdade && !k->text().isEmpty() && k->text().at(0).isLetter();
}

void TF_PontoControlePistagem1::reiniciaPaineis()
{
    reiniciaCampos(Parametros.crachaNestePonto() ? QList<QWidget*> { edtCracha } : QList<QWidget*> {});
}

void TF_PontoControlePistagem1::formCreate()
{
    TCF_Single_Form7::formCreate();
    // No tag of a previously confirmed animal is held when the form is created.
    vDIAOld.clear();
    vAlturaForm = height();
}

void TF_PontoControlePistagem1::CarregaParametros()
{
    Parametros = leParametrosPonto1(conexao());
    // A null layout id becomes 0. FormShow later passes this value to pacotesGrfLegiveis to decide
    // whether the GRF button stays visible.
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
    // The server's date, not the workstation's, sets the first slaughter date.
    dataServidor_ = common::RetornaDataHoraServidor().date();
    defineDataAbate(dataServidor_);
    edtSequenciaAbate->hide();

    // 2. parameters
    CarregaParametros();
    // The printer button appears only when labels are the method and the badge or label is
    // produced at this point.
    btnImpressora->setVisible(Parametros.porEtiqueta() && Parametros.crachaNestePonto());

    // 3. breeds and the chute's reasons
    dblkRaca->carrega(*consultas.racas(), QStringLiteral("ID_RACA"), QStringLiteral("DESCRICAO"));
    // The reasons are kept so that AtalhoDesclassificacao can refill the box without another
    // query.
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
    // The form is resized only when the panel's visibility must change or the form is not yet
    // shown. A panel 300 wide gives a width of 1120; without the panel the width is 820.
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
    // This label shows only when the badge is read at the second point.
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
    // The GRF button is hidden when no graphics package can be read for the label layout.
    if (!consultas.pacotesGrfLegiveis(Layout_EXP_GRF))
        btnCarregarGRF->hide();

    // 10. a confirmation of this workstation whose answer to COMMIT was
    // lost, found out now
    apuraPendente();
}

void TF_PontoControlePistagem1::ExibeAviso(const QString& t)
{
    // The BoxOpen object stays alive for as long as the notice is open.
    BoxOpen aberta(this);
    framework::ExibeAviso(t, 15, false);
}

void TF_PontoControlePistagem1::avisaSemBanco(const std::function<void()>& passo)
{
    // Only a lost connection rewrites the strip: the animal's message is blanked and the database
    // message is shown. Every DbError is rethrown, so the caller still sees the failure. Other
    // exceptions pass through untouched.
    try {
        passo();
    } catch (const db::DbError& e) {
        // ("Brinco OK" would otherwise stay over an animal nothing saved)
        if (e.connectionLost()) {
            mensagem(QString(), Qt::white);
            mensagemTecnica(e.message(), Qt::white, 11);
        }
        throw;
    }
}

void TF_PontoControlePistagem1::ativaAtalho(int estado)
{
    avisaSemBanco([&] {
        operacaoTela.atalhoAcionado = estado;
        ProcessaAtalho();
    });
}

void TF_PontoControlePistagem1::leitura(const QString& texto)
{
    avisaSemBanco([&] { ProcessaLeitura(texto); });
}

void TF_PontoControlePistagem1::leituraCodigoBarras(const QString& texto)
{
    // A scanned barcode in the ear-tag state counts as read, even if keys were typed before it.
    if (operacaoTela.atalhoAcionado == AtalhoBrinco)
        operacaoTela.brincoManual = 0;
    avisaSemBanco([&] { ProcessaLeitura(texto); });
}

void TF_PontoControlePistagem1::leituraRfid(const QString& texto)
{
    avisaSemBanco([&] { LeIdentificadorRFID(texto); });
}

void TF_PontoControlePistagem1::novaData(const QDate& data)
{
    defineDataAbate(data);
}

void TF_PontoControlePistagem1::teclaForm(int& key, Qt::KeyboardModifiers)
{
    // Enter acts only when the sequence box is shown and the reader buffer is empty. For example,
    // " 42 " parses to 42 and starts the reprint, while "0", "-3" or "abc" hide and clear the box.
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
    avisaSemBanco([&] { trataTeclaCampo(campo, key); });
}

void TF_PontoControlePistagem1::trataTeclaCampo(QWidget* campo, int key)
{
    // Enter maps to AtalhoNenhum. A function key maps by its offset from VK_F1, so F4 gives VK_F1
    // + 3.
    const int estado = (key == Qt::Key_Return || key == Qt::Key_Enter) ? int(AtalhoNenhum) : VK_F1 + (key - Qt::Key_F1);
    const bool modo2 = Parametros.modoDesclassificacaoPistagem;
    // A tag or badge that was not yet read is confirmed as typed. A different function key then
    // moves to its own state; Enter or the box's own key leaves the state as it is.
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
        // Sex, age and breed are checked against the D.I.A. only in the pistagem disqualification
        // mode. Outside that mode, age is still updated.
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
        // A key in the sequence box goes straight to teclaForm and returns without running
        // ProcessaAtalho.
        int k = key;
        setKeyPreview(true);
        teclaForm(k, {});
        return;
    }
    // Every other field falls through to here and runs the key's state; Enter runs as
    // AtalhoNenhum.
    operacaoTela.atalhoAcionado = estado;
    ProcessaAtalho();
}

void TF_PontoControlePistagem1::saiCampo(QWidget* campo)
{
    // Leaving a field does nothing while shell::Global_Library is not set.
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
            // When the genus does not admit the age band, the age and its band are cleared, so the
            // age must be entered again.
            edtIdade->clear();
            lblDescricaoIdadeMeses->clear();
            RegistroAbate.idade.codigoFaixa = QVariant();
            RegistroAbate.idade.idFaixa = QVariant();
        }
    } else if (campo == dblkDesclassificacao) {
        // The animal counts as disqualified at the chute when any reason is ticked.
        RegistroAbate.anomalias.desclassificadoCanaleta = dblkDesclassificacao->algumMarcado();
        PintaAnomalias();
    }
}

void TF_PontoControlePistagem1::btnImpressoraClick()
{
    BoxOpen aberta(this);
    // Any value other than 1 opens the plain printer dialog; 1 opens TF_ImpressoraCouro, which has
    // a second port. The ports are stored only on Accept, so Cancel keeps the earlier ones.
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
    avisaSemBanco([&] { ConfirmaPonto1(*this); });
}

void TF_PontoControlePistagem1::reimprime(const QString& qual)
{
    ReimprimePonto1(*this, qual);
}

void TF_PontoControlePistagem1::TimerLimpaMensagemTimer()
{
    // When the message times out, the RFID error flag and the RFID box are cleared, and Confirma
    // is checked again.
    TelaEstacao::TimerLimpaMensagemTimer();
    operacaoTela.erroLeituraRFID = false;
    edtIdentificadorRFID->clear();
    pintaCampoNeutro(edtIdentificadorRFID);
    HabilitaConfirma();
}

void TF_PontoControlePistagem1::CarregaSequenciasGeradas()
{
    // The grid is filled unless the panel is hidden and is also not configured.
    if (!pnlSequenciaGerada->isVisible() && !Parametros.exibi_quadro_sequencia_gerada)
        return;
    const auto q = ConsultasPonto1(conexao()).sequenciasGeradas(dataAbate(), Parametros.defaultCompany);
    grdSequenciaGerada->setRowCount(q->recordCount());
    int linha = 0;
    for (q->first(); !q->eof(); q->next(), ++linha) {
        // The six result columns are listed in grid column order. setItem hands each new item to
        // the grid, which then owns it.
        const char* campos[]
            = { "SEQUENCIA_ABATE", "NUMERO_LOTE", "NUMERO_BRINCO", "SIGLA", "IDADE_DESCRICAO", "SEXO" };
        for (int c = 0; c < 6; ++c)
            grdSequenciaGerada->setItem(
                linha, c, new QTableWidgetItem(texto(q->value(QString::fromLatin1(campos[c])))));
    }
}

} // namespace pistagem::stations::pontocontrole1
