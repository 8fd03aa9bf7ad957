/*
 * Prints the slaughter register of one company and slaughter date, one lot per page. openData
 * binds the same filter values to the register query and the summary query and opens both.
 * buildReport then lays out the frame, a lot group whose header carries the lot's identity and
 * column headings, a detail line per register row, and a lot-footer subreport. That subreport
 * reads the summary rows through resumoDoLote_, which openData creates on its first call and
 * reloads afterwards, and which the footer re-keys to each lot as it prints, so openData must have
 * run before the report prints.
 */
#include "reports/slaughter/schedule_companions/TF_RRegistroAbate.h"

#include "reports/common/ColumnTable.h"
#include "reports/common/Frame.h"
#include "reports/common/ReportHelpers.h"
#include "reports/slaughter/schedule_companions/CompanionsFrame.h"
#include "reports/slaughter/schedule_companions/CompanionsSql.h"

namespace pistagem::reports::companions {

using report::Report;

PISTAGEM_FORM_ENTRY(RRegistroAbate)

TF_RRegistroAbate::TF_RRegistroAbate(QWidget* owner)
    : ReportForm(owner)
    , Q_Relatorio(QStringLiteral("Q_Relatorio"), sql::kRegistro)
    , Q_Resumo(QStringLiteral("Q_Resumo"), sql::kResumo)
{
    setObjectName(QStringLiteral("F_RRegistroAbate"));
    setWindowTitle(QStringLiteral("Relatório de Pistagem - Abate"));
    registerQuery(Q_Relatorio);
    registerQuery(Q_Resumo);
    emissionDate = EmissionDate::Always; // no emission date is printed: nothing to read
    FilterPanel* f = filters();
    DBLookupComboBoxEmpresa = f->companyLookup({ .style = CompanyStyle::TwoDigits, .todas = false });
    cxDateEditDataAbate = f->dateEdit(QStringLiteral("cxDateEditDataAbate"), QStringLiteral("Data do Abate"));
}

void TF_RRegistroAbate::openData()
{
    // Both queries get the same EMPRESA and DATA_ABATE, so the summary covers the same lots as the
    // register.
    ReportQuery::bind({ &Q_Relatorio, &Q_Resumo },
        { { QStringLiteral("EMPRESA"), DBLookupComboBoxEmpresa->company() },
            { QStringLiteral("DATA_ABATE"), QVariant(cxDateEditDataAbate->date()) } });
    Q_Relatorio.open();
    Q_Resumo.open();
    // The filtered view is made once over Q_Resumo's rows, keyed by ID_LOTE_ABATE; later opens
    // reload that same object instead of replacing it, so the pointer last handed to the footer's
    // table still refers to it.
    if (!resumoDoLote_)
        resumoDoLote_ = std::make_unique<report::FilteredRows>(Q_Resumo.rows(), QStringLiteral("ID_LOTE_ABATE"));
    else
        resumoDoLote_->reload();
}

void TF_RRegistroAbate::buildReport(Report& r)
{
    r.documentName = windowTitle();
    r.data = &Q_Relatorio.rows();
    const double W = r.page.bodyWidth();
    const double y = frame(r, *this,
        { .title = windowTitle(),
            .echoes = { { .caption = QStringLiteral("Data do Abate:"), .field = QStringLiteral("P_DATA_ABATE") },
                { .caption = QStringLiteral("Empresa:"), .field = QStringLiteral("P_EMPRESA") } },
            .maker = QStringLiteral("Vanto - Sistemas Corporativos"),
            .emissionByFlag = false });
    footerWithoutUserNorEmission(r);
    r.element(QStringLiteral("ppTextoFiltro1")).format = QStringLiteral("dd/mm/yyyy");
    r.pageHeader.height = y + 1;

    // a lot a page: its identity, then the headings of its animals
    report::Group& lote = r.addGroup(QStringLiteral("ppGroupLote"), QStringLiteral("ID_LOTE_ABATE"));
    lote.newPage = true;
    report::Band& h = lote.header;
    const struct {
        const char* caption;
        const char* field;
        double x;
    } identidade[] = { { "Lote:", "SEQUENCIA", 0 }, { "Procedência:", "SIGLA_DESTINO", 60 },
        { "Nome do Pecuarista:", "PECUARISTA", 0 }, { "Propriedade Rural:", "PROPRIEDADE_RURAL", 0 } };
    // Trace of the loop: Lote at (0, 1) and Procedência at (60, 1) share the first row because yy
    // does not advance after SEQUENCIA; Nome do Pecuarista then sits at 5.5, Propriedade Rural at
    // 10, and yy ends at 14.5.
    double yy = 1;
    for (const auto& i : identidade) {
        const QString campo = QString::fromLatin1(i.field);
        h.label(QStringLiteral("ppLabel") + campo, QRectF(i.x, yy, 30, 4), QString::fromUtf8(i.caption)).font
            = reportFont(8, true);
        // On the first row the value is 28 wide beside its 30-wide caption; the two later rows
        // start at x 0 and their value runs to the body width less that caption's 30.
        h.dbText(QStringLiteral("ppDBText") + campo, QRectF(i.x + 30, yy, i.x == 0 && yy > 1 ? W - 30 : 28, 4), campo)
            .font
            = reportFont(8);
        if (campo != QLatin1String("SEQUENCIA"))
            yy += 4.5;
    }
    ColumnTable colunas({ { .caption = QStringLiteral("SQ"),
                              .field = QStringLiteral("SEQUENCIA_ABATE"),
                              .width = 14,
                              .align = Qt::AlignRight },
        { .caption = QStringLiteral("Número do Brinco"), .field = QStringLiteral("BRINCO"), .width = 40 },
        { .caption = QStringLiteral("Número do D.I.A."), .field = QStringLiteral("DIA"), .width = 40 },
        { .caption = QStringLiteral("Situação"), .field = QStringLiteral("SITUACAO"), .width = 26 },
        { .caption = QStringLiteral("Motivo"), .field = QStringLiteral("DESC_MOTIVO") } });
    colunas.left = 0;
    // Headings go into the lot header just under the identity (14.5 + 1 = 15.5) and their cells
    // into the detail band; the header height 14.5 + 6 = 20.5 leaves room for the heading row.
    colunas.build(h, yy + 1, r.detail);
    h.height = yy + 6;
    r.detail.height = 4;
    colunas.layout(r);

    // under the lot: its documents no slaughtered animal used, only when it has some
    auto resumo = legendTable({ .name = QStringLiteral("ppResumo"),
        .title = QStringLiteral("Relação de D.I.A. não Conforme"),
        .columns
        = { { .caption = QStringLiteral("Número de D.I.A."), .field = QStringLiteral("NUMERO_DIA"), .width = 50 } },
        .totalCaption = QString() });
    report::Element& sub = lote.footer.subReport(QStringLiteral("ppSubReportResumo"), QRectF(0, 2, 60, 5), resumo);
    // A lot with no summary rows prints no subreport.
    sub.hideWhenEmpty = true;
    // Runs as each lot footer prints: the filtered view is keyed to the current row's
    // ID_LOTE_ABATE and given to the table, so each footer lists only that lot's documents.
    sub.reopen = [this, resumo](report::PrintContext& c) {
        resumoDoLote_->setKey(c.value(QStringLiteral("ID_LOTE_ABATE")));
        resumo->data = resumoDoLote_.get();
    };
    lote.footer.height = 8;
}

} // namespace pistagem::reports::companions
