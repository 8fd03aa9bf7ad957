/*
 * Keeps the table that maps each form entry's export name to a function giving its caption, and
 * opens forms. Before a modal form runs, the server clock is checked against the local clock.
 */
#include "shell/FormEntry.h"

#include "platform/base/Clock.h"
#include "platform/ui/Prompter.h"
#include "shell/TGlobal_Library.h"

#include <QHash>
#include <cstdlib>

namespace pistagem::shell {
namespace {

// Both clocks as wall-clock readings, the way the two day counts compare.
qint64 wallClockMsecs(const QDateTime& dt)
{
    // Rebuilding the value as UTC keeps the date and time as read and drops any zone offset, so
    // the two readings are compared figure for figure.
    return QDateTime(dt.date(), dt.time(), Qt::UTC).toMSecsSinceEpoch();
}

// For example, a server time of 10:00 and a local time of 13:30 differ by 12,600,000 ms. That is
// over this 10,800,000, so the modal form is refused.
constexpr qint64 kMaxSkewMsecs = 3LL * 60 * 60 * 1000; // 0.125 day

QHash<QString, QString (*)()>& captions()
{
    // This is a function-local static, built on first use, so the registrations made by other
    // units' static initialisers find it ready.
    static QHash<QString, QString (*)()> table;
    return table;
}

} // namespace

namespace detail {
void registerCaption(const char* entry, QString (*caption)())
{
    captions().insert(QString::fromLatin1(entry), caption);
}
} // namespace detail

QString formCaption(const QString& entry)
{
    const auto caption = captions().value(entry);
    return caption ? caption() : QString();
}

void ExibeFormulario(QWidget* form, bool modal)
{
    const QDateTime server = serverDateTime();
    const QDateTime local = Clock::now();
    if (!modal) {
        form->show();
        return;
    }
    // Freed before returning, whatever happens.
    struct Free {
        QPointer<QWidget> form;
        // Deletion goes through QPointer: if the form was already destroyed, this deletes null and
        // does nothing.
        ~Free() { delete form.data(); }
    } free { form };
    if (std::llabs(wallClockMsecs(server) - wallClockMsecs(local)) > kMaxSkewMsecs)
        ui::Prompter::warning(
            applicationWindow(), QStringLiteral("Data/hora do servidor é muito diferente do computador local."));
    else
        ui::Prompter::execWindow(*form);
}

} // namespace pistagem::shell
