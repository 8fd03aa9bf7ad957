/*
 * Prints what one company's orders shipped in a billing period, optionally narrowed to one
 * romaneio and one order. The constructor builds the filter panel. ValidaPeriodo guards the dates
 * both before the code searches run and in openData, before the query is bound with filtros().
 * buildReport lays out a page header echoing the filters, an order group with the customer and
 * documents, SIF and product groups with their totals, and a summary total. Whether each order
 * starts a new page or prints its own total is decided from the checkbox when the report prints.
 */
#include "reports/postslaughter/expedition/TF_RPistagemExpedicao.h"

#include "platform/base/Error.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/TNumEdit.h"
#include "reports/common/ColumnTable.h"
#include "reports/common/Frame.h"
#include "reports/postslaughter/expedition/ExpeditionSql.h"

#include <QCheckBox>
#include <QDateEdit>

namespace pistagem::reports {

PISTAGEM_FORM_ENTRY(RPistagemExpedicao)

using report::Element;
using report::PrintContext;

namespace {

// The minimum of a date edit shows blank: no date given.
const QDate kSemData(1899, 12, 30);

// True when the edit holds no usable date: either an invalid date or one at or before the edit's
// minimum, which displays as a blank.
bool vazia(const DateFilter* d)
{
    return !d->date().isValid() || d->date() <= kSemData;
}

} // namespace

TF_RPistagemExpedicao::TF_RPistagemExpedicao(QWidget* owner)
    : ReportForm(owner)
    , Q_Relatorio(QStringLiteral("Q_Relatorio"), expedition::sql::kExpedicao)
{
    setObjectName(QStringLiteral("F_RPistagemExpedicao"));
    setWindowTitle(QStringLiteral("R209 - Pistagem Expedição"));
    emissionDate = EmissionDate::Always;
    registerQuery(Q_Relatorio);

    FilterPanel* f = filters();
    cmbEmpresa = f->companyLookup({ .name = QStringLiteral("cmbEmpresa"),
        .caption = QStringLiteral("Empresa"),
        .style = CompanyStyle::TwoDigitsInParentheses,
        .todas = false });
    edtDataInicial = f->dateEdit(QStringLiteral("edtDataInicial"), QStringLiteral("Faturamento"), DateSource::Server);
    edtDataFinal = f->dateEdit(QStringLiteral("edtDataFinal"), QStringLiteral("à"), DateSource::Server);
    for (DateFilter* d : { edtDataInicial, edtDataFinal }) {
        // A cleared edit holds its minimum. Showing that minimum as a space makes the edit look
        // empty, and vazia treats it as missing.
        d->edit()->setMinimumDate(kSemData);
        d->edit()->setSpecialValueText(QStringLiteral(" "));
    }
    // both searches check the period first; the order's exit as well (its
    // statement's values are asked for only when a number was typed)
    edtRomaneio = f->codeEdit({ .name = QStringLiteral("edtRomaneio"),
        .caption = QStringLiteral("Romaneio"),
        .buttonName = QStringLiteral("btnRomaneio"),
        .labelName = QStringLiteral("txtRomaneio"),
        .allText = QStringLiteral("< Todos >"),
        .pickerSql = expedition::sql::kRomaneios,
        .lookupSql = expedition::sql::kRomaneioExiste,
        .notFoundMessage = QStringLiteral("ATENÇÃO! Romaneio não localizado. Por favor verifique."),
        .params = [this] { return filtros(); },
        .beforeSearch =
            [this] {
                // ValidaPeriodo throws on failure, so true is returned only for a valid period; a
                // bad period abandons the search.
                ValidaPeriodo();
                return true;
            } });
    edtPedido = f->codeEdit({ .name = QStringLiteral("edtPedido"),
        .caption = QStringLiteral("Pedido"),
        .buttonName = QStringLiteral("btnPedido"),
        .labelName = QStringLiteral("txtPedido"),
        .allText = QStringLiteral("< Todos >"),
        .pickerSql = expedition::sql::kPedidos,
        .lookupSql = expedition::sql::kPedidoExiste,
        .notFoundMessage = QStringLiteral("ATENÇÃO! Pedido não localizado. Por favor verifique."),
        .params =
            [this] {
                ValidaPeriodo();
                return filtros();
            },
        .beforeSearch =
            [this] {
                ValidaPeriodo();
                return true;
            } });
    // Unchecked by default. The report reads it only when printing.
    ckbGeraUmaNovaPagina = f->checkBox(
        QStringLiteral("ckbGeraUmaNovaPagina"), QStringLiteral("Gera uma nova página para cada pedido"), false);
}

void TF_RPistagemExpedicao::FormShow(QObject* sender)
{
    // the company list with the current company, both dates the server's
    ReportForm::FormShow(sender);
}

void TF_RPistagemExpedicao::ValidaPeriodo()
{
    auto falha = [this](DateFilter* campo, const QString& mensagem) {
        ui::Prompter::information(this, mensagem);
        campo->edit()->setFocus();
        // Abort leaves the caller, whether openData, a search or a params call, without running
        // its remaining steps.
        throw Abort();
    };
    // The checks stop at the first failure. With 10/03 to 05/03, both dates are set, so only the
    // third check fails and focus goes to the final date.
    if (vazia(edtDataInicial))
        falha(edtDataInicial, QStringLiteral("Atenção! Informe a Data Inicial do Faturamento."));
    if (vazia(edtDataFinal))
        falha(edtDataFinal, QStringLiteral("Atenção! Informe a Data Final do Faturamento."));
    // Equal dates pass, so a one-day period is allowed.
    if (edtDataInicial->date() > edtDataFinal->date())
        falha(edtDataFinal, QStringLiteral("Atenção! A Data Final não pode ser menor que a Data Inicial."));
}

QVariantMap TF_RPistagemExpedicao::filtros() const
{
    return { { QStringLiteral("CODIGO_EMPRESA"), cmbEmpresa->company() },
        { QStringLiteral("DATA_INICIAL"), QVariant(edtDataInicial->date()) },
        { QStringLiteral("DATA_FINAL"), QVariant(edtDataFinal->date()) },
        { QStringLiteral("SEQUENCIAL_ROMANEIO"), edtRomaneio->value() },
        { QStringLiteral("SEQUENCIAL_PEDIDO"), edtPedido->value() } };
}

void TF_RPistagemExpedicao::openData()
{
    // Checked again here because the dates can change after a search validated them.
    ValidaPeriodo();
    Q_Relatorio.bind(filtros());
    Q_Relatorio.open();
}

QString TF_RPistagemExpedicao::numeroOuTodos(const CodeFilter* filtro)
{
    return filtro->value() == 0 ? QStringLiteral("0 - < Todos >") : QString::number(filtro->value());
}

void TF_RPistagemExpedicao::buildReport(report::Report& r)
{
    r.name = QStringLiteral("ppRelatorio");
    r.documentName = QStringLiteral("Pistagem Expedição");
    r.data = &Q_Relatorio.rows();
    const double W = r.page.bodyWidth();

    // The echoes are lambdas, so their text is read from the filters when the frame calls them,
    // not when the report is built.
    const double y = frame(r, *this,
        { .title = QStringLiteral("Pistagem Expedição"),
            .code = QStringLiteral("R209"),
            .echoes = { { .caption = QStringLiteral("Empresa:"), .text = [this] { return cmbEmpresa->headerText(); } },
                { .caption = QStringLiteral("Período:"),
                    .text =
                        [this] {
                            return edtDataInicial->headerText() + QStringLiteral(" à ") + edtDataFinal->headerText();
                        } },
                { .caption = QStringLiteral("Romaneio:"), .text = [this] { return numeroOuTodos(edtRomaneio); } },
                { .caption = QStringLiteral("Pedido:"), .text = [this] { return numeroOuTodos(edtPedido); } } },
            .emissionByFlag = false });
    // The page header ends 1 mm below the frame's returned y.
    r.pageHeader.height = y + 1;
    const QString data = QStringLiteral("dd/mm/yyyy");

    // Columns 7 to 9 (Volumes, Peso Líquido, Peso Bruto) are summed. captionColumn 6 below puts
    // each total's caption in the Pistagem column, just left of them.
    ColumnTable colunas({ { .caption = QStringLiteral("SIF"), .field = QStringLiteral("CODIGO_SIF"), .width = 10 },
        { .caption = QStringLiteral("Produto"), .field = QStringLiteral("CODIGO_PRODUTO"), .width = 14 },
        { .caption = QStringLiteral("Descrição"), .field = QStringLiteral("DESCRICAO_PRODUTO"), .stretch = true },
        { .caption = QStringLiteral("Data Abate"), .field = QStringLiteral("DATA_ABATE"), .width = 16, .mask = data },
        { .caption = QStringLiteral("Validade"), .field = QStringLiteral("DATA_VALIDADE"), .width = 16, .mask = data },
        { .caption = QStringLiteral("Prod./Embalagem"),
            .field = QStringLiteral("DATA_PRODUCAO"),
            .width = 24,
            .mask = data },
        { .caption = QStringLiteral("Pistagem"), .field = QStringLiteral("PISTAGEM"), .width = 22 },
        { .caption = QStringLiteral("Volumes"),
            .field = QStringLiteral("QUANTIDADE"),
            .width = 14,
            .mask = masks::count,
            .align = Qt::AlignRight,
            .sum = true },
        { .caption = QStringLiteral("Peso Líquido"),
            .field = QStringLiteral("PESO_LIQUIDO"),
            .width = 20,
            .mask = masks::weight3,
            .align = Qt::AlignRight,
            .sum = true },
        { .caption = QStringLiteral("Peso Bruto"),
            .field = QStringLiteral("PESO_BRUTO"),
            .width = 20,
            .mask = masks::weight3,
            .align = Qt::AlignRight,
            .sum = true } });

    // the order: its customer and documents, then the column headings
    report::Group& pedido = r.addGroup(QStringLiteral("ppGroupPedido"), QStringLiteral("SEQUENCIAL_PEDIDO"));
    // Each order's header, rows and footer are kept on one page where possible.
    pedido.keepTogether = true;
    report::Band& ph = pedido.header;
    auto rotulo = [&ph](const QString& nome, double x, double top, double w, const QString& texto) {
        ph.label(nome, QRectF(x, top, w, 4), texto).font = reportFont(7, true);
    };
    auto campo = [&ph](const QString& nome, double x, double top, double w, const QString& field,
                     const QString& mask = QString()) {
        ph.dbText(nome, QRectF(x, top, w, 4), field, mask).font = reportFont(7);
    };
    // A rule at the top of each order separates it from the previous one.
    ph.line(QStringLiteral("ppLinePedido"), QRectF(0, 0.5, W, 0));
    rotulo(QStringLiteral("ppLabelCNPJ"), 0, 1.5, 12, QStringLiteral("CNPJ"));
    campo(QStringLiteral("ppDBTextCNPJ"), 12, 1.5, 36, QStringLiteral("CLIENTE_CNPJ"));
    rotulo(QStringLiteral("ppLabelIE"), 50, 1.5, 26, QStringLiteral("Inscrição Estadual"));
    campo(QStringLiteral("ppDBTextIE"), 76, 1.5, 36, QStringLiteral("CLIENTE_IE_RG"));
    rotulo(QStringLiteral("ppLabelPlaca"), 114, 1.5, 10, QStringLiteral("Placa"));
    campo(QStringLiteral("ppDBTextPlaca"), 124, 1.5, 20, QStringLiteral("PLACA_VEICULO"));
    rotulo(QStringLiteral("ppLabelCliente"), 0, 6.5, 12, QStringLiteral("Cliente"));
    Element& cliente
        = ph.memo(QStringLiteral("ppDBMemoCliente"), QRectF(12, 6.5, W - 64, 8), QStringLiteral("CLIENTE_DESCRICAO"));
    cliente.font = reportFont(7);
    cliente.wordWrap = true;
    const struct {
        QString caption, field;
        bool data;
    } documentos[] = { { QStringLiteral("Pedido"), QStringLiteral("SEQUENCIAL_PEDIDO"), false },
        { QStringLiteral("Documento"), QStringLiteral("NOTA_SAIDA"), false },
        { QStringLiteral("Emissão"), QStringLiteral("DATA_EMISSAO"), true },
        { QStringLiteral("Saída"), QStringLiteral("DATA_SAIDA"), true },
        { QStringLiteral("Entrega"), QStringLiteral("DATA_ENTREGA"), true } };
    // Five 4 mm rows starting at 1.5 end at 21.5.
    double yd = 1.5;
    for (const auto& d : documentos) {
        // Each label is 16 mm wide from W − 50 and its value 34 mm from W − 34, so the documents
        // end flush with the page's right edge.
        rotulo(QStringLiteral("ppLabel") + d.field, W - 50, yd, 16, d.caption);
        campo(QStringLiteral("ppDBText") + d.field, W - 34, yd, 34, d.field, d.data ? data : QString());
        yd += 4;
    }
    // The headings therefore start at 22.5, below both the documents and the customer memo; the
    // cells go in the main detail.
    colunas.build(pedido, yd + 1, r.detail);
    // Each group's totals reset with their own group, so they sum only that group's rows. The
    // summary's totals have no reset and sum the whole report.
    colunas.addTotals(pedido.footer, 0.5,
        { .prefix = QStringLiteral("ppTotalPedido"),
            .caption = QStringLiteral("Total Pedido"),
            .captionColumn = 6,
            .resetGroup = pedido.name });
    pedido.footer.height = 6;

    report::Group& sif = r.addGroup(QStringLiteral("ppGroupSIF"), QStringLiteral("CODIGO_SIF"));
    // SIF and product blocks are likewise kept together with their totals.
    sif.keepTogether = true;
    colunas.addTotals(sif.footer, 0.5,
        { .prefix = QStringLiteral("ppTotalSIF"),
            .caption = QStringLiteral("Total SIF"),
            .captionColumn = 6,
            .resetGroup = sif.name });
    sif.footer.height = 5;
    report::Group& produto = r.addGroup(QStringLiteral("ppGroupProduto"), QStringLiteral("CODIGO_PRODUTO"));
    produto.keepTogether = true;
    colunas.addTotals(produto.footer, 0.5,
        { .prefix = QStringLiteral("ppTotalProduto"),
            .caption = QStringLiteral("Total Produto"),
            .captionColumn = 6,
            .resetGroup = produto.name });
    produto.footer.height = 5;
    colunas.addTotals(r.summary, 1,
        { .prefix = QStringLiteral("ppTotalGeral"), .caption = QStringLiteral("Total Geral"), .captionColumn = 6 });
    r.summary.height = 6;
    // Lays out the headings, cells and every footer built above on the same columns.
    colunas.layout(r);

    // the inspection number and the product on their group's first row only
    r.detail.beforePrint = [anterior = std::move(r.detail.beforePrint)](PrintContext& c) {
        if (anterior)
            anterior(c);
        // Only a value of exactly 1 marks a first row; anything else, including null, hides the
        // three cells.
        const bool primeira = c.value(QStringLiteral("QUEBRA_PRODUTO")).toInt() == 1;
        for (const char* campo : { "detCODIGO_SIF", "detCODIGO_PRODUTO", "detDESCRICAO_PRODUTO" })
            c.element(QString::fromLatin1(campo)).visible = primeira;
    };
    // a page per order, or the order's total
    r.beforePrint = [this, anterior = std::move(r.beforePrint)](PrintContext& c) {
        if (anterior)
            anterior(c);
        // The group is looked up by name in the report being printed, so this must match the name
        // given to addGroup above.
        report::Group* g = c.report().group(QStringLiteral("ppGroupPedido"));
        // When checked, each order starts a page and its footer is hidden. Otherwise orders share
        // pages and each footer prints the order's total.
        g->newPage = ckbGeraUmaNovaPagina->isChecked();
        g->footer.visible = !ckbGeraUmaNovaPagina->isChecked();
    };
}

} // namespace pistagem::reports
