#pragma once
// A database of the test's own as the module's main connection, a fixed
// workstation name, pauses counted instead of slept, golden files.
#include "testkit/Files.h"
#include "testkit/QtPrint.h"
#include "testkit/TestDatabase.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace labels {

class LabelsTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    QString value(const QString& sql) const { return db.adminValue(sql); }
    void admin(const QString& sql) const { db.admin(sql); }
    QString path(const QString& name) const { return dir.filePath(name); }
    // Compares with tests/labels/golden/<name>, byte for byte; with
    // PISTAGEM_UPDATE_GOLDEN=1 in the environment it writes the file instead.
    static void expectGolden(const QString& name, const QByteArray& actual);

    testkit::TestDatabase db;
    QTemporaryDir dir;
    QList<int> pauses;
};

} // namespace labels
