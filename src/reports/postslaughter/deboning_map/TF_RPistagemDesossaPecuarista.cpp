/*
 * Builds the producer version of "Pistagem da Desossa". Line, order table and producer filters
 * plus one required slaughter date are bound into Q_Relatorio on the kPecuarista statement, which
 * keeps only pieces that have a slaughter record. buildReport nests producer, property and product
 * groups on composite keys the statement computes, and prints weight totals per product and for
 * the whole report. FormShow resets the codes to 0 and the date to today; openData warns on a
 * blank date and records that in abandoned_.
 */
#include "reports/postslaughter/deboning_map/TF_RPistagemDesossaPecuarista.h"

#include "platform/ui/Prompter.h"
#include "platform/ui/TNumEdit.h"
#include "reports/common/FilterPanel.h"
#include "reports/common/Frame.h"
#include "reports/postslaughter/deboning_map/PieceTraceSql.h"
#include "reports/postslaughter/deboning_map/TraceFilters.h"
#include "shell/TGlobal_Library.h"

#include <QDateEdit>
#include <QLabel>

namespace pistagem::reports::deboning_map {

PISTAGEM_FORM_ENTRY(RPistagemDesossaPecuarista)

using report::Element;
using report::PrintContext;
using report::Report;

namespace {

// The order tables of the chosen line, after a row 0 for all.
constexpr char kOrdensDaLinha[] = R"SQL(SELECT 0 AS "Ordem Produção", '< Todas >' AS "Descrição"
UNION ALL
SELECT P.ID_TABELA_PCP, P.DESCRICAO
  FROM VANTO_PCP.TABELA_PCP P
 WHERE P.ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO AND VANTO.PERMISSAO_EMPRESA(P.CODIGO_EMPRESA) = 1
 ORDER BY 1)SQL";
// A typed order code resolves only to a table of the chosen line in a company the user may see;
// otherwise no row comes back.
constexpr char kOrdemDaLinha[] = R"SQL(SELECT P.DESCRICAO
  FROM VANTO_PCP.TABELA_PCP P
 WHERE P.ID_TABELA_PCP = :CODIGO AND P.ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO
   AND VANTO.PERMISSAO_EMPRESA(P.CODIGO_EMPRESA) = 1)SQL";
// Entities registered as cattle producers (type 5), after a row 0 for all.
constexpr char kPecuaristas[] = R"SQL(SELECT 0 AS "Código", '<Todos>' AS "Nome"
UNION ALL
SELECT E.CODIGO_ENTIDADE, E.NOME
  FROM VANTO_VEN.ENTIDADE E
 WHERE E.CODIGO_ENTIDADE IS NOT NULL
   AND EXISTS (SELECT 1 FROM VANTO_VEN.ENTIDADE_TIPO_ENTIDADE T
                WHERE T.ID_ENTIDADE = E.ID_ENTIDADE AND T.CODIGO_TIPO_ENTIDADE = 5)
 ORDER BY 1)SQL";
// Resolves a producer code to a name only when that entity has type 5, the same rule as the picker
// list.
constexpr char kPecuarista[] = R"SQL(SELECT E.NOME
  FROM VANTO_VEN.ENTIDADE E
 WHERE E.CODIGO_ENTIDADE = :CODIGO
   AND EXISTS (SELECT 1 FROM VANTO_VEN.ENTIDADE_TIPO_ENTIDADE T
                WHERE T.ID_ENTIDADE = E.ID_ENTIDADE AND T.CODIGO_TIPO_ENTIDADE = 5))SQL";

// Seven columns; producer, property, municipality and state are left out because the group headers
// print them. The widths add up to 160, and left = 8 in buildReport makes them end at 168.
ColumnTable colunasPecuarista()
{
    const auto col = [](const char* caption, const char* field, double width, Qt::Alignment align) {
        return Column {
            .caption = QString::fromUtf8(caption), .field = QString::fromLatin1(field), .width = width, .align = align
        };
    };
    Column data = col("Data Abate", "DATA_ABATE", 22, Qt::AlignHCenter);
    data.mask = QStringLiteral("dd/mm/yyyy");
    Column ph = col("P.H.", "VALOR_PH", 16, Qt::AlignRight);
    ph.mask = masks::weight;
    Column peso = col("Peso", "PESO", 24, Qt::AlignRight);
    peso.mask = masks::weight;
    peso.sum = true;
    peso.unit = QStringLiteral("Kg");
    // SISBOV reads NUMERO_DIA, which kPecuarista fills with the animal's ear tag number
    // (NUMERO_BRINCO); G.T.A. shows its transit document's number.
    return ColumnTable({ data, col("Seq.Abate", "SEQUENCIA_ABATE", 18, Qt::AlignHCenter),
        col("Carcaça", "CARCACA", 16, Qt::AlignHCenter), col("G.T.A.", "NUMERO_GTA", 28, Qt::AlignHCenter),
        col("SISBOV", "NUMERO_DIA", 36, Qt::AlignHCenter), ph, peso });
}

} // namespace

// Only one query: this report has no boxes sub-report.
TF_RPistagemDesossaPecuarista::TF_RPistagemDesossaPecuarista(QWidget* owner)
    : ReportForm(owner)
    , Q_Relatorio(QStringLiteral("Q_Relatorio"), sql::kPecuarista.text)
{
    setObjectName(QStringLiteral("F_RPistagemDesossaPecuarista"));
    setWindowTitle(QStringLiteral("Pistagem Desossa Pecuarista"));
    emissionDate = EmissionDate::Always;
    registerQuery(Q_Relatorio);

    FilterPanel* f = filters();
    DBLookupComboBoxLinha = f->lineLookup({ .types = ProcessTypes::Any });
    LineLookup* linha = DBLookupComboBoxLinha;
    // The picker and lookup pass the line's id at each call, so they list only the currently
    // chosen line's tables.
    edtProducao = f->codeEdit({ .name = QStringLiteral("edtProducao"),
        .caption = QStringLiteral("Ordem Produção"),
        .buttonName = QStringLiteral("b_OrdemProducao"),
        .labelName = QStringLiteral("lblOrdemProducao"),
        .allText = QStringLiteral("< Todas >"),
        .pickerSql = kOrdensDaLinha,
        .lookupSql = kOrdemDaLinha,
        .notFoundMessage = QStringLiteral("Ordem Produção não encontrada!"),
        .params = [linha] {
            return QVariantMap { { QStringLiteral("ID_LINHA_PRODUCAO"), linha->lineId() } };
        } });
    // The SQL compares this code with E.CODIGO_ENTIDADE, and 0 means every producer; it takes no
    // parameters.
    edtPecuarista = f->codeEdit({ .name = QStringLiteral("edtPecuarista"),
        .caption = QStringLiteral("Pecuarista"),
        .buttonName = QStringLiteral("b_Pecuarista"),
        .labelName = QStringLiteral("lblPecuarista"),
        .allText = QStringLiteral("<Todos>"),
        .pickerSql = kPecuaristas,
        .lookupSql = kPecuarista,
        .notFoundMessage = QStringLiteral("Funcionário não encontrado!") });
    // A single date: the statement takes the slaughter day from :DATA_ABATE up to the next
    // midnight.
    edtDataAbateInicial = blankDateEdit(QStringLiteral("edtDataAbateInicial"), f);
    f->addRow(QStringLiteral("Data Abate"), edtDataAbateInicial);

    zeroWhenBlank(edtProducao);
    zeroWhenBlank(edtPecuarista);
}

// Each show resets both codes to 0 and the date to today, so a first request lists today's
// slaughter for every order table and producer.
void TF_RPistagemDesossaPecuarista::FormShow(QObject* sender)
{
    ReportForm::FormShow(sender);
    for (CodeFilter* c : { edtProducao, edtPecuarista }) {
        c->edit()->setValue(0);
        c->exitEdit();
    }
    edtDataAbateInicial->setDate(QDate::currentDate());
}

// A blank date is the only check; it warns, focuses the date and leaves the query unopened, with
// abandoned_ set.
void TF_RPistagemDesossaPecuarista::openData()
{
    abandoned_ = isBlank(edtDataAbateInicial);
    if (abandoned_) {
        ui::Prompter::warning(this, QStringLiteral("Por favor informe um Data Válida!"));
        edtDataAbateInicial->setFocus();
        return;
    }
    // A 0 in the order or producer code lifts that filter in the SQL.
    Q_Relatorio.bind({
        { QStringLiteral("ID_LINHA_PRODUCAO"), DBLookupComboBoxLinha->lineId() },
        { QStringLiteral("ORDEM_PRODUCAO"), edtProducao->value() },
        { QStringLiteral("PECUARISTA"), edtPecuarista->value() },
        { QStringLiteral("DATA_ABATE"), QVariant(edtDataAbateInicial->date()) },
    });
    Q_Relatorio.setConnection(&shell::mainConnection());
    Q_Relatorio.open();
}

// GRUPO_PECUARISTA is the entity id, or 0; GRUPO_PROPRIEDADE and GRUPO_PRODUTO carry the outer
// keys as prefixes. For example, entity 15 with no property and product 1040 give "15-0" and
// "15-0-1040", so a product group breaks when its producer or property changes, even if the
// product code repeats. The SQL sorts by name, then entity id, so two producers with the same name
// stay apart.
void TF_RPistagemDesossaPecuarista::buildReport(Report& r)
{
    r.name = QStringLiteral("ppRelatorio");
    r.documentName = windowTitle();
    r.data = &Q_Relatorio.rows();
    const double W = r.page.bodyWidth();
    // Unlike the other report, the frame here also prints the page count.
    const double y = frame(r, *this,
        { .title = QStringLiteral("Pistagem da Desossa"),
            .echoes = { lineEcho(DBLookupComboBoxLinha),
                { .caption = QStringLiteral("Ordem Produção:"), .text = [this] { return orderText(edtProducao); } },
                { .caption = QStringLiteral("Pecuarista:"),
                    .text = [this] { return edtPecuarista->headerText(); },
                    .shown = [this] { return edtPecuarista->value() != 0; } },
                { .caption = QStringLiteral("Data Abate:"),
                    .text = [this] { return edtDataAbateInicial->date().toString(QStringLiteral("dd/MM/yyyy")); } } },
            .maker = QStringLiteral("Vanto - Sistemas Corporativos"),
            .emissionByFlag = false,
            .pageCaption = QStringLiteral("Pagina"),
            .pageCount = true });
    r.pageHeader.height = y + 1;

    const auto titulo = [](report::Band& b, const QString& name, const QRectF& rect, const QString& text) {
        b.label(name, rect, text).font = reportFont(9, true);
    };
    const auto campo = [](report::Band& b, const QString& name, const QRectF& rect, const QString& field) {
        b.dbText(name, rect, field).font = reportFont(9, true);
    };
    report::Group& pecuarista = r.addGroup(QStringLiteral("ppGroupPecuarista"), QStringLiteral("GRUPO_PECUARISTA"));
    pecuarista.keepTogether = true;
    // a producer's pieces that run over a page go on under the producer and
    // property they belong to
    pecuarista.reprintHeader = true;
    titulo(pecuarista.header, QStringLiteral("ppLabelPecuarista"), QRectF(0, 1, 22, 4.5), QStringLiteral("Pecuárista"));
    titulo(pecuarista.header, QStringLiteral("ppLabelTracoPecuarista"), QRectF(22, 1, 3, 4.5), QStringLiteral("-"));
    campo(pecuarista.header, QStringLiteral("ppDBTextPecuarista"), QRectF(25, 1, W - 25, 4.5),
        QStringLiteral("PECUARISTA"));
    pecuarista.header.height = 6;
    // Producer and property groups print no footer; totals appear only per product and for the
    // whole report.
    pecuarista.footer.visible = false;

    report::Group& propriedade = r.addGroup(QStringLiteral("ppGroupPropriedade"), QStringLiteral("GRUPO_PROPRIEDADE"));
    propriedade.keepTogether = true;
    // A property that runs over a page gets its header again.
    propriedade.reprintHeader = true;
    report::Band& hp = propriedade.header;
    titulo(hp, QStringLiteral("ppLabelPropriedade"), QRectF(4, 0.5, 24, 4.5), QStringLiteral("Propriedade:"));
    campo(hp, QStringLiteral("ppDBTextPropriedade"), QRectF(28, 0.5, 80, 4.5), QStringLiteral("PROPRIEDADE"));
    campo(hp, QStringLiteral("ppDBTextMunicipio"), QRectF(110, 0.5, 60, 4.5), QStringLiteral("MUNICIPIO"));
    campo(hp, QStringLiteral("ppDBTextUF"), QRectF(172, 0.5, 10, 4.5), QStringLiteral("UF"));
    hp.height = 5.5;
    propriedade.footer.visible = false;

    // Keyed on the composite GRUPO_PRODUTO, not CODIGO_PRODUTO, so a product total never mixes
    // producers or properties.
    report::Group& produto = r.addGroup(QStringLiteral("ppGroupProduto"), QStringLiteral("GRUPO_PRODUTO"));
    produto.keepTogether = true;
    report::Band& h = produto.header;
    titulo(h, QStringLiteral("ppLabelProduto"), QRectF(8, 0.5, 16, 4.5), QStringLiteral("Produto"));
    campo(h, QStringLiteral("ppDBTextCodigoProduto"), QRectF(24, 0.5, 16, 4.5), QStringLiteral("CODIGO_PRODUTO"));
    titulo(h, QStringLiteral("ppLabelTraco"), QRectF(40, 0.5, 3, 4.5), QStringLiteral("-"));
    campo(h, QStringLiteral("ppDBTextProduto"), QRectF(43, 0.5, 120, 4.5), QStringLiteral("PRODUTO"));
    colunas_ = colunasPecuarista();
    // Shifts the columns right by 8, so they sit under the product header, which starts at x 8.
    colunas_.left = 8;
    colunas_.build(produto, 6, r.detail);
    colunas_.addRowUnit(r.detail, QStringLiteral("ppLabelKg"), QStringLiteral("Kg"));
    r.detail.height = 4;
    colunas_.addTotals(produto.footer, 0.5,
        { .prefix = QStringLiteral("ppDBCalcProduto"),
            .caption = QStringLiteral("Total Produto:"),
            .captionWidth = 40,
            .resetGroup = produto.name,
            .captionName = QStringLiteral("ppLabelTotalProduto") });
    // With no resetGroup, the summary total runs over the whole report.
    colunas_.addTotals(r.summary, 1,
        { .prefix = QStringLiteral("ppDBCalcGeral"),
            .caption = QStringLiteral("Total Geral:"),
            .captionWidth = 40,
            .captionName = QStringLiteral("ppLabelTotalGeral") });
    colunas_.layout(r);
}

} // namespace pistagem::reports::deboning_map
