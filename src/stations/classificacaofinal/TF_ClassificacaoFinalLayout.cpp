/*
 * Lets the operator pick a label layout by number and a label count, plus a printer port when
 * ports are offered. A layout number is checked against the layout table when its field is left,
 * when the search picks one, or on OK, but only if it differs from validado_, the last value that
 * passed or was preset. A refused check throws Abort, so OK can only close the dialog with mrOk
 * after a number has passed or is zero. Cancel closes it with mrCancel.
 */
#include "stations/classificacaofinal/TF_ClassificacaoFinalLayout.h"

#include "common/U_EtiquetaZPLD7.h"
#include "common/U_VANTO7.h"
#include "framework/search/TF_PesquisaGlobal7.h"
#include "platform/base/Error.h"
#include "platform/ui/ExceptionDisplay.h"
#include "platform/ui/OnClick.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/TNumEdit.h"
#include "stations/kit/Nulavel.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QSpinBox>
#include <QToolButton>

namespace pistagem::stations::classificacaofinal {

namespace {
// Table and key column shared by the preset lookup, the search query's target and the checks in
// NumEdit1Exit.
const QString kTabela = QStringLiteral("VANTO_VEN.LAYOUT_EXP");
const QString kChave = QStringLiteral("ID_LAYOUT_EXP");
} // namespace

TF_ClassificacaoFinalLayout::TF_ClassificacaoFinalLayout(QWidget* owner)
    : TCF_Single_Form7(owner)
{
    setObjectName(QStringLiteral("F_ClassificacaoFinalLayout"));
    setWindowTitle(QStringLiteral("Selecione o Layout para Impressão de Etiquetas"));
    B_Sair->hide();
    btnOK = addToolButton(QStringLiteral("btnOK"), QStringLiteral("&OK"), QStringLiteral("Imprime"));
    btnCancela = addToolButton(QStringLiteral("btnCancela"), QStringLiteral("&Cancela"), QStringLiteral("Cancela"));
    ui::setOnClick(btnOK, [this](QObject*) { btnOKClick(); });
    ui::setOnClick(btnCancela, [this](QObject*) { btnCancelaClick(); });

    auto* g = new QGridLayout;
    NumEdit1 = new ui::TNumEdit(this);
    NumEdit1->setObjectName(QStringLiteral("NumEdit1"));
    NumEdit1->setDecimals(0);
    btnPesquisa = new QToolButton(this);
    btnPesquisa->setObjectName(QStringLiteral("btnPesquisa"));
    btnPesquisa->setText(QStringLiteral("..."));
    btnPesquisa->setFocusPolicy(Qt::NoFocus);
    ui::setOnClick(btnPesquisa, [this](QObject*) { btnPesquisaClick(); });
    lblDescricaoLayout = new QLabel(QStringLiteral("-"), this);
    lblDescricaoLayout->setObjectName(QStringLiteral("lblDescricaoLayout"));
    ed_quantidade = new QSpinBox(this);
    ed_quantidade->setObjectName(QStringLiteral("ed_quantidade"));
    ed_quantidade->setRange(0, 100);
    ed_quantidade->setValue(2);
    lblPorta = new QLabel(QStringLiteral("Porta"), this);
    lblPorta->setObjectName(QStringLiteral("lblPorta"));
    cmbPorta = new QComboBox(this);
    cmbPorta->setObjectName(QStringLiteral("cmbPorta"));
    // Both stay hidden unless adicionaPortas is given at least one non-empty name, and the port
    // rule in btnOKClick only applies while they are shown.
    lblPorta->hide();
    cmbPorta->hide();
    g->addWidget(new QLabel(QStringLiteral("LayOut"), this), 0, 0);
    g->addWidget(NumEdit1, 0, 1);
    g->addWidget(btnPesquisa, 0, 2);
    g->addWidget(lblDescricaoLayout, 0, 3);
    g->addWidget(new QLabel(QStringLiteral("Qtd. Etiquetas"), this), 1, 0);
    g->addWidget(ed_quantidade, 1, 1);
    g->addWidget(lblPorta, 2, 0);
    g->addWidget(cmbPorta, 2, 1, 1, 3);
    g->setColumnStretch(3, 1);
    formLayout()->addLayout(g);
    formLayout()->addStretch(1);
    // The check is skipped when the value equals validado_, so leaving a field that was preset or
    // already checked does not query the table again.
    connect(NumEdit1, &QLineEdit::editingFinished, this, [this] {
        if (NumEdit1->Value() != validado_)
            ui::guarded(this, [this] { NumEdit1Exit(); });
    });
    resize(480, 170);
}

void TF_ClassificacaoFinalLayout::defineLayout(const QVariant& layout)
{
    NumEdit1->setValue(kit::numero(layout));
    // Marking the preset as validated means neither leaving the field nor OK re-checks it unless
    // the operator changes it.
    validado_ = NumEdit1->Value();
    // The description is looked up only among rows with ATIVO = 1, so a preset layout that is
    // missing or inactive shows "-" without an error.
    const QVariant descricao = kit::nulo(layout)
        ? QVariant()
        : common::BuscaValorCampo(kTabela, QStringLiteral("DESCRICAO"), kChave, QStringLiteral("ATIVO = 1"), layout);
    lblDescricaoLayout->setText(kit::nulo(descricao) ? QStringLiteral("-") : descricao.toString());
}

void TF_ClassificacaoFinalLayout::adicionaPortas(const QStringList& portas)
{
    for (const QString& p : portas)
        if (!p.isEmpty())
            cmbPorta->addItem(p);
    // No port is preselected, so when the picker is shown the operator must choose one before OK
    // is accepted.
    cmbPorta->setCurrentIndex(-1);
    lblPorta->setVisible(cmbPorta->count() > 0);
    cmbPorta->setVisible(cmbPorta->count() > 0);
}

void TF_ClassificacaoFinalLayout::FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift)
{
    if (key == Qt::Key_F3 && NumEdit1->hasFocus()) {
        // Zeroing the key keeps the base form from handling F3 again after the search has run.
        key = 0;
        ui::guarded(this, [this] { btnPesquisaClick(); });
        return;
    }
    TCF_Single_Form7::FormKeyDown(sender, key, shift);
}

void TF_ClassificacaoFinalLayout::btnPesquisaClick()
{
    auto* dialog = framework::F_PesquisaGlobal7.data();
    if (!dialog)
        throw Error(QStringLiteral("Pesquisa não disponível."));
    const QVariant v = dialog->Open(QStringLiteral("Select ID_LAYOUT_EXP \"Código\", DESCRICAO \"Descrição\" From "
                                                   "Vanto_Ven.LAYOUT_EXP Where ATIVO = 1"),
        1, 2, 1, framework::pgWordSearch, QString());
    // A search closed without a choice leaves the number and its description untouched.
    if (v.isNull())
        return;
    NumEdit1->setValue(v.toDouble());
    // The picked id is checked at once and validado_ is updated, so the editingFinished handler
    // will not repeat the lookup.
    NumEdit1Exit();
}

void TF_ClassificacaoFinalLayout::NumEdit1Exit()
{
    const double numero = NumEdit1->Value();
    validado_ = numero;
    // Zero means no layout: it is accepted without a query and recorded in validado_, so OK passes
    // with it.
    if (numero == 0) {
        lblDescricaoLayout->setText(QStringLiteral("-"));
        return;
    }
    const QString texto = common::TextoIdLayout(numero);
    // Setting validado_ to -1 makes the same number fail the equality test, so it is checked again
    // on the next exit or OK. The thrown Abort stops the caller, which keeps btnOKClick from
    // reaching done().
    const auto recusa = [this](const QString& mensagem) {
        ui::Prompter::error(this, mensagem);
        lblDescricaoLayout->setText(QStringLiteral("-"));
        validado_ = -1;
        NumEdit1->setFocus();
        throw Abort();
    };
    const QVariant descricao = common::BuscaValorCampo(kTabela, QStringLiteral("DESCRICAO"), kChave, numero);
    if (kit::nulo(descricao))
        recusa(QStringLiteral("Layout (") + texto + QStringLiteral(") inexistente! Por favor, verifique!"));
    // Existence is tested first so a missing layout gets its own message before the active flag is
    // read.
    if (!kit::igual(common::BuscaValorCampo(kTabela, QStringLiteral("ATIVO"), kChave, numero), 1))
        recusa(QStringLiteral("O Layout (") + texto + QStringLiteral(") encontra-se inativo! Por favor, verifique! "));
    lblDescricaoLayout->setText(descricao.toString());
}

void TF_ClassificacaoFinalLayout::btnOKClick()
{
    // The port is demanded only while its picker is visible to this dialog. For example, if
    // adicionaPortas is called with ports "COM1" and "", only "COM1" is listed, and OK refuses
    // until it is selected.
    if (cmbPorta->isVisibleTo(this) && cmbPorta->currentText().isEmpty()) {
        ui::Prompter::warning(this, QStringLiteral("É necessário informar a porta onde será realizada a impressão."));
        throw Abort();
    }
    // a number typed and not yet left goes through its check first
    if (NumEdit1->Value() != validado_)
        NumEdit1Exit();
    done(ui::mrOk);
}

void TF_ClassificacaoFinalLayout::btnCancelaClick()
{
    done(ui::mrCancel);
}

} // namespace pistagem::stations::classificacaofinal
