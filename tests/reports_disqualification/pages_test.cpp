// R07's pages on every plant day of both companies: no page without a
// carcass row, the column headings over the first row of every page, every
// page opened by the bar of the lot it goes on with (or by the general
// summary), no lot total or legend opening a page; the footer's "Usuário:" of R07 and
// R101, which is the user who logged in, not the role the statements run
// under; and R101's heading on a day without slaughter.
#include "testkit/reports/FrameFixture.h"
#include "testkit/reports/PageRules.h"
#include "testkit/reports/PlantReportTest.h"

#include "reports/slaughter/disqualification_summary/TF_RResumoDesclassificacoesPistagem.h"
#include "reports/slaughter/disqualified_carcasses/TF_RCarcacasHabilitadasDesclassificadasV6.h"
#include "testkit/PlantDays.h"
#include "testkit/TestDatabase.h"

#include <QToolButton>

using namespace pistagem;
using namespace pistagem::reports;
using namespace framekit;

namespace {

class PaginasDesclassificacao : public FrameTest {
protected:
    void loadData() override { testkit::loadPlantDays(db); }
    QString company() const override { return QStringLiteral("1"); }
};

bool hasText(const QStringList& texts, const QString& t)
{
    return texts.contains(t);
}

const pagerules::Rules kR07 {
    // a carcass or half: its band (untraced lots have no SISBOV)
    .row = [](const QStringList& ts) { return hasText(ts, "A") || hasText(ts, "B") || hasText(ts, "AB"); },
    .headings = [](const QStringList& ts) { return hasText(ts, "SISBOV") && hasText(ts, "Motivo"); },
    .total =
        [](const QStringList& ts) {
            return hasText(ts, "Total por Lote:") || hasText(ts, "Habilitações")
                || hasText(ts, "Motivos Desclassificação") || hasText(ts, "Resumo Geral");
        },
};

// What the footer prints right of "Usuário:" on each page.
QStringList usersPrinted(const report::Document& doc)
{
    QStringList out;
    for (const report::Page& p : doc.pages)
        for (const report::PageItem& caption : p.items)
            if (caption.text == QStringLiteral("Usuário:"))
                for (const report::PageItem& it : p.items)
                    if (it.kind == report::PageItem::Text && qAbs(it.rect.top() - caption.rect.top()) < 0.01
                        && it.rect.left() > caption.rect.left() && it.rect.left() < caption.rect.left() + 15)
                        out << it.text;
    return out;
}

TEST_F(PaginasDesclassificacao, R07NoPageWithoutARowAndHeadingsOnEveryPage)
{
    int pages = 0;
    for (int linha : { 7501, 7502 })
        for (int d = 2; d >= 0; --d) {
            const QDate dia = testkit::kPlantDaysBase.addDays(-d);
            auto f = openReport<TF_RCarcacasHabilitadasDesclassificadasV6>(dia, linha);
            button(*f, QStringLiteral("&Visualiza"))->click();
            const report::Document& doc = f->lastDocument();
            SCOPED_TRACE(QStringLiteral("line %1, %2, %3 pages")
                             .arg(linha)
                             .arg(dia.toString(Qt::ISODate))
                             .arg(doc.pages.size())
                             .toStdString());
            EXPECT_EQ(pagerules::brokenRules(doc, kR07), QStringList {});
            static const QRegularExpression lote(
                QStringLiteral("^p\\d+: (Lote: \\| \\d+ \\| Pecuarista:|Resumo Geral$)"));
            for (const QString& abertura : aberturasDePagina(doc))
                EXPECT_TRUE(lote.match(abertura).hasMatch()) << abertura.toStdString();
            pages += doc.pages.size();
        }
    // the days run over several pages: the rules were tried on page breaks
    EXPECT_GT(pages, 12);
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}

TEST_F(PaginasDesclassificacao, UsuarioIsTheLoginOfTheSession)
{
    // the session logs in as one role and runs as another
    EXPECT_EQ(scalar(QStringLiteral("SELECT SESSION_USER")), testkit::TestDatabase::appUser());
    EXPECT_NE(scalar(QStringLiteral("SELECT CURRENT_USER")), testkit::TestDatabase::appUser());
    const QDate dia = testkit::kPlantDaysBase.addDays(-2);
    auto r07 = openReport<TF_RCarcacasHabilitadasDesclassificadasV6>(dia, 7501);
    button(*r07, QStringLiteral("&Visualiza"))->click();
    auto r101 = openReport<TF_RResumoDesclassificacoesPistagem>(dia, 7501);
    button(*r101, QStringLiteral("&Visualiza"))->click();
    for (const report::Document* doc : { &r07->lastDocument(), &r101->lastDocument() }) {
        ASSERT_FALSE(doc->pages.isEmpty());
        EXPECT_EQ(usersPrinted(*doc), QStringList(doc->pages.size(), testkit::TestDatabase::appUser()));
    }
}

TEST_F(PaginasDesclassificacao, R101HeadingWholeOnADayWithoutSlaughter)
{
    auto f = openReport<TF_RResumoDesclassificacoesPistagem>(testkit::kPlantDaysBase.addDays(1), 7501);
    button(*f, QStringLiteral("&Visualiza"))->click();
    ASSERT_EQ(previews, 1) << messages.join('\n').toStdString();
    QStringList titles;
    for (const report::PageItem& it : f->lastDocument().pages.value(0).items)
        if (it.text.startsWith(QStringLiteral("Total por")))
            titles << it.text;
    EXPECT_EQ(titles, QStringList { QStringLiteral("Total por Habilitação") });
}

} // namespace
