/*
 * Prints in landscape a wide audit list of records in small type under a two-row page heading.
 * openData only binds and opens the main query. buildGroups first builds the lower heading row and
 * the detail cells with ColumnTable. It then places each upper caption over the span of the detail
 * cells it names, so it must run after layout has fixed those cells. The base form's lot group is
 * reused and kept together.
 */
#include "reports/slaughter/disqualified_carcasses/TF_RConferenciaHabilitacaoRebaixada.h"

#include "reports/common/ReportHelpers.h"
#include "reports/slaughter/disqualified_carcasses/DisqualifiedCarcassesSql.h"

namespace pistagem::reports {

using report::Element;

PISTAGEM_FORM_ENTRY(RConferenciaHabilitacaoRebaixada)

TF_RConferenciaHabilitacaoRebaixada::TF_RConferenciaHabilitacaoRebaixada(QWidget* owner)
    : DisqualifiedCarcassesForm(owner,
        { .caption = QStringLiteral("Conferência de Habilitação Rebaixada"),
            .title = QStringLiteral("Conferência Habilitação Rebaixada"),
            .lotFilter = true,
            .landscape = true },
        disqualified_carcasses::sql::kConferencia)
{
    setObjectName(QStringLiteral("F_RConferenciaHabilitacaoRebaixada"));
}

void TF_RConferenciaHabilitacaoRebaixada::openData()
{
    relatorio().bind(filterValues());
    relatorio().open();
}

void TF_RConferenciaHabilitacaoRebaixada::buildGroups(report::Report& r, double headerBottom)
{
    const double W = r.page.bodyWidth();
    // The two control point columns get the time-only mask; the print, second copy and log columns
    // get the date and time mask.
    const QString hora = QStringLiteral(" h:nn");
    const QString dataHora = QStringLiteral("dd/mm/yyyy h:nn");
    const auto centro = Qt::AlignHCenter;
    // a user's name whole ("H4CLASSIFICADOR"); a date and time ("28/02/2026
    // 10:01") whole in 20 mm
    ColumnTable colunas({
        { .caption = QStringLiteral("Seq."), .field = QStringLiteral("SEQUENCIA_ABATE"), .width = 10, .align = centro },
        // "Ponto de Controle" whole over the two
        { .caption = QStringLiteral("#1"),
            .field = QStringLiteral("DATA_IDENTIFICACAO"),
            .width = 11,
            .mask = hora,
            .align = centro },
        { .caption = QStringLiteral("#2"),
            .field = QStringLiteral("DATA_CRONOLOGIA"),
            .width = 11,
            .mask = hora,
            .align = centro },
        { .caption = QStringLiteral("Usuário"), .field = QStringLiteral("USUARIO_IMPRESSAO"), .width = 23 },
        { .caption = QStringLiteral("Habilitação"),
            .field = QStringLiteral("PROCEDENCIA_IMPRESSAO"),
            .width = 15,
            .align = centro },
        { .caption = QStringLiteral("Data"),
            .field = QStringLiteral("DATA_CLASSIFICACAO"),
            .width = 20,
            .mask = dataHora,
            .align = centro },
        { .caption = QStringLiteral("Usuário"), .field = QStringLiteral("USUARIO_SEGUNDA_VIA"), .width = 23 },
        { .caption = QStringLiteral("Habilitação"),
            .field = QStringLiteral("PROCEDENCIA_SEGUNDA_VIA"),
            .width = 15,
            .align = centro },
        { .caption = QStringLiteral("Data"),
            .field = QStringLiteral("DATA_IMP_SEGUNDA_VIA"),
            .width = 20,
            .mask = dataHora,
            .align = centro },
        { .caption = QStringLiteral("Operação"), .field = QStringLiteral("OPERACAO"), .width = 14 },
        { .caption = QStringLiteral("Motivo"), .field = QStringLiteral("MOTIVO_DESCLASSIFICACAO"), .width = 11 },
        // the rest to the point's name: "CLASSIFICAÇÃO FINAL" whole
        { .caption = QStringLiteral("Ponto"), .field = QStringLiteral("DESCRICAO_PONTO"), .width = 0 },
        { .caption = QStringLiteral("Banda"), .field = QStringLiteral("BANDA"), .width = 9, .align = centro },
        { .caption = QStringLiteral("Data"),
            .field = QStringLiteral("DATA_LOG"),
            .width = 20,
            .mask = dataHora,
            .align = centro },
        { .caption = QStringLiteral("Usuário"), .field = QStringLiteral("USUARIO_LOG"), .width = 23 },
        { .caption = QStringLiteral("Tipo"), .field = QStringLiteral("DESCRICAO_MANUAL"), .width = 10 },
        { .caption = QStringLiteral("Antiga"),
            .field = QStringLiteral("PROCEDENCIA_ANTIGA"),
            .width = 10,
            .align = centro },
        { .caption = QStringLiteral("Atual"),
            .field = QStringLiteral("PROCEDENCIA_ATUAL"),
            .width = 10,
            .align = centro },
    });
    // The small 6.5 type lets the many columns fit the landscape width. The heading prefix hdr2
    // keeps these names apart from the hdr1 captions added below.
    colunas.detailFont = reportFont(6.5);
    colunas.headingFont = reportFont(6.5, true);
    colunas.names.heading = QStringLiteral("hdr2");
    // Leaves 5 above the headings for the spanning row, whose captions go at y - 4.5 and whose
    // rules go at y - 0.5.
    const double y = headerBottom + 5;
    colunas.build(r.pageHeader, y, r.detail);
    colunas.layout(r);

    // the first heading row: each caption over the columns it names
    const auto lugar = [&r](const QString& field) {
        // Finds the detail cell ColumnTable built for the field. A name that is not found gives an
        // empty rect.
        const Element* e = r.detail.find(QStringLiteral("det") + field);
        return e ? e->rect : QRectF();
    };
    // Each caption runs from the left edge of its first column to the right edge of its last.
    // first must lie left of last, or the width comes out negative.
    const struct {
        const char* name;
        const char* caption;
        const char* first;
        const char* last;
    } grupos[] = {
        { "hdr1PontoControle", "Ponto de Controle", "DATA_IDENTIFICACAO", "DATA_CRONOLOGIA" },
        { "hdr1ImpressaoEtiqueta", "Impressão Etiqueta", "USUARIO_IMPRESSAO", "DATA_CLASSIFICACAO" },
        { "hdr1SegundaVia", "Segunda Via Etiqueta", "USUARIO_SEGUNDA_VIA", "DATA_IMP_SEGUNDA_VIA" },
        { "hdr1Historico", "Histórico de Desclassificações", "OPERACAO", "DESCRICAO_MANUAL" },
        { "hdr1Habilitacao", "Habilitação", "PROCEDENCIA_ANTIGA", "PROCEDENCIA_ATUAL" },
    };
    for (const auto& g : grupos) {
        const QRectF a = lugar(QString::fromLatin1(g.first));
        const QRectF b = lugar(QString::fromLatin1(g.last));
        // Example with headerBottom 20: y is 25, the caption spans 20.5 to 24.5 and its rule lies
        // at 24.5, just above the headings at 25.
        Element& e = r.pageHeader.label(QString::fromLatin1(g.name), QRectF(a.left(), y - 4.5, b.right() - a.left(), 4),
            QString::fromUtf8(g.caption));
        e.font = reportFont(6.5, true);
        e.align = Qt::AlignHCenter;
        r.pageHeader.line(QString::fromLatin1(g.name) + QStringLiteral("Linha"),
            QRectF(a.left(), y - 0.5, b.right() - a.left(), 0), 0.1);
    }
    // The full-width rule sits under the headings at y + 4.5, and the height y + 5 ends the band
    // just below it; with y = 25 that is 29.5 and 30.
    r.pageHeader.line(QStringLiteral("ppLineColunas"), QRectF(0, y + 4.5, W, 0), 0.2);
    r.pageHeader.height = y + 5;

    // ---------------------------------------------------------------- lot
    lotGroup(r).keepTogether = true;
}

} // namespace pistagem::reports
