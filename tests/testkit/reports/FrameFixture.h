#pragma once
// The module's session on a test database of its own with two companies,
// their lines, destinations and the lots of one day; an answerer that
// shows the preview and records its page model, prints to a PDF and lets a
// test drive the search dialogs.
#include "testkit/ShellFixture.h"

#include "platform/report/PageModel.h"
#include "reports/common/FilterPanel.h"
#include "reports/common/ReportForm.h"
#include "testkit/TestOutput.h"

#include <QAbstractButton>
#include <QDate>
#include <QDateEdit>
#include <QDialog>
#include <QMap>
#include <QStringList>
#include <functional>
#include <memory>

class QPrintDialog;

namespace framekit {

extern const QDate kDia;

void settle();
QString pdfText(const QString& pdf);
using testkit::outputDir;

class FrameTest : public ShellTest {
protected:
    FrameTest() = default;
    // On a copy of the cluster's database `from` (its loadData() then adds
    // nothing the copy does not hold).
    explicit FrameTest(const QString& from)
        : ShellTest(from)
    {
    }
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
    // The one-value search (TF_PesquisaGlobal7): the values of its first
    // column it offered into `offered`, then the row of `choice` chosen, or
    // the search cancelled when no choice is given.
    static Driver searchChoice(QStringList& offered, const QString& choice);

    // Statements sent on the main connection since the last call.
    QStringList takeTrace();

    // A report form shown, on a production line when one is given, with its
    // slaughter date set (its other filters are the test's).
    template <class F> std::unique_ptr<F> openReport(const QDate& dia, int linha = 0)
    {
        auto f = std::make_unique<F>();
        f->formCreate();
        f->show();
        settle();
        if (linha != 0) {
            EXPECT_TRUE(f->template findChild<pistagem::reports::LineLookup*>(QStringLiteral("DBLookupComboBoxLinha"))
                            ->selectLine(linha));
        }
        f->template findChild<QDateEdit*>(QStringLiteral("cxDateEditDataAbate"))->setDate(dia);
        return f;
    }
    // The report driven by name, as its user drives it: a filter set by its
    // objectName (a date edit to a date, a date-time edit to a date and
    // time, a line or company lookup to its id, a memo to its lines, a
    // numeric or text edit to its text, each then left, so that its exit
    // handler runs, a check box or radio button to checked or not, a
    // situation group to the choice of that caption) and a tool-bar button
    // found by its text.
    static void setFilter(QWidget& form, const QString& objectName, const QVariant& value);
    static QAbstractButton* button(QWidget& form, const QString& text);

    // "&Visualiza": one more preview; its page model's dump, also written to
    // NAME.txt in the output folder when a name is given.
    QStringList previewDump(pistagem::reports::ReportForm& f, const QString& name = {});
    // "&Imprime" to NAME.pdf in the output folder, read back as text.
    QString printPdf(pistagem::reports::ReportForm& f, const QString& name);
    // What the plant days planned for a line and day: the item named, or
    // every item LIKE the pattern.
    double plannedTotal(const QDate& dia, int linha, const QString& item) const;
    double plannedTotalLike(const QDate& dia, int linha, const QString& pattern) const;
    // Every item the plant days planned for a line and day whose name
    // matches the regular expression, with its value.
    QMap<QString, double> plannedItems(const QDate& dia, int linha, const QString& regex) const;

    int previews = 0;
    QString lastPreview; // the dump of the last previewed page model
    QString printFile; // where the print dialog prints
    // When set, answers the print dialog in place of printFile, as its user
    // does (the dialog's widgets, then its buttons); returns its result.
    std::function<int(QPrintDialog&)> printDriver;
    QStringList messages;

private:
    QList<Driver> drivers_;
    QStringList trace_;
};

} // namespace framekit
