// The slaughter schedule on the plant days' own line 7504 (lots of 10 and
// 15, sequences of three and two habilitation rows, orders with returns),
// driven through its filters as its user does.
#include "testkit/reports/PlantReportTest.h"

#include "reports/slaughter/schedule/TF_REscalaAbateV6.h"
#include "reports/slaughter/schedule/TF_REscalaAbateV7.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QToolButton>

using namespace pistagem;
using namespace pistagem::reports;
using namespace pistagem::reports::schedule;
using namespace framekit;

namespace {

using testkit::kDia1;

class EscalaAbate : public PlantReportTest {
protected:
    template <class F> std::unique_ptr<F> abre(int empresa, int linha, const QDate& dia)
    {
        auto f = abreForm<F>(dia);
        auto* empresas = f->template findChild<CompanyLookup*>(QStringLiteral("DBLookupComboBoxEmpresa"));
        EXPECT_TRUE(empresas->selectCompany(empresa));
        empresas->closeUp();
        auto* linhas = f->template findChild<LineLookup*>(QStringLiteral("DBLookupComboBoxLinha"));
        if (linha)
            EXPECT_TRUE(linhas->selectLine(linha));
        else
            linhas->selectFirst();
        return f;
    }
    int total(const QString& item) { return PlantReportTest::total(item, kDia1, 7504); }
};

TEST_F(EscalaAbate, RangesMiddleRowsTotalsAndLegendOfTheDay)
{
    auto f = abre<TF_REscalaAbateV7>(1, 7504, kDia1);
    const QStringList l = visualiza(*f);
    // lots of 10 and 15 take the first numbers
    ASSERT_EQ(linhasCom(l, { "1 - 10" }).size(), 1) << l.join('\n').toStdString();
    EXPECT_EQ(linhasCom(l, { "1 - 10", "PECUARISTA 1", "| 6 | 4 |", "UE" }).size(), 1);
    EXPECT_EQ(linhasCom(l, { "11 - 25", "PECUARISTA 2", "| 15 | 0 |", "CHN" }).size(), 1);
    // three rows: identity on the second (by priority MI, CHN, UE); two
    // rows: on the first
    EXPECT_EQ(linhasCom(l, { "26 - 37", "PECUARISTA 4", "| 0 | 4 |", "CHN" }).size(), 1);
    EXPECT_EQ(linhasCom(l, { ": 3 | 0 | MI" }).size(), 1);
    EXPECT_EQ(linhasCom(l, { "38 - 67", "PECUARISTA 1", "| 0 | 2 |", "MI" }).size(), 1);
    EXPECT_EQ(linhasCom(l, { ": 28 | 0 | UE" }).size(), 1);
    // the property's production systems and observation
    EXPECT_EQ(linhasCom(l, { "1 - 10", "Cria,Engorda", "PASTEJO" }).size(), 1);
    EXPECT_EQ(linhasCom(l, { "Linha Produção: | ABATE BOVINOS II" }).size(), 1);
    EXPECT_EQ(linhasCom(l, { "Curral Ordenado Por: | Sequência" }).size(), 1);
    EXPECT_EQ(linhasCom(l, { "Serviço de Inspeção Federal - 4321 - CAMPO GRANDE-MS" }).size(), 1);
    // totals and legend from the plan
    const QStringList totalLinha = linhasCom(l, { "Total |" });
    ASSERT_FALSE(totalLinha.isEmpty());
    EXPECT_TRUE(
        totalLinha.first().endsWith(QStringLiteral("| %1 | %2").arg(total("R26_MACHOS")).arg(total("R26_FEMEAS"))))
        << totalLinha.join('\n').toStdString();
    for (const char* sigla : { "UE", "CHN", "MI" })
        EXPECT_EQ(linhasCom(l,
                      { QStringLiteral(": %1 | ").arg(sigla),
                          QStringLiteral("| %1").arg(total(QStringLiteral("R26_HABILITACAO_") + sigla)) })
                      .size(),
            1)
            << sigla;
    EXPECT_EQ(linhasCom(l, { "Total | " + QString::number(total("R26_MACHOS") + total("R26_FEMEAS")) }).size(), 1);
    EXPECT_TRUE(linhasCom(l, { "Deduzindo Devoluções" }).isEmpty());
    EXPECT_EQ(linhasCom(l, { "Escala de Abate" }).size(), 1);
}

// A printed row of the schedule: the lot's sequence and the range on its
// identity row only, males, females and the habilitation on every row.
struct LinhaEscala {
    QString sequencia;
    int machos = 0, femeas = 0;
    QString sigla, faixa;
    bool operator==(const LinhaEscala&) const = default;
};

std::ostream& operator<<(std::ostream& os, const LinhaEscala& l)
{
    return os << '[' << l.sequencia.toStdString() << ' ' << l.machos << ' ' << l.femeas << ' ' << l.sigla.toStdString()
              << ' ' << l.faixa.toStdString() << ']';
}

// The rows in print order: a line that ends in males, females, a
// habilitation and, on the identity row, the range.
QList<LinhaEscala> linhasDaEscala(const QStringList& l)
{
    static const QRegularExpression numero(QStringLiteral("^\\d+$"));
    static const QRegularExpression sigla(QStringLiteral("^[A-Z]{2,3}$"));
    static const QRegularExpression faixa(QStringLiteral("^\\d+ - \\d+$"));
    QList<LinhaEscala> out;
    for (const QString& linha : l) {
        QStringList c = linha.section(QStringLiteral(": "), 1).split(QStringLiteral(" | "));
        QString f;
        if (!c.isEmpty() && faixa.match(c.last()).hasMatch())
            f = c.takeLast();
        const qsizetype n = c.size();
        if (n < 3 || !numero.match(c[n - 3]).hasMatch() || !numero.match(c[n - 2]).hasMatch()
            || !sigla.match(c[n - 1]).hasMatch() || (f.isEmpty() && n != 3))
            continue;
        out << LinhaEscala { f.isEmpty() ? QString() : c.first(), c[n - 3].toInt(), c[n - 2].toInt(), c[n - 1], f };
    }
    return out;
}

TEST_F(EscalaAbate, EveryRowIsThePlans)
{
    // the plan's rows (R26_<sequence>_<row>_<sigla>_M/_F) and each
    // sequence's identity row and range, received or net of returns
    const auto planejadas = [&](const QString& prefixo) {
        const QMap<QString, double> itens = plannedItems(kDia1, 7504, QStringLiteral("^%1_").arg(prefixo));
        QMap<int, QMap<int, LinhaEscala>> porSequencia;
        for (auto it = itens.begin(); it != itens.end(); ++it) {
            const QStringList p = it.key().split('_');
            if (p.size() == 5)
                porSequencia[p[1].toInt()][p[2].toInt()].sigla = p[3];
        }
        QList<LinhaEscala> out;
        for (auto s = porSequencia.begin(); s != porSequencia.end(); ++s) {
            const QString seq = QStringLiteral("%1_%2_").arg(prefixo).arg(s.key());
            for (auto r = s->begin(); r != s->end(); ++r) {
                LinhaEscala l = *r;
                const QString celula = seq + QString::number(r.key()) + '_' + l.sigla;
                l.machos = int(itens.value(celula + "_M"));
                l.femeas = int(itens.value(celula + "_F"));
                if (r.key() == int(itens.value(seq + "MEIO"))) {
                    l.sequencia = QString::number(s.key());
                    l.faixa = QStringLiteral("%1 - %2").arg(itens.value(seq + "DE")).arg(itens.value(seq + "ATE"));
                }
                out << l;
            }
        }
        return out;
    };
    const QList<LinhaEscala> recebidos = planejadas(QStringLiteral("R26")),
                             liquidos = planejadas(QStringLiteral("R26D"));
    ASSERT_GE(recebidos.size(), 10);
    ASSERT_EQ(liquidos.size(), recebidos.size());
    for (bool v6 : { false, true })
        for (bool descontar : { false, true })
            for (bool gta : { false, true }) {
                std::unique_ptr<ScheduleForm> f;
                if (v6)
                    f = abre<TF_REscalaAbateV6>(1, 7504, kDia1);
                else
                    f = abre<TF_REscalaAbateV7>(1, 7504, kDia1);
                setFilter(*f, QStringLiteral("ckbDescontarDevolucoes"), descontar);
                setFilter(*f, gta ? QStringLiteral("RbGTANumeroSerie") : QStringLiteral("rbOrdemCompra"), true);
                const QStringList l = visualiza(*f);
                EXPECT_EQ(linhasDaEscala(l), descontar ? liquidos : recebidos)
                    << "V" << (v6 ? 6 : 7) << " descontar " << descontar << " GTA " << gta << '\n'
                    << l.join('\n').toStdString();
            }
}

TEST_F(EscalaAbate, ReturnsAreSharedByTheOrdersAnimals)
{
    auto f = abre<TF_REscalaAbateV7>(1, 7504, kDia1);
    setFilter(*f, QStringLiteral("ckbDescontarDevolucoes"), true);
    const QStringList l = visualiza(*f);
    // 60/40 with 3 returned: 58/39; 150/150: 148/149 (each order loses 3)
    EXPECT_EQ(linhasCom(l, { "| 58 | 0 | UE" }).size(), 1) << l.join('\n').toStdString();
    EXPECT_EQ(linhasCom(l, { "| 39 | 0 | UE" }).size(), 1);
    EXPECT_EQ(linhasCom(l, { "| 148 | 0 | CHN" }).size(), 1);
    EXPECT_EQ(linhasCom(l, { "| 149 | 0 | CHN" }).size(), 1);
    EXPECT_EQ(
        linhasCom(l, { "Total |", QStringLiteral("| %1 | %2").arg(total("R26_MACHOS") - 6).arg(total("R26_FEMEAS")) })
            .size(),
        1);
    EXPECT_EQ(linhasCom(l, { "Deduzindo Devoluções" }).size(), 1);
}

TEST_F(EscalaAbate, OptionsOfThePanel)
{
    auto f = abre<TF_REscalaAbateV7>(1, 7504, kDia1);
    auto* obs = f->findChild<QPlainTextEdit*>(QStringLiteral("mmObservacao"));
    // forecast, whatever the closing state
    db.admin(QStringLiteral("UPDATE vanto_pec.parametros SET fechamento_escala_abate = 1 WHERE codigo_empresa = 1"));
    QStringList l = visualiza(*f);
    EXPECT_EQ(linhasCom(l, { "Escala de Abate - Aberta" }).size(), 1);
    db.admin(QStringLiteral("UPDATE vanto_pec.lote_abate SET data_fechamento = data WHERE id_lote_abate >= 7800000"));
    l = visualiza(*f);
    EXPECT_EQ(linhasCom(l, { "Escala de Abate - Fechada" }).size(), 1);
    setFilter(*f, QStringLiteral("ChkBxPrevisao"), true);
    l = visualiza(*f);
    EXPECT_EQ(linhasCom(l, { "Escala de Abate - Previsão" }).size(), 1);
    setFilter(*f, QStringLiteral("ChkBxPrevisao"), false);
    // the transit-document layout; a blank observation prints no block
    setFilter(*f, QStringLiteral("RbGTANumeroSerie"), true);
    obs->setPlainText(QStringLiteral("   \n  "));
    l = visualiza(*f);
    EXPECT_EQ(f->report().name, QStringLiteral("ppRelatorioGTA"));
    EXPECT_EQ(linhasCom(l, { "Espécie" }).size(), 1);
    EXPECT_EQ(linhasCom(l, { "880001", "BOI, VACA" }).size(), 1) << l.join('\n').toStdString();
    EXPECT_TRUE(linhasCom(l, { "Observações" }).isEmpty());
    EXPECT_TRUE(linhasCom(l, { "Inspetor da Pistagem" }).isEmpty());
    // an observation and the signature
    obs->setPlainText(QStringLiteral("Abate sob inspeção"));
    setFilter(*f, QStringLiteral("chkImprimirAssinatura"), true);
    l = visualiza(*f);
    EXPECT_EQ(linhasCom(l, { "Observações" }).size(), 1);
    EXPECT_EQ(linhasCom(l, { "Abate sob inspeção" }).size(), 1);
    EXPECT_EQ(linhasCom(l, { "Inspetor da Pistagem" }).size(), 1);
    // the line of the company prints the emission date (on each page: the
    // signature does not fit under the last lot on page 1, which goes on to
    // page 2 with the totals); "<Todas>" does not
    EXPECT_EQ(linhasCom(l, { "Emissão:" }).size(), linhasCom(l, { "Pag.:" }).size());
    EXPECT_EQ(linhasCom(l, { "Inspetor da Pistagem" }).first().section(':', 0, 0),
        linhasCom(l, { "880081" }).first().section(':', 0, 0));
    auto todas = abre<TF_REscalaAbateV7>(1, 0, kDia1);
    l = visualiza(*todas);
    EXPECT_EQ(linhasCom(l, { "<Todas>" }).size(), 1);
    // every line listed: each page headed by the inspection text of its
    // rows' line
    const QStringList sifs = linhasCom(l, { "Serviço de Inspeção Federal - " });
    EXPECT_EQ(sifs.size(), todas->lastDocument().pages.size());
    for (const QString& s : sifs)
        EXPECT_TRUE(s.endsWith(QStringLiteral("- 4321 - CAMPO GRANDE-MS"))
            || s.endsWith(QStringLiteral("- 1234 - CAMPO GRANDE - MS")))
            << s.toStdString();
    EXPECT_TRUE(linhasCom(l, { "Emissão:" }).isEmpty());
}

TEST_F(EscalaAbate, TodasAsEmpresasSaoAsQueOUsuarioPodeVer)
{
    // the plant day of both companies: "<Todas>" and "<Todas>" list the
    // lots of both, until the user may see company 1 only
    const QDate dia = testkit::kPlantDaysBase;
    const auto totalImpresso = [&](int empresa) {
        auto f = abre<TF_REscalaAbateV7>(empresa, 0, dia);
        const QStringList l = linhasCom(visualiza(*f), { "Total |" });
        return l.isEmpty() ? QString() : l.first();
    };
    const QString primeira = totalImpresso(1);
    const QString todas = totalImpresso(0);
    ASSERT_FALSE(primeira.isEmpty());
    ASSERT_NE(todas, primeira);
    db.admin(
        QStringLiteral("INSERT INTO vanto.usuario_empresa VALUES ('%1', 1)").arg(testkit::TestDatabase::appUser()));
    EXPECT_EQ(totalImpresso(0), primeira);
}

TEST_F(EscalaAbate, AnEmptyDayByVersion)
{
    const QDate vazio(2001, 1, 1);
    auto v7 = abre<TF_REscalaAbateV7>(1, 7504, vazio);
    button(*v7, QStringLiteral("&Visualiza"))->click();
    EXPECT_EQ(previews, 0);
    EXPECT_EQ(messages, QStringList { "Não Existe dados para Impressão" });
    // the older version previews an empty schedule, without the property's
    // production columns
    auto v6 = abre<TF_REscalaAbateV6>(1, 7504, vazio);
    EXPECT_EQ(v6->windowTitle(), QStringLiteral("R02 - Escala Abate "));
    QStringList l = visualiza(*v6);
    EXPECT_EQ(linhasCom(l, { "R02" }).size(), 1);
    setFilter(*v6, QStringLiteral("cxDateEditDataAbate"), kDia1);
    l = visualiza(*v6);
    EXPECT_EQ(linhasCom(l, { "1 - 10" }).size(), 1);
    EXPECT_TRUE(linhasCom(l, { "Sistema de" }).isEmpty());
    EXPECT_TRUE(linhasCom(l, { "PASTEJO" }).isEmpty());
}

} // namespace
