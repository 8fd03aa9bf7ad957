/*
 * Builds the dialog that asks which labels to reprint. It shows two 14-point check boxes,
 * identification ticked and leather unticked, stacked in the form layout above an OK button that
 * closes with ui::mrOk. FormShow sets the result back to ui::mrNone on each showing, so any close
 * other than OK reports no result while the boxes keep their state.
 */
#include "stations/pontocontrole1/TF_PontoControlePistagem1SelecionarEtiqueta.h"

#include "platform/ui/Prompter.h"

#include <QCheckBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace pistagem::stations::pontocontrole1 {

TF_PontoControlePistagem1SelecionarEtiqueta::TF_PontoControlePistagem1SelecionarEtiqueta(QWidget* owner)
    : TCF_Single_Form7(owner)
{
    setObjectName(QStringLiteral("F_PontoControlePistagem1SelecionarEtiqueta"));
    setWindowTitle(QStringLiteral("Selecionar a Etiqueta para Reimpressão"));
    auto caixa = [this](const char* nome, const QString& texto, bool marcada) {
        auto* c = new QCheckBox(texto, this);
        c->setObjectName(QString::fromLatin1(nome));
        c->setChecked(marcada);
        QFont f = c->font();
        f.setPointSize(14);
        c->setFont(f);
        // Inserting at the current count appends, so the boxes appear in creation order ahead of
        // the OK button added later.
        formLayout()->insertWidget(formLayout()->count(), c);
        return c;
    };
    chkEtiquetaIdentificacao = caixa("chkEtiquetaIdentificacao", QStringLiteral("Etiqueta Identificação"), true);
    chkEtiquetaCouro = caixa("chkEtiquetaCouro", QStringLiteral("Etiqueta Couro"), false);
    btnOk = new QPushButton(QStringLiteral("&OK"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setMinimumHeight(36);
    formLayout()->addWidget(btnOk);
    connect(btnOk, &QPushButton::clicked, this, [this] { done(ui::mrOk); });
    resize(340, 160);
}

void TF_PontoControlePistagem1SelecionarEtiqueta::FormShow(QObject*)
{
    setResult(ui::mrNone); // each showing starts with no result
}

} // namespace pistagem::stations::pontocontrole1
