// The older slaughter schedules on the plant days: line 7930 (a lot of two
// species in two corrals, a lot of two species in one corral, a lot whose
// destination has no class, a class without animals) and the schedule's
// line 7504 (orders with returns), driven through their filters.
#include "testkit/reports/PlantReportTest.h"

#include "reports/slaughter/schedule/TF_REscalaAbate.h"
#include "reports/slaughter/schedule/TF_REscalaAbateEspecies.h"
#include "reports/slaughter/schedule/TF_REscalaAbateV2.h"

#include <QRegularExpression>

using namespace pistagem;
using namespace pistagem::reports;
using namespace pistagem::reports::schedule;

namespace {

using testkit::kDia1;

constexpr int kLinhaAnterior = 7930;

// A printed row of an older schedule: males, females, class and its first
// and last slaughter numbers.
struct FaixaImpressa {
    int primeiro = 0, ultimo = 0, machos = 0, femeas = 0;
    QString classe;
    QString linha;
};

// The rows of the first R02 (males, females, class, first, last at the end
// of the line) or of the per-species schedule (first, last and the arrival
// time after the order; males, females and habilitation at the end).
QList<FaixaImpressa> faixas(const QStringList& l, bool porEspecie)
{
    static const QRegularExpression primeira(
        QStringLiteral("\\| (\\d+) \\| (\\d+) \\| ([A-Z0-9]{2,4}) \\| (\\d+) \\| (\\d+)$"));
    static const QRegularExpression especie(QStringLiteral("\\| (\\d+) \\| (\\d+) \\| \\d\\d:\\d\\d \\|"));
    static const QRegularExpression fim(QStringLiteral("\\| (\\d+) \\| (\\d+) \\| ([A-Z0-9]{2,4})$"));
    QList<FaixaImpressa> out;
    for (const QString& linha : l) {
        if (!porEspecie) {
            const auto m = primeira.match(linha);
            if (m.hasMatch())
                out << FaixaImpressa { m.captured(4).toInt(), m.captured(5).toInt(), m.captured(1).toInt(),
                    m.captured(2).toInt(), m.captured(3), linha };
            continue;
        }
        const auto a = especie.match(linha);
        const auto b = fim.match(linha);
        if (a.hasMatch() && b.hasMatch())
            out << FaixaImpressa { a.captured(1).toInt(), a.captured(2).toInt(), b.captured(1).toInt(),
                b.captured(2).toInt(), b.captured(3), linha };
    }
    return out;
}

// Numbers from 1, each row's following the row before, each row as many
// numbers as animals, the last the day's total.
void esperaNumeracaoContinua(const QList<FaixaImpressa>& f, int total, const QStringList& l)
{
    ASSERT_FALSE(f.isEmpty()) << l.join('\n').toStdString();
    int proximo = 1;
    for (const FaixaImpressa& r : f) {
        EXPECT_EQ(r.primeiro, proximo) << r.linha.toStdString();
        EXPECT_EQ(r.ultimo - r.primeiro + 1, r.machos + r.femeas) << r.linha.toStdString();
        proximo = r.ultimo + 1;
    }
    EXPECT_EQ(f.last().ultimo, total) << l.join('\n').toStdString();
}

class EscalaAnterior : public PlantReportTest {
protected:
    template <class F> std::unique_ptr<F> abre(int linha, const QDate& dia = kDia1)
    {
        auto f = abreForm<F>(dia);
        if (auto* empresas = f->template findChild<CompanyLookup*>(QStringLiteral("DBLookupComboBoxEmpresa"))) {
            EXPECT_TRUE(empresas->selectCompany(1));
            empresas->closeUp();
        }
        EXPECT_TRUE(f->template findChild<LineLookup*>(QStringLiteral("DBLookupComboBoxLinha"))->selectLine(linha));
        return f;
    }
    int total(const QString& item, int linha = kLinhaAnterior) { return PlantReportTest::total(item, kDia1, linha); }
};

TEST_F(EscalaAnterior, FirstR02NumbersTheDaysClassedAnimalsFromOneAndListsEveryClassOnce)
{
    auto f = abre<TF_REscalaAbate>(kLinhaAnterior);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("R02 - Escala Abate "));
    const QStringList l = visualiza(*f);
    const QList<FaixaImpressa> rows = faixas(l, false);
    esperaNumeracaoContinua(rows, total(QStringLiteral("R02A_ANIMAIS")), l);
    // the lot of two species is one row with both corrals; the lot whose
    // destination has no class is not listed
    ASSERT_EQ(rows.size(), 2);
    EXPECT_TRUE(rows[0].linha.contains(QStringLiteral("J21, J22"))) << rows[0].linha.toStdString();
    EXPECT_TRUE(grep(l, QStringLiteral("J24")).isEmpty());
    // the legend: every class of a 'P' destination once, with its animals
    const QMap<QString, double> plano = plannedItems(kDia1, kLinhaAnterior, QStringLiteral("^R02A_CLASSE_"));
    ASSERT_TRUE(plano.contains(QStringLiteral("R02A_CLASSE_J2V")));
    for (auto it = plano.begin(); it != plano.end(); ++it) {
        const QString classe = it.key().mid(QStringLiteral("R02A_CLASSE_").size());
        const QStringList legenda = grep(l, QStringLiteral("^p\\d+: %1 \\| [^|]+ \\| \\d+$").arg(classe));
        ASSERT_EQ(legenda.size(), 1) << classe.toStdString() << '\n' << l.join('\n').toStdString();
        EXPECT_TRUE(legenda.first().endsWith(QStringLiteral("| %1").arg(it.value()))) << legenda.first().toStdString();
    }
    EXPECT_EQ(grep(l, QStringLiteral("J2V \\| J2 SEM ANIMAIS \\| 0$")).size(), 1);
    // the totals under the males and females
    static const QRegularExpression totais(QStringLiteral("^p\\d+: Total \\| (\\d+) \\| (\\d+)$"));
    const QStringList linhaTotal = grep(l, totais.pattern());
    ASSERT_EQ(linhaTotal.size(), 1) << l.join('\n').toStdString();
    const auto m = totais.match(linhaTotal.first());
    EXPECT_EQ(m.captured(1).toInt() + m.captured(2).toInt(), total(QStringLiteral("R02A_ANIMAIS")));
    EXPECT_EQ(grep(l, QStringLiteral("^p\\d+: Total \\| %1$").arg(total(QStringLiteral("R02A_ANIMAIS")))).size(), 1);
    EXPECT_EQ(linhasCom(l, { "MELQUIOR - Software" }).size(), f->lastDocument().pages.size());
}

// Returns shared as in the newest schedule: the numbers stay continuous and
// end at the animals left, with and without the deduction, in both
// versions that deduct.
TEST_F(EscalaAnterior, ReturnsNeitherDropNorDoubleANumber)
{
    // the lots of a destination with a class (MI has none)
    const int recebidos = total(QStringLiteral("R26_MACHOS"), 7504) + total(QStringLiteral("R26_FEMEAS"), 7504)
        - total(QStringLiteral("R26_HABILITACAO_MI"), 7504);
    for (bool porEspecie : { false, true })
        for (bool descontar : { false, true }) {
            SCOPED_TRACE(testing::Message() << "por espécie " << porEspecie << " descontar " << descontar);
            std::unique_ptr<OlderScheduleForm> f;
            if (porEspecie)
                f = abre<TF_REscalaAbateEspecies>(7504);
            else
                f = abre<TF_REscalaAbate>(7504);
            setFilter(*f, QStringLiteral("ckbDescontarDevolucoes"), descontar);
            const QStringList l = visualiza(*f);
            // the two orders lose 3 males each: 58/39 and 148/149
            esperaNumeracaoContinua(faixas(l, porEspecie), recebidos - (descontar ? 6 : 0), l);
            for (const char* m : { "58", "39", "148", "149" })
                EXPECT_EQ(grep(l, QStringLiteral("\\| %1 \\| 0 \\| (UE|CHN)").arg(m)).size(), descontar ? 1 : 0) << m;
            EXPECT_EQ(linhasCom(l, { "Deduzindo Devoluções" }).size(), descontar ? 1 : 0);
        }
}

TEST_F(EscalaAnterior, PerSpeciesALotOfTwoSpeciesPrintsTwoRowsWithTheirOwnCorrals)
{
    auto f = abre<TF_REscalaAbateEspecies>(kLinhaAnterior);
    const QStringList l = visualiza(*f);
    const QList<FaixaImpressa> rows = faixas(l, true);
    esperaNumeracaoContinua(rows, total(QStringLiteral("R02A_ANIMAIS")), l);
    ASSERT_EQ(rows.size(), 4) << l.join('\n').toStdString();
    // the first lot: its males in J21, its females in J22, ranges 1-5, 6-8
    EXPECT_TRUE(rows[0].linha.contains(QStringLiteral("| J21 | Boi inteiro | 5 | 0 | UE")))
        << rows[0].linha.toStdString();
    EXPECT_TRUE(rows[1].linha.contains(QStringLiteral("| J22 | Vaca | 0 | 3 | UE"))) << rows[1].linha.toStdString();
    EXPECT_EQ(rows[0].primeiro, 1);
    EXPECT_EQ(rows[1].primeiro, 6);
    // two species of one corral: each its own row, by species
    EXPECT_TRUE(rows[2].linha.contains(QStringLiteral("| J23 | novilha | 0 | 4 | CHN"))) << rows[2].linha.toStdString();
    EXPECT_TRUE(rows[3].linha.contains(QStringLiteral("| J23 | Novilho | 6 | 0 | CHN"))) << rows[3].linha.toStdString();
    // arrival, transit documents; the corrals' heading is the line's
    // receiving place; the legend by habilitation
    EXPECT_TRUE(rows[0].linha.contains(QStringLiteral("| 20:10 | J2GTA1 |"))) << rows[0].linha.toStdString();
    EXPECT_EQ(linhasCom(l, { "MANGUEIRA J2", "Espécie", "HAB." }).size(), 1);
    EXPECT_TRUE(linhasCom(l, { "Curral |" }).isEmpty());
    EXPECT_EQ(grep(l, QStringLiteral("^p\\d+: UE \\| UNIÃO EUROPEIA \\| 8$")).size(), 1);
    EXPECT_EQ(grep(l, QStringLiteral("^p\\d+: J2V \\| J2 SEM ANIMAIS \\| 0$")).size(), 1);
}

TEST_F(EscalaAnterior, VersionTwoByLineOnlyWithoutCodeOrLegend)
{
    auto f = abre<TF_REscalaAbateV2>(kLinhaAnterior);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Escala Abate "));
    EXPECT_EQ(f->findChild<CompanyLookup*>(), nullptr);
    const QStringList l = visualiza(*f);
    // the order's owner and the property's city
    EXPECT_EQ(
        linhasCom(l, { "J2 AGROPECUARIA LTDA", "FAZENDA J2 SUL", "RONDONÓPOLIS - MT", "| 6 | 4 |", "| 9 | 18" }).size(),
        1)
        << l.join('\n').toStdString();
    EXPECT_TRUE(linhasCom(l, { "R02" }).isEmpty());
    EXPECT_TRUE(linhasCom(l, { "Legenda" }).isEmpty());
    EXPECT_EQ(linhasCom(l, { "Vanto - Sistemas Corporativos" }).size(), 1);
    // "Sequência" over its two numbers, clear of the females' count
    expectApart(f->lastDocument(), { { "^Fêmea$", "^Sequência$" } });
    // a day without lots previews an empty schedule
    setFilter(*f, QStringLiteral("cxDateEditDataAbate"), QDate(2001, 1, 1));
    EXPECT_TRUE(grep(visualiza(*f), QStringLiteral("J2 ")).isEmpty());
    EXPECT_EQ(previews, 2);
    EXPECT_TRUE(messages.isEmpty());
}

} // namespace
