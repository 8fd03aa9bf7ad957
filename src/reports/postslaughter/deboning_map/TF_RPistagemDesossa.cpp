/*
 * Builds the "Pistagem da Desossa" form. It gathers the line, order table, production date range,
 * slaughter date and box number filters, checks them and opens Q_Relatorio on the traced-pieces
 * statement. openData then collects the distinct order tables of those pieces and opens Q_Caixas
 * once for all of them. At print time each product footer holds a boxes sub-report whose reopen
 * hook calls boxesOf, which refills caixasDoProduto_ with only that product's orders' boxes.
 * abandoned_ carries a failed check from openData to checkData, which then refuses to print.
 */
#include "reports/postslaughter/deboning_map/TF_RPistagemDesossa.h"

#include "platform/ui/Prompter.h"
#include "platform/ui/TNumEdit.h"
#include "reports/common/FilterPanel.h"
#include "reports/common/Frame.h"
#include "reports/postslaughter/deboning_map/PieceTraceSql.h"
#include "reports/postslaughter/deboning_map/TraceFilters.h"
#include "shell/TGlobal_Library.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QSet>

namespace pistagem::reports::deboning_map {

PISTAGEM_FORM_ENTRY(RPistagemDesossa)

using report::Element;
using report::PrintContext;
using report::Report;

namespace {

// The order tables of the chosen line's company, after a row 0 for all.
constexpr char kOrdensDaEmpresa[] = R"SQL(SELECT 0 AS "Ordem Produção", '< Todas >' AS "Descrição"
UNION ALL
SELECT P.ID_TABELA_PCP, P.DESCRICAO
  FROM VANTO_PCP.TABELA_PCP P
 WHERE P.CODIGO_EMPRESA = :EMPRESA AND VANTO.PERMISSAO_EMPRESA(P.CODIGO_EMPRESA) = 1
 ORDER BY 1)SQL";
// Resolves a typed order table code to its description; it returns no row when the table belongs
// to a company other than the chosen line's or to one the user may not see, the same rule the
// picker list applies.
constexpr char kOrdemDaEmpresa[] = R"SQL(SELECT P.DESCRICAO
  FROM VANTO_PCP.TABELA_PCP P
 WHERE P.ID_TABELA_PCP = :CODIGO AND P.CODIGO_EMPRESA = :EMPRESA
   AND VANTO.PERMISSAO_EMPRESA(P.CODIGO_EMPRESA) = 1)SQL";

// Qt date format for the header echoes; in Qt, MM is the month.
const QString kMascaraData = QStringLiteral("dd/MM/yyyy");

// Ten columns in print order, with widths adding up to 276; buildReport sets the page to
// landscape. The producer, property, municipality and state columns come from kProdutor's joins
// and stay empty for pieces without a slaughter record.
ColumnTable colunasDesossa()
{
    // Alignment defaults to left, so only centred or right-aligned columns pass it.
    const auto col = [](const char* caption, const char* field, double width, Qt::Alignment align = Qt::AlignLeft) {
        return Column {
            .caption = QString::fromUtf8(caption), .field = QString::fromLatin1(field), .width = width, .align = align
        };
    };
    Column data = col("Data Abate", "DATA_ABATE", 20, Qt::AlignHCenter);
    data.mask = QStringLiteral("dd/mm/yyyy");
    // pH shares the weight mask; a half with no chamber reading prints 0, since the SQL returns 0
    // then.
    Column ph = col("P.H.", "VALOR_PH", 14, Qt::AlignRight);
    ph.mask = masks::weight;
    Column peso = col("Peso", "PESO", 22, Qt::AlignRight);
    peso.mask = masks::weight;
    // Only the weight is marked for summing, so addTotals in buildReport totals just this column
    // per product.
    peso.sum = true;
    peso.unit = QStringLiteral("Kg");
    // SISBOV prints NUMERO_DIA: the animal's D.I.A. number, or the received item's day when the
    // piece has no slaughter record.
    return ColumnTable({ col("Pecuarista", "PECUARISTA", 60), col("Propriedade", "PROPRIEDADE", 55),
        col("Municipio", "MUNICIPIO", 35), col("UF", "UF", 8, Qt::AlignHCenter), data,
        col("Seq.Abate", "SEQUENCIA_ABATE", 16, Qt::AlignHCenter), col("Carcaça", "CARCACA", 14, Qt::AlignHCenter),
        col("SISBOV", "NUMERO_DIA", 32, Qt::AlignHCenter), ph, peso });
}

// "Pistagem Camara": a product's boxes in two columns, each with its headings.
std::shared_ptr<Report> caixas(report::MemoryRows& rows, double largura)
{
    // The sub-report keeps a pointer to rows, so they must outlive it; buildReport passes the
    // member caixasDoProduto_, which boxesOf refills before each footer prints.
    auto r = std::make_shared<Report>();
    r->name = QStringLiteral("ppSubReportCaixas");
    r->data = &rows;
    r->title
        .label(QStringLiteral("ppLabelPistagemCamara"), QRectF(0, 0.5, largura, 5), QStringLiteral("Pistagem Camara"))
        .font
        = reportFont(9, true);
    r->title.height = 6;
    // Each of the two detail columns takes half the width, and the table is 4 narrower to leave a
    // gap: with a width of 280, the columns are 140 and the table 136.
    const double coluna = largura / 2;
    r->detail.columns = 2;
    r->detail.columnWidth = coluna;
    // These four fields must be among the five caixasDoProduto_ is created with in the
    // constructor.
    ColumnTable t({ { .caption = QStringLiteral("Caixa"), .field = QStringLiteral("NUMERO_CAIXA"), .width = 30 },
        { .caption = QStringLiteral("Camara"), .field = QStringLiteral("CAMARA"), .width = 40 },
        { .caption = QStringLiteral("Endereço"), .field = QStringLiteral("ENDERECO"), .width = 40 },
        { .caption = QStringLiteral("Pallet"), .field = QStringLiteral("ID_PALLET"), .width = 20 } });
    t.names = { .heading = QStringLiteral("ppLabelCaixa"), .detail = QStringLiteral("ppDBTextCaixa") };
    t.width = coluna - 4;
    // Headings go into the column header band at y 0, fields into the detail band.
    t.build(r->columnHeader, 0, r->detail);
    t.layout(*r);
    r->columnHeader.height = 4.5;
    r->detail.height = 4;
    return r;
}

} // namespace

// caixasDoProduto_ gets its field names here; boxesOf appends each row's values in this same
// order, so the two lists must stay aligned.
TF_RPistagemDesossa::TF_RPistagemDesossa(QWidget* owner)
    : ReportForm(owner)
    , Q_Relatorio(QStringLiteral("Q_Relatorio"), sql::kDesossa.text)
    , Q_Caixas(QStringLiteral("Q_Caixas"), sql::kCaixas)
    , caixasDoProduto_({ QStringLiteral("ORDEM_PRODUCAO"), QStringLiteral("NUMERO_CAIXA"), QStringLiteral("CAMARA"),
          QStringLiteral("ENDERECO"), QStringLiteral("ID_PALLET") })
{
    setObjectName(QStringLiteral("F_RPistagemDesossa"));
    setWindowTitle(QStringLiteral("Pistagem Desossa"));
    emissionDate = EmissionDate::Always;
    registerQuery(Q_Relatorio);
    registerQuery(Q_Caixas);

    FilterPanel* f = filters();
    // Any process type may be chosen, so the line list is not narrowed by process.
    DBLookupComboBoxLinha
        = f->lineLookup({ .caption = QStringLiteral("Linha de Produção"), .types = ProcessTypes::Any });
    LineLookup* linha = DBLookupComboBoxLinha;
    // The picker and lookup read :EMPRESA through the lambda at each call, so they follow
    // whichever line is chosen at that moment.
    edtProducao = f->codeEdit({ .name = QStringLiteral("edtProducao"),
        .caption = QStringLiteral("Ordem Produção"),
        .buttonName = QStringLiteral("b_OrdemProducao"),
        .labelName = QStringLiteral("lblOrdemProducao"),
        .allText = QStringLiteral("<Todos>"),
        .pickerSql = kOrdensDaEmpresa,
        .lookupSql = kOrdemDaEmpresa,
        .notFoundMessage = QStringLiteral("Ordem Produção não encontrada!"),
        .params = [linha] {
            return QVariantMap { { QStringLiteral("EMPRESA"), linha->company() } };
        } });

    // Puts a checkbox and its edits on one unlabelled filter row. The between text appears as a
    // label only between consecutive edits: the production dates get "à", and a single edit gets
    // none. It then hands the edits to followCheck with their checkbox.
    const auto linhaDeFiltro = [f](QCheckBox* check, const QList<QWidget*>& edits, const QString& between) {
        auto* w = new QWidget(f);
        auto* l = new QHBoxLayout(w);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(check);
        for (int i = 0; i < edits.size(); ++i) {
            if (i > 0)
                l->addWidget(new QLabel(between, w));
            l->addWidget(edits[i]);
        }
        l->addStretch();
        f->addRow(QString(), w);
        followCheck(check, edits);
    };
    ckDataProducao = new QCheckBox(QStringLiteral("   Data Produção"), f);
    ckDataProducao->setObjectName(QStringLiteral("ckDataProducao"));
    edtDataProdInicial = blankDateEdit(QStringLiteral("edtDataProdInicial"), f);
    edtDataProdFinal = blankDateEdit(QStringLiteral("edtDataProdFinal"), f);
    linhaDeFiltro(ckDataProducao, { edtDataProdInicial, edtDataProdFinal }, QStringLiteral("à"));
    ckDataAbate = new QCheckBox(QStringLiteral("    Data do Abate"), f);
    ckDataAbate->setObjectName(QStringLiteral("ckDataAbate"));
    edtDataAbate = blankDateEdit(QStringLiteral("edtDataAbate"), f);
    linhaDeFiltro(ckDataAbate, { edtDataAbate }, QString());
    ckNumeroCaixa = new QCheckBox(QStringLiteral("Número da Caixa"), f);
    ckNumeroCaixa->setObjectName(QStringLiteral("ckNumeroCaixa"));
    // Box numbers are whole: no decimals and no thousands separator.
    edtNumeroCaixa = new ui::TNumEdit(f);
    edtNumeroCaixa->setObjectName(QStringLiteral("edtNumeroCaixa"));
    edtNumeroCaixa->setDecimals(0);
    edtNumeroCaixa->setShowSeparator(false);
    linhaDeFiltro(ckNumeroCaixa, { edtNumeroCaixa }, QString());

    // The SQL reads an order code of 0 as every order table.
    zeroWhenBlank(edtProducao);
}

// Each show resets the order code to 0 (every order table) and then calls exitEdit, as if the user
// had left the field. It also unchecks the three optional filters; the date and box edits keep
// their last values, but they are ignored while unchecked.
void TF_RPistagemDesossa::FormShow(QObject* sender)
{
    ReportForm::FormShow(sender);
    edtProducao->edit()->setValue(0);
    edtProducao->exitEdit();
    for (QCheckBox* c : { ckDataProducao, ckDataAbate, ckNumeroCaixa })
        c->setChecked(false);
}

// The checks run in this order and stop at the first failure, which warns, focuses the field and
// returns false. Equal production dates pass, and a final date before the initial one puts the
// focus on the initial date. A checked box number of 0 passes and, bound as 0, filters nothing;
// only negative numbers fail.
bool TF_RPistagemDesossa::checkFilters()
{
    const auto pare = [this](QWidget* campo, const QString& mensagem) {
        ui::Prompter::warning(this, mensagem);
        campo->setFocus();
        return false;
    };
    if (ckDataProducao->isChecked()) {
        if (isBlank(edtDataProdInicial))
            return pare(
                edtDataProdInicial, QStringLiteral("Por favor informe a Data Inicial de Produção corretamente!"));
        if (isBlank(edtDataProdFinal))
            return pare(edtDataProdFinal, QStringLiteral("Por favor informe a Data Final de Produção corretamente!"));
        if (edtDataProdFinal->date() < edtDataProdInicial->date())
            return pare(edtDataProdInicial, QStringLiteral("Data Inicial de Produção maior que a Data Final!"));
    }
    if (ckDataAbate->isChecked() && isBlank(edtDataAbate))
        return pare(edtDataAbate, QStringLiteral("Por favor informe a Data de Abate corretamente!"));
    if (ckNumeroCaixa->isChecked() && edtNumeroCaixa->Value() < 0)
        return pare(edtNumeroCaixa, QStringLiteral("Por favor informe o Número da Caixa corretamente!"));
    return true;
}

// A failed check leaves both queries unopened and sets abandoned_, which checkData turns into a
// refusal to print.
void TF_RPistagemDesossa::openData()
{
    abandoned_ = !checkFilters();
    if (abandoned_)
        return;
    const bool producao = ckDataProducao->isChecked();
    const bool abate = ckDataAbate->isChecked();
    // An unchecked box filter binds 0, the SQL's value for all boxes; a checked one is rounded, so
    // 12.0 binds 12.
    const qint64 caixa = ckNumeroCaixa->isChecked() ? qRound64(edtNumeroCaixa->Value()) : 0;
    // The dates are bound even when their filter is off, since the statement names them; a FILTRAR
    // flag of 0 makes the SQL skip them. The final production date covers its whole day, because
    // the SQL adds a day and compares with <.
    Q_Relatorio.bind({
        { QStringLiteral("ID_LINHA_PRODUCAO"), DBLookupComboBoxLinha->lineId() },
        { QStringLiteral("ORDEM_PRODUCAO"), edtProducao->value() },
        { QStringLiteral("FILTRAR_DATA_PRODUCAO"), producao ? 1 : 0 },
        { QStringLiteral("DATA_PRODUCAO_INICIAL"), QVariant(edtDataProdInicial->date()) },
        { QStringLiteral("DATA_PRODUCAO_FINAL"), QVariant(edtDataProdFinal->date()) },
        { QStringLiteral("FILTRAR_DATA_ABATE"), abate ? 1 : 0 },
        { QStringLiteral("DATA_ABATE"), QVariant(edtDataAbate->date()) },
        { QStringLiteral("NUMERO_CAIXA"), caixa },
    });
    // Both queries get the main connection before either opens.
    db::Connection& c = shell::mainConnection();
    Q_Relatorio.setConnection(&c);
    Q_Caixas.setConnection(&c);
    report::MemoryRows& pecas = Q_Relatorio.open();
    // the boxes of every order the pieces came from, read once; each
    // product's list takes its own orders' boxes
    QVariantList ordens;
    // Collects each order table once, in first-seen order: pieces from orders 7, 7, 3, 7 give [7,
    // 3]. With no pieces the list is empty, and ANY over it matches no box.
    QSet<qint64> vistas;
    const int ordem = pecas.fieldIndex(QStringLiteral("ORDEM_PRODUCAO"));
    for (pecas.first(); !pecas.eof(); pecas.next()) {
        const qint64 o = pecas.value(ordem).toLongLong();
        if (!vistas.contains(o)) {
            vistas.insert(o);
            ordens << o;
        }
    }
    // Rewinds the pieces, which the loop left at eof, before the report reads them.
    pecas.first();
    Q_Caixas.param(QStringLiteral("ORDENS")).setValue(ordens);
    // The same box number limits the boxes, so with a box filter the sub-report lists only that
    // box.
    Q_Caixas.bind({ { QStringLiteral("NUMERO_CAIXA"), caixa } });
    Q_Caixas.open();
}

// Runs from the sub-report's reopen hook each time a product footer prints. The group's rows give
// the set of orders, and caixasDoProduto_ is rebuilt from Q_Caixas in its own sort (order table,
// box, stock lot). A product whose pieces came from orders 3 and 7 lists order 3's boxes, then
// order 7's; an order shared by several products shows its boxes under each of them.
void TF_RPistagemDesossa::boxesOf(PrintContext& c)
{
    QSet<qint64> ordens;
    const report::RowRange grupo = c.groupRows(QStringLiteral("ppGroupProduto"));
    for (int i = 0; i < grupo.count(); ++i)
        ordens.insert(grupo.value(i, QStringLiteral("ORDEM_PRODUCAO")).toLongLong());
    caixasDoProduto_.clear();
    report::MemoryRows& todas = Q_Caixas.rows();
    const int ordem = todas.fieldIndex(QStringLiteral("ORDEM_PRODUCAO"));
    for (todas.first(); !todas.eof(); todas.next())
        if (ordens.contains(todas.value(ordem).toLongLong())) {
            QVariantList linha;
            for (const QString& campo : { QStringLiteral("ORDEM_PRODUCAO"), QStringLiteral("NUMERO_CAIXA"),
                     QStringLiteral("CAMARA"), QStringLiteral("ENDERECO"), QStringLiteral("ID_PALLET") })
                linha << todas.value(todas.fieldIndex(campo));
            caixasDoProduto_.append(linha);
        }
    // Rewinds so the sub-report starts at the first box.
    caixasDoProduto_.first();
}

// The product group keys on CODIGO_PRODUTO, and kDesossaFim sorts by it first, so each product's
// pieces are contiguous and form one group.
void TF_RPistagemDesossa::buildReport(Report& r)
{
    r.name = QStringLiteral("ppRelatorio");
    r.documentName = windowTitle();
    r.page.landscape = true;
    r.data = &Q_Relatorio.rows();
    const double W = r.page.bodyWidth();
    LineLookup* linha = DBLookupComboBoxLinha;
    // frame draws the title, the echoes and the page caption, and returns the height they take,
    // which then sizes the page header.
    const double y = frame(r, *this,
        { .title = QStringLiteral("Pistagem da Desossa"),
            .echoes = { lineEcho(linha),
                { .caption = QStringLiteral("Ordem Produção:"), .text = [this] { return orderText(edtProducao); } },
                { .caption = QStringLiteral("Data de Produção:"),
                    .text =
                        [this] {
                            return edtDataProdInicial->date().toString(kMascaraData) + QStringLiteral(" à ")
                                + edtDataProdFinal->date().toString(kMascaraData);
                        },
                    .shown = [this] { return ckDataProducao->isChecked(); } },
                { .caption = QStringLiteral("Data do Abate:"),
                    .text = [this] { return edtDataAbate->date().toString(kMascaraData); },
                    .shown = [this] { return ckDataAbate->isChecked(); } },
                { .caption = QStringLiteral("Número da Caixa:"),
                    .text = [this] { return QString::number(qRound64(edtNumeroCaixa->Value())); },
                    .shown = [this] { return ckNumeroCaixa->isChecked(); } } },
            .maker = QStringLiteral("Vanto - Sistemas Corporativos"),
            .emissionByFlag = false,
            .pageCaption = QStringLiteral("Pagina") });
    r.pageHeader.height = y + 1;

    report::Group& produto = r.addGroup(QStringLiteral("ppGroupProduto"), QStringLiteral("CODIGO_PRODUTO"));
    produto.keepTogether = true;
    report::Band& h = produto.header;
    h.label(QStringLiteral("ppLabelProduto"), QRectF(0, 1, 16, 4.5), QStringLiteral("Produto")).font
        = reportFont(9, true);
    h.dbText(QStringLiteral("ppDBTextCodigoProduto"), QRectF(16, 1, 16, 4.5), QStringLiteral("CODIGO_PRODUTO")).font
        = reportFont(9, true);
    h.label(QStringLiteral("ppLabelTraco"), QRectF(32, 1, 3, 4.5), QStringLiteral("-")).font = reportFont(9, true);
    h.dbText(QStringLiteral("ppDBTextProduto"), QRectF(35, 1, 120, 4.5), QStringLiteral("PRODUTO")).font
        = reportFont(9, true);
    colunas_ = colunasDesossa();
    // Column headings go into the product header at y 6.5, under the product line; the fields go
    // into the detail band.
    colunas_.build(produto, 6.5, r.detail);
    // "Kg" after each piece's weight
    colunas_.addRowUnit(r.detail, QStringLiteral("ppLabelKg"), QStringLiteral("Kg"));
    r.detail.height = 4;

    report::Band& rodape = produto.footer;
    // Totals the summed column (the weight) in the product footer; resetGroup restarts the sum at
    // each product.
    colunas_.addTotals(rodape, 0.5,
        { .prefix = QStringLiteral("ppDBCalcProduto"),
            .caption = QStringLiteral("Total Produto:"),
            .captionWidth = 40,
            .resetGroup = produto.name,
            .captionName = QStringLiteral("ppLabelTotalProduto") });
    colunas_.layout(r);
    // The boxes sub-report sits under the totals, at y 6 in the 17-high footer. Its reopen hook
    // refills caixasDoProduto_ through boxesOf, so each footer shows its own product's orders'
    // boxes.
    Element& sr
        = rodape.subReport(QStringLiteral("ppSubReportCaixas"), QRectF(0, 6, W, 10), caixas(caixasDoProduto_, W));
    sr.reopen = [this](PrintContext& c) { boxesOf(c); };
    rodape.height = 17;
}

} // namespace pistagem::reports::deboning_map
