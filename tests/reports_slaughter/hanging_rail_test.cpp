// The hanging-rail sequence by shipment and its first versions on the plant
// days, driven as its user does: the company, the shipping list, the order,
// the dates and the type by their names, "&Visualiza" to the page model.
// The shipments planted for it: lists 7840001 (company 7420, two orders) and
// 7840002 (company 7421), of animals slaughtered on the first day.
#include "testkit/reports/PlantReportTest.h"

#include "framework/search/TF_PesquisaGlobal7.h"
#include "platform/db/ClientDataSet.h"
#include "reports/slaughter/hanging_rail/TF_RPistagemSequencialTendal.h"
#include "reports/slaughter/hanging_rail/TF_RPistagemSequencialTendal_V2.h"
#include "reports/slaughter/hanging_rail/TF_RPistagemSequencialTendal_V3.h"

#include <QToolButton>

using namespace pistagem;
using namespace pistagem::reports;

namespace {

using testkit::kDia0;

class Tendal : public PlantReportTest {
protected:
    QString company() const override { return QStringLiteral("1"); }
    template <class F> std::unique_ptr<F> abre(qint64 romaneio, bool sintetico = false)
    {
        auto f = std::make_unique<F>();
        f->formCreate();
        f->show();
        settle();
        if (f->template findChild<QWidget*>(QStringLiteral("DBLookupComboBoxEmpresa"))) {
            setFilter(*f, QStringLiteral("DBLookupComboBoxEmpresa"), 7420);
            setFilter(*f, QStringLiteral("cxDataAbateInicial"), kDia0);
            setFilter(*f, QStringLiteral("cxDataAbateFinal"), kDia0);
        }
        setFilter(*f, QStringLiteral("edtRomaneio"), QString::number(romaneio));
        setFilter(*f, sintetico ? QStringLiteral("rbSintetico") : QStringLiteral("rbAnalitico"), true);
        return f;
    }
    QStringList linhas(ReportForm& f)
    {
        const int antes = previews;
        button(f, QStringLiteral("&Visualiza"))->click();
        EXPECT_EQ(previews, antes + 1) << messages.join('\n').toStdString();
        return linhasImpressas(f.lastDocument());
    }
    // A planned figure as the report prints it.
    QString plano(const QString& item, int empresa = 7420)
    {
        const double v = plannedTotal(kDia0, empresa, item);
        return item.endsWith(QLatin1String("PESO")) ? QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 3)
                                                    : QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'g', 6);
    }
};

QStringList celulas(const QString& linha)
{
    return linha.section(QStringLiteral(": "), 1).split(QStringLiteral(" | "));
}

// The sums printed after a caption: {quantity, weight}.
QStringList somas(const QStringList& linhas, const QString& caption)
{
    QStringList out;
    for (const QString& l : linhasCom(linhas, { caption })) {
        const QStringList c = celulas(l);
        const int i = c.indexOf(caption);
        if (i >= 0)
            out << c.value(i + 1) + '/' + c.value(i + 2 + (c.value(i + 2) == QStringLiteral("Peças") ? 1 : 0));
    }
    return out;
}

TEST_F(Tendal, AnaliticoParDeTraseirosDianteiroENE)
{
    auto f = abre<TF_RPistagemSequencialTendal_V3>(7840001);
    const QStringList l = linhas(*f);
    // the two hindquarter halves of one carcass: one line of both weights
    const QStringList traseiro = linhasCom(l, { "105000000840011", "110,000" });
    ASSERT_EQ(traseiro.size(), 1) << l.join('\n').toStdString();
    EXPECT_TRUE(traseiro[0].contains(" | UE")) << traseiro[0].toStdString();
    EXPECT_EQ(linhasCom(l, { "105000000840011" }).size(), 2); // and its forequarter
    EXPECT_EQ(linhasCom(l, { "105000000840011", "48,000" }).size(), 1);
    // not conforming: shipped as "NE" whatever its lot
    const QStringList ne = linhasCom(l, { "105000000840012" });
    ASSERT_EQ(ne.size(), 1);
    EXPECT_TRUE(ne[0].endsWith(" | NE")) << ne[0].toStdString();
    // another product in parentheses, a page per product
    EXPECT_EQ(linhasCom(l, { "QUARTO TRASEIRO (QUARTO BOVINO TR CAP)" }).size(), 2);
    EXPECT_EQ(linhasCom(l, { "DIANTEIRO (QUARTO BOVINO TR CAP)" }).size(), 1);
    EXPECT_EQ(linhasCom(l, { "(COSTELA H4)" }).size(), 1);
    EXPECT_GE(f->lastDocument().pageCount(), 4);

    // the orders' and the report's totals are the plan's
    EXPECT_EQ(somas(l, "Total Pedido"),
        (QStringList { plano("RST_PEDIDO_7840001_PECAS") + '/' + plano("RST_PEDIDO_7840001_PESO"),
            plano("RST_PEDIDO_7840002_PECAS") + '/' + plano("RST_PEDIDO_7840002_PESO") }));
    EXPECT_EQ(somas(l, "Total Geral"), QStringList { plano("RST_TOTAL_PECAS") + '/' + plano("RST_TOTAL_PESO") });
    EXPECT_EQ(somas(l, "Total Pedido").value(0), "4/217,800");
    // the pieces' unit stands clear of the order's weight after it
    expectApart(f->lastDocument(), { { "^Peças$", "^[\\d.]+,\\d{3}$" } });
    // the box lines: the plan's per order
    int linhasCaixa = 0;
    for (const QString& x : l)
        linhasCaixa += x.count(QStringLiteral("10500000084001"));
    EXPECT_EQ(linhasCaixa,
        int(plannedTotal(kDia0, 7420, "RST_LINHAS_7840001") + plannedTotal(kDia0, 7420, "RST_LINHAS_7840002")));

    const QString pdf = printPdf(*f, QStringLiteral("tendal-v3-analitico"));
    for (const char* texto :
        { "Relatório Pistagem e Sequencial de Abate no Tendal", "Empresa:", "7420 - H4 Frigorífico Inspeção Ltda.",
            "Romaneio:", "7840001", "Tipo:", "Analítico", "Data Abate:", "27/02/2026 à 27/02/2026", "SEQ", "SISBOV",
            "Peso", "Destino", "Pedido", "Cliente", "H4 ATACADO DE CARNES LTDA.", "Data Expedição", "28/02/2026",
            "Produto", "Total Pedido", "Peças", "Kg", "Total Geral", "Usuário:", "Emissão:" })
        EXPECT_TRUE(pdf.contains(QString::fromUtf8(texto))) << texto;
}

// Each product starts a page; a page that goes on with an order names it:
// in every version the order's bar opens each page, and each order's
// "Total Pedido" (the plan's figures) stands on a page that names that
// order.
TEST_F(Tendal, CadaPaginaNomeiaSeuPedido)
{
    auto v3 = abre<TF_RPistagemSequencialTendal_V3>(7840001);
    auto v2 = abre<TF_RPistagemSequencialTendal_V2>(7840001);
    auto v1 = abre<TF_RPistagemSequencialTendal>(7840001);
    for (ReportForm* f : std::initializer_list<ReportForm*> { v3.get(), v2.get(), v1.get() }) {
        SCOPED_TRACE(f->metaObject()->className());
        const QStringList l = linhas(*f);
        const QStringList aberturas = aberturasDePagina(f->lastDocument());
        ASSERT_EQ(aberturas.size(), f->lastDocument().pageCount());
        EXPECT_GE(aberturas.size(), 4);
        for (const QString& a : aberturas)
            EXPECT_TRUE(QRegularExpression(QStringLiteral("^p\\d+: Pedido \\| 784000[12] \\| Cliente \\| "))
                            .match(a)
                            .hasMatch())
                << a.toStdString();
        if (f != v3.get())
            continue;
        for (const char* pedido : { "7840001", "7840002" }) {
            const QString item = QStringLiteral("RST_PEDIDO_%1_").arg(QLatin1String(pedido));
            const QString total = QStringLiteral("Total Pedido | %1 | Peças | %2")
                                      .arg(plano(item + QStringLiteral("PECAS")), plano(item + QStringLiteral("PESO")));
            const QStringList onde = linhasCom(l, { total });
            ASSERT_EQ(onde.size(), 1) << total.toStdString() << "\n" << l.join('\n').toStdString();
            const int pagina = onde.first().section(QLatin1Char(':'), 0, 0).mid(1).toInt();
            EXPECT_TRUE(aberturas.value(pagina - 1).contains(QStringLiteral("Pedido | ") + QLatin1String(pedido)))
                << onde.first().toStdString() << " on a page opened by " << aberturas.value(pagina - 1).toStdString();
        }
    }
}

TEST_F(Tendal, SinteticoResumoIgualAoTotal)
{
    auto f = abre<TF_RPistagemSequencialTendal_V3>(7840001, true);
    const QStringList l = linhas(*f);
    // the report's "Total", then the summary's: the same figures
    const QStringList total = somas(l, "Total");
    ASSERT_EQ(total.size(), 2) << l.join('\n').toStdString();
    EXPECT_EQ(total[0], plano("RST_TOTAL_PECAS") + '/' + plano("RST_TOTAL_PESO"));
    EXPECT_EQ(total[1], total[0]);
    EXPECT_LT(l.indexOf(linhasCom(l, { "Total" }).value(0)), l.indexOf(linhasCom(l, { "Resumo" }).value(0)));
    // per product and code: the pair and the forequarter of UE add up
    EXPECT_EQ(linhasCom(l, { "74201 - DIANTEIRO (QUARTO BOVINO TR CAP)", "NE" }).size(), 1);
    EXPECT_EQ(somas(l, "Total Pedido"),
        (QStringList { plano("RST_PEDIDO_7840001_PECAS") + '/' + plano("RST_PEDIDO_7840001_PESO"),
            plano("RST_PEDIDO_7840002_PECAS") + '/' + plano("RST_PEDIDO_7840002_PESO") }));
    EXPECT_FALSE(linhasCom(l, { "Sintético" }).isEmpty());

    // every shipping list of the company (0): the summary is not left
    // empty, it adds up the lines listed
    setFilter(*f, QStringLiteral("edtRomaneio"), QStringLiteral("0"));
    const QStringList todas = linhas(*f);
    const QStringList totalTodas = somas(todas, "Total");
    ASSERT_EQ(totalTodas.size(), 2);
    EXPECT_EQ(totalTodas[1], totalTodas[0]);
    EXPECT_EQ(totalTodas[0], total[0]); // the company has this one list
    EXPECT_EQ(linhasCom(todas, { "74201 - DIANTEIRO (QUARTO BOVINO TR CAP)", "NE" }).size(), 1);
}

TEST_F(Tendal, SemDadosAvisaEPedidoSemRomaneio)
{
    // the other company's list with company 7420 chosen: nothing, the
    // message, no preview
    auto f = abre<TF_RPistagemSequencialTendal_V3>(7840002);
    button(*f, QStringLiteral("&Visualiza"))->click();
    EXPECT_EQ(previews, 0);
    EXPECT_EQ(messages.value(messages.size() - 1), "Não há dados a serem apresentados.");

    // the order's search asks for the shipping list first
    setFilter(*f, QStringLiteral("edtRomaneio"), QStringLiteral("0"));
    takeTrace();
    f->findChild<QToolButton*>(QStringLiteral("spbPedido"))->click();
    EXPECT_EQ(messages.last(), "Atenção! Informe primeiro o Romaneio para depois selecionar um pedido.");
    EXPECT_TRUE(takeTrace().filter("PEDIDO").isEmpty());
}

TEST_F(Tendal, SegundaVersaoMercadoECaixaSemRegistro)
{
    auto f = abre<TF_RPistagemSequencialTendal_V2>(7840001);
    const QStringList l = linhas(*f);
    // home-trade lot or no record: "MI"; any other: "ME"
    EXPECT_TRUE(linhasCom(l, { "105000000840011", "110,000" }).value(0).endsWith(" | ME"));
    EXPECT_TRUE(linhasCom(l, { "105000000840012" }).value(0).endsWith(" | ME"));
    EXPECT_TRUE(linhasCom(l, { "105000000840013", "50,000" }).value(0).endsWith(" | MI"));
    EXPECT_EQ(somas(l, "Total Geral"), QStringList { plano("RSTV2_TOTAL_PECAS") + '/' + plano("RSTV2_TOTAL_PESO") });
    EXPECT_FALSE(linhasCom(l, { "Relatório Pistagem e Sequencial de Abate no Tendal V2" }).isEmpty());
    EXPECT_TRUE(linhasCom(l, { "Data Abate:" }).isEmpty());

    setFilter(*f, QStringLiteral("rbSintetico"), true);
    const QStringList s = linhas(*f);
    // the box without a record under its own production date, with its code
    int producao = -1;
    for (int i = 0; i < s.size(); ++i)
        if (s[i].contains("Data Produção") && s[i].contains("28/02/2026"))
            producao = i;
    ASSERT_GE(producao, 0) << s.join('\n').toStdString();
    EXPECT_TRUE(s[producao].contains("Pistagem") && s[producao].contains("1234-28/02/2026"))
        << s[producao].toStdString();
    EXPECT_TRUE(s.value(producao + 1).contains("(CONTRAFILÉ H4)")) << s.value(producao + 1).toStdString();
    EXPECT_EQ(somas(s, "Total").value(0), plano("RSTV2_TOTAL_PECAS") + '/' + plano("RSTV2_TOTAL_PESO"));
}

TEST_F(Tendal, OutraEmpresaNuncaApareceSemPermissao)
{
    db.admin(
        QStringLiteral("INSERT INTO vanto.usuario_empresa VALUES ('%1', 7420)").arg(testkit::TestDatabase::appUser()));
    // every permitted shipment (list 0) of the first version: company
    // 7420's lists only
    auto f = abre<TF_RPistagemSequencialTendal>(0);
    const QStringList l = linhas(*f);
    EXPECT_FALSE(linhasCom(l, { "105000000840011" }).isEmpty());
    EXPECT_TRUE(linhasCom(l, { "105000000840014" }).isEmpty());
    EXPECT_TRUE(linhasCom(l, { "7840003" }).isEmpty());
    // the first version describes another product as the ordered one
    EXPECT_EQ(linhasCom(l, { "(COSTELA H4)" }).size(), 1);
    // the other company's list typed by hand: nothing
    setFilter(*f, QStringLiteral("edtRomaneio"), QStringLiteral("7840002"));
    button(*f, QStringLiteral("&Visualiza"))->click();
    EXPECT_EQ(messages.last(), "Não há dados a serem apresentados.");

    // the shipping lists offered: company 7420's only
    QList<qint64> oferecidos;
    drive({ [&](QDialog& d) {
        auto& p = static_cast<framework::TF_PesquisaGlobal7&>(d);
        for (int r = 0; r < p.cdsMain->RecordCount(); ++r)
            oferecidos << p.cdsMain->valueAt(r, 0).toLongLong();
        d.reject();
    } });
    f->findChild<QToolButton*>(QStringLiteral("spbRomaneio"))->click();
    EXPECT_TRUE(oferecidos.contains(7840001));
    EXPECT_FALSE(oferecidos.contains(7840002));
    // the newest version lists company 7420 alone
    auto v3 = abre<TF_RPistagemSequencialTendal_V3>(7840001);
    auto* empresas = v3->findChild<CompanyLookup*>(QStringLiteral("DBLookupComboBoxEmpresa"));
    EXPECT_EQ(empresas->count(), 1);
    EXPECT_FALSE(empresas->selectCompany(7421));
}

} // namespace
