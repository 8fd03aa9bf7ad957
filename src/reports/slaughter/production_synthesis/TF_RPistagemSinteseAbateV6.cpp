/*
 * Prints R15: the main query's rows grouped per order (a new page each), production date, a
 * heading group, habilitation and destination, with each order's input list in a sub-report above
 * each production date. openData opens the main query, gathers its distinct orders and opens the
 * input query once for all of them, filtered by order. entradas turns that into a cached row set
 * per order and date, and the sub-report's reopen hook fetches it. checkData shows or hides the
 * weight column and replaces the footer before each print; buildReport lays everything once.
 */
#include "reports/slaughter/production_synthesis/TF_RPistagemSinteseAbateV6.h"

#include "reports/common/Frame.h"
#include "reports/common/ReportHelpers.h"
#include "reports/slaughter/production_synthesis/ProductionSynthesisSql.h"

#include <QCheckBox>
#include <QPlainTextEdit>

namespace pistagem::reports {

using report::Element;
using report::PrintContext;
using report::Report;

PISTAGEM_FORM_ENTRY(RPistagemSinteseAbateV6)

TF_RPistagemSinteseAbateV6::TF_RPistagemSinteseAbateV6(QWidget* owner)
    : ProductionSynthesisForm(owner, {})
    , Q_Relatorio(QStringLiteral("Q_Relatorio"), production_synthesis::sql::kRelatorio)
    , Q_RelEntradas(QStringLiteral("Q_RelEntradas"), production_synthesis::sql::kEntradas)
{
    setObjectName(QStringLiteral("F_RPistagemSinteseAbateV6"));
    // the stored caption says "(Abate)": the boxes are the slaughter lines' offal
    setWindowTitle(QStringLiteral("R15 - Pistagem - Síntese de Produção (Miúdos)"));
    emissionDate = EmissionDate::ByCurrentCompany;
    registerQuery(Q_Relatorio);
    registerQuery(Q_RelEntradas);

    FilterPanel* f = filters();
    // Both options start ticked.
    ChkBxAssintaturas = f->checkBox(QStringLiteral("ChkBxAssintaturas"), QStringLiteral("Imprimir Assinaturas"), true);
    ChkBxImprimirPesoCarcacas
        = f->checkBox(QStringLiteral("ChkBxImprimirPesoCarcacas"), QStringLiteral("Imprimir Peso das Carcaças"), true);
}

void TF_RPistagemSinteseAbateV6::openData()
{
    // values() carries FILTRAR_DESTINO as writeKeys last set it.
    Q_Relatorio.bind(values());
    report::MemoryRows& linhas = Q_Relatorio.open();
    // the input lists of every order listed, in one statement
    QVariantList ops;
    // Distinct orders in first-seen order; rows with OP 5, 5 and 7 give [5, 7].
    for (linhas.first(); !linhas.eof(); linhas.next()) {
        const QVariant op = QVariant(linhas.value(QStringLiteral("OP")).toLongLong());
        if (!ops.contains(op))
            ops << op;
    }
    // Rewinds so the report starts at the first row.
    linhas.first();
    Q_RelEntradas.param(QStringLiteral("OPS")).setValue(ops);
    Q_RelEntradas.bind({ { QStringLiteral("AGRUPA_DESTINO"), cb_agrupa_destino->isChecked() ? 1 : 0 } });
    // Cleared together with the new filtered rows, because the cached sets were copied from the
    // previous opening.
    entradasPorOrdem_ = std::make_unique<report::FilteredRows>(Q_RelEntradas.open(), QStringLiteral("OP"));
    entradas_.clear();
}

report::MemoryRows& TF_RPistagemSinteseAbateV6::entradas(const QVariant& op, const QVariant& dataProducao)
{
    // The key joins the order and the ISO date, so the same order on two production dates gets two
    // cached sets that differ only in DATA_EMBALAGEM.
    const QString k = QString::number(op.toLongLong()) + QLatin1Char('|') + dataProducao.toDate().toString(Qt::ISODate);
    auto it = entradas_.find(k);
    if (it == entradas_.end()) {
        report::FilteredRows& da = *entradasPorOrdem_;
        da.setKey(op);
        QStringList campos;
        for (int i = 0; i < da.fieldCount(); ++i)
            campos << da.fieldName(i);
        // An extra column, filled with the production date on every row, feeds "Data de
        // Embalagem".
        campos << QStringLiteral("DATA_EMBALAGEM");
        report::MemoryRows rows(campos);
        for (da.first(); !da.eof(); da.next()) {
            QVariantList row = *da.currentRow();
            row << dataProducao;
            rows.append(row);
        }
        it = entradas_.insert(k, rows);
    }
    // Rewound on every call, so a reprinted sub-report starts from its first row.
    it->first();
    return *it;
}

bool TF_RPistagemSinteseAbateV6::checkData()
{
    Report& r = report();
    const bool peso = ChkBxImprimirPesoCarcacas->isChecked();
    // Both the heading and the field of the weight column in the input list follow the checkbox.
    for (const char* n : { "ppLabelEntradasPeso", "ppDBTextEntradasPeso" })
        entradasReport_->element(QString::fromLatin1(n)).visible = peso;
    layFooter(r, ChkBxAssintaturas->isChecked());
    return true;
}

namespace {
// The traceability code's size: at it the whole code fits the 26 mm its
// columns have.
constexpr double kFonteCodigo = 6;
} // namespace

void TF_RPistagemSinteseAbateV6::buildReport(Report& r)
{
    r.name = QStringLiteral("ppRelatorio");
    r.documentName = windowTitle();
    r.data = &Q_Relatorio.rows();
    const double W = r.page.bodyWidth();
    layHeader(r, QStringLiteral("Pistagem - Síntese de Produção (Miúdos)"), QStringLiteral("R15"));

    // -------------------------------------------------------------- groups
    report::Group& gOp = r.addGroup(QStringLiteral("ppGroupOP"), QStringLiteral("OP"));
    // Each order starts on a new page.
    gOp.newPage = true;
    report::Group& gData = r.addGroup(QStringLiteral("ppGroupDataProducao"), QStringLiteral("DATA_PRODUCAO"));
    // the input list: a row per text, order, code and dates, each value
    // printed only where it changes
    entradasReport_ = std::make_shared<Report>();
    // Shared with the sub-report element and the reopen hook, so the list outlives this method.
    auto lista = entradasReport_;
    lista->name = QStringLiteral("ppEntradas");
    lista->title.height = 5;
    lista->detail.height = 4;
    // each column: its heading over its field, aligned as the field (the
    // figures right-aligned under their headings); the whole traceability
    // code a gutter clear of the slaughter date
    struct Campo {
        double x, w;
        const char* title;
        const char* field;
        const char* name;
        QString mask;
        bool right;
    };
    const QList<Campo> campos { { 0, 40, "Entradas", "DESCRICAO_GADO", "ppDBTextEntradasDescricao", {}, false },
        { 41, 30, "Ordem de Produção", "OP", "ppDBTextEntradasOP", {}, false },
        { 71.5, 26.5, "Pistagem", "PISTAGEM", "ppDBTextEntradasPistagem", {}, false },
        { 98, 18, "Data Abate", "DATA_ABATE", "ppDBTextEntradasDataAbate", QStringLiteral("dd/mm/yyyy"), false },
        { 116, 28, "Data de Embalagem", "DATA_EMBALAGEM", "ppDBTextEntradasDataEmbalagem", QStringLiteral("dd/mm/yyyy"),
            false },
        { 145, 18, "Qtde Animais", "QTDE_ANIMAIS", "ppDBTextEntradasQtde", masks::carcasses, true },
        { 166, 25, "Peso", "PESO", "ppDBTextEntradasPeso", masks::weight3, true } };
    int n = 0;
    for (const Campo& c : campos) {
        ++n;
        // The seventh column (Peso) gets a fixed name that checkData looks up; the others become
        // ppLabelEntradas1 to 6.
        const QString titulo
            = n == 7 ? QStringLiteral("ppLabelEntradasPeso") : QStringLiteral("ppLabelEntradas%1").arg(n);
        Element& t = lista->title.label(titulo, QRectF(c.x, 0.5, c.w, 4), QString::fromUtf8(c.title));
        t.font = reportFont(7, true);
        Element& e = lista->detail.dbText(
            QString::fromLatin1(c.name), QRectF(c.x, 0, c.w, 4), QString::fromLatin1(c.field), c.mask);
        e.font = reportFont(QLatin1String(c.field) == QLatin1String("PISTAGEM") ? kFonteCodigo : 7);
        // Text and date columns print only where the value changes; figures print on every row.
        e.suppressRepeated = !c.right;
        if (c.right)
            t.align = e.align = Qt::AlignRight;
    }
    // Runs at each production-date header with that row's order and date, pointing the list at its
    // cached set.
    gData.header.subReport(QStringLiteral("ppSubReportEntradas"), QRectF(0, 0, W, 5), lista).reopen
        = [this, lista](PrintContext& c) {
              lista->data = &entradas(c.value(QStringLiteral("OP")), c.value(QStringLiteral("DATA_PRODUCAO")));
          };
    gData.header.height = 6;

    // the columns' headings under the input list
    report::Group& gCab = r.addGroup(QStringLiteral("ppGroupCabecalho"), QStringLiteral("DATA_PRODUCAO"));
    colunas_ = ColumnTable({
        { .caption = QStringLiteral("Produto"), .field = QStringLiteral("CODIGO_PRODUTO") },
        { .caption = QStringLiteral("Descrição"), .field = QStringLiteral("DESCRICAO_PRODUTO") },
        { .caption = QStringLiteral("Pistagem"), .field = QStringLiteral("CODIGO_PISTAGEM_2") },
        countColumn(QStringLiteral("Peças"), QStringLiteral("QUANTIDADE")),
        countColumn(QStringLiteral("Volume (cx)"), QStringLiteral("VOLUME")),
        { .caption = QStringLiteral("Peso"),
            .field = QStringLiteral("PESO"),
            .mask = masks::weight3,
            .align = Qt::AlignRight,
            .sum = true },
        { .caption = QStringLiteral("Conservação"), .field = QStringLiteral("CONSERVACAO") },
        { .caption = QStringLiteral("Destino"), .field = QStringLiteral("DESTINO") },
    });
    colunas_.build(gCab.header, 0.5, r.detail);
    gCab.header.height = 5;
    // a date's rows that run over a page go on under their headings
    gCab.reprintHeader = true;

    layDestinations(r, colunas_);
    colunas_.addTotals(r.summary, 1,
        { .prefix = QStringLiteral("ppDBCalcTotal"), .caption = QStringLiteral("TOTAL"), .captionWidth = 60 });
    // a seven-digit product code, the whole traceability code, "Volume (cx)"
    // and a conservation such as "K9 CONGELADO" whole, a gutter clear of the
    // next column
    colunas_.layout(r,
        { { 2, 11 }, { 13, 48.5 }, { 61.5, 26.5 }, { 88, 11 }, { 99.5, 14.5 }, { 115, 22 }, { 138, 22 },
            { 161, W - 161 } });
    // The detail field is named "det" plus its field; it uses the same small size as the input
    // list's code.
    r.element(QStringLiteral("detCODIGO_PISTAGEM_2")).font = reportFont(kFonteCodigo);
    r.detail.height = 4;
    r.summary.height = 6;

    // buildFooter must come first, because layFooter places the elements it records; checkData
    // applies the footer again on each request.
    buildFooter(r);
    layFooter(r, ChkBxAssintaturas->isChecked());
}

} // namespace pistagem::reports
