#pragma once
// A serial reader port on QSerialPort: its settings, open and close, the
// "connected" state for the lamp, and the bytes it receives (on the thread
// that owns it, the user-interface thread).
//
// The port's objectName names its section in the settings file.
#include "platform/serial/SerialSettings.h"

#include <QObject>
#include <QSerialPort>

namespace pistagem::serial {

class SerialPort : public QObject {
    Q_OBJECT
public:
    explicit SerialPort(QObject* parent = nullptr);
    ~SerialPort() override;

    const SerialSettings& settings() const { return settings_; }
    // New settings; applied at once when the port is open.
    void setSettings(const SerialSettings& settings);
    QString portName() const { return settings_.port; }
    void setPortName(const QString& name);
    void setBaudRate(qint32 rate);
    void setDataBits(int bits);
    void setStopBits(StopBits bits);
    void setParity(Parity parity);
    void setFlowControl(FlowControl flow);

    // Opens the device that PortMap gives for the port name and applies the
    // settings. False (with errorString()) when it cannot be opened, is held
    // by another program or reader, or refuses a setting.
    bool open();
    void close();
    bool isOpen() const { return port_.isOpen(); }
    bool connected() const { return isOpen(); }
    QString errorString() const { return error_; }
    // Empties the input and output buffers (the device's and ours).
    void clearBuffers();
    qint64 write(const QByteArray& data);

    // The settings file: section objectName().
    bool storeSettings(const QString& path) const;
    bool loadSettings(const QString& path);

    // True when the port's device exists and can be opened now: one held
    // open by another program or another port of this process is not.
    static bool available(const QString& portName);

    // How each setting reaches QSerialPort (tests read them back).
    static QSerialPort::Parity toQt(Parity p);
    static QSerialPort::StopBits toQt(StopBits s);
    static QSerialPort::FlowControl toQt(FlowControl f);
    static QSerialPort::DataBits toQtDataBits(int bits);
    const QSerialPort& device() const { return port_; }

Q_SIGNALS:
    void beforeOpen();
    void afterOpen();
    void afterClose();
    // The lamp: true after the port opened, false after it closed or the
    // device went away.
    void connectedChanged(bool connected);
    void dataReceived(const QByteArray& data);
    void buffersCleared();

private:
    bool apply();
    void onReadyRead();
    void onError(QSerialPort::SerialPortError error);

    SerialSettings settings_;
    QSerialPort port_;
    QString error_;
    QString device_;
};

} // namespace pistagem::serial
