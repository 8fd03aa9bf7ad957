#pragma once
// The module's main connection (the shell's, started once per program) on
// a test database, as the application user of company 1. Header only: the
// test program links the shell.
#include "shell/Startup.h"
#include "shell/TGlobal_Library.h"
#include "testkit/TestDatabase.h"

namespace testkit {

inline void openMainConnection(const TestDatabase& db)
{
    pistagem::shell::ensureStarted();
    pistagem::db::Connection* c = pistagem::shell::Global_Library->DBXConnection;
    c->close();
    c->setDatabase(db.database());
    c->setUserName(TestDatabase::appUser());
    c->setPassword(TestDatabase::appPassword());
    c->setParam(QStringLiteral("DEFAULT COMPANY"), QStringLiteral("1"));
    c->open();
}

inline void closeMainConnection()
{
    pistagem::shell::Global_Library->DBXConnection->close();
}

} // namespace testkit
