// The settings text the host hands over: any text splits into lines, and a
// name read back gives the value of the first line that carries it.
#include "FuzzCheck.h"
#include "shell/SettingsText.h"

using pistagem::shell::SettingsText;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const SettingsText s(text);
    for (const QString& line : s.lines()) {
        FUZZ_CHECK(!line.contains(QLatin1Char('\n')) && !line.contains(QLatin1Char('\r')));
        const int eq = line.indexOf(QLatin1Char('='));
        if (eq < 0)
            continue;
        const QString name = line.left(eq);
        FUZZ_CHECK(s.contains(name));
        const QString v = s.value(name);
        FUZZ_CHECK(text.contains(v));
    }
    return 0;
}
