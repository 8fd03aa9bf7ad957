// The chamber map's older versions with the half-carcass bands (V7, V6 and
// the slaughter-weight variant) on the plant days: their chamber totals and
// summary are the plan's, as the newest version's; a half B without an
// address of its own hangs in half A's chamber; the chosen chamber codes
// reach the summary as one statement whatever the codes; each lot's weight
// is its halves' planned weight, an unweighed record listed without one.
#include "testkit/reports/PlantReportTest.h"

#include "reports/postslaughter/chamber_map/TF_RMapeamentoCamaraResfriamentoPesoAbate.h"
#include "reports/postslaughter/chamber_map/TF_RMapeamentoCamaraResfriamentoV6.h"
#include "reports/postslaughter/chamber_map/TF_RMapeamentoCamaraResfriamentoV7.h"

#include <QPlainTextEdit>
#include <QRegularExpression>

using namespace pistagem;
using namespace pistagem::reports;

namespace {

using testkit::kDia1;

// The line and chambers planted for the older maps.
constexpr int kLinha = 7720;

class MapaCamarasBandas : public PlantReportTest {
protected:
    template <class F> std::unique_ptr<F> abre(int linha, const QDate& dia) { return openReport<F>(dia, linha); }
    int plano(const QDate& dia, int linha, const QString& item) { return int(plannedTotalLike(dia, linha, item)); }

    // Each chamber's printed total, in page order.
    static QStringList totaisDasCamaras(const QStringList& dump)
    {
        QStringList out;
        for (const QString& l : grep(dump, "T 151.35,[0-9.]+ L \""))
            out << l.section('"', 1, 1);
        return out;
    }
    // The summary's "Total" row: every line, the not conforming, the
    // conforming.
    static QStringList totalDoResumo(const QStringList& dump)
    {
        const QStringList rotulo = grep(dump, "T 6.35,[0-9.]+ L \"Total\"$");
        if (rotulo.size() != 1)
            return { QStringLiteral("rótulos: %1").arg(rotulo.size()) };
        const QString pagina = rotulo[0].section(' ', 0, 0) + ' ';
        const QString linha = ',' + rotulo[0].section(',', 1).section(' ', 0, 0) + " R ";
        QStringList valores;
        for (const QString& l : dump)
            if (l.startsWith(pagina) && l.contains(linha))
                valores << l.section('"', 1, 1);
        return valores;
    }
};

// A printed number ("1.234,5") as a value.
double pesoImpresso(QString s)
{
    s.remove('.');
    s.replace(',', '.');
    return s.toDouble();
}

TEST_F(MapaCamarasBandas, V7eV6DaEmpresa1NoSegundoDiaComoOPlano)
{
    const QDate dia = kDia1;
    QStringList esperados;
    for (int n = 1; n <= 3; ++n)
        esperados << QString::number(plano(dia, 7501, QStringLiteral("MEIAS\\_CARCACAS\\_CAMARA\\_%1").arg(n)));
    const int todas = plano(dia, 7501, "R08\\_%CONFORME\\_CAMARA\\_%");
    const int naoConformes = plano(dia, 7501, "R08\\_NAO\\_CONFORME%");
    const QStringList resumo { QString::number(todas), QString::number(naoConformes),
        QString::number(todas - naoConformes) };
    const auto confere = [&](ReportForm& f, const QString& nome) {
        previewDump(f, nome);
        const QStringList dump = withoutRepeatedHeaders(f.lastDocument()).dump();
        EXPECT_EQ(grep(dump, "\"Total de Meias Carcaças na Câmara:\"").size(), 3) << nome.toStdString();
        EXPECT_EQ(totaisDasCamaras(dump), esperados) << nome.toStdString();
        EXPECT_EQ(totalDoResumo(dump), resumo) << nome.toStdString();
        return dump;
    };
    {
        auto f = abre<TF_RMapeamentoCamaraResfriamentoV7>(7501, dia);
        const QStringList dump = confere(*f, QStringLiteral("r08v7-dia2"));
        // version 7: the closing time as the field prints it, two legends
        EXPECT_EQ(grep(dump, QStringLiteral("L \"%1 19:00:00\"$").arg(dia.toString("dd/MM/yyyy"))).size(), 3);
        const QString pdf = printPdf(*f, "r08v7-dia2");
        EXPECT_TRUE(pdf.contains("Mapeamento de Câmaras de Resfriamento"));
        EXPECT_TRUE(pdf.contains("Legenda Habilitações"));
        EXPECT_TRUE(pdf.contains("Legenda Anomalias"));
        EXPECT_FALSE(pdf.contains("Legenda Conforme Para"));
        EXPECT_TRUE(pdf.contains("classificação")); // "Motivo Des-" over "classificação"
    }
    {
        auto f = abre<TF_RMapeamentoCamaraResfriamentoV6>(7501, dia);
        confere(*f, QStringLiteral("r08v6-dia2"));
        const QString pdf = printPdf(*f, "r08v6-dia2");
        EXPECT_TRUE(pdf.contains("Legenda Conforme Para"));
    }
}

// A record of company 1 whose half B has no address of its own: its B line
// hangs in half A's chamber (V6's own rule left it out, and the chamber's
// count with it), so every chamber counts the halves the plan put there.
TEST_F(MapaCamarasBandas, V6MeiaBSemEnderecoProprioNaCamaraDaMeiaA)
{
    auto f = abre<TF_RMapeamentoCamaraResfriamentoV6>(kLinha, kDia1);
    const QStringList dump = previewDump(*f, QStringLiteral("r08v6-meia-b"));
    QStringList esperados;
    for (int codigo : { 3, 7, 79 })
        esperados << QString::number(plano(kDia1, kLinha, QStringLiteral("R08B\\_MEIAS\\_%1").arg(codigo)));
    EXPECT_EQ(totaisDasCamaras(dump), esperados);
    // the record's two halves, both in chamber 3
    const QStringList linhas = linhasImpressas(f->lastDocument());
    EXPECT_EQ(linhasCom(linhas, { "1057812" }).join('\n').count("1057812"), 2) << linhas.join('\n').toStdString();
}

// Chambers 3 and 7 chosen: the master and the summary hold those two; the
// summary's statement is the same text for any codes (they are bound).
TEST_F(MapaCamarasBandas, V6ComAsCamaras3e7)
{
    auto f = abre<TF_RMapeamentoCamaraResfriamentoV6>(kLinha, kDia1);
    const auto resumoEnviado = [this]() {
        QStringList r;
        for (const QString& s : takeTrace())
            if (s.contains("R08 Q_Resumo"))
                r << s;
        return r;
    };
    setFilter(*f, QStringLiteral("edtCamara"), QStringLiteral("3\n7"));
    takeTrace();
    const QStringList dump = previewDump(*f, QStringLiteral("r08v6-3-7"));
    const QStringList primeiro = resumoEnviado();
    ASSERT_EQ(primeiro.size(), 1);
    // a page each, and in the summary
    EXPECT_EQ(grep(dump, "T 26.35,[0-9.]+ L \"23 - H7 CÂMARA TRÊS\"$").size(), 1);
    EXPECT_EQ(grep(dump, "T 26.35,[0-9.]+ L \"27 - H7 CÂMARA SETE\"$").size(), 1);
    EXPECT_GT(grep(dump, "T 6.35,[0-9.]+ L \"23 - H7 CÂMARA TRÊS\"$").size(), 0);
    EXPECT_GT(grep(dump, "T 6.35,[0-9.]+ L \"27 - H7 CÂMARA SETE\"$").size(), 0);
    EXPECT_EQ(grep(dump, "H7 CÂMARA SEM ABERTURA").size(), 0);
    const int meias = plano(kDia1, kLinha, "R08B\\_MEIAS\\_3") + plano(kDia1, kLinha, "R08B\\_MEIAS\\_7");
    EXPECT_EQ(totalDoResumo(dump).value(0), QString::number(meias));

    setFilter(*f, QStringLiteral("edtCamara"), QStringLiteral("7"));
    const QStringList soSete = previewDump(*f);
    EXPECT_EQ(grep(soSete, "H7 CÂMARA TRÊS").size(), 0);
    EXPECT_EQ(totalDoResumo(soSete).value(0), QString::number(plano(kDia1, kLinha, "R08B\\_MEIAS\\_7")));
    const QStringList segundo = resumoEnviado();
    ASSERT_EQ(segundo.size(), 1);
    EXPECT_EQ(segundo[0], primeiro[0]);
    EXPECT_TRUE(primeiro[0].contains("ANY(")) << primeiro[0].toStdString();
    EXPECT_FALSE(primeiro[0].contains("3, 7") || primeiro[0].contains("3,7"));

    // none chosen: every chamber, the placeholder left a comment
    setFilter(*f, QStringLiteral("edtCamara"), QString());
    const QStringList todas = previewDump(*f);
    EXPECT_EQ(grep(todas, "T 26.35,[0-9.]+ L \"29 - H7 CÂMARA SEM ABERTURA\"$").size(), 1);
    EXPECT_GT(grep(todas, "T 6.35,[0-9.]+ L \"29 - H7 CÂMARA SEM ABERTURA\"$").size(), 0);
    const QStringList terceiro = resumoEnviado();
    ASSERT_EQ(terceiro.size(), 1);
    EXPECT_FALSE(terceiro[0].contains("ANY("));
}

// Each lot's "TOTAL:" under each chamber: its halves and their planned
// weight; the record never weighed listed with a blank weight.
TEST_F(MapaCamarasBandas, PesoAbatePorLoteComoOPlano)
{
    auto f = abre<TF_RMapeamentoCamaraResfriamentoPesoAbate>(kLinha, kDia1);
    previewDump(*f, QStringLiteral("r08peso"));
    const QStringList linhas = linhasImpressas(f->lastDocument());
    static const QRegularExpression camaraRe(QStringLiteral("Câmara: \\| (\\d+) - "));
    static const QRegularExpression detalhe(QStringLiteral("^p\\d+: (\\d+) \\| \\d+ \\| (A|B) \\|"));
    static const QRegularExpression total(QStringLiteral("^p\\d+: TOTAL: \\| (\\d+)(?: \\| ([\\d.,]+))?$"));
    QMap<QString, QString> impresso, planejado;
    QString camara, lote;
    for (const QString& l : linhas) {
        if (const auto m = camaraRe.match(l); m.hasMatch())
            camara = m.captured(1);
        if (const auto m = detalhe.match(l); m.hasMatch())
            lote = m.captured(1);
        if (const auto m = total.match(l); m.hasMatch()) {
            const QString celula = lote + '_' + camara;
            impresso.insert("MEIAS_" + celula, m.captured(1));
            impresso.insert("PESO_" + celula, QString::number(pesoImpresso(m.captured(2)), 'f', 1));
        }
    }
    const QMap<QString, double> itens = plannedItems(kDia1, kLinha, QStringLiteral("^R08P_"));
    for (auto it = itens.begin(); it != itens.end(); ++it)
        planejado.insert(it.key().mid(5), QString::number(it.value(), 'f', it.key().startsWith("R08P_PESO") ? 1 : 0));
    // the chamber numbers print as numbers, the plan keys by code
    QMap<QString, QString> porCodigo;
    for (auto it = impresso.begin(); it != impresso.end(); ++it) {
        QString k = it.key();
        k.replace(QRegularExpression("_23$"), "_3").replace(QRegularExpression("_27$"), "_7");
        k.replace(QRegularExpression("_29$"), "_79");
        porCodigo.insert(k, it.value());
    }
    // the plan holds no weight of 0 (a lot of unweighed records)
    for (auto it = porCodigo.begin(); it != porCodigo.end(); ++it)
        if (it.key().startsWith("PESO_") && !planejado.contains(it.key()))
            planejado.insert(it.key(), QStringLiteral("0.0"));
    EXPECT_EQ(porCodigo, planejado) << linhas.join('\n').toStdString();
    EXPECT_GE(porCodigo.size(), 8);
    // 7870033, never weighed: both halves listed, no weight beside them
    const QStringList semPeso = linhasCom(linhas, { "1057833" });
    ASSERT_EQ(semPeso.join('\n').count("1057833"), 2) << linhas.join('\n').toStdString();
    for (const QString& l : semPeso)
        EXPECT_FALSE(l.contains(QRegularExpression("\\| \\d+,\\d \\|"))) << l.toStdString();
    // the caption counts halves whatever the company
    EXPECT_EQ(
        grep(withoutRepeatedHeaders(f->lastDocument()).dump(), "\"Total de Meias Carcaças na Câmara:\"").size(), 3);
    ASSERT_TRUE(f->findChild<LineLookup*>(QStringLiteral("DBLookupComboBoxLinha"))->selectLine(7502));
    const QStringList empresa2 = previewDump(*f);
    EXPECT_GT(grep(empresa2, "\"Total de Meias Carcaças na Câmara:\"").size(), 0);
    EXPECT_EQ(grep(empresa2, "\"Total de Carcaças na Câmara:\"").size(), 0);
}

} // namespace
