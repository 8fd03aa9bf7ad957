/*
 * Base form of the module. The constructor lays out a white tool-bar strip (a thin top margin, the
 * button row and a sunken bevel) above the area that descendants fill, and it registers the form
 * as an application-wide event filter. Each key press meant for a widget of this window goes first
 * to FormKeyDown and then, as a character, to FormKeyPress, before the control sees it. The
 * default FormKeyPress turns Enter into a move to the next control or the next grid column.
 * showEvent centres the form on its first programmatic show and runs FormShow on every such show;
 * the static helpers set a dataset's provider flags.
 */
#include "framework/TCF_Global_Form7.h"

#include "framework/CentraNaTela.h"
#include "platform/db/ClientDataSet.h"
#include "platform/ui/ExceptionDisplay.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QTableView>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace pistagem::framework {
namespace {

// The data grid that holds w (the grid itself, its viewport or a cell
// editor), or null: a table, or the tree of a grouped grid.
QAbstractItemView* gridOf(QWidget* w, QWidget* form)
{
    // Walks up from the widget through its parents and stops at the form, so a cell editor inside
    // a grid's viewport still resolves to that grid, and widgets outside the form never match.
    for (; w && w != form; w = w->parentWidget())
        if (qobject_cast<QTableView*>(w) || qobject_cast<QTreeView*>(w))
            return static_cast<QAbstractItemView*>(w);
    return nullptr;
}

// Only called with what gridOf returned, so the grid is either a table or a tree.
bool columnHidden(const QAbstractItemView* grid, int column)
{
    if (auto* table = qobject_cast<const QTableView*>(grid))
        return table->isColumnHidden(column);
    return static_cast<const QTreeView*>(grid)->isColumnHidden(column);
}

// The grid's selected column advances by one; from the last it wraps to
// the first. Moving the current cell also commits an open cell editor.
void advanceColumn(QAbstractItemView* grid)
{
    QAbstractItemModel* model = grid->model();
    // An empty model has no cell to move to, and with no columns the modulo below would divide by
    // zero.
    if (!model || model->columnCount() == 0 || model->rowCount() == 0)
        return;
    QModelIndex cur = grid->currentIndex();
    // With no current cell the search starts before column 0 on row 0, so the first visible column
    // of the first row is chosen.
    const int row = cur.isValid() ? cur.row() : 0;
    const QModelIndex parent = cur.isValid() ? cur.parent() : QModelIndex();
    const int cols = model->columnCount(parent);
    int col = cur.isValid() ? cur.column() : -1;
    // Tries at most one full turn and skips hidden columns. Example with 4 columns, current column
    // 3 and column 0 hidden: 3 wraps to 0, which is hidden, then 1 is taken. If every column is
    // hidden, the turn ends back on the starting column.
    for (int i = 0; i < cols; ++i) {
        col = (col + 1) % cols;
        if (!columnHidden(grid, col))
            break;
    }
    grid->setCurrentIndex(model->index(row, col, parent));
}

// Gives the character that FormKeyPress expects: Enter, Backspace and Escape become their control
// codes. Other keys held with Ctrl or Alt, or whose text is empty or a control character, give a
// null character, so only FormKeyDown sees them.
QChar charOf(const QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return QChar(13);
    case Qt::Key_Backspace:
        return QChar(8);
    case Qt::Key_Escape:
        return QChar(27);
    default:
        break;
    }
    if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return QChar();
    const QString t = e->text();
    if (t.isEmpty() || t.at(0).unicode() < 0x20)
        return QChar();
    return t.at(0);
}

} // namespace

TCF_Global_Form7::TCF_Global_Form7(QWidget* parent)
    : QDialog(parent)
{
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
        | Qt::WindowCloseButtonHint);
    // Closing only hides the form; the object lives until its owner deletes it.
    setAttribute(Qt::WA_DeleteOnClose, false);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    Panel_ToolBar = new QWidget(this);
    Panel_ToolBar->setObjectName(QStringLiteral("Panel_ToolBar"));
    Panel_ToolBar->setAutoFillBackground(true);
    QPalette white = Panel_ToolBar->palette();
    white.setColor(QPalette::Window, Qt::white);
    Panel_ToolBar->setPalette(white);
    Panel_ToolBar->setMinimumHeight(37);
    auto* barLayout = new QVBoxLayout(Panel_ToolBar);
    barLayout->setContentsMargins(0, 0, 0, 0);
    barLayout->setSpacing(0);

    Panel_TopToolBar = new QWidget(Panel_ToolBar);
    Panel_TopToolBar->setObjectName(QStringLiteral("Panel_TopToolBar"));
    Panel_TopToolBar->setFixedHeight(5);
    barLayout->addWidget(Panel_TopToolBar);

    ToolBar1 = new QWidget(Panel_ToolBar);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    toolLayout_ = new QHBoxLayout(ToolBar1);
    toolLayout_->setContentsMargins(0, 0, 0, 0);
    toolLayout_->setSpacing(0);
    // This stretch stays the layout's last item, and the buttons go in front of it.
    toolLayout_->addStretch(1);
    barLayout->addWidget(ToolBar1);

    Bevel_Panel = new QFrame(Panel_ToolBar);
    Bevel_Panel->setObjectName(QStringLiteral("Bevel_Panel"));
    Bevel_Panel->setFrameShape(QFrame::HLine);
    Bevel_Panel->setFrameShadow(QFrame::Sunken);
    Bevel_Panel->setFixedHeight(3);
    barLayout->addWidget(Bevel_Panel);

    outer->addWidget(Panel_ToolBar);
    formLayout_ = new QVBoxLayout;
    formLayout_->setContentsMargins(4, 4, 4, 4);
    // Stretch factor 1 gives the form's own widgets all the height the tool bar does not take.
    outer->addLayout(formLayout_, 1);

    // Installed on the application, so keys meant for any child control pass through eventFilter
    // before they reach that control; the destructor must remove it.
    qApp->installEventFilter(this);
}

TCF_Global_Form7::~TCF_Global_Form7()
{
    // Without this, the application would keep calling the filter of a destroyed form.
    qApp->removeEventFilter(this);
}

QAction* TCF_Global_Form7::menuItem(QMenu* menu, const char* name, const QString& caption, const QKeySequence& key)
{
    QAction* a = menu->addAction(caption);
    a->setObjectName(QString::fromLatin1(name));
    a->setShortcut(key);
    return a;
}

QToolButton* TCF_Global_Form7::addToolButton(const QString& name, const QString& caption, const QString& hint)
{
    auto* b = new QToolButton(ToolBar1);
    b->setObjectName(name);
    b->setText(caption);
    b->setToolTip(hint);
    b->setAutoRaise(true);
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->setMinimumSize(65, 26);
    b->setFocusPolicy(Qt::NoFocus); // speed buttons never take the focus
    b->setStyleSheet(QStringLiteral("QToolButton { color: navy; font-weight: bold; }"));
    // Inserted just before the trailing stretch, so the buttons line up from the left in the order
    // they are added.
    toolLayout_->insertWidget(toolLayout_->count() - 1, b);
    return b;
}

QFrame* TCF_Global_Form7::addToolDivider()
{
    auto* f = new QFrame(ToolBar1);
    f->setFrameShape(QFrame::VLine);
    f->setFrameShadow(QFrame::Sunken);
    toolLayout_->insertWidget(toolLayout_->count() - 1, f);
    return f;
}

// Records the form's preview state and switches preview off; with a null form the guard does
// nothing.
TCF_Global_Form7::BoxOpen::BoxOpen(TCF_Global_Form7* form)
    : form_(form)
    , was_(form ? form->KeyPreview() : false)
{
    if (form_)
        form_->setKeyPreview(false);
}

TCF_Global_Form7::BoxOpen::~BoxOpen()
{
    // Restores the recorded state instead of simply switching preview on, so nested guards leave
    // the outermost setting in place.
    if (form_)
        form_->setKeyPreview(was_);
}

bool TCF_Global_Form7::eventFilter(QObject* watched, QEvent* event)
{
    // resending_ lets the event that previewKey re-sends reach the control without being previewed
    // a second time; only key presses are previewed.
    if (event->type() != QEvent::KeyPress || resending_ || !keyPreview_ || !watched->isWidgetType())
        return false;
    auto* w = static_cast<QWidget*>(watched);
    // Keys for widgets of other windows do not belong to this form.
    if (w->window() != this)
        return false;
    // Once per key: the key goes to the focused control first and then up
    // its parents; the form sees it at the first delivery.
    QWidget* focus = QApplication::focusWidget();
    if (w != (focus ? focus : this))
        return false;
    // A box open over the form takes the keys.
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != this)
        return false;
    // Returning true stops the event, so the control never sees a swallowed key.
    return previewKey(w, static_cast<QKeyEvent*>(event));
}

bool TCF_Global_Form7::previewKey(QWidget* target, QKeyEvent* event)
{
    // key is passed by reference, and a handler that sets it to 0 swallows the event.
    int key = event->key();
    FormKeyDown(target, key, event->modifiers());
    if (key == 0)
        return true;
    const QChar original = charOf(event);
    // When there is no character to offer, the control gets the key unchanged.
    if (original.isNull())
        return false;
    QChar ch = original;
    FormKeyPress(target, ch);
    if (ch.isNull())
        return true;
    if (ch != original) {
        // The handler changed the character: the control gets the new one.
        QKeyEvent changed(QEvent::KeyPress, 0, event->modifiers(), QString(ch));
        // Set around the send so that eventFilter lets this event through untouched; the original
        // event is then stopped.
        resending_ = true;
        QApplication::sendEvent(target, &changed);
        resending_ = false;
        return true;
    }
    return false;
}

void TCF_Global_Form7::FormKeyDown(QObject*, int&, Qt::KeyboardModifiers)
{
}

void TCF_Global_Form7::FormKeyPress(QObject* sender, QChar& key)
{
    // Only Enter (13) gets default handling; every other character passes on unchanged.
    if (key != QChar(13))
        return;
    auto* w = qobject_cast<QWidget*>(sender);
    if (QAbstractItemView* grid = gridOf(w, this)) {
        // Inside a grid, Enter moves to the next visible column instead of leaving the grid, and
        // the key is swallowed.
        advanceColumn(grid);
        key = QChar();
        return;
    }
    key = QChar();
    // Outside grids, Enter moves the focus to the next control, and the control never receives the
    // key.
    focusNextChild();
}

void TCF_Global_Form7::SetFlagField(db::ClientDataSet& dataSet, const QStringList& fields, db::ProviderFlags flags)
{
    for (const QString& name : fields) {
        db::Field* f = dataSet.FieldByName(name);
        f->SetProviderFlags(flags);
        f->SetRequired(false);
    }
}

void TCF_Global_Form7::SetFlagKey(db::ClientDataSet& dataSet, const QStringList& keys)
{
    for (int i = 0; i < dataSet.FieldCount(); ++i) {
        db::Field* f = dataSet.Fields(i);
        // Key names match the field names without regard to case. Example with keys {"ID"}: field
        // "id" gets exactly in update, in where and in key, while a field that had in update and
        // in where keeps only in update.
        if (keys.contains(f->FieldName(), Qt::CaseInsensitive))
            f->SetProviderFlags(db::pfInUpdate | db::pfInWhere | db::pfInKey);
        else
            f->SetProviderFlags(f->GetProviderFlags() & ~db::ProviderFlags(db::pfInWhere));
    }
}

void TCF_Global_Form7::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Shows that the window system reports on its own, such as a restore from minimised, do not
    // run the show handler again.
    if (event->spontaneous())
        return;
    // centred_ records that centring was done, so later shows keep the current position.
    centraNaTelaUmaVez(*this, centred_);
    ui::guarded(this, [this] { FormShow(this); });
}

void TCF_Global_Form7::contextMenuEvent(QContextMenuEvent* event)
{
    // Only forms that set popupMenu_ show a menu on right click; the others keep the dialog's
    // default handling.
    if (popupMenu_) {
        popupMenu_->popup(event->globalPos());
        event->accept();
        return;
    }
    QDialog::contextMenuEvent(event);
}

} // namespace pistagem::framework
