/*
 * Sets up the pen list on the family form. Rows marked RELATORIO = 1 are documents never read:
 * openData copies them with their lot into naoLidos_, and buildBody hides their detail rows. A
 * lot-keyed view of naoLidos_ feeds a "Documentos não Lidos" subreport in each lot footer. That
 * footer also moves the reasons legend right when the lot has such documents. The view is created
 * in openData and used in print hooks, so openData must run before printing.
 */
#include "reports/slaughter/bleeding_rail/TF_RPistagemCurral.h"

#include "platform/report/FilteredRows.h"
#include "reports/common/ReportHelpers.h"
#include "reports/slaughter/bleeding_rail/CalhaSangriaFamilySql.h"
#include "reports/slaughter/bleeding_rail/CalhaSangriaSummary.h"

namespace pistagem::reports {

PISTAGEM_FORM_ENTRY(RPistagemCurral)

using report::PrintContext;

namespace {
// Key field shared by the unread table and its filtered view.
const QString kLoteCurral = QStringLiteral("ID_LOTE_ABATE");
// The reasons legend: right of the unread documents when the lot has any.
constexpr double kLegendaComLista = 3.0 * 25.4;
// 3.0 and 0.3 inches give 76.2 mm and 7.62 mm.
constexpr double kLegendaSemLista = 0.3 * 25.4;
// The footer's y for the unread list, also returned as where the legend row sits.
constexpr double kLegendas = 7;
} // namespace

TF_RPistagemCurral::TF_RPistagemCurral(QWidget* owner)
    : CalhaSangriaFamilyForm(
        { .formName = QStringLiteral("F_RPistagemCurral"),
            .caption = QStringLiteral("Pistagem Curral"),
            .title = QStringLiteral("Relatório de Pistagem Curral"),
            .code = QStringLiteral("R03"),
            .lot = false,
            .destinations = bleeding_rail::DestinationMemo::None,
            .situation = false,
            .columns = {
                { .caption = QStringLiteral("Currais"), .field = QStringLiteral("CURRAL"), .width = 30,
                    .align = Qt::AlignHCenter, .stretch = true },
                { .caption = QStringLiteral("Número do Brinco"), .field = QStringLiteral("BRINCO"), .width = 31,
                    .align = Qt::AlignHCenter },
                { .caption = QStringLiteral("SISBOV"), .field = QStringLiteral("DIA"), .width = 33,
                    .align = Qt::AlignHCenter },
                { .caption = QStringLiteral("Idade"), .field = QStringLiteral("DESCRICAO_IDADE"), .width = 30,
                    .align = Qt::AlignHCenter },
                { .caption = QStringLiteral("Sexo"), .field = QStringLiteral("DESCRICAO_SEXO"), .width = 20,
                    .align = Qt::AlignHCenter },
                { .caption = QStringLiteral("Raça"), .field = QStringLiteral("DESCRICAO_RACA"), .width = 26,
                    .align = Qt::AlignHCenter },
                { .caption = QStringLiteral("Situação"), .field = QStringLiteral("SITUACAO"), .width = 26,
                    .align = Qt::AlignHCenter },
                { .caption = QStringLiteral("Motivo"), .field = QStringLiteral("ANOMALIAS_CURRAL"),
                    .align = Qt::AlignHCenter, .stretch = true },
            },
            .legend = bleeding_rail::LotLegend::Curral,
            .maker = QStringLiteral("Vanto - Sistemas Corporativos"),
            .pageCaption = QStringLiteral("Pag.:"),
            .emissionByFlag = true },
        bleeding_rail::sql::kCurral, owner)
{
}

// Defined here, where FilteredRows.h is included, so the std::unique_ptr member can destroy a
// complete type.
TF_RPistagemCurral::~TF_RPistagemCurral() = default;

void TF_RPistagemCurral::openData()
{
    CalhaSangriaFamilyForm::openData();
    report::MemoryRows& rows = relatorio().rows();
    naoLidos_.clear();
    // Only lot and document: all the subreport needs.
    naoLidos_.setFields({ kLoteCurral, QStringLiteral("DOCUMENTO") });
    const int lote = rows.fieldIndex(kLoteCurral), oculta = rows.fieldIndex(QStringLiteral("RELATORIO")),
              documento = rows.fieldIndex(QStringLiteral("DOCUMENTO"));
    for (rows.first(); !rows.eof(); rows.next())
        if (rows.value(oculta).toInt() == 1)
            naoLidos_.append({ rows.value(lote), rows.value(documento) });
    rows.first();
    // The first opening creates the view; later ones call reload on the same object instead of
    // replacing it.
    if (!naoLidosLote_)
        naoLidosLote_ = std::make_unique<report::FilteredRows>(naoLidos_, kLoteCurral);
    else
        naoLidosLote_->reload();
    // summaryByDestination skips RELATORIO = 1 rows, so unread documents are not counted as
    // received.
    bleeding_rail::summaryByDestination(rows, QStringLiteral("DESTINO"), resumo_, QStringLiteral("TOTAL_RECEBIDO"));
}

void TF_RPistagemCurral::buildBody(report::Report& r, double headerBottom)
{
    CalhaSangriaFamilyForm::buildBody(r, headerBottom);
    // a document never read keeps its lot's page and prints no row
    auto previous = std::move(r.detail.beforePrint);
    r.detail.beforePrint = [previous](PrintContext& c) {
        if (previous)
            previous(c);
        // Hidden rather than skipped, so the lot still gets its group and footer.
        c.band()->visible = c.value(QStringLiteral("RELATORIO")).toInt() != 1;
    };
    // The summary starts on a page of its own.
    r.summary.newPage = true;
}

// Three caption and value pairs at y 1, each value 15 mm wide right after its caption: "Total
// Conforme:" at 55 with width 32 puts its value at 87.
double TF_RPistagemCurral::buildLotTotals(report::Band& ft)
{
    const struct {
        const char* caption;
        const char* field;
        double left, width;
    } totais[] = { { "Total Recebido:", "TOTAL", 0, 30 }, { "Total Conforme:", "TOTAL_CONFORME", 55, 32 },
        { "Total Não Conforme:", "TOTAL_NAO_CONFORME", 110, 38 } };
    for (const auto& t : totais) {
        const QString campo = QString::fromLatin1(t.field);
        ft.label(QStringLiteral("ppLabel") + campo, QRectF(t.left, 1, t.width, 4), QString::fromUtf8(t.caption)).font
            = reportFont(8, true);
        ft.dbText(QStringLiteral("ppDBText") + campo, QRectF(t.left + t.width, 1, 15, 4), campo, masks::whole).font
            = reportFont(8);
    }
    // An empty totalCaption; the summary gets its own "Total:" label and count instead.
    auto lista = legendTable({ .name = QStringLiteral("NaoLidos"),
        .title = QStringLiteral("Documentos não Lidos"),
        .columns = { { .caption = QStringLiteral("SISBOV"), .field = QStringLiteral("DOCUMENTO"), .width = 40 } },
        .totalCaption = QString() });
    lista->summary.label(QStringLiteral("NaoLidosTotal"), QRectF(0, 0.5, 12, 4), QStringLiteral("Total:")).font
        = reportFont(7, true);
    // Counts the rows the view holds, so only the current lot's unread documents.
    lista->summary.calc(QStringLiteral("NaoLidosQtde"), QRectF(12, 0.5, 20, 4), report::CalcKind::RowCount, QString())
        .font
        = reportFont(7);
    lista->summary.height = 5;
    // Before the subreport prints, reopen keys the view to the current lot and points the
    // subreport at it.
    ft.subReport(QStringLiteral("ppSubReportNaoLidos"), QRectF(0, kLegendas, 45, 5), lista).reopen
        = [this](PrintContext& c) {
              naoLidosLote_->setKey(c.value(kLoteCurral));
              c.element(QStringLiteral("ppSubReportNaoLidos")).subReport->data = naoLidosLote_.get();
          };
    // the legend right of the list when the lot has unread documents
    auto previous = std::move(ft.beforePrint);
    ft.beforePrint = [this, previous](PrintContext& c) {
        if (previous)
            previous(c);
        // Keyed here too, so rowCount reflects this lot when the legend is placed.
        naoLidosLote_->setKey(c.value(kLoteCurral));
        // Lots with unread documents put the legend at 76.2 mm; the others at 7.62 mm.
        c.element(QStringLiteral("ppSubReportMotivos"))
            .rect.moveLeft(naoLidosLote_->rowCount() > 0 ? kLegendaComLista : kLegendaSemLista);
    };
    return kLegendas;
}

void TF_RPistagemCurral::buildSummary(report::Band& s, double width)
{
    CalhaSangriaFamilyForm::buildSummary(s, width);
    // Same summary table as the bleeding-rail list, titled by total received.
    bleeding_rail::summaryTable(s, 9, resumo_, QStringLiteral("Total Recebido"), QStringLiteral("TOTAL_RECEBIDO"));
}

} // namespace pistagem::reports
