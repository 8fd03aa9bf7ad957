/*
 * Builds and fills the pH-disqualified carcass report that every version shares. The constructor
 * registers the two statements and adds the line and date filters. openData binds those filters,
 * plus the version's extra values, and reads the rows; buildReport then lays out the page from the
 * version's settings. openData opens the legend only when the version names a legend code, and
 * calls beforeLegend first so a version can prepare what the legend statement reads. The layout
 * either groups by lot, with a lot, rancher and property header above the column headings, or puts
 * the headings in the page header. An optional chamber group and the summary each end with a row
 * count.
 */
#include "reports/slaughter/ph_disqualified/PhDisqualifiedForm.h"

#include "reports/common/Frame.h"
#include "reports/common/ReportHelpers.h"
#include "shell/TGlobal_Library.h"

namespace pistagem::reports {

using report::Element;

namespace {
// A caption and the count of the rows of a group (the whole report when
// none is named) on one line of a band.
void count(report::Band& band, const QString& name, const QString& caption, const QString& group, double x)
{
    // The caption takes 70 units from x and the count the next 20, both 4 high at 0.5, so the band
    // is raised to at least 5.5. A band that already holds taller elements keeps its height.
    band.label(QStringLiteral("ppLabel") + name, QRectF(x, 0.5, 70, 4), caption).font = reportFont(8, true);
    // With an empty group, as the summary passes, the count runs over the whole report instead of
    // resetting at a group break.
    Element& c = band.calc(QStringLiteral("ppDBCalc") + name, QRectF(x + 70, 0.5, 20, 4), report::CalcKind::RowCount,
        QString(), group, masks::whole);
    c.font = reportFont(8, true);
    c.align = Qt::AlignRight;
    band.height = qMax(band.height, 5.5);
}
} // namespace

PhDisqualifiedForm::PhDisqualifiedForm(
    QWidget* owner, FixedSql relatorio, FixedSql legenda, PhDisqualifiedVersion version)
    : ReportForm(owner)
    , Q_Relatorio(QStringLiteral("Q_Relatorio"), relatorio)
    , Q_Legenda(QStringLiteral("Q_Legenda"), legenda)
    , version_(std::move(version))
{
    // Both statements are registered even when the version has no legend; openData decides whether
    // Q_Legenda is ever opened.
    registerQuery(Q_Relatorio);
    registerQuery(Q_Legenda);
    FilterPanel* f = filters();
    DBLookupComboBoxLinha = f->lineLookup({});
    cxDateEditDataAbate = f->dateEdit(QStringLiteral("cxDateEditDataAbate"), QStringLiteral("Data do Abate"));
}

// Once rows are open, the line caption shows the statement's LINHA_PRODUCAO (id and description
// joined), so the printout names the line as it was read. With no rows, or no current row, it
// falls back on the lookup's own text.
QList<FilterEcho> PhDisqualifiedForm::echoes()
{
    return { { .caption = QStringLiteral("Linha Produção:"),
                 .text =
                     [this] {
                         report::MemoryRows& rows = Q_Relatorio.rows();
                         return rows.rowCount() > 0 && rows.currentRow()
                             ? rows.value(QStringLiteral("LINHA_PRODUCAO")).toString()
                             : DBLookupComboBoxLinha->headerText();
                     } },
        { .caption = QStringLiteral("Data do Abate:"), .text = [this] { return cxDateEditDataAbate->headerText(); } } };
}

void PhDisqualifiedForm::openData()
{
    QVariantMap params { { QStringLiteral("ID_LINHA_PRODUCAO"), DBLookupComboBoxLinha->lineId() },
        { QStringLiteral("DATA_ABATE"), QVariant(cxDateEditDataAbate->date()) } };
    // QVariantMap::insert replaces existing keys, so a version returning ID_LINHA_PRODUCAO or
    // DATA_ABATE here would override the filters; the current version adds only its lot and
    // chamber flags.
    params.insert(extraParams());
    Q_Relatorio.bind(params);
    Q_Relatorio.open();
    // The legend is read after Q_Relatorio because the current version's beforeLegend collects the
    // listed habilitations from those rows. A version with an empty legend code never opens
    // Q_Legenda, which lets the second version pass an empty legend statement.
    if (!version_.legendCode.isEmpty()) {
        beforeLegend();
        Q_Legenda.open();
    }
    // Rewinds so the report and the line echo start on the first record.
    Q_Relatorio.rows().first();
}

void PhDisqualifiedForm::buildReport(report::Report& r)
{
    const PhDisqualifiedVersion& v = version_;
    r.name = QStringLiteral("ppRelatorio");
    r.documentName = windowTitle();
    r.data = &Q_Relatorio.rows();
    const double W = r.page.bodyWidth();
    // frame draws the shared page header and returns the height it used. The date prints by the
    // user's flag unless the form set EmissionDate::Always.
    const double topo = frame(r, *this,
        { .title = QStringLiteral("Carcaças Desclassificadas - pH"),
            .code = v.code,
            .sifLine = [this] { return DBLookupComboBoxLinha->lineId(); },
            .echoes = echoes(),
            .maker = v.maker,
            .emissionByFlag = emissionDate != EmissionDate::Always,
            .emissionMask = v.emissionMask,
            .pageCaption = v.pageCaption });

    ColumnTable colunas(v.columns);
    const QString lote = QStringLiteral("ppGroupLote");
    const QString camara = QStringLiteral("ppGroupCamara");
    if (v.lotGroup) {
        report::Group& g = r.addGroup(lote, QStringLiteral("LOTE"));
        g.newPage = v.lotNewPage;
        report::Band& h = g.header;
        const QStringList caps { QStringLiteral("Lote:"), QStringLiteral("Pecuarista:"),
            QStringLiteral("Propriedade Rural:") };
        const QStringList fields { QStringLiteral("LOTE"), QStringLiteral("PECUARISTA"),
            QStringLiteral("PROPRIEDADE_RURAL") };
        // The three lines sit at y = 1, 5.5 and 10 (1 + 4.5·i), leaving the grey bar at 14.5 and
        // the column headings at 15, inside that bar.
        for (int i = 0; i < caps.size(); ++i) {
            h.label(QStringLiteral("ppLabelGrupo%1").arg(i + 1), QRectF(0, 1 + 4.5 * i, 30, 4), caps[i]).font
                = reportFont(8, true);
            h.dbText(QStringLiteral("ppDBTextGrupo%1").arg(i + 1), QRectF(30, 1 + 4.5 * i, W - 30, 4), fields[i]).font
                = reportFont(8);
        }
        h.shape(QStringLiteral("ppShapeTitulos"), QRectF(0, 14.5, W, 5), 0, QColor(0xD9, 0xD9, 0xD9));
        colunas.build(g, 15, r.detail);
        if (!v.lotCount.isEmpty())
            count(g.footer, QStringLiteral("TotalLote"), v.lotCount, lote, 0);
    } else {
        // Without the lot group, the headings go in the page header just under the frame, so they
        // repeat on every page.
        colunas.build(r.pageHeader, topo + 0.5, r.detail);
    }
    // Added after the lot group, so with both groups the chamber count breaks inside each lot. Its
    // caption is taken as given, even when empty.
    if (v.chamberGroup) {
        report::Group& g = r.addGroup(camara, QStringLiteral("CAMARA"));
        count(g.footer, QStringLiteral("TotalCamara"), v.chamberCount, camara, 0);
    }
    colunas.layout(r);
    r.detail.height = colunas.rowHeight;

    report::Band& s = r.summary;
    // The grand total always prints, counting every row of the report.
    count(s, QStringLiteral("TotalGeral"), v.totalCount, QString(), 0);
    // The legend subreport reads Q_Legenda's rows and sits 8 below the total line. The summary is
    // set to 14 so that the count line and the first legend lines fit.
    if (!v.legendCode.isEmpty()) {
        auto legenda = std::make_shared<report::Report>();
        legenda->name = QStringLiteral("ppLegenda");
        legenda->data = &Q_Legenda.rows();
        legenda->title.label(QStringLiteral("ppLabelLegenda"), QRectF(0, 0, 60, 4.5), QStringLiteral("Legenda")).font
            = reportFont(8, true);
        legenda->title.height = 5;
        legenda->detail.dbText(QStringLiteral("ppDBTextLegendaCodigo"), QRectF(0, 0, 20, 4), v.legendCode).font
            = reportFont(7);
        legenda->detail
            .dbText(QStringLiteral("ppDBTextLegendaDescricao"), QRectF(20, 0, 120, 4), QStringLiteral("DESCRICAO"))
            .font
            = reportFont(7);
        legenda->detail.height = 4;
        s.subReport(QStringLiteral("ppSubReportLegenda"), QRectF(0, 8, 140, 5), legenda);
        s.height = 14;
    }
}

} // namespace pistagem::reports
