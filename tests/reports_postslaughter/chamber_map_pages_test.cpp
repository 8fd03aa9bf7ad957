// R08 on every plant day of both companies, with the signatures and
// without: no page holds only the header and the footer (the summary's
// hidden signature region once pushed an empty last page), and a page
// that goes on with a chamber's lines names the chamber.
#include "testkit/reports/PageRules.h"
#include "testkit/reports/PlantReportTest.h"

#include "reports/postslaughter/chamber_map/TF_RMapeamentoCamaraResfriamentoV8.h"
#include "testkit/PlantDays.h"

#include <QCheckBox>
#include <QToolButton>

using namespace pistagem;
using namespace pistagem::reports;

namespace {

class PaginasMapaCamaras : public PlantReportTest { };

TEST_F(PaginasMapaCamaras, NoPageWithOnlyHeaderAndFooter)
{
    int pages = 0;
    for (int linha : { 7501, 7502 })
        for (int d = 2; d >= 0; --d)
            for (bool assinaturas : { false, true }) {
                const QDate dia = testkit::kPlantDaysBase.addDays(-d);
                auto f = openReport<TF_RMapeamentoCamaraResfriamentoV8>(dia, linha);
                f->findChild<QCheckBox*>(QStringLiteral("chkExibirAssinatura"))->setChecked(assinaturas);
                f->B_Visualiza->click();
                const report::Document& doc = f->lastDocument();
                SCOPED_TRACE(QStringLiteral("line %1, %2, signatures %3, %4 pages")
                                 .arg(linha)
                                 .arg(dia.toString(Qt::ISODate))
                                 .arg(assinaturas)
                                 .arg(doc.pages.size())
                                 .toStdString());
                EXPECT_EQ(pagerules::blankPages(doc), QStringList {});
                pages += doc.pages.size();
                // the chamber's bar on every page of its lines, up to the
                // summary's page
                bool summary = false;
                for (int p = 0; p < doc.pages.size() && !summary; ++p) {
                    bool lines = false, bar = false;
                    for (const report::PageItem& it : doc.pages[p].items) {
                        summary = summary || it.text == QStringLiteral("Câmara"); // its first heading
                        lines = lines || it.ownBand == char(int(report::BandKind::Detail) + 1);
                        // the bar's caption, not the filter's in the page header
                        bar = bar
                            || (it.kind == report::PageItem::Text && it.text == QStringLiteral("Câmara:")
                                && it.band == char(int(report::BandKind::GroupHeader) + 1));
                    }
                    EXPECT_TRUE(summary || !lines || bar) << "p" << p + 1 << " lists lines of no chamber";
                }
            }
    EXPECT_GT(pages, 12);
}

} // namespace
