// The per-process deboning production synthesis (the third and the first
// form) on the plant days' own lines: deboning line 7686 (an order with
// output on two dates, its weighed quarters, one never quartered, an item
// whose stored code is "X") and offal line 7685 (an order never weighed),
// driven as its user does and compared with the plan.
#include "testkit/reports/PlantReportTest.h"

#include "framework/search/TF_PesquisaGlobal7.h"
#include "platform/db/ClientDataSet.h"
#include "platform/ui/Prompter.h"
#include "reports/postslaughter/deboning_synthesis/TF_RPistagemSinteseDesossa.h"
#include "reports/postslaughter/deboning_synthesis/TF_RPistagemSinteseDesossa2.h"
#include "reports/postslaughter/deboning_synthesis/TF_RPistagemSinteseDesossaV3.h"
#include "reports_postslaughter/DeboningSynthesisLines.h"
#include "testkit/PlantDays.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>

using namespace pistagem;
using namespace pistagem::reports;
using namespace pistagem::reports::deboning_synthesis;
using namespace framekit;

namespace {

using testkit::kDia0;
using testkit::kDia1;
using testkit::kDia2;

constexpr int kLinhaMiudoProcesso = 7685;
constexpr int kLinhaDesossaProcesso = 7686;
constexpr int kLinhaDesossaPlanta = 7503;

using deboning_synthesis_lines::celulasDesossa;
using deboning_synthesis_lines::daPagina;
using deboning_synthesis_lines::numeroDesossa;

class SinteseProcesso : public PlantReportTest {
protected:
    template <class F> std::unique_ptr<F> openForm(int linha)
    {
        auto f = std::make_unique<F>();
        f->formCreate();
        f->show();
        settle();
        setFilter(*f, QStringLiteral("dblLinhaProducao"), linha);
        setFilter(*f, QStringLiteral("dtDataInicio"), kDia0);
        setFilter(*f, QStringLiteral("dtDataFim"), kDia2);
        return f;
    }
    double plano(const QString& item, int linha = kLinhaDesossaProcesso, const QDate& dia = kDia1)
    {
        return plannedTotal(dia, linha, item);
    }
    // Pieces, boxes and kilograms of a totals line against the plan's.
    void confere(const QString& linha, const QString& item, int linhaPlano, const QDate& dia, int primeira = 1)
    {
        const QStringList c = celulasDesossa(linha);
        ASSERT_GE(c.size(), primeira + 3) << linha.toStdString();
        EXPECT_EQ(numeroDesossa(c[primeira]), plano(item + "_PECAS", linhaPlano, dia)) << linha.toStdString();
        EXPECT_EQ(numeroDesossa(c[primeira + 1]), plano(item + "_CAIXAS", linhaPlano, dia)) << linha.toStdString();
        EXPECT_NEAR(numeroDesossa(c[primeira + 2]), plano(item + "_PESO", linhaPlano, dia), 0.0005)
            << linha.toStdString();
    }
};

// Every line, the deboning and the offal order typed, no piece type: the
// deboning process's page lists its inputs by piece type (the weighed
// quarters, none recorded at slaughter: blank slaughter dates), each
// production date follows on a page of its own with its total; the offal
// order's page is titled as offal, lists no inputs and holds its outputs.
TEST_F(SinteseProcesso, V3PaginaDeMiudoSemEntradas)
{
    auto f = openForm<TF_RPistagemSinteseDesossaV3>(0);
    setFilter(*f, QStringLiteral("edtOrdemProducao"), QStringList { "7740001", "7740002" });
    for (const char* n : { "cbTraseiro", "cbPontaAgulha", "cbDianteiro" })
        setFilter(*f, QString::fromLatin1(n), false);
    takeTrace();
    previewDump(*f, QStringLiteral("r20v3-processos"));
    const QStringList linhas = linhasImpressas(f->lastDocument());
    const QStringList trace = takeTrace();
    ASSERT_EQ(f->lastDocument().pages.size(), 4) << linhas.join('\n').toStdString();
    const QString desossa = QStringLiteral("Pistagem - Síntese de Desossa (Produção)");
    const QString miudo = QStringLiteral("Pistagem - Síntese de Miúdo (Produção)");
    for (int p = 1; p <= 3; ++p) {
        EXPECT_EQ(linhasCom(daPagina(linhas, p), { desossa }).size(), 1) << p;
        EXPECT_EQ(linhasCom(daPagina(linhas, p), { miudo }).size(), 0) << p;
    }
    const QStringList p1 = daPagina(linhas, 1);
    const QStringList p4 = daPagina(linhas, 4);
    EXPECT_EQ(linhasCom(p4, { miudo }).size(), 1) << p4.join('\n').toStdString();
    EXPECT_EQ(linhasCom(p4, { desossa }).size(), 0);
    // the inputs on the deboning process's page only
    EXPECT_EQ(linhasCom(p1, { "Entradas" }).size(), 1) << p1.join('\n').toStdString();
    EXPECT_EQ(linhasCom(linhas, { "Entradas" }).size(), 1);
    EXPECT_EQ(linhasCom(p4, { "TRASEIRO" }).size(), 0);
    EXPECT_EQ(linhasCom(p4, { "7740110", "K9 FÍGADO" }).size(), 1) << p4.join('\n').toStdString();
    for (const char* tipo : { "TRASEIRO", "DIANTEIRO" }) {
        const int i = int(p1.indexOf(QRegularExpression(QStringLiteral("^p1: %1$").arg(QString::fromLatin1(tipo)))));
        ASSERT_GE(i, 0) << tipo << '\n' << p1.join('\n').toStdString();
        const QStringList c = celulasDesossa(p1.value(i + 1));
        ASSERT_GE(c.size(), 4) << p1.value(i + 1).toStdString();
        const QString item = QStringLiteral("R20V3_ENT_%1").arg(QString::fromLatin1(tipo));
        EXPECT_EQ(numeroDesossa(c[0]), plano(item + "_PECAS")) << p1.value(i + 1).toStdString();
        EXPECT_NEAR(numeroDesossa(c[1]), plano(item + "_PESO"), 0.0005) << p1.value(i + 1).toStdString();
        EXPECT_EQ(c[2], QStringLiteral("7740001")) << p1.value(i + 1).toStdString(); // no slaughter date
    }
    // "TOTAL" of each production date, the offal's too
    const QStringList totais = linhasCom(linhas, { "TOTAL | " });
    ASSERT_EQ(totais.size(), 3) << linhas.join('\n').toStdString();
    confere(totais[0], QStringLiteral("R20V3"), kLinhaDesossaProcesso, kDia1);
    confere(totais[1], QStringLiteral("R20V3"), kLinhaDesossaProcesso, kDia2);
    confere(totais[2], QStringLiteral("R20V3_MIUDO"), kLinhaMiudoProcesso, kDia1);
    EXPECT_TRUE(totais[2].startsWith(QStringLiteral("p4:")));
    // the label registration and the signatures by default
    EXPECT_EQ(linhasCom(linhas, { "K9-0001/2026" }).size(), 3) << linhas.join('\n').toStdString();
    EXPECT_EQ(linhasCom(linhas, { "Inspetor da Pistagem" }).size(), 4);
    // orders and dates bound, never pasted
    EXPECT_EQ(trace.filter(QStringLiteral("7740001")).size(), 0);
    EXPECT_EQ(trace.filter(kDia0.toString(Qt::ISODate)).size(), 0);
}

// "Exibir coluna DIPOA/SIF e Assinaturas" cleared: neither the column nor
// the signatures; a request without rows says so and shows no preview.
TEST_F(SinteseProcesso, V3SemDipoaSifESemDados)
{
    auto f = openForm<TF_RPistagemSinteseDesossaV3>(kLinhaDesossaProcesso);
    setFilter(*f, QStringLiteral("cbExibirDipoaSif"), false);
    QStringList linhas = visualiza(*f);
    ASSERT_EQ(f->lastDocument().pages.size(), 3) << linhas.join('\n').toStdString();
    EXPECT_EQ(linhasCom(linhas, { "K9-0001/2026" }).size(), 0);
    EXPECT_EQ(linhasCom(linhas, { "DIPOA/SIF" }).size(), 0);
    EXPECT_EQ(linhasCom(linhas, { "Inspetor da Pistagem" }).size(), 0);
    EXPECT_EQ(linhasCom(linhas, { "K9 MAMINHA" }).size(), 3);

    const int antes = previews;
    messages.clear();
    setFilter(*f, QStringLiteral("dtDataInicio"), kDia2.addDays(5));
    setFilter(*f, QStringLiteral("dtDataFim"), kDia2.addDays(5));
    button(*f, QStringLiteral("&Visualiza"))->click();
    settle();
    EXPECT_EQ(previews, antes);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.first().contains(
        QStringLiteral("Não Existem dados para a Impressão do Relatório. Por favor verifique!")))
        << messages.first().toStdString();
}

// F3 in the order memo opens the destination search (one sigla at a time,
// added to the destination memo); the order search button offers, one at
// a time, the orders with a family programmed on the line within the
// production dates.
TEST_F(SinteseProcesso, V3F3NaOrdemAbreDestinos)
{
    auto f = openForm<TF_RPistagemSinteseDesossaV3>(kLinhaDesossaProcesso);
    auto* ordens = f->findChild<QPlainTextEdit*>(QStringLiteral("edtOrdemProducao"));
    auto* destinos = f->findChild<QPlainTextEdit*>(QStringLiteral("edtDestinos"));
    ASSERT_NE(ordens, nullptr);
    ASSERT_NE(destinos, nullptr);
    QStringList oferecidos;
    const auto escolhePrimeiro = [&oferecidos](QDialog& d) {
        auto& p = static_cast<framework::TF_PesquisaGlobal7&>(d);
        oferecidos.clear();
        for (int r = 0; r < p.cdsMain->RecordCount(); ++r)
            oferecidos << p.cdsMain->valueAt(r, 0).toString();
        p.cdsMain->SetRecNo(1);
        d.done(ui::mrOk);
    };
    drive({ escolhePrimeiro });
    ordens->setFocus();
    QTest::keyClick(ordens, Qt::Key_F3);
    settle();
    ASSERT_FALSE(oferecidos.isEmpty());
    EXPECT_FALSE(oferecidos.contains(QStringLiteral("7740001")));
    EXPECT_EQ(destinos->toPlainText(), oferecidos.first());
    EXPECT_EQ(ordens->toPlainText(), QString());

    drive({ escolhePrimeiro });
    f->findChild<QToolButton*>(QStringLiteral("btnOrdemProducao"))->click();
    settle();
    EXPECT_EQ(oferecidos, QStringList { "7740001" });
    EXPECT_EQ(ordens->toPlainText(), QStringLiteral("7740001"));
}

// The third form's memos share one leave rule: leaving either labels the
// destinations ("< Todos >" over a blank destination memo, else nothing)
// and the order label keeps "<Todas>"; the first form's order memo labels
// itself on leaving.
TEST_F(SinteseProcesso, V3SaidaComumDosMemos)
{
    auto f = openForm<TF_RPistagemSinteseDesossaV3>(kLinhaDesossaProcesso);
    auto* ordens = f->findChild<QPlainTextEdit*>(QStringLiteral("edtOrdemProducao"));
    auto* destinos = f->findChild<QPlainTextEdit*>(QStringLiteral("edtDestinos"));
    auto* linha = f->findChild<QWidget*>(QStringLiteral("dblLinhaProducao"));
    auto* lblOrdens = f->findChild<QLabel*>(QStringLiteral("lblOrdemProducao"));
    auto* lblDestinos = f->findChild<QLabel*>(QStringLiteral("lblDestinos"));
    ASSERT_TRUE(ordens && destinos && linha && lblOrdens && lblDestinos);
    const auto sai = [&](QWidget* memo) {
        memo->setFocus();
        settle();
        ASSERT_TRUE(memo->hasFocus());
        linha->setFocus();
        settle();
    };
    ordens->setFocus();
    settle();
    QTest::keyClicks(ordens, QStringLiteral("7740001"));
    sai(ordens);
    EXPECT_EQ(lblOrdens->text(), QStringLiteral("<Todas>"));
    EXPECT_EQ(lblDestinos->text(), QStringLiteral("< Todos >"));
    // a destination typed, then the order memo left: the destinations' label clears
    destinos->setPlainText(QStringLiteral("UE"));
    EXPECT_EQ(lblDestinos->text(), QStringLiteral("< Todos >"));
    sai(ordens);
    EXPECT_EQ(lblDestinos->text(), QString());
    EXPECT_EQ(lblOrdens->text(), QStringLiteral("<Todas>"));
    destinos->clear();
    sai(destinos);
    EXPECT_EQ(lblDestinos->text(), QStringLiteral("< Todos >"));
    EXPECT_EQ(lblOrdens->text(), QStringLiteral("<Todas>"));

    auto primeira = openForm<TF_RPistagemSinteseDesossa>(kLinhaDesossaProcesso);
    auto* ordens1 = primeira->findChild<QPlainTextEdit*>(QStringLiteral("edtOrdemProducao"));
    auto* destinos1 = primeira->findChild<QPlainTextEdit*>(QStringLiteral("edtDestinos"));
    linha = primeira->findChild<QWidget*>(QStringLiteral("dblLinhaProducao"));
    ASSERT_TRUE(ordens1 && destinos1 && linha);
    ordens1->setPlainText(QStringLiteral("7740001"));
    destinos1->setPlainText(QStringLiteral("UE"));
    sai(ordens1);
    EXPECT_EQ(primeira->findChild<QLabel*>(QStringLiteral("lblOrdemProducao"))->text(), QString());
    EXPECT_EQ(primeira->findChild<QLabel*>(QStringLiteral("lblDestinos"))->text(), QStringLiteral("< Todos >"));
}

// Company 1's own deboning line: an order a day whose boxes are of a product
// without a conservation type. The third and the first form print the
// inputs' page, then a page per production date holding that product, its
// conservation "-"; the third form's totals are the boxes the line's
// orders produced that day.
TEST_F(SinteseProcesso, LinhaDaPlantaProdutoSemConservacao)
{
    const QStringList producao = db.adminValue(QStringLiteral(R"(
        SELECT string_agg(d || '=' || n || '=' || p, ';' ORDER BY d)
          FROM (SELECT TO_CHAR(L.DATA_PRODUCAO, 'YYYY-MM-DD') AS d, COUNT(*) AS n, SUM(L.PESO) AS p
                  FROM VANTO_PCP.LOTE_ENTRADA L
                  JOIN VANTO_PCP.TABELA_PCP TP ON TP.ID_TABELA_PCP = L.ID_TABELA_PCP
                 WHERE TP.ID_LINHA_PRODUCAO = %1 AND COALESCE(L.ESPECIE_MOVIMENTO, '-') <> 'DEV'
                   AND TRUNC(L.DATA_PRODUCAO) BETWEEN '%2' AND '%3'
                 GROUP BY 1) x)")
                                                   .arg(kLinhaDesossaPlanta)
                                                   .arg(kDia0.toString(Qt::ISODate), kDia2.toString(Qt::ISODate)))
                                     .split(';', Qt::SkipEmptyParts);
    ASSERT_GE(producao.size(), 2);
    {
        auto f = openForm<TF_RPistagemSinteseDesossaV3>(kLinhaDesossaPlanta);
        for (const char* n : { "cbTraseiro", "cbPontaAgulha", "cbDianteiro" })
            setFilter(*f, QString::fromLatin1(n), false);
        const QStringList linhas = visualiza(*f);
        ASSERT_EQ(f->lastDocument().pages.size(), producao.size() + 1) << linhas.join('\n').toStdString();
        const QStringList totais = linhasCom(linhas, { "TOTAL | " });
        ASSERT_EQ(totais.size(), producao.size()) << linhas.join('\n').toStdString();
        for (int i = 0; i < producao.size(); ++i) {
            const QStringList dia = producao[i].split('=');
            const QStringList c = celulasDesossa(totais[i]);
            ASSERT_GE(c.size(), 4) << totais[i].toStdString();
            EXPECT_EQ(numeroDesossa(c[1]), dia[1].toDouble()) << totais[i].toStdString();
            EXPECT_EQ(numeroDesossa(c[2]), dia[1].toDouble()) << totais[i].toStdString();
            EXPECT_NEAR(numeroDesossa(c[3]), dia[2].toDouble(), 0.0005) << totais[i].toStdString();
            EXPECT_EQ(linhasCom(daPagina(linhas, i + 2), { "72001", "CONTRAFILÉ RESFRIADO", " - " }).size(), 1)
                << daPagina(linhas, i + 2).join('\n').toStdString();
        }
    }
    auto f = openForm<TF_RPistagemSinteseDesossa>(kLinhaDesossaPlanta);
    for (const char* n : { "cbTraseiro", "cbPontaAgulha", "cbDianteiro" })
        setFilter(*f, QString::fromLatin1(n), false);
    const QStringList linhas = visualiza(*f);
    ASSERT_EQ(f->lastDocument().pages.size(), producao.size() + 1) << linhas.join('\n').toStdString();
    for (int i = 0; i < producao.size(); ++i)
        EXPECT_EQ(linhasCom(daPagina(linhas, i + 2), { "72001", "CONTRAFILÉ RESFRIADO" }).size(), 1)
            << daPagina(linhas, i + 2).join('\n').toStdString();
}

// The first form on the deboning line: the quarter never quartered listed
// by its product's code and description, the input sums and the report's
// summary equal to the plan; the item whose stored code is "X" coded from
// its box's inspection number and printed date; the maker's label and the
// emission date always.
TEST_F(SinteseProcesso, PrimeiraVersaoResumoEEntradasSemQuarteio)
{
    auto f = openForm<TF_RPistagemSinteseDesossa>(kLinhaDesossaProcesso);
    previewDump(*f, QStringLiteral("r20-primeira"));
    const QStringList linhas = linhasImpressas(f->lastDocument());
    ASSERT_EQ(f->lastDocument().pages.size(), 3) << linhas.join('\n').toStdString();
    // a weight right-aligned in its column apart from the slaughter date and
    // the order after it, in the headings too
    expectApart(f->lastDocument(),
        { { "^[\\d.]+,\\d{3}$", "^\\d\\d/\\d\\d/\\d{4}$" }, { "^Peso$", "^Data Abate$" }, { "^Peso$", "^O\\.P\\.$" } });
    const QStringList p1 = daPagina(linhas, 1);
    const int i = int(p1.indexOf(QRegularExpression(QStringLiteral("^p1: 71002 - DIANTEIRO BOVINO$"))));
    ASSERT_GE(i, 0) << p1.join('\n').toStdString();
    // no final destination (no slaughter record): the line starts with the pieces
    EXPECT_EQ(numeroDesossa(celulasDesossa(p1.value(i + 1)).value(0)), plano("R20P_ENT_SEM_QUARTEIO_PECAS"))
        << p1.value(i + 1).toStdString();
    EXPECT_EQ(linhasCom(p1, { "TRASEIRO" }).size(), 1);
    // the input list's summary: the line of two sums, the second with decimals
    QStringList somas;
    for (const QString& l : p1) {
        const QStringList c = celulasDesossa(l);
        if (c.size() == 2 && c[1].contains(',')
            && QRegularExpression(QStringLiteral("^[\\d.]+$")).match(c[0]).hasMatch())
            somas << l;
    }
    ASSERT_EQ(somas.size(), 3) << p1.join('\n').toStdString(); // two piece types and the list
    EXPECT_EQ(numeroDesossa(celulasDesossa(somas.last())[0]), plano("R20P_ENT_PECAS"));
    EXPECT_NEAR(numeroDesossa(celulasDesossa(somas.last())[1]), plano("R20P_ENT_PESO"), 0.0005);
    // the report's summary, last: the line's outputs of the three days
    QStringList somasSaida;
    for (const QString& l : linhas) {
        const QStringList c = celulasDesossa(l);
        if (c.size() == 3 && c[2].contains(',') && !c[0].contains(' '))
            somasSaida << l;
    }
    ASSERT_EQ(somasSaida.size(), 3) << linhas.join('\n').toStdString(); // two dates and the report
    confere(somasSaida.last(), QStringLiteral("R20P"), kLinhaDesossaProcesso, kDia1, 0);
    EXPECT_TRUE(somasSaida.last().startsWith(QStringLiteral("p3:")));
    // "X": the box's inspection number and printed date
    const QString codigoX = QStringLiteral("5678-%1").arg(kDia1.toString(QStringLiteral("dd/MM/yyyy")));
    EXPECT_EQ(linhasCom(linhas, { "7740100", codigoX }).size(), 1) << linhas.join('\n').toStdString();
    EXPECT_EQ(linhasCom(linhas, { "7740100", "| 7740001 |" }).size(), 3);
    EXPECT_EQ(linhasCom(linhas, { "Vanto - Sistemas Corporativos" }).size(), 3);
    EXPECT_EQ(linhasCom(linhas, { "Inspetor da Pistagem" }).size(), 3);
    EXPECT_EQ(linhasCom(linhas, { "Emissão:" }).size(), 3);
}

// A request without rows (production dates of no output) opens a preview
// that still says which report, line and dates it is: the first version's
// and version 2's page header with the title, "R20", the line and the
// dates, as on a page with rows.
TEST_F(SinteseProcesso, PedidoSemLinhasGuardaOCabecalho)
{
    auto primeira = openForm<TF_RPistagemSinteseDesossa>(kLinhaDesossaProcesso);
    auto segunda = openForm<TF_RPistagemSinteseDesossa2>(kLinhaDesossaProcesso);
    const QString datas = kDia2.addDays(5).toString(QStringLiteral("dd/MM/yyyy"));
    for (ReportForm* f : std::initializer_list<ReportForm*> { primeira.get(), segunda.get() }) {
        SCOPED_TRACE(f->metaObject()->className());
        setFilter(*f, QStringLiteral("dtDataInicio"), kDia2.addDays(5));
        setFilter(*f, QStringLiteral("dtDataFim"), kDia2.addDays(5));
        messages.clear();
        const QStringList linhas = visualiza(*f);
        EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
        ASSERT_EQ(f->lastDocument().pageCount(), 1) << linhas.join('\n').toStdString();
        for (const QString& texto : { QStringLiteral("Pistagem - Síntese de Desossa (Produção)"), QStringLiteral("R20"),
                 QStringLiteral("Linha de Produção: | ") + QString::number(kLinhaDesossaProcesso),
                 QStringLiteral("Data Produção: ") + datas })
            EXPECT_EQ(linhasCom(linhas, { texto }).size(), 1) << texto.toStdString() << "\n"
                                                              << linhas.join('\n').toStdString();
        const QString pdf = printPdf(*f,
            QStringLiteral("r20-vazio-%1")
                .arg(QString::fromLatin1(f->metaObject()->className()).section(QStringLiteral("::"), -1)));
        EXPECT_TRUE(pdf.contains(QStringLiteral("Pistagem - Síntese de Desossa (Produção)"))) << pdf.toStdString();
    }
}

} // namespace
