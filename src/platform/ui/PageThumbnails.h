#pragma once
// Small pictures of a page model's pages in a column beside the page viewer;
// a click on one goes to that page. Pictures are drawn through the one paint
// seam when they first come into sight and kept, so that a long report costs
// only the pages looked at.
#include "platform/report/PageModel.h"

#include <QListView>

namespace pistagem::ui {

class PageThumbnails : public QListView {
    Q_OBJECT
public:
    static constexpr int kWidth = 90; // pixels of a picture's width

    explicit PageThumbnails(QWidget* parent = nullptr);

    void setDocument(const report::Document* doc);
    int pageCount() const;
    // The page shown in the viewer (1-based), marked and scrolled into sight.
    void setCurrentPage(int page);
    int currentPage() const;
    // A page's picture as the list shows it.
    QImage thumbnail(int page) const;

Q_SIGNALS:
    void pageChosen(int page);

private:
    class Model;
    Model* model_;
};

} // namespace pistagem::ui
