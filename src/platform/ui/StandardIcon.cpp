/*
 * Caches standard icons by id; the cache is emptied whenever the current style differs from the
 * one that made it, or that style is gone.
 */
#include "platform/ui/StandardIcon.h"

#include <QApplication>
#include <QHash>
#include <QPointer>

namespace pistagem::ui {

QIcon standardIcon(QStyle::StandardPixmap which)
{
    static QPointer<QStyle> madeBy;
    static QHash<int, QIcon> made;
    QStyle* style = QApplication::style();
    if (madeBy != style) {
        made.clear();
        madeBy = style;
    }
    auto it = made.constFind(int(which));
    if (it == made.constEnd())
        it = made.insert(int(which), style->standardIcon(which));
    return *it;
}

} // namespace pistagem::ui
