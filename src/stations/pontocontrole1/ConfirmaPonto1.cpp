#include "stations/pontocontrole1/ConfirmaPonto1.h"

#include "common/U_VANTO7.h"
#include "framework/TF_ImpressaoGRF7.h"
#include "platform/base/Error.h"
#include "platform/ui/Prompter.h"
#include "stations/kit/CaixaPesquisa.h"
#include "stations/kit/Nulavel.h"
#include "stations/pontocontrole1/EtiquetasPonto1.h"
#include "stations/pontocontrole1/PontoControle1Confirmacao.h"
#include "stations/pontocontrole1/TF_PontoControlePistagem1.h"
#include "stations/pontocontrole1/TF_PontoControlePistagem1SelecionarEtiqueta.h"

#include <QCheckBox>
#include <QLineEdit>

namespace pistagem::stations::pontocontrole1 {

using kit::igual;
using kit::nulo;
using kit::texto;

namespace {

// Runs its action when the handler ends.
struct AoSair {
    std::function<void()> acao;
    ~AoSair() { acao(); }
};

} // namespace

void TF_PontoControlePistagem1::ativaAposConfirmacao(int atalho)
{
    operacaoTela.atalhoAcionado = atalho;
    // F12 is the confirmation itself: a failed one only shows it as active
    if (atalho == AtalhoConfirma)
        PintaIndicadores();
    else
        ProcessaAtalho();
}

void TF_PontoControlePistagem1::passo9()
{
    if (Parametros.focoNoBrinco())
        ativaAposConfirmacao(AtalhoBrinco);
}

void TF_PontoControlePistagem1::concluiConfirmacao(const QString& observacao, bool imprime)
{
    if (!observacao.isEmpty())
        ui::Prompter::message(this, QStringLiteral(".:: Advertência ::."), observacao, ui::MessageKind::Information);
    try {
        if (imprime) {
            EtiquetasPonto1 etiquetas(*this);
            if (Parametros.porEtiqueta())
                etiquetas.ImprimeEtiquetaIdentificacao(common::ViaEtiqueta::Nova);
            etiquetas.ImprimeEtiquetaCouro(common::ViaEtiqueta::Nova);
        }
    } catch (const common::AvisoLayoutEtiqueta& e) {
        // the layout's notice was the box
        mensagemTecnica(QStringLiteral("Mensagem Técnica: ") + e.message(), Qt::white, 11);
        passo9();
        return;
    } catch (const Error& e) {
        // the record is gone again: the operator must stop, as for any
        // other failure of the confirmation
        mensagemTecnica(QStringLiteral("Mensagem Técnica: ") + e.message(), Qt::white, 11);
        ui::Prompter::message(this, QStringLiteral(".:: Advertência ::."),
            QStringLiteral("Problemas ao imprimir a etiqueta.\r") + e.message(), ui::MessageKind::Warning);
        passo9();
        return;
    }
    ativaAposConfirmacao(AtalhoProximoAnimal);
    LimpaIdentificadorRFID();
    mensagem(QStringLiteral("CONFIRMADO!"), Qt::white);
    if (!observacao.isEmpty())
        mensagemTecnica(observacao, Qt::white, 11);
    passo9();
}

void TF_PontoControlePistagem1::mostraPendente(const kit::Apuracao& a)
{
    if (a.desfecho != kit::Apuracao::Desconhecido) {
        avisaApurado(a);
        return;
    }
    {
        BoxOpen aberta(this);
        ui::Prompter::message(this, QStringLiteral(".:: Advertência ::."),
            QStringLiteral("Problemas ao salvar dados.\r") + a.mensagem, ui::MessageKind::Warning);
    }
    mensagemTecnica(QStringLiteral("Mensagem Técnica: ") + a.mensagem, Qt::white, 11);
}

void TF_PontoControlePistagem1::concluiPendente(const kit::Apuracao& a)
{
    // the labels of the record found, whichever animal the screen shows
    try {
        EtiquetasPonto1(*this).ImprimeEtiquetasGravadas(a.pendencia.dados);
    } catch (const common::AvisoLayoutEtiqueta&) {
        // the layout's notice was the box
    } catch (const Error& e) {
        BoxOpen aberta(this);
        ui::Prompter::message(this, QStringLiteral(".:: Advertência ::."),
            QStringLiteral("Problemas ao imprimir a etiqueta.\r") + e.message(), ui::MessageKind::Warning);
    }
}

void ConfirmaPonto1(TF_PontoControlePistagem1& f)
{
    TRegistroAbate& ra = f.RegistroAbate;
    TOperacao& op = f.operacaoTela;
    auto passo9 = [&f] { f.passo9(); };

    // An earlier confirmation whose answer to COMMIT was lost is found out
    // first. Found made, it is the animal on screen only when nothing was
    // read since; another animal on screen is left to be confirmed on its
    // own, never told "CONFIRMADO!" for the earlier record. Found not made,
    // it is told and the next question asked.
    while (const auto anterior = f.desfechoIncerto.pendente(f.conexao())) {
        if (anterior->desfecho == kit::Apuracao::Desconhecido) {
            f.mostraPendente(*anterior);
            f.PintaIndicadores();
            passo9();
            return;
        }
        if (anterior->feita()) {
            if (anterior->naTela) {
                AoSair grade { [&f] {
                    try {
                        f.CarregaSequenciasGeradas();
                    } catch (const std::exception&) {
                    }
                } };
                // taken by another screen of the station, its labels are
                // that screen's to print
                copiaRegistroGravado(anterior->pendencia.dados, ra);
                f.concluiConfirmacao(anterior->mensagem, anterior->desfecho == kit::Apuracao::Gravado);
                return;
            }
            // an animal without ear tag read again cannot be told apart
            // from the one recorded: the words name that one
            f.concluiComOutroAnimalNaTela(*anterior);
            f.PintaIndicadores();
            passo9();
            return;
        }
        // not made: what was found is told, and this animal is confirmed
        f.mostraPendente(*anterior);
    }

    if (texto(ra.numeroBrinco).isEmpty())
        ra.numeroBrinco = kit::textoOuNulo(f.edtBrinco->text());
    f.vDIAOld = texto(ra.numeroBrinco);

    PontoControle1Confirmacao confirmacao(f.conexao(), f.Parametros);
    if (!f.VerificaIdentificadorRFID()) {
        f.PintaIndicadores();
        passo9();
        return;
    }
    if (const auto aviso = confirmacao.verificaDados(ra, op.leuBrinco, op.leuCracha, f.edtIdade->text())) {
        if (!aviso->mensagem.isEmpty())
            f.mensagem(aviso->mensagem, aviso->cor);
        f.ativaAposConfirmacao(aviso->atalho);
        passo9();
        return;
    }

    op.leuBrinco = true;
    // the generated-sequence grid is refreshed when the handler ends
    AoSair grade { [&f] {
        try {
            f.CarregaSequenciasGeradas();
        } catch (const std::exception&) {
        }
    } };
    if (f.Parametros.modoDesclassificacaoPistagem)
        f.ConfereIdade();
    else
        f.AtualizaIdade();
    if (f.Parametros.crachaNestePonto() && nulo(ra.idade.idFaixa)) {
        f.edtIdade->clear();
        f.mensagem(QStringLiteral("Informe a IDADE para poder CONFIRMAR!"), Qt::white);
        f.ativaAposConfirmacao(AtalhoIdade);
        return;
    }

    DadosConfirmacao dados;
    dados.dataAbate = f.dataAbate();
    dados.motivosManuais = f.dblkDesclassificacao->marcados();
    dados.servicoConfigurado = f.integracaoConfigurada;
    dados.brincoManual = op.brincoManual;
    dados.incerto = &f.desfechoIncerto;
    const ResultadoGravacao res = confirmacao.grava(ra, f.SiglaPistagem, dados);
    if (!res.gravado) {
        // the transaction has ended: the box holds no lock
        ui::Prompter::message(&f, QStringLiteral(".:: Advertência ::."), res.advertencia, ui::MessageKind::Warning);
        if (!res.aviso.mensagem.isEmpty())
            f.mensagem(res.aviso.mensagem, res.aviso.cor);
        if (res.aviso.atalho)
            f.ativaAposConfirmacao(res.aviso.atalho);
        f.mensagemTecnica(res.mensagemTecnica, Qt::white, 11);
        passo9();
        return;
    }
    // the answer to the commit may have been lost and the record found
    // made: the operator is told before the screen goes on
    f.concluiConfirmacao(res.observacao, !res.concluidaEmOutraTela);
}

void ReimprimePonto1(TF_PontoControlePistagem1& f, const QString& qual)
{
    if (qual == QLatin1String("CarregarGRF")) {
        common::LimpaClausulaIn(99);
        common::InsereClausulaIn(99, f.Layout_EXP_GRF);
        framework::TF_ImpressaoGRF7 d(&f);
        framework::F_ImpressaoGRF7 = &d;
        d.formCreate();
        ui::Prompter::exec(d);
        framework::F_ImpressaoGRF7 = nullptr;
        return;
    }
    EtiquetasPonto1 etiquetas(f);
    try {
        if (qual == QLatin1String("SequenciaAbate")) {
            etiquetas.ReimprimeSequencia();
            return;
        }
        etiquetas.EscolheEtiquetas();
        if (qual == QLatin1String("SegundaVia"))
            etiquetas.SegundaVia();
        else if (qual == QLatin1String("UltimaEtiqueta"))
            etiquetas.UltimaEtiqueta();
    } catch (const Abort&) {
    } catch (const common::AvisoLayoutEtiqueta&) {
        // the notice was the message
    } catch (const Error& e) {
        // nothing is deleted on a reprint: the error is only shown
        ui::Prompter::error(&f, e.message());
    }
}

} // namespace pistagem::stations::pontocontrole1
