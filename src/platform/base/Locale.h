#pragma once
// The module's locale and the one routine that turns a value into the text
// the module shows. The C library's locale is never used.
#include <QLocale>
#include <QString>
#include <QVariant>
#include <optional>

namespace pistagem {

class ModuleLocale {
public:
    // pt-BR by default (decimal comma, thousands dot).
    static const QLocale& get();
    static void set(const QLocale& locale);
    // The module's short date format.
    static QString shortDateFormat() { return QStringLiteral("dd/MM/yyyy"); }
};

// Dates as "dd/mm/yyyy" (with " hh:mm:ss" when the time is not midnight),
// numbers in the module's locale without grouping, null as empty text.
QString displayText(const QVariant& value);

// Parses a number typed in the module's locale; nullopt when it is not one.
std::optional<double> parseLocaleNumber(const QString& text);
// A number as a user types it: in the module's locale first ("1.234,5",
// "5,50"), then as code writes it ("5.5"); nullopt when it is neither.
std::optional<double> parseTypedNumber(const QString& text);

} // namespace pistagem
