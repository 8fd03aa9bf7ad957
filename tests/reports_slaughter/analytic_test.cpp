// The analytic slaughter report (R05) on the plant days, driven as its user
// does: line, date, lot, habilitations, situation and the age box by their
// names, "&Visualiza" to the page model.
#include "testkit/reports/PlantReportTest.h"

#include "reports/slaughter/analytic/TF_RPistagemAbateAnalitico.h"
#include "reports/slaughter/analytic/TF_RPistagemAbateAnalitico2.h"
#include "reports/slaughter/analytic/TF_RPistagemAbateAnaliticoV2.h"
#include "reports/slaughter/analytic/TF_RPistagemAbateAnaliticoV6.h"

#include <functional>

using namespace pistagem;
using namespace pistagem::reports;
using namespace framekit;

namespace {

using testkit::kDia0;
using testkit::kDia1;
// The analytic lots' own line (company 1, counts by half) and company 2's.
constexpr int kLinhaAnalitico = 7940;
constexpr int kLinhaEmpresa2 = 7502;

class AbateAnalitico : public PlantReportTest {
protected:
    std::unique_ptr<TF_RPistagemAbateAnaliticoV6> abre(int linha, const QDate& dia)
    {
        auto f = openReport<TF_RPistagemAbateAnaliticoV6>(dia, linha);
        setFilter(*f, QStringLiteral("cxDateEditDataAbate"), dia);
        return f;
    }
    QString plano(const QString& item) { return QString::number(total(item, kDia1, kLinhaAnalitico)); }
    // The line of a summary that starts with the caption: its three counts.
    static QString contagens(const QStringList& linhas, const QString& legenda)
    {
        const QStringList l = grep(linhas, QStringLiteral(": %1 \\| ").arg(QRegularExpression::escape(legenda)));
        return l.isEmpty() ? QStringLiteral("<nada>") : l.last().section(QStringLiteral(" | "), 1);
    }
};

TEST_F(AbateAnalitico, MeiasCarcacasDaEmpresaPorBandaEResumosSaoOsDoPlano)
{
    auto f = abre(kLinhaAnalitico, kDia1);
    const QStringList linhas = visualiza(*f);
    // company 1 counts by half: each animal prints "A" and "B"
    EXPECT_EQ(grep(linhas, QStringLiteral("^p\\d+: 9301 \\| (A|B) \\|")).size(), 2) << linhas.join('\n').toStdString();
    EXPECT_TRUE(grep(linhas, QStringLiteral("\\| AB \\|")).isEmpty());
    // the empty corral habilitation: not conforming on both halves
    EXPECT_EQ(grep(linhas, QStringLiteral(": 9303 \\| (A|B) \\| Não Conforme \\|")).size(), 2);
    // the habilitation changed at the final classification
    EXPECT_EQ(grep(linhas, QStringLiteral(": 9304 \\| (A|B) \\| Não Conforme \\|.*\\| MI \\| 14$")).size(), 2);

    // lots: their totals and legends
    for (const char* lote : { "7941", "7942" }) {
        SCOPED_TRACE(lote);
        EXPECT_EQ(linhasCom(linhas,
                      { QStringLiteral("Total Conforme: | ") + plano(QStringLiteral("R05_CONFORME_LOTE_") + lote) })
                      .size(),
            1);
    }
    const QMap<QString, double> motivos = plannedItems(kDia1, kLinhaAnalitico, QStringLiteral("^R05_MOT_LOTE_7941_"));
    ASSERT_EQ(motivos.size(), 4);
    // codes 12 and 15 on two rows of the lot: 2 each
    EXPECT_EQ(motivos.value(QStringLiteral("R05_MOT_LOTE_7941_12")), 2);
    for (auto it = motivos.constBegin(); it != motivos.constEnd(); ++it) {
        const QString codigo = it.key().section('_', 4);
        EXPECT_EQ(grep(linhas, QStringLiteral(": %1 \\| .* \\| %2$").arg(codigo).arg(it.value())).size(), 1)
            << codigo.toStdString();
    }

    // "Resumo Geral" and the age summary: the plan's counts
    for (const char* sigla : { "UE", "MI" }) {
        const QString s = QString::fromLatin1(sigla);
        const QString descricao = s == "UE" ? QStringLiteral("UNIÃO EUROPEIA") : QStringLiteral("MERCADO INTERNO");
        EXPECT_EQ(contagens(linhas, descricao),
            QStringList({ plano("R05_TOTAL_" + s), plano("R05_CONFORME_" + s), plano("R05_NAO_CONFORME_" + s) })
                .join(QStringLiteral(" | ")))
            << sigla;
    }
    EXPECT_EQ(contagens(linhas, QStringLiteral("13 A 24 MESES")),
        QStringList(
            { plano("R05_IDADE_7002_TOTAL"), plano("R05_IDADE_7002_CONFORME"), plano("R05_IDADE_7002_NAO_CONFORME") })
            .join(QStringLiteral(" | ")));
    EXPECT_EQ(contagens(linhas, QStringLiteral("Não Informada")),
        QStringList({ plano("R05_IDADE_0_TOTAL"), plano("R05_IDADE_0_CONFORME"), plano("R05_IDADE_0_NAO_CONFORME") })
            .join(QStringLiteral(" | ")));
    EXPECT_EQ(grep(linhas, QStringLiteral(": Resumo Geral$")).size(), 1);

    // the age box off: only the general summary
    setFilter(*f, QStringLiteral("cb_idade"), false);
    const QStringList semIdade = visualiza(*f);
    EXPECT_EQ(grep(semIdade, QStringLiteral(": Resumo Geral$")).size(), 1);
    EXPECT_TRUE(grep(semIdade, QStringLiteral("Resumo por Faixa Idade|Não Informada")).isEmpty());
}

TEST_F(AbateAnalitico, EmpresaSemBandaImprimeUmaLinhaAB)
{
    auto f = abre(kLinhaEmpresa2, kDia0);
    const QStringList linhas = visualiza(*f);
    EXPECT_FALSE(grep(linhas, QStringLiteral("\\| AB \\|")).isEmpty());
    EXPECT_TRUE(grep(linhas, QStringLiteral("^p\\d+: \\d+ \\| (A|B) \\|")).isEmpty());
    // the seven reasons of 7020002 print whole, none cut at 40 characters
    EXPECT_TRUE(linhas.join('\n').contains(QStringLiteral("100006")));
}

// The situation chosen filters by the rule the column prints: the lot's
// rows, its totals and the summaries move together.
TEST_F(AbateAnalitico, SituacaoFiltraPelaRegraDaColuna)
{
    auto f = abre(kLinhaAnalitico, kDia1);
    setFilter(*f, QStringLiteral("rgSituacao"), QStringLiteral("Conforme"));
    QStringList linhas = visualiza(*f);
    EXPECT_TRUE(grep(linhas, QStringLiteral("^p\\d+: \\d+ \\| (A|B) \\| Não Conforme")).isEmpty());
    EXPECT_FALSE(grep(linhas, QStringLiteral("^p\\d+: 9301 \\| A \\| Conforme")).isEmpty());
    EXPECT_TRUE(grep(linhas, QStringLiteral("Motivos Desclassificação")).isEmpty());
    EXPECT_EQ(contagens(linhas, QStringLiteral("UNIÃO EUROPEIA")),
        QStringList({ plano("R05_CONFORME_UE"), plano("R05_CONFORME_UE"), "0" }).join(QStringLiteral(" | ")));

    setFilter(*f, QStringLiteral("rgSituacao"), QStringLiteral("Não Conforme"));
    linhas = visualiza(*f);
    EXPECT_EQ(grep(linhas, QStringLiteral("^p\\d+: \\d+ \\| (A|B) \\| ")).size(),
        grep(linhas, QStringLiteral("^p\\d+: \\d+ \\| (A|B) \\| Não Conforme")).size());
    EXPECT_EQ(contagens(linhas, QStringLiteral("MERCADO INTERNO")),
        QStringList({ plano("R05_NAO_CONFORME_MI"), "0", plano("R05_NAO_CONFORME_MI") }).join(QStringLiteral(" | ")));
}

// A lot's habilitations legend: one row per sigla, however many
// destinations share it (the days hold two "MI" and two "UE"), its total
// the lot's rows.
TEST_F(AbateAnalitico, LegendaDeHabilitacoesUmaLinhaPorSigla)
{
    ASSERT_GT(db.adminValue("SELECT count(*) FROM (SELECT sigla FROM vanto_pec.destino_abate WHERE tipo_destino = 'P'"
                            " GROUP BY sigla HAVING count(*) > 1) x")
                  .toInt(),
        0);
    auto f = abre(7501, kDia1);
    const QStringList linhas = visualiza(*f);
    const QRegularExpression rodape(QStringLiteral("Total Conforme: \\| (\\d+) \\| Total Não Conforme: \\| (\\d+)"));
    const QRegularExpression linhaLegenda(QStringLiteral("^p\\d+: ([A-Z]+) \\| .* \\| (\\d+)$"));
    const QRegularExpression total(QStringLiteral("^p\\d+: Total \\| (\\d+)$"));
    int lotes = 0;
    for (int i = 0; i < linhas.size(); ++i) {
        const QRegularExpressionMatch m = rodape.match(linhas[i]);
        if (!m.hasMatch())
            continue;
        ++lotes;
        const int doLote = m.captured(1).toInt() + m.captured(2).toInt();
        SCOPED_TRACE(linhas[i].toStdString());
        int j = i + 1;
        while (j < linhas.size() && !linhas[j].endsWith(QStringLiteral("Habilitações")))
            ++j;
        ASSERT_LT(j, linhas.size());
        QStringList siglas;
        int soma = 0;
        for (++j; j < linhas.size() && !total.match(linhas[j]).hasMatch(); ++j) {
            const QRegularExpressionMatch l = linhaLegenda.match(linhas[j]);
            if (!l.hasMatch())
                continue;
            EXPECT_FALSE(siglas.contains(l.captured(1))) << linhas[j].toStdString();
            siglas << l.captured(1);
            soma += l.captured(2).toInt();
        }
        ASSERT_LT(j, linhas.size());
        EXPECT_EQ(total.match(linhas[j]).captured(1).toInt(), doLote);
        EXPECT_EQ(soma, doLote);
    }
    EXPECT_GT(lotes, 1) << linhas.join('\n').toStdString();
}

// One sigla prints its description in the header, two print joined; the
// rows are those of the habilitations chosen.
TEST_F(AbateAnalitico, HabilitacoesEscolhidasNoCabecalho)
{
    struct Caso {
        QStringList siglas;
        QString cabecalho;
        int linhas;
    };
    const Caso casos[] = {
        { { "MI" }, "", 2 },
        { { "UE", "MI" }, "UE,MI", 18 },
        { {}, "<Todas>", 18 },
    };
    auto f = abre(kLinhaAnalitico, kDia1);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.cabecalho.toStdString());
        setFilter(*f, QStringLiteral("edtDestinos"), c.siglas);
        const QStringList linhas = visualiza(*f);
        // one sigla: its description, as the destinations' table holds it
        const QString cabecalho = !c.cabecalho.isEmpty()
            ? c.cabecalho
            : db.adminValue("SELECT descricao FROM vanto_pec.destino_abate WHERE sigla = 'MI' AND tipo_destino = 'P'"
                            " ORDER BY prioridade NULLS LAST, id_destino_abate LIMIT 1");
        EXPECT_FALSE(linhasCom(linhas, { QStringLiteral("Habilitação: | ") + cabecalho }).isEmpty())
            << linhasCom(linhas, { QStringLiteral("Habilitação:") }).join('\n').toStdString();
        EXPECT_EQ(grep(linhas, QStringLiteral("^p\\d+: \\d+ \\| (A|B) \\| ")).size(), c.linhas);
    }
}

// The first versions: one row per animal, the record's result as its
// situation, one rule for the rows, the lot's totals, its reasons legend and
// the summary. Lot 7941: results EX on 9301, 9302, 9303 and 9305, NE on
// 9304, 9306 and 9307.
TEST_F(AbateAnalitico, VersoesAntigasUmaRegraDeSituacao)
{
    struct Caso {
        const char* nome;
        std::function<std::unique_ptr<ReportForm>()> abre;
        QString resumo; // the summary's line
        bool legenda;
    };
    auto forma = [this](auto* tipo) {
        return [this, tipo]() -> std::unique_ptr<ReportForm> {
            using F = std::remove_pointer_t<decltype(tipo)>;
            auto f = openReport<F>(kDia1, kLinhaAnalitico);
            setFilter(*f, QStringLiteral("cxDateEditDataAbate"), kDia1);
            return f;
        };
    };
    const Caso casos[] = {
        { "V1", forma(static_cast<TF_RPistagemAbateAnalitico*>(nullptr)), "UNIÃO EUROPEIA | 9 | 6 | 3", true },
        { "V2", forma(static_cast<TF_RPistagemAbateAnaliticoV2*>(nullptr)),
            "Conforme | 6 | Não Conforme | 3 | Total | 9", false },
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        auto f = c.abre();
        const QStringList linhas = visualiza(*f);
        EXPECT_EQ(linhasCom(linhas, { "Total Conforme: | 4 | Total Não Conforme: | 3" }).size(), 1)
            << linhas.join('\n').toStdString();
        EXPECT_EQ(linhasCom(linhas, { "Total Conforme: | 2 | Total Não Conforme: | 0" }).size(), 1);
        EXPECT_EQ(linhasCom(linhas, { c.resumo }).size(), 1);
        // the legend: every disqualifying anomaly row of the lot's animals
        EXPECT_EQ(grep(linhas, QStringLiteral(": 014 - CONTAMINAÇÃO J3 \\| 3$")).size(), c.legenda ? 1 : 0);
        EXPECT_EQ(grep(linhas, QStringLiteral(": 092 - .* \\| 1$")).size(), c.legenda ? 1 : 0);

        // "Conforme": the rows, totals and summary of the conforming only
        setFilter(*f, QStringLiteral("rgSituacao"), QStringLiteral("Conforme"));
        const QStringList conformes = visualiza(*f);
        EXPECT_EQ(linhasCom(conformes, { "Total Conforme: | 4 | Total Não Conforme: | 0" }).size(), 1);
        EXPECT_TRUE(grep(conformes, QStringLiteral(": 9304 \\|")).isEmpty());
    }
}

// The second version leaves out the records without age, breed or weighing.
TEST_F(AbateAnalitico, Versao2DeixaForaAnimalSemPesagem)
{
    auto f = openReport<TF_RPistagemAbateAnalitico2>(kDia0, 7501);
    setFilter(*f, QStringLiteral("cxDateEditDataAbate"), kDia0);
    const QStringList linhas = visualiza(*f);
    const QString semPeso = db.adminValue("SELECT sequencia_abate FROM vanto_pec.registro_abate"
                                          " WHERE id_registro_abate = 7010004");
    const QString pesado = db.adminValue("SELECT sequencia_abate FROM vanto_pec.registro_abate"
                                         " WHERE id_registro_abate = 7010001");
    EXPECT_TRUE(grep(linhas, QStringLiteral("^p\\d+: %1 \\| ").arg(semPeso)).isEmpty());
    EXPECT_EQ(grep(linhas, QStringLiteral("^p\\d+: %1 \\| ").arg(pesado)).size(), 1) << linhas.join('\n').toStdString();
}

} // namespace
