// The chamber map's form on the plant days, driven as its user does: the
// line, the date and the memos by their names, "&Visualiza" to the
// preview's page model and "&Imprime" to a PDF read back as text.
#include "testkit/reports/PlantReportTest.h"

#include "reports/postslaughter/chamber_map/TF_RMapeamentoCamaraResfriamentoV8.h"
#include "testkit/PlantDays.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QToolButton>

using namespace pistagem;
using namespace pistagem::reports;
using namespace framekit;

namespace {

using testkit::kDia0;

class MapaCamarasForm : public PlantReportTest {
protected:
    std::unique_ptr<TF_RMapeamentoCamaraResfriamentoV8> openForm(int linha, const QDate& dia)
    {
        return openReport<TF_RMapeamentoCamaraResfriamentoV8>(dia, linha);
    }
    QString print(TF_RMapeamentoCamaraResfriamentoV8& f, const QString& name) { return printPdf(f, "r08-" + name); }
    int total(const QDate& dia, int linha, const QString& item) { return int(plannedTotalLike(dia, linha, item)); }
};

TEST_F(MapaCamarasForm, UmaPaginaPorCamaraComTotaisDoPlanoEResumo)
{
    const QDate dia = kDia0.addDays(1);
    auto f = openForm(7501, dia);
    f->B_Visualiza->click();
    ASSERT_EQ(previews, 1) << messages.join('\n').toStdString();
    const QStringList dump = f->lastDocument().dump();
    {
        QFile out(outputDir() + "/r08-dump.txt");
        out.open(QIODevice::WriteOnly);
        out.write(dump.join('\n').toUtf8());
    }
    // the frame's own on every page: "Usuário:" with the session's login
    // (the report's handler once took the frame's place, and no page
    // printed the user)
    EXPECT_GT(grep(dump, " L \"Usuário:\"$").size(), 0);
    EXPECT_EQ(grep(dump, " L \"pistagem_app\"$").size(), grep(dump, " L \"Usuário:\"$").size());
    // a chamber per page group: its heading, its count of halves (the
    // plan's), its not conforming and conforming lines in the summary
    EXPECT_EQ(grep(dump, "^p1 T 26.35,[0-9.]+ L \"1 - CÂMARA 01 MATURAÇÃO\"$").size(), 1);
    EXPECT_EQ(grep(dump, "T 8.35,[0-9.]+ L \"Câmara:\"$").size(), 3);
    EXPECT_EQ(grep(dump, "\"Total de Meias Carcaças na Câmara:\"").size(), 3);
    QStringList esperados, impressos;
    for (int n = 1; n <= 3; ++n) {
        const int meias = total(dia, 7501, QStringLiteral("R08\\_%CAMARA\\_%1").arg(n));
        EXPECT_EQ(meias, total(dia, 7501, QStringLiteral("MEIAS\\_CARCACAS\\_CAMARA\\_%1").arg(n)));
        esperados << QString::number(meias);
    }
    for (const QString& l : grep(dump, "T 151.35,[0-9.]+ L \""))
        impressos << l.section('"', 1, 1);
    EXPECT_EQ(impressos, esperados);
    // each chamber starts a page
    for (const QString& l : grep(dump, "T 8.35,[0-9.]+ L \"Câmara:\"$"))
        EXPECT_TRUE(l.contains(" 8.35,46.")) << l.toStdString();
    // the summary's "Total": every line, the not conforming, the conforming
    const int todas = total(dia, 7501, "R08\\_%");
    const int naoConformes = total(dia, 7501, "R08\\_NAO\\_CONFORME%");
    const QStringList rotulo = grep(dump, "T 6.35,[0-9.]+ L \"Total\"$");
    ASSERT_EQ(rotulo.size(), 1);
    // "p11 T 6.35,110.35 ...": the values on the same page and line
    const QString pagina = rotulo[0].section(' ', 0, 0) + ' ';
    const QString linha = ',' + rotulo[0].section(',', 1).section(' ', 0, 0) + " R ";
    QStringList valores;
    for (const QString& l : dump)
        if (l.startsWith(pagina) && l.contains(linha))
            valores << l.section('"', 1, 1);
    EXPECT_EQ(valores,
        (QStringList { QString::number(todas), QString::number(naoConformes), QString::number(todas - naoConformes) }));
    // header echoes and the emission date of company 1
    const QString pdf = print(*f, "empresa1");
    EXPECT_TRUE(pdf.contains("Mapeamento de Câmaras de Resfriamento"));
    EXPECT_TRUE(pdf.contains("7501 - ABATE BOVINOS"));
    EXPECT_TRUE(pdf.contains(dia.toString("dd/MM/yyyy")));
    EXPECT_TRUE(pdf.contains("R08"));
    EXPECT_TRUE(pdf.contains("Serviço de Inspeção Federal - 1234 - CAMPO GRANDE - MS"));
    EXPECT_TRUE(pdf.contains("Emissão:"));
    EXPECT_TRUE(pdf.contains("Legenda Habilitações"));
    EXPECT_TRUE(pdf.contains("Habilitadas p/"));
    EXPECT_FALSE(pdf.contains("Inspetor da Pistagem"));
}

TEST_F(MapaCamarasForm, PlantadosLegendasEGraxaria)
{
    auto f = openForm(7501, kDia0);
    f->findChild<QCheckBox*>(QStringLiteral("chkExibirAssinatura"))->setChecked(true);
    const QString pdf = print(*f, "plantados");
    EXPECT_TRUE(pdf.contains("GRAX - GRAXARIA")) << pdf.toStdString();
    EXPECT_TRUE(pdf.contains("ES - ESCORIAÇÃO NA CÂMARA"));
    EXPECT_TRUE(pdf.contains("Inspetor da Pistagem"));
    EXPECT_TRUE(pdf.contains("Supervisor da Pistagem"));
    EXPECT_TRUE(pdf.contains("TOTAL:"));
    // chamber 2, opened twice, has one page, closed at 21:00
    const QStringList dump = f->lastDocument().dump();
    EXPECT_EQ(grep(dump, "T 26.35,[0-9.]+ L \"2 - CÂMARA 02\"").size(), 1);
    EXPECT_EQ(grep(dump, QStringLiteral("L \"%1 21:00\"").arg(kDia0.toString("dd/MM/yyyy"))).size(), 1);
    // the rendering half: white text on a red cell
    bool branco = false, vermelho = false;
    for (const report::Page& p : f->lastDocument().pages)
        for (const report::PageItem& it : p.items) {
            if (it.kind == report::PageItem::Text && it.text == "GRAX" && it.color == QColor(Qt::white))
                branco = true;
            if (it.kind == report::PageItem::Rect && it.fill == QColor(Qt::red))
                vermelho = true;
        }
    EXPECT_TRUE(branco);
    EXPECT_TRUE(vermelho);

    // "Exibir Conforme Para" off: no "Conforme Para" text, no per-lot total
    f->findChild<QCheckBox*>(QStringLiteral("chkExibirConformePara"))->setChecked(false);
    const QString sem = print(*f, "sem-conforme");
    EXPECT_FALSE(sem.contains("Conforme Para")) << sem.toStdString();
    EXPECT_FALSE(sem.contains("TOTAL:"));
    EXPECT_FALSE(sem.contains("GRAX - GRAXARIA"));
}

TEST_F(MapaCamarasForm, EmpresaSemBandaDepoisDaEmpresaComBanda)
{
    auto f = openForm(7501, kDia0);
    f->B_Visualiza->click();
    EXPECT_EQ(grep(f->lastDocument().dump(), "\"Total de Meias Carcaças na Câmara:\"").size(), 3);
    ASSERT_TRUE(f->findChild<LineLookup*>(QStringLiteral("DBLookupComboBoxLinha"))->selectLine(7502));
    f->B_Visualiza->click();
    const QStringList dump = f->lastDocument().dump();
    EXPECT_EQ(grep(dump, "\"Total de Carcaças na Câmara:\"").size(), 3);
    EXPECT_EQ(grep(dump, "\"Total de Meias Carcaças").size(), 0);
    EXPECT_GT(grep(dump, "C \"AB\"$").size(), 0);
    EXPECT_EQ(grep(dump, "C \"[AB]\"$").size(), 0);
    const QString pdf = print(*f, "empresa2");
    EXPECT_FALSE(pdf.contains("Emissão:"));
}

TEST_F(MapaCamarasForm, FiltrosNoCabecalhoECamaraDesconhecida)
{
    auto f = openForm(7501, kDia0);
    f->findChild<QPlainTextEdit*>(QStringLiteral("edtDestinos"))->setPlainText("UE\n\nCHN");
    f->findChild<QPlainTextEdit*>(QStringLiteral("edtCamara"))->setPlainText("72");
    const QString pdf = print(*f, "filtros");
    EXPECT_TRUE(pdf.contains("UE, CHN")) << pdf.toStdString();
    EXPECT_TRUE(pdf.contains("<Todas>"));
    EXPECT_TRUE(pdf.contains("72"));
    EXPECT_EQ(grep(f->lastDocument().dump(), "T 8.35,[0-9.]+ L \"Câmara:\"$").size(), 1);
    EXPECT_EQ(grep(f->lastDocument().dump(), "T 26.35,[0-9.]+ L \"2 - CÂMARA 02\"").size(), 1);

    f->findChild<QPlainTextEdit*>(QStringLiteral("edtCamara"))->setPlainText("999");
    const int antes = previews;
    f->B_Visualiza->click();
    EXPECT_EQ(previews, antes);
    EXPECT_EQ(messages.last(), "Nenhum Mapeamento Encontrado Nesta Data! ");
}

TEST_F(MapaCamarasForm, PesquisaDeLoteSemData)
{
    auto f = openForm(7501, kDia0);
    f->findChild<QDateEdit*>(QStringLiteral("cxDateEditDataAbate"))->setDate(QDate(1899, 12, 30));
    f->findChild<QToolButton*>(QStringLiteral("btnLote"))->click();
    EXPECT_EQ(messages.last(), "Atenção! Informe a Data do Abate antes de informar o Lote. ");
}

} // namespace
