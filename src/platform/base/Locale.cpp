/*
 * Holds the module's one mutable QLocale and uses it to turn variants into display text and typed
 * text into doubles. A locale passed to set() applies to every later display and parse.
 */
#include "platform/base/Locale.h"

#include <QDateTime>

namespace pistagem {
namespace {
QLocale& storage()
{
    // A function-local static, built on first use and then shared, so set() changes the one object
    // every caller reads.
    static QLocale locale(QLocale::Portuguese, QLocale::Brazil);
    return locale;
}
} // namespace

const QLocale& ModuleLocale::get()
{
    return storage();
}
void ModuleLocale::set(const QLocale& locale)
{
    storage() = locale;
}

QString displayText(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return QString();
    switch (value.metaType().id()) {
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        // A value at exactly 00:00 is shown as a date only, so a date column read as a QDateTime
        // shows no time.
        if (dt.time() == QTime(0, 0))
            return dt.date().toString(ModuleLocale::shortDateFormat());
        return dt.toString(ModuleLocale::shortDateFormat() + QStringLiteral(" hh:mm:ss"));
    }
    case QMetaType::QDate:
        return value.toDate().toString(ModuleLocale::shortDateFormat());
    case QMetaType::SChar:
    case QMetaType::Char:
    case QMetaType::UChar:
        // 8-bit integers (numeric(2) columns) are numbers, not characters
        return QString::number(value.toInt());
    case QMetaType::Double:
    case QMetaType::Float: {
        QLocale l = ModuleLocale::get();
        l.setNumberOptions(QLocale::OmitGroupSeparator);
        // The 'g' format with 15 significant digits drops trailing zeros, so 1234.50 shows as
        // "1234,5" with no grouping dot.
        return l.toString(value.toDouble(), 'g', 15);
    }
    default:
        return value.toString();
    }
}

std::optional<double> parseLocaleNumber(const QString& text)
{
    bool ok = false;
    const double d = ModuleLocale::get().toDouble(text, &ok);
    if (!ok)
        return std::nullopt;
    return d;
}

std::optional<double> parseTypedNumber(const QString& text)
{
    if (const auto d = parseLocaleNumber(text))
        return d;
    bool ok = false;
    const double d = text.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return d;
}

} // namespace pistagem
