#pragma once
// Answers every prompt a test's screen raises, as its user would: message
// boxes in turn from `answers` (OK once none is left), every other dialog
// through `dialog`, which gets it shown, as a modal run shows it. What the
// boxes said is kept in `messages`. Installed by `install()`, removed when
// the script goes out of scope.
#include "platform/ui/Prompter.h"

#include <QDialog>
#include <QStringList>
#include <functional>
#include <gtest/gtest.h>

namespace testkit {

struct PromptScript {
    std::function<int(QDialog&)> dialog;
    QList<int> answers;
    QList<pistagem::ui::Prompt> messages;
    // Runs while each message box is up, before it is answered.
    std::function<void(const pistagem::ui::Prompt&)> whileShown;

    PromptScript() = default;
    PromptScript(const PromptScript&) = delete;
    PromptScript& operator=(const PromptScript&) = delete;
    ~PromptScript()
    {
        if (installed_)
            pistagem::ui::Prompter::setAnswerer({});
    }

    void install()
    {
        installed_ = true;
        pistagem::ui::Prompter::clearHistory();
        pistagem::ui::Prompter::setAnswerer([this](const pistagem::ui::Prompt& p) -> int {
            if (p.dialog == QLatin1String("MessageBox")) {
                messages << p;
                if (whileShown)
                    whileShown(p);
                return answers.isEmpty() ? pistagem::ui::mrOk : answers.takeFirst();
            }
            if (!dialog) {
                ADD_FAILURE() << "unexpected dialog " << p.dialog.toStdString();
                return QDialog::Rejected;
            }
            p.widget->show();
            const int r = dialog(*p.widget);
            p.widget->hide();
            return r;
        });
    }
    // The texts of the message boxes, in order.
    QStringList texts() const
    {
        QStringList t;
        for (const auto& m : messages)
            t << m.text;
        return t;
    }

private:
    bool installed_ = false;
};

} // namespace testkit
