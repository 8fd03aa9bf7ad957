// The pre-label reports on the plant days' planted pre-labels (line 7640 of
// company 1, day 2): PCP072's products, counts and totals against the
// plan, PCP073's production against palletised boxes per order and merged,
// the companies the user may not see kept out of every list and total, and
// the panel's messages from a table of inputs.
#include "testkit/reports/PlantReportTest.h"

#include "framework/search/TF_PesquisaGlobal7.h"
#include "platform/db/ClientDataSet.h"
#include "platform/ui/TNumEdit.h"
#include "reports/postslaughter/pre_labels/TF_RPreEtiqueta.h"
#include "reports/postslaughter/pre_labels/TF_RProducaoAutomatizada.h"

#include <QDateEdit>
#include <QLabel>
#include <QLocale>
#include <QRegularExpression>
#include <QTableView>
#include <QTest>
#include <QToolButton>

using namespace pistagem;
using namespace pistagem::reports;
using namespace framekit;

namespace {

using testkit::kDia0;
using testkit::kDia1;

constexpr int kLinhaPreEtiqueta = 7640; // the planted pre-labels' line, where their totals are kept
constexpr int kEmpresaOculta = 7649;

QString brPre(double v, int casas)
{
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', casas);
}

class PreEtiqueta : public PlantReportTest {
protected:
    template <class F> std::unique_ptr<F> abre(int empresa = 1)
    {
        auto f = std::make_unique<F>();
        f->formCreate();
        f->show();
        settle();
        setFilter(*f, QStringLiteral("DBLookupComboBoxEmpresa"), empresa);
        setFilter(*f, QStringLiteral("edtDataInicial"), kDia1);
        setFilter(*f, QStringLiteral("edtDataFinal"), kDia1);
        return f;
    }
    // The user kept from seeing the reserved company (the others stay).
    void escondeEmpresa()
    {
        db.admin(QStringLiteral("INSERT INTO vanto.usuario_empresa (usuario, codigo_empresa)"
                                " SELECT '%1', codigo_empresa FROM vanto_fis.empresa WHERE codigo_empresa <> %2")
                     .arg(testkit::TestDatabase::appUser())
                     .arg(kEmpresaOculta));
    }
    double plano(const QString& item) { return plannedTotal(kDia1, kLinhaPreEtiqueta, item); }
    // The sum of the planned items matching the expression.
    double somaPlano(const QString& regex)
    {
        double s = 0;
        for (double v : plannedItems(kDia1, kLinhaPreEtiqueta, regex))
            s += v;
        return s;
    }
    // PCP073's ten figures of an order (0: every order) and product, as a
    // row prints them.
    QString figuras(const QString& op, const QString& produto)
    {
        auto v = [&](const char* item) {
            return somaPlano(QStringLiteral("^PCP073_OP%1_%2_%3$").arg(op).arg(produto).arg(QLatin1String(item)));
        };
        const double qa = v("QTD_AUTO"), pa = v("PESO_AUTO"), qm = v("QTD_MAN"), pm = v("PESO_MAN");
        const double qp = v("QTD_PALETIZADO"), pp = v("PESO_PALETIZADO");
        return QStringList { brPre(qa, 0), brPre(pa, 3), brPre(qm, 0), brPre(pm, 3), brPre(qa + qm, 0),
            brPre(pa + pm, 3), brPre(qp, 0), brPre(pp, 3), brPre(qa + qm - qp, 0), brPre(pa + pm - pp, 3) }
            .join(QStringLiteral(" | "));
    }
};

TEST_F(PreEtiqueta, SinteticoUmaLinhaPorProdutoDeDezEtiquetasETotaisDoPlano)
{
    auto f = abre<TF_RPreEtiqueta>();
    const QStringList l = visualiza(*f);
    ASSERT_EQ(previews, 1) << messages.join('\n').toStdString();
    // ten pre-labels, four not used, six used in one order: one line
    const QStringList picanha = grep(l, QStringLiteral("K3 PICANHA"));
    ASSERT_EQ(picanha.size(), 1) << l.join('\n').toStdString();
    EXPECT_EQ(plano(QStringLiteral("PCP072_7640_EMITIDAS")), 10);
    EXPECT_EQ(plano(QStringLiteral("PCP072_7640_ATIVAS")), 4);
    EXPECT_TRUE(picanha[0].endsWith(QStringLiteral(": 7640 | K3 PICANHA | 10 | 4 | 7640001 | 28/02/2026 | %1 | %2")
                                        .arg(plano(QStringLiteral("PCP072_7640_AUTOMATICA")))
                                        .arg(plano(QStringLiteral("PCP072_7640_MANUAL")))))
        << picanha[0].toStdString();
    // never used: its one row, without order or date
    EXPECT_EQ(
        grep(l, QStringLiteral("K3 MAMINHA")), QStringList { QStringLiteral("p1: 7641 | K3 MAMINHA | 3 | 3 | 0 | 0") })
        << l.join('\n').toStdString();
    // three orders of one product: the product's columns on its first line
    // only, although the next product would repeat its counts
    EXPECT_EQ(
        grep(l, QStringLiteral(": 7642 \\| K3 CUPIM \\| 3 \\| 0 \\| 7640001 \\| 28/02/2026 \\| 0 \\| 1$")).size(), 1)
        << l.join('\n').toStdString();
    EXPECT_EQ(grep(l, QStringLiteral("^p1: 7640002 \\| 28/02/2026 \\| 1 \\| 0$")).size(), 1);
    EXPECT_EQ(grep(l, QStringLiteral("^p1: 7640003 \\| 28/02/2026 \\| 0 \\| 1$")).size(), 1);
    // the inactive line's pre-labels are not the report's
    EXPECT_TRUE(grep(l, QStringLiteral("K3 FRALDINHA")).isEmpty());
    // "TOTAL": the lines' sums, as planned
    const QString total = QStringLiteral("TOTAL | %1 | %2 | %3 | %4")
                              .arg(somaPlano(QStringLiteral("^PCP072_\\d+_EMITIDAS$")))
                              .arg(somaPlano(QStringLiteral("^PCP072_\\d+_ATIVAS$")))
                              .arg(somaPlano(QStringLiteral("^PCP072_\\d+_AUTOMATICA$")))
                              .arg(somaPlano(QStringLiteral("^PCP072_\\d+_MANUAL$")));
    EXPECT_EQ(grep(l, QStringLiteral(": TOTAL \\|")), QStringList { QStringLiteral("p1: ") + total })
        << l.join('\n').toStdString();
    EXPECT_EQ(total, QStringLiteral("TOTAL | 16 | 7 | 5 | 4"));
    EXPECT_EQ(grep(l, QStringLiteral("Pré-Etiquetas - Sintético")).size(), 1);
    EXPECT_EQ(grep(l, QStringLiteral("Linha de Produção: \\| < Todas >")).size(), 1) << l.join('\n').toStdString();
}

TEST_F(PreEtiqueta, AnaliticoUmaLinhaPorEtiquetaETotaisIguaisAsLinhas)
{
    auto f = abre<TF_RPreEtiqueta>();
    setFilter(*f, QStringLiteral("rbAnalitico"), true);
    const QStringList l = visualiza(*f);
    ASSERT_EQ(previews, 1) << messages.join('\n').toStdString();
    EXPECT_EQ(grep(l, QStringLiteral("Pré-Etiquetas - Analítico")).size(), 1);
    // one line per pre-label of the active line
    EXPECT_EQ(grep(l, QStringLiteral("\\| K3_ETIQUETAS \\|")).size(),
        int(somaPlano(QStringLiteral("^PCP072_\\d+_EMITIDAS$"))))
        << l.join('\n').toStdString();
    // a used pre-label: its box, order, mode, pieces, weight and producer
    EXPECT_EQ(grep(l,
                  QStringLiteral(
                      "\\| 7640022 \\| K3_ETIQUETAS \\| 28/02/2026 06:00 \\| 7640022 \\| 7640002 \\| AUTO \\| 3 \\| "
                      "18,250 \\| K3_PRODUCAO \\| 28/02/2026 10:00$"))
                  .size(),
        1)
        << l.join('\n').toStdString();
    // the product's footer: pre-labels, not used, automatic, manual
    EXPECT_EQ(
        grep(l,
            QStringLiteral("Pré Etiquetas: \\| 10 \\| Ativas: \\| 4 \\| Auto: \\| 4 \\| Man: \\| 2 \\| 6 \\| 32,100$"))
            .size(),
        1)
        << l.join('\n').toStdString();
    // "Totais" add up the lines
    const QString totais
        = QStringLiteral("Totais | Pré-Etiquetas: | %1 | Ativas: | %2 | Utilização | Auto: | %3 | Man: | %4 | "
                         "Peças: | %5 | Peso: | %6")
              .arg(somaPlano(QStringLiteral("^PCP072_\\d+_EMITIDAS$")))
              .arg(somaPlano(QStringLiteral("^PCP072_\\d+_ATIVAS$")))
              .arg(somaPlano(QStringLiteral("^PCP072_\\d+_AUTOMATICA$")))
              .arg(somaPlano(QStringLiteral("^PCP072_\\d+_MANUAL$")))
              .arg(6 + 2 + 3 + 1)
              .arg(brPre(32.1 + 20.5 + 18.25 + 15.0, 3));
    EXPECT_EQ(grep(l, QStringLiteral(": Totais \\|")), QStringList { QStringLiteral("p1: ") + totais })
        << l.join('\n').toStdString();
}

TEST_F(PreEtiqueta, TodasAsEmpresasSemAEmpresaOculta)
{
    escondeEmpresa();
    auto f = abre<TF_RPreEtiqueta>(0);
    // no list offers the hidden company or its line
    auto* empresas = f->findChild<QComboBox*>(QStringLiteral("DBLookupComboBoxEmpresa"));
    auto* linhas = f->findChild<QComboBox*>(QStringLiteral("DBLookupComboBoxLinha"));
    Q_EMIT empresas->activated(empresas->currentIndex()); // the list closed on "<Todas>"
    settle();
    EXPECT_EQ(empresas->itemText(0), QStringLiteral("<Todas>"));
    EXPECT_EQ(empresas->findData(kEmpresaOculta), -1);
    EXPECT_NE(linhas->findData(kLinhaPreEtiqueta), -1);
    EXPECT_EQ(linhas->findData(7649), -1);
    EXPECT_EQ(linhas->findData(7641), -1); // inactive

    QStringList l = visualiza(*f);
    EXPECT_EQ(grep(l, QStringLiteral("Empresa: \\| < Todas >")).size(), 1) << l.join('\n').toStdString();
    EXPECT_TRUE(grep(l, QStringLiteral("K3 ACEM")).isEmpty()) << l.join('\n').toStdString();
    EXPECT_EQ(grep(l, QStringLiteral(": TOTAL \\|")), QStringList { QStringLiteral("p1: TOTAL | 16 | 7 | 5 | 4") });
    setFilter(*f, QStringLiteral("rbAnalitico"), true);
    l = visualiza(*f);
    EXPECT_TRUE(grep(l, QStringLiteral("K3 ACEM")).isEmpty());
    EXPECT_EQ(grep(l, QStringLiteral(": Totais \\| Pré-Etiquetas: \\| 16 \\| Ativas: \\| 7 \\|")).size(), 1)
        << l.join('\n').toStdString();

    // PCP073: the hidden company's box is absent too
    auto p = abre<TF_RProducaoAutomatizada>(0);
    l = visualiza(*p);
    EXPECT_TRUE(grep(l, QStringLiteral("K3 ACEM|7640009")).isEmpty()) << l.join('\n').toStdString();
    EXPECT_EQ(grep(l, QStringLiteral("Empresa: \\| < Todas >")).size(), 1);
}

TEST_F(PreEtiqueta, EmpresaVisivelAparece)
{
    // the same request while the user may see every company: the
    // reserved company's pre-labels are there (what the test above hides)
    auto f = abre<TF_RPreEtiqueta>(0);
    const QStringList l = visualiza(*f);
    EXPECT_EQ(grep(l, QStringLiteral("K3 ACEM")).size(), 1) << l.join('\n').toStdString();
    EXPECT_EQ(grep(l, QStringLiteral(": TOTAL \\|")), QStringList { QStringLiteral("p1: TOTAL | 18 | 8 | 5 | 5") });
}

TEST_F(PreEtiqueta, ProducaoPorOPManualPaletizadoEAutomaticoSemPallet)
{
    auto f = abre<TF_RProducaoAutomatizada>();
    const QStringList l = visualiza(*f);
    ASSERT_EQ(previews, 1) << messages.join('\n').toStdString();
    EXPECT_EQ(grep(l, QStringLiteral("Produção Automatizada - Sintético")).size(), 1);
    // each order's header, then its products
    EXPECT_EQ(grep(l,
                  QStringLiteral("OP: \\| 7640001 \\| K3 OP PICANHA \\| Programação: \\| 28/02/2026 \\| "
                                 "Encerramento: \\| 28/02/2026"))
                  .size(),
        1)
        << l.join('\n').toStdString();
    // a manual box on a pallet: "Diferença" 0
    const QString manual = figuras(QStringLiteral("7640001"), QStringLiteral("7642"));
    EXPECT_EQ(manual, QStringLiteral("0 | 0,000 | 1 | 20,500 | 1 | 20,500 | 1 | 20,500 | 0 | 0,000"));
    // an automatic box on no pallet: "Diferença" 1 and its kilograms
    const QString automatica = figuras(QStringLiteral("7640002"), QStringLiteral("7642"));
    EXPECT_EQ(automatica, QStringLiteral("1 | 18,250 | 0 | 0,000 | 1 | 18,250 | 0 | 0,000 | 1 | 18,250"));
    // the box of no origin is manual
    const QString semOrigem = figuras(QStringLiteral("7640003"), QStringLiteral("7642"));
    EXPECT_EQ(semOrigem, QStringLiteral("0 | 0,000 | 1 | 15,000 | 1 | 15,000 | 0 | 0,000 | 1 | 15,000"));
    const QStringList cupim = grep(l, QStringLiteral(": 7642 \\| K3 CUPIM \\| "));
    EXPECT_EQ(cupim,
        (QStringList { QStringLiteral("p1: 7642 | K3 CUPIM | ") + manual,
            QStringLiteral("p1: 7642 | K3 CUPIM | ") + automatica,
            QStringLiteral("p1: 7642 | K3 CUPIM | ") + semOrigem }))
        << l.join('\n').toStdString();
    EXPECT_EQ(grep(l,
                  QStringLiteral(": 7640 \\| K3 PICANHA \\| ")
                      + QRegularExpression::escape(figuras(QStringLiteral("7640001"), QStringLiteral("7640"))) + '$')
                  .size(),
        1);
    // the inactive line's box still counts; unused pre-labels never appear
    EXPECT_EQ(grep(l,
                  QStringLiteral(": 7643 \\| K3 FRALDINHA \\| ")
                      + QRegularExpression::escape(figuras(QStringLiteral("7640001"), QStringLiteral("7643"))) + '$')
                  .size(),
        1);
    EXPECT_TRUE(grep(l, QStringLiteral("K3 MAMINHA")).isEmpty());
    // the summary: every box of company 1
    EXPECT_EQ(grep(l, QStringLiteral(": Totais \\| ")),
        QStringList { QStringLiteral("p1: Totais | ") + figuras(QStringLiteral("\\d+"), QStringLiteral("\\d+")) })
        << l.join('\n').toStdString();
}

TEST_F(PreEtiqueta, ProducaoSemQuebraPorOPJuntaAsOrdens)
{
    auto f = abre<TF_RProducaoAutomatizada>();
    setFilter(*f, QStringLiteral("ckbQuebraOP"), false);
    const QStringList l = visualiza(*f);
    ASSERT_EQ(previews, 1) << messages.join('\n').toStdString();
    // the three orders of the product: one line
    EXPECT_EQ(grep(l, QStringLiteral("K3 CUPIM")),
        QStringList {
            QStringLiteral("p1: 7642 | K3 CUPIM | ") + figuras(QStringLiteral("\\d+"), QStringLiteral("7642")) })
        << l.join('\n').toStdString();
    EXPECT_EQ(figuras(QStringLiteral("\\d+"), QStringLiteral("7642")),
        QStringLiteral("1 | 18,250 | 2 | 35,500 | 3 | 53,750 | 1 | 20,500 | 2 | 33,250"));
    EXPECT_TRUE(grep(l, QStringLiteral("OP:")).isEmpty());
    EXPECT_TRUE(grep(l, QStringLiteral("K3 MAMINHA")).isEmpty());
    EXPECT_EQ(grep(l, QStringLiteral(": TOTAIS \\| ")).size(), 1);
}

TEST_F(PreEtiqueta, ProducaoAnaliticaCaixaSemNumeroForaDasEtiquetas)
{
    auto f = abre<TF_RProducaoAutomatizada>();
    setFilter(*f, QStringLiteral("rbAnalitico"), true);
    const QStringList l = visualiza(*f);
    ASSERT_EQ(previews, 1) << messages.join('\n').toStdString();
    EXPECT_EQ(grep(l, QStringLiteral("Produção Automatizada - Analítico")).size(), 1);
    // the manual box on its pallet, chamber and address
    EXPECT_EQ(grep(l,
                  QStringLiteral(
                      ": 7642 \\| K3 CUPIM \\| 7640021 \\| MAN \\| 2 \\| 20,500 \\| K3_PRODUCAO \\| 28/02/2026 \\| "
                      "7640021 \\| 28/02/2026 \\| 7640 \\| 7640 \\| K3 RUA A NIVEL 1$"))
                  .size(),
        1)
        << l.join('\n').toStdString();
    // the box without a number is listed, and left out of "Etiquetas:"
    EXPECT_EQ(grep(l, QStringLiteral(": 7642 \\| K3 CUPIM \\| MAN \\| 1 \\| 15,000 \\|")).size(), 1);
    EXPECT_EQ(grep(l, QStringLiteral(": Etiquetas: \\| 0 \\| 1 \\| 15,000$")).size(), 1) << l.join('\n').toStdString();
    EXPECT_EQ(grep(l, QStringLiteral(": Auto: \\| 0 \\| Man: \\| 1 \\| Pallet: \\| 0 \\| S/Pallet: \\| 1$")).size(), 1);
    // the totals: 10 boxes, 9 of them numbered
    EXPECT_EQ(grep(l, QStringLiteral(": Totais \\|")),
        QStringList { QStringLiteral(
            "p1: Totais | Etiquetas: | 9 | Peças: | 13 | Peso: | 92,850 | Utilização | Auto: | 6 | Man: | 4") })
        << l.join('\n').toStdString();
}

// Two columns' texts never read as one: a count right-aligned in its column
// stands apart from the order beside it, a weight from the user's name, a
// user's name from the date after it.
TEST_F(PreEtiqueta, ColunasVizinhasSeparadas)
{
    struct Caso {
        bool producao, analitico;
        const char *antes, *depois;
    };
    const Caso casos[] = {
        { false, false, "^Ativas\\(não utilizadas\\)$", "^OP$" },
        { false, false, "^4$", "^7640001$" },
        { false, true, "^Peso$", "^Usuário$" },
        { false, true, "^5,100$", "^K3_PRODUCAO$" },
        { true, true, "^5,100$", "^K3_PRODUCAO$" },
        { true, true, "^K3_PRODUCAO$", "^28/02/2026$" },
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.producao ? "PCP073" : "PCP072");
        std::unique_ptr<ReportForm> f;
        if (c.producao)
            f = abre<TF_RProducaoAutomatizada>();
        else
            f = abre<TF_RPreEtiqueta>();
        setFilter(*f, c.analitico ? QStringLiteral("rbAnalitico") : QStringLiteral("rbSintetico"), true);
        previewDump(*f);
        expectApart(f->lastDocument(), { { c.antes, c.depois } });
    }
}

TEST_F(PreEtiqueta, CadaMensagemDeUmaTabelaDeEntradas)
{
    const QDate semData(1899, 12, 30);
    struct Caso {
        const char* nome;
        QDate de, ate;
        QString produto; // typed in edtProduto ("": left as it is)
        QString mensagem; // empty: a preview
    };
    const Caso casos[] = {
        { "sem data inicial", semData, kDia1, {},
            QStringLiteral("ATENÇÃO! É necessário informar a Data inicial. Por favor verifique.") },
        { "sem data final", kDia1, semData, {},
            QStringLiteral("ATENÇÃO! É necessário informar a Data final. Por favor verifique.") },
        { "final antes da inicial", kDia1, kDia0, {},
            QStringLiteral("ATENÇÃO! A Data Inicial deverá ser menor ou igual a Data Final. Por favor verifique.") },
        { "dia sem pré-etiquetas", kDia0, kDia0, {},
            QStringLiteral("ATENÇÃO! Não existe dados para serem visualizados.") },
        { "produto sem pré-etiquetas no dia", kDia1, kDia1, QStringLiteral("7644"),
            QStringLiteral("ATENÇÃO! Não existe dados para serem visualizados.") },
        { "datas iguais", kDia1, kDia1, QStringLiteral("7642"), {} },
    };
    for (int forma = 0; forma < 2; ++forma) {
        for (const Caso& c : casos) {
            SCOPED_TRACE(std::string(c.nome) + (forma ? " PCP073" : " PCP072"));
            std::unique_ptr<ReportForm> f;
            if (forma == 0)
                f = abre<TF_RPreEtiqueta>(1);
            else
                f = abre<TF_RProducaoAutomatizada>(1);
            setFilter(*f, QStringLiteral("edtDataInicial"), c.de);
            setFilter(*f, QStringLiteral("edtDataFinal"), c.ate);
            if (!c.produto.isEmpty())
                setFilter(*f, QStringLiteral("edtProduto"), c.produto);
            messages.clear();
            const int antes = previews;
            button(*f, QStringLiteral("&Visualiza"))->click();
            settle();
            if (c.mensagem.isEmpty()) {
                EXPECT_EQ(previews, antes + 1) << messages.join('\n').toStdString();
                EXPECT_TRUE(messages.isEmpty());
            } else {
                EXPECT_EQ(previews, antes);
                EXPECT_EQ(messages, QStringList { c.mensagem });
            }
        }
    }
}

TEST_F(PreEtiqueta, ProdutoNaoEncontradoEPesquisa)
{
    auto f = abre<TF_RPreEtiqueta>();
    auto* rotulo = f->findChild<QLabel*>(QStringLiteral("lblProduto"));
    EXPECT_EQ(rotulo->text(), QStringLiteral("<Todos>"));
    setFilter(*f, QStringLiteral("edtProduto"), QStringLiteral("7640"));
    EXPECT_EQ(rotulo->text(), QStringLiteral("K3 PICANHA"));
    EXPECT_TRUE(messages.isEmpty());
    setFilter(*f, QStringLiteral("edtProduto"), QStringLiteral("7649999"));
    EXPECT_EQ(messages, QStringList { QStringLiteral("Produto não Encontrado!") });
    EXPECT_EQ(rotulo->text(), QStringLiteral("<Todos>"));
    EXPECT_EQ(f->findChild<ui::TNumEdit*>(QStringLiteral("edtProduto"))->Value(), 0);
    setFilter(*f, QStringLiteral("edtProduto"), QStringLiteral("0"));
    EXPECT_EQ(rotulo->text(), QStringLiteral("<Todos>"));

    // the search: the product chosen fills the edit and its label; the
    // report then reads that product only
    QStringList oferecidos;
    drive({ [&](QDialog& d) {
        auto& p = static_cast<framework::TF_PesquisaGlobal7&>(d);
        for (int r = 0; r < p.cdsMain->RecordCount(); ++r)
            oferecidos << p.cdsMain->valueAt(r, 1).toString();
        for (int r = 0; r < p.cdsMain->RecordCount(); ++r)
            if (p.cdsMain->valueAt(r, 0).toInt() == 7642) {
                p.cdsMain->SetRecNo(r + 1);
                break;
            }
        QTest::keyClick(p.DBGrid1, Qt::Key_Return);
    } });
    f->findChild<QToolButton*>(QStringLiteral("btnProduto"))->click();
    settle();
    EXPECT_TRUE(oferecidos.contains(QStringLiteral("K3 CUPIM")));
    EXPECT_EQ(rotulo->text(), QStringLiteral("K3 CUPIM"));
    const QStringList l = visualiza(*f);
    EXPECT_EQ(grep(l, QStringLiteral("Produto: \\| 7642 - K3 CUPIM")).size(), 1) << l.join('\n').toStdString();
    EXPECT_TRUE(grep(l, QStringLiteral("K3 PICANHA")).isEmpty());
}

} // namespace
