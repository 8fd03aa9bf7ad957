// The condemnation synthesis (R150) on the plant days' line 7610, whose
// orders' condemnation movements are planted for it: the destinations'
// pieces and kilograms compared with the plan (each movement once, two
// equal ones both), the order and destination memos, and the messages.
#include "testkit/reports/PlantReportTest.h"

#include "framework/search/TF_PesquisaGlobal7.h"
#include "platform/db/ClientDataSet.h"
#include "reports/slaughter/production_synthesis/TF_RPistagemSinteseCondenacao.h"
#include "testkit/PlantDays.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTest>
#include <QToolButton>

using namespace pistagem;
using namespace pistagem::reports;
using namespace framekit;

namespace {

using testkit::kDia1;

constexpr int kLinhaCondenacao = 7610;

double numeroCondenacao(QString texto)
{
    return texto.remove('.').replace(',', '.').toDouble();
}

class SinteseCondenacao : public PlantReportTest {
protected:
    std::unique_ptr<TF_RPistagemSinteseCondenacao> openForm(const QDate& ate = kDia1)
    {
        auto f = std::make_unique<TF_RPistagemSinteseCondenacao>();
        f->formCreate();
        f->show();
        settle();
        setFilter(*f, QStringLiteral("dblLinhaProducao"), kLinhaCondenacao);
        setFilter(*f, QStringLiteral("dtDataInicio"), kDia1);
        setFilter(*f, QStringLiteral("dtDataFim"), ate);
        return f;
    }
    // Per order and habilitation ("R150_OP_7610001_UE_"): the pieces and the
    // kilograms of its "TOTAL DO DESTINO:".
    QMap<QString, QPair<double, double>> totais(const QStringList& linhas)
    {
        static const QMap<QString, QString> siglas { { "UNIÃO EUROPEIA", "UE" }, { "CHINA", "CHN" }, { "MI", "MI" } };
        QMap<QString, QPair<double, double>> out;
        QString habilitacao;
        for (const QString& l : linhas) {
            const QStringList c = l.section(QStringLiteral(": "), 1).split(QStringLiteral(" | "));
            if (c.size() == 1 && siglas.contains(c.first()))
                habilitacao = siglas.value(c.first());
            if (c.first() != QLatin1String("TOTAL DO DESTINO:") || c.size() != 3)
                continue;
            const QString pagina = l.section(':', 0, 0);
            out.insert(QStringLiteral("%1_%2").arg(pagina, habilitacao),
                qMakePair(numeroCondenacao(c[1]), numeroCondenacao(c[2])));
        }
        return out;
    }
    double plano(const QString& item) { return plannedTotal(kDia1, kLinhaCondenacao, item); }
};

// Per order (a page each) and habilitation the pieces and kilograms are the
// plan's: both equal movements count, the weightless one its pieces; the
// order without boxes prints nothing; the signatures always print.
TEST_F(SinteseCondenacao, PecasEPesoPorOrdemEDestinoSaoOsDoPlano)
{
    auto f = openForm();
    takeTrace();
    previewDump(*f, QStringLiteral("r150"));
    const QStringList trace = takeTrace();
    ASSERT_EQ(previews, 1) << messages.join('\n').toStdString();
    const QStringList linhas = linhasImpressas(f->lastDocument());
    ASSERT_EQ(f->lastDocument().pages.size(), 2) << linhas.join('\n').toStdString();
    const auto t = totais(linhas);
    const QMap<QString, QString> itens { { "p1_UE", "R150_OP_7610001_UE_" }, { "p1_MI", "R150_OP_7610001_MI_" },
        { "p2_MI", "R150_OP_7610002_MI_" } };
    EXPECT_EQ(t.keys(), itens.keys()) << linhas.join('\n').toStdString();
    for (auto it = itens.constBegin(); it != itens.constEnd(); ++it) {
        EXPECT_EQ(t.value(it.key()).first, plano(it.value() + "PECAS")) << it.key().toStdString();
        EXPECT_NEAR(t.value(it.key()).second, plano(it.value() + "PESO"), 0.0005) << it.key().toStdString();
    }
    // the two equal movements, each on its row; the weightless one
    EXPECT_EQ(linhasCom(linhas, { "p1: 76100 | K1 FÍGADO BOVINO | 2 | 3,500 | K1 ABSCESSO | K1 ALEMANHA" }).size(), 2)
        << linhas.join('\n').toStdString();
    EXPECT_EQ(linhasCom(linhas, { "p1: 76110 | K1 RIM BOVINO | 1 | K1 CONTAMINAÇÃO | MERCADO INTERNO" }).size(), 1);
    EXPECT_EQ(linhasCom(linhas, { "7610003" }).size(), 0);
    EXPECT_EQ(linhasCom(linhas, { "Inspetor da Pistagem" }).size(), 2);
    EXPECT_EQ(linhasCom(linhas, { "OBS:" }).size(), 0);
    EXPECT_EQ(linhasCom(linhas, { "Emissão:" }).size(), 2);
    // values bound, never pasted
    EXPECT_EQ(trace.filter(QString::number(kLinhaCondenacao)).size(), 0);
    EXPECT_EQ(trace.filter(QStringLiteral("7610001")).size(), 0);
    EXPECT_EQ(trace.filter(kDia1.toString(Qt::ISODate)).size(), 0);

    const QString pdf = printPdf(*f, QStringLiteral("r150"));
    EXPECT_TRUE(pdf.contains(QStringLiteral("Pistagem - Síntese de Produção (Condenação)")));
    EXPECT_TRUE(pdf.contains(QStringLiteral("Motivo Condenação")));
    EXPECT_TRUE(pdf.contains(QStringLiteral("TOTAL DO DESTINO:")));
    EXPECT_TRUE(pdf.contains(QStringLiteral("R150")));
}

// The order boxed on two days: over both days each of its movements prints
// once, under its first box's day.
TEST_F(SinteseCondenacao, OrdemEmbaladaEmDoisDiasImprimeCadaMovimentoUmaVez)
{
    auto f = openForm(kDia1.addDays(1));
    const QStringList linhas = visualiza(*f);
    ASSERT_EQ(previews, 1) << messages.join('\n').toStdString();
    const auto t = totais(linhas);
    EXPECT_EQ(t.value("p2_MI").first, plano("R150_OP_7610002_MI_PECAS")) << linhas.join('\n').toStdString();
    EXPECT_NEAR(t.value("p2_MI").second, plano("R150_OP_7610002_MI_PESO"), 0.0005);
    EXPECT_EQ(linhasCom(linhas, { "p2: 76100 | K1 FÍGADO BOVINO" }).size(), 1);
}

// The order memo restricts the listing to its orders and is echoed; the
// destination memo to its habilitations; "Agrupa Entradas por
// Habilitação" changes nothing, and the print boxes are not on the panel.
TEST_F(SinteseCondenacao, MemosRestringemEAgrupaNaoMuda)
{
    auto f = openForm();
    EXPECT_EQ(f->findChild<QCheckBox*>(QStringLiteral("ChkBxAssintaturas")), nullptr);
    EXPECT_EQ(f->findChild<QCheckBox*>(QStringLiteral("ChkBxImprimirPesoCarcacas")), nullptr);
    auto semEmissao = [](QStringList l) {
        l.removeIf([](const QString& x) { return x.contains(QStringLiteral("Emissão:")); });
        return l;
    };
    const QStringList todas = semEmissao(visualiza(*f));
    setFilter(*f, QStringLiteral("cb_agrupa_destino"), true);
    EXPECT_EQ(semEmissao(visualiza(*f)), todas);

    setFilter(*f, QStringLiteral("edtOrdemProducao"), QStringList { "7610002" });
    const QStringList so = visualiza(*f);
    EXPECT_EQ(f->lastDocument().pages.size(), 1);
    const auto t = totais(so);
    EXPECT_EQ(t.keys(), QStringList { "p1_MI" }) << so.join('\n').toStdString();
    EXPECT_EQ(t.value("p1_MI").first, plano("R150_OP_7610002_MI_PECAS"));
    EXPECT_EQ(linhasCom(so, { "Ordem Produção:", "7610002" }).size(), 1);

    setFilter(*f, QStringLiteral("edtOrdemProducao"), QStringList {});
    setFilter(*f, QStringLiteral("edtDestinos"), QStringList { "UE" });
    const QStringList ue = visualiza(*f);
    EXPECT_EQ(totais(ue).keys(), QStringList { "p1_UE" }) << ue.join('\n').toStdString();
    EXPECT_EQ(linhasCom(ue, { "Destino:", "UE" }).size(), 1);
}

// Each message from its input: a product that does not exist, an order
// line that is not a number (nothing previewed).
TEST_F(SinteseCondenacao, MensagensDasEntradas)
{
    struct Caso {
        const char* campo;
        QVariant valor;
        const char* mensagem;
    };
    const Caso casos[] = {
        { "edtProduto", QStringLiteral("99999"), "ATENÇÃO! Produto não localizado. Por favor verifique." },
        { "edtOrdemProducao", QStringList { "7610001", "76X" }, "\"76X\"" },
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.campo);
        auto f = openForm();
        messages.clear();
        setFilter(*f, QString::fromLatin1(c.campo), c.valor);
        const int antes = previews;
        button(*f, QStringLiteral("&Visualiza"))->click();
        settle();
        ASSERT_FALSE(messages.isEmpty());
        EXPECT_TRUE(messages.first().contains(QString::fromUtf8(c.mensagem))) << messages.first().toStdString();
        if (QString::fromLatin1(c.campo) == QLatin1String("edtOrdemProducao")) {
            EXPECT_EQ(previews, antes);
        }
    }
}

// The order search (F3), one order at a time, offers the line's orders
// programmed within the production dates, the date and line bound, never
// pasted; a chosen order is appended to the memo and not offered again; the
// destination search the same with the siglas.
TEST_F(SinteseCondenacao, PesquisasDeOrdemEDestino)
{
    auto f = openForm();
    auto* ordens = f->findChild<QPlainTextEdit*>(QStringLiteral("edtOrdemProducao"));
    ASSERT_NE(ordens, nullptr);
    QStringList oferecidos;
    takeTrace();
    drive({ searchChoice(oferecidos, QStringLiteral("7610002")) });
    ordens->setFocus();
    QTest::keyClick(ordens, Qt::Key_F3);
    settle();
    const QStringList trace = takeTrace();
    EXPECT_EQ(oferecidos, (QStringList { "7610001", "7610002", "7610003" }));
    EXPECT_EQ(ordens->toPlainText(), QStringLiteral("7610002"));
    EXPECT_EQ(trace.filter(kDia1.toString(Qt::ISODate)).size(), 0);
    EXPECT_EQ(trace.filter(kDia1.toString(QStringLiteral("dd/MM/yyyy"))).size(), 0);
    EXPECT_EQ(trace.filter(QString::number(kLinhaCondenacao)).size(), 0);

    drive({ searchChoice(oferecidos, QString()) });
    f->findChild<QToolButton*>(QStringLiteral("btnOrdemProducao"))->click();
    settle();
    EXPECT_EQ(oferecidos, (QStringList { "7610001", "7610003" }));
    EXPECT_EQ(ordens->toPlainText(), QStringLiteral("7610002"));

    // the destinations ('D'): the first one offered
    drive({ [&oferecidos](QDialog& d) {
        searchChoice(oferecidos, static_cast<framework::TF_PesquisaGlobal7&>(d).cdsMain->valueAt(0, 0).toString())(d);
    } });
    f->findChild<QToolButton*>(QStringLiteral("b_pesquisaDestino"))->click();
    settle();
    ASSERT_FALSE(oferecidos.isEmpty());
    EXPECT_FALSE(oferecidos.contains(QStringLiteral("UE"))); // a country of origin ('P')
    EXPECT_EQ(f->findChild<QPlainTextEdit*>(QStringLiteral("edtDestinos"))->toPlainText(), oferecidos.first());
}

} // namespace
