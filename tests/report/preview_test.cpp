// The preview window driven by its keys, and printing from it through the
// print dialog (answered by the prompter).
#include "ReportFixture.h"

#include "platform/base/UserFolders.h"
#include "platform/report/PagePainter.h"
#include "platform/report/PdfWriter.h"
#include "platform/report/TextMetrics.h"
#include "platform/ui/PageThumbnails.h"
#include "platform/ui/PageViewer.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/ReportPrinter.h"
#include "platform/ui/TCF_Preview7.h"
#include "platform/ui/TNumEdit.h"
#include "testkit/TestOutput.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace reporttest;
using pistagem::ui::PageViewer;
using pistagem::ui::Prompt;
using pistagem::ui::Prompter;
using pistagem::ui::TCF_Preview7;

namespace {

using testkit::outputDir;

// Runs pdfinfo on the file and reads the number after its "Pages:" label ("Pages:" is six
// characters, hence mid(6)). It returns -1 when no such line comes back, as when the file was
// never written, so a test that expects pages fails instead of passing on stale output.
int pdfPages(const QString& path)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), { path });
    p.waitForFinished();
    for (const QString& l : QString::fromUtf8(p.readAllStandardOutput()).split('\n'))
        if (l.startsWith(QLatin1String("Pages:")))
            return l.mid(6).trimmed().toInt();
    return -1;
}

// Answers the print dialog: page range and output file, then OK.
Prompter::Answerer printTo(const QString& file, int from, int to)
{
    // The lambda captures by value, so the answerer keeps the file name and range after the
    // caller's locals are gone. Any prompt that is not a print dialog is rejected. A from of 0 or
    // less leaves the printer's own range, which is the whole document; printTo(raf, 0, 0) below
    // relies on this.
    return [=](const Prompt& p) {
        auto* dlg = qobject_cast<QPrintDialog*>(p.widget);
        if (!dlg)
            return int(QDialog::Rejected);
        dlg->printer()->setOutputFileName(file);
        if (from > 0) {
            dlg->printer()->setPrintRange(QPrinter::PageRange);
            dlg->printer()->setFromTo(from, to);
        }
        return int(QDialog::Accepted);
    };
}

// The fixture builds a list report of 120 grouped rows and counts the detail band's beforePrint
// calls. A count of 120 after any amount of paging, zooming or printing shows that the report was
// generated exactly once.
class Preview : public ::testing::Test {
protected:
    void SetUp() override
    {
        listLayout(report);
        rows = groupedRows(120, 1 << 30, 1 << 30); // three pages
        report.data = rows.get();
        report.detail.beforePrint = [this](PrintContext&) { ++detailRuns; };
        // The history is cleared so that the tests which search Prompter::history() see only their
        // own prompts.
        Prompter::clearHistory();
    }
    // The answerer is reset so that the next test does not inherit a lambda that captures this
    // test's locals.
    void TearDown() override { Prompter::setAnswerer(nullptr); }

    // Previews the report, its window driven by `drive` once shown (and
    // closed afterwards); other dialogs go to `others`. The report is
    // generated once whatever the driving did.
    void runPreview(const std::function<void(TCF_Preview7*)>& drive, const Prompter::Answerer& others = {})
    {
        // Set only inside the preview's prompt, so it shows that Execute actually reached the
        // preview dialog.
        bool ran = false;
        // The answerer captures drive, others and ran by reference. This works because it is
        // called during Execute, before this function returns.
        Prompter::setAnswerer([&](const Prompt& p) {
            if (p.dialog != QLatin1String("CF_Preview7"))
                return others ? others(p) : 0;
            auto* w = static_cast<TCF_Preview7*>(p.widget);
            EXPECT_EQ(w->windowTitle(), QStringLiteral("Visualização"));
            w->show();
            EXPECT_TRUE(QTest::qWaitForWindowActive(w));
            drive(w);
            w->close();
            ran = true;
            return 0;
        });
        TCF_Preview7 preview;
        preview.Execute(report, fixedTime());
        EXPECT_TRUE(ran);
        // 120 rows with one beforePrint each means one generation, whatever drive did.
        EXPECT_EQ(detailRuns, 120);
    }

    Report report;
    std::unique_ptr<MemoryRows> rows;
    int detailRuns = 0;
};

TEST_F(Preview, KeysPageAndZoomWithoutGeneratingAgain)
{
    const QString pdf = outputDir() + "/preview-print.pdf";
    runPreview(
        [&](TCF_Preview7* w) {
            // The short wait lets the freshly shown window handle its pending events before its
            // children are inspected.
            QTest::qWait(20);
            auto* box = w->findChild<pistagem::ui::TNumEdit*>(QStringLiteral("NumEdit1"));
            auto* zoom = w->findChild<QComboBox*>(QStringLiteral("cbZoom"));
            auto* viewer = w->findChild<PageViewer*>(QStringLiteral("ppViewer1"));
            auto* status = w->findChild<QLabel*>(QStringLiteral("L_Status"));
            // The widgets are found by object name. A renamed widget makes this fail here, before
            // the null pointers are used below.
            EXPECT_TRUE(box && zoom && viewer && status);
            EXPECT_TRUE(w->Executed);
            EXPECT_EQ(detailRuns, 120);
            EXPECT_EQ(viewer->pageCount(), 3);
            EXPECT_EQ(status->text(), QStringLiteral("Página 1 de 3"));
            EXPECT_EQ(zoom->currentText(), QStringLiteral("Largura da Página"));
            QStringList items;
            for (int i = 0; i < zoom->count(); ++i)
                items << zoom->itemText(i);
            EXPECT_EQ(items, TCF_Preview7::zoomItems());

            QScrollBar* vs = viewer->verticalScrollBar();
            EXPECT_GT(vs->maximum(), 0);
            struct KeyCase {
                QString typed;
                int key;
                Qt::KeyboardModifiers mods;
                int page;
                int scroll; // -1 top, 1 bottom, 0 anywhere
            };
            // The cases run in order, each starting where the last one left off. For example,
            // Ctrl+Shift+End leaves page 2 at the bottom, so the following PageDown moves to page
            // 3's top. On page 3, PageDown has no next page and only scrolls to the top.
            const KeyCase keys[] = {
                { {}, Qt::Key_End, Qt::ControlModifier, 3, 0 }, // last page
                { {}, Qt::Key_Home, Qt::ControlModifier, 1, 0 }, // first page
                { QStringLiteral("2"), Qt::Key_Return, Qt::NoModifier, 2, 0 }, // go to page 2
                { {}, Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier, 2, 1 }, // bottom, same page
                { {}, Qt::Key_PageDown, Qt::NoModifier, 3, -1 }, // at the bottom: next page, top
                { {}, Qt::Key_End, Qt::NoModifier, 3, 1 },
                { {}, Qt::Key_PageDown, Qt::NoModifier, 3, -1 }, // no next page: still scrolls to the top
                { {}, Qt::Key_PageUp, Qt::NoModifier, 2, 1 }, // at the top: previous page, bottom
                { {}, Qt::Key_Home, Qt::NoModifier, 2, -1 },
            };
            for (const KeyCase& k : keys) {
                if (!k.typed.isEmpty()) {
                    box->selectAll();
                    QTest::keyClicks(box, k.typed);
                }
                // Every key goes to the page-number box, which is where the preview takes its
                // navigation keys.
                QTest::keyClick(box, Qt::Key(k.key), k.mods);
                // Streaming k.key labels a failure with the key code of the case.
                EXPECT_EQ(viewer->absolutePageNo(), k.page) << k.key;
                EXPECT_EQ(int(box->Value()), k.page) << k.key;
                EXPECT_EQ(status->text(), QStringLiteral("Página %1 de 3").arg(k.page));
                if (k.scroll < 0) {
                    EXPECT_EQ(vs->value(), 0) << k.key;
                }
                if (k.scroll > 0) {
                    EXPECT_EQ(vs->value(), vs->maximum()) << k.key;
                }
            }
            // The table ends on page 2 at the top, not at the bottom. Here PageDown scrolls within
            // the page by ten single steps, capped at the scroll bar's maximum, instead of turning
            // the page.
            QTest::keyClick(box, Qt::Key_PageDown);
            EXPECT_GT(vs->value(), 0);
            EXPECT_EQ(vs->value(), qMin(vs->maximum(), 10 * vs->singleStep()));

            // zoom list, by item text
            auto choose = [&](const QString& text) {
                // setCurrentIndex alone does not emit QComboBox::activated, which fires only on
                // user choice. It is emitted by hand so the preview reacts as if the user picked
                // the item.
                zoom->setCurrentIndex(zoom->findText(text));
                Q_EMIT zoom->activated(zoom->currentIndex());
            };
            choose(QStringLiteral("50%"));
            EXPECT_EQ(viewer->zoomSetting(), PageViewer::Percentage);
            EXPECT_EQ(viewer->zoomPercentage(), 50);
            // After a zoom is chosen, the focus returns to the page box, so the keys keep working.
            EXPECT_TRUE(box->hasFocus());
            choose(QStringLiteral("Tamanho Normal"));
            EXPECT_EQ(viewer->zoomPercentage(), 100);
            choose(QStringLiteral("Página Inteira"));
            EXPECT_EQ(viewer->zoomSetting(), PageViewer::WholePage);
            choose(QStringLiteral("Largura da Página"));
            EXPECT_EQ(viewer->zoomSetting(), PageViewer::PageWidth);

            // the box taking the focus again does not generate again
            zoom->setFocus();
            // Moving the focus away and back must not rerun generation. The count stays at 120
            // after the events are processed.
            box->setFocus();
            QTest::qWait(10);
            EXPECT_EQ(detailRuns, 120);

            // the menu's keys, from the page box
            QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
            EXPECT_TRUE(zoom->hasFocus());
            QTest::keyClick(zoom, Qt::Key_G, Qt::ControlModifier);
            EXPECT_TRUE(box->hasFocus());

            // "&Imprime": pages 2 to 3 to a file
            QFile::remove(pdf);
            w->findChild<QToolButton*>(QStringLiteral("B_Imprime"))->click();
            // The answerer passed to runPreview prints pages 2 to 3, which gives a two-page PDF
            // from both the button and Ctrl+P.
            EXPECT_EQ(pdfPages(pdf), 2);
            QFile::remove(pdf);
            QTest::keyClick(box, Qt::Key_P, Qt::ControlModifier); // the menu's "Imprime"
            EXPECT_EQ(pdfPages(pdf), 2);
            EXPECT_EQ(detailRuns, 120);
            // Escape hides the window. runPreview's close() afterwards then acts on a hidden
            // window.
            QTest::keyClick(box, Qt::Key_Escape);
            EXPECT_FALSE(w->isVisible());
        },
        printTo(pdf, 2, 3));
}

// Prints the generated document without the preview. A .raf output file is read back by
// Document::load, and its dump must equal the original.
TEST_F(Preview, PrintDialogToArchiveAndCancel)
{
    const Document doc = generate(report, fixedTime());
    const QString raf = outputDir() + "/preview-archive.raf";
    Prompter::setAnswerer(printTo(raf, 0, 0));
    EXPECT_TRUE(pistagem::ui::printDocument(doc, nullptr));
    EXPECT_EQ(Document::load(raf).dump(), doc.dump());
    // two copies of pages 1 to 2 to a file
    const QString pdf = outputDir() + "/preview-copies.pdf";
    QFile::remove(pdf);
    Prompter::setAnswerer([&](const Prompt& p) {
        // No null check here: the print dialog is the only prompt printDocument raises in this
        // test.
        auto* dlg = qobject_cast<QPrintDialog*>(p.widget);
        dlg->printer()->setOutputFileName(pdf);
        dlg->printer()->setCopyCount(2);
        dlg->printer()->setPrintRange(QPrinter::PageRange);
        dlg->printer()->setFromTo(1, 2);
        return int(QDialog::Accepted);
    });
    EXPECT_TRUE(pistagem::ui::printDocument(doc, nullptr));
    // Two copies of pages 1 to 2 give 2 × 2 = 4 pages in the PDF.
    EXPECT_EQ(pdfPages(pdf), 4);
    Prompter::setAnswerer([](const Prompt&) { return int(QDialog::Rejected); });
    // A rejected dialog makes printDocument return false. The last recorded prompt is still the
    // print dialog.
    EXPECT_FALSE(pistagem::ui::printDocument(doc, nullptr));
    EXPECT_EQ(Prompter::history().last().dialog, QStringLiteral("PrintDialog"));
    // Still 120: printing the document never generates the report again.
    EXPECT_EQ(detailRuns, 120);
}

TEST_F(Preview, GenerationErrorReachesTheErrorDisplay)
{
    // Adds a data text bound to the field SEM_CAMPO. Its text is expected to appear in a later
    // prompt's text, which is how the test sees the error shown.
    report.detail.dbText(QStringLiteral("dbX"), QRectF(30, 0, 10, 5), QStringLiteral("SEM_CAMPO"));
    // The preview is shown and closed without being driven. Every prompt, including the error
    // display, is answered with 0.
    Prompter::setAnswerer([](const Prompt& p) {
        if (p.dialog == QLatin1String("CF_Preview7")) {
            p.widget->show();
            EXPECT_TRUE(QTest::qWaitForWindowActive(p.widget));
            p.widget->close();
        }
        return 0;
    });
    TCF_Preview7 preview;
    preview.Execute(report, fixedTime());
    bool shown = false;
    // The whole history is scanned, since the position of the error prompt among the prompts is
    // not fixed.
    for (const Prompt& p : Prompter::history())
        shown = shown || p.text.contains(QLatin1String("SEM_CAMPO"));
    EXPECT_TRUE(shown);
}

} // namespace

namespace {

// The dialog as its user sees it: the destinations listed and whether the
// file box shows, with the name it proposes.
struct DialogView {
    // The item texts of the dialog's "printers" combo box, in list order.
    QStringList destinations;
    // Whether the "filename" line edit is visible. It stays false if no such widget is found.
    bool fileBox = false;
    // The text that the file box holds when the dialog opens.
    QString fileName;
};

// Finds the children by the object names "printers" and "filename". A missing child leaves its
// fields at their defaults. The dialog is hidden again afterwards, so the answerer can still
// return a result for it.
DialogView look(QPrintDialog* dlg)
{
    dlg->show(); // the destinations are filled as the dialog shows
    QCoreApplication::processEvents();
    DialogView v;
    if (auto* list = dlg->findChild<QComboBox*>(QStringLiteral("printers")))
        for (int i = 0; i < list->count(); ++i)
            v.destinations << list->itemText(i);
    if (auto* box = dlg->findChild<QLineEdit*>(QStringLiteral("filename"))) {
        v.fileBox = box->isVisible();
        v.fileName = box->text();
    }
    dlg->hide();
    return v;
}

// Points the user folders at a temporary home with a Documents folder, so the proposed file names
// are known paths.
TEST_F(Preview, PrintDialogOffersTheFilesTheReportAllows)
{
    QTemporaryDir home;
    pistagem::UserFolders::setRoot(home.path());
    QDir(home.path()).mkpath(QStringLiteral("Documents"));
    const Document doc = generate(report, fixedTime());
    struct Case {
        const char* name;
        bool file, archive;
        QString fileName; // proposed; empty = no file offered
    };
    const QString docs = home.path() + QStringLiteral("/Documents/");
    // Each case sets the two output flags. A file destination is offered only when a name is
    // proposed: Report.pdf by default, ReportArchive.raf when only the archive is allowed, and
    // nothing when neither is allowed.
    const Case cases[] = {
        { "defaults", true, true, docs + "Report.pdf" },
        { "archive only", false, true, docs + "ReportArchive.raf" },
        { "no file", false, false, QString() },
    };
    for (const Case& c : cases) {
        pistagem::report::OutputSettings out;
        out.allowPrintToFile = c.file;
        out.allowPrintToArchive = c.archive;
        DialogView seen;
        // The answerer only records the dialog and rejects it, so printDocument returns false and
        // nothing is written.
        Prompter::setAnswerer([&](const Prompt& p) {
            seen = look(qobject_cast<QPrintDialog*>(p.widget));
            return int(QDialog::Rejected);
        });
        EXPECT_FALSE(pistagem::ui::printDocument(doc, nullptr, out));
        const bool offered = seen.destinations.contains(QStringLiteral("Print to File (PDF)"));
        EXPECT_EQ(offered, !c.fileName.isEmpty()) << c.name;
        EXPECT_EQ(seen.fileBox, !c.fileName.isEmpty()) << c.name;
        if (!c.fileName.isEmpty()) {
            EXPECT_EQ(seen.fileName, c.fileName) << c.name;
        }
    }

    // the proposed name is where the file goes, its folder made when missing
    Prompter::setAnswerer([](const Prompt& p) {
        auto* dlg = qobject_cast<QPrintDialog*>(p.widget);
        // Prints to whatever name the dialog proposed. With default settings that is
        // Documents/Report.pdf, holding all 3 pages.
        dlg->printer()->setOutputFileName(dlg->findChild<QLineEdit*>(QStringLiteral("filename"))->text());
        return int(QDialog::Accepted);
    });
    EXPECT_TRUE(pistagem::ui::printDocument(doc, nullptr));
    EXPECT_EQ(pdfPages(docs + "Report.pdf"), 3);

    // a report without file output writes none, whatever the dialog returns
    pistagem::report::OutputSettings none;
    // Both outputs are disallowed, yet the answerer still sets a file and accepts. printDocument
    // must throw pistagem::Error and leave no stray file.
    none.allowPrintToFile = none.allowPrintToArchive = false;
    const QString stray = home.path() + QStringLiteral("/stray.pdf");
    Prompter::setAnswerer([&](const Prompt& p) {
        qobject_cast<QPrintDialog*>(p.widget)->printer()->setOutputFileName(stray);
        return int(QDialog::Accepted);
    });
    EXPECT_THROW(pistagem::ui::printDocument(doc, nullptr, none), pistagem::Error);
    EXPECT_FALSE(QFile::exists(stray));
    // Restores the default user folders so that later tests do not write under this temporary
    // home.
    pistagem::UserFolders::reset();
}

TEST_F(Preview, ThumbnailsBesideThePageFollowTheViewer)
{
    // Runs once with thumbnails and once without. detailRuns is reset because runPreview expects
    // exactly 120 on each run.
    for (bool wanted : { true, false }) {
        report.output.thumbnails = wanted;
        detailRuns = 0;
        runPreview([&](TCF_Preview7* w) {
            auto* thumbs = w->findChild<pistagem::ui::PageThumbnails*>(QStringLiteral("ppThumbnails"));
            auto* viewer = w->findChild<PageViewer*>(QStringLiteral("ppViewer1"));
            auto* box = w->findChild<pistagem::ui::TNumEdit*>(QStringLiteral("NumEdit1"));
            EXPECT_TRUE(thumbs && viewer && box);
            EXPECT_EQ(thumbs->isVisible(), wanted);
            if (wanted) {
                EXPECT_EQ(thumbs->pageCount(), 3);
                EXPECT_EQ(thumbs->currentPage(), 1);
                // a page's picture shows its print: some pixels are not white
                const QImage pic = thumbs->thumbnail(2).convertToFormat(QImage::Format_RGB32);
                EXPECT_EQ(pic.width(), pistagem::ui::PageThumbnails::kWidth);
                int inked = 0;
                for (int y = 2; y < pic.height() - 2; ++y)
                    for (int x = 2; x < pic.width() - 2; ++x)
                        inked += pic.pixel(x, y) != qRgb(255, 255, 255);
                EXPECT_GT(inked, 0);
                // a click on the third picture shows page 3; the page box keeps the focus
                const QRect third = thumbs->visualRect(thumbs->model()->index(2, 0));
                QTest::mouseClick(thumbs->viewport(), Qt::LeftButton, {}, third.center());
                EXPECT_EQ(viewer->absolutePageNo(), 3);
                EXPECT_EQ(int(box->Value()), 3);
                EXPECT_TRUE(box->hasFocus());
                // and the viewer's page changes mark their picture
                QTest::keyClick(box, Qt::Key_Home, Qt::ControlModifier);
                // Ctrl+Home in the page box goes to page 1, and the thumbnails' current page
                // follows the viewer.
                EXPECT_EQ(thumbs->currentPage(), 1);
            }
        });
    }
}

} // namespace

// The page model measures a text once; the preview draws it as wide at
// every zoom (as wide as on paper), so at the page-width zoom a text is cut
// no more than the model cuts it.
TEST(PagePainter, TextAsWideAsTheModelMeasuresItAtEveryZoom)
{
    const QFont font(QStringLiteral("Arial"), 7);
    const QString sisbov = QStringLiteral("105000000009301");
    // The width the page model measures for this text, in mm, which the drawn ink is checked
    // against.
    const double mm = pistagem::report::textWidthMm(font, sisbov);
    Page page;
    page.size = QSizeF(60, 10);
    PageItem it(PageItem::Text, font);
    it.rect = QRectF(5, 2, 50, 4);
    it.text = sisbov;
    page.items << it;
    // k is pixels per millimetre. The dots-per-metre setting below stays 3780, that is 3.78 per
    // mm, whatever k is.
    for (const double k : { 1.9, 2.6, 3.78, 5.1, 11.81 }) {
        // The image size in pixels is the page in mm times k, rounded up. For example, at k = 2.6
        // the image is 156 × 26.
        QImage img(qCeil(60 * k), qCeil(10 * k), QImage::Format_RGB32);
        img.setDotsPerMeterX(3780);
        img.setDotsPerMeterY(3780);
        img.fill(Qt::white);
        {
            QPainter p(&img);
            paintPage(page, p, k);
        }
        // left starts past the last column and right at -1. If no pixel is dark enough, the
        // ASSERT_GE fails instead of measuring nothing.
        int left = img.width(), right = -1;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (qGray(img.pixel(x, y)) < 160) {
                    left = qMin(left, x);
                    right = qMax(right, x);
                }
        ASSERT_GE(right, left) << k;
        // the ink stands inside the advance the model measured, close to its width
        EXPECT_NEAR((right + 1 - left) / k, mm, mm * 0.06 + 1.5 / k) << "at " << k << " px/mm";
    }
}

// The PDF is drawn at the page model's own resolution: each text comes out
// as wide as the model measured it (read back from the PDF's word boxes),
// at the sizes the reports use, without its width matched text by text.
TEST(PagePainter, PdfTextsAsWideAsTheModelMeasuresThem)
{
    const QStringList words { QStringLiteral("105000000009301"), QStringLiteral("Mapeamento"),
        QStringLiteral("Expedição"), QStringLiteral("843,750"), QStringLiteral("11.622,11"),
        QStringLiteral("CONDENADO"), QStringLiteral("Pag.:") };
    // left and width are what the model laid out. read marks an entry as already matched, so one
    // word box cannot satisfy two entries.
    struct Word {
        QString text;
        double left, width; // mm, as the model laid it out and measured it
        bool read = false;
    };
    QList<Word> wanted;
    Page page;
    page.size = QSizeF(210, 297);
    double y = 10;
    // 3 families × 5 sizes × 7 words give 105 texts. Only the 8-point ones are bold.
    for (const char* family : { "Arial", "Verdana", "Courier New" })
        for (const double size : { 6.5, 7.0, 8.0, 10.0, 14.0 }) {
            QFont font(QString::fromLatin1(family));
            font.setPointSizeF(size);
            font.setBold(size == 8.0);
            double x = 5;
            for (const QString& w : words) {
                PageItem it(PageItem::Text, font);
                const double mm = pistagem::report::textWidthMm(font, w);
                // A word that would pass x = 200 mm on the 210 mm page starts a new row, 8 mm
                // lower.
                if (x + mm > 200) { // the next line
                    x = 5;
                    y += 8;
                }
                // The item is 1 mm wider than measured, so its own rectangle does not cut the
                // text.
                it.rect = QRectF(x, y, mm + 1, 6);
                it.text = w;
                page.items << it;
                wanted << Word { w, x, mm };
                // Each word is followed by a 3 mm gap, so neighbouring words stay apart.
                x += mm + 3;
            }
            y += 8;
        }
    Document d;
    d.pages << page;
    const QString pdf = outputDir() + "/painter-pdf-widths.pdf";
    writePdf(d, pdf);
    QProcess p;
    // pdftotext -bbox writes to standard output ("-") an HTML listing with one word element per
    // word, its box given in PDF points.
    p.start(QStringLiteral("pdftotext"), { QStringLiteral("-bbox"), pdf, QStringLiteral("-") });
    ASSERT_TRUE(p.waitForFinished());
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    static const QRegularExpression word(
        QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"[0-9.]+\" xMax=\"([0-9.]+)\" yMax=\"[0-9.]+\">([^<]*)</word>"));
    for (auto m = word.globalMatch(html); m.hasNext();) {
        const auto w = m.next();
        // Points are converted to mm by × 25.4 / 72, so 72 pt is 25.4 mm.
        const double left = w.captured(1).toDouble() * 25.4 / 72;
        const double width = (w.captured(2).toDouble() - w.captured(1).toDouble()) * 25.4 / 72;
        // The same word occurs once per font. A box is therefore matched to an unread entry with
        // the same text whose left edge lies within 0.5 mm.
        auto it = std::find_if(wanted.begin(), wanted.end(),
            [&](const Word& x) { return !x.read && x.text == w.captured(3) && std::abs(x.left - left) < 0.5; });
        ASSERT_NE(it, wanted.end()) << w.captured(0).toStdString();
        it->read = true;
        // Each PDF word must be within 0.02 mm of the width the model measured.
        EXPECT_NEAR(width, it->width, 0.02) << w.captured(0).toStdString();
    }
    // Every text laid out must have been found in the PDF, so none was dropped or merged into a
    // neighbour.
    for (const Word& w : wanted)
        EXPECT_TRUE(w.read) << w.text.toStdString() << " at " << w.left;
}
