#include "platform/report/PagePainter.h"

#include "platform/report/Barcode.h"
#include "platform/report/TextMetrics.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <cmath>
#include <optional>
#include <vector>

namespace pistagem::report {
namespace {

QFont scaledFont(const QFont& f, double pxPerMm, const QPainter& p)
{
    // point sizes are true sizes on paper; the device's dpi turns points
    // into pixels, so scale by the zoom relative to true size
    const double deviceDpi = p.device() ? p.device()->logicalDpiY() : 96;
    const double trueScale = pxPerMm / (deviceDpi / 25.4);
    QFont out = f;
    out.setPointSizeF(qMax(0.5, f.pointSizeF() * trueScale));
    return out;
}

QRectF toPx(const QRectF& r, double k)
{
    return QRectF(r.left() * k, r.top() * k, r.width() * k, r.height() * k);
}

void paintBarcode(const PageItem& it, QPainter& p, double k)
{
    const Bars bars = code39Bars(it.text, it.ratio);
    if (!bars.ok()) {
        // a text Code 39 cannot carry: its text alone, where the bars would be
        if (it.showText) {
            p.setFont(scaledFont(it.font, k, p));
            p.setPen(it.color);
            p.drawText(
                toPx(it.rect, k), int(it.align | Qt::AlignBottom) | Qt::TextSingleLine | Qt::TextDontClip, it.text);
        }
        return;
    }
    const double symbolW = bars.width * it.module;
    double left = it.rect.left();
    if (it.align & Qt::AlignRight)
        left = it.rect.right() - symbolW;
    else if (it.align & Qt::AlignHCenter)
        left = it.rect.center().x() - symbolW / 2;
    double barsH = it.rect.height();
    const double textH = it.showText ? it.font->pointSizeF() * 25.4 / 72 * 1.15 : 0;
    barsH = qMax(1.0, barsH - textH);
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(it.color);
    for (const Bars::Bar& b : bars.bars)
        p.drawRect(QRectF((left + b.start * it.module) * k, it.rect.top() * k, b.width * it.module * k, barsH * k));
    p.restore();
    if (it.showText) {
        p.setFont(scaledFont(it.font, k, p));
        p.setPen(it.color);
        const QRectF textRect(left * k, (it.rect.top() + barsH) * k, symbolW * k, textH * k);
        p.drawText(textRect, Qt::AlignHCenter | Qt::AlignTop | Qt::TextDontClip, it.text);
    }
}

// The fonts of one page as the device draws them, each made once: the
// font at the device's scale and, where the device's text widths differ
// from the page model's, the device's metrics to match them with.
class DeviceFonts {
public:
    struct Font {
        ItemFont item;
        QFont scaled;
        std::optional<QFontMetricsF> metrics; // none: the device measures as the model does
    };

    DeviceFonts(const QPainter& p, double k)
        : painter_(p)
        , k_(k)
    {
        // a device of the model's resolution at true size draws every text
        // as wide as the model measured it (a PDF): nothing to match there
        const QPaintDevice* d = p.device();
        sameAsModel_ = d && d->logicalDpiX() == kModelDpi && d->logicalDpiY() == kModelDpi
            && std::abs(k - kModelDpi / 25.4) < 1e-9;
    }

    const Font& of(const ItemFont& f)
    {
        if (last_ < fonts_.size() && fonts_[last_].item == f)
            return fonts_[last_];
        for (last_ = 0; last_ < fonts_.size(); ++last_)
            if (fonts_[last_].item == f)
                return fonts_[last_];
        Font font { f, scaledFont(f, k_, painter_), std::nullopt };
        if (!sameAsModel_)
            font.metrics.emplace(font.scaled, painter_.device());
        fonts_.push_back(std::move(font));
        return fonts_.back();
    }

private:
    const QPainter& painter_;
    double k_;
    bool sameAsModel_ = false;
    // a page holds a few fonts: a list, the last one found tried first
    std::vector<Font> fonts_;
    size_t last_ = 0;
};

} // namespace

double pxPerMmOf(const QPainter& painter)
{
    const QPaintDevice* d = painter.device();
    return (d ? d->logicalDpiX() : 96) / 25.4;
}

void paintPage(const Page& page, QPainter& p, double k)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    DeviceFonts fonts(p, k);
    std::optional<ItemFont> current; // the painter's font
    // the thinnest line: a pixel, and no thinner than 1/600 in, so that a
    // hairline stays visible on a fine device
    const double thinnest = qMax(1.0, k * 25.4 / 600);
    for (const PageItem& it : page.items) {
        switch (it.kind) {
        case PageItem::Text: {
            const DeviceFonts::Font& font = fonts.of(it.font);
            if (!(current == it.font)) {
                p.setFont(font.scaled);
                current = it.font;
            }
            p.setPen(it.color);
            Qt::Alignment a = it.align;
            if (!(a & Qt::AlignVertical_Mask))
                a |= Qt::AlignTop;
            // a single line too wide for its element is cut at its rectangle
            const int flags = int(a) | Qt::TextSingleLine | (it.clip ? 0 : int(Qt::TextDontClip));
            const QRectF r = toPx(it.rect, k);
            // a small font's size is rounded to whole pixels, so a text may
            // come out wider or narrower than on paper: drawn as wide as the
            // page model measured it, it is cut where the model cuts it at
            // every zoom
            double sx = 1;
            if (font.metrics) {
                const double want = textWidthMm(it.font, it.text) * k;
                const double have = font.metrics->horizontalAdvance(it.text);
                if (have > 0 && want > 0)
                    sx = want / have;
            }
            if (std::abs(sx - 1) < 0.005) {
                p.drawText(r, flags, it.text);
            } else {
                p.save();
                p.translate(r.left(), 0);
                p.scale(sx, 1);
                p.drawText(QRectF(0, r.top(), r.width() / sx, r.height()), flags, it.text);
                p.restore();
            }
            break;
        }
        case PageItem::Line: {
            QPen pen(it.color);
            pen.setWidthF(qMax(thinnest, it.penWidth * k));
            p.setPen(pen);
            const QRectF r = toPx(it.rect, k);
            p.drawLine(r.topLeft(), r.bottomRight());
            break;
        }
        case PageItem::Rect: {
            if (it.penWidth > 0) {
                QPen pen(it.color);
                pen.setWidthF(qMax(thinnest, it.penWidth * k));
                p.setPen(pen);
            } else {
                p.setPen(Qt::NoPen);
            }
            p.setBrush(it.fill.isValid() ? QBrush(it.fill) : QBrush(Qt::NoBrush));
            p.drawRect(toPx(it.rect, k));
            break;
        }
        case PageItem::Image:
            if (it.image && !it.image->isNull())
                p.drawImage(toPx(it.rect, k), *it.image);
            break;
        case PageItem::Barcode:
            paintBarcode(it, p, k);
            current.reset(); // its text may have set another font
            break;
        case PageItem::Check: {
            const QRectF r = toPx(it.rect, k);
            QPen pen(it.color);
            pen.setWidthF(qMax(1.0, 0.2 * k));
            p.setPen(pen);
            p.setBrush(Qt::NoBrush);
            p.drawRect(r);
            if (it.checked) {
                p.drawLine(QPointF(r.left() + r.width() * 0.2, r.top() + r.height() * 0.55),
                    QPointF(r.left() + r.width() * 0.42, r.bottom() - r.height() * 0.2));
                p.drawLine(QPointF(r.left() + r.width() * 0.42, r.bottom() - r.height() * 0.2),
                    QPointF(r.right() - r.width() * 0.18, r.top() + r.height() * 0.2));
            }
            break;
        }
        }
    }
    p.restore();
}

} // namespace pistagem::report
