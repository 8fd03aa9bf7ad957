#pragma once
#include <QApplication>
#include <QTest>
#include <QWidget>

// Shows a window and waits until it is active, so focus behaves.
inline bool testkitShow(QWidget* w)
{
    w->show();
    QApplication::setActiveWindow(w);
    w->activateWindow();
    return QTest::qWaitForWindowActive(w);
}
