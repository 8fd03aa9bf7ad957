// Control point 1: the field state machine (one field open at a time,
// operacaoTela.atalhoAcionado) and the painting of fields and indicators.
#include "common/U_VANTO7.h"
#include "platform/db/Query.h"
#include "stations/kit/CaixaPesquisa.h"
#include "stations/kit/Indicadores.h"
#include "stations/kit/LeitoresEstacao.h"
#include "stations/kit/Nulavel.h"
#include "stations/pontocontrole1/ConsultasPonto1.h"
#include "stations/pontocontrole1/RegrasConfirmacao.h"
#include "stations/pontocontrole1/TF_PontoControlePistagem1.h"

#include <QAbstractItemView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace pistagem::stations::pontocontrole1 {

using namespace kit;

namespace {
// The warning used by each state that needs a read tag first.
const QString kLerBrinco = QStringLiteral("É necessário LER O BRINCO antes!");
}

void TF_PontoControlePistagem1::ProcessaAtalho()
{
    // Acts on the state held in atalhoAcionado and usually leaves the next one there. After the
    // switch, the anomalies are repainted and Confirma's state is refreshed, and a state of
    // AtalhoConfirma runs the confirmation.
    auto& op = operacaoTela;
    auto& ra = RegistroAbate;
    // This is worked out before any reset, from the tag kept for the last confirmed animal. When
    // that tag is a special value, the field clears below are skipped, so that animal's data
    // carries over.
    const bool especialAnterior = brincoEspecial(vDIAOld);

    // The key's own state, read before the fields are reset: the reset
    // leaves the focus with the form, never in a box that would take it.
    const int estado = op.atalhoAcionado;
    reiniciaPaineis();

    // clears sex, age, breed, typification, quality and the reasons unless
    // the last confirmed animal was one of the special values
    auto limpaDadosAnimal = [&](bool tambemCrachaRfid) {
        if (especialAnterior)
            return;
        if (tambemCrachaRfid) {
            edtCracha->setText(QStringLiteral("?"));
            edtIdentificadorRFID->setText(QStringLiteral("?"));
        }
        edtSexo->clear();
        edtIdade->clear();
        lblDescricaoIdadeMeses->clear();
        dblkRaca->esvazia();
        DBLkTipificacao->esvazia();
        DBLkQualidade->esvazia();
        dblkDesclassificacao->marcaTodos(false);
    };
    // Without a read tag, this moves the state to the tag box, shows the warning and returns
    // false, which makes the caller stop.
    auto precisaBrinco = [&]() {
        if (op.leuBrinco)
            return true;
        op.atalhoAcionado = AtalhoBrinco;
        mensagem(kLerBrinco, Qt::white);
        return false;
    };

    switch (estado) {
    // The start leaves no lot chosen, so the tag state will refuse a tag until a lot is picked.
    case AtalhoInicio:
        op.leuCracha = false;
        LimpaRegistroAbate();
        LimpaIdentificadorRFID();
        op.atalhoAcionado = AtalhoLote;
        op.selecionouLoteAbate = false;
        lblDescricaoLote->setText(QStringLiteral("?"));
        lblDescricaoQtd->setText(QStringLiteral("?"));
        lblDescricaoDestino->setText(QStringLiteral("?"));
        if (!especialAnterior)
            edtBrinco->setText(QStringLiteral("?"));
        limpaDadosAnimal(true);
        break;
    case AtalhoProximoAnimal:
        op.leuCracha = false;
        limpaMensagens();
        LimpaRegistroAbate();
        edtBrinco->setText(QStringLiteral("?"));
        pnlAguardandoLeitura->show();
        pnlAguardandoLeitura->raise();
        limpaDadosAnimal(true);
        // With the automatic sequence the scheduled lot is taken again; otherwise the current lot
        // is reloaded.
        if (Parametros.utilizaSeqLoteAutomatica)
            SelecionaLoteEscala();
        else
            CarregaLote();
        AtualizaLegendasLote();
        CalculaSequenciaAbate();
        // A lot that can take no more animals shows LOTE ENCERRADO! in red. When no lot is chosen,
        // no message is shown.
        if (loteEscolhido() && !loteDisponivel())
            mensagem(QStringLiteral("LOTE ENCERRADO!"), Qt::red);
        else if (loteEscolhido())
            mensagem(QStringLiteral("Aguardando Leitura do BRINCO!"), Qt::white);
        op.atalhoAcionado = AtalhoBrinco;
        break;
    case AtalhoTipificacao:
    case AtalhoQualidade: {
        // When the panel is hidden this returns before the repaint and the Confirma check, as the
        // genus and stamp states also do.
        if (!pnlTipificacaoQualidade->isVisible())
            return;
        if (!precisaBrinco())
            break;
        const bool tip = estado == AtalhoTipificacao;
        CaixaPesquisa* caixa = tip ? DBLkTipificacao : DBLkQualidade;
        const ConsultasPonto1 consultas(conexao());
        // The box is reloaded from the database each time its state is entered.
        caixa->carrega(*(tip ? consultas.tipificacoes() : consultas.qualidades()),
            tip ? QStringLiteral("ID_TIPIFICACAO_CARCACA") : QStringLiteral("ID_QUALIDADE_CARCACA"),
            QStringLiteral("DESCRICAO"));
        lblMensagemTecnica->clear();
        caixa->setEnabled(true);
        caixa->setFocus();
        if (tip)
            AtualizaTipificacao(false);
        else
            AtualizaQualidade(false);
        break;
    }
    case AtalhoBrinco:
        // The tag box opens only after a lot has been chosen; otherwise the state goes back to the
        // lot.
        if (op.selecionouLoteAbate) {
            pnlAguardandoLeitura->hide();
            edtBrinco->setEnabled(true);
            edtBrinco->setFocus();
            edtBrinco->selectAll();
        } else {
            op.atalhoAcionado = AtalhoLote;
            mensagem(QStringLiteral("Selecione o Lote para informar o Brinco!"), Qt::white);
        }
        break;
    case AtalhoLote:
        limpaMensagens();
        if (Parametros.utilizaSeqLoteAutomatica) {
            SelecionaLoteEscala();
            mensagem(QStringLiteral("Está parametrizado para seguir a sequência da ESCALA DE ABATE."), Qt::white);
        } else
            SelecionaLote();
        // Once a lot is chosen, and unless focoNoBrinco holds, the state moves to the tag. The
        // animal fields are cleared, but the badge and RFID boxes are kept.
        if (op.selecionouLoteAbate && !Parametros.focoNoBrinco()) {
            op.atalhoAcionado = AtalhoBrinco;
            pnlAguardandoLeitura->show();
            pnlAguardandoLeitura->raise();
            CalculaSequenciaAbate();
            edtBrinco->setText(QStringLiteral("?"));
            limpaDadosAnimal(false);
        }
        AtualizaLegendasLote();
        if (!nulo(ra.idLoteAbate))
            CarregaCarimbos();
        // The receipt id is reset after every lot choice.
        ra.id_recebimento_gado = QVariant();
        break;
    case AtalhoCracha: {
        const bool metodoC = Parametros.porCracha();
        // If the badge is not produced here, only a message is shown. If it is produced here by
        // badge, the badge box opens once a tag is read. Any other method only announces that the
        // label prints on F12.
        if (!Parametros.crachaNestePonto()) {
            if (!metodoC)
                mensagem(QStringLiteral("A Etiqueta será impressa no 2º PONTO!"), Qt::white);
            else {
                ExibeAviso(QStringLiteral("O Crachá será lido no 2º Ponto de Controle!"));
                if (op.leuBrinco)
                    op.atalhoAcionado = AtalhoSexo;
                else {
                    mensagem(kLerBrinco, Qt::white);
                    op.atalhoAcionado = AtalhoBrinco;
                }
            }
        } else if (metodoC) {
            if (op.leuBrinco) {
                edtCracha->setEnabled(true);
                edtCracha->setFocus();
                edtCracha->selectAll();
            } else {
                op.atalhoAcionado = AtalhoBrinco;
                mensagem(kLerBrinco, Qt::white);
            }
        } else
            mensagem(QStringLiteral("A Etiqueta será impressa ao CONFIRMAR com F12!"), Qt::white);
        break;
    }
    case AtalhoSexo:
        if (!op.leuBrinco) {
            mensagem(QStringLiteral("É necessário LER O BRINCO antes !"), Qt::white);
            break;
        }
        edtSexo->setEnabled(true);
        edtSexo->setFocus();
        // Each press toggles the sex: F becomes M, and anything else, blank or M, becomes F. The
        // new value is then checked.
        edtSexo->setText(edtSexo->text().trimmed() == QLatin1String("F") ? QStringLiteral("M") : QStringLiteral("F"));
        ConfereSexo();
        break;
    case AtalhoIdade:
        if (!precisaBrinco())
            break;
        edtIdade->setEnabled(true);
        edtIdade->setFocus();
        edtIdade->selectAll();
        ConfereIdade();
        break;
    case AtalhoRaca:
        if (!precisaBrinco())
            break;
        dblkRaca->setEnabled(true);
        dblkRaca->setFocus();
        ConfereRaca();
        break;
    case AtalhoDesclassificacao:
        if (!precisaBrinco())
            break;
        ra.anomalias.desclassificadoCanaleta = false;
        dblkDesclassificacao->limpa();
        for (const auto& m : motivosCalha_)
            dblkDesclassificacao->adiciona(m.first, m.second);
        dblkDesclassificacao->setEnabled(true);
        // The same key opens the reason popup when it is closed and closes it when it is open.
        if (dblkDesclassificacao->view()->isVisible())
            dblkDesclassificacao->hidePopup();
        else if (isVisible())
            dblkDesclassificacao->showPopup();
        dblkDesclassificacao->marcaTodos(false);
        MarcaDesclassificacaoManual();
        break;
    case AtalhoGenero:
        if (!pnlGeneroCarimbo->isVisible() || !DBLkGenero->isVisible())
            return;
        // The genus needs an age that was typed and is registered; both are checked before the
        // tag, and each failure sends the state back to the age.
        if (edtIdade->text().trimmed().isEmpty()) {
            mensagemTecnica(QStringLiteral("É necessário informar a Idade antes !"), Qt::white, 15);
            op.atalhoAcionado = AtalhoIdade;
            break;
        }
        if (!ConsultasPonto1(conexao()).existeIdade(edtIdade->text())) {
            mensagemTecnica(QStringLiteral("IDADE informada não cadastrada!!"), Qt::white, 15);
            op.atalhoAcionado = AtalhoIdade;
            break;
        }
        if (!precisaBrinco())
            break;
        CarregaGeneros();
        lblMensagemTecnica->clear();
        DBLkGenero->setEnabled(true);
        DBLkGenero->setFocus();
        AtualizaGenero();
        break;
    case AtalhoCarimbo:
        if (!pnlGeneroCarimbo->isVisible() || !dblkCarimbo->isVisible())
            return;
        if (!precisaBrinco())
            break;
        dblkCarimbo->setEnabled(true);
        // When there is only one stamp, it is selected at once.
        if (dblkCarimbo->count() == 1) {
            dblkCarimbo->setCurrentIndex(0);
            AtualizaCarimbo();
            setKeyPreview(true);
        }
        dblkCarimbo->setFocus();
        AtualizaCarimbo();
        break;
    default: // F12, -1
        break;
    }

    PintaAnomalias();
    HabilitaConfirma();
    if (op.atalhoAcionado == AtalhoConfirma)
        btnConfirmaClick();
    kit::repinta(this);
}

// A field is painted when any of its reason codes counts: the sex field covers both the D.I.A. and
// the receipt codes, and the age field covers the cronologia code as well.
void TF_PontoControlePistagem1::PintaAnomalias()
{
    const auto& a = RegistroAbate.anomalias;
    pintaCampo(edtBrinco, a.DIA.conta());
    pintaCampo(edtSexo, a.sexo.conta() || a.sexoRecebimento.conta());
    pintaCampo(edtIdade, a.idade.conta() || a.cronologia.conta());
    pintaCampo(dblkRaca, a.raca.conta());
    pintaCampo(dblkDesclassificacao, a.desclassificadoCanaleta);
}

void TF_PontoControlePistagem1::PintaIndicadores()
{
    // States with no indicator of their own are mapped: Inicio lights Lote and ProximoAnimal
    // lights Brinco. Any other state with no indicator lights Confirma when the button is enabled.
    int ativo = operacaoTela.atalhoAcionado;
    switch (ativo) {
    case AtalhoInicio:
        ativo = AtalhoLote;
        break;
    case AtalhoProximoAnimal:
        ativo = AtalhoBrinco;
        break;
    case AtalhoDesclassificacao: // no indicator of its own is lit
        ativo = 0;
        break;
    default:
        if (!indicador(ativo) && btnConfirma->isEnabled())
            ativo = AtalhoConfirma;
    }
    // When the animal is ready, Confirma and the six editable fields are passed to
    // pintaIndicadores as its second argument.
    const bool pronto = prontoParaConfirmar(operacaoTela, Parametros, loteDisponivel());
    pintaIndicadores(ativo,
        pronto ? QList<int> { AtalhoConfirma, AtalhoSexo, AtalhoIdade, AtalhoRaca, AtalhoGenero, AtalhoTipificacao,
            AtalhoQualidade }
               : QList<int> {});
}

} // namespace pistagem::stations::pontocontrole1
