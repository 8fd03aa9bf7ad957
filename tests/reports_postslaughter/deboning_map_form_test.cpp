// The deboned-quarters map's forms on the plant days' own deboning line
// (7220), driven as their user does: filters by name, "&Visualiza" to the
// preview's page model, "&Imprime" to a PDF read back as text.
#include "testkit/reports/PlantReportTest.h"

#include "platform/ui/Prompter.h"
#include "platform/ui/TNumEdit.h"
#include "reports/postslaughter/deboning_map/TF_RMapeamentoDesossaV6.h"
#include "reports/postslaughter/deboning_map/TF_RMapeamentoDesossaV7.h"
#include "testkit/PlantDays.h"

#include <QLabel>
#include <QRegularExpression>

using namespace pistagem;
using namespace pistagem::reports;
using namespace pistagem::reports::deboning_map;
using namespace framekit;

namespace {

using testkit::kDia0;
const QDate kDiaOrdens = kDia0.addDays(1); // the orders' day, where the plan keeps its totals
constexpr int kLinha = 7220;

class MapaDesossa : public PlantReportTest {
protected:
    // The form on the line, slaughter dates over the plant days.
    template <class F = TF_RMapeamentoDesossaV7> std::unique_ptr<F> openForm()
    {
        auto f = openReport<F>(kDia0, kLinha);
        setFilter(*f, QStringLiteral("cxDateEditDataAbateFinal"), testkit::kPlantDaysBase);
        return f;
    }
    double plano(const QString& item) { return plannedTotal(kDiaOrdens, kLinha, item); }
};

// The texts printed on one line of a page: the items of the dump on the
// page and at the height of `line`.
QStringList sameLine(const QStringList& dump, const QString& line)
{
    const QString page = line.section(' ', 0, 0) + ' ';
    const QString y = ',' + line.section(',', 1).section(' ', 0, 0) + ' ';
    QStringList out;
    for (const QString& l : dump)
        if (l.startsWith(page) && l.contains(" T ") && l.contains(y))
            out << l.section('"', 1, 1);
    return out;
}

double number(QString text)
{
    return text.remove('.').replace(',', '.').toDouble();
}

// The printed lines that hold a text, as "a | b | c".
QStringList linhas(const pistagem::report::Document& doc, const QString& texto)
{
    return linhasCom(linhasImpressas(doc), { texto });
}

// The detail lines (the ones that carry a deboning time), in order.
QStringList detalhes(const pistagem::report::Document& doc)
{
    static const QRegularExpression hora(QStringLiteral("\\| [0-9]{2}:[0-9]{2}:[0-9]{2} \\|"));
    QStringList out;
    for (const QString& l : linhasImpressas(doc))
        if (hora.match(l).hasMatch())
            out << l;
    return out;
}

TEST_F(MapaDesossa, TotaisELegendaConferemComOPlano)
{
    auto f = openForm();
    const QStringList dump = previewDump(*f, "r13-todos");
    const auto& doc = f->lastDocument();
    // the legend: each quarter type's caption once, over its pieces and weights
    const QStringList impressas = linhasImpressas(doc);
    EXPECT_EQ(
        linhasCom(impressas, { ": Habilitação | Traseiro | Dianteiro | Ponta de Agulha | Total Geral" }).size(), 1);
    EXPECT_EQ(
        linhasCom(impressas, { ": Peças | Pesos (kg) | Peças | Pesos (kg) | Peças | Pesos (kg) | Peças | Pesos (kg)" })
            .size(),
        1);

    const auto confere = [&](const QString& rotulo, double pecas, double peso) {
        const QStringList l = grep(dump, " L \"" + rotulo + "\"$");
        ASSERT_FALSE(l.isEmpty()) << rotulo.toStdString();
        const QStringList v = sameLine(dump, l[0]);
        ASSERT_GE(v.size(), 5) << v.join('|').toStdString();
        EXPECT_EQ(number(v[1]), pecas) << rotulo.toStdString();
        EXPECT_NEAR(number(v[3]), peso, 0.0005) << rotulo.toStdString();
        EXPECT_EQ(v[4], "kg");
    };
    confere("Total Geral", plano("R13_PECAS"), plano("R13_PESO"));
    confere("Total Data", plano("R13_PECAS"), plano("R13_PESO"));
    // the orders' totals, in order (forequarters before hindquarters)
    const QStringList ops = grep(dump, " L \"Total OP\"$");
    ASSERT_EQ(ops.size(), 2);
    const int ordens[] = { 7820002, 7820001 };
    for (int i = 0; i < 2; ++i) {
        const QStringList v = sameLine(dump, ops[i]);
        const QString op = "R13_OP_" + QString::number(ordens[i]);
        EXPECT_EQ(number(v.value(1)), plano(op + "_PECAS"));
        EXPECT_NEAR(number(v.value(3)), plano(op + "_PESO"), 0.0005);
    }
    // the legend: a row per habilitation, its pieces and weight overall
    const QMap<QString, QString> siglas { { "CHN - CHINA", "CHN" }, { "H2R - RECEBIDO HABILITADO", "H2R" },
        { "MI - MERCADO INTERNO", "MI" }, { "UE - UNIÃO EUROPEIA", "UE" } };
    for (auto it = siglas.begin(); it != siglas.end(); ++it) {
        const QStringList l = linhas(doc, it.key());
        ASSERT_EQ(l.size(), 1) << it.key().toStdString();
        const QStringList c = l[0].section(": ", 1).split(" | ");
        EXPECT_EQ(number(c.value(c.size() - 2)), plano("R13_HAB_" + it.value() + "_PECAS")) << l[0].toStdString();
        EXPECT_NEAR(number(c.value(c.size() - 1)), plano("R13_HAB_" + it.value() + "_PESO"), 0.0005);
    }
    const QStringList total = linhasCom(linhasImpressas(doc), { ": Total |" });
    ASSERT_EQ(total.size(), 1);
    const QStringList t = total[0].section(": ", 1).split(" | ");
    // Total, then pieces and weight of hindquarters, forequarters, plates, all
    ASSERT_EQ(t.size(), 9) << total[0].toStdString();
    EXPECT_EQ(number(t[1]), plano("R13_TIPO_1_PECAS"));
    EXPECT_EQ(number(t[3]), plano("R13_TIPO_3_PECAS"));
    EXPECT_EQ(number(t[5]), plano("R13_TIPO_2_PECAS"));
    EXPECT_EQ(number(t[7]), plano("R13_PECAS"));
    EXPECT_NEAR(number(t[8]), plano("R13_PESO"), 0.0005);

    const QString pdf = printPdf(*f, "r13-todos");
    for (const char* texto : { "Mapeamento de Quartos Desossados", "R13", "(7220) DESOSSA II", "Legenda",
             "Serviço de Inspeção Federal - 1234 - CAMPO GRANDE - MS", "Ordem Produção:" })
        EXPECT_TRUE(pdf.contains(QString::fromUtf8(texto))) << texto;
}

TEST_F(MapaDesossa, PecasRastreadas)
{
    auto f = openForm();
    previewDump(*f);
    const QStringList d = detalhes(f->lastDocument());
    ASSERT_EQ(d.size(), int(plano("R13_PECAS"))) << d.join('\n').toStdString();
    // the carcass deboned on two orders is under both
    EXPECT_EQ(linhasCom(d, { "| 11 | A |", "50,100" }).size(), 1);
    EXPECT_EQ(linhasCom(d, { "| 11 | A |", "40,200" }).size(), 1);
    // the received quarter: its traced item's sequence, lot and day, its
    // inspection number and habilitation; no record of the plant
    const QStringList recebido = linhasCom(d, { "H2DIA77" });
    ASSERT_EQ(recebido.size(), 1);
    EXPECT_TRUE(recebido[0].contains(": 3 | 5 | 77 | A | H2DIA77 | 60,000 | 2468 |")) << recebido[0].toStdString();
    EXPECT_TRUE(recebido[0].contains("| H2R")) << recebido[0].toStdString();
    // the piece-weighed lot: no sequence, lot nor animal
    const QStringList pesada = linhasCom(d, { "30,000" });
    ASSERT_EQ(pesada.size(), 1);
    EXPECT_TRUE(pesada[0].contains(": 2 | B | 30,000 | 4321 |")) << pesada[0].toStdString();
    // the piece without any address is listed, without chamber
    const QStringList semEndereco = linhasCom(d, { "44,000" });
    ASSERT_EQ(semEndereco.size(), 1);
    EXPECT_TRUE(semEndereco[0].contains(": 1 | 2 | A |")) << semEndereco[0].toStdString();
    // two halves of one carcass under two habilitations
    EXPECT_EQ(linhasCom(d, { "| 13 | A |", "| UE |" }).size(), 1);
    EXPECT_EQ(linhasCom(d, { "| 13 | B |", "| CHN |" }).size(), 1);

    // sequestration off: only the piece in the sequestration chamber goes
    setFilter(*f, QStringLiteral("cbCamarasSequestro"), false);
    previewDump(*f);
    const QStringList semSequestro = detalhes(f->lastDocument());
    EXPECT_EQ(semSequestro.size(), d.size() - int(plano("R13_SEQUESTRO_PECAS")));
    for (const QString& l : d)
        if (!semSequestro.contains(l))
            EXPECT_TRUE(l.contains(": 4 | 1 | 17 | A |")) << l.toStdString();
}

TEST_F(MapaDesossa, OrdemPorHorarioAtravessaOFimDoMes)
{
    auto f = openForm();
    setFilter(*f, QStringLiteral("rgOrdenacao"), QStringLiteral("Horário da Desossa"));
    previewDump(*f);
    const QStringList d = detalhes(f->lastDocument());
    const int noite = d.indexOf(linhasCom(d, { "23:50:00" }).value(0));
    const int manha = d.indexOf(linhasCom(d, { "00:10:00" }).value(0));
    ASSERT_GE(noite, 0);
    ASSERT_GE(manha, 0);
    EXPECT_LT(noite, manha);
    // by sequence, record 2 (weighed at noon) comes before record 11
    // (weighed at 23:50), which comes before record 13 (weighed at 9:00)
    setFilter(*f, QStringLiteral("rgOrdenacao"), QStringLiteral("Sequência Abate"));
    previewDump(*f);
    const QStringList s = detalhes(f->lastDocument());
    const int seq2 = s.indexOf(linhasCom(s, { "105000000010002" }).value(0));
    const int seq11 = s.indexOf(linhasCom(s, { "23:50:00" }).value(0));
    const int seq13 = s.indexOf(linhasCom(s, { "09:00:00" }).value(0));
    EXPECT_LT(seq2, seq11);
    EXPECT_LT(seq11, seq13);

    // version 6 orders by time, has no observation nor ordering choice
    auto v6 = openForm<TF_RMapeamentoDesossaV6>();
    EXPECT_EQ(v6->findChild<QWidget*>(QStringLiteral("edtObservacao")), nullptr);
    EXPECT_EQ(v6->findChild<QWidget*>(QStringLiteral("rgOrdenacao")), nullptr);
    previewDump(*v6);
    const QStringList d6 = detalhes(v6->lastDocument());
    EXPECT_LT(d6.indexOf(linhasCom(d6, { "23:50:00" }).value(0)), d6.indexOf(linhasCom(d6, { "00:10:00" }).value(0)));
}

// Left edges (mm, from the page's left margin) of the headings of a row.
QList<double> esquerdas(const QStringList& dump, const QStringList& titulos)
{
    QList<double> out;
    for (const QString& t : titulos) {
        const QStringList l = grep(dump, "^p1 T [-0-9.]+,[0-9.]+ [LCR] \"" + t + "\"$");
        out << (l.isEmpty() ? -1 : l[0].section(' ', 2, 2).section(',', 0, 0).toDouble());
    }
    return out;
}

TEST_F(MapaDesossa, ColunasPorPesoHorarioECamara)
{
    struct Caso {
        bool peso, horario;
        QList<double> lefts; // SISBOV, Peso, SIF, Horário, Habilitação, Conforme Para (-1: hidden)
    };
    const Caso casos[] = {
        { true, true, { 29.9, 76.2, 97.9, 106.4, 127.5, 146.1 } },
        { true, false, { 29.9, 76.2, 97.9, -1, 106.3, 124.3 } },
        { false, true, { 29.9, -1, 76.2, 84.6, 105.8, 124.3 } },
        { false, false, { 29.9, -1, 76.2, -1, 84.6, 103.1 } },
    };
    auto f = openForm();
    setFilter(*f, QStringLiteral("chkExebirCamara"), false);
    const QString margem = QString::number(f->report().page.margins.left());
    for (const Caso& c : casos) {
        SCOPED_TRACE(QString("peso %1 horario %2").arg(c.peso).arg(c.horario).toStdString());
        setFilter(*f, QStringLiteral("ckbExibePeso"), c.peso);
        setFilter(*f, QStringLiteral("ckbExibeHorario"), c.horario);
        const QStringList dump = previewDump(*f);
        const QList<double> l
            = esquerdas(dump, { "SISBOV", "Peso \\(kg\\)", "SIF", "Horário da", "Habilitação", "Conforme Para" });
        for (int i = 0; i < l.size(); ++i) {
            if (c.lefts[i] < 0)
                EXPECT_EQ(l[i], -1) << i;
            else
                EXPECT_NEAR(l[i] - margem.toDouble(), c.lefts[i], 0.1) << i;
        }
        EXPECT_TRUE(grep(dump, "^p1 T .*\"Câmara\"$").isEmpty());
        // no weight: no "kg" anywhere
        EXPECT_EQ(grep(dump, " \"kg\"$").isEmpty(), !c.peso);
    }
    // without the chamber the band heading stands 0.76 mm into its frame
    // (Lote 9.5 and Seq. 9.3 wide from the left)
    EXPECT_NEAR(esquerdas(previewDump(*f), { "Banda" }).value(0) - margem.toDouble(), 18.8 + 0.76, 0.1);
    // the chamber column back: the designed places
    setFilter(*f, QStringLiteral("chkExebirCamara"), true);
    const QStringList dump = previewDump(*f);
    const QList<double> l = esquerdas(dump, { "Câmara", "Lote", "SISBOV", "Banda" });
    EXPECT_NEAR(l[0] - margem.toDouble(), 0.0, 0.1);
    EXPECT_NEAR(l[1] - margem.toDouble(), 13.8, 0.1);
    EXPECT_NEAR(l[2] - margem.toDouble(), 42.9, 0.1);
    EXPECT_NEAR(l[3] - margem.toDouble(), 32.0, 0.1);
}

TEST_F(MapaDesossa, MensagensEFiltros)
{
    struct Caso {
        const char* nome;
        QList<QPair<QString, QVariant>> filtros;
        bool visualiza;
        const char* mensagem;
        ui::MessageKind tipo;
    };
    const Caso casos[] = {
        { "familia inexistente", { { "edtFamilia", 99 } }, false, "Família de Rendimento não encontrada no Sistema!",
            ui::MessageKind::Warning },
        { "habilitacao inexistente", { { "edtHabilitacao", 99999 } }, false, "Habilitação não encontrada!",
            ui::MessageKind::Error },
        { "entrada invertida",
            { { "cbFiltrarDataDesossa", true },
                { "cxDateEditDataDesossaInicial", QDateTime(testkit::kPlantDaysBase, QTime(0, 0)) },
                { "cxDateEditDataDesossaFinal", QDateTime(kDia0, QTime(0, 0)) } },
            true, "Data Final maior do que a data Inicial !", ui::MessageKind::Warning },
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        auto f = openForm();
        ui::Prompter::clearHistory();
        const int antes = previews;
        for (const auto& [nome, valor] : c.filtros)
            setFilter(*f, nome, valor);
        if (c.visualiza)
            button(*f, QStringLiteral("&Visualiza"))->click();
        EXPECT_EQ(previews, antes);
        ASSERT_FALSE(ui::Prompter::history().isEmpty());
        EXPECT_EQ(ui::Prompter::history().last().text, QString::fromUtf8(c.mensagem));
        EXPECT_EQ(ui::Prompter::history().last().kind, c.tipo);
    }

    // the order memo: only the chosen order, echoed in the header; the
    // family's quarter type; the deboning period
    auto f = openForm();
    setFilter(*f, QStringLiteral("edtOrdemProducao"), QStringLiteral("7820002\n\n"));
    previewDump(*f);
    EXPECT_EQ(detalhes(f->lastDocument()).size(), int(plano("R13_OP_7820002_PECAS")));
    EXPECT_FALSE(linhas(f->lastDocument(), "7820002").filter("Ordem Produção:").isEmpty());
    setFilter(*f, QStringLiteral("edtOrdemProducao"), QString());
    setFilter(*f, QStringLiteral("edtFamilia"), 73); // forequarters
    previewDump(*f);
    EXPECT_EQ(detalhes(f->lastDocument()).size(), int(plano("R13_TIPO_3_PECAS")));
    setFilter(*f, QStringLiteral("edtFamilia"), 0);
    setFilter(*f, QStringLiteral("cbFiltrarDataDesossa"), true);
    setFilter(*f, QStringLiteral("cxDateEditDataDesossaInicial"), QDateTime(kDiaOrdens, QTime(23, 0)));
    setFilter(*f, QStringLiteral("cxDateEditDataDesossaFinal"), QDateTime(kDiaOrdens.addDays(1), QTime(1, 0)));
    previewDump(*f);
    EXPECT_EQ(detalhes(f->lastDocument()).size(), 2);
    // a memo line that is no number: nothing opened
    setFilter(*f, QStringLiteral("edtOrdemProducao"), QStringLiteral("78A"));
    const int antes = previews;
    button(*f, QStringLiteral("&Visualiza"))->click();
    EXPECT_EQ(previews, antes);
}

TEST_F(MapaDesossa, ObservacaoDepoisDaLegenda)
{
    auto f = openForm();
    previewDump(*f);
    EXPECT_TRUE(linhas(f->lastDocument(), "Observação").isEmpty());
    setFilter(*f, QStringLiteral("edtObservacao"), QStringLiteral("CONFERIDO PELA INSPEÇÃO"));
    const QString pdf = printPdf(*f, "r13-observacao");
    EXPECT_GT(pdf.indexOf("CONFERIDO PELA INSPEÇÃO"), pdf.indexOf("Legenda"));
    // the legend off: not printed
    setFilter(*f, QStringLiteral("CkB_ExibirLegenda"), false);
    previewDump(*f);
    EXPECT_TRUE(linhas(f->lastDocument(), "Legenda").isEmpty());
}

} // namespace
