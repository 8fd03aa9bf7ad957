// The command code format both ways: a text that reads as a code prints as
// a text that reads back as the same code; a code that prints reads back.
#include "FuzzCheck.h"
#include "platform/base/Error.h"
#include "stations/comandos/CommandCode.h"

#include <cstring>

using namespace pistagem::stations;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    if (const auto code = parseCommandCode(text)) {
        const QString printed = formatCommandCode(*code); // must not refuse what it read
        FUZZ_CHECK(parseCommandCode(printed) == code);
    }
    if (size >= 9) {
        // any numbered code, any number: printed, or refused with an Error
        const CommandKind kind = static_cast<CommandKind>(data[0] % 10);
        qint64 number;
        std::memcpy(&number, data + 1, sizeof number);
        if (kind == CommandKind::Confirm)
            number = 0; // the confirmation carries no number
        const CommandCode code { kind, number, {} };
        if (kind == CommandKind::Reason)
            return 0;
        try {
            const QString printed = formatCommandCode(code);
            FUZZ_CHECK(number >= 0);
            FUZZ_CHECK(parseCommandCode(printed) == code);
        } catch (const pistagem::Error&) {
        }
    }
    return 0;
}
