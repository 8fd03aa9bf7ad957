// R14's pages on the plant days, by order and without, and V6's: no page
// without a quarter row, the column headings over the first row of every
// page, every page naming the family, date and product it goes on with, and
// no product, invoice, date or family total (nor the legend) opening a page
// away from the rows it closes.
#include "testkit/reports/PageRules.h"
#include "testkit/reports/PlantReportTest.h"

#include "reports/postslaughter/shipped_quarters/TF_RMapeamentoExpedicaoQuartosV8.h"
#include "reports/postslaughter/shipped_quarters/TF_RMapeamentoExpedicaoQuatosV6.h"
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

class PaginasMapaExpedicao : public PlantReportTest {
protected:
    // The form on the plant days' shipments of both days.
    template <class F> std::unique_ptr<F> abre()
    {
        const QDate dia0 = testkit::kPlantDaysBase.addDays(-2);
        auto f = openReport<F>(dia0.addDays(-1));
        setFilter(*f, QStringLiteral("cxDateEditDataAbateFinal"), testkit::kPlantDaysBase);
        setFilter(*f, QStringLiteral("cxDtCarregamentoInicial"), QDateTime(dia0, QTime(0, 0)));
        setFilter(
            *f, QStringLiteral("cxDtCarregamentoFinal"), QDateTime(testkit::kPlantDaysBase.addDays(2), QTime(0, 0)));
        return f;
    }
};

// A page names every group it goes on with: it opens with its family's bar,
// and its first quarter stands under the bars of its date and product.
QStringList paginasSemSeusGrupos(const report::Document& doc)
{
    static const QRegularExpression familia(
        QStringLiteral("^p\\d+: (Traseiro|Traseiro Serrote|Dianteiro|Ponta de Agulha|Sem Grupo de Família .*)$"));
    QStringList out;
    const QStringList aberturas = aberturasDePagina(doc);
    const QStringList linhas = linhasImpressas(doc);
    for (int p = 1; p <= doc.pageCount(); ++p) {
        const QString abertura = aberturas.value(p - 1);
        if (!familia.match(abertura).hasMatch())
            out << abertura;
        bool data = false, produto = false;
        for (const QString& l : linhas.filter(QRegularExpression(QStringLiteral("^p%1: ").arg(p)))) {
            data = data || l.contains(QStringLiteral("Data Expedição:"));
            produto = produto || l.contains(QStringLiteral("Produto:"));
            if (kR14.row(l.section(QStringLiteral(": "), 1).split(QStringLiteral(" | ")))) {
                if (!data || !produto)
                    out << l + QStringLiteral(" (without its date or product above it)");
                break;
            }
        }
    }
    return out;
}

TEST_F(PaginasMapaExpedicao, NoPageWithoutARowAndHeadingsOnEveryPage)
{
    auto f = abre<TF_RMapeamentoExpedicaoQuartosV8>();
    auto v6 = abre<TF_RMapeamentoExpedicaoQuatosV6>();
    int pages = 0;
    const struct {
        ReportForm* form;
        bool porPedido;
    } casos[] = { { f.get(), false }, { f.get(), true }, { v6.get(), true } };
    for (int linha : { 7501, 7502 })
        for (const auto& c : casos) {
            setFilter(*c.form, QStringLiteral("DBLookupComboBoxLinha"), linha);
            if (c.form == f.get())
                setFilter(*c.form, QStringLiteral("ckbQuebrarPorPedido"), c.porPedido);
            button(*c.form, QStringLiteral("&Visualiza"))->click();
            const report::Document& doc = c.form->lastDocument();
            SCOPED_TRACE(QStringLiteral("%1, line %2, by order %3, %4 pages")
                             .arg(QLatin1String(c.form->metaObject()->className()))
                             .arg(linha)
                             .arg(c.porPedido)
                             .arg(doc.pages.size())
                             .toStdString());
            EXPECT_EQ(pagerules::brokenRules(doc, kR14), QStringList {});
            EXPECT_EQ(paginasSemSeusGrupos(doc), QStringList {});
            pages += doc.pages.size();
        }
    EXPECT_GT(pages, 12);
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}

} // namespace
