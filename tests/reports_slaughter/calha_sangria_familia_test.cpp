// The earlier bleeding-rail lists, R21, the corral readings, R23 and R214
// on the plant days' line 7920 (company 1, second day), driven by their
// filters' names; what they print is read back from the page model and
// compared with the totals the generator planned.
#include "testkit/reports/PlantReportTest.h"

#include "reports/slaughter/bleeding_rail/TF_RPistagemCalhaSangria.h"
#include "reports/slaughter/bleeding_rail/TF_RPistagemCaracterisitcasAbate.h"
#include "reports/slaughter/bleeding_rail/TF_RPistagemCronologiaPonto2.h"
#include "reports/slaughter/bleeding_rail/TF_RPistagemCurral.h"
#include "reports/slaughter/bleeding_rail/TF_RPistagem_CalhaSangriaClassificacao.h"

using namespace pistagem;
using namespace pistagem::reports;

namespace {

using testkit::kDia0;
using testkit::kDia1;
// The line every report here opens on by default, and the line `plano` always reads the plan for,
// so printed counts and planned totals refer to the same rail.
constexpr int kLinhaCalha = 7920;

// The text printed after a caption on each line that holds it.
QStringList aposCalha(const QStringList& linhas, const QString& caption)
{
    // Looks for the caption as an exact cell and returns the cell after it, at most once per
    // printed line. For example, "p1: Total Conforme: | 3 | Total Não Conforme: | 1" with caption
    // "Total Conforme:" gives "3". A caption in the last cell yields nothing.
    QStringList out;
    for (const QString& l : linhas) {
        // Printed lines read "pN: cell | cell". Splitting at the first ": " drops the page prefix
        // and keeps any later ": " inside the cells.
        const QStringList partes = l.section(QStringLiteral(": "), 1).split(QStringLiteral(" | "));
        const qsizetype i = partes.indexOf(caption);
        if (i >= 0 && i + 1 < partes.size())
            out << partes[i + 1];
    }
    return out;
}

// The animals listed: the slaughter sequences of this line's planted
// records (9101 to 9106) that open a printed line.
QStringList sequenciasCalha(const QStringList& linhas)
{
    // Keeps only a line's first cell, and only when it has exactly four characters starting with
    // "910". Sequences in the body of a line, or numbers of any other length, are not collected.
    QStringList out;
    for (const QString& l : linhas) {
        const QString primeiro = l.section(QStringLiteral(": "), 1).section(QStringLiteral(" | "), 0, 0);
        if (primeiro.size() == 4 && primeiro.startsWith(QStringLiteral("910")))
            out << primeiro;
    }
    return out;
}

// Fixture shared by the rail reports. Each test opens its form through `abre` and compares printed
// text with the planned totals formatted by `plano`.
class CalhaFamilia : public PlantReportTest {
protected:
    template <class F> std::unique_ptr<F> abre(const QDate& dia = kDia1, int linha = kLinhaCalha)
    {
        // The slaughter-date filter is set to the same day after opening, so a later change of
        // that filter alone moves the report to another day.
        auto f = openReport<F>(dia, linha);
        setFilter(*f, QStringLiteral("cxDateEditDataAbate"), dia);
        return f;
    }
    // Formats the planned total with the given number of decimals so it can be compared as text.
    // For example, 4 with casas 0 gives "4". It reads kDia1 on the default line even when `abre`
    // opened another day or line.
    QString plano(const QString& item, int casas = 0)
    {
        return QString::number(plannedTotal(kDia1, kLinhaCalha, item), 'f', casas);
    }
};

TEST_F(CalhaFamilia, PrimeiroR03SituacaoPeloResultadoEmListaTotaisELegenda)
{
    auto f = abre<TF_RPistagem_CalhaSangria>();
    // In each case, a string starting with 'R' names a planned item and any other string is the
    // literal printed value.
    struct Caso {
        const char* situacao;
        QStringList listados;
        const char* conforme;
        const char* naoConforme;
    };
    // one rule, the record's result: 'NE' without any reason (9102) lists
    // and counts "Não Conforme"; the untraced 'NR' (9103) is conforming
    const Caso casos[] = {
        { "Não Conforme", { "9102", "9104", "9106" }, "0", "R03A_NAO_CONFORME" },
        { "Conforme", { "9101", "9103", "9105" }, "R03A_CONFORME", "0" },
        { "Todas", { "9101", "9102", "9103", "9104", "9105", "9106" }, "R03A_CONFORME", "R03A_NAO_CONFORME" },
    };
    // All cases run on one form, and each one sets only the situation filter before previewing
    // again.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.situacao);
        setFilter(*f, QStringLiteral("rgSituacao"), QString::fromUtf8(c.situacao));
        const QStringList linhas = visualiza(*f);
        EXPECT_EQ(sequenciasCalha(linhas), c.listados);
        auto valor = [this](const char* v) { return QString(v).startsWith('R') ? plano(v) : QString(v); };
        EXPECT_EQ(aposCalha(linhas, "Total Conforme:"), QStringList { valor(c.conforme) });
        EXPECT_EQ(aposCalha(linhas, "Total Não Conforme:"), QStringList { valor(c.naoConforme) });
        // Every cell captioned exactly "Total" is collected, and the last one must equal the
        // number of sequences listed.
        EXPECT_EQ(aposCalha(linhas, "Total").last().toInt(), c.listados.size());
        // the legend counts the listed records' reasons: none among the
        // conforming ones
        const QStringList fratura = linhasCom(linhas, { "921 - J1 FRATURA NA CALHA" });
        const QStringList documento = linhasCom(linhas, { "922 - J1 DOCUMENTO DIVERGENTE" });
        // Only the conforming selection lists no reasons, so its legend and the legend's caption
        // must be absent.
        if (QString(c.situacao) == "Conforme") {
            EXPECT_TRUE(fratura.isEmpty());
            EXPECT_TRUE(documento.isEmpty());
            EXPECT_TRUE(linhasCom(linhas, { "Motivo Desclassificação" }).isEmpty());
        } else {
            ASSERT_EQ(fratura.size(), 1);
            EXPECT_TRUE(fratura[0].endsWith("| " + plano("R03A_MOT_921")));
            ASSERT_EQ(documento.size(), 1);
            EXPECT_TRUE(documento[0].endsWith("| " + plano("R03A_MOT_922")));
            const double motivos = plannedTotalLike(kDia1, kLinhaCalha, "R03A_MOT_%");
            // The legend's "Total |" line ends with the sum of all planned reason items.
            // `value(0)` yields an empty string when no such line exists, so the check fails
            // instead of reading past the list.
            EXPECT_EQ(linhasCom(linhas, { "Total |" }).value(0).section(" | ", -1), QString::number(motivos));
        }
    }
    const QString pdf = printPdf(*f, QStringLiteral("r03-primeiro"));
    for (const char* texto : { "Relatório de Calha de Sangria", "R03", "Procedência:", "< Todas >",
             "MELQUIOR - Software", "Página:", "Emissão:", "(UE) UNIÃO EUROPEIA" })
        EXPECT_TRUE(pdf.contains(QString::fromUtf8(texto))) << texto;
}

// Uses another day and line, where the record's reason codes print in full rather than being cut
// at the rail column.
TEST_F(CalhaFamilia, PrimeiroR03ImprimeOsMotivosInteiros)
{
    // 7020002's seven reasons at the rail pass 40 characters: all print
    auto f = abre<TF_RPistagem_CalhaSangria>(kDia0, 7502);
    const QString pagina = visualiza(*f).join('\n');
    for (const char* codigo : { "100001", "100006" })
        EXPECT_TRUE(pagina.contains(codigo)) << codigo;
}

// R21 with each medulla class, then the empty-day warning on the same form.
TEST_F(CalhaFamilia, R21ContaAptasInaptasETodasEAvisaDiaVazio)
{
    auto f = abre<TF_RPistagem_CalhaSangriaClassificacao>();
    // A null `aptas` or `inaptas` means the printed count must be "0" rather than a planned item.
    const struct {
        const char* classificacao;
        const char* item;
        const char* aptas;
        const char* inaptas;
    } casos[] = {
        { "Apta", "R21_APTA", "R21_APTA", nullptr },
        { "Inapta", "R21_INAPTA", nullptr, "R21_INAPTA" },
        // a band without a class (9103) is left out of "Todas"
        { "Todas", "R21_TODAS", "R21_APTA", "R21_INAPTA" },
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.classificacao);
        setFilter(*f, QStringLiteral("rgClassificacaoMedula"), QString::fromUtf8(c.classificacao));
        const QStringList linhas = visualiza(*f);
        EXPECT_EQ(QString::number(sequenciasCalha(linhas).size()), plano(c.item));
        EXPECT_EQ(aposCalha(linhas, "Aptas"), QStringList { c.aptas ? plano(c.aptas) : "0" });
        EXPECT_EQ(aposCalha(linhas, "Inaptas"), QStringList { c.inaptas ? plano(c.inaptas) : "0" });
        // The second "Total" value is the one compared with the plan. `value(1)` gives an empty
        // string when fewer totals print.
        EXPECT_EQ(aposCalha(linhas, "Total").value(1), plano(c.item));
        EXPECT_FALSE(sequenciasCalha(linhas).contains("9103"));
        EXPECT_EQ(linhasCom(linhas, { "Classificação Medula:" }).size(), 1);
    }
    // the first day has nobody on this line: a warning and no preview
    setFilter(*f, QStringLiteral("cxDateEditDataAbate"), kDia0);
    const int antes = previews;
    button(*f, QStringLiteral("&Visualiza"))->click();
    // An unchanged preview counter shows that the click opened no preview; the warning must be the
    // latest message.
    EXPECT_EQ(previews, antes);
    EXPECT_EQ(messages.value(messages.size() - 1), "Não Existe Dados para Impressão!");
}

TEST_F(CalhaFamilia, TerceiroR03ResumoGeralDoPlanoENaoConformeEmVermelho)
{
    auto f = abre<TF_RPistagemCalhaSangria>();
    const QStringList linhas = visualiza(*f);
    const QStringList ue = linhasCom(linhas, { "(UE) UNIÃO EUROPEIA" });
    // Only the last UE line is checked, and it must end with the abated, conforming and
    // non-conforming totals in that order.
    ASSERT_FALSE(ue.isEmpty());
    EXPECT_TRUE(ue.last().endsWith(
        QStringList { plano("R03C_UE_ABATIDO"), plano("R03C_UE_CONFORME"), plano("R03C_UE_NAO_CONFORME") }.join(" | ")))
        << ue.last().toStdString();
    // the situation column: red exactly where "Não Conforme"
    double xSituacao = -1;
    int vermelhos = 0, pretos = 0;
    for (const report::PageItem& it : f->lastDocument().pages[0].items)
        if (it.kind == report::PageItem::Text && it.text == QStringLiteral("Situação") && it.rect.top() > 20)
            xSituacao = it.rect.center().x();
    ASSERT_GT(xSituacao, 0);
    for (const report::PageItem& it : f->lastDocument().pages[0].items) {
        // A text belongs to the column when its centre lies within 1 unit of the header's centre.
        // Other values in that column are ignored.
        if (it.kind != report::PageItem::Text || qAbs(it.rect.center().x() - xSituacao) > 1)
            continue;
        if (it.text == QStringLiteral("Não Conforme")) {
            EXPECT_EQ(it.color, QColor(Qt::red));
            ++vermelhos;
        } else if (it.text == QStringLiteral("Conforme")) {
            EXPECT_EQ(it.color, QColor(Qt::black));
            ++pretos;
        }
    }
    // The red and black counts must match the planned non-conforming and conforming totals for the
    // UE destination.
    EXPECT_EQ(QString::number(vermelhos), plano("R03C_UE_NAO_CONFORME"));
    EXPECT_EQ(QString::number(pretos), plano("R03C_UE_CONFORME"));
    // the age check by the record's 'I#D.I.A.' rows: 9104 and 9106
    EXPECT_EQ(linhasCom(linhas, { "9104", "Não Conforme | Conforme | Conforme | Não Conforme" }).size(), 1);
    const QString pdf = printPdf(*f, QStringLiteral("r03-terceiro"));
    for (const char* texto : { "Vanto - Sistemas Corporativos", "Pag.:", "Situação:", "Todas", "Resumo Geral" })
        EXPECT_TRUE(pdf.contains(QString::fromUtf8(texto))) << texto;
}

TEST_F(CalhaFamilia, R214CadaTabelaSomaAsCarcacasPesadasEAHabilitacaoEstreitaTodas)
{
    auto f = abre<TF_RPistagemCaracterisitcasAbate>();
    // An empty habilitation list leaves the destination filter empty, and that is compared with
    // the unrestricted plan items. "UE" is compared with the UE-only items.
    const struct {
        QStringList habilitacoes;
        const char* pesadas;
        const char* peso;
    } casos[] = { { {}, "R214_PESADAS", "R214_PESO" }, { { "UE" }, "R214_PESADAS_UE", "R214_PESO_UE" } };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.habilitacoes.join(',').toStdString());
        setFilter(*f, QStringLiteral("edtDestinos"), c.habilitacoes);
        const QStringList linhas = visualiza(*f);
        // The planned weight is formatted the way the report prints it, with Brazilian Portuguese
        // grouping and a comma decimal. For example, 1234.5 becomes "1.234,50".
        const QString peso
            = QLocale(QLocale::Portuguese, QLocale::Brazil).toString(plannedTotal(kDia1, kLinhaCalha, c.peso), 'f', 2);
        // the seven tables' totals, four on one line and three on another
        const QStringList totais = linhasCom(linhas, { "Total |" });
        int tabelas = 0;
        for (const QString& l : totais) {
            const QStringList partes = l.section(": ", 1).split(" | ");
            // On one line several tables print "Total", count, weight. The bound keeps both
            // following cells in range, and each "Total" found counts as one table.
            for (qsizetype i = 0; i + 2 < partes.size(); ++i)
                if (partes[i] == "Total") {
                    EXPECT_EQ(partes[i + 1], plano(c.pesadas)) << l.toStdString();
                    EXPECT_EQ(partes[i + 2], peso) << l.toStdString();
                    ++tabelas;
                }
        }
        EXPECT_EQ(tabelas, 7);
    }
    // the carcass weighed once counts its one weight; no breed reads so
    setFilter(*f, QStringLiteral("edtDestinos"), QStringList {});
    const QStringList linhas = visualiza(*f);
    EXPECT_EQ(linhasCom(linhas, { "9102", "130,00" }).size(), 1);
    EXPECT_FALSE(linhasCom(linhas, { "Não Especificada" }).isEmpty());
    EXPECT_TRUE(linhasCom(linhas, { "9103" }).isEmpty()); // weighed without quality
    EXPECT_TRUE(linhasCom(linhas, { "9105" }).isEmpty()); // not weighed
    EXPECT_EQ(linhasCom(linhas, { "Caracteríticas do Abate" }).size(), 2);
}

TEST_F(CalhaFamilia, CurralLoteNaoLidoTemSuaPaginaEALegendaAndaComALista)
{
    auto f = abre<TF_RPistagemCurral>();
    const QStringList linhas = visualiza(*f);
    const auto& doc = f->lastDocument();
    // the lot never read: its page, zero totals, its two documents
    int paginaNaoLida = -1;
    // The page comes from the line prefix: "p3: …" gives "p3", and dropping the first character
    // gives 3. If the number prints more than once, the last line wins.
    for (const QString& l : linhasCom(linhas, { "105000000910201" }))
        paginaNaoLida = l.section(':', 0, 0).mid(1).toInt();
    ASSERT_GT(paginaNaoLida, 0);
    // Keeps only that page's lines, so the zero totals and the second document are checked on the
    // unread lot's page alone.
    const QStringList pagina = linhas.filter(QRegularExpression(QStringLiteral("^p%1: ").arg(paginaNaoLida)));
    EXPECT_EQ(aposCalha(pagina, "Total Recebido:"), QStringList { "0" });
    EXPECT_EQ(aposCalha(pagina, "Total Conforme:"), QStringList { "0" });
    EXPECT_EQ(aposCalha(pagina, "Total Não Conforme:"), QStringList { "0" });
    EXPECT_EQ(linhasCom(pagina, { "105000000910202" }).size(), 1);
    EXPECT_EQ(aposCalha(pagina, "Total:"), QStringList { plano("R03CURRAL_NAO_LIDOS_7910002") });
    EXPECT_TRUE(linhasCom(pagina, { "Conforme |" }).isEmpty()); // no row printed
    // the read lot: its unread document beside the legend, moved to 76.2 mm
    double legenda = -1;
    // Scans every page for the legend caption; the last occurrence sets the position.
    for (int p = 0; p < doc.pages.size(); ++p)
        for (const report::PageItem& it : doc.pages[p].items)
            if (it.text == QStringLiteral("Motivo Desclassificação"))
                legenda = it.rect.left();
    // The expected left edge is 82.55, with a tolerance of 0.6 either way.
    EXPECT_NEAR(legenda, 6.35 + 76.2, 0.6);
    EXPECT_EQ(linhasCom(linhas, { "922 - J1 DOCUMENTO DIVERGENTE", plano("R03CURRAL_MOT_922") }).size(), 1);
    EXPECT_EQ(linhasCom(linhas, { "923 - J1 ACHADO NO CURRAL", plano("R03CURRAL_MOT_923") }).size(), 1);
    // The read lot's received total prints before the unread lot's zero.
    EXPECT_EQ(aposCalha(linhas, "Total Recebido:"), (QStringList { plano("R03CURRAL_RECEBIDO"), "0" }));
    // a reading 'OK' with a corral reason is conforming
    EXPECT_EQ(linhasCom(linhas, { "105000000910105", "| Conforme |", "923" }).size(), 1);
    // "Resumo Geral": the readings per destination
    const QStringList ue = linhasCom(linhas, { "(UE) UNIÃO EUROPEIA" });
    ASSERT_FALSE(ue.isEmpty());
    EXPECT_TRUE(ue.last().endsWith(
        QStringList { plano("R03CURRAL_RECEBIDO"), plano("R03CURRAL_CONFORME"), plano("R03CURRAL_NAO_CONFORME") }.join(
            " | ")))
        << ue.last().toStdString();
}

TEST_F(CalhaFamilia, R23SoIdadesAlteradasNaoConformesEACaixaDoCabecalho)
{
    auto f = abre<TF_RPistagemCronologiaPonto2>();
    // The filters carry over between cases on the same form. The last case leaves "alteradas"
    // checked and "Não Conforme" selected, which the checks after the loop depend on.
    const struct {
        bool alteradas;
        const char* situacao;
        QStringList listados;
    } casos[] = {
        { false, "Não Conforme", { "9104", "9106" } },
        { true, "Todas", { "9104", "9105" } },
        { true, "Não Conforme", { "9104" } },
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.situacao);
        setFilter(*f, QStringLiteral("chkListarIdadesConferidas"), c.alteradas);
        setFilter(*f, QStringLiteral("rgSituacao"), QString::fromUtf8(c.situacao));
        const QStringList linhas = visualiza(*f);
        EXPECT_EQ(sequenciasCalha(linhas), c.listados);
        // The last check box on the first page decides `marcada`. `caixa` only proves that one
        // exists.
        bool caixa = false, marcada = false;
        for (const report::PageItem& it : f->lastDocument().pages[0].items)
            if (it.kind == report::PageItem::Check) {
                caixa = true;
                marcada = it.checked;
            }
        EXPECT_TRUE(caixa);
        EXPECT_EQ(marcada, c.alteradas);
    }
    // With the state left by the last case, the number of listed sequences must equal the planned
    // count of changed, non-conforming ages.
    EXPECT_EQ(QString::number(sequenciasCalha(visualiza(*f)).size()), plano("R23_ALTERADAS_NAO_CONFORME"));
    const QStringList linhas = visualiza(*f);
    EXPECT_EQ(
        linhasCom(linhas, { "9104", "20 Meses", "ATÉ 12 MESES", "13 A 24 MESES", "92 - IDADE DIFERENTE" }).size(), 1);
    const QString pdf = printPdf(*f, QStringLiteral("r23"));
    for (const char* texto : { "Relatório Pistagem Cronologia", "R23", "Idade SISBOV", "Idade Ponto #1",
             "Idade Ponto #2", "Exclusivamente Idades Alteradas na Conferência de Cronologia", "MELQUIOR - Software",
             "Página:", "Emissão:" })
        EXPECT_TRUE(pdf.contains(QString::fromUtf8(texto))) << texto;
}

} // namespace
