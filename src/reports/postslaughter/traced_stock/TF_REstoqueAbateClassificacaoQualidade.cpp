/*
 * Builds R106: for each slaughter classification, its animals' rows; under each occurrence type, a
 * subreport of that type's places; and in the classification's footer, the stock lists. `openData`
 * binds the main and place queries to one map, wraps the opened place rows in a FilteredRows keyed
 * on group and type, and reads the stock lists. `buildReport` then points each type footer's
 * subreport at the place rows of the current classification and type, and sizes the classification
 * footer by what the lists need.
 */
#include "reports/postslaughter/traced_stock/TF_REstoqueAbateClassificacaoQualidade.h"

#include "reports/common/ColumnTable.h"
#include "reports/common/Frame.h"
#include "reports/common/ReportHelpers.h"
#include "reports/postslaughter/traced_stock/TracedStockSql.h"

namespace pistagem::reports {

using report::PrintContext;
using namespace traced_stock;

PISTAGEM_FORM_ENTRY(REstoqueAbateClassificacaoQualidade)

TF_REstoqueAbateClassificacaoQualidade::TF_REstoqueAbateClassificacaoQualidade(QWidget* owner)
    : ReportForm(owner)
    , Q_Relatorio(QStringLiteral("Q_Relatorio"), traced_stock::sql::kRelatorioR106)
    , Q_LocalOcorrencia(QStringLiteral("Q_LocalOcorrencia"), traced_stock::sql::kLocalOcorrencia)
    , listas_(*this, { .modoGrupo = 1 })
{
    setObjectName(QStringLiteral("F_REstoqueAbateClassificacaoQualidade"));
    setWindowTitle(QStringLiteral("R106 - Estoque Abate por Classificação e Qualidade"));
    registerQuery(Q_Relatorio);
    registerQuery(Q_LocalOcorrencia);
    filtros = ClassificationPanel::make(filters());
}

void TF_REstoqueAbateClassificacaoQualidade::openData()
{
    const QVariantMap f = filtros.values();
    // The panel's classification code goes in as the group filter and its carcass quality as
    // ID_QUALIDADE.
    const QVariantMap valores { { QStringLiteral("ID_LINHA_PRODUCAO"), f.value(QStringLiteral("ID_LINHA_PRODUCAO")) },
        { QStringLiteral("DATA_ABATE"), f.value(QStringLiteral("DATA_ABATE")) }, { QStringLiteral("MODO_GRUPO"), 1 },
        { QStringLiteral("FILTRO_GRUPO"), f.value(QStringLiteral("CODIGO_LINHA_ABATE")) },
        { QStringLiteral("ID_QUALIDADE"), f.value(QStringLiteral("ID_QUALIDADE_CARCACA")) } };
    ReportQuery::bind({ &Q_Relatorio, &Q_LocalOcorrencia }, valores);
    Q_Relatorio.open();
    // The place rows are filtered by the pair ID_GRUPO and type; `locais_` stays null until this
    // runs, and the subreport's reopen below dereferences it.
    locais_ = std::make_unique<report::FilteredRows>(Q_LocalOcorrencia.open(),
        QStringList { QStringLiteral("ID_GRUPO"), QStringLiteral("ID_TIPO_OCORRENCIA_QUALIDADE") });
    // The kinds are not split, and halves in sequestration chambers count.
    listas_.read(filtros.DBLookupComboBoxLinha->lineId(), filtros.cxDateEditDataAbate->date(),
        filtros.edtClassificacao->value(), filtros.edtQualidade->value(), false, true);
}

void TF_REstoqueAbateClassificacaoQualidade::buildReport(report::Report& r)
{
    r.name = QStringLiteral("ppRelatorioNovo");
    r.documentName = windowTitle();
    r.output.allowPrintToFile = false;
    r.output.allowPrintToArchive = false;
    r.data = &Q_Relatorio.rows();
    const double W = r.page.bodyWidth();
    frame(r, *this,
        { .title = QStringLiteral("Estoque Abate por Classificação e Qualidade"),
            .code = QStringLiteral("R106"),
            .sifLine = [this] { return filtros.DBLookupComboBoxLinha->lineId(); },
            .echoes = { lineEcho(filtros.DBLookupComboBoxLinha),
                { .caption = QStringLiteral("Classificação Abate:"),
                    .text = [this] { return filtros.edtClassificacao->headerText(); } },
                { .caption = QStringLiteral("Qualidade Abate:"),
                    .text = [this] { return filtros.edtQualidade->headerText(); } },
                dateEcho(filtros.cxDateEditDataAbate, QStringLiteral("Data Abate:")) },
            .pageCount = true });

    // ------------------------------------------------------ classification
    report::Group& g = r.addGroup(QStringLiteral("ppGroupClassificacao"), QStringLiteral("ID_LINHA_ABATE"));
    g.newPage = true;
    const QFont negrito = reportFont(8, true);
    g.header
        .label(QStringLiteral("ppLabelClassificacao"), QRectF(0, 1, 34, 4.5), QStringLiteral("Classificação Abate:"))
        .font
        = negrito;
    g.header
        .dbText(QStringLiteral("ppDBTextClassificacao"), QRectF(34, 1, W - 34, 4.5), QStringLiteral("DESCRICAO_LINHA"))
        .font
        = negrito;
    // "Abate" sits at y 6.5, where the table's first, uncaptioned heading is built, giving the
    // description column its title.
    g.header.label(QStringLiteral("ppLabelAbate"), QRectF(0, 6.5, 40, 4), QStringLiteral("Abate")).font = negrito;
    // the animals and the places of their occurrences: how many and their weight
    const Column quantidade { .caption = QStringLiteral("Quantidade"),
        .field = QStringLiteral("QUANTIDADE"),
        .width = 22,
        .mask = masks::count,
        .align = Qt::AlignRight };
    const Column peso { .caption = QStringLiteral("Peso"),
        .field = QStringLiteral("PESO"),
        .width = 28,
        .mask = masks::weight3,
        .align = Qt::AlignRight };
    ColumnTable colunas(
        { { .caption = QString(), .field = QStringLiteral("DESCRICAO_GRUPO"), .width = 110 }, quantidade, peso });
    colunas.step = 1;
    // the headings belong to the group's own rows, not to the lists of its
    // footer that run over the next pages
    colunas.repeatHeadings = false;
    // The headings go into the classification's header at 6.5, and the 11.5 mm header ends 5 mm
    // below that; the rows go into the detail.
    colunas.build(g, 6.5, r.detail);
    colunas.layout(r);
    g.header.height = 11.5;
    r.detail.height = 4;

    // the places of each occurrence type
    report::Group& t
        = r.addGroup(QStringLiteral("ppGroupTipoOcorrencia"), QStringLiteral("ID_TIPO_OCORRENCIA_QUALIDADE"));
    auto locais = legendTable({ .name = QStringLiteral("LocalOcorrencia"),
        .columns = { { .caption = QStringLiteral("Local"), .field = QStringLiteral("DESCRICAO_LOCAL"), .width = 80 },
            quantidade, peso },
        .step = 1,
        .totalCaption = QString() });
    report::Element& e
        = t.footer.subReport(QStringLiteral("ppSubReportLocalOcorrencia"), QRectF(10, 0, 132, 5), locais);
    // On each reopen, the place rows are narrowed to the current row's classification and type, so
    // the subreport lists only that type's places within that classification.
    e.reopen = [this, locais](PrintContext& ctx) {
        locais_->setKey(
            { ctx.value(QStringLiteral("ID_LINHA_ABATE")), ctx.value(QStringLiteral("ID_TIPO_OCORRENCIA_QUALIDADE")) });
        locais->data = locais_.get();
    };
    t.footer.height = 5;

    // the stock lists of the classification
    g.footer.height = listas_.build(g.footer, 3, QStringLiteral("ID_LINHA_ABATE"), W);
}

} // namespace pistagem::reports
