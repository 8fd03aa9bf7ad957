/*
 * Converts serial settings to and from the texts of the ini file, and reads or writes one section
 * through IniFile. store writes all six keys. load walks the section's key/value pairs and matches
 * keys without regard to case. It overwrites a field only when the text parses and lies in range,
 * so defaults or earlier values survive anything else.
 */
#include "platform/serial/SerialSettings.h"

#include "platform/serial/IniFile.h"

namespace pistagem::serial {

QList<qint32> SerialSettings::standardBaudRates()
{
    return { 110, 300, 600, 1200, 2400, 4800, 9600, 14400, 19200, 38400, 57600, 115200 };
}

QString toText(StopBits v)
{
    switch (v) {
    case StopBits::One:
        return QStringLiteral("1");
    case StopBits::OneAndHalf:
        return QStringLiteral("1.5");
    case StopBits::Two:
        return QStringLiteral("2");
    }
    return {};
}

QString toText(Parity v)
{
    switch (v) {
    case Parity::None:
        return QStringLiteral("None");
    case Parity::Odd:
        return QStringLiteral("Odd");
    case Parity::Even:
        return QStringLiteral("Even");
    case Parity::Mark:
        return QStringLiteral("Mark");
    case Parity::Space:
        return QStringLiteral("Space");
    }
    return {};
}

QString toText(FlowControl v)
{
    switch (v) {
    case FlowControl::None:
        return QStringLiteral("None");
    case FlowControl::Hardware:
        return QStringLiteral("Hardware");
    case FlowControl::Software:
        return QStringLiteral("Software");
    }
    return {};
}

std::optional<StopBits> stopBitsFromText(const QString& text)
{
    // The input is trimmed before matching, so " 1.5 " gives OneAndHalf; an unknown text gives
    // nullopt, and load keeps the old value.
    for (StopBits v : { StopBits::One, StopBits::OneAndHalf, StopBits::Two })
        if (toText(v) == text.trimmed())
            return v;
    return std::nullopt;
}

std::optional<Parity> parityFromText(const QString& text)
{
    // Case is ignored here, so "even" or "EVEN" both give Parity::Even.
    for (Parity v : { Parity::None, Parity::Odd, Parity::Even, Parity::Mark, Parity::Space })
        if (toText(v).compare(text.trimmed(), Qt::CaseInsensitive) == 0)
            return v;
    return std::nullopt;
}

std::optional<FlowControl> flowControlFromText(const QString& text)
{
    for (FlowControl v : { FlowControl::None, FlowControl::Hardware, FlowControl::Software })
        if (toText(v).compare(text.trimmed(), Qt::CaseInsensitive) == 0)
            return v;
    return std::nullopt;
}

bool SerialSettings::load(const QString& path, const QString& section)
{
    IniFile::Values values;
    if (!IniFile::readSection(path, section, values))
        return false;
    for (const auto& [key, value] : values) {
        bool ok = false;
        if (key.compare(QLatin1String("Port"), Qt::CaseInsensitive) == 0) {
            // An empty Port value is skipped, so a blank entry cannot erase the port name.
            if (!value.isEmpty())
                port = value;
        } else if (key.compare(QLatin1String("BaudRate"), Qt::CaseInsensitive) == 0) {
            const qint32 v = value.toInt(&ok);
            // Non-numeric or non-positive rates are ignored, so "0" or "abc" leaves baudRate as it
            // was.
            if (ok && v > 0)
                baudRate = v;
        } else if (key.compare(QLatin1String("DataBits"), Qt::CaseInsensitive) == 0) {
            const int v = value.toInt(&ok);
            // Only 5 to 8 data bits are taken, the range that toQtDataBits maps one to one; "9"
            // keeps the old value.
            if (ok && v >= 5 && v <= 8)
                dataBits = v;
        } else if (key.compare(QLatin1String("StopBits"), Qt::CaseInsensitive) == 0) {
            if (auto v = stopBitsFromText(value))
                stopBits = *v;
        } else if (key.compare(QLatin1String("Parity"), Qt::CaseInsensitive) == 0) {
            if (auto v = parityFromText(value))
                parity = *v;
        } else if (key.compare(QLatin1String("FlowControl"), Qt::CaseInsensitive) == 0) {
            if (auto v = flowControlFromText(value))
                flowControl = *v;
        }
    }
    // Unknown keys are skipped, and true is returned even when no key matched, as long as the
    // section could be read.
    return true;
}

bool SerialSettings::store(const QString& path, const QString& section) const
{
    // Writes every key each time, with numbers in decimal and enums as their toText names, so load
    // reads back the same values.
    return IniFile::writeSection(path, section,
        { { QStringLiteral("Port"), port }, { QStringLiteral("BaudRate"), QString::number(baudRate) },
            { QStringLiteral("DataBits"), QString::number(dataBits) }, { QStringLiteral("StopBits"), toText(stopBits) },
            { QStringLiteral("Parity"), toText(parity) }, { QStringLiteral("FlowControl"), toText(flowControl) } });
}

} // namespace pistagem::serial
