#pragma once
// Helpers for tests that drive real widgets offscreen.
#include <QApplication>
#include <QTest>
#include <QWidget>

namespace testkit {

// Shows the window and waits until it is the active one, so that focus
// and keys behave as on a desktop.
inline bool showActive(QWidget* w)
{
    w->show();
    QApplication::setActiveWindow(w);
    w->activateWindow();
    return QTest::qWaitForWindowActive(w);
}

template <class T> T* child(QObject* parent, const char* name)
{
    T* c = parent->findChild<T*>(QString::fromLatin1(name));
    if (!c)
        throw std::runtime_error(std::string("no child named ") + name);
    return c;
}

} // namespace testkit
