/*
 * Builds the "Inspeção DIF" report (R22) from one query of a line and a slaughter date. The
 * constructor sets up the line lookup and a date edit whose minimum shows blank. openData checks
 * both choices, sets valid_ (which checkData returns), opens Q_Inspecao, and counts its rows by
 * MOTIVO and by DESTINO into two in-memory row sets. buildReport lists the query's rows in columns
 * under the frame's header and places the two counts side by side in the summary. The counts are
 * filled only in openData, so it must run before buildReport prints them.
 */
#include "reports/slaughter/occurrence_synthesis/TF_RInspecao.h"

#include "platform/ui/Prompter.h"
#include "reports/common/ColumnTable.h"
#include "reports/common/Frame.h"
#include "reports/common/TemporaryKeys.h"
#include "reports/slaughter/occurrence_synthesis/InspectionEntriesSql.h"
#include "shell/TGlobal_Library.h"

#include <QDateEdit>

namespace pistagem::reports {

PISTAGEM_FORM_ENTRY(RInspecao)

using report::PrintContext;
using report::Report;

namespace {

// The edit's minimum shows blank: no date given.
const QDate kSemData(1899, 12, 30);

// The entries counted per value of a column, in the values' order.
void contar(report::MemoryRows& rows, const QString& campo, report::MemoryRows& saida)
{
    // Each row adds its column's text under an empty key, so equal values share one count; a null
    // value is counted as empty text.
    LegendCounts contas;
    for (rows.first(); !rows.eof(); rows.next())
        contas.add(QVariant(), rows.value(campo).toString());
    // Rewinds the rows: openData counts the same rows twice, and the report reads them after that.
    rows.first();
    // Assigning replaces the previous day's counts instead of adding to them.
    saida = contas.rows();
}

// A summary's columns: the value counted and its quantity.
QList<Column> colunasResumo(const QString& caption)
{
    // The widths 55 and 20 match resumo's headings at left and left + 56, inside its 76-wide
    // subreport.
    return { { .caption = caption, .field = QStringLiteral("CODIGO"), .width = 55 },
        { .caption = QStringLiteral("Quantidade"),
            .field = QStringLiteral("QUANTIDADE"),
            .width = 20,
            .mask = masks::count,
            .align = Qt::AlignRight,
            .sum = true } };
}

// A summary at `left` of the band: its headings in the band itself, so that
// a day without entries prints them over an empty list.
void resumo(report::Band& band, const QString& name, const QString& caption, double left, report::MemoryRows& rows)
{
    report::Element& valor = band.label(QStringLiteral("hdr") + name, QRectF(left, 8, 55, 4), caption);
    valor.font = reportFont(7, true);
    report::Element& qtde = band.label(QStringLiteral("hdr") + name + QStringLiteral("Qtde"),
        QRectF(left + 56, 8, 20, 4), QStringLiteral("Quantidade"));
    qtde.font = reportFont(7, true);
    qtde.align = Qt::AlignRight;
    // The table has a step of 1 and a total rule.
    auto tabela = legendTable({ .name = name, .columns = colunasResumo(caption), .step = 1, .totalRule = true }, &rows);
    // The table's own title is emptied and given no height, so the headings above are not printed
    // twice.
    tabela->title.elements.clear();
    tabela->title.height = 0;
    // The list starts at 12.5, just below the headings, which span 8 to 12.
    band.subReport(QStringLiteral("ppSubReport") + name, QRectF(left, 12.5, 76, 5), tabela);
}

} // namespace

TF_RInspecao::TF_RInspecao(QWidget* owner)
    : ReportForm(owner)
    , Q_Inspecao(QStringLiteral("Q_Inspecao"), occurrence_synthesis::sql::kInspecao)
{
    setObjectName(QStringLiteral("F_RInspecao"));
    setWindowTitle(QStringLiteral("Inspecão DIF"));
    registerQuery(Q_Inspecao);
    emissionDate = EmissionDate::Always;

    FilterPanel* f = filters();
    DBLookupComboBoxLinha = f->lineLookup({ .list = LineList::Older, .types = ProcessTypes::Any });
    cxDateEditDataAbate
        = f->dateEdit(QStringLiteral("cxDateEditDataAbate"), QStringLiteral("Data Abate"), DateSource::Server);
    // The date shown by the edit is never earlier than kSemData, and that minimum displays as a
    // blank. openData treats it as no date.
    cxDateEditDataAbate->edit()->setMinimumDate(kSemData);
    cxDateEditDataAbate->edit()->setSpecialValueText(QStringLiteral(" "));
}

void TF_RInspecao::FormShow(QObject* sender)
{
    ReportForm::FormShow(sender);
    // Runs after the base's FormShow.
    writeKey(shell::mainConnection(), 1, {}, KeyColumn::Numero);
}

bool TF_RInspecao::checkData()
{
    return valid_;
}

void TF_RInspecao::openData()
{
    // nothing is read without a date and a line: the check tells the user
    const QDate dia = cxDateEditDataAbate->date();
    // Cleared first so that an earlier valid request does not stand when this one fails a check.
    valid_ = false;
    // A date left at the blank minimum, 30/12/1899, fails here and nothing is read.
    if (!dia.isValid() || dia <= kSemData) {
        ui::Prompter::warning(this, QStringLiteral("Data inválida!"));
        return;
    }
    // A line id of 0 means no line was chosen.
    if (DBLookupComboBoxLinha->lineId() == 0) {
        ui::Prompter::warning(this, QStringLiteral("Escolha uma linha de produção."));
        return;
    }
    valid_ = true;
    Q_Inspecao.bind({ { QStringLiteral("P_LINHA_PRODUCAO"), DBLookupComboBoxLinha->lineId() },
        { QStringLiteral("P_DATAABATE"), QVariant(dia) } });
    report::MemoryRows& rows = Q_Inspecao.open();
    // Both counts come from the same opened rows; contar rewinds them after each pass.
    contar(rows, QStringLiteral("MOTIVO"), cdsResumoMotivo);
    contar(rows, QStringLiteral("DESTINO"), cdsResumoDestino);
}

void TF_RInspecao::buildReport(Report& r)
{
    r.name = QStringLiteral("ppReport1");
    r.documentName = QStringLiteral("Inspeção DIF");
    r.data = &Q_Inspecao.rows();
    const double W = r.page.bodyWidth();

    // frame returns the height where the header ends, and the column headings start just below it.
    const double y = frame(r, *this,
        { .title = QStringLiteral("Inspeção DIF"),
            .code = QStringLiteral("R22"),
            .echoes = { { .caption = QStringLiteral("Linha de Produção:"),
                            .text = [this] { return DBLookupComboBoxLinha->headerText(); } },
                { .caption = QStringLiteral("Data Produção:"),
                    .text = [this] { return cxDateEditDataAbate->headerText(); } } },
            .maker = QString(),
            .emissionByFlag = false });

    ColumnTable colunas({
        { .caption = QStringLiteral("Lote"),
            .field = QStringLiteral("NUMERO_LOTE"),
            .width = 12,
            .align = Qt::AlignRight },
        { .caption = QStringLiteral("Seq"),
            .field = QStringLiteral("SEQUENCIA_ABATE"),
            .width = 10,
            .align = Qt::AlignRight },
        { .caption = QStringLiteral("Brinco"), .field = QStringLiteral("NUMERO_BRINCO"), .width = 23 },
        { .caption = QStringLiteral("Motivo"), .field = QStringLiteral("MOTIVO") },
        { .caption = QStringLiteral("Destino"), .field = QStringLiteral("DESTINO"), .width = 19 },
        // a grade's and a quarter's name ("2 - MODERADA", "2 - DIANTEIRO")
        // whole, a gutter clear of the next column
        { .caption = QStringLiteral("Multilação\nGrau"), .field = QStringLiteral("GRAU_MULTILACAO"), .width = 19.5 },
        { .caption = QStringLiteral("Multilação\nQuarto"),
            .field = QStringLiteral("QUARTO_MULTILACAO"),
            .width = 19.5 },
        { .caption = QStringLiteral("Contusão\nGrau"), .field = QStringLiteral("GRAU_CONTUSAO"), .width = 19.5 },
        { .caption = QStringLiteral("Contusão\nQuarto"), .field = QStringLiteral("QUARTO_CONTUSAO"), .width = 19.5 },
        { .caption = QStringLiteral("Peso\nEntrada"),
            .field = QStringLiteral("PESO_ENTRADA"),
            .width = 15,
            .mask = masks::weight3,
            .align = Qt::AlignRight },
        { .caption = QStringLiteral("Peso\nSaída"),
            .field = QStringLiteral("PESO_SAIDA"),
            .width = 15,
            .mask = masks::weight3,
            .align = Qt::AlignRight },
    });
    colunas.build(r.pageHeader, y + 1, r.detail);
    // Eight units below the headings' top leave room for the two-line captions such as
    // "Peso\nEntrada".
    r.pageHeader.height = y + 9;
    r.detail.height = 4;
    colunas.layout(r);

    report::Band& s = r.summary;
    s.label(QStringLiteral("ppLabelResumo"), QRectF(0, 2, 40, 4.5), QStringLiteral("Resumo")).font
        = reportFont(9, true);
    // The reasons go at the left edge and the destinations at half the body width. With a body 190
    // wide, the second starts at 95, clear of the first's 76.
    resumo(s, QStringLiteral("ResumoMotivo"), QStringLiteral("Motivo"), 0, cdsResumoMotivo);
    resumo(s, QStringLiteral("ResumoDestino"), QStringLiteral("Destino"), W / 2, cdsResumoDestino);
    // 18 holds the subreport, which starts at 12.5 and is 5 high, ending at 17.5.
    s.height = 18;
}

} // namespace pistagem::reports
