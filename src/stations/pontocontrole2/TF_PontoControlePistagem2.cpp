/*
 * Drives control point 2's screen as a state machine on operacaoTela.atalhoAcionado.
 * ProcessaAtalho acts on the current state; reads, function keys, field keys and date changes each
 * set a state and then call it. AtalhoInicio clears the screen and loads the next record without
 * badge, after which the state moves to AtalhoCracha to wait for the badge. AtalhoSexo and
 * AtalhoIdade open their fields. btnConfirmaClick checks the badge, sex and band, settles any
 * pending lost confirmation, hands the record to PontoControle2Confirmacao, and always returns to
 * AtalhoInicio. RegistroAbate is the record on screen; RegistroAbateAntigo is the last one
 * confirmed and seeds records that have no document.
 */
#include "stations/pontocontrole2/TF_PontoControlePistagem2.h"

#include "common/EtiquetaRegistro.h"
#include "common/U_VANTO7.h"
#include "framework/TF_Aviso.h"
#include "framework/TF_Impressora.h"
#include "platform/base/Error.h"
#include "platform/ui/Prompter.h"
#include "shell/TGlobal_Library.h"
#include "stations/kit/CaixaPesquisa.h"
#include "stations/kit/Indicadores.h"
#include "stations/kit/Nulavel.h"
#include "stations/kit/PainelRegistro.h"
#include "stations/pontocontrole2/ConsultasPonto2.h"
#include "stations/pontocontrole2/LeituraPonto2.h"
#include "stations/pontocontrole2/PontoControle2Confirmacao.h"

#include <QDateEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace pistagem::stations::pontocontrole2 {

PISTAGEM_FORM_ENTRY(PontoControlePistagem2)

using namespace kit;

namespace {
const QString kEsgotaram = QStringLiteral("As \"SEQUÊNCIAS DE ABATE\" sem crachá ESGOTARAM!");
const QString kEncerrados = QStringLiteral("LOTES ENCERRADOS!");
const QString kAguardando = QStringLiteral("Aguardando Leitura do CRACHÁ!");
const QString kLerCracha = QStringLiteral("É necessário LER O CRACHÁ antes !");
} // namespace

TF_PontoControlePistagem2::TF_PontoControlePistagem2(QWidget* owner)
    : TelaRegistroDia(owner, kEstacaoPonto2, QStringLiteral("Ponto de Controle da Pistagem #2"))
{
    B_Impressora = addToolButton(QStringLiteral("B_Impressora"), QStringLiteral("&Impressora"),
        QStringLiteral("Porta da impressora de etiqueta"));

    QWidget* p = painelCampos();
    // The sex box holds a single letter, and teclaComum lets only F or M into it.
    edtSexo->setMaxLength(1);
    dblkRaca = grande(nomeado(new CaixaPesquisa(p), "dblkRaca"), 14);

    // clang-format off
    declaraLinhasRegistro({
        { AtalhoSexo, "pnlAtalhoSexo", QStringLiteral("F5"), QStringLiteral("Sexo"),
          lado(p, { edtSexo, legenda(nullptr, QStringLiteral("M - Macho\nF - Fêmea")) }) },
        linhaIdade(),
        { 0, nullptr, {}, QStringLiteral("Raça"), dblkRaca },
    });
    // clang-format on
    pnlAtalhoSexo = indicador(AtalhoSexo);

    aoClicar(B_Impressora, [this] { B_ImpressoraClick(); });
    // Any edit of the badge text drops leuCracha, so a changed badge must pass VerificaCracha
    // again before confirm is enabled.
    connect(edtCracha, &QLineEdit::textChanged, this, [this] { operacaoTela.leuCracha = false; });
    for (QWidget* w : std::initializer_list<QWidget*> { edtCracha, edtSexo, edtIdade, dblkRaca })
        registraCampo(w);
    resize(760, 560);
}

TF_PontoControlePistagem2::~TF_PontoControlePistagem2() = default;

// The parameters are read before the first ProcessaAtalho, because the badge labels, the messages
// and the precisaCracha test depend on the method. The pending outcome is checked last, after the
// first record has loaded.
void TF_PontoControlePistagem2::FormShow(QObject*)
{
    iniciaDia();
    CarregaParametros();
    dblkRaca->carrega(*ConsultasEstacao(conexao()).racas(), QStringLiteral("ID_RACA"), QStringLiteral("DESCRICAO"));
    if (Parametros.porCracha()) {
        lblCracha->setText(QStringLiteral("Crachá"));
        pnlAtalhoCracha->setText(QStringLiteral("F4"));
    } else {
        lblCracha->setText(QStringLiteral("Etiqueta"));
        pnlAtalhoCracha->setText(QString());
    }
    mostraLegendaIdade();
    operacaoTela.atalhoAcionado = AtalhoInicio;
    ProcessaAtalho();
    abreLeitores(Parametros.defaultCompany);
    // a confirmation of this workstation whose answer to COMMIT was lost
    apuraPendente();
}

void TF_PontoControlePistagem2::CarregaParametros()
{
    Parametros = leParametrosPonto2(conexao());
}

void TF_PontoControlePistagem2::LimpaRegistroAbate()
{
    RegistroAbate = TRegistroAbate {};
    operacaoTela.achouProxSequencia = false;
    operacaoTela.leuCracha = false;
    dblkRaca->esvazia();
}

// Asks ConsultasPonto2 for the lowest-sequence record of the date still without badge.
// achouProxSequencia, which carregado() reports, records whether one was found. Every caller in
// this file runs LimpaRegistroAbate first.
void TF_PontoControlePistagem2::CarregaProximoRegistro()
{
    const auto r = ConsultasPonto2(conexao()).proximoRegistro(dataAbate(), Parametros.defaultCompany);
    operacaoTela.achouProxSequencia = r.has_value();
    if (r) {
        RegistroAbate = *r;
        // The lot's siglas are kept for travado, which compares the ear tag with SB and SB_EX.
        SiglaPistagem = carregaSiglasPistagem(conexao(), RegistroAbate.idLoteAbate);
        // An animal without document takes the sex and band of the last
        // animal confirmed here (the band whole, so its months judge the
        // chronology).
        if (nulo(RegistroAbate.idDIA)) {
            // Example: the last record confirmed had sex F and some band X. The next record
            // without document then shows F and X already filled, and F12 can confirm it at once.
            // A record that has a document keeps its values as loaded.
            const TRegistroAbate& a = RegistroAbateAntigo;
            if (!nulo(a.sexo.value))
                RegistroAbate.sexo.value = a.sexo.value;
            if (!nulo(a.idade.idFaixa)) {
                RegistroAbate.idade.idFaixa = a.idade.idFaixa;
                RegistroAbate.idade.codigoFaixa = a.idade.codigoFaixa;
                RegistroAbate.idade.meses = a.idade.meses;
                RegistroAbate.idade.faixaInicial = a.idade.faixaInicial;
                RegistroAbate.idade.faixaFinal = a.idade.faixaFinal;
            }
        }
    }
    // The record is shown in both cases; with none found, the screen shows the record
    // LimpaRegistroAbate just cleared.
    mostraRegistro();
    if (r)
        mensagem(QString(), Qt::white);
    else
        mensagem(kEncerrados, Qt::red);
}

void TF_PontoControlePistagem2::mostraRegistro()
{
    const TRegistroAbate& r = RegistroAbate;
    registroPainel_->mostra(r, texto(r.quantidadeCbCrachaLote) + QStringLiteral(" - ") + texto(r.quantidadeCbLote));
    // "?" marks that no badge has been read yet. entraCampo clears it when the box is entered, and
    // a record whose badge is "?" is refused at confirmation.
    edtCracha->setText(QStringLiteral("?"));
    edtSexo->setText(texto(r.sexo.value));
    edtIdade->setText(texto(r.idade.codigoFaixa));
    // A breed id the lookup does not know empties the box rather than leaving a previous choice on
    // show.
    if (nulo(r.raca.idRaca) || !dblkRaca->setChave(r.raca.idRaca))
        dblkRaca->esvazia();
}

// Returns false, meaning the value is not locked, when point 1 found no anomaly for that value.
// With comExcecao, an ear tag equal to the lot's SB_EX or SB also unlocks. Scanned reads pass
// false, so a scan never overrides the anomaly, even on those tags.
bool TF_PontoControlePistagem2::travado(bool sexo, bool comExcecao)
{
    const bool anomalia = sexo ? RegistroAbate.sexo.existeAnomalia : RegistroAbate.idade.existeAnomalia;
    const QString brinco = texto(RegistroAbate.numeroBrinco);
    if (!anomalia || (comExcecao && (brinco == SiglaPistagem.SB_EX || brinco == SiglaPistagem.SB)))
        return false;
    mensagem(
        (sexo ? QStringLiteral("SEXO CLASSIFICADO NO 1º PONTO!") : QStringLiteral("IDADE CLASSIFICADA NO 1º PONTO!"))
            + QStringLiteral("\r") + QStringLiteral("Não é permitido alterar aqui!"),
        Qt::white);
    return true;
}

// Fields are reset and indicators cleared first, and the state's branch then reopens what it
// needs. precisaCracha is fixed before the switch, so with the badge method sex and band stay
// closed until a badge has been accepted.
void TF_PontoControlePistagem2::ProcessaAtalho()
{
    auto& op = operacaoTela;
    const int estado = op.atalhoAcionado;
    reiniciaCampos();
    pintaIndicadores(0);
    const bool precisaCracha = Parametros.porCracha() && !op.leuCracha;

    switch (estado) {
    case AtalhoInicio:
        // The state moves straight to AtalhoCracha, so the next badge read is taken for this
        // record.
        op.atalhoAcionado = AtalhoCracha;
        LimpaRegistroAbate();
        CarregaProximoRegistro();
        if (carregado())
            mensagem(Parametros.porCracha() ? kAguardando : QString(), Qt::white);
        break;
    case AtalhoCracha:
        // The search is repeated only when nothing is loaded, so F4 after "LOTES ENCERRADOS" looks
        // again for a new record.
        if (!carregado()) {
            LimpaRegistroAbate();
            CarregaProximoRegistro();
        }
        if (!carregado())
            mensagem(kEncerrados, Qt::red);
        else if (Parametros.porCracha()) {
            mensagem(kAguardando, Qt::white);
            edtCracha->setEnabled(true);
            edtCracha->setFocus();
            edtCracha->selectAll();
        } else if (Parametros.porEtiqueta())
            mensagem(QStringLiteral("A Etiqueta será impressa ao CONFIRMAR com F12!"), Qt::white);
        break;
    case AtalhoSexo:
        if (precisaCracha) {
            // The state falls back to waiting for the badge, so the next badge read is still
            // accepted.
            op.atalhoAcionado = AtalhoCracha;
            mensagem(kLerCracha, Qt::white);
        } else if (!travado(true, true)) {
            edtSexo->setEnabled(true);
            edtSexo->setFocus();
            // Each F5 toggles the sex: F becomes M, and any other value becomes F.
            RegistroAbate.sexo.value
                = texto(RegistroAbate.sexo.value) == QLatin1String("F") ? QStringLiteral("M") : QStringLiteral("F");
            edtSexo->setText(texto(RegistroAbate.sexo.value));
        }
        break;
    case AtalhoIdade:
        if (precisaCracha) {
            op.atalhoAcionado = AtalhoCracha;
            mensagem(kLerCracha, Qt::white);
        } else if (!travado(false, true)) {
            edtIdade->setEnabled(true);
            edtIdade->setFocus();
            edtIdade->selectAll();
        }
        break;
    default:
        break;
    }
    HabilitaConfirma();
    // F12 or "900000" leaves the state at AtalhoConfirma, so the confirmation runs here, after the
    // button's state has been refreshed.
    if (op.atalhoAcionado == AtalhoConfirma)
        btnConfirmaClick();
    kit::repinta(this);
}

void TF_PontoControlePistagem2::HabilitaConfirma()
{
    // With the label method no badge is read on screen, so a loaded record alone enables confirm.
    btnConfirma->setEnabled(carregado() && (!Parametros.porCracha() || operacaoTela.leuCracha));
    AtualizaAtalhos();
}

void TF_PontoControlePistagem2::AtualizaAtalhos()
{
    // The current state is always lit. When the record is loaded and its badge accepted, confirm,
    // sex and band are lit too. At AtalhoInicio the badge indicator is lit, since that is the
    // state ProcessaAtalho moves to.
    const int a = operacaoTela.atalhoAcionado;
    QList<int> tambem;
    if (a == AtalhoNenhum && btnConfirma->isEnabled())
        tambem << AtalhoConfirma;
    if (carregado() && operacaoTela.leuCracha)
        tambem << AtalhoConfirma << AtalhoSexo << AtalhoIdade;
    pintaIndicadores(a == AtalhoInicio ? int(AtalhoCracha) : a, tambem);
}

void TF_PontoControlePistagem2::ProcessaLeitura(const QString& lido)
{
    using Tipo = LeituraPonto2::Tipo;
    auto& op = operacaoTela;
    limpaMensagens();
    const LeituraPonto2 l = interpretaLeituraPonto2(lido);
    switch (l.tipo) {
    case Tipo::Confirma:
        ativaAtalho(AtalhoConfirma);
        return;
    case Tipo::Atalho:
        ativaAtalho(l.atalho);
        return;
    case Tipo::Sexo:
        if (travado(true, false))
            break;
        op.atalhoAcionado = AtalhoSexo;
        ProcessaAtalho();
        // ProcessaAtalho has just toggled the sex. Example: "S1" on a record showing F first
        // toggles it to M, then sets M. "S2" gives F. Any other number, or none, keeps the toggled
        // value, which AtualizaSexo then stores.
        if (l.numero == 1.0)
            edtSexo->setText(QStringLiteral("M"));
        else if (l.numero == 2.0)
            edtSexo->setText(QStringLiteral("F"));
        AtualizaSexo();
        break;
    case Tipo::Idade:
        if (travado(false, false))
            break;
        op.atalhoAcionado = AtalhoIdade;
        ProcessaAtalho();
        if (l.numero)
            edtIdade->setText(QString::number(qint64(*l.numero)));
        AtualizaIdade();
        break;
    case Tipo::Recusada:
        mensagem(QStringLiteral("Código \"") + l.texto + QStringLiteral("\" não é lido neste ponto!"), Qt::white);
        break;
    case Tipo::Cracha:
        // Badge text counts only while the screen waits for the badge; in any other state it is
        // ignored.
        if (op.atalhoAcionado != AtalhoCracha)
            break;
        edtCracha->setText(l.texto);
        VerificaCracha();
        // With the label method VerificaCracha accepts a loaded record without any badge. Only the
        // state changes here: ProcessaAtalho does not run, so the sex field opens on the next key.
        if (op.leuCracha || (carregado() && Parametros.porEtiqueta())) {
            edtCracha->setEnabled(false);
            op.atalhoAcionado = AtalhoSexo;
        }
        break;
    }
    HabilitaConfirma();
}

void TF_PontoControlePistagem2::VerificaCracha()
{
    auto& op = operacaoTela;
    op.leuCracha = false;
    if (!carregado())
        mensagem(kEsgotaram, Qt::white);
    else if (Parametros.porEtiqueta())
        op.atalhoAcionado = AtalhoSexo;
    else {
        const QString cracha = edtCracha->text().trimmed();
        // Checked for the date with no company given. grava checks again inside the transaction,
        // under the day lock, so a badge taken in between is still refused.
        if (!ConsultasEstacao(conexao()).crachaLido(cracha, dataAbate())) {
            op.leuCracha = true;
            RegistroAbate.numeroCracha = cracha;
        } else {
            RegistroAbate.numeroCracha = QVariant();
            mensagem(QStringLiteral("Crachá já lido nesta data de abate (")
                    + dataAbate().toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(") !"),
                Qt::white);
        }
    }
    HabilitaConfirma();
}

void TF_PontoControlePistagem2::AtualizaIdade()
{
    // The printed-label method reads no badge here: the band is taken as
    // soon as the record is loaded.
    if (!operacaoTela.leuCracha && !(Parametros.porEtiqueta() && carregado()))
        return;
    // leFaixaDigitada fills the band from what was typed into the age box.
    leFaixaDigitada(RegistroAbate.idade);
}

void TF_PontoControlePistagem2::AtualizaSexo()
{
    // a blank sex is no sex: the confirmation asks for one
    RegistroAbate.sexo.value = textoOuNulo(edtSexo->text().trimmed());
}

void TF_PontoControlePistagem2::AtualizaRaca()
{
    RegistroAbate.raca.idRaca = dblkRaca->chave();
    RegistroAbate.raca.descricao = dblkRaca->texto();
}

void TF_PontoControlePistagem2::ImprimeEtiquetaIdentificacao(const TRegistroAbate& r)
{
    const QString id = texto(Parametros.idLayoutEtqIdentificaAbate);
    common::LayoutEtiqueta layout { Parametros.idLayoutEtqIdentificaAbate, igual(Parametros.layout_etiqueta_ativo, 1),
        false,
        QStringLiteral("É necessário informar o layout a ser impresso no programa \"Parâmetros Compra de Gado\" !"), {},
        QStringLiteral("O Layout (") + id
            + QStringLiteral(") parametrizado nos Parâmetros de Compra Gado, encontrasse \"Inativo\", alterar o Layout "
                             "no cadastro de Parâmetros de Compra Gado!") };
    common::OpcoesEtiqueta opcoes;
    opcoes.linhaPorRegistro = true;
    opcoes.marcaUso = false;
    // This runs inside the confirmation's transaction. A layout warning is shown to the operator
    // and then rethrown, so the failure still reaches the transaction.
    try {
        common::EtiquetaRegistro(conexao(), dataAbate(), Parametros.defaultCompany)
            .imprime(layout, { r.idRegistroAbate, r.numeroCracha, r.sequenciaAbate, {}, {} }, common::ViaEtiqueta::Nova,
                Parametros.portaImpressora, opcoes);
    } catch (const common::AvisoLayoutEtiqueta& aviso) {
        BoxOpen aberta(this);
        framework::ExibeAviso(aviso.message(), 15, false);
        throw;
    }
}

void TF_PontoControlePistagem2::btnConfirmaClick()
{
    auto& op = operacaoTela;
    TRegistroAbate& r = RegistroAbate;
    // Fields that are still open are read back first, so a value typed without pressing Enter
    // still counts.
    if (edtSexo->isEnabled())
        AtualizaSexo();
    if (edtIdade->isEnabled())
        AtualizaIdade();
    if (!carregado()) {
        mensagem(kEsgotaram, Qt::white);
        return;
    }
    auto recusa = [&](const QString& texto, int atalho) {
        mensagem(texto, Qt::white);
        op.atalhoAcionado = atalho;
        AtualizaAtalhos();
    };
    const QString cracha = texto(r.numeroCracha);
    // Refused if the badge method has not accepted a badge, or if a badge is present but empty or
    // "?". The state then returns to the step that is missing.
    if ((Parametros.porCracha() && !op.leuCracha)
        || (!nulo(r.numeroCracha) && (cracha == QLatin1String("?") || cracha.isEmpty())))
        return recusa(QStringLiteral("Informe o CRACHÁ para poder CONFIRMAR!"), AtalhoCracha);
    if (nulo(r.sexo.value))
        return recusa(QStringLiteral("Informe o SEXO para poder CONFIRMAR!"), AtalhoSexo);
    if (nulo(r.idade.idFaixa))
        return recusa(QStringLiteral("Informe a IDADE para poder CONFIRMAR!"), AtalhoIdade);

    // an earlier confirmation whose answer to COMMIT was lost is found out
    // first: found made or still unknown, this one writes nothing
    if (const auto anterior = apuraPendente(); anterior && anterior->desfecho != Apuracao::NaoGravado) {
        op.atalhoAcionado = AtalhoInicio;
        ProcessaAtalho();
        return;
    }
    QString apurado; // found made after the answer to COMMIT was lost
    try {
        // The screen's own desfechoIncerto is passed in, so a lost COMMIT stays pending and the
        // next apuraPendente call finds it.
        apurado = PontoControle2Confirmacao(conexao(), Parametros, &desfechoIncerto)
                      .grava(r, dataAbate(), [this](const TRegistroAbate& reg) { ImprimeEtiquetaIdentificacao(reg); });
        mensagem(QStringLiteral("CONFIRMADO!"), Qt::white);
        // Only a write that was made, or found made, becomes the source of the sex and band
        // defaults for the next record without document.
        RegistroAbateAntigo = r;
    } catch (const Error& e) {
        avisaFalhaGravacao(e);
    }
    // Whatever the outcome, the next record is loaded. A record whose write failed still has no
    // badge, so it comes back unless another station took it.
    op.atalhoAcionado = AtalhoInicio;
    ProcessaAtalho();
    avisaApurado(apurado);
}

void TF_PontoControlePistagem2::B_ImpressoraClick()
{
    BoxOpen aberta(this);
    framework::TF_Impressora d(this);
    d.formCreate();
    d.cbPortaImpressao->setCurrentText(Parametros.portaImpressora);
    // The chosen port holds only until CarregaParametros reads the parameters again.
    if (ui::Prompter::exec(d) == QDialog::Accepted)
        Parametros.portaImpressora = d.cbPortaImpressao->currentText();
}

// ---- the kit's hooks

void TF_PontoControlePistagem2::ativaAtalho(int estado)
{
    // Only the five states ProcessaAtalho handles are accepted; any other key leaves the current
    // state as it is.
    if (estado != AtalhoCracha && estado != AtalhoSexo && estado != AtalhoIdade && estado != AtalhoRaca
        && estado != AtalhoConfirma)
        return;
    operacaoTela.atalhoAcionado = estado;
    ProcessaAtalho();
}

void TF_PontoControlePistagem2::leitura(const QString& texto)
{
    ProcessaLeitura(texto);
}

void TF_PontoControlePistagem2::novaData(const QDate& data)
{
    defineDataAbate(data);
    operacaoTela.atalhoAcionado = AtalhoInicio;
    ProcessaAtalho();
}

void TF_PontoControlePistagem2::entraCampo(QWidget* campo)
{
    // Clears the box on entry, so the "?" shown is not taken as part of the badge.
    if (campo == edtCracha)
        edtCracha->clear();
}

bool TF_PontoControlePistagem2::teclaComum(QWidget* campo, QKeyEvent* k)
{
    if (campo == edtSexo) {
        // Backspace reaches the box normally. Every other key is swallowed, and F or M, in either
        // case, replaces the letter.
        if (k->key() == Qt::Key_Backspace)
            return false;
        const QString t = k->text().toUpper();
        if (t == QLatin1String("F") || t == QLatin1String("M"))
            edtSexo->setText(t);
        return true;
    }
    return TelaRegistroDia::teclaComum(campo, k);
}

void TF_PontoControlePistagem2::teclaCampo(QWidget* campo, int key)
{
    auto& op = operacaoTela;
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    // Enter maps to AtalhoNenhum. Any other key maps to its state and is ignored unless it is one
    // of the five.
    const int estado = enter ? int(AtalhoNenhum) : estadoDaTecla(key);
    if (!enter && estado != AtalhoCracha && estado != AtalhoSexo && estado != AtalhoIdade && estado != AtalhoRaca
        && estado != AtalhoConfirma)
        return;
    if (campo == edtCracha) {
        if (op.atalhoAcionado == AtalhoCracha && !edtCracha->text().trimmed().isEmpty())
            ProcessaLeitura(edtCracha->text());
        // While the badge method still lacks a badge, only the badge box stays open, even after a
        // refused badge.
        if (Parametros.porCracha() && !op.leuCracha && op.atalhoAcionado == AtalhoCracha) {
            // the badge field stays the one open
            reiniciaCampos({ edtCracha });
            edtCracha->setFocus();
            edtCracha->selectAll();
        }
        if (enter || estado == AtalhoCracha) {
            HabilitaConfirma();
            return;
        }
    } else if (campo == edtSexo || campo == edtIdade) {
        if (campo == edtSexo)
            AtualizaSexo();
        else
            AtualizaIdade();
        // Enter in the sex or age box, or F6 in the age box, ends editing. AtalhoNenhum then
        // lights confirm if it is allowed.
        if (enter || (campo == edtIdade && estado == AtalhoIdade)) {
            op.atalhoAcionado = AtalhoNenhum;
            ProcessaAtalho();
            return;
        }
    } else if (campo == dblkRaca) {
        AtualizaRaca();
        // Enter, or F7 in the breed box, keeps the breed box open after taking its value.
        if (enter || estado == AtalhoRaca)
            return;
    }
    // Any other accepted key moves the screen to that key's state.
    op.atalhoAcionado = estado;
    ProcessaAtalho();
}

void TF_PontoControlePistagem2::saiCampo(QWidget* campo)
{
    if (!shell::Global_Library)
        return;
    if (campo == edtSexo)
        AtualizaSexo();
    else if (campo == edtIdade)
        AtualizaIdade();
    else if (campo == dblkRaca && dblkRaca->isEnabled())
        AtualizaRaca();
}

} // namespace pistagem::stations::pontocontrole2
