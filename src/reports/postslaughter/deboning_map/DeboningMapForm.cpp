/*
 * Builds and fills the deboned-quarters map. The constructor adds the shared deboning filters and
 * the display boxes. openData checks the deboning period, binds the filter values to the detail
 * and legend statements and opens them. buildReport lays out the frame, the entry-date,
 * order-description, order and SIF groups, the detail columns, three totals rows, and a summary
 * holding two legend variants and an optional observation. The column boxes act only at print
 * time, where the report's beforePrint runs the frame's own handler and then
 * AjustaColunasPesoHorario. quarterLegend and piecesTotals are also used by the earlier deboning
 * map.
 */
#include "reports/postslaughter/deboning_map/DeboningMapForm.h"

#include "reports/common/Frame.h"
#include "reports/common/ReportHelpers.h"
#include "reports/postslaughter/deboning_map/DeboningFilters.h"
#include "reports/postslaughter/deboning_map/DeboningMapSql.h"
#include "shell/TGlobal_Library.h"

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>

namespace pistagem::reports::deboning_map {

using report::Element;
using report::PrintContext;
using report::Report;

namespace {

// The designed columns: left edge and frame width (mm) with the chamber
// column shown.
struct Lugar {
    const char* field;
    double left, width;
};
// Listed in the detail columns' order. With the chamber shown, each pair is used as is, e.g. LOTE
// at 13.8 mm, 9.5 mm wide, and SISBOV from 42.9 to 76.5 mm.
constexpr Lugar kComCamara[] = {
    { "CAMARA", 0.0, 14.0 },
    { "LOTE", 13.8, 9.5 },
    { "SEQUENCIA_ABATE", 23.0, 9.3 },
    { "BANDA", 32.0, 11.1 },
    { "NUMERO_DIA", 42.9, 33.6 },
};
// Weight, SIF, time, habilitation and "Conforme Para" by the weight and time
// boxes ("Conforme Para" always ends at 197.4 mm).
struct LinhaPesoHorario {
    // Each value is a left edge in mm. A column's width is the next shown column's edge minus its
    // own, and 0 stands where that column is hidden.
    double peso, sif, horario, habilitacao, conforme;
};
constexpr double kFimConforme = 197.4;
// Indexed [weight shown][time shown]. With both shown: PESO 76.2–97.9, SIF 97.9–106.4, time
// 106.4–127.5, habilitation 127.5–146.1, Conforme Para 146.1–197.4. With neither shown: SIF
// 76.2–84.6, habilitation 84.6–103.1, Conforme Para 103.1–197.4.
constexpr LinhaPesoHorario kPesoHorario[2][2] = {
    // [peso][horario]
    { { 0, 76.2, 0, 84.6, 103.1 }, { 0, 76.2, 84.6, 105.8, 124.3 } },
    { { 76.2, 97.9, 0, 106.3, 124.3 }, { 76.2, 97.9, 106.4, 127.5, 146.1 } },
};

// The band heading's offset from its frame with the chamber column off (mm).
constexpr double kRecuoBanda = 0.76;

// The ten detail columns in print order. No widths are given here because AjustaColunasPesoHorario
// places them at each print. Only the weight column is summed and carries the "kg" unit for the
// totals rows, and "Conforme Para" takes the stretch.
ColumnTable detailColumns()
{
    const auto col = [](const char* caption, const char* field, Qt::Alignment align = Qt::AlignLeft) {
        return Column { .caption = QString::fromUtf8(caption), .field = QString::fromLatin1(field), .align = align };
    };
    Column peso = col("Peso (kg)", "PESO", Qt::AlignRight);
    peso.mask = masks::weight3;
    peso.sum = true;
    peso.unit = QStringLiteral("kg");
    Column conforme = col("Conforme Para", "STATUS");
    conforme.stretch = true;
    ColumnTable t({ col("Câmara", "CAMARA", Qt::AlignHCenter), col("Lote", "LOTE", Qt::AlignHCenter),
        col("Seq.", "SEQUENCIA_ABATE", Qt::AlignHCenter), col("Banda", "BANDA", Qt::AlignHCenter),
        col("SISBOV", "NUMERO_DIA"), peso, col("SIF", "CODIGO_SIF", Qt::AlignHCenter),
        col("Horário da\nDesossa", "HORARIO_DESOSSA", Qt::AlignHCenter), col("Habilitação", "DESTINO"), conforme });
    t.headingHeight = 7;
    t.rowHeight = 4;
    return t;
}

// The legend: "Habilitação", then pieces and weights per quarter type and
// overall; without weights each "Peças" cell spans its pair.
std::shared_ptr<Report> legenda(report::MemoryRows& rows, bool pesos)
{
    // The two variants have different names, so both can sit in one summary and be told apart at
    // print time.
    QuarterLegend l { .name = pesos ? QStringLiteral("ppLegenda") : QStringLiteral("ppLegendaPecas"),
        .title = QStringLiteral("Legenda"),
        .leading
        = { { .caption = QStringLiteral("Habilitação"), .field = QStringLiteral("DESCRICAO_DESTINO"), .width = 60 } } };
    // The pieces-only widths total 115.0 mm, close to the 115.2 mm that four 12.4 + 16.4 pairs
    // take, so the legend keeps nearly the same width with or without weights.
    if (!pesos)
        l.piecesOnly = { 28.8, 28.8, 28.8, 28.6 };
    return quarterLegend(l, rows);
}

} // namespace

// Builds the column list, has legendTable make the table with a "Total" row, then adds a caption
// over each type's headings. Weights are shown exactly when piecesOnly is empty; otherwise
// piecesOnly must hold at least four widths, one per type.
std::shared_ptr<report::Report> quarterLegend(const QuarterLegend& legend, report::MemoryRows& rows)
{
    static const char* const captions[] = { "Traseiro", "Dianteiro", "Ponta de Agulha", "Total Geral" };
    const bool pesos = legend.piecesOnly.isEmpty();
    QList<Column> cols = legend.leading;
    // One pieces cell per type, followed by its weight cell only when weights are shown. The
    // leading line break leaves the top line of each heading free for the type caption.
    for (int i = 0; i < 4; ++i) {
        // the type's caption stands over the cells' own headings
        cols << Column { .caption = QStringLiteral("\nPeças"),
            .field = legend.pieces[i],
            .width = pesos ? legend.piecesWidth : legend.piecesOnly[i],
            .mask = masks::whole,
            .align = Qt::AlignRight,
            .blankWhenZero = true,
            .sum = true };
        if (pesos)
            cols << Column { .caption = QStringLiteral("\nPesos (kg)"),
                .field = legend.weights[i],
                .width = legend.weightWidth,
                .mask = legend.weightMask,
                .align = Qt::AlignRight,
                .blankWhenZero = true,
                .sum = true };
    }
    auto l = legendTable({ .name = legend.name,
                             .title = legend.title,
                             .columns = cols,
                             .step = 0.4,
                             .totalCaption = QStringLiteral("Total") },
        &rows);
    for (int i = 0; i < 4; ++i) {
        // Each caption spans from the left of the type's pieces heading to the right of its last
        // heading (the weights, or the pieces alone). With the default widths that is 12.4 + 16.4
        // = 28.8 mm. The lookup relies on the headings being named "hdr" plus their field.
        const QRectF first = l->element(QStringLiteral("hdr") + legend.pieces[i]).rect;
        const QRectF last = l->element(QStringLiteral("hdr") + (pesos ? legend.weights[i] : legend.pieces[i])).rect;
        // Placed in the title band at the headings' top, 3.5 mm tall, and named by the legend name
        // plus Tipo1 to Tipo4, so two legends in one report keep distinct names.
        Element& c = l->title.label(legend.name + QStringLiteral("Tipo%1").arg(i + 1),
            QRectF(first.left(), first.top(), last.right() - first.left(), 3.5), QString::fromUtf8(captions[i]));
        c.font = reportFont(7, true);
        c.align = Qt::AlignHCenter;
    }
    return l;
}

// Every element name carries the suffix, so each totals row in one report needs its own suffix.
// Callers pass the name of the group the row closes, or an empty name for the summary.
TotalsRow piecesTotals(const QString& suffix, const QString& caption, const QString& resetGroup)
{
    return { .prefix = QStringLiteral("ppDBCalc") + suffix,
        .caption = caption,
        .captionWidth = 30,
        .countUnit = QStringLiteral("Peças"),
        .resetGroup = resetGroup,
        .captionName = QStringLiteral("ppLabelTotal") + suffix,
        .countName = QStringLiteral("ppDBCalcPecas") + suffix,
        .countUnitName = QStringLiteral("ppLabelPecas") + suffix };
}

// Both statements are registered with the form. The filters take default options, so the deboning
// period uses moments and the order search is not limited to the line. The observation memo and
// the ordering choice exist only in versions that ask for them; otherwise edtObservacao and
// rgOrdenacao stay null, and later code tests for that.
DeboningMapForm::DeboningMapForm(const DeboningMapVersion& versao, QWidget* owner)
    : ReportForm(owner)
    , Q_Relatorio(QStringLiteral("Q_Relatorio"), sql::kRelatorio.text)
    , Q_Legenda(QStringLiteral("Q_Legenda"), sql::kLegenda.text)
    , versao_(versao)
{
    setWindowTitle(QStringLiteral("R13 - Mapeamento de Quartos Desossados"));
    registerQuery(Q_Relatorio);
    registerQuery(Q_Legenda);

    filtros_ = new DeboningFilters(this, {});
    FilterPanel* f = filters();
    ckbExibePeso = f->checkBox(QStringLiteral("ckbExibePeso"), QStringLiteral("Exibir Peso da Desossa"), true);
    ckbExibeHorario = f->checkBox(QStringLiteral("ckbExibeHorario"), QStringLiteral("Exibir Horário da Desossa"), true);
    CkB_ExibirLegenda = f->checkBox(QStringLiteral("CkB_ExibirLegenda"), QStringLiteral("Exibir Quadro Legenda"), true);
    chkExebirCamara = f->checkBox(QStringLiteral("chkExebirCamara"), QStringLiteral("Exibir a Coluna Câmara"), true);
    if (versao_.observacao)
        edtObservacao = f->textMemo(QStringLiteral("edtObservacao"), QStringLiteral("Observação"));
    if (versao_.ordenacao)
        rgOrdenacao = f->situation(QStringLiteral("rgOrdenacao"), QStringLiteral("Ordenação"),
            { QStringLiteral("Sequência Abate"), QStringLiteral("Horário da Desossa") });
}

void DeboningMapForm::FormShow(QObject* sender)
{
    // the slaughter dates (server), the line, the ordering
    ReportForm::FormShow(sender);
    // filtros_->show restores the period, family, habilitation and order defaults, and the
    // observation is emptied on every show.
    filtros_->show();
    if (edtObservacao)
        edtObservacao->clear();
}

void DeboningMapForm::openData()
{
    // An invalid deboning period stops the request here. checkPeriod has already shown its
    // message, and checkData reports false through abandoned_.
    abandoned_ = !filtros_->checkPeriod();
    if (abandoned_)
        return;
    // the family's quarter type read at each request: a family removed since
    // it was chosen leaves no older type behind
    referencia_pistagem = filtros_->referenciaPistagem();
    report(); // the columns follow their boxes when the report starts
    // The legend is bound before ORDENACAO is added, so only the detail statement receives the
    // ordering.
    QVariantMap v = filtros_->values(referencia_pistagem);
    ReportQuery::bind({ &Q_Legenda }, v);
    // version 6 (no choice): by deboning time
    v.insert(QStringLiteral("ORDENACAO"), rgOrdenacao ? rgOrdenacao->itemIndex() : 1);
    Q_Relatorio.bind(v);
    db::Connection& c = shell::mainConnection();
    Q_Relatorio.setConnection(&c);
    Q_Legenda.setConnection(&c);
    Q_Relatorio.open();
    // Legend rows are cleared even when the legend box is off, so the summary's row-count test
    // never sees rows from an earlier request.
    Q_Legenda.rows().clear();
    if (CkB_ExibirLegenda->isChecked())
        Q_Legenda.open();
}

// Returns false only after openData has abandoned the request over its deboning period.
bool DeboningMapForm::checkData()
{
    return !abandoned_;
}

// Runs at each print start. It sets the three optional columns' visibility, then builds one (left,
// width) pair per visible column, in the columns' order, for colunas_.layout.
void DeboningMapForm::AjustaColunasPesoHorario(Report& r)
{
    const bool camara = chkExebirCamara->isChecked();
    const bool peso = ckbExibePeso->isChecked();
    const bool horario = ckbExibeHorario->isChecked();
    colunas_.setVisible(QStringLiteral("CAMARA"), camara);
    colunas_.setVisible(QStringLiteral("PESO"), peso);
    colunas_.setVisible(QStringLiteral("HORARIO_DESOSSA"), horario);
    QList<QPair<double, double>> lugares;
    if (camara) {
        for (const Lugar& l : kComCamara)
            lugares << qMakePair(l.left, l.width);
    } else {
        // the chamber's room goes to SISBOV; each column starts where the
        // previous frame ends
        double x = kComCamara[0].left;
        // Without the chamber: LOTE runs 0–9.5, Seq. 9.5–18.8 and Banda 18.8–29.9. SISBOV then
        // starts at 29.9 and takes the chamber's 14 mm plus 32.28, ending at 76.18, next to the
        // 76.2 where the weight or SIF column begins.
        for (int i = 1; i < 4; ++i) {
            lugares << qMakePair(x, kComCamara[i].width);
            x += kComCamara[i].width;
        }
        lugares << qMakePair(x, kComCamara[0].width + 32.28);
    }
    // The weight and time boxes pick one row. Each visible column after SISBOV ends where the next
    // begins, and Conforme Para always runs to kFimConforme.
    const LinhaPesoHorario& l = kPesoHorario[peso ? 1 : 0][horario ? 1 : 0];
    if (peso)
        lugares << qMakePair(l.peso, l.sif - l.peso);
    // SIF runs up to the time column when that is shown, otherwise straight to habilitation; with
    // neither box ticked that is 76.2 to 84.6.
    lugares << qMakePair(l.sif, (horario ? l.horario : l.habilitacao) - l.sif);
    if (horario)
        lugares << qMakePair(l.horario, l.habilitacao - l.horario);
    lugares << qMakePair(l.habilitacao, l.conforme - l.habilitacao);
    lugares << qMakePair(l.conforme, kFimConforme - l.conforme);
    colunas_.layout(r, lugares);
    // without the chamber the band heading's text stands off its frame's left
    if (!camara)
        r.element(QStringLiteral("hdrBANDA")).rect.translate(kRecuoBanda, 0);
    // "kg" of the totals go with the weights
    for (const char* sfx : { "Data", "OP", "Geral" })
        r.element(QStringLiteral("ppDBCalc") + QLatin1String(sfx) + QStringLiteral("UnitPESO")).visible = peso;
}

// Builds the layout once. The header echoes are lambdas that read the filter widgets when called,
// not when the report is built.
void DeboningMapForm::buildReport(Report& r)
{
    r.name = QStringLiteral("ppRelatorio");
    r.documentName = windowTitle();
    r.data = &Q_Relatorio.rows();
    // The width used for bars and the summary equals the end of Conforme Para, so everything spans
    // the same 197.4 mm as the columns.
    const double W = kFimConforme;
    DeboningFilters* f = filtros_;
    frame(r, *this,
        { .title = QStringLiteral("Mapeamento de Quartos Desossados"),
            .code = QStringLiteral("R13"),
            .sifLine = [f] { return f->DBLookupComboBoxLinha->lineId(); },
            .echoes = {
                { .caption = QStringLiteral("Linha Produção:"),
                    .text =
                        [f] {
                            return QStringLiteral("(%1) %2")
                                .arg(f->DBLookupComboBoxLinha->lineId())
                                .arg(f->DBLookupComboBoxLinha->currentText());
                        } },
                { .caption = QStringLiteral("Familia:"), .text = [f] { return f->edtFamilia->label()->text(); } },
                { .caption = QStringLiteral("Habilitação:"),
                    .text = [f] { return f->edtHabilitacao->label()->text(); } },
                { .caption = QStringLiteral("Data do Abate:"),
                    .text = [f] { return f->slaughterText(QStringLiteral(" à ")); } },
                { .caption = QStringLiteral("Entrada Desossa:"),
                    .text = [f] { return f->deboningText(QStringLiteral(" à ")); } },
                { .caption = QStringLiteral("Ordem Produção:"), .text = [f] { return f->listaOPFiltro(); } },
            } });

    // Groups in the order added: entry date, order description, order, SIF. Only the order group
    // prints a header; the entry-date group prints just its totals footer, and the other two print
    // nothing.
    report::Group& data = r.addGroup(QStringLiteral("ppGroupDataEntrada"), QStringLiteral("DATA_ENTRADA"));
    data.keepTogether = true;
    data.header.visible = false;
    report::Group& opDescricao = r.addGroup(QStringLiteral("ppGroupOPDescricao"), QStringLiteral("OP_DESCRICAO"));
    opDescricao.header.visible = false;
    opDescricao.footer.visible = false;
    report::Group& op = r.addGroup(QStringLiteral("ppGroupOP"), QStringLiteral("OP"));
    report::Band& h = op.header;
    // A grey bar from 0.5 to 5.5 mm sits behind the order's OP, date and line texts, which are
    // placed at 1 mm.
    h.shape(QStringLiteral("ppShapeOP"), QRectF(0, 0.5, W, 5), 0.2, QColor(0xE0, 0xE0, 0xE0));
    const auto texto = [&h](const char* name, const QRectF& rect, const char* text, bool bold = true) {
        h.label(QString::fromLatin1(name), rect, QString::fromUtf8(text)).font = reportFont(8, bold);
    };
    const auto campo = [&h](const char* name, const QRectF& rect, const char* field, const QString& mask = {}) {
        h.dbText(QString::fromLatin1(name), rect, QString::fromLatin1(field), mask).font = reportFont(8);
    };
    texto("ppLabelOP", QRectF(1, 1, 8, 4), "OP:");
    campo("ppDBTextOP", QRectF(9, 1, 90, 4), "OP_DESCRICAO");
    texto("ppLabelData", QRectF(100, 1, 10, 4), "Data:");
    campo("ppDBTextData", QRectF(110, 1, 20, 4), "DATA_ENTRADA", QStringLiteral("dd/mm/yyyy"));
    texto("ppLabelLinha", QRectF(132, 1, 11, 4), "Linha:");
    campo("ppDBTextLinha", QRectF(143, 1, W - 143, 4), "LINHA_PRODUCAO_OP");
    report::Group& sif = r.addGroup(QStringLiteral("ppGroupSIF"), QStringLiteral("CODIGO_SIF"));
    sif.keepTogether = true;
    sif.header.visible = false;
    sif.footer.visible = false;

    colunas_ = detailColumns();
    colunas_.build(op, 6, r.detail);
    // Only versions with statusInteiro keep each detail row on one page.
    r.detail.keepTogether = versao_.statusInteiro;
    // Three totals rows, per order, per entry date and for the whole report, suffixed OP, Data and
    // Geral; AjustaColunasPesoHorario uses these suffixes to hide their "kg".
    colunas_.addTotals(op.footer, 0.5, piecesTotals(QStringLiteral("OP"), QStringLiteral("Total OP"), op.name));
    colunas_.addTotals(data.footer, 0.5, piecesTotals(QStringLiteral("Data"), QStringLiteral("Total Data"), data.name));
    report::Band& sm = r.summary;
    colunas_.addTotals(sm, 0.5, piecesTotals(QStringLiteral("Geral"), QStringLiteral("Total Geral"), QString()));

    // the legend with or without its weights, the observation below it
    auto comPesos = legenda(Q_Legenda.rows(), true);
    auto soPecas = legenda(Q_Legenda.rows(), false);
    sm.subReport(QStringLiteral("ppSubReportLegenda"), QRectF(0, 7, W, 20), comPesos);
    sm.subReport(QStringLiteral("ppSubReportLegendaPecas"), QRectF(0, 7, W, 20), soPecas);
    if (versao_.observacao) {
        // The observation region starts below the legend's 7–27 mm space and stretches. The bar,
        // label and memo are attached to it, so its visibility governs all three.
        Element& obs = sm.region(QStringLiteral("ppRegionObservacao"), QRectF(0, 28, W, 10));
        obs.stretch = true;
        Element& barra
            = sm.shape(QStringLiteral("ppShapeObservacao"), QRectF(0, 0, W, 5), 0.2, QColor(0xC0, 0xC0, 0xC0));
        barra.region = obs.name;
        Element& rotulo
            = sm.label(QStringLiteral("ppLabelObservacao"), QRectF(1, 0.5, 40, 4), QStringLiteral("Observação"));
        rotulo.region = obs.name;
        rotulo.font = reportFont(8, true);
        Element& memo = sm.memo(QStringLiteral("ppMemoObservacao"), QRectF(0, 5.5, W, 4), QString());
        memo.region = obs.name;
        memo.wordWrap = true;
        memo.stretch = true;
        memo.font = reportFont(8);
    }
    // 28 mm holds the totals and the legend; the observation adds its 10 mm region.
    sm.height = versao_.observacao ? 38 : 28;
    sm.beforePrint = [this](PrintContext& c) {
        // The legend prints only when its box is ticked and its statement returned rows; the
        // weight box then picks the variant.
        const bool comLegenda = CkB_ExibirLegenda->isChecked() && Q_Legenda.rows().rowCount() > 0;
        const bool peso = ckbExibePeso->isChecked();
        c.element(QStringLiteral("ppSubReportLegenda")).visible = comLegenda && peso;
        c.element(QStringLiteral("ppSubReportLegendaPecas")).visible = comLegenda && !peso;
        if (versao_.observacao) {
            const QString texto = edtObservacao->toPlainText();
            // A blank or whitespace-only observation hides the whole region, while the memo still
            // receives the text as typed.
            c.element(QStringLiteral("ppRegionObservacao")).visible = !texto.trimmed().isEmpty();
            c.element(QStringLiteral("ppMemoObservacao")).text = texto;
        }
    };
    // the weight and time columns when the report starts (after the frame's own start)
    r.beforePrint = [this, frame = std::move(r.beforePrint)](PrintContext& c) {
        if (frame)
            frame(c);
        AjustaColunasPesoHorario(c.report());
    };
}

} // namespace pistagem::reports::deboning_map
