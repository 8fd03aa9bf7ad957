#pragma once
// Form entries: one C-linkage export per form, Ex_F_<X>(reserved, modal),
// and one module-wide variable F_<X> per form class TF_<X>.
//
//   In the form's header:  PISTAGEM_DECLARE_FORM(X)
//       -> class TF_X; extern QPointer<TF_X> F_X;
//   In the form's .cpp:    PISTAGEM_FORM_ENTRY(X)     (same namespace)
//       -> QPointer<TF_X> F_X; extern "C" void Ex_F_X(void*, bool modal)
//
// The entry starts the module when needed, creates TF_X with the
// application window as owner (TF_X(QWidget* owner); a form that is not yet
// a window is given Qt::Window), stores it in F_X, runs its formCreate()
// when the class has one (on an exception: the form is freed, F_X cleared,
// the exception goes on) and hands it to ExibeFormulario. F_X always refers
// to the newest instance; a freed form reads as null.
#include "shell/Export.h"
#include "shell/Startup.h"

#include <QPointer>
#include <QWidget>

namespace pistagem::shell {

// Opens a form. The server's date and time is read first, for modal and
// non-modal forms alike (a closed connection fails here, with its error).
// Not modal: the form is shown and kept. Modal: when the server and local
// clocks differ by more than 0.125 day (3 hours) either way, the warning
// "Data/hora do servidor é muito diferente do computador local." is shown
// and the form is not; otherwise it runs modally (through the prompter's
// seam) until it closes. A modal form is freed before the call returns.
void ExibeFormulario(QWidget* form, bool modal);

namespace detail {

template <class Form> void openFormEntry(QPointer<Form>& variable, bool modal)
{
    ensureStarted();
    Form* form = new Form(applicationWindow());
    if (!form->isWindow())
        form->setWindowFlag(Qt::Window, true);
    variable = form;
    if constexpr (requires(Form & f) { f.formCreate(); }) {
        try {
            form->formCreate();
        } catch (...) {
            variable = nullptr;
            delete form;
            throw;
        }
    }
    QPointer<Form> guard(form);
    try {
        ExibeFormulario(form, modal);
    } catch (...) {
        // A form that could not be opened is not left behind, hidden.
        if (guard && !guard->isVisible())
            delete guard.data();
        throw;
    }
}

// The caption of each entry's form, for the host's list: the form made
// and freed again (its creation code does not run).
void registerCaption(const char* entry, QString (*caption)());
template <class Form> QString captionOf()
{
    ensureStarted();
    Form form(applicationWindow());
    return form.windowTitle();
}

} // namespace detail

// The caption of an entry's form; empty for a name no form has.
QString formCaption(const QString& entry);

} // namespace pistagem::shell

#define PISTAGEM_DECLARE_FORM(X)                                                                                       \
    class TF_##X;                                                                                                      \
    extern QPointer<TF_##X> F_##X

#define PISTAGEM_FORM_ENTRY(X)                                                                                         \
    QPointer<TF_##X> F_##X;                                                                                            \
    [[maybe_unused]] static const bool captionOf_##X                                                                   \
        = (::pistagem::shell::detail::registerCaption("Ex_F_" #X, &::pistagem::shell::detail::captionOf<TF_##X>),      \
            true);                                                                                                     \
    extern "C" PISTAGEM_EXPORT void Ex_F_##X(void* /*reserved*/, bool modal)                                           \
    {                                                                                                                  \
        ::pistagem::shell::detail::openFormEntry<TF_##X>(F_##X, modal);                                                \
    }
