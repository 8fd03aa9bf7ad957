#pragma once
// The report forms the host may open: each export, its form class and the
// caption its window shows.
#include <QApplication>
#include <QWidget>
#include <vector>

namespace framekit {

struct ReportEntry {
    const char* exportName;
    const char* className;
    const char* caption;
};

const std::vector<ReportEntry>& reportEntries();

// The form of that class the entry showed (a window of the application).
inline QWidget* shownForm(const QByteArray& className)
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        const QByteArray name = w->metaObject()->className();
        if (w->isVisible() && (name == className || name.endsWith("::" + className)))
            return w;
    }
    return nullptr;
}

} // namespace framekit
