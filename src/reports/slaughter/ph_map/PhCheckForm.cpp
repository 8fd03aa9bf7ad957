/*
 * Builds the pH check map, with one group and page per chamber opening. Each group's header shows
 * the opening's times, head count and lots; its half carcasses follow in three columns. The footer
 * carries the status totals, an optional pH-range legend and the opening's observation. openData
 * reads the openings first, then passes their ids as IDS_ABERTURA to the item, total and legend
 * statements, so each is read once for all openings. Those rows are wrapped in views keyed by
 * opening, and each subreport's reopen hook sets the key from the current opening before printing.
 * The per-opening lot lists are also built in openData, so the hooks depend on it having run.
 */
#include "reports/slaughter/ph_map/PhCheckForm.h"

#include "reports/common/ReportHelpers.h"
#include "reports/slaughter/ph_map/PhCheckSql.h"
#include "shell/TGlobal_Library.h"

#include <QMap>

namespace pistagem::reports {

using report::Element;
using report::PrintContext;

namespace {
// Key column shared by the group, the keyed views and every reopen hook.
const QString kAbertura = QStringLiteral("ID_HISTORICO_ABERTURA_CAMARA");
const QColor kCinza(0xD9, 0xD9, 0xD9);

// Rows of a statement kept by opening, made once and read again.
report::FilteredRows& porAbertura(std::unique_ptr<report::FilteredRows>& f, report::MemoryRows& rows)
{
    if (!f)
        f = std::make_unique<report::FilteredRows>(rows, kAbertura);
    else
        f->reload();
    return *f;
}
} // namespace

PhCheckForm::PhCheckForm(QWidget* owner, PhCheckVersion version)
    : ReportForm(owner)
    , version_(std::move(version))
    , Q_Relatorio(QStringLiteral("Q_Relatorio"), version_.relatorio)
    , Q_RelatorioItem(QStringLiteral("Q_RelatorioItem"), version_.itens)
    , Q_Total(QStringLiteral("Q_Total"), version_.totais)
    , Q_Legenda(QStringLiteral("Q_Legenda"), ph_check::sql::kLegenda)
    , semLotes_(QStringList { QStringLiteral("LOTE") })
{
    setWindowTitle(QStringLiteral("Mapa Registro de pH"));
    // The legend statement is always kLegenda, whatever the version.
    for (ReportQuery* q : { &Q_Relatorio, &Q_RelatorioItem, &Q_Total, &Q_Legenda })
        registerQuery(*q);
    FilterPanel* f = filters();
    DBLookupComboBoxLinha = f->lineLookup({});
    cxDateEditDataAbate = f->dateEdit(QStringLiteral("cxDateEditDataAbate"), QStringLiteral("Data do Abate"));
    rgSituacao = f->situation(QStringLiteral("rgSituacao"), QStringLiteral("Situação"));
}

// The openings, then the items, totals and ranges of all of them, one
// statement each.
void PhCheckForm::openData()
{
    // Every query is pointed at the main connection on each request, before binding.
    db::Connection& c = shell::mainConnection();
    for (ReportQuery* q : { &Q_Relatorio, &Q_RelatorioItem, &Q_Total, &Q_Legenda })
        q->setConnection(&c);
    QVariantMap params { { QStringLiteral("ID_LINHA_PRODUCAO"), DBLookupComboBoxLinha->lineId() },
        { QStringLiteral("DATA_ABATE"), QVariant(cxDateEditDataAbate->date()) },
        { QStringLiteral("SITUACAO"), rgSituacao->itemIndex() }, { QStringLiteral("DIVISOR"), version_.divisor } };
    params.insert(extraParams());
    // Only the three version statements take the filter values; the legend receives just the
    // opening ids further on.
    ReportQuery::bind({ &Q_Relatorio, &Q_RelatorioItem, &Q_Total }, params);
    report::MemoryRows& mestre = Q_Relatorio.open();
    QVariantList aberturas;
    const int ab = mestre.fieldIndex(kAbertura);
    // Gathers the id of every opening, then rewinds the master so the report starts on the first
    // one.
    for (mestre.first(); !mestre.eof(); mestre.next())
        aberturas << mestre.value(ab);
    mestre.first();
    // One list of ids goes to each statement, so items and totals are read in a single query
    // rather than one per opening.
    for (ReportQuery* q : { &Q_RelatorioItem, &Q_Total })
        q->param(QStringLiteral("IDS_ABERTURA")).setValue(aberturas);
    report::MemoryRows& itens = Q_RelatorioItem.open();
    // The raw items stay reachable through itens for the lot scan below; the keyed view is built
    // over the same rows.
    porAbertura(itens_, itens);
    porAbertura(totais_, Q_Total.open());
    // Without a legend, legenda_ is neither made nor refreshed. buildReport adds the legend hook
    // only for versions that have one.
    if (version_.legend) {
        Q_Legenda.param(QStringLiteral("IDS_ABERTURA")).setValue(aberturas);
        porAbertura(legenda_, Q_Legenda.open());
    }
    // each opening's lots, from its items
    QHash<qint64, QMap<qint64, bool>> lotes;
    const int ia = itens.fieldIndex(kAbertura), lote = itens.fieldIndex(QStringLiteral("LOTE"));
    for (itens.first(); !itens.eof(); itens.next())
        lotes[itens.value(ia).toLongLong()].insert(itens.value(lote).toLongLong(), true);
    itens.first();
    // Cleared so that openings from an earlier request leave no lot lists behind.
    lotes_.clear();
    for (auto it = lotes.constBegin(); it != lotes.constEnd(); ++it) {
        report::MemoryRows rows(QStringList { QStringLiteral("LOTE") });
        for (qint64 l : it.value().keys())
            rows.append({ l });
        lotes_.insert(it.key(), rows);
    }
}

void PhCheckForm::buildReport(report::Report& r)
{
    const PhCheckVersion& v = version_;
    r.name = QStringLiteral("ppRelatorio");
    r.documentName = windowTitle();
    r.data = &Q_Relatorio.rows();
    const double W = r.page.bodyWidth();
    // Sector versions replace the line and date echoes with a fixed sector caption and the current
    // opening's date, which is empty when there are no rows. The other versions add the situation.
    QList<FilterEcho> ecos { lineEcho(DBLookupComboBoxLinha), dateEcho(cxDateEditDataAbate) };
    if (v.sector)
        ecos = { { .caption = QStringLiteral("Setor: Quarteio") },
            { .caption = QStringLiteral("Data:"), .text = [this] {
                 report::MemoryRows& m = Q_Relatorio.rows();
                 return m.eof() ? QString()
                                : m.value(QStringLiteral("DATA_ABERTURA_CAMARA"))
                                      .toDateTime()
                                      .toString(QStringLiteral("dd/MM/yyyy"));
             } } };
    else
        ecos << FilterEcho { .caption = QStringLiteral("Situação:"),
            .text = [this] { return rgSituacao->headerText(); } };
    const double topo = frame(r, *this,
        { .title = v.title,
            .code = v.code,
            .sifLine = [this] { return DBLookupComboBoxLinha->lineId(); },
            .echoes = ecos,
            .maker = v.maker,
            .emissionByFlag = emissionDate != EmissionDate::Always });
    // extendHeader returns the height the form's own additions need below the frame.
    r.pageHeader.height = topo + extendHeader(r.pageHeader, topo, W);
    // A signature block goes in the page footer only when the version lists signatures.
    if (!v.footerSignatures.isEmpty())
        signatureBlock(r.pageFooter, v.footerSignatures, 14, W);

    // ---------------------------------------------------- each opening
    report::Group& g = r.addGroup(QStringLiteral("ppGroupCamara"), kAbertura);
    g.newPage = true;
    // an opening whose halves run over a page names its chamber again there
    g.reprintHeader = true;
    report::Band& h = g.header;
    const auto rotulo = [&h](const QString& name, const QRectF& rect, const QString& text) {
        h.label(name, rect, text).font = reportFont(8, true);
    };
    const auto campo = [&h](const QString& name, const QRectF& rect, const QString& field, const QString& mask) {
        h.dbText(name, rect, field, mask).font = reportFont(8);
    };
    h.shape(QStringLiteral("ppShapeCamara"), QRectF(0, 0, W, 6), 0, kCinza);
    rotulo(QStringLiteral("ppLabelCamara"), QRectF(2, 0.8, 16, 4.5), QStringLiteral("Câmara:"));
    campo(QStringLiteral("ppDBTextCamara"), QRectF(18, 0.8, 110, 4.5), QStringLiteral("DESCRICAO_CAMARA"), {});
    campo(QStringLiteral("ppDBTextMaturacao"), QRectF(W - 40, 0.8, 38, 4.5), QStringLiteral("DESC_MATURACA"), {});
    const QString dataHora = QStringLiteral("dd/mm/yyyy hh:nn:ss");
    rotulo(QStringLiteral("ppLabelFechamento"), QRectF(0, 7.5, 20, 4), QStringLiteral("Fechamento:"));
    campo(QStringLiteral("ppDBTextFechamento"), QRectF(20, 7.5, 32, 4), QStringLiteral("DATA_FECHAMENTO_CAMARA"),
        dataHora);
    rotulo(QStringLiteral("ppLabelAbertura"), QRectF(56, 7.5, 16, 4), QStringLiteral("Abertura:"));
    campo(QStringLiteral("ppDBTextAbertura"), QRectF(72, 7.5, 32, 4), QStringLiteral("DATA_ABERTURA_CAMARA"), dataHora);
    rotulo(QStringLiteral("ppLabelTotalHoras"), QRectF(108, 7.5, 22, 4), QStringLiteral("Total Horas:"));
    campo(QStringLiteral("ppDBTextTotalHoras"), QRectF(130, 7.5, 20, 4), QStringLiteral("TOTAL_HORAS"), {});
    // Collection dates push the lines below them down by 4.5. With them, the heads line sits at
    // 16.5, the lots at 21 and the header is 26.5 high; without them, 12, 16.5 and 22.
    double y = 12;
    if (v.collectionDates) {
        rotulo(QStringLiteral("ppLabelInicioColeta"), QRectF(0, y, 32, 4), QStringLiteral("Data Início Coleta:"));
        campo(QStringLiteral("ppDBTextInicioColeta"), QRectF(32, y, 32, 4), QStringLiteral("DATA_INICIO_COLETA"),
            dataHora);
        rotulo(QStringLiteral("ppLabelFimColeta"), QRectF(68, y, 30, 4), QStringLiteral("Data Final Coleta:"));
        campo(QStringLiteral("ppDBTextFimColeta"), QRectF(98, y, 32, 4), QStringLiteral("DATA_FIM_COLETA"), dataHora);
        y += 4.5;
    }
    rotulo(QStringLiteral("ppLabelCabecas"), QRectF(0, y, 60, 4), v.headsCaption);
    Element& cabecas = h.label(QStringLiteral("ppLabelTotalCabecas"), QRectF(60, y, 20, 4), QString());
    cabecas.font = reportFont(8);
    // Heads are TOTAL_MEIAS_CAMARA divided by headsDivisor, with one decimal only when fractional.
    // With a divisor of 2, 45 halves print as "22,5" and 44 as "22".
    cabecas.onPrint = [this, &h](PrintContext& c) {
        const double n = c.value(QStringLiteral("TOTAL_MEIAS_CAMARA")).toDouble() / version_.headsDivisor;
        h.find(QStringLiteral("ppLabelTotalCabecas"))->text
            = QLocale(QLocale::Portuguese, QLocale::Brazil).toString(n, 'f', std::fmod(n, 1.0) == 0 ? 0 : 1);
    };
    y += 4.5;
    rotulo(QStringLiteral("ppLabelLotes"), QRectF(0, y, 38, 4), QStringLiteral("Identificação dos Lotes:"));
    // The lots print across lotColumns columns, 15 wide each, matching the subreport's width. The
    // hook chooses the opening's list, or the empty rows when it has none.
    auto lotes = std::make_shared<report::Report>();
    lotes->name = QStringLiteral("ppLotes");
    lotes->detail.height = 4;
    lotes->detail.columns = v.lotColumns;
    lotes->detail.columnWidth = 15;
    Element& lote = lotes->detail.dbText(QStringLiteral("ppDBTextLote"), QRectF(0, 0, 10, 4), QStringLiteral("LOTE"));
    lote.font = reportFont(8);
    lote.align = Qt::AlignRight;
    h.subReport(QStringLiteral("ppSubReportLotes"), QRectF(38, y, 15.0 * v.lotColumns, 4), lotes).reopen
        = [this, lotes](PrintContext& c) {
              auto it = lotes_.find(c.value(kAbertura).toLongLong());
              lotes->data = it == lotes_.end() ? &semLotes_ : &*it;
          };
    h.height = y + 5.5;

    // the half carcasses in three column sets across the page
    auto itens = std::make_shared<report::Report>();
    itens->name = QStringLiteral("ppSubReportItens");
    itens->page = r.page;
    const double coluna = W / 3;
    ColumnTable colunas(v.columns);
    colunas.width = coluna - 2;
    itens->detail.columns = 3;
    itens->detail.columnWidth = coluna;
    itens->columnHeader.shape(QStringLiteral("ppShapeItens"), QRectF(0, 0, coluna - 2, 5), 0, kCinza);
    colunas.build(itens->columnHeader, 0.5, itens->detail);
    colunas.layout(*itens);
    itens->columnHeader.height = 5.5;
    itens->detail.height = 4;
    const QString alerta = v.alertField;
    // A row's status cell is flagged when the version's alert field holds "NE".
    alertCell(itens->detail, QStringLiteral("detSTATUS"), QStringLiteral("ppRegionStatus"),
        [alerta](PrintContext& c) { return c.value(alerta).toString() == QStringLiteral("NE"); });
    r.detail.height = 5;
    // The detail prints once per master row, and the hook narrows the items to that row's opening
    // before the subreport reads them.
    r.detail.subReport(QStringLiteral("ppSubReportDetalhe"), QRectF(0, 0, W, 5), itens).reopen
        = [this, itens](PrintContext& c) {
              itens_->setKey(c.value(kAbertura));
              itens->data = itens_.get();
          };

    // totals, observation, ranges and the form's own additions
    report::Band& rod = g.footer;
    // Kept together so the totals, the legend and the observation do not split across pages.
    rod.keepTogether = true;
    auto totais = legendTable({ .name = QStringLiteral("TotalCamara"),
        .title = QStringLiteral("Total de Carcaças"),
        .columns
        = { { .caption = QStringLiteral("Status"), .field = QStringLiteral("STATUS"), .width = 70, .stretch = true },
            { .caption = QStringLiteral("Quantidade"),
                .field = QStringLiteral("QUANTIDADE"),
                .width = 22,
                .mask = masks::heads,
                .align = Qt::AlignRight,
                .sum = true } } });
    // The totals sum the quantities of the current opening only, because the hook sets the key
    // first.
    rod.subReport(QStringLiteral("ppSubReportTotal"), QRectF(0, 2, 92, 5), totais).reopen
        = [this, totais](PrintContext& c) {
              totais_->setKey(c.value(kAbertura));
              totais->data = totais_.get();
          };
    if (v.legend) {
        auto legenda = legendTable({ .name = QStringLiteral("Legenda"),
            .title = QStringLiteral("Legenda"),
            .columns = { { .caption = QStringLiteral("Descrição"), .field = QStringLiteral("DESCRICAO"), .width = 60 },
                { .caption = QStringLiteral("pH Aceito"), .field = QStringLiteral("PH"), .width = 34 } },
            .totalCaption = QString() });
        // The legend sits against the right margin, 94 wide. Its view must be rewound after the
        // key is set, because the range heading is read from its first row. With no rows, the
        // heading stays "pH Aceito".
        rod.subReport(QStringLiteral("ppSubReportLegenda"), QRectF(W - 94, 2, 94, 5), legenda).reopen
            = [this, legenda](PrintContext& c) {
                  legenda_->setKey(c.value(kAbertura));
                  legenda_->first();
                  // the range column's heading follows the opening's maturation
                  legenda->element(QStringLiteral("hdrPH")).text = legenda_->eof()
                      ? QStringLiteral("pH Aceito")
                      : legenda_->value(QStringLiteral("DESCRICAO_PH")).toString();
                  legenda->data = legenda_.get();
              };
    }
    // The observation sits under the totals and wraps and stretches to its text. The footer's base
    // height is 14, plus whatever extendFooter adds.
    Element& obs = rod.dbText(
        QStringLiteral("ppDBMemoObservacao"), QRectF(0, 9, 92, 4), QStringLiteral("OBSERVACAO_CHECAGEM_PH"));
    obs.kind = report::ElementKind::Memo;
    obs.font = reportFont(8);
    obs.wordWrap = true;
    obs.stretch = true;
    rod.height = 14 + extendFooter(rod, 14, W);
}

} // namespace pistagem::reports
