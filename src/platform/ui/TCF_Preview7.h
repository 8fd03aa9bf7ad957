#pragma once
// The module's one preview window: the report's pages with the module's
// tool bar (close, print, first/previous/next/last page around the page
// box, zoom list), page thumbnails beside the page, a status line and
// keyboard navigation in the page box.
// Created for one report, run modally by Execute, released by the caller.
// The report is generated once, when the page box first takes the focus;
// paging, zooming and printing only paint the pages already made.
#include "platform/report/Engine.h"
#include "platform/report/PageModel.h"
#include "platform/report/Report.h"

#include <QDialog>
#include <functional>
#include <optional>

class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QMenu;
class QToolButton;

namespace pistagem::ui {

class PageThumbnails;
class PageViewer;
class TNumEdit;

class TCF_Preview7 : public QDialog {
    Q_OBJECT
public:
    explicit TCF_Preview7(QWidget* owner = nullptr);

    // Shows the report modally; returns when the window closes. Neither
    // prints nor frees the report.
    void Execute(report::Report& report, const report::GenerateOptions& options = {});

    // Zoom list items, in their order.
    static QStringList zoomItems();

    QFrame* ToolBar1;
    QToolButton* B_Sair;
    QToolButton* B_Imprime;
    QFrame* Panel4;
    QFrame* Panel2;
    QToolButton* SpeedButton3;
    QToolButton* SpeedButton4;
    TNumEdit* NumEdit1;
    QToolButton* SpeedButton5;
    QToolButton* SpeedButton6;
    QFrame* Panel3;
    QComboBox* cbZoom;
    PageThumbnails* ppThumbnails; // beside the viewer when the report asks for them (the default)
    PageViewer* ppViewer1;
    QFrame* Panel1;
    QLabel* L_Status;
    QMenu* PopupMenu1;
    QAction* Imprime1;
    QAction* Irparapgina1;
    QAction* Zoom1;
    QAction* Sair1;

    // The report has been produced for this showing.
    bool Executed = false;

    const report::Document& document() const { return doc_; }

    void FormShow();
    void NumEdit1Enter();
    void NumEdit1Exit();
    // Returns true when the key was handled here.
    bool NumEdit1KeyDown(int key, Qt::KeyboardModifiers shift);
    void ppViewer1PageChange();
    void ppViewer1StatusChange();
    void ComboZoomChange();
    void B_ImprimeClick();
    void B_SairClick();
    void SpeedButton1Click() { B_ImprimeClick(); }
    void SpeedButton2Click() { B_SairClick(); }

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    report::Report* report_ = nullptr;
    report::GenerateOptions options_;
    report::Document doc_;
};

} // namespace pistagem::ui
