/*
 * Exercises the shell's session life cycle through the ShellTest fixture, with each test opening a
 * session either through the fixture's connect() or by calling DBSyncXE with CRLF-separated
 * KEY=value settings text. Results are read back from the server through main() and scalar()
 * queries, so the tests check what the session really holds. They cover the set-up statements
 * every connect runs, how the default company is parsed, how login and set-up errors reach the
 * caller, company switching, and LibExit tearing the session down. SaveLog's files and the global
 * grid style sheets are checked last.
 */
#include "testkit/ShellFixture.h"

#include "common/U_VANTO7.h"
#include "platform/base/Locale.h"
#include "platform/db/DbError.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace pistagem;

namespace {
// The exact statements, in order, the trace must record on each connect; the company goes in as
// the bound $1, so this text is the same whatever company is passed.
const QStringList kSetUp { QStringLiteral("SET ROLE vanto_user"), QStringLiteral("SELECT vanto.set_nls_parameters()"),
    QStringLiteral("SELECT vanto_pkg_vanto.set_empresa($1)") };
}

TEST_F(ShellTest, DBSyncXEOpensTheSessionWithItsSetUp)
{
    connect(QStringLiteral("2"));
    EXPECT_TRUE(main().isOpen());
    EXPECT_EQ(main().objectName(), "DBXConnection");
    // current_user shows the role taken by SET ROLE, while session_user must still be the login,
    // so both are checked.
    EXPECT_EQ(scalar(QStringLiteral("select current_user")), "vanto_user");
    EXPECT_EQ(scalar(QStringLiteral("select session_user")), testkit::TestDatabase::appUser());
    EXPECT_EQ(scalar(QStringLiteral("select current_setting('DateStyle')")), "ISO, DMY");
    EXPECT_EQ(common::RetornaEmpresaAtual(), QVariant(2));
}

// Every connect, the first and the one after the server ended the backend,
// runs the three set-up statements in their order, then the statement that
// found the connection broken is sent again.
TEST_F(ShellTest, EveryConnectRunsTheSetUpInOrder)
{
    QStringList sent;
    // ensureStarted comes first so main() has a connection to trace, and the trace is set before
    // connect so the first set-up is recorded too.
    shell::ensureStarted();
    main().setTrace([&](const QString& sql) { sent << sql; });
    connect(QStringLiteral("2"));
    EXPECT_EQ(sent, kSetUp);

    sent.clear();
    const int pid = main().serverProcessId();
    db.terminateBackend(pid);
    // This statement is the one that finds the connection broken; a new backend starts without the
    // old session's settings, hence the checks that follow.
    EXPECT_EQ(scalar(QStringLiteral("select current_user")), "vanto_user");
    EXPECT_NE(main().serverProcessId(), pid);
    // the broken connection is found before the statement goes out: the
    // set-up runs on the new one, then the statement, once
    EXPECT_EQ(sent, kSetUp + QStringList { "select current_user" });
    EXPECT_EQ(common::RetornaEmpresaAtual(), QVariant(2));
    EXPECT_EQ(scalar(QStringLiteral("select current_setting('DateStyle')")), "ISO, DMY");
}

TEST_F(ShellTest, DefaultCompanyIsReadInTheModuleLocale)
{
    struct Case {
        const char* setting;
        const char* expected; // what the package holds
    };
    // Empty or unparsable text gives 0, "1,5" is read with the pt-BR decimal comma as 1.5, "1.5"
    // also falls back to 0, and " 3 " is trimmed to 3.
    const Case cases[]
        = { { "abc", "0" }, { "", "0" }, { "1,5", "1.5" }, { "7", "7" }, { "1.5", "0" }, { " 3 ", "3" } };
    ModuleLocale::set(QLocale(QLocale::Portuguese, QLocale::Brazil));
    for (const Case& c : cases) {
        connect(QString::fromUtf8(c.setting));
        EXPECT_EQ(scalar(QStringLiteral("select vanto_pkg_vanto.get_empresa()::text")), c.expected) << c.setting;
        // Each case ends the module so the next connect starts a fresh session.
        LibExit();
    }
    // No line at all
    DBSyncXE(nullptr, nullptr,
        QStringLiteral("SERVER NAME=%1\r\nUSER NAME=%2\r\nPASSWORD=%3")
            .arg(db.database(), db.appUser(), db.appPassword())
            .toLocal8Bit()
            .constData());
    // Without a DEFAULT COMPANY line the package holds 0 and the connection records no such
    // parameter.
    EXPECT_EQ(scalar(QStringLiteral("select vanto_pkg_vanto.get_empresa()::text")), "0");
    EXPECT_FALSE(main().hasParam(QStringLiteral("DEFAULT COMPANY")));
}

TEST_F(ShellTest, ConnectionErrorsReachTheHost)
{
    const QString wrongPassword
        = QStringLiteral("SERVER NAME=%1\r\nUSER NAME=%2\r\nPASSWORD=wrong\r\n").arg(db.database(), db.appUser());
    // A wrong password fails at login itself, as a DbError thrown out of DBSyncXE.
    EXPECT_THROW(DBSyncXE(nullptr, nullptr, wrongPassword.toLocal8Bit().constData()), db::DbError);
    // A login that is no member of the suite's role fails in the set-up.
    db.admin(QStringLiteral("DO $$BEGIN IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname='sem_papel') THEN "
                            "CREATE ROLE sem_papel LOGIN PASSWORD 'x'; END IF; END$$"));
    // The role is created only when absent, so the suite can run again on the same server.
    const QString noRole = QStringLiteral("SERVER NAME=%1\r\nUSER NAME=sem_papel\r\nPASSWORD=x\r\n").arg(db.database());
    try {
        DBSyncXE(nullptr, nullptr, noRole.toLocal8Bit().constData());
        FAIL() << "expected the set-up to fail";
    } catch (const db::DbError& e) {
        // 42501 is PostgreSQL's insufficient_privilege, raised when the login may not take the
        // suite's role; the session is then left closed.
        EXPECT_EQ(e.sqlState(), "42501") << e.message().toStdString();
    }
    EXPECT_FALSE(main().isOpen());
}

TEST_F(ShellTest, SetEmpresaSwitchesTheCompany)
{
    connect(QStringLiteral("1"));
    SetEmpresa(2);
    EXPECT_EQ(common::RetornaEmpresaAtual(), QVariant(2));
    // A fractional company is stored as given.
    SetEmpresa(2.5);
    EXPECT_EQ(scalar(QStringLiteral("select vanto_pkg_vanto.get_empresa()::text")), "2.5");
    shell::Global_Library->SetEmpresa(1);
    EXPECT_EQ(common::RetornaEmpresaAtual(), QVariant(1));
}

TEST_F(ShellTest, SecondDBSyncXETakesTheNewSettings)
{
    connect(QStringLiteral("1"));
    const int pid = main().serverProcessId();
    // A second connect opens a new backend rather than reusing the first.
    connect(QStringLiteral("2"));
    EXPECT_NE(main().serverProcessId(), pid);
    EXPECT_EQ(common::RetornaEmpresaAtual(), QVariant(2));
}

TEST_F(ShellTest, LibExitFreesTheSessionAndStartsAgain)
{
    connect();
    // Guarded pointers let the test see that LibExit deleted both objects.
    QPointer<QObject> library = shell::Global_Library.data();
    QPointer<QWidget> app = shell::applicationWindow();
    LibExit();
    EXPECT_TRUE(library.isNull());
    EXPECT_TRUE(app.isNull());
    // After LibExit there is no main connection until the next connect.
    EXPECT_THROW(shell::mainConnection(), Error);
    connect();
    EXPECT_TRUE(main().isOpen());
}

TEST_F(ShellTest, SaveLogWritesOneLinePerMessage)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + QStringLiteral("/LogPDV");
    shell::TGlobal_Library::setLogFolder(folder);
    shell::ensureStarted();
    // The fixed clock makes the names and stamps predictable: 2026-03-04 05:06:07 gives the suffix
    // 260304 and the stamp "04/03/2026 05:06:07".
    Clock::setNow(QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7)));
    shell::Global_Library->SaveLog(QStringLiteral("--- INICIO ---"), QStringLiteral("Balanca"));
    shell::Global_Library->SaveLog(QStringLiteral("lido 123"), QStringLiteral("Balanca"));
    shell::Global_Library->SaveLog(QStringLiteral("--- FIM ---"), QStringLiteral("Balanca"));
    shell::Global_Library->SaveLog(QStringLiteral("aviso"), QString());
    shell::Global_Library->SaveLog(QStringLiteral("fora"), QStringLiteral("../escape"));
    shell::TGlobal_Library::setLogFolder(QString());

    QFile named(folder + QStringLiteral("/Balanca260304.txt"));
    ASSERT_TRUE(named.open(QIODevice::ReadOnly));
    // Lines beginning with "---" are written without a stamp, and the closing marker is followed
    // by a blank line.
    EXPECT_EQ(QString::fromUtf8(named.readAll()), "--- INICIO ---\n04/03/2026 05:06:07 - lido 123\n--- FIM ---\n\n");
    // An empty name falls back to the "Notificacoes_" prefix.
    QFile plain(folder + QStringLiteral("/Notificacoes_260304.txt"));
    ASSERT_TRUE(plain.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(plain.readAll()), "04/03/2026 05:06:07 - aviso\n");
    // The name is a file name: nothing lands outside the folder.
    EXPECT_FALSE(QFile::exists(dir.path() + QStringLiteral("/escape260304.txt")));
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("/escape260304.txt")));
}

TEST_F(ShellTest, GridStyleSheetsHoldTheirStyles)
{
    shell::ensureStarted();
    const shell::GridStyleSheet& s = shell::Global_Library->Default;
    EXPECT_EQ(s.caption, "Windows Standard");
    ASSERT_NE(s.style(QStringLiteral("cxStyle3")), nullptr);
    EXPECT_EQ(s.style(QStringLiteral("cxStyle3"))->background, QColor(0xF1, 0xF0, 0xED));
    EXPECT_EQ(s.style(QStringLiteral("cxStyle6"))->text, QColor(0xD4, 0xD0, 0xC8));
    EXPECT_EQ(s.style(QStringLiteral("cxStyle12"))->background, QColor(0x0A, 0x24, 0x6A));
    EXPECT_EQ(s.content.font.family(), "DejaVu Sans");
    EXPECT_EQ(s.content.font.pointSizeF(), 8.0);
    // Default has no band header, while Default2 has one at 10 points.
    EXPECT_FALSE(s.bandHeader.has_value());
    ASSERT_TRUE(shell::Global_Library->Default2.bandHeader.has_value());
    EXPECT_EQ(shell::Global_Library->Default2.bandHeader->font.pointSizeF(), 10.0);
    EXPECT_EQ(s.all().size(), 11);
}
