// The shipped-quarters map's form on the plant days, driven as its user
// does: the filters by their names, "&Visualiza" to the preview's page
// model and "&Imprime" to a PDF read back as text.
#include "testkit/reports/PlantReportTest.h"

#include "platform/ui/Prompter.h"
#include "platform/ui/TNumEdit.h"
#include "reports/postslaughter/shipped_quarters/TF_RMapeamentoExpedicaoQuartosV8.h"
#include "testkit/PlantDays.h"

#include <QAbstractButton>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <utility>

using namespace pistagem;
using namespace pistagem::reports;
using namespace framekit;

namespace {

using testkit::kDia0;

class MapaExpedicao : public PlantReportTest {
protected:
    // The form on line 7501; slaughter dates over the plant days (and the
    // day before, when the received quarters were slaughtered), loading
    // over every shipping day.
    std::unique_ptr<TF_RMapeamentoExpedicaoQuartosV8> openForm(int linha = 7501)
    {
        auto f = openReport<TF_RMapeamentoExpedicaoQuartosV8>(kDia0.addDays(-1), linha);
        setFilter(*f, QStringLiteral("cxDateEditDataAbateFinal"), testkit::kPlantDaysBase);
        setFilter(*f, QStringLiteral("cxDtCarregamentoInicial"), QDateTime(kDia0, QTime(0, 0)));
        setFilter(
            *f, QStringLiteral("cxDtCarregamentoFinal"), QDateTime(testkit::kPlantDaysBase.addDays(2), QTime(0, 0)));
        return f;
    }
    QStringList preview(TF_RMapeamentoExpedicaoQuartosV8& f, const QString& name = {})
    {
        return previewDump(f, name.isEmpty() ? name : "r14-" + name);
    }
    QString print(TF_RMapeamentoExpedicaoQuartosV8& f, const QString& name) { return printPdf(f, "r14-" + name); }
    // The plan of a billing day for the map on line 7501: every line of its
    // company.
    double total(const QDate& dia, const QString& item)
    {
        double soma = 0;
        for (int linha : testkit::kLinhasExpedicaoEmpresa1)
            soma += plannedTotalLike(dia, linha, item);
        return soma;
    }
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

// Left edges and widths (mm) of the first column headings' rectangles (the
// rectangles 8 mm tall under the page header).
QList<QPair<double, double>> headingRects(const QStringList& dump)
{
    QList<QPair<double, double>> out;
    const QRegularExpression re(QStringLiteral("^(p[0-9]+) R ([-0-9.]+),([0-9.]+) ([0-9.]+),8.00$"));
    QString first;
    for (const QString& l : dump) {
        const auto m = re.match(l);
        if (!m.hasMatch() || m.captured(3).toDouble() < 20)
            continue;
        const QString at = m.captured(1) + ' ' + m.captured(3);
        if (first.isEmpty())
            first = at;
        if (at != first)
            break;
        out << qMakePair(m.captured(2).toDouble(), m.captured(4).toDouble());
    }
    return out;
}

constexpr double kPol = 25.4;
constexpr double kMargem = 6.0; // the page's left margin
constexpr double kW = 197.649; // the filter box

TEST_F(MapaExpedicao, TotaisELegendaConferemComOPlano)
{
    // the expedition keeps the weight allocated to the order
    db.admin("INSERT INTO vanto.config_vanto (id_config, gerar_estoque_abate) VALUES (1, 'P')"
             " ON CONFLICT (id_config) DO UPDATE SET gerar_estoque_abate = 'P'");
    auto f = openForm();
    const QStringList dump = preview(*f, "todos");
    const QDate dias[] = { kDia0.addDays(1), kDia0.addDays(2) }; // the billing days
    const QMap<QString, int> referencia { { "Traseiro", 1 }, { "Ponta de Agulha", 2 }, { "Dianteiro", 3 } };

    // walking the pages: the family and the shipping date of each total
    QString familia, data;
    int totaisData = 0, totaisFamilia = 0;
    for (const QString& l : dump) {
        const QString texto = l.section('"', 1, 1);
        if (l.contains(" T 6.00,") && referencia.contains(texto))
            familia = texto;
        if (texto == "Data Expedição:")
            data = sameLine(dump, l).value(1);
        if (texto == "Total Data") {
            const QDate dia = QDate::fromString(data, "dd/MM/yyyy");
            const QString ref = QString::number(referencia.value(familia));
            const QStringList v = sameLine(dump, l);
            SCOPED_TRACE((familia + ' ' + data).toStdString());
            ASSERT_EQ(v.size(), 5) << v.join('|').toStdString();
            EXPECT_EQ(number(v[1]), total(dia, "R14\\_PECAS\\_REF\\_" + ref));
            EXPECT_NEAR(number(v[3]), total(dia, "R14\\_PESO\\_REF\\_" + ref), 0.0005);
            EXPECT_EQ(v[4], "kg");
            ++totaisData;
        }
        if (texto == "Total Família") {
            const QString ref = QString::number(referencia.value(familia));
            const QStringList v = sameLine(dump, l);
            double pecas = 0, peso = 0;
            for (const QDate& dia : dias) {
                pecas += total(dia, "R14\\_PECAS\\_REF\\_" + ref);
                peso += total(dia, "R14\\_PESO\\_REF\\_" + ref);
            }
            EXPECT_EQ(number(v.value(1)), pecas) << familia.toStdString();
            EXPECT_NEAR(number(v.value(3)), peso, 0.0005) << familia.toStdString();
            ++totaisFamilia;
        }
    }
    EXPECT_EQ(totaisFamilia, 3);
    EXPECT_EQ(totaisData, 6);

    // the grand total: every quarter of the plan's billing days
    double pecas = 0, peso = 0;
    for (const QDate& dia : dias) {
        pecas += total(dia, "R14\\_PECAS\\_REF\\_%");
        peso += total(dia, "R14\\_PESO\\_REF\\_%");
    }
    const QStringList geral = grep(dump, " L \"Total Geral\"$");
    ASSERT_EQ(geral.size(), 1);
    const QStringList v = sameLine(dump, geral[0]);
    EXPECT_EQ(number(v.value(1)), pecas);
    EXPECT_NEAR(number(v.value(3)), peso, 0.0005);

    // the legend: each habilitation and result, its pairs by reference,
    // and its total equal to the report's
    const QMap<QString, QString> sigla { { "UE - UNIÃO EUROPEIA", "UE" }, { "MI - MERCADO INTERNO", "MI" },
        { "CHN - CHINA", "CHN" } };
    int linhasLegenda = 0;
    for (const QString& l : grep(dump, " C \"(UE|MI|CHN) - ")) {
        const QStringList c = sameLine(dump, l);
        // description, result (none for received quarters), then the pairs
        const bool semResultado = c.size() == 9 || (c.size() < 10 && !QStringList { "EX", "NE", "NR" }.contains(c[1]));
        const QString res = semResultado ? QStringLiteral("SEM") : c[1];
        const QString chave = sigla.value(c[0]) + '_' + res + "\\_REF\\_";
        const QString peso = "R14\\_LEG\\_PESO\\_" + sigla.value(c[0]) + "\\_" + res + "\\_REF\\_";
        const QString qtd = "R14\\_LEG\\_" + sigla.value(c[0]) + "\\_" + res + "\\_REF\\_";
        double esperado[4][2] {};
        for (const QDate& dia : dias) {
            const int refs[3] = { 1, 3, 2 }; // Traseiro, Dianteiro, Ponta de Agulha
            for (int g = 0; g < 3; ++g) {
                esperado[g][0] += total(dia, qtd + QString::number(refs[g]));
                esperado[g][1] += total(dia, peso + QString::number(refs[g]));
            }
            esperado[3][0] += total(dia, qtd + '%');
            esperado[3][1] += total(dia, peso + '%');
        }
        // the printed pairs (blank cells of a zero per reference left out)
        QList<double> impressos, planejados;
        for (int i = semResultado ? 1 : 2; i < c.size(); ++i)
            impressos << number(c[i]);
        for (int g = 0; g < 4; ++g)
            for (int k = 0; k < 2; ++k)
                if (esperado[g][k] != 0)
                    planejados << esperado[g][k];
        ASSERT_EQ(impressos.size(), planejados.size()) << c.join('|').toStdString() << ' ' << chave.toStdString();
        for (int i = 0; i < impressos.size(); ++i)
            EXPECT_NEAR(impressos[i], planejados[i], 0.0005) << c.join('|').toStdString();
        ++linhasLegenda;
    }
    EXPECT_GE(linhasLegenda, 3);
    const QStringList totalLegenda = grep(dump, " C \"Total\"$");
    ASSERT_EQ(totalLegenda.size(), 1);
    const QStringList t = sameLine(dump, totalLegenda[0]);
    EXPECT_EQ(number(t.value(t.size() - 2)), pecas);
    EXPECT_NEAR(number(t.value(t.size() - 1)), peso, 0.0005);

    // the header and the inspection text on the PDF
    const QString pdf = print(*f, "todos");
    EXPECT_TRUE(pdf.contains("Mapeamento Expedição Quartos"));
    EXPECT_TRUE(pdf.contains("R14"));
    EXPECT_TRUE(pdf.contains("(7501) ABATE BOVINOS"));
    EXPECT_TRUE(pdf.contains("Serviço de Inspeção Federal - 1234 - CAMPO GRANDE - MS"));
    EXPECT_TRUE(pdf.contains("Legenda"));
    EXPECT_TRUE(pdf.contains("Ponta de Agulha"));
    // the family header goes over with its first shipping date: no page
    // holds a family header alone
    for (const QString& l : grep(dump, " T 6.00,[0-9.]+ L \"(Traseiro|Dianteiro|Ponta de Agulha)\"$"))
        EXPECT_EQ(grep(dump, '^' + l.section(' ', 0, 0) + " T 6.00,[0-9.]+ L \"Data Expedição:\"$").size(), 1)
            << l.toStdString();
}

TEST_F(MapaExpedicao, ColunasOcupamACaixaDosFiltros)
{
    auto f = openForm();
    // all four boxes: every column its design fraction of the box, each
    // starting 0.0104 in left of the end of the one before, "Conforme Para"
    // ending 0.0104 in short of the box's edge
    const double fracoes[10] = { 0.0675550255, 0.0423792376, 0.0933830139, 0.0569633946, 0.1682073186, 0.096271194,
        0.0410568743, 0.1099342631, 0.0953628236, 0.2253868549 };
    auto r = headingRects(preview(*f, "colunas"));
    ASSERT_EQ(r.size(), 10);
    double x = kMargem;
    for (int i = 0; i < 9; ++i) {
        EXPECT_NEAR(r[i].first, x, 0.05) << i;
        EXPECT_NEAR(r[i].second, kW * fracoes[i], 0.05) << i;
        x += kW * fracoes[i] - 0.0104 * kPol;
    }
    EXPECT_NEAR(r[9].first + r[9].second, kMargem + kW - 0.0104 * kPol, 0.05);

    // only "Exibir Câmara" off: nine columns share its fraction, "Lote" at
    // -0.0104 in
    setFilter(*f, QStringLiteral("ckbExibirCamara"), false);
    r = headingRects(preview(*f));
    ASSERT_EQ(r.size(), 9);
    EXPECT_NEAR(r[0].first, kMargem - 0.0104 * kPol, 0.05);
    EXPECT_NEAR(r[0].second, kW * (fracoes[1] + fracoes[0] / 9), 0.05);
    EXPECT_NEAR(r[8].first + r[8].second, kMargem + kW - 0.0104 * kPol, 0.05);

    // all four off: six columns, "Habilitação" to the edge, no memo
    for (const char* opcao : { "ckbComformePara", "ckbHorarioExpedicao", "ckbPesoExpedicao" })
        setFilter(*f, QString::fromLatin1(opcao), false);
    const QStringList dump = preview(*f, "seis-colunas");
    r = headingRects(dump);
    ASSERT_EQ(r.size(), 6);
    const double parte = (fracoes[0] + fracoes[9] + fracoes[7] + fracoes[5]) / 6;
    EXPECT_NEAR(parte, 0.4991473375 / 6, 1e-9);
    EXPECT_NEAR(r[1].second, kW * (fracoes[2] + parte), 0.05);
    EXPECT_NEAR(r[5].first + r[5].second, kMargem + kW - 0.0104 * kPol, 0.05);
    EXPECT_EQ(grep(dump, "\"(Conforme Para|Câmara|Peso \\(kg\\)|Expedição)\"$").size(), 0);
}

TEST_F(MapaExpedicao, SemPesoNemQuebraPorPedido)
{
    auto f = openForm();
    setFilter(*f, QStringLiteral("ckbPesoExpedicao"), false);
    const QStringList dump = preview(*f, "sem-peso");
    // no weight in the rows, the totals or the legend, no "kg"
    EXPECT_EQ(grep(dump, " T .*\"-?[0-9.]+,[0-9]{3}\"$").size(), 0);
    EXPECT_EQ(grep(dump, "\"kg\"$").size(), 0);
    EXPECT_EQ(grep(dump, "\"Pesos \\(kg\\)\"$").size(), 0);
    // the legend's "Peças" cells take their group's width
    const double grupo = (0.5 + 0.6563) * kPol;
    const QStringList pecas = grep(dump, " C \"Peças\"$");
    ASSERT_EQ(pecas.size(), 4);
    const QString y = ',' + pecas[0].section(',', 1).section(' ', 0, 0);
    int celulas = 0;
    for (const QString& l : dump)
        if (l.startsWith(pecas[0].section(' ', 0, 0) + " R ")
            && l.contains(QString::number(y.mid(1).toDouble() - 0.5, 'f', 2) + ' ')) {
            EXPECT_NEAR(l.section(' ', 3).section(',', 0, 0).toDouble(), grupo, 0.05) << l.toStdString();
            ++celulas;
        }
    EXPECT_EQ(celulas, 4);
    const QString semPeso = print(*f, "sem-peso");
    EXPECT_FALSE(semPeso.contains("kg"));

    // no order line and no invoice total; the headings under each shipping
    // date and family, and again on each page they run over
    setFilter(*f, QStringLiteral("ckbPesoExpedicao"), true);
    setFilter(*f, QStringLiteral("ckbQuebrarPorPedido"), false);
    EXPECT_FALSE(f->findChild<QWidget*>(QStringLiteral("edtPedido"))->isEnabled());
    const QStringList semQuebra = preview(*f, "sem-quebra");
    EXPECT_EQ(grep(semQuebra, " T 6.00,[0-9.]+ L \"Pedido:\"$").size(), 0);
    EXPECT_EQ(grep(semQuebra, "\"Total NF\"$").size(), 0);
    EXPECT_EQ(grep(semQuebra, "\"NF:\"$").size(), 0);
    const QStringList titulos = grep(semQuebra, " C \"Sequêncial\"$");
    EXPECT_GE(titulos.size(), grep(semQuebra, "\"Total Data\"$").size());
    QSet<QString> paginas, comTitulos;
    for (const QString& l : semQuebra)
        paginas.insert(l.section(' ', 0, 0));
    for (const QString& l : titulos)
        comTitulos.insert(l.section(' ', 0, 0));
    EXPECT_EQ(comTitulos, paginas);
}

TEST_F(MapaExpedicao, OrdemPorHorarioERecebidos)
{
    auto f = openForm();
    const auto posicao = [](const QStringList& dump, const QString& hora) {
        for (int i = 0; i < dump.size(); ++i)
            if (dump[i].endsWith(" C \"" + hora + '"'))
                return i;
        return -1;
    };
    // by slaughter sequence: 7010011 (loaded the next day at 00:10) first
    QStringList dump = preview(*f);
    ASSERT_GE(posicao(dump, "00:10:00"), 0);
    ASSERT_GE(posicao(dump, "23:50:00"), 0);
    EXPECT_LT(posicao(dump, "00:10:00"), posicao(dump, "23:50:00"));
    // by loading time: 23:50 of the month's last day before 00:10 of the next
    setFilter(*f, QStringLiteral("RdGOrdenacao"), QStringLiteral("Horário Expedição"));
    dump = preview(*f, "por-horario");
    EXPECT_LT(posicao(dump, "23:50:00"), posicao(dump, "00:10:00"));

    // the received quarters: their reception's inspection number in the
    // rows and in the traceability code, their habilitation the reception's
    setFilter(*f, QStringLiteral("EdtSIF"), "9876");
    dump = preview(*f, "recebidos");
    EXPECT_GT(grep(dump, " C \"9876\"$").size(), 0);
    EXPECT_EQ(grep(dump, " C \"1234\"$").size(), 0);
    EXPECT_GT(
        grep(dump, QStringLiteral(" L \"9876-%1-ØØ-Ø-Ø\"$").arg(kDia0.addDays(-1).toString("dd/MM/yyyy"))).size(), 0);
    EXPECT_EQ(grep(dump, " C \"(MI|CHN)\"$").size(), 0);
}

// Each message from the filter inputs that lead to it: the lookups on
// leaving a code, then the request's own checks.
TEST_F(MapaExpedicao, MensagensDosFiltros)
{
    struct Caso {
        const char* nome;
        QList<QPair<QString, QVariant>> filtros; // set in turn, by name
        bool visualiza; // the message comes from the request
        const char* mensagem;
        ui::MessageKind tipo;
    };
    const Caso casos[] = {
        { "familia inexistente", { { "edtFamilia", 99 } }, false, "Família de Rendimento não encontrada no Sistema!",
            ui::MessageKind::Warning },
        { "habilitacao inexistente", { { "edtHabilitacao", 99999 } }, false, "Habilitação não encontrada!",
            ui::MessageKind::Error },
        { "pedido inexistente", { { "edtPedido", 99999 } }, false, "Pedido não encontrado!", ui::MessageKind::Error },
        { "datas de abate invertidas",
            { { "cxDateEditDataAbate", kDia0.addDays(1) }, { "cxDateEditDataAbateFinal", kDia0 } }, true,
            "Data de Abate Final maior do que a Data Abate Inicial !", ui::MessageKind::Warning },
        { "carregamento invertido",
            { { "cxDtCarregamentoInicial", QDateTime(testkit::kPlantDaysBase, QTime(0, 0)) },
                { "cxDtCarregamentoFinal", QDateTime(kDia0, QTime(0, 0)) } },
            true, "Não foi encontrado dados para a impressão do relatório!", ui::MessageKind::Information },
        // a family that stands for no quarter lists nothing (not every quarter)
        { "familia de referencia 0", { { "edtFamilia", 74 } }, true,
            "Não foi encontrado dados para a impressão do relatório!", ui::MessageKind::Information },
        { "SIF sem quartos", { { "EdtSIF", "1" } }, true, "Não foi encontrado dados para a impressão do relatório!",
            ui::MessageKind::Information },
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
    // the lookups put their code back to 0 and their label to "all"
    auto f = openForm();
    for (const auto& [codigo, inexistente] :
        { std::pair { "edtFamilia", 99 }, std::pair { "edtHabilitacao", 99999 } }) {
        setFilter(*f, QString::fromLatin1(codigo), inexistente);
        EXPECT_EQ(f->findChild<ui::TNumEdit*>(QString::fromLatin1(codigo))->Value(), 0) << codigo;
    }
    EXPECT_EQ(f->findChild<QLabel*>(QStringLiteral("lblFamilia"))->text(), "<Todas>");
    EXPECT_EQ(f->findChild<QLabel*>(QStringLiteral("lblHabilitacao"))->text(), "<Todas>");
}

// A family's reference is read at each request: a family changed after it
// was chosen lists what it stands for now.
TEST_F(MapaExpedicao, ReferenciaDaFamiliaLidaACadaPedido)
{
    auto f = openForm();
    setFilter(*f, QStringLiteral("edtFamilia"), 71);
    EXPECT_EQ(f->findChild<QLabel*>(QStringLiteral("lblFamilia"))->text(), "TRASEIRO");
    QStringList dump = preview(*f);
    EXPECT_GT(grep(dump, " L \"Traseiro\"$").size(), 0);
    EXPECT_EQ(grep(dump, " L \"(Dianteiro|Ponta de Agulha)\"$").size(), 0);
    EXPECT_GT(grep(dump, " L \"71 - TRASEIRO\"$").size(), 0);
    db.admin("UPDATE vanto_pcp.familia SET referencia_pistagem = 0 WHERE codigo_familia = 71");
    const int antes = previews;
    button(*f, QStringLiteral("&Visualiza"))->click();
    EXPECT_EQ(previews, antes);
    EXPECT_EQ(messages.last(), "Não foi encontrado dados para a impressão do relatório!");
}

// "SIF Origem" takes digits only; "0" is every origin, and an empty text
// matches no row (the request never widens to every origin by itself).
TEST_F(MapaExpedicao, SifOrigemSoDigitos)
{
    auto f = openForm();
    auto* sif = f->findChild<QLineEdit*>(QStringLiteral("EdtSIF"));
    auto* rotulo = f->findChild<QLabel*>(QStringLiteral("lblSifFiltrado"));
    sif->clear();
    QTest::keyClicks(sif, "12a'; --3");
    EXPECT_EQ(sif->text(), "123");
    setFilter(*f, QStringLiteral("EdtSIF"), "1234");
    EXPECT_EQ(rotulo->text(), "");
    const QStringList proprios = preview(*f);
    EXPECT_EQ(grep(proprios, " C \"9876\"$").size(), 0);
    setFilter(*f, QStringLiteral("EdtSIF"), "0");
    EXPECT_EQ(rotulo->text(), "<Todos>");
    const QStringList todos = preview(*f);
    EXPECT_GT(grep(todos, " C \"1234\"$").size(), 0);
    EXPECT_GT(grep(todos, " C \"9876\"$").size(), 0);
    setFilter(*f, QStringLiteral("EdtSIF"), "");
    EXPECT_EQ(rotulo->text(), "");
    const int antes = previews;
    button(*f, QStringLiteral("&Visualiza"))->click();
    EXPECT_EQ(previews, antes);
    ASSERT_FALSE(messages.isEmpty());
    EXPECT_EQ(messages.last(), "Não foi encontrado dados para a impressão do relatório!");
}

// Without the final shipped weight the rows weigh the box's own weight,
// whatever the chamber box; the chamber box does not empty "Conforme Para";
// a product of one invoice from two chambers has one total.
TEST_F(MapaExpedicao, PesoDaCaixaConformeParaEProdutoEmDuasCamaras)
{
    auto f = openForm();
    const QDate dias[] = { kDia0.addDays(1), kDia0.addDays(2) };
    double caixas = 0;
    for (const QDate& dia : dias)
        caixas += total(dia, "R14\\_PESO\\_CAIXA\\_REF\\_%");
    const auto geral = [](const QStringList& dump) {
        const QStringList g = grep(dump, " L \"Total Geral\"$");
        return g.isEmpty() ? -1.0 : number(sameLine(dump, g[0]).value(3));
    };
    const QStringList comCamara = preview(*f, "peso-caixa");
    EXPECT_NEAR(geral(comCamara), caixas, 0.0005);
    setFilter(*f, QStringLiteral("ckbExibirCamara"), false);
    const QStringList semCamara = preview(*f);
    EXPECT_NEAR(geral(semCamara), caixas, 0.0005);
    // band-A quarters keep their "Conforme Para" (company 1 counts by half)
    const auto conforme = [](const QStringList& dump) {
        int n = 0;
        for (const QString& l : grep(dump, " C \"(UE|CHN|MI)(, [A-Z]+)*\"$"))
            n += l.section(' ', 2, 2).section(',', 0, 0).toDouble() > 150 ? 1 : 0;
        return n;
    };
    EXPECT_EQ(conforme(semCamara), conforme(comCamara));
    EXPECT_GT(conforme(comCamara), 0);

    // record 7010013's quarters: one order, halves in chambers 2 and 3; each
    // product of each invoice is headed and totalled once
    QString nf;
    QSet<QString> vistos;
    for (const QString& l : comCamara) {
        if (l.endsWith(" L \"NF:\"")) {
            nf = sameLine(comCamara, l).value(3);
            vistos.clear();
        }
        if (l.endsWith(" L \"Produto:\"")) {
            const QString produto = sameLine(comCamara, l).value(1);
            EXPECT_FALSE(vistos.contains(produto)) << nf.toStdString() << ' ' << produto.toStdString();
            vistos.insert(produto);
        }
    }
    QStringList camaras;
    for (const QString& l : grep(comCamara, " C \"105000000010013\"$"))
        camaras << sameLine(comCamara, l).value(0);
    camaras.removeDuplicates();
    EXPECT_EQ(camaras.size(), 2) << camaras.join('|').toStdString();
}

} // namespace
