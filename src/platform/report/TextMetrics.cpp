#include "platform/report/TextMetrics.h"

#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <array>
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

struct FontInfo {
    explicit FontInfo(const QFont& font)
        : fm(font, &referenceDevice())
    {
    }
    QFontMetricsF fm;
    // advances of the Latin-1 characters, for the quick test of a fit
    std::array<double, 256> advance {};
    bool hasAdvances = false;
};

FontInfo& info(const QFont& font)
{
    // texts come by the hundred thousand in a few fonts: the last one is
    // compared first (cheap for copies of one font), then looked up by key
    static QFont lastFont;
    static FontInfo* last = nullptr;
    if (last && font == lastFont)
        return *last;
    static QHash<QString, std::shared_ptr<FontInfo>> cache;
    const QString key = font.key();
    auto it = cache.find(key);
    if (it == cache.end())
        it = cache.insert(key, std::make_shared<FontInfo>(font));
    lastFont = font;
    last = it->get();
    return **it;
}

const QFontMetricsF& metrics(const QFont& font)
{
    return info(font).fm;
}
} // namespace

double textWidthMm(const QFont& font, const QString& text)
{
    return metrics(font).horizontalAdvance(text) / kRefDpi * 25.4;
}

bool fitsWidth(const QFont& font, const QString& text, double widthMm)
{
    // the sum of the characters' own advances (no kerning, with room for
    // rounding) is never less than the text's width: when it fits, the text
    // fits, and only the rest is measured
    FontInfo& f = info(font);
    if (!f.hasAdvances) {
        for (int c = 0; c < 256; ++c)
            f.advance[size_t(c)] = f.fm.horizontalAdvance(QChar(c));
        f.hasAdvances = true;
    }
    const double limit = widthMm * kRefDpi / 25.4;
    double sum = 0;
    bool latin1 = true;
    for (const QChar ch : text) {
        const ushort u = ch.unicode();
        if (u > 255) {
            latin1 = false;
            break;
        }
        sum += f.advance[u] + 1;
    }
    if (latin1 && sum <= limit)
        return true;
    return f.fm.horizontalAdvance(text) <= limit + kRefDpi / 25.4 * 0.01;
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
