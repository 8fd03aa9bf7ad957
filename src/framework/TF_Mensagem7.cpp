/*
 * Builds the message box with fixed geometry, hides every optional control, and lays out the rest
 * on each program-driven show from which controls the caller left visible. The OK click checks the
 * maintenance ticks, confirms, closes, and then sends the port and sequence to whichever
 * destination screen is current, writing pieces and bands into temporary keys 1 and 2.
 */
#include "framework/TF_Mensagem7.h"

#include "common/U_VANTO7.h"
#include "framework/CentraNaTela.h"
#include "framework/DestinoMensagem7.h"
#include "framework/TocaSomErro.h"
#include "platform/ui/ExceptionDisplay.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/TNumEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>

namespace pistagem::framework {
namespace {
// The width is fixed; the panel and the hidden parameters panel stack from the top, and FormShow
// places the buttons under whichever of them are shown.
constexpr int kWidth = 760;
constexpr int kPanelHeight = 150;
constexpr int kParamsHeight = 90;

QCheckBox* tick(QWidget* parent, const char* name, const QString& caption, int x, int y)
{
    auto* c = new QCheckBox(caption, parent);
    c->setObjectName(QString::fromLatin1(name));
    // Every piece and band starts ticked, so the user has to clear what is not wanted.
    c->setChecked(true);
    c->move(x, y);
    return c;
}

void informa(QWidget* parent, const QString& texto)
{
    ui::Prompter::message(parent, QStringLiteral("..::Informação::.."), texto, ui::MessageKind::Information);
}
} // namespace

TF_Mensagem7::TF_Mensagem7(QWidget* owner)
    : QDialog(owner)
{
    setObjectName(QStringLiteral("F_Mensagem7"));
    setWindowTitle(QStringLiteral("Mensagem"));

    Panel1 = new QLabel(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(0, 0, kWidth, kPanelHeight);
    Panel1->setAlignment(Qt::AlignCenter);
    Panel1->setWordWrap(true);
    Panel1->setAutoFillBackground(true);
    QPalette pal = Panel1->palette();
    pal.setColor(QPalette::Window, QColor(255, 255, 225));
    Panel1->setPalette(pal);
    QFont big = Panel1->font();
    big.setPointSize(20);
    big.setBold(true);
    Panel1->setFont(big);

    QFont normal = font();
    lblMensagem2 = new QLabel(Panel1);
    lblMensagem2->setObjectName(QStringLiteral("lblMensagem2"));
    lblMensagem2->setGeometry(8, 100, kWidth - 16, 40);
    lblMensagem2->setAlignment(Qt::AlignCenter);
    lblMensagem2->hide();

    ComboBox1 = new QComboBox(Panel1);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setFont(normal);
    ComboBox1->addItems(
        { QStringLiteral("PRN"), QStringLiteral("TSPRN"), QStringLiteral("LPT1"), QStringLiteral("LPT2"),
            QStringLiteral("LPT3"), QStringLiteral("COM1"), QStringLiteral("COM2"), QStringLiteral("COM3") });
    // The port list and the sequence edit sit over the right side of Panel1, at y 40 and 80.
    ComboBox1->setGeometry(535, 40, 145, 28);
    ComboBox1->hide();

    edtSeq = new ui::TNumEdit(Panel1);
    edtSeq->setObjectName(QStringLiteral("edtSeq"));
    edtSeq->setDecimals(0);
    edtSeq->setShowSeparator(true);
    edtSeq->setGeometry(535, 80, 145, 28);
    edtSeq->hide();

    pnlParametros = new QFrame(this);
    pnlParametros->setObjectName(QStringLiteral("pnlParametros"));
    pnlParametros->setGeometry(0, kPanelHeight, kWidth, kParamsHeight);
    pnlParametros->setFrameShape(QFrame::StyledPanel);
    auto* peca = new QLabel(QStringLiteral("Peça:"), pnlParametros);
    peca->move(16, 14);
    chkTraserio = tick(pnlParametros, "chkTraserio", QStringLiteral("Traseiro"), 80, 12);
    chkPontaAgulha = tick(pnlParametros, "chkPontaAgulha", QStringLiteral("Ponta De Agulha"), 200, 12);
    chkDianteiro = tick(pnlParametros, "chkDianteiro", QStringLiteral("Dianteiro"), 370, 12);
    auto* banda = new QLabel(QStringLiteral("Banda:"), pnlParametros);
    banda->move(16, 52);
    chkBandaA = tick(pnlParametros, "chkBandaA", QStringLiteral("A"), 80, 50);
    chkBandaB = tick(pnlParametros, "chkBandaB", QStringLiteral("B"), 200, 50);
    pnlParametros->hide();

    lblMensagem = new QLabel(this);
    lblMensagem->setObjectName(QStringLiteral("lblMensagem"));
    lblMensagem->hide();

    SpeedButton1 = new QPushButton(QStringLiteral("&OK"), this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->resize(160, 44);
    SpeedButton1->setDefault(true);
    btnCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    btnCancelar->resize(160, 44);
    btnCancelar->hide();
    connect(SpeedButton1, &QPushButton::clicked, this, [this] { ui::guarded(this, [this] { SpeedButton1Click(); }); });
    connect(btnCancelar, &QPushButton::clicked, this, [this] { btnCancelarClick(); });

    setFixedWidth(kWidth);
}

void TF_Mensagem7::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Only shows asked for by the program run FormShow; a show sent by the window system does not
    // lay out the dialog again.
    if (!event->spontaneous())
        FormShow();
}

void TF_Mensagem7::FormShow()
{
    TocaSomErro();
    // Each show starts the port list on its first entry, PRN.
    ComboBox1->setCurrentIndex(0);
    ComboBox1->move(535, 40);
    pnlParametros->setVisible(p_manutencao);

    // the layout below the panel follows what is shown
    int y = kPanelHeight + (p_manutencao ? kParamsHeight : 0);
    if (!lblMensagem->isHidden()) {
        lblMensagem->setGeometry(8, y + 4, kWidth - 16, 24);
        y += 32;
    }
    const bool cancel = !btnCancelar->isHidden();
    // With Cancel shown OK moves left to x 234 and Cancel sits at 406; alone, OK sits at 296,
    // about the middle of the 760 width.
    SpeedButton1->move(cancel ? 234 : 296, y + 10);
    btnCancelar->move(234 + 160 + 12, y + 10);
    setFixedHeight(y + 64);
    centraNaTelaUmaVez(*this, centred_);
}

void TF_Mensagem7::SpeedButton1Click()
{
    if (p_manutencao) {
        // In maintenance at least one piece and at least one band must be ticked, or OK is refused
        // and the dialog stays open.
        if (!chkTraserio->isChecked() && !chkPontaAgulha->isChecked() && !chkDianteiro->isChecked()) {
            informa(this, QStringLiteral("É necessário informar uma das peças para realizar a impressão!"));
            return;
        }
        if (!chkBandaA->isChecked() && !chkBandaB->isChecked()) {
            informa(this, QStringLiteral("É necessário informar uma das bandas para realizar a impressão!"));
            return;
        }
    }
    // vConfirmado is set before done, so it is already true when the caller reads it.
    vConfirmado = true;
    done(ui::mrOk);

    // "shown by the caller": the dialog itself may be closing already
    if (!ComboBox1->isHidden()) {
        const QString porta = ComboBox1->currentText();
        // p_manutencao is checked first, then p_AposPesagem, and otherwise the port goes to
        // ClassificacaoFinal; a destination that is not current gets nothing.
        if (p_manutencao) {
            if (auto* d = DestinoAtualMensagem7(DestinoMensagem7::ManutencaoBrincosDetalhe))
                d->definePorta(porta);
            // Both keys are cleared first so no choice from an earlier reprint stays.
            common::LimpaClausulaIn(1);
            common::LimpaClausulaIn(2);
            if (chkTraserio->isChecked())
                common::InsereClausulaIn(1, 1.0);
            if (chkPontaAgulha->isChecked())
                common::InsereClausulaIn(1, 2.0);
            if (chkDianteiro->isChecked())
                common::InsereClausulaIn(1, 3.0);
            if (chkBandaA->isChecked()) {
                // Each band adds both its letter and its digit, so with A and B ticked key 2 holds
                // four values.
                common::InsereClausulaIn(2, QStringLiteral("A"));
                common::InsereClausulaIn(2, QStringLiteral("1"));
            }
            if (chkBandaB->isChecked()) {
                common::InsereClausulaIn(2, QStringLiteral("B"));
                common::InsereClausulaIn(2, QStringLiteral("2"));
            }
        } else if (p_AposPesagem) {
            if (auto* d = DestinoAtualMensagem7(DestinoMensagem7::ClassificacaoFinalPesagem))
                d->definePorta(porta);
        } else if (auto* d = DestinoAtualMensagem7(DestinoMensagem7::ClassificacaoFinal)) {
            d->definePorta(porta);
        }
    }
    // The sequence is handed on separately from the port, whenever edtSeq is visible, even in
    // maintenance mode.
    if (!edtSeq->isHidden())
        if (auto* d = DestinoAtualMensagem7(DestinoMensagem7::IdentificacaoAnimal))
            d->defineSeqInformada(edtSeq->Value());
}

void TF_Mensagem7::btnCancelarClick()
{
    // Cancel only clears vConfirmado; no port, sequence or temporary key is written.
    vConfirmado = false;
    done(ui::mrCancel);
}

} // namespace pistagem::framework
