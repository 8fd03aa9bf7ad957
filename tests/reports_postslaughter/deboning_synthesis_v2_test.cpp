// The second deboning production synthesis on the plant days' own deboning
// line 7690 (an order with boxes without pieces, one box of 112,50 kg a
// piece and boxes for UE on two dates; an order weighed without output; an
// order programmed the day before whose boxes were made on the second day),
// driven as its user does: pages, cells and input counts compared with the
// plan.
#include "testkit/reports/PlantReportTest.h"

#include "reports/postslaughter/deboning_synthesis/TF_RPistagemSinteseDesossa2.h"
#include "reports_postslaughter/DeboningSynthesisLines.h"
#include "testkit/PlantDays.h"

#include <QPlainTextEdit>
#include <QTest>

using namespace pistagem;
using namespace pistagem::reports;
using namespace pistagem::reports::deboning_synthesis;
using namespace framekit;

namespace {

using deboning_synthesis_lines::celulasDesossa;
using deboning_synthesis_lines::numeroDesossa;
using testkit::kDia0;
using testkit::kDia1;
using testkit::kDia2;

constexpr int kLinhaSinteseV2 = 7690;

class SinteseDesossaV2 : public PlantReportTest {
protected:
    std::unique_ptr<TF_RPistagemSinteseDesossa2> openForm(const QDate& de = kDia1)
    {
        auto f = std::make_unique<TF_RPistagemSinteseDesossa2>();
        f->formCreate();
        f->show();
        settle();
        setFilter(*f, QStringLiteral("dblLinhaProducao"), kLinhaSinteseV2);
        setFilter(*f, QStringLiteral("dtDataInicio"), de);
        setFilter(*f, QStringLiteral("dtDataFim"), kDia2);
        return f;
    }
    double plano(const QString& item) { return plannedTotal(kDia1, kLinhaSinteseV2, item); }
    // The output line of a product (its code first).
    static QStringList saida(const QStringList& linhas, const QString& codigo)
    {
        QStringList out;
        for (const QString& l : linhas)
            if (celulasDesossa(l).first() == codigo)
                out << l;
        return out;
    }
};

// The inputs on the process's first page, then the outputs by habilitation
// ("Destino:", a page each) and production date:
// boxes without pieces print their pieces at 0 and a blank "Média Peças"
// (no failed request); the box of 225 kg in two pieces "112,50" (two
// decimals, a comma); pieces, boxes and kilograms as planned. The emission
// date prints though the company's flag is off.
TEST_F(SinteseDesossaV2, MediaPecasVaziaEComVirgula)
{
    db.admin("UPDATE vanto_pec.parametros SET data_emissao_relatorio = 0 WHERE codigo_empresa = 1");
    auto f = openForm();
    const QStringList linhas = visualiza(*f);
    ASSERT_EQ(previews, 1) << messages.join('\n').toStdString();
    ASSERT_EQ(f->lastDocument().pages.size(), 3) << linhas.join('\n').toStdString();
    EXPECT_EQ(linhasCom(linhas, { "p2: Destino: | MI - MERCADO INTERNO" }).size(), 1);
    EXPECT_EQ(linhasCom(linhas, { "p3: Destino: | UE - UNIÃO EUROPEIA" }).size(), 1);
    EXPECT_EQ(
        linhasCom(linhas, { "Data Produção: " + kDia1.toString(QStringLiteral("dd/MM/yyyy")) + " a " }).size(), 3);
    // the narrow figures' headings in two lines: "Volume (cx)", "Média Volume", "Média Peças"
    EXPECT_EQ(linhasCom(linhas, { "Descrição Ministério", "| Volume | Peso | Média | Média | Conservação" }).size(), 3);
    EXPECT_EQ(linhasCom(linhas, { ": (cx) | Volume | Peças" }).size(), 3);
    EXPECT_EQ(linhasCom(linhas, { "Emissão:" }).size(), 3);

    const QStringList costela = saida(linhas, QStringLiteral("7691"));
    ASSERT_EQ(costela.size(), 1) << linhas.join('\n').toStdString();
    QStringList c = celulasDesossa(costela.first());
    ASSERT_EQ(c.size(), 9) << costela.first().toStdString(); // no "Média Peças"
    EXPECT_EQ(c.mid(0, 3), (QStringList { "7691", "KA COSTELA BOVINA", "KA COSTELA" }));
    EXPECT_EQ(c.mid(4), (QStringList { "0", "2", "35,50", "17,75", "KA CONGELADO" }));

    const QStringList especial = saida(linhas, QStringLiteral("7692"));
    ASSERT_EQ(especial.size(), 1);
    c = celulasDesossa(especial.first());
    ASSERT_EQ(c.size(), 10) << especial.first().toStdString();
    EXPECT_EQ(c.mid(4), (QStringList { "2", "1", "225,00", "225,00", "112,50", "KA CONGELADO" }));

    // every output line as planned: by order, habilitation, product and day
    const QStringList picanha = saida(linhas, QStringLiteral("7690"));
    ASSERT_EQ(picanha.size(), 2);
    EXPECT_EQ(linhasCom(linhas, { "Desossa/Embalagem:", kDia1.toString(QStringLiteral("dd/MM/yyyy")) }).size(), 2);
    EXPECT_EQ(linhasCom(linhas, { "Desossa/Embalagem:", kDia2.toString(QStringLiteral("dd/MM/yyyy")) }).size(), 1);
    const QList<std::pair<QString, QString>> planejadas { { costela.first(), "R20V2_7750001_MI_7691_0_" },
        { especial.first(), "R20V2_7750001_MI_7692_0_" }, { picanha.first(), "R20V2_7750001_UE_7690_0_" },
        { picanha.last(), "R20V2_7750001_UE_7690_1_" } };
    for (const auto& [linha, item] : planejadas) {
        const QStringList x = celulasDesossa(linha);
        EXPECT_EQ(numeroDesossa(x[4]), plano(item + "PECAS")) << linha.toStdString();
        EXPECT_EQ(numeroDesossa(x[5]), plano(item + "CAIXAS")) << linha.toStdString();
        EXPECT_NEAR(numeroDesossa(x[6]), plano(item + "PESO"), 0.005) << linha.toStdString();
    }
    const QString pdf = printPdf(*f, QStringLiteral("r20v2-medias"));
    EXPECT_TRUE(pdf.contains(QStringLiteral("Pistagem - Síntese de Desossa (Produção)")));
    EXPECT_TRUE(pdf.contains(QStringLiteral("112,50")));
}

// A blank memo covers every order programmed within the dates on the line,
// whether or not it produced: the order weighed without output brings its
// quarter to the inputs, the order programmed the day before stays out
// though it produced on the second day; typed, it prints alone. The
// received hindquarter is listed by its reception (its destination and
// inspection number), the plant's quarters without a slaughter record with
// "-" and no slaughter date. Values bound, never pasted.
TEST_F(SinteseDesossaV2, MemoEmBrancoCobreAsOrdensProgramadas)
{
    auto f = openForm();
    takeTrace();
    QStringList linhas = visualiza(*f);
    const QStringList trace = takeTrace();
    // each heading over its own column, the whole code printed
    expectApart(f->lastDocument(),
        { { "^Peças$", "^Volume$" }, { "^Peso$", "^Média$" }, { "^Média$", "^Média$" }, { "^Média$", "^Conservação$" },
            { "^-?[\\d.]+,\\d\\d$", "^KA CONGELADO$" } });
    EXPECT_FALSE(lastPreview.contains(QStringLiteral("-ØØ-Ø-Ø\" clip"))) << "the code is cut";
    EXPECT_EQ(saida(linhas, QStringLiteral("7693")).size(), 0);
    EXPECT_EQ(linhasCom(linhas, { "Ordem Produção:", "<Todas>" }).size(), int(f->lastDocument().pages.size()));
    // the inputs, on the first page: a line per destination, result,
    // inspection number and origin under each piece type
    QMap<QString, std::pair<int, double>> porTipo;
    QString tipo;
    for (const QString& l : linhasCom(linhas, { "p1: " })) {
        const QStringList c = celulasDesossa(l);
        if (c.size() == 1 && (c.first() == QLatin1String("TRASEIRO") || c.first() == QLatin1String("DIANTEIRO")))
            tipo = c.first();
        const qsizetype i = c.indexOf(QStringLiteral("-"));
        if (!tipo.isEmpty() && i >= 0 && i + 2 < c.size()) {
            porTipo[tipo].first += c[i + 1].toInt();
            porTipo[tipo].second += numeroDesossa(c[i + 2]);
        }
    }
    const int traseiros = porTipo.value(QStringLiteral("TRASEIRO")).first;
    const double peso = porTipo.value(QStringLiteral("TRASEIRO")).second;
    EXPECT_EQ(linhasCom(linhas, { "p1: TRASEIRO" }).size(), 1) << linhas.join('\n').toStdString();
    EXPECT_EQ(linhasCom(linhas, { "p1: DIANTEIRO" }).size(), 1);
    EXPECT_EQ(traseiros, plano("R20V2_ENT_7750001_1_PECAS") + plano("R20V2_ENT_7750002_1_PECAS"));
    EXPECT_EQ(porTipo.value(QStringLiteral("DIANTEIRO")).first, plano("R20V2_ENT_7750001_3_PECAS"));
    EXPECT_NEAR(peso, plano("R20V2_ENT_7750001_1_PESO") + plano("R20V2_ENT_7750002_1_PESO"), 0.0005);
    const QStringList recebido = linhasCom(linhas, { "CHINA | - | 1 | 62,000", "9876" });
    ASSERT_EQ(recebido.size(), 1) << linhas.join('\n').toStdString();
    EXPECT_FALSE(recebido.first().contains(QRegularExpression(QStringLiteral("\\d\\d/\\d\\d/\\d{4}"))));
    EXPECT_EQ(trace.filter(QString::number(kLinhaSinteseV2)).size(), 0) << trace.join('\n').toStdString();
    EXPECT_EQ(trace.filter(QStringLiteral("7750001")).size(), 0);
    EXPECT_EQ(trace.filter(kDia1.toString(Qt::ISODate)).size(), 0);

    // typed: only that order, though programmed before the dates
    setFilter(*f, QStringLiteral("edtOrdemProducao"), QStringList { "7750003" });
    linhas = visualiza(*f);
    EXPECT_EQ(saida(linhas, QStringLiteral("7693")).size(), 1);
    EXPECT_EQ(saida(linhas, QStringLiteral("7690")).size(), 0);
    EXPECT_EQ(linhasCom(linhas, { "TRASEIRO" }).size(), 0);
    EXPECT_EQ(linhasCom(linhas, { "Ordem Produção:", "7750003" }).size(), 1);

    // blank again over the first day too: programmed within the dates now
    setFilter(*f, QStringLiteral("edtOrdemProducao"), QStringList {});
    setFilter(*f, QStringLiteral("dtDataInicio"), kDia0);
    linhas = visualiza(*f);
    const QStringList maminha = saida(linhas, QStringLiteral("7693"));
    ASSERT_EQ(maminha.size(), 1);
    EXPECT_EQ(numeroDesossa(celulasDesossa(maminha.first())[6]), plano("R20V2_7750003_MI_7693_0_PESO"));
}

// The order search (F3) offers, one at a time, the orders programmed within
// the dates on the chosen line, the dates and line bound; the chosen one is
// appended to the memo and not offered again.
TEST_F(SinteseDesossaV2, PesquisaDeOrdens)
{
    auto f = openForm();
    auto* ordens = f->findChild<QPlainTextEdit*>(QStringLiteral("edtOrdemProducao"));
    ASSERT_NE(ordens, nullptr);
    QStringList oferecidos;
    takeTrace();
    drive({ searchChoice(oferecidos, QStringLiteral("7750002")) });
    ordens->setFocus();
    QTest::keyClick(ordens, Qt::Key_F3);
    settle();
    const QStringList trace = takeTrace();
    EXPECT_EQ(oferecidos, (QStringList { "7750001", "7750002" }));
    EXPECT_EQ(ordens->toPlainText(), QStringLiteral("7750002"));
    EXPECT_EQ(trace.filter(kDia1.toString(Qt::ISODate)).size(), 0);
    EXPECT_EQ(trace.filter(QString::number(kLinhaSinteseV2)).size(), 0);

    drive({ searchChoice(oferecidos, QString()) });
    QTest::keyClick(ordens, Qt::Key_F3);
    settle();
    EXPECT_EQ(oferecidos, (QStringList { "7750001" }));
    EXPECT_EQ(ordens->toPlainText(), QStringLiteral("7750002"));
}

} // namespace
