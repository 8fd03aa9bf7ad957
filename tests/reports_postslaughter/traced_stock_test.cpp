// The classification and quality reports (R105, R106) and the traced stock
// (R06 and its first versions) on the plant days' line 7120 of company 1,
// whose rows are planted for them: the forms driven by their filters'
// names, their printed lines compared with the plan.
#include "testkit/reports/PlantReportTest.h"

#include "reports/postslaughter/traced_stock/TF_REstoqueAbateClassificacaoQualidade.h"
#include "reports/postslaughter/traced_stock/TF_REstoqueRastreado.h"
#include "reports/postslaughter/traced_stock/TF_REstoqueRastreadoV2.h"
#include "reports/postslaughter/traced_stock/TF_REstoqueRastreadoV6.h"
#include "reports/postslaughter/traced_stock/TF_RPistagemClassificacaoAbate.h"
#include "testkit/PlantDays.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QRegularExpression>
#include <functional>

using namespace pistagem;
using namespace pistagem::reports;
using namespace framekit;

namespace {

const QDate kDiaEstoque = testkit::kPlantDaysBase.addDays(-1);
constexpr int kLinhaEstoque = 7120;

class EstoqueRastreado : public PlantReportTest {
protected:
    template <class F> std::unique_ptr<F> abre()
    {
        auto f = openReport<F>(kDiaEstoque, kLinhaEstoque);
        return f;
    }
    // A planned total as the report prints it: a count, or a weight with
    // two decimals (one for R105's).
    QString plano(const QString& item, int casas = 0)
    {
        const double v = plannedTotal(kDiaEstoque, kLinhaEstoque, item);
        return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', casas);
    }
    QStringList linhas(ReportForm& f, const QString& nome)
    {
        previewDump(f, nome);
        return linhasImpressas(f.lastDocument());
    }
};

// pt-BR as the reports print it.
QString br(double v, int casas)
{
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', casas);
}

// The lines of one page ("p2: ...").
QStringList pagina(const QStringList& linhas, int p)
{
    return linhas.filter(QRegularExpression(QStringLiteral("^p%1: ").arg(p)));
}

// The first page with a line that ends with the text.
QStringList paginaCom(const QStringList& linhas, const QString& texto)
{
    for (const QString& l : linhas)
        if (l.endsWith(texto))
            return pagina(linhas, l.section(':', 0, 0).mid(1).toInt());
    return {};
}

// The deboned boxes of the plan's group as the box lists print them: the
// stock, the sold ("Vendas de Desossados") and the requisitioned ones each
// once with its boxes, pieces and weight; a returned box in none.
void conferirCaixas(const QStringList& linhas, const std::function<double(const QString&)>& plano)
{
    const QString produto = QStringLiteral("71121-H1 CONTRAFILÉ EMBALADO | ");
    auto linha = [&](const QString& estado) {
        return produto + br(plano(estado), 0) + " | " + br(plano(estado + "_PECAS"), 0) + " | "
            + br(plano(estado + "_PESO"), 2);
    };
    // a list's row ends with its weight (the products' rows go on)
    auto linhasDe = [&](const QString& estado) {
        return linhas.filter(QRegularExpression(QRegularExpression::escape(linha(estado)) + '$'));
    };
    for (const char* estado : { "E", "V", "R" }) {
        EXPECT_GT(plano(QString::fromLatin1(estado)), 0) << estado;
        EXPECT_EQ(linhasDe(QString::fromLatin1(estado)).size(), 1)
            << estado << " " << linha(QString::fromLatin1(estado)).toStdString();
    }
    for (const char* titulo : { "Estoque Desossados", "Vendas de Desossados", "Produtos Requisitados" })
        EXPECT_FALSE(linhas.filter(QString::fromUtf8(titulo)).isEmpty()) << titulo;
    EXPECT_GT(plano(QStringLiteral("DEV")), 0);
    EXPECT_TRUE(linhasDe(QStringLiteral("DEV")).isEmpty());
}

// R105 on the planted line: per lot (a page each) and for the day, the heads
// and weight of each classification and quality are the plan's, the lot
// whose order has no goods receipt is listed, an occurrence of the whole
// carcass counts 2.
TEST_F(EstoqueRastreado, R105CabecasEPesoPorLoteClassificacaoEQualidadeSaoOsDoPlano)
{
    auto f = abre<TF_RPistagemClassificacaoAbate>();
    const QStringList l = linhas(*f, "r105");
    ASSERT_EQ(f->lastDocument().pages.size(), 3) << l.join('\n').toStdString();
    const struct {
        int pagina;
        qint64 lote;
    } paginas[] = { { 1, 7810001 }, { 2, 7810002 }, { 3, 0 } };
    const QList<QPair<QString, QString>> grupos { { "C7121", "H1 NOVILHO PRECOCE" }, { "C7122", "H1 BOI PESADO" },
        { "Q7001", "PADRÃO" }, { "Q7002", "ESPECIAL" }, { "Q7003", "INFERIOR" } };
    int conferidos = 0;
    for (const auto& p : paginas) {
        const QStringList pg = pagina(l, p.pagina);
        for (const auto& [chave, texto] : grupos) {
            const double cab
                = plannedTotal(kDiaEstoque, kLinhaEstoque, QStringLiteral("R105_CAB_%1_%2").arg(p.lote).arg(chave));
            if (cab == 0)
                continue;
            const double peso
                = plannedTotal(kDiaEstoque, kLinhaEstoque, QStringLiteral("R105_PESO_%1_%2").arg(p.lote).arg(chave));
            const QString celula = texto + " | " + br(cab, 0) + " | " + br(peso, 1);
            EXPECT_EQ(pg.filter(celula).size(), 1) << p.pagina << " " << celula.toStdString();
            ++conferidos;
        }
        const QString oco = "H1HT | "
            + br(plannedTotal(kDiaEstoque, kLinhaEstoque, QStringLiteral("R105_OCO_%1_H1HT").arg(p.lote)), 0);
        EXPECT_EQ(pg.filter(oco).size(), 1) << p.pagina << " " << oco.toStdString();
    }
    EXPECT_EQ(conferidos, 14);
    // the day's occurrences: twice the whole carcasses, once the halves
    EXPECT_EQ(plannedTotal(kDiaEstoque, kLinhaEstoque, "R105_OCO_0_H1HT"), 4);
    // the lot without a goods receipt, with its three weighed animals
    EXPECT_EQ(pagina(l, 2).filter("Lote: | 2 | (CHN) CHINA").size(), 1);
    EXPECT_EQ(pagina(l, 2).filter(QRegularExpression("^p2: 710[567] \\| H1 ")).size(), 3);
    EXPECT_EQ(pagina(l, 3).filter("TOTAL GERAL").size(), 1);
    // the carcass's weight apart from its occurrences ("299,0 H1HD/A,H1HT/AB")
    expectApart(f->lastDocument(), { { "^Peso$", "^Ocorrências$" }, { "^[\\d.]+,\\d$", "^H1[A-Z/,]+$" } });
    // printed: the title, the code and the emission date (company 1 prints it)
    const QString pdf = printPdf(*f, "r105");
    for (const char* texto :
        { "Relatório Pistagem por Classificação Abate - Analítico", "R105", "Emissão:", "TOTAL GERAL", "H1HT/AB" })
        EXPECT_TRUE(pdf.contains(QString::fromUtf8(texto))) << texto;
}

// R106 per classification: the animals, the carcass stock per chamber
// (the address-less weighing under "*** PERDA DE IDENTIFICAÇÃO ***"), the
// quarters (each once: produced = stock + deboned + sold, the quarter sold
// and deboned sold) and the deboned boxes are the plan's; an occurrence
// type counts each animal once, its places each; no print to a file.
TEST_F(EstoqueRastreado, R106EstoquesPorClassificacaoSaoOsDoPlano)
{
    auto f = abre<TF_REstoqueAbateClassificacaoQualidade>();
    const QStringList l = linhas(*f, "r106");
    // each page its number of the report's pages; the headings of the
    // animals' counts over them only, not over the lists after them
    EXPECT_GT(f->lastDocument().pageCount(), 1);
    EXPECT_EQ(paginasSemContagem(f->lastDocument(), QStringLiteral("Pag.:")), QStringList {});
    EXPECT_EQ(l.filter(QRegularExpression("^p\\d+: Abate \\| Quantidade \\| Peso$")).size(), 2);
    EXPECT_FALSE(f->report().output.allowPrintToFile);
    EXPECT_FALSE(f->report().output.allowPrintToArchive);
    // nor does "&Imprime" write one
    printFile = outputDir() + QStringLiteral("/r106-imprime.pdf");
    QFile::remove(printFile);
    messages.clear();
    button(*f, QStringLiteral("&Imprime"))->click();
    EXPECT_FALSE(QFile::exists(printFile));
    EXPECT_EQ(messages, QStringList { QStringLiteral("Este relatório não pode ser gravado em arquivo.") });
    printFile.clear();
    auto estoque = [&](const QString& g, int camara) {
        auto v = [&](const QString& x) {
            return plannedTotal(
                kDiaEstoque, kLinhaEstoque, QStringLiteral("R106_%1_CAMARA_%2_%3").arg(g).arg(camara).arg(x));
        };
        return br(v("MEIAS"), 0) + " | " + br(v("PESO"), 2) + " | " + br(v("ESTOQUE"), 0) + " | "
            + br(v("PESO_ESTOQUE"), 2) + " | " + br(v("QUARTEADAS"), 0) + " | " + br(v("PESO_QUARTEADAS"), 2);
    };
    const QString todos = l.join('\n');
    EXPECT_EQ(l.filter("2 | CÂMARA 02 | " + estoque("7121", 7002)).size(), 1) << todos.toStdString();
    EXPECT_EQ(l.filter("4 | CÂMARA SEQUESTRO | " + estoque("7121", 7004)).size(), 1);
    EXPECT_EQ(l.filter("3 | CÂMARA 03 | " + estoque("7122", 7003)).size(), 1);
    EXPECT_EQ(l.filter("*** PERDA DE IDENTIFICAÇÃO *** | " + estoque("7122", 0)).size(), 1);
    const QMap<QString, QString> descricao { { "7121", "H1 NOVILHO PRECOCE" }, { "7122", "H1 BOI PESADO" } };
    for (const QString& g : { QStringLiteral("7121"), QStringLiteral("7122") }) {
        auto v = [&](const QString& x) { return plannedTotal(kDiaEstoque, kLinhaEstoque, "R106_" + g + "_" + x); };
        EXPECT_EQ(
            l.filter("Total de Animais Abatidos  | " + br(v("ANIMAIS"), 0) + " | " + br(v("PESO_ANIMAIS"), 3)).size(),
            1)
            << g.toStdString();
        const QStringList pg = paginaCom(l, "Classificação Abate: | " + descricao.value(g));
        EXPECT_EQ(pg.filter("Total de Animais com Ocorrência H1 HEMATOMA | " + br(v("OCORRENCIA_7121"), 0)).size(), 1);
        // produced = stock + deboned + sold, each quarter in one column
        EXPECT_EQ(v("QUARTOS_PRODUZIDOS"), v("QUARTOS_ESTOQUE") + v("QUARTOS_DESOSSADOS") + v("QUARTOS_VENDIDOS"));
    }
    auto q = [&](const QString& x) { return plannedTotal(kDiaEstoque, kLinhaEstoque, "R106_7121_QUARTOS_" + x); };
    EXPECT_EQ(l.filter("TOTAL | " + br(q("PRODUZIDOS"), 0) + " | " + br(q("PRODUZIDOS_PESO"), 2) + " | "
                   + br(q("ESTOQUE"), 0) + " | " + br(q("ESTOQUE_PESO"), 2) + " | " + br(q("DESOSSADOS"), 0) + " | "
                   + br(q("DESOSSADOS_PESO"), 2) + " | " + br(q("VENDIDOS"), 0) + " | " + br(q("VENDIDOS_PESO"), 2))
                  .size(),
        1);
    // the hematoma's two places on one carcass: one animal, two places
    EXPECT_EQ(l.filter(QRegularExpression("^p\\d+: H1 (DIANTEIRO|TRASEIRO) \\| 1 \\| 299,000$")).size(), 2);
    // the deboned boxes: in stock, sold, requisitioned (and the returned one
    // in none of them)
    conferirCaixas(
        l, [&](const QString& x) { return plannedTotal(kDiaEstoque, kLinhaEstoque, "R106_7121_CAIXAS_" + x); });
}

// The page of a habilitation ("Procedência: | CHINA - CHN") in an R06.
QStringList habilitacao(const QStringList& linhas, const QString& destino)
{
    return paginaCom(linhas, "Procedência: | " + destino);
}

// R06 split into kinds: each habilitation's classified and disqualified
// halves add up to its halves, the carcass with only half A condemned
// counts one half in each kind, and the habilitated total takes each
// record disqualified at slaughter and by pH off once.
TEST_F(EstoqueRastreado, R06PorTipoAsMeiasDeCadaHabilitacaoSaoAsDoPlano)
{
    auto f = abre<TF_REstoqueRastreadoV6>();
    setFilter(*f, "cbQuebraClassificadasDesclassificadas", true);
    const QStringList l = linhas(*f, "r06v6-quebra");
    for (const auto& [id, destino] :
        { qMakePair(4001, QStringLiteral("UNIÃO EUROPEIA - UE")), qMakePair(4003, QStringLiteral("CHINA - CHN")) }) {
        const QStringList pg = habilitacao(l, destino);
        ASSERT_FALSE(pg.isEmpty()) << destino.toStdString();
        auto soma = [&](const QString& padrao) { return plannedTotalLike(kDiaEstoque, kLinhaEstoque, padrao); };
        const QString h = QStringLiteral("R06_%1").arg(id);
        // the kinds' totals add up to the habilitation's halves
        const double k1 = soma(h + "_K1_CAMARA_%_MEIAS"), k2 = soma(h + "_K2_CAMARA_%_MEIAS");
        EXPECT_EQ(k1 + k2, soma(h + "_CAMARA_%_MEIAS")) << id;
        for (const auto& [meias, peso] :
            { qMakePair(k1, soma(h + "_K1_CAMARA_%_PESO")), qMakePair(k2, soma(h + "_K2_CAMARA_%_PESO")) })
            EXPECT_EQ(pg.filter(QRegularExpression("^p\\d+: Total \\| " + br(meias, 0) + " \\| "
                                    + QRegularExpression::escape(br(peso, 2)) + " \\| "))
                          .size(),
                1)
                << id;
        EXPECT_EQ(pg.filter("Total Geral | " + br(k1 + k2, 0) + " | ").size(), 1) << id;
        EXPECT_EQ(pg.filter("Classificadas").size() >= 1, true);
        // the habilitated ones
        const QString hab = "Total Habilitados para EXPORTAÇÃO | "
            + br(plannedTotal(kDiaEstoque, kLinhaEstoque, h + "_HABILITADOS"), 0) + " | "
            + br(plannedTotal(kDiaEstoque, kLinhaEstoque, h + "_PESO_HABILITADOS"), 2);
        EXPECT_EQ(pg.filter(hab).size(), 1) << hab.toStdString();
    }
    // half A condemned, half B not: one half in each kind (chamber 2, UE)
    EXPECT_EQ(plannedTotal(kDiaEstoque, kLinhaEstoque, "R06_4001_K2_CAMARA_7002_MEIAS"), 1);
    EXPECT_EQ(habilitacao(l, "UNIÃO EUROPEIA - UE").filter("2 | CÂMARA 02 | 1 | 140,00 | 1 | 140,00").size(), 1);
    // the deboned boxes of the UE order: in stock, sold, requisitioned
    conferirCaixas(
        l, [&](const QString& x) { return plannedTotal(kDiaEstoque, kLinhaEstoque, "R06_4001_CAIXAS_" + x); });
    // the record disqualified twice at slaughter and by pH: once each, once off
    EXPECT_EQ(habilitacao(l, "CHINA - CHN").filter("Total Desclassificados no Abate | 1 | 291,00").size(), 1);
    EXPECT_EQ(habilitacao(l, "CHINA - CHN").filter("Total Desclassificados pelo Ph | 1 | 291,00").size(), 1);
}

// Without the sequestration chambers the quartered half held in one stays
// in the carcass stock as not quartered and is missing from the quarters.
TEST_F(EstoqueRastreado, R06SemSequestroAMeiaQuarteadaNaCamaraSFicaInteira)
{
    auto f = abre<TF_REstoqueRastreadoV6>();
    const QStringList com = habilitacao(linhas(*f, "r06v6-sequestro"), "CHINA - CHN");
    EXPECT_EQ(com.filter("4 | CÂMARA SEQUESTRO | 2 | 261,00 | 1 | 131,00 | 1 | 130,00").size(), 1);
    EXPECT_EQ(com.filter("Carne com Osso").size(), 1);
    setFilter(*f, "cbCamarasSequestro", false);
    const QStringList sem = habilitacao(linhas(*f, "r06v6-sem-sequestro"), "CHINA - CHN");
    EXPECT_EQ(sem.filter("4 | CÂMARA SEQUESTRO | 2 | 261,00 | 2 | 261,00").size(), 1) << sem.join('\n').toStdString();
    EXPECT_EQ(sem.filter("Carne com Osso").size(), 0);
    EXPECT_EQ(sem.filter("71001-TRASEIRO BOVINO").size(), 0);
}

// Without the split no kind heads or closes a list; the older forms print
// their differences: the first version under the lot's destination (the
// reclassified record back in CHN) with its maker, version 2 without a code
// and with the unquartered half of the half-quartered carcass in its carcass
// stock; that carcass counts one quartered half in every form.
TEST_F(EstoqueRastreado, R06SemQuebraEAsVersoesAnteriores)
{
    auto v6 = abre<TF_REstoqueRastreadoV6>();
    const QStringList l6 = linhas(*v6, "r06v6");
    EXPECT_EQ(l6.filter(QRegularExpression(": (Classificadas|Desclassificadas)$")).size(), 0);
    EXPECT_EQ(l6.filter(QRegularExpression(": Total \\| .*")).size() > 0, true);
    // the half-quartered carcass (UE, chamber 3): 2 halves, 1 quartered
    EXPECT_EQ(
        habilitacao(l6, "UNIÃO EUROPEIA - UE").filter("3 | CÂMARA 03 | 2 | 320,50 | 1 | 160,50 | 1 | 160,00").size(),
        1);
    // the bone-in quarters' product whole beside their eight figures
    EXPECT_FALSE(QRegularExpression("\"71001-[^\"]*\" clip").match(lastPreview).hasMatch())
        << lastPreview.toStdString();

    auto v1 = abre<TF_REstoqueRastreado>();
    const QStringList l1 = linhas(*v1, "r06v1");
    EXPECT_EQ(v1->windowTitle(), "Estoque Rastreado");
    EXPECT_EQ(l1.filter("Vanto - Sistemas Corporativo").size(), int(v1->lastDocument().pages.size()));
    EXPECT_EQ(habilitacao(l1, "CHINA - CHN")
                  .filter("Total Abatido Procedência  | CHINA | "
                      + br(plannedTotal(kDiaEstoque, kLinhaEstoque, "R06V1_4003_ABATIDOS"), 0))
                  .size(),
        1);
    EXPECT_EQ(
        habilitacao(l1, "UNIÃO EUROPEIA - UE").filter("3 | CÂMARA 03 | 2 | 320,50 | 1 | 160,50 | 1 | 160,00").size(),
        1);

    auto v2 = abre<TF_REstoqueRastreadoV2>();
    const QStringList l2 = linhas(*v2, "r06v2");
    EXPECT_EQ(l2.filter(QRegularExpression("^p\\d+: R06$")).size(), 0);
    EXPECT_EQ(l2.filter("Imprimir quebra").size(), 0);
    const QStringList ue = habilitacao(l2, "UNIÃO EUROPEIA - UE");
    EXPECT_EQ(ue.filter("Estoque Carcaça").size(), 1);
    EXPECT_EQ(ue.filter("3 | CÂMARA 03 | 1 | 160,50").size(), 1) << ue.join('\n').toStdString();
    EXPECT_EQ(ue.filter("Total Habilitados para  | UNIÃO EUROPEIA").size(), 1);
    // the destination after the caption's last word, never over it
    expectApart(v2->lastDocument(), { { "^Total Habilitados para $", "^UNIÃO EUROPEIA$" } });
    const QString pdf = printPdf(*v1, "r06v1");
    for (const char* texto : { "Pistagem Sintético", "R06", "Vanto - Sistemas Corporativo", "Procedência:" })
        EXPECT_TRUE(pdf.contains(QString::fromUtf8(texto))) << texto;
}

// Every version of R06 prints, on each page, its number with the report's
// page count.
TEST_F(EstoqueRastreado, R06CadaPaginaComNumeroEContagem)
{
    const QList<std::function<std::unique_ptr<ReportForm>()>> versoes {
        [this] { return abre<TF_REstoqueRastreadoV6>(); },
        [this] { return abre<TF_REstoqueRastreado>(); },
        [this] { return abre<TF_REstoqueRastreadoV2>(); },
    };
    for (const auto& abreVersao : versoes) {
        auto f = abreVersao();
        const QStringList l = linhas(*f, {});
        SCOPED_TRACE(f->metaObject()->className());
        EXPECT_GT(f->lastDocument().pageCount(), 1);
        EXPECT_EQ(paginasSemContagem(f->lastDocument(), QStringLiteral("Pag.:")), QStringList {})
            << l.filter(QStringLiteral("Usuário:")).join('\n').toStdString();
    }
}

// Each code field's message, from a table of inputs: an unknown
// classification or quality warns and stays in its field, and no report
// runs while it does (the request never prints more than was asked); an
// unknown habilitation of R06 says so and reads 0 ("<Todas>"); a known one
// shows its description.
TEST_F(EstoqueRastreado, CadaCodigoDesconhecidoDaSuaMensagem)
{
    auto r105 = abre<TF_RPistagemClassificacaoAbate>();
    auto r106 = abre<TF_REstoqueAbateClassificacaoQualidade>();
    auto r06 = abre<TF_REstoqueRastreadoV6>();
    const struct {
        ReportForm* form;
        const char* campo;
        const char* rotulo;
        const char* valor;
        const char* mensagem;
        const char* texto;
        const char* fica; // the field's value afterwards
        bool roda; // a request runs
    } casos[] = {
        { r105.get(), "edtClassificacao", "lblClassificacao", "9999", "Classificação Abate não cadastrada no Sistema!",
            "<Todas>", "9999", false },
        { r105.get(), "edtClassificacao", "lblClassificacao", "7122", nullptr, "H1 BOI PESADO", "7122", true },
        { r105.get(), "edtQualidade", "lblQualidade", "9999", "Qualidade Carcaça não cadastrada no Sistema!", "<Todas>",
            "9999", false },
        { r105.get(), "edtQualidade", "lblQualidade", "7002", nullptr, "ESPECIAL", "7002", true },
        { r106.get(), "edtClassificacao", "lblClassificacao", "7121", nullptr, "H1 NOVILHO PRECOCE", "7121", true },
        { r106.get(), "edtClassificacao", "lblClassificacao", "9999", "Classificação Abate não cadastrada no Sistema!",
            "H1 NOVILHO PRECOCE", "9999", false },
        { r06.get(), "edtHabilitacao", "lblHabilitacao", "9999", "Habilitação não encontrada!", "<Todas>", "0", true },
        { r06.get(), "edtHabilitacao", "lblHabilitacao", "4003", nullptr, "CHINA", "4003", true },
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.campo) + " " + c.valor);
        messages.clear();
        setFilter(*c.form, c.campo, c.valor);
        EXPECT_EQ(messages.join('|'), c.mensagem ? QString::fromUtf8(c.mensagem) : QString());
        EXPECT_EQ(c.form->findChild<QLabel*>(c.rotulo)->text(), QString::fromUtf8(c.texto));
        EXPECT_EQ(c.form->findChild<QLineEdit*>(c.campo)->text(), QString::fromLatin1(c.fica));
        const int antes = previews;
        button(*c.form, QStringLiteral("&Visualiza"))->click();
        settle();
        EXPECT_EQ(previews, antes + (c.roda ? 1 : 0));
    }
    // the chosen habilitation alone, echoed in the header
    const QStringList l = linhas(*r06, "r06v6-china");
    EXPECT_EQ(r06->lastDocument().pages.size(), 1);
    EXPECT_EQ(l.filter("Procedência: | CHINA").size(), 2);
}

} // namespace
