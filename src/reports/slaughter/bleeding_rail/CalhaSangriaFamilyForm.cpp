#include "reports/slaughter/bleeding_rail/CalhaSangriaFamilyForm.h"

#include "framework/search/TF_PesquisaGlobal7.h"
#include "platform/base/Error.h"
#include "platform/report/FilteredRows.h"
#include "platform/ui/OnClick.h"
#include "reports/common/ReportHelpers.h"
#include "reports/slaughter/bleeding_rail/CalhaSangriaFamilySql.h"
#include "shell/TGlobal_Library.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QToolButton>

namespace pistagem::reports::bleeding_rail {

using report::Element;
using report::PrintContext;
using report::Report;

namespace {

// The lot group and the legend's filter both use this field, so the legend's key matches the group
// that the footer closes.
const QString kLoteFamilia = QStringLiteral("ID_LOTE_ABATE");

// The single search of "Procedência": a destination of type 'P' not yet in
// key 3, by code.
constexpr char kPesquisaProcedencia[]
    = "SELECT D.SIGLA \"Destino\", D.DESCRICAO \"Descrição\"\n"
      "  FROM VANTO_PEC.DESTINO_ABATE D\n"
      " WHERE D.TIPO_DESTINO = 'P'\n"
      "   AND NOT EXISTS (SELECT 1 FROM VANTO.CLAUSULA_IN C WHERE C.CHAVE = 3 AND C.CARACTER = D.SIGLA)\n"
      " ORDER BY D.SIGLA";

} // namespace

// Codes go into the character column of key 3. The picker offers destinations of type 'P' not
// already in key 3, ordered by priority, with no priority sorting as 999.
MemoFilter* habilitationMemo(FilterPanel& f)
{
    MemoFilter* m = f.memo({ .name = QStringLiteral("edtDestinos"),
        .caption = QStringLiteral("Habilitação"),
        .buttonName = QStringLiteral("b_pesquisaDestino"),
        .labelName = QStringLiteral("lblDestinos"),
        .allText = QStringLiteral("< Todas >"),
        .key = 3,
        .column = KeyColumn::Caracter,
        .pickerSql
        = "SELECT 0 SEL, D.SIGLA \"Destino\", D.DESCRICAO \"Descrição\", D.ATIVO \"ATIVO\"\n"
          "  FROM VANTO_PEC.DESTINO_ABATE D\n"
          " WHERE D.TIPO_DESTINO = 'P'\n"
          "   AND NOT EXISTS (SELECT 1 FROM VANTO.CLAUSULA_IN C WHERE C.CHAVE = 3 AND C.CARACTER = D.SIGLA)\n"
          " ORDER BY NVL(D.PRIORIDADE, 999)" });
    m->label()->setText(QStringLiteral("<Todos>"));
    // each chosen code goes into the key at once, so a second search leaves
    // it out
    ui::setOnClick(m->button(), [m](QObject*) {
        m->search();
        m->writeKey();
    });
    return m;
}

// The legend statement is chosen once from version.legend: the curral statement for Curral, the
// rail statement otherwise, including None. With None, openData never opens it.
CalhaSangriaFamilyForm::CalhaSangriaFamilyForm(const CalhaSangriaVersion& version, FixedSql relatorio, QWidget* owner)
    : ReportForm(owner)
    , version_(version)
    , Q_Relatorio(QStringLiteral("Q_Relatorio"), relatorio)
    , Q_Legenda(QStringLiteral("Q_Legenda"),
          version.legend == LotLegend::Curral ? FixedSql(sql::kLegendaCurral) : FixedSql(sql::kLegendaCalha))
{
    setObjectName(version_.formName);
    setWindowTitle(version_.caption);
    // Versions with emissionByFlag print the emission date according to the line's company; all
    // other versions always print it.
    emissionDate = version_.emissionByFlag ? EmissionDate::ByLineCompany : EmissionDate::Always;
    registerQuery(Q_Relatorio);
    registerQuery(Q_Legenda);

    FilterPanel* f = filters();
    DBLookupComboBoxLinha = f->lineLookup({});
    cxDateEditDataAbate = f->dateEdit(QStringLiteral("cxDateEditDataAbate"), QStringLiteral("Data do Abate"));
    // Without a lot filter, DBLookupComboBoxLote stays null, and filterValues and echoes leave the
    // lot out.
    if (version_.lot)
        DBLookupComboBoxLote = f->lotLookup(cxDateEditDataAbate);
    // Any other destinations value leaves edtDestinos null, so writeKeys does nothing and
    // FILTRARPROCEDENCIA is never bound.
    if (version_.destinations == DestinationMemo::Habilitacao) {
        edtDestinos = habilitationMemo(*f);
    } else if (version_.destinations == DestinationMemo::Procedencia) {
        edtDestinos = f->memo({ .name = QStringLiteral("edtDestinos"),
            .caption = QStringLiteral("Procedência"),
            .buttonName = QStringLiteral("b_pesquisaDestino"),
            .labelName = QStringLiteral("lblDestinos"),
            .allText = QString(),
            .key = 3,
            .column = KeyColumn::Caracter,
            .f3 = false });
        // one code per search, added to the memo and to the key, so a code
        // chosen is not offered again while it is in the key
        ui::setOnClick(edtDestinos->button(), [this](QObject*) {
            // Written first so that key 3 holds the memo's current codes, which the search's NOT
            // EXISTS then leaves out.
            edtDestinos->writeKey();
            auto* dialog = framework::F_PesquisaGlobal7.data();
            // A missing search dialog raises an Error rather than silently doing nothing.
            if (!dialog)
                throw Error(QStringLiteral("Pesquisa não disponível."));
            const QVariant v = dialog->Open(
                QString::fromUtf8(kPesquisaProcedencia), 1, 2, 3, framework::pgWordSearch, QString(), {});
            // A null result leaves both the memo and the key unchanged.
            if (v.isNull())
                return;
            QPlainTextEdit* m = edtDestinos->memo();
            QString text = m->toPlainText();
            // A newline separates the new code from the last one, so "A" followed by "B" gives
            // "A\nB". An empty memo gets no leading newline.
            if (!text.isEmpty() && !text.endsWith(QLatin1Char('\n')))
                text += QLatin1Char('\n');
            m->setPlainText(text + v.toString());
            // Written again so the new code is in key 3 before the next search.
            edtDestinos->writeKey();
        });
    }
    // Without a situation filter, rgSituacao stays null and completeSql leaves the marker in the
    // statement.
    if (version_.situation)
        rgSituacao = f->situation(QStringLiteral("rgSituacao"), QStringLiteral("Situação"));
}

CalhaSangriaFamilyForm::~CalhaSangriaFamilyForm() = default;

// Only versions with a destination memo have keys to write. The echo text is the codes joined by
// ", ", so A and B give "A, B"; with no codes it is "< Todas >".
void CalhaSangriaFamilyForm::writeKeys()
{
    if (!edtDestinos)
        return;
    edtDestinos->writeKey();
    filtrarProcedencia = edtDestinos->flag();
    listaProcedenciaFiltro = edtDestinos->values().isEmpty() ? QStringLiteral("< Todas >")
                                                             : edtDestinos->values().join(QStringLiteral(", "));
}

void CalhaSangriaFamilyForm::completeSql()
{
    if (!rgSituacao)
        return;
    if (rgSituacao->itemIndex() == 0)
        Q_Relatorio.replace(QStringLiteral("/*AND*/"), version_.conforme);
    else if (rgSituacao->itemIndex() == 1)
        Q_Relatorio.replace(QStringLiteral("/*AND*/"), version_.naoConforme);
}

// Binds only the parameters whose controls exist in this version. Line and date are always bound;
// the lot id and FILTRARPROCEDENCIA are bound only when their controls exist.
QVariantMap CalhaSangriaFamilyForm::filterValues() const
{
    QVariantMap v { { QStringLiteral("ID_LINHA_PRODUCAO"), DBLookupComboBoxLinha->lineId() },
        { QStringLiteral("DATA_ABATE"), QVariant(cxDateEditDataAbate->date()) } };
    if (DBLookupComboBoxLote)
        v.insert(QStringLiteral("ID_LOTE_ABATE"), DBLookupComboBoxLote->lotId());
    if (edtDestinos)
        v.insert(QStringLiteral("FILTRARPROCEDENCIA"), filtrarProcedencia);
    return v;
}

void CalhaSangriaFamilyForm::openData()
{
    Q_Relatorio.bind(filterValues());
    report::MemoryRows& rows = Q_Relatorio.open();
    rows.first();
    // Versions without a legend stop here, so Q_Legenda stays unopened and legendRows_ stays null.
    // buildBody adds no legend subreport for them.
    if (version_.legend == LotLegend::None)
        return;
    // the legends count what the list shows: its records (or readings) only
    const QString id = version_.legend == LotLegend::Curral ? QStringLiteral("ID_REGISTRO_CURRAL")
                                                            : QStringLiteral("ID_REGISTRO_ABATE");
    QVariantList ids;
    // The field index is read once and then used for every row.
    const int i = rows.fieldIndex(id);
    // Null ids are skipped, so a row without a record adds nothing to the legend's list.
    for (rows.first(); !rows.eof(); rows.next())
        if (!rows.value(i).isNull())
            ids << rows.value(i);
    // The loop leaves the cursor past the end, so it goes back to the first row for the report.
    rows.first();
    // The whole id list binds as one parameter: LEITURAS for curral versions, REGISTROS for the
    // others.
    Q_Legenda.bind({ { version_.legend == LotLegend::Curral ? QStringLiteral("LEITURAS") : QStringLiteral("REGISTROS"),
        QVariant(ids) } });
    report::MemoryRows& legenda = Q_Legenda.open();
    // The filter is created on the first open and reloaded on later opens, so the same
    // FilteredRows object is kept across runs.
    if (!legendRows_)
        legendRows_ = std::make_unique<report::FilteredRows>(legenda, kLoteFamilia);
    else
        legendRows_->reload();
}

QList<FilterEcho> CalhaSangriaFamilyForm::echoes() const
{
    QList<FilterEcho> e { { .caption = QStringLiteral("Linha Produção:"),
                              .text = [this] { return DBLookupComboBoxLinha->headerText(); } },
        { .caption = QStringLiteral("Data do Abate:"), .text = [this] { return cxDateEditDataAbate->headerText(); } } };
    if (DBLookupComboBoxLote)
        e << FilterEcho { .caption = QStringLiteral("Lote:"), .text = [this] {
                             return DBLookupComboBoxLote->sequence() == 0
                                 ? QStringLiteral("< Todos >")
                                 : QString::number(DBLookupComboBoxLote->sequence());
                         } };
    if (edtDestinos)
        e << FilterEcho { .caption = version_.destinations == DestinationMemo::Habilitacao
                ? QStringLiteral("Habilitação:")
                : QStringLiteral("Procedência:"),
            .text = [this] { return listaProcedenciaFiltro; } };
    return e;
}

void CalhaSangriaFamilyForm::buildReport(Report& r)
{
    r.name = QStringLiteral("ppRelatorio");
    r.documentName = version_.caption;
    r.page.landscape = true;
    r.data = &Q_Relatorio.rows();
    // frame returns a y position. buildHeader takes that y, and its result goes to buildBody,
    // which ignores it in this class.
    const double bottom = frame(r, *this,
        { .title = version_.title,
            .code = version_.code,
            .sifLine = [this] { return DBLookupComboBoxLinha->lineId(); },
            .echoes = echoes(),
            .maker = version_.maker,
            .emissionByFlag = version_.emissionByFlag,
            .pageCaption = version_.pageCaption,
            .logo = version_.logo });
    buildBody(r, buildHeader(r, bottom));
}

void CalhaSangriaFamilyForm::buildBody(Report& r, double)
{
    const double W = r.page.bodyWidth();
    // One group per lot; each starts a new page and reprints its header.
    report::Group& g = r.addGroup(QStringLiteral("ppGroupLote"), kLoteFamilia);
    g.newPage = true;
    g.reprintHeader = true;
    report::Band& h = g.header;
    struct Cabecalho {
        QString caption, field;
        double left, width;
    };
    QList<Cabecalho> cab { { QStringLiteral("Lote:"), QStringLiteral("SEQUENCIA"), 0, 12 } };
    // The destination caption sits at x 40, beside the lot's number.
    if (version_.destinationInLotHeader)
        cab << Cabecalho { QStringLiteral("Procedência:"), QStringLiteral("DESTINO"), 40, 22 };
    double y = 1;
    // Each header entry is a bold caption followed, just past the caption's width, by a field 100
    // wide.
    for (const Cabecalho& c : cab) {
        h.label(QStringLiteral("ppLabel") + c.field, QRectF(c.left, y, c.width, 4), c.caption).font
            = reportFont(8, true);
        h.dbText(QStringLiteral("ppDBText") + c.field, QRectF(c.left + c.width, y, 100, 4), c.field).font
            = reportFont(8);
    }
    y += 5;
    for (const Cabecalho& c : { Cabecalho { QStringLiteral("Pecuarista:"), QStringLiteral("PECUARISTA"), 0, 18 },
             Cabecalho { QStringLiteral("Propriedade Rural:"), QStringLiteral("PROPRIEDADE_RURAL"), 140, 28 } }) {
        h.label(QStringLiteral("ppLabel") + c.field, QRectF(c.left, y, c.width, 4), c.caption).font
            = reportFont(8, true);
        h.dbText(QStringLiteral("ppDBText") + c.field, QRectF(c.left + c.width, y, 110, 4), c.field).font
            = reportFont(8);
    }
    y += 6;
    ColumnTable colunas(version_.columns);
    colunas.boxed = true;
    colunas.step = -0.2667;
    colunas.inset = 0.5;
    colunas.build(h, y, r.detail);
    // The header ends 5.5 units below the top where the columns start.
    h.height = y + 5.5;
    r.detail.height = 4;
    // Only stretched columns wrap. Each is found by the "det" prefix plus its key.
    for (const Column& c : version_.columns)
        if (c.stretch)
            if (Element* e = r.detail.find(QStringLiteral("det") + c.key()))
                e->wordWrap = true;
    colunas.layout(r);

    report::Band& ft = g.footer;
    const double legendas = buildLotTotals(ft);
    if (version_.legend != LotLegend::None) {
        // Placed 0.3 × 25.4 = 7.62 units from the left, at the y that buildLotTotals returns.
        ft.subReport(QStringLiteral("ppSubReportMotivos"), QRectF(0.3 * 25.4, legendas, 110, 5), lotLegend()).reopen
            = [this](PrintContext& c) {
                  // Before each lot footer, the filter's key becomes that lot's id and the
                  // subreport is pointed at the filter, so it lists only that lot's rows.
                  legendRows_->setKey(c.value(kLoteFamilia));
                  c.element(QStringLiteral("ppSubReportMotivos")).subReport->data = legendRows_.get();
              };
    }
    // With the 7 that buildLotTotals returns, the footer is 13 high.
    ft.height = legendas + 6;
    ft.keepTogether = true;

    buildSummary(r.summary, W);
}

// MOTIVO stretches and TOTAL is summed, closing the legend with a total under a rule.
std::shared_ptr<Report> CalhaSangriaFamilyForm::lotLegend()
{
    return legendTable({ .name = QStringLiteral("Motivos"),
        .title = QString(),
        .columns = { { .caption = QStringLiteral("Motivo Desclassificação"),
                         .field = QStringLiteral("MOTIVO"),
                         .width = 85,
                         .stretch = true },
            { .caption = QStringLiteral("Total"),
                .field = QStringLiteral("TOTAL"),
                .width = 20,
                .mask = masks::whole,
                .align = Qt::AlignRight,
                .sum = true } },
        .step = 1,
        .totalRule = true });
}

// Returns 7, the y just below the totals line, where the legend starts.
double CalhaSangriaFamilyForm::buildLotTotals(report::Band& ft)
{
    const struct {
        const char* caption;
        const char* field;
        double left, width;
    } totais[]
        = { { "Total Conforme:", "TOTAL_CONFORME", 0, 32 }, { "Total Não Conforme:", "TOTAL_NAO_CONFORME", 60, 38 } };
    for (const auto& t : totais) {
        const QString campo = QString::fromLatin1(t.field);
        ft.label(QStringLiteral("ppLabel") + campo, QRectF(t.left, 1, t.width, 4), QString::fromUtf8(t.caption)).font
            = reportFont(8, true);
        ft.dbText(QStringLiteral("ppDBText") + campo, QRectF(t.left + t.width, 1, 15, 4), campo, masks::whole).font
            = reportFont(8);
    }
    return 7;
}

// The value is a blank label filled at print time from the field of the first row that
// ctx.groupRows() gives. With no rows it prints 0.
void CalhaSangriaFamilyForm::overallCount(
    report::Band& s, const QString& caption, const QString& field, double left, double y, double captionWidth)
{
    s.label(QStringLiteral("ppLabel") + field, QRectF(left, y, captionWidth, 4), caption).font = reportFont(8, true);
    Element& v = s.label(QStringLiteral("ppValor") + field, QRectF(left + captionWidth, y, 20, 4), QString());
    v.font = reportFont(8);
    v.onPrint = [field](PrintContext& ctx) {
        const report::RowRange todas = ctx.groupRows();
        const qint64 n = todas.count() > 0 ? todas.value(0, field).toLongLong() : 0;
        ctx.element(QStringLiteral("ppValor") + field).text = QString::number(n);
    };
}

// Places the three counts on one line at x 0, 50 and 100. The band is at least 7 high and keeps
// any larger height it already has.
void CalhaSangriaFamilyForm::buildSummary(report::Band& s, double)
{
    overallCount(s, QStringLiteral("Conforme"), QStringLiteral("TOTAL_GERAL_CONFORME"), 0, 2);
    overallCount(s, QStringLiteral("Não Conforme"), QStringLiteral("TOTAL_GERAL_NAO_CONFORME"), 50, 2);
    overallCount(s, QStringLiteral("Total"), QStringLiteral("TOTAL_GERAL"), 100, 2);
    s.height = qMax(s.height, 7.0);
}

} // namespace pistagem::reports::bleeding_rail
