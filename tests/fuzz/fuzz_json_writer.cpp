// Our JSON string writer: any text gives plain ASCII that parses as JSON
// and decodes to the text itself.
#include "FuzzCheck.h"
#include "integration/JsonTexto.h"

#include <QJsonArray>
#include <QJsonDocument>

using namespace pistagem::integration;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString json = jsonString(text);
    for (const QChar c : json)
        FUZZ_CHECK(c.unicode() >= 0x20 && c.unicode() < 0x7F);
    QJsonParseError err;
    const QJsonDocument doc = QJsonDocument::fromJson((QLatin1Char('[') + json + QLatin1Char(']')).toUtf8(), &err);
    FUZZ_CHECK(err.error == QJsonParseError::NoError);
    FUZZ_CHECK(doc.array().at(0).toString() == text);
    // inside an object, as the bodies carry it
    JsonObjetoTexto o;
    o.addString(text, text);
    FUZZ_CHECK(lerObjetoJson(o.text()).value(text).toString() == text);
    return 0;
}
