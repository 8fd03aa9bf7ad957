#include "platform/report/TextMetrics.h"

#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <array>
#include <cmath>
#include <memory>

namespace pistagem::report {
namespace {
constexpr double kRefDpi = kModelDpi;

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
    // characters of numbers and dates that the font sets side by side
    // without kerning: a text made only of them is as wide as the sum of
    // their advances, with no shaping
    std::array<bool, 256> plain {};
    // widths of texts shaped before (labels, codes and captions repeat on
    // every row and page)
    QHash<QString, double> widths;

    void prepare()
    {
        if (hasAdvances)
            return;
        for (int c = 0; c < 256; ++c)
            advance[size_t(c)] = fm.horizontalAdvance(QChar(c));
        static const QString candidates = QStringLiteral("0123456789.,-/: ");
        for (const QChar a : candidates) {
            bool alone = true;
            for (const QChar b : candidates) {
                const double pair = fm.horizontalAdvance(QString(a) + b);
                if (std::abs(pair - advance[a.unicode()] - advance[b.unicode()]) > 1e-6)
                    alone = false;
            }
            plain[a.unicode()] = alone;
        }
        hasAdvances = true;
    }

    // The text's width in reference units, as the font shapes it.
    double width(const QString& text)
    {
        prepare();
        double sum = 0;
        bool simple = true;
        for (const QChar ch : text) {
            const ushort u = ch.unicode();
            if (u > 255 || !plain[u]) {
                simple = false;
                break;
            }
            sum += advance[u];
        }
        if (simple)
            return sum;
        auto it = widths.constFind(text);
        if (it != widths.constEnd())
            return *it;
        if (widths.size() >= 8192)
            widths.clear();
        const double w = fm.horizontalAdvance(text);
        widths.insert(text, w);
        return w;
    }

    // Whether the text is no wider than limit (reference units): the sum of
    // the characters' own advances (no kerning, with room for rounding) is
    // never less than the text's width, so when it fits the text fits, and
    // only the rest is measured.
    bool fits(const QString& text, double limit)
    {
        prepare();
        double sum = 0;
        for (const QChar ch : text) {
            const ushort u = ch.unicode();
            if (u > 255)
                return width(text) <= limit;
            sum += advance[u] + 1;
        }
        return sum <= limit || width(text) <= limit;
    }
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
    return info(font).width(text) / kRefDpi * 25.4;
}

bool fitsWidth(const QFont& font, const QString& text, double widthMm)
{
    return info(font).fits(text, (widthMm + 0.01) * kRefDpi / 25.4);
}

double lineHeightMm(const QFont& font)
{
    return metrics(font).height() / kRefDpi * 25.4;
}

QStringList wrapText(const QFont& font, const QString& text, double widthMm)
{
    // most texts are one line that fits: kept as they are
    if (!text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r'))
        && info(font).fits(text, (widthMm + 1e-6) * kRefDpi / 25.4))
        return { text };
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
