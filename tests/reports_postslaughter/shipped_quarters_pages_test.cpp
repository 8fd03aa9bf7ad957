// R14's pages on the plant days, by order and without: no page without a
// quarter row, the column headings over the first row of every page, and
// no product, invoice, date or family total (nor the legend) opening a
// page away from the rows it closes.
#include "testkit/reports/PageRules.h"
#include "testkit/reports/PlantReportTest.h"

#include "reports/postslaughter/shipped_quarters/TF_RMapeamentoExpedicaoQuartosV8.h"
#include "testkit/PlantDays.h"

#include <QAbstractButton>
#include <QDateTime>
#include <QRegularExpression>

using namespace pistagem;
using namespace pistagem::reports;

namespace {

const pagerules::Rules kR14 {
    // a quarter: its band and its weight
    .row =
        [](const QStringList& ts) {
            static const QRegularExpression peso(QStringLiteral("^[0-9.]+,[0-9]{3}$"));
            return (ts.contains("A") || ts.contains("B")) && !ts.filter(peso).isEmpty();
        },
    .headings = [](const QStringList& ts) { return ts.contains("Sequêncial") && ts.contains("Banda"); },
    .total =
        [](const QStringList& ts) {
            for (const char* t :
                { "Total Produto", "Total NF", "Total Data", "Total Família", "Total Geral", "Legenda" })
                if (ts.contains(QString::fromUtf8(t)))
                    return true;
            return false;
        },
};

class PaginasMapaExpedicao : public PlantReportTest { };

TEST_F(PaginasMapaExpedicao, NoPageWithoutARowAndHeadingsOnEveryPage)
{
    const QDate dia0 = testkit::kPlantDaysBase.addDays(-2);
    auto f = openReport<TF_RMapeamentoExpedicaoQuartosV8>(dia0.addDays(-1));
    setFilter(*f, QStringLiteral("cxDateEditDataAbateFinal"), testkit::kPlantDaysBase);
    setFilter(*f, QStringLiteral("cxDtCarregamentoInicial"), QDateTime(dia0, QTime(0, 0)));
    setFilter(*f, QStringLiteral("cxDtCarregamentoFinal"), QDateTime(testkit::kPlantDaysBase.addDays(2), QTime(0, 0)));
    int pages = 0;
    for (int linha : { 7501, 7502 })
        for (bool porPedido : { false, true }) {
            setFilter(*f, QStringLiteral("DBLookupComboBoxLinha"), linha);
            setFilter(*f, QStringLiteral("ckbQuebrarPorPedido"), porPedido);
            button(*f, QStringLiteral("&Visualiza"))->click();
            const report::Document& doc = f->lastDocument();
            SCOPED_TRACE(QStringLiteral("line %1, by order %2, %3 pages")
                             .arg(linha)
                             .arg(porPedido)
                             .arg(doc.pages.size())
                             .toStdString());
            EXPECT_EQ(pagerules::brokenRules(doc, kR14), QStringList {});
            pages += doc.pages.size();
        }
    EXPECT_GT(pages, 8);
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}

} // namespace
