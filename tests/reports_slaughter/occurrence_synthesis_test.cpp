// The slaughter occurrence synthesis (R17) on the plant days: each lot's
// animals, sexes and released animals are the plan's, every lot of the
// line's company prints, a lot without disqualified animals prints "-",
// each destination's total stands once, and the exportable half carcasses
// are two per animal.
#include "testkit/reports/PlantReportTest.h"

#include "reports/slaughter/occurrence_synthesis/TF_RSinteseOcorrenciaAbate.h"
#include "reports/slaughter/occurrence_synthesis/TF_RSinteseOcorrenciaAbate2.h"
#include "reports/slaughter/occurrence_synthesis/TF_RSinteseOcorrenciaAbate3.h"
#include "reports/slaughter/occurrence_synthesis/TF_RSinteseOcorrenciaAbateV6.h"

#include <QSet>

using namespace pistagem;
using namespace pistagem::reports;
using namespace framekit;

namespace {

using testkit::kDia1;
constexpr int kLinhaSinteseOcorrencia = 7940;
constexpr int kSegundaLinha = 7941;
// the per-chamber count's chambers (their codes)
constexpr int kCamaraDuasPosicoes = 7670;
constexpr int kCamaraUmaPosicao = 7671;

class SinteseOcorrencia : public PlantReportTest {
protected:
    std::unique_ptr<TF_RSinteseOcorrenciaAbateV6> abre(int linha, const QDate& dia)
    {
        auto f = openReport<TF_RSinteseOcorrenciaAbateV6>(dia, linha);
        setFilter(*f, QStringLiteral("cxDateEditDataAbate"), dia);
        return f;
    }
    // A lot's line: lot, animals, males, females, destination, its first
    // disqualified animal (or "-") and, last, the animals released.
    static QStringList lote(const QStringList& linhas, int sequencia)
    {
        const QStringList l = grep(linhas, QStringLiteral("^p\\d+: %1 \\| \\d+ \\| ").arg(sequencia));
        return l.size() == 1 ? l.first().section(QStringLiteral(": "), 1).split(QStringLiteral(" | ")) : QStringList();
    }
    static int numero(const QString& texto) { return QString(texto).remove('.').toInt(); }
};

TEST_F(SinteseOcorrencia, LotesDoDiaDaEmpresaSaoOsDoPlano)
{
    auto f = abre(kLinhaSinteseOcorrencia, kDia1);
    const QStringList linhas = visualiza(*f);
    struct Caso {
        int sequencia, linha;
    };
    // the lot of the company's second line prints too: the line chosen
    // selects the company
    for (const Caso& c : { Caso { 7941, kLinhaSinteseOcorrencia }, Caso { 7942, kLinhaSinteseOcorrencia },
             Caso { 7943, kSegundaLinha } }) {
        SCOPED_TRACE(c.sequencia);
        const QStringList celulas = lote(linhas, c.sequencia);
        ASSERT_GE(celulas.size(), 6) << linhas.join('\n').toStdString();
        const QString s = QString::number(c.sequencia);
        EXPECT_EQ(numero(celulas[1]), total("R17_ANIMAIS_LOTE_" + s, kDia1, c.linha));
        EXPECT_EQ(numero(celulas[2]), total("R17_MACHOS_LOTE_" + s, kDia1, c.linha));
        EXPECT_EQ(numero(celulas[3]), total("R17_FEMEAS_LOTE_" + s, kDia1, c.linha));
        EXPECT_EQ(numero(celulas.last()), total("R17_LIBERADOS_LOTE_" + s, kDia1, c.linha));
    }
    // the clean lot: one "-" row and no count of its own
    EXPECT_EQ(lote(linhas, 7942).mid(5, 3), QStringList({ "-", "-", "-" }));
    // the lot's disqualified animals by sequence and sex; the one taken
    // off only by pH is released
    EXPECT_EQ(lote(linhas, 7941).at(5), "9304 F");
    EXPECT_EQ(grep(linhas, QStringLiteral("(: |\\| )9305 M \\|")).size(), 1);
    EXPECT_TRUE(grep(linhas, QStringLiteral("9306 M")).isEmpty());
    const int lotes = grep(linhas, QStringLiteral("^p\\d+: \\d+ \\| \\d+ \\| \\d+ \\| \\d+ \\| ")).size();
    const int limpos
        = grep(linhas, QStringLiteral("^p\\d+: \\d+ \\| \\d+ \\| \\d+ \\| \\d+ \\| .* \\| - \\| - \\| - \\|")).size();
    EXPECT_GE(limpos, 1);
    EXPECT_EQ(grep(linhas, QStringLiteral("Total Desclassificadas")).size(), lotes - limpos);

    // each destination's total once, its lots together
    for (const char* destino : { "UNIÃO EUROPEIA", "CHINA" })
        EXPECT_EQ(grep(linhas, QStringLiteral("Total - %1").arg(QString::fromUtf8(destino))).size(), 1) << destino;

    // the exportable half carcasses: two per animal of the day
    const QStringList geral = grep(linhas, QStringLiteral("^p\\d+: Total( \\| [0-9.]+){4}$"));
    ASSERT_EQ(geral.size(), 1);
    const int animais = numero(geral.first().split(QStringLiteral(" | ")).at(1));
    const QStringList abatidos = grep(linhas, QStringLiteral("Total Abatidos"));
    ASSERT_EQ(abatidos.size(), 1);
    EXPECT_EQ(numero(abatidos.first().split(QStringLiteral(" | ")).last()), 2 * animais);
    EXPECT_FALSE(grep(linhas, QStringLiteral("1/2 Carcaças Exportáveis e não Exportaveís da Sala de Abate")).isEmpty());
}

// Each sub-heading stands over its own column, aligned as its values: the
// sexes over their counts, "Seq.", "SISBOV" and "Motivo" over the list of
// disqualified animals' columns; so does "Procedência" over the names.
TEST_F(SinteseOcorrencia, CadaSubtituloSobreSuaColuna)
{
    auto f = abre(kLinhaSinteseOcorrencia, kDia1);
    visualiza(*f);
    const report::Document& doc = f->lastDocument();
    const QList<const report::PageItem*> cabecas = printedLine(doc, QStringLiteral("Liberados$"));
    // lot, animals, males, females, destination, sequence and sex, SISBOV, reasons, released
    const QList<const report::PageItem*> lote = printedLine(doc, QStringLiteral("^7941 \\| "));
    ASSERT_GE(lote.size(), 9);
    EXPECT_EQ(lote[5]->text, QStringLiteral("9304 F"));
    const struct {
        const char* cabeca;
        int coluna;
    } casos[] = { { "M", 2 }, { "F", 3 }, { "Seq.", 5 }, { "SISBOV", 6 }, { "Motivo", 7 } };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.cabeca);
        expectOver(textOf(cabecas, QString::fromUtf8(c.cabeca)), lote[c.coluna]);
    }
    SCOPED_TRACE("Procedência");
    expectOver(textOf(printedLine(doc, QStringLiteral("^Lote")), QStringLiteral("Procedência")), lote[4]);
}

// The first versions count pH as any reason (list, released, legend) and
// keep only the lots whose destination has a traceability class.
TEST_F(SinteseOcorrencia, PrimeiraVersaoContaPhComoQualquerMotivo)
{
    auto f = openReport<TF_RSinteseOcorrenciaAbate>(kDia1, kLinhaSinteseOcorrencia);
    setFilter(*f, QStringLiteral("cxDateEditDataAbate"), kDia1);
    const QStringList linhas = visualiza(*f);
    // 9306, disqualified only by pH, is listed and not released
    EXPECT_EQ(grep(linhas, QStringLiteral("(: |\\| )9306 M \\|")).size(), 1) << linhas.join('\n').toStdString();
    EXPECT_EQ(numero(lote(linhas, 7941).last()), total("R17_LIBERADOS_LOTE_7941", kDia1, kLinhaSinteseOcorrencia) - 1);
    EXPECT_FALSE(grep(linhas, QStringLiteral(": 30 \\| PH FORA DA FAIXA \\|")).isEmpty());
    // no lot of a destination without a class (MI)
    EXPECT_TRUE(grep(linhas, QStringLiteral("Total - MERCADO INTERNO")).isEmpty());
}

// "Quebrar por Procedência": each destination on a page of its own, closing
// with its counts; the summary holds the exportable half carcasses only.
TEST_F(SinteseOcorrencia, QuebraPorProcedenciaUmaPaginaCada)
{
    auto f = openReport<TF_RSinteseOcorrenciaAbate2>(kDia1, kLinhaSinteseOcorrencia);
    setFilter(*f, QStringLiteral("cxDateEditDataAbate"), kDia1);
    setFilter(*f, QStringLiteral("cbQuebraProcedencia"), true);
    const QStringList linhas = visualiza(*f);
    const QStringList totais = grep(linhas, QStringLiteral(": Total Animais \\| "));
    ASSERT_GE(totais.size(), 2) << linhas.join('\n').toStdString();
    QSet<QString> paginas;
    for (const QString& l : totais)
        paginas.insert(l.section(':', 0, 0));
    EXPECT_EQ(paginas.size(), totais.size());
    EXPECT_TRUE(grep(linhas, QStringLiteral("^p\\d+: Total( \\| [0-9.]+){4}$")).isEmpty());

    // not breaking: one closing for the whole day
    setFilter(*f, QStringLiteral("cbQuebraProcedencia"), false);
    EXPECT_EQ(grep(visualiza(*f), QStringLiteral(": Total Animais \\| ")).size(), 1);
}

// Per chamber: each chamber's lots and totals are the plan's; a record
// counts in the chamber of its own address (9555, half B in 7670, counts in
// 7671), a chamber of two addresses lists the carcass numbers of both, a
// lot without a traceability class (7673) is left out, and "Total Geral"
// sums the chambers.
TEST_F(SinteseOcorrencia, PorCamaraSomasSaoAsDoPlano)
{
    auto f = openReport<TF_RSinteseOcorrenciaAbate3>(kDia1, kLinhaSinteseOcorrencia);
    setFilter(*f, QStringLiteral("cxDateEditDataAbate"), kDia1);
    const char* const itens[] = { "MACHOS", "FEMEAS", "TOTAL", "DESC_CURRAL", "DESC_ABATE", "NR", "RASTREADOS" };
    // a chamber's lines from its header to its "Total"
    auto camara = [](const QStringList& linhas, int codigo) {
        QStringList out;
        bool dentro = false;
        for (const QString& l : linhas) {
            if (l.contains(QStringLiteral("Câmara: | ")))
                dentro = l.contains(QStringLiteral("Câmara: | %1 - ").arg(codigo));
            if (dentro)
                out << l.section(QStringLiteral(": "), 1);
            if (dentro && l.contains(QStringLiteral(": Total | ")))
                break;
        }
        return out;
    };
    auto numeros = [](const QString& linha) {
        QList<int> out;
        for (const QString& c : linha.split(QStringLiteral(" | ")).mid(1))
            out << numero(c);
        return out;
    };

    QStringList linhas = visualiza(*f);
    EXPECT_FALSE(grep(linhas, QStringLiteral("^p1: .*Desclassificação Durante o Abate")).isEmpty());
    EXPECT_FALSE(grep(linhas, QStringLiteral("N° Carcaça")).isEmpty());
    for (int codigo : { kCamaraDuasPosicoes, kCamaraUmaPosicao }) {
        SCOPED_TRACE(codigo);
        const QStringList c = camara(linhas, codigo);
        ASSERT_GE(c.size(), 3) << linhas.join('\n').toStdString();
        const QList<int> soma = numeros(c.last());
        ASSERT_EQ(soma.size(), 7) << c.last().toStdString();
        for (int i = 0; i < 7; ++i)
            EXPECT_EQ(soma[i],
                total(QStringLiteral("R17_CAMARA_%1_%2").arg(codigo).arg(QString::fromLatin1(itens[i])), kDia1,
                    kSegundaLinha))
                << itens[i];
    }
    // the lots' lines: lot, M, F, total, before, during, carcass numbers, not
    // traced, traced
    EXPECT_EQ(camara(linhas, kCamaraDuasPosicoes).mid(1, 2),
        QStringList({ "7671 | 3 | 1 | 4 | 1 | 2 | 9553, 9554 | 0 | 4", "7672 | 0 | 1 | 1 | 1 | 0 | 0 | 1" }));
    EXPECT_EQ(camara(linhas, kCamaraUmaPosicao).mid(1, 2),
        QStringList({ "7671 | 0 | 2 | 2 | 1 | 2 | 9555, 9556 | 0 | 2", "7672 | 1 | 0 | 1 | 0 | 0 | 0 | 1" }));
    EXPECT_TRUE(grep(linhas, QStringLiteral("^p\\d+: 7673 \\| ")).isEmpty());

    // "Total Geral": the sum of every chamber's "Total"
    QList<int> soma(7, 0);
    for (const QString& l : grep(linhas, QStringLiteral("^p\\d+: Total \\| "))) {
        const QList<int> n = numeros(l.section(QStringLiteral(": "), 1));
        ASSERT_EQ(n.size(), 7) << l.toStdString();
        for (int i = 0; i < 7; ++i)
            soma[i] += n[i];
    }
    const QStringList geral = grep(linhas, QStringLiteral("^p\\d+: Total Geral \\| "));
    ASSERT_EQ(geral.size(), 1);
    EXPECT_EQ(numeros(geral.first().section(QStringLiteral(": "), 1)), soma);

    // a lot for the domestic trade counts as not traced
    db.admin(QStringLiteral("UPDATE vanto_pec.destino_abate SET mercado_interno = 1 WHERE id_destino_abate = 4003"));
    linhas = visualiza(*f);
    EXPECT_EQ(camara(linhas, kCamaraUmaPosicao).mid(1, 2),
        QStringList({ "7671 | 0 | 2 | 2 | 1 | 2 | 9555, 9556 | 0 | 2", "7672 | 1 | 0 | 1 | 0 | 0 | 1 | 0" }));
    EXPECT_EQ(numeros(camara(linhas, kCamaraUmaPosicao).last()).mid(5), QList<int>({ 1, 2 }));
}

} // namespace
