// The deboning traceability reports ("Pistagem da Desossa" and its producer
// version) on the deboning line planted for the deboning reports (7220):
// product totals and boxes against the planned totals, the pH of each half,
// each piece once whatever its purchase order's invoices and documents, and
// the filters' messages.
#include "testkit/reports/PlantReportTest.h"

#include "platform/ui/Prompter.h"
#include "reports/postslaughter/deboning_map/TF_RPistagemDesossa.h"
#include "reports/postslaughter/deboning_map/TF_RPistagemDesossaPecuarista.h"
#include "testkit/PlantDays.h"

#include <QDateEdit>
#include <QRegularExpression>

using namespace pistagem;
using namespace pistagem::reports::deboning_map;
using namespace framekit;

namespace {

using testkit::kDia0;
const QDate kDiaOrdens = kDia0.addDays(1);
constexpr int kLinha = 7220;

double numeroImpresso(QString text)
{
    return text.remove('.').replace(',', '.').toDouble();
}

// The value printed before the last "Kg" of a line.
double antesDoKg(const QString& linha)
{
    const QStringList c = linha.split(QStringLiteral(" | "));
    const int kg = c.lastIndexOf(QStringLiteral("Kg"));
    return kg > 0 ? numeroImpresso(c[kg - 1]) : -1;
}

// The printed lines cut into blocks, each starting at a line that holds the
// marker (lines before the first marker are dropped).
QList<QStringList> blocos(const QStringList& linhas, const QString& marcador)
{
    QList<QStringList> out;
    for (const QString& l : linhas) {
        if (l.contains(marcador))
            out.append(QStringList());
        if (!out.isEmpty())
            out.last() << l;
    }
    return out;
}

class PistagemDesossa : public PlantReportTest {
protected:
    template <class F> std::unique_ptr<F> abre()
    {
        auto f = std::make_unique<F>();
        f->formCreate();
        f->show();
        settle();
        setFilter(*f, QStringLiteral("DBLookupComboBoxLinha"), kLinha);
        return f;
    }
    // The pH read for a half at its latest chamber opening ("0,00" when none).
    QString phDaMetade(int registro, int banda)
    {
        const QString v
            = db.adminValue(QStringLiteral("SELECT i.valor_ph FROM vanto_pec.historico_abertura_camara_item i"
                                           " JOIN vanto_pec.historico_abertura_camara h"
                                           " USING (id_historico_abertura_camara)"
                                           " WHERE i.id_registro_abate = %1 AND i.banda = %2"
                                           " ORDER BY h.data_abertura_camara DESC LIMIT 1")
                                .arg(registro)
                                .arg(banda));
        return v.isEmpty() ? QStringLiteral("0,00") : QString::number(v.toDouble(), 'f', 2).replace('.', ',');
    }
};

TEST_F(PistagemDesossa, ProdutosComSeusTotaisECaixasLidasUmaVez)
{
    auto f = abre<TF_RPistagemDesossa>();
    takeTrace();
    previewDump(*f, "pistagem-desossa-7220");
    const QStringList trace = takeTrace();
    // the boxes of every product's orders come from one statement
    EXPECT_EQ(trace.filter(QStringLiteral("Q_Caixas")).size(), 1) << trace.join('\n').toStdString();
    EXPECT_EQ(trace.filter(QStringLiteral("Pistagem Desossa Q_Relatorio")).size(), 1);

    const QStringList l = linhasImpressas(f->lastDocument());
    // each product once (its pieces together), its total as planned, then
    // the boxes of its orders that stand in a chamber on a pallet
    const struct {
        const char* codigo;
        QStringList caixas;
    } produtos[] = {
        { "71001", { "7820201", "7820202" } },
        { "71002", { "7820205" } },
        { "71003", { "7820201", "7820202" } },
    };
    const QList<QStringList> grupos = blocos(l, QStringLiteral("Produto | "));
    ASSERT_EQ(grupos.size(), 3) << l.join('\n').toStdString();
    static const QRegularExpression caixa(QStringLiteral("\\b78202\\d\\d\\b"));
    for (int i = 0; i < 3; ++i) {
        const QString codigo = QString::fromLatin1(produtos[i].codigo);
        SCOPED_TRACE(codigo.toStdString());
        const QStringList& g = grupos[i];
        EXPECT_TRUE(g.first().contains(QStringLiteral("Produto | ") + codigo + QStringLiteral(" | -")));
        const QStringList total = linhasCom(g, { QStringLiteral("Total Produto:") });
        ASSERT_EQ(total.size(), 1);
        EXPECT_NEAR(antesDoKg(total[0]), plannedTotal(kDiaOrdens, kLinha, "PD_PRODUTO_" + codigo + "_PESO"), 0.005);
        const int detalhe = linhasCom(g, { QStringLiteral(" | Kg") }).size() - 1;
        EXPECT_EQ(detalhe, plannedTotal(kDiaOrdens, kLinha, "PD_PRODUTO_" + codigo + "_PECAS"));
        const int camara = g.indexOf(linhasCom(g, { QStringLiteral("Pistagem Camara") }).value(0));
        ASSERT_GT(camara, 0);
        QStringList vistas;
        for (const QString& linha : g.mid(camara))
            for (const auto& m : caixa.globalMatch(linha))
                vistas << m.captured(0);
        EXPECT_EQ(vistas, produtos[i].caixas);
    }
    // one order: its product and its boxes only
    setFilter(*f, QStringLiteral("edtProducao"), QStringLiteral("7820002"));
    const QStringList so = visualiza(*f);
    EXPECT_EQ(linhasCom(so, { QStringLiteral("Produto | ") }).size(), 1);
    EXPECT_EQ(linhasCom(so, { QStringLiteral("Produto | 71002") }).size(), 1);
    EXPECT_EQ(linhasCom(so, { QStringLiteral("Ordem Produção: | 7820002") }).size(), 1);
    EXPECT_EQ(linhasCom(so, { QStringLiteral("7820205") }).size(), 1);
    EXPECT_TRUE(linhasCom(so, { QStringLiteral("7820201") }).isEmpty());

    const QString pdf = printPdf(*f, "pistagem-desossa-7220");
    for (const char* texto : { "Pistagem da Desossa", "Vanto - Sistemas Corporativos", "Pistagem Camara",
             "Total Produto:", "Emissão", "Pagina", "Municipio", "SISBOV" })
        EXPECT_TRUE(pdf.contains(QString::fromUtf8(texto))) << texto;
}

TEST_F(PistagemDesossa, PhDeCadaMetadePeloLadoDoQuarteio)
{
    auto f = abre<TF_RPistagemDesossa>();
    const QStringList l = visualiza(*f);
    // sequence (empty: a piece without record, found by its weight), the
    // side printed and the pH expected
    const struct {
        const char* sequencia;
        const char* peso;
        const char* lado;
        QString ph;
    } casos[] = {
        { "29", "51,00", "A", phDaMetade(7010029, 1) },
        { "29", "50,50", "B", phDaMetade(7010029, 2) },
        { "13", "48,00", "A", phDaMetade(7010013, 1) },
        { "13", "47,50", "B", phDaMetade(7010013, 2) },
        { "17", "45,00", "A", phDaMetade(7010017, 1) },
        // condemned: never in a chamber
        { "2", "44,00", "A", QStringLiteral("0,00") },
        // received: its traced item's pH
        { "77", "60,00", "A", QStringLiteral("5,75") },
        // piece-weighed lots: the quartering row's band, not the weighing's
        { "", "30,00", "B", QStringLiteral("0,00") },
        { "", "35,00", "A", QStringLiteral("0,00") },
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.sequencia) + " " + c.peso);
        const QString seq = QString::fromLatin1(c.sequencia);
        const QString fim = QStringLiteral(" | %1 | %2 | Kg").arg(c.ph, QString::fromUtf8(c.peso));
        QStringList achadas;
        for (const QString& linha : linhasCom(l, { fim })) {
            const QStringList cel = linha.split(QStringLiteral(" | "));
            const int lado = cel.indexOf(QString::fromLatin1(c.lado));
            if (lado > 0
                && (seq.isEmpty() ? !cel[lado - 1].contains(QRegularExpression(QStringLiteral("^\\d+$")))
                                  : cel[lado - 1] == seq))
                achadas << linha;
        }
        EXPECT_EQ(achadas.size(), 1) << linhasCom(l, { QString::fromUtf8(c.peso) }).join('\n').toStdString();
    }
    // the two halves of one carcass differ where their openings read apart
    EXPECT_NE(phDaMetade(7010029, 1), phDaMetade(7010029, 2));
}

TEST_F(PistagemDesossa, PorPecuaristaCadaPecaUmaVez)
{
    auto f = abre<TF_RPistagemDesossaPecuarista>();
    setFilter(*f, QStringLiteral("edtDataAbateInicial"), kDia0);
    const QStringList l = visualiza(*f);
    // the carcass of two pieces (two orders, two products): each once, under
    // the producer of its own transit document's invoice, though its
    // purchase order has two invoices and two documents
    const QStringList dia11 = linhasCom(l, { QStringLiteral("105000000010011") });
    EXPECT_EQ(dia11.size(), 2) << l.join('\n').toStdString();
    const int pecas
        = linhasCom(l, { QStringLiteral(" | Kg") }).size() - linhasCom(l, { QStringLiteral("Total ") }).size();
    EXPECT_EQ(pecas, plannedTotal(kDia0.addDays(1), kLinha, QStringLiteral("PD_PECUARISTA_PECAS")));
    const QStringList geral = linhasCom(l, { QStringLiteral("Total Geral:") });
    ASSERT_EQ(geral.size(), 1);
    EXPECT_NEAR(
        antesDoKg(geral[0]), plannedTotalLike(kDiaOrdens, kLinha, QStringLiteral("PD_PECUARISTA_%_PESO")), 0.005);
    // per producer: its products' totals add up to its planned weight; the
    // female of lot 7001002, whose document carries no invoice, under the
    // lot's owner, with her document's number
    const struct {
        const char* nome;
        const char* item;
    } produtores[] = { { "H2 PECUARISTA UM", "PD_PECUARISTA_7221_PESO" },
        { "H2 PECUARISTA DOIS", "PD_PECUARISTA_7222_PESO" }, { "PECUARISTA 2", "PD_PECUARISTA_0_PESO" } };
    const QList<QStringList> grupos = blocos(l, QStringLiteral("Pecuárista | - | "));
    ASSERT_EQ(grupos.size(), 3) << l.join('\n').toStdString();
    for (const auto& p : produtores) {
        SCOPED_TRACE(p.nome);
        int achados = 0;
        for (const QStringList& g : grupos) {
            if (!g.first().endsWith(QStringLiteral("| ") + QString::fromUtf8(p.nome)))
                continue;
            ++achados;
            double soma = 0;
            for (const QString& t : linhasCom(g, { QStringLiteral("Total Produto:") }))
                soma += antesDoKg(t);
            EXPECT_NEAR(soma, plannedTotal(kDiaOrdens, kLinha, QString::fromLatin1(p.item)), 0.005);
        }
        EXPECT_EQ(achados, 1);
    }
    const QString gtaFemeas
        = db.adminValue(QStringLiteral("SELECT numero_gta FROM vanto_pec.gta WHERE id_gta = 70010022"));
    EXPECT_EQ(linhasCom(l, { QStringLiteral("105000000010029"), gtaFemeas }).size(), 2);
    EXPECT_EQ(paginasSemContagem(f->lastDocument(), QStringLiteral("Pagina")), QStringList {});
    // received and piece-weighed quarters have no producer
    EXPECT_TRUE(linhasCom(l, { QStringLiteral("60,00 | Kg") }).isEmpty());

    // one producer by its code
    setFilter(*f, QStringLiteral("edtPecuarista"), QStringLiteral("7222"));
    const QStringList um = visualiza(*f);
    EXPECT_EQ(linhasCom(um, { QStringLiteral("Pecuarista: | 7222 - H2 PECUARISTA DOIS") }).size(), 1);
    EXPECT_EQ(linhasCom(um, { QStringLiteral("Pecuárista | - | ") }).size(), 1);
    const QStringList geralUm = linhasCom(um, { QStringLiteral("Total Geral:") });
    ASSERT_EQ(geralUm.size(), 1);
    EXPECT_NEAR(
        antesDoKg(geralUm[0]), plannedTotal(kDiaOrdens, kLinha, QStringLiteral("PD_PECUARISTA_7222_PESO")), 0.005);
    const QString pdf = printPdf(*f, "pistagem-desossa-pecuarista-7220");
    for (const char* texto :
        { "Pistagem da Desossa", "Vanto - Sistemas Corporativos", "Pecuárista", "G.T.A.", "Total Geral:" })
        EXPECT_TRUE(pdf.contains(QString::fromUtf8(texto))) << texto;
}

TEST_F(PistagemDesossa, MensagensDosFiltros)
{
    const QDate vazia(1899, 12, 30);
    // the form, the filters set in turn, whether the request is asked for,
    // and the message
    const struct {
        bool pecuarista;
        QList<QPair<QString, QVariant>> filtros;
        bool visualiza;
        QString mensagem;
    } casos[] = {
        { false, { { "ckDataProducao", true } }, true,
            QStringLiteral("Por favor informe a Data Inicial de Produção corretamente!") },
        { false, { { "ckDataProducao", true }, { "edtDataProdInicial", kDia0 } }, true,
            QStringLiteral("Por favor informe a Data Final de Produção corretamente!") },
        { false, { { "ckDataProducao", true }, { "edtDataProdInicial", kDiaOrdens }, { "edtDataProdFinal", kDia0 } },
            true, QStringLiteral("Data Inicial de Produção maior que a Data Final!") },
        { false, { { "ckDataAbate", true } }, true, QStringLiteral("Por favor informe a Data de Abate corretamente!") },
        { false, { { "ckNumeroCaixa", true }, { "edtNumeroCaixa", QStringLiteral("-5") } }, true,
            QStringLiteral("Por favor informe o Número da Caixa corretamente!") },
        { false, { { "edtProducao", QStringLiteral("999") } }, false,
            QStringLiteral("Ordem Produção não encontrada!") },
        { true, { { "edtProducao", QStringLiteral("999") } }, false, QStringLiteral("Ordem Produção não encontrada!") },
        { true, { { "edtPecuarista", QStringLiteral("999") } }, false, QStringLiteral("Funcionário não encontrado!") },
        { true, { { "edtDataAbateInicial", vazia } }, true, QStringLiteral("Por favor informe um Data Válida!") },
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mensagem.toStdString());
        std::unique_ptr<reports::ReportForm> f;
        if (c.pecuarista)
            f = abre<TF_RPistagemDesossaPecuarista>();
        else
            f = abre<TF_RPistagemDesossa>();
        ui::Prompter::clearHistory();
        for (const auto& [nome, valor] : c.filtros)
            setFilter(*f, nome, valor);
        const int antes = previews;
        if (c.visualiza)
            button(*f, QStringLiteral("&Visualiza"))->click();
        settle();
        EXPECT_EQ(previews, antes);
        ASSERT_FALSE(ui::Prompter::history().isEmpty());
        EXPECT_EQ(ui::Prompter::history().last().text, c.mensagem);
    }

    // a box cleared empties and disables its edits; ticked again, they wait
    // for a date
    auto f = abre<TF_RPistagemDesossa>();
    auto* inicial = f->findChild<QDateEdit*>(QStringLiteral("edtDataProdInicial"));
    EXPECT_FALSE(inicial->isEnabled());
    setFilter(*f, QStringLiteral("ckDataProducao"), true);
    EXPECT_TRUE(inicial->isEnabled());
    setFilter(*f, QStringLiteral("edtDataProdInicial"), kDia0);
    setFilter(*f, QStringLiteral("ckDataProducao"), false);
    EXPECT_FALSE(inicial->isEnabled());
    EXPECT_EQ(inicial->date(), vazia);
    // the production period of the orders' day keeps every piece
    setFilter(*f, QStringLiteral("ckDataProducao"), true);
    setFilter(*f, QStringLiteral("edtDataProdInicial"), kDiaOrdens);
    setFilter(*f, QStringLiteral("edtDataProdFinal"), kDiaOrdens);
    const QStringList l = visualiza(*f);
    const QString periodo = kDiaOrdens.toString(QStringLiteral("dd/MM/yyyy"));
    EXPECT_EQ(
        linhasCom(l, { QStringLiteral("Data de Produção: | ") + periodo + QStringLiteral(" à ") + periodo }).size(), 1);
    EXPECT_EQ(linhasCom(l, { QStringLiteral("Total Produto:") }).size(), 3);
}

} // namespace
