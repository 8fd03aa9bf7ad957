// Control point 1: the lot (picker or slaughter schedule), its special
// ear-tag values, transit-document counts, genera and stamps, and the day's
// slaughter sequence shown on screen.
#include "platform/db/Query.h"
#include "platform/ui/Prompter.h"
#include "stations/kit/CaixaPesquisa.h"
#include "stations/kit/ConsultasEstacao.h"
#include "stations/kit/LoteAbate.h"
#include "stations/kit/Nulavel.h"
#include "stations/pontocontrole1/ConsultasPonto1.h"
#include "stations/pontocontrole1/TF_PontoControlePesquisaLote.h"
#include "stations/pontocontrole1/TF_PontoControlePistagem1.h"

#include <QLabel>
#include <QLineEdit>

namespace pistagem::stations::pontocontrole1 {

using namespace kit;

// Overwrites each lot-derived value of RegistroAbate with the given lot's and leaves the animal's
// own values alone. The leather-label flag is stored as 1 or 0 and also shows or hides
// pnlEtiquetaCouro, so that panel follows the last lot copied.
void TF_PontoControlePistagem1::CopiaLote(const kit::DadosLote& l)
{
    auto& ra = RegistroAbate;
    ra.idOrdemCompraGado = l.idOrdemCompraGado;
    ra.idLoteAbate = l.idLoteAbate;
    ra.numeroLoteAbate = l.numeroLote;
    ra.quantidadeCbLote = l.quantidadeCabecas;
    ra.quantidadeCbAbatidaLote = l.quantidadeCabecasAbatidas;
    ra.sequenciaLote = l.sequenciaLote;
    ra.destino.siglaDestinoAbate = l.siglaDestinoRebaixada;
    ra.destino.siglaDestinoRebaixada = l.siglaDestinoRebaixada;
    ra.destino.exigenciaCronologia = l.exigenciaCronologia;
    ra.destino.mesMinimoCronologia = l.mesMinimoCronologia;
    ra.destino.mesMaximoCronologia = l.mesMaximoCronologia;
    ra.destino.motivoDesclassCronologia = l.motivoDesclassCronologia;
    ra.qtdeMachoRecebimento = l.qtdeMacho;
    ra.qtdeFemeaRecebimento = l.qtdeFemea;
    ra.ImprimirEtiquetaCouro = l.imprimirEtiquetaCouro ? 1 : 0;
    pnlEtiquetaCouro->setVisible(l.imprimirEtiquetaCouro);
}

// Clears the record and RFID tag before the picker opens, so a cancelled or throwing pick leaves
// no lot values. A throw becomes a technical message, and the steps after the try still run.
void TF_PontoControlePistagem1::SelecionaLote()
{
    LimpaRegistroAbate();
    LimpaIdentificadorRFID();
    try {
        TF_PontoControlePesquisaLote picker(this);
        picker.formCreate();
        picker.abre(Parametros.defaultCompany, dataAbate());
        BoxOpen aberta(this);
        // A lot is taken only when the dialog was accepted and its query exists and sits on a row.
        if (ui::Prompter::exec(picker) == QDialog::Accepted && picker.Q_Lote && !picker.Q_Lote->eof()) {
            CopiaLote(copiaLote(*picker.Q_Lote));
            // After an accepted pick, a null lot id is replaced by 0 before CarregaSiglasPistagem
            // reads by it.
            if (nulo(RegistroAbate.idLoteAbate))
                RegistroAbate.idLoteAbate = 0;
            CarregaSiglasPistagem();
        }
    } catch (const std::exception& e) {
        mensagemTecnica(QString::fromUtf8(e.what()), Qt::white);
    }
    operacaoTela.selecionouLoteAbate = !nulo(RegistroAbate.idLoteAbate);
    if (Parametros.focoNoBrinco()) {
        operacaoTela.atalhoAcionado = AtalhoBrinco;
        ProcessaAtalho();
    }
    // These loads run whether or not a lot was picked, each using whatever idLoteAbate now holds.
    CarregaQuantidadesGta();
    AvaliaMotivosDestino();
    CarregaGeneros();
    CarregaSequenciasGeradas();
}

// Takes the lot holding the next sequence under the configured rule, without a dialog. Unlike
// SelecionaLote, it neither moves to the ear tag nor reloads the generated sequences.
void TF_PontoControlePistagem1::SelecionaLoteEscala()
{
    LimpaRegistroAbate();
    LimpaIdentificadorRFID();
    if (const auto lote
        = loteDaEscala(conexao(), Parametros.defaultCompany, dataAbate(), Parametros.regraSequencia())) {
        CopiaLote(*lote);
        CarregaSiglasPistagem();
    } else {
        // no lot holds the next sequence: every lot value null, the
        // animal's own values stay
        auto& ra = RegistroAbate;
        // This list mirrors the fields CopiaLote writes; a lot field left out here would keep the
        // previous lot's value.
        for (QVariant* v : { &ra.idOrdemCompraGado, &ra.idLoteAbate, &ra.numeroLoteAbate, &ra.quantidadeCbLote,
                 &ra.quantidadeCbAbatidaLote, &ra.sequenciaLote, &ra.destino.siglaDestinoAbate,
                 &ra.destino.siglaDestinoRebaixada, &ra.destino.exigenciaCronologia, &ra.destino.mesMinimoCronologia,
                 &ra.destino.mesMaximoCronologia, &ra.destino.motivoDesclassCronologia, &ra.qtdeMachoRecebimento,
                 &ra.qtdeFemeaRecebimento })
            *v = QVariant();
        ra.ImprimirEtiquetaCouro = 0;
        pnlEtiquetaCouro->hide();
    }
    operacaoTela.selecionouLoteAbate = !nulo(RegistroAbate.idLoteAbate);
    if (!nulo(RegistroAbate.idLoteAbate)) {
        CarregaQuantidadesGta();
        CarregaGeneros();
        AvaliaMotivosDestino();
    }
}

// Re-reads the selected lot and refreshes its captions, genera, counts and reasons. A lot that is
// not found leaves the record's values as they were, while the rest still reloads.
void TF_PontoControlePistagem1::CarregaLote()
{
    if (!operacaoTela.selecionouLoteAbate)
        return;
    if (const auto lote = leLote(conexao(), RegistroAbate.idLoteAbate)) {
        // CopiaLote overwrites idLoteAbate with the read lot's field, so the id the lot was read
        // by is put back afterwards.
        const QVariant id = RegistroAbate.idLoteAbate;
        CopiaLote(*lote);
        RegistroAbate.idLoteAbate = id;
    }
    CarregaGeneros();
    AtualizaLegendasLote();
    CarregaQuantidadesGta();
    AvaliaMotivosDestino();
}

void TF_PontoControlePistagem1::AtualizaLegendasLote()
{
    const auto& ra = RegistroAbate;
    if (!operacaoTela.selecionouLoteAbate) {
        lblDescricaoLote->setText(QStringLiteral("?"));
        lblDescricaoQtd->setText(QStringLiteral("?"));
        lblDescricaoDestino->setText(QStringLiteral("?"));
        return;
    }
    lblDescricaoLote->setText(texto(ra.sequenciaLote));
    // Shown as the slaughtered count, a dash, then the lot's head count: 12 slaughtered of 40
    // reads "12 - 40".
    lblDescricaoQtd->setText(texto(ra.quantidadeCbAbatidaLote) + QStringLiteral(" - ") + texto(ra.quantidadeCbLote));
    lblDescricaoDestino->setText(texto(ra.destino.siglaDestinoRebaixada));
}

// SiglaPistagem is read per lot id; ProcessaLeitura normalises typed ear tags against it.
void TF_PontoControlePistagem1::CarregaSiglasPistagem()
{
    SiglaPistagem = carregaSiglasPistagem(conexao(), RegistroAbate.idLoteAbate);
}

void TF_PontoControlePistagem1::CarregaQuantidadesGta()
{
    RegistroAbate.Gta = carregaQuantidadesGta(conexao(), RegistroAbate.idLoteAbate);
}

// Runs only with genus entry on, and the list follows the typed sex, company and lot. A stored
// species for which the reloaded box has no key is cleared.
void TF_PontoControlePistagem1::CarregaGeneros()
{
    if (!Parametros.informa_genero_primeiro_ponto)
        return;
    DBLkGenero->show();
    DBLkGenero->carrega(
        *ConsultasPonto1(conexao()).generos(edtSexo->text(), Parametros.defaultCompany, RegistroAbate.idLoteAbate),
        QStringLiteral("ID_ESPECIE_GADO"), QStringLiteral("DESCRICAO"));
    if (!nulo(RegistroAbate.especie.idEspecieGado) && nulo(DBLkGenero->chave()))
        RegistroAbate.especie = {};
}

// Runs only when vehicle entry is on; the stamps come from the lot's cattle receipts, keyed by
// receipt id.
void TF_PontoControlePistagem1::CarregaCarimbos()
{
    if (!Parametros.informar_veiculo_ponto1)
        return;
    dblkCarimbo->carrega(*ConsultasPonto1(conexao()).carimbos(RegistroAbate.idLoteAbate),
        QStringLiteral("ID_RECEBIMENTO_GADO"), QStringLiteral("CARIMBO_RECEPCAO"));
}

void TF_PontoControlePistagem1::CalculaSequenciaAbate()
{
    auto& ra = RegistroAbate;
    // The sequence and its label are set before the try, so the preview shows even when the
    // country rule cannot be read.
    const qint64 seq = proximaSequenciaAbate(conexao(), Parametros.regraSequencia(), dataAbate(), ra.idLoteAbate);
    ra.sequenciaAbate = seq;
    try {
        if (ConsultasEstacao(conexao()).paisSequenciaComoBrinco())
            ra.numeroBrinco = QString::number(seq);
    } catch (const std::exception&) {
        // only the preview: the confirmation reads the rule again under its
        // lock and stores the ear tag it gives
    }
    lblDescricaoSeqAbate->setText(QString::number(seq));
}

} // namespace pistagem::stations::pontocontrole1
