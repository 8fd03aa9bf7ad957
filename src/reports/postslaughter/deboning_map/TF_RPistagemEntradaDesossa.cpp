/*
 * Builds the R131 form in two stages. The constructor registers the detail query and the summary
 * query, then adds the deboning filter panel and an unticked box for the deboning-time column.
 * openData checks the period, binds both queries to one set of filter values and opens them on the
 * main connection. buildReport lays out the frame, the groups, the certificate block, the columns
 * with their totals and the summary subreport. The column table is kept in colunas_ because the
 * report's beforePrint reuses it at print time to show or hide the time column and lay the columns
 * out again.
 */
#include "reports/postslaughter/deboning_map/TF_RPistagemEntradaDesossa.h"

#include "reports/common/Frame.h"
#include "reports/common/ReportHelpers.h"
#include "reports/postslaughter/deboning_map/DeboningFilters.h"
#include "reports/postslaughter/deboning_map/DeboningMapForm.h"
#include "reports/postslaughter/deboning_map/EntryTraceSql.h"
#include "shell/TGlobal_Library.h"

#include <QCheckBox>
#include <QLabel>

namespace pistagem::reports::deboning_map {

PISTAGEM_FORM_ENTRY(RPistagemEntradaDesossa)

using report::Element;
using report::PrintContext;
using report::Report;

namespace {

// Width shared by the certificate header shape and the summary subreport, in the same units as
// every band rectangle here.
constexpr double kLargura = 190;

// Builds the detail columns in their printed order. Their widths add up to 166 of the 190
// available, and only the weight column is marked for summing.
ColumnTable colunasEntrada()
{
    // Captions are read as UTF-8 because some carry accents ("Peça", "Habilitação"); field names
    // are plain Latin-1.
    const auto col = [](const char* caption, const char* field, double width, Qt::Alignment align) {
        return Column {
            .caption = QString::fromUtf8(caption), .field = QString::fromLatin1(field), .width = width, .align = align
        };
    };
    Column data = col("Data Abate", "DATA_ABATE", 22, Qt::AlignHCenter);
    data.mask = QStringLiteral("dd/mm/yyyy");
    Column peso = col("Peso (kg)", "PESO_DESOSSADO", 24, Qt::AlignRight);
    peso.mask = masks::weight3;
    peso.sum = true;
    peso.unit = QStringLiteral("kg");
    ColumnTable t({ data, col("Lote", "SEQUENCIA_LOTE_ABATE", 14, Qt::AlignHCenter),
        col("Seq.", "SEQUENCIA_ABATE", 14, Qt::AlignHCenter), col("Banda", "BANDA1", 14, Qt::AlignHCenter),
        col("Peça", "TIPO_PECA1", 30, Qt::AlignLeft), peso, col("Habilitação", "HABILITACAO", 26, Qt::AlignHCenter),
        col("Horário da\nDesossa", "HORA_DESOSSA", 22, Qt::AlignHCenter) });
    // The time caption contains a line break, so the heading gets a height of 7 instead of a
    // single line's.
    t.headingHeight = 7;
    return t;
}

// Element names come from the suffix: "OP" gives the prefix "ppDBCalcOP" and the label
// "ppLabelTotalOP". resetGroup is the group whose change restarts the sums.
TotalsRow total(const QString& suffix, const QString& caption, const QString& group)
{
    return { .prefix = QStringLiteral("ppDBCalc") + suffix,
        .caption = caption,
        .captionWidth = 40,
        .resetGroup = group,
        .captionName = QStringLiteral("ppLabelTotal") + suffix };
}

// The summary has three leading columns (28 + 16 + 18) followed by piece counts and weights for
// each quarter kind and in total. Its rows come from Q_Legenda.
std::shared_ptr<Report> resumo(report::MemoryRows& rows)
{
    QList<Column> cols {
        { .caption = QStringLiteral("Pistagem"), .field = QStringLiteral("PISTAGEM"), .width = 28 },
        { .caption = QStringLiteral("OP"), .field = QStringLiteral("ORDEM_PRODUCAO"), .width = 16 },
        { .caption = QStringLiteral("Habilitação"), .field = QStringLiteral("HABILITACAO"), .width = 18 },
    };
    return quarterLegend({ .name = QStringLiteral("ppResumo"),
                             .title = QStringLiteral("Resumo"),
                             .leading = cols,
                             .pieces = { QStringLiteral("PECAS_TRASEIRO"), QStringLiteral("PECAS_DIANTEIRO"),
                                 QStringLiteral("PECAS_PA"), QStringLiteral("PECAS_GERAL") },
                             .weights = { QStringLiteral("PESO_TRASEIRO"), QStringLiteral("PESO_DIANTEIRO"),
                                 QStringLiteral("PESO_PA"), QStringLiteral("PESO_GERAL") },
                             .piecesWidth = 12,
                             .weightWidth = 17 },
        rows);
}

} // namespace

TF_RPistagemEntradaDesossa::TF_RPistagemEntradaDesossa(QWidget* owner)
    : ReportForm(owner)
    , Q_Relatorio(QStringLiteral("Q_Relatorio"), sql::kEntrada.text)
    , Q_Legenda(QStringLiteral("Q_Legenda"), sql::kResumo.text)
{
    setObjectName(QStringLiteral("F_RPistagemEntradaDesossa"));
    setWindowTitle(QStringLiteral("R131 - Pistagem Entrada Desossa"));
    registerQuery(Q_Relatorio);
    registerQuery(Q_Legenda);
    // The filter panel here has no deboning-moment filters and lists the orders of the chosen
    // line.
    filtros_ = new DeboningFilters(this, { .deboningMoments = false, .ordersOfLine = true });
    // The box starts unticked, so the time column is hidden unless the user ticks it.
    ChkBxHorarioDesossaQuarto = filters()->checkBox(
        QStringLiteral("ChkBxHorarioDesossaQuarto"), QStringLiteral("Exibir Horário da Desossa por Quarto"), false);
}

void TF_RPistagemEntradaDesossa::FormShow(QObject* sender)
{
    ReportForm::FormShow(sender);
    filtros_->show();
}

void TF_RPistagemEntradaDesossa::openData()
{
    // If the period check fails, abandoned_ stays set and nothing is opened; checkData then
    // returns false.
    abandoned_ = !filtros_->checkPeriod();
    if (abandoned_)
        return;
    report(); // the time column follows its box when the report starts
    // One value map feeds both queries, so the detail and the summary cover the same selection.
    ReportQuery::bind({ &Q_Relatorio, &Q_Legenda }, filtros_->values(filtros_->referenciaPistagem()));
    db::Connection& c = shell::mainConnection();
    Q_Relatorio.setConnection(&c);
    Q_Legenda.setConnection(&c);
    Q_Relatorio.open();
    Q_Legenda.open();
}

void TF_RPistagemEntradaDesossa::buildReport(Report& r)
{
    r.name = QStringLiteral("ppRelatorio");
    r.documentName = windowTitle();
    // The report walks the rows held by Q_Relatorio itself.
    r.data = &Q_Relatorio.rows();
    // The echo lambdas capture this pointer, not the form, and read the widgets only when the
    // header prints.
    DeboningFilters* f = filtros_;
    frame(r, *this,
        { .title = QStringLiteral("Pistagem Entrada da Desossa"),
            .code = QStringLiteral("R131"),
            .sifLine = [f] { return f->DBLookupComboBoxLinha->lineId(); },
            .echoes = {
                { .caption = QStringLiteral("Linha Produção:"),
                    .text =
                        [f] {
                            // Prints the line as "id-name", for example id 3 gives "3-" followed
                            // by the combo's text.
                            return QStringLiteral("%1-%2")
                                .arg(f->DBLookupComboBoxLinha->lineId())
                                .arg(f->DBLookupComboBoxLinha->currentText());
                        } },
                { .caption = QStringLiteral("Familia:"), .text = [f] { return f->edtFamilia->label()->text(); } },
                { .caption = QStringLiteral("Habilitação:"),
                    .text = [f] { return f->edtHabilitacao->label()->text(); } },
                { .caption = QStringLiteral("Data do Abate:"),
                    .text = [f] { return f->slaughterText(QStringLiteral(" a ")); } },
                { .caption = QStringLiteral("Data Desossa:"),
                    .text = [f] { return f->deboningText(QStringLiteral(" a ")); } },
                { .caption = QStringLiteral("Ordem Produção:"), .text = [f] { return f->listaOPFiltro(); } },
            } });

    // Nesting runs from traceability code to order to certificate. Both outer groups start a new
    // page and hide their headers, because the certificate block already shows the code and the
    // order.
    report::Group& pistagem = r.addGroup(QStringLiteral("ppGroupPistagem"), QStringLiteral("PISTAGEM"));
    pistagem.newPage = true;
    pistagem.header.visible = false;
    report::Group& op = r.addGroup(QStringLiteral("ppGroupOP"), QStringLiteral("ORDEM_PRODUCAO"));
    op.newPage = true;
    op.header.visible = false;
    report::Group& certificado = r.addGroup(QStringLiteral("ppGroupCertificado"), QStringLiteral("NUMERO_CERTIFICADO"));
    // Keeps a certificate's block with its rows. Its footer is hidden because totals print only
    // per order and per code.
    certificado.keepTogether = true;
    certificado.footer.visible = false;
    report::Band& h = certificado.header;
    // A gray box from 0.5 to 10.5 sits behind the two label rows at y 1 and 5.5.
    h.shape(QStringLiteral("ppShapeCertificado"), QRectF(0, 0.5, kLargura, 10), 0.2, QColor(0xE0, 0xE0, 0xE0));
    // Each item is a bold caption with the field text right after it, at x + wCaption. For
    // example, "Pistagem:" at x 1, width 16, puts the field at x 17, width 34, ending at 51, just
    // before the certificate item at 52.
    struct Item {
        const char* caption;
        const char* field;
        const char* mask;
        double x, y, wCaption, wField;
    };
    const Item itens[] = {
        { "Pistagem:", "PISTAGEM", "", 1, 1, 16, 34 },
        { "Certificado:", "NUMERO_CERTIFICADO", "", 52, 1, 20, 30 },
        { "SIF Desossa:", "SIF_DESOSSA", "", 104, 1, 21, 20 },
        { "OP:", "ORDEM_PRODUCAO", "", 148, 1, 7, 30 },
        { "Data Desossa:", "DATA_DESOSSA", "", 1, 5.5, 22, 24 },
        { "Horário Início:", "DATA_DESOSSA_RASTR_INI", "hh:nn", 52, 5.5, 24, 14 },
        { "Horário Final:", "DATA_DESOSSA_RASTR_FIM", "hh:nn", 104, 5.5, 23, 14 },
    };
    for (const Item& i : itens) {
        const QString campo = QString::fromLatin1(i.field);
        // Element names are built from the field, for example ppLabelPISTAGEM and
        // ppDBTextPISTAGEM, so each item gets distinct names.
        h.label(QStringLiteral("ppLabel") + campo, QRectF(i.x, i.y, i.wCaption, 4), QString::fromUtf8(i.caption)).font
            = reportFont(8, true);
        h.dbText(QStringLiteral("ppDBText") + campo, QRectF(i.x + i.wCaption, i.y, i.wField, 4), campo,
             QString::fromLatin1(i.mask))
            .font
            = reportFont(8);
    }
    colunas_ = colunasEntrada();
    // Headings start at 11, just below the gray box's bottom edge at 10.5, and the cells go into
    // the detail band.
    colunas_.build(certificado, 11, r.detail);
    colunas_.addTotals(op.footer, 0.5, total(QStringLiteral("OP"), QStringLiteral("Total OP"), op.name));
    colunas_.addTotals(
        pistagem.footer, 0.5, total(QStringLiteral("Pistagem"), QStringLiteral("Total Pistagem"), pistagem.name));

    report::Band& sm = r.summary;
    // The subreport sits at y 2 with height 20 inside a summary band of height 24.
    sm.subReport(QStringLiteral("ppSubReportResumo"), QRectF(0, 2, kLargura, 20), resumo(Q_Legenda.rows()));
    sm.height = 24;
    sm.beforePrint = [this](PrintContext& c) {
        // Hidden when the summary query returned no rows.
        c.element(QStringLiteral("ppSubReportResumo")).visible = Q_Legenda.rows().rowCount() > 0;
    };
    // the time column by its box; the other columns keep their places
    r.beforePrint = [this, frame = std::move(r.beforePrint)](PrintContext& c) {
        // The frame's own beforePrint runs first, so its behaviour is kept.
        if (frame)
            frame(c);
        // The box is read at each print, so ticking or unticking it affects the next run.
        colunas_.setVisible(QStringLiteral("HORA_DESOSSA"), ChkBxHorarioDesossaQuarto->isChecked());
        colunas_.layout(c.report());
    };
}

} // namespace pistagem::reports::deboning_map
