/*
 * Builds the R24 documentation check report in landscape. A company lookup narrows the line list,
 * and the line and date are bound to one query opened by openData. buildReport draws a
 * twelve-column table with captions over three column groups, plus a reason field placed under the
 * first row line. Before each row prints, that field is shown and the band is made taller only
 * when the documentation was refused.
 */
#include "reports/slaughter/schedule_companions/TF_RConferenciaDocumentacao.h"

#include "reports/common/ColumnTable.h"
#include "reports/common/Frame.h"
#include "reports/slaughter/schedule_companions/CompanionsSql.h"

namespace pistagem::reports::companions {

using report::Report;

PISTAGEM_FORM_ENTRY(RConferenciaDocumentacao)

TF_RConferenciaDocumentacao::TF_RConferenciaDocumentacao(QWidget* owner)
    : ReportForm(owner)
    , Q_Relatorio(QStringLiteral("Q_Relatorio"), sql::kConferencia)
{
    setObjectName(QStringLiteral("F_RConferenciaDocumentacao"));
    setWindowTitle(QStringLiteral("Conferência Documentação"));
    registerQuery(Q_Relatorio);
    FilterPanel* f = filters();
    // the company only narrows the line list
    DBLookupComboBoxEmpresa = f->companyLookup({ .todas = false });
    // ByCompany ties the list of lines to the company chosen above.
    DBLookupComboBoxLinha = f->lineLookup({ .list = LineList::ByCompany });
    cxDateEditDataAbate = f->dateEdit(QStringLiteral("cxDateEditDataAbate"), QStringLiteral("Data do Abate"));
}

void TF_RConferenciaDocumentacao::openData()
{
    // Only the line and date reach the query; the company is not a parameter.
    Q_Relatorio.bind({ { QStringLiteral("LINHA"), DBLookupComboBoxLinha->lineId() },
        { QStringLiteral("DATA"), QVariant(cxDateEditDataAbate->date()) } });
    Q_Relatorio.open();
}

void TF_RConferenciaDocumentacao::buildReport(Report& r)
{
    r.documentName = windowTitle();
    // Landscape gives the twelve columns the width they need.
    r.page.landscape = true;
    r.data = &Q_Relatorio.rows();
    const double y = frame(r, *this,
        { .title = QStringLiteral("Conferência Documentação"),
            .code = QStringLiteral("R24"),
            .sifLine = [this] { return DBLookupComboBoxLinha->lineId(); },
            .sifLineField = QStringLiteral("ID_LINHA_PRODUCAO"),
            .echoes = { { .caption = QStringLiteral("Linha Produção:"),
                            .text = [this] { return DBLookupComboBoxLinha->headerText(); } },
                dateEcho(cxDateEditDataAbate) },
            .maker = QStringLiteral("MELQUIOR - Software") });

    // The order, owner and property columns set suppressRepeated, because several check rows can
    // share one order.
    ColumnTable colunas({ { .caption = QStringLiteral("O.C."),
                              .field = QStringLiteral("ID_ORDEM_COMPRA_GADO"),
                              .width = 16,
                              .suppressRepeated = true },
        { .caption = QStringLiteral("Pecuarista"), .field = QStringLiteral("NOME"), .suppressRepeated = true },
        { .caption = QStringLiteral("Propriedade Rural"),
            .field = QStringLiteral("PROPRIEDADE_RURAL"),
            .suppressRepeated = true },
        { .caption = QStringLiteral("Data"),
            .field = QStringLiteral("DATA_CONFERENCIA"),
            .width = 22,
            .mask = QStringLiteral("d/m/yy h:nn") },
        { .caption = QStringLiteral("Usuário"), .field = QStringLiteral("USUARIO_CONFERENCIA"), .width = 24 },
        { .caption = QStringLiteral("Status"), .field = QStringLiteral("STATUS_DOCUMENTACAO"), .width = 30 },
        { .caption = QStringLiteral("Nome"), .field = QStringLiteral("RESPONSAVEL_PROPRIEDADE_NOME"), .width = 34 },
        { .caption = QStringLiteral("CPF"), .field = QStringLiteral("RESPONSAVEL_PROPRIEDADE_CPF"), .width = 22 },
        { .caption = QStringLiteral("Espécie"), .field = QStringLiteral("ESPECIE"), .width = 13 },
        { .caption = QStringLiteral("Série"), .field = QStringLiteral("SERIE"), .width = 10 },
        { .caption = QStringLiteral("Número"), .field = QStringLiteral("NUMERO_NOTA_FISCAL_PRODUTOR"), .width = 16 },
        { .caption = QStringLiteral("GTA"), .field = QStringLiteral("NUMERO_GTA"), .width = 20 } });
    // The row height is set before build so the table is made with the one-line height.
    colunas.rowHeight = kLinhaConferencia;
    // Column headings start 4.5 mm below y, leaving the band at y for the group captions.
    colunas.build(r.pageHeader, y + 4.5, r.detail);
    // y + 9 is 4.5 mm for the group captions plus 4.5 mm for the column headings.
    r.pageHeader.height = y + 9;
    r.detail.height = kLinhaConferencia;
    // The group captions and the reason field below read column rects, so layout has to run first.
    colunas.layout(r);

    // the headings over the groups of columns
    const struct {
        const char* caption;
        const char* first;
        const char* last;
    } grupos[] = { { "Conferência", "DATA_CONFERENCIA", "STATUS_DOCUMENTACAO" },
        { "Responsável Legal", "RESPONSAVEL_PROPRIEDADE_NOME", "RESPONSAVEL_PROPRIEDADE_CPF" },
        { "Nota Fiscal Produtor", "ESPECIE", "NUMERO_NOTA_FISCAL_PRODUTOR" } };
    // The counter names the captions ppLabelGrupo1 to ppLabelGrupo3.
    int n = 0;
    for (const auto& g : grupos) {
        // Each caption spans from the left of its first column to the right of its last; for
        // example, "Conferência" covers Data, Usuário and Status.
        const double left = r.element(QStringLiteral("hdr") + QString::fromLatin1(g.first)).rect.left();
        const double right = r.element(QStringLiteral("hdr") + QString::fromLatin1(g.last)).rect.right();
        report::Element& l = r.pageHeader.label(
            QStringLiteral("ppLabelGrupo%1").arg(++n), QRectF(left, y, right - left, 4), QString::fromUtf8(g.caption));
        l.font = reportFont(7, true);
        l.align = Qt::AlignHCenter;
    }

    // a refused check: its reason on a second line, under "Status"
    const QRectF status = r.element(QStringLiteral("detSTATUS_DOCUMENTACAO")).rect;
    r.detail
        .dbText(QStringLiteral("detMOTIVO"), QRectF(status.left(), kLinhaConferencia, 80, status.height()),
            QStringLiteral("MOTIVO"))
        .font
        = reportFont(7);
    // This runs for every row. An accepted row hides the reason and keeps the one-line height,
    // while a refused row shows it and grows the band to kLinhaConferenciaRecusada. Because both
    // settings are assigned on every row, a refused row leaves nothing behind for the next one.
    r.detail.beforePrint = [](report::PrintContext& c) {
        // A null or non-numeric value converts to 0 and so counts as refused.
        const bool aceita = c.value(QStringLiteral("DOCUMENTACAO_ACEITA")).toInt() != 0;
        c.element(QStringLiteral("detMOTIVO")).visible = !aceita;
        c.band()->height = aceita ? kLinhaConferencia : kLinhaConferenciaRecusada;
    };
}

} // namespace pistagem::reports::companions
