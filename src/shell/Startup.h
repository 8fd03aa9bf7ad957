#pragma once
// The module's start-up and shut-down.
//
// ensureStarted() runs once, at the first entry call (tests call it
// themselves): the unit initialisations registered with PISTAGEM_UNIT_INIT
// (once per process, by ascending order), then Global_Library, then the
// resident objects registered with registerResident (ascending order; the
// search dialogs are 1 = F_PesquisaGlobal7 and 2 = F_PesquisaGlobal7Report).
// The database connection stays closed until DBSyncXE.
//
// libExit() frees the residents in their order, then Global_Library, then
// the application window with every form still alive, so that nothing of
// the module outlives it when the host unloads the library. A later
// ensureStarted() starts again (without running the unit initialisations
// a second time).
#include <QPointer>
#include <QWidget>
#include <functional>

namespace pistagem::shell {

// The module's application object: a hidden top-level widget, created at
// start-up, that owns every form the entries create (forms take it as
// parent and carry Qt::Window).
QWidget* applicationWindow();

void ensureStarted();
bool isStarted();
void libExit();

void registerUnitInit(int order, std::function<void()> init);
// create() makes the resident and stores it in its variable; destroy()
// clears the variable, then frees the object.
void registerResident(int order, std::function<void()> create, std::function<void()> destroy);

// The usual pair for a resident form: create() makes a T owned by the
// application window and stores it in *Var; destroy() clears *Var, then
// frees the form.
template <class T, QPointer<T>* Var> void createResident()
{
    *Var = new T(applicationWindow());
}
template <class T, QPointer<T>* Var> void destroyResident()
{
    T* form = Var->data();
    *Var = nullptr;
    delete form;
}

namespace detail {
struct UnitInitRegistrar {
    UnitInitRegistrar(int order, void (*init)()) { registerUnitInit(order, init); }
};
struct ResidentRegistrar {
    ResidentRegistrar(int order, void (*create)(), void (*destroy)()) { registerResident(order, create, destroy); }
};
} // namespace detail

} // namespace pistagem::shell

#define PISTAGEM_SHELL_CONCAT2(a, b) a##b
#define PISTAGEM_SHELL_CONCAT(a, b) PISTAGEM_SHELL_CONCAT2(a, b)
// At namespace scope in a .cpp: PISTAGEM_UNIT_INIT(10, &initMaps);
#define PISTAGEM_UNIT_INIT(order, fn)                                                                                  \
    static const ::pistagem::shell::detail::UnitInitRegistrar PISTAGEM_SHELL_CONCAT(pistagemUnitInit_, __LINE__)(      \
        order, fn)
// At namespace scope in a .cpp: PISTAGEM_RESIDENT(1, &createSearch, &destroySearch);
#define PISTAGEM_RESIDENT(order, create, destroy)                                                                      \
    static const ::pistagem::shell::detail::ResidentRegistrar PISTAGEM_SHELL_CONCAT(pistagemResident_, __LINE__)(      \
        order, create, destroy)
