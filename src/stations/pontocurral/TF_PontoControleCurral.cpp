/*
 * Drives the corral control-point screen: the operator picks a slaughter lot, reads or types an
 * ear tag, corrects sex, age band and breed against the animal's document, and confirms one corral
 * reading. Keys, scanner reads and field events arrive through the TelaEstacao hooks. Each of them
 * sets operacaoTela.atalhoAcionado and calls ProcessaAtalho, which resets the fields, acts on that
 * state, repaints anomalies and enables Confirma. RegistroCurral is the shared record:
 * LimpaRegistroCurral empties its animal part, SelecionaLote and CarregaLote fill its lot values,
 * LeBrinco fills the document values, and the Confere methods flag each mismatch. btnConfirmaClick
 * first settles any earlier confirmation whose outcome was lost (desfechoIncerto), then lets
 * ConfirmacaoCurral store the animal and moves on to the next one of the lot.
 */
#include "stations/pontocurral/TF_PontoControleCurral.h"

#include "common/U_VANTO7.h"
#include "platform/db/Query.h"
#include "platform/serial/SerialLamp.h"
#include "platform/ui/Prompter.h"
#include "shell/TGlobal_Library.h"
#include "stations/kit/CaixaPesquisa.h"
#include "stations/kit/CodigosAnimal.h"
#include "stations/kit/ConsultasEstacao.h"
#include "stations/kit/Indicadores.h"
#include "stations/kit/LeitoresEstacao.h"
#include "stations/kit/LoteAbate.h"
#include "stations/kit/Nulavel.h"
#include "stations/pontocurral/ConfirmacaoCurral.h"
#include "stations/pontocurral/ConsultasCurral.h"
#include "stations/pontocurral/LeituraCurral.h"
#include "stations/pontocurral/TF_PontoControleCurralPesquisaLote.h"

#include <QDateEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace pistagem::stations::pontocurral {

PISTAGEM_FORM_ENTRY(PontoControleCurral)

using namespace kit;

namespace {
// Shared prompts, so every path that refuses for the same reason shows the same words.
const QString kLerBrinco = QStringLiteral("É necessário LER O BRINCO antes !");
const QString kSelecioneLote = QStringLiteral("Selecione o Lote para informar o Brinco!");

// Return and Enter are forced to AtalhoNenhum, which teclaCampo treats as accepting the current
// field; every other key takes whatever state estadoDaTecla gives it.
int estadoDaTeclaCampo(int key)
{
    return (key == Qt::Key_Return || key == Qt::Key_Enter) ? int(AtalhoNenhum) : estadoDaTecla(key);
}
} // namespace

TF_PontoControleCurral::TF_PontoControleCurral(QWidget* owner)
    : TelaEstacao(owner, kEstacaoCurral, QStringLiteral("Ponto Controle Curral"))
{
    // The widgets and connections must exist before FormShow loads data into them.
    constroi();
}

TF_PontoControleCurral::~TF_PontoControleCurral() = default;

db::Connection& TF_PontoControleCurral::conexao() const
{
    // Every query of this screen goes through the shell's main connection.
    return shell::mainConnection();
}

void TF_PontoControleCurral::constroi()
{
    SpeedButton1 = addToolButton(QStringLiteral("SpeedButton1"), QStringLiteral("&Leitor CodBar"),
        QStringLiteral("Configurar a porta do leitor de código de barras"));
    // Tags 0, 1, 2 follow the list order, and OrdenaControlesPorTag in FormShow orders the toolbar
    // by them; a null widget takes no number, so the next one takes its place.
    int tag = 0;
    for (QWidget* w : std::initializer_list<QWidget*> { B_Sair, SpeedButton1, leitores->ComLed1 })
        if (w)
            w->setProperty("Tag", tag++);
    // Only the first reader LED is shown on this station.
    leitores->ComLed2->hide();

    QWidget* p = painelCampos();
    edtDataLeitura = grande(nomeado(new QDateEdit(p), "edtDataLeitura"), 14);
    edtDataLeitura->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    // Stays disabled until abreDataLeitura enables it; Enter in teclaCampo disables it again.
    edtDataLeitura->setEnabled(false);
    registraDataAbate(edtDataLeitura);
    // "?" is the no-lot text; AtualizaLegendasLote puts it back whenever loteEscolhido is false.
    lblDescricaoLote = grande(nomeado(new QLabel(QStringLiteral("?")), "lblDescricaoLote"), 16);
    lblDescricaoQtd = grande(nomeado(new QLabel(QStringLiteral("?")), "lblDescricaoQtd"), 16);
    lblDescricaoDestino = grande(nomeado(new QLabel(QStringLiteral("?")), "lblDescricaoDestino"), 16);

    // Ear tag, with the waiting panel over it
    edtBrinco = grande(nomeado(new QLineEdit(QStringLiteral("?")), "edtBrinco"), 22);
    pnlAguardandoBrinco
        = grande(nomeado(new QLabel(QStringLiteral("Aguardando Leitura de Brinco ...")), "pnlAguardandoBrinco"), 16);
    // The waiting panel covers the edit: aguardaBrinco in ProcessaAtalho shows and raises it, and
    // each ProcessaAtalho pass and LeBrinco hide it again.
    QWidget* brinco = sobreposto(p, edtBrinco, pnlAguardandoBrinco);
    lblDescricaoSeqAbate = grande(nomeado(new QLabel(QStringLiteral("?")), "lblDescricaoSeqAbate"), 18);

    edtSexo = campoSexo();
    // One letter only; teclaComum further limits what can be typed to F or M.
    edtSexo->setMaxLength(1);
    edtIdade = campoIdade();
    lblDescricaoIdadeMeses = grande(nomeado(new QLabel, "lblDescricaoIdadeMeses"), 14);
    mmLegendaIdade = nomeado(new QLabel, "mmLegendaIdade");
    dblkRaca = grande(nomeado(new CaixaPesquisa(p), "dblkRaca"), 14);
    btnConfirma = botaoConfirma();

    // clang-format off
    declaraLinhas({
        { AtalhoData, "pnlAtalhoData", QStringLiteral("F8"), QStringLiteral("Data Abate"), edtDataLeitura },
        { AtalhoLote, "pnlAtalhoLote", QStringLiteral("F3"), QStringLiteral("Lote"),
          lado(p, { legenda(nullptr, QStringLiteral("Seq. Lote")), lblDescricaoLote,
                    legenda(nullptr, QStringLiteral("Quantidade")), lblDescricaoQtd,
                    legenda(nullptr, QStringLiteral("Procedência")), lblDescricaoDestino }) },
        { AtalhoBrinco, "pnlAtalhoBrinco", QStringLiteral("F2"), QStringLiteral("Brinco"), brinco },
        { 0, nullptr, {}, {}, lado(p, { legenda(nullptr, QStringLiteral("Seq. Leitura")), lblDescricaoSeqAbate }) },
        { AtalhoSexo, "pnlAtalhoSexo", QStringLiteral("F5"), QStringLiteral("Sexo"),
          lado(p, { edtSexo, legenda(nullptr, QStringLiteral("M - Macho\nF - Fêmea")) }) },
        { AtalhoIdade, "pnlAtalhoIdade", QStringLiteral("F6"), QStringLiteral("Idade Faixa"),
          lado(p, { edtIdade, legenda(nullptr, QStringLiteral("Idade Meses")), lblDescricaoIdadeMeses,
                    mmLegendaIdade }) },
        { AtalhoRaca, "pnlAtalhoRaca", QStringLiteral("F7"), QStringLiteral("Raça"), dblkRaca },
        { AtalhoConfirma, "pnlAtalhoConfirma", QStringLiteral("F12"), {}, lado(p, { btnConfirma }) },
    });
    // clang-format on
    pnlAtalhoData = indicador(AtalhoData);
    // indicador can be called only after declaraLinhas has built the rows; the "Seq. Leitura" row
    // was declared with state 0 and no name, so it has no indicator.
    pnlAtalhoLote = indicador(AtalhoLote);
    pnlAtalhoBrinco = indicador(AtalhoBrinco);
    pnlAtalhoSexo = indicador(AtalhoSexo);
    pnlAtalhoIdade = indicador(AtalhoIdade);
    pnlAtalhoRaca = indicador(AtalhoRaca);
    pnlAtalhoConfirma = indicador(AtalhoConfirma);
    resize(820, 600);

    // A click and F12 end in the same btnConfirmaClick: F12 goes through ativaAtalho and
    // ProcessaAtalho, which calls it last.
    aoClicar(btnConfirma, [this] { btnConfirmaClick(); });
    aoClicar(SpeedButton1, [this] { leitores->configura(leitores->ComPort); });
    caixaMaiuscula(edtBrinco);
    caixaMaiuscula(edtSexo);
    // Any change of the ear tag un-accepts it.
    connect(edtBrinco, &QLineEdit::textChanged, this, [this] { operacaoTela.leuBrinco = false; });
    // The field hooks below (teclaCampo, teclaComum, entraCampo, saiCampo) compare their campo
    // against these widgets.
    for (QWidget* w : std::initializer_list<QWidget*> { edtDataLeitura, edtBrinco, edtSexo, edtIdade, dblkRaca })
        registraCampo(w);
}

void TF_PontoControleCurral::FormShow(QObject*)
{
    limpaBufferLeitor();
    // Defaults to one day before the server's date, not the workstation's.
    defineDataAbate(dataServidor().addDays(-1));
    CarregaParametros();
    const ConsultasEstacao consultas(conexao());
    // The box is keyed by ID_RACA: LeBrinco selects the document's breed by that key and
    // ConfereRaca compares it.
    dblkRaca->carrega(*consultas.racas(), QStringLiteral("ID_RACA"), QStringLiteral("DESCRICAO"));
    mmLegendaIdade->setText(consultas.legendaIdade());
    // A null default company opens the readers with 0; teclaCampo repeats this call when the date
    // changes.
    leitores->abre(int(nulo(Parametros.defaultCompany) ? 0 : inteiro(Parametros.defaultCompany)), conexao());
    // Orders the toolbar by the Tag numbers given in constroi.
    common::OrdenaControlesPorTag(ToolBar1);
    // AtalhoSemLote clears the record and ends in the AtalhoLote state without opening the picker,
    // so F3 is the lit indicator when the screen opens.
    operacaoTela.atalhoAcionado = AtalhoSemLote;
    ProcessaAtalho();
    // a reading of this workstation whose answer to COMMIT was lost
    apuraPendente();
}

void TF_PontoControleCurral::CarregaParametros()
{
    // Each anomaly's siglaMotivo is set after the parameters are read, because
    // AvaliaMotivosDestino uses them as keys of regraDestino; preAbate takes its sigla from
    // LeBrinco instead.
    Parametros = leParametrosCurral();
    auto& a = RegistroCurral.anomalias;
    a.DIA.siglaMotivo = QStringLiteral("B#D.I.A.");
    a.sexo.siglaMotivo = QStringLiteral("S#D.I.A.");
    a.idade.siglaMotivo = QStringLiteral("I#D.I.A.");
    a.raca.siglaMotivo = QStringLiteral("R#D.I.A.");
}

bool TF_PontoControleCurral::loteEscolhido() const
{
    // Both the flag and the id are needed: the flag comes from SelecionaLote, while LeBrinco may
    // swap the id for another lot's.
    return operacaoTela.selecionouLoteAbate && !nulo(RegistroCurral.idLoteAbate);
}

bool TF_PontoControleCurral::loteDisponivel() const
{
    // The lot takes animals while the slaughtered count is menor than its head count: 29 of 30 is
    // open, 30 of 30 is closed.
    return menor(RegistroCurral.quantidadeCbAbatidaLote, RegistroCurral.quantidadeCbLote);
}

// ---- Keys

void TF_PontoControleCurral::ativaAtalho(int estado)
{
    // Only these shortcuts change the state; AtalhoSemLote and AtalhoProximoAnimal are set by the
    // code itself, never by a key.
    switch (estado) {
    case AtalhoBrinco:
    case AtalhoLote:
    case AtalhoSexo:
    case AtalhoIdade:
    case AtalhoRaca:
    case AtalhoConfirma:
        operacaoTela.atalhoAcionado = estado;
        ProcessaAtalho();
        break;
    case AtalhoData:
        // F8 opens the date without changing the state, so the indicators stay as they were.
        abreDataLeitura();
        break;
    default:
        break;
    }
}

void TF_PontoControleCurral::abreDataLeitura()
{
    edtDataLeitura->setEnabled(true);
    edtDataLeitura->setFocus();
}

void TF_PontoControleCurral::leitura(const QString& texto)
{
    ProcessaLeitura(texto);
}

void TF_PontoControleCurral::novaData(const QDate& data)
{
    defineDataAbate(data);
}

void TF_PontoControleCurral::teclaCampo(QWidget* campo, int key)
{
    // In the date field, Enter accepts the new date and any other key acts as its shortcut.
    const int estado = estadoDaTeclaCampo(key);
    if (campo == edtDataLeitura) {
        if (estado == AtalhoNenhum) {
            // a new reading date: the reader opens again and the screen
            // starts over without a lot
            leitores->fecha();
            leitores->abre(int(nulo(Parametros.defaultCompany) ? 0 : inteiro(Parametros.defaultCompany)), conexao());
            operacaoTela.atalhoAcionado = AtalhoSemLote;
            ProcessaAtalho();
            edtDataLeitura->setEnabled(false);
        } else
            ativaAtalho(estado);
        return;
    }
    // F8 from any other field jumps to the date.
    if (estado == AtalhoData) {
        abreDataLeitura();
        return;
    }
    // Keys that map to no shortcut and are not Enter or Return are ignored here.
    const bool tecla = estado == AtalhoNenhum || estado == AtalhoBrinco || estado == AtalhoLote || estado == AtalhoSexo
        || estado == AtalhoIdade || estado == AtalhoRaca || estado == AtalhoConfirma;
    if (!tecla)
        return;
    // Enter and F2 return after confirming the typed tag, so the state ProcessaLeitura left stands
    // (AtalhoSexo after an accepted tag); any other shortcut confirms the tag first and then moves
    // to its own field.
    if (campo == edtBrinco) {
        if (!operacaoTela.leuBrinco)
            ConfirmaBrincoDigitado();
        if (estado == AtalhoNenhum || estado == AtalhoBrinco)
            return;
    } else if (campo == edtSexo)
        ConfereSexo();
    else if (campo == edtIdade) {
        // The field's value is stored and checked before the shortcut moves the focus away.
        ConfereIdade();
        AtualizaIdade();
    } else if (campo == dblkRaca)
        ConfereRaca();
    // Enter in sex, age or breed arrives as AtalhoNenhum, which ProcessaAtalho only repaints; the
    // indicator then lights Confirma if it is enabled.
    operacaoTela.atalhoAcionado = estado;
    ProcessaAtalho();
}

bool TF_PontoControleCurral::teclaComum(QWidget* campo, QKeyEvent* k)
{
    // The sex field reports every key except Backspace as handled. Typing "m" sets "M", and "x"
    // leaves the text as it was.
    if (campo == edtSexo && k->key() != Qt::Key_Backspace) {
        const QString t = k->text().toUpper();
        if (t == QLatin1String("F") || t == QLatin1String("M"))
            edtSexo->setText(t);
        return true;
    }
    // Letters are refused in the age field; digits and other keys pass.
    return campo == edtIdade && !k->text().isEmpty() && k->text().at(0).isLetter();
}

void TF_PontoControleCurral::entraCampo(QWidget* campo)
{
    // Entering the tag field clears the "?" placeholder or a rejected tag; an accepted tag stays
    // for viewing.
    if (campo == edtBrinco && !operacaoTela.leuBrinco)
        edtBrinco->clear();
}

void TF_PontoControleCurral::saiCampo(QWidget* campo)
{
    // Nothing is checked while shell::Global_Library is null.
    if (!shell::Global_Library)
        return;
    // Breed is not checked on leaving; ConfereRaca runs from teclaCampo, ProcessaAtalho and
    // ProcessaLeitura.
    if (campo == edtSexo)
        ConfereSexo();
    else if (campo == edtIdade) {
        ConfereIdade();
        AtualizaIdade();
    }
}

// ---- The field state machine

void TF_PontoControleCurral::ProcessaAtalho()
{
    auto& op = operacaoTela;
    const int estado = op.atalhoAcionado;
    // Each pass starts from reset fields; the cases below enable and focus only the field they act
    // on.
    reiniciaCampos();
    pnlAguardandoBrinco->hide();
    // Keeps the current message text and repaints it white.
    mensagem(lblMensagem->text(), Qt::white);

    auto limpaAnimal = [this] {
        edtSexo->clear();
        edtIdade->clear();
        lblDescricaoIdadeMeses->clear();
        dblkRaca->esvazia();
    };
    auto aguardaBrinco = [this] {
        pnlAguardandoBrinco->show();
        pnlAguardandoBrinco->raise();
    };

    switch (estado) {
    // Full reset to "no lot": unlike LimpaRegistroCurral, this also nulls idLoteAbate and drops
    // the selection flag.
    case AtalhoSemLote:
        LimpaRegistroCurral();
        op.atalhoAcionado = AtalhoLote;
        op.selecionouLoteAbate = false;
        RegistroCurral.idLoteAbate = QVariant();
        edtBrinco->setText(QStringLiteral("?"));
        limpaAnimal();
        AtualizaLegendasLote();
        break;
    // After a confirmation: the lot is read again, so its slaughtered count includes the stored
    // animal. With 30 heads and now 30 slaughtered, loteDisponivel fails and "LOTE ENCERRADO!" is
    // shown.
    case AtalhoProximoAnimal:
        limpaMensagens();
        LimpaRegistroCurral();
        edtBrinco->setText(QStringLiteral("?"));
        aguardaBrinco();
        limpaAnimal();
        CarregaLote();
        AtualizaLegendasLote();
        CalculaSequenciaCurral();
        if (loteEscolhido() && !loteDisponivel())
            mensagem(QStringLiteral("LOTE ENCERRADO!"), Qt::red);
        else if (loteEscolhido())
            mensagem(QStringLiteral("Aguardando Leitura do BRINCO!"), Qt::white);
        op.atalhoAcionado = AtalhoBrinco;
        break;
    case AtalhoBrinco:
        // F2 without a lot only moves the state to AtalhoLote and prompts; the picker opens on the
        // next F3.
        if (loteEscolhido()) {
            edtBrinco->setEnabled(true);
            edtBrinco->setFocus();
            edtBrinco->selectAll();
        } else {
            op.atalhoAcionado = AtalhoLote;
            mensagem(kSelecioneLote, Qt::white);
        }
        break;
    case AtalhoLote:
        limpaMensagens();
        // Opens the picker modally; if it is cancelled, no lot becomes chosen and the state stays
        // AtalhoLote.
        SelecionaLote();
        if (loteEscolhido()) {
            op.atalhoAcionado = AtalhoBrinco;
            aguardaBrinco();
            CalculaSequenciaCurral();
            edtBrinco->setText(QStringLiteral("?"));
            limpaAnimal();
        }
        AtualizaLegendasLote();
        break;
    case AtalhoSexo:
        if (op.leuBrinco) {
            edtSexo->setEnabled(true);
            edtSexo->setFocus();
            // F5 toggles between the two letters: "F" becomes "M", while "M" or an empty field
            // becomes "F".
            edtSexo->setText(edtSexo->text() == QLatin1String("F") ? QStringLiteral("M") : QStringLiteral("F"));
            ConfereSexo();
        } else
            mensagem(kLerBrinco, Qt::white);
        break;
    case AtalhoIdade:
    case AtalhoRaca:
        // F6 and F7 need an accepted tag; otherwise they fall back to the tag state.
        if (!op.leuBrinco) {
            op.atalhoAcionado = AtalhoBrinco;
            mensagem(kLerBrinco, Qt::white);
        } else if (estado == AtalhoIdade) {
            edtIdade->setEnabled(true);
            edtIdade->setFocus();
            edtIdade->selectAll();
            ConfereIdade();
        } else {
            dblkRaca->setEnabled(true);
            dblkRaca->setFocus();
            ConfereRaca();
        }
        break;
    default:
        break;
    }
    // Every state ends by repainting and re-enabling Confirma, and F12 starts the confirmation
    // only after that.
    PintaAnomalias();
    HabilitaConfirma();
    if (estado == AtalhoConfirma)
        btnConfirmaClick();
    kit::repinta(this);
}

void TF_PontoControleCurral::PintaIndicadores()
{
    const int a = operacaoTela.atalhoAcionado;
    QList<int> tambem;
    int ativo = 0;
    // Transient states are shown as the row they lead to; any other state, such as AtalhoNenhum,
    // lights Confirma when it is enabled.
    if (a == AtalhoSemLote || a == AtalhoLote)
        ativo = AtalhoLote;
    else if (a == AtalhoProximoAnimal || a == AtalhoBrinco)
        ativo = AtalhoBrinco;
    else if (a == AtalhoSexo || a == AtalhoIdade || a == AtalhoRaca || a == AtalhoConfirma)
        ativo = a;
    else if (btnConfirma->isEnabled())
        ativo = AtalhoConfirma;
    // While confirmation is possible, the sex, age, breed and Confirma indicators are lit as well.
    if (loteEscolhido() && operacaoTela.leuBrinco && loteDisponivel())
        tambem = { AtalhoConfirma, AtalhoSexo, AtalhoIdade, AtalhoRaca };
    pintaIndicadores(ativo, tambem);
}

void TF_PontoControleCurral::PintaAnomalias()
{
    const auto& a = RegistroCurral.anomalias;
    // A field turns red only when the destination validates that finding and the animal is
    // disqualified on it; preAbate has no field and is not painted.
    const std::pair<QWidget*, const TItemAnomalia*> campos[]
        = { { edtBrinco, &a.DIA }, { edtSexo, &a.sexo }, { edtIdade, &a.idade }, { dblkRaca, &a.raca } };
    for (const auto& [campo, item] : campos)
        pintaCampo(campo, item->validar && item->desclassificado);
}

void TF_PontoControleCurral::HabilitaConfirma()
{
    // The same three conditions that PintaIndicadores uses to light the optional rows.
    btnConfirma->setEnabled(loteEscolhido() && operacaoTela.leuBrinco && loteDisponivel());
    PintaIndicadores();
}

// ---- The lot

void TF_PontoControleCurral::LimpaRegistroCurral()
{
    // another animal from here on: a lost confirmation found made later is
    // not the one on screen
    desfechoIncerto.outroRegistro();
    auto& r = RegistroCurral;
    // The lot values, idLoteAbate included, are left alone; only the animal part is emptied.
    r.idRegistroCurral = r.numeroBrinco = r.sexo = QVariant();
    r.idade = {};
    r.raca = {};
    r.DIA = {};
    // Only desclassificado is reset: validar and the siglas stay, since they depend on the lot's
    // destination, not on the animal.
    for (TItemAnomalia* i :
        { &r.anomalias.preAbate, &r.anomalias.DIA, &r.anomalias.sexo, &r.anomalias.idade, &r.anomalias.raca })
        i->desclassificado = false;
    operacaoTela.leuBrinco = false;
    dblkRaca->esvazia();
}

void TF_PontoControleCurral::SelecionaLote()
{
    // Cancelling the picker keeps any earlier lot, because LimpaRegistroCurral does not clear
    // idLoteAbate and the flag below is derived from it.
    LimpaRegistroCurral();
    {
        TF_PontoControleCurralPesquisaLote picker(this);
        picker.formCreate();
        picker.abre(Parametros.defaultCompany, dataAbate());
        BoxOpen aberta(this);
        // A lot is taken only when the picker is accepted and its query stands on a row.
        if (ui::Prompter::exec(picker) == QDialog::Accepted && picker.Q_Lote && !picker.Q_Lote->eof()) {
            const LoteCurral l = leLoteCurral(*picker.Q_Lote);
            RegistroCurral.idLoteAbate = l.idLoteAbate;
            poeLote(l);
        }
    }
    operacaoTela.selecionouLoteAbate = !nulo(RegistroCurral.idLoteAbate);
    // The special ear-tag values are read only with a lot; otherwise they are emptied.
    siglas_ = operacaoTela.selecionouLoteAbate ? carregaSiglasPistagem(conexao(), RegistroCurral.idLoteAbate)
                                               : SiglasPistagem();
    // The destination may have changed, so its rules are evaluated again.
    AvaliaMotivosDestino();
}

void TF_PontoControleCurral::CarregaLote()
{
    if (!loteEscolhido())
        return;
    // A lot that is no longer found keeps the values already on the record.
    if (const auto l = ConsultasCurral(conexao()).lote(RegistroCurral.idLoteAbate))
        poeLote(*l);
    siglas_ = carregaSiglasPistagem(conexao(), RegistroCurral.idLoteAbate);
    AtualizaLegendasLote();
    AvaliaMotivosDestino();
}

void TF_PontoControleCurral::poeLote(const LoteCurral& l)
{
    auto& r = RegistroCurral;
    r.idOrdemCompraGado = l.idOrdemCompraGado;
    r.numeroLoteAbate = l.numeroLote;
    r.quantidadeCbLote = l.quantidadeCabecas;
    r.quantidadeCbAbatidaLote = l.quantidadeCabecasAbatidas;
    r.sequenciaLote = l.sequenciaLote;
    r.siglaDestinoAbate = l.siglaDestino;
}

void TF_PontoControleCurral::AtualizaLegendasLote()
{
    const auto& r = RegistroCurral;
    const bool lote = loteEscolhido();
    lblDescricaoLote->setText(lote ? texto(r.sequenciaLote) : QStringLiteral("?"));
    // Shows slaughtered and total, such as "12 - 30".
    lblDescricaoQtd->setText(lote ? texto(r.quantidadeCbAbatidaLote) + QStringLiteral(" - ") + texto(r.quantidadeCbLote)
                                  : QStringLiteral("?"));
    lblDescricaoDestino->setText(lote ? texto(r.siglaDestinoAbate) : QStringLiteral("?"));
    // With a lot, the sequence label is left to CalculaSequenciaCurral.
    if (!lote)
        lblDescricaoSeqAbate->setText(QStringLiteral("?"));
}

void TF_PontoControleCurral::AvaliaMotivosDestino()
{
    auto& r = RegistroCurral;
    auto& a = r.anomalias;
    // Starts from "OK" with nothing validated, which is also the result when there is no lot or no
    // destination.
    for (TItemAnomalia* i : { &a.DIA, &a.sexo, &a.idade, &a.raca })
        i->validar = false;
    r.resultadoClassificacao = QStringLiteral("OK");
    const QString destino = texto(r.siglaDestinoAbate);
    if (!loteEscolhido() || destino.isEmpty())
        return;
    const ConsultasCurral consultas(conexao());
    // Example: a destination with a rule only for the sex sigla, valued 0, validates nothing, but
    // the result is still "NC".
    for (TItemAnomalia* i : { &a.DIA, &a.sexo, &a.idade, &a.raca })
        if (const auto regra = consultas.regraDestino(destino, i->siglaMotivo)) {
            i->validar = *regra == 1;
            // a rule of the destination starts the animal not conforming,
            // whatever it disqualifies
            r.resultadoClassificacao = QStringLiteral("NC");
        }
}

void TF_PontoControleCurral::CalculaSequenciaCurral()
{
    if (!loteEscolhido()) {
        lblDescricaoSeqAbate->setText(QStringLiteral("?"));
        return;
    }
    // The sequence depends on the parameters, the slaughter date and the lot, so it is recomputed
    // whenever the lot or the animal changes.
    RegistroCurral.sequenciaCurral
        = ConfirmacaoCurral::calculaSequenciaCurral(conexao(), Parametros, dataAbate(), RegistroCurral.idLoteAbate);
    lblDescricaoSeqAbate->setText(texto(RegistroCurral.sequenciaCurral));
}

// ---- Reads

void TF_PontoControleCurral::ProcessaLeitura(const QString& lido)
{
    auto& op = operacaoTela;
    limpaMensagens();
    // The read is uppercased before it is interpreted, so codes and tags are case-insensitive.
    const LeituraCurral l = interpretaLeituraCurral(lido.toUpper());
    auto ativa = [this](int estado) {
        operacaoTela.atalhoAcionado = estado;
        ProcessaAtalho();
    };
    switch (l.tipo) {
    case TipoLeituraCurral::Confirma:
    case TipoLeituraCurral::Atalho:
        // Both types go through ativaAtalho with the shortcut that the read carries.
        ativaAtalho(l.atalho);
        break;
    case TipoLeituraCurral::Sexo:
        // ProcessaAtalho runs first, so its F↔M toggle is overwritten when sexoDoCodigo gives a
        // letter; an empty result keeps the toggled value.
        ativa(AtalhoSexo);
        if (const QString s = sexoDoCodigo(l.numero); !s.isEmpty())
            edtSexo->setText(s);
        ConfereSexo();
        break;
    case TipoLeituraCurral::Idade:
        ativa(AtalhoIdade);
        // A read without a number keeps the typed age band.
        if (l.numero)
            edtIdade->setText(QString::number(*l.numero));
        ConfereIdade();
        break;
    case TipoLeituraCurral::Raca:
        ativa(AtalhoRaca);
        // an unknown code leaves the box as it was
        if (l.numero)
            dblkRaca->localiza(QStringLiteral("CODIGO_RACA"), *l.numero);
        ConfereRaca();
        break;
    case TipoLeituraCurral::Recusada:
        mensagem(QStringLiteral("Código não aceito neste ponto: ") + l.texto, Qt::red);
        break;
    case TipoLeituraCurral::Brinco: {
        // A tag counts only while the screen waits for one; in any other state it is dropped
        // silently. An accepted tag moves on to sex.
        const QString t = NormalizaBrinco(l.texto);
        if (!t.isEmpty() && op.atalhoAcionado == AtalhoBrinco) {
            edtBrinco->setText(t);
            LeBrinco(t);
            if (op.leuBrinco)
                op.atalhoAcionado = AtalhoSexo;
        }
        break;
    }
    }
    // After any read, the fields, anomalies and Confirma are brought back in line with the new
    // state.
    reiniciaCampos();
    PintaAnomalias();
    HabilitaConfirma();
}

QString TF_PontoControleCurral::NormalizaBrinco(const QString& lido)
{
    // Outside the tag state, only trimming is done.
    QString t = lido.trimmed();
    if (operacaoTela.atalhoAcionado != AtalhoBrinco)
        return t;
    // A six-character read is looked up with NacionalDoDia for this date and lot, and a non-empty
    // numeroDia replaces it before leading zeros are removed.
    if (t.size() == 6) {
        const NumeroNacional n = NacionalDoDia(
            conexao(), t, Parametros.defaultCompany, dataAbate(), RegistroCurral.idLoteAbate, EtapaNacional::Curral);
        if (!n.numeroDia.isEmpty())
            t = n.numeroDia;
    }
    return removeZeroInicial(t);
}

void TF_PontoControleCurral::LeBrinco(const QString& brinco)
{
    auto& r = RegistroCurral;
    auto& op = operacaoTela;
    // A new tag clears the previous animal, which also tells desfechoIncerto that the screen shows
    // another record.
    LimpaRegistroCurral();
    pnlAguardandoBrinco->hide();
    const QString t = brinco.trimmed();
    auto fim = [this] {
        PintaAnomalias();
        HabilitaConfirma();
    };
    if (!loteEscolhido()) {
        mensagem(kSelecioneLote, Qt::red);
        return fim();
    }
    if (!loteDisponivel()) {
        mensagem(QStringLiteral("Lote Esgotado !"), Qt::red);
        return fim();
    }
    if (t == QLatin1String("?") || t.isEmpty()) {
        op.atalhoAcionado = AtalhoBrinco;
        mensagem(QStringLiteral("Informe o Número do BRINCO antes!"), Qt::white);
        return fim();
    }

    const ConsultasCurral consultas(conexao());
    // The tag is looked for among the lot's documents first. With buscaSequenciaPistagem set, it
    // is then looked for in the purchase order, and a document of another lot switches the screen
    // to that lot.
    std::optional<DocumentoLido> doc = consultas.documentoDoLote(t, r.idLoteAbate);
    if (!doc && Parametros.buscaSequenciaPistagem) {
        doc = consultas.documentoDaOrdem(t, r.idOrdemCompraGado);
        if (doc && !nulo(doc->idLoteAbate) && difere(doc->idLoteAbate, r.idLoteAbate)) {
            r.idLoteAbate = doc->idLoteAbate;
            CarregaLote();
        }
    }
    if (doc) {
        // The age band is derived from the document's months, not taken as stored.
        const FaixaIdade faixa = faixaDosMeses(conexao(), doc->dia.idade.meses);
        doc->dia.idade.idFaixa = faixa.idFaixa;
        doc->dia.idade.codigoFaixa = faixa.codigoFaixa;
        r.DIA = doc->dia;
    }
    // Without a document, r.DIA was emptied by LimpaRegistroCurral, so sex, age and breed start
    // empty.
    r.numeroBrinco = t;
    r.sexo = r.DIA.sexo;
    r.idade = r.DIA.idade;
    r.raca = r.DIA.Raca;
    edtIdade->setText(texto(r.idade.codigoFaixa));
    lblDescricaoIdadeMeses->setText(texto(r.idade.meses));
    edtSexo->setText(texto(r.sexo));
    // A breed that is missing, or not in the box, leaves the box empty.
    if (nulo(r.raca.idRaca) || !dblkRaca->setChave(r.raca.idRaca))
        dblkRaca->esvazia();
    CalculaSequenciaCurral();

    if (doc) {
        // A tag already read on this date is not accepted: leuBrinco stays false, so Confirma
        // stays off.
        if (consultas.jaLido(dataAbate(), r.DIA.idDIA, t, false)) {
            mensagem(QStringLiteral("Brinco já foi lido"), Qt::red);
            op.leuBrinco = false;
        } else {
            op.leuBrinco = true;
            const QString motivo = consultas.desclassificacaoPreAbate(r.DIA.idDIA, texto(r.siglaDestinoAbate));
            if (!motivo.isEmpty()) {
                // the result stays the one the destination's rules gave
                mensagem(QStringLiteral("Desclassificado: ") + motivo, Qt::red);
                r.anomalias.preAbate.siglaMotivo = motivo;
                r.anomalias.preAbate.desclassificado = true;
            } else {
                mensagem(QStringLiteral("Brinco OK"), Qt::white);
                // Here the result becomes "OK" even when AvaliaMotivosDestino had set "NC".
                r.resultadoClassificacao = QStringLiteral("OK");
            }
        }
    } else {
        // Without a document the animal is still accepted, but it is flagged on the D.I.A. finding
        // and marked "NC". The duplicate check then uses the tag and whether it is one of the
        // lot's special values.
        r.anomalias.DIA.desclassificado = true;
        r.resultadoClassificacao = QStringLiteral("NC");
        if (consultas.jaLido(dataAbate(), QVariant(), t, siglas_.especial(t))) {
            mensagem(QStringLiteral("Brinco já foi lido"), Qt::red);
            op.leuBrinco = false;
        } else {
            op.leuBrinco = true;
            mensagem(QStringLiteral("D.I.A. Não Localizado!"), Qt::white);
        }
    }
    fim();
}

void TF_PontoControleCurral::ConfirmaBrincoDigitado()
{
    // Typed tags are taken only in the tag state; the raw text goes to ProcessaLeitura, which
    // uppercases and normalises it.
    if (operacaoTela.atalhoAcionado != AtalhoBrinco)
        return;
    const QString t = edtBrinco->text().trimmed();
    if (t == QLatin1String("?") || t.isEmpty()) {
        operacaoTela.atalhoAcionado = AtalhoBrinco;
        mensagem(QStringLiteral("NÚMERO DO BRINCO INVÁLIDO!"), Qt::white);
        return;
    }
    ProcessaLeitura(edtBrinco->text());
}

// ---- Comparison with the document

void TF_PontoControleCurral::ConfereSexo()
{
    auto& r = RegistroCurral;
    r.sexo = textoOuNulo(edtSexo->text().trimmed());
    // A mismatch needs a document; with one, an empty sex is a mismatch too. Document "F" with
    // typed "M" flags it, and no document never does.
    r.anomalias.sexo.desclassificado = !nulo(r.DIA.idDIA) && !(!nulo(r.sexo) && igual(r.sexo, r.DIA.sexo));
    PintaAnomalias();
}

void TF_PontoControleCurral::AtualizaIdade()
{
    // Before a tag is accepted, the age field is not stored; the typed band code is turned into
    // its idFaixa.
    if (!operacaoTela.leuBrinco)
        return;
    auto& r = RegistroCurral;
    r.idade.codigoFaixa = textoOuNulo(edtIdade->text().trimmed());
    r.idade.idFaixa = faixaDoCodigo(conexao(), r.idade.codigoFaixa).idFaixa;
}

void TF_PontoControleCurral::ConfereIdade()
{
    if (!operacaoTela.leuBrinco)
        return;
    AtualizaIdade();
    auto& r = RegistroCurral;
    // Compared by band id, so two codes of the same band match.
    r.anomalias.idade.desclassificado
        = !nulo(r.DIA.idDIA) && !(!nulo(r.idade.idFaixa) && igual(r.idade.idFaixa, r.DIA.idade.idFaixa));
    PintaAnomalias();
}

void TF_PontoControleCurral::ConfereRaca()
{
    auto& r = RegistroCurral;
    // Compared by the box's key, the ID_RACA loaded in FormShow.
    r.raca.idRaca = dblkRaca->chave();
    r.raca.descricao = textoOuNulo(dblkRaca->texto());
    r.anomalias.raca.desclassificado
        = !nulo(r.DIA.idDIA) && !(!nulo(r.raca.idRaca) && igual(r.raca.idRaca, r.DIA.Raca.idRaca));
    PintaAnomalias();
}

// ---- Confirmation

void TF_PontoControleCurral::btnConfirmaClick()
{
    auto& op = operacaoTela;
    // Each refusal points the indicators at the missing step without running ProcessaAtalho.
    if (!loteEscolhido()) {
        mensagem(QStringLiteral("Selecione o LOTE para poder CONFIRMAR!"), Qt::white);
        op.atalhoAcionado = AtalhoLote;
        PintaIndicadores();
        return;
    }
    if (!op.leuBrinco) {
        mensagem(QStringLiteral("Informe o BRINCO para poder CONFIRMAR!"), Qt::white);
        op.atalhoAcionado = AtalhoBrinco;
        PintaIndicadores();
        return;
    }
    ResultadoConfirmacao res;
    // An earlier confirmation whose answer to COMMIT was lost is found out
    // first. Found made, it is the animal on screen only when nothing was
    // read since the loss: then it is that reading, stored once, and the
    // screen goes on as after its confirmation. Another animal on screen,
    // or an outcome still unknown, stores nothing this time: the animal
    // stays on screen to be confirmed on its own, and the operator is told.
    // Found not made, it is told and the next question asked.
    while (const auto anterior = desfechoIncerto.pendente(conexao())) {
        // Only this case skips the new store below; the found reading stands in for it.
        if (anterior->feita() && anterior->naTela) {
            res.gravado = true;
            res.observacao = anterior->mensagem;
            break;
        }
        if (anterior->desfecho != Apuracao::NaoGravado) {
            mantemAnimal(*anterior);
            return;
        }
        // A reading found not made is reported, and the loop asks about the next one.
        mostraPendente(*anterior);
    }
    if (!res.gravado) {
        BoxOpen aberta(this);
        // desfechoIncerto is handed to the confirmation together with the parameters, the record
        // and the slaughter date.
        res = ConfirmacaoCurral(conexao(), Parametros, &desfechoIncerto).grava(RegistroCurral, dataAbate());
        // the transaction has ended: the box holds no lock
        if (!res.advertencia.isEmpty())
            ui::Prompter::message(
                this, QStringLiteral(".:: Advertência ::."), res.advertencia, ui::MessageKind::Warning);
    }
    // not known whether it was stored: the animal stays, and its next
    // confirmation asks again before it stores anything
    if (res.desconhecido) {
        PintaIndicadores();
        return;
    }
    // the next animal of the lot; what the confirmation said stays on the
    // message line unless the lot is closed now
    op.atalhoAcionado = AtalhoProximoAnimal;
    ProcessaAtalho();
    // With the lot closed, ProcessaAtalho's "LOTE ENCERRADO!" stays on the message line.
    if (loteEscolhido() && loteDisponivel()) {
        if (res.gravado)
            mensagem(QStringLiteral("CONFIRMADO!"), Qt::white);
        else if (!res.mensagem.isEmpty())
            mensagem(res.mensagem, res.cor);
    }
    // Reports whatever was found about the earlier reading; res.observacao is set only in the
    // found-made case above.
    avisaApurado(res.observacao);
}

void TF_PontoControleCurral::mantemAnimal(const Apuracao& anterior)
{
    // Only a reading found stored ends with another animal on screen; an outcome still unknown is
    // reported through mostraPendente.
    if (anterior.desfecho == Apuracao::Gravado) {
        // an animal without ear tag read again cannot be told apart from
        // the one stored: the words name that one
        mensagem(QStringLiteral("NÃO CONFIRMADO!"), Qt::red);
        concluiComOutroAnimalNaTela(anterior);
    } else
        mostraPendente(anterior);
    // The state is unchanged, so the indicators are only repainted.
    PintaIndicadores();
}

} // namespace pistagem::stations::pontocurral
