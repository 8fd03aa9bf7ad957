/*
 * Prints and reprints the identification and hide labels of the control point 1 screen, using its
 * parameters, its current record and its widgets through f_. identificacao and couro build each
 * label's layout description from the parameters. novo, daCaixa and etiquetas().ultimo choose the
 * record for a new label, a second copy and the last label. Both imprime overloads go through
 * common::EtiquetaRegistro. EscolheEtiquetas sets the two reprint flags, SegundaVia,
 * UltimaEtiqueta and ReimprimeSequencia read them, and each print method clears its own flag on
 * exit, so callers copy the flags before printing. Print errors are shown on the screen and
 * rethrown.
 */
#include "stations/pontocontrole1/EtiquetasPonto1.h"

#include "platform/base/Error.h"
#include "platform/ui/Prompter.h"
#include "stations/kit/Nulavel.h"
#include "stations/pontocontrole1/PontoControle1Confirmacao.h"
#include "stations/pontocontrole1/TF_PontoControlePistagem1.h"
#include "stations/pontocontrole1/TF_PontoControlePistagem1SelecionarEtiqueta.h"

#include <QCheckBox>
#include <QLineEdit>

namespace pistagem::stations::pontocontrole1 {

using common::ViaEtiqueta;
using kit::igual;
using kit::nulo;
using kit::texto;

namespace {

// Shared prefix of the messages that point to the parameter field holding a missing layout.
const QString kCampoParametros
    = QStringLiteral("\"Parâmetros Compra de Gado\" - Aba \"Abate\" - \"Pistagem\" - \"Ponto de Controle\" - Campo ");

} // namespace

common::LayoutEtiqueta EtiquetasPonto1::identificacao() const
{
    const TParametros& p = f_.Parametros;
    // The layout is active unless layout_etiqueta_ativo equals 0, and counts as new only when
    // novo_layout equals 1; the last member is left empty.
    return { p.idLayoutEtqIdentificaAbate, !igual(p.layout_etiqueta_ativo, 0), igual(p.novo_layout, 1),
        QStringLiteral("É necessário informar o layout a ser impresso no programa ") + kCampoParametros
            + QStringLiteral("\"Layout Etiqueta Identificação!"),
        QStringLiteral(", informado em: ") + kCampoParametros + QStringLiteral("\"Layout Etiqueta Identificação!"),
        {} };
}

common::LayoutEtiqueta EtiquetasPonto1::couro() const
{
    const TParametros& p = f_.Parametros;
    return { p.layout_etiqueta_couro, !igual(p.layout_etiqueta_couro_ativo, 0), igual(p.novo_layout_etiqueta_couro, 1),
        QStringLiteral("É necessário informar o layout a ser impresso no programa ") + kCampoParametros
            + QStringLiteral("\"Layout\" em \"Imprimir Etiqueta Pistagem Couro "),
        QStringLiteral(", informado em: ") + kCampoParametros
            + QStringLiteral("\"Layout\" em \"Imprimir Etiqueta Pistagem Couro!"),
        {} };
}

common::EtiquetaRegistro EtiquetasPonto1::etiquetas() const
{
    return common::EtiquetaRegistro(f_.conexao(), f_.dataAbate(), f_.Parametros.defaultCompany);
}

common::RegistroEtiqueta EtiquetasPonto1::novo() const
{
    const TRegistroAbate& r = f_.RegistroAbate;
    // A new record's label takes the screen's current record; the fifth member stays null.
    return { r.idRegistroAbate, r.numeroCracha, r.sequenciaAbate, r.ImprimirEtiquetaCouro, QVariant() };
}

std::optional<common::RegistroEtiqueta> EtiquetasPonto1::daCaixa() const
{
    // Text that is not a number makes toLongLong give 0, and 0 is then looked up as the sequence.
    return etiquetas().daSequencia(f_.edtSequenciaAbate->text().trimmed().toLongLong());
}

void EtiquetasPonto1::imprime(
    const common::LayoutEtiqueta& layout, const QString& porta, const common::RegistroEtiqueta& alvo, ViaEtiqueta via)
{
    imprime(etiquetas(), layout, porta, alvo, via);
}

void EtiquetasPonto1::imprime(const common::EtiquetaRegistro& e, const common::LayoutEtiqueta& layout,
    const QString& porta, const common::RegistroEtiqueta& alvo, ViaEtiqueta via)
{
    try {
        e.imprime(layout, alvo, via, porta);
    } catch (const common::AvisoLayoutEtiqueta& aviso) {
        // The layout's notice is shown on the screen, then rethrown unchanged for the caller to
        // handle.
        f_.ExibeAviso(aviso.message());
        throw;
    }
}

void EtiquetasPonto1::ImprimeEtiquetasGravadas(const QVariantMap& d)
{
    const TParametros& p = f_.Parametros;
    // Uses the stored slaughter date, not the screen's, so a record from another day prints
    // against its own date.
    const QDate data = QDate::fromString(d.value(QStringLiteral("dataAbate")).toString(), Qt::ISODate);
    const common::EtiquetaRegistro e(f_.conexao(), data, p.defaultCompany);
    const qint64 sequencia = d.value(QStringLiteral("sequencia")).toString().toLongLong();
    const int couroDoLote = d.value(QStringLiteral("imprimirCouro")).toInt();
    const common::RegistroEtiqueta alvo { d.value(QStringLiteral("id")).toString().toLongLong(),
        kit::textoOuNulo(d.value(QStringLiteral("cracha")).toString()), sequencia, couroDoLote, QVariant() };
    try {
        if (p.porEtiqueta())
            imprime(e, identificacao(), p.portaImpressora, alvo, ViaEtiqueta::Nova);
        // The hide label needs both the parameter and the stored lot flag to be nonzero; a stored
        // "imprimirCouro" of 0 skips it.
        if (p.imprimir_etiqueta_couro_p1 != 0 && couroDoLote != 0)
            imprime(e, couro(), p.portaImpressoraCouro, alvo, ViaEtiqueta::Nova);
    } catch (const Error& x) {
        f_.mensagem(QStringLiteral("Atenção! Falha na Impressão da Etiqueta! Sequência: ") + QString::number(sequencia),
            Qt::red);
        f_.mensagemTecnica(QStringLiteral("Mensagem Técnica: ") + x.message(), Qt::red, 9);
        // The sequence printed in the message is the stored one, not the screen's.
        throw;
    }
}

void EtiquetasPonto1::falha(const QString& erro)
{
    // Undoes the vImprimiuEtiqueta set at the start of each print.
    f_.vImprimiuEtiqueta = false;
    f_.mensagem(
        QStringLiteral("Atenção! Falha na Impressão da Etiqueta! Sequência: ") + texto(f_.RegistroAbate.sequenciaAbate),
        Qt::red);
    f_.mensagemTecnica(QStringLiteral("Mensagem Técnica: ") + erro, Qt::red, 9);
}

void EtiquetasPonto1::escondeCaixa()
{
    f_.edtSequenciaAbate->clear();
    f_.edtSequenciaAbate->hide();
}

void EtiquetasPonto1::ImprimeEtiquetaIdentificacao(ViaEtiqueta via)
{
    // The guard clears the identification reprint flag on every exit, including the early return
    // and a throw.
    struct Limpa {
        TF_PontoControlePistagem1& f;
        ~Limpa() { f.vReimprimirEtiquetaIdentificacao = false; }
    } limpa { f_ };
    f_.vImprimiuEtiqueta = true;
    try {
        common::RegistroEtiqueta alvo;
        if (via == ViaEtiqueta::Ultima) {
            // a day without records: the layout prints what its SQL gives
            // for empty parameters
            alvo = etiquetas().ultimo().value_or(common::RegistroEtiqueta {});
        } else if (via == ViaEtiqueta::SegundaVia) {
            const auto achado = daCaixa();
            // A sequence not found is not an error: the operator is told, the box is hidden and
            // nothing prints.
            if (!achado) {
                ui::Prompter::information(&f_, QStringLiteral("Etiqueta não encontrada"));
                escondeCaixa();
                return;
            }
            alvo = *achado;
        } else
            alvo = novo();
        imprime(identificacao(), f_.Parametros.portaImpressora, alvo, via);
        // The box stays open when a hide reprint follows, so ImprimeEtiquetaCouro can read the
        // same sequence from it.
        if (via == ViaEtiqueta::SegundaVia && !f_.vReimprimirEtiquetaCouro)
            escondeCaixa();
    } catch (const Error& e) {
        falha(e.message());
        // Only a failed new label deletes the record; a failed reprint leaves the data alone.
        if (via == ViaEtiqueta::Nova) {
            // The record goes with its own anomaly rows; the correlation
            // already sent stays in the service's log.
            try {
                PontoControle1Confirmacao::excluiRegistro(f_.conexao(), f_.RegistroAbate.idRegistroAbate);
            } catch (const Error& d) {
                // If the delete also fails, both messages are joined by a carriage return into one
                // Error, which is thrown in place of the first.
                throw Error(e.message() + QStringLiteral("\r") + d.message());
            }
        }
        throw;
    }
}

void EtiquetasPonto1::ImprimeEtiquetaCouro(ViaEtiqueta via)
{
    struct Limpa {
        TF_PontoControlePistagem1& f;
        ~Limpa() { f.vReimprimirEtiquetaCouro = false; }
    } limpa { f_ };
    // The flag is set before the checks below, so it stays true even when nothing prints.
    f_.vImprimiuEtiqueta = true;
    const bool reimpressao = via != ViaEtiqueta::Nova;
    if (f_.Parametros.imprimir_etiqueta_couro_p1 == 0)
        return;
    // The last check reads the screen's current record, even for a reprint of another sequence.
    if ((reimpressao && !f_.vReimprimirEtiquetaCouro) || f_.RegistroAbate.ImprimirEtiquetaCouro == 0)
        return;
    auto naoPertence = [this](const QString& seq) {
        f_.ExibeAviso(QStringLiteral("Atenção! Animal sequência ") + seq
            + QStringLiteral(" não pertence a um Lote com Impressão de Etiqueta do Couro Ativa!"));
    };
    const QString porta = f_.Parametros.portaImpressoraCouro;
    try {
        if (via == ViaEtiqueta::Ultima) {
            const auto alvo = etiquetas().ultimo();
            // No record for the day gives a notice, and a lot flag that is 0 or null gives
            // naoPertence; in neither case is anything printed or thrown.
            if (!alvo)
                f_.ExibeAviso(QStringLiteral("Atenção! Nenhum Animal localizado para esta Data de Abate ")
                    + f_.dataAbate().toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral("!"));
            else if (igual(alvo->imprimirCouro, 0) || nulo(alvo->imprimirCouro))
                naoPertence(texto(alvo->sequencia));
            else
                imprime(couro(), porta, *alvo, via);
        } else if (via == ViaEtiqueta::SegundaVia) {
            const auto alvo = daCaixa();
            if (!alvo)
                ui::Prompter::information(&f_, QStringLiteral("Etiqueta não encontrada"));
            else if (igual(alvo->imprimirCouro, 0) || nulo(alvo->imprimirCouro))
                naoPertence(f_.edtSequenciaAbate->text().trimmed());
            else
                imprime(couro(), porta, *alvo, via);
            // The box is hidden after every second-copy outcome, found or not.
            escondeCaixa();
        } else
            imprime(couro(), porta, novo(), via);
    } catch (const Error& e) {
        falha(e.message());
        throw;
    }
}

void EtiquetasPonto1::EscolheEtiquetas()
{
    f_.vReimprimirEtiquetaCouro = false;
    f_.vReimprimirEtiquetaIdentificacao = true;
    // The selection dialog opens only when the parameter equals 1; otherwise only the
    // identification label is requested.
    if (f_.Parametros.imprimir_etiqueta_couro_p1 != 1)
        return;
    TF_PontoControlePistagem1SelecionarEtiqueta d(&f_);
    d.formCreate();
    ui::Prompter::exec(d);
    f_.vReimprimirEtiquetaIdentificacao = d.chkEtiquetaIdentificacao->isChecked();
    f_.vReimprimirEtiquetaCouro = d.chkEtiquetaCouro->isChecked();
}

void EtiquetasPonto1::SegundaVia()
{
    // Only opens the sequence box; printing waits for ReimprimeSequencia once a sequence is
    // entered.
    if ((f_.vReimprimirEtiquetaIdentificacao || f_.vReimprimirEtiquetaCouro) && f_.Parametros.porEtiqueta()) {
        f_.edtSequenciaAbate->show();
        f_.edtSequenciaAbate->setFocus();
    }
}

void EtiquetasPonto1::UltimaEtiqueta()
{
    // The hide request is copied first and set again before its print, so the hide step gets the
    // choice made in EscolheEtiquetas.
    const bool couroPedido = f_.vReimprimirEtiquetaCouro;
    if (f_.vReimprimirEtiquetaIdentificacao && f_.Parametros.porEtiqueta())
        ImprimeEtiquetaIdentificacao(ViaEtiqueta::Ultima);
    if (couroPedido) {
        f_.vReimprimirEtiquetaCouro = true;
        ImprimeEtiquetaCouro(ViaEtiqueta::Ultima);
    }
}

void EtiquetasPonto1::ReimprimeSequencia()
{
    // Both requests are copied first because each print method clears its own flag as it exits.
    const bool identificacaoPedida = f_.vReimprimirEtiquetaIdentificacao;
    const bool couroPedido = f_.vReimprimirEtiquetaCouro;
    if (identificacaoPedida)
        ImprimeEtiquetaIdentificacao(ViaEtiqueta::SegundaVia);
    if (couroPedido) {
        f_.vReimprimirEtiquetaCouro = true;
        ImprimeEtiquetaCouro(ViaEtiqueta::SegundaVia);
    }
}

} // namespace pistagem::stations::pontocontrole1
