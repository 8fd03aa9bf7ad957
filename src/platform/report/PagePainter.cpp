#include "platform/report/PagePainter.h"

#include "platform/report/Barcode.h"
#include "platform/report/TextMetrics.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <cmath>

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
    for (const PageItem& it : page.items) {
        switch (it.kind) {
        case PageItem::Text:
            p.setFont(scaledFont(it.font, k, p));
            p.setPen(it.color);
            {
                Qt::Alignment a = it.align;
                if (!(a & Qt::AlignVertical_Mask))
                    a |= Qt::AlignTop;
                // a single line too wide for its element is cut at its rectangle
                const int flags = int(a) | Qt::TextSingleLine | (it.clip ? 0 : int(Qt::TextDontClip));
                const QRectF r = toPx(it.rect, k);
                // a small font's size is rounded to whole pixels, so a text
                // may come out wider or narrower than on paper: drawn as
                // wide as the page model measured it, it is cut where the
                // model cuts it at every zoom
                const double want = textWidthMm(it.font, it.text) * k;
                const double have = QFontMetricsF(p.font(), p.device()).horizontalAdvance(it.text);
                const double sx = have > 0 && want > 0 ? want / have : 1;
                if (std::abs(sx - 1) < 0.005) {
                    p.drawText(r, flags, it.text);
                } else {
                    p.save();
                    p.translate(r.left(), 0);
                    p.scale(sx, 1);
                    p.drawText(QRectF(0, r.top(), r.width() / sx, r.height()), flags, it.text);
                    p.restore();
                }
            }
            break;
        case PageItem::Line: {
            QPen pen(it.color);
            pen.setWidthF(qMax(1.0, it.penWidth * k));
            p.setPen(pen);
            const QRectF r = toPx(it.rect, k);
            p.drawLine(r.topLeft(), r.bottomRight());
            break;
        }
        case PageItem::Rect: {
            if (it.penWidth > 0) {
                QPen pen(it.color);
                pen.setWidthF(qMax(1.0, it.penWidth * k));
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
