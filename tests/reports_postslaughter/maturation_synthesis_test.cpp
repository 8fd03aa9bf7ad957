// The maturation synthesis (R110) on the plant days' own lines of the
// report: every printed lot cell and chamber sum against the plan, halves
// with their decimal, whole carcasses without; the habilitation memo and
// its picker; the lots read by one statement.
#include "testkit/reports/PlantReportTest.h"

#include "reports/postslaughter/maturation_synthesis/TF_RSinteseMaturacaoV6.h"
#include "shell/TGlobal_Library.h"

#include <QAbstractItemView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTest>
#include <QToolButton>

using namespace pistagem;
using namespace pistagem::reports;
using namespace framekit;

namespace {

using testkit::kDia1;

constexpr int kLinhaMeias = 7820; // company 1: halves
constexpr int kLinhaInteiras = 7821; // company 2: whole carcasses

// What the synthesis prints, cell by cell: "<lot>_<sigla>_<chamber>_<count>"
// for each lot line, "TOT_<sigla>_<chamber>_<count>" for each chamber's
// sums; a cell is the habilitation of the last "Habilitação:" above it and
// the chamber of the last "Câmara:" above it in its own column (the lots
// run down the left column, then the one starting at 105 mm).
QMap<QString, QString> celulasDaSintese(const report::Document& doc, QStringList* camaras = nullptr)
{
    static const QStringList contagens { "ABATE", "PH", "CAMARA", "HABILITADOS" };
    static const QRegularExpression lote(QStringLiteral("^\\d+$"));
    QMap<QString, QString> out;
    QString sigla, camara;
    for (const report::Page& p : doc.pages) {
        QList<const report::PageItem*> itens;
        for (const report::PageItem& it : p.items)
            if (it.kind == report::PageItem::Text && !it.text.trimmed().isEmpty())
                itens << &it;
        std::sort(itens.begin(), itens.end(), [](const report::PageItem* a, const report::PageItem* b) {
            const int ca = a->rect.left() >= 105 ? 1 : 0, cb = b->rect.left() >= 105 ? 1 : 0;
            return std::tuple(ca, std::lround(a->rect.top() * 2), a->rect.left())
                < std::tuple(cb, std::lround(b->rect.top() * 2), b->rect.left());
        });
        QMap<long, QList<const report::PageItem*>> linhas;
        for (const report::PageItem* i : itens)
            linhas[(i->rect.left() >= 105 ? 100000 : 0) + std::lround(i->rect.top() * 2)] << i;
        for (const auto& l : linhas) {
            QStringList t;
            for (const report::PageItem* i : l)
                t << i->text;
            if (t.first() == QStringLiteral("Habilitação:") && t.size() > 1 && t[1] != QStringLiteral("<Todas>")
                && !lote.match(t[1]).hasMatch())
                sigla = t[1].section(QStringLiteral(" - "), 0, 0);
            else if (t.first() == QStringLiteral("Câmara:") && t.size() > 1) {
                camara = t[1].section(QStringLiteral(" - "), 0, 0);
                if (camaras)
                    *camaras << sigla + '_' + camara;
            } else if (t.size() == 5 && lote.match(t[0]).hasMatch()) {
                for (int c = 0; c < 4; ++c)
                    out.insert(t[0] + '_' + sigla + '_' + camara + '_' + contagens[c], t[c + 1]);
            } else if (t.size() == 4 && !camara.isEmpty() && !t.contains(QStringLiteral("Lote"))
                && QRegularExpression(QStringLiteral("^[0-9.,]+$")).match(t[0]).hasMatch()) {
                for (int c = 0; c < 4; ++c)
                    out.insert("TOT_" + sigla + '_' + camara + '_' + contagens[c], t[c]);
            }
        }
    }
    return out;
}

class SinteseMaturacao : public PlantReportTest {
protected:
    std::unique_ptr<TF_RSinteseMaturacaoV6> abre(int linha) { return openReport<TF_RSinteseMaturacaoV6>(kDia1, linha); }
    // The plan's cells printed with the mask of the line's company: its
    // lots and, per chamber, their sums.
    QMap<QString, QString> plano(int linha, bool meias)
    {
        QMap<QString, QString> out;
        QMap<QString, double> somas;
        const auto texto = [meias](double v) {
            return meias ? QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 1)
                         : QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 0);
        };
        const QMap<QString, double> itens = plannedItems(kDia1, linha, QStringLiteral("^R110_"));
        for (auto it = itens.begin(); it != itens.end(); ++it) {
            const QString chave = it.key().mid(5);
            out.insert(chave, texto(it.value()));
            const QStringList p = chave.split('_');
            somas["TOT_" + p[1] + '_' + p[2] + '_' + p.mid(3).join('_')] += it.value();
        }
        for (auto it = somas.begin(); it != somas.end(); ++it)
            out.insert(it.key(), texto(it.value()));
        return out;
    }
};

TEST_F(SinteseMaturacao, MeiasPorLoteECamaraComoOPlanoComUmaCasaDecimal)
{
    auto f = abre(kLinhaMeias);
    const QStringList dump = previewDump(*f, QStringLiteral("r110-meias"));
    ASSERT_EQ(previews, 1) << messages.join('\n').toStdString();
    QStringList camaras;
    const QMap<QString, QString> impresso = celulasDaSintese(f->lastDocument(), &camaras);
    const QMap<QString, QString> esperado = plano(kLinhaMeias, true);
    ASSERT_FALSE(esperado.isEmpty());
    EXPECT_EQ(impresso, esperado);
    // UE by priority before CHN; the inactive chamber (20) and the
    // sequestration chamber (4) hold carcasses and print nothing
    EXPECT_EQ(camaras, (QStringList { "CHN_2", "CHN_3", "UE_2" }));
    // the half with a pH and a chamber finding counted once, under the pH:
    // lot 7821 in UE's chamber 2 (five halves, two by pH)
    EXPECT_EQ(impresso.value("7821_UE_2_ABATE"), "2,5");
    EXPECT_EQ(impresso.value("7821_UE_2_PH"), "1,0");
    EXPECT_EQ(impresso.value("7821_UE_2_CAMARA"), "0,0");
    EXPECT_EQ(impresso.value("7821_UE_2_HABILITADOS"), "1,5");
    const QString pdf = printPdf(*f, QStringLiteral("r110-meias"));
    for (const char* t :
        { "Síntese de Maturação", "R110", "Linha Produção:", "7820 - ABATE MATURAÇÃO", "Data do Abate:", "28/02/2026",
            "Habilitação:", "<Todas>", "Habilitados", "PH Fora", "Desabilitação", "Câmara:", "Emissão:" })
        EXPECT_TRUE(pdf.contains(QString::fromUtf8(t))) << t;

    // the generated line's lots fill the second column, which starts at
    // 105.0 mm, under its own headings
    setFilter(*f, QStringLiteral("DBLookupComboBoxLinha"), 7501);
    const QStringList geradas = previewDump(*f);
    EXPECT_GT(grep(geradas, "^p1 T 105.00,[0-9.]+ R \"Lote\"$").size(), 0) << geradas.join('\n').toStdString();
    EXPECT_GT(grep(geradas, "^p1 T 105.00,[0-9.]+ R \"[0-9]+\"$").size(), 0);
}

TEST_F(SinteseMaturacao, CarcacasInteirasDaEmpresaQueNaoContaMeias)
{
    auto f = abre(kLinhaInteiras);
    previewDump(*f, QStringLiteral("r110-inteiras"));
    ASSERT_EQ(previews, 1) << messages.join('\n').toStdString();
    QStringList camaras;
    const QMap<QString, QString> impresso = celulasDaSintese(f->lastDocument(), &camaras);
    EXPECT_EQ(impresso, plano(kLinhaInteiras, false));
    EXPECT_EQ(camaras, (QStringList { "UE_2" }));
    EXPECT_EQ(impresso.value("TOT_UE_2_ABATE"), "3");
    EXPECT_EQ(impresso.value("TOT_UE_2_HABILITADOS"), "1");
    EXPECT_FALSE(printPdf(*f, QStringLiteral("r110-inteiras")).contains(QStringLiteral("Emissão:")));
}

// A chosen habilitation filters the rows and heads the page; the picker
// leaves out what the memo holds; the lots of every chamber come from one
// statement, whatever the number of chambers.
TEST_F(SinteseMaturacao, HabilitacaoEscolhidaPesquisaELotesNumaConsulta)
{
    auto f = abre(kLinhaMeias);
    auto* memo = f->findChild<QPlainTextEdit*>(QStringLiteral("edtDestinos"));
    auto* rotulo = f->findChild<QLabel*>(QStringLiteral("lblDestinos"));
    ASSERT_TRUE(memo && rotulo);
    setFilter(*f, QStringLiteral("edtDestinos"), QStringLiteral("  \n"));
    EXPECT_EQ(rotulo->text(), QStringLiteral("<Todas>"));

    takeTrace();
    previewDump(*f);
    const QStringList trace = takeTrace();
    EXPECT_EQ(grep(trace, "R110 Q_RelatorioDetalhe").size(), 1) << trace.join('\n').toStdString();
    EXPECT_EQ(grep(trace, "R110 Q_Relatorio ").size(), 1);

    setFilter(*f, QStringLiteral("edtDestinos"), QStringLiteral("CHN"));
    EXPECT_EQ(rotulo->text(), QString());
    QStringList oferecidas;
    drive({ [&](QDialog& d) {
        for (QAbstractItemView* v : d.findChildren<QAbstractItemView*>()) {
            QAbstractItemModel* m = v->model();
            if (!m || !oferecidas.isEmpty())
                continue;
            for (int c = 0; c < m->columnCount(); ++c)
                if (m->headerData(c, Qt::Horizontal).toString() == QStringLiteral("Destino"))
                    for (int r = 0; r < m->rowCount(); ++r)
                        oferecidas << m->index(r, c).data().toString();
        }
        d.done(0);
    } });
    f->findChild<QToolButton*>(QStringLiteral("b_pesquisaDestino"))->click();
    settle();
    EXPECT_TRUE(oferecidas.contains(QStringLiteral("UE"))) << oferecidas.join(',').toStdString();
    EXPECT_FALSE(oferecidas.contains(QStringLiteral("CHN"))) << oferecidas.join(',').toStdString();

    QStringList camaras;
    previewDump(*f);
    celulasDaSintese(f->lastDocument(), &camaras);
    EXPECT_EQ(camaras, (QStringList { "CHN_2", "CHN_3" }));
    EXPECT_TRUE(lastPreview.contains(QStringLiteral("\"CHN\""))) << lastPreview.toStdString();
}

} // namespace
