/*
 * Builds R16 from one query, bound in `openData` to the line, the slaughter day, the habilitation
 * code and the "Incluir PA" flag. `buildReport` lays out the frame first and places everything
 * else under the height it returns: a page header with four measure titles over a ColumnTable of
 * chamber, product, description and eight summed columns, a group per ID_DESTINO_ABATE with its
 * totals, and the report's totals in the summary. The same table object builds the headings, the
 * detail cells and both totals rows before its final layout.
 */
#include "reports/postslaughter/traced_stock/TF_RConferenciaEstoqueRastreado.h"

#include "reports/common/ChamberPickers.h"
#include "reports/common/ColumnTable.h"
#include "reports/common/Frame.h"
#include "reports/postslaughter/traced_stock/TracedStockSql.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>

namespace pistagem::reports {

PISTAGEM_FORM_ENTRY(RConferenciaEstoqueRastreado)

TF_RConferenciaEstoqueRastreado::TF_RConferenciaEstoqueRastreado(QWidget* owner)
    : ReportForm(owner)
    , Q_Relatorio(QStringLiteral("Q_Relatorio"), traced_stock::sql::kConferenciaR16)
{
    setObjectName(QStringLiteral("F_RConferenciaEstoqueRastreado"));
    setWindowTitle(QStringLiteral("Conferência Estoque Rastreado"));
    registerQuery(Q_Relatorio);
    FilterPanel* f = filters();
    // The line lookup gets no options; its id feeds both the query and the frame's SIF line.
    DBLookupComboBoxLinha = f->lineLookup({});
    cxDateEditDataAbate = f->dateEdit(QStringLiteral("cxDateEditDataAbate"), QStringLiteral("Data do Abate"));
    CodeOptions habilitacao = habilitationCode();
    habilitacao.caption = QStringLiteral("Habiitação");
    edtHabilitacao = f->codeEdit(habilitacao);
    CheckBox1 = f->checkBox(QStringLiteral("CheckBox1"), QStringLiteral("Incluir PA"));
}

void TF_RConferenciaEstoqueRastreado::openData()
{
    Q_Relatorio.bind({ { QStringLiteral("DATA_ABATE"), QVariant(cxDateEditDataAbate->date()) },
        { QStringLiteral("ID_DESTINO_ABATE"), edtHabilitacao->value() },
        { QStringLiteral("ID_LINHA_PRODUCAO"), DBLookupComboBoxLinha->lineId() },
        { QStringLiteral("INCLUI_PA"), CheckBox1->isChecked() ? 1 : 0 } });
    Q_Relatorio.open();
}

void TF_RConferenciaEstoqueRastreado::buildReport(report::Report& r)
{
    r.name = QStringLiteral("ppRelatorio");
    r.documentName = windowTitle();
    r.data = &Q_Relatorio.rows();
    const double W = r.page.bodyWidth();
    // The value the frame returns is taken as the first free y of the page header: the measure
    // titles go 1 mm below it and the column headings 5 mm below it.
    const double y = frame(r, *this,
        { .title = QStringLiteral("Relatório de Conferência de Estoque Rastreado"),
            .code = QStringLiteral("R16"),
            .sifLine = [this] { return DBLookupComboBoxLinha->lineId(); },
            .echoes = { { .caption = QStringLiteral("Linha Produção:"),
                            .text = [this] { return DBLookupComboBoxLinha->headerText(); } },
                { .caption = QStringLiteral("Procedência:"),
                    .text = [this] { return edtHabilitacao->label()->text(); } },
                { .caption = QStringLiteral("Data Abate:"),
                    .text = [this] { return cxDateEditDataAbate->edit()->text(); } } },
            .maker = QStringLiteral("Vanto - Sistemas Corporativo"),
            .pageCount = true });

    // -------------------------------------------------------------- columns
    // four measures, each in pieces and kg, at the right; the product's
    // description takes what the chamber and the code leave
    constexpr double kPecas = 12;
    constexpr double kPeso = 19;
    QList<Column> colunas {
        { .caption = QStringLiteral("Câmara"),
            .field = QStringLiteral("NUMERO_CAMARA"),
            .width = 13,
            .align = Qt::AlignHCenter },
        { .caption = QStringLiteral("Produto"), .field = QStringLiteral("CODIGO_PRODUTO"), .width = 14 },
        { .field = QStringLiteral("DESCRICAO") },
    };
    struct Medida {
        QString titulo, pecas, peso;
        bool blankWhenZero;
    };
    // Production prints its zeros; stock, deboned and sold leave a zero blank.
    const QList<Medida> medidas {
        { QStringLiteral("Produção"), QStringLiteral("QUANTIDADE"), QStringLiteral("PESO"), false },
        { QStringLiteral("Estoque"), QStringLiteral("ESTOQUE_QUANTIDADE"), QStringLiteral("ESTOQUE_PESO"), true },
        { QStringLiteral("Desossado"), QStringLiteral("DESOSSADO"), QStringLiteral("DESOSSADO_PESO"), true },
        { QStringLiteral("Vendido"), QStringLiteral("EXPEDIDO"), QStringLiteral("EXPEDIDO_PESO"), true },
    };
    // The four measures take 4 × (12 + 19) = 124 mm at the right edge, so with a 190 mm body they
    // would start at 66, each following measure 31 mm further right.
    const double inicioMedidas = W - medidas.size() * (kPecas + kPeso);
    for (int i = 0; i < medidas.size(); ++i) {
        const Medida& m = medidas[i];
        colunas << Column { .caption = QStringLiteral("Peças"),
            .field = m.pecas,
            .width = kPecas,
            .mask = masks::count,
            .align = Qt::AlignRight,
            .blankWhenZero = m.blankWhenZero,
            .sum = true };
        colunas << Column { .caption = QStringLiteral("Peso"),
            .field = m.peso,
            .width = kPeso,
            .mask = masks::weight,
            .align = Qt::AlignRight,
            .blankWhenZero = m.blankWhenZero,
            .sum = true };
        // Each title spans its pair of columns, 31 mm wide; the first four letters of the titles
        // ("Prod", "Esto", "Deso", "Vend") differ, keeping the element names unique.
        report::Element& t = r.pageHeader.label(QStringLiteral("ppLabel") + m.titulo.left(4),
            QRectF(inicioMedidas + i * (kPecas + kPeso), y + 1, kPecas + kPeso, 4), m.titulo);
        t.font = reportFont(7, true);
        t.align = Qt::AlignHCenter;
    }
    ColumnTable tabela(colunas);
    tabela.build(r.pageHeader, y + 5, r.detail);
    r.pageHeader.line(QStringLiteral("ppLineColunas"), QRectF(0, y + 9.5, W, 0), 0.2);
    // The header reaches at least 10 mm below y, just past the rule at 9.5, while a header already
    // taller than that keeps its own height.
    r.pageHeader.height = qMax(r.pageHeader.height, y + 10);
    r.detail.height = 4;

    // --------------------------------------------------------- habilitation
    report::Group& g = r.addGroup(QStringLiteral("ppGroupProcedencia"), QStringLiteral("ID_DESTINO_ABATE"));
    g.newPage = true;
    // a habilitation that runs over a page names itself on the next one too
    g.reprintHeader = true;
    const QFont negrito = reportFont(8, true);
    g.header.label(QStringLiteral("ppLabelProcedencia"), QRectF(0, 1, 24, 4.5), QStringLiteral("Procedência:")).font
        = negrito;
    g.header.dbText(QStringLiteral("ppDBTextProcedencia"), QRectF(24, 1, W - 24, 4.5), QStringLiteral("PROCEDENCIA"))
        .font
        = negrito;
    g.header.height = 6;
    // The rule covers only the measure columns, above the habilitation's totals at y 1, which are
    // tied to the group through its name.
    g.footer.line(QStringLiteral("ppLineProcedencia"), QRectF(inicioMedidas, 0.5, W - inicioMedidas, 0), 0.2);
    tabela.addTotals(g.footer, 1, QStringLiteral("totProcedencia"), g.name);

    // -------------------------------------------------------------- summary
    r.summary.line(QStringLiteral("ppLineTotal"), QRectF(0, 0.5, W, 0), 0.2);
    // Unlike the habilitation footer, this totals row gets a caption, "Total", 30 mm wide, and no
    // group name.
    tabela.addTotals(r.summary, 1,
        TotalsRow { .prefix = QStringLiteral("totGeral"), .caption = QStringLiteral("Total"), .captionWidth = 30 });
    // Runs last, after every band that holds the table's headings, cells and totals has been
    // built.
    tabela.layout(r);
}

} // namespace pistagem::reports
