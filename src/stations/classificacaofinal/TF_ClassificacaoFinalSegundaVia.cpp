/*
 * Finds a carcass classified on the caller's slaughter day from a typed or scanned label or badge.
 * It then hands that record's badge, chosen port, band and id to the caller's SegundaVia callback.
 * The Imprime button and F9 both lead to ImprimeClick. A failed lookup closes the dialog with
 * mrCancel, a bad label date keeps it open for another read, and success closes it with mrOk. The
 * port panel stays hidden, and no port is passed, unless mostraPortas was called first.
 */
#include "stations/classificacaofinal/TF_ClassificacaoFinalSegundaVia.h"

#include "common/U_VANTO7.h"
#include "platform/db/Query.h"
#include "platform/ui/ExceptionDisplay.h"
#include "platform/ui/Prompter.h"
#include "shell/TGlobal_Library.h"
#include "stations/classificacaofinal/PainelPortas.h"
#include "stations/kit/FiltroEventos.h"
#include "stations/kit/TelaEstacao.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace pistagem::stations::classificacaofinal {

namespace {

// A carcass of the day with either band classified: a half classified
// alone as band B has its labels too.
const QString kSqlClassificado
    = QStringLiteral("SELECT r.cracha, r.id_registro_abate FROM vanto_pec.registro_abate r"
                     " WHERE ((r.classificado = 1 AND r.data_classificacao IS NOT NULL)"
                     " OR r.classificado_banda_b = 1)"
                     " AND r.data_abate = :data_abate AND r.codigo_empresa = :codigo_empresa AND ");
// Prefix match on the sequence: with :cracha bound to "0123", every classified badge of the day
// starting with "0123" matches, and the ORDER BY decides which row is read.
const QString kPorSequencia = QStringLiteral("substr(r.cracha, 1, length(:cracha)) = :cracha");
// Whole-badge match, used when modoCracha is set.
const QString kPorCracha = QStringLiteral("r.cracha = :cracha");

// Returns true to let a key reach the badge edit. With Ctrl held, only copy, cut and paste pass.
// Non-printing keys always pass. Printable keys pass only as digits or A/B in either case, because
// the character is upper-cased before the test.
bool teclaAceita(const QKeyEvent* k)
{
    if (k->modifiers() & Qt::ControlModifier)
        return k->key() == Qt::Key_C || k->key() == Qt::Key_X || k->key() == Qt::Key_V;
    const QString t = k->text();
    if (t.isEmpty() || !t.at(0).isPrint())
        return true; // navigation, Enter, backspace, function keys
    const QChar c = t.at(0).toUpper();
    return c.isDigit() || c == QLatin1Char('A') || c == QLatin1Char('B');
}

} // namespace

TF_ClassificacaoFinalSegundaVia::TF_ClassificacaoFinalSegundaVia(QWidget* owner)
    : TCF_Single_Form7(owner)
{
    setObjectName(QStringLiteral("F_ClassificacaoFinalSegundaVia"));
    setWindowTitle(QStringLiteral("Classificação Final Segunda Via"));
    btnImprime
        = addToolButton(QStringLiteral("btnImprime"), QStringLiteral("<F9> &Imprime"), QStringLiteral("Imprime"));
    connect(btnImprime, &QToolButton::clicked, this, [this] { ui::guarded(this, [this] { ImprimeClick(); }); });
    auto* legenda = kit::TelaEstacao::legenda(this, QStringLiteral("Crachá Identificador"), "lblCracha");
    EditCracha = kit::TelaEstacao::grande(new QLineEdit(this), 20);
    EditCracha->setObjectName(QStringLiteral("EditCracha"));
    kit::TelaEstacao::caixaMaiuscula(EditCracha);
    // The filter returns true to swallow the event, so every KeyPress that teclaAceita refuses
    // never reaches EditCracha.
    EditCracha->installEventFilter(new kit::FiltroEventos(EditCracha,
        [](QObject*, QEvent* e) { return e->type() == QEvent::KeyPress && !teclaAceita(static_cast<QKeyEvent*>(e)); }));
    pnlPortas = new PainelPortas(this);
    // While the panel is hidden, ImprimeClick sends an empty port.
    pnlPortas->hide();
    formLayout()->addWidget(legenda);
    formLayout()->addWidget(EditCracha);
    formLayout()->addWidget(pnlPortas);
    formLayout()->addStretch(1);
    resize(460, 220);
}

// Once the panel is shown, ImprimeClick passes the port picked on it instead of an empty one.
void TF_ClassificacaoFinalSegundaVia::mostraPortas(const QStringList& portas)
{
    pnlPortas->portas(portas);
    pnlPortas->show();
}

void TF_ClassificacaoFinalSegundaVia::FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift)
{
    // F9 mirrors the button's caption, and zeroing the key marks it as handled.
    if (key == Qt::Key_F9) {
        key = 0;
        btnImprime->click();
        return;
    }
    TCF_Single_Form7::FormKeyDown(sender, key, shift);
}

void TF_ClassificacaoFinalSegundaVia::ImprimeClick()
{
    const QString lido = EditCracha->text().trimmed();
    // A blank read does nothing and leaves the dialog open.
    if (lido.isEmpty())
        return;
    const bool pesagem = Form == QLatin1String("F_ClassificacaoFinalPesagem");
    // A badge is looked up whole: its first four characters may begin
    // other badges of the day.
    const QString chave = modoCracha ? lido : lido.left(4);
    // With no dataAbate callback, a null QDate is bound and compared.
    const QDate data = dataAbate ? dataAbate() : QDate();
    db::Query q(&shell::mainConnection());
    q.setSql(kSqlClassificado + (modoCracha ? kPorCracha : kPorSequencia)
        + QStringLiteral(" ORDER BY r.sequencia_abate, r.id_registro_abate"));
    q.param(QStringLiteral("data_abate")).setValue(data);
    q.param(QStringLiteral("codigo_empresa")).setValue(common::RetornaEmpresaAtual());
    q.param(QStringLiteral("cracha")).setAsString(chave);
    q.open();
    // Not found ends the dialog with mrCancel, unlike the date errors below, which keep it open.
    if (q.isEmpty()) {
        ui::Prompter::error(this, QStringLiteral("Cracha não encontrado!"));
        done(ui::mrCancel);
        return;
    }
    QString banda;
    // Only a label read for the final classification carries a date and band. The layout is four
    // sequence characters, then day (5–6), month (7–8), year (9–12) and band (13), as in
    // "0123DDMMYYYYA".
    if (!pesagem && !modoCracha) {
        const QString textoData
            = lido.mid(4, 2) + QLatin1Char('/') + lido.mid(6, 2) + QLatin1Char('/') + lido.mid(8, 4);
        const QDate dataEtiqueta = QDate::fromString(textoData, QStringLiteral("dd/MM/yyyy"));
        // A label too short or malformed to form a date only warns and keeps its text.
        if (!dataEtiqueta.isValid()) {
            ui::Prompter::warning(this, QStringLiteral("Data inválida"));
            return;
        }
        // A label from another slaughter day is refused and cleared so the next one can be read at
        // once.
        if (dataEtiqueta != data) {
            ui::Prompter::error(this, QStringLiteral("Data Etiqueta Inválida :") + textoData);
            EditCracha->clear();
            EditCracha->setFocus();
            return;
        }
        // This is the 13th character. It is empty when the label is shorter, which the callback
        // takes as both bands.
        banda = lido.mid(12, 1);
    }
    // isVisibleTo(this) tests whether mostraPortas showed the panel, whatever the dialog's own
    // visibility.
    const QString porta = pnlPortas->isVisibleTo(this) ? pnlPortas->porta() : QString();
    const QString cracha = q.value(QStringLiteral("cracha")).toString();
    const QVariant id = q.value(QStringLiteral("id_registro_abate"));
    // Without a callback nothing prints, yet the dialog still closes with mrOk.
    if (SegundaVia)
        SegundaVia(cracha, porta, banda, id);
    done(ui::mrOk);
}

} // namespace pistagem::stations::classificacaofinal
