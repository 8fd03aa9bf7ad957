/*
 * Prints the R208 sustainability report in landscape, one detail line per query row, over a range
 * of slaughter dates for a company and a production line. The constructor builds the four filters.
 * checkData and openData both reject a final date earlier than the initial one: the first shows a
 * warning and returns false, the second returns without binding or opening anything. Otherwise
 * openData binds the range, line and company and opens the single query. buildReport echoes the
 * chosen company and line in the frame and lays the columns out across the page.
 */
#include "reports/slaughter/schedule_companions/TF_RSustentabilidade.h"

#include "platform/ui/Prompter.h"
#include "reports/common/ColumnTable.h"
#include "reports/common/Frame.h"
#include "reports/slaughter/schedule_companions/CompanionsFrame.h"
#include "reports/slaughter/schedule_companions/CompanionsSql.h"

namespace pistagem::reports::companions {

using report::Report;

PISTAGEM_FORM_ENTRY(RSustentabilidade)

TF_RSustentabilidade::TF_RSustentabilidade(QWidget* owner)
    : ReportForm(owner)
    , Q_Relatorio(QStringLiteral("Q_Relatorio"), sql::kSustentabilidade)
{
    setObjectName(QStringLiteral("F_RSustentabilidade"));
    setWindowTitle(QStringLiteral("R208 - Relatório Sustentabilidade"));
    registerQuery(Q_Relatorio);
    emissionDate = EmissionDate::Always; // the layout has no emission date: nothing to read
    FilterPanel* f = filters();
    DBLookupComboBoxEmpresa = f->companyLookup({});
    DBLookupComboBoxLinha = f->lineLookup({ .list = LineList::ByCompany });
    cxDateEditDataAbateInicial
        = f->dateEdit(QStringLiteral("cxDateEditDataAbateInicial"), QStringLiteral("Data do Abate"));
    cxDateEditDataAbateFinal = f->dateEdit(QStringLiteral("cxDateEditDataAbateFinal"), QStringLiteral("à"));
}

void TF_RSustentabilidade::openData()
{
    // reversed dates end the request before anything is read
    if (cxDateEditDataAbateFinal->date() < cxDateEditDataAbateInicial->date())
        return;
    Q_Relatorio.bind({ { QStringLiteral("DATA_INICIAL"), QVariant(cxDateEditDataAbateInicial->date()) },
        { QStringLiteral("DATA_FINAL"), QVariant(cxDateEditDataAbateFinal->date()) },
        { QStringLiteral("LINHA"), DBLookupComboBoxLinha->lineId() },
        { QStringLiteral("CODIGO_EMPRESA"), DBLookupComboBoxEmpresa->company() } });
    Q_Relatorio.open();
}

bool TF_RSustentabilidade::checkData()
{
    // This is the same test as in openData; here a reversed range is reported to the user with a
    // warning and a false result.
    if (cxDateEditDataAbateFinal->date() < cxDateEditDataAbateInicial->date()) {
        ui::Prompter::warning(this, QStringLiteral("Atenção! Data Inicial maior que Data Final!"));
        return false;
    }
    return true;
}

void TF_RSustentabilidade::buildReport(Report& r)
{
    r.documentName = windowTitle();
    r.page.landscape = true;
    r.data = &Q_Relatorio.rows();
    // the company and the line as chosen ("<Todas>" included), not the
    // first row's: with every line the first row's would name one of many
    const double y = frame(r, *this,
        { .title = QStringLiteral("Relatório Sustentabilidade"),
            .code = QStringLiteral("R208"),
            .echoes = { { .caption = QStringLiteral("Empresa:"),
                            .text = [this] { return DBLookupComboBoxEmpresa->headerText(); } },
                { .caption = QStringLiteral("Linha Produção:"),
                    .text = [this] { return DBLookupComboBoxLinha->headerText(); } } },
            .emissionByFlag = false,
            .pageCaption = QStringLiteral("Pág.") });
    footerWithoutEmission(r);

    // Four columns are marked stretch, two of them with no fixed width; the five counts come from
    // countColumn, each 11 wide.
    ColumnTable colunas(
        { { .caption = QStringLiteral("Filial"), .field = QStringLiteral("FILIAL"), .width = 48, .stretch = true },
            { .caption = QStringLiteral("CPF/CNPJ"), .field = QStringLiteral("CPF_CNPJ"), .width = 27 },
            { .caption = QStringLiteral("CAR"), .field = QStringLiteral("NUMERO_CAR"), .width = 26 },
            { .caption = QStringLiteral("Pecuarista"), .field = QStringLiteral("NOME_PECUARISTA"), .stretch = true },
            { .caption = QStringLiteral("Propriedade Rural"),
                .field = QStringLiteral("NOME_PROPRIEDADE"),
                .stretch = true },
            { .caption = QStringLiteral("Cidade"), .field = QStringLiteral("CIDADE"), .width = 28, .stretch = true },
            { .caption = QStringLiteral("Estado"), .field = QStringLiteral("UF"), .width = 10 },
            countColumn(QStringLiteral("Vaca"), QStringLiteral("VACA"), 11),
            countColumn(QStringLiteral("Novilha"), QStringLiteral("NOVILHA"), 11),
            countColumn(QStringLiteral("Novilho"), QStringLiteral("NOVILHO"), 11),
            countColumn(QStringLiteral("Touro"), QStringLiteral("TOURO"), 11),
            countColumn(QStringLiteral("Total"), QStringLiteral("TOTAL"), 11),
            { .caption = QStringLiteral("Data Abate"),
                .field = QStringLiteral("DATA_ABATE"),
                .width = 18,
                .mask = QStringLiteral("dd/mm/yyyy") } });
    // The loop runs over every column, including the five built by countColumn.
    for (Column& c : colunas.columns())
        c.sum = false; // the layout prints no totals
    // Headings go into the page header at the frame's bottom y and their cells into the detail
    // band; the page header ends 5 below y to hold the heading row.
    colunas.build(r.pageHeader, y, r.detail);
    r.pageHeader.height = y + 5;
    r.detail.height = 4;
    colunas.layout(r);
}

} // namespace pistagem::reports::companions
