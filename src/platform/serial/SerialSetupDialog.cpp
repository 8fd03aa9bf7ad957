/*
 * Builds a form of six combo boxes for a serial port's settings and maps between those boxes and a
 * SerialSettings value. Every box except the port box stores its value (a rate, a bit count or an
 * enum as int) as item data. setSettings therefore selects by data and settings() reads data back,
 * while the shown texts can be Portuguese labels. configure runs the dialog through the prompter
 * on the port's current settings and hands the result to the port only on OK.
 */
#include "platform/serial/SerialSetupDialog.h"

#include "platform/serial/SerialPort.h"
#include "platform/ui/Prompter.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>
#include <QSerialPortInfo>
#include <QVBoxLayout>

namespace pistagem::serial {
namespace {
QComboBox* combo(QWidget* parent, const QString& name)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    return c;
}

// Leaves the current index unchanged when no item carries the value, so an unknown rate or enum
// keeps whatever was selected.
void select(QComboBox* c, const QVariant& data)
{
    const int i = c->findData(data);
    if (i >= 0)
        c->setCurrentIndex(i);
}
} // namespace

SerialSetupDialog::SerialSetupDialog(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("SerialSetupDialog"));
    setWindowTitle(QStringLiteral("Configuração da Porta Serial"));
    auto* form = new QFormLayout;

    cbPorta = combo(this, QStringLiteral("cbPorta"));
    // Editable so a device name outside the list can be typed; settings() takes the typed text.
    cbPorta->setEditable(true);
    for (int i = 1; i <= 8; ++i)
        cbPorta->addItem(QStringLiteral("COM%1").arg(i));
    // Adds the system's detected devices after COM1 to COM8, skipping any whose location text is
    // already listed.
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        if (cbPorta->findText(info.systemLocation()) < 0)
            cbPorta->addItem(info.systemLocation());
    form->addRow(QStringLiteral("Porta:"), cbPorta);

    cbVelocidade = combo(this, QStringLiteral("cbVelocidade"));
    // Each rate is both label and data, so setSettings and settings() work with the number itself.
    for (qint32 r : SerialSettings::standardBaudRates())
        cbVelocidade->addItem(QString::number(r), r);
    form->addRow(QStringLiteral("Velocidade:"), cbVelocidade);

    cbBitsDados = combo(this, QStringLiteral("cbBitsDados"));
    for (int b : { 5, 6, 7, 8 })
        cbBitsDados->addItem(QString::number(b), b);
    form->addRow(QStringLiteral("Bits de dados:"), cbBitsDados);

    cbBitsParada = combo(this, QStringLiteral("cbBitsParada"));
    for (StopBits s : { StopBits::One, StopBits::OneAndHalf, StopBits::Two })
        cbBitsParada->addItem(toText(s), static_cast<int>(s));
    form->addRow(QStringLiteral("Bits de parada:"), cbBitsParada);

    cbParidade = combo(this, QStringLiteral("cbParidade"));
    const std::pair<Parity, const char*> parities[] = { { Parity::None, "Nenhuma" }, { Parity::Odd, "Ímpar" },
        { Parity::Even, "Par" }, { Parity::Mark, "Marca" }, { Parity::Space, "Espaço" } };
    for (const auto& [p, text] : parities)
        cbParidade->addItem(QString::fromUtf8(text), static_cast<int>(p));
    form->addRow(QStringLiteral("Paridade:"), cbParidade);

    cbControleFluxo = combo(this, QStringLiteral("cbControleFluxo"));
    const std::pair<FlowControl, const char*> flows[] = { { FlowControl::None, "Nenhum" },
        { FlowControl::Hardware, "Hardware" }, { FlowControl::Software, "Software" } };
    for (const auto& [f, text] : flows)
        cbControleFluxo->addItem(QString::fromUtf8(text), static_cast<int>(f));
    form->addRow(QStringLiteral("Controle de fluxo:"), cbControleFluxo);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("buttons"));
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("btnOk"));
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("&OK"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("btnCancelar"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("&Cancelar"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    // Starts on the default settings so every box has a selection even if setSettings is never
    // called.
    setSettings(SerialSettings());
}

void SerialSetupDialog::setSettings(const SerialSettings& s)
{
    cbPorta->setCurrentText(s.port);
    // A rate outside the standard list is first added as an extra item, otherwise select would
    // find nothing and keep the previous rate; e.g. 250000 becomes a new last entry.
    if (cbVelocidade->findData(s.baudRate) < 0)
        cbVelocidade->addItem(QString::number(s.baudRate), s.baudRate);
    select(cbVelocidade, s.baudRate);
    select(cbBitsDados, s.dataBits);
    select(cbBitsParada, static_cast<int>(s.stopBits));
    select(cbParidade, static_cast<int>(s.parity));
    select(cbControleFluxo, static_cast<int>(s.flowControl));
}

SerialSettings SerialSetupDialog::settings() const
{
    SerialSettings s;
    // The port text is trimmed, and an empty entry gives an empty port name.
    s.port = cbPorta->currentText().trimmed();
    s.baudRate = cbVelocidade->currentData().toInt();
    s.dataBits = cbBitsDados->currentData().toInt();
    s.stopBits = static_cast<StopBits>(cbBitsParada->currentData().toInt());
    s.parity = static_cast<Parity>(cbParidade->currentData().toInt());
    s.flowControl = static_cast<FlowControl>(cbControleFluxo->currentData().toInt());
    return s;
}

bool SerialSetupDialog::configure(SerialPort& port, QWidget* parent)
{
    SerialSetupDialog dialog(parent);
    dialog.setSettings(port.settings());
    if (ui::Prompter::exec(dialog) != QDialog::Accepted)
        return false;
    // On an open port this reopens it for a new port name, or reapplies the settings when the name
    // is unchanged.
    port.setSettings(dialog.settings());
    return true;
}

} // namespace pistagem::serial
