/*
 * Builds the R100 slaughter communication. The constructor registers one query and adds a line
 * lookup and a slaughter-date filter. openData binds those two values and opens the query, and
 * buildReport points the report at its rows. buildReport then draws the shared frame, a
 * seven-column table with a second detail line per order, and a TOTAL row, so openData has to run
 * before the rows are printed.
 */
#include "reports/slaughter/schedule_companions/TF_RComunicacaoEscalaAbate.h"

#include "reports/common/ColumnTable.h"
#include "reports/common/Frame.h"
#include "reports/slaughter/schedule_companions/CompanionsSql.h"

namespace pistagem::reports::companions {

using report::Report;

PISTAGEM_FORM_ENTRY(RComunicacaoEscalaAbate)

TF_RComunicacaoEscalaAbate::TF_RComunicacaoEscalaAbate(QWidget* owner)
    : ReportForm(owner)
    , Q_Relatorio(QStringLiteral("Q_Relatorio"), sql::kComunicacao)
{
    setObjectName(QStringLiteral("F_RComunicacaoEscalaAbate"));
    setWindowTitle(QStringLiteral("R100 - Comunicação de  Abate"));
    registerQuery(Q_Relatorio);
    FilterPanel* f = filters();
    // The line lookup uses default options; its lineId feeds both the query parameter and the
    // frame's SIF line.
    DBLookupComboBoxLinha = f->lineLookup({});
    cxDateEditDataAbate = f->dateEdit(QStringLiteral("cxDateEditDataAbate"), QStringLiteral("Data do Abate"));
}

void TF_RComunicacaoEscalaAbate::openData()
{
    // The parameter names must match those in sql::kComunicacao; the date is bound as a QVariant
    // of the chosen day.
    Q_Relatorio.bind({ { QStringLiteral("ID_LINHA_PRODUCAO"), DBLookupComboBoxLinha->lineId() },
        { QStringLiteral("DATA_ABATE"), QVariant(cxDateEditDataAbate->date()) } });
    Q_Relatorio.open();
}

void TF_RComunicacaoEscalaAbate::buildReport(Report& r)
{
    r.documentName = QStringLiteral("R100 - Comunicação de Abate");
    // The report holds a pointer to the query's rows, so it prints whatever openData last loaded.
    r.data = &Q_Relatorio.rows();
    // the company and the line from the filter: a day without orders has
    // no rows to take them from
    const double y = frame(r, *this,
        { .title = QStringLiteral("Comunicação de Abate"),
            .code = QStringLiteral("R100"),
            .sifLine = [this] { return DBLookupComboBoxLinha->lineId(); },
            .echoes
            = { companyEcho(DBLookupComboBoxLinha), lineEcho(DBLookupComboBoxLinha), dateEcho(cxDateEditDataAbate) } });

    // first line: the order and its owner; second: the property under
    // "Código", "Pecuarista" and "Cidade"
    ColumnTable colunas(
        { { .caption = QStringLiteral("OC"), .field = QStringLiteral("ID_ORDEM_COMPRA_GADO"), .width = 18 },
            { .caption = QStringLiteral("Código"), .field = QStringLiteral("CODIGO_PECUARISTA"), .width = 16 },
            { .caption = QStringLiteral("Pecuarista"), .field = QStringLiteral("NOME_PECUARISTAR") },
            { .caption = QStringLiteral("Cidade"), .field = QStringLiteral("CIDADE_PECUARISTA"), .width = 40 },
            countColumn(QStringLiteral("Macho"), QStringLiteral("QTDE_MACHO"), 14),
            countColumn(QStringLiteral("Fêmea"), QStringLiteral("QTDE_FEMEA"), 14),
            countColumn(QStringLiteral("Total"), QStringLiteral("QUANTIDADE_TOTAL"), 14) });
    // Column headings go into the page header at the height y that the frame left free, and the
    // matching fields go into the detail.
    colunas.build(r.pageHeader, y, r.detail);
    // Five millimetres below y leaves room for one row of headings.
    r.pageHeader.height = y + 5;
    // 8.5 mm fits two text lines: the first at the top and the second moved 4 mm down.
    r.detail.height = 8.5;
    // The loop below reads the detail rects, so layout has to run first to give them their final
    // positions.
    colunas.layout(r);
    const struct {
        const char* under;
        const char* field;
    } segunda[] = { { "CODIGO_PECUARISTA", "ID_PROPRIEDADE_RURAL" }, { "NOME_PECUARISTAR", "DESCRICAO" },
        { "CIDADE_PECUARISTA", "CIDADE_PROPRIEDADE" } };
    for (const auto& s : segunda) {
        // Each second-line field copies the rect of the field above it and shifts it 4 mm down;
        // for example, ID_PROPRIEDADE_RURAL takes the x and width of the "Código" column.
        const QRectF acima = r.element(QStringLiteral("det") + QString::fromLatin1(s.under)).rect;
        r.detail
            .dbText(QStringLiteral("det") + QString::fromLatin1(s.field), acima.translated(0, 4),
                QString::fromLatin1(s.field))
            .font
            = reportFont(7);
    }
    r.summary.label(QStringLiteral("ppLabelTotal"), QRectF(0, 0.5, 30, 4), QStringLiteral("TOTAL")).font
        = reportFont(7, true);
    // Totals are added only for the count columns, at 0.5 mm so they line up with the TOTAL label,
    // and their names carry the "tot" prefix.
    colunas.addTotals(r.summary, 0.5, QStringLiteral("tot"));
    r.summary.height = 5;
    // Layout runs a second time so the total elements just added follow their columns.
    colunas.layout(r);
}

} // namespace pistagem::reports::companions
