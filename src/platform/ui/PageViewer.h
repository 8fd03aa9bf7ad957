#pragma once
// Shows one page of a page model at a time, scrolled, at a zoom setting
// (page width, whole page or a percentage), with dead space around the page.
#include "platform/report/PageModel.h"

#include <QScrollArea>

namespace pistagem::ui {

class PageViewer : public QScrollArea {
    Q_OBJECT
public:
    enum ZoomSetting { PageWidth, WholePage, Percentage };
    static constexpr int kDeadSpace = 30;

    explicit PageViewer(QWidget* parent = nullptr);

    void setDocument(const report::Document* doc);
    const report::Document* document() const { return doc_; }
    int pageCount() const { return doc_ ? doc_->pageCount() : 0; }
    int absolutePageNo() const { return page_; }

    void firstPage() { gotoPage(1); }
    void priorPage() { gotoPage(page_ - 1); }
    void nextPage() { gotoPage(page_ + 1); }
    void lastPage() { gotoPage(pageCount()); }
    void gotoPage(int page);

    void setZoomSetting(ZoomSetting z);
    void setZoomPercentage(int percent);
    ZoomSetting zoomSetting() const { return zoom_; }
    // The scale in use, as a percentage of the page's true size.
    int zoomPercentage() const;
    double pxPerMm() const;

    QString status() const { return status_; }
    void setStatus(const QString& text);

Q_SIGNALS:
    void pageChanged();
    void statusChanged();

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    class Sheet;
    void relayout();

    const report::Document* doc_ = nullptr;
    int page_ = 1;
    ZoomSetting zoom_ = PageWidth;
    int percent_ = 100;
    QString status_;
    Sheet* sheet_;
};

} // namespace pistagem::ui
