/*
 * Builds and fills the deboning production synthesis (R20): each order on its own page, with its
 * input list above its stock output grouped by habilitation, separation lot and destination. The
 * constructor adds this report's own filters to the shared panel and registers three statements.
 * writeKeys runs the panel's keys and adds key 4, the weighed orders without output. openData
 * reads the output rows, then reads every order's inputs in one statement, and entradas serves
 * each order's share of them to the input sub-report. buildReport lays out the bands once;
 * checkData then shows or hides parts of them according to the boxes.
 */
#include "reports/postslaughter/deboning_synthesis/DeboningSynthesisForm.h"

#include "reports/common/Frame.h"
#include "reports/common/TemporaryKeys.h"
#include "reports/postslaughter/deboning_synthesis/DeboningSynthesisSql.h"
#include "reports/slaughter/production_synthesis/ProductionSynthesisSql.h"
#include "shell/TGlobal_Library.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QPlainTextEdit>

namespace pistagem::reports::deboning_synthesis {

using report::Element;
using report::PrintContext;
using report::Report;
namespace pesquisas = production_synthesis::sql;

// The panel takes only this version's hindquarter header words; every other panel option keeps its
// default, so this is the full panel with the order search by stock lots.
DeboningSynthesisForm::DeboningSynthesisForm(const DeboningSynthesisVersion& versao, QWidget* owner)
    : DeboningPanelForm({ .traseiroCabecalho = versao.traseiroCabecalho }, owner)
    , versao_(versao)
    , Q_EntradasSemSaidas(QStringLiteral("Q_EntradasSemSaidas"), sql::kEntradasSemSaidas)
    , Q_Relatorio(QStringLiteral("Q_Relatorio"), sql::kRelatorio)
    , Q_RelEntradas(QStringLiteral("Q_RelEntradas"), sql::kEntradas)
{
    setWindowTitle(QStringLiteral("R20 - Pistagem - Sintese de Produção (Desossa)"));
    // The emission date follows the current company's setting, not always printed.
    emissionDate = EmissionDate::ByCurrentCompany;
    // All three statements are registered, including the one only writeKeys uses.
    for (ReportQuery* q : { &Q_EntradasSemSaidas, &Q_Relatorio, &Q_RelEntradas })
        registerQuery(*q);

    FilterPanel* f = filters();
    // A product value of 0 or less means every product (see the header echo below); an unknown
    // code is reported as an error and kept.
    edtProduto = f->codeEdit({ .name = QStringLiteral("edtProduto"),
        .caption = QStringLiteral("Produto"),
        .buttonName = QStringLiteral("btnProduto"),
        .labelName = QStringLiteral("txtProduto"),
        .allText = QStringLiteral("<Todos>"),
        .pickerSql = pesquisas::kPesquisaProdutos,
        .lookupSql = pesquisas::kDescricaoProduto,
        .notFoundMessage = QStringLiteral("ATENÇÃO! Produto não localizado. Por favor verifique."),
        .notFoundIsError = true,
        .keepUnknown = true });
    cbAgruparHabilitacao = f->checkBox(
        QStringLiteral("cbAgruparHabilitacao"), QStringLiteral("Agrupar Entradas por Tipo Peça e Habilitação"), false);
    ChkBxAssinaturas = f->checkBox(QStringLiteral("ChkBxAssinaturas"), QStringLiteral("Exibir Assinaturas"), true);
    // always on: the user cannot reach it
    cbExibirOPsSemSaida
        = f->checkBox(QStringLiteral("cbExibirOPsSemSaida"), QStringLiteral("Exibir OPs que não possuem Saídas"), true);
    // The hide is repeated in FormShow, so the box stays out of sight once the form is on screen.
    cbExibirOPsSemSaida->setVisible(false);
    // Without the US lot version the box stays null, which is why parametrosV7 and checkData test
    // it before reading it.
    if (versao_.loteEua)
        cbQuebraLoteEua = f->checkBox(QStringLiteral("cbQuebraLoteEua"), QStringLiteral("Quebra por Lote EUA"), false);
    // Likewise the observation memo is null unless the version has it; checkData and buildReport
    // both skip it then.
    if (versao_.observacao)
        edtObservacao = f->textMemo(QStringLiteral("edtObservacao"), QStringLiteral("Observação"));
}

void DeboningSynthesisForm::FormShow(QObject* sender)
{
    DeboningPanelForm::FormShow(sender);
    cbExibirOPsSemSaida->setVisible(false);
}

// These are the panel's parameters plus this report's options, each flag as 1 or 0; the
// hindquarter words go in as text for the statements to print.
QVariantMap DeboningSynthesisForm::parametrosV7() const
{
    QVariantMap p = parametros();
    p.insert(QStringLiteral("FILTRAR_ORDENS"), filtrarOrdemProducao);
    p.insert(QStringLiteral("CODIGO_PRODUTO"), edtProduto->value());
    p.insert(QStringLiteral("AGRUPAR_HABILITACAO"), cbAgruparHabilitacao->isChecked() ? 1 : 0);
    p.insert(QStringLiteral("LOTE_SEPARACAO"), versao_.loteEua ? 1 : 0);
    // A null lot box binds 0, the same as an unticked one.
    p.insert(QStringLiteral("AGRUPA_LOTE_EUA"), cbQuebraLoteEua && cbQuebraLoteEua->isChecked() ? 1 : 0);
    p.insert(QStringLiteral("TRASEIRO"), versao_.traseiro);
    p.insert(QStringLiteral("TRASEIRO_AGRUPADO"), versao_.traseiroAgrupado);
    p.insert(QStringLiteral("SEM_SAIDA_RASTREADA"), versao_.semSaidaRastreada ? 1 : 0);
    return p;
}

// Keys 1 to 3 as the panel writes them; key 4 the orders weighed without
// output (only among the typed ones when orders are typed).
void DeboningSynthesisForm::writeKeys()
{
    escreveChaves();
    QVariantMap p = parametrosV7();
    // Key 4's statement is bound with only what remains after these names are dropped: the dates,
    // the line, FILTRAR_ORDENS and the product, among whatever else parametros gives.
    for (const char* n : { "FILTRAR_TIPO_PECA", "FILTRAR_DESTINO", "AGRUPAR_HABILITACAO", "LOTE_SEPARACAO",
             "AGRUPA_LOTE_EUA", "TRASEIRO", "TRASEIRO_AGRUPADO", "SEM_SAIDA_RASTREADA", "FILTRAR_DATA_PRODUCAO" })
        p.remove(QString::fromLatin1(n));
    Q_EntradasSemSaidas.setConnection(&shell::mainConnection());
    Q_EntradasSemSaidas.restore();
    // FILTRAR_ORDENS here still holds the value escreveChaves left: 1 when orders were typed, else
    // 0.
    Q_EntradasSemSaidas.bind(p);
    QStringList semSaida;
    // An unticked box would write key 4 with no numbers; the box is ticked when created.
    if (cbExibirOPsSemSaida->isChecked()) {
        report::MemoryRows& r = Q_EntradasSemSaidas.open();
        for (r.first(); !r.eof(); r.next())
            semSaida << QString::number(r.value(0).toLongLong());
    }
    // Each order number from the first column goes into key 4 as a number.
    writeKey(shell::mainConnection(), 4, semSaida, KeyColumn::Numero);
    // After key 4 is written the flag reads 1, whatever escreveChaves set.
    filtrarOrdemProducao = 1;
}

void DeboningSynthesisForm::openData()
{
    QVariantMap p = parametrosV7();
    p.remove(QStringLiteral("FILTRAR_ORDENS"));
    // Both statements get the same parameters; FILTRAR_ORDENS was removed above, so neither
    // receives it.
    ReportQuery::bind({ &Q_Relatorio, &Q_RelEntradas }, p);
    report::MemoryRows& linhas = Q_Relatorio.open();
    // each order's input list belongs to the production date of its first
    // output row; all the lists are read by one statement
    QVariantList ops, datas;
    // This builds two parallel lists with one entry per distinct order. For example, rows (OP 5,
    // 10/03), (OP 5, 11/03), (OP 7, 10/03) give ops [5, 7] and datas [10/03, 10/03].
    for (linhas.first(); !linhas.eof(); linhas.next()) {
        const QVariant op = QVariant(linhas.value(QStringLiteral("OP")).toLongLong());
        if (!ops.contains(op)) {
            ops << op;
            datas << QVariant(linhas.value(QStringLiteral("DATA_PRODUCAO")).toDate());
        }
    }
    // The rows are rewound because the loop left them at eof, and the report reads them from the
    // first row.
    linhas.first();
    Q_RelEntradas.param(QStringLiteral("OPS")).setValue(ops);
    Q_RelEntradas.param(QStringLiteral("DATAS")).setValue(datas);
    // One result holds every order's inputs; the FilteredRows narrows it to one OP at a time.
    entradasPorOrdem_ = std::make_unique<report::FilteredRows>(Q_RelEntradas.open(), QStringLiteral("OP"));
    // The per-order copies from an earlier request are dropped, so a new request never prints
    // stale inputs.
    entradas_.clear();
}

report::MemoryRows& DeboningSynthesisForm::entradas(const QVariant& op)
{
    // A null or non-numeric value converts to 0 and is cached under that key like any other.
    const qlonglong k = op.toLongLong();
    auto it = entradas_.find(k);
    if (it == entradas_.end()) {
        report::FilteredRows& da = *entradasPorOrdem_;
        // On a cache miss the filter is moved to this order, and its rows are copied once with the
        // same field names.
        da.setKey(QVariant(k));
        QStringList campos;
        for (int i = 0; i < da.fieldCount(); ++i)
            campos << da.fieldName(i);
        report::MemoryRows rows(campos);
        for (da.first(); !da.eof(); da.next())
            rows.append(*da.currentRow());
        it = entradas_.insert(k, rows);
    }
    // Each call rewinds the rows, so a sub-report that prints again for the same order starts from
    // its first input.
    it->first();
    return *it;
}

bool DeboningSynthesisForm::checkData()
{
    Report& r = report();
    const bool assinaturas = ChkBxAssinaturas->isChecked();
    // The signature element names are known only after buildReport has run rodapeAssinaturas.
    for (const QString& n : assinaturas_)
        r.element(n).visible = assinaturas;
    const bool agrupada = cbAgruparHabilitacao->isChecked();
    // Both lists sit in the same place in the header, and exactly one of them is visible.
    r.element(QStringLiteral("ppSubReport1")).visible = !agrupada;
    r.element(QStringLiteral("ppSubRptRelEntrTotalPorHabilit")).visible = agrupada;
    if (cbQuebraLoteEua) {
        for (report::Group& g : r.groups)
            if (g.name == QLatin1String("ppGroupLoteSeparacao"))
                g.header.visible = cbQuebraLoteEua->isChecked();
    }
    if (edtObservacao) {
        // The summary band prints only when the observation has any non-blank text; the text is
        // copied untrimmed.
        const bool obs = !edtObservacao->toPlainText().trimmed().isEmpty();
        r.summary.visible = obs;
        r.element(QStringLiteral("ppMemoObservacao")).text = edtObservacao->toPlainText();
    }
    // The request always goes on, even with no rows.
    return true;
}

// One of the two input lists of an order: plain (per order, code,
// certificate) or by piece type and habilitation, with its sums.
std::shared_ptr<Report> DeboningSynthesisForm::listaEntradas(bool agrupada)
{
    // a product's code and name ("71002 - DIANTEIRO BOVINO") on one line
    QList<Column> cols {
        { .caption = QStringLiteral("Entradas"), .field = QStringLiteral("DESCRICAO"), .width = 34.5, .stretch = true }
    };
    // Only the plain list names the order per line; the grouped list replaces the certificate with
    // the habilitation.
    if (!agrupada)
        cols << Column { .caption = QStringLiteral("O.P."), .field = QStringLiteral("OP"), .width = 16 };
    // the whole code and "Embalagem" (in the headings' 8 points), a gutter
    // clear of the next column
    cols << Column { .caption = QStringLiteral("Pistagem"), .field = QStringLiteral("PISTAGEM"), .width = 30.5 };
    if (agrupada)
        cols << Column {
            .caption = QStringLiteral("Habilitação"), .field = QStringLiteral("HABILITACAO"), .width = 18
        };
    else
        cols << Column { .caption = QStringLiteral("Certificado"),
            .field = QStringLiteral("CERTIFICADO_SANITARIO"),
            .width = 18,
            .stretch = true };
    cols << Column { .caption = QStringLiteral("Data Abate"),
        .field = QStringLiteral("DATA_ABATE"),
        .width = 17,
        .mask = QStringLiteral("dd/mm/yyyy") }
         << Column { .caption = QStringLiteral("Embalagem"),
                .field = QStringLiteral("DATA_PRODUCAO"),
                .width = 17.5,
                .mask = QStringLiteral("dd/mm/yyyy") }
         << countColumn(QStringLiteral("Peças"), QStringLiteral("TOTAL"), 13)
         << Column { .caption = QStringLiteral("Peso"),
                .field = QStringLiteral("PESO"),
                .width = 20,
                .mask = masks::weight3,
                .align = Qt::AlignRight,
                .sum = true }
         << Column { .caption = QStringLiteral("SIF"), .field = QStringLiteral("SIF") };
    // These names must match the sub-report elements added in buildReport and the names checkData
    // toggles.
    const QString nome = agrupada ? QStringLiteral("ppSubRptRelEntrTotalPorHabilit") : QStringLiteral("ppSubReport1");
    return montaEntradas(nome, cols, agrupada, [](Report& lista, ColumnTable& t, report::Group* g) {
        // A group exists only for the grouped list: its footer sums reset with each description,
        // and the summary carries the grand total. The plain list gets a summary total only.
        if (g) {
            t.addTotals(g->footer, 0.5,
                { .prefix = QStringLiteral("ppDBCalcDescricao"), .captionWidth = 30, .resetGroup = g->name });
            g->footer.height = 5;
            t.addTotals(lista.summary, 0.5,
                { .prefix = QStringLiteral("ppDBCalcGeral"),
                    .caption = QStringLiteral("TOTAL GERAL"),
                    .captionWidth = 30 });
        } else {
            t.addTotals(lista.summary, 0.5, { .prefix = QStringLiteral("ppDBCalcEntradas"), .captionWidth = 30 });
        }
        lista.summary.height = 5;
    });
}

void DeboningSynthesisForm::buildReport(Report& r)
{
    const double W = r.page.bodyWidth();
    // moldura returns the y where the frame's header part ends; the SIF line goes right below it,
    // 4 mm tall plus 1 mm of gap.
    const double y0 = moldura(r, Q_Relatorio,
        { .title = QStringLiteral("Pistagem - Síntese de Produção (Desossa)"),
            .echoes = ecos() << FilterEcho { .caption = QStringLiteral("Produto:"), .text = [this] {
                                                return edtProduto->value() <= 0 ? QStringLiteral("<Todos>")
                                                                                : QString::number(edtProduto->value())
                                                        + QStringLiteral(" - ") + edtProduto->label()->text();
                                            } } });
    report::Band& ph = r.pageHeader;
    Element& sif = ph.dbText(QStringLiteral("ppDBTextSIF"), QRectF(0, y0, W, 4), QStringLiteral("SIF"));
    sif.font = reportFont(8);
    sif.font.setItalic(true);
    ph.height = y0 + 5;

    // ------------------------------------------------------------ groups
    report::Group& gOp = r.addGroup(QStringLiteral("ppGroupOP"), QStringLiteral("OP"));
    gOp.newPage = true;
    report::Group& gOp2 = r.addGroup(QStringLiteral("ppGroupOP2"), QStringLiteral("OP"));
    // Both lists are built; checkData decides which one prints.
    simples_ = listaEntradas(false);
    agrupada_ = listaEntradas(true);
    // Before each print the sub-report is pointed at the cached inputs of the current row's OP, so
    // each order lists only its own inputs.
    const auto reabre = [this](std::shared_ptr<Report> lista) {
        return [this, lista](PrintContext& c) { lista->data = &entradas(c.value(QStringLiteral("OP"))); };
    };
    Element& s1 = gOp2.header.subReport(QStringLiteral("ppSubReport1"), QRectF(0, 0, W, 5), simples_);
    s1.reopen = reabre(simples_);
    Element& s2
        = gOp2.header.subReport(QStringLiteral("ppSubRptRelEntrTotalPorHabilit"), QRectF(0, 0, W, 5), agrupada_);
    s2.reopen = reabre(agrupada_);

    // the output columns' headings under the input list, pushed down by it
    colunas_ = ColumnTable({
        { .caption = QStringLiteral("Produto"), .field = QStringLiteral("CODIGO_PRODUTO") },
        { .caption = QStringLiteral("Descrição"), .field = QStringLiteral("DESCRICAO_PRODUTO"), .stretch = true },
        { .caption = QStringLiteral("Código de\nPistagem"), .field = QStringLiteral("CODIGO_PISTAGEM") },
        countColumn(QStringLiteral("Peças"), QStringLiteral("QUANTIDADE")),
        countColumn(QStringLiteral("Volume (cx)"), QStringLiteral("VOLUME")),
        { .caption = QStringLiteral("Peso"),
            .field = QStringLiteral("PESO"),
            .mask = masks::weight3,
            .align = Qt::AlignRight,
            .sum = true },
        { .caption = QStringLiteral("O.P."), .field = QStringLiteral("OP") },
        { .caption = QStringLiteral("Conservação"), .field = QStringLiteral("CONSERVACAO") },
        { .caption = QStringLiteral("Destino"), .field = QStringLiteral("DESTINO"), .stretch = true },
    });
    // The headings start 7 mm into the header, below the 5 mm sub-report slot, and the matching
    // value fields go into the detail band.
    colunas_.build(gOp2.header, 7, r.detail);
    gOp2.header.height = 14.5;

    report::Group& gHab = r.addGroup(QStringLiteral("ppGroupHabilitacao"), QStringLiteral("HABILITACAO"));
    gHab.header.height = 5;
    gHab.header.dbText(QStringLiteral("ppDBTextHabilitacao"), QRectF(0, 0.5, 100, 4), QStringLiteral("HABILITACAO"))
        .font
        = reportFont(8, true);
    if (versao_.loteEua) {
        // the separation lot's header: its label only for a lot of an
        // automated production
        report::Group& gLote = r.addGroup(QStringLiteral("ppGroupLoteSeparacao"), QStringLiteral("ID_LOTE_SEPARACAO"));
        gLote.header.height = 5;
        gLote.header.label(QStringLiteral("ppLabelLoteEua"), QRectF(2, 0.5, 18, 4), QStringLiteral("Lote EUA:")).font
            = reportFont(8, true);
        gLote.header
            .dbText(QStringLiteral("ppDBTextLoteEua"), QRectF(20, 0.5, 60, 4), QStringLiteral("ID_LOTE_SEPARACAO"))
            .font
            = reportFont(8, true);
        // A null lot id reads as an empty string, so outputs without a lot print their line with
        // no "Lot EUA:" label.
        gLote.header.beforePrint = [](PrintContext& c) {
            c.element(QStringLiteral("ppLabelLoteEua")).visible
                = !c.value(QStringLiteral("ID_LOTE_SEPARACAO")).toString().isEmpty();
        };
    }
    report::Group& gDestino = r.addGroup(QStringLiteral("ppGroupDestino"), QStringLiteral("DESTINO"));
    // The destination totals reset with each destination, and the order totals reset with each
    // order.
    colunas_.addTotals(gDestino.footer, 0.5,
        { .prefix = QStringLiteral("ppDBCalcDestino"),
            .caption = QStringLiteral("TOTAL DO DESTINO:"),
            .captionWidth = 60,
            .resetGroup = gDestino.name });
    colunas_.addTotals(gOp.footer, 1,
        { .prefix = QStringLiteral("ppDBCalcOP"),
            .caption = QStringLiteral("TOTAL"),
            .captionWidth = 60,
            .resetGroup = gOp.name });
    // the whole traceability code, "Volume (cx)" and a conservation such
    // as "K9 CONGELADO" each in its own column, a millimetre between two
    colunas_.layout(r,
        { { 0, 10 }, { 11, 38 }, { 50, 30 }, { 81, 10 }, { 92, 15 }, { 108, 18 }, { 127, 13 }, { 141, 21 },
            { 163, W - 163 } });
    r.detail.height = 4;
    gDestino.footer.height = 5;
    gOp.footer.height = 6;

    // ------------------------------------------------------ observation
    if (edtObservacao) {
        r.summary.label(QStringLiteral("ppLabelObservacao"), QRectF(0, 2, 30, 4), QStringLiteral("Observação")).font
            = reportFont(7, true);
        // The text is blank here; checkData fills it per request, and it stretches and wraps with
        // its length.
        Element& obs = r.summary.label(QStringLiteral("ppMemoObservacao"), QRectF(0, 6, W, 4), QString());
        obs.font = reportFont(8);
        obs.wordWrap = true;
        obs.stretch = true;
        r.summary.height = 11;
    }

    // ------------------------------------------------------------ footer
    assinaturas_ << rodapeAssinaturas(r, W);
}

} // namespace pistagem::reports::deboning_synthesis
