/*
 * Builds the newest disqualified-carcasses report from one statement and legends derived from its
 * rows. openData binds the filters and opens the main query. readLegends then walks the rows
 * twice: first to count habilitations and reason codes per lot and write the request's codes and
 * summary pairs into temporary keys 5, 6 and 7, then to build one legend table per lot, stored by
 * lot number. buildReport lays the frame and calls buildGroups, whose lot footer subreports pull
 * the current lot's legends through habilitacoesDoLote and motivosDoLote as each lot prints. The
 * lot flag that filterValues binds is whatever the last writeKeys stored.
 */
#include "reports/slaughter/disqualified_carcasses/DisqualifiedCarcassesForm.h"

#include "reports/common/ChamberPickers.h"
#include "reports/common/Frame.h"
#include "reports/common/ReportHelpers.h"
#include "reports/common/TemporaryKeys.h"
#include "reports/slaughter/disqualified_carcasses/DisqualifiedCarcassesSql.h"
#include "shell/TGlobal_Library.h"

#include <QMap>
#include <QSet>

namespace pistagem::reports {

using namespace disqualified_carcasses;
using report::Element;
using report::PrintContext;

namespace {

// The columns of every legend table, and of semLinhas_, the empty table printed for a lot with no
// legend.
const QStringList kLegenda { QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO"), QStringLiteral("QTDE") };

// The descriptions and the order of a legend's codes, read once per request.
struct Descricoes {
    // Last description read for each code; a later row with the same code replaces an earlier one.
    QHash<QString, QString> texto;
    // Keyed by (priority, code), so iterating the values yields codes by priority and then by
    // code: (1,"B"), (1,"A"), (999,"X") iterate as A, B, X.
    QMap<QPair<double, QString>, QString> ordem; // (priority, code) -> code
};

// Reads the legend query's rows from the first to eof, leaving the cursor at eof.
Descricoes descricoes(report::MemoryRows& rows)
{
    Descricoes d;
    for (rows.first(); !rows.eof(); rows.next()) {
        const QString codigo = rows.value(QStringLiteral("CODIGO")).toString();
        d.texto.insert(codigo, rows.value(QStringLiteral("DESCRICAO")).toString());
        d.ordem.insert({ rows.value(QStringLiteral("PRIORIDADE")).toDouble(), codigo }, codigo);
    }
    return d;
}

// One lot's legend: the counted codes that have a description, in the
// legend's order.
report::MemoryRows legendaDoLote(const LegendCounts& contagem, const QVariant& lote, const Descricoes& d)
{
    // The lot's counted quantity per code; if a code repeats in the counts, the later quantity
    // wins.
    QHash<QString, double> qtde;
    report::MemoryRows contados = contagem.rows(lote);
    for (contados.first(); !contados.eof(); contados.next())
        qtde.insert(contados.value(0).toString(), contados.value(1).toDouble());
    // Only codes that are both counted for the lot and described are kept. With counts {01: 2, 99:
    // 0.5} and descriptions for 01 and 05, the lot's legend has only 01 with 2.
    report::MemoryRows out(kLegenda);
    for (const QString& codigo : d.ordem)
        if (qtde.contains(codigo))
            out.append({ codigo, d.texto.value(codigo), qtde.value(codigo) });
    return out;
}

} // namespace

// The four queries are registered with the base form. semLinhas_ starts empty with the legend
// columns, so a lookup miss still has the fields the legend subreports print.
DisqualifiedCarcassesForm::DisqualifiedCarcassesForm(
    QWidget* owner, const DisqualifiedCarcassesVersion& version, FixedSql relatorio)
    : ReportForm(owner)
    , Q_Relatorio(QStringLiteral("Q_Relatorio"), relatorio)
    , Q_LegendaHabilitacao(QStringLiteral("Q_LegendaHabilitacao"), disqualified_carcasses::sql::kHabilitacoes)
    , Q_LegendaMotivo(QStringLiteral("Q_LegendaMotivo"), disqualified_carcasses::sql::kMotivos)
    , Q_Resumo(QStringLiteral("Q_Resumo"), disqualified_carcasses::sql::kResumo)
    , version_(version)
    , semLinhas_(kLegenda)
{
    setWindowTitle(version.caption);
    // Otherwise the emission date keeps the base default, and the frame prints it by the company's
    // flag.
    if (version.emissionAlways)
        emissionDate = EmissionDate::Always;
    for (ReportQuery* q : { &Q_Relatorio, &Q_LegendaHabilitacao, &Q_LegendaMotivo, &Q_Resumo })
        registerQuery(*q);

    FilterPanel* f = filters();
    DBLookupComboBoxLinha = f->lineLookup({});
    cxDateEditDataAbate = f->dateEdit(QStringLiteral("cxDateEditDataAbate"), QStringLiteral("Data do Abate"));
    // The lot memo stores its chosen lots under key 4, which the statements read when FILTRARLOTE
    // is set.
    if (version.lotFilter) {
        MemoOptions lote = lotMemo(4, datePickerParams(cxDateEditDataAbate, DBLookupComboBoxLinha));
        lote.ownDialog = true;
        // Before a lot search, slaughterDateGiven is asked with the chosen date and the warning
        // text, so lots are looked up only after a slaughter date is given.
        lote.beforeSearch = [this] {
            return slaughterDateGiven(this, cxDateEditDataAbate->date(),
                QStringLiteral("Atenção! Informe a Data do Abate antes de informar o Lote. "));
        };
        edtLote = f->memo(lote);
    }
}

QVariantMap DisqualifiedCarcassesForm::filterValues() const
{
    // FILTRARLOTE is added only when the lot memo exists.
    QVariantMap values { { QStringLiteral("ID_LINHA_PRODUCAO"), DBLookupComboBoxLinha->lineId() },
        { QStringLiteral("DATA_ABATE"), QVariant(cxDateEditDataAbate->date()) } };
    if (edtLote)
        values.insert(QStringLiteral("FILTRARLOTE"), filtrarLote_);
    return values;
}

void DisqualifiedCarcassesForm::writeKeys()
{
    // The base keys are written first. Without a lot memo, the flag and the lot echo keep their
    // previous values.
    ReportForm::writeKeys();
    if (!edtLote)
        return;
    filtrarLote_ = edtLote->flag();
    // The echo lists the chosen lots joined by comma, for example 12 and 15 become "12, 15", and
    // shows "<Todas>" when the flag is off.
    listaLoteFiltro_ = filtrarLote_ ? edtLote->values().join(QStringLiteral(", ")) : QStringLiteral("<Todas>");
}

void DisqualifiedCarcassesForm::openData()
{
    // readLegends walks these rows, so the query must be opened first.
    Q_Relatorio.bind(filterValues());
    Q_Relatorio.open();
    readLegends();
}

// The legends of every lot and the general summary from the rows already
// read: keys 5 and 6 hold the request's codes (their descriptions are read
// once), key 7 one pair per line listed.
void DisqualifiedCarcassesForm::readLegends()
{
    db::Connection& c = shell::mainConnection();
    report::MemoryRows& rows = Q_Relatorio.rows();
    LegendCounts habilitacoes, motivos;
    QStringList siglas, codigos;
    // the general summary adds every line: a carcass listed at two points
    // counts at both, so the summary is the sum of the lots' legends
    QStringList resumoSiglas;
    QVariantList resumoQtde;
    // First pass: per-lot counts for both legends, plus the request-wide code lists and one
    // summary pair per row.
    for (rows.first(); !rows.eof(); rows.next()) {
        const QVariant lote = rows.value(QStringLiteral("LOTE"));
        const QString sigla = rows.value(QStringLiteral("SIGLA")).toString();
        const double qtde = rows.value(QStringLiteral("QTDE")).toDouble();
        const QString anomalias = rows.value(QStringLiteral("ANOMALIAS")).toString();
        habilitacoes.add(lote, sigla, qtde);
        motivos.addCodes(lote, anomalias, qtde);
        siglas << sigla;
        codigos << splitAnomalyCodes(anomalias);
        resumoSiglas << sigla;
        resumoQtde << qtde;
    }
    // Rewinding the rows is needed because the second pass and printing both start from the first
    // row.
    rows.first();
    // Duplicates are dropped so each code is written once to keys 5 and 6.
    siglas.removeDuplicates();
    codigos.removeDuplicates();
    writeKey(c, 5, siglas, KeyColumn::Caracter);
    writeKey(c, 6, codigos, KeyColumn::Caracter);
    // The legend queries read keys 5 and 6, so they open only after those keys are written.
    const Descricoes dh = descricoes(Q_LegendaHabilitacao.open());
    const Descricoes dm = descricoes(Q_LegendaMotivo.open());
    // Cleared so a new request keeps no legends of lots from the previous one.
    habilitacoes_.clear();
    motivos_.clear();
    // Rows repeat a lot once per point and band; this set makes each lot's legends be built once.
    // Lots are keyed by toLongLong, so a null lot maps to 0.
    QSet<qint64> lotes;
    for (rows.first(); !rows.eof(); rows.next()) {
        const QVariant lote = rows.value(QStringLiteral("LOTE"));
        if (lotes.contains(lote.toLongLong()))
            continue;
        lotes.insert(lote.toLongLong());
        habilitacoes_.insert(lote.toLongLong(), legendaDoLote(habilitacoes, lote, dh));
        motivos_.insert(lote.toLongLong(), legendaDoLote(motivos, lote, dm));
    }
    // Rewound again so the report's data starts at the first row.
    rows.first();

    // Q_Resumo sums key 7 by habilitation, so the pairs must be written before it opens. Rows (CB,
    // 1), (CB, 0.5) and (EU, 1) give CB 1.5 and EU 1.
    writePairs(c, 7, resumoSiglas, resumoQtde);
    Q_Resumo.open();
}

report::MemoryRows& DisqualifiedCarcassesForm::habilitacoesDoLote(const QVariant& lote)
{
    auto it = habilitacoes_.find(lote.toLongLong());
    // A lot with no stored legend gets the shared empty table instead of a new entry.
    return it == habilitacoes_.end() ? semLinhas_ : *it;
}

report::MemoryRows& DisqualifiedCarcassesForm::motivosDoLote(const QVariant& lote)
{
    auto it = motivos_.find(lote.toLongLong());
    return it == motivos_.end() ? semLinhas_ : *it;
}

void DisqualifiedCarcassesForm::buildReport(report::Report& r)
{
    r.name = QStringLiteral("ppRelatorio");
    r.documentName = windowTitle();
    // The report's data is the main query's rows, already rewound by readLegends.
    r.data = &Q_Relatorio.rows();
    r.page.landscape = version_.landscape;
    QList<FilterEcho> echoes { lineEcho(DBLookupComboBoxLinha), dateEcho(cxDateEditDataAbate) };
    // The "Lote:" echo appears only with the lot memo; its text is read at print time from
    // listaLoteFiltro_.
    if (edtLote)
        echoes << FilterEcho { .caption = QStringLiteral("Lote:"), .text = [this] { return listaLoteFiltro_; } };
    // frame returns the bottom of its header part, which is handed on to buildGroups.
    const double y = frame(r, *this,
        { .title = version_.title,
            .code = version_.code,
            .sifLine = [this] { return DBLookupComboBoxLinha->lineId(); },
            .echoes = echoes,
            .maker = version_.maker,
            .emissionByFlag = !version_.emissionAlways });
    buildGroups(r, y);
}

report::Group& DisqualifiedCarcassesForm::lotGroup(report::Report& r)
{
    const double W = r.page.bodyWidth();
    // Breaks on LOTE; the rows are ordered by lot first, so each lot forms one group.
    report::Group& gl = r.addGroup(QStringLiteral("ppGroupLote"), QStringLiteral("LOTE"));
    // a page a lot goes on over opens with its bar, naming the lot its rows,
    // totals and legends belong to
    gl.reprintHeader = true;
    report::Band& hl = gl.header;
    hl.shape(QStringLiteral("ppShapeLote"), QRectF(0, 0.5, W, 10), 0.2, QColor(0xE8, 0xE8, 0xE8));
    hl.label(QStringLiteral("ppLabelLote"), QRectF(1, 1, 12, 4), QStringLiteral("Lote:")).font = reportFont(8, true);
    hl.dbText(QStringLiteral("ppDBTextLote"), QRectF(13, 1, 20, 4), QStringLiteral("LOTE")).font = reportFont(8, true);
    hl.label(QStringLiteral("ppLabelPecuarista"), QRectF(35, 1, 20, 4), QStringLiteral("Pecuarista:")).font
        = reportFont(8, true);
    hl.dbText(QStringLiteral("ppDBTextPecuarista"), QRectF(55, 1, W - 56, 4), QStringLiteral("PECUARISTA")).font
        = reportFont(8);
    hl.label(QStringLiteral("ppLabelPropriedade"), QRectF(35, 5.5, 30, 4), QStringLiteral("Propriedade Rural:")).font
        = reportFont(8, true);
    hl.dbText(QStringLiteral("ppDBTextPropriedade"), QRectF(65, 5.5, W - 66, 4), QStringLiteral("PROPRIEDADE_RURAL"))
        .font
        = reportFont(8);
    // Height 12 fits the 0.5 offset plus the 10-high shaded bar.
    hl.height = 12;
    return gl;
}

void DisqualifiedCarcassesForm::buildGroups(report::Report& r, double)
{
    const double W = r.page.bodyWidth();
    // ---------------------------------------------------------------- lot
    report::Group& gl = lotGroup(r);

    // Shared by both lot legends. QTDE uses the carcass mask and is summed, so halves add 0.5.
    const QList<Column> legendaColunas({
        { .caption = QStringLiteral("Código"), .field = QStringLiteral("CODIGO"), .width = 16 },
        { .caption = QStringLiteral("Descrição"), .field = QStringLiteral("DESCRICAO"), .width = 0 },
        { .caption = QStringLiteral("Qtde"),
            .field = QStringLiteral("QTDE"),
            .width = 18,
            .mask = masks::carcasses,
            .align = Qt::AlignRight,
            .sum = true },
    });
    auto habilitacoes = legendTable({ .name = QStringLiteral("LegendaHabilitacoes"),
        .title = QStringLiteral("Habilitações"),
        .columns = legendaColunas,
        .width = 110,
        .totalRule = true });
    auto motivos = legendTable({ .name = QStringLiteral("LegendaMotivos"),
        .title = QStringLiteral("Motivos Desclassificação"),
        .columns = legendaColunas,
        .width = 110,
        .totalRule = true });
    report::Band& fl = gl.footer;
    Element& sh = fl.subReport(QStringLiteral("ppSubReportHabilitacoes"), QRectF(0, 2, 110, 5), habilitacoes);
    // Before each print, the subreport's data is pointed at the current lot's habilitation legend,
    // looked up by the LOTE value.
    sh.reopen = [this, habilitacoes](
                    PrintContext& ctx) { habilitacoes->data = &habilitacoesDoLote(ctx.value(QStringLiteral("LOTE"))); };
    Element& sm = fl.subReport(QStringLiteral("ppSubReportMotivos"), QRectF(0, 8, 110, 5), motivos);
    // Same as above for the reasons legend of the current lot.
    sm.reopen
        = [this, motivos](PrintContext& ctx) { motivos->data = &motivosDoLote(ctx.value(QStringLiteral("LOTE"))); };
    fl.height = 15;
    // The footer is kept on one page, so a lot's two legends are not split.
    fl.keepTogether = true;

    // -------------------------------------------------------------- point
    report::Group& gp = r.addGroup(QStringLiteral("ppGroupPonto"), QStringLiteral("DESCLASSIFICADOS"));
    report::Band& hp = gp.header;
    hp.dbText(QStringLiteral("ppDBTextPonto"), QRectF(0, 1, W, 4.5), QStringLiteral("DESCRICAO_PONTO_CONTROLE")).font
        = reportFont(9, true);
    // Detail columns under each control point. The stretched Motivo column shows the whole reasons
    // text of the row.
    ColumnTable colunas({
        { .caption = QStringLiteral("Câmara"), .field = QStringLiteral("DESCRICAO"), .width = 38 },
        { .caption = QStringLiteral("Seq."),
            .field = QStringLiteral("SEQUENCIA_ABATE"),
            .width = 14,
            .align = Qt::AlignHCenter },
        { .caption = QStringLiteral("Banda"),
            .field = QStringLiteral("BANDA"),
            .width = 12,
            .align = Qt::AlignHCenter },
        { .caption = QStringLiteral("SISBOV"),
            .field = QStringLiteral("PISTAGEM"),
            .width = 34,
            .align = Qt::AlignHCenter },
        { .caption = QStringLiteral("Habilitação"),
            .field = QStringLiteral("SIGLA"),
            .width = 20,
            .align = Qt::AlignHCenter },
        { .caption = QStringLiteral("Motivo"), .field = QStringLiteral("ANOMALIAS"), .width = 0, .stretch = true },
    });
    colunas.build(gp, 6, r.detail);
    colunas.layout(r);
    hp.line(QStringLiteral("ppLinePonto"), QRectF(0, 10.2, W, 0), 0.2);
    hp.height = 10.5;
    // If the column table created the reasons field, it wraps, so a long reasons text grows the
    // row instead of being cut.
    if (Element* e = r.detail.find(QStringLiteral("detANOMALIAS")))
        e->wordWrap = true;
    report::Band& fp = gp.footer;
    fp.label(QStringLiteral("ppLabelTotalPonto"), QRectF(70, 0.5, 28, 4), QStringLiteral("Total por Lote:")).font
        = reportFont(7, true);
    // Sums QTDE over the rows of the point group, which restarts at each point within the lot. One
    // whole and one half carcass give 1.5.
    Element& total = fp.calc(QStringLiteral("ppDBCalcTotalPonto"), QRectF(98, 0.5, 20, 4), report::CalcKind::Sum,
        QStringLiteral("QTDE"), gp.name, masks::carcasses);
    total.font = reportFont(7, true);
    total.align = Qt::AlignRight;
    fp.height = 5.5;

    // ------------------------------------------------------------ summary
    auto resumo = legendTable({ .name = QStringLiteral("ResumoGeral"),
        .title = QStringLiteral("Resumo Geral"),
        .columns = {
            { .caption = QStringLiteral("Habilitação"), .field = QStringLiteral("SIGLA"), .width = 0 },
            { .caption = QStringLiteral("Total Abatido"),
                .field = QStringLiteral("QTDE"),
                .width = 25,
                .mask = masks::carcasses,
                .align = Qt::AlignRight,
                .sum = true },
        },
        .width = 70,
        .totalCaption = QStringLiteral("TOTAL"),
        .totalRule = true }, &Q_Resumo.rows());
    // Prints the general summary from Q_Resumo, which readLegends opened after writing key 7.
    r.summary.subReport(QStringLiteral("ppSubReportResumo"), QRectF(0, 3, 70, 5), resumo);
    r.summary.height = 9;
    // Kept together so the summary table is not split across pages.
    r.summary.keepTogether = true;
}

} // namespace pistagem::reports
