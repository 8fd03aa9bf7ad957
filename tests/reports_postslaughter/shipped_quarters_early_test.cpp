// The shipped-quarters map's three early forms on the plant days: company
// 2's second slaughter day with the planted received quarters (an order of
// two invoices, one without a shipping list, a quarter of a family of
// reference 0), their totals against the plan.
#include "testkit/reports/PlantReportTest.h"

#include "platform/ui/Prompter.h"
#include "reports/postslaughter/shipped_quarters/TF_RMapeamentoExpedicaoQuatos.h"
#include "reports/postslaughter/shipped_quarters/TF_RMapeamentoExpedicaoQuatos2.h"
#include "reports/postslaughter/shipped_quarters/TF_RMapeamentoExpedicaoQuatosV2.h"
#include "testkit/PlantDays.h"

#include <QLabel>
#include <QRegularExpression>

using namespace pistagem;
using namespace pistagem::reports;
using namespace framekit;

namespace {

using testkit::kDia0;

const QDate kSegundoDia = kDia0.addDays(1); // the second slaughter day, billed on the last

double numero(QString text)
{
    return text.remove('.').replace(',', '.').toDouble();
}

// The cells of the printed lines that start with the caption.
QList<QStringList> celulas(const QStringList& linhas, const QString& caption)
{
    const QRegularExpression re(QStringLiteral("^p[0-9]+: ") + QRegularExpression::escape(caption) + " \\| ");
    QList<QStringList> out;
    for (const QString& l : linhas)
        if (re.match(l).hasMatch())
            out << l.section(": ", 1).split(QStringLiteral(" | "));
    return out;
}

class MapaExpedicaoAntigo : public PlantReportTest {
protected:
    // The plan of company 2's quarters slaughtered on the second day (its
    // own and the planted received ones, all billed on the last day).
    double plano(const QString& regex)
    {
        double soma = 0;
        for (int linha : { 7502, 7520 })
            for (double v : plannedItems(testkit::kPlantDaysBase, linha, regex))
                soma += v;
        return soma;
    }
    template <class F> std::unique_ptr<F> abre(int linha, const QDate& dia = kSegundoDia)
    {
        auto f = openReport<F>(dia, linha);
        if (f->template findChild<QWidget*>(QStringLiteral("cxDateEditDataAbateFinal")))
            setFilter(*f, QStringLiteral("cxDateEditDataAbateFinal"), dia);
        return f;
    }
};

TEST_F(MapaExpedicaoAntigo, PrimeiraConformeExpedicaoENotaFiscal)
{
    auto f = abre<TF_RMapeamentoExpedicaoQuatos>(7502);
    EXPECT_EQ(f->windowTitle(), "Mapeamento Expedição Quartos");
    // as shipped: every quarter of a hind-, fore- or plate family
    const QStringList dump = previewDump(*f, "r14-primeira-expedicao");
    QStringList linhas = linhasImpressas(f->lastDocument());
    const double pecas = plano(QStringLiteral("^R14_PECAS_REF_[123]$"));
    const double peso = plano(QStringLiteral("^R14_PESO_REF_[123]$"));
    QList<QStringList> geral = celulas(linhas, QStringLiteral("Total Geral"));
    ASSERT_EQ(geral.size(), 1);
    EXPECT_EQ(numero(geral[0].value(1)), pecas);
    EXPECT_NEAR(numero(geral[0].value(3)), peso, 0.0005);
    EXPECT_EQ(grep(dump, "\"Sem Grupo de Fam").size(), 0);
    // the legend adds up the lines: per habilitation and reference
    QList<QStringList> legenda = celulas(linhas, QStringLiteral("Total"));
    ASSERT_EQ(legenda.size(), 1);
    EXPECT_EQ(numero(legenda[0].value(legenda[0].size() - 2)), pecas);
    EXPECT_EQ(numero(legenda[0].value(1)), plano(QStringLiteral("^R14_PECAS_REF_1$")));
    for (const char* texto : { "Classe", "Procedência", "Peso (kg)", "Traseiro", "Pesos (kg)" })
        EXPECT_GT(grep(dump, '"' + QRegularExpression::escape(QString::fromUtf8(texto)) + "\"$").size(), 0) << texto;
    // the planted orders: two invoices as one text, one without a list
    EXPECT_GE(linhasCom(linhas, { "Pedido:", "NF:", "785001, 785002" }).size(), 1);
    EXPECT_GE(linhasCom(linhas, { "Pedido:", "NF:", "785003" }).size(), 1);

    // as invoiced: the quarter of family reference 0 too, under its group,
    // counted in the legend's "Total Geral" only
    setFilter(*f, QStringLiteral("cxExibirProduto"), QStringLiteral("Conforme Nota Fiscal"));
    const QStringList nf = previewDump(*f, "r14-primeira-nf");
    linhas = linhasImpressas(f->lastDocument());
    const double todas = plano(QStringLiteral("^R14_PECAS_REF_[0123]$"));
    ASSERT_GT(todas, pecas);
    geral = celulas(linhas, QStringLiteral("Total Geral"));
    ASSERT_EQ(geral.size(), 1);
    EXPECT_EQ(numero(geral[0].value(1)), todas);
    EXPECT_NEAR(numero(geral[0].value(3)), plano(QStringLiteral("^R14_PESO_REF_[0123]$")), 0.0005);
    EXPECT_EQ(grep(nf, "\"Sem Grupo de Famlia \\(Traseiro, Dianteiro e Ponta de Agulha\\)\"$").size(), 1);
    legenda = celulas(linhas, QStringLiteral("Total"));
    ASSERT_EQ(legenda.size(), 1);
    EXPECT_EQ(numero(legenda[0].value(legenda[0].size() - 2)), todas);
    EXPECT_EQ(numero(legenda[0].value(1)), plano(QStringLiteral("^R14_PECAS_REF_1$")));

    // company 2 prints no emission date; the header echoes the filters
    const QString pdf = printPdf(*f, "r14-primeira-nf");
    for (const char* texto : { "Mapeamento Expedição Quartos", "R14", "Linha Produção:", "(7502) ABATE FILIAL",
             "Família:", "<Todas>", "Procedência:", "Romaneio:", "<Nenhum>", "Data do Abate:" })
        EXPECT_TRUE(pdf.contains(QString::fromUtf8(texto))) << texto;
    EXPECT_FALSE(pdf.contains("Emissão:"));
}

TEST_F(MapaExpedicaoAntigo, PrimeiraSemDataExigeRomaneio)
{
    auto f = abre<TF_RMapeamentoExpedicaoQuatos>(7501, kDia0);
    setFilter(*f, QStringLiteral("cbFiltrarDataAbate"), false);
    ui::Prompter::clearHistory();
    const int antes = previews;
    button(*f, QStringLiteral("&Visualiza"))->click();
    EXPECT_EQ(previews, antes);
    ASSERT_FALSE(ui::Prompter::history().isEmpty());
    EXPECT_EQ(ui::Prompter::history().last().text,
        "Atenção! Desativando filtro Data do Abate, obrigatório informar Romaneio! ");
    EXPECT_EQ(ui::Prompter::history().last().kind, ui::MessageKind::Warning);
    // with a shipping list: that list's quarters, whatever their date
    setFilter(*f, QStringLiteral("edRomaneio"), 7850001);
    setFilter(*f, QStringLiteral("DBLookupComboBoxLinha"), 7502);
    const QStringList dump = previewDump(*f);
    EXPECT_EQ(previews, antes + 1);
    EXPECT_GT(grep(dump, "\"785001, 785002\"$").size(), 0);
    EXPECT_EQ(grep(dump, "\"785003\"$").size(), 0);
    EXPECT_EQ(grep(dump, "\"Data do Abate:\"$").size(), 0);

    // nothing found: the warning
    setFilter(*f, QStringLiteral("cbFiltrarDataAbate"), true);
    setFilter(*f, QStringLiteral("cxDateEditDataAbate"), kDia0.addDays(-30));
    setFilter(*f, QStringLiteral("cxDateEditDataAbateFinal"), kDia0.addDays(-30));
    button(*f, QStringLiteral("&Visualiza"))->click();
    EXPECT_EQ(ui::Prompter::history().last().text,
        "Atenção! Não há dados para serem visualizados com os filtros informados! ");
}

// Company 1's first day: a record without a final habilitation of its own
// is listed (its half B's), and the emission date prints by the flag.
TEST_F(MapaExpedicaoAntigo, PrimeiraRegistroSemProcedenciaFinal)
{
    auto f = abre<TF_RMapeamentoExpedicaoQuatos>(7501, kDia0);
    const QStringList dump = previewDump(*f, "r14-primeira-dia1");
    const QStringList sem = linhasCom(linhasImpressas(f->lastDocument()), { "105000000010012" });
    ASSERT_GE(sem.size(), 1);
    for (const QString& l : sem)
        EXPECT_TRUE(l.endsWith(" | UE")) << l.toStdString();
    EXPECT_EQ(grep(dump, "\"Emissão:\"$").size(), f->lastDocument().pages.size());
}

// Company 1's days: the legend has one row per habilitation of the
// quarters' slaughter lots (a received quarter: its reception's), with the
// plan's pieces, though many quarters were shipped under another
// habilitation; it labels every habilitation, also the one without a
// traceability class (Mercado Interno: " - " and its description), none
// merged into a row without a label.
TEST_F(MapaExpedicaoAntigo, PrimeiraLegendaPorHabilitacaoDoLote)
{
    auto f = abre<TF_RMapeamentoExpedicaoQuatos>(7501, kDia0.addDays(-1));
    setFilter(*f, QStringLiteral("cxDateEditDataAbateFinal"), testkit::kPlantDaysBase);
    const QStringList linhas = visualiza(*f);
    const QList<QStringList> legenda = linhasDaLegenda(linhas, QStringLiteral("Legenda"));
    ASSERT_FALSE(legenda.isEmpty()) << linhas.join('\n').toStdString();
    // the plan's pieces per lot habilitation, every billing day, every line
    // of the company; the rows' labels as the habilitations are named
    QMap<QString, double> planoLote, planoQuarto;
    for (QDate dia = kDia0.addDays(-1); dia <= testkit::kPlantDaysBase.addDays(2); dia = dia.addDays(1))
        for (int linha : testkit::kLinhasExpedicaoEmpresa1) {
            const auto lote = plannedItems(dia, linha, QStringLiteral("^R14_LOTE_[A-Z]+_REF_[123]$"));
            for (auto it = lote.constBegin(); it != lote.constEnd(); ++it)
                planoLote[it.key().section('_', 2, 2)] += it.value();
            const auto quarto = plannedItems(dia, linha, QStringLiteral("^R14_LEG_[A-Z]+_[A-Z]+_REF_[123]$"));
            for (auto it = quarto.constBegin(); it != quarto.constEnd(); ++it)
                planoQuarto[it.key().section('_', 2, 2)] += it.value();
        }
    ASSERT_NE(planoLote, planoQuarto) << "the plan ships no quarter under another habilitation than its lot's";
    QMap<QString, QString> siglaDe; // label -> sigla
    for (const QString& par :
        db.adminValue("SELECT string_agg(concat(concat(classificacao_pistagem, ' - ', descricao), '=', sigla), '|')"
                      "  FROM vanto_pec.destino_abate WHERE id_destino_abate IN (4001, 4002, 4003)")
            .split('|'))
        siglaDe.insert(par.section('=', 0, 0), par.section('=', 1));
    QMap<QString, double> impresso;
    for (const QStringList& l : legenda)
        if (siglaDe.contains(l.first()))
            impresso[siglaDe.value(l.first())] += numero(l.value(l.size() - 2));
    EXPECT_EQ(impresso, planoLote) << linhas.join('\n').toStdString();
    const QRegularExpression numero(QStringLiteral("^[0-9.,]+$"));
    QStringList semClasse;
    for (const QStringList& l : legenda) {
        EXPECT_FALSE(numero.match(l.first()).hasMatch()) << "a row without its label: " << l.join('|').toStdString();
        if (l.first().startsWith(QStringLiteral(" - ")))
            semClasse << l.first().mid(3);
    }
    const QString mi
        = db.adminValue("SELECT string_agg(DISTINCT d.descricao, ',') FROM vanto_pec.destino_abate d"
                        " WHERE d.classificacao_pistagem IS NULL AND d.mercado_interno = 1"
                        "   AND d.id_destino_abate IN (SELECT l.id_destino_abate FROM vanto_pec.lote_abate l"
                        "                               JOIN vanto_pec.ordem_compra_gado o USING (id_ordem_compra_gado)"
                        "                              WHERE o.id_linha_producao = 7501)");
    ASSERT_FALSE(mi.isEmpty());
    EXPECT_FALSE(semClasse.isEmpty()) << linhas.join('\n').toStdString();
    for (const QString& d : semClasse)
        EXPECT_TRUE(mi.split(',').contains(d)) << d.toStdString();
}

TEST_F(MapaExpedicaoAntigo, V2UmaLinhaPorQuarto)
{
    auto f = abre<TF_RMapeamentoExpedicaoQuatosV2>(7502);
    const QStringList dump = previewDump(*f, "r14-v2");
    const QStringList linhas = linhasImpressas(f->lastDocument());
    // every quarter of the day once, whatever its family, box weights
    const QList<QStringList> geral = celulas(linhas, QStringLiteral("Total Geral"));
    ASSERT_EQ(geral.size(), 1);
    EXPECT_EQ(numero(geral[0].value(1)), plano(QStringLiteral("^R14_PECAS_REF_[0123]$")));
    EXPECT_NEAR(numero(geral[0].value(3)), plano(QStringLiteral("^R14_PESO_CAIXA_REF_[0123]$")), 0.005);
    // the order of two invoices: one invoice group of its two quarters
    int ordem = -1;
    for (int i = 0; i < linhas.size(); ++i)
        if (linhas[i].contains("785001, 785002")) {
            EXPECT_EQ(ordem, -1) << "the order twice";
            ordem = i;
        }
    ASSERT_GE(ordem, 0);
    QStringList total;
    for (int i = ordem; i < linhas.size() && total.isEmpty(); ++i)
        if (linhas[i].contains("Total NF"))
            total = linhas[i].section(": ", 1).split(QStringLiteral(" | "));
    EXPECT_EQ(total.value(1), "2");
    EXPECT_GT(grep(dump, " C \"Destino\"$").size(), 0);
    EXPECT_GT(grep(dump, "\"[0-9.]+,[0-9]{2}\"$").size(), 0);
    EXPECT_EQ(grep(dump, "\"[0-9.]+,[0-9]{3}\"$").size(), 0);
    EXPECT_EQ(grep(dump, "\"Legenda\"$").size(), 0);
    // no code; the emission date always, company 2 too
    EXPECT_EQ(grep(dump, "\"R14\"$").size(), 0);
    EXPECT_EQ(grep(dump, "\"Emissão:\"$").size(), f->lastDocument().pages.size());
    const QString pdf = printPdf(*f, "r14-v2");
    for (const char* texto : { "Mapeamento Expedição Quartos", "Linha Produção:", "Data Expedição:", "Pistagem:" })
        EXPECT_TRUE(pdf.contains(QString::fromUtf8(texto))) << texto;
}

TEST_F(MapaExpedicaoAntigo, TerceiraRomaneioZeroEPesquisa)
{
    auto f = abre<TF_RMapeamentoExpedicaoQuatos2>(7502);
    EXPECT_EQ(f->findChild<QLabel*>(QStringLiteral("Label6"))->text(), "<Todos>");
    // list 0: every order that has a list; the one without is left out
    QStringList dump = previewDump(*f, "r14-terceira");
    QStringList linhas = linhasImpressas(f->lastDocument());
    EXPECT_EQ(linhasCom(linhas, { "785003" }).size(), 0) << linhas.join('\n').toStdString();
    EXPECT_GE(linhasCom(linhas, { "Pedido:", "NF:", "785001, 785002" }).size(), 1);
    const QList<QStringList> geral = celulas(linhas, QStringLiteral("Total Geral"));
    ASSERT_EQ(geral.size(), 1);
    const double semRomaneio = plano(QStringLiteral("^R14_SEM_ROMANEIO_PECAS_REF_[123]$"));
    ASSERT_GT(semRomaneio, 0);
    EXPECT_EQ(numero(geral[0].value(1)), plano(QStringLiteral("^R14_PECAS_REF_[123]$")) - semRomaneio);
    EXPECT_NEAR(numero(geral[0].value(3)),
        plano(QStringLiteral("^R14_PESO_CAIXA_REF_[123]$"))
            - plano(QStringLiteral("^R14_SEM_ROMANEIO_PESO_CAIXA_REF_[123]$")),
        0.005);
    const QList<QStringList> legenda = celulas(linhas, QStringLiteral("Total"));
    ASSERT_EQ(legenda.size(), 1);
    EXPECT_EQ(numero(legenda[0].value(legenda[0].size() - 2)), numero(geral[0].value(1)));
    for (const char* texto : { "Status", "Classe" })
        EXPECT_GE(grep(dump, QStringLiteral(" C \"%1\"$").arg(QString::fromUtf8(texto))).size(), 2) << texto;
    EXPECT_EQ(grep(dump, "\"Emissão:\"$").size(), 0);

    // an unknown list: the search says so
    ui::Prompter::clearHistory();
    setFilter(*f, QStringLiteral("edtRomaneio"), "99999");
    ASSERT_FALSE(ui::Prompter::history().isEmpty());
    EXPECT_EQ(ui::Prompter::history().last().text, "Romaneio Não Encontrado");
    // a list of the day: its orders only, its date in the label
    setFilter(*f, QStringLiteral("edtRomaneio"), "7850001");
    EXPECT_EQ(f->findChild<QLabel*>(QStringLiteral("Label6"))->text(), testkit::kPlantDaysBase.toString("dd/MM/yyyy"));
    dump = previewDump(*f);
    linhas = linhasImpressas(f->lastDocument());
    EXPECT_GE(linhasCom(linhas, { "NF:", "785001, 785002" }).size(), 1);
    EXPECT_EQ(linhasCom(linhas, { "785003" }).size(), 0);

    // company 1 prints the emission date
    setFilter(*f, QStringLiteral("edtRomaneio"), "0");
    setFilter(*f, QStringLiteral("DBLookupComboBoxLinha"), 7501);
    dump = previewDump(*f);
    EXPECT_GT(grep(dump, "\"Emissão:\"$").size(), 0);
    const QString pdf = printPdf(*f, "r14-terceira-empresa1");
    for (const char* texto :
        { "Mapeamento Expedição Quartos", "R14", "Família:", "Procedência:", "<Todas>", "Romaneio:", "Data do Abate:" })
        EXPECT_TRUE(pdf.contains(QString::fromUtf8(texto))) << texto;
}

} // namespace
