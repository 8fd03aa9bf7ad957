#pragma once
// The two serial readers of a capture station: the barcode reader
// (`ComPort`, `ComDataPacket`, lamp `ComLed1`) and the RFID reader
// (`ComPortRFID`, `ComDataPacketRFID`, lamp `ComLed2`), opened from the
// workstation's peripheral settings, set up by hand from the tool bar and
// closed (their settings stored) when the station closes.
//
// Packets reach the station's handlers on the user-interface thread, after
// any blocking service call in progress (http::BusyGuard), and a handler's
// error is shown in an error box, never thrown into the event loop.
#include "common/TParametrizacaoPeriferico.h"

#include <QObject>
#include <functional>

class QWidget;

namespace pistagem::db {
class Connection;
}
namespace pistagem::serial {
class DataPacket;
class SerialLamp;
class SerialPort;
} // namespace pistagem::serial

namespace pistagem::stations::kit {

class LeitoresEstacao : public QObject {
    Q_OBJECT
public:
    // The lamps go on the tool bar; the ports and packets belong to the
    // screen (objectNames as above).
    LeitoresEstacao(QWidget* tela, QWidget* barraFerramentas);
    ~LeitoresEstacao() override;

    using Tratador = std::function<void(const QString&)>;
    void aoLer(Tratador codigoBarras, Tratador rfid);

    // Reads the workstation's settings (errors leave empty settings) and,
    // unless the terminal has no serial port, opens the barcode reader when
    // its type is "S" and the RFID reader when its type is "S" and it is
    // active.
    void abre(int empresa, db::Connection& conexao);
    // Closes the ports the settings opened (storing their settings).
    void fecha();
    // "Leitor CodBar" / "Leitor RFID": closes the port, shows the set-up
    // dialog, stores the settings in the workstation's PORT.INI and opens it
    // again; a failure is shown by the lamp.
    void configura(serial::SerialPort* porta);

    // The RFID reader is active at this workstation.
    bool rfidAtivo() const { return parametros_.AtivaLeitor2 == 1; }
    const common::TParametrizacaoPeriferico& parametros() const { return parametros_; }

    // A station whose barcode reader always ends its packets so (CR LF):
    // the end replaces the workstation's setting before the port opens.
    QString fimPacote;

    serial::SerialPort* ComPort;
    serial::DataPacket* ComDataPacket;
    serial::SerialPort* ComPortRFID;
    serial::DataPacket* ComDataPacketRFID;
    serial::SerialLamp* ComLed1;
    serial::SerialLamp* ComLed2;

private:
    QWidget* tela_;
    common::TParametrizacaoPeriferico parametros_;
    bool fechadas_ = true;
};

} // namespace pistagem::stations::kit
