#pragma once
// The set-up dialog of a reader port (the stations' "Configurar" buttons):
// port name, baud rate, data bits, stop bits, parity and flow control.
// Runs through the prompter; OK gives the port the chosen settings.
#include "platform/serial/SerialSettings.h"

#include <QDialog>

class QComboBox;

namespace pistagem::serial {

class SerialPort;

class SerialSetupDialog : public QDialog {
    Q_OBJECT
public:
    explicit SerialSetupDialog(QWidget* parent = nullptr);

    void setSettings(const SerialSettings& s);
    SerialSettings settings() const;

    // Shows the dialog for the port; true (and the port set up) after OK.
    static bool configure(SerialPort& port, QWidget* parent = nullptr);

    QComboBox* cbPorta;
    QComboBox* cbVelocidade;
    QComboBox* cbBitsDados;
    QComboBox* cbBitsParada;
    QComboBox* cbParidade;
    QComboBox* cbControleFluxo;
};

} // namespace pistagem::serial
