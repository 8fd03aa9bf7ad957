#include "platform/report/PdfWriter.h"

#include "platform/base/Error.h"
#include "platform/report/PagePainter.h"
#include "platform/report/TextMetrics.h"

#include <QFile>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace pistagem::report {

void writePdf(const Document& doc, const QString& path, int fromPage, int toPage)
{
    if (toPage <= 0 || toPage > doc.pageCount())
        toPage = doc.pageCount();
    fromPage = qMax(1, fromPage);
    QPdfWriter writer(path);
    // the page model's own resolution: the PDF's fonts resolve to the
    // model's sizes, so every text is as wide as the model measured it and
    // is drawn as it stands, without matching its width
    writer.setResolution(kModelDpi);
    writer.setTitle(doc.title);
    writer.setCreator(QStringLiteral("Pistagem"));
    auto layoutFor = [](const Page& p) {
        return QPageLayout(QPageSize(p.size, QPageSize::Millimeter), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
    };
    if (doc.pageCount() > 0)
        writer.setPageLayout(layoutFor(doc.pages[fromPage - 1]));
    QPainter painter;
    if (!painter.begin(&writer))
        throw Error(QStringLiteral("Não foi possível gravar o arquivo %1").arg(path));
    const double k = writer.resolution() / 25.4;
    for (int p = fromPage; p <= toPage; ++p) {
        if (p > fromPage) {
            writer.setPageLayout(layoutFor(doc.pages[p - 1]));
            writer.newPage();
        }
        paintPage(doc.pages[p - 1], painter, k);
    }
    painter.end();
    if (!QFile::exists(path))
        throw Error(QStringLiteral("Não foi possível gravar o arquivo %1").arg(path));
}

} // namespace pistagem::report
