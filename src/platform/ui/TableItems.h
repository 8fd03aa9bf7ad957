#pragma once

#include <QString>
#include <QTableWidgetItem>

namespace pistagem::ui {

// A cell the user can select and copy but not edit.
inline QTableWidgetItem* readOnlyItem(const QString& text)
{
    auto* it = new QTableWidgetItem(text);
    it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return it;
}

} // namespace pistagem::ui
