/*
 * Dialog for choosing the printer port. The constructor builds an editable combo box of common
 * port names with nothing selected. FormShow preselects the name saved in the port file when that
 * file exists. The OK button refuses an empty choice; otherwise it writes the text to the port
 * file and closes with mrOk.
 */
#include "framework/TF_PortaImpressao7.h"

#include "common/PortFile.h"
#include "platform/ui/ExceptionDisplay.h"
#include "platform/ui/Prompter.h"

#include <QComboBox>
#include <QGroupBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace pistagem::framework {

TF_PortaImpressao7::TF_PortaImpressao7(QWidget* owner)
    : TCF_Single_Form7(owner)
{
    setObjectName(QStringLiteral("F_PortaImpressao7"));
    setWindowTitle(QStringLiteral("Porta Impressão"));
    B_OK = addToolButton(QStringLiteral("B_OK"), QStringLiteral("&OK"), QStringLiteral("OK"));
    // B_OKClick runs through ui::guarded. Since done is reached only after the write, a failing
    // write leaves the dialog open.
    connect(B_OK, &QToolButton::clicked, this, [this] { ui::guarded(this, [this] { B_OKClick(); }); });

    GroupBox1 = new QGroupBox(QStringLiteral("Porta"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    ComboBox1 = new QComboBox(GroupBox1);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setEditable(true);
    // NoInsert keeps a typed name out of the list, but the name is still read back through
    // currentText.
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    ComboBox1->addItems({ QStringLiteral("PRN"), QStringLiteral("TSPRN"), QStringLiteral("LPT1"),
        QStringLiteral("LPT2"), QStringLiteral("LPT3"), QStringLiteral("LPT4"), QStringLiteral("COM1"),
        QStringLiteral("COM2"), QStringLiteral("COM3"), QStringLiteral("COM4") });
    // Starting with no selection leaves the text empty until the user picks or types a port, and
    // B_OKClick rejects an empty text.
    ComboBox1->setCurrentIndex(-1);
    auto* box = new QVBoxLayout(GroupBox1);
    box->addWidget(ComboBox1);
    formLayout()->addWidget(GroupBox1);
    resize(300, 140);
}

void TF_PortaImpressao7::FormShow(QObject*)
{
    // With no port file the box stays empty, so the user must choose before OK is accepted.
    if (common::PortFile::exists())
        ComboBox1->setCurrentText(common::PortFile::read());
}

void TF_PortaImpressao7::B_OKClick()
{
    const QString porta = ComboBox1->currentText();
    if (porta.isEmpty()) {
        ui::Prompter::message(this, QStringLiteral("Erro"), QStringLiteral("A porta de impressão não foi selecionada!"),
            ui::MessageKind::Error, { ui::mrOk });
        return;
    }
    common::PortFile::write(porta); // a failure reaches the user and the dialog stays
    done(ui::mrOk);
}

} // namespace pistagem::framework
