// The deboning production synthesis on the plant days' own deboning line
// 7650 (an order with output on two dates, to two countries and the home
// market, a returned and a received box of it; an order weighed without
// output), driven as its user does: pages, output totals and input sums
// compared with the plan. Version 6 on the same rows: two boxes of the
// last day made under pre-labels of two separation lots, a received
// quarter of the order without output.
#include "testkit/reports/PlantReportTest.h"

#include "reports/postslaughter/deboning_synthesis/TF_RPistagemSinteseDesossaV6.h"
#include "reports/postslaughter/deboning_synthesis/TF_RPistagemSinteseDesossaV7.h"
#include "reports_postslaughter/DeboningSynthesisLines.h"
#include "testkit/PlantDays.h"

#include <QCheckBox>
#include <QPlainTextEdit>

using namespace pistagem;
using namespace pistagem::reports;
using namespace pistagem::reports::deboning_synthesis;
using namespace framekit;

namespace {

using testkit::kDia0;
using testkit::kDia1;
using testkit::kDia2;

constexpr int kLinhaSinteseDesossa = 7650;

using deboning_synthesis_lines::celulasDesossa;
using deboning_synthesis_lines::daPagina;
using deboning_synthesis_lines::numeroDesossa;

// The distance (mm) from the top of the first text reading `texto` on a
// page to the top of the next text below it: what a band printed between
// them takes, even one that shows nothing.
double distanciaAbaixo(const report::Document& doc, int pagina, const QString& texto)
{
    const QList<report::PageItem>& itens = doc.pages.at(pagina - 1).items;
    double topo = -1;
    for (const report::PageItem& it : itens)
        if (it.kind == report::PageItem::Text && it.text == texto) {
            topo = it.rect.top();
            break;
        }
    double proximo = 1e9;
    for (const report::PageItem& it : itens)
        if (it.kind == report::PageItem::Text && !it.text.trimmed().isEmpty() && it.rect.top() > topo + 0.1)
            proximo = std::min(proximo, it.rect.top());
    return topo < 0 ? -1 : proximo - topo;
}

// The pieces of a line of an input list: the cell before its kilograms
// (blank cells are not printed, so positions vary).
double pecasDaEntrada(const QString& linha)
{
    const QStringList c = celulasDesossa(linha);
    for (int i = 1; i < c.size(); ++i)
        if (QRegularExpression(QStringLiteral("^[\\d.]+,\\d{3}$")).match(c[i]).hasMatch())
            return numeroDesossa(c[i - 1]);
    return -1;
}

class SinteseDesossa : public PlantReportTest {
protected:
    template <class F = TF_RPistagemSinteseDesossaV7> std::unique_ptr<F> openForm()
    {
        auto f = std::make_unique<F>();
        f->formCreate();
        f->show();
        settle();
        setFilter(*f, QStringLiteral("dblLinhaProducao"), kLinhaSinteseDesossa);
        setFilter(*f, QStringLiteral("dtDataInicio"), kDia0);
        setFilter(*f, QStringLiteral("dtDataFim"), kDia2);
        return f;
    }
    double plano(const QString& item) { return plannedTotal(kDia1, kLinhaSinteseDesossa, item); }
    // The sums under an input list: the page's only line of two numbers,
    // the second with decimals (pieces, kilograms); with a caption, the
    // line that starts with it.
    static QStringList somaEntradas(const QStringList& pagina, const QString& caption = {})
    {
        for (const QString& l : pagina) {
            QStringList c = celulasDesossa(l);
            if (!caption.isEmpty()) {
                if (c.first() != caption)
                    continue;
                c.removeFirst();
            }
            if (c.size() == 2 && c[1].contains(',')
                && QRegularExpression(QStringLiteral("^[\\d.]+$")).match(c[0]).hasMatch())
                return c;
        }
        return {};
    }
};

// Days 1 to 3 with no order typed: a page per order; per destination
// "TOTAL DO DESTINO:" holds the plan's pieces, boxes and kilograms (one
// total per destination, though the order produced on two dates; the
// returned and the received box left out), "TOTAL" the order's; the input
// sums are the weighed quarters'; the order weighed without output prints
// its item at zero; all input lists come from one statement.
TEST_F(SinteseDesossa, PaginaPorOrdemETotaisConferemComOPlano)
{
    auto f = openForm();
    takeTrace();
    previewDump(*f, QStringLiteral("r20-totais"));
    const QStringList trace = takeTrace();
    ASSERT_EQ(previews, 1) << messages.join('\n').toStdString();
    ASSERT_EQ(f->lastDocument().pages.size(), 2);
    // a figure right-aligned in its column stands apart from the next
    // column's text: a weight never reads as one number with the SIF
    expectApart(f->lastDocument(),
        { { "^Peso$", "^SIF$" }, { "^[\\d.]+,\\d{3}$", "^\\d{4}$" }, { "^Peças$", "^Volume \\(cx\\)$" },
            { "^Peso$", "^O\\.P\\.$" } });
    const QStringList linhas = linhasImpressas(f->lastDocument());
    static const QMap<QString, QString> siglas { { "UNIÃO EUROPEIA", "UE" }, { "CHINA", "CHN" }, { "MI", "MI" } };
    const QMap<QString, QString> ordens { { "p1", "7650001" }, { "p2", "7650002" } };
    QString habilitacao;
    QStringList vistos;
    for (const QString& l : linhas) {
        const QStringList c = celulasDesossa(l);
        if (c.size() == 1 && siglas.contains(c.first()))
            habilitacao = siglas.value(c.first());
        if (c.first() != QLatin1String("TOTAL DO DESTINO:"))
            continue;
        const QString op = ordens.value(l.section(':', 0, 0));
        const QString item = QStringLiteral("R20_OP_%1_%2_").arg(op, habilitacao);
        vistos << item;
        ASSERT_EQ(c.size(), 4) << l.toStdString();
        if (op == QLatin1String("7650002")) {
            EXPECT_EQ(c.mid(1), (QStringList { "0", "0", "0,000" })) << l.toStdString();
            continue;
        }
        EXPECT_EQ(numeroDesossa(c[1]), plano(item + "PECAS")) << l.toStdString();
        EXPECT_EQ(numeroDesossa(c[2]), plano(item + "CAIXAS")) << l.toStdString();
        EXPECT_NEAR(numeroDesossa(c[3]), plano(item + "PESO"), 0.0005) << l.toStdString();
    }
    // by the habilitation's priority (the home market first), one total each
    EXPECT_EQ(vistos,
        (QStringList { "R20_OP_7650001_MI_", "R20_OP_7650001_CHN_", "R20_OP_7650001_UE_", "R20_OP_7650002_MI_" }));
    const QStringList totais = linhasCom(linhas, { "TOTAL | " });
    ASSERT_EQ(totais.size(), 2);
    const QStringList t = celulasDesossa(totais.first());
    EXPECT_EQ(numeroDesossa(t.value(1)), plano("R20_OP_7650001_PECAS"));
    EXPECT_EQ(numeroDesossa(t.value(2)), plano("R20_OP_7650001_CAIXAS"));
    EXPECT_NEAR(numeroDesossa(t.value(3)), plano("R20_OP_7650001_PESO"), 0.0005);
    EXPECT_EQ(celulasDesossa(totais.last()).mid(1), (QStringList { "0", "0", "0,000" }));
    // the inputs: the quarters weighed into each order
    for (const auto& [p, op] : { std::pair { 1, "7650001" }, std::pair { 2, "7650002" } }) {
        const QStringList s = somaEntradas(daPagina(linhas, p));
        ASSERT_EQ(s.size(), 2) << daPagina(linhas, p).join('\n').toStdString();
        EXPECT_EQ(numeroDesossa(s[0]), plano(QStringLiteral("R20_ENT_%1_PECAS").arg(op)));
        EXPECT_NEAR(numeroDesossa(s[1]), plano(QStringLiteral("R20_ENT_%1_PESO").arg(op)), 0.0005);
    }
    // the quarters quartered here under the order family's piece type, a
    // line per slaughter date (the received one apart, by its inspection
    // number), one never quartered under its product
    EXPECT_EQ(linhasCom(daPagina(linhas, 1), { "TRASEIRO | 7650001" }).size(), 3);
    EXPECT_EQ(linhasCom(daPagina(linhas, 1), { "TRASEIRO | 7650001", "| 1 | 61,750 | 9876" }).size(), 1);
    EXPECT_EQ(linhasCom(daPagina(linhas, 1), { "71002 - DIANTEIRO BOVINO" }).size(), 1);
    EXPECT_EQ(linhasCom(daPagina(linhas, 2), { "71001 - TRASEIRO BOVINO" }).size(), 1);
    // one statement read every input list; values bound, never pasted
    EXPECT_EQ(trace.filter(QStringLiteral("Q_RelEntradas")).size(), 1) << trace.join('\n').toStdString();
    EXPECT_EQ(trace.filter(QString::number(kLinhaSinteseDesossa)).size(), 0);
    EXPECT_EQ(trace.filter(QStringLiteral("7650001")).size(), 0);
    EXPECT_EQ(trace.filter(kDia1.toString(Qt::ISODate)).size(), 0);
    // signatures on each page; no observation typed
    EXPECT_EQ(linhasCom(linhas, { "Inspetor da Pistagem" }).size(), 2);
    EXPECT_EQ(linhasCom(linhas, { "Observação" }).size(), 0);
}

// A typed order prints alone (the order without output too, and then only
// it); a product chosen keeps only its outputs and every input of the
// order.
TEST_F(SinteseDesossa, OrdemDigitadaEProduto)
{
    auto f = openForm();
    setFilter(*f, QStringLiteral("edtOrdemProducao"), QStringList { "7650001" });
    QStringList linhas = visualiza(*f);
    ASSERT_EQ(f->lastDocument().pages.size(), 1);
    EXPECT_EQ(linhasCom(linhas, { "K4-CERT-2" }).size(), 0);
    EXPECT_EQ(linhasCom(linhas, { "Ordem Produção:", "7650001" }).size(), 1);

    setFilter(*f, QStringLiteral("edtOrdemProducao"), QStringList { "7650002" });
    linhas = visualiza(*f);
    ASSERT_EQ(f->lastDocument().pages.size(), 1);
    EXPECT_EQ(linhasCom(linhas, { "K4-CERT-2" }).size(), 1);
    EXPECT_EQ(linhasCom(linhas, { "K4-CERT-1" }).size(), 0);

    setFilter(*f, QStringLiteral("edtOrdemProducao"), QStringList {});
    setFilter(*f, QStringLiteral("edtProduto"), QStringLiteral("76510"));
    linhas = visualiza(*f);
    const QStringList p1 = daPagina(linhas, 1);
    EXPECT_EQ(linhasCom(p1, { "K4 PICANHA" }).size(), 0);
    EXPECT_EQ(linhasCom(p1, { "76510 | K4 ACÉM" }).size(), 2) << p1.join('\n').toStdString();
    const QStringList s = somaEntradas(p1);
    ASSERT_EQ(s.size(), 2) << p1.join('\n').toStdString();
    EXPECT_EQ(numeroDesossa(s[0]), plano("R20_ENT_7650001_PECAS"));
    EXPECT_NEAR(numeroDesossa(s[1]), plano("R20_ENT_7650001_PESO"), 0.0005);
    EXPECT_EQ(linhasCom(linhas, { "Produto:", "76510 - K4 ACÉM" }).size(), int(f->lastDocument().pages.size()));
}

// Line 7690's cuts belong to a family of no piece type: with a piece type
// ticked the output of order 7750001 is left out (only types ticked are
// listed) while order 7750002, weighed without output, lists its items at
// zero; with no type ticked the types are not filtered and 7750001's boxes
// print on their order's page.
TEST_F(SinteseDesossa, TipoPecaDeixaForaOsCortesSemTipo)
{
    auto f = openForm();
    setFilter(*f, QStringLiteral("dblLinhaProducao"), 7690);
    QStringList linhas = visualiza(*f);
    EXPECT_TRUE(linhasCom(linhas, { "7750001" }).isEmpty()) << linhas.join('\n').toStdString();
    EXPECT_FALSE(linhasCom(linhas, { "7750002" }).isEmpty());
    for (const char* tipo : { "cbTraseiro", "cbPontaAgulha", "cbDianteiro" })
        setFilter(*f, QString::fromLatin1(tipo), false);
    linhas = visualiza(*f);
    EXPECT_FALSE(linhasCom(linhas, { "KA PICANHA", "7750001" }).isEmpty()) << linhas.join('\n').toStdString();
    EXPECT_FALSE(linhasCom(linhas, { "7750002" }).isEmpty());
}

// Grouped by piece type and habilitation: the received hindquarter of a
// maturing reception reads "TRASEIRO MATURADO" under its reception's code;
// the two hindquarters of one carcass (stock lots of no origin) whose
// halves went to different final destinations each under its own band's,
// band B's under B's; "TOTAL GERAL" holds the same inputs; outputs as
// before.
TEST_F(SinteseDesossa, EntradasAgrupadasPorTipoPecaEHabilitacao)
{
    auto f = openForm();
    setFilter(*f, QStringLiteral("cbAgruparHabilitacao"), true);
    const QStringList linhas = visualiza(*f);
    const QStringList p1 = daPagina(linhas, 1);
    const QStringList maturado = linhasCom(p1, { "TRASEIRO MATURADO", "K4M" });
    ASSERT_EQ(maturado.size(), 1) << p1.join('\n').toStdString();
    EXPECT_EQ(numeroDesossa(celulasDesossa(maturado.first()).value(5)), plano("R20_ENT_7650001_MATURADO_PECAS"));
    // each band's final destination and weighed hindquarter, from the tables
    QStringList siglas;
    for (const char* banda : { "1", "2" }) {
        const QString par = db.adminValue(QStringLiteral(
            "SELECT d.sigla || '=' || pd.peso FROM vanto_pec.pesagem_desossa pd"
            " JOIN vanto_pcp.quarteio q ON q.id_lote_entrada = pd.id_lote_entrada"
            " JOIN vanto_pec.registro_abate r ON r.id_registro_abate = q.id_registro_abate"
            " JOIN vanto_pec.destino_abate d ON d.id_destino_abate"
            "   = CASE q.banda WHEN 1 THEN r.procedencia_final ELSE r.procedencia_final_b END"
            " JOIN vanto_pcp.lote_entrada le ON le.id_lote_entrada = pd.id_lote_entrada AND le.procedencia IS NULL"
            " WHERE r.id_registro_abate = 77600001 AND q.banda = %1")
                                              .arg(QLatin1String(banda)));
        const QString sigla = par.section('=', 0, 0);
        ASSERT_FALSE(sigla.isEmpty()) << banda;
        siglas << sigla;
        const QStringList l = linhasCom(p1, { QStringLiteral("TRASEIRO | "), QStringLiteral(" | %1 | ").arg(sigla) });
        ASSERT_EQ(l.size(), 1) << banda << " " << p1.join('\n').toStdString();
        const QStringList c = celulasDesossa(l.first());
        EXPECT_EQ(c.value(2), sigla) << l.first().toStdString();
        EXPECT_EQ(c.value(3), kDia1.toString(QStringLiteral("dd/MM/yyyy"))) << l.first().toStdString();
        EXPECT_EQ(numeroDesossa(c.value(5)), 1) << l.first().toStdString();
        EXPECT_NEAR(numeroDesossa(c.value(6)), par.section('=', 1).toDouble(), 0.0005) << l.first().toStdString();
        EXPECT_EQ(numeroDesossa(c.value(5)), plano(QStringLiteral("R20_ENT_7650001_HAB_%1_PECAS").arg(sigla)));
        EXPECT_NEAR(numeroDesossa(c.value(6)), plano(QStringLiteral("R20_ENT_7650001_HAB_%1_PESO").arg(sigla)), 0.0005);
    }
    EXPECT_EQ(siglas, (QStringList { "UE", "CHN" }));
    const QStringList s = somaEntradas(p1, QStringLiteral("TOTAL GERAL"));
    ASSERT_EQ(s.size(), 2) << p1.join('\n').toStdString();
    EXPECT_EQ(numeroDesossa(s[0]), plano("R20_ENT_7650001_PECAS"));
    EXPECT_NEAR(numeroDesossa(s[1]), plano("R20_ENT_7650001_PESO"), 0.0005);
    const QStringList totais = linhasCom(linhas, { "TOTAL | " });
    ASSERT_FALSE(totais.isEmpty());
    EXPECT_EQ(numeroDesossa(celulasDesossa(totais.first()).value(1)), plano("R20_OP_7650001_PECAS"));
}

// An observation prints at the end under "Observação"; one of blanks does
// not; signatures off leave them out.
TEST_F(SinteseDesossa, ObservacaoEAssinaturas)
{
    auto f = openForm();
    setFilter(*f, QStringLiteral("edtObservacao"), QStringLiteral("   "));
    setFilter(*f, QStringLiteral("ChkBxAssinaturas"), false);
    QStringList linhas = visualiza(*f);
    EXPECT_EQ(linhasCom(linhas, { "Observação" }).size(), 0);
    EXPECT_EQ(linhasCom(linhas, { "Inspetor da Pistagem" }).size(), 0);
    setFilter(*f, QStringLiteral("edtObservacao"), QStringLiteral("DESOSSA CONFERIDA"));
    linhas = visualiza(*f);
    EXPECT_EQ(linhasCom(linhas, { "Observação" }).size(), 1);
    EXPECT_EQ(linhasCom(linhas, { "DESOSSA CONFERIDA" }).size(), 1);
    const QString pdf = printPdf(*f, QStringLiteral("r20-observacao"));
    EXPECT_TRUE(pdf.contains(QStringLiteral("Pistagem - Síntese de Produção (Desossa)")));
    EXPECT_TRUE(pdf.contains(QStringLiteral("R20")));
}

// Version 6: "Quebra por Lote EUA" off prints no lot header, yet the two
// separation lots' boxes of one product stay on lines of their own (V7
// joins them); on, each lot's header reads "Lote EUA:" and the lot's text
// (its date, product and sequence), its destination total holds the lot's
// planned figures, and the boxes of no automated production print under a
// header without the label (its band still printed). The order's totals
// are V7's; the header's and the plain list's hindquarter read "Traseiro
// Serrote"; no observation.
TEST_F(SinteseDesossa, V6QuebraPorLoteEua)
{
    auto f = openForm<TF_RPistagemSinteseDesossaV6>();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("R20 - Pistagem - Sintese de Produção (Desossa)"));
    EXPECT_EQ(f->findChild<QPlainTextEdit*>(QStringLiteral("edtObservacao")), nullptr);
    auto* quebra = f->findChild<QCheckBox*>(QStringLiteral("cbQuebraLoteEua"));
    ASSERT_NE(quebra, nullptr);
    EXPECT_EQ(quebra->text(), QStringLiteral("Quebra por Lote EUA"));
    EXPECT_FALSE(quebra->isChecked());
    const QStringList ue { "76500 | K4 PICANHA", "K4 ALEMANHA" };
    const QStringList lotes { kDia2.toString(QStringLiteral("ddMMyy")) + QStringLiteral("7650001"),
        kDia2.toString(QStringLiteral("ddMMyy")) + QStringLiteral("7650002") };

    QStringList linhas = visualiza(*f);
    ASSERT_EQ(f->lastDocument().pages.size(), 2);
    EXPECT_EQ(linhasCom(linhas, { "Lote EUA:" }).size(), 0);
    // the second day's box, the last day's box of no lot, one line per lot
    const QStringList linhasUe = linhasCom(linhas, ue);
    EXPECT_EQ(linhasUe.size(), 4) << linhas.join('\n').toStdString();
    for (const QString& lote : lotes) {
        const QString pecas = QString::number(plano(QStringLiteral("R20V6_LOTE_%1_PECAS").arg(lote)));
        EXPECT_EQ(linhasCom(linhasUe, { QStringLiteral("| %1 | 1 |").arg(pecas) }).size(), 1) << lote.toStdString();
    }
    const QStringList totais = linhasCom(linhas, { "TOTAL | " });
    ASSERT_EQ(totais.size(), 2);
    EXPECT_EQ(numeroDesossa(celulasDesossa(totais.first()).value(1)), plano("R20_OP_7650001_PECAS"));
    EXPECT_NEAR(numeroDesossa(celulasDesossa(totais.first()).value(3)), plano("R20_OP_7650001_PESO"), 0.0005);
    EXPECT_EQ(linhasCom(linhas, { "Tipo Peça:", "Traseiro Serrote /  Ponta de Agulha /  Dianteiro" }).size(), 2);
    // a line per slaughter date of the quarters quartered here, the received one
    EXPECT_EQ(linhasCom(daPagina(linhas, 1), { "TRASEIRO SERROTE | 7650001" }).size(), 3);
    EXPECT_EQ(linhasCom(linhas, { "Observação" }).size(), 0);
    const double semQuebra = distanciaAbaixo(f->lastDocument(), 1, QStringLiteral("UNIÃO EUROPEIA"));

    // V7 on the same rows: the last day's UE picanha on one line
    auto v7 = openForm();
    EXPECT_EQ(linhasCom(visualiza(*v7), ue).size(), 2);

    quebra->setChecked(true);
    linhas = visualiza(*f);
    EXPECT_EQ(linhasCom(linhas, { "Lote EUA:" }).size(), 2) << linhas.join('\n').toStdString();
    for (const QString& lote : lotes) {
        const int cabecalho = linhas.indexOf(QStringLiteral("p1: Lote EUA: | ") + lote);
        ASSERT_GE(cabecalho, 0) << lote.toStdString() << '\n' << linhas.join('\n').toStdString();
        int total = cabecalho;
        while (total < linhas.size() && !linhas[total].contains(QStringLiteral("TOTAL DO DESTINO:")))
            ++total;
        ASSERT_LT(total, linhas.size());
        EXPECT_EQ(total - cabecalho, 2) << "one line per lot";
        const QStringList c = celulasDesossa(linhas[total]);
        const QString item = QStringLiteral("R20V6_LOTE_%1_").arg(lote);
        EXPECT_EQ(numeroDesossa(c.value(1)), plano(item + "PECAS")) << linhas[total].toStdString();
        EXPECT_EQ(numeroDesossa(c.value(2)), plano(item + "CAIXAS"));
        EXPECT_NEAR(numeroDesossa(c.value(3)), plano(item + "PESO"), 0.0005);
    }
    // the UE boxes of no lot come first, under a header band without label
    EXPECT_NEAR(distanciaAbaixo(f->lastDocument(), 1, QStringLiteral("UNIÃO EUROPEIA")), semQuebra + 5, 0.01);
    EXPECT_EQ(numeroDesossa(celulasDesossa(linhasCom(linhas, { "TOTAL | " }).value(0)).value(1)),
        plano("R20_OP_7650001_PECAS"));
}

// Version 6's grouped input list: a hindquarter reads "TRASEIRO CAPOTE"
// (" MATURADO" wraps under it); the received quarter of the order without
// output is traced as the others (matured, under its stock lot's origin),
// where V7 lists it plain.
TEST_F(SinteseDesossa, V6EntradasAgrupadasTraseiroCapote)
{
    auto f = openForm<TF_RPistagemSinteseDesossaV6>();
    setFilter(*f, QStringLiteral("cbAgruparHabilitacao"), true);
    QStringList linhas = visualiza(*f);
    // the lines of a page reading all of `textos`, each followed by "MATURADO"
    const auto maturados = [&](int pagina, const QStringList& textos) {
        const QStringList p = daPagina(linhas, pagina);
        QStringList out;
        for (int i = 0; i + 1 < p.size(); ++i)
            if (linhasCom({ p[i] }, textos).size() == 1 && p[i + 1].endsWith(QStringLiteral(": MATURADO")))
                out << p[i];
        return out;
    };
    const QStringList p1 = daPagina(linhas, 1);
    EXPECT_EQ(maturados(1, { "TRASEIRO CAPOTE |", "K4M" }).size(), 1) << p1.join('\n').toStdString();
    // the matured one, the quartered ones without record, and one carcass's
    // two halves each under its band's final destination
    EXPECT_EQ(linhasCom(p1, { "TRASEIRO CAPOTE |" }).size(), 4);
    EXPECT_EQ(linhasCom(p1, { "TRASEIRO CAPOTE |", " | UE | " }).size(), 1);
    EXPECT_EQ(linhasCom(p1, { "TRASEIRO CAPOTE |", " | CHN | " }).size(), 1);
    EXPECT_EQ(linhasCom(p1, { "TRASEIRO SERROTE" }).size(), 0);
    const QStringList maturado = maturados(2, { "TRASEIRO CAPOTE |", "K4M" });
    ASSERT_EQ(maturado.size(), 1) << daPagina(linhas, 2).join('\n').toStdString();
    EXPECT_EQ(pecasDaEntrada(maturado.first()), plano("R20_ENT_7650002_MATURADO_PECAS"));
    const QStringList s = somaEntradas(daPagina(linhas, 2), QStringLiteral("TOTAL GERAL"));
    ASSERT_EQ(s.size(), 2);
    EXPECT_EQ(numeroDesossa(s[0]), plano("R20_ENT_7650002_PECAS"));

    auto v7 = openForm();
    setFilter(*v7, QStringLiteral("cbAgruparHabilitacao"), true);
    linhas = visualiza(*v7);
    EXPECT_EQ(linhasCom(daPagina(linhas, 2), { "MATURADO" }).size(), 0) << linhas.join('\n').toStdString();
    EXPECT_EQ(linhasCom(daPagina(linhas, 2), { "TRASEIRO" }).size(), 1);
}

} // namespace
