// R14's pages on the plant days, by order and without: no page without a
// quarter row, the column headings over the first row of every page, and
// no product, invoice, date or family total (nor the legend) opening a
// page away from the rows it closes.
#include "testkit/reports/PageRules.h"
#include "testkit/reports/PlantReportTest.h"

#include "reports/postslaughter/shipped_quarters/TF_RMapeamentoExpedicaoQuartosV8.h"
#include "testkit/PlantDays.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QRegularExpression>
#include <QToolButton>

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
    auto f = std::make_unique<TF_RMapeamentoExpedicaoQuartosV8>();
    f->formCreate();
    f->show();
    framekit::settle();
    const QDate dia0 = testkit::kPlantDaysBase.addDays(-2);
    f->findChild<QDateEdit*>(QStringLiteral("cxDateEditDataAbate"))->setDate(dia0.addDays(-1));
    f->findChild<QDateEdit*>(QStringLiteral("cxDateEditDataAbateFinal"))->setDate(testkit::kPlantDaysBase);
    f->findChild<QDateTimeEdit*>(QStringLiteral("cxDtCarregamentoInicial"))->setDateTime(QDateTime(dia0, QTime(0, 0)));
    f->findChild<QDateTimeEdit*>(QStringLiteral("cxDtCarregamentoFinal"))
        ->setDateTime(QDateTime(testkit::kPlantDaysBase.addDays(2), QTime(0, 0)));
    int pages = 0;
    for (int linha : { 7501, 7502 })
        for (bool porPedido : { false, true }) {
            ASSERT_TRUE(f->DBLookupComboBoxLinha->selectLine(linha));
            f->findChild<QCheckBox*>(QStringLiteral("ckbQuebrarPorPedido"))->setChecked(porPedido);
            f->B_Visualiza->click();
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
