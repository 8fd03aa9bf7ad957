/*
 * Builds the R101 disqualification summary: a landscape page with a row per lot of the chosen line
 * and day, followed by up to 18 matrix slots. openData binds the line and date to the four queries
 * and reads the column kinds from Q_Cabecalho. It then plans those kinds onto the slots, and
 * fillMatrix builds linhas: each Q_Relatorio row extended with one number per slot, looked up in
 * Q_Matriz's grouped counts. buildReport lays out every slot at its design place and points the
 * report's data at linhas. layColumns, run from checkData, hides unused slots and refits the group
 * headings; it looks up elements that buildReport creates. Q_Legenda feeds the summary's legend
 * subreport.
 */
#include "reports/slaughter/disqualification_summary/TF_RResumoDesclassificacoesPistagem.h"

#include "platform/report/TextMetrics.h"
#include "reports/common/Frame.h"
#include "reports/common/ReportHelpers.h"
#include "reports/slaughter/disqualification_summary/DisqualificationSummarySql.h"

#include <QHash>

namespace pistagem::reports {

using namespace disqualification_summary;
using report::Element;

PISTAGEM_FORM_ENTRY(RResumoDesclassificacoesPistagem)

namespace {

// Height in mm of every heading and detail row; the header stacks three of these rows at y1, y2
// and y3.
constexpr double kLinha = 4.5;

// Builds numbered field and element names; for example, n("COLUNA", 3) gives COLUNA3.
QString n(const char* prefix, int slot)
{
    return QString::fromLatin1(prefix) + QString::number(slot);
}

// Narrower boxes get smaller type: a 9.8 mm slot gets 5.5, a 20 mm box gets 6, and the 42.3 mm
// "Animais" box gets 7.
QFont headingFont(double boxWidth, bool bold = true)
{
    return reportFont(boxWidth < 16 ? 5.5 : boxWidth < 30 ? 6 : 7, bold);
}

// A boxed text: its box (when named) and its label or field centred in it.
Element& boxed(report::Band& band, const QString& box, const QString& name, const QRectF& rect, const QString& text,
    bool bold = true)
{
    // An empty box name draws the text alone, with no frame.
    if (!box.isEmpty())
        band.shape(box, rect, 0.2);
    // The text is inset 0.3 mm from every edge of the frame.
    Element& e = band.label(name, rect.adjusted(0.3, 0.3, -0.3, -0.3), text);
    e.font = headingFont(rect.width(), bold);
    e.align = Qt::AlignHCenter;
    e.wordWrap = true;
    return e;
}

} // namespace

TF_RResumoDesclassificacoesPistagem::TF_RResumoDesclassificacoesPistagem(QWidget* owner)
    : ReportForm(owner)
    , Q_Relatorio(QStringLiteral("Q_Relatorio"), disqualification_summary::sql::kLotes)
    , Q_Cabecalho(QStringLiteral("Q_Cabecalho"), disqualification_summary::sql::kColunas)
    , Q_Matriz(QStringLiteral("Q_Matriz"), disqualification_summary::sql::kMatriz)
    , Q_Legenda(QStringLiteral("Q_Legenda"), disqualification_summary::sql::kLegenda)
{
    setObjectName(QStringLiteral("F_RResumoDesclassificacoesPistagem"));
    setWindowTitle(QStringLiteral("R101 - Resumo Desclassificações Pistagem"));
    // These are the four queries openData later binds and opens together.
    for (ReportQuery* q : { &Q_Relatorio, &Q_Cabecalho, &Q_Matriz, &Q_Legenda })
        registerQuery(*q);
    FilterPanel* f = filters();
    // The line chosen here and the date below are the two parameters that every statement takes.
    DBLookupComboBoxLinha = f->lineLookup({});
    cxDateEditDataAbate = f->dateEdit(QStringLiteral("cxDateEditDataAbate"), QStringLiteral("Data do Abate"));
}

void TF_RResumoDesclassificacoesPistagem::openData()
{
    // The keys match the statements' :ID_LINHA_PRODUCAO and :DATA_ABATE placeholders.
    const QVariantMap params { { QStringLiteral("ID_LINHA_PRODUCAO"), DBLookupComboBoxLinha->lineId() },
        { QStringLiteral("DATA_ABATE"), QVariant(cxDateEditDataAbate->date()) } };
    const auto queries = { &Q_Relatorio, &Q_Cabecalho, &Q_Matriz, &Q_Legenda };
    // All four queries are bound in one call before any of them opens, because each one uses both
    // parameters.
    ReportQuery::bind(queries, params);
    for (ReportQuery* q : queries)
        q->open();
    QList<MatrixColumn> lista;
    report::MemoryRows& c = Q_Cabecalho.rows();
    // Columns arrive in Q_Cabecalho's order (group 'M' first, then priority and the two flags),
    // and planning keeps that order as the slot order.
    for (c.first(); !c.eof(); c.next())
        lista << MatrixColumn { .heading = c.value(QStringLiteral("CABECALHO")).toString(),
            .sigla = c.value(QStringLiteral("SIGLA")).toString(),
            .group = c.value(QStringLiteral("TIPO_GRUPO")).toString(),
            .condenacao = c.value(QStringLiteral("CONDENACAO")).toInt(),
            .naoApreendidas = c.value(QStringLiteral("NAO_APREENDIDAS")).toInt() };
    // From here on the planned columns, not the raw list, decide the slots; a 'P' column carries a
    // siglas list that fillMatrix adds up.
    colunas = planColumns(lista);
    // Runs last because it needs both the planned columns and the opened Q_Matriz and Q_Relatorio
    // rows.
    fillMatrix();
}

// Each lot's cells from the grouped counts: the cell of a column is the
// count of its kind ("OUTRAS": of all its habilitations).
void TF_RResumoDesclassificacoesPistagem::fillMatrix()
{
    // Counts are keyed by lot id, then by cellKey; Q_Matriz groups by lot and kind, so each key
    // arrives once per lot.
    QHash<qint64, QHash<QString, double>> contagem;
    report::MemoryRows& m = Q_Matriz.rows();
    for (m.first(); !m.eof(); m.next())
        contagem[m.value(QStringLiteral("ID_LOTE_ABATE")).toLongLong()].insert(
            cellKey(m.value(QStringLiteral("TIPO_GRUPO")).toString(), m.value(QStringLiteral("SIGLA")).toString(),
                m.value(QStringLiteral("CONDENACAO")).toInt(), m.value(QStringLiteral("NAO_APREENDIDAS")).toInt()),
            m.value(QStringLiteral("QTDE")).toDouble());

    report::MemoryRows& lotes = Q_Relatorio.rows();
    QStringList campos;
    for (int i = 0; i < lotes.fieldCount(); ++i)
        campos << lotes.fieldName(i);
    // Index of the first slot field, used to check the length of each finished row.
    const int primeira = int(campos.size());
    for (int s = 1; s <= kSlots; ++s)
        campos << n("COLUNA", s);
    // linhas is rebuilt on every open, so no rows from an earlier request remain.
    linhas = report::MemoryRows(campos);
    for (lotes.first(); !lotes.eof(); lotes.next()) {
        // Each output row starts as a copy of the lot's Q_Relatorio fields, in the same order as
        // campos.
        QVariantList row = *lotes.currentRow();
        // A lot with no Q_Matriz rows gets an empty hash, because HAVING drops zero sums; every
        // slot then reads 0.
        const QHash<QString, double> cells = contagem.value(lotes.value(QStringLiteral("ID_LOTE_ABATE")).toLongLong());
        for (int s = 0; s < kSlots; ++s) {
            double v = 0;
            // Slots beyond the planned columns still receive a 0, so every row has all 18 slot
            // fields; layColumns hides those slots.
            if (s < colunas.size()) {
                const MatrixColumn& col = colunas[s];
                // Disqualification and TOTAL columns match exactly one kind. A habilitation column
                // adds up the 'P' counts of each of its siglas; for example, siglas with 3 and 1.5
                // give 4.5.
                if (col.group == QLatin1String("M") || col.isTotal())
                    v = cells.value(cellKey(col.group, col.sigla, col.condenacao, col.naoApreendidas));
                else
                    for (const QString& sigla : col.siglas)
                        v += cells.value(cellKey(QStringLiteral("P"), sigla, 0, 0));
            }
            row << v;
        }
        Q_ASSERT(row.size() == primeira + kSlots);
        linhas.append(row);
    }
    // Both cursors are rewound so that reading starts again at the first lot.
    lotes.first();
    linhas.first();
}

bool TF_RResumoDesclassificacoesPistagem::checkData()
{
    // Always returns true, since laying out the columns has no failing case.
    layColumns(report());
    return true;
}

// The slots of the columns of this request: headings, widths of "TOTAL",
// and the habilitations' group box over them. A slot without a column
// prints nothing.
void TF_RResumoDesclassificacoesPistagem::layColumns(report::Report& r)
{
    // Holds (left, width) pairs for the used slots only, in slot order.
    QList<QPair<double, double>> places;
    // primeiraP works as the "none seen yet" marker at 0, because no slot's left edge is below
    // 42.3.
    double primeiraP = 0, w = 0;
    for (int s = 1; s <= kSlots; ++s) {
        const bool usado = s <= colunas.size();
        // Unused slots are hidden rather than removed, so all 18 named elements still exist.
        slots_.setVisible(n("COLUNA", s), usado);
        if (!usado)
            continue;
        const MatrixColumn& c = colunas[s - 1];
        // TOTAL gets 13.79 mm wherever it lands; every other column gets its slot's own width.
        const double largura = slotWidth(s, c.isTotal());
        places << qMakePair(slotLeft(s), largura);
        if (c.group == QLatin1String("P")) {
            if (primeiraP == 0)
                primeiraP = slotLeft(s);
            w += largura;
        }
    }
    slots_.layout(r, places);
    // Headings come from the planned columns; slots past them keep their text but are hidden.
    for (int s = 1; s <= colunas.size(); ++s)
        r.element(n("lblMtv", s)).text = colunas[s - 1].heading;
    // the final inspection's heading box spans its three slots; the
    // seizures' sub-heading is the fixed "Sequestro", slot 6 has no box
    if (colunas.size() >= 4) {
        // The span is 138.4 − 84.7 = 53.7 mm, covering slots 4 to 6.
        const double span = slotLeft(7) - slotLeft(4);
        r.element(n("rtlbl", 4)).rect.setWidth(span);
        r.element(n("lblMtv", 4)).rect.setWidth(span - 2 * slots_.textInset());
    }
    r.element(n("rtlbl", 6)).visible = false;
    // never narrower than its heading: with few habilitation columns (a day
    // without slaughter) the heading would wrap and lose its second line
    const Element& titulo = r.element(QStringLiteral("ppLabelTitProc"));
    // The box is 1.5% narrower than its slots, but never narrower than the heading's text width
    // plus 1.2 mm. For example, w = 40 gives 39.4 mm unless the heading measures more than 38.2
    // mm.
    const double largura = qMax(w - w * 1.5 / 100, report::textWidthMm(titulo.font, titulo.text) + 1.2);
    for (const char* nome : { "ppTitProc", "ppTipoCondenacoes", "ppLabelTitProc" }) {
        Element& e = r.element(QString::fromLatin1(nome));
        // With no habilitation column, w stays 0 and the group title and its boxes are hidden.
        e.visible = w > 0;
        e.rect = QRectF(primeiraP, e.rect.top(), largura, e.rect.height());
    }
    // "Desclassificações" over the disqualification columns
    double fimM = slotLeft(1);
    // fimM moves to the right edge of the last 'M' slot, using the plain width; with no 'M' column
    // it stays at slot 1's left and the box has zero width.
    for (int s = 1; s <= colunas.size(); ++s)
        if (colunas[s - 1].group == QLatin1String("M"))
            fimM = slotLeft(s) + slotWidth(s, false);
    for (const char* nome : { "ppShapeDesclassificacoes", "ppLabelDesclassificacoes" }) {
        Element& e = r.element(QString::fromLatin1(nome));
        e.rect = QRectF(slotLeft(1), e.rect.top(), fimM - slotLeft(1), e.rect.height());
    }
}

void TF_RResumoDesclassificacoesPistagem::buildReport(report::Report& r)
{
    r.name = QStringLiteral("ppRelatorio");
    r.documentName = windowTitle();
    r.page.landscape = true;
    // the slots' design places reach 287 mm: 4 mm side margins
    r.page.margins = QMarginsF(4, 6.35, 4, 6.35);
    // The detail band reads linhas, the rows fillMatrix builds, not Q_Relatorio directly.
    r.data = &linhas;
    // frame returns the y where this report's own headings begin.
    const double y0 = frame(r, *this,
        { .title = QStringLiteral("Resumo Desclassificações Pistagem"),
            .code = QStringLiteral("R101"),
            .sifLine = [this] { return DBLookupComboBoxLinha->lineId(); },
            .echoes = { lineEcho(DBLookupComboBoxLinha), dateEcho(cxDateEditDataAbate) } });

    // ------------------------------------------------------------ headings
    report::Band& h = r.pageHeader;
    // y1 holds the group titles, y2 starts the columns' two-row headings, and y3 is the lower row
    // for the final inspection's sub-headings and the habilitations' box.
    const double y1 = y0 + 0.5, y2 = y1 + kLinha, y3 = y2 + kLinha;
    boxed(h, QStringLiteral("ppShapeAnimais"), QStringLiteral("ppLabelAnimais"), QRectF(0, y1, 42.3, kLinha),
        QStringLiteral("Animais"));
    // The design width covers slots 1 to 8; layColumns refits it to the 'M' columns actually
    // present.
    boxed(h, QStringLiteral("ppShapeDesclassificacoes"), QStringLiteral("ppLabelDesclassificacoes"),
        QRectF(slotLeft(1), y1, slotLeft(9) - slotLeft(1), kLinha), QStringLiteral("Desclassificações"));
    // The design places this at 100 mm wide from slot 9; layColumns moves and resizes it to the
    // used 'P' slots.
    boxed(h, QStringLiteral("ppTitProc"), QStringLiteral("ppLabelTitProc"), QRectF(slotLeft(9), y1, 100, kLinha),
        QStringLiteral("Total por Habilitação"));
    // A frame only, on the third row under the habilitation title; layColumns resizes it along
    // with ppTitProc.
    h.shape(QStringLiteral("ppTipoCondenacoes"), QRectF(slotLeft(9), y3, 100, kLinha), 0.2);

    // the lot's own columns and the matrix's slots: boxed cells under
    // two-line headings, their totals in the summary
    const auto tabela = [](ColumnTable& t) {
        // Settings shared by both tables: boxed cells one row high, and two-row headings that
        // wrap.
        t.boxed = true;
        t.rowHeight = kLinha;
        t.headingHeight = 2 * kLinha;
        t.wrapHeadings = true;
    };
    lot_ = ColumnTable({
        { .caption = QStringLiteral("Lote"),
            .field = QStringLiteral("LOTE"),
            .align = Qt::AlignHCenter,
            .name = QStringLiteral("Lote") },
        { .caption = QStringLiteral("Recebidos"),
            .field = QStringLiteral("TOTAL_RECEBIDO"),
            .mask = masks::count,
            .align = Qt::AlignHCenter,
            .sum = true,
            .name = QStringLiteral("Recebidos") },
        { .caption = QStringLiteral("Habilitação"),
            .field = QStringLiteral("DESTINO"),
            .align = Qt::AlignHCenter,
            .name = QStringLiteral("Habilitacao") },
    });
    tabela(lot_);
    // Element names join a prefix and the column's name; for example, ppLabel plus Lote gives
    // ppLabelLote, which is used below.
    lot_.names = { .heading = QStringLiteral("ppLabel"),
        .detail = QStringLiteral("ppDBText"),
        .headingBox = QStringLiteral("ppShape"),
        .detailBox = QStringLiteral("ppShapeDet") };
    // All 18 slots are built whether used or not, bound to COLUNA1 to COLUNA18, so layColumns can
    // find and hide them by number.
    QList<Column> slots;
    for (int k = 1; k <= kSlots; ++k)
        slots << Column { .field = n("COLUNA", k),
            .mask = masks::carcasses,
            .align = Qt::AlignRight,
            .sum = true,
            .name = QString::number(k) };
    slots_ = ColumnTable(slots);
    tabela(slots_);
    slots_.names = { .heading = QStringLiteral("lblMtv"),
        .detail = QStringLiteral("txtSigla"),
        .headingBox = QStringLiteral("rtlbl"),
        .detailBox = QStringLiteral("rtTxt") };
    // Both tables start their headings at y2, below the group titles.
    lot_.build(h, y2, r.detail);
    slots_.build(h, y2, r.detail);
    lot_.addTotals(r.summary, 0,
        { .prefix = QStringLiteral("ppDBCalc"),
            .caption = QStringLiteral("TOTAL"),
            .boxPrefix = QStringLiteral("ppShapeTotal"),
            .captionName = QStringLiteral("ppLabelTotal"),
            .captionBoxName = QStringLiteral("ppShapeTotal") });
    slots_.addTotals(r.summary, 0, { .prefix = QStringLiteral("txtTot"), .boxPrefix = QStringLiteral("ppTot") });
    // The lot's columns fill 0 to 42.3 mm (12 + 16 + 14.3), ending exactly at slot 1's left edge.
    lot_.layout(r, { { 0, 12 }, { 12, 16 }, { 28, 14.3 } });
    QList<QPair<double, double>> design;
    // This design placement gives every slot its plain width; layColumns redoes it for each
    // request, when TOTAL takes 13.79 mm.
    for (int k = 1; k <= kSlots; ++k)
        design << qMakePair(slotLeft(k), slotWidth(k, false));
    slots_.layout(r, design);
    // the final inspection's three slots: one box over them, its own
    // heading (centred over the three, as a heading that spans reads) and
    // the two others under it
    const double in = slots_.textInset();
    // Slot 4's box sits on the y2 row as the spanning heading; slots 5 and 6 sit one row high at
    // y3, beneath it.
    for (int k = 4; k <= 6; ++k) {
        const double top = k == 4 ? y2 : y3;
        r.element(n("rtlbl", k)).rect = QRectF(slotLeft(k), top, slotWidth(k, false), kLinha);
        r.element(n("lblMtv", k)).rect
            = QRectF(slotLeft(k) + in, top + 0.3, slotWidth(k, false) - 2 * in, kLinha - 0.6);
    }
    r.element(n("lblMtv", 4)).align = Qt::AlignHCenter;
    // headings in narrow boxes in smaller type
    for (const QString& e : { QStringLiteral("ppLabelLote"), QStringLiteral("ppLabelRecebidos"),
             QStringLiteral("ppLabelHabilitacao"), QStringLiteral("ppLabelTotal") })
        r.element(e).font = headingFont(r.element(e).rect.width());
    // Slot 4's type is sized by the 53.7 mm span, because its heading covers three slots.
    for (int k = 1; k <= kSlots; ++k)
        r.element(n("lblMtv", k)).font = headingFont(k == 4 ? slotLeft(7) - slotLeft(4) : slotWidth(k, false));
    // "Sequestro" labels slot 4's own column on the lower row, under the spanning heading.
    boxed(h, QStringLiteral("ppShapeSequestro"), QStringLiteral("ppLabelSequestro"),
        QRectF(slotLeft(4), y3, slotWidth(4, false), kLinha), QStringLiteral("Sequestro"));
    // The header ends half a millimetre below the third heading row.
    h.height = y3 + kLinha + 0.5;

    // ------------------------------------------------------------- summary
    report::Band& s = r.summary;
    auto legenda = legendTable({ .name = QStringLiteral("Legenda"),
                                   .title = QStringLiteral("Legenda"),
                                   .columns = {
                                       { .caption = QStringLiteral("Sigla"), .field = QStringLiteral("SIGLA"), .width = 20 },
                                       { .caption = QStringLiteral("Descrição"), .field = QStringLiteral("DESCRICAO") },
                                   },
                                   .width = 100 },
        &Q_Legenda.rows());
    // The legend sits one row plus 4 mm down in the summary, below the totals, which start at 0.
    s.subReport(QStringLiteral("ppSubReportLegenda"), QRectF(0, kLinha + 4, 100, 5), legenda);
    s.height = kLinha + 10;
    s.keepTogether = true;
}

} // namespace pistagem::reports
