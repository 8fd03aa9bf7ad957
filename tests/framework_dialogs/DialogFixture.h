/*
 * Runs each dialog test against the fixture's own test database. SetUp passes the database
 * settings to DBSyncXE before the prompter base is set up, and records beeps and played files in
 * `sounds` instead of sounding them. TearDown calls LibExit, then clears the prompter and resets
 * the sound player and the environment. `column` returns the first column of a query on the
 * shell's main connection.
 */
#pragma once
// The module's session on a database of its own, the prompter answering
// through a test function, sounds recorded instead of played.
#include "PromptFixture.h"
#include "platform/base/Environment.h"
#include "platform/db/Query.h"
#include "platform/ui/SoundPlayer.h"
#include "shell/Exports.h"
#include "shell/Startup.h"
#include "shell/TGlobal_Library.h"
#include "testkit/TestDatabase.h"

#include <QStringList>

class DialogTest : public PromptTest {
protected:
    void SetUp() override
    {
        DBSyncXE(nullptr, nullptr, db.settingsText().toLocal8Bit().constData());
        PromptTest::SetUp();
        pistagem::ui::SoundPlayer::setBeeper([this] { sounds << QStringLiteral("beep"); });
        pistagem::ui::SoundPlayer::setPlayer([this](const QString& f) {
            sounds << QStringLiteral("play ") + f;
            // Returning true reports the file as played.
            return true;
        });
    }
    void TearDown() override
    {
        LibExit();
        PromptTest::TearDown();
        pistagem::ui::SoundPlayer::reset();
        pistagem::Environment::reset();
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
    QStringList sounds;
};
