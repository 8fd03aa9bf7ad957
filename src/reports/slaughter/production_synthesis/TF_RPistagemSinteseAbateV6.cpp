#include "reports/slaughter/production_synthesis/TF_RPistagemSinteseAbateV6.h"

#include "reports/common/Frame.h"
#include "reports/common/ReportHelpers.h"
#include "reports/common/TemporaryKeys.h"
#include "reports/slaughter/production_synthesis/ProductionSynthesisSql.h"
#include "shell/TGlobal_Library.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QPlainTextEdit>

namespace pistagem::reports {

using report::Element;
using report::PrintContext;
using report::Report;

PISTAGEM_FORM_ENTRY(RPistagemSinteseAbateV6)

namespace {

const QColor kCinza(0xD9, 0xD9, 0xD9);
constexpr double kObservacao = 12; // the observation's room in the footer
constexpr double kAssinaturas = 16; // the signatures'

QVariantMap chave(int key)
{
    return { { QStringLiteral("CHAVE_PESQUISA"), key } };
}

} // namespace

TF_RPistagemSinteseAbateV6::TF_RPistagemSinteseAbateV6(QWidget* owner)
    : ReportForm(owner)
    , Q_OrdensDasCaixas(QStringLiteral("Q_OrdensDasCaixas"), production_synthesis::sql::kOrdensDasCaixas)
    , Q_Relatorio(QStringLiteral("Q_Relatorio"), production_synthesis::sql::kRelatorio)
    , Q_RelEntradas(QStringLiteral("Q_RelEntradas"), production_synthesis::sql::kEntradas)
{
    setObjectName(QStringLiteral("F_RPistagemSinteseAbateV6"));
    // the stored caption says "(Abate)": the boxes are the slaughter lines' offal
    setWindowTitle(QStringLiteral("R15 - Pistagem - Síntese de Produção (Miúdos)"));
    emissionDate = EmissionDate::ByCurrentCompany;
    for (ReportQuery* q : { &Q_OrdensDasCaixas, &Q_Relatorio, &Q_RelEntradas })
        registerQuery(*q);

    FilterPanel* f = filters();
    dblLinhaProducao = f->lineLookup({ .name = QStringLiteral("dblLinhaProducao"), .list = LineList::Older });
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
        .pickerSql = production_synthesis::sql::kPesquisaOrdens,
        .pickerParams = [this] {
            const bool producao = cbFiltrarDataProducao->enabled();
            QVariantMap m = chave(1);
            m.insert(QStringLiteral("DATA_INICIAL"),
                QVariant(producao ? cbFiltrarDataProducao->first() : cbFiltrarDataAbate->first()));
            m.insert(QStringLiteral("DATA_FINAL"),
                QVariant(producao ? cbFiltrarDataProducao->last() : cbFiltrarDataAbate->last()));
            m.insert(QStringLiteral("ID_LINHA_PRODUCAO"), dblLinhaProducao->lineId());
            return m;
        } });
    edtDestinos = f->memo({ .name = QStringLiteral("edtDestinos"),
        .caption = QStringLiteral("Destino"),
        .buttonName = QStringLiteral("b_pesquisaDestino"),
        .labelName = QStringLiteral("lblDestinos"),
        .allText = QStringLiteral("<Todos>"),
        .key = 3,
        .column = KeyColumn::Caracter,
        .pickerSql = production_synthesis::sql::kPesquisaDestinos,
        .pickerParams = [] { return chave(3); } });
    edtProduto = f->codeEdit({ .name = QStringLiteral("edtProduto"),
        .caption = QStringLiteral("Produto"),
        .buttonName = QStringLiteral("btnProduto"),
        .labelName = QStringLiteral("txtProduto"),
        .allText = QStringLiteral("<Todos>"),
        .pickerSql = production_synthesis::sql::kPesquisaProdutos,
        .lookupSql = production_synthesis::sql::kDescricaoProduto,
        .notFoundMessage = QStringLiteral("ATENÇÃO! Produto não localizado. Por favor verifique."),
        .notFoundIsError = true });
    cb_agrupa_destino
        = f->checkBox(QStringLiteral("cb_agrupa_destino"), QStringLiteral("Agrupa Entradas por Habilitação"), false);
    edtObservacao = f->textMemo(QStringLiteral("edtObservacao"), QStringLiteral("Observação"));
    ChkBxAssintaturas = f->checkBox(QStringLiteral("ChkBxAssintaturas"), QStringLiteral("Imprimir Assinaturas"), true);
    ChkBxImprimirPesoCarcacas
        = f->checkBox(QStringLiteral("ChkBxImprimirPesoCarcacas"), QStringLiteral("Imprimir Peso das Carcaças"), true);
}

void TF_RPistagemSinteseAbateV6::FormShow(QObject* sender)
{
    ReportForm::FormShow(sender);
    // the slaughter dates start the day before the server's date
    const QDate ontem = cbFiltrarDataProducao->first().addDays(-1);
    cbFiltrarDataAbate->from()->setDate(ontem);
    cbFiltrarDataAbate->to()->setDate(ontem);
}

// Key 1: the typed orders (each line a whole number), or, with none or "0",
// every order with boxes of the line and dates; key 3: the destinations.
void TF_RPistagemSinteseAbateV6::writeKeys()
{
    db::Connection& c = shell::mainConnection();
    const QStringList ordens = edtOrdemProducao->values();
    const QStringList destinos = edtDestinos->values();
    if (!ordens.isEmpty() && ordens != QStringList { QStringLiteral("0") }) {
        writeKey(c, 1, ordens, KeyColumn::Numero, QStringLiteral("Ordem de Produção"));
    } else {
        Q_OrdensDasCaixas.setConnection(&c);
        Q_OrdensDasCaixas.restore();
        Q_OrdensDasCaixas.bind({ { QStringLiteral("ID_LINHA_PRODUCAO"), dblLinhaProducao->lineId() },
            { QStringLiteral("FILTRAR_DATA_PRODUCAO"), cbFiltrarDataProducao->flag() },
            { QStringLiteral("DATA_INICIAL"), QVariant(cbFiltrarDataProducao->first()) },
            { QStringLiteral("DATA_FINAL"), QVariant(cbFiltrarDataProducao->last()) },
            { QStringLiteral("FILTRAR_DATA_ABATE"), cbFiltrarDataAbate->flag() },
            { QStringLiteral("DATA_ABATE_INICIAL"), QVariant(cbFiltrarDataAbate->first()) },
            { QStringLiteral("DATA_ABATE_FINAL"), QVariant(cbFiltrarDataAbate->last()) } });
        report::MemoryRows& r = Q_OrdensDasCaixas.open();
        QStringList ids;
        for (r.first(); !r.eof(); r.next())
            ids << QString::number(r.value(0).toLongLong());
        writeKey(c, 1, ids, KeyColumn::Numero);
    }
    filtrarOrdemProducao = 1;
    // destinations as the memo shows them, trimmed: a blank typed after a
    // sigla would otherwise match nothing
    writeKey(c, 3, destinos, KeyColumn::Caracter);
    filtrarDestino = destinos.isEmpty() ? 0 : 1;
}

void TF_RPistagemSinteseAbateV6::openData()
{
    Q_Relatorio.bind({ { QStringLiteral("DATA_INICIAL"), QVariant(cbFiltrarDataProducao->first()) },
        { QStringLiteral("DATA_FINAL"), QVariant(cbFiltrarDataProducao->last()) },
        { QStringLiteral("ID_LINHA_PRODUCAO"), dblLinhaProducao->lineId() },
        { QStringLiteral("FILTRAR_DATA_PRODUCAO"), cbFiltrarDataProducao->flag() },
        { QStringLiteral("FILTRAR_DATA_ABATE"), cbFiltrarDataAbate->flag() },
        { QStringLiteral("FILTRAR_DESTINO"), filtrarDestino },
        { QStringLiteral("DATA_ABATE_INICIAL"), QVariant(cbFiltrarDataAbate->first()) },
        { QStringLiteral("DATA_ABATE_FINAL"), QVariant(cbFiltrarDataAbate->last()) },
        { QStringLiteral("CODIGO_PRODUTO"), edtProduto->value() } });
    report::MemoryRows& linhas = Q_Relatorio.open();
    // the input lists of every order listed, in one statement
    QVariantList ops;
    for (linhas.first(); !linhas.eof(); linhas.next()) {
        const QVariant op = QVariant(linhas.value(QStringLiteral("OP")).toLongLong());
        if (!ops.contains(op))
            ops << op;
    }
    linhas.first();
    Q_RelEntradas.param(QStringLiteral("OPS")).setValue(ops);
    Q_RelEntradas.bind({ { QStringLiteral("AGRUPA_DESTINO"), cb_agrupa_destino->isChecked() ? 1 : 0 } });
    entradasPorOrdem_ = std::make_unique<report::FilteredRows>(Q_RelEntradas.open(), QStringLiteral("OP"));
    entradas_.clear();
}

report::MemoryRows& TF_RPistagemSinteseAbateV6::entradas(const QVariant& op, const QVariant& dataProducao)
{
    const QString k = QString::number(op.toLongLong()) + QLatin1Char('|') + dataProducao.toDate().toString(Qt::ISODate);
    auto it = entradas_.find(k);
    if (it == entradas_.end()) {
        report::FilteredRows& da = *entradasPorOrdem_;
        da.setKey(op);
        QStringList campos;
        for (int i = 0; i < da.fieldCount(); ++i)
            campos << da.fieldName(i);
        campos << QStringLiteral("DATA_EMBALAGEM");
        report::MemoryRows rows(campos);
        for (da.first(); !da.eof(); da.next()) {
            QVariantList row = *da.currentRow();
            row << dataProducao;
            rows.append(row);
        }
        it = entradas_.insert(k, rows);
    }
    it->first();
    return *it;
}

QString TF_RPistagemSinteseAbateV6::textoMemo(const MemoFilter* memo)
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

QString TF_RPistagemSinteseAbateV6::textoDatas() const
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

bool TF_RPistagemSinteseAbateV6::checkData()
{
    Report& r = report();
    const bool peso = ChkBxImprimirPesoCarcacas->isChecked();
    for (const char* n : { "ppLabelEntradasPeso", "ppDBTextEntradasPeso" })
        entradasReport_->element(QString::fromLatin1(n)).visible = peso;
    layFooter(r);
    return true;
}

// The observation ("OBS:" and the text) only when there is one, then the
// signatures when asked, then the frame's own footer; the band keeps only
// the room of what it shows.
void TF_RPistagemSinteseAbateV6::layFooter(Report& r)
{
    const bool obs = !edtObservacao->toPlainText().trimmed().isEmpty();
    const bool assinaturas = ChkBxAssintaturas->isChecked();
    double y = 0;
    for (const QString& n : observacao_)
        r.element(n).visible = obs;
    if (obs) {
        r.element(QStringLiteral("ppMemoObservacao")).text
            = QStringLiteral("           ") + edtObservacao->toPlainText();
        y += kObservacao;
    }
    for (const QString& n : assinaturas_) {
        Element& e = r.element(n);
        e.visible = assinaturas;
        e.rect.moveTop(rodape_.value(n) + y);
    }
    if (assinaturas)
        y += kAssinaturas;
    for (Element& e : r.pageFooter.elements)
        if (!observacao_.contains(e.name) && !assinaturas_.contains(e.name))
            e.rect.moveTop(rodape_.value(e.name) + y);
    r.pageFooter.height = y + 6;
}

void TF_RPistagemSinteseAbateV6::buildReport(Report& r)
{
    r.name = QStringLiteral("ppRelatorio");
    r.documentName = windowTitle();
    r.data = &Q_Relatorio.rows();
    const double W = r.page.bodyWidth();
    const double y0 = frame(r, *this,
        { .title = QStringLiteral("Pistagem - Síntese de Produção (Miúdos)"),
            .code = QStringLiteral("R15"),
            .codeFill = kCinza,
            .echoes = { { .caption = QStringLiteral("Linha de Produção:"),
                            .text = [this] { return dblLinhaProducao->headerText(); } },
                { .text = [this] { return textoDatas(); } },
                { .caption = QStringLiteral("Ordem Produção:"),
                    .text = [this] { return textoMemo(edtOrdemProducao); } },
                { .caption = QStringLiteral("Destino:"), .text = [this] { return textoMemo(edtDestinos); } },
                { .caption = QStringLiteral("Produto:"), .text = [this] {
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

    // -------------------------------------------------------------- groups
    report::Group& gOp = r.addGroup(QStringLiteral("ppGroupOP"), QStringLiteral("OP"));
    gOp.newPage = true;
    report::Group& gData = r.addGroup(QStringLiteral("ppGroupDataProducao"), QStringLiteral("DATA_PRODUCAO"));
    // the input list: a row per text, order, code and dates, each value
    // printed only where it changes
    entradasReport_ = std::make_shared<Report>();
    auto lista = entradasReport_;
    lista->name = QStringLiteral("ppEntradas");
    lista->title.height = 5;
    const QList<std::pair<double, const char*>> titulos { { 0, "Entradas" }, { 41, "Ordem de Produção" },
        { 72, "Pistagem" }, { 98, "Data Abate" }, { 116, "Data de Embalagem" }, { 145, "Qtde Animais" },
        { 166, "Peso" } };
    int n = 0;
    for (const auto& [x, t] : titulos) {
        ++n;
        const QString nome
            = n == 7 ? QStringLiteral("ppLabelEntradasPeso") : QStringLiteral("ppLabelEntradas%1").arg(n);
        lista->title.label(nome, QRectF(x, 0.5, n == 1 ? 40 : 26, 4), QString::fromUtf8(t)).font = reportFont(7, true);
    }
    lista->detail.height = 4;
    struct Campo {
        double x, w;
        const char* field;
        const char* name;
        QString mask;
        bool right;
    };
    const QList<Campo> campos { { 0, 40, "DESCRICAO_GADO", "ppDBTextEntradasDescricao", {}, false },
        { 41, 30, "OP", "ppDBTextEntradasOP", {}, false },
        { 72, 26, "PISTAGEM", "ppDBTextEntradasPistagem", {}, false },
        { 98, 18, "DATA_ABATE", "ppDBTextEntradasDataAbate", QStringLiteral("dd/mm/yyyy"), false },
        { 116, 28, "DATA_EMBALAGEM", "ppDBTextEntradasDataEmbalagem", QStringLiteral("dd/mm/yyyy"), false },
        { 145, 18, "QTDE_ANIMAIS", "ppDBTextEntradasQtde", masks::carcasses, true },
        { 166, 25, "PESO", "ppDBTextEntradasPeso", masks::weight3, true } };
    for (const Campo& c : campos) {
        Element& e = lista->detail.dbText(
            QString::fromLatin1(c.name), QRectF(c.x, 0, c.w, 4), QString::fromLatin1(c.field), c.mask);
        e.font = reportFont(7);
        e.suppressRepeated = !c.right;
        if (c.right)
            e.align = Qt::AlignRight;
    }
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

    report::Group& gHab = r.addGroup(QStringLiteral("ppGroupHabilitacao"), QStringLiteral("HABILITACAO"));
    gHab.header.height = 5;
    gHab.header.dbText(QStringLiteral("ppDBTextHabilitacao"), QRectF(0, 0.5, 100, 4), QStringLiteral("HABILITACAO"))
        .font
        = reportFont(8, true);
    report::Group& gDestino = r.addGroup(QStringLiteral("ppGroupDestino"), QStringLiteral("DESTINO"));
    colunas_.addTotals(gDestino.footer, 0.5,
        { .prefix = QStringLiteral("ppDBCalcDestino"),
            .caption = QStringLiteral("TOTAL DO DESTINO:"),
            .captionWidth = 60,
            .resetGroup = gDestino.name });
    colunas_.addTotals(r.summary, 1,
        { .prefix = QStringLiteral("ppDBCalcTotal"), .caption = QStringLiteral("TOTAL"), .captionWidth = 60 });
    colunas_.layout(
        r, { { 2, 10 }, { 12, 50 }, { 62, 26 }, { 88, 11 }, { 100, 14 }, { 115, 22 }, { 138, 18 }, { 156, W - 156 } });
    r.detail.height = 4;
    gDestino.footer.height = 5;
    r.summary.height = 6;

    // ------------------------------------------------------------- footer
    report::Band& f = r.pageFooter;
    for (const Element& e : f.elements)
        rodape_.insert(e.name, e.rect.top());
    f.label(QStringLiteral("ppLabelObs"), QRectF(0, 1, 12, 4), QStringLiteral("OBS:")).font = reportFont(8, true);
    Element& obs = f.label(QStringLiteral("ppMemoObservacao"), QRectF(12, 1, W - 12, 10), QString());
    obs.font = reportFont(8);
    obs.wordWrap = true;
    observacao_ = { QStringLiteral("ppLabelObs"), QStringLiteral("ppMemoObservacao") };
    const qsizetype antes = f.elements.size();
    signatureBlock(f, { QStringLiteral("Inspetor da Pistagem"), QStringLiteral("Supervisor da Pistagem") }, 8, W);
    for (qsizetype i = antes; i < f.elements.size(); ++i) {
        assinaturas_ << f.elements[i].name;
        rodape_.insert(f.elements[i].name, f.elements[i].rect.top());
    }
    layFooter(r);
}

} // namespace pistagem::reports
