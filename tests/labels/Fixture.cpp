/*
 * Gives each labels test its own database as the module's main connection, clears the client name,
 * fixes the workstation name and records pauses into pauses in milliseconds instead of waiting.
 * TearDown resets each of those globals, plus the spooler command, the port map and the prompter's
 * answerer, so no test inherits another's setup. expectGolden either compares output with a stored
 * file or, in update mode, rewrites that file.
 */
#include "Fixture.h"

#include "platform/base/Environment.h"
#include "platform/print/Pause.h"
#include "platform/print/PortMap.h"
#include "platform/print/Spooler.h"
#include "platform/ui/Prompter.h"
#include "testkit/MainConnection.h"

#include <QDir>
#include <QFile>

namespace labels {

void LabelsTest::SetUp()
{
    testkit::openMainConnection(db);
    pistagem::Environment::set(QStringLiteral("ClientName"), std::nullopt);
    pistagem::Environment::setComputerName(QStringLiteral("ESTACAO01"));
    // The handler captures this, so TearDown must clear it before the fixture is destroyed.
    pistagem::print::setPauseHandler([this](int ms) { pauses << ms; });
    pistagem::ui::Prompter::clearHistory();
}

void LabelsTest::TearDown()
{
    testkit::closeMainConnection();
    pistagem::Environment::reset();
    pistagem::print::setPauseHandler({});
    pistagem::print::Spooler::resetCommand();
    pistagem::print::PortMap::reset();
    pistagem::ui::Prompter::setAnswerer({});
}

void LabelsTest::expectGolden(const QString& name, const QByteArray& actual)
{
    const QString file = qEnvironmentVariable("PISTAGEM_SOURCE_DIR") + QStringLiteral("/tests/labels/golden/") + name;
    // Update mode writes the file and returns without comparing anything, so such a run checks
    // nothing against the golden.
    if (qEnvironmentVariable("PISTAGEM_UPDATE_GOLDEN") == QLatin1String("1")) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << file.toStdString();
        f.write(actual);
        return;
    }
    ASSERT_TRUE(QFile::exists(file)) << "no golden " << name.toStdString();
    const QByteArray expected = testkit::fileBytes(file);
    EXPECT_EQ(actual, expected) << "golden " << name.toStdString() << "\nactual:\n"
                                << actual.toStdString() << "\nexpected:\n"
                                << expected.toStdString();
}

} // namespace labels
