/*
 * Implements every R06 version as one form driven by TracedStockVersion, which fixes the grouping
 * mode, how kinds are judged, the chamber of a half and whether the version-2 filters are used.
 * The constructor builds the filters. Version 2 gets only a destination combo; the other versions
 * get a habilitation code edit and two check boxes. FormShow sets defaults and fills the combo.
 * openData binds the one-row-per-habilitation query and reads the stock lists with the same line,
 * day and habilitation. buildReport lays out one page group per habilitation: the day's counts go
 * in the detail band and the stock lists in the group footer. openData fills the printed split
 * box, so that element must already exist in the built report.
 */
#include "reports/postslaughter/traced_stock/TracedStockForm.h"

#include "platform/db/Query.h"
#include "platform/report/TextMetrics.h"
#include "reports/common/ChamberPickers.h"
#include "reports/common/ColumnTable.h"
#include "reports/common/Frame.h"
#include "reports/postslaughter/traced_stock/TracedStockSql.h"
#include "shell/TGlobal_Library.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <cmath>

namespace pistagem::reports::traced_stock {

using report::PrintContext;

// The stock lists take their mode from the version. Version 2 forces modoTipo 0, so halves are not
// split by kind: they come out as kind 3 with an empty caption.
TracedStockForm::TracedStockForm(QWidget* owner, const TracedStockVersion& version)
    : ReportForm(owner)
    , version_(version)
    , Q_Relatorio(QStringLiteral("Q_Relatorio"), sql::kRelatorioR06)
    , listas_(*this,
          { .modoGrupo = version.modoGrupo,
              .porMeia = version.porMeia,
              .modoTipo = version.version2 ? 0 : version.modoTipo,
              .version2 = version.version2,
              .blankWhenZero = true,
              .porDestino = true,
              .totalCaption = QStringLiteral("Total Geral") })
{
    setWindowTitle(version.caption);
    registerQuery(Q_Relatorio);
    // In version 2 the emission date is always printed; the other versions leave it to the frame's
    // flag (emissionByFlag).
    if (version.version2)
        emissionDate = EmissionDate::Always;

    FilterPanel* f = filters();
    DBLookupComboBoxLinha = f->lineLookup({});
    cxDateEditDataAbate = f->dateEdit(QStringLiteral("cxDateEditDataAbate"), QStringLiteral("Data do Abate"));
    // Version 2 returns here, so edtHabilitacao and both check boxes stay null. Every later use of
    // them checks for null or branches on CB_MercadoDestino.
    if (version.version2) {
        CB_MercadoDestino = new QComboBox(f);
        CB_MercadoDestino->setObjectName(QStringLiteral("CB_MercadoDestino"));
        f->addRow(QStringLiteral("Procedência"), CB_MercadoDestino);
        return;
    }
    edtHabilitacao = f->codeEdit(habilitationCode());
    cbQuebraClassificadasDesclassificadas = f->checkBox(QStringLiteral("cbQuebraClassificadasDesclassificadas"),
        QStringLiteral("Imprimir quebra por Classificadas e Desclassificadas"));
    cbCamarasSequestro = f->checkBox(
        QStringLiteral("cbCamarasSequestro"), QStringLiteral("Imprimir Carcaças contidas em Câmaras de Sequestro"));
}

void TracedStockForm::FormShow(QObject* sender)
{
    ReportForm::FormShow(sender);
    // Checked on every show, so sequestered halves are included by default.
    if (cbCamarasSequestro)
        cbCamarasSequestro->setChecked(true);
    if (CB_MercadoDestino) {
        // every destination as "sigla - description", after "< Todos >" (0)
        db::Query q(&shell::mainConnection());
        // The extra row with id 0 stands for every destination, because FILTRO_GRUPO 0 applies no
        // filter. The remaining rows carry their destination id as item data.
        q.setSql(QStringLiteral("SELECT ID_DESTINO_ABATE, MERCADO FROM (\n"
                                "  SELECT 0 AS ID_DESTINO_ABATE, '< Todos >' AS MERCADO\n"
                                "  UNION ALL\n"
                                "  SELECT D.ID_DESTINO_ABATE, concat(D.SIGLA, ' - ', D.DESCRICAO)\n"
                                "    FROM VANTO_PEC.DESTINO_ABATE D) M\n"
                                " ORDER BY MERCADO"));
        q.open();
        CB_MercadoDestino->clear();
        for (q.first(); !q.eof(); q.next())
            CB_MercadoDestino->addItem(q.field(1).asString(), q.field(0).asInteger());
        CB_MercadoDestino->setCurrentIndex(0);
    }
}

// Returns the destination id from the combo or the code edit's value. Either way, 0 means every
// habilitation.
qint64 TracedStockForm::habilitacao() const
{
    if (CB_MercadoDestino)
        return CB_MercadoDestino->currentData().toLongLong();
    return edtHabilitacao->value();
}

QString TracedStockForm::procedencia() const
{
    return CB_MercadoDestino ? CB_MercadoDestino->currentText() : edtHabilitacao->label()->text();
}

void TracedStockForm::openData()
{
    const int linha = DBLookupComboBoxLinha->lineId();
    const QDate dia = cxDateEditDataAbate->date();
    Q_Relatorio.bind({ { QStringLiteral("ID_LINHA_PRODUCAO"), linha }, { QStringLiteral("DATA_ABATE"), QVariant(dia) },
        { QStringLiteral("MODO_GRUPO"), version_.modoGrupo }, { QStringLiteral("FILTRO_GRUPO"), habilitacao() } });
    Q_Relatorio.open();
    // With no check box, as in version 2, there is no split and sequestered halves are kept.
    const bool quebra = cbQuebraClassificadasDesclassificadas && cbQuebraClassificadasDesclassificadas->isChecked();
    const bool sequestro = !cbCamarasSequestro || cbCamarasSequestro->isChecked();
    listas_.read(linha, dia, habilitacao(), 0, quebra, sequestro);
    // The element exists only outside version 2, because buildReport creates it only then. The
    // lookup returns null otherwise, and the box is left alone.
    if (report::Element* caixa = report().find(QStringLiteral("ppCheckBoxQuebra")))
        caixa->checked = listas_.split();
}

void TracedStockForm::buildReport(report::Report& r)
{
    r.name = QStringLiteral("ppRelatorio");
    r.documentName = windowTitle();
    r.data = &Q_Relatorio.rows();
    const double W = r.page.bodyWidth();
    const FilterEcho linha { .caption = QStringLiteral("Linha Produção:"),
        .text = [this] { return DBLookupComboBoxLinha->headerText(); } };
    const FilterEcho origem { .caption = QStringLiteral("Procedência:"), .text = [this] { return procedencia(); } };
    const FilterEcho data { .caption = QStringLiteral("Data Abate:"),
        .text = [this] { return cxDateEditDataAbate->edit()->text(); } };
    const bool v2 = version_.version2;
    // frame returns the height reached by the page header. The split box is placed at that height,
    // and the header grows to fit it.
    const double y = frame(r, *this,
        { .title = QStringLiteral("Pistagem Sintético"),
            .code = version_.code,
            .sifLine = [this] { return DBLookupComboBoxLinha->lineId(); },
            .echoes = v2 ? QList<FilterEcho> { linha, data, origem } : QList<FilterEcho> { linha, origem, data },
            .maker = version_.maker,
            .emissionByFlag = !v2,
            .pageCount = true });
    if (!v2) {
        // the split choice, printed as it was made
        r.pageHeader.checkBox(QStringLiteral("ppCheckBoxQuebra"), QRectF(W - 90, y, 3.5, 3.5));
        r.pageHeader
            .label(QStringLiteral("ppLabelQuebra"), QRectF(W - 85, y, 85, 4),
                QStringLiteral("Imprimir quebra por Classificadas e Desclassificadas"))
            .font
            = reportFont(7);
        r.pageHeader.height = qMax(r.pageHeader.height, y + 5);
    }

    // -------------------------------------------------------- habilitation
    report::Group& g = r.addGroup(QStringLiteral("ppGroupProcedencia"), QStringLiteral("ID_DESTINO_ABATE"));
    g.newPage = true;
    const QFont negrito = reportFont(8, true);
    const QFont normal = reportFont(8);
    g.header.label(QStringLiteral("ppLabelProcedencia"), QRectF(0, 1, 24, 4.5), QStringLiteral("Procedência:")).font
        = negrito;
    g.header.dbText(QStringLiteral("ppDBTextProcedencia"), QRectF(24, 1, W - 24, 4.5), QStringLiteral("DESTINO")).font
        = negrito;
    g.header.height = 6;

    // the day's counts, one line each under "Abate"
    report::Band& d = r.detail;
    d.label(QStringLiteral("ppLabelAbate"), QRectF(0, 0.5, 40, 4), QStringLiteral("Abate")).font = negrito;
    d.label(QStringLiteral("ppLabelQuantidade"), QRectF(110, 0.5, 30, 4), QStringLiteral("Quantidade Cabeças")).font
        = negrito;
    report::Element& pesoTitulo
        = d.label(QStringLiteral("ppLabelPeso"), QRectF(145, 0.5, 30, 4), QStringLiteral("Peso"));
    pesoTitulo.font = negrito;
    pesoTitulo.align = Qt::AlignRight;
    struct Linha {
        QString rotulo, descricao, quantidade, peso;
    };
    // Each entry holds a label, an optional description field printed after it, and the count and
    // weight fields. In version 2 the trailing space lets DESCRICAO read as the end of the label,
    // for example "Total Habilitados para " followed by the destination.
    const QList<Linha> linhas {
        { QStringLiteral("Total Animais Abatidos"), QString(), QStringLiteral("TOTAL_ABATIDO"),
            QStringLiteral("PESO_TOTAL") },
        { v2 ? QStringLiteral("Total Abatido ") : QStringLiteral("Total Abatido Procedência "),
            QStringLiteral("DESCRICAO"), QStringLiteral("TOTAL_DESTINO"), QStringLiteral("PESO_DESTINO") },
        { QStringLiteral("Total Desclassificados no Abate"), QString(), QStringLiteral("DESCLASSIFICADOS_ABATE"),
            QStringLiteral("PESO_DESCLASSIFICADOS_ABATE") },
        { QStringLiteral("Total Desclassificados pelo Ph"), QString(), QStringLiteral("DESCLASSIFICADOS_PH"),
            QStringLiteral("PESO_DESCLASSIFICADOS_PH") },
        { v2 ? QStringLiteral("Total Habilitados para ") : QStringLiteral("Total Habilitados para EXPORTAÇÃO"),
            v2 ? QStringLiteral("DESCRICAO") : QString(), QStringLiteral("TOTAL_HABILITADOS_DESTINO"),
            QStringLiteral("PESO_HABILITADOS_DESTINO") },
    };
    double yl = 5.5;
    for (const Linha& l : linhas) {
        const QString nome = l.quantidade;
        report::Element& rot = d.label(QStringLiteral("ppLabel") + nome, QRectF(0, yl, 70, 4), l.rotulo);
        rot.font = normal;
        if (!l.descricao.isEmpty()) {
            // the description goes on the label's own line, after its last word
            const double x = v2 ? qMax(20.0, std::ceil(report::textWidthMm(normal, l.rotulo.trimmed())) + 1.5) : 38;
            d.dbText(QStringLiteral("ppDBTextDescricao") + nome, QRectF(x, yl, 70, 4), l.descricao).font = normal;
        }
        // Version 2 prints the count without the count mask.
        report::Element& q = d.dbText(
            QStringLiteral("ppDBText") + nome, QRectF(110, yl, 30, 4), l.quantidade, v2 ? QString() : masks::count);
        q.font = normal;
        q.align = Qt::AlignRight;
        report::Element& p
            = d.dbText(QStringLiteral("ppDBText") + l.peso, QRectF(145, yl, 30, 4), l.peso, masks::weight);
        p.font = normal;
        p.align = Qt::AlignRight;
        yl += 4.5;
    }
    d.height = yl + 1;

    // the stock lists of the habilitation
    g.footer.height = listas_.build(g.footer, 2, QStringLiteral("ID_DESTINO_ABATE"), W);
}

} // namespace pistagem::reports::traced_stock
