// Final classification: how a read arrives (serial reader, keyboard or
// keyboard-wedge reader, manual typing) and loads one band of a slaughter
// record.
//
// A read is interpreted once, on the text as it arrived (kit
// LeituraCarcaca): commands and sheet codes never become badges, a label
// must be sequence, date and optional band, and its date is checked before
// anything is looked up. The record is found by the whole badge (badge
// mode) or the label's whole sequence (label mode), never by a prefix.
#include "common/U_VANTO7.h"
#include "framework/TF_Mensagem7.h"
#include "framework/TF_VerificaSenha.h"
#include "platform/db/Query.h"
#include "platform/ui/Prompter.h"
#include "stations/classificacaofinal/GravacaoClassificacaoFinal.h"
#include "stations/classificacaofinal/SqlClassificacaoFinal.h"
#include "stations/classificacaofinal/TF_ClassificacaoFinal.h"
#include "stations/kit/CaixaPesquisa.h"
#include "stations/kit/CampoCracha.h"
#include "stations/kit/LeitoresEstacao.h"
#include "stations/kit/Nulavel.h"
#include "stations/kit/PainelOcorrencias.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>

namespace pistagem::stations::classificacaofinal {

using namespace kit;

void TF_ClassificacaoFinal::AtivaLeitor()
{
    leitores->abre(int(nulo(v_DEFAULT_COMPANY) ? 0 : inteiro(v_DEFAULT_COMPANY)), conexao());
    ConfiguraCampoCracha();
}

void TF_ClassificacaoFinal::ConfiguraCampoCracha()
{
    campoCracha_->ConfiguraCampoCracha();
}

void TF_ClassificacaoFinal::CheckBoxManualClick(QCheckBox* sender)
{
    if (sender == CheckBoxEtiqueta && parametros_.confirmarGenero)
        Aviso(QStringLiteral("Atenção Confimar Gênero na classificação está ativo é necessário bipar e etiqueta, "
                             "confirmar o gênero e acionar o F9"),
            8);
    campoCracha_->solicitaSenha = parametros_.solicitaSenha ? 1 : 0;
    campoCracha_->trocaManual();
}

bool TF_ClassificacaoFinal::EditCrachaKeyPress(QKeyEvent* k)
{
    const QString t = k->text();
    if (t.isEmpty())
        return false;
    const QChar c = t.at(0);
    const bool ctrl = k->modifiers() & Qt::ControlModifier;
    const bool passa = c.isDigit() || QStringLiteral("ABab").contains(c) || c == QChar('\b')
        || (ctrl && (k->key() == Qt::Key_C || k->key() == Qt::Key_X || k->key() == Qt::Key_V));
    if (c == QChar('\r') || c == QChar('\n'))
        return false;
    // Each key of a read (not of manual typing) starts the clock that wipes
    // a read whose Enter does not follow in time.
    campoCracha_->teclaDigitada();
    return !passa;
}

void TF_ClassificacaoFinal::TimerFocoAutomaticoTimer()
{
    // Never over a dialog of the station (or any other modal window).
    if (QApplication::activeModalWidget())
        return;
    common::ForcaJanelaPrimeiroPlano(this);
}

void TF_ClassificacaoFinal::LeCrachaTeclado()
{
    const QString lido = EditCracha->text().trimmed();
    const LeituraCarcaca l = interpretaLeituraCarcaca(lido, modoCracha());
    if (l.tipo == LeituraCarcaca::Tipo::Cracha || l.tipo == LeituraCarcaca::Tipo::Etiqueta
        || l.tipo == LeituraCarcaca::Tipo::Recusada)
        trataLeitura(l, false);
    else if (l.tipo == LeituraCarcaca::Tipo::Nada) {
        // Enter over an empty box with no carcass loaded is a read that
        // found nothing: a badge typed by hand at a keyboard reader's
        // station is wiped by the reader's timer before its Enter, and the
        // operator is told, not left with a silent screen.
        if (!cds_Registro.ativo)
            naoEncontrado(false);
    } else {
        EditCracha->clear();
        trataLeitura(l, false);
    }
    // The next read replaces this one.
    if (EditCracha->isEnabled()) {
        EditCracha->setFocus();
        EditCracha->selectAll();
    }
}

void TF_ClassificacaoFinal::DataPacketLeitorPacket(const QString& pacote)
{
    if (gravando_) {
        leiturasPendentes_ << pacote;
        return;
    }
    trataLeitura(interpretaLeituraCarcaca(pacote, modoCracha()), true);
}

void TF_ClassificacaoFinal::leituraCodigoBarras(const QString& texto)
{
    DataPacketLeitorPacket(texto);
}

void TF_ClassificacaoFinal::leitura(const QString& texto)
{
    ProcessaComando(QStringLiteral("X") + texto);
}

void TF_ClassificacaoFinal::trataLeitura(const LeituraCarcaca& l, bool serial)
{
    using T = LeituraCarcaca::Tipo;
    switch (l.tipo) {
    case T::Nada:
        return;
    case T::Comando:
        ProcessaComando(l.texto);
        return;
    case T::Grava:
        B_GravaClick();
        return;
    case T::Cartao:
        cartao(l.cartao, l.id);
        return;
    case T::Recusada:
        if (serial && !EditCracha->hasFocus())
            return;
        cds_Registro.limpa();
        naoEncontrado(serial);
        return;
    case T::Etiqueta:
    case T::Cracha:
        break;
    }
    // A serial read loads only while the badge edit waits for it.
    if (serial && !EditCracha->hasFocus())
        return;
    QString cracha = l.texto;
    QString bandaLida = QStringLiteral("AB");
    if (l.tipo == T::Etiqueta) {
        if (!l.etiqueta.data.isValid()) {
            ExibeMensagemGrande(QStringLiteral("Data inválida"), 18);
            return;
        }
        if (l.etiqueta.data != dataAbate()) {
            Aviso(QStringLiteral("Data da Etiqueta Inválida: ") + l.etiqueta.dataTexto);
            return;
        }
        cracha = l.etiqueta.sequencia;
        bandaLida = l.etiqueta.banda;
    }
    // An earlier save whose answer to COMMIT was lost is found out before
    // this read records anything: its own carcass, found made, is done
    // with; any other carcass read is loaded and left for F9.
    desfechoIncerto.outroRegistro();
    const Anterior anterior = apuraAntes(cracha, bandaLida);
    if (anterior == Anterior::Feita) {
        voltaAoInicio(false);
        return;
    }
    if (serial)
        EditCracha->setText(l.tipo == T::Etiqueta
                ? l.etiqueta.sequencia + QString(l.etiqueta.dataTexto).remove(QLatin1Char('/'))
                    + (l.etiqueta.banda == QLatin1String("AB") ? QString() : l.etiqueta.banda)
                : l.texto);
    if (!carregaRegistro(cracha, bandaLida)) {
        naoEncontrado(serial);
        return;
    }
    if (pnlEnderecamento->isVisible() && !DBEditEnderecamento->text().isEmpty())
        atualizaCamara();
    if (!CheckBoxEtiqueta->isChecked() || anterior == Anterior::Deixa) {
        if (serial)
            DBEditEspecie->setFocus();
        return;
    }
    if (!parametros_.confirmarGenero)
        B_GravaClick();
}

void TF_ClassificacaoFinal::naoEncontrado(bool serial)
{
    // A keyboard read that found nothing leaves its audit row (with the
    // box's text and no lot or record), as a save attempt does.
    if (!serial)
        GravacaoClassificacaoFinal(conexao(), parametros_).GravaLogAuditoria(EditCracha->text(), {}, {});
    Aviso(kNaoEncontrado);
    if (EditCracha->isEnabled())
        EditCracha->setFocus();
}

bool TF_ClassificacaoFinal::carregaRegistro(const QString& cracha, const QString& bandaLida)
{
    vBanda = bandaLida;
    chaveCarregada_ = cracha;
    cds_Registro.limpa();
    pnlOcorrencias->limpa();
    lblLoteSequencia->clear();
    lblLoteNumero->clear();
    lblSequenciaAbate->clear();
    db::Query q(&conexao());
    q.setSql(sql::Registro);
    q.param(QStringLiteral("DATA_ABATE")).setValue(dataAbate());
    q.param(QStringLiteral("CRACHA")).setValue(cracha);
    q.param(QStringLiteral("CODIGO_EMPRESA")).setValue(v_DEFAULT_COMPANY);
    q.param(QStringLiteral("BANDA")).setValue(bandaLida);
    q.open();
    if (q.isEmpty())
        return false;
    for (int i = 0; i < q.fieldCount(); ++i)
        cds_Registro.campos.insert(q.fieldDefs()[i].name.toUpper(), q.field(i).value());
    cds_Registro.ativo = true;
    cds_Registro.emEdicao = true;
    lblLoteSequencia->setText(texto(cds_Registro.valor("SEQUENCIA")));
    lblLoteNumero->setText(texto(cds_Registro.valor("NUMERO_LOTE")));
    lblSequenciaAbate->setText(texto(cds_Registro.valor("SEQUENCIA_ABATE")));
    RecarregaEspecies();
    if (parametros_.informaGeneroPrimeiroPonto == 1 && parametros_.confirmarGenero) {
        abreEspecies(cds_Registro.valor("ID_LOTE_ABATE"), 1, texto(cds_Registro.valor("SEXO")));
        DBLookupComboBox1->setChave(cds_Registro.valor("ID_ESPECIE"));
        abreIdades();
    }
    if (servicos().atualizaQualidadeAutomatica)
        servicos().atualizaQualidadeAutomatica(*this);
    return true;
}

} // namespace pistagem::stations::classificacaofinal
