/*
 * Turns text into Code 39 bar positions. encode reads zint's single row of modules as runs of one
 * colour and widens the wide runs by the requested ratio. code39Bars keeps those results in a
 * mutex-guarded cache, so each repeated code is encoded only once. Failed encodings are cached as
 * well, together with their error text.
 */
#include "platform/report/Barcode.h"

#include <QHash>
#include <QMutex>
#include <zint.h>

namespace pistagem::report {
namespace {

Bars encode(const QString& text, double ratio)
{
    Bars out;
    zint_symbol* sym = ZBarcode_Create();
    sym->symbology = BARCODE_CODE39;
    sym->show_hrt = 0;
    const QByteArray data = text.toUpper().toLatin1();
    const int rc = ZBarcode_Encode(sym, reinterpret_cast<const unsigned char*>(data.constData()), data.size());
    if (rc >= ZINT_ERROR || data.isEmpty()) {
        out.error = data.isEmpty() ? QStringLiteral("empty barcode") : QString::fromLatin1(sym->errtxt);
        ZBarcode_Delete(sym);
        return out;
    }
    // Module col of the first row is bit col%8 of byte col/8.
    auto isSet = [&](int col) { return (sym->encoded_data[0][col >> 3] >> (col & 7)) & 1; };
    double x = 0;
    for (int col = 0; col < sym->width;) {
        const bool dark = isSet(col);
        int run = 1;
        while (col + run < sym->width && bool(isSet(col + run)) == dark)
            ++run;
        // A single module stays one unit wide, and a run of two becomes ratio units, so with ratio
        // 3 a wide bar is 3 units.
        const double w = run >= 2 ? ratio * (run / 2.0) : 1.0;
        if (dark)
            out.bars.append({ x, w });
        x += w;
        col += run;
    }
    out.width = x;
    ZBarcode_Delete(sym);
    return out;
}

} // namespace

Bars code39Bars(const QString& text, double ratio)
{
    // a sheet draws the same few codes on every page
    static QMutex mutex;
    static QHash<QString, Bars> cache;
    const QString key = text + QLatin1Char('\x1f') + QString::number(ratio);
    QMutexLocker lock(&mutex);
    auto it = cache.constFind(key);
    if (it != cache.constEnd())
        return *it;
    Bars b = encode(text, ratio);
    // Clearing the whole cache once it passes 4096 entries bounds its memory; the dropped codes
    // are simply encoded again.
    if (cache.size() > 4096)
        cache.clear();
    cache.insert(key, b);
    return b;
}

} // namespace pistagem::report
