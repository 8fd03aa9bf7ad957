/*
 * Builds the "Síntese de Ocorrência de Abate" report for one production line and slaughter date,
 * in one of two layouts chosen by version_. The per-chamber layout registers and opens only
 * Q_Camaras and prints a line for each lot under each chamber. The per-lot layout opens the lot,
 * disqualified, exportable and legend queries. openData flattens the disqualified animals into
 * cdsDesclassificados and exposes them through porLote_, filtered on the lot key. The report's
 * print-time callbacks read porLote_, filtros_ and quebrando_, which only openData sets, so the
 * data must be opened before the report prints.
 */
#include "reports/slaughter/occurrence_synthesis/OccurrenceSynthesisForm.h"

#include "reports/common/ColumnTable.h"
#include "reports/common/Frame.h"
#include "reports/common/ReportHelpers.h"
#include "reports/slaughter/occurrence_synthesis/OccurrenceSynthesisSql.h"

#include <QCheckBox>
#include <QSet>

namespace pistagem::reports {

using report::Element;
using report::PrintContext;
using report::Report;

namespace {

// This is the column that ties a lot to its disqualified rows: the first column of
// cdsDesclassificados and the key porLote_ filters on.
const QString kLote = QStringLiteral("ID_LOTE_ABATE");

// Where the counts of each sex stand (left edge and width, mm), and the
// disqualified animals' list: its left edge, its width and its columns
// (sequence and sex, SISBOV, reasons) from the list's own left edge.
constexpr std::pair<double, double> kMasculino { 26, 8 }, kFeminino { 35, 8 }, kProcedencia { 45, 33 };
// kLista and kLarguraLista match the "Animais Desclassificados" head at 78 with width 100. The
// list's right edge, 178, is where the "Liberados" column begins.
constexpr double kLista = 78, kLarguraLista = 100;
// The offsets are relative to kLista, so the columns start at 78, 96 and 128. The widths add up to
// 100, which is kLarguraLista.
constexpr std::pair<double, double> kColunasLista[] = { { 0, 18 }, { 18, 32 }, { 50, 50 } };

// A count under its heading, right-aligned.
Element& contagem(report::Band& band, const QString& name, double left, double width, const QString& field)
{
    // Placed at 0.5 with a height of 4 so it sits inside the 5 mm detail band. The element is
    // returned so a caller can override its format, as the lot number does.
    Element& e = band.dbText(name, QRectF(left, 0.5, width, 4), field, masks::count);
    e.align = Qt::AlignRight;
    e.font = reportFont(7);
    return e;
}

} // namespace

OccurrenceSynthesisForm::OccurrenceSynthesisForm(QWidget* owner, OccurrenceSynthesisVersion version)
    : ReportForm(owner)
    , version_(std::move(version))
    , Q_Lotes(QStringLiteral("Q_Lotes"), occurrence_synthesis::sql::kLotes)
    , Q_Desclassificados(QStringLiteral("Q_Desclassificados"), occurrence_synthesis::sql::kDesclassificados)
    , Q_Exportaveis(QStringLiteral("Q_Exportaveis"), occurrence_synthesis::sql::kExportaveis)
    , Q_Legenda(QStringLiteral("Q_Legenda"), occurrence_synthesis::sql::kLegendaMotivos)
    , Q_LegendaQuebra(QStringLiteral("Q_LegendaQuebra"), occurrence_synthesis::sql::kLegendaMotivos)
    , Q_Camaras(QStringLiteral("Q_Camaras"), occurrence_synthesis::sql::kCamaras)
    , cdsDesclassificados({ kLote, QStringLiteral("SEQUENCIA_ABATE"), QStringLiteral("SEQ"), QStringLiteral("SISBOV"),
          QStringLiteral("ANOMALIAS") })
{
    // Each version supplies its own object name, so one class backs several registered forms.
    setObjectName(version_.objectName);
    setWindowTitle(QStringLiteral("Síntese de Ocorrência de Abate"));
    // Q_Legenda and Q_LegendaQuebra run the same SQL. The first is bound once with all filters,
    // and the second is rebound for each destination in buildBreak.
    if (version_.porCamara)
        registerQuery(Q_Camaras);
    else
        for (ReportQuery* q : { &Q_Lotes, &Q_Desclassificados, &Q_Exportaveis, &Q_Legenda, &Q_LegendaQuebra })
            registerQuery(*q);
    FilterPanel* f = filters();
    // The line lookup and the date feed both the query parameters and the header echoes read at
    // print time.
    DBLookupComboBoxLinha = f->lineLookup({});
    cxDateEditDataAbate = f->dateEdit(QStringLiteral("cxDateEditDataAbate"), QStringLiteral("Data do Abate"));
    // The break checkbox exists only in versions with quebra. openData tests the pointer before
    // reading it.
    if (version_.quebra)
        cbQuebraProcedencia
            = f->checkBox(QStringLiteral("cbQuebraProcedencia"), QStringLiteral("Quebrar por Procedência"), false);
}

void OccurrenceSynthesisForm::openData()
{
    // The per-chamber layout binds only the line and the date, and it leaves the per-lot rows and
    // porLote_ untouched.
    if (version_.porCamara) {
        Q_Camaras.bind({ { QStringLiteral("ID_LINHA_PRODUCAO"), DBLookupComboBoxLinha->lineId() },
            { QStringLiteral("DATA_ABATE"), QVariant(cxDateEditDataAbate->date()) } });
        Q_Camaras.open();
        return;
    }
    // Without the checkbox, the break is treated as off.
    const bool quebra = cbQuebraProcedencia && cbQuebraProcedencia->isChecked();
    // Q_LegendaQuebra is left out here because the break footer binds it for each destination.
    // ID_DESTINO_ABATE is bound as 0 for these four queries.
    ReportQuery::bind({ &Q_Lotes, &Q_Desclassificados, &Q_Exportaveis, &Q_Legenda },
        { { QStringLiteral("ID_LINHA_PRODUCAO"), DBLookupComboBoxLinha->lineId() },
            { QStringLiteral("DATA_ABATE"), QVariant(cxDateEditDataAbate->date()) },
            { QStringLiteral("COM_PH"), version_.comPh ? 1 : 0 },
            { QStringLiteral("CLASSIFICADOS"), version_.classificados ? 1 : 0 },
            { QStringLiteral("POR_MOTIVO"), version_.porMotivo ? 1 : 0 },
            { QStringLiteral("QUEBRA_PROCEDENCIA"), quebra ? 1 : 0 }, { QStringLiteral("ID_DESTINO_ABATE"), 0 } });
    // Keeps only the line, date, COM_PH and CLASSIFICADOS values. The break legend's reopen copies
    // these and adds its destination id.
    filtros_ = { { QStringLiteral("ID_LINHA_PRODUCAO"), DBLookupComboBoxLinha->lineId() },
        { QStringLiteral("DATA_ABATE"), QVariant(cxDateEditDataAbate->date()) },
        { QStringLiteral("COM_PH"), version_.comPh ? 1 : 0 },
        { QStringLiteral("CLASSIFICADOS"), version_.classificados ? 1 : 0 } };
    // Records the checkbox state as it was when the data was opened, so a later click does not
    // change how the break legend is bound while printing.
    quebrando_ = quebra;
    report::MemoryRows& lotes = Q_Lotes.open();
    report::MemoryRows& desclassificados = Q_Desclassificados.open();
    Q_Exportaveis.open();
    Q_Legenda.open();

    // the list a lot prints: its animals by sequence and sex, or one "-"
    cdsDesclassificados.clear();
    // Collects lot ids: first from the disqualified rows, then from lots that get a "-"
    // placeholder. This way each lot ends up with at least one row and no lot gets two
    // placeholders.
    QSet<qint64> comDesclassificados;
    for (desclassificados.first(); !desclassificados.eof(); desclassificados.next()) {
        const qint64 lote = desclassificados.value(kLote).toLongLong();
        comDesclassificados.insert(lote);
        // The values follow the column order given in the constructor. For example, sequence 125
        // with sex "M" gives SEQ "125 M".
        cdsDesclassificados.append({ lote, desclassificados.value(QStringLiteral("SEQUENCIA_ABATE")),
            QStringLiteral("%1 %2")
                .arg(desclassificados.value(QStringLiteral("SEQUENCIA_ABATE")).toLongLong())
                .arg(desclassificados.value(QStringLiteral("SEXO")).toString()),
            desclassificados.value(QStringLiteral("SISBOV")), desclassificados.value(QStringLiteral("ANOMALIAS")) });
    }
    // A lot with no disqualified animal gets one row with SEQUENCIA_ABATE 0 and "-" texts. The
    // summary's beforePrint hides the count for that row.
    for (lotes.first(); !lotes.eof(); lotes.next()) {
        const qint64 lote = lotes.value(kLote).toLongLong();
        if (!comDesclassificados.contains(lote)) {
            comDesclassificados.insert(lote);
            cdsDesclassificados.append({ lote, 0, QStringLiteral("-"), QStringLiteral("-"), QStringLiteral("-") });
        }
    }
    // The loop above leaves the cursor at eof, so this moves it back to the first lot.
    lotes.first();
    // porLote_ is created once over cdsDesclassificados. Later openings reload it so its filter
    // sees the refilled rows.
    if (!porLote_)
        porLote_ = std::make_unique<report::FilteredRows>(cdsDesclassificados, kLote);
    else
        porLote_->reload();
}

void OccurrenceSynthesisForm::buildReport(Report& r)
{
    r.name = QStringLiteral("ppReport1");
    r.documentName = QStringLiteral("Síntese de Ocorrência de Abate");
    // The main rows are the chambers or the lots, depending on the layout.
    r.data = version_.porCamara ? &Q_Camaras.rows() : &Q_Lotes.rows();
    const double W = r.page.bodyWidth();

    // frame draws the common heading and returns the vertical position y where this report's
    // column heads start. Each head is offset from it.
    double y = frame(r, *this,
        { .title = QStringLiteral("Síntese de Ocorrência de Abate"),
            .code = QStringLiteral("R17"),
            .sifLine = [this] { return DBLookupComboBoxLinha->lineId(); },
            .echoes = { { .caption = QStringLiteral("Linha Produção:"),
                            .text =
                                [this] {
                                    return QStringLiteral("(%1) %2")
                                        .arg(DBLookupComboBoxLinha->lineId())
                                        .arg(DBLookupComboBoxLinha->currentText());
                                } },
                { .caption = QStringLiteral("Data do Abate:"),
                    .text = [this] { return cxDateEditDataAbate->headerText(); } } },
            .maker = QStringLiteral("Vanto - Sistemas Corporativos") });
    // The per-chamber layout builds its own heads, groups and totals and skips everything below.
    if (version_.porCamara) {
        buildChambers(r, y);
        return;
    }

    // the heads: left edge, width, first and second line; the destination's
    // over its names, which print from the left
    const struct {
        double left, width;
        const char* top;
        const char* bottom;
        // Heads are centred by default. Only Procedência is left-aligned, to match its names.
        Qt::Alignment align = Qt::AlignHCenter;
    } cabecas[] = { { 0, 12, "Lote", "" }, { 12, 14, "N°", "Animais" }, { 26, 18, "Sexo", "" },
        { kProcedencia.first, kProcedencia.second, "Procedência", "", Qt::AlignLeft },
        { 78, 100, "Animais Desclassificados", "" }, { 178, 19.3, "N° Animais", "Liberados" } };
    report::Band& h = r.pageHeader;
    // n numbers the labels ppLabelCab1 to ppLabelCab6. Heads 3 and 5 have no second line, so the
    // sub-heads can take the names ppLabelCab3b and ppLabelCab5b without a clash.
    int n = 0;
    for (const auto& c : cabecas) {
        ++n;
        Element& t = h.label(
            QStringLiteral("ppLabelCab%1").arg(n), QRectF(c.left, y + 1, c.width, 4), QString::fromUtf8(c.top));
        t.font = reportFont(7, true);
        t.align = c.align;
        // An empty second line is skipped, so only heads 2 and 6 print two lines.
        if (!*c.bottom)
            continue;
        Element& b = h.label(
            QStringLiteral("ppLabelCab%1b").arg(n), QRectF(c.left, y + 5, c.width, 4), QString::fromUtf8(c.bottom));
        b.font = reportFont(7, true);
        b.align = Qt::AlignHCenter;
    }
    // the sub-heads, each over its own column and aligned as its values:
    // the sexes over their counts, the disqualified animals' over the
    // list's columns (kColunasLista)
    const struct {
        const char* name;
        double left, width;
        const char* text;
        Qt::Alignment align;
    } subCabecas[] = { { "ppLabelCab3b", kMasculino.first, kMasculino.second, "M", Qt::AlignRight },
        { "ppLabelCab3c", kFeminino.first, kFeminino.second, "F", Qt::AlignRight },
        { "ppLabelCab5b", kLista + kColunasLista[0].first, kColunasLista[0].second, "Seq.", Qt::AlignLeft },
        { "ppLabelCab5c", kLista + kColunasLista[1].first, kColunasLista[1].second, "SISBOV", Qt::AlignLeft },
        { "ppLabelCab5d", kLista + kColunasLista[2].first, kColunasLista[2].second, "Motivo", Qt::AlignLeft } };
    for (const auto& c : subCabecas) {
        Element& b = h.label(QString::fromLatin1(c.name), QRectF(c.left, y + 5, c.width, 4), QString::fromUtf8(c.text));
        b.font = reportFont(7, true);
        b.align = c.align;
    }
    // The two head lines span y+1 to y+9. The rule sits just below them, and the band ends at
    // y+10.
    h.line(QStringLiteral("ppLineCabecalhoColunas"), QRectF(0, y + 9.5, W, 0), 0.2);
    h.height = y + 10;

    // ------------------------------------------------------------ lot
    if (version_.quebra)
        buildBreak(r);
    // Groups by destination and keeps each destination's lines together, with a footer of totals
    // for the destination.
    report::Group& g = r.addGroup(QStringLiteral("ppGroupProcedencia"), QStringLiteral("ID_DESTINO_ABATE"));
    g.keepTogether = true;
    report::Band& d = r.detail;
    // the lot's number as it stands, no thousands
    contagem(d, QStringLiteral("ppDBTextLote"), 0, 10, QStringLiteral("LOTE")).format = QString();
    contagem(d, QStringLiteral("ppDBTextAnimais"), 12, 12, QStringLiteral("ANIMAIS_PROCEDENCIA"));
    contagem(d, QStringLiteral("ppDBTextMasculino"), kMasculino.first, kMasculino.second, QStringLiteral("MASCULINO"));
    contagem(d, QStringLiteral("ppDBTextFeminino"), kFeminino.first, kFeminino.second, QStringLiteral("FEMININO"));
    d.dbText(QStringLiteral("ppDBTextProcedencia"), QRectF(kProcedencia.first, 0.5, kProcedencia.second, 4),
         QStringLiteral("PROCEDENCIA"))
        .font
        = reportFont(7);
    // Sits at 178 under the "Liberados" head, 2 mm narrower than the head.
    contagem(d, QStringLiteral("ppDBTextLiberados"), 178, 17, QStringLiteral("ANIMAIS_LIBERADOS"));

    // A shared pointer, because both the subreport element and the reopen callback hold the list.
    auto lista = std::make_shared<Report>();
    lista->name = QStringLiteral("Desclassificados");
    ColumnTable colunas({ { .field = QStringLiteral("SEQ") }, { .field = QStringLiteral("SISBOV") },
        { .field = QStringLiteral("ANOMALIAS"), .stretch = true } });
    // the headings stand in the page header: the list's first row prints on
    // its lot's line
    colunas.build(lista->title, 0, lista->detail);
    colunas.layout(*lista, { std::begin(kColunasLista), std::end(kColunasLista) });
    lista->title.elements.clear();
    lista->title.height = 0;
    lista->detail.height = 4;
    // Long reason texts wrap instead of being cut off, when the detail holds that element.
    if (Element* a = lista->detail.find(QStringLiteral("detANOMALIAS")))
        a->wordWrap = true;
    report::Band& ls = lista->summary;
    ls.label(QStringLiteral("ppLabelTotalDesclassificadas"), QRectF(0, 0.5, 40, 4),
          QStringLiteral("Total Desclassificadas"))
        .font
        = reportFont(7, true);
    // Counts the rows the list prints for the current lot.
    Element& qtd = ls.calc(
        QStringLiteral("ppDBCalcDesclassificadas"), QRectF(40, 0.5, 12, 4), report::CalcKind::RowCount, QString());
    qtd.font = reportFont(7, true);
    ls.height = 5;
    // a lot without disqualified animals: its "-" row, no count
    ls.beforePrint = [this](PrintContext& c) {
        porLote_->first();
        c.band()->visible = !porLote_->eof() && porLote_->value(QStringLiteral("SEQUENCIA_ABATE")).toLongLong() != 0;
    };
    Element& sub
        = d.subReport(QStringLiteral("ppSubReportDesclassificados"), QRectF(kLista, 0.5, kLarguraLista, 4), lista);
    // Each lot line refilters the shared rows to that lot's key before the list prints.
    sub.reopen = [this, lista](PrintContext& c) {
        porLote_->setKey(c.value(kLote));
        lista->data = porLote_.get();
    };
    // The detail rule at 4.8 closes the 5 mm line under each lot.
    d.height = 5;
    d.line(QStringLiteral("ppLineDetalhe"), QRectF(0, 4.8, W, 0), 0.1);

    report::Band& gf = g.footer;
    // The text is filled when the label prints: "Total - " followed by the destination's
    // PROCEDENCIA value.
    Element& tp = gf.label(QStringLiteral("ppLabelTotalProcedencia"), QRectF(100, 1, 70, 4), QString());
    tp.font = reportFont(8, true);
    tp.onPrint = [](PrintContext& c) {
        c.element(QStringLiteral("ppLabelTotalProcedencia")).text
            = QStringLiteral("Total - ") + c.value(QStringLiteral("PROCEDENCIA")).toString();
    };
    // Sums over g.name, so the count restarts for each destination.
    Element& sl = gf.calc(QStringLiteral("ppDBCalcLiberadosProcedencia"), QRectF(178, 1, 17, 4), report::CalcKind::Sum,
        QStringLiteral("ANIMAIS_LIBERADOS"), g.name, masks::count);
    sl.align = Qt::AlignRight;
    sl.font = reportFont(8, true);
    gf.height = 6;

    // -------------------------------------------------------- summary
    report::Band& s = r.summary;
    s.label(QStringLiteral("ppLabelTotal"), QRectF(0, 1, 12, 4), QStringLiteral("Total")).font = reportFont(8, true);
    const struct {
        const char* name;
        const char* field;
        double left, width;
    } somas[] = { { "Animais", "ANIMAIS_PROCEDENCIA", 12, 12 },
        { "Masculino", "MASCULINO", kMasculino.first, kMasculino.second },
        { "Feminino", "FEMININO", kFeminino.first, kFeminino.second }, { "Liberados", "ANIMAIS_LIBERADOS", 178, 17 } };
    // Builds names such as ppDBCalcTotalAnimais. The format is set afterwards because this calc
    // call passes no mask.
    for (const auto& c : somas) {
        Element& e = s.calc(QStringLiteral("ppDBCalcTotal") + QString::fromLatin1(c.name),
            QRectF(c.left, 1, c.width, 4), report::CalcKind::Sum, QString::fromLatin1(c.field));
        e.format = masks::count;
        e.align = Qt::AlignRight;
        e.font = reportFont(8, true);
    }
    // Builds a right-aligned, summed count column for both legend tables.
    auto contar = [](const QString& caption, const QString& field, double width) {
        return Column { .caption = caption,
            .field = field,
            .width = width,
            .mask = masks::count,
            .align = Qt::AlignRight,
            .sum = true };
    };
    auto exportaveis = legendTable(
        { .name = QStringLiteral("Exportaveis"),
            .title = QStringLiteral("1/2 Carcaças Exportáveis e não Exportaveís da Sala de Abate"),
            .columns
            = { { .caption = QStringLiteral("Procedências"), .field = QStringLiteral("PROCEDENCIA"), .width = 60 },
                contar(QStringLiteral("Macho"), QStringLiteral("MACHO"), 18),
                contar(QStringLiteral("Fêmea"), QStringLiteral("FEMEA"), 18),
                contar(QStringLiteral("Quantidade"), QStringLiteral("QUANTIDADE"), 22) },
            .step = 1,
            .totalCaption = QStringLiteral("Total Abatidos"),
            .totalRule = true },
        &Q_Exportaveis.rows());
    // The exportable table starts 8 mm into the summary and the legend starts at 15.
    s.subReport(QStringLiteral("ppSubReportExportaveis"), QRectF(0, 8, 125, 5), exportaveis);
    auto legenda = legendTable(
        { .name = QStringLiteral("Legenda"),
            .title = QString(),
            .columns = { { .caption = QStringLiteral("Código"), .field = QStringLiteral("CODIGO"), .width = 18 },
                { .caption = QStringLiteral("Motivo Desclassificação"),
                    .field = QStringLiteral("DESCRICAO"),
                    .width = 80 },
                contar(QStringLiteral("Quantidade"), QStringLiteral("QUANTIDADE"), 22) },
            .step = 1,
            .captionColumn = 1,
            .totalRule = true },
        &Q_Legenda.rows());
    s.subReport(QStringLiteral("ppSubReportLegenda"), QRectF(0, 15, 125, 5), legenda);
    // Empty tables are hidden when the summary prints. In break versions the overall legend is
    // always hidden, because each break footer prints its own.
    s.beforePrint = [this](PrintContext& c) {
        c.element(QStringLiteral("ppSubReportExportaveis")).visible = Q_Exportaveis.rows().rowCount() > 0;
        c.element(QStringLiteral("ppSubReportLegenda")).visible = !version_.quebra && Q_Legenda.rows().rowCount() > 0;
    };
    // the break's summary: the exportable half carcasses only
    if (version_.quebra) {
        // In break versions the summary keeps only the exportable table, moved to the top. It
        // hides the "Total" label and the sums. The beforePrint above still hides the table when
        // it has no rows.
        for (Element& e : s.elements)
            e.visible = e.name == QStringLiteral("ppSubReportExportaveis");
        s.find(QStringLiteral("ppSubReportExportaveis"))->rect.moveTop(1);
    }
    // 21 mm covers the legend at 15 plus its 5 mm height.
    s.height = 21;
}

// The break by destination: a page each, closing with its counts and the
// legend of its own destination's reasons (of all when not breaking).
void OccurrenceSynthesisForm::buildBreak(Report& r)
{
    // Groups on QUEBRA and starts each break on a new page.
    report::Group& q = r.addGroup(QStringLiteral("ppGroupQuebra"), QStringLiteral("QUEBRA"));
    q.newPage = true;
    report::Band& f = q.footer;
    const struct {
        const char* caption;
        const char* name;
        const char* field;
        double left, width;
    } somas[] = { { "Total Animais", "Animais", "ANIMAIS_PROCEDENCIA", 0, 25 },
        { "Macho", "Masculino", "MASCULINO", 45, 12 }, { "Fêmea", "Feminino", "FEMININO", 80, 12 },
        { "Total Animais Liberados", "Liberados", "ANIMAIS_LIBERADOS", 115, 40 } };
    for (const auto& c : somas) {
        const QString nome = QString::fromLatin1(c.name);
        f.label(QStringLiteral("ppLabelQuebra") + nome, QRectF(c.left, 1, c.width, 4), QString::fromUtf8(c.caption))
            .font
            = reportFont(8, true);
        // Each sum stands just right of its caption. For example, "Macho" at 45 with width 12 puts
        // its sum at 57 to 71. The sums restart for each break.
        Element& e = f.calc(QStringLiteral("ppDBCalcQuebra") + nome, QRectF(c.left + c.width, 1, 14, 4),
            report::CalcKind::Sum, QString::fromLatin1(c.field), q.name, masks::count);
        e.align = Qt::AlignRight;
        e.font = reportFont(8, true);
    }
    auto legenda = legendTable(
        { .name = QStringLiteral("LegendaQuebra"),
            .title = QString(),
            .columns = { { .caption = QStringLiteral("Código"), .field = QStringLiteral("CODIGO"), .width = 18 },
                { .caption = QStringLiteral("Motivo Desclassificação"),
                    .field = QStringLiteral("DESCRICAO"),
                    .width = 80 },
                { .caption = QStringLiteral("Quantidade"),
                    .field = QStringLiteral("QUANTIDADE"),
                    .width = 22,
                    .mask = masks::count,
                    .align = Qt::AlignRight,
                    .sum = true } },
            .step = 1,
            .captionColumn = 1,
            .totalRule = true },
        &Q_LegendaQuebra.rows());
    // Rebinds and reopens the legend each time a break footer prints. It uses filtros_ plus the
    // current row's destination id when breaking, and 0 otherwise.
    f.subReport(QStringLiteral("ppSubReportLegendaQuebra"), QRectF(0, 7, 125, 5), legenda).reopen
        = [this](PrintContext& c) {
              QVariantMap valores = filtros_;
              valores.insert(QStringLiteral("ID_DESTINO_ABATE"),
                  quebrando_ ? c.value(QStringLiteral("ID_DESTINO_ABATE")).toLongLong() : 0);
              Q_LegendaQuebra.bind(valores);
              Q_LegendaQuebra.open();
          };
    // 13 mm covers the legend at 7 plus its 5 mm height.
    f.height = 13;
}

// Per chamber: a group a chamber, a line a lot, the chamber's totals and
// the day's.
void OccurrenceSynthesisForm::buildChambers(Report& r, double y)
{
    // The last counted column and its head stretch to the body's right edge, W - 174 wide.
    const double W = r.page.bodyWidth();
    // the counted columns: name, field, left edge and width
    const struct {
        const char* name;
        const char* field;
        double left, width;
    } contagens[] = { { "Masculino", "MASCULINO", 16, 10 }, { "Feminino", "FEMININO", 26, 10 },
        { "TotalLote", "TOTAL_LOTE", 36, 16 }, { "DescPreAbate", "ANIMAIS_DESC_PRE_ABATE", 52, 20 },
        { "DescAbate", "ANIMAIS_DESC_ABATE", 72, 20 }, { "NaoRastreados", "ANIMAIS_NAO_RASTREADOS", 152, 22 },
        { "Rastreados", "ANIMAIS_RASTREADOS", 174, W - 174 } };

    // the heads: left edge, width, first and second line
    const struct {
        double left, width;
        const char* top;
        const char* bottom;
    } cabecas[] = { { 0, 16, "Lote", "" }, { 16, 20, "Sexo", "" }, { 16, 10, "", "M" }, { 26, 10, "", "F" },
        { 36, 16, "Total Lote", "" }, { 52, 20, "Desc. Prévia", "Curral" },
        { 72, 80, "Desclassificação Durante o Abate", "" }, { 72, 20, "", "Desc. D.I.F" }, { 92, 60, "", "N° Carcaça" },
        { 152, 22, "Total de", "Carcaça NR" }, { 174, W - 174, "Total de Carcaça", "Rastreada" } };
    // Some heads span others. "Sexo" covers 16 to 36 over M and F, and the slaughter
    // disqualification head covers 72 to 152 over its two sub-heads.
    report::Band& h = r.pageHeader;
    int n = 0;
    for (const auto& c : cabecas) {
        ++n;
        for (const auto& [linha, texto] : { std::pair { 0, c.top }, std::pair { 1, c.bottom } }) {
            if (!*texto)
                continue;
            Element& t = h.label(QStringLiteral("ppLabelCab%1%2").arg(n).arg(linha ? QStringLiteral("b") : QString()),
                QRectF(c.left, y + 1 + 4 * linha, c.width, 4), QString::fromUtf8(texto));
            t.font = reportFont(7, true);
            t.align = Qt::AlignHCenter;
        }
    }
    h.line(QStringLiteral("ppLineCabecalhoColunas"), QRectF(0, y + 9.5, W, 0), 0.2);
    h.height = y + 10;

    // Groups lots by chamber code. The group header prints the code and its name.
    report::Group& g = r.addGroup(QStringLiteral("ppGroupCamara"), QStringLiteral("CODIGO_CAMARA"));
    report::Band& gh = g.header;
    gh.label(QStringLiteral("ppLabelCamara"), QRectF(0, 1, 16, 4), QStringLiteral("Câmara:")).font
        = reportFont(8, true);
    Element& camara = gh.label(QStringLiteral("ppLabelCamaraDescricao"), QRectF(16, 1, 120, 4), QString());
    camara.font = reportFont(8, true);
    // The text is filled when the header prints, for example "code - chamber name" from the
    // current row.
    camara.onPrint = [](PrintContext& c) {
        c.element(QStringLiteral("ppLabelCamaraDescricao")).text = c.value(QStringLiteral("CODIGO_CAMARA")).toString()
            + QStringLiteral(" - ") + c.value(QStringLiteral("CAMARA")).toString();
    };
    gh.height = 6;

    report::Band& d = r.detail;
    // the lot's number as it stands, no thousands
    contagem(d, QStringLiteral("ppDBTextLote"), 0, 14, QStringLiteral("LOTE")).format = QString();
    // Each count is 2 mm narrower than its column, which leaves a gap before the next column.
    for (const auto& c : contagens)
        contagem(d, QStringLiteral("ppDBText") + QString::fromLatin1(c.name), c.left, c.width - 2,
            QString::fromLatin1(c.field));
    // The disqualified sequences sit under the "N° Carcaça" head and wrap and stretch the line
    // when they run long.
    Element& seq = d.memo(
        QStringLiteral("ppDBMemoSequencias"), QRectF(93, 0.5, 58, 4), QStringLiteral("SEQUENCIAS_ABATE_DESCLASS"));
    seq.font = reportFont(7);
    seq.wordWrap = true;
    seq.stretch = true;
    d.height = 5;

    // the chamber's totals, then the day's
    auto somas = [&](report::Band& band, const QString& prefixo, const QString& caption, const QString& grupo) {
        band.label(QStringLiteral("ppLabel") + prefixo, QRectF(0, 1, 20, 4), caption).font = reportFont(8, true);
        for (const auto& c : contagens) {
            Element& e = band.calc(QStringLiteral("ppDBCalc") + prefixo + QString::fromLatin1(c.name),
                QRectF(c.left, 1, c.width - 2, 4), report::CalcKind::Sum, QString::fromLatin1(c.field), grupo,
                masks::count);
            e.align = Qt::AlignRight;
            e.font = reportFont(8, true);
        }
        band.line(QStringLiteral("ppLine") + prefixo, QRectF(0, 0.5, W, 0), 0.1);
        band.height = 6;
    };
    // The chamber footer's totals restart for each chamber.
    somas(g.footer, QStringLiteral("TotalCamara"), QStringLiteral("Total"), g.name);
    // The summary's totals cover every chamber.
    somas(r.summary, QStringLiteral("TotalGeral"), QStringLiteral("Total Geral"), QString());
}

} // namespace pistagem::reports
