// The older identification station: a read from the serial reader, a
// keyboard-wedge reader or the code field, the lot the schedule gives, the
// check of the code against the lot and the record it makes.
#include "platform/serial/SerialLamp.h"
#include "platform/serial/SerialPort.h"
#include "stations/identificacao/ConsultasIdentificacao.h"
#include "stations/identificacao/GravacaoIdentificacao.h"
#include "stations/identificacao/TF_IdentificacaoAnimal.h"
#include "stations/kit/LeitoresEstacao.h"
#include "stations/kit/LoteAbate.h"
#include "stations/kit/Nulavel.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

namespace pistagem::stations::identificacao {

using namespace kit;

namespace {

// NR, SB and SB-EX stand for an animal with no document; especial() compares whole strings, so
// reader packets are reduced to exactly these codes before they are checked.
const QString kNR = QStringLiteral("NR");
const QString kSB = QStringLiteral("SB");
const QString kSBEX = QStringLiteral("SB-EX");

const QColor kVerde(0, 128, 0);

bool especial(const QString& codigo)
{
    return codigo == kNR || codigo == kSB || codigo == kSBEX;
}

// A lot or order id of 0 becomes a null QVariant, so the queries and the record get a null key
// rather than zero; any other value is truncated to an integer, e.g. 12.0 gives 12.
QVariant id(double v)
{
    return v == 0 ? QVariant() : QVariant(qint64(v));
}

} // namespace

// A keyboard-wedge read goes through the same path as a packet from the serial reader.
void TF_IdentificacaoAnimal::leitura(const QString& texto)
{
    ComDataPacket1Packet(texto);
}

void TF_IdentificacaoAnimal::ComDataPacket1Packet(const QString& packet)
{
    QString codigo = packet.trimmed();
    // A packet that starts with "SB " (with a space) becomes SB, and one that starts with SB-EX or
    // NR becomes that code, so any text the reader adds after it is dropped; the space keeps
    // "SB-EX 01" from becoming SB, and it becomes SB-EX instead.
    if (codigo.startsWith(QLatin1String("SB ")))
        codigo = kSB;
    else if (codigo.startsWith(kSBEX))
        codigo = kSBEX;
    else if (codigo.startsWith(kNR))
        codigo = kNR;
    // While the chute question (F5/F7) is waiting for an answer, reads are ignored, so a second
    // animal cannot be recorded over the first one's answer.
    if (codigo.isEmpty() || aguardando_class)
        return;
    codigo = removeZeroInicial(codigo);
    EditDIA->setText(codigo);
    // With the automatic sequence, the lot is fetched again from the schedule before each read; if
    // there is none, or it is not traced, the read stops here.
    if (utiliza_seq_automatica && !LocalizaLoteAutomatico())
        return;
    // The lamp is restored even if ProcessaLeitura throws, and the exception is then passed on.
    BloqueiaLeitor();
    try {
        ProcessaLeitura(codigo);
    } catch (...) {
        LiberaLeitor();
        throw;
    }
    LiberaLeitor();
}

void TF_IdentificacaoAnimal::EditDIAKeyDown(int key)
{
    // Only Enter in an editable code field acts, and not while the chute answer is awaited.
    if ((key != Qt::Key_Return && key != Qt::Key_Enter) || EditDIA->isReadOnly() || aguardando_class)
        return;
    if (utiliza_seq_automatica && !LocalizaLoteAutomatico())
        return;
    // With no lot, or a full lot (e.g. sequence 40 of 40 heads), the code is cleared and manual
    // mode is switched off before any lookup.
    if (vId_lote == 0 || vSequencia >= vQtde_total) {
        mensagem(vId_lote == 0 ? QStringLiteral("Lote Não Selecionado") : QStringLiteral("Lote Esgotado"), Qt::red, 50);
        limpaCodigo();
        modoManual(false);
        focoNoCodigo();
        return;
    }
    QString codigo = EditDIA->text().trimmed();
    // A six-character entry is taken as a national number and replaced by the day number it
    // matches; if nothing matches, it goes on as typed.
    if (codigo.size() == 6) {
        // the national number among the day's documents not read yet, the
        // lot's own first
        const NumeroNacional n = NacionalDoDia(conexao(), codigo, parametros_.empresa, dataAbate(), id(vId_lote));
        if (!n.numeroDia.isEmpty())
            codigo = n.numeroDia;
    }
    codigo = removeZeroInicial(codigo);
    if (!codigo.isEmpty())
        ProcessaLeitura(codigo);
    focoNoCodigo();
}

bool TF_IdentificacaoAnimal::LocalizaLoteAutomatico()
{
    const std::optional<DadosLote> lote
        = loteDaEscala(conexao(), parametros_.empresa, dataAbate(), parametros_.regraSequencia());
    if (!lote || !lote->rastreado) {
        mensagem(QStringLiteral("Lote esgotado ou próximo lote não é rastreado!"), Qt::red, 25);
        limpaCodigo();
        return false;
    }
    // A null or zero sequence or lot number is shown as "?", and an empty destination as "-".
    auto ouInterrogacao = [](const QVariant& v) {
        return nulo(v) || v.toLongLong() == 0 ? QStringLiteral("?") : QString::number(v.toLongLong());
    };
    lblSeq->setText(ouInterrogacao(lote->sequenciaLote));
    lblLote->setText(ouInterrogacao(lote->numeroLote));
    const QString destino = texto(lote->siglaDestinoRebaixada);
    lblDestino->setText(destino.isEmpty() ? QStringLiteral("-") : destino);
    vQtde_total = nulo(lote->quantidadeCabecas) ? 0 : numero(lote->quantidadeCabecas);
    vId_lote = numero(lote->idLoteAbate);
    vOC = nulo(lote->idOrdemCompraGado) ? 0 : numero(lote->idOrdemCompraGado);
    vRastreado = true;
    AtualizaQuantidadeLote();
    return true;
}

// After the lot checks, one of four cases follows: the document was already read, the document was
// found and is recorded, an unknown tag waits for F9, or NR/SB/SB-EX is recorded without a
// document.
void TF_IdentificacaoAnimal::ProcessaLeitura(const QString& codigo)
{
    bF9 = false;
    // These two checks apply only without the automatic sequence, where LocalizaLoteAutomatico has
    // just set the lot.
    if (vId_lote == 0 && !utiliza_seq_automatica) {
        mensagem(QStringLiteral("Lote Não Selecionado"), Qt::red, 50);
        limpaCodigo();
        return;
    }
    if (!utiliza_seq_automatica && vSequencia >= vQtde_total) {
        mensagem(QStringLiteral("Lote Esgotado"), Qt::red, 50);
        limpaCodigo();
        return;
    }
    // An untraced lot accepts only NR and SB-EX; SB is refused here as well.
    if (!vRastreado && codigo != kNR && codigo != kSBEX) {
        mensagem(QStringLiteral("Lote Não Rastreado! Informe NR ou SB-EX"), Qt::red, 26);
        limpaCodigo();
        return;
    }

    const ConsultasIdentificacao consultas(conexao());
    // The purchase order narrows the search only when buscarSeqPistagem is set.
    const std::optional<DocumentoLido> doc
        = consultas.documento(codigo, id(vId_lote), parametros_.buscarSeqPistagem ? id(vOC) : QVariant(), dataAbate());
    vId_Dia = doc ? numero(doc->idDia) : 0;
    const bool manual = CheckBoxManual->isChecked();
    bool mantemSequencia = false;
    // Used by all three already-read outcomes; in manual mode the focus is left where it is and
    // the typed sequence is kept for the next try.
    auto jaLido = [&] {
        mensagem(QStringLiteral("Brinco já foi lido"), Qt::red, 50);
        if (!manual)
            focoNoCodigo();
        mantemSequencia = manual;
    };

    NovoRegistro n;
    n.dataAbate = dataAbate();
    n.manual = manual ? 1 : 0;
    n.sequenciaInformada = qint64(vSeqInformada);
    if (doc && doc->jaLido)
        jaLido();
    else if (doc) {
        n.idLoteAbate = doc->idLoteAbate;
        n.idDia = doc->idDia;
        // The head limit is passed only when the document belongs to the selected lot, so a
        // document from another lot is not refused because of this lot's total.
        if (!utiliza_seq_automatica && igual(doc->idLoteAbate, id(vId_lote)))
            n.limiteCabecas = qint64(vQtde_total);
        const RegistroGravado r = grava(n);
        // On Incerto, grava has already shown what is known, so only the code is cleared.
        if (r.situacao == RegistroGravado::Incerto)
            limpaCodigo();
        else if (r.situacao == RegistroGravado::JaLido)
            jaLido();
        else if (r.situacao == RegistroGravado::LoteEsgotado) {
            mensagem(QStringLiteral("Lote Esgotado"), Qt::red, 50);
            limpaCodigo();
        } else {
            v_ultimo_registro_abate = numero(r.idRegistroAbate);
            // A motive already recorded on the document is shown instead of asking the chute.
            if (!doc->motivoDesclassificacao.isEmpty())
                mensagem(QStringLiteral("Desclassificado: ") + doc->motivoDesclassificacao, kVerde, 36);
            else if (utiliza_class_canaleta) {
                mensagem(QStringLiteral("     Brinco Ok! Desclassifica o Animal?      Tecle <F5> para Sim ou <F7> "
                                        "para Não"),
                    kVerde, 25, true);
                // Blocks serial reads and Enter until F5 or F7 answers.
                aguardando_class = true;
            } else
                mensagem(QStringLiteral("Brinco OK"), kVerde, 50);
            EditSequencia->setText(QString::number(r.sequencia));
            modoManual(false);
            AtualizaQuantidadeLote();
        }
    } else if (!especial(codigo) && consultas.brincoRegistrado(codigo, dataAbate()))
        jaLido();
    else if (!especial(codigo)) {
        // waits for F9; the record takes its sequence when it is written
        vSeqManual = double(GravacaoIdentificacao(conexao(), parametros_)
                                .sequenciaPrevista(dataAbate(), id(vId_lote), qint64(vSeqInformada)));
        // The tag and the predicted sequence wait for gravaF9; bF9 allows F9 to write them, and
        // each new read clears bF9 first.
        vBrinco = codigo;
        bF9 = true;
        mensagem(QStringLiteral("D.I.A. Não Localizado! <F9> Confirma"), Qt::red, 30);
        // the typed sequence goes to the record F9 writes
        mantemSequencia = true;
    } else {
        // NR, SB and SB-EX are recorded against the selected lot, with the code as the tag number.
        n.idLoteAbate = id(vId_lote);
        n.numeroBrinco = codigo;
        if (!utiliza_seq_automatica)
            n.limiteCabecas = qint64(vQtde_total);
        const RegistroGravado r = grava(n);
        if (r.situacao == RegistroGravado::Incerto)
            limpaCodigo();
        else if (r.situacao == RegistroGravado::LoteEsgotado) {
            mensagem(QStringLiteral("Lote Esgotado"), Qt::red, 50);
            limpaCodigo();
        } else {
            v_ultimo_registro_abate = numero(r.idRegistroAbate);
            if (codigo == kSBEX) {
                if (utiliza_class_canaleta) {
                    mensagem(QStringLiteral("Animal sem Brinco! Desclassifica o Animal?      Tecle <F5> para Sim ou "
                                            "<F7> para Não"),
                        kVerde, 25, true);
                    aguardando_class = true;
                } else
                    mensagem(QStringLiteral("Animal sem Brinco - Exportável!"), kVerde, 36);
            } else if (codigo == kSB)
                mensagem(QStringLiteral("Animal Sem Brinco!"), Qt::red, 50);
            else
                mensagem(QStringLiteral("Animal Não Rastreado!"), kVerde, 50);
            EditSequencia->setText(QString::number(r.sequencia));
            AtualizaQuantidadeLote();
            modoManual(false);
        }
    }
    // A typed sequence is used by one read only, unless a case above kept it.
    if (!mantemSequencia)
        vSeqInformada = 0;
}

// Writes the tag held since the unknown-code read as a manual record with a unique tag; bF9 and
// the typed sequence are cleared whatever the outcome.
void TF_IdentificacaoAnimal::gravaF9()
{
    NovoRegistro n;
    n.dataAbate = dataAbate();
    n.idLoteAbate = id(vId_lote);
    n.numeroBrinco = vBrinco;
    n.brincoUnico = true;
    n.manual = 1;
    n.sequenciaInformada = qint64(vSeqInformada);
    if (!utiliza_seq_automatica)
        n.limiteCabecas = qint64(vQtde_total);
    const RegistroGravado r = grava(n);
    bF9 = false;
    vSeqInformada = 0;
    // On Incerto, grava has already put the message on the screen.
    if (r.situacao == RegistroGravado::Incerto)
        return;
    if (r.situacao == RegistroGravado::JaLido) {
        mensagem(QStringLiteral("Brinco já foi lido"), Qt::red, 50);
        return;
    }
    if (r.situacao == RegistroGravado::LoteEsgotado) {
        mensagem(QStringLiteral("Lote Esgotado"), Qt::red, 50);
        limpaCodigo();
        return;
    }
    v_ultimo_registro_abate = numero(r.idRegistroAbate);
    vSeqManual = double(r.sequencia);
    modoManual(false);
    mensagem(QStringLiteral("D.I.A. Não Localizado!"), Qt::red, 50);
    EditSequencia->setText(QString::number(r.sequencia));
    AtualizaQuantidadeLote();
}

// Only an earlier lost commit that was found not written lets this write go on; one found made or
// still unknown makes this read return Incerto with that finding in apurado.
RegistroGravado TF_IdentificacaoAnimal::grava(const NovoRegistro& n)
{
    // an earlier read whose answer to COMMIT was lost is found out first:
    // found made or still unknown, this read records nothing
    if (const auto anterior = apuraPendente(); anterior && anterior->desfecho != Apuracao::NaoGravado) {
        RegistroGravado r;
        r.situacao = RegistroGravado::Incerto;
        r.apurado = anterior->mensagem;
        return r;
    }
    const RegistroGravado r = GravacaoIdentificacao(conexao(), parametros_, &desfechoIncerto).grava(n);
    // An uncertain outcome goes on the red message lines with wrapping; any other finding goes on
    // the technical line.
    if (r.situacao == RegistroGravado::Incerto)
        mensagem(r.apurado, Qt::red, 14, true);
    else if (!r.apurado.isEmpty())
        mensagemTecnica(r.apurado, Qt::black, 11);
    return r;
}

// Same split as in grava: not written is technical detail, while found made or unknown goes on the
// message line.
void TF_IdentificacaoAnimal::mostraPendente(const Apuracao& a)
{
    if (a.desfecho == Apuracao::NaoGravado)
        mensagemTecnica(a.mensagem, Qt::black, 11);
    else
        mensagem(a.mensagem, Qt::red, 14, true);
}

// Only the tooltip of the reader lamp changes here.
void TF_IdentificacaoAnimal::BloqueiaLeitor()
{
    leitores->ComLed1->setToolTip(QStringLiteral("Leitor Desativado"));
}

void TF_IdentificacaoAnimal::LiberaLeitor()
{
    // what the reader sent while the animal was being recorded is dropped
    if (portaAberta())
        leitores->ComPort->clearBuffers();
    leitores->ComLed1->setToolTip(
        portaAberta() ? QStringLiteral("Leitor Ativado") : QStringLiteral("Leitor Desativado"));
}

} // namespace pistagem::stations::identificacao
