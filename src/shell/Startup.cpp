#include "shell/Startup.h"

#include "platform/base/Error.h"
#include "shell/TGlobal_Library.h"

#include <QApplication>
#include <QPointer>
#include <algorithm>
#include <vector>

namespace pistagem::shell {
namespace {

struct UnitInit {
    int order;
    int seq;
    std::function<void()> init;
};
struct Resident {
    int order;
    int seq;
    std::function<void()> create, destroy;
};

// Function-local statics: registrations run during static initialisation
// of other translation units, in no particular order.
std::vector<UnitInit>& unitInits()
{
    static std::vector<UnitInit> v;
    return v;
}
std::vector<Resident>& residents()
{
    static std::vector<Resident> v;
    return v;
}
QPointer<QWidget>& appWindow()
{
    static QPointer<QWidget> w;
    return w;
}
bool g_unitsDone = false;
bool g_started = false;
int g_seq = 0;

template <class T> std::vector<T> ordered(const std::vector<T>& v)
{
    std::vector<T> out = v;
    std::stable_sort(out.begin(), out.end(), [](const T& a, const T& b) { return a.order < b.order; });
    return out;
}

} // namespace

void registerUnitInit(int order, std::function<void()> init)
{
    unitInits().push_back({ order, g_seq++, std::move(init) });
}

void registerResident(int order, std::function<void()> create, std::function<void()> destroy)
{
    residents().push_back({ order, g_seq++, std::move(create), std::move(destroy) });
    // A resident registered after start-up (by a unit initialisation) is
    // created with the others; one registered later still is created now.
    if (g_started && g_unitsDone && Global_Library && residents().back().create)
        residents().back().create();
}

QWidget* applicationWindow()
{
    QPointer<QWidget>& w = appWindow();
    if (!w) {
        if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
            throw Error(QStringLiteral("O módulo precisa de uma aplicação Qt Widgets em execução."));
        w = new QWidget(nullptr, Qt::Window);
        w->setObjectName(QStringLiteral("Application"));
        w->setWindowTitle(QStringLiteral("Pistagem"));
        w->setAttribute(Qt::WA_DontShowOnScreen);
        w->setAttribute(Qt::WA_QuitOnClose, false);
    }
    return w;
}

bool isStarted()
{
    return g_started;
}

void ensureStarted()
{
    if (g_started)
        return;
    applicationWindow();
    g_started = true;
    if (!g_unitsDone) {
        for (const UnitInit& u : ordered(unitInits()))
            if (u.init)
                u.init();
        g_unitsDone = true;
    }
    Global_Library = new TGlobal_Library(applicationWindow());
    for (const Resident& r : ordered(residents()))
        if (r.create)
            r.create();
    // The module's short date format ("dd/MM/yyyy") is fixed in ModuleLocale;
    // nothing of the host's locale is changed.
}

void libExit()
{
    if (g_started) {
        for (const Resident& r : ordered(residents()))
            if (r.destroy)
                r.destroy();
        TGlobal_Library* g = Global_Library.data();
        Global_Library = nullptr;
        delete g;
    }
    g_started = false;
    // The forms still alive go with their owner.
    QPointer<QWidget>& w = appWindow();
    if (w) {
        QWidget* dying = w.data();
        w = nullptr;
        delete dying;
    }
}

} // namespace pistagem::shell
