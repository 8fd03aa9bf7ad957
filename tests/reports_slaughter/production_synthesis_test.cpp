// The production synthesis on the plant days' own line 7322 (two
// production orders whose boxes were produced on the second day, one of
// them programmed for a day without slaughter), driven as its user does:
// the destinations' totals, the report's total and both forms of the input
// list compared with the plan.
#include "testkit/reports/PlantReportTest.h"

#include "reports/slaughter/production_synthesis/TF_RPistagemSinteseAbateV6.h"
#include "testkit/PlantDays.h"

#include <QRegularExpression>

using namespace pistagem;
using namespace pistagem::reports;
using namespace framekit;

namespace {

using testkit::kDia1;

constexpr int kLinhaSinteseProducao = 7322;

double numeroSintese(QString texto)
{
    return texto.remove('.').replace(',', '.').toDouble();
}

// The cells of a printed line ("p1: TOTAL | 30 | 3 | 60,875").
QStringList celulasSintese(const QString& linha)
{
    return linha.section(QStringLiteral(": "), 1).split(QStringLiteral(" | "));
}

class SinteseProducao : public PlantReportTest {
protected:
    std::unique_ptr<TF_RPistagemSinteseAbateV6> openForm()
    {
        auto f = std::make_unique<TF_RPistagemSinteseAbateV6>();
        f->formCreate();
        f->show();
        settle();
        setFilter(*f, QStringLiteral("dblLinhaProducao"), kLinhaSinteseProducao);
        setFilter(*f, QStringLiteral("dtDataInicio"), kDia1);
        setFilter(*f, QStringLiteral("dtDataFim"), kDia1);
        return f;
    }
    double plano(const QString& item) { return plannedTotal(kDia1, kLinhaSinteseProducao, item); }
    // Each input line of page 1 (the order programmed for the day) by the
    // plan's name of its text: its quantity and weight.
    QMap<QString, QPair<double, double>> entradas(const QStringList& linhas)
    {
        static const QList<QPair<QString, QString>> textos { { "ANIMAIS ESCALADOS PARA ABATE", "ESCALADOS" },
            { "ANIMAIS ABATE EMERGENCIA", "EMERGENCIA" }, { "ANIMAIS APTOS PARA LISTA BRASIL ( DIF )", "LISTA" },
            { "ANIMAIS DESCLASSIFICADOS (CONSERVA) - MI", "DESCLASSIFICADOS_MI" },
            { "ANIMAIS APTOS PARA EXPORTAÇÃO - UNIÃO EUROPEIA", "EXPORTACAO_UE" },
            { "ANIMAIS NÃO RASTREADOS - UNIÃO EUROPEIA", "NAO_RASTREADOS_UE" }, { "BOI", "BOI" } };
        QMap<QString, QPair<double, double>> out;
        for (const QString& l : linhas) {
            const QStringList c = celulasSintese(l);
            for (const auto& [texto, nome] : textos)
                if (c.first() == texto)
                    out.insert(l.section(':', 0, 0) + '_' + nome,
                        qMakePair(numeroSintese(c.value(c.size() - 2)), numeroSintese(c.last())));
        }
        return out;
    }
};

// Per order and habilitation "TOTAL DO DESTINO:" holds the plan's pieces,
// boxes and kilograms, "TOTAL" the report's; each order has a page; the
// order programmed for a day without slaughter has an empty input list.
TEST_F(SinteseProducao, TotaisPorDestinoEGeralConferemComOPlano)
{
    auto f = openForm();
    takeTrace();
    previewDump(*f, QStringLiteral("r15-totais"));
    const QStringList trace = takeTrace();
    ASSERT_EQ(previews, 1) << messages.join('\n').toStdString();
    ASSERT_EQ(f->lastDocument().pages.size(), 2);
    const QStringList linhas = linhasImpressas(f->lastDocument());
    static const QMap<QString, QString> siglas { { "UNIÃO EUROPEIA", "UE" }, { "CHINA", "CHN" }, { "MI", "MI" } };
    const QMap<QString, QString> ordens { { "p1", "7833001" }, { "p2", "7833002" } };
    QString habilitacao;
    QStringList vistos;
    for (const QString& l : linhas) {
        const QStringList c = celulasSintese(l);
        if (c.size() == 1 && siglas.contains(c.first()))
            habilitacao = siglas.value(c.first());
        if (c.first() != QLatin1String("TOTAL DO DESTINO:"))
            continue;
        const QString item = QStringLiteral("R15_OP_%1_%2_").arg(ordens.value(l.section(':', 0, 0)), habilitacao);
        vistos << item;
        ASSERT_EQ(c.size(), 4) << l.toStdString();
        EXPECT_EQ(numeroSintese(c[1]), plano(item + "PECAS")) << l.toStdString();
        EXPECT_EQ(numeroSintese(c[2]), plano(item + "CAIXAS")) << l.toStdString();
        EXPECT_NEAR(numeroSintese(c[3]), plano(item + "PESO"), 0.0005) << l.toStdString();
    }
    EXPECT_EQ(vistos,
        (QStringList { "R15_OP_7833001_CHN_", "R15_OP_7833001_MI_", "R15_OP_7833001_UE_", "R15_OP_7833002_MI_" }));
    const QStringList total = linhasCom(linhas, { "TOTAL | " });
    ASSERT_EQ(total.size(), 1);
    const QStringList t = celulasSintese(total.first());
    EXPECT_EQ(numeroSintese(t.value(1)), plano("R15_TOTAL_PECAS"));
    EXPECT_EQ(numeroSintese(t.value(2)), plano("R15_TOTAL_CAIXAS"));
    EXPECT_NEAR(numeroSintese(t.value(3)), plano("R15_TOTAL_PESO"), 0.0005);
    // the input list by species; none for the second order
    const auto e = entradas(linhas);
    EXPECT_EQ(e.value("p1_BOI").first, plano("R15_ENT0_7833001_BOI_QTDE"));
    EXPECT_NEAR(e.value("p1_BOI").second, plano("R15_ENT0_7833001_BOI_PESO"), 0.0005);
    EXPECT_EQ(linhasCom(linhas, { "p1: ", "Entradas" }).size(), 1);
    // the input list's figures under their headings; the whole code apart
    // from the slaughter date
    const QList<const report::PageItem*> titulos
        = printedLine(f->lastDocument(), QStringLiteral("^Entradas \\| Ordem de Produção"));
    const QList<const report::PageItem*> boi = printedLine(f->lastDocument(), QStringLiteral("^BOI \\| "));
    ASSERT_GE(boi.size(), 2);
    expectOver(textOf(titulos, QStringLiteral("Qtde Animais")), boi[boi.size() - 2]);
    expectOver(textOf(titulos, QStringLiteral("Peso")), boi.last());
    expectApart(f->lastDocument(), { { "^\\d{4}-\\d\\d/\\d\\d/\\d{4}-", "^\\d\\d/\\d\\d/\\d{4}$" } });
    EXPECT_EQ(linhasCom(linhas, { "p2: ", "Entradas" }).size(), 0);
    EXPECT_EQ(e.keys().filter("p2_").size(), 0);
    // no observation typed: no "OBS:"; the signatures
    EXPECT_EQ(linhasCom(linhas, { "OBS:" }).size(), 0);
    EXPECT_EQ(linhasCom(linhas, { "Inspetor da Pistagem" }).size(), 2);
    // values bound, never pasted
    EXPECT_EQ(trace.filter(QString::number(kLinhaSinteseProducao)).size(), 0);
    EXPECT_EQ(trace.filter(QStringLiteral("7833001")).size(), 0);
    EXPECT_EQ(trace.filter(kDia1.toString(Qt::ISODate)).size(), 0);
}

// Every line, no dates: each order starts a page, and the page's header
// names the inspection (SIF) of its own order's boxes, whose codes start
// with that number, also after an order that ends with a one-row group.
TEST_F(SinteseProducao, CadaPaginaComOSifDaSuaOrdem)
{
    auto f = openForm();
    setFilter(*f, QStringLiteral("dblLinhaProducao"), 0);
    setFilter(*f, QStringLiteral("cbFiltrarDataProducao"), false);
    const QStringList linhas = visualiza(*f);
    ASSERT_EQ(previews, 1) << messages.join('\n').toStdString();
    const QRegularExpression sif(QStringLiteral("^p(\\d+): Serviço de Inspeção Federal - SIF (\\d+) "));
    const QRegularExpression codigo(QStringLiteral("^p(\\d+): \\d+ \\| .* \\| (\\d+)-\\d\\d/\\d\\d/\\d{4}-"));
    QMap<QString, QString> doCabecalho, doPrimeiroCodigo;
    for (const QString& l : linhas) {
        if (const auto m = sif.match(l); m.hasMatch())
            doCabecalho.insert(m.captured(1), m.captured(2));
        else if (const auto c = codigo.match(l); c.hasMatch() && !doPrimeiroCodigo.contains(c.captured(1)))
            doPrimeiroCodigo.insert(c.captured(1), c.captured(2));
    }
    ASSERT_GT(doPrimeiroCodigo.size(), 2) << linhas.join('\n').toStdString();
    for (auto it = doPrimeiroCodigo.constBegin(); it != doPrimeiroCodigo.constEnd(); ++it)
        EXPECT_EQ(doCabecalho.value(it.key()), it.value()) << "p" << it.key().toStdString();
}

// "Agrupa Entradas por Habilitação": each line of what became of the
// halves is the plan's; the half condemned to a destination without
// MERCADO_INTERNO counts once, on the domestic list.
TEST_F(SinteseProducao, EntradasPorHabilitacaoConferemComOPlano)
{
    auto f = openForm();
    setFilter(*f, QStringLiteral("cb_agrupa_destino"), true);
    previewDump(*f, QStringLiteral("r15-entradas"));
    ASSERT_EQ(previews, 1) << messages.join('\n').toStdString();
    const QStringList linhas = linhasImpressas(f->lastDocument());
    const auto e = entradas(linhas);
    const QMap<QString, double> plan = plannedItems(kDia1, kLinhaSinteseProducao, QStringLiteral("^R15_ENT_"));
    QStringList vistos;
    for (auto it = plan.constBegin(); it != plan.constEnd(); ++it) {
        if (!it.key().endsWith(QLatin1String("_QTDE")))
            continue;
        const QString nome = it.key().mid(QStringLiteral("R15_ENT_7833001_").size()).chopped(5);
        vistos << nome;
        EXPECT_EQ(e.value("p1_" + nome).first, it.value()) << nome.toStdString();
        EXPECT_NEAR(e.value("p1_" + nome).second, plan.value("R15_ENT_7833001_" + nome + "_PESO"), 0.0005)
            << nome.toStdString();
    }
    EXPECT_EQ(vistos.size(), 6);
    EXPECT_EQ(e.size(), 6) << linhas.join('\n').toStdString();
    EXPECT_EQ(linhasCom(linhas, { "HABILITAÇÃO H3 E" }).size(), 0);

    // a record without a result is scheduled, but "not NR" leaves it out of
    // what became of it (its two halves were fit for export)
    db.admin(QStringLiteral(
        "UPDATE vanto_pec.registro_abate SET resultado_classificacao = NULL WHERE id_registro_abate = 7833001"));
    const double peso = db.adminValue(QStringLiteral("SELECT peso1 + peso2 FROM vanto_pec.carcaca_pesagem"
                                                     " WHERE id_carcaca_pesagem = 7833001"))
                            .toDouble();
    previewDump(*f);
    const auto semResultado = entradas(linhasImpressas(f->lastDocument()));
    EXPECT_EQ(semResultado.value("p1_ESCALADOS"), e.value("p1_ESCALADOS"));
    EXPECT_EQ(semResultado.value("p1_EXPORTACAO_UE").first, e.value("p1_EXPORTACAO_UE").first - 1);
    EXPECT_NEAR(semResultado.value("p1_EXPORTACAO_UE").second, e.value("p1_EXPORTACAO_UE").second - peso, 0.0005);
}

// The header's order list keeps a blank first line's ", "; an observation
// prints under "OBS:"; a product that does not exist and an order line
// that is not a number are refused with their messages.
TEST_F(SinteseProducao, FiltrosObservacaoEMensagens)
{
    auto f = openForm();
    setFilter(*f, QStringLiteral("edtOrdemProducao"), QStringList { "", "7833001" });
    setFilter(*f, QStringLiteral("edtObservacao"), QStringLiteral("CARGA CONFERIDA"));
    setFilter(*f, QStringLiteral("ChkBxAssintaturas"), false);
    const QStringList dump = previewDump(*f, QStringLiteral("r15-filtros"));
    const QStringList linhas = linhasImpressas(f->lastDocument());
    EXPECT_EQ(f->lastDocument().pages.size(), 1);
    EXPECT_EQ(grep(dump, " L \", 7833001\"$").size(), 1);
    EXPECT_EQ(linhasCom(linhas, { "OBS:", "CARGA CONFERIDA" }).size(), 1);
    EXPECT_EQ(linhasCom(linhas, { "Inspetor da Pistagem" }).size(), 0);

    setFilter(*f, QStringLiteral("edtProduto"), QStringLiteral("99999"));
    ASSERT_FALSE(messages.isEmpty());
    EXPECT_EQ(messages.last(), QStringLiteral("ATENÇÃO! Produto não localizado. Por favor verifique."));
    setFilter(*f, QStringLiteral("edtProduto"), QStringLiteral("73260"));
    setFilter(*f, QStringLiteral("edtOrdemProducao"), QStringList { "7833001", "78X" });
    const int antes = previews;
    button(*f, QStringLiteral("&Visualiza"))->click();
    settle();
    EXPECT_EQ(previews, antes);
    EXPECT_TRUE(messages.last().contains(QStringLiteral("\"78X\""))) << messages.last().toStdString();
    // the product: only its rows
    setFilter(*f, QStringLiteral("edtOrdemProducao"), QStringList {});
    previewDump(*f);
    const QStringList so = linhasImpressas(f->lastDocument());
    EXPECT_EQ(linhasCom(so, { "FÍGADO BOVINO H3" }).size(), 0);
    EXPECT_GT(linhasCom(so, { "CORAÇÃO BOVINO H3" }).size(), 0);
    EXPECT_EQ(
        linhasCom(so, { "73260 - CORAÇÃO BOVINO H3" }).size(), so.isEmpty() ? 0 : int(f->lastDocument().pages.size()));
}

} // namespace

namespace {

// An order boxed on two production days lists its input under each day:
// every list prints its text, order, pistagem code and slaughter date on
// its first row, not only the first list of the order.
TEST_F(SinteseProducao, CadaListaDeEntradasImprimeSeusValores)
{
    auto f = openForm();
    setFilter(*f, QStringLiteral("dblLinhaProducao"), 7610);
    setFilter(*f, QStringLiteral("dtDataFim"), kDia1.addDays(1));
    const QStringList linhas = visualiza(*f);
    ASSERT_EQ(previews, 1) << messages.join('\n').toStdString();
    const QString entrada
        = QStringLiteral("p2: BOI | 7610002 | 1234-28/02/2026-ØØ-Ø-Ø | 28/02/2026 | %1 | 5,0 | 1.235,000");
    for (const QDate& dia : { kDia1, kDia1.addDays(1) })
        EXPECT_EQ(linhas.count(entrada.arg(dia.toString(QStringLiteral("dd/MM/yyyy")))), 1)
            << dia.toString(Qt::ISODate).toStdString() << "\n"
            << linhas.join('\n').toStdString();
}

} // namespace
