#pragma once
// The prompter answering through a test function; message boxes are
// answered OK and their texts recorded.
#include "platform/ui/Prompter.h"

#include <QDialog>
#include <QStringList>
#include <functional>
#include <gtest/gtest.h>

class PromptTest : public ::testing::Test {
protected:
    void SetUp() override { pistagem::ui::Prompter::clearHistory(); }
    void TearDown() override
    {
        pistagem::ui::Prompter::setAnswerer({});
        pistagem::ui::Prompter::clearHistory();
    }

    // The dialog run through the prompter is handed to `drive`.
    void answerDialogs(std::function<int(QDialog*)> drive)
    {
        pistagem::ui::Prompter::setAnswerer([this, drive](const pistagem::ui::Prompt& p) {
            if (p.dialog == QStringLiteral("MessageBox")) {
                messages << p.text;
                return int(pistagem::ui::mrOk);
            }
            return drive(p.widget);
        });
    }

    QStringList messages;
};
