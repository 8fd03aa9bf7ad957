/*
 * A group box whose two radio buttons choose between printing on both printers and printing on the
 * one port picked in the combo box. A toggle of either button runs escolha, which enables the
 * combo only for a single port and selects its first entry or nothing. porta() reads the outcome.
 */
#include "stations/classificacaofinal/PainelPortas.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QRadioButton>

namespace pistagem::stations::classificacaofinal {

PainelPortas::PainelPortas(QWidget* parent)
    : QGroupBox(QStringLiteral("Imprimir"), parent)
{
    setObjectName(QStringLiteral("pnlPortas"));
    rbAmbasPortas = new QRadioButton(QStringLiteral("Ambas as Portas"), this);
    rbAmbasPortas->setObjectName(QStringLiteral("rbAmbasPortas"));
    rbPorta = new QRadioButton(QStringLiteral("Porta"), this);
    rbPorta->setObjectName(QStringLiteral("rbPorta"));
    cmbPortas = new QComboBox(this);
    cmbPortas->setObjectName(QStringLiteral("cmbPortas"));
    auto* l = new QHBoxLayout(this);
    l->addWidget(rbAmbasPortas);
    l->addWidget(rbPorta);
    l->addWidget(cmbPortas, 1);
    // Both buttons are connected. Toggling one of an exclusive pair also toggles the other, so
    // escolha may run twice per click with the same result.
    connect(rbAmbasPortas, &QRadioButton::toggled, this, [this] { escolha(); });
    connect(rbPorta, &QRadioButton::toggled, this, [this] { escolha(); });
    rbAmbasPortas->setChecked(true);
    escolha();
}

void PainelPortas::portas(const QStringList& lista)
{
    cmbPortas->clear();
    for (const QString& p : lista)
        if (!p.isEmpty())
            cmbPortas->addItem(p);
    rbAmbasPortas->setChecked(true);
    // Called directly because setChecked on a button that is already checked emits no toggle, yet
    // the refilled combo still needs its index reset.
    escolha();
}

void PainelPortas::escolha()
{
    const bool umaPorta = rbPorta->isChecked();
    cmbPortas->setEnabled(umaPorta);
    // Index -1 leaves the combo blank when both ports are chosen or the list is empty, which makes
    // currentText empty.
    cmbPortas->setCurrentIndex(umaPorta && cmbPortas->count() > 0 ? 0 : -1);
}

QString PainelPortas::porta() const
{
    return rbPorta->isChecked() ? cmbPortas->currentText() : QString();
}

} // namespace pistagem::stations::classificacaofinal
