#pragma once
// Renders a page model to PDF in the test output folder, rasterises it and
// reads its barcodes back with a real barcode reader.
#include "platform/report/PageModel.h"
#include "testkit/TestOutput.h"

#include <QDir>
#include <QProcess>
#include <QStringList>
#include <gtest/gtest.h>

namespace sheettest {

using testkit::outputDir;

inline QString run(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The texts of every barcode zbarimg finds on the PDF's pages, sorted.
inline QStringList scanPdf(const QString& pdf)
{
    const QString prefix = pdf.left(pdf.size() - 4);
    run(QStringLiteral("pdftoppm"),
        { QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-gray"), QStringLiteral("-png"), pdf, prefix });
    QStringList pngs;
    const QFileInfo fi(pdf);
    for (const QString& f : QDir(fi.absolutePath()).entryList({ fi.completeBaseName() + QStringLiteral("-*.png") }))
        pngs << fi.absolutePath() + QLatin1Char('/') + f;
    QStringList found;
    for (const QString& png : pngs) {
        const QString out = run(QStringLiteral("zbarimg"), { QStringLiteral("-q"), QStringLiteral("--raw"), png });
        for (const QString& l : out.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            found << l;
    }
    found.sort();
    return found;
}

// The texts of the barcodes the page model holds, sorted.
inline QStringList barcodesOf(const pistagem::report::Document& d)
{
    QStringList out;
    for (const auto& p : d.pages)
        for (const auto& it : p.items)
            if (it.kind == pistagem::report::PageItem::Barcode)
                out << it.text;
    out.sort();
    return out;
}

} // namespace sheettest
