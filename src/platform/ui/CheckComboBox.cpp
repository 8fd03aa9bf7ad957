/*
 * Turns a QComboBox into a list of checkable rows held in its own QStandardItemModel. Event
 * filters on the list view and its viewport catch clicks and Space so they toggle a row instead of
 * choosing it and closing the list. All toggling goes through setChecked, which emits
 * checkedChanged only on a real change, and paintEvent shows the ticked texts in the closed box.
 */
#include "platform/ui/CheckComboBox.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStandardItemModel>
#include <QStylePainter>

namespace pistagem::ui {

CheckComboBox::CheckComboBox(QWidget* parent)
    : QComboBox(parent)
{
    setModel(new QStandardItemModel(this));
    setEditable(false);
    // Both are filtered because clicks arrive on the viewport and key presses on the view itself.
    view()->viewport()->installEventFilter(this);
    view()->installEventFilter(this);
}

void CheckComboBox::setItems(const QStringList& texts)
{
    // Relies on the QStandardItemModel set in the constructor; another model set on this box would
    // make these casts invalid.
    auto* m = static_cast<QStandardItemModel*>(model());
    m->clear();
    for (const QString& t : texts) {
        auto* item = new QStandardItem(t);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        item->setData(Qt::Unchecked, Qt::CheckStateRole);
        m->appendRow(item);
    }
    // Points the current row at the first item so Space on the closed box has a row to toggle; an
    // empty list gets -1.
    setCurrentIndex(texts.isEmpty() ? -1 : 0);
    update();
    Q_EMIT checkedChanged();
}

void CheckComboBox::setItemTexts(const QStringList& texts)
{
    auto* m = static_cast<QStandardItemModel*>(model());
    for (int i = 0; i < m->rowCount() && i < texts.size(); ++i)
        m->item(i)->setText(texts[i]);
    update();
}

bool CheckComboBox::isChecked(int row) const
{
    auto* m = static_cast<QStandardItemModel*>(model());
    return m->item(row) && m->item(row)->checkState() == Qt::Checked;
}

void CheckComboBox::setChecked(int row, bool on)
{
    auto* m = static_cast<QStandardItemModel*>(model());
    // A missing row or an unchanged state returns early, with no repaint and no signal.
    if (!m->item(row) || isChecked(row) == on)
        return;
    m->item(row)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    update();
    Q_EMIT checkedChanged();
}

QList<int> CheckComboBox::checkedRows() const
{
    QList<int> r;
    for (int i = 0; i < count(); ++i)
        if (isChecked(i))
            r << i;
    return r;
}

QStringList CheckComboBox::checkedTexts() const
{
    QStringList r;
    for (int i : checkedRows())
        r << itemText(i);
    return r;
}

void CheckComboBox::showPopup()
{
    Q_EMIT popupAboutToShow();
    open_ = true;
    QComboBox::showPopup();
}

void CheckComboBox::hidePopup()
{
    const bool was = open_;
    open_ = false;
    QComboBox::hidePopup();
    // popupHidden is emitted only if showPopup opened the list, not for a hidePopup call on a list
    // that was not open.
    if (was)
        Q_EMIT popupHidden();
}

void CheckComboBox::paintEvent(QPaintEvent*)
{
    QStylePainter p(this);
    QStyleOptionComboBox opt;
    initStyleOption(&opt);
    opt.currentText = displayText();
    // The icon is cleared and the text replaced, so the closed box shows the ticked rows, e.g.
    // "A;C", rather than the current item.
    opt.currentIcon = QIcon();
    p.drawComplexControl(QStyle::CC_ComboBox, opt);
    p.drawControl(QStyle::CE_ComboBoxLabel, opt);
}

void CheckComboBox::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Space && currentIndex() >= 0) {
        setChecked(currentIndex(), !isChecked(currentIndex()));
        return;
    }
    QComboBox::keyPressEvent(event);
}

bool CheckComboBox::eventFilter(QObject* watched, QEvent* event)
{
    // In the open list a click ticks the row under it and the list stays
    // open; Space ticks the current row.
    if (watched == view()->viewport() && event->type() == QEvent::MouseButtonRelease) {
        auto* me = static_cast<QMouseEvent*>(event);
        const QModelIndex i = view()->indexAt(me->position().toPoint());
        if (i.isValid())
            setChecked(i.row(), !isChecked(i.row()));
        // The release is consumed even outside a row, so QComboBox never takes it as a choice and
        // the list stays open.
        return true;
    }
    if (watched == view() && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space) {
        const QModelIndex i = view()->currentIndex();
        if (i.isValid())
            setChecked(i.row(), !isChecked(i.row()));
        return true;
    }
    return QComboBox::eventFilter(watched, event);
}

} // namespace pistagem::ui
