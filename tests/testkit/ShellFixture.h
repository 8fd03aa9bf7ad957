#pragma once
// A database of its own, the module's session opened on it through the
// entry point, and everything the shell keeps reset afterwards.
#include "platform/base/Clock.h"
#include "platform/base/Environment.h"
#include "platform/db/Query.h"
#include "platform/ui/Prompter.h"
#include "shell/Exports.h"
#include "shell/Startup.h"
#include "shell/TGlobal_Library.h"
#include "testkit/TestDatabase.h"

#include "testkit/QtPrint.h"

#include <gtest/gtest.h>

class ShellTest : public ::testing::Test {
protected:
    ShellTest() = default;
    // On a copy of the cluster's database `from` instead of the template.
    explicit ShellTest(const QString& from)
        : db(from)
    {
    }
    void TearDown() override
    {
        LibExit();
        pistagem::ui::Prompter::setAnswerer({});
        pistagem::ui::Prompter::clearHistory();
        pistagem::Clock::reset();
        pistagem::Environment::reset();
    }

    void connect(const QString& company = QStringLiteral("1"))
    {
        DBSyncXE(nullptr, nullptr, db.settingsText(company).toLocal8Bit().constData());
    }
    static pistagem::db::Connection& main() { return pistagem::shell::mainConnection(); }
    static QString scalar(const QString& sql);

    testkit::TestDatabase db;
};

inline QString ShellTest::scalar(const QString& sql)
{
    pistagem::db::Query q(&main());
    q.setSql(sql);
    q.open();
    return q.field(0).isNull() ? QString() : q.field(0).asString();
}
