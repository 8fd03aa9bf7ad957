/*
 * Shows an exception held in a pointer by rethrowing it: Abort is swallowed, a std::exception
 * shows its message through Prompter::error, and anything else shows a generic error text. A null
 * pointer does nothing.
 */
#include "platform/ui/ExceptionDisplay.h"

#include "platform/base/Error.h"
#include "platform/base/ErrorText.h"
#include "platform/ui/Prompter.h"

namespace pistagem::ui {

void showException(QWidget* parent, std::exception_ptr e)
{
    if (!e)
        return;
    try {
        std::rethrow_exception(e);
    } catch (const Abort&) {
        // silent by design
    } catch (const std::exception& err) {
        Prompter::error(parent, messageOf(err));
    } catch (...) {
        Prompter::error(parent, QStringLiteral("Erro desconhecido."));
    }
}

} // namespace pistagem::ui
