// The small reports around the schedule on the plant days' line 7930 of
// company 1 (second day): the slaughter register, the code sheet, the
// slaughter communication (R100), the documentation check (R24) and the
// sustainability counts (R208).
#include "testkit/reports/PlantReportTest.h"

#include "reports/slaughter/schedule_companions/TF_RCodigoNaoConforme.h"
#include "reports/slaughter/schedule_companions/TF_RComunicacaoEscalaAbate.h"
#include "reports/slaughter/schedule_companions/TF_RConferenciaDocumentacao.h"
#include "reports/slaughter/schedule_companions/TF_RRegistroAbate.h"
#include "reports/slaughter/schedule_companions/TF_RSustentabilidade.h"
#include "stations_comandos/SheetScan.h"

#include <QDateEdit>
#include <QRegularExpression>
#include <algorithm>

using namespace pistagem;
using namespace pistagem::reports;
using namespace pistagem::reports::companions;

namespace {

using testkit::kDia1;

constexpr int kLinhaCompanheiros = 7930;

class EscalaCompanheiros : public PlantReportTest {
protected:
    // the form on company 1 (where it has a company), its line and date
    template <class F> std::unique_ptr<F> abre(int linha = kLinhaCompanheiros, const QDate& dia = kDia1)
    {
        auto f = std::make_unique<F>();
        f->formCreate();
        f->show();
        framekit::settle();
        if (auto* empresas = f->template findChild<CompanyLookup*>(QStringLiteral("DBLookupComboBoxEmpresa"))) {
            EXPECT_TRUE(empresas->selectCompany(1));
            empresas->closeUp();
        }
        if (auto* linhas = f->template findChild<LineLookup*>(QStringLiteral("DBLookupComboBoxLinha"))) {
            EXPECT_TRUE(linhas->selectLine(linha));
        }
        if (auto* data = f->template findChild<QDateEdit*>(QStringLiteral("cxDateEditDataAbate")))
            data->setDate(dia);
        return f;
    }
    int total(const QString& item) { return PlantReportTest::total(item, kDia1, kLinhaCompanheiros); }
};

// The page items of one page with that text.
QList<report::PageItem> itens(const report::Document& d, const QString& texto, int pagina = 0)
{
    QList<report::PageItem> out;
    for (const report::PageItem& it : d.pages.value(pagina).items)
        if (it.text == texto)
            out << it;
    return out;
}

TEST_F(EscalaCompanheiros, RegisterShowsTheDocumentInBothColumnsAndListsUnusedDocumentsUnderTheirLotOnly)
{
    auto f = abre<TF_RRegistroAbate>();
    EXPECT_TRUE(f->findChild<CompanyLookup*>()->currentText().startsWith(QStringLiteral("01 - ")));
    const QStringList l = visualiza(*f);
    // a document: its number in the ear-tag and the document columns; its
    // own reason before the record's; no document: the ear tag and "S/DIA"
    EXPECT_EQ(grep(l, QStringLiteral("\\| 105000000001 \\| 105000000001 \\| Conforme$")).size(), 1)
        << l.join('\n').toStdString();
    EXPECT_EQ(grep(l, QStringLiteral("\\| 105000000002 \\| 105000000002 \\| Não Conforme \\| FRATURA$")).size(), 1);
    EXPECT_EQ(grep(l, QStringLiteral("\\| J2BR0003 \\| S/DIA \\| Não Conforme \\| ANIMAL SEM BRINCO$")).size(), 1);
    // the sequence right-aligned in its column never reads as one number
    // with the ear tag beside it
    expectApart(f->lastDocument(), { { "^SQ$", "^Número do Brinco$" }, { "^\\d+$", "^[0-9A-Z]{8,15}$" } });
    // the unused document: once, on the planted lot's page, after its animals
    ASSERT_EQ(total(QStringLiteral("REGISTRO_DIA_NAO_USADO")), 1);
    const QStringList lista = linhasCom(l, { "Relação de D.I.A. não Conforme" });
    ASSERT_EQ(lista.size(), 1);
    const QString pagina = lista.first().section(':', 0, 0);
    EXPECT_EQ(linhasCom(l, { pagina + ": ", "J2 PECUARISTA PESSOA" }).size(), 1);
    EXPECT_EQ(linhasCom(l, { pagina + ": 105000000003" }).size(), 1);
    EXPECT_GT(l.indexOf(lista.first()), l.indexOf(grep(l, QStringLiteral("J2BR0003")).first()));
    // a lot a page; the footer: maker and page only
    const QStringList lotes = linhasCom(l, { "Lote:" });
    QSet<QString> paginas;
    for (const QString& x : lotes)
        paginas << x.section(':', 0, 0);
    EXPECT_EQ(paginas.size(), lotes.size());
    EXPECT_EQ(linhasCom(l, { "Vanto - Sistemas Corporativos", "Pag.:" }).size(), f->lastDocument().pages.size());
    EXPECT_TRUE(linhasCom(l, { "Usuário:" }).isEmpty());
    EXPECT_TRUE(linhasCom(l, { "Emissão:" }).isEmpty());
    EXPECT_EQ(linhasCom(l, { "Empresa: | 1 - " }).size(), lotes.size());
}

TEST_F(EscalaCompanheiros, CodeSheetIsOnePageOfItsElementsAndItsBarcodesReadBack)
{
    auto f = abre<TF_RCodigoNaoConforme>();
    visualiza(*f);
    const report::Document& d = f->lastDocument();
    ASSERT_EQ(d.pages.size(), 1);
    const double m = 6.35; // the page's margin
    const struct {
        const char* text;
        double left, top;
    } elementos[] = { { "NÃO CONFORME", 11.6, 0 }, { "SB - Sem Brinco", 11.6, 20.1 },
        { "NR - Não Rastreado", 11.6, 97.9 }, { "CONFORME", 112.4, 0 },
        { "SB-EX - Sem Brinco Exportável", 112.4, 20.1 }, { "SB             ", 11.6, 27.3 },
        { "NR             ", 11.6, 105.6 }, { "SB-EX          ", 112.4, 27.3 } };
    for (const auto& e : elementos) {
        const QList<report::PageItem> achados = itens(d, QString::fromUtf8(e.text));
        ASSERT_FALSE(achados.isEmpty()) << e.text;
        // a barcode's data is also its readable line: the bars' item
        const auto bars = std::find_if(
            achados.begin(), achados.end(), [](const auto& i) { return i.kind == report::PageItem::Barcode; });
        const report::PageItem& it = bars != achados.end() ? *bars : achados.first();
        EXPECT_NEAR(it.rect.left(), m + e.left, 0.05) << e.text;
        EXPECT_NEAR(it.rect.top(), m + e.top, 0.05) << e.text;
        if (it.kind == report::PageItem::Barcode) {
            EXPECT_NEAR(it.rect.width(), 74.9, 0.05) << e.text;
            EXPECT_NEAR(it.rect.height(), 24.3, 0.05) << e.text;
        }
    }
    EXPECT_EQ(sheettest::barcodesOf(d),
        (QStringList {
            QStringLiteral("NR             "), QStringLiteral("SB             "), QStringLiteral("SB-EX          ") }));
    // a real reader reads the printed codes, blanks included
    printPdf(*f, QStringLiteral("codigo_nao_conforme"));
    EXPECT_EQ(sheettest::scanPdf(printFile),
        (QStringList {
            QStringLiteral("NR             "), QStringLiteral("SB             "), QStringLiteral("SB-EX          ") }));
}

TEST_F(EscalaCompanheiros, CommunicationTotalIsTheOrderedAnimalsTheOrderWithoutCityIncluded)
{
    auto f = abre<TF_RComunicacaoEscalaAbate>();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("R100 - Comunicação de  Abate"));
    const QStringList l = visualiza(*f);
    const int machos = total(QStringLiteral("R100_MACHOS")), femeas = total(QStringLiteral("R100_FEMEAS"));
    EXPECT_EQ(
        grep(l, QStringLiteral("^p1: TOTAL \\| %1 \\| %2 \\| %3$").arg(machos).arg(femeas).arg(machos + femeas)).size(),
        1)
        << l.join('\n').toStdString();
    // the owner without a city: its order, the city blank; its property on the second line
    EXPECT_EQ(grep(l, QStringLiteral("^p1: 7920002 \\| 7931 \\| J2 AGROPECUARIA LTDA \\| 6 \\| 4 \\| 10$")).size(), 1);
    EXPECT_EQ(grep(l, QStringLiteral("^p1: 7931 \\| FAZENDA J2 SUL \\| RONDONÓPOLIS$")).size(), 2);
    EXPECT_EQ(
        grep(l, QStringLiteral("^p1: 7920001 \\| 7930 \\| J2 PECUARISTA PESSOA \\| CAMPO GRANDE \\| 5 \\| 3 \\| 8$"))
            .size(),
        1);
    EXPECT_EQ(linhasCom(l, { "R100" }).size(), 1);
    EXPECT_EQ(linhasCom(l, { "MELQUIOR Software", "Emissão:" }).size(), 1);
    // a day without orders: an empty report
    setFilter(*f, QStringLiteral("cxDateEditDataAbate"), QDate(2001, 1, 1));
    EXPECT_TRUE(grep(visualiza(*f), QStringLiteral("J2 ")).isEmpty());
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(EscalaCompanheiros, DocumentationCheckPrintsARefusalOnTwoLinesWithItsReasonUnderStatus)
{
    auto f = abre<TF_RConferenciaDocumentacao>();
    const QStringList l = visualiza(*f);
    const report::Document& d = f->lastDocument();
    // accepted, refused, accepted: each row starts where the one before ends
    QList<report::PageItem> status = itens(d, QStringLiteral("CONFORME")) + itens(d, QStringLiteral("NÃO CONFORME"));
    ASSERT_EQ(status.size(), total(QStringLiteral("R24_ACEITAS")) + total(QStringLiteral("R24_RECUSADAS")))
        << l.join('\n').toStdString();
    std::sort(status.begin(), status.end(), [](const auto& a, const auto& b) { return a.rect.top() < b.rect.top(); });
    ASSERT_EQ(status.size(), 3);
    EXPECT_EQ(status[1].text, QStringLiteral("NÃO CONFORME"));
    EXPECT_NEAR(status[1].rect.top() - status[0].rect.top(), kLinhaConferencia, 0.01);
    EXPECT_NEAR(status[2].rect.top() - status[1].rect.top(), kLinhaConferenciaRecusada, 0.01);
    const QList<report::PageItem> motivo = itens(d, QStringLiteral("J2 GTA ILEGIVEL"));
    ASSERT_EQ(motivo.size(), 1);
    EXPECT_NEAR(motivo.first().rect.top(), status[1].rect.top() + kLinhaConferencia, 0.01);
    EXPECT_NEAR(motivo.first().rect.left(), status[1].rect.left(), 0.01);
    // names with initial capitals, the representative, the invoice and the document
    EXPECT_EQ(linhasCom(l,
                  { "7920001", "J2 Pecuarista Pessoa", "Fazenda J2 Norte", "J2CONFERENTE", "CONFORME", "José Da Silva",
                      "98765432100", "NFP", "J21", "J2GTA1" })
                  .size(),
        1);
    EXPECT_EQ(linhasCom(l, { "Conferência", "Responsável Legal", "Nota Fiscal Produtor" }).size(), 1);
    EXPECT_EQ(linhasCom(l, { "R24" }).size(), 1);
    EXPECT_EQ(linhasCom(l, { "MELQUIOR - Software", "Emissão:" }).size(), 1);
}

// On a server initialised with --locale=C the server's INITCAP changes
// ASCII letters alone ("JosÉ Da Silva"). The names' columns collated "C"
// fold as that server's do; the report's names keep their accents.
TEST_F(EscalaCompanheiros, DocumentationCheckNamesKeepTheirAccentsWhereTheServerFoldsOnlyAscii)
{
    db.admin(QStringLiteral(
        "ALTER TABLE vanto_pec.propriedade_rural ALTER COLUMN descricao TYPE varchar(100) COLLATE \"C\","
        "  ALTER COLUMN responsavel_legal_nome TYPE varchar(100) COLLATE \"C\";"
        " ALTER TABLE vanto_ven.entidade ALTER COLUMN nome TYPE varchar(100) COLLATE \"C\";"
        " UPDATE vanto_pec.propriedade_rural SET descricao = 'FAZENDA SÃO JOÃO' WHERE descricao = 'FAZENDA J2 NORTE';"
        " UPDATE vanto_ven.entidade SET nome = 'J2 PECUARISTA CONCEIÇÃO' WHERE nome = 'J2 PECUARISTA PESSOA'"));
    ASSERT_EQ(db.adminValue(QStringLiteral("SELECT initcap(responsavel_legal_nome) FROM vanto_pec.propriedade_rural"
                                           " WHERE descricao = 'FAZENDA SÃO JOÃO'")),
        QStringLiteral("JosÉ Da Silva"));
    auto f = abre<TF_RConferenciaDocumentacao>();
    const QStringList l = visualiza(*f);
    EXPECT_EQ(linhasCom(l, { "7920001", "J2 Pecuarista Conceição", "Fazenda São João", "José Da Silva" }).size(), 1)
        << l.join('\n').toStdString();
}

TEST_F(EscalaCompanheiros, SustainabilityCountsWeighingsBySpeciesWordAndRefusesReversedDates)
{
    auto f = abre<TF_RSustentabilidade>();
    setFilter(*f, QStringLiteral("cxDateEditDataAbateInicial"), kDia1);
    setFilter(*f, QStringLiteral("cxDateEditDataAbateFinal"), kDia1.addDays(-1));
    button(*f, QStringLiteral("&Visualiza"))->click();
    EXPECT_EQ(previews, 0);
    EXPECT_EQ(messages, QStringList { "Atenção! Data Inicial maior que Data Final!" });
    // the same day twice lists that day
    setFilter(*f, QStringLiteral("cxDateEditDataAbateFinal"), kDia1);
    const QStringList l = visualiza(*f);
    static const QRegularExpression contagem(
        QStringLiteral("\\| (\\d+) \\| (\\d+) \\| (\\d+) \\| (\\d+) \\| (\\d+) \\| 28/02/2026$"));
    int colunas[5] = {};
    int linhas = 0;
    for (const QString& x : l) {
        const auto m = contagem.match(x);
        if (!m.hasMatch())
            continue;
        ++linhas;
        for (int i = 0; i < 5; ++i)
            colunas[i] += m.captured(i + 1).toInt();
    }
    EXPECT_EQ(linhas, 3) << l.join('\n').toStdString();
    const char* itens[] = { "R208_VACA", "R208_NOVILHA", "R208_NOVILHO", "R208_TOURO" };
    int soma = 0;
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(colunas[i], total(QString::fromLatin1(itens[i]))) << itens[i];
        soma += colunas[i];
    }
    EXPECT_EQ(colunas[4], soma);
    // both tax ids formatted, the configured branch, the filter echoed
    EXPECT_EQ(linhasCom(l, { "12.345.678/0001-90", "J2 AGROPECUARIA LTDA", "MT-5107602-J2S" }).size(), 1);
    EXPECT_EQ(linhasCom(l, { "123.456.789-01", "J2 PECUARISTA PESSOA" }).size(), 2);
    EXPECT_EQ(linhasCom(l, { "FILIAL: J2 UNIDADE CAMPO GRANDE" }).size(), 3);
    EXPECT_EQ(linhasCom(l, { "Linha Produção:", "ABATE J2" }).size(), 1);
    EXPECT_EQ(linhasCom(l, { "Pág." }).size(), 1);
    EXPECT_TRUE(linhasCom(l, { "Emissão:" }).isEmpty());
    // every line: the filter's "<Todas>"
    setFilter(*f, QStringLiteral("DBLookupComboBoxLinha"), 0);
    EXPECT_EQ(linhasCom(visualiza(*f), { "Linha Produção:", "<Todas>" }).size(), 1);
}

} // namespace
