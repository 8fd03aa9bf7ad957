/*
 * Drives the chronology station screen on top of TelaRegistroDia. A badge or label read loads one
 * slaughter record, the operator enters or corrects its age band and may choose a genus, and
 * confirmation writes it through CronologiaConfirmacao. operacaoTela holds the shared state: the
 * active shortcut (atalhoAcionado), whether a record is loaded (achouProxSequencia) and whether
 * its badge was read (leuCracha). After each change, ProcessaAtalho, HabilitaConfirma and
 * AtualizaAtalhos re-enable fields and repaint the indicators. AvaliaMotivosDestino decides which
 * findings the origin checks, and AvaliaIdade decides whether the animal has them.
 */
#include "stations/cronologia/TF_ClassificacaoCronologia.h"

#include "common/U_VANTO7.h"
#include "platform/base/Error.h"
#include "shell/TGlobal_Library.h"
#include "stations/cronologia/ConsultasCronologia.h"
#include "stations/cronologia/CronologiaConfirmacao.h"
#include "stations/cronologia/RegrasCronologia.h"
#include "stations/kit/CaixaPesquisa.h"
#include "stations/kit/Cronologia.h"
#include "stations/kit/Indicadores.h"
#include "stations/kit/LeituraCarcaca.h"
#include "stations/kit/Nulavel.h"
#include "stations/kit/PainelRegistro.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace pistagem::stations::cronologia {

PISTAGEM_FORM_ENTRY(ClassificacaoCronologia)

using namespace kit;

// Sex and race are shown disabled. Only the badge, band and genus fields go through registraCampo,
// and the genus row is tied to F9 through AtalhoGenero.
TF_ClassificacaoCronologia::TF_ClassificacaoCronologia(QWidget* owner)
    : TelaRegistroDia(owner, kEstacaoCronologia, QStringLiteral("Ponto de Classificação de Cronologia"))
{
    QWidget* p = painelCampos();
    edtSexo->setEnabled(false);
    cbRaca = grande(nomeado(new QComboBox(p), "cbRaca"), 14);
    cbRaca->setEnabled(false);
    DBLkGenero = grande(nomeado(new CaixaPesquisa(p), "DBLkGenero"), 14);

    // clang-format off
    declaraLinhasRegistro({
        { 0, nullptr, {}, QStringLiteral("Sexo"), edtSexo },
        linhaIdade(),
        { 0, nullptr, {}, QStringLiteral("Raça"), cbRaca },
        { AtalhoGenero, "pnlAtalhoGenero", QStringLiteral("F9"), QStringLiteral("Gênero"), DBLkGenero },
    });
    // clang-format on
    pnlAtalhoGenero = indicador(AtalhoGenero);

    for (QWidget* w : std::initializer_list<QWidget*> { edtCracha, edtIdade, DBLkGenero })
        registraCampo(w);
    resize(760, 600);
}

TF_ClassificacaoCronologia::~TF_ClassificacaoCronologia() = default;

// Parameters must be loaded before the caption and messages, which depend on porCracha, and before
// abreLeitores receives the company. Running ProcessaAtalho with AtalhoInicio clears any record
// and makes the badge the active step.
void TF_ClassificacaoCronologia::FormShow(QObject*)
{
    iniciaDia();
    encontrado = false;
    CarregaParametros();
    lblCracha->setText(Parametros.porCracha() ? QStringLiteral("Crachá") : QStringLiteral("Etiqueta"));
    mensagem(Parametros.porCracha() ? QStringLiteral("Aguardando leitura do Crachá!")
                                    : QStringLiteral("Aguardando leitura da Etiqueta!"),
        Qt::white);
    mostraLegendaIdade(7);
    operacaoTela.atalhoAcionado = AtalhoInicio;
    ProcessaAtalho();
    pintaIndicadores(AtalhoCracha);
    abreLeitores(Parametros.defaultCompany);
    // a confirmation of this workstation whose answer to COMMIT was lost
    apuraPendente();
}

void TF_ClassificacaoCronologia::CarregaParametros()
{
    Parametros = leParametrosCronologia(conexao());
}

void TF_ClassificacaoCronologia::LimpaRegistroAbate()
{
    // The record and the loaded and badge flags are reset together, so the next HabilitaConfirma
    // disables confirmation.
    RegistroAbate = TRegistroAbate {};
    operacaoTela.achouProxSequencia = false;
    operacaoTela.leuCracha = false;
    vIdIdadeOld = 0;
    DBLkGenero->limpaLista();
    // the badge field takes the focus with its text selected, so that a
    // badge typed there replaces the "?" instead of following it
    if (edtCracha->isEnabled()) {
        edtCracha->setFocus();
        edtCracha->selectAll();
    }
}

// Every read is trimmed and routed by the identification method. HabilitaConfirma runs afterwards
// whether or not a record was found.
void TF_ClassificacaoCronologia::ProcessaLeitura(const QString& lido)
{
    limpaMensagens();
    const QString t = lido.trimmed();
    if (Parametros.porCracha())
        LeCracha(t);
    else
        LeEtiqueta(t);
    HabilitaConfirma();
}

void TF_ClassificacaoCronologia::LeCracha(const QString& lido)
{
    // leuCracha is dropped before the look-up and only a found record sets it again, so in badge
    // mode a failed read blocks confirmation.
    operacaoTela.leuCracha = false;
    edtCracha->setText(lido);
    // A badge read uses the screen's date and an empty sequence.
    CarregaRegistro(false, dataAbate(), {}, lido);
}

void TF_ClassificacaoCronologia::LeEtiqueta(const QString& lido)
{
    edtCracha->setText(lido);
    // An empty label leaves the currently loaded record as it is.
    if (lido.isEmpty())
        return;
    // the label's own date, whatever the screen's
    const auto e = interpretaEtiquetaCarcaca(lido);
    // The label needs to parse, with a non-blank sequence and a valid date. If any of these is
    // missing, the label is reported as not found without querying.
    if (e && !e->sequencia.trimmed().isEmpty() && e->data.isValid())
        CarregaRegistro(true, e->data, e->sequencia.trimmed(), {});
    else
        mensagem(QStringLiteral("Etiqueta não encontrada!"), Qt::white);
}

// On a hit, the steps depend on each other in this order. The DIA is loaded before the findings.
// mostraRegistro writes the record's sex into edtSexo before AtualizaListaGenero filters the
// genera by that text. Focus then moves to the band field. On a miss, the record is cleared and
// the badge becomes the active step again.
void TF_ClassificacaoCronologia::CarregaRegistro(
    bool porEtiqueta, const QDate& data, const QString& sequencia, const QString& cracha)
{
    auto& op = operacaoTela;
    const ConsultasCronologia consultas(conexao());
    const auto r = consultas.carregaRegistro(porEtiqueta, data, sequencia, cracha, Parametros.defaultCompany);
    // The legend is cosmetic, so a failure to read it does not stop the load.
    try {
        mmLegendaIdade->setText(consultas.legendaIdade(7));
    } catch (const std::exception&) {
    }
    if (r) {
        encontrado = true;
        // every finding starts from this record's own
        RegistroAbate = *r;
        op.achouProxSequencia = true;
        vIdIdadeOld = RegistroAbate.idade.idFaixa;
        SiglaPistagem = carregaSiglasPistagem(conexao(), RegistroAbate.idLoteAbate);
        CarregaDIA();
        mostraRegistro();
        AtualizaListaGenero();
        reiniciaCampos({ edtCracha, edtIdade });
        limpaMensagens();
        // Evaluated only after RegistroAbate is replaced, because AvaliaMotivosDestino resets
        // anomalias and reads the new record's destino.
        AvaliaMotivosDestino();
        edtIdade->setText(texto(RegistroAbate.idade.codigoFaixa));
        edtIdade->setFocus();
        edtIdade->selectAll();
        // Together with achouProxSequencia, this flag enables btnConfirma in badge mode.
        op.leuCracha = true;
        mensagem(QStringLiteral("Por Favor informe a Idade!"), Qt::white);
        op.atalhoAcionado = AtalhoIdade;
    } else {
        encontrado = false;
        LimpaRegistroAbate();
        mostraRegistro();
        mensagem(Parametros.porCracha() ? QStringLiteral("Crachá Não Encontrado!")
                                        : QStringLiteral("Etiqueta Não Encontrada!"),
            Qt::white);
        reiniciaCampos({ edtCracha });
        edtCracha->setFocus();
        edtCracha->selectAll();
        op.atalhoAcionado = AtalhoCracha;
    }
    AtualizaAtalhos();
    kit::repinta(this);
}

// The lot text reads as the ordinal, a dash, then quantidadeCbLote, for example "3 - 20". It costs
// one query and stays blank when nothing is loaded, in which case the badge field shows "?".
void TF_ClassificacaoCronologia::mostraRegistro()
{
    const TRegistroAbate& r = RegistroAbate;
    const bool carregado = operacaoTela.achouProxSequencia;
    registroPainel_->mostra(r,
        carregado ? QString::number(ConsultasCronologia(conexao()).retornaOrdemNoLote(r.idLoteAbate, r.idRegistroAbate))
                + QStringLiteral(" - ") + texto(r.quantidadeCbLote)
                  : QString());
    if (!carregado)
        edtCracha->setText(QStringLiteral("?"));
    edtSexo->setText(texto(r.sexo.value));
    edtIdade->setText(texto(r.idade.codigoFaixa));
    // The disabled race combo only ever holds the loaded record's race, as a single item.
    cbRaca->clear();
    if (carregado)
        cbRaca->addItem(texto(r.raca.descricao));
}

// The document is read again from the record's idDIA on every call, so a confirmation judges the
// band against the current months.
void TF_ClassificacaoCronologia::CarregaDIA()
{
    RegistroAbate.DIA = ConsultasCronologia(conexao()).carregaDIA(RegistroAbate.idDIA);
}

// Called only for its effect on the connection, using the record's current band, so it runs again
// whenever the band is read, as in AvaliaIdade.
void TF_ClassificacaoCronologia::CarregaGenerosIdade()
{
    ConsultasEstacao(conexao()).carregaGenerosIdade(RegistroAbate.idade.idFaixa);
}

void TF_ClassificacaoCronologia::AtualizaListaGenero()
{
    // Key 10 is control point 1's genus key too: filled for this band
    // right before the list reads it.
    CarregaGenerosIdade();
    TEspecieGado& e = RegistroAbate.especie;
    DBLkGenero->carrega(
        *ConsultasEstacao(conexao()).generos(edtSexo->text(), Parametros.defaultCompany, RegistroAbate.idLoteAbate),
        QStringLiteral("ID_ESPECIE_GADO"), QStringLiteral("DESCRICAO"));
    // The record's species is kept only when it is positive and present in the list filtered for
    // this sex, company and lot. Otherwise both the key and the list selection are cleared, and
    // confirmation refuses until a genus is chosen.
    if (!nulo(e.idEspecieGado) && numero(e.idEspecieGado) > 0 && DBLkGenero->setChave(e.idEspecieGado))
        e.descricao = DBLkGenero->texto();
    else {
        e.idEspecieGado = QVariant();
        DBLkGenero->esvazia();
    }
}

// Chooses which findings the origin checks (validar). Canal and pre-slaughter are always checked.
// Age and chronology take motivoDesclassifica's answer only when it reports a rule for the
// origin's sigla. Without a loaded record or sigla, both stay unchecked. A blank chronology reason
// on the origin falls back to the age sigla.
void TF_ClassificacaoCronologia::AvaliaMotivosDestino()
{
    TAnomalia& a = RegistroAbate.anomalias;
    a = TAnomalia {};
    a.desclassificacaoCanaleta.validar = true;
    a.preAbate.validar = true;
    a.idade.siglaMotivo = kIdadeDia;
    const QString sigla = texto(RegistroAbate.destino.siglaDestinoAbate).trimmed();
    if (!operacaoTela.achouProxSequencia || sigla.isEmpty())
        return;
    const ConsultasEstacao consultas(conexao());
    bool regra = false;
    const bool idade = consultas.motivoDesclassifica(kIdadeDia, sigla, &regra);
    if (regra)
        a.idade.validar = idade;
    QString motivo = texto(RegistroAbate.destino.motivoDesclassCronologia).trimmed();
    if (motivo.isEmpty())
        motivo = kIdadeDia;
    const bool cronologia = consultas.motivoDesclassifica(motivo, sigla, &regra);
    if (regra)
        a.cronologia.validar = cronologia;
}

// leFaixaDigitada reads the typed band into the record, and faixa.has_value() becomes the "band
// found" input of idadeDesclassificada. The chronology finding is touched only when this point
// decides chronology and the origin requires it with a reason; otherwise it keeps the value it
// last had.
void TF_ClassificacaoCronologia::AvaliaIdade()
{
    TRegistroAbate& r = RegistroAbate;
    TIdade& i = r.idade;
    const auto faixa = leFaixaDigitada(i);
    CarregaGenerosIdade();

    r.anomalias.idade.desclassificado = idadeDesclassificada({ !nulo(r.DIA.idDIA),
        Parametros.modoDesclassificacaoPistagem, Parametros.utiliza_tolerancia_descl_idade, Parametros.tolerancia_mes,
        faixa.has_value(), i.idFaixa, i.faixaInicial, i.faixaFinal, r.DIA.idade.idFaixa, r.DIA.idade.meses });

    const TDestino& d = r.destino;
    const QString motivo = texto(d.motivoDesclassCronologia).trimmed();
    // Exact comparison; the parameter is trimmed when it is read.
    if (Parametros.ponto_desclass_cronologia == QLatin1String("CRO") && igual(d.exigenciaCronologia, 1)
        && !motivo.isEmpty()) {
        r.anomalias.cronologia.siglaMotivo = motivo;
        r.anomalias.cronologia.desclassificado
            = foraDaCronologia(i.faixaFinal, d.mesMinimoCronologia, d.mesMaximoCronologia);
    }
}

void TF_ClassificacaoCronologia::DesativaCampos()
{
    reiniciaCampos({ edtCracha });
    pintaIndicadores(0);
}

// Reads the requested state and starts from DesativaCampos, then enables only the field that state
// allows. A refused request (band before the badge in badge mode, or genus before a registered
// band) moves atalhoAcionado back to the step still needed. No case sets AtalhoConfirma, so the
// confirmation at the end runs only when a hook requested it.
void TF_ClassificacaoCronologia::ProcessaAtalho()
{
    auto& op = operacaoTela;
    const int estado = op.atalhoAcionado;
    const bool carregado = op.achouProxSequencia;
    DesativaCampos();
    switch (estado) {
    case AtalhoInicio:
        op.atalhoAcionado = AtalhoCracha;
        LimpaRegistroAbate();
        break;
    case AtalhoCracha:
        if (carregado) {
            mensagem(Parametros.porCracha() ? QStringLiteral("Aguardando Leitura do CRACHÁ!")
                                            : QStringLiteral("Aguardando Leitura da Etiqueta!"),
                Qt::white);
            edtCracha->setFocus();
            edtCracha->selectAll();
        } else
            mensagem(QString(), Qt::red);
        break;
    case AtalhoIdade:
        // In badge mode the band field opens only after a badge read, unless no record is loaded
        // at all.
        if (!Parametros.porCracha() || op.leuCracha || !carregado) {
            const QString brinco = texto(RegistroAbate.numeroBrinco);
            // The band stays locked when the record already has an age anomaly and its ear-tag
            // text matches neither SB_EX nor SB.
            const bool travada
                = RegistroAbate.idade.existeAnomalia && brinco != SiglaPistagem.SB_EX && brinco != SiglaPistagem.SB;
            if (!travada) {
                edtIdade->setEnabled(true);
                edtIdade->setFocus();
                edtIdade->selectAll();
            }
        } else {
            op.atalhoAcionado = AtalhoCracha;
            mensagem(QStringLiteral("É necessário LER O CRACHÁ antes !"), Qt::white);
        }
        break;
    case AtalhoGenero:
        if (edtIdade->text().trimmed().isEmpty()) {
            op.atalhoAcionado = AtalhoIdade;
            kit::mensagem(lblMensagem, QStringLiteral("É necessário informar a Idade antes !"), Qt::white, 15);
        } else if (!ConsultasEstacao(conexao()).existeIdade(edtIdade->text())) {
            op.atalhoAcionado = AtalhoIdade;
            kit::mensagem(lblMensagem, QStringLiteral("IDADE informada não cadastrada!!"), Qt::white, 15);
        } else {
            limpaMensagens();
            AtualizaListaGenero();
            DBLkGenero->setEnabled(true);
            DBLkGenero->setFocus();
        }
        break;
    default:
        break;
    }
    HabilitaConfirma();
    if (op.atalhoAcionado == AtalhoConfirma)
        btnConfirmaClick();
    kit::repinta(this);
}

void TF_ClassificacaoCronologia::HabilitaConfirma()
{
    const bool carregado = operacaoTela.achouProxSequencia;
    // Confirmation needs a loaded record and, in badge mode, a badge read for it.
    btnConfirma->setEnabled(carregado && (!Parametros.porCracha() || operacaoTela.leuCracha));
    if (carregado)
        AtualizaAtalhos();
}

void TF_ClassificacaoCronologia::AtualizaAtalhos()
{
    // The active step is lit, with AtalhoInicio shown as the badge step. Confirm is lit as well
    // when the state is none of the named steps and the button is enabled, or whenever a record is
    // loaded and band text is present.
    const int a = operacaoTela.atalhoAcionado;
    QList<int> tambem;
    if (a != AtalhoCracha && a != AtalhoIdade && a != AtalhoGenero && a != AtalhoConfirma && a != AtalhoInicio
        && btnConfirma->isEnabled())
        tambem << AtalhoConfirma;
    if (operacaoTela.achouProxSequencia && !edtIdade->text().trimmed().isEmpty())
        tambem << AtalhoConfirma;
    pintaIndicadores(a == AtalhoInicio ? int(AtalhoCracha) : a, tambem);
}

void TF_ClassificacaoCronologia::aguardaLeitura()
{
    mensagem(Parametros.porCracha() ? QStringLiteral("Aguardando leitura do Crachá!")
                                    : QStringLiteral("Aguardando Leitura da Etiqueta"),
        Qt::white);
    // Selected so that the next typed badge replaces the placeholder.
    edtCracha->setText(QStringLiteral("?"));
    edtCracha->selectAll();
}

// Validates first, then writes. The genus comes from the list, and with a loaded record the
// document and findings are evaluated again. A missing badge read, a missing or unknown band, or a
// genus that does not admit the band sends the operator back without writing. The chronology
// reason is resolved before any pending outcome is settled. After a success or an Error, the
// screen returns to AtalhoInicio.
void TF_ClassificacaoCronologia::btnConfirmaClick()
{
    auto& op = operacaoTela;
    TRegistroAbate& r = RegistroAbate;
    // the genus is the list's current row: the record's own when the list
    // holds it, the one chosen there, or none
    r.especie.idEspecieGado = DBLkGenero->chave();
    r.especie.descricao = DBLkGenero->texto();
    if (op.achouProxSequencia) {
        CarregaDIA();
        AvaliaIdade();
    }
    const QString cracha = texto(r.numeroCracha);
    // Refused when the badge was not read, or when the record's badge is "?" or empty; a null
    // numeroCracha alone does not refuse.
    if (!op.leuCracha || (!nulo(r.numeroCracha) && (cracha == QLatin1String("?") || cracha.isEmpty()))) {
        mensagem(Parametros.porCracha() ? QStringLiteral("Informe o CRACHÁ para poder CONFIRMAR!")
                                        : QStringLiteral("Informe a Etiqueta para poder CONFIRMAR!"),
            Qt::white);
        op.atalhoAcionado = AtalhoCracha;
        AtualizaAtalhos();
        return;
    }
    auto recusaIdade = [&](const QString& texto) {
        mensagem(texto, Qt::white);
        reiniciaCampos({ edtCracha, edtIdade });
        edtIdade->setFocus();
        edtIdade->selectAll();
        op.atalhoAcionado = AtalhoIdade;
        AtualizaAtalhos();
        pintaIndicador(pnlAtalhoConfirma, false);
    };
    // A null band with text still in the field means the typed code matched no registered band.
    if (nulo(r.idade.idFaixa))
        return recusaIdade(edtIdade->text().trimmed().isEmpty()
                ? QStringLiteral("Informe a IDADE para poder CONFIRMAR!")
                : QStringLiteral("Idade não Cadastrada no Sistema!"));
    // no genus admits no band
    if (nulo(r.especie.idEspecieGado)
        || !ConsultasEstacao(conexao()).generoAdmiteIdade(r.especie.idEspecieGado, r.idade.idFaixa))
        return recusaIdade(QStringLiteral("Idade não compatível ao Gênero informado!"));

    // Cleared each time, so a record without a chronology finding writes no reason.
    vMotivoRecurssivo.clear();
    if (r.anomalias.cronologia.desclassificado) {
        vMotivoRecurssivo = ConsultasCronologia(conexao()).motivoProximaProcedencia(
            texto(r.destino.motivoDesclassCronologia).trimmed(), r.destino.idDestinoAbate, r.idRegistroAbate,
            r.idade.faixaFinal);
        // An empty result comes only from a blank starting reason, in which case the sigla set by
        // AvaliaIdade is used.
        if (vMotivoRecurssivo.isEmpty())
            vMotivoRecurssivo = r.anomalias.cronologia.siglaMotivo;
    }
    // an earlier confirmation whose answer to COMMIT was lost is found out
    // first: found made or still unknown, this one writes nothing
    if (const auto anterior = apuraPendente(); anterior && anterior->desfecho != Apuracao::NaoGravado) {
        op.atalhoAcionado = AtalhoInicio;
        ProcessaAtalho();
        return;
    }
    QString apurado; // found made after the answer to COMMIT was lost
    try {
        // The desfechoIncerto member carries a pending outcome from one confirmation to the next.
        // mostraRegistro and aguardaLeitura run only when grava returns without throwing.
        apurado = CronologiaConfirmacao(conexao(), &desfechoIncerto)
                      .grava(r, vMotivoRecurssivo, common::RetornaUsuarioBanco());
        LimpaRegistroAbate();
        mostraRegistro();
        aguardaLeitura();
    } catch (const Error& e) {
        avisaFalhaGravacao(e);
    }
    op.atalhoAcionado = AtalhoInicio;
    ProcessaAtalho();
    // Shown after the reset, using the message grava returned, which is empty on a normal commit.
    avisaApurado(apurado);
}

// ---- the kit's hooks

void TF_ClassificacaoCronologia::ativaAtalho(int estado)
{
    // Only the four steps can be activated from outside; any other state is ignored.
    if (estado != AtalhoCracha && estado != AtalhoIdade && estado != AtalhoGenero && estado != AtalhoConfirma)
        return;
    operacaoTela.atalhoAcionado = estado;
    ProcessaAtalho();
}

void TF_ClassificacaoCronologia::leitura(const QString& texto)
{
    ProcessaLeitura(texto);
}

void TF_ClassificacaoCronologia::novaData(const QDate& data)
{
    defineDataAbate(data);
}

void TF_ClassificacaoCronologia::teclaCampo(QWidget* campo, int key)
{
    auto& op = operacaoTela;
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    // Enter maps to AtalhoNenhum; any other key acts only if it maps to one of the four steps.
    const int estado = enter ? int(AtalhoNenhum) : estadoDaTecla(key);
    if (!enter && estado != AtalhoCracha && estado != AtalhoIdade && estado != AtalhoGenero && estado != AtalhoConfirma)
        return;
    if (campo == edtCracha) {
        // A typed badge is processed only while the badge step is active and the field is not
        // blank.
        if (op.atalhoAcionado == AtalhoCracha && !edtCracha->text().trimmed().isEmpty())
            ProcessaLeitura(edtCracha->text());
        // Still nothing loaded, so the screen stays on the badge step.
        if (!op.achouProxSequencia) {
            op.atalhoAcionado = AtalhoCracha;
            reiniciaCampos({ edtCracha });
        }
        if (enter || estado == AtalhoCracha) {
            HabilitaConfirma();
            return;
        }
    } else if (campo == edtIdade) {
        // Any key that acts on the band field evaluates the findings again. Enter or the band key
        // itself then leaves no step active.
        AvaliaIdade();
        if (enter || estado == AtalhoIdade) {
            op.atalhoAcionado = AtalhoNenhum;
            AtualizaAtalhos();
            return;
        }
    } else if (campo == DBLkGenero) {
        // the operator's genus is the one written
        RegistroAbate.especie.idEspecieGado = DBLkGenero->chave();
        // AtualizaListaGenero keeps that key only if the list holds it, and clears it otherwise.
        AtualizaListaGenero();
        if (enter)
            return;
    }
    // Any other step key moves the screen to that step.
    op.atalhoAcionado = estado;
    ProcessaAtalho();
}

void TF_ClassificacaoCronologia::saiCampo(QWidget* campo)
{
    // Nothing is done while shell::Global_Library is null.
    if (!shell::Global_Library)
        return;
    if (campo == edtIdade)
        AvaliaIdade();
    else if (campo == DBLkGenero && DBLkGenero->isEnabled() && !nulo(DBLkGenero->chave())) {
        RegistroAbate.especie.idEspecieGado = DBLkGenero->chave();
        RegistroAbate.especie.descricao = DBLkGenero->texto();
    }
}

} // namespace pistagem::stations::cronologia
