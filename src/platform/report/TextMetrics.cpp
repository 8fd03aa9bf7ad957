#include "platform/report/TextMetrics.h"

#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <memory>

namespace pistagem::report {
namespace {
constexpr double kRefDpi = 1200;

QImage& referenceDevice()
{
    static QImage img = [] {
        QImage i(1, 1, QImage::Format_Mono);
        i.setDotsPerMeterX(int(kRefDpi / 0.0254 + 0.5));
        i.setDotsPerMeterY(int(kRefDpi / 0.0254 + 0.5));
        return i;
    }();
    return img;
}

const QFontMetricsF& metrics(const QFont& font)
{
    static QHash<QString, std::shared_ptr<QFontMetricsF>> cache;
    const QString key = font.key();
    auto it = cache.find(key);
    if (it == cache.end())
        it = cache.insert(key, std::make_shared<QFontMetricsF>(font, &referenceDevice()));
    return **it;
}
} // namespace

double textWidthMm(const QFont& font, const QString& text)
{
    return metrics(font).horizontalAdvance(text) / kRefDpi * 25.4;
}

double lineHeightMm(const QFont& font)
{
    return metrics(font).height() / kRefDpi * 25.4;
}

QStringList wrapText(const QFont& font, const QString& text, double widthMm)
{
    QStringList out;
    QString norm = text;
    norm.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    norm.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    for (const QString& para : norm.split(QLatin1Char('\n'))) {
        const QStringList words = para.split(QLatin1Char(' '));
        QString line;
        for (const QString& w : words) {
            const QString candidate = line.isEmpty() ? w : line + QLatin1Char(' ') + w;
            if (line.isEmpty() || textWidthMm(font, candidate) <= widthMm + 1e-6) {
                line = candidate;
            } else {
                out << line;
                line = w;
            }
            // a word wider than the line is cut where it overflows
            while (textWidthMm(font, line) > widthMm + 1e-6 && line.size() > 1) {
                int n = line.size() - 1;
                while (n > 1 && textWidthMm(font, line.left(n)) > widthMm + 1e-6)
                    --n;
                out << line.left(n);
                line = line.mid(n);
            }
        }
        out << line;
    }
    return out;
}

} // namespace pistagem::report
