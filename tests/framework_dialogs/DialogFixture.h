#pragma once
// The module's session on a database of its own, the prompter answering
// through a test function, sounds recorded instead of played.
#include "platform/base/Environment.h"
#include "platform/db/Query.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/SoundPlayer.h"
#include "shell/Exports.h"
#include "shell/Startup.h"
#include "shell/TGlobal_Library.h"
#include "testkit/TestDatabase.h"

#include <QDialog>
#include <QStringList>
#include <functional>
#include <gtest/gtest.h>

class DialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        DBSyncXE(nullptr, nullptr, db.settingsText().toLocal8Bit().constData());
        pistagem::ui::Prompter::clearHistory();
        pistagem::ui::SoundPlayer::setBeeper([this] { sounds << QStringLiteral("beep"); });
        pistagem::ui::SoundPlayer::setPlayer([this](const QString& f) {
            sounds << QStringLiteral("play ") + f;
            return true;
        });
    }
    void TearDown() override
    {
        LibExit();
        pistagem::ui::Prompter::setAnswerer({});
        pistagem::ui::Prompter::clearHistory();
        pistagem::ui::SoundPlayer::reset();
        pistagem::Environment::reset();
    }

    // The dialog run through the prompter is handed to `drive`; message
    // boxes are answered OK and recorded.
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

    static QStringList column(const QString& sql)
    {
        pistagem::db::Query q(&pistagem::shell::mainConnection());
        q.setSql(sql);
        q.open();
        QStringList out;
        for (q.first(); !q.eof(); q.next())
            out << q.field(0).asString();
        return out;
    }

    testkit::TestDatabase db;
    QStringList messages;
    QStringList sounds;
};
