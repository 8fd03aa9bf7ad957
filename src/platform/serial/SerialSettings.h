#pragma once
// The basic settings of a serial reader, their texts in the settings file,
// and how they are stored: one ini section per reader, named after the
// reader (its objectName), with the keys
//     Port, BaudRate, DataBits, StopBits, Parity, FlowControl
// and the value texts "COM1", "9600", "8", "1" | "1.5" | "2",
// "None" | "Odd" | "Even" | "Mark" | "Space", "None" | "Hardware" | "Software".
#include <QString>
#include <QStringList>
#include <optional>

namespace pistagem::serial {

enum class StopBits { One, OneAndHalf, Two };
enum class Parity { None, Odd, Even, Mark, Space };
enum class FlowControl { None, Hardware, Software };

struct SerialSettings {
    // A reader that was never set up: COM1, 9600 baud, 8 data bits, no
    // parity, one stop bit, no flow control.
    QString port = QStringLiteral("COM1");
    qint32 baudRate = 9600;
    int dataBits = 8;
    StopBits stopBits = StopBits::One;
    Parity parity = Parity::None;
    FlowControl flowControl = FlowControl::None;

    bool operator==(const SerialSettings&) const = default;

    // The rates the set-up dialog offers.
    static QList<qint32> standardBaudRates();

    // Stored as the section `section` of the ini file at `path`; keys that
    // are missing or unreadable keep the value they had. False when the file
    // or the section does not exist (nothing changes then).
    bool load(const QString& path, const QString& section);
    bool store(const QString& path, const QString& section) const;
};

QString toText(StopBits v);
QString toText(Parity v);
QString toText(FlowControl v);
std::optional<StopBits> stopBitsFromText(const QString& text);
std::optional<Parity> parityFromText(const QString& text);
std::optional<FlowControl> flowControlFromText(const QString& text);

} // namespace pistagem::serial
