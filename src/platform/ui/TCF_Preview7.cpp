/*
 * A preview dialog with a toolbar (exit, print, page navigation, zoom), a thumbnail column, a page
 * viewer, a status line and a popup menu whose shortcuts work on the whole dialog. Execute keeps
 * the report and options and runs the dialog through Prompter. Pages are generated once per show:
 * FormShow clears Executed, and the first focus on the page number box then generates them. The
 * viewer's page changes flow back into the number box and the thumbnails. Keys pressed in the
 * number box scroll the viewer or change its page.
 */
#include "platform/ui/TCF_Preview7.h"

#include "platform/ui/ExceptionDisplay.h"
#include "platform/ui/PageThumbnails.h"
#include "platform/ui/PageViewer.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/ReportPrinter.h"
#include "platform/ui/StandardIcon.h"
#include "platform/ui/TNumEdit.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace pistagem::ui {
namespace {

// NoFocus so that clicking a button leaves the focus, and so the keys, with the page number box.
QToolButton* bigButton(
    QWidget* parent, const char* name, const QString& caption, const QString& hint, QStyle::StandardPixmap glyph)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setText(caption);
    b->setToolTip(hint);
    b->setIcon(standardIcon(glyph));
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->setFixedSize(65, 50);
    b->setStyleSheet(QStringLiteral("color: navy; font-weight: bold;"));
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

QToolButton* navButton(QWidget* parent, const char* name, const QString& hint, QStyle::StandardPixmap glyph)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setToolTip(hint);
    b->setIcon(standardIcon(glyph));
    b->setAutoRaise(true);
    b->setFixedSize(25, 25);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// row is set to the horizontal row under the caption, where the caller adds its widgets.
QFrame* sunkenBox(QWidget* parent, const char* name, const QString& caption, QHBoxLayout*& row)
{
    auto* f = new QFrame(parent);
    f->setObjectName(QLatin1String(name));
    f->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    auto* v = new QVBoxLayout(f);
    v->setContentsMargins(4, 2, 4, 2);
    v->setSpacing(1);
    auto* l = new QLabel(caption, f);
    v->addWidget(l);
    row = new QHBoxLayout;
    row->setSpacing(2);
    v->addLayout(row);
    return f;
}

} // namespace

// ComboZoomChange matches these texts and reads percentages by removing "%", so both must change
// together.
QStringList TCF_Preview7::zoomItems()
{
    return { QStringLiteral("Largura da Página"), QStringLiteral("Página Inteira"), QStringLiteral("Tamanho Normal"),
        QStringLiteral("10%"), QStringLiteral("25%"), QStringLiteral("50%"), QStringLiteral("75%"),
        QStringLiteral("100%"), QStringLiteral("150%") };
}

TCF_Preview7::TCF_Preview7(QWidget* owner)
    : QDialog(owner)
{
    // The name recorded as Prompt::dialog when the dialog runs through Prompter.
    setObjectName(QStringLiteral("CF_Preview7"));
    setWindowTitle(QStringLiteral("Visualização"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    // Where no window manager maximises it (a bare X server), the window
    // still opens nearly as large as the screen, centred.
    if (QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // 90% of the free area, e.g. 1920×1040 becomes 1728×936, centred.
        const QSize size = area.size() * 0.9;
        setGeometry(QRect(area.center() - QPoint(size.width() / 2, size.height() / 2), size));
    }
    setWindowState(Qt::WindowMaximized);
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPointSize(8);
    setFont(f);

    auto* main = new QVBoxLayout(this);
    main->setContentsMargins(0, 0, 0, 0);
    main->setSpacing(0);

    ToolBar1 = new QFrame(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setFixedHeight(55);
    ToolBar1->setFrameStyle(QFrame::StyledPanel | QFrame::Plain);
    auto* bar = new QHBoxLayout(ToolBar1);
    bar->setContentsMargins(2, 2, 2, 2);
    B_Sair = bigButton(
        ToolBar1, "B_Sair", QStringLiteral("&Sair"), QStringLiteral("Fechar a janela"), QStyle::SP_DialogCloseButton);
    B_Imprime = bigButton(ToolBar1, "B_Imprime", QStringLiteral("&Imprime"), QStringLiteral("Imprimir o relatório"),
        QStyle::SP_DialogSaveButton);
    bar->addWidget(B_Sair);
    bar->addWidget(B_Imprime);
    auto* divider = new QFrame(ToolBar1);
    divider->setFrameStyle(QFrame::VLine | QFrame::Sunken);
    bar->addWidget(divider);

    Panel4 = new QFrame(ToolBar1);
    Panel4->setObjectName(QStringLiteral("Panel4"));
    auto* p4 = new QHBoxLayout(Panel4);
    p4->setContentsMargins(0, 0, 0, 0);
    QHBoxLayout* nav = nullptr;
    Panel2 = sunkenBox(Panel4, "Panel2", QStringLiteral("Paginação"), nav);
    SpeedButton3 = navButton(Panel2, "SpeedButton3", QStringLiteral("Primeira página"), QStyle::SP_MediaSkipBackward);
    SpeedButton4 = navButton(Panel2, "SpeedButton4", QStringLiteral("Página anterior"), QStyle::SP_MediaSeekBackward);
    // Whole numbers only, for page numbers.
    NumEdit1 = new TNumEdit(Panel2);
    NumEdit1->setObjectName(QStringLiteral("NumEdit1"));
    NumEdit1->setDecimals(0);
    NumEdit1->setAlignment(Qt::AlignCenter);
    QFont nf = NumEdit1->font();
    nf.setBold(true);
    nf.setPointSize(10);
    NumEdit1->setFont(nf);
    NumEdit1->setToolTip(QStringLiteral("Ir para a página ..."));
    NumEdit1->setFixedWidth(60);
    NumEdit1->setValue(1);
    SpeedButton5 = navButton(Panel2, "SpeedButton5", QStringLiteral("Próxima página"), QStyle::SP_MediaSeekForward);
    SpeedButton6 = navButton(Panel2, "SpeedButton6", QStringLiteral("Última página"), QStyle::SP_MediaSkipForward);
    nav->addWidget(SpeedButton3);
    nav->addWidget(SpeedButton4);
    nav->addWidget(NumEdit1);
    nav->addWidget(SpeedButton5);
    nav->addWidget(SpeedButton6);
    p4->addWidget(Panel2);
    QHBoxLayout* zoomRow = nullptr;
    Panel3 = sunkenBox(Panel4, "Panel3", QStringLiteral("Zoom"), zoomRow);
    cbZoom = new QComboBox(Panel3);
    cbZoom->setObjectName(QStringLiteral("cbZoom"));
    cbZoom->setToolTip(QStringLiteral("Zoom"));
    cbZoom->setEditable(false);
    cbZoom->addItems(zoomItems());
    zoomRow->addWidget(cbZoom);
    p4->addWidget(Panel3);
    bar->addWidget(Panel4);
    bar->addStretch(1);
    main->addWidget(ToolBar1);

    auto* pages = new QHBoxLayout;
    pages->setContentsMargins(0, 0, 0, 0);
    pages->setSpacing(0);
    ppThumbnails = new PageThumbnails(this);
    ppThumbnails->setObjectName(QStringLiteral("ppThumbnails"));
    ppThumbnails->hide(); // until a report with thumbnails has its pages
    pages->addWidget(ppThumbnails);
    ppViewer1 = new PageViewer(this);
    ppViewer1->setObjectName(QStringLiteral("ppViewer1"));
    // The viewer takes no focus; it is scrolled from the number box's keys instead.
    ppViewer1->setFocusPolicy(Qt::NoFocus);
    pages->addWidget(ppViewer1, 1);
    main->addLayout(pages, 1);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedHeight(15);
    auto* status = new QHBoxLayout(Panel1);
    status->setContentsMargins(4, 0, 4, 0);
    L_Status = new QLabel(QStringLiteral("..."), Panel1);
    L_Status->setObjectName(QStringLiteral("L_Status"));
    QFont sf = L_Status->font();
    sf.setBold(true);
    L_Status->setFont(sf);
    status->addWidget(L_Status);
    main->addWidget(Panel1);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Imprime1 = PopupMenu1->addAction(QStringLiteral("Imprime"));
    Imprime1->setObjectName(QStringLiteral("Imprime1"));
    Imprime1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    PopupMenu1->addSeparator();
    Irparapgina1 = PopupMenu1->addAction(QStringLiteral("Ir para página ..."));
    Irparapgina1->setObjectName(QStringLiteral("Irparapgina1"));
    Irparapgina1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
    Zoom1 = PopupMenu1->addAction(QStringLiteral("Zoom"));
    Zoom1->setObjectName(QStringLiteral("Zoom1"));
    Zoom1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    PopupMenu1->addSeparator();
    Sair1 = PopupMenu1->addAction(QStringLiteral("Sair"));
    Sair1->setObjectName(QStringLiteral("Sair1"));
    Sair1->setShortcut(QKeySequence(Qt::Key_Escape));
    // the shortcuts work while the menu is closed
    addActions(PopupMenu1->actions());
    // Right-clicking pops the menu up where the click was.
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
        [this](const QPoint& pos) { PopupMenu1->popup(mapToGlobal(pos)); });

    connect(B_Sair, &QToolButton::clicked, this, &TCF_Preview7::B_SairClick);
    connect(B_Imprime, &QToolButton::clicked, this, &TCF_Preview7::B_ImprimeClick);
    // Menu actions click the buttons, so both paths run the same handler.
    connect(Imprime1, &QAction::triggered, B_Imprime, &QToolButton::click);
    connect(Sair1, &QAction::triggered, B_Sair, &QToolButton::click);
    connect(Irparapgina1, &QAction::triggered, this, [this] { NumEdit1->setFocus(); });
    connect(Zoom1, &QAction::triggered, this, [this] { cbZoom->setFocus(); });
    connect(SpeedButton3, &QToolButton::clicked, ppViewer1, &PageViewer::firstPage);
    connect(SpeedButton4, &QToolButton::clicked, ppViewer1, &PageViewer::priorPage);
    connect(SpeedButton5, &QToolButton::clicked, ppViewer1, &PageViewer::nextPage);
    connect(SpeedButton6, &QToolButton::clicked, ppViewer1, &PageViewer::lastPage);
    connect(ppViewer1, &PageViewer::pageChanged, this, &TCF_Preview7::ppViewer1PageChange);
    connect(ppViewer1, &PageViewer::statusChanged, this, &TCF_Preview7::ppViewer1StatusChange);
    // A chosen thumbnail goes through gotoPage, whose pageChanged updates the number box and the
    // thumbnails.
    connect(ppThumbnails, &PageThumbnails::pageChosen, ppViewer1, &PageViewer::gotoPage);
    // activated comes only from the user's choice, not from setCurrentIndex.
    connect(cbZoom, &QComboBox::activated, this, &TCF_Preview7::ComboZoomChange);
    // When the box emits exited, the viewer goes to the page typed.
    connect(NumEdit1, &TNumEdit::exited, this, &TCF_Preview7::NumEdit1Exit);
    // The filter handles the box's focus-in, keys and shortcut overrides.
    NumEdit1->installEventFilter(this);
    setTabOrder(NumEdit1, cbZoom);
}

void TCF_Preview7::Execute(report::Report& report, const report::GenerateOptions& options)
{
    report_ = &report;
    options_ = options;
    // Runs until closed, or is answered at once by a test answerer.
    Prompter::exec(*this);
}

void TCF_Preview7::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Only shows made by the program reset the form, not a window-system show such as restoring
    // from a minimised state.
    if (!e->spontaneous())
        FormShow();
}

void TCF_Preview7::FormShow()
{
    // Allows the next focus-in to generate the pages again.
    Executed = false;
    // shows the first item without applying it: the viewer starts at page width
    const QSignalBlocker block(cbZoom);
    cbZoom->setCurrentIndex(0);
    NumEdit1->setFocus();
    // If the box already has focus no FocusIn arrives, so generation is started here; otherwise
    // the filter starts it on FocusIn.
    if (NumEdit1->hasFocus())
        NumEdit1Enter();
}

bool TCF_Preview7::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == NumEdit1) {
        if (event->type() == QEvent::ShortcutOverride) {
            // the menu's shortcuts win over the box's own (Ctrl+Z is not undo here)
            auto* k = static_cast<QKeyEvent*>(event);
            const QKeySequence pressed(k->keyCombination());
            for (QAction* a : PopupMenu1->actions()) {
                if (!a->shortcut().isEmpty() && a->shortcut() == pressed) {
                    // Ignoring the override lets the key go on to the dialog's action, not the
                    // box.
                    event->ignore();
                    return true;
                }
            }
        } else if (event->type() == QEvent::FocusIn) {
            NumEdit1Enter();
        } else if (event->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(event);
            // Keys the viewer used are kept from the box.
            if (NumEdit1KeyDown(k->key(), k->modifiers()))
                return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TCF_Preview7::NumEdit1Enter()
{
    // At most once per show, and never without a report.
    if (Executed || !report_)
        return;
    Executed = true;
    guarded(this, [this] {
        ppViewer1->setStatus(QStringLiteral("Gerando páginas..."));
        // doc_ is a member: the viewer and thumbnails are given its address and draw from it
        // afterwards.
        doc_ = report::generate(*report_, options_);
        ppViewer1->setDocument(&doc_);
        ppThumbnails->setDocument(&doc_);
        // The thumbnail column shows only for reports that ask for it.
        ppThumbnails->setVisible(report_->output.thumbnails);
    });
}

void TCF_Preview7::NumEdit1Exit()
{
    // Text that is not a number gives 0, which gotoPage clamps to 1; "99" with 12 pages gives 12.
    ppViewer1->gotoPage(NumEdit1->text().toInt());
}

bool TCF_Preview7::NumEdit1KeyDown(int key, Qt::KeyboardModifiers shift)
{
    QScrollBar* vs = ppViewer1->verticalScrollBar();
    QScrollBar* hs = ppViewer1->horizontalScrollBar();
    // Only Shift, Ctrl and Alt are compared, so e.g. Ctrl+Shift+Home is not taken as Ctrl+Home.
    const Qt::KeyboardModifiers mods = shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        NumEdit1Exit();
        return true;
    case Qt::Key_PageUp:
        // At the top, PageUp goes to the prior page and shows its bottom; on page 1 the page stays
        // and the bar moves to its end.
        if (vs->value() == 0) {
            ppViewer1->priorPage();
            vs->setValue(vs->maximum());
        } else {
            // Otherwise scrolls up ten steps.
            vs->setValue(vs->value() - 10 * vs->singleStep());
        }
        return true;
    case Qt::Key_PageDown:
        // At the bottom, PageDown goes to the next page and shows its top.
        if (vs->value() >= vs->maximum()) {
            ppViewer1->nextPage();
            vs->setValue(0);
        } else {
            vs->setValue(vs->value() + 10 * vs->singleStep());
        }
        return true;
    case Qt::Key_Home:
        // Ctrl+Home goes to the first page; Home alone goes to the top of this page.
        if (mods == Qt::ControlModifier)
            ppViewer1->firstPage();
        else
            vs->setValue(0);
        return true;
    case Qt::Key_End:
        // Ctrl+End goes to the last page; End alone goes to the bottom of this page.
        if (mods == Qt::ControlModifier)
            ppViewer1->lastPage();
        else
            vs->setValue(vs->maximum());
        return true;
    case Qt::Key_Up:
        vs->setValue(vs->value() - vs->singleStep());
        return true;
    case Qt::Key_Down:
        vs->setValue(vs->value() + vs->singleStep());
        return true;
    case Qt::Key_Left:
        hs->setValue(hs->value() - hs->singleStep());
        return true;
    case Qt::Key_Right:
        hs->setValue(hs->value() + hs->singleStep());
        return true;
    // Other keys go on to the box.
    default:
        return false;
    }
}

void TCF_Preview7::ppViewer1PageChange()
{
    // Keeps the box in step with the viewer after any change, including clamped requests and
    // thumbnail clicks.
    NumEdit1->setValue(ppViewer1->absolutePageNo());
    ppThumbnails->setCurrentPage(ppViewer1->absolutePageNo());
}

void TCF_Preview7::ppViewer1StatusChange()
{
    L_Status->setText(ppViewer1->status());
}

void TCF_Preview7::ComboZoomChange()
{
    const QString item = cbZoom->currentText();
    if (item == QStringLiteral("Largura da Página"))
        ppViewer1->setZoomSetting(PageViewer::PageWidth);
    else if (item == QStringLiteral("Página Inteira"))
        ppViewer1->setZoomSetting(PageViewer::WholePage);
    else if (item == QLatin1String("Tamanho Normal"))
        ppViewer1->setZoomPercentage(100);
    else
        ppViewer1->setZoomPercentage(QString(item).remove(QLatin1Char('%')).toInt());
    // Focus goes back to the box so the keys keep driving the viewer.
    NumEdit1->setFocus();
}

void TCF_Preview7::B_ImprimeClick()
{
    // printDocument finds this form's PrintSetup by walking up from the dialog.
    guarded(this, [this] { printDocument(doc_, this, report_ ? report_->output : report::OutputSettings {}); });
}

void TCF_Preview7::B_SairClick()
{
    // Closing the dialog ends its modal run in Execute.
    close();
}

} // namespace pistagem::ui
