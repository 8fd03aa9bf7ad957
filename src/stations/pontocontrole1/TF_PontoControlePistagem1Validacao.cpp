// Control point 1: the checks of a read (ear tag, badge, RFID tag), the
// comparisons with the animal's document and the rules that clear the
// screen for the next animal.
#include "common/U_VANTO7.h"
#include "platform/db/Query.h"
#include "stations/kit/CaixaPesquisa.h"
#include "stations/kit/Indicadores.h"
#include "stations/kit/LeitoresEstacao.h"
#include "stations/kit/Nulavel.h"
#include "stations/pontocontrole1/ConsultasPonto1.h"
#include "stations/pontocontrole1/RegrasConfirmacao.h"
#include "stations/pontocontrole1/RegrasValidacao.h"
#include "stations/pontocontrole1/TF_PontoControlePistagem1.h"
#include "stations/pontocontrole1/VerificacaoBrinco.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace pistagem::stations::pontocontrole1 {

using namespace kit;

// True only when the operator chose a lot and the record also holds its id, so a chosen flag with
// a null lot id still counts as no lot.
bool TF_PontoControlePistagem1::loteEscolhido() const
{
    return operacaoTela.selecionouLoteAbate && !nulo(RegistroAbate.idLoteAbate);
}

bool TF_PontoControlePistagem1::loteDisponivel() const
{
    // The lot has heads left while the slaughtered count is below the lot's count; for example, 40
    // slaughtered of 40 gives false.
    return menor(RegistroAbate.quantidadeCbAbatidaLote, RegistroAbate.quantidadeCbLote);
}

// Applies the result of VerificacaoBrinco to the screen. It clears the previous animal first. It
// copies the document's sex, age and breed into the record, and into the fields unless the tag is
// special. It sets leuBrinco, records pre-slaughter and no-document findings, shows the message
// and lets the corral reading override the fields. It then re-runs the sex check, the indicators
// and the confirm button.
void TF_PontoControlePistagem1::LeBrinco(const QString& brinco)
{
    auto& ra = RegistroAbate;
    auto& op = operacaoTela;
    // The clearing runs before the check, so even a rejected read leaves leuBrinco false and the
    // previous animal's findings reset.
    LimpaRegistroAbate();
    pnlAguardandoLeitura->hide();
    const ResultadoBrinco r = VerificacaoBrinco(conexao(), Parametros)
                                  .verifica(brinco, ra, SiglaPistagem, op.selecionouLoteAbate, dataAbate());
    // A zero shortcut leaves the current state as it is.
    if (r.atalho)
        op.atalhoAcionado = r.atalho;
    if (r.verificado) {
        ra.DIA.idDIA = r.dia.idDIA;
        ra.DIA.sexo = r.dia.sexo;
        ra.DIA.idade.meses = r.dia.idade.meses;
        ra.DIA.Raca = r.dia.Raca;
        // The band is copied only when the months fell in one; otherwise the document band keeps
        // the value the clear left.
        if (r.faixaEncontrada) {
            ra.DIA.idade.idFaixa = r.dia.idade.idFaixa;
            ra.DIA.idade.codigoFaixa = r.dia.idade.codigoFaixa;
        }
        // The genders for the band are reloaded only when the document gives months.
        if (!nulo(ra.DIA.idade.meses)) {
            CarregaGenerosIdade(ra.DIA.idade.idFaixa);
            CarregaGeneros();
        }
        ra.numeroBrinco = brinco;
        // For a tag that brincoEspecial accepts, the record and the widgets keep what they hold
        // instead of the document's values.
        if (!brincoEspecial(brinco)) {
            ra.sexo.value = ra.DIA.sexo.value;
            ra.idade.idFaixa = ra.DIA.idade.idFaixa;
            ra.idade.codigoFaixa = ra.DIA.idade.codigoFaixa;
            ra.idade.meses = ra.DIA.idade.meses;
            ra.raca = ra.DIA.Raca;
            edtSexo->setText(texto(ra.sexo.value));
            edtIdade->setText(texto(ra.idade.codigoFaixa));
            lblDescricaoIdadeMeses->setText(texto(ra.idade.meses));
            dblkRaca->setChave(ra.raca.idRaca);
            DBLkGenero->setChave(ra.especie.idEspecieGado);
        }
        // A tag already read on the day leaves leuBrinco false, so LeCracha asks for the tag
        // again.
        op.leuBrinco = r.aceito;
        if (!r.preAbate.isEmpty()) {
            ra.anomalias.preAbate = r.preAbate;
            ra.anomalias.desclassificadoPreAbate = true;
        }
        // Without a document, each document-based finding (DIA, sex, age, breed) is marked at
        // once.
        if (r.semDocumento)
            for (TAnomaliaItem* i : { &ra.anomalias.DIA, &ra.anomalias.sexo, &ra.anomalias.idade, &ra.anomalias.raca })
                i->desclassificado = true;
    }
    // A colored result goes through mensagem. A result without a color only replaces the label
    // text and keeps the label's current color.
    if (r.cor)
        mensagem(r.mensagem, *r.cor);
    else if (!r.mensagem.isEmpty())
        lblMensagem->setText(r.mensagem);
    if (r.verificado) {
        // the corral reading overrides the document where it differs
        if (r.curral) {
            // The shortcut state is saved before the corral overrides and restored after them, so
            // the Confere calls leave the state that the check set.
            const int ativo = op.atalhoAcionado;
            // Only the fields where the corral differs from the document are overwritten. For
            // example, a corral 'F' against a document 'M' puts 'F' in the sex field, and
            // ConfereSexo below then compares it with the document.
            if (difere(r.curral->sexo, ra.DIA.sexo.value))
                edtSexo->setText(texto(r.curral->sexo));
            if (difere(r.curral->codigoIdade, ra.DIA.idade.codigoFaixa)) {
                edtIdade->setText(texto(r.curral->codigoIdade));
                ConfereIdade();
            }
            if (difere(r.curral->idRaca, ra.DIA.Raca.idRaca)) {
                dblkRaca->setChave(r.curral->idRaca);
                ConfereRaca();
            }
            op.atalhoAcionado = ativo;
        }
        ConfereSexo();
        AtualizaGenero();
    }
    // These calls run for every outcome, including the early rejections, so the paint and the
    // button follow the cleared record.
    PintaAnomalias();
    HabilitaConfirma();
    DefineLinhaAbate();
    kit::repinta(this);
}

// A badge counts only after a tag was read. In label mode the badge is neither checked nor stored,
// and the state moves to sex. A badge already read on the slaughter date clears numeroCracha and
// keeps the state as it was.
void TF_PontoControlePistagem1::LeCracha(const QString& cracha)
{
    auto& op = operacaoTela;
    // Reset first, so every path except the accepted one leaves leuCracha false.
    op.leuCracha = false;
    if (!op.leuBrinco) {
        op.atalhoAcionado = AtalhoBrinco;
        mensagem(QStringLiteral("Informe o BRINCO para poder continuar!"), Qt::white);
    } else if (Parametros.porEtiqueta()) {
        op.atalhoAcionado = AtalhoSexo;
    } else {
        if (!ConsultasPonto1(conexao()).crachaLido(cracha, dataAbate())) {
            op.leuCracha = true;
            RegistroAbate.numeroCracha = cracha;
            op.atalhoAcionado = AtalhoSexo;
        } else {
            RegistroAbate.numeroCracha = QVariant();
            mensagem(
                QStringLiteral("Crachá já lido nesta data de abate (%1) !").arg(dataAbate().toString("dd/MM/yyyy")),
                lblMensagem->palette().color(QPalette::WindowText));
        }
    }
    HabilitaConfirma();
    kit::repinta(this);
}

// Returns true when the RFID reader is inactive or the tag was not read in this lot. Otherwise it
// flags the error, paints the field, clears tagRFID, starts the timer that clears the message and
// returns false.
bool TF_PontoControlePistagem1::VerificaIdentificadorRFID()
{
    auto& op = operacaoTela;
    op.erroLeituraRFID = false;
    pintaCampoNeutro(edtIdentificadorRFID);
    if (!leitores->rfidAtivo())
        return true;
    if (!ConsultasPonto1(conexao()).tagRfidLida(RegistroAbate.idLoteAbate, RegistroAbate.tagRFID))
        return true;
    mensagem(QStringLiteral("O Identificador RFID já foi lido neste lote!"), Qt::white);
    op.erroLeituraRFID = true;
    pintaCampo(edtIdentificadorRFID, true);
    RegistroAbate.tagRFID = QVariant();
    TimerLimpaMensagem->start();
    HabilitaConfirma();
    return false;
}

void TF_PontoControlePistagem1::AvaliaMotivosDestino()
{
    auto& a = RegistroAbate.anomalias;
    a.validarPreAbate = true;
    // Every document finding starts unvalidated. They stay that way unless a lot is chosen and the
    // destination has a sigla.
    for (TAnomaliaItem* i : { &a.DIA, &a.sexo, &a.idade, &a.raca, &a.cronologia, &a.sexoRecebimento })
        i->validar = false;
    const QString destino = texto(RegistroAbate.destino.siglaDestinoAbate);
    if (operacaoTela.selecionouLoteAbate && !destino.isEmpty()) {
        const ConsultasPonto1 consultas(conexao());
        auto relevante = [&](const QString& motivo) { return consultas.motivoDesclassifica(motivo, destino); };
        // Each finding is validated only if its reason disqualifies for this destination.
        for (TAnomaliaItem* i : { &a.DIA, &a.sexo, &a.sexoRecebimento, &a.idade, &a.raca })
            i->validar = relevante(i->siglaMotivo);
        const QVariant cron = RegistroAbate.destino.motivoDesclassCronologia;
        // Chronology uses the destination's own reason and falls back to the breed reason when the
        // destination gives none.
        a.cronologia.validar = relevante(nulo(cron) ? a.raca.siglaMotivo : cron.toString());
    }
    // ConfereSexo reads this value. "DIA" compares the sex with the document; "GTA" compares the
    // lot's head counts of that sex with the GTA's male and female counts.
    a.formaClassificacao = a.DIA.validar ? QStringLiteral("DIA") : QStringLiteral("GTA");
}

void TF_PontoControlePistagem1::ConfereSexo()
{
    auto& ra = RegistroAbate;
    auto& a = ra.anomalias;
    ra.sexo.value = textoOuNulo(edtSexo->text().trimmed());
    const bool dia = a.formaClassificacao == QLatin1String("DIA");
    bool excede = false;
    // The count check runs only under GTA and only for a sex that was entered; an empty sex field
    // gives excede false.
    if (!dia && !nulo(ra.sexo.value))
        excede
            = excedeQuantidade(ra.sexo.value, ConsultasPonto1(conexao()).registrosDoSexo(ra.idLoteAbate, ra.sexo.value),
                ra.Gta.qtdMacho, ra.Gta.qtdFemea);
    a.sexo.desclassificado = achadoSexo(
        Parametros.modoDesclassificacaoPistagem, dia, ra.sexo.value, ra.DIA.sexo.value, a.sexo.desclassificado, excede);
    // Without a document, the same count is also checked against the reception's male and female
    // counts.
    if (nulo(ra.DIA.idDIA) && !nulo(ra.sexo.value))
        a.sexoRecebimento.desclassificado
            = excedeQuantidade(ra.sexo.value, ConsultasPonto1(conexao()).registrosDoSexo(ra.idLoteAbate, ra.sexo.value),
                ra.qtdeMachoRecebimento, ra.qtdeFemeaRecebimento);
    PintaAnomalias();
}

void TF_PontoControlePistagem1::AtualizaIdade()
{
    if (!operacaoTela.leuBrinco)
        return;
    auto& id = RegistroAbate.idade;
    id.codigoFaixa = textoOuNulo(edtIdade->text().trimmed());
    // The band fields are cleared first. A code that is not numeric, for example "A3", or a code
    // with no band leaves them null, and the genders then load for a null band.
    id.idFaixa = id.faixaInicial = id.faixaFinal = QVariant();
    bool ok = false;
    const qint64 codigo = texto(id.codigoFaixa).toLongLong(&ok);
    if (ok)
        if (const auto faixa = ConsultasPonto1(conexao()).faixaDoCodigo(codigo)) {
            id.idFaixa = faixa->idFaixa;
            id.faixaInicial = faixa->faixaInicial;
            id.faixaFinal = faixa->faixaFinal;
        }
    CarregaGenerosIdade(id.idFaixa);
    CarregaGeneros();
}

void TF_PontoControlePistagem1::ConfereIdade()
{
    if (!operacaoTela.leuBrinco)
        return;
    AtualizaIdade();
    auto& ra = RegistroAbate;
    auto& a = ra.anomalias;
    // Bundles the entered band and its limits, the document months and the document band for
    // achadoIdade.
    Idade idade { ra.idade.idFaixa, ra.idade.faixaInicial, ra.idade.faixaFinal, ra.idade.meses, ra.DIA.idade.idFaixa };
    a.idade.desclassificado = achadoIdade(Parametros.modoDesclassificacaoPistagem,
        Parametros.utiliza_tolerancia_descl_idade, Parametros.tolerancia_mes, idade, a.idade.desclassificado);
    const Cronologia c = achadoCronologia(Parametros.ponto_desclass_cronologia, ra.destino.exigenciaCronologia,
        ra.destino.motivoDesclassCronologia, ra.idade.faixaInicial, ra.destino.mesMaximoCronologia);
    // The chronology finding changes only when achadoCronologia reaches a decision; otherwise its
    // flag and reason keep their previous values.
    if (c.decidido) {
        a.cronologia.desclassificado = c.achado;
        a.cronologia.siglaMotivo = c.motivo;
    }
    PintaAnomalias();
}

void TF_PontoControlePistagem1::ConfereRaca()
{
    auto& ra = RegistroAbate;
    ra.raca.idRaca = dblkRaca->chave();
    ra.raca.descricao = textoOuNulo(dblkRaca->texto());
    ra.anomalias.raca.desclassificado = achadoRaca(
        Parametros.modoDesclassificacaoPistagem, ra.raca.idRaca, ra.DIA.Raca.idRaca, ra.anomalias.raca.desclassificado);
    PintaAnomalias();
    // The slaughter line depends on the breed, so it is looked up again after each breed change.
    DefineLinhaAbate();
}

void TF_PontoControlePistagem1::AtualizaRaca()
{
    RegistroAbate.raca.idRaca = dblkRaca->chave();
    RegistroAbate.raca.descricao = textoOuNulo(dblkRaca->texto());
    DefineLinhaAbate();
}

void TF_PontoControlePistagem1::AtualizaTipificacao(bool daCaixa)
{
    auto& t = RegistroAbate.Tipificacao;
    const bool guarda = Parametros.NaoAlteraClassifPontoAnt;
    t.idTipificacao = guarda || daCaixa ? DBLkTipificacao->chave() : QVariant();
    t.descricao = guarda || daCaixa ? textoOuNulo(DBLkTipificacao->texto()) : QVariant();
    if (!guarda)
        t = {};
}

void TF_PontoControlePistagem1::AtualizaQualidade(bool daCaixa)
{
    auto& t = RegistroAbate.Qualidade;
    const bool guarda = Parametros.NaoAlteraClassifPontoAnt;
    t.idQualidade = guarda || daCaixa ? DBLkQualidade->chave() : QVariant();
    t.descricao = guarda || daCaixa ? textoOuNulo(DBLkQualidade->texto()) : QVariant();
    if (!guarda)
        t = {};
}

void TF_PontoControlePistagem1::AtualizaGenero()
{
    // Without this parameter the species is emptied, whatever the box shows.
    if (Parametros.informa_genero_primeiro_ponto) {
        RegistroAbate.especie.idEspecieGado = DBLkGenero->chave();
        RegistroAbate.especie.descricao = textoOuNulo(DBLkGenero->texto());
    } else
        RegistroAbate.especie = {};
}

void TF_PontoControlePistagem1::AtualizaCarimbo()
{
    RegistroAbate.id_recebimento_gado = Parametros.informar_veiculo_ponto1 ? dblkCarimbo->chave() : QVariant();
}

void TF_PontoControlePistagem1::MarcaDesclassificacaoManual()
{
    // Only LimpaRegistroAbate clears this flag, so the manual mark stays for the rest of the
    // animal.
    RegistroAbate.anomalias.desclassificadoCanaleta = true;
    PintaAnomalias();
}

void TF_PontoControlePistagem1::HabilitaConfirma()
{
    btnConfirma->setEnabled(prontoParaConfirmar(operacaoTela, Parametros, loteDisponivel()));
    PintaIndicadores();
}

void TF_PontoControlePistagem1::LimpaRegistroAbate()
{
    // another animal from here on: a lost confirmation found made later is
    // not the one on screen
    desfechoIncerto.outroRegistro();
    auto& ra = RegistroAbate;
    auto& a = ra.anomalias;
    ra.idRegistroAbate = ra.resultadoClassificacao = ra.idLinhaAbate = QVariant();
    // The record's sex, age, breed and the widgets survive into the next animal only when the
    // previous tag vDIAOld is special and the clear parameter is off. The ids, document id,
    // findings and leuBrinco are reset in every case.
    if (!brincoEspecial(vDIAOld) || Parametros.limpa_brinco_primeiro_ponto) {
        ra.numeroBrinco = QVariant();
        ra.sexo = {};
        ra.idade = {};
        ra.raca = {};
        ra.DIA.idade = {};
        ra.DIA.Raca = {};
        ra.DIA.sexo = {};
        dblkRaca->esvazia();
        DBLkGenero->esvazia();
        dblkCarimbo->esvazia();
        DBLkTipificacao->esvazia();
        DBLkQualidade->esvazia();
        edtCracha->setText(QStringLiteral("?"));
        edtSexo->clear();
        edtIdade->clear();
        lblDescricaoIdadeMeses->clear();
    }
    dblkDesclassificacao->limpa();
    ra.DIA.idDIA = QVariant();
    a.desclassificadoPreAbate = false;
    a.preAbate.clear();
    for (TAnomaliaItem* i : { &a.DIA, &a.sexo, &a.idade, &a.raca, &a.cronologia, &a.sexoRecebimento })
        i->desclassificado = false;
    a.desclassificadoCanaleta = false;
    operacaoTela.leuBrinco = false;
}

void TF_PontoControlePistagem1::LimpaIdentificadorRFID()
{
    RegistroAbate.tagRFID = QVariant();
    edtIdentificadorRFID->setText(QStringLiteral("?"));
    operacaoTela.erroLeituraRFID = false;
}

void TF_PontoControlePistagem1::DefineLinhaAbate()
{
    // A failed lookup is ignored, and a null line leaves idLinhaAbate as it was.
    try {
        const QVariant linha = ConsultasPonto1(conexao()).linhaAbate(RegistroAbate.raca.idRaca);
        if (!nulo(linha))
            RegistroAbate.idLinhaAbate = linha;
    } catch (const std::exception&) {
    }
}

void TF_PontoControlePistagem1::CarregaGenerosIdade(const QVariant& idIdade)
{
    ConsultasPonto1(conexao()).carregaGenerosIdade(idIdade);
}

} // namespace pistagem::stations::pontocontrole1
