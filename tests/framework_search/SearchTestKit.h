#pragma once
// Shared set-up of the search dialog tests: the module started on a test
// database of its own, and an answerer that runs each dialog the way the
// screen would (shown, its show handler run) before a test drives it.
#include "platform/ui/Prompter.h"
#include "testkit/TestDatabase.h"

#include <QDialog>
#include <QStringList>
#include <functional>
#include <gtest/gtest.h>

namespace searchkit {

using Driver = std::function<void(QDialog&)>;

class SearchTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The next dialogs are driven by these, in turn; a dialog beyond the
    // list is cancelled. Message boxes are answered OK and recorded.
    void drive(QList<Driver> drivers);
    QStringList messages() const { return messages_; }
    int dialogsRun() const { return dialogsRun_; }

    testkit::TestDatabase db;

private:
    QList<Driver> drivers_;
    QStringList messages_;
    int dialogsRun_ = 0;
};

// Lets queued work (the show handlers) run.
void settle();
// Finds a child by objectName and fails the test when it is missing.
template <class T> T* child(QObject* parent, const char* name)
{
    T* w = parent->findChild<T*>(QLatin1String(name));
    EXPECT_NE(w, nullptr) << "no " << name;
    return w;
}

} // namespace searchkit
