// The pH drop and maturation map on the plant days' own line 7320 (seven
// habilitations on the second day, one on the last), driven as its user
// does, each opening's printed counts compared with the plan.
#include "testkit/reports/PlantReportTest.h"

#include "reports/postslaughter/ph_drop_map/TF_RMapeamentoRebaixamentoPHMaturacaoCamara.h"
#include "reports/slaughter/ph_disqualified/TF_RCarcacasDesclassificadasPHV6.h"
#include "testkit/PlantDays.h"

#include <QRegularExpression>
#include <iostream>

using namespace pistagem;
using namespace pistagem::reports;
using namespace framekit;

namespace {

using testkit::kDia0;
using testkit::kDia1;
using testkit::kDia2;

constexpr int kLinhaRebaixamento = 7320;

// A text of the page model: "p1 T 124.65,60.35 R \"2\"".
struct Texto {
    int page = 0;
    double x = 0, y = 0;
    QString text;
};

QList<Texto> textos(const QStringList& dump)
{
    static const QRegularExpression re(QStringLiteral("^p(\\d+) T ([\\d.]+),([\\d.]+) \\w \"(.*)\"( clip.*)?$"));
    QList<Texto> out;
    for (const QString& l : dump) {
        const auto m = re.match(l);
        if (m.hasMatch())
            out << Texto { m.captured(1).toInt(), m.captured(2).toDouble(), m.captured(3).toDouble(), m.captured(4) };
    }
    return out;
}

// The printed table: each opening's cells by column ("HABILITADOS", "PH",
// "MATURACAO", "MI" and the habilitation columns by their headings), in
// print order, and the summary's; the habilitation headings in order.
struct Mapa {
    QStringList habilitacoes;
    QList<QPair<QString, QMap<QString, QString>>> aberturas; // chamber number, cells
    QMap<QString, QString> total;
};

Mapa mapa(const QStringList& dump)
{
    // the fixed columns' text edges (body 6.35 mm in; each text 0.6 mm
    // inside its box: half the box's pen and the half millimetre it keeps
    // from the rule)
    const QList<QPair<double, QString>> fixas { { 6.95, QStringLiteral("CAMARA") },
        { 70.95, QStringLiteral("HABILITADOS") }, { 88.95, QStringLiteral("PH") },
        { 106.95, QStringLiteral("MATURACAO") } };
    const QList<Texto> t = textos(dump);
    // the column "MI" (the rightmost "MI" heading) and the habilitation
    // headings on its line, right of the disqualifications
    double yCabecalho = -1, xMI = -1;
    for (const Texto& x : t)
        if (x.page == 1 && x.text == QLatin1String("MI") && x.x > xMI) {
            yCabecalho = x.y;
            xMI = x.x;
        }
    QMap<double, QString> colunas;
    for (const auto& [x, nome] : fixas)
        colunas.insert(x, nome);
    Mapa out;
    for (const Texto& x : t)
        if (x.page == 1 && x.y == yCabecalho && x.x > 120) {
            colunas.insert(x.x, x.x == xMI ? QStringLiteral("MI") : QStringLiteral("HAB_") + x.text);
            if (x.x != xMI)
                out.habilitacoes << x.text;
        }
    QMap<std::pair<int, double>, QMap<QString, QString>> linhas;
    for (const Texto& x : t) {
        if (x.y <= yCabecalho)
            continue;
        for (auto it = colunas.constBegin(); it != colunas.constEnd(); ++it)
            if (qAbs(it.key() - x.x) < 0.01)
                linhas[{ x.page, x.y }].insert(it.value(), x.text);
    }
    for (auto it = linhas.constBegin(); it != linhas.constEnd(); ++it) {
        QMap<QString, QString> c = it.value();
        const QString camara = c.take(QStringLiteral("CAMARA"));
        if (camara.isEmpty())
            out.total = c;
        else
            out.aberturas << qMakePair(camara, c);
    }
    return out;
}

class MapaRebaixamentoPh : public PlantReportTest {
protected:
    std::unique_ptr<TF_RMapeamentoRebaixamentoPHMaturacaoCamara> openForm(const QDate& dia)
    {
        return openReport<TF_RMapeamentoRebaixamentoPHMaturacaoCamara>(dia, kLinhaRebaixamento);
    }
    // The plan of the day: 'R211_<chamber>_<opening>_<column>' -> value.
    QMap<QString, double> plano(const QDate& dia)
    {
        return plannedItems(dia, kLinhaRebaixamento, QStringLiteral("^R211_"));
    }
};

// Per opening, each printed count is the plan's; the habilitation columns
// count per chamber (a chamber opened twice prints its counts on both of
// its lines); the first six habilitations get a column and the seventh
// none; the summary adds up the lines.
TEST_F(MapaRebaixamentoPh, CadaAberturaConfereComOPlanoESomaNasColunas)
{
    auto f = openForm(kDia1);
    takeTrace();
    const QStringList dump = previewDump(*f, QStringLiteral("r211-dia1"));
    const QStringList trace = takeTrace();
    ASSERT_EQ(previews, 1) << messages.join('\n').toStdString();
    const Mapa m = mapa(dump);
    // by priority: MI, CHN, UE, H3A, H3B, H3C; H3D has no column
    EXPECT_EQ(m.habilitacoes, (QStringList { "MI", "CHN", "UE", "H3A", "H3B", "H3C" }));
    // every boxed text clear of its box's rules, "MI" beside the last
    // habilitation's overlapping box too
    expectClearOfRules(f->lastDocument(), { "^CÂMARA .*", "^\\d+$", "^(MI|CHN|UE|H3[A-C])$", "^Descrição$" });
    const QMap<QString, double> p = plano(kDia1);
    EXPECT_GT(p.value("R211_21_HAB_H3D"), 0);
    QMap<QString, int> ordem;
    ASSERT_EQ(m.aberturas.size(), 3);
    QMap<QString, double> soma;
    for (const auto& [camara, celulas] : m.aberturas) {
        const QString prefixo = QStringLiteral("R211_%1_%2_").arg(camara).arg(++ordem[camara]);
        for (auto it = celulas.constBegin(); it != celulas.constEnd(); ++it) {
            const bool coluna = it.key().startsWith(QLatin1String("HAB_"));
            const QString item = coluna ? QStringLiteral("R211_%1_").arg(camara) + it.key() : prefixo + it.key();
            EXPECT_EQ(it.value().toDouble(), p.value(item)) << item.toStdString();
            soma[it.key()] += it.value().toDouble();
        }
    }
    EXPECT_EQ(ordem.value("20"), 2);
    // the planted findings, per record whatever their band: "PH" with
    // "MAT-NC" counts in neither; "PH" on half A counts both halves
    EXPECT_EQ(p.value("R211_20_1_PH"), 0);
    EXPECT_EQ(p.value("R211_20_1_MATURACAO"), 0);
    EXPECT_EQ(p.value("R211_20_2_PH"), 2);
    EXPECT_EQ(p.value("R211_20_2_MATURACAO"), 2);
    for (auto it = m.total.constBegin(); it != m.total.constEnd(); ++it)
        EXPECT_EQ(it.value().toDouble(), soma.value(it.key())) << it.key().toStdString();
    EXPECT_EQ(m.total.size(), soma.size());
    // values bound, never pasted: neither the line nor the date in a
    // statement; three statements whatever the openings
    EXPECT_EQ(trace.filter(QStringLiteral("7320")).size(), 0);
    EXPECT_EQ(trace.filter(kDia1.toString(Qt::ISODate)).size(), 0);
    EXPECT_EQ(trace.filter(QStringLiteral("R211 Q_")).size(), 3) << trace.join('\n').toStdString();
}

// R211's "PH Fora da Faixa" per chamber (its openings added up) is the
// number of halves R11 lists in that chamber, on every plant day of the
// plant's two slaughter lines: both count both halves of a record with a
// pH finding (no record of theirs has a maturation finding). The table
// goes to the test's output.
TEST_F(MapaRebaixamentoPh, PhForaDaFaixaPorCamaraSaoAsMeiasDoR11)
{
    static const QRegularExpression r11(QStringLiteral("^p\\d+: (\\d{3}) \\| "));
    int comparadas = 0;
    std::cout << "line  day         chamber  R211  R11\n";
    for (int linha : { 7501, 7502 })
        for (const QDate& dia : { kDia0, kDia1, kDia2 }) {
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(linha).arg(dia.toString(Qt::ISODate)).toStdString());
            auto f = openReport<TF_RMapeamentoRebaixamentoPHMaturacaoCamara>(dia, linha);
            QMap<int, double> r211;
            for (const auto& [camara, celulas] : mapa(previewDump(*f)).aberturas)
                r211[camara.toInt()] += celulas.value(QStringLiteral("PH")).toDouble();
            auto g = openReport<TF_RCarcacasDesclassificadasPHV6>(dia, linha);
            QMap<int, double> meias;
            for (const QString& l : visualiza(*g)) {
                const auto m = r11.match(l);
                if (m.hasMatch())
                    meias[m.captured(1).toInt()] += 1;
            }
            for (auto it = r211.constBegin(); it != r211.constEnd(); ++it) {
                std::cout << linha << "  " << dia.toString(Qt::ISODate).toStdString() << "  " << it.key() << "  "
                          << it.value() << "  " << meias.value(it.key()) << "\n";
                EXPECT_EQ(it.value(), meias.value(it.key())) << "chamber " << it.key();
                ++comparadas;
            }
            for (auto it = meias.constBegin(); it != meias.constEnd(); ++it)
                EXPECT_TRUE(r211.contains(it.key())) << "chamber " << it.key();
        }
    EXPECT_GE(comparadas, 12);
}

// One habilitation: one column 15.01 mm wide and "MI" right after it; a
// second request on the same form lays the columns out anew; a day without
// openings prints its headings and nothing else, "Habilitados" whole.
TEST_F(MapaRebaixamentoPh, UmaHabilitacaoUmaColunaLargaEMiLogoDepois)
{
    auto f = openForm(kDia1);
    previewDump(*f);
    setFilter(*f, QStringLiteral("cxDateEditDataAbate"), kDia2);
    const QStringList dump = previewDump(*f, QStringLiteral("r211-dia2"));
    const Mapa m = mapa(dump);
    EXPECT_EQ(m.habilitacoes, QStringList { "UE" });
    ASSERT_EQ(m.aberturas.size(), 1);
    EXPECT_EQ(m.aberturas[0].second.value("HAB_UE").toDouble(), plano(kDia2).value("R211_21_HAB_UE"));
    // the column's boxes (heading, line, total) 15.01 mm wide at 124.35 mm,
    // "MI"'s from 124.35 + 15.01 - 0.508 mm
    const auto caixas = [&dump](double x, double largura) {
        static const QRegularExpression re(QStringLiteral("^p1 R ([\\d.]+),[\\d.]+ ([\\d.]+),"));
        int n = 0;
        for (const QString& l : dump) {
            const auto c = re.match(l);
            n += c.hasMatch() && qAbs(c.captured(1).toDouble() - x) <= 0.05
                && qAbs(c.captured(2).toDouble() - largura) <= 0.05;
        }
        return n;
    };
    EXPECT_EQ(caixas(124.35, 15.01), 4); // the block, the heading, the line, the total
    EXPECT_EQ(caixas(124.35 + 15.01 - 0.508, 12), 3);
    EXPECT_EQ(caixas(124.35, 10.85), 0);

    setFilter(*f, QStringLiteral("cxDateEditDataAbate"), kDia0);
    const QStringList semAberturas = previewDump(*f, QStringLiteral("r211-dia0"));
    const Mapa vazio = mapa(semAberturas);
    EXPECT_TRUE(vazio.habilitacoes.isEmpty());
    EXPECT_TRUE(vazio.aberturas.isEmpty());
    EXPECT_EQ(previews, 3);
    // no column: the block keeps a single column's room (15.01 mm), and its
    // caption prints whole over it
    for (const QString& l : semAberturas)
        EXPECT_FALSE(l.contains(QStringLiteral("\"Habilitados\" clip"))) << l.toStdString();
}

} // namespace
