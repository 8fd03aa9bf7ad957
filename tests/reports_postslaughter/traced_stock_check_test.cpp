// The traced stock check (R16) on the plant days' line 7970 (company 1),
// whose records are planted for it: fully quartered carcasses of two
// habilitations beside carcasses of three, five and six quarters, one whose
// fourth quarter has no stock lot, a half-quartered one, a quarter sold and
// deboned, one deboned twice, one without an address, a 'Q'/'T' pair and a
// reclassified record (db/demo/509_dias_planta_conferencia_estoque.sql).
#include "testkit/reports/PlantReportTest.h"

#include "reports/postslaughter/traced_stock/TF_RConferenciaEstoqueRastreado.h"
#include "testkit/PlantDays.h"

#include <QLabel>
#include <QLocale>
#include <QRegularExpression>

using namespace pistagem;
using namespace pistagem::reports;
using namespace framekit;

namespace {

const QDate kDiaConferencia = testkit::kPlantDaysBase.addDays(-1);
constexpr int kLinhaConferencia = 7970;

// The eight measures in their printed order, under "Peças"/"Peso" of
// "Produção", "Estoque", "Desossado" and "Vendido", by their planned names.
const char* const kMedidas[] = { "PECAS", "PESO", "ESTOQUE_PECAS", "ESTOQUE_PESO", "DESOSSADO_PECAS", "DESOSSADO_PESO",
    "VENDIDO_PECAS", "VENDIDO_PESO" };

// One printed row: its texts left of the measures, and the measures (a
// blank cell reads 0; `sinal` holds a cell printed with a minus sign).
struct Linha {
    int pagina = 0;
    QStringList textos {};
    double medida[8] = {};
    bool sinal = false;
};

// The rows of a page model that carry measures, in their printed order,
// the measures placed by the left edges of the eight "Peças"/"Peso"
// headings.
QList<Linha> linhasComMedidas(const report::Document& doc)
{
    QList<Linha> out;
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    for (int p = 0; p < doc.pages.size(); ++p) {
        QList<double> colunas;
        QList<const report::PageItem*> textos;
        for (const report::PageItem& it : doc.pages[p].items) {
            if (it.kind != report::PageItem::Text || it.text.trimmed().isEmpty())
                continue;
            if (it.text == QStringLiteral("Peças") || it.text == QStringLiteral("Peso"))
                colunas << it.rect.left();
            else
                textos << &it;
        }
        std::sort(colunas.begin(), colunas.end());
        if (colunas.size() != 8)
            continue;
        // the cells of one row, by their tops (a row's cells may stand a
        // rounding apart)
        std::stable_sort(textos.begin(), textos.end(),
            [](const report::PageItem* a, const report::PageItem* b) { return a->rect.top() < b->rect.top(); });
        QList<QList<const report::PageItem*>> porAltura;
        for (const report::PageItem* it : textos) {
            if (porAltura.isEmpty() || it->rect.top() - porAltura.last().first()->rect.top() > 0.5)
                porAltura.append(QList<const report::PageItem*>());
            porAltura.last() << it;
        }
        for (const auto& itens : porAltura) {
            Linha l { .pagina = p + 1 };
            bool temMedida = false;
            for (const report::PageItem* it : itens) {
                const int c = int(std::find_if(colunas.begin(), colunas.end(), [it](double x) {
                    return qAbs(x - it->rect.left()) < 0.05;
                }) - colunas.begin());
                bool numero = false;
                const double valor = br.toDouble(it->text, &numero);
                // the headings over each pair start where its first column does
                if (c < 8 && numero) {
                    temMedida = true;
                    l.sinal = l.sinal || it->text.contains(QLatin1Char('-'));
                    l.medida[c] = valor;
                } else {
                    l.textos << it->text;
                }
            }
            if (temMedida)
                out << l;
        }
    }
    return out;
}

class ConferenciaEstoque : public PlantReportTest {
protected:
    std::unique_ptr<TF_RConferenciaEstoqueRastreado> abre(const QDate& dia = kDiaConferencia)
    {
        return openReport<TF_RConferenciaEstoqueRastreado>(dia, kLinhaConferencia);
    }
    double plano(const QString& prefixo, int destino, int medida)
    {
        return plannedTotal(kDiaConferencia, kLinhaConferencia,
            QStringLiteral("%1_%2_%3").arg(prefixo).arg(destino).arg(QString::fromLatin1(kMedidas[medida])));
    }
};

// Habilitation 0, without and with "Incluir PA": a page per habilitation
// whose footer's eight sums are the plan's (the carcasses of three quarters,
// of a quarter without a stock lot and the half-quartered one never count;
// those of five and six quarters only with "Incluir PA", adding exactly
// their quarters), "Total" their sum, and on every line and sum the
// produced pieces and kg are the stock, deboned and sold ones, none
// negative.
TEST_F(ConferenciaEstoque, CadaHabilitacaoSuaPaginaComAsSomasDoPlano)
{
    const struct {
        bool incluiPa;
        const char* prefixo;
    } casos[] = { { false, "R16" }, { true, "R16PA" } };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.prefixo);
        auto f = abre();
        setFilter(*f, "CheckBox1", c.incluiPa);
        const QStringList impressas = visualiza(*f);
        ASSERT_EQ(f->lastDocument().pages.size(), 2) << impressas.join('\n').toStdString();
        EXPECT_EQ(paginasSemContagem(f->lastDocument(), QStringLiteral("Pag.:")), QStringList {});
        EXPECT_EQ(impressas.filter("p1: Procedência: | UNIÃO EUROPEIA").size(), 1);
        EXPECT_EQ(impressas.filter("p2: Procedência: | CHINA").size(), 1);
        EXPECT_EQ(impressas.filter("J6 PONTA DE AGULHA").size(), c.incluiPa ? 2 : 0);

        const QList<Linha> linhas = linhasComMedidas(f->lastDocument());
        // each page's last row is its footer; the summary closes page 2
        QList<Linha> rodapes, detalhes;
        Linha total;
        for (int i = 0; i < linhas.size(); ++i) {
            const Linha& l = linhas[i];
            if (l.textos.contains(QStringLiteral("Total")))
                total = l;
            else if (l.textos.isEmpty())
                rodapes << l;
            else
                detalhes << l;
            EXPECT_FALSE(l.sinal) << l.textos.join(' ').toStdString();
            for (int m = 0; m < 2; ++m)
                EXPECT_NEAR(l.medida[m], l.medida[2 + m] + l.medida[4 + m] + l.medida[6 + m], 0.005)
                    << l.pagina << " " << l.textos.join(' ').toStdString();
        }
        ASSERT_EQ(rodapes.size(), 2) << impressas.join('\n').toStdString();
        const int destinos[] = { 4001, 4003 };
        for (int p = 0; p < 2; ++p) {
            EXPECT_EQ(rodapes[p].pagina, p + 1);
            for (int m = 0; m < 8; ++m)
                EXPECT_NEAR(rodapes[p].medida[m], plano(c.prefixo, destinos[p], m), 0.005)
                    << destinos[p] << kMedidas[m];
        }
        for (int m = 0; m < 8; ++m)
            EXPECT_NEAR(total.medida[m], rodapes[0].medida[m] + rodapes[1].medida[m], 0.005) << kMedidas[m];
        double pecasDetalhe = 0;
        for (const Linha& l : detalhes)
            pecasDetalhe += l.medida[0];
        EXPECT_EQ(pecasDetalhe, total.medida[0]);
    }
    // "Incluir PA" adds exactly the five- and six-quarter carcasses
    for (const auto& [destino, registro] : { std::pair { 4001, 7960005 }, std::pair { 4003, 7960006 } }) {
        const QStringList quartos
            = db.adminValue(QStringLiteral("SELECT count(*) || ' ' || sum(peso) FROM vanto_pcp.quarteio"
                                           " WHERE id_registro_abate = %1")
                                .arg(registro))
                  .split(' ');
        EXPECT_EQ(plano("R16PA", destino, 0) - plano("R16", destino, 0), quartos[0].toDouble()) << registro;
        EXPECT_NEAR(plano("R16PA", destino, 1) - plano("R16", destino, 1), quartos[1].toDouble(), 0.005) << registro;
    }
    // the planted cases are there: the quarter sold and deboned counts as
    // sold, the one deboned twice once
    EXPECT_EQ(plano("R16", 4001, 6), 2);
    EXPECT_EQ(plano("R16", 4001, 4), 2);
}

// The printed lines: the quarter without an address under an empty
// "Câmara"; a product of three records in one chamber on three lines; the
// 'Q'/'T' pair of one record on two lines; the same lines in the same order
// on a second run.
TEST_F(ConferenciaEstoque, UmaLinhaPorRegistroEFormaNaMesmaOrdemACadaVez)
{
    auto f = abre();
    const QStringList primeira = visualiza(*f);
    const QStringList ue = primeira.filter(QRegularExpression("^p1: "));
    EXPECT_EQ(ue.filter(QRegularExpression("^p1: 79600003 \\| J6 DIANTEIRO COM OSSO \\| 1 \\| ")).size(), 1)
        << ue.join('\n').toStdString();
    EXPECT_EQ(ue.filter(QRegularExpression("^p1: 2 \\| 79600001 \\| J6 TRASEIRO COM OSSO \\| ")).size(), 3);
    EXPECT_EQ(ue.filter(QRegularExpression("^p1: 3 \\| 79600001 \\| J6 TRASEIRO COM OSSO \\| 1 \\| ")).size(), 2);
    EXPECT_EQ(ue.filter(QRegularExpression("^p1: 3 \\| 79600003 \\| J6 DIANTEIRO COM OSSO \\| 2 \\| ")).size(), 1);
    const QStringList segunda = visualiza(*f);
    auto detalhes = [](const QStringList& l) { return l.filter(QRegularExpression("(: | \\| )7960000\\d \\| J6 ")); };
    EXPECT_EQ(detalhes(segunda), detalhes(primeira));
    EXPECT_EQ(detalhes(primeira).size(), 12);
}

// One habilitation chosen prints only its page, echoed by "Procedência:";
// an unknown code warns, reads "<Todas>" and prints every page; the
// reclassified record stays under its lot's habilitation (UE: CHINA's page
// holds one carcass). Printed: the title, "R16", the maker, the page count
// and "Emissão:" by the line's company's flag; the window's caption.
TEST_F(ConferenciaEstoque, HabilitacaoEscolhidaDesconhecidaEImpressa)
{
    auto f = abre();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Conferência Estoque Rastreado"));
    const struct {
        const char* codigo;
        const char* mensagem;
        const char* rotulo;
        int paginas;
    } casos[] = { { "4003", nullptr, "CHINA", 1 }, { "9999", "Habilitação não encontrada!", "<Todas>", 2 } };
    for (const auto& c : casos) {
        messages.clear();
        setFilter(*f, "edtHabilitacao", c.codigo);
        EXPECT_EQ(messages.join('|'), c.mensagem ? QString::fromUtf8(c.mensagem) : QString()) << c.codigo;
        EXPECT_EQ(f->findChild<QLabel*>("lblHabilitacao")->text(), QString::fromUtf8(c.rotulo));
        const QStringList l = visualiza(*f);
        EXPECT_EQ(f->lastDocument().pages.size(), c.paginas) << c.codigo;
        // CHINA: the echo and the group heading; "<Todas>": the echo on both pages
        EXPECT_EQ(l.filter("Procedência: | " + QString::fromUtf8(c.rotulo)).size(), 2) << c.codigo;
        if (c.paginas == 1) {
            const QList<Linha> linhas = linhasComMedidas(f->lastDocument());
            ASSERT_FALSE(linhas.isEmpty());
            EXPECT_EQ(linhas.last().medida[0], 4); // one carcass: 7960009
        }
    }
    const QString pdf = printPdf(*f, "r16");
    for (const char* texto : { "Relatório de Conferência de Estoque Rastreado", "R16", "Linha Produção:", "Data Abate:",
             "Vanto - Sistemas Corporativo", "Usuário:", "Emissão:", "Pag.: 1 de 2", "Pag.: 2 de 2" })
        EXPECT_TRUE(pdf.contains(QString::fromUtf8(texto))) << texto;
    db.admin("UPDATE vanto_pec.parametros SET data_emissao_relatorio = 0 WHERE codigo_empresa = 1");
    EXPECT_FALSE(printPdf(*f, "r16-sem-emissao").contains("Emissão:"));
}

// A day without rows: no message, the header and "Total" on one page.
TEST_F(ConferenciaEstoque, DiaSemLinhasImprimeCabecalhoETotal)
{
    auto f = abre(kDiaConferencia.addDays(-1));
    const QStringList l = visualiza(*f);
    EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
    EXPECT_EQ(f->lastDocument().pages.size(), 1);
    EXPECT_EQ(l.filter("Relatório de Conferência de Estoque Rastreado").size(), 1);
    EXPECT_EQ(l.filter(QRegularExpression("^p1: Total")).size(), 1) << l.join('\n').toStdString();
}

} // namespace
