/*
 * SetUp installs an answerer: prompts without a widget are recorded and answered OK. Other prompts
 * are shown, given up to five seconds to be exposed, and left to run their show handler. The
 * dialog then goes to the next queued driver, or is cancelled if none is left. SetUp then starts
 * the shell and connects it to the test database. TearDown calls LibExit before removing the
 * answerer.
 */
#include "SearchTestKit.h"

#include "shell/Exports.h"
#include "shell/Startup.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTest>
#include <QWindow>

namespace searchkit {

void settle()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

void SearchTest::SetUp()
{
    pistagem::ui::Prompter::clearHistory();
    pistagem::ui::Prompter::setAnswerer([this](const pistagem::ui::Prompt& p) -> int {
        if (!p.widget) {
            messages_ << p.text;
            return pistagem::ui::mrOk;
        }
        ++dialogsRun_;
        QDialog& dlg = *p.widget;
        // Resets the result, so a dialog its own show handler closes reports the result it set
        // itself.
        dlg.setResult(0);
        dlg.show();
        // shown, or already closed again by its own show handler
        QDeadlineTimer limite(5000);
        while (dlg.isVisible() && !dlg.windowHandle()->isExposed() && !limite.hasExpired())
            QTest::qWait(5);
        settle();
        if (dlg.isVisible()) {
            if (drivers_.isEmpty())
                dlg.done(pistagem::ui::mrCancel);
            else
                drivers_.takeFirst()(dlg);
        }
        settle();
        const int r = dlg.result();
        dlg.hide();
        return r;
    });
    pistagem::shell::ensureStarted();
    DBSyncXE(nullptr, nullptr, db.settingsText().toLocal8Bit().constData());
}

void SearchTest::TearDown()
{
    LibExit();
    pistagem::ui::Prompter::setAnswerer({});
}

void SearchTest::drive(QList<Driver> drivers)
{
    drivers_ = std::move(drivers);
}

} // namespace searchkit
