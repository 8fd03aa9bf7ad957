#include "platform/serial/SerialPort.h"

#include "platform/serial/PortMap.h"

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <utility>

namespace pistagem::serial {
namespace {
// Unix98 pseudo-terminal slaves have the majors 136 to 143.
bool isPseudoTerminal(const QString& device)
{
    struct stat st { };
    if (::stat(device.toLocal8Bit().constData(), &st) != 0 || !S_ISCHR(st.st_mode))
        return false;
    const unsigned m = major(st.st_rdev);
    return m >= 136 && m <= 143;
}

// The settings with one of them changed.
template <class T, class V> SerialSettings with(SerialSettings s, T SerialSettings::*member, V&& value)
{
    s.*member = std::forward<V>(value);
    return s;
}
} // namespace

SerialPort::SerialPort(QObject* parent)
    : QObject(parent)
{
    connect(&port_, &QSerialPort::readyRead, this, &SerialPort::onReadyRead);
    connect(&port_, &QSerialPort::errorOccurred, this, &SerialPort::onError);
}

SerialPort::~SerialPort()
{
    if (port_.isOpen())
        port_.close();
}

QSerialPort::Parity SerialPort::toQt(Parity p)
{
    switch (p) {
    case Parity::None:
        return QSerialPort::NoParity;
    case Parity::Odd:
        return QSerialPort::OddParity;
    case Parity::Even:
        return QSerialPort::EvenParity;
    case Parity::Mark:
        return QSerialPort::MarkParity; // CMSPAR with PARODD: bit always set
    case Parity::Space:
        return QSerialPort::SpaceParity; // CMSPAR alone: bit always clear
    }
    return QSerialPort::NoParity;
}

QSerialPort::StopBits SerialPort::toQt(StopBits s)
{
    // POSIX terminals know one or two stop bits (CSTOPB), nothing between.
    // One and a half is sent as two: a UART sets 1.5 stop bits itself when
    // CSTOPB meets a 5-bit word, and with longer words a receiver that
    // expects 1.5 accepts the second stop bit as idle line. Reading (what
    // the readers do) does not depend on it at all: a receiver checks only
    // the first stop bit.
    switch (s) {
    case StopBits::One:
        return QSerialPort::OneStop;
    case StopBits::OneAndHalf:
        return QSerialPort::TwoStop;
    case StopBits::Two:
        return QSerialPort::TwoStop;
    }
    return QSerialPort::OneStop;
}

QSerialPort::FlowControl SerialPort::toQt(FlowControl f)
{
    switch (f) {
    case FlowControl::None:
        return QSerialPort::NoFlowControl;
    case FlowControl::Hardware:
        return QSerialPort::HardwareControl; // RTS/CTS
    case FlowControl::Software:
        return QSerialPort::SoftwareControl; // XON/XOFF
    }
    return QSerialPort::NoFlowControl;
}

QSerialPort::DataBits SerialPort::toQtDataBits(int bits)
{
    switch (bits) {
    case 5:
        return QSerialPort::Data5;
    case 6:
        return QSerialPort::Data6;
    case 7:
        return QSerialPort::Data7;
    default:
        return QSerialPort::Data8;
    }
}

void SerialPort::setSettings(const SerialSettings& settings)
{
    const bool rename = settings.port != settings_.port;
    settings_ = settings;
    if (port_.isOpen()) {
        if (rename) {
            close();
            open();
        } else {
            apply();
        }
    }
}

void SerialPort::setPortName(const QString& name)
{
    setSettings(with(settings_, &SerialSettings::port, name));
}

void SerialPort::setBaudRate(qint32 rate)
{
    setSettings(with(settings_, &SerialSettings::baudRate, rate));
}

void SerialPort::setDataBits(int bits)
{
    setSettings(with(settings_, &SerialSettings::dataBits, bits));
}

void SerialPort::setStopBits(StopBits bits)
{
    setSettings(with(settings_, &SerialSettings::stopBits, bits));
}

void SerialPort::setParity(Parity parity)
{
    setSettings(with(settings_, &SerialSettings::parity, parity));
}

void SerialPort::setFlowControl(FlowControl flow)
{
    setSettings(with(settings_, &SerialSettings::flowControl, flow));
}

bool SerialPort::apply()
{
    // A pseudo-terminal (a virtual serial port, such as a network bridge)
    // carries bytes, not line frames: the kernel keeps it at 8 data bits
    // without parity whatever is asked, so there those two are taken as
    // they are. Any other refusal fails the open.
    const bool framesFixed = isPseudoTerminal(device_);
    bool ok = port_.setBaudRate(settings_.baudRate);
    ok = ok && (port_.setDataBits(toQtDataBits(settings_.dataBits)) || framesFixed);
    ok = ok && (port_.setParity(toQt(settings_.parity)) || framesFixed);
    ok = ok && port_.setStopBits(toQt(settings_.stopBits));
    ok = ok && port_.setFlowControl(toQt(settings_.flowControl));
    if (!ok)
        error_ = port_.errorString();
    return ok;
}

bool SerialPort::open()
{
    if (port_.isOpen())
        return true;
    error_.clear();
    Q_EMIT beforeOpen();
    const QString device = PortMap::device(settings_.port);
    if (device.isEmpty()) {
        error_ = QStringLiteral("Porta \"%1\" desconhecida.").arg(settings_.port);
        return false;
    }
    device_ = device;
    port_.setPortName(device);
    if (!port_.open(QIODevice::ReadWrite)) {
        error_ = port_.errorString();
        return false;
    }
    if (!apply()) {
        port_.close();
        return false;
    }
    Q_EMIT afterOpen();
    Q_EMIT connectedChanged(true);
    return true;
}

void SerialPort::close()
{
    if (!port_.isOpen())
        return;
    port_.close();
    Q_EMIT afterClose();
    Q_EMIT connectedChanged(false);
}

void SerialPort::clearBuffers()
{
    if (port_.isOpen()) {
        port_.clear(QSerialPort::AllDirections);
        port_.readAll(); // what Qt already took from the device
    }
    Q_EMIT buffersCleared();
}

qint64 SerialPort::write(const QByteArray& data)
{
    if (!port_.isOpen())
        return -1;
    const qint64 n = port_.write(data);
    port_.flush();
    return n;
}

bool SerialPort::available(const QString& portName)
{
    const QString device = PortMap::device(portName);
    if (device.isEmpty())
        return false;
    QSerialPort probe;
    probe.setPortName(device);
    if (!probe.open(QIODevice::ReadWrite))
        return false;
    probe.close();
    return true;
}

bool SerialPort::storeSettings(const QString& path) const
{
    return settings_.store(path, objectName());
}

bool SerialPort::loadSettings(const QString& path)
{
    SerialSettings s = settings_;
    if (!s.load(path, objectName()))
        return false;
    setSettings(s);
    return true;
}

void SerialPort::onReadyRead()
{
    const QByteArray data = port_.readAll();
    if (!data.isEmpty())
        Q_EMIT dataReceived(data);
}

void SerialPort::onError(QSerialPort::SerialPortError error)
{
    // The device went away (a reader unplugged): the port is closed, the
    // lamp goes out.
    if (error == QSerialPort::ResourceError && port_.isOpen())
        QMetaObject::invokeMethod(this, &SerialPort::close, Qt::QueuedConnection);
}

} // namespace pistagem::serial
