// The shipped-quarters map's older versions V6 and V7 on the plant days:
// what each lacks or adds against the newest one, and their totals against
// the plan and the newest version's.
#include "testkit/reports/PlantReportTest.h"

#include "platform/ui/TNumEdit.h"
#include "reports/postslaughter/shipped_quarters/TF_RMapeamentoExpedicaoQuartosV7.h"
#include "reports/postslaughter/shipped_quarters/TF_RMapeamentoExpedicaoQuartosV8.h"
#include "reports/postslaughter/shipped_quarters/TF_RMapeamentoExpedicaoQuatosV6.h"
#include "testkit/PlantDays.h"

#include <QDateTime>
#include <QRegularExpression>

using namespace pistagem;
using namespace pistagem::reports;
using namespace framekit;

namespace {

using testkit::kDia0;

// A number as the reports print it ("1.234,500").
double numeroImpresso(QString text)
{
    return text.remove('.').replace(',', '.').toDouble();
}

// The cells of the first printed line that starts with the caption.
QStringList celulasDaLinha(const QStringList& linhas, const QString& caption)
{
    const QRegularExpression re(QStringLiteral("^p[0-9]+: ") + QRegularExpression::escape(caption) + " \\| ");
    for (const QString& l : linhas)
        if (re.match(l).hasMatch())
            return l.section(": ", 1).split(QStringLiteral(" | "));
    return {};
}

class VersoesMapaExpedicao : public PlantReportTest {
protected:
    // A version on a line; slaughter dates over the plant days (and the
    // day before, when the received quarters were slaughtered), loading over
    // every shipping day.
    template <class F> std::unique_ptr<F> abre(int linha)
    {
        auto f = openReport<F>(kDia0.addDays(-1), linha);
        setFilter(*f, QStringLiteral("cxDateEditDataAbateFinal"), testkit::kPlantDaysBase);
        setFilter(*f, QStringLiteral("cxDtCarregamentoInicial"), QDateTime(kDia0, QTime(0, 0)));
        setFilter(
            *f, QStringLiteral("cxDtCarregamentoFinal"), QDateTime(testkit::kPlantDaysBase.addDays(2), QTime(0, 0)));
        return f;
    }
    // What the plan holds over the billing days for the lines, of the items
    // matching the expression (a map on one line lists every line of its
    // company).
    double plano(QList<int> linhas, const QString& regex)
    {
        double soma = 0;
        for (const QDate& dia : { kDia0.addDays(1), kDia0.addDays(2) })
            for (int linha : linhas)
                for (double v : plannedItems(dia, linha, regex))
                    soma += v;
        return soma;
    }
    void pesoAlocado()
    {
        db.admin("INSERT INTO vanto.config_vanto (id_config, gerar_estoque_abate) VALUES (1, 'P')"
                 " ON CONFLICT (id_config) DO UPDATE SET gerar_estoque_abate = 'P'");
    }
};

TEST_F(VersoesMapaExpedicao, V6SempreQuebraPorPedidoComTraseiroSerrote)
{
    pesoAlocado();
    auto f = abre<TF_RMapeamentoExpedicaoQuatosV6>(7501);
    EXPECT_EQ(f->windowTitle(), "R14 - Mapeamento Expedição Quartos");
    EXPECT_EQ(f->findChild<QWidget*>(QStringLiteral("edtObservacao")), nullptr);
    EXPECT_EQ(f->findChild<QWidget*>(QStringLiteral("ckbQuebrarPorPedido")), nullptr);
    EXPECT_NE(f->findChild<QWidget*>(QStringLiteral("RdGOrdenacao")), nullptr);
    EXPECT_NE(f->findChild<QWidget*>(QStringLiteral("ckbPesoExpedicao")), nullptr);
    EXPECT_TRUE(f->findChild<QWidget*>(QStringLiteral("edtPedido"))->isEnabled());

    const QStringList dump = previewDump(*f, "r14v6-todos");
    const QStringList linhas = linhasImpressas(f->lastDocument());
    // the boxed cells' texts clear of their box's and the overlapping
    // neighbour's sides: the SIF, the list of habilitations
    expectClearOfRules(f->lastDocument(), { "^1234$", "^MI, CHN, .*", "^105\\d{12}$" });
    // the order line over every invoice, its total under it: the invoices'
    // totals add up to the grand total
    EXPECT_GT(grep(dump, " T 6.00,[0-9.]+ L \"Pedido:\"$").size(), 0);
    double pecasNF = 0, pesoNF = 0;
    int totaisNF = 0;
    for (const QString& l : linhasCom(linhas, { "Total NF" })) {
        const QStringList c = l.section(": ", 1).split(QStringLiteral(" | "));
        ASSERT_EQ(c.size(), 5) << l.toStdString();
        pecasNF += numeroImpresso(c[1]);
        pesoNF += numeroImpresso(c[3]);
        ++totaisNF;
    }
    EXPECT_GE(totaisNF, grep(dump, " L \"NF:\"$").size() / 2);
    const QStringList geral = celulasDaLinha(linhas, QStringLiteral("Total Geral"));
    ASSERT_EQ(geral.size(), 5) << geral.join('|').toStdString();
    const double pecas = plano(testkit::kLinhasExpedicaoEmpresa1, QStringLiteral("^R14_PECAS_REF_[123]$"));
    const double peso = plano(testkit::kLinhasExpedicaoEmpresa1, QStringLiteral("^R14_PESO_REF_[123]$"));
    EXPECT_EQ(numeroImpresso(geral[1]), pecas);
    EXPECT_NEAR(numeroImpresso(geral[3]), peso, 0.0005);
    EXPECT_EQ(pecasNF, pecas);
    EXPECT_NEAR(pesoNF, peso, 0.0005);
    // the hindquarters' group and the legend's first group
    EXPECT_GT(grep(dump, " T 6.00,[0-9.]+ L \"Traseiro Serrote\"$").size(), 0);
    EXPECT_EQ(grep(dump, " L \"Traseiro\"$").size(), 0);
    EXPECT_EQ(grep(dump, " C \"Traseiro Serrote\"$").size(), 1);
    const QStringList legenda = celulasDaLinha(linhas, QStringLiteral("Total"));
    ASSERT_GE(legenda.size(), 3);
    EXPECT_EQ(numeroImpresso(legenda[legenda.size() - 2]), pecas);
    EXPECT_NEAR(numeroImpresso(legenda.last()), peso, 0.0005);
    // no observation, whatever
    EXPECT_EQ(grep(dump, "\"Observação\"$").size(), 0);

    const QString pdf = printPdf(*f, "r14v6-todos");
    for (const char* texto : { "Mapeamento Expedição Quartos", "R14", "Linha Produção:", "(7501) ABATE BOVINOS",
             "Família:", "Habilitação:", "Romaneio:", "Pedido:", "Data do Abate:", "Carregamento:", "Emissão:" })
        EXPECT_TRUE(pdf.contains(QString::fromUtf8(texto))) << texto;
}

// Company 2's shipped quarters with the planted received ones: an order of
// two invoices prints them as one text, once; an order without a shipping
// list is listed.
TEST_F(VersoesMapaExpedicao, V6PedidoDeDuasNotasESemRomaneio)
{
    auto f = abre<TF_RMapeamentoExpedicaoQuatosV6>(7502);
    const QStringList dump = previewDump(*f, "r14v6-filial");
    const QStringList linhas = linhasImpressas(f->lastDocument());
    EXPECT_GE(linhasCom(linhas, { "Pedido:", "785001", "NF:", "785001, 785002" }).size(), 1);
    EXPECT_GE(linhasCom(linhas, { "Pedido:", "785002", "NF:", "785003" }).size(), 1);
    const QStringList geral = celulasDaLinha(linhas, QStringLiteral("Total Geral"));
    ASSERT_EQ(geral.size(), 5);
    EXPECT_EQ(numeroImpresso(geral[1]), plano({ 7502, 7520 }, QStringLiteral("^R14_PECAS_REF_[123]$")));
    EXPECT_NEAR(numeroImpresso(geral[3]), plano({ 7502, 7520 }, QStringLiteral("^R14_PESO_CAIXA_REF_[123]$")), 0.0005);
    // company 2 prints no emission date
    EXPECT_EQ(grep(dump, "\"Emissão:\"$").size(), 0);
}

TEST_F(VersoesMapaExpedicao, V7SemPesoComCronologiaEQualidade)
{
    pesoAlocado();
    auto f = abre<TF_RMapeamentoExpedicaoQuartosV7>(7501);
    for (const char* ausente :
        { "edtObservacao", "ckbQuebrarPorPedido", "RdGOrdenacao", "ckbExibirCamara", "ckbPesoExpedicao" })
        EXPECT_EQ(f->findChild<QWidget*>(QString::fromLatin1(ausente)), nullptr) << ausente;
    EXPECT_NE(f->findChild<QWidget*>(QStringLiteral("CkB_ExibirLegenda")), nullptr);

    const QStringList dump = previewDump(*f, "r14v7-todos");
    const QStringList linhas = linhasImpressas(f->lastDocument());
    // no weight anywhere: no number with grams, no "kg", no weight heading
    EXPECT_EQ(grep(dump, " T .*\"-?[0-9.]+,[0-9]{2,3}\"$").size(), 0);
    EXPECT_EQ(grep(dump, "\"(kg|Pesos \\(kg\\)|Peso \\(kg\\))\"$").size(), 0);
    // the seven headings, left to right
    const QStringList titulos = linhasCom(linhas, { "Data Abate", "Cronologia" });
    ASSERT_FALSE(titulos.isEmpty());
    EXPECT_TRUE(
        titulos[0].endsWith("Data Abate | Sequência | SISBOV | Habilitação | SIF Origem | Cronologia | Qualidade"))
        << titulos[0].toStdString();
    // the age band of every carcass that has one, the sequence with its band
    EXPECT_GT(grep(dump, " C \"[0-9]+ a [0-9]+ Meses ?\"$").size(), 0);
    EXPECT_GT(grep(dump, " C \"[0-9]+-[AB]\"$").size(), 0);
    // record 7010013's carcass has no age band: its quarters are listed,
    // the age band blank
    const QString seq = db.adminValue("SELECT sequencia_abate FROM vanto_pec.registro_abate"
                                      " WHERE id_registro_abate = 7010013");
    const QStringList semIdade = linhasCom(linhas, { QStringLiteral("105000000010013") });
    for (const QString& l : semIdade)
        EXPECT_TRUE(l.contains(" | " + seq + "-A | ") || l.contains(" | " + seq + "-B | ")) << l.toStdString();
    ASSERT_FALSE(semIdade.isEmpty());
    for (const QString& l : semIdade)
        EXPECT_FALSE(l.contains("Meses")) << l.toStdString();
    // counts only: the plan's pieces, as many as the newest version's
    const QStringList geral = celulasDaLinha(linhas, QStringLiteral("Total Geral"));
    ASSERT_EQ(geral.size(), 3) << geral.join('|').toStdString();
    const double pecas = plano(testkit::kLinhasExpedicaoEmpresa1, QStringLiteral("^R14_PECAS_REF_[123]$"));
    EXPECT_EQ(numeroImpresso(geral[1]), pecas);
    EXPECT_EQ(geral[2], "Peças");
    const QStringList legenda = celulasDaLinha(linhas, QStringLiteral("Total"));
    ASSERT_FALSE(legenda.isEmpty());
    EXPECT_EQ(numeroImpresso(legenda.last()), pecas);
    for (const char* rodape : { "Total Família", "Total Data", "Total NF", "Total Produto" })
        for (const QString& l : linhasCom(linhas, { QString::fromUtf8(rodape) }))
            EXPECT_EQ(l.section(": ", 1).split(QStringLiteral(" | ")).size(), 3) << l.toStdString();

    auto v8 = abre<TF_RMapeamentoExpedicaoQuartosV8>(7501);
    previewDump(*v8);
    const QStringList geralV8 = celulasDaLinha(linhasImpressas(v8->lastDocument()), QStringLiteral("Total Geral"));
    ASSERT_FALSE(geralV8.isEmpty());
    EXPECT_EQ(numeroImpresso(geral[1]), numeroImpresso(geralV8[1]));

    const QString pdf = printPdf(*f, "r14v7-todos");
    for (const char* texto : { "Mapeamento Expedição Quartos", "R14", "(7501) ABATE BOVINOS",
             "Família:", "Habilitação:", "Romaneio:", "Pedido:", "Data do Abate:", "Emissão:", "Legenda" })
        EXPECT_TRUE(pdf.contains(QString::fromUtf8(texto))) << texto;
    EXPECT_FALSE(pdf.contains("kg"));
}

} // namespace
