// The deboning entry report (R131) on the plant days: the plant's deboning
// line (7503) against the planned deboned quarters, and the deboning line
// planted for the deboning reports (7220) for its received quarter and its
// order of two certificates.
#include "testkit/reports/PlantReportTest.h"

#include "platform/ui/Prompter.h"
#include "reports/postslaughter/deboning_map/TF_RPistagemEntradaDesossa.h"
#include "testkit/PlantDays.h"

using namespace pistagem;
using namespace pistagem::reports::deboning_map;
using namespace framekit;

namespace {

using testkit::kDia0;

class EntradaDesossa : public PlantReportTest {
protected:
    std::unique_ptr<TF_RPistagemEntradaDesossa> openForm(int linha)
    {
        auto f = openReport<TF_RPistagemEntradaDesossa>(kDia0, linha);
        setFilter(*f, QStringLiteral("cxDateEditDataAbateFinal"), testkit::kPlantDaysBase);
        return f;
    }
};

double valorEntrada(QString text)
{
    return text.remove('.').replace(',', '.').toDouble();
}

// The code of a slaughter day printed for an inspection number.
QString codigoPistagem(const QString& sif, const QDate& dia)
{
    return sif + dia.toString(QStringLiteral("ddMMyy")) + QStringLiteral("ØØØØ");
}

TEST_F(EntradaDesossa, TotaisEResumoConferemComOPlano)
{
    auto f = openForm(7503);
    previewDump(*f, "r131-7503");
    const QStringList l = linhasImpressas(f->lastDocument());
    // each quarter type's caption once, over its pieces and weights
    EXPECT_EQ(linhasCom(l, { "| Traseiro | Dianteiro | Ponta de Agulha | Total Geral" }).size(), 1);
    EXPECT_EQ(
        linhasCom(l, { ": Peças | Pesos (kg) | Peças | Pesos (kg) | Peças | Pesos (kg) | Peças | Pesos (kg)" }).size(),
        1);
    int dias = 0;
    double pecasResumo = 0;
    for (int d = 0; d < 3; ++d) {
        const QDate dia = kDia0.addDays(d);
        const double peso = plannedTotal(dia, 7501, QStringLiteral("PESO_DESOSSADO"));
        const double quartos = plannedTotal(dia, 7501, QStringLiteral("QUARTOS_DESOSSA"));
        const QString codigo = codigoPistagem(QStringLiteral("1234"), dia);
        SCOPED_TRACE(codigo.toStdString());
        if (quartos == 0) {
            EXPECT_TRUE(linhasCom(l, { codigo }).isEmpty());
            continue;
        }
        ++dias;
        // the code's pages end with its order's total and its own
        int inicio = -1;
        for (int i = 0; i < l.size() && inicio < 0; ++i)
            if (l[i].contains("Pistagem: | " + codigo))
                inicio = i;
        ASSERT_GE(inicio, 0);
        QString totalOP, totalPistagem;
        for (int i = inicio; i < l.size() && totalPistagem.isEmpty(); ++i) {
            if (l[i].contains("Total OP |"))
                totalOP = l[i];
            if (l[i].contains("Total Pistagem |"))
                totalPistagem = l[i];
        }
        EXPECT_NEAR(valorEntrada(totalOP.section(" | ", 1, 1)), peso, 0.0005) << totalOP.toStdString();
        EXPECT_NEAR(valorEntrada(totalPistagem.section(" | ", 1, 1)), peso, 0.0005) << totalPistagem.toStdString();
        EXPECT_EQ(totalPistagem.section(" | ", 2, 2), "kg");
        // "Resumo": the code's rows (one per habilitation) add up to the day
        double pecas = 0, pesoResumo = 0;
        for (const QString& r : linhasCom(l, { ": " + codigo + " |" })) {
            const QStringList c = r.section(": ", 1).split(" | ");
            pecas += valorEntrada(c.value(c.size() - 2));
            pesoResumo += valorEntrada(c.value(c.size() - 1));
        }
        EXPECT_EQ(pecas, quartos);
        EXPECT_NEAR(pesoResumo, peso, 0.0005);
        pecasResumo += pecas;
    }
    EXPECT_GE(dias, 2);
    const QStringList total = linhasCom(l, { ": Total |" });
    ASSERT_EQ(total.size(), 1);
    const QStringList t = total[0].section(": ", 1).split(" | ");
    EXPECT_EQ(valorEntrada(t.value(t.size() - 2)), pecasResumo);
    // no time column unless asked
    EXPECT_TRUE(linhasCom(l, { "Horário da" }).isEmpty());
    setFilter(*f, QStringLiteral("ChkBxHorarioDesossaQuarto"), true);
    previewDump(*f);
    EXPECT_FALSE(linhasCom(linhasImpressas(f->lastDocument()), { "Horário da" }).isEmpty());
}

TEST_F(EntradaDesossa, CertificadosERecebidos)
{
    auto f = openForm(7220);
    previewDump(*f);
    const QStringList l = linhasImpressas(f->lastDocument());
    const QString propria = codigoPistagem(QStringLiteral("1234"), kDia0);
    // the order of two certificates: a block each, on the code's page
    for (const char* cert : { "H2-CERT-A", "H2-CERT-B" }) {
        const QStringList h = linhasCom(l, { "Pistagem: | " + propria, QString::fromLatin1(cert) });
        EXPECT_EQ(h.size(), 1) << cert;
    }
    // the received quarter under its inspection number and habilitation
    const QString recebido = codigoPistagem(QStringLiteral("2468"), kDia0);
    EXPECT_EQ(linhasCom(l, { "Pistagem: | " + recebido, "H2-CERT-A" }).size(), 1);
    EXPECT_EQ(linhasCom(l, { "Ponta de Agulha", "60,000", "H2R" }).size(), 1);
    EXPECT_EQ(plannedTotal(kDia0.addDays(1), 7220, QStringLiteral("R131_PECAS")),
        linhasCom(l, { ": " })
            .filter(QRegularExpression(QStringLiteral("\\| [0-9.]+,[0-9]{3} \\| (H2R|MI|UE|CHN)")))
            .size());
    const QString pdf = printPdf(*f, "r131-7220");
    EXPECT_TRUE(pdf.contains(recebido)) << pdf.toStdString();
    EXPECT_TRUE(pdf.contains("Pistagem Entrada da Desossa"));
    EXPECT_TRUE(pdf.contains("R131"));
    EXPECT_TRUE(pdf.contains("Resumo"));

    // the deboning period reversed: the message, nothing opened
    setFilter(*f, QStringLiteral("cbFiltrarDataDesossa"), true);
    setFilter(*f, QStringLiteral("cxDateEditDataDesossaInicial"), QDateTime(testkit::kPlantDaysBase, QTime(0, 0)));
    setFilter(*f, QStringLiteral("cxDateEditDataDesossaFinal"), QDateTime(kDia0, QTime(0, 0)));
    ui::Prompter::clearHistory();
    const int antes = previews;
    button(*f, QStringLiteral("&Visualiza"))->click();
    EXPECT_EQ(previews, antes);
    ASSERT_FALSE(ui::Prompter::history().isEmpty());
    EXPECT_EQ(ui::Prompter::history().last().text, QStringLiteral("Data Final maior do que a data Inicial !"));
    // the deboning day of the orders only
    setFilter(*f, QStringLiteral("cxDateEditDataDesossaInicial"), QDateTime(kDia0.addDays(1), QTime(0, 0)));
    setFilter(*f, QStringLiteral("cxDateEditDataDesossaFinal"), QDateTime(kDia0.addDays(1), QTime(0, 0)));
    previewDump(*f);
    EXPECT_FALSE(linhasCom(linhasImpressas(f->lastDocument()), { "Data Desossa:", "28/02/2026 a 28/02/2026" }).isEmpty()
        || kDia0.addDays(1) != QDate(2026, 2, 28));
}

} // namespace
