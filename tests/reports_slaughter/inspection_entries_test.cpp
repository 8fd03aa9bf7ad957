// The final-inspection entries (R22) on the plant days: the entries and
// their weights are the plan's, a day without entries prints its empty
// summaries, a missing date or line stops with a warning.
#include "testkit/reports/PlantReportTest.h"

#include "reports/slaughter/occurrence_synthesis/TF_RInspecao.h"

using namespace pistagem;
using namespace pistagem::reports;
using namespace framekit;

namespace {

using testkit::kDia0;
using testkit::kDia1;
constexpr int kLinhaEntradas = 7940;

class InspecaoDif : public PlantReportTest {
protected:
    std::unique_ptr<TF_RInspecao> abre(int linha, const QDate& dia)
    {
        auto f = openReport<TF_RInspecao>(dia, linha);
        setFilter(*f, QStringLiteral("cxDateEditDataAbate"), dia);
        return f;
    }
    // "1.234,500" as a number.
    static double numero(const QString& texto) { return QString(texto).remove('.').replace(',', '.').toDouble(); }
};

TEST_F(InspecaoDif, EntradasEPesosSaoOsDoPlano)
{
    auto f = abre(kLinhaEntradas, kDia1);
    const QStringList linhas = visualiza(*f);
    // the sequence right-aligned in its column, the ear tag after it: apart
    expectApart(f->lastDocument(), { { "^Seq$", "^Brinco$" }, { "^93\\d\\d$", "^\\d{15}$" } });
    // an entry line: lot, sequence, ear tag, ..., the two weights at its end
    const QStringList entradas = grep(linhas, QStringLiteral("^p\\d+: 7941 \\| 93\\d\\d \\| "));
    ASSERT_EQ(entradas.size(), int(plannedTotal(kDia1, kLinhaEntradas, QStringLiteral("R22_ENTRADAS"))))
        << linhas.join('\n').toStdString();
    double entrada = 0, saida = 0;
    for (const QString& l : entradas) {
        const QStringList celulas = l.split(QStringLiteral(" | "));
        entrada += numero(celulas.at(celulas.size() - 2));
        saida += numero(celulas.last());
    }
    EXPECT_DOUBLE_EQ(entrada, plannedTotal(kDia1, kLinhaEntradas, QStringLiteral("R22_PESO_ENTRADA")));
    EXPECT_DOUBLE_EQ(saida, plannedTotal(kDia1, kLinhaEntradas, QStringLiteral("R22_PESO_SAIDA")));
    // the entry with band B not weighed adds band A's weights only
    EXPECT_EQ(grep(entradas, QStringLiteral(": 7941 \\| 9304 \\| .*2 - FRATURA .*\\| 120,000 \\| 118,500$")).size(), 1);
    // grades and quarters as code and description
    EXPECT_EQ(linhasCom(entradas, { "1 - LEVE", "1 - TRASEIRO", "2 - MODERADA", "2 - DIANTEIRO" }).size(), 1);
    // the summary: by reason beside by destination
    EXPECT_EQ(linhasCom(linhas, { "1 - CONTUSÃO | 1 | NORMAL | 2" }).size(), 1);
    EXPECT_FALSE(linhasCom(linhas, { "Inspeção DIF" }).isEmpty());
    EXPECT_FALSE(linhasCom(linhas, { "R22" }).isEmpty());
}

TEST_F(InspecaoDif, DiaSemEntradasImprimeResumosVazios)
{
    auto f = abre(kLinhaEntradas, kDia0);
    const QStringList linhas = visualiza(*f);
    EXPECT_TRUE(grep(linhas, QStringLiteral("^p\\d+: \\d+ \\| \\d+ \\| ")).isEmpty());
    EXPECT_EQ(linhasCom(linhas, { "Resumo" }).size(), 1);
    EXPECT_EQ(linhasCom(linhas, { "Motivo | Quantidade | Destino | Quantidade" }).size(), 1)
        << linhas.join('\n').toStdString();
}

// Without a date or a line nothing is read: a warning, no preview.
TEST_F(InspecaoDif, SemDataOuSemLinhaAvisa)
{
    struct Caso {
        QDate dia;
        int linha;
        QString aviso;
    };
    const Caso casos[] = {
        { QDate(1899, 12, 30), kLinhaEntradas, "Data inválida!" },
        { kDia1, 0, "Escolha uma linha de produção." },
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.aviso.toStdString());
        auto f = abre(kLinhaEntradas, kDia1);
        setFilter(*f, QStringLiteral("cxDateEditDataAbate"), c.dia);
        setFilter(*f, QStringLiteral("DBLookupComboBoxLinha"), c.linha);
        messages.clear();
        const int antes = previews;
        button(*f, QStringLiteral("&Visualiza"))->click();
        settle();
        EXPECT_EQ(previews, antes);
        EXPECT_TRUE(messages.join('\n').contains(c.aviso)) << messages.join('\n').toStdString();
    }
}

} // namespace
