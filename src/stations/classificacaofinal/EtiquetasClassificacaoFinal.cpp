/*
 * Holds the station's label printer, which is created once by configura and reused after that.
 * Every print passes through imprime. For one print, imprime sets the record id and whether the
 * print is registered, then restores both. It shows printer errors through mensagemGrande and does
 * not throw them. imprimeAposGravar remembers the last save so ultimaEtiqueta can print it again.
 * segundaVia opens a dialog whose callback calls SegundaVia. etiquetaBranco asks for a layout and
 * a port, then GeraEtiquetaBranco writes the blank copies. carregaGrf opens the graphics dialog
 * through a global form pointer.
 */
#include "stations/classificacaofinal/EtiquetasClassificacaoFinal.h"

#include "common/EtiquetaRegistro.h"
#include "common/TImprimeEtqClass.h"
#include "common/U_VANTO7.h"
#include "framework/TCF_Global_Form7.h"
#include "framework/TF_ImpressaoGRF7.h"
#include "platform/base/Error.h"
#include "platform/db/Query.h"
#include "platform/print/Pause.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/TNumEdit.h"
#include "shell/TGlobal_Library.h"
#include "stations/classificacaofinal/EtiquetaClassificacao.h"
#include "stations/classificacaofinal/PainelPortas.h"
#include "stations/classificacaofinal/TF_ClassificacaoFinalLayout.h"
#include "stations/classificacaofinal/TF_ClassificacaoFinalPortasImpressoras.h"
#include "stations/classificacaofinal/TF_ClassificacaoFinalSegundaVia.h"
#include "stations/kit/Nulavel.h"

#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QSpinBox>

namespace pistagem::stations::classificacaofinal {

namespace {

// A pistagem::Error gives its own message; any other exception gives what() decoded as local 8-bit
// text.
QString textoErro(const std::exception& e)
{
    const auto* erro = dynamic_cast<const Error*>(&e);
    return erro ? erro->message() : QString::fromLocal8Bit(e.what());
}

} // namespace

EtiquetasClassificacaoFinal::EtiquetasClassificacaoFinal(
    const ParametrosClassificacao& parametros, const QVariant& empresa, TelaEtiquetas tela)
    : p_(parametros)
    , empresa_(empresa)
    , tela_(std::move(tela))
{
}

EtiquetasClassificacaoFinal::~EtiquetasClassificacaoFinal() = default;

void EtiquetasClassificacaoFinal::configura(const QDate& dataAbate, const QString& porta1, const QString& porta2)
{
    dataAbate_ = dataAbate;
    porta1_ = porta1;
    porta2_ = porta2;
    // The printer object is kept across calls; ConfiguraImpressaoEtiqueta overwrites its settings
    // each time.
    if (!etq_)
        etq_ = std::make_unique<common::TImprimeEtqClass>();
    ConfiguraImpressaoEtiqueta(*etq_, p_, dataAbate, porta1, porta2, true);
}

common::TImprimeEtqClass& EtiquetasClassificacaoFinal::impressora()
{
    // If nothing has set up the printer yet, it is set up with the remembered date and ports,
    // which are empty and invalid before the first configura.
    if (!etq_)
        configura(dataAbate_, porta1_, porta2_);
    return *etq_;
}

bool EtiquetasClassificacaoFinal::validaLayout()
{
    const auto aviso = ValidaLayoutEtiqueta(p_);
    if (!aviso)
        return true;
    tela_.mensagemGrande(aviso->texto, aviso->fonte);
    return false;
}

QVariant EtiquetasClassificacaoFinal::registroDoCracha(const QString& cracha)
{
    db::Query q(&shell::mainConnection());
    q.setSql(QStringLiteral("SELECT id_registro_abate FROM vanto_pec.registro_abate WHERE data_abate = :data_abate"
                            " AND codigo_empresa = :codigo_empresa AND cracha = :cracha"));
    q.param(QStringLiteral("data_abate")).setValue(dataAbate_);
    q.param(QStringLiteral("codigo_empresa")).setValue(empresa_);
    q.param(QStringLiteral("cracha")).setAsString(cracha.trimmed());
    q.open();
    // Only exactly one matching row yields an id. No match, or a badge repeated on that day, gives
    // null, so no record is guessed.
    return q.recordCount() == 1 ? q.value(QStringLiteral("id_registro_abate")) : QVariant();
}

int EtiquetasClassificacaoFinal::imprime(const QString& codigo, common::ViaEtiqueta via, const QString& porta,
    const QString& banda, const QVariant& idRegistro)
{
    common::TImprimeEtqClass& etq = impressora();
    // The print marks the record it is of; without one, the day's sequence
    // of a label (never the first characters of a badge, which may begin
    // other badges).
    const bool registra = etq.ExecRegistraImpressao;
    // A badge-keyed print with no record turns registration off for this print only.
    if (kit::nulo(idRegistro) && p_.porCracha())
        etq.ExecRegistraImpressao = false;
    etq.IdRegistroAbate = idRegistro;
    // The value stays -1 when imprimirEtiquetas throws. The error is shown here and is not passed
    // to the caller.
    int escritas = -1;
    try {
        escritas = etq.imprimirEtiquetas(tela_.progresso, tela_.legenda, codigo, via, porta, banda);
    } catch (const std::exception& e) {
        tela_.mensagemGrande(textoErro(e), 12);
    }
    // The flag and record id are put back whether or not the print failed, so the next print
    // starts from the configured state.
    etq.ExecRegistraImpressao = registra;
    etq.IdRegistroAbate = QVariant();
    return escritas;
}

int EtiquetasClassificacaoFinal::imprimeAposGravar(
    const QString& cracha, const QString& banda, const QVariant& idRegistro, const QDate& dataAbate)
{
    // With no id given, the record is looked up by badge on the day that was set up, not on
    // dataAbate.
    const QVariant id = kit::nulo(idRegistro) ? registroDoCracha(cracha) : idRegistro;
    // The last save is recorded before printing, so ultimaEtiqueta can repeat it even if this
    // print fails.
    ultima_ = { cracha, banda, id, dataAbate };
    // The printer's date is moved to the record's date until this function returns. An invalid
    // date leaves the date unchanged.
    const DiaDaImpressao dia(impressora(), dataAbate);
    return imprime(cracha, common::ViaEtiqueta::Nova, QString(), banda, id);
}

void EtiquetasClassificacaoFinal::ultimaEtiqueta(const QString& cracha, const QString& banda)
{
    common::TImprimeEtqClass& etq = impressora();
    QString porta;
    // In simultaneous mode the operator picks a port, and cancelling stops before the layout
    // check. Otherwise the port stays empty.
    if (etq.ImpressaoSimultanea) {
        TF_ClassificacaoFinalPortasImpressoras d(tela_.janela);
        d.formCreate();
        d.pnlPortas->portas({ etq.Config[0].Porta, etq.Config[1].Porta });
        framework::TCF_Global_Form7::BoxOpen aberta(tela_.janela);
        if (ui::Prompter::exec(d) != ui::mrOk)
            return;
        porta = d.pnlPortas->porta();
    }
    if (!validaLayout())
        return;
    // The same badge as the last save, with a known record, prints that save's band and record on
    // its own date. Any other badge uses the given band and the record found by badge on the day
    // that was set up, which may be null.
    if (!kit::nulo(ultima_.idRegistro) && cracha == ultima_.cracha) {
        const DiaDaImpressao dia(etq, ultima_.dataAbate);
        imprime(cracha, common::ViaEtiqueta::Ultima, porta, ultima_.banda, ultima_.idRegistro);
    } else
        imprime(cracha, common::ViaEtiqueta::Ultima, porta, banda, registroDoCracha(cracha));
}

void EtiquetasClassificacaoFinal::segundaVia()
{
    // The printer is set up again each time, so etq_ is non-null below and reflects the current
    // parameters.
    configura(dataAbate_, porta1_, porta2_);
    TF_ClassificacaoFinalSegundaVia d(tela_.janela);
    d.formCreate();
    d.Form = QStringLiteral("F_ClassificacaoFinal");
    d.modoCracha = p_.porCracha();
    // The date is read when the dialog calls, so it follows dataAbate_ rather than the value at
    // open time.
    d.dataAbate = [this] { return dataAbate_; };
    d.SegundaVia
        = [this](const QString& c, const QString& p, const QString& b, const QVariant& id) { SegundaVia(c, p, b, id); };
    if (etq_->ImpressaoSimultanea)
        d.mostraPortas({ etq_->Config[0].Porta, etq_->Config[1].Porta });
    framework::TCF_Global_Form7::BoxOpen aberta(tela_.janela);
    ui::Prompter::exec(d);
}

void EtiquetasClassificacaoFinal::SegundaVia(
    const QString& codigo, const QString& porta, const QString& banda, const QVariant& idRegistro)
{
    // The value is set before the layout check, so it reads 1 even when the layout check stops the
    // print.
    nImprimiu_ = 1;
    if (!validaLayout())
        return;
    // Registration is forced on, and imprime restores it to this value, so it stays on afterwards.
    impressora().ExecRegistraImpressao = true;
    imprime(codigo, common::ViaEtiqueta::SegundaVia, porta, banda, idRegistro);
}

void EtiquetasClassificacaoFinal::carregaGrf()
{
    // Clause list 99 is emptied first, so it holds only the classification layout.
    common::LimpaClausulaIn(99);
    common::InsereClausulaIn(99, p_.layoutEtiqueta);
    framework::TCF_Global_Form7::BoxOpen aberta(tela_.janela);
    auto* d = new framework::TF_ImpressaoGRF7(tela_.janela);
    d->formCreate();
    // The global pointer is set only while the dialog runs. On both the normal path and the
    // exception path it is cleared before the dialog is deleted.
    framework::F_ImpressaoGRF7 = d;
    try {
        ui::Prompter::exec(*d);
    } catch (...) {
        framework::F_ImpressaoGRF7 = nullptr;
        delete d;
        throw;
    }
    framework::F_ImpressaoGRF7 = nullptr;
    delete d;
}

void EtiquetasClassificacaoFinal::etiquetaBranco(const QStringList& portas, const QString& porta1)
{
    TF_ClassificacaoFinalLayout d;
    d.formCreate();
    d.defineLayout(p_.layoutEtiqueta);
    const bool simultaneas = p_.etiquetasSimultaneas;
    if (simultaneas)
        d.adicionaPortas(portas);
    framework::TCF_Global_Form7::BoxOpen aberta(tela_.janela);
    const int r = ui::Prompter::exec(d);
    // The port is remembered even when the dialog is cancelled.
    portaBranco_ = simultaneas ? d.cmbPorta->currentText() : porta1;
    if (r != ui::mrOk)
        return;
    // The typed layout is rounded to an integer. A value of 0 shows a message and throws Abort.
    const qint64 layout = qRound64(d.NumEdit1->Value());
    if (layout == 0) {
        tela_.mensagemGrande(QStringLiteral("É necessário informar o layout!"), 18);
        throw Abort();
    }
    layoutBranco_ = layout;
    GeraEtiquetaBranco(d.ed_quantidade->value());
}

void EtiquetasClassificacaoFinal::GeraEtiquetaBranco(int quantidade)
{
    common::LayoutEtiqueta layout;
    layout.id = layoutBranco_;
    layout.zpl = false; // a template layout is written as text too
    common::OpcoesEtiqueta opcoes;
    // A quantity of 0 or less still prints one copy.
    opcoes.copias = qMax(1, quantidade);
    opcoes.marcaUso = true;
    tela_.legenda->show();
    tela_.progresso->show();
    tela_.progresso->setMaximum(opcoes.copias);
    // The legend and gauge are hidden on every exit, including when imprime throws.
    struct Esconde {
        const TelaEtiquetas& t;
        ~Esconde()
        {
            t.legenda->hide();
            t.progresso->hide();
        }
    } esconde { tela_ };
    // the printer gets a moment before the first copy
    print::pause(1500);
    common::EtiquetaRegistro(shell::mainConnection(), dataAbate_, empresa_)
        .imprime(layout, {}, common::ViaEtiqueta::EmBranco, portaBranco_, opcoes);
    // There is a single imprime call for all copies, so the gauge jumps straight to full after it.
    tela_.progresso->setValue(opcoes.copias);
}

} // namespace pistagem::stations::classificacaofinal
