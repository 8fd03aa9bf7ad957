// The offal maps on the plant days' own line 7630: the second day's boxes
// (a returned one among them) and condemnations (two equal movements, one
// without weight), the third day's condemnation without offal, driven as
// their user does and compared with the plan.
#include "testkit/reports/PlantReportTest.h"

#include "framework/search/TF_PesquisaGlobal7.h"
#include "platform/db/ClientDataSet.h"
#include "reports/postslaughter/offal_map/TF_RMapeamentoMiudos.h"
#include "reports/postslaughter/offal_map/TF_RMapeamentoMiudosV2.h"
#include "reports/postslaughter/offal_map/TF_RMapeamentoMiudosV3.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

using namespace pistagem;
using namespace pistagem::reports;
using namespace framekit;

namespace offal_map_test {

using testkit::kDia0;
using testkit::kDia1;
using testkit::kDia2;

constexpr int kLinhaMiudos = 7630;

double numero(QString texto)
{
    return texto.remove('.').replace(',', '.').toDouble();
}

QStringList celulas(const QString& linha)
{
    return linha.section(QStringLiteral(": "), 1).split(QStringLiteral(" | "));
}

// What a map printed: the main "Total" (boxes, kilograms), the condemned
// pieces per "code reason" and the condemnation list's "Total".
struct Impresso {
    QStringList linhas;
    double caixas = -1, peso = -1, condenadas = -1;
    QMap<QString, double> condenacoes;
    QStringList condenacaoLinhas;
};

Impresso leitura(const QStringList& linhas)
{
    Impresso out;
    out.linhas = linhas;
    for (const QString& l : linhas) {
        const QStringList c = celulas(l);
        if (c.first() == QLatin1String("Total") && c.size() == 4 && c.last() == QLatin1String("kg")) {
            out.caixas = numero(c[1]);
            out.peso = numero(c[2]);
        } else if (c.first() == QLatin1String("Total") && c.size() == 2) {
            out.condenadas = numero(c[1]);
        } else if (c.size() == 4 && c.last().endsWith(QLatin1String(" K2")) && c.first().startsWith("763")) {
            out.condenacoes[c[0] + ' ' + c[3]] += numero(c[2]);
            out.condenacaoLinhas << l;
        }
    }
    return out;
}

// Two maps print the same boxes, kilograms and condemnations.
void mesmosNumeros(const Impresso& a, const Impresso& b)
{
    EXPECT_EQ(a.caixas, b.caixas);
    EXPECT_EQ(a.peso, b.peso);
    EXPECT_EQ(a.condenacoes, b.condenacoes);
    EXPECT_EQ(a.condenadas, b.condenadas);
}

class MapaMiudos : public PlantReportTest {
protected:
    template <class F> std::unique_ptr<F> abre(const QDate& dia) { return openReport<F>(dia, kLinhaMiudos); }
    Impresso mapa(ReportForm& f, const QString& nome = {})
    {
        previewDump(f, nome);
        EXPECT_GT(previews, 0) << messages.join('\n').toStdString();
        return leitura(linhasImpressas(f.lastDocument()));
    }
    double plano(const QDate& dia, const QString& item) { return plannedTotal(dia, kLinhaMiudos, item); }
    // The plan's condemnations of a day, keyed as Impresso's.
    QMap<QString, double> condenacoesPlanejadas(const QDate& dia)
    {
        static const QMap<QString, QString> motivos { { "7630", "ABSCESSO K2" }, { "7631", "CONTAMINAÇÃO K2" } };
        QMap<QString, double> out;
        const auto itens = plannedItems(dia, kLinhaMiudos, QStringLiteral("^R15M_COND_[0-9]+_[0-9]+$"));
        for (auto it = itens.constBegin(); it != itens.constEnd(); ++it) {
            const QStringList p = it.key().split('_');
            out.insert(p[2] + ' ' + motivos.value(p[3]), it.value());
        }
        return out;
    }
};

// The newest map on the second day: "Total" and "Resumo de Condenação"
// hold the plan (the returned box left out, both equal condemnations
// counted, the tongue's once although its order has two items of it); the
// code ends in "-ØØØØ", the label registration is padded; values bound.
TEST_F(MapaMiudos, V3TotalECondenacoesConferemComOPlano)
{
    auto f = abre<TF_RMapeamentoMiudosV3>(kDia1);
    takeTrace();
    const Impresso m = mapa(*f, QStringLiteral("r15-miudos-v3"));
    const QStringList trace = takeTrace();
    EXPECT_EQ(m.caixas, plano(kDia1, "R15M_CAIXAS")) << m.linhas.join('\n').toStdString();
    EXPECT_NEAR(m.peso, plano(kDia1, "R15M_PESO"), 0.005);
    EXPECT_EQ(m.condenacoes, condenacoesPlanejadas(kDia1)) << m.linhas.join('\n').toStdString();
    EXPECT_EQ(m.condenadas, plano(kDia1, "R15M_COND_TOTAL"));
    // the pieces of the detail rows are the plan's too
    double pecas = 0;
    for (const QString& l : linhasCom(m.linhas, { "BOVINA K2" }) + linhasCom(m.linhas, { "RABO BOVINO K2" }))
        if (celulas(l).size() > 5)
            pecas += numero(celulas(l)[3]);
    EXPECT_EQ(pecas, plano(kDia1, "R15M_PECAS"));
    const QString codigo
        = QStringLiteral("7630") + kDia1.toString(QStringLiteral("ddMMyyyy")) + QStringLiteral("-ØØØØ");
    EXPECT_EQ(linhasCom(m.linhas, { codigo }).size(), 3) << m.linhas.join('\n').toStdString();
    EXPECT_EQ(linhasCom(m.linhas, { "76300 | LÍNGUA BOVINA K2", "00001234", "| ME" }).size(), 1);
    EXPECT_EQ(linhasCom(m.linhas, { "76310 | RABO BOVINO K2", "00056789", "| -", "| MI" }).size(), 1);
    EXPECT_EQ(linhasCom(m.linhas, { "Serviço de Inspeção Federal - 7630 - TRÊS LAGOAS - MS" }).size(), 1);
    EXPECT_EQ(linhasCom(m.linhas, { "Legenda" }).size(), 1);
    EXPECT_EQ(linhasCom(m.linhas, { "UE - UNIÃO EUROPEIA" }).size(), 1);
    EXPECT_EQ(trace.filter(kDia1.toString(Qt::ISODate)).size(), 0);
    EXPECT_EQ(trace.filter(QStringLiteral("= 7630")).size(), 0);

    const QString pdf = printPdf(*f, QStringLiteral("r15-miudos-v3"));
    for (const char* t : { "Mapeamento de Miúdos", "Produção de Miudos", "DIPOA/SIF", "Resumo de Condenação", "Legenda",
             "-ØØØØ", "R15", "Volume(cx)", "Peso(Kg)" })
        EXPECT_TRUE(pdf.contains(QString::fromUtf8(t))) << t;
}

// A day without offal prints an empty map, and its condemnation list is
// empty too, though the line condemned offal that day (the list is read for
// the line and day of the map's rows); so does a day without either.
TEST_F(MapaMiudos, DiaSemMiudosSemCondenacoes)
{
    EXPECT_EQ(plano(kDia2, "R15M_CAIXAS"), 0);
    EXPECT_GT(plano(kDia2, "R15M_COND_TOTAL"), 0);
    ASSERT_FALSE(condenacoesPlanejadas(kDia2).isEmpty());
    std::unique_ptr<ReportForm> mapas[] = { abre<TF_RMapeamentoMiudosV3>(kDia2), abre<TF_RMapeamentoMiudosV2>(kDia2),
        abre<TF_RMapeamentoMiudos>(kDia2) };
    for (auto& f : mapas) {
        SCOPED_TRACE(f->objectName().toStdString());
        for (const QDate& dia : { kDia2, kDia0 }) {
            setFilter(*f, QStringLiteral("cxDateEditDataAbate"), dia);
            messages.clear();
            const Impresso m = mapa(*f, dia == kDia2 ? QStringLiteral("r15-miudos-sem-producao") : QString());
            EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
            EXPECT_LE(m.caixas, 0) << m.linhas.join('\n').toStdString();
            EXPECT_TRUE(m.condenacoes.isEmpty()) << m.linhas.join('\n').toStdString();
            EXPECT_EQ(linhasCom(m.linhas, { "Resumo de Condenação" }).size(), 0);
            EXPECT_EQ(linhasCom(m.linhas, { "K2" }).size(), 0);
        }
    }
}

// The destinations chosen: "MI" rows only with "MI" among them; with "UE"
// the export boxes and the condemnations of orders with an item for UE.
TEST_F(MapaMiudos, DestinosEscolhidosFiltramMapaECondenacoes)
{
    auto f = abre<TF_RMapeamentoMiudosV3>(kDia1);
    struct Caso {
        QStringList destinos;
        const char* plano; // R15M_<plano>CAIXAS, ...PESO
        const char* condenadas;
        bool mi;
    };
    const Caso casos[] = {
        { { "UE" }, "R15M_UE_", "R15M_COND_UE_TOTAL", false },
        { { "  MI  ", "" }, "R15M_MI_", "R15M_COND_TOTAL", true },
        { { "UE", "MI" }, "R15M_", "R15M_COND_TOTAL", true },
        { {}, "R15M_", "R15M_COND_TOTAL", true },
    };
    for (const Caso& c : casos) {
        setFilter(*f, QStringLiteral("edtDestinos"), c.destinos);
        const Impresso m = mapa(*f);
        const QString nome = c.destinos.join(',');
        EXPECT_EQ(m.caixas, plano(kDia1, QString::fromLatin1(c.plano) + "CAIXAS")) << nome.toStdString();
        EXPECT_NEAR(m.peso, plano(kDia1, QString::fromLatin1(c.plano) + "PESO"), 0.005) << nome.toStdString();
        EXPECT_EQ(m.condenadas, plano(kDia1, QString::fromLatin1(c.condenadas))) << nome.toStdString();
        EXPECT_EQ(linhasCom(m.linhas, { "BOVIN", "| MI" }).isEmpty(), !c.mi) << nome.toStdString();
    }
}

// The newest map's search: one destination at a time, those already in
// the memo (typed ones too) not offered again.
TEST_F(MapaMiudos, PesquisaDeDestinoUmPorVez)
{
    auto f = abre<TF_RMapeamentoMiudosV3>(kDia1);
    QStringList oferecidos;
    const auto escolhe = [&](QDialog& d) {
        auto& p = static_cast<framework::TF_PesquisaGlobal7&>(d);
        oferecidos.clear();
        for (int r = 0; r < p.cdsMain->RecordCount(); ++r)
            oferecidos << p.cdsMain->valueAt(r, 0).toString();
        const int i = oferecidos.indexOf(QStringLiteral("EUA"));
        if (i < 0) {
            d.reject();
            return;
        }
        p.cdsMain->SetRecNo(i + 1);
        p.B_OK->click();
    };
    setFilter(*f, QStringLiteral("edtDestinos"), QStringList { "UE" });
    drive({ escolhe, escolhe });
    auto* botao = f->findChild<QToolButton*>(QStringLiteral("b_pesquisaDestino"));
    botao->click();
    EXPECT_TRUE(oferecidos.contains(QStringLiteral("EUA")));
    EXPECT_FALSE(oferecidos.contains(QStringLiteral("UE")));
    auto* memo = f->findChild<QPlainTextEdit*>(QStringLiteral("edtDestinos"));
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("UE\nEUA"));
    botao->click();
    EXPECT_FALSE(oferecidos.contains(QStringLiteral("EUA")));
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("UE\nEUA"));
}

// The older versions, mended, agree with the newest on every number; each
// differs from it by its row: the first prints "Classificação" and
// weights to the gram under a "<Todas>" memo, the second no "DIPOA/SIF",
// a condemnation line per movement, no legend, no code for the domestic
// market.
TEST_F(MapaMiudos, VersoesAntigasConferemComOPlanoESuasDiferencas)
{
    auto v3 = abre<TF_RMapeamentoMiudosV3>(kDia1);
    const Impresso novo = mapa(*v3);

    auto v1 = abre<TF_RMapeamentoMiudos>(kDia1);
    EXPECT_EQ(v1->findChild<QLabel*>(QStringLiteral("lblDestinos"))->text(), QStringLiteral("<Todas>"));
    const Impresso primeira = mapa(*v1, QStringLiteral("r15-miudos-v1"));
    mesmosNumeros(primeira, novo);
    EXPECT_EQ(linhasCom(primeira.linhas, { "Classificação" }).size(), 1);
    EXPECT_EQ(linhasCom(primeira.linhas, { "DIPOA/SIF" }).size(), 0);
    EXPECT_EQ(linhasCom(primeira.linhas, { "| 64,750 | kg" }).size(), 1) << primeira.linhas.join('\n').toStdString();
    EXPECT_EQ(linhasCom(primeira.linhas, { "UNIÃO EUROPEIA", "| UE |" }).size(), 1);
    EXPECT_EQ(linhasCom(primeira.linhas, { "Legenda" }).size(), 1);
    EXPECT_FALSE(lastPreview.contains(QStringLiteral("-ØØ-Ø-Ø\" clip"))) << "the code is cut";
    // the weight right-aligned, the text of the next column apart from it
    expectApart(v1->lastDocument(),
        { { "^Peso\\(Kg\\)$", "^Conservação$" }, { "^Classificação$", "^Destino$" },
            { "^[\\d.]+,\\d{3}$", "^RESFRIADO K2$" } });
    EXPECT_FALSE(lastPreview.contains(QStringLiteral("\"Classificação\" clip")));
    setFilter(*v1, QStringLiteral("edtDestinos"), QStringList { "MI" });
    EXPECT_EQ(v1->findChild<QLabel*>(QStringLiteral("lblDestinos"))->text(), QString());
    const Impresso soMi = mapa(*v1);
    EXPECT_EQ(soMi.caixas, plano(kDia1, "R15M_MI_CAIXAS"));

    auto v2 = abre<TF_RMapeamentoMiudosV2>(kDia1);
    EXPECT_EQ(v2->findChild<QPlainTextEdit*>(QStringLiteral("edtDestinos")), nullptr);
    const Impresso segunda = mapa(*v2, QStringLiteral("r15-miudos-v2"));
    mesmosNumeros(segunda, novo);
    EXPECT_EQ(linhasCom(segunda.condenacaoLinhas, { "ABSCESSO K2" }).size(), 2);
    EXPECT_EQ(linhasCom(segunda.linhas, { "DIPOA/SIF" }).size(), 0);
    EXPECT_EQ(linhasCom(segunda.linhas, { "Legenda" }).size(), 0);
    EXPECT_EQ(linhasCom(segunda.linhas, { "-ØØ-Ø-Ø", "| MI" }).size(), 0);
    EXPECT_EQ(linhasCom(segunda.linhas, { "-ØØ-Ø-Ø", "UNIÃO EUROPEIA" }).size(), 1);
    EXPECT_EQ(linhasCom(segunda.linhas, { "Emissão:" }).size(), 1);
    EXPECT_FALSE(lastPreview.contains(QStringLiteral("-ØØ-Ø-Ø\" clip"))) << "the code is cut";
}

// Every version's footer gives the engine's page description, the page's
// number of the report's pages ("Página 1 de 1").
TEST_F(MapaMiudos, RodapeComPaginaDeTotal)
{
    auto v3 = abre<TF_RMapeamentoMiudosV3>(kDia1);
    auto v1 = abre<TF_RMapeamentoMiudos>(kDia1);
    auto v2 = abre<TF_RMapeamentoMiudosV2>(kDia1);
    for (ReportForm* f : std::initializer_list<ReportForm*> { v3.get(), v1.get(), v2.get() }) {
        const Impresso impresso = mapa(*f);
        EXPECT_EQ(paginasSemContagem(f->lastDocument(), QStringLiteral("Página")), QStringList {})
            << f->metaObject()->className() << "\n"
            << impresso.linhas.filter(QStringLiteral("Usuário:")).join('\n').toStdString();
    }
}

} // namespace offal_map_test
