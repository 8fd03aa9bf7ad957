/*
 * Shows one page of a document at a time. A Sheet widget inside the scroll area paints the current
 * page through report::paintPage, as a white rectangle inset by kDeadSpace, at the scale pxPerMm
 * gives. relayout sizes the sheet from the current page's size and that scale, and it runs again
 * on every document, zoom or viewport size change. pageChanged is emitted after setDocument and
 * after every gotoPage. statusChanged is emitted only when the text really differs.
 */
#include "platform/ui/PageViewer.h"

#include "platform/report/PagePainter.h"

#include <QPainter>
#include <QScrollBar>

namespace pistagem::ui {

// The scrolled widget; its size comes only from relayout, not from a layout.
class PageViewer::Sheet : public QWidget {
public:
    explicit Sheet(PageViewer* v)
        : QWidget(v)
        , viewer_(v)
    {
        // paintEvent fills its whole rect first, so Qt need not erase behind it.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), palette().color(QPalette::Button).darker(110));
        const report::Document* d = viewer_->document();
        // With no document or a page out of range, only the grey background is drawn.
        if (!d || viewer_->absolutePageNo() < 1 || viewer_->absolutePageNo() > d->pageCount())
            return;
        const report::Page& page = d->pages[viewer_->absolutePageNo() - 1];
        const double k = viewer_->pxPerMm();
        // The paper in pixels: an A4 page of 210×297 mm at k = 3 becomes 630×891 px, drawn at (30,
        // 30).
        const QRectF paper(kDeadSpace, kDeadSpace, page.size.width() * k, page.size.height() * k);
        p.fillRect(paper, Qt::white);
        // paintPage then draws in page coordinates measured from the paper's top-left corner.
        p.translate(paper.topLeft());
        report::paintPage(page, p, k);
    }

private:
    PageViewer* viewer_;
};

PageViewer::PageViewer(QWidget* parent)
    : QScrollArea(parent)
    , sheet_(new Sheet(this))
{
    setWidget(sheet_);
    // The sheet keeps the size relayout gives it, so scroll bars appear when it is larger than the
    // viewport.
    setWidgetResizable(false);
    setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    setBackgroundRole(QPalette::Button);
}

void PageViewer::setDocument(const report::Document* doc)
{
    doc_ = doc;
    page_ = 1;
    relayout();
    setStatus(pageCount() > 0 ? QStringLiteral("Página 1 de %1").arg(pageCount()) : QString());
    Q_EMIT pageChanged();
}

void PageViewer::gotoPage(int page)
{
    if (pageCount() == 0)
        return;
    // Clamped, e.g. with 5 pages gotoPage(0) gives 1 and gotoPage(9) gives 5; priorPage on page 1
    // stays on 1.
    page = qBound(1, page, pageCount());
    const bool changed = page != page_;
    page_ = page;
    sheet_->update();
    setStatus(QStringLiteral("Página %1 de %2").arg(page_).arg(pageCount()));
    // the viewer reports its page after every request, also when it stays
    Q_EMIT pageChanged();
    Q_UNUSED(changed);
}

void PageViewer::setZoomSetting(ZoomSetting z)
{
    zoom_ = z;
    relayout();
}

void PageViewer::setZoomPercentage(int percent)
{
    zoom_ = Percentage;
    percent_ = qBound(1, percent, 1000);
    relayout();
}

double PageViewer::pxPerMm() const
{
    // Pixels per millimetre at true size, e.g. 96 dpi gives 3.78.
    const double trueSize = logicalDpiX() / 25.4;
    QSizeF page = doc_ && pageCount() > 0 ? doc_->pages[page_ - 1].size : QSizeF(210, 297);
    // Room left inside the dead space, never under 50 px: an 800 px viewport gives 740, so A4 at
    // page width is 740/210 ≈ 3.52 px/mm.
    const double w = qMax(50, viewport()->width() - 2 * kDeadSpace);
    const double h = qMax(50, viewport()->height() - 2 * kDeadSpace);
    switch (zoom_) {
    case PageWidth:
        return w / page.width();
    case WholePage:
        // Whole page takes the smaller scale so both sides fit.
        return qMin(w / page.width(), h / page.height());
    case Percentage:
        break;
    }
    return trueSize * percent_ / 100.0;
}

int PageViewer::zoomPercentage() const
{
    // The inverse of the true-size scale: 3.52 / 3.78 reports 93%.
    return qRound(pxPerMm() / (logicalDpiX() / 25.4) * 100);
}

void PageViewer::setStatus(const QString& text)
{
    if (text == status_)
        return;
    status_ = text;
    Q_EMIT statusChanged();
}

void PageViewer::resizeEvent(QResizeEvent* e)
{
    QScrollArea::resizeEvent(e);
    // Page width and whole page depend on the viewport, so the sheet is sized again.
    relayout();
}

void PageViewer::relayout()
{
    QSizeF page = doc_ && pageCount() > 0 ? doc_->pages[page_ - 1].size : QSizeF(210, 297);
    const double k = pxPerMm();
    // Page in pixels plus dead space on both sides, truncated to whole pixels.
    sheet_->resize(int(page.width() * k) + 2 * kDeadSpace, int(page.height() * k) + 2 * kDeadSpace);
    sheet_->update();
}

} // namespace pistagem::ui
