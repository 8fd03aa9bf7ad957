// The corral-stage monitoring on the plant days' own line 7504: a transit
// document of 30 head with 28 documents, one without documents with
// rejected, emergency and dead animals, a lot outside the corral, and a lot
// that arrived either side of the month's end.
#include "testkit/reports/PlantReportTest.h"

#include "reports/slaughter/daily_monitoring/TF_RMonitoramentoDiarioPistagem.h"
#include "reports/slaughter/daily_monitoring/TF_RMonitoramentoDiarioPistagemV2.h"
#include "reports/slaughter/daily_monitoring/TF_RMonitoramentoDiarioPistagemV6.h"
#include "reports/slaughter/daily_monitoring/TF_RMonitoramentoDiarioPistagemV7.h"
#include "reports/slaughter/daily_monitoring/TF_RMonitoramentoDiarioPistagemV8.h"

#include <QDateEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QToolButton>

using namespace pistagem;
using namespace pistagem::reports;
using namespace pistagem::reports::daily_monitoring;
using namespace framekit;

namespace {

using testkit::kDia1;
using testkit::kDia2;

class Monitoramento : public PlantReportTest {
protected:
    template <class F> std::unique_ptr<F> abre(const QDate& dia)
    {
        auto f = abreForm<F>(dia);
        EXPECT_TRUE(f->template findChild<LineLookup*>(QStringLiteral("DBLookupComboBoxLinha"))->selectLine(7504));
        return f;
    }
    int total(const QString& item, const QDate& dia = kDia1) { return PlantReportTest::total(item, dia, 7504); }
};

TEST_F(Monitoramento, EveryTransitDocumentItsRowTotalsAndReasons)
{
    auto f = abre<TF_RMonitoramentoDiarioPistagemV8>(kDia1);
    EXPECT_TRUE(f->findChild<QRadioButton*>(QStringLiteral("RbGTANumeroSerie"))->isChecked());
    const QStringList l = visualiza(*f);
    // 28 animals by their documents' sex, 2 without a document under 'SB'
    EXPECT_EQ(linhasCom(l, { "| 28 | 0 | 28 | UE", "880041" }).size(), 1) << l.join('\n').toStdString();
    EXPECT_EQ(linhasCom(l, { "95 | ANIMAL SEM BRINCO | 2" }).size(), 1);
    EXPECT_EQ(total("R01_MOTIVO_SB"), 2);
    // without documents: 12 + 1 rejected + 1 emergency + 1 dead
    EXPECT_EQ(linhasCom(l, { "| 15 | 0 | 15 | CHN", "880071" }).size(), 1);
    // the lot outside the corral and the habilitation without a class are
    // not listed
    EXPECT_TRUE(linhasCom(l, { "880081" }).isEmpty());
    EXPECT_TRUE(linhasCom(l, { "| MI" }).isEmpty());
    // the truck, the arrival
    EXPECT_EQ(linhasCom(l, { "880001", "ABC1D23-MS", kDia1.addDays(-1).toString("dd/MM/yyyy") + " 18:01" }).size(), 1);
    // "Total Geral" and the habilitations equal the plan
    const int machos = total("R01_MACHOS"), femeas = total("R01_FEMEAS");
    EXPECT_EQ(
        linhasCom(l, { QStringLiteral("Total Geral | %1 | %2 | %3").arg(machos).arg(femeas).arg(machos + femeas) })
            .size(),
        1);
    for (const char* sigla : { "UE", "CHN" })
        EXPECT_EQ(linhasCom(l,
                      { QStringLiteral(": %1 | ").arg(sigla),
                          QStringLiteral("| %1").arg(total(QStringLiteral("R01_HABILITACAO_") + sigla)) })
                      .size(),
            1)
            << sigla;
    EXPECT_EQ(linhasCom(l, { "Motivos de Desclassificação" }).size(), 1);
    // the GTA column's divider stands clear of the numbers
    expectClearOfRules(f->lastDocument(), { "^88\\d{4}$" });
}

TEST_F(Monitoramento, EveryTransitDocumentsRowIsThePlans)
{
    // a row per transit document: its males, females, total and
    // habilitation, keyed by the document's number printed at its end
    static const QRegularExpression numero(QStringLiteral("^\\d+$"));
    static const QRegularExpression sigla(QStringLiteral("^[A-Z]{2,3}$"));
    for (const QDate& dia : { kDia1, kDia2 }) {
        auto f = abre<TF_RMonitoramentoDiarioPistagemV8>(dia);
        const QStringList l = visualiza(*f);
        QMap<QString, double> impressas;
        int linhas = 0;
        for (const QString& linha : l) {
            const QStringList c = linha.section(QStringLiteral(": "), 1).split(QStringLiteral(" | "));
            for (qsizetype k = 0; k + 4 < c.size(); ++k) {
                if (!numero.match(c[k]).hasMatch() || !numero.match(c[k + 1]).hasMatch()
                    || !numero.match(c[k + 2]).hasMatch() || !sigla.match(c[k + 3]).hasMatch()
                    || !numero.match(c.last()).hasMatch())
                    continue;
                ++linhas;
                EXPECT_EQ(c[k].toInt() + c[k + 1].toInt(), c[k + 2].toInt()) << linha.toStdString();
                const QString celula = QStringLiteral("R01_GTA_%1_%2_").arg(c.last(), c[k + 3]);
                EXPECT_FALSE(impressas.contains(celula + "M")) << linha.toStdString();
                for (const auto& [sexo, valor] : { std::pair { "M", c[k] }, std::pair { "F", c[k + 1] } })
                    if (valor != "0")
                        impressas.insert(celula + sexo, valor.toDouble());
                break;
            }
        }
        EXPECT_GE(linhas, 2) << l.join('\n').toStdString();
        EXPECT_EQ(impressas, plannedItems(dia, 7504, QStringLiteral("^R01_GTA_"))) << l.join('\n').toStdString();
    }
}

TEST_F(Monitoramento, DocumentsFoundWrongAtTheCorralAreItsReasons)
{
    // the plant days' slaughter line: the documents the corral found wrong
    // are flagged as the stations flag them, and counted under their reason
    const QDate dia = testkit::kPlantDaysBase.addDays(-2);
    auto f = abreForm<TF_RMonitoramentoDiarioPistagemV8>(dia);
    ASSERT_TRUE(f->findChild<LineLookup*>(QStringLiteral("DBLookupComboBoxLinha"))->selectLine(7501));
    const QStringList l = visualiza(*f);
    const int planejados = PlantReportTest::total("R01_MOTIVO_DC", dia, 7501);
    ASSERT_GT(planejados, 0);
    EXPECT_EQ(linhasCom(l, { "Motivos de Desclassificação" }).size(), 1) << l.join('\n').toStdString();
    EXPECT_EQ(linhasCom(l, { QStringLiteral("10 | DOCUMENTO DIVERGENTE NO CURRAL | %1").arg(planejados) }).size(), 1)
        << l.join('\n').toStdString();
}

TEST_F(Monitoramento, ByRangeTheLotsIdentityOnItsMiddleRow)
{
    // the last day's lot: two transit documents, a full row each; by range
    // one row with both numbers
    auto f = abre<TF_RMonitoramentoDiarioPistagemV8>(kDia2);
    QStringList l = visualiza(*f);
    EXPECT_EQ(linhasCom(l, { "PECUARISTA 6", "880091" }).size(), 1) << l.join('\n').toStdString();
    EXPECT_EQ(linhasCom(l, { "PECUARISTA 6", "880092" }).size(), 1);
    // a day without disqualifications
    EXPECT_TRUE(linhasCom(l, { "Motivos de Desclassificação" }).isEmpty());
    setFilter(*f, QStringLiteral("rbGTAFaixa"), true);
    l = visualiza(*f);
    EXPECT_EQ(linhasCom(l, { "PECUARISTA 6", "880091-880092", "| 7 | 0 | 7 | UE" }).size(), 1);
    // the documents as one text between its two side lines, clear of both
    expectClearOfRules(f->lastDocument(), { "^880091-880092$" });
    // a lot of two habilitation rows (CHN, UE): its identity on the first
    setFilter(*f, QStringLiteral("cxDateEditDataAbate"), kDia1);
    l = visualiza(*f);
    EXPECT_EQ(linhasCom(l, { "PECUARISTA 4", "| 0 | 4 | 4 | CHN" }).size(), 1);
    EXPECT_EQ(linhasCom(l, { ": 5 | 0 | 5 | UE" }).size(), 1);
    EXPECT_TRUE(linhasCom(l, { "PECUARISTA 4", "| 5 | 0 | 5 | UE" }).size() == 0);
}

TEST_F(Monitoramento, OlderVersionsTheLatestArrivalAcrossTheMonthsEnd)
{
    // the arrivals 28/02 22:00 and 01/03 01:00: the latest is March's,
    // though its text sorts first
    auto v7 = abre<TF_RMonitoramentoDiarioPistagemV7>(kDia2);
    EXPECT_TRUE(v7->findChild<QRadioButton*>(QStringLiteral("rbGTAFaixa"))->isChecked());
    QStringList l = visualiza(*v7);
    EXPECT_EQ(linhasCom(l, { "PECUARISTA 6", "01/03/2026 01:00" }).size(), 1) << l.join('\n').toStdString();
    EXPECT_TRUE(linhasCom(l, { "Placa" }).isEmpty());
    EXPECT_EQ(linhasCom(l, { "Classificação Específica" }).size(), 1);
    auto v6 = abre<TF_RMonitoramentoDiarioPistagemV6>(kDia2);
    l = visualiza(*v6);
    EXPECT_EQ(linhasCom(l, { "PECUARISTA 6", "01/03/2026 |" }).size(), 1) << l.join('\n').toStdString();
    EXPECT_TRUE(linhasCom(l, { "Classificação Específica" }).isEmpty());
    EXPECT_EQ(linhasCom(l, { "NC" }).size(), 1);
}

TEST_F(Monitoramento, FirstVersionsPerDestinationWithDocumentsAndFindings)
{
    auto v1 = abre<TF_RMonitoramentoDiarioPistagem>(kDia1);
    EXPECT_EQ(v1->windowTitle(), QStringLiteral("Ocorrências Pré-Abate e Monitoramento Diário de Animais"));
    QStringList l = visualiza(*v1);
    // by priority: CHN before UE; a destination without a class is left out
    const int chn = l.indexOf(QRegularExpression(".*\\(CHN\\) CHINA"));
    const int ue = l.indexOf(QRegularExpression(".*\\(UE\\) UNIÃO EUROPEIA"));
    EXPECT_TRUE(chn >= 0 && ue > chn) << l.join('\n').toStdString();
    EXPECT_TRUE(linhasCom(l, { "MERCADO INTERNO" }).isEmpty());
    // the lot of 28 documents: all traced, none not conforming; the order
    // of two lots counts its own documents
    EXPECT_EQ(linhasCom(l, { "PECUARISTA 6", "| 28 | 0 | 28 | 28 | 0 | 28 |" }).size(), 1);
    EXPECT_EQ(linhasCom(l, { "| 60 | 0 | 60 | 60 | 0 | 60 |" }).size(), 1);
    EXPECT_EQ(linhasCom(l, { "Legenda:" }).size(), 1);
    EXPECT_EQ(linhasCom(l, { "95 | ANIMAL SEM BRINCO | 2" }).size(), 1);
    EXPECT_EQ(linhasCom(l, { "MELQUIOR Software" }).size(), 1);
    // the second: the order's documents, no legend, its own maker label
    auto v2 = abre<TF_RMonitoramentoDiarioPistagemV2>(kDia1);
    l = visualiza(*v2);
    EXPECT_EQ(linhasCom(l, { "| 60 | 0 | 60 | 100 | 0 | 60 |" }).size(), 1) << l.join('\n').toStdString();
    EXPECT_TRUE(linhasCom(l, { "Legenda:" }).isEmpty());
    EXPECT_EQ(linhasCom(l, { "Vanto - Sistemas Corporativos", "Emissão:" }).size(), 1);
}

} // namespace
