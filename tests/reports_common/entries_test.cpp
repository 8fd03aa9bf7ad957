// Every report form entry the module exports opens its form with its
// caption. The table lists all the report forms the host may open, and each
// must be exported; every form class of the report families in the source
// tree must have its entry too: a form whose export is lost (its entry line
// gone, its library left out of the module) fails here.
#include "testkit/reports/Entries.h"
#include "testkit/reports/FrameFixture.h"

#include <QApplication>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <dlfcn.h>
#include <iterator>

using namespace framekit;

namespace {

// The form classes the report families declare (class TF_<Name> in the
// headers under src/reports): each is a report the module must export.
QStringList familyForms()
{
    const QString root = qEnvironmentVariable("PISTAGEM_SOURCE_DIR") + QStringLiteral("/src/reports");
    static const QRegularExpression declared(
        QStringLiteral("^class (TF_\\w+)\\s*:"), QRegularExpression::MultilineOption);
    QStringList forms;
    QDirIterator it(root, { QStringLiteral("*.h") }, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(file.readAll());
        for (auto m = declared.globalMatch(text); m.hasNext();)
            forms << m.next().captured(1);
    }
    forms.sort();
    return forms;
}

} // namespace

class Entries : public FrameTest { };

TEST_F(Entries, EachRegisteredReportEntryOpensItsFormWithItsCaption)
{
    using EntryPoint = void (*)(void*, bool);
    int opened = 0;
    for (const ReportEntry& e : reportEntries()) {
        auto entry = reinterpret_cast<EntryPoint>(dlsym(RTLD_DEFAULT, e.exportName));
        EXPECT_NE(entry, nullptr) << e.exportName << " is not exported";
        if (!entry)
            continue;
        entry(nullptr, false);
        QWidget* form = shownForm(e.className);
        ASSERT_NE(form, nullptr) << e.exportName;
        EXPECT_EQ(form->windowTitle(), QString::fromUtf8(e.caption)) << e.exportName;
        delete form;
        ++opened;
    }
    EXPECT_EQ(opened, int(reportEntries().size()));
}

TEST_F(Entries, EveryFormOfTheReportFamiliesIsExportedAndListed)
{
    const QStringList forms = familyForms();
    ASSERT_FALSE(forms.isEmpty()) << "no form found under src/reports";
    QSet<QString> listed;
    for (const ReportEntry& e : reportEntries())
        listed << QString::fromLatin1(e.className);
    for (const QString& form : forms) {
        const QByteArray exportName = "Ex_F_" + form.mid(3).toLatin1();
        EXPECT_NE(dlsym(RTLD_DEFAULT, exportName.constData()), nullptr)
            << form.toStdString() << " has no export " << exportName.constData();
        EXPECT_TRUE(listed.contains(form)) << form.toStdString() << " is not in the table of entries";
    }
}
