/*
 * The R110 form. The constructor registers both statements and adds the line, date and
 * habilitation filters. writeKeys stores the habilitation key and flag, and openData hands line,
 * date and flag to dados. buildReport lays out a report grouped by habilitation, with one detail
 * row per habilitation and chamber. Each detail row holds a two-column subreport of lots, which is
 * pointed at that row's lots before it prints. A print handler chained after the frame's own
 * handler picks the count masks from the band parameter.
 */
#include "reports/postslaughter/maturation_synthesis/TF_RSinteseMaturacaoV6.h"

#include "reports/common/ChamberPickers.h"
#include "reports/common/ColumnTable.h"
#include "reports/common/Frame.h"
#include "shell/TGlobal_Library.h"

namespace pistagem::reports {

PISTAGEM_FORM_ENTRY(RSinteseMaturacaoV6)

using report::Element;
using report::PrintContext;
using report::Report;

namespace {

// The lots' child prints in two newspaper columns, the second starting at
// 105.0 mm on the page.
constexpr double kSegundaColuna = 105.0;

} // namespace

TF_RSinteseMaturacaoV6::TF_RSinteseMaturacaoV6(QWidget* owner)
    : ReportForm(owner)
{
    setObjectName(QStringLiteral("F_RSinteseMaturacaoV6"));
    setWindowTitle(QStringLiteral("R110 - Síntese de Maturação"));
    readsBandParameter = true;
    registerQuery(dados.Q_Relatorio);
    registerQuery(dados.Q_RelatorioDetalhe);

    FilterPanel* f = filters();
    DBLookupComboBoxLinha = f->lineLookup({});
    cxDateEditDataAbate = f->dateEdit(QStringLiteral("cxDateEditDataAbate"), QStringLiteral("Data do Abate"));
    // The memo writes key 3, which both statements read through CLAUSULA_IN to filter by sigla.
    edtDestinos = f->memo(habilitationMemo(3));
}

void TF_RSinteseMaturacaoV6::writeKeys()
{
    // The key is written before the flag is read, so the flag and the echoed list both match what
    // the memo holds at this run.
    edtDestinos->writeKey();
    filtrarProcedencia = edtDestinos->flag();
    listaProcedenciaFiltro
        = filtrarProcedencia ? edtDestinos->values().join(QStringLiteral(", ")) : QStringLiteral("<Todas>");
}

void TF_RSinteseMaturacaoV6::openData()
{
    // Uses the flag stored by writeKeys, so writeKeys must run before openData.
    dados.open(shell::mainConnection(),
        { .line = DBLookupComboBoxLinha->lineId(),
            .date = cxDateEditDataAbate->date(),
            .filtrarProcedencia = filtrarProcedencia });
}

void TF_RSinteseMaturacaoV6::buildReport(Report& r)
{
    r.name = QStringLiteral("ppRelatorio");
    r.documentName = QStringLiteral("R110 - Síntese de Maturação");
    // The main rows are one per habilitation and chamber. The lots come from the detail statement
    // through the subreport.
    r.data = &dados.Q_Relatorio.rows();
    const double W = r.page.bodyWidth();

    // frame returns the height the header takes, so the page header is sized just below it.
    const double y = frame(r, *this,
        { .title = QStringLiteral("Síntese de Maturação"),
            .code = QStringLiteral("R110"),
            .sifLine = [this] { return DBLookupComboBoxLinha->lineId(); },
            .echoes = { lineEcho(DBLookupComboBoxLinha), dateEcho(cxDateEditDataAbate),
                { .caption = QStringLiteral("Habilitação:"), .text = [this] { return listaProcedenciaFiltro; } } } });
    r.pageHeader.height = y + 1;

    // ------------------------------------------------------- habilitation
    report::Group& g = r.addGroup(QStringLiteral("ppGroupHabilitacao"), QStringLiteral("HABILITACAO"));
    g.footer.visible = false;
    g.header.height = 6;
    g.header.label(QStringLiteral("ppLabelHabilitacao"), QRectF(0, 1, 24, 4.5), QStringLiteral("Habilitação:")).font
        = reportFont(9, true);
    g.header.dbText(QStringLiteral("ppDBTextHabilitacao"), QRectF(24, 1, W - 24, 4.5), QStringLiteral("HABILITACAO"))
        .font
        = reportFont(9, true);

    // ------------------------------------------------- lots of a chamber
    const double coluna = kSegundaColuna - r.page.margins.left();
    auto lotes = std::make_shared<Report>();
    lotes->name = QStringLiteral("ppRelatorioDetalhe");
    // The page is copied so the subreport measures its columns on the same page and margins.
    lotes->page = r.page;
    lotes->detail.columns = 2;
    lotes->detail.columnWidth = coluna;
    ColumnTable colunas({
        { .caption = QStringLiteral("Lote"), .field = QStringLiteral("LOTE"), .width = 12, .align = Qt::AlignRight },
        { .caption = QStringLiteral("Habilitados\nAbate"),
            .field = QStringLiteral("QTDE_ABATE"),
            .width = 18,
            .mask = masks::count,
            .align = Qt::AlignRight,
            .sum = true },
        { .caption = QStringLiteral("PH Fora\nda Faixa"),
            .field = QStringLiteral("QTDE_PH"),
            .width = 18,
            .mask = masks::count,
            .align = Qt::AlignRight,
            .sum = true },
        { .caption = QStringLiteral("Desabilitação\nCâmara"),
            .field = QStringLiteral("QTDE_CAMARA"),
            .width = 22,
            .mask = masks::count,
            .align = Qt::AlignRight,
            .sum = true },
        { .caption = QStringLiteral("Habilitados"),
            .field = QStringLiteral("QTDE_HABILITADOS"),
            .width = 18,
            .mask = masks::count,
            .align = Qt::AlignRight,
            .sum = true },
    });
    // The table is 6 mm narrower than its column, which leaves a gutter before the second column.
    colunas.width = coluna - 6;
    colunas.build(lotes->columnHeader, 0, lotes->detail);
    lotes->columnHeader.height = 7.5;
    lotes->detail.height = 4;

    // Each subreport run holds the lots of one chamber, so this group prints one header and one
    // total block per run.
    report::Group& gc = lotes->addGroup(QStringLiteral("ppGroupCamara"), QStringLiteral("NUMERO_CAMARA"));
    gc.header.height = 5;
    gc.header.label(QStringLiteral("ppLabelCamara"), QRectF(0, 0.5, 14, 4), QStringLiteral("Câmara:")).font
        = reportFont(8, true);
    gc.header.dbText(QStringLiteral("ppDBTextCamara"), QRectF(14, 0.5, coluna - 20, 4), QStringLiteral("CAMARA")).font
        = reportFont(8, true);
    // The totals reset at each chamber group, so every chamber sums only its own lots.
    colunas.addTotals(gc.footer, 0.5, { .prefix = QStringLiteral("tot"), .resetGroup = gc.name });
    gc.footer.height = 5.5;
    colunas.layout(*lotes);

    // The subreport prints within each main detail row.
    Element& sr = r.detail.subReport(QStringLiteral("ppSubReportDetalhe"), QRectF(0, 0, W, 5), lotes);
    // Runs before each print of the subreport. It takes the current main row's destination and
    // chamber and points the subreport at those lots only.
    sr.reopen = [this, lotes](PrintContext& c) {
        lotes->data = &dados.lotsOf(c.value(QStringLiteral("ID_DESTINO_ABATE")), c.value(QStringLiteral("ID_CAMARA")));
    };
    r.detail.height = 5;

    // halves print with their decimal, whole carcasses as whole numbers;
    // after the frame's own handler, never in its place
    auto previous = std::move(r.beforePrint);
    r.beforePrint = [this, previous, lotes](PrintContext& c) {
        if (previous)
            previous(c);
        // Halves count 0.5, so a chamber with three halves shows 1.5. The decimal mask is used
        // only when the band parameter is 1.
        const QString mask = UtilizaDesclassificacaoBanda == 1 ? masks::carcasses : masks::count;
        // Covers the detail cells and the chamber totals, the latter named with the "tot" prefix
        // set above. A name not found is skipped.
        for (const char* campo : { "QTDE_ABATE", "QTDE_PH", "QTDE_CAMARA", "QTDE_HABILITADOS" })
            for (const char* prefixo : { "det", "tot" })
                if (Element* e = lotes->find(QLatin1String(prefixo) + QLatin1String(campo)))
                    e->format = mask;
    };
}

} // namespace pistagem::reports
