/*
 * Shows a report document's pages as a vertical strip of thumbnails. The inner list model has one
 * row per page and draws a page's picture only when the view asks, keeping recent pictures in a
 * cache. The public calls number pages from 1 while rows count from 0. setDocument resets the
 * model and cache and selects the first page, and a click emits pageChosen with the page number.
 */
#include "platform/ui/PageThumbnails.h"

#include "platform/report/PagePainter.h"

#include <QAbstractListModel>
#include <QCache>
#include <QPainter>
#include <QPixmap>

namespace pistagem::ui {

class PageThumbnails::Model : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    void setDocument(const report::Document* doc)
    {
        beginResetModel();
        doc_ = doc;
        cache_.clear();
        endResetModel();
    }
    const report::Document* document() const { return doc_; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() || !doc_ ? 0 : doc_->pageCount();
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!doc_ || !index.isValid() || index.row() >= doc_->pageCount())
            return QVariant();
        switch (role) {
        case Qt::DisplayRole:
            return QString::number(index.row() + 1);
        case Qt::DecorationRole:
            return pixmap(index.row());
        case Qt::ToolTipRole:
            return QStringLiteral("Página %1").arg(index.row() + 1);
        default:
            return QVariant();
        }
    }

    QImage render(int row) const
    {
        const report::Page& page = doc_->pages[row];
        // Scales the page to kWidth across. The width is clamped to at least 1 so a zero-width
        // page divides by 1, and the height is rounded with at least one pixel. A page twice as
        // tall as it is wide gives an image kWidth wide and 2·kWidth tall.
        const double k = kWidth / qMax(1.0, page.size.width());
        QImage img(kWidth, qMax(1, int(page.size.height() * k + 0.5)), QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        report::paintPage(page, p, k);
        p.setPen(Qt::gray);
        p.drawRect(img.rect().adjusted(0, 0, -1, -1));
        return img;
    }

private:
    QPixmap pixmap(int row) const
    {
        // The pixmap is copied out before insert, because QCache may delete the new entry or evict
        // others as it inserts; the copy shares its data with the cached one.
        if (QPixmap* kept = cache_.object(row))
            return *kept;
        auto* pm = new QPixmap(QPixmap::fromImage(render(row)));
        const QPixmap out = *pm;
        cache_.insert(row, pm);
        return out;
    }

    const report::Document* doc_ = nullptr;
    // pictures of the pages seen lately; the rest are drawn again when needed
    mutable QCache<int, QPixmap> cache_ { 200 };
};

PageThumbnails::PageThumbnails(QWidget* parent)
    : QListView(parent)
    , model_(new Model(this))
{
    setModel(model_);
    setViewMode(QListView::IconMode);
    setFlow(QListView::TopToBottom);
    setWrapping(false);
    setMovement(QListView::Static);
    setResizeMode(QListView::Adjust);
    setUniformItemSizes(true);
    // Icons are sized for a portrait page in the 210:297 proportion, kWidth wide.
    setIconSize(QSize(kWidth, kWidth * 297 / 210));
    setSpacing(6);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFixedWidth(kWidth + 40);
    // the page box keeps the focus (and its keys) while the list is clicked
    setFocusPolicy(Qt::NoFocus);
    connect(this, &QListView::clicked, this, [this](const QModelIndex& i) { Q_EMIT pageChosen(i.row() + 1); });
}

void PageThumbnails::setDocument(const report::Document* doc)
{
    model_->setDocument(doc);
    // Page 1 is selected only when the document has pages.
    if (pageCount() > 0)
        setCurrentPage(1);
}

int PageThumbnails::pageCount() const
{
    return model_->rowCount();
}

void PageThumbnails::setCurrentPage(int page)
{
    // A page out of range leaves the current page as it is.
    if (page < 1 || page > pageCount())
        return;
    const QModelIndex i = model_->index(page - 1);
    setCurrentIndex(i);
    scrollTo(i);
}

int PageThumbnails::currentPage() const
{
    // 0 when no page is current.
    return currentIndex().isValid() ? currentIndex().row() + 1 : 0;
}

QImage PageThumbnails::thumbnail(int page) const
{
    if (page < 1 || page > pageCount())
        return QImage();
    // The thumbnail goes through the model's DecorationRole, so it uses and fills the same cache
    // as the view.
    return model_->data(model_->index(page - 1), Qt::DecorationRole).value<QPixmap>().toImage();
}

} // namespace pistagem::ui
