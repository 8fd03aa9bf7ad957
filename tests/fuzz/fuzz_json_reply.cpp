// The service's replies: any text is read as a JSON object or refused with
// an Error, and every member reads as text without undefined behaviour.
#include "FuzzCheck.h"
#include "integration/JsonTexto.h"
#include "platform/base/Error.h"

using namespace pistagem::integration;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    QJsonObject o;
    try {
        o = lerObjetoJson(text);
    } catch (const pistagem::Error&) {
        return 0;
    }
    for (auto it = o.begin(); it != o.end(); ++it) {
        const QString t = textoMembro(o, it.key());
        if (it.value().isString())
            FUZZ_CHECK(t == it.value().toString());
        if (it.value().isNull())
            FUZZ_CHECK(t.isEmpty());
    }
    FUZZ_CHECK(textoMembro(o, QStringLiteral("\x01missing")).isEmpty() || o.contains(QStringLiteral("\x01missing")));
    return 0;
}
