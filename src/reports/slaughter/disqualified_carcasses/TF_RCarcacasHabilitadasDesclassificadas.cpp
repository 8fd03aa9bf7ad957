/*
 * Prints the disqualified carcasses grouped by GRUPO and then by lot, with a table of reasons
 * under each group heading and a summary of four totals. openData binds the same filter values to
 * three queries: the main rows, the reasons per group and the totals. It counts the main rows into
 * two counters and sorts the reason rows into one in-memory table per group. buildGroups lays out
 * the bands. Its print callbacks, the reasons subreport's reopen and the summary's beforePrint,
 * read only what openData left in motivos_, the counters and Q_Totais.
 */
#include "reports/slaughter/disqualified_carcasses/TF_RCarcacasHabilitadasDesclassificadas.h"

#include "platform/base/Locale.h"
#include "platform/report/Format.h"
#include "reports/common/ReportHelpers.h"
#include "reports/slaughter/disqualified_carcasses/DisqualifiedCarcassesSql.h"
#include "shell/TGlobal_Library.h"

namespace pistagem::reports {

using namespace disqualified_carcasses;
using report::Element;
using report::PrintContext;

PISTAGEM_FORM_ENTRY(RCarcacasHabilitadasDesclassificadas)

namespace {

// Column names shared by every per-group reasons table and by the empty fallback; the append in
// openData fills cells in this order, so the two must stay aligned.
const QStringList kMotivos { QStringLiteral("CODIGO"), QStringLiteral("MOTIVO"), QStringLiteral("QUANTIDADE") };

} // namespace

// The base form gets the caption, the title and the main SQL; the two extra queries get a name and
// their own SQL. semMotivos_ has the same columns as the group tables, so a group with no reasons
// still yields a table of the right shape.
TF_RCarcacasHabilitadasDesclassificadas::TF_RCarcacasHabilitadasDesclassificadas(QWidget* owner)
    : DisqualifiedCarcassesForm(owner,
        { .caption = QStringLiteral("Carcaças Rastreadas Desclassificadas"),
            .title = QStringLiteral("Carcaças Desclassificadas") },
        disqualified_carcasses::sql::kRelatorioV1)
    , Q_Motivos(QStringLiteral("Q_Motivos"), disqualified_carcasses::sql::kMotivosV1)
    , Q_Totais(QStringLiteral("Q_Totais"), disqualified_carcasses::sql::kTotaisV1)
    , semMotivos_(kMotivos)
{
    setObjectName(QStringLiteral("F_RCarcacasHabilitadasDesclassificadas"));
    // Both extra queries are handed to the base form, alongside the main query reached through
    // relatorio().
    for (ReportQuery* q : { &Q_Motivos, &Q_Totais })
        registerQuery(*q);
}

void TF_RCarcacasHabilitadasDesclassificadas::openData()
{
    // All three queries take the same filter values in one call, so rows, reasons and totals
    // describe the same selection.
    ReportQuery::bind({ &relatorio(), &Q_Motivos, &Q_Totais }, filterValues());
    report::MemoryRows& rows = relatorio().open();
    // Reset on each open, so a second run does not add to the first run's counts.
    desclassificadosDif = desclassificadosCalha = 0;
    // GRUPO 1 counts as DIF; any other value, including a null that toInt turns into 0, counts as
    // bleeding rail. Example: GRUPO 1, 2, 1 gives 2 for DIF and 1 for the rail.
    for (rows.first(); !rows.eof(); rows.next())
        ++(rows.value(QStringLiteral("GRUPO")).toInt() == 1 ? desclassificadosDif : desclassificadosCalha);
    // The counting pass leaves the cursor at eof, so it is rewound before the report reads the
    // rows.
    rows.first();
    report::MemoryRows& motivos = Q_Motivos.open();
    // Cleared so tables from an earlier open are not appended to.
    motivos_.clear();
    for (motivos.first(); !motivos.eof(); motivos.next()) {
        const int grupo = motivos.value(QStringLiteral("GRUPO")).toInt();
        // The first row of a group creates its table and later rows append to it; the hash lookup
        // means reason rows need not arrive sorted by GRUPO.
        auto it = motivos_.find(grupo);
        if (it == motivos_.end())
            it = motivos_.insert(grupo, report::MemoryRows(kMotivos));
        it->append({ motivos.value(QStringLiteral("CODIGO")), motivos.value(QStringLiteral("MOTIVO")),
            motivos.value(QStringLiteral("QUANTIDADE")) });
    }
    // Only opened here; the summary's beforePrint rewinds and reads it.
    Q_Totais.open();
}

// An unknown group returns the shared empty table, so the caller always gets a valid reference.
// The reference points into motivos_, which only openData changes.
report::MemoryRows& TF_RCarcacasHabilitadasDesclassificadas::motivosDoGrupo(const QVariant& grupo)
{
    auto it = motivos_.find(grupo.toInt());
    return it == motivos_.end() ? semMotivos_ : *it;
}

void TF_RCarcacasHabilitadasDesclassificadas::buildGroups(report::Report& r, double)
{
    const double W = r.page.bodyWidth();

    // ------------------------------------------------- disqualification
    report::Group& gd = r.addGroup(QStringLiteral("ppGroupDesclassificacao"), QStringLiteral("GRUPO"));
    report::Band& hd = gd.header;
    // The group title spans the full body width at the top of the header, above the reasons table.
    hd.dbText(QStringLiteral("ppDBTextGrupo"), QRectF(0, 1, W, 5), QStringLiteral("DESCRICAO_GRUPO")).font
        = reportFont(10, true);
    // Code 16 mm and quantity 20 mm; the reason column with width 0 takes the rest of the 120 mm.
    // Quantities are summed under a total rule.
    auto motivos = legendTable({ .name = QStringLiteral("MotivosGrupo"),
        .columns = {
            { .caption = QStringLiteral("Código"), .field = QStringLiteral("CODIGO"), .width = 16 },
            { .caption = QStringLiteral("Motivo Desclassificação"), .field = QStringLiteral("MOTIVO"), .width = 0 },
            { .caption = QStringLiteral("Quantidade"),
                .field = QStringLiteral("QUANTIDADE"),
                .width = 20,
                .mask = masks::count,
                .align = Qt::AlignRight,
                .sum = true },
        },
        .width = 120,
        .totalRule = true });
    // Placed at 7, just below the 1 to 6 title.
    Element& sm = hd.subReport(QStringLiteral("ppSubReportMotivos"), QRectF(0, 7, 120, 5), motivos);
    // Each time the header prints, the table is pointed at the reasons of the current GRUPO. The
    // lambda keeps its own copy of the table handle.
    sm.reopen
        = [this, motivos](PrintContext& ctx) { motivos->data = &motivosDoGrupo(ctx.value(QStringLiteral("GRUPO"))); };
    // 7 for the subreport top, plus 5 for its height, plus 1 spare gives 13.
    hd.height = 13;

    // ---------------------------------------------------------------- lot
    report::Group& gl = r.addGroup(QStringLiteral("ppGroupLote"), QStringLiteral("LOTE"));
    report::Band& hl = gl.header;
    hl.label(QStringLiteral("ppLabelLote"), QRectF(0, 1, 12, 4), QStringLiteral("Lote:")).font = reportFont(8, true);
    hl.dbText(QStringLiteral("ppDBTextLote"), QRectF(12, 1, 15, 4), QStringLiteral("LOTE")).font = reportFont(8, true);
    // Lot caption 0 to 12, lot value 12 to 27, and the destination from 30 to the right edge.
    hl.dbText(QStringLiteral("ppDBTextDestino"), QRectF(30, 1, W - 30, 4), QStringLiteral("DESTINO")).font
        = reportFont(8);
    ColumnTable colunas({
        { .caption = QStringLiteral("Câmara"), .field = QStringLiteral("CAMARA"), .width = 20 },
        { .caption = QStringLiteral("Seq."),
            .field = QStringLiteral("SEQUENCIA_ABATE"),
            .width = 16,
            .align = Qt::AlignHCenter },
        { .caption = QStringLiteral("SISBOV"),
            .field = QStringLiteral("PISTAGEM"),
            .width = 40,
            .align = Qt::AlignHCenter },
        { .caption = QStringLiteral("Motivo"), .field = QStringLiteral("MOTIVO"), .width = 0 },
    });
    // Headings sit at 6 in the lot header, under the 1 to 5 lot line, and their cells go in the
    // detail band; 10.5 leaves room for both rows.
    colunas.build(gl, 6, r.detail);
    colunas.layout(r);
    hl.height = 10.5;
    report::Band& fl = gl.footer;
    fl.label(QStringLiteral("ppLabelTotalLote"), QRectF(0, 0.5, 28, 4), QStringLiteral("Total por Lote:")).font
        = reportFont(7, true);
    // Counts the detail rows printed in the lot group itself; no field is needed.
    Element& total = fl.calc(QStringLiteral("ppDBCalcTotalLote"), QRectF(28, 0.5, 16, 4), report::CalcKind::RowCount,
        QString(), gl.name, masks::count);
    total.font = reportFont(7, true);
    total.align = Qt::AlignRight;
    fl.height = 6;

    // ------------------------------------------------------------ summary
    report::Band& s = r.summary;
    s.label(QStringLiteral("ppLabelTotalGeral"), QRectF(0, 2, W, 5),
         QStringLiteral("Total Geral de Carcaças Desclassificadas"))
        .font
        = reportFont(9, true);
    // The loop names the values ppTextoTotal1 to 4 in this order. beforePrint finds them by those
    // names, so the order sets which total lands beside which caption.
    const QStringList legendas { QStringLiteral("Abatido:"),
        QStringLiteral("Total Abatido para Mercado Interno (Exceto o DIF):"), QStringLiteral("Desclassificado do DIF:"),
        QStringLiteral("Desclassificados Calha de Sangria:") };
    for (int i = 0; i < legendas.size(); ++i) {
        // Rows start at 8 and step 4.5: 8, 12.5, 17 and 21.5.
        s.label(QStringLiteral("ppLabelTotal%1").arg(i + 1), QRectF(0, 8 + 4.5 * i, 80, 4), legendas[i]).font
            = reportFont(8, true);
        Element& v = s.label(QStringLiteral("ppTextoTotal%1").arg(i + 1), QRectF(80, 8 + 4.5 * i, 20, 4), QString());
        v.font = reportFont(8);
        v.align = Qt::AlignRight;
    }
    // With four captions: 8 + 4.5 × 4 + 1 = 27.
    s.height = 8 + 4.5 * legendas.size() + 1;
    s.keepTogether = true;
    // The first two values come from the first totals row, or 0 when the totals query returned no
    // rows. The last two are the counters from openData. Each is formatted as a whole number in
    // the module locale.
    s.beforePrint = [this](PrintContext& ctx) {
        report::MemoryRows& t = Q_Totais.rows();
        t.first();
        const auto numero = [](qint64 n) { return report::formatFloat(masks::whole, double(n), ModuleLocale::get()); };
        ctx.element(QStringLiteral("ppTextoTotal1")).text
            = numero(t.eof() ? 0 : t.value(QStringLiteral("ABATIDO")).toLongLong());
        ctx.element(QStringLiteral("ppTextoTotal2")).text
            = numero(t.eof() ? 0 : t.value(QStringLiteral("MERCADO_INTERNO")).toLongLong());
        ctx.element(QStringLiteral("ppTextoTotal3")).text = numero(desclassificadosDif);
        ctx.element(QStringLiteral("ppTextoTotal4")).text = numero(desclassificadosCalha);
    };
}

} // namespace pistagem::reports
