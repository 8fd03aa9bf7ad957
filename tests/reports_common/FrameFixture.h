#pragma once
// The module's session on a test database of its own with two companies,
// their lines, destinations and the lots of one day; an answerer that
// shows the preview and records its page model, prints to a PDF and lets a
// test drive the search dialogs.
#include "ShellFixture.h"

#include "platform/report/PageModel.h"

#include <QDialog>
#include <QStringList>
#include <functional>

namespace framekit {

extern const QDate kDia;

class FrameTest : public ShellTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // The rows the test reads (the small fixture by default) and the
    // company the session starts with.
    virtual void loadData();
    virtual QString company() const { return QStringLiteral("501"); }

    // What the next dialogs do: a driver per dialog, in turn (search
    // dialogs, previews); previews beyond the list are shown and closed.
    using Driver = std::function<void(QDialog&)>;
    void drive(QList<Driver> drivers) { drivers_ = std::move(drivers); }

    // Statements sent on the main connection since the last call.
    QStringList takeTrace();

    int previews = 0;
    QString lastPreview; // the dump of the last previewed page model
    QString printFile; // where the print dialog prints
    QStringList messages;

private:
    QList<Driver> drivers_;
    QStringList trace_;
};

void settle();
QString pdfText(const QString& pdf);
QString outputDir();

} // namespace framekit
