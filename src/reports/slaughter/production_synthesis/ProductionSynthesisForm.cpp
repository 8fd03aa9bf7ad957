/*
 * Builds the filter panel shared by R15 and R150, turns the order and destination memos into
 * temporary search keys, supplies the main query's values, and lays out the common page header,
 * the habilitation and destination groups and the page footer. writeKeys sets filtrarDestino, and
 * values passes it on, so values reports what writeKeys last wrote. The header's echo lambdas read
 * the filters each time they are called, not when the header is laid out. buildFooter records
 * where each footer element starts once, and layFooter places everything again from those recorded
 * tops on each request.
 */
#include "reports/slaughter/production_synthesis/ProductionSynthesisForm.h"

#include "reports/common/ColumnTable.h"
#include "reports/common/ReportHelpers.h"
#include "reports/common/TemporaryKeys.h"
#include "reports/slaughter/production_synthesis/ProductionSynthesisSql.h"
#include "shell/TGlobal_Library.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QPlainTextEdit>

namespace pistagem::reports::production_synthesis {

using report::Element;
using report::Report;

namespace {

// Light grey fill behind the report code in the frame.
const QColor kCinza(0xD9, 0xD9, 0xD9);
constexpr double kObservacao = 12; // the observation's room in the footer
constexpr double kAssinaturas = 16; // the signatures'

// Picker parameter map holding only the key number; ordensParams adds dates and line to it, and
// the destination picker uses it as is.
QVariantMap chave(int key)
{
    return { { QStringLiteral("CHAVE_PESQUISA"), key } };
}

} // namespace

ProductionSynthesisForm::ProductionSynthesisForm(QWidget* owner, const Options& options)
    : ReportForm(owner)
    , options_(options)
    , Q_OrdensDasCaixas(QStringLiteral("Q_OrdensDasCaixas"), sql::kOrdensDasCaixas)
{
    registerQuery(Q_OrdensDasCaixas);
    FilterPanel* f = filters();
    dblLinhaProducao = f->lineLookup({ .name = QStringLiteral("dblLinhaProducao"), .list = LineList::Older });
    // The two ranges differ only in their names and captions and in the trailing flag, true here
    // and false for slaughter; FormShow later moves the slaughter range to the day before the
    // production range's first date.
    cbFiltrarDataProducao = f->dateRange(QStringLiteral("cbFiltrarDataProducao"), QStringLiteral("Data Produção"),
        QStringLiteral("dtDataInicio"), QStringLiteral("dtDataFim"), DateSource::Server, true);
    cbFiltrarDataAbate = f->dateRange(QStringLiteral("cbFiltrarDataAbate"), QStringLiteral("Data Abate"),
        QStringLiteral("dtDataAbateInicio"), QStringLiteral("dtDataAbateFim"), DateSource::Server, false);
    // the orders programmed within the production dates when they are
    // ticked, else within the slaughter dates, of the chosen line
    edtOrdemProducao = f->memo({ .name = QStringLiteral("edtOrdemProducao"),
        .caption = QStringLiteral("Ordem de Produção"),
        .buttonName = QStringLiteral("btnOrdemProducao"),
        .labelName = QStringLiteral("lblOrdemProducao"),
        .allText = QStringLiteral("<Todas>"),
        .key = 1,
        .column = KeyColumn::Numero,
        .pickerSql = options.singleSearch ? FixedSql(sql::kPesquisaOrdem) : FixedSql(sql::kPesquisaOrdens),
        .pickerParams = [this] { return ordensParams(); },
        .wordSearchColumn = options.singleSearch ? 2 : 0 });
    // Key 3 holds character values, unlike the numeric order key; with singleSearch both memos
    // switch to the single-pick SQL and get a word search column, 2 for orders and 1 for
    // destinations, else 0.
    edtDestinos = f->memo({ .name = QStringLiteral("edtDestinos"),
        .caption = QStringLiteral("Destino"),
        .buttonName = QStringLiteral("b_pesquisaDestino"),
        .labelName = QStringLiteral("lblDestinos"),
        .allText = QStringLiteral("<Todos>"),
        .key = 3,
        .column = KeyColumn::Caracter,
        .pickerSql = options.singleSearch ? FixedSql(sql::kPesquisaDestino) : FixedSql(sql::kPesquisaDestinos),
        .pickerParams = [] { return chave(3); },
        .wordSearchColumn = options.singleSearch ? 1 : 0 });
    edtProduto = f->codeEdit({ .name = QStringLiteral("edtProduto"),
        .caption = QStringLiteral("Produto"),
        .buttonName = QStringLiteral("btnProduto"),
        .labelName = QStringLiteral("txtProduto"),
        .allText = QStringLiteral("<Todos>"),
        .pickerSql = sql::kPesquisaProdutos,
        .lookupSql = sql::kDescricaoProduto,
        .notFoundMessage = QStringLiteral("ATENÇÃO! Produto não localizado. Por favor verifique."),
        .notFoundIsError = true });
    // The R15 form reads this as AGRUPA_DESTINO for its input list.
    cb_agrupa_destino
        = f->checkBox(QStringLiteral("cb_agrupa_destino"), QStringLiteral("Agrupa Entradas por Habilitação"), false);
    edtObservacao = f->textMemo(QStringLiteral("edtObservacao"), QStringLiteral("Observação"));
}

// Tests enabled() rather than flag(), so the production range serves whenever its editor is
// enabled. Example: production enabled from day 1 to day 5 gives DATA_INICIAL day 1 and DATA_FINAL
// day 5; otherwise the slaughter range's ends are used.
QVariantMap ProductionSynthesisForm::ordensParams() const
{
    const bool producao = cbFiltrarDataProducao->enabled();
    QVariantMap m = chave(1);
    m.insert(QStringLiteral("DATA_INICIAL"),
        QVariant(producao ? cbFiltrarDataProducao->first() : cbFiltrarDataAbate->first()));
    m.insert(
        QStringLiteral("DATA_FINAL"), QVariant(producao ? cbFiltrarDataProducao->last() : cbFiltrarDataAbate->last()));
    m.insert(QStringLiteral("ID_LINHA_PRODUCAO"), dblLinhaProducao->lineId());
    return m;
}

void ProductionSynthesisForm::FormShow(QObject* sender)
{
    // Runs first so the production range holds its dates before the slaughter range is derived
    // from them.
    ReportForm::FormShow(sender);
    // the slaughter dates start the day before the server's date
    const QDate ontem = cbFiltrarDataProducao->first().addDays(-1);
    // Both ends get the same day, a one-day range; for example a production start on day 10 gives
    // slaughter from day 9 to day 9.
    cbFiltrarDataAbate->from()->setDate(ontem);
    cbFiltrarDataAbate->to()->setDate(ontem);
}

// Key 1: the typed orders (each line a whole number), or, with none or "0",
// every order with boxes of the line and dates; key 3: the destinations.
void ProductionSynthesisForm::writeKeys()
{
    db::Connection& c = shell::mainConnection();
    const QStringList ordens = edtOrdemProducao->values();
    const QStringList destinos = edtDestinos->values();
    // A memo holding only "0" counts as empty. Lines "12" and "15" are written as typed; an empty
    // memo or "0" takes the query path below.
    if (!ordens.isEmpty() && ordens != QStringList { QStringLiteral("0") }) {
        writeKey(c, 1, ordens, KeyColumn::Numero, QStringLiteral("Ordem de Produção"));
    } else {
        Q_OrdensDasCaixas.setConnection(&c);
        Q_OrdensDasCaixas.restore();
        // Both ranges' dates are bound whether ticked or not; the two FILTRAR flags tell the query
        // which of them apply.
        Q_OrdensDasCaixas.bind({ { QStringLiteral("ID_LINHA_PRODUCAO"), dblLinhaProducao->lineId() },
            { QStringLiteral("FILTRAR_DATA_PRODUCAO"), cbFiltrarDataProducao->flag() },
            { QStringLiteral("DATA_INICIAL"), QVariant(cbFiltrarDataProducao->first()) },
            { QStringLiteral("DATA_FINAL"), QVariant(cbFiltrarDataProducao->last()) },
            { QStringLiteral("FILTRAR_DATA_ABATE"), cbFiltrarDataAbate->flag() },
            { QStringLiteral("DATA_ABATE_INICIAL"), QVariant(cbFiltrarDataAbate->first()) },
            { QStringLiteral("DATA_ABATE_FINAL"), QVariant(cbFiltrarDataAbate->last()) },
            { QStringLiteral("ABATE_DA_CAIXA"), options_.boxesBySlaughterDate ? 1 : 0 } });
        // Each row's first column is written as a whole number; no rows give an empty key 1.
        report::MemoryRows& r = Q_OrdensDasCaixas.open();
        QStringList ids;
        for (r.first(); !r.eof(); r.next())
            ids << QString::number(r.value(0).toLongLong());
        writeKey(c, 1, ids, KeyColumn::Numero);
    }
    // Set to 1 on both paths, because key 1 always holds the orders to use.
    filtrarOrdemProducao = 1;
    // destinations as the memo shows them, trimmed: a blank typed after a
    // sigla would otherwise match nothing
    writeKey(c, 3, destinos, KeyColumn::Caracter);
    // With an empty memo the main query gets FILTRAR_DESTINO 0.
    filtrarDestino = destinos.isEmpty() ? 0 : 1;
}

QVariantMap ProductionSynthesisForm::values() const
{
    return { { QStringLiteral("DATA_INICIAL"), QVariant(cbFiltrarDataProducao->first()) },
        { QStringLiteral("DATA_FINAL"), QVariant(cbFiltrarDataProducao->last()) },
        { QStringLiteral("ID_LINHA_PRODUCAO"), dblLinhaProducao->lineId() },
        { QStringLiteral("FILTRAR_DATA_PRODUCAO"), cbFiltrarDataProducao->flag() },
        { QStringLiteral("FILTRAR_DATA_ABATE"), cbFiltrarDataAbate->flag() },
        { QStringLiteral("FILTRAR_DESTINO"), filtrarDestino },
        { QStringLiteral("DATA_ABATE_INICIAL"), QVariant(cbFiltrarDataAbate->first()) },
        { QStringLiteral("DATA_ABATE_FINAL"), QVariant(cbFiltrarDataAbate->last()) },
        { QStringLiteral("CODIGO_PRODUTO"), edtProduto->value() } };
}

// Blank lines are skipped and ", " goes before each kept line after index 0. Example: lines "12",
// "" and "15" give "12, 15"; if every line is blank, the label's text is used instead.
QString ProductionSynthesisForm::textoMemo(const MemoFilter* memo)
{
    const QStringList linhas = memo->memo()->toPlainText().split(QLatin1Char('\n'));
    QString out;
    for (int i = 0; i < linhas.size(); ++i) {
        if (linhas[i].trimmed().isEmpty())
            continue;
        if (i > 0)
            out += QStringLiteral(", ");
        out += linhas[i].trimmed();
    }
    return out.isEmpty() ? memo->label()->text() : out;
}

// With both ranges ticked this gives "Data Produção: d1 A d2   Data Abate: d3 A d4"; with only
// slaughter ticked the result starts with the three spaces; with neither it is empty.
QString ProductionSynthesisForm::textoDatas() const
{
    QString out;
    const auto faixa = [](const DateRangeFilter* d) {
        return d->first().toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" A ")
            + d->last().toString(QStringLiteral("dd/MM/yyyy"));
    };
    if (cbFiltrarDataProducao->flag())
        out = QStringLiteral("Data Produção: ") + faixa(cbFiltrarDataProducao);
    if (cbFiltrarDataAbate->flag())
        out = out.trimmed() + QStringLiteral("   Data Abate: ") + faixa(cbFiltrarDataAbate);
    return out;
}

// frame lays the title, code and echoes and returns where they end; the SIF text goes one line
// below, and the band ends 5 mm after that point, which is also what the method returns.
double ProductionSynthesisForm::layHeader(Report& r, const QString& title, const QString& code)
{
    const double W = r.page.bodyWidth();
    const double y0 = frame(r, *this,
        { .title = title,
            .code = code,
            .codeFill = kCinza,
            .echoes = { { .caption = QStringLiteral("Linha de Produção:"),
                            .text = [this] { return dblLinhaProducao->headerText(); } },
                { .text = [this] { return textoDatas(); } },
                { .caption = QStringLiteral("Ordem Produção:"),
                    .text = [this] { return textoMemo(edtOrdemProducao); } },
                { .caption = QStringLiteral("Destino:"), .text = [this] { return textoMemo(edtDestinos); } },
                { .caption = QStringLiteral("Produto:"), .text = [this] {
                     // Example: product 123 prints "123 - " followed by the lookup label's
                     // description.
                     return edtProduto->value() <= 0
                         ? QStringLiteral("<Todos>")
                         : QString::number(edtProduto->value()) + QStringLiteral(" - ") + edtProduto->label()->text();
                 } } } });
    // the inspection text of the page's order's line
    report::Band& ph = r.pageHeader;
    Element& sif = ph.dbText(QStringLiteral("ppDBTextSIF"), QRectF(0, y0, W, 4), QStringLiteral("SIF"));
    sif.font = reportFont(7);
    sif.align = Qt::AlignRight;
    ph.height = y0 + 5;
    return ph.height;
}

void ProductionSynthesisForm::layDestinations(Report& r, ColumnTable& colunas)
{
    // Habilitation is added before destination, so each destination's totals sit under its
    // habilitation.
    report::Group& gHab = r.addGroup(QStringLiteral("ppGroupHabilitacao"), QStringLiteral("HABILITACAO"));
    gHab.header.height = 5;
    // and under their habilitation
    gHab.reprintHeader = true;
    gHab.header.dbText(QStringLiteral("ppDBTextHabilitacao"), QRectF(0, 0.5, 100, 4), QStringLiteral("HABILITACAO"))
        .font
        = reportFont(8, true);
    report::Group& gDestino = r.addGroup(QStringLiteral("ppGroupDestino"), QStringLiteral("DESTINO"));
    // Totals restart at each destination group, so each footer sums only that destination's rows.
    colunas.addTotals(gDestino.footer, 0.5,
        { .prefix = QStringLiteral("ppDBCalcDestino"),
            .caption = QStringLiteral("TOTAL DO DESTINO:"),
            .captionWidth = 60,
            .resetGroup = gDestino.name });
    gDestino.footer.height = 5;
}

void ProductionSynthesisForm::buildFooter(Report& r)
{
    const double W = r.page.bodyWidth();
    report::Band& f = r.pageFooter;
    // Records the frame's own footer elements with their original tops before anything is added;
    // layFooter places them from these values, so repeated requests do not pile up shifts.
    for (const Element& e : f.elements)
        rodape_.insert(e.name, e.rect.top());
    f.label(QStringLiteral("ppLabelObs"), QRectF(0, 1, 12, 4), QStringLiteral("OBS:")).font = reportFont(8, true);
    // The memo spans 1 to 11 mm, inside the 12 mm kObservacao reserves.
    Element& obs = f.label(QStringLiteral("ppMemoObservacao"), QRectF(12, 1, W - 12, 10), QString());
    obs.font = reportFont(8);
    obs.wordWrap = true;
    observacao_ = { QStringLiteral("ppLabelObs"), QStringLiteral("ppMemoObservacao") };
    // Everything signatureBlock appends after this count is a signature element, recorded both as
    // a signature and with its top.
    const qsizetype antes = f.elements.size();
    signatureBlock(f, { QStringLiteral("Inspetor da Pistagem"), QStringLiteral("Supervisor da Pistagem") }, 8, W);
    for (qsizetype i = antes; i < f.elements.size(); ++i) {
        assinaturas_ << f.elements[i].name;
        rodape_.insert(f.elements[i].name, f.elements[i].rect.top());
    }
}

// The observation ("OBS:" and the text) only when there is one, then the
// signatures when asked, then the frame's own footer; the band keeps only
// the room of what it shows.
void ProductionSynthesisForm::layFooter(Report& r, bool assinaturas)
{
    // Whitespace alone counts as no observation.
    const bool obs = !edtObservacao->toPlainText().trimmed().isEmpty();
    double y = 0;
    for (const QString& n : observacao_)
        r.element(n).visible = obs;
    if (obs) {
        r.element(QStringLiteral("ppMemoObservacao")).text
            = QStringLiteral("           ") + edtObservacao->toPlainText();
        y += kObservacao;
    }
    // Signatures move down by the observation's room even while they are hidden.
    for (const QString& n : assinaturas_) {
        Element& e = r.element(n);
        e.visible = assinaturas;
        e.rect.moveTop(rodape_.value(n) + y);
    }
    if (assinaturas)
        y += kAssinaturas;
    // Example: observation and signatures give y = 12 + 16 = 28, the frame's texts move 28 mm
    // down, and the band is 34 mm high; with neither, the band is 6 mm high.
    for (Element& e : r.pageFooter.elements)
        if (!observacao_.contains(e.name) && !assinaturas_.contains(e.name))
            e.rect.moveTop(rodape_.value(e.name) + y);
    r.pageFooter.height = y + 6;
}

} // namespace pistagem::reports::production_synthesis
