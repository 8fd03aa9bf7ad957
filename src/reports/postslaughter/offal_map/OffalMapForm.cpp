/*
 * The shared base of the offal map forms, steered by an OffalMapVersion. The version decides the
 * destination filter, the extra column, the weight mask, whether the legend is read and shown,
 * condemnations per movement, and the emission date rule. The constructor builds the filters.
 * writeKeys turns the memo into a flag. openData opens the map, then the condemnations for the
 * line and day found in the map, then the legend if there is one. buildReport lays out the header,
 * the column table with its totals, and a summary with the condemnation subreport and, for legend
 * versions, the legend subreport below it.
 */
#include "reports/postslaughter/offal_map/OffalMapForm.h"

#include "framework/search/TF_PesquisaGlobal7.h"
#include "platform/base/Error.h"
#include "platform/ui/OnClick.h"
#include "reports/common/Frame.h"
#include "reports/common/ReportHelpers.h"
#include "reports/common/TemporaryKeys.h"
#include "reports/postslaughter/offal_map/OffalMapSql.h"
#include "shell/TGlobal_Library.h"

#include <QPlainTextEdit>
#include <QToolButton>

namespace pistagem::reports::offal_map {

using report::Element;
using report::Report;

// The condemnation statement is always kCondenacao. Only the map and legend statements vary per
// version. The legend statement is registered only when the version has a legend.
OffalMapForm::OffalMapForm(const OffalMapVersion& version, FixedSql relatorio, FixedSql legenda, QWidget* owner)
    : ReportForm(owner)
    , version_(version)
    , Q_Relatorio(QStringLiteral("Q_Relatorio"), relatorio)
    , Q_Legenda(QStringLiteral("Q_Legenda"), sql::kCondenacao)
    , Q_LegendaClas(QStringLiteral("Q_LegendaClas"), legenda)
{
    setObjectName(version_.objectName);
    setWindowTitle(QStringLiteral("Mapeamento de Miúdos"));
    emissionDate = version_.emissionByFlag ? EmissionDate::ByLineCompany : EmissionDate::Always;
    registerQuery(Q_Relatorio);
    registerQuery(Q_Legenda);
    if (version_.legend)
        registerQuery(Q_LegendaClas);

    FilterPanel* f = filters();
    DBLookupComboBoxLinha = f->lineLookup({});
    cxDateEditDataAbate = f->dateEdit(QStringLiteral("cxDateEditDataAbate"), QStringLiteral("Data do Abate"));
    // With no destination search, edtDestinos stays null, which writeKeys checks before reading a
    // flag.
    if (version_.destinations == DestinationSearch::None)
        return;
    const bool varios = version_.destinations == DestinationSearch::Several;
    edtDestinos = f->memo({ .name = QStringLiteral("edtDestinos"),
        .caption = QStringLiteral("Destino"),
        .buttonName = QStringLiteral("b_pesquisaDestino"),
        .labelName = QStringLiteral("lblDestinos"),
        .allText = varios ? QStringLiteral("<Todas>") : QString(),
        .key = 1,
        .column = KeyColumn::Caracter,
        .pickerSql = sql::kPesquisaDestino });
    // A single-destination search replaces the memo's button with searchOne. Several keeps the
    // memo's own button.
    if (!varios)
        ui::setOnClick(edtDestinos->button(), [this](QObject*) { searchOne(); });
}

void OffalMapForm::searchOne()
{
    // what the memo holds now is not offered again, typed codes too
    edtDestinos->writeKey();
    // Throws when the global search dialog is not available.
    auto* dialog = framework::F_PesquisaGlobal7.data();
    if (!dialog)
        throw Error(QStringLiteral("Pesquisa não disponível."));
    const QVariant v
        = dialog->Open(QString::fromUtf8(sql::kPesquisaDestinoV3), 1, 2, 1, framework::pgWordSearch, QString());
    // A null result means nothing was picked, and the memo is left as it was.
    if (v.isNull())
        return;
    QString text = edtDestinos->memo()->toPlainText();
    // A newline is added only between entries, so each code sits on its own line. For example,
    // "12" plus "34" becomes "12\n34".
    if (!text.isEmpty() && !text.endsWith(QLatin1Char('\n')))
        text += QLatin1Char('\n');
    edtDestinos->memo()->setPlainText(text + v.toString());
    // The key is written again so it already holds the picked code, and a later search leaves that
    // code out.
    edtDestinos->writeKey();
}

// Key 1 from the memo at every run (trimmed lines; blank ones dropped);
// the flag says whether any destination was chosen.
void OffalMapForm::writeKeys()
{
    ReportForm::writeKeys();
    // Versions without a destination filter always pass 0.
    filtrarDestino = edtDestinos ? edtDestinos->flag() : 0;
}

// The condemnations are read for the line and day of the map's last row
// (in every version the ones asked for): a day without offal has no row,
// and its condemnation list is empty too.
void OffalMapForm::openData()
{
    // The condemnation statement gets these values here. Its line and day are then replaced below
    // with those of the map's last row.
    ReportQuery::bind({ &Q_Relatorio, &Q_Legenda },
        { { QStringLiteral("ID_LINHA_PRODUCAO"), DBLookupComboBoxLinha->lineId() },
            { QStringLiteral("DATA_ABATE"), QVariant(cxDateEditDataAbate->date()) },
            { QStringLiteral("FILTRAR_DESTINOS"), filtrarDestino } });
    report::MemoryRows& mapa = Q_Relatorio.open();
    // These are typed nulls, so an empty map binds a null int and a null date-time, which match no
    // condemnation.
    QVariant linha(QMetaType::fromType<int>()), dia(QMetaType::fromType<QDateTime>());
    if (mapa.rowCount() > 0) {
        // Reads the last row, then rewinds so printing starts at the first row.
        mapa.moveTo(mapa.rowCount() - 1);
        linha = mapa.value(QStringLiteral("ID_LINHA_PRODUCAO"));
        dia = mapa.value(QStringLiteral("DATA_ABATE"));
        mapa.first();
    }
    // POR_MOVIMENTO is 1 only for versions that list a condemnation line per movement.
    Q_Legenda.bind({ { QStringLiteral("ID_LINHA_PRODUCAO"), linha }, { QStringLiteral("DATA_ABATE"), dia },
        { QStringLiteral("POR_MOVIMENTO"), version_.condemnationPerMovement ? 1 : 0 } });
    Q_Legenda.open();
    // Legend versions open the legend statement with no values bound here.
    if (version_.legend)
        Q_LegendaClas.open();
}

void OffalMapForm::buildReport(Report& r)
{
    r.name = QStringLiteral("ppRelatorio");
    r.documentName = windowTitle();
    r.data = &Q_Relatorio.rows();
    const double W = r.page.bodyWidth();

    double y = frame(r, *this,
        { .title = QStringLiteral("Mapeamento de Miúdos"),
            .code = QStringLiteral("R15"),
            .sifLine = [this] { return DBLookupComboBoxLinha->lineId(); },
            .echoes = { lineEcho(DBLookupComboBoxLinha), dateEcho(cxDateEditDataAbate) },
            .emissionByFlag = version_.emissionByFlag,
            // the engine's page description: "Página n de m"
            .pageCaption = QStringLiteral("Página"),
            .pageCount = true });
    r.pageHeader
        .label(QStringLiteral("ppLabelProducao"), QRectF(0, y + 1, 80, 4.5), QStringLiteral("Produção de Miudos"))
        .font
        = reportFont(9, true);
    // Moves down past the label, which starts at y + 1 and is 4.5 tall, plus a 1 mm gap, for 6.5
    // in all.
    y += 6.5;

    // "Descrição" is the only column with no width given.
    QList<Column> colunas {
        { .caption = QStringLiteral("Produto"), .field = QStringLiteral("CODIGO_PRODUTO"), .width = 12 },
        { .caption = QStringLiteral("Descrição"), .field = QStringLiteral("DESCRICAO_PRODUTO") },
        // the whole code, a gutter clear of the pieces
        { .caption = QStringLiteral("Código de\nPistagem"), .field = QStringLiteral("CODIGO_PISTAGEM"), .width = 30.5 },
        { .caption = QStringLiteral("Peças"),
            .field = QStringLiteral("QUANTIDADE"),
            .width = 11,
            .mask = masks::count,
            .align = Qt::AlignRight },
        { .caption = QStringLiteral("Volume(cx)"),
            .field = QStringLiteral("VOLUME"),
            .width = 15,
            .mask = masks::count,
            .align = Qt::AlignRight,
            .sum = true },
        { .caption = QStringLiteral("Peso(Kg)"),
            .field = QStringLiteral("PESO"),
            .width = 18,
            .mask = version_.weightMask,
            .align = Qt::AlignRight,
            .sum = true,
            .unit = QStringLiteral("kg") },
        { .caption = QStringLiteral("Conservação"), .field = QStringLiteral("CONSERVACAO"), .width = 20 },
    };
    // Whatever the extra column is, "Destino" is always added last.
    if (version_.extra == ExtraColumn::LabelRegistration)
        colunas << Column {
            .caption = QStringLiteral("DIPOA/SIF"), .field = QStringLiteral("REGISTRO_ROTULO"), .width = 16
        };
    else if (version_.extra == ExtraColumn::Classification)
        colunas << Column {
            .caption = QStringLiteral("Classificação"), .field = QStringLiteral("CLASSIFICACAO"), .width = 19
        };
    colunas << Column { .caption = QStringLiteral("Destino"), .field = QStringLiteral("DESTINO"), .width = 22 };
    colunas_ = ColumnTable(colunas);
    colunas_.build(r.pageHeader, y, r.detail);
    r.pageHeader.height = y + 8;
    r.detail.height = 4;
    // The summary totals cover the columns marked to sum, which are volume and weight.
    colunas_.addTotals(r.summary, 1, { .prefix = QStringLiteral("ppDBCalcTotal"), .caption = QStringLiteral("Total") });
    colunas_.layout(r);

    // the condemnations (kept together) and, below them, the legend
    auto condenacoes = legendTable(
        { .name = QStringLiteral("Condenacao"),
            .title = QStringLiteral("Resumo de Condenação"),
            .columns
            = { { .caption = QStringLiteral("Produto"), .field = QStringLiteral("CODIGO_PRODUTO"), .width = 14 },
                { .caption = QStringLiteral("Descrição"), .field = QStringLiteral("DESCRICAO_PRODUTO"), .width = 70 },
                countColumn(QStringLiteral("Peças"), QStringLiteral("QUANTIDADE"), 14),
                { .caption = QStringLiteral("Motivo"), .field = QStringLiteral("DESCRICAO_CONDENACAO"), .width = 70 } },
            .step = 2,
            .totalCaption = QStringLiteral("Total"),
            .captionColumn = 1 },
        &Q_Legenda.rows());
    // The condemnations sit 8 mm into the summary and the legend at 15 mm. The summary is 21 mm
    // tall and kept together, so both print on one page with the total.
    r.summary.subReport(QStringLiteral("ppSubReportCondenacao"), QRectF(0, 8, W, 5), condenacoes);
    if (version_.legend) {
        auto legenda = legendTable({ .name = QStringLiteral("Legenda"),
                                       .title = QStringLiteral("Legenda"),
                                       .columns = { { .field = QStringLiteral("LEGENDA"), .width = 120 } },
                                       .totalCaption = QString() },
            &Q_LegendaClas.rows());
        r.summary.subReport(QStringLiteral("ppSubReportLegenda"), QRectF(0, 15, W, 5), legenda);
    }
    r.summary.height = 21;
    r.summary.keepTogether = true;
}

} // namespace pistagem::reports::offal_map
