// The early deboning maps ("Mapeamento Desossa" and the pork variant) on the
// plant days' deboning lines of their own: 7220 (the deboned-quarters map's
// pieces) and 7660 (two stock lots of one box number), driven as their user
// does: filters by name, "&Visualiza" to the page model, "&Imprime" to a PDF.
#include "testkit/reports/PlantReportTest.h"

#include "reports/postslaughter/deboning_map/TF_RMapeamentoDesossa.h"
#include "reports/postslaughter/deboning_map/TF_RMapeamentoDesossa2.h"
#include "reports/postslaughter/deboning_map/TF_RMapeamentoDesossaSuinos.h"
#include "reports/postslaughter/deboning_map/TF_RMapeamentoDesossaV2.h"
#include "testkit/PlantDays.h"

#include <QRegularExpression>

using namespace pistagem;
using namespace pistagem::reports;
using namespace pistagem::reports::deboning_map;
using namespace framekit;

namespace {

using testkit::kDia0;
const QDate kDiaOrdens = kDia0.addDays(1); // the orders' day, where the plan keeps its totals
constexpr int kLinhaMapa = 7220;
constexpr int kLinhaCaixa = 7660;

double numero(QString texto)
{
    return texto.remove('.').replace(',', '.').toDouble();
}

// The cells of the printed lines that hold a text ("Total Geral", count,
// "Peças", weight, "kg").
QList<QStringList> celulas(const pistagem::report::Document& doc, const QString& texto)
{
    QList<QStringList> out;
    for (const QString& l : linhasCom(linhasImpressas(doc), { texto }))
        out << l.section(": ", 1).split(QStringLiteral(" | "));
    return out;
}

class MapaDesossaAntigo : public PlantReportTest {
protected:
    template <class F> std::unique_ptr<F> abre(int linha) { return openReport<F>(kDia0, linha); }
    double plano(int linha, const QString& item) { return plannedTotal(kDiaOrdens, linha, item); }
    // Deboning-period mode over the orders' day.
    static void periodo(ReportForm& f, const QDateTime& de, const QDateTime& ate)
    {
        setFilter(f, QStringLiteral("rbEntradaDesossa"), true);
        setFilter(f, QStringLiteral("cxDateEditDataDesossaInicial"), de);
        setFilter(f, QStringLiteral("cxDateEditDataDesossaFinal"), ate);
    }
};

// What a version reads besides its own carcasses (quartered or not).
enum Fontes { Proprias = 0, Pesadas = 1, Recebidas = 2 };

// Each form: its caption, the title, code and footer, every piece of the
// sources it reads once with the plan's totals (the piece-weighed stock lots
// in the report of every version but the minimal, the received quarters in
// the first version's only; the legend over the own carcasses and, in the
// first version, the received quarters), the legend where it has one, its
// weight format.
TEST_F(MapaDesossaAntigo, CadaVersaoComSeuTituloCodigoRodapeETotais)
{
    struct Caso {
        const char* nome;
        std::function<std::unique_ptr<ReportForm>()> abre;
        const char* caption;
        bool codigo, legenda, duasCasas;
        int fontes, fontesLegenda;
        // its legend holds a habilitation without a class (the first
        // version's own pieces under their record's origin, MI)
        bool semClasse;
    };
    const Caso casos[] = {
        { "primeira", [this] { return std::unique_ptr<ReportForm>(abre<TF_RMapeamentoDesossa>(kLinhaMapa)); },
            "Mapeamento Desossa", true, true, false, Pesadas | Recebidas, Recebidas, true },
        { "segunda", [this] { return std::unique_ptr<ReportForm>(abre<TF_RMapeamentoDesossa2>(kLinhaMapa)); },
            "Mapeamento Desossa", true, true, false, Pesadas, Proprias, false },
        { "suinos", [this] { return std::unique_ptr<ReportForm>(abre<TF_RMapeamentoDesossaSuinos>(kLinhaMapa)); },
            "Mapeamento Desossa - Suínos", true, true, true, Pesadas, Proprias, false },
        { "v2", [this] { return std::unique_ptr<ReportForm>(abre<TF_RMapeamentoDesossaV2>(kLinhaMapa)); },
            "Mapeamento Desossa", false, false, false, Proprias, Proprias, false },
    };
    // the plan's pieces or weight of the own carcasses and of the sources named
    const auto doPlano = [this](int fontes, const QString& medida) {
        double total = plano(kLinhaMapa, "R13V2_" + medida);
        if (fontes & Pesadas)
            total += plano(kLinhaMapa, "R13_PESADAS_" + medida);
        if (fontes & Recebidas)
            total += plano(kLinhaMapa, "R13_RECEBIDAS_" + medida);
        return total;
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        auto f = c.abre();
        EXPECT_EQ(f->windowTitle(), QString::fromUtf8(c.caption));
        previewDump(*f, QStringLiteral("r13-antigo-") + c.nome);
        const auto& doc = f->lastDocument();
        // a weight right-aligned in its column never reads as one with the
        // destination after it ("40,200 UE")
        expectApart(doc, { { "^[\\d.]+,\\d{2,3}$", "^(M\\.I\\.|[A-Z]{2,3})$" } });
        const QList<QStringList> geral = celulas(doc, QStringLiteral("Total Geral |"));
        ASSERT_FALSE(geral.isEmpty());
        const QStringList& g = geral.last();
        ASSERT_GE(g.size(), 5) << g.join('|').toStdString();
        const double pecasPlano = doPlano(c.fontes, QStringLiteral("PECAS"));
        EXPECT_EQ(numero(g[1]), pecasPlano);
        EXPECT_NEAR(numero(g[3]), doPlano(c.fontes, QStringLiteral("PESO")), 0.0005);
        // the weights' format: three decimals, two for pork
        static const QRegularExpression tres(QStringLiteral("^[0-9.]+,[0-9]{3}$"));
        static const QRegularExpression duas(QStringLiteral("^[0-9.]+,[0-9]{2}$"));
        EXPECT_TRUE((c.duasCasas ? duas : tres).match(g[3]).hasMatch()) << g[3].toStdString();
        // the orders' totals add up to the line's
        double pecas = 0;
        for (const QStringList& op : celulas(doc, QStringLiteral("Total OP |")))
            pecas += numero(op.value(1));
        EXPECT_EQ(pecas, pecasPlano);
        // slaughter-date mode: no slaughter-date group
        EXPECT_TRUE(celulas(doc, QStringLiteral("Total Data Abate")).isEmpty());
        if (c.legenda) {
            // "Classe" first; its "Total" equals the pieces of its sources
            QList<QStringList> total;
            for (const QStringList& l : celulas(doc, QStringLiteral("Total |")))
                if (l.value(0) == QStringLiteral("Total"))
                    total << l;
            ASSERT_EQ(total.size(), 1);
            EXPECT_EQ(numero(total[0].value(total[0].size() - 2)), doPlano(c.fontesLegenda, QStringLiteral("PECAS")))
                << total[0].join('|').toStdString();
            EXPECT_NEAR(
                numero(total[0].value(total[0].size() - 1)), doPlano(c.fontesLegenda, QStringLiteral("PESO")), 0.0005)
                << total[0].join('|').toStdString();
            // every row labelled: a habilitation without a class prints
            // " - " and its description, none merged into a row without one
            const QList<QStringList> legenda = linhasDaLegenda(linhasImpressas(doc), QStringLiteral("Legenda"));
            ASSERT_FALSE(legenda.isEmpty());
            const QRegularExpression numerico(QStringLiteral("^[0-9.,]+$"));
            QStringList rotulos;
            for (const QStringList& l : legenda) {
                if (l.size() < 2 || !numerico.match(l.last()).hasMatch())
                    continue; // the headings
                EXPECT_FALSE(numerico.match(l.first()).hasMatch())
                    << "a row without its label: " << l.join('|').toStdString();
                rotulos << l.first();
            }
            EXPECT_EQ(!rotulos.filter(QRegularExpression(QStringLiteral("^ - \\S"))).isEmpty(), c.semClasse)
                << rotulos.join('|').toStdString();
        }

        const QString pdf = printPdf(*f, QStringLiteral("r13-antigo-") + c.nome);
        EXPECT_TRUE(pdf.contains(QStringLiteral("Mapeamento Desossa")));
        EXPECT_TRUE(pdf.contains(QStringLiteral("Vanto - Sistemas Corporativos")));
        EXPECT_EQ(pdf.contains(QRegularExpression(QStringLiteral("\\bR13\\b"))), c.codigo);
        EXPECT_EQ(pdf.contains(QStringLiteral("Legenda")), c.legenda);
        EXPECT_EQ(pdf.contains(QStringLiteral("Classe")), c.legenda);
        EXPECT_EQ(pdf.contains(QStringLiteral("SISBOV")), !c.duasCasas);
    }
}

// The quarters without a slaughter record of their own, as each version
// prints them: the piece-weighed stock lots under their domestic origin's
// sigla in the first version and as "M.I." in the second and the pork
// variant; the plant's received quarter (its box's quartering row gives no
// origin) in none.
TEST_F(MapaDesossaAntigo, PecasSemRegistroComoCadaVersaoAsImprime)
{
    struct Caso {
        const char* nome;
        std::function<std::unique_ptr<ReportForm>()> abre;
        const char* pesos[2]; // the two piece-weighed pieces, as printed
        const char* destino;
        const char* recebido;
    };
    const Caso casos[] = {
        { "primeira", [this] { return std::unique_ptr<ReportForm>(abre<TF_RMapeamentoDesossa>(kLinhaMapa)); },
            { "30,000", "35,000" }, "MI", "60,000" },
        { "segunda", [this] { return std::unique_ptr<ReportForm>(abre<TF_RMapeamentoDesossa2>(kLinhaMapa)); },
            { "30,000", "35,000" }, "M.I.", "60,000" },
        { "suinos", [this] { return std::unique_ptr<ReportForm>(abre<TF_RMapeamentoDesossaSuinos>(kLinhaMapa)); },
            { "30,00", "35,00" }, "M.I.", "60,00" },
    };
    const double proprias = plano(kLinhaMapa, "R13V2_PECAS");
    const double pesadas = plano(kLinhaMapa, "R13_PESADAS_PECAS");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        auto f = c.abre();
        previewDump(*f);
        const QStringList linhas = linhasImpressas(f->lastDocument());
        for (const char* peso : c.pesos) {
            const QStringList l = linhasCom(linhas, { QString::fromLatin1(peso) });
            ASSERT_EQ(l.size(), 1) << peso << "\n" << linhas.join('\n').toStdString();
            const QStringList cel = l[0].section(QStringLiteral(": "), 1).split(QStringLiteral(" | "));
            const qsizetype i = cel.indexOf(QString::fromLatin1(peso));
            EXPECT_EQ(cel.value(i + 1), QString::fromLatin1(c.destino)) << l[0].toStdString();
        }
        EXPECT_TRUE(linhasCom(linhas, { QString::fromLatin1(c.recebido) }).isEmpty())
            << linhas.join('\n').toStdString();
        EXPECT_EQ(
            numero(celulas(f->lastDocument(), QStringLiteral("Total Geral |")).value(0).value(1)), proprias + pesadas);
        for (const QStringList& l : celulas(f->lastDocument(), QStringLiteral("Total |"))) {
            if (l.value(0) == QStringLiteral("Total")) {
                EXPECT_EQ(numero(l.value(l.size() - 2)), proprias) << l.join('|').toStdString();
            }
        }
    }
}

// The first version by deboning period on the line of two stock lots of one
// box number: each piece once (not once per carcass of the box), under its
// slaughter date with "Total Data Abate"; back in slaughter-date mode the
// group is gone.
TEST_F(MapaDesossaAntigo, PrimeiraPorPeriodoCadaPecaDaCaixaUmaVez)
{
    auto f = abre<TF_RMapeamentoDesossa>(kLinhaCaixa);
    periodo(*f, QDateTime(kDiaOrdens, QTime(0, 0)), QDateTime(kDiaOrdens, QTime(23, 59, 59)));
    previewDump(*f, QStringLiteral("r13-antigo-caixa"));
    const QStringList linhas = linhasImpressas(f->lastDocument());
    EXPECT_EQ(linhasCom(linhas, { "40,000" }).size(), 1) << linhas.join('\n').toStdString();
    EXPECT_EQ(linhasCom(linhas, { "41,500" }).size(), 1) << linhas.join('\n').toStdString();
    const QList<QStringList> abate = celulas(f->lastDocument(), QStringLiteral("Total Data Abate"));
    ASSERT_EQ(abate.size(), 1);
    EXPECT_EQ(numero(abate[0].value(1)), plano(kLinhaCaixa, "R13_CAIXA_PECAS"));
    EXPECT_NEAR(numero(abate[0].value(3)), plano(kLinhaCaixa, "R13_CAIXA_PESO"), 0.0005);
    EXPECT_EQ(linhasCom(linhas, { "Data Abate:", kDia0.toString("dd/MM/yyyy"), "SIF:" }).size(), 1)
        << linhas.join('\n').toStdString();
    EXPECT_EQ(linhasCom(linhas, { "Entrada Desossa:" }).size(), 1);
    const QList<QStringList> geral = celulas(f->lastDocument(), QStringLiteral("Total Geral |"));
    ASSERT_EQ(geral.size(), 1);
    EXPECT_EQ(numero(geral[0].value(1)), plano(kLinhaCaixa, "R13_CAIXA_PECAS"));

    // the same form back in slaughter-date mode
    setFilter(*f, QStringLiteral("rbDataAbate"), true);
    previewDump(*f);
    EXPECT_TRUE(celulas(f->lastDocument(), QStringLiteral("Total Data Abate")).isEmpty());
    EXPECT_EQ(linhasCom(linhasImpressas(f->lastDocument()), { "Data do Abate:" }).size(), 1);
    EXPECT_EQ(numero(celulas(f->lastDocument(), QStringLiteral("Total Geral |")).value(0).value(1)),
        plano(kLinhaCaixa, "R13_CAIXA_PECAS"));

    // a period that ends before it starts
    periodo(*f, QDateTime(kDiaOrdens, QTime(10, 0)), QDateTime(kDiaOrdens, QTime(9, 0)));
    const int antes = previews;
    messages.clear();
    button(*f, QStringLiteral("&Visualiza"))->click();
    settle();
    EXPECT_EQ(previews, antes);
    EXPECT_EQ(messages, QStringList { QStringLiteral("Data Final maior do que a data Inicial !") });
}

// The first version's piece-weighed lots under the origin their box's
// quartering row gives: its record's final origin of side B, else of side
// A, else the weighing's stock lot's, when that is the domestic-market one;
// a lot of another origin is not listed. The second version keeps every
// piece-weighed lot under "M.I.".
TEST_F(MapaDesossaAntigo, PrimeiraPesadasPelaOrigemDoQuarteio)
{
    db.admin(QStringLiteral(
        "UPDATE vanto_pcp.lote_entrada SET procedencia = 4001 WHERE id_lote_entrada IN (7820108, 7820110);"
        "UPDATE vanto_pec.registro_abate SET procedencia_final = 4001, procedencia_final_b = 4002"
        " WHERE id_registro_abate = 7010012;"
        "UPDATE vanto_pcp.quarteio SET id_registro_abate = 7010012 WHERE id_lote_entrada = 7820110"));
    auto f = abre<TF_RMapeamentoDesossa>(kLinhaMapa);
    auto g = abre<TF_RMapeamentoDesossa2>(kLinhaMapa);
    const QStringList primeira = visualiza(*f);
    const QStringList segunda = visualiza(*g);
    EXPECT_TRUE(linhasCom(primeira, { "30,000" }).isEmpty()) << primeira.join('\n').toStdString();
    const QStringList lado = linhasCom(primeira, { "35,000" });
    ASSERT_EQ(lado.size(), 1) << primeira.join('\n').toStdString();
    EXPECT_TRUE(lado[0].contains(QStringLiteral("35,000 | MI"))) << lado[0].toStdString();
    for (const char* peso : { "30,000 | M.I.", "35,000 | M.I." })
        EXPECT_EQ(linhasCom(segunda, { QString::fromLatin1(peso) }).size(), 1) << segunda.join('\n').toStdString();
}

// The first version lists a received quarter, with its traced item's cells
// and in the legend, only where its reception's destination is the origin
// its box's quartering row gives (as for the piece-weighed lots), whichever
// stock lot of the box holds that row; each step below changes the data
// from the one before.
TEST_F(MapaDesossaAntigo, PrimeiraRecebidoPelaOrigemDaCaixa)
{
    db.admin(QStringLiteral("UPDATE vanto_ven.recepcao_produto SET id_destino_abate = 4002"
                            " WHERE id_recepcao_produto = 7820001"));
    struct Passo {
        const char* nome;
        const char* sql;
        bool listado;
    };
    const Passo passos[] = {
        { "o lote sem origem", "SELECT 1", false },
        { "a origem do lote é o destino da recepção",
            "UPDATE vanto_pcp.lote_entrada SET procedencia = 4002 WHERE id_lote_entrada = 7820109", true },
        { "a recepção de outro destino",
            "UPDATE vanto_ven.recepcao_produto SET id_destino_abate = 7220 WHERE id_recepcao_produto = 7820001",
            false },
        { "ambos de uma origem que não é do mercado interno",
            "UPDATE vanto_ven.recepcao_produto SET id_destino_abate = 4001 WHERE id_recepcao_produto = 7820001;"
            "UPDATE vanto_pcp.lote_entrada SET procedencia = 4001 WHERE id_lote_entrada = 7820109",
            false },
        // the box's only quartering row on another stock lot, of a record
        // whose side B goes to the reception's destination, side A not
        { "o quarteio da caixa em outro lote, pelo lado B do registro",
            "UPDATE vanto_ven.recepcao_produto SET id_destino_abate = 4002 WHERE id_recepcao_produto = 7820001;"
            "UPDATE vanto_pec.registro_abate SET procedencia_final = 4001, procedencia_final_b = 4002"
            " WHERE id_registro_abate = 7010012;"
            "INSERT INTO vanto_pcp.lote_entrada (id_lote_entrada, numero_caixa, sequencial_produto, codigo_empresa,"
            " id_linha_producao, quantidade, peso, especie_movimento, data_abate, data_producao, data_movimento,"
            " codigo_almoxarifado, usuario_criacao)"
            " SELECT 7820199, numero_caixa, sequencial_produto, codigo_empresa, id_linha_producao, quantidade, peso,"
            " 'PRD', data_abate, data_producao, data_movimento, codigo_almoxarifado, usuario_criacao"
            " FROM vanto_pcp.lote_entrada WHERE id_lote_entrada = 7820109;"
            "UPDATE vanto_pcp.quarteio SET id_lote_entrada = 7820199, id_registro_abate = 7010012"
            " WHERE id_lote_entrada = 7820109",
            true },
        { "sem o item rastreado", "DELETE FROM vanto_pcp.recepcao_item_rastreado WHERE id_lote_entrada = 7820109",
            false },
    };
    const double proprias = plano(kLinhaMapa, "R13V2_PECAS");
    auto f = abre<TF_RMapeamentoDesossa>(kLinhaMapa);
    for (const Passo& p : passos) {
        SCOPED_TRACE(p.nome);
        db.admin(QString::fromUtf8(p.sql));
        const QStringList linhas = visualiza(*f);
        const QStringList recebido = linhasCom(linhas, { "H2DIA77" });
        ASSERT_EQ(recebido.size(), p.listado ? 1 : 0) << linhas.join('\n').toStdString();
        if (p.listado) {
            EXPECT_TRUE(recebido[0].contains(QStringLiteral("60,000 | MI"))) << recebido[0].toStdString();
        }
        // nor a piece of its weight without those cells (its weight then
        // the habilitation's sigla; the totals print "kg" after theirs)
        int peso = 0;
        for (const QString& l : linhas) {
            const QStringList cel = l.section(QStringLiteral(": "), 1).split(QStringLiteral(" | "));
            const qsizetype i = cel.indexOf(QStringLiteral("60,000"));
            peso += i >= 0 && cel.value(i + 1).contains(QRegularExpression(QStringLiteral("^[A-Z][A-Z0-9.]*$")));
        }
        EXPECT_EQ(peso, p.listado ? 1 : 0) << linhas.join('\n').toStdString();
        for (const QStringList& l : celulas(f->lastDocument(), QStringLiteral("Total |"))) {
            if (l.value(0) == QStringLiteral("Total")) {
                EXPECT_EQ(numero(l.value(l.size() - 2)), proprias + (p.listado ? 1 : 0)) << l.join('|').toStdString();
            }
        }
    }
}

// The second version never lists received quarters, and prints the
// chamber's description when asked.
TEST_F(MapaDesossaAntigo, SegundaComDescricaoDaCamara)
{
    auto g = abre<TF_RMapeamentoDesossa2>(kLinhaMapa);
    previewDump(*g);
    const QStringList codigo = linhasImpressas(g->lastDocument());
    EXPECT_TRUE(linhasCom(codigo, { "CÂMARA 0" }).isEmpty());
    setFilter(*g, QStringLiteral("rgModoCamara"), QStringLiteral("Descrição"));
    previewDump(*g);
    const QStringList descricao = linhasImpressas(g->lastDocument());
    EXPECT_FALSE(linhasCom(descricao, { "CÂMARA 0" }).isEmpty()) << descricao.join('\n').toStdString();
    EXPECT_TRUE(linhasCom(codigo, { "H2DIA77" }).isEmpty());
    EXPECT_TRUE(linhasCom(descricao, { "H2DIA77" }).isEmpty());
}

} // namespace
