/*
 * Builds the R03 monitoring report entirely in code over three queries: the animals, the
 * habilitation legend and the reasons legend. Control runs through writeKeys (the habilitation
 * memo's key, flag and text), then completeSql (the situation choice edits the animals statement),
 * then openData (the band parameter and the bindings). checkData then lays the columns out again
 * for the breed option and toggles the signatures. buildReport lays out a page group per lot whose
 * footer, before each print, rewrites keys 5, 6 and 99 from that lot's rows and reopens both
 * legends. The summary takes its overall counts from the first row.
 */
#include "reports/slaughter/bleeding_rail/TF_RPistagem_CalhaSangriaV6.h"

#include "platform/ui/OnClick.h"
#include "reports/common/ColumnTable.h"
#include "reports/common/Frame.h"
#include "reports/common/ReportHelpers.h"
#include "reports/slaughter/bleeding_rail/BleedingRailSql.h"
#include "reports/slaughter/bleeding_rail/CalhaSangriaFamilyForm.h"
#include "reports/slaughter/bleeding_rail/LotPageGroup.h"
#include "shell/TGlobal_Library.h"

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QToolButton>

namespace pistagem::reports {

PISTAGEM_FORM_ENTRY(RPistagem_CalhaSangriaV6)

using report::Element;
using report::PrintContext;
using report::Report;

namespace {

// Boxes of neighbouring columns overlap by one rule's width (0.0105 in).
constexpr double kSobreposicao = 0.0105 * 25.4;
// The design's boxes (mm from the left margin): sex, then breed and
// habilitation of one width; the reasons fill the line to its last rule.
constexpr double kSexoEsquerda = 110.1;
constexpr double kSexoLargura = 28.8;
// Breed and habilitation share one width. With breed hidden, the habilitation box takes breed's
// place and the reasons box grows by 27.5 less one overlap.
constexpr double kRacaLargura = 27.5;
constexpr double kHabilitacaoLargura = 27.5;
// This is the x of the last vertical rule (ppLineUltima) and the right end of the detail's bottom
// rule. columnPlaces ends the reasons box one overlap past it.
constexpr double kUltimaRegua = 283.9;

// Order matters here: placeColumns pairs each field with the next column place and expects
// elements named 'ppShape', 'hdr' and 'det' followed by the field. SITUACAO_RACA is the only field
// the breed option drops.
const QStringList kCampos { QStringLiteral("SEQUENCIA_COLUNA"), QStringLiteral("BRINCO"), QStringLiteral("DIA"),
    QStringLiteral("SITUACAO_IDADE"), QStringLiteral("SITUACAO_SEXO"), QStringLiteral("SITUACAO_RACA"),
    QStringLiteral("SIGLA"), QStringLiteral("ANOMALIAS") };

// A legend of the lot footer: its title, "Código", "Descrição", "Qtde"
// and, under a rule, "Total" with the sum of its quantities.
std::shared_ptr<Report> legenda(const QString& name, const QString& title, report::MemoryRows& rows)
{
    // The rows are passed by address, so reopening the query in openLegends changes what the
    // legend lists for each lot.
    return legendTable({ .name = name,
                           .title = title,
                           .columns = {
                               { .caption = QStringLiteral("Código"), .field = QStringLiteral("CODIGO"), .width = 20 },
                               { .caption = QStringLiteral("Descrição"), .field = QStringLiteral("DESCRICAO"), .width = 80 },
                               { .caption = QStringLiteral("Qtde"), .field = QStringLiteral("QTDE"), .width = 18,
                                   .mask = masks::whole, .align = Qt::AlignRight, .sum = true },
                           },
                           .step = 1,
                           .captionColumn = 1,
                           .totalRule = true },
        &rows);
}

} // namespace

TF_RPistagem_CalhaSangriaV6::TF_RPistagem_CalhaSangriaV6(QWidget* owner)
    : ReportForm(owner)
    , Q_Relatorio(QStringLiteral("Q_Relatorio"), bleeding_rail::sql::kRelatorio)
    , Q_Legenda(QStringLiteral("Q_Legenda"), bleeding_rail::sql::kLegendaHabilitacoes)
    , Q_LegendaMotivos(QStringLiteral("Q_LegendaMotivos"), bleeding_rail::sql::kLegendaMotivos)
{
    setObjectName(QStringLiteral("F_RPistagem_CalhaSangriaV6"));
    setWindowTitle(QStringLiteral("R03 - Monitoramento - Calha de Sangria"));
    for (ReportQuery* q : { &Q_Relatorio, &Q_Legenda, &Q_LegendaMotivos })
        registerQuery(*q);

    FilterPanel* f = filters();
    DBLookupComboBoxLinha = f->lineLookup({});
    cxDateEditDataAbate = f->dateEdit(QStringLiteral("cxDateEditDataAbate"), QStringLiteral("Data do Abate"));
    // Built on the date filter, so it has to be created after it.
    DBLookupComboBoxLote = f->lotLookup(cxDateEditDataAbate);
    edtDestinos = bleeding_rail::habilitationMemo(*f);
    // Breed is shown by default and signatures are hidden by default. Both boxes are read only in
    // checkData.
    chkExibeRaca = f->checkBox(QStringLiteral("chkExibeRaca"), QStringLiteral("Exibe Raça"), true);
    chkExibirAssinatura
        = f->checkBox(QStringLiteral("chkExibirAssinatura"), QStringLiteral("Exibir Assinaturas"), false);
    // Indexes 0 and 1 choose the row filter in completeSql, and the same index is also bound as
    // SITUACAO.
    rgSituacao = f->situation(QStringLiteral("rgSituacao"), QStringLiteral("Situação"));
}

void TF_RPistagem_CalhaSangriaV6::writeKeys()
{
    edtDestinos->writeKey();
    // The flag is bound as FILTRARPROCEDENCIA in openData, and the text is echoed under
    // 'Habilitação:' in the frame.
    filtrarProcedencia = edtDestinos->flag();
    listaProcedenciaFiltro = edtDestinos->headerText();
}

void TF_RPistagem_CalhaSangriaV6::completeSql()
{
    switch (rgSituacao->itemIndex()) {
    case 0:
        Q_Relatorio.replace(QStringLiteral("/*AND*/"), " WHERE ANOMALIAS is null");
        break;
    case 1:
        Q_Relatorio.replace(QStringLiteral("/*AND*/"), " WHERE ANOMALIAS IS NOT NULL ");
        break;
    default:
        break;
    }
}

void TF_RPistagem_CalhaSangriaV6::openData()
{
    // the band parameter decides which reasons the statement reads
    const ReportParameters p = readReportParameters(shell::mainConnection(), DBLookupComboBoxLinha->company(), true);
    UtilizaDesclassificacaoBanda = p.utilizaDesclassificacaoBanda;
    // The lot id and the memo's flag narrow the rows. SITUACAO passes the same index that
    // completeSql used.
    Q_Relatorio.bind({ { QStringLiteral("ID_LINHA_PRODUCAO"), DBLookupComboBoxLinha->lineId() },
        { QStringLiteral("DATA_ABATE"), QVariant(cxDateEditDataAbate->date()) },
        { QStringLiteral("SITUACAO"), rgSituacao->itemIndex() },
        { QStringLiteral("ID_LOTE_ABATE"), DBLookupComboBoxLote->lotId() },
        { QStringLiteral("FILTRARPROCEDENCIA"), filtrarProcedencia },
        { QStringLiteral("UTILIZA_DESCLASSIFICACAO_BANDA"), UtilizaDesclassificacaoBanda } });
    // Opened and positioned on its first row before the report runs.
    Q_Relatorio.open().first();
}

bool TF_RPistagem_CalhaSangriaV6::checkData()
{
    report::Report& r = report();
    // buildReport always lays the columns out with breed shown, so each check lays them out again
    // from the checkbox. Hiding the region also hides every signature element assigned to it in
    // the summary.
    placeColumns(r, chkExibeRaca->isChecked());
    r.element(QStringLiteral("ppRegionAssinatura")).visible = chkExibirAssinatura->isChecked();
    return true;
}

QList<QPair<double, double>> TF_RPistagem_CalhaSangriaV6::columnPlaces(bool breed)
{
    // Worked, with breed: sex at 110.1, 28.8 wide; breed at 110.1 + 28.8 − 0.2667 = 138.63;
    // habilitation at 138.63 + 27.5 − 0.2667 = 165.87; reasons at 193.10, 283.9 − 193.10 + 0.2667
    // = 91.07 wide, giving 8 places. Without breed there are 7 places: habilitation starts at
    // 138.63 and the reasons at 165.87, 118.30 wide.
    QList<QPair<double, double>> places { { 0, 11.9 }, { 11.6, 31.2 }, { 42.6, 34.9 }, { 77.3, 33.1 },
        { kSexoEsquerda, kSexoLargura } };
    double left = kSexoEsquerda + kSexoLargura - kSobreposicao;
    if (breed) {
        places << qMakePair(left, kRacaLargura);
        left += kRacaLargura - kSobreposicao;
    }
    places << qMakePair(left, kHabilitacaoLargura);
    left += kHabilitacaoLargura - kSobreposicao;
    places << qMakePair(left, kUltimaRegua - left + kSobreposicao);
    return places;
}

void TF_RPistagem_CalhaSangriaV6::placeColumns(Report& r, bool breed)
{
    const QList<QPair<double, double>> places = columnPlaces(breed);
    int i = 0;
    for (const QString& campo : kCampos) {
        // The place index advances only past shown fields. Without breed, SIGLA takes place 5 and
        // ANOMALIAS place 6, matching the 7 places columnPlaces returns.
        const bool shown = breed || campo != QLatin1String("SITUACAO_RACA");
        for (const QString& n :
            { QStringLiteral("ppShape") + campo, QStringLiteral("hdr") + campo, QStringLiteral("det") + campo }) {
            // All three elements must exist under these names. A box, its head and its detail
            // field share the same left edge and width but keep their own top and height.
            Element& e = r.element(n);
            e.visible = shown;
            if (shown)
                e.rect = QRectF(places[i].first, e.rect.top(), places[i].second, e.rect.height());
        }
        if (shown)
            ++i;
    }
    // the rule before the reasons goes with the breed column
    Element& regua = r.element(QStringLiteral("ppLineMotivo"));
    regua.visible = breed;
    // Moved to the reasons box's left edge (193.10 with breed), even when it is hidden.
    regua.rect.moveLeft(places.last().first);
}

void TF_RPistagem_CalhaSangriaV6::openLegends(PrintContext& ctx)
{
    // Only the current lot's rows, because this runs from the lot footer's beforePrint.
    const report::RowRange lote = ctx.groupRows(QStringLiteral("ppGroupLote"));
    QStringList siglas, destinos, codigos;
    for (int i = 0; i < lote.count(); ++i) {
        siglas << lote.value(i, QStringLiteral("SIGLA")).toString();
        destinos << QString::number(lote.value(i, QStringLiteral("ID_DESTINO_ABATE")).toLongLong());
        codigos << splitAnomalyCodes(lote.value(i, QStringLiteral("ANOMALIAS")).toString());
    }
    db::Connection& c = shell::mainConnection();
    // Each row's sigla and each of its anomaly codes goes in with the value 1, and the lists keep
    // repeats. Destinations go under key 99 as numbers.
    writePairs(c, 5, siglas, QVariantList(siglas.size(), 1));
    writePairs(c, 6, codigos, QVariantList(codigos.size(), 1));
    writeKey(c, 99, destinos, KeyColumn::Numero);
    // Both legends are opened only after all three keys have been written for this lot.
    Q_Legenda.open();
    Q_LegendaMotivos.open();
}

void TF_RPistagem_CalhaSangriaV6::buildReport(Report& r)
{
    r.name = QStringLiteral("ppRelatorio");
    r.documentName = QStringLiteral("R03 - Monitoramento - Calha de Sangria");
    r.page.landscape = true;
    // The detail rows come from the main query's rows, which openData opens.
    r.data = &Q_Relatorio.rows();
    const double W = r.page.bodyWidth();

    frame(r, *this,
        { .title = QStringLiteral("Monitoramento - Calha de Sangria"),
            .code = QStringLiteral("R03"),
            .sifLine = [this] { return DBLookupComboBoxLinha->lineId(); },
            // the line from its filter: a day without slaughter has no rows to take it from
            .echoes = { { .caption = QStringLiteral("Linha Produção:"),
                            .text = [this] { return DBLookupComboBoxLinha->headerText(); } },
                { .caption = QStringLiteral("Data do Abate:"),
                    .text = [this] { return cxDateEditDataAbate->headerText(); } },
                { .caption = QStringLiteral("Lote:"),
                    .text =
                        [this] {
                            return DBLookupComboBoxLote->sequence() == 0
                                ? QStringLiteral("< Todos >")
                                : QString::number(DBLookupComboBoxLote->sequence());
                        } },
                { .caption = QStringLiteral("Habilitação:"), .text = [this] { return listaProcedenciaFiltro; } } } });

    // ------------------------------------------------------------ lot
    report::Group& g = lotPageGroup(r);
    report::Band& h = g.header;
    ColumnTable colunas({
        { .caption = QStringLiteral("Seq."), .field = kCampos[0], .align = Qt::AlignHCenter },
        { .caption = QStringLiteral("Número do Brinco"), .field = kCampos[1], .align = Qt::AlignHCenter },
        { .caption = QStringLiteral("SISBOV"), .field = kCampos[2], .align = Qt::AlignHCenter },
        { .caption = QStringLiteral("Idade"), .field = kCampos[3], .align = Qt::AlignHCenter },
        { .caption = QStringLiteral("Sexo"), .field = kCampos[4], .align = Qt::AlignHCenter },
        { .caption = QStringLiteral("Raça"), .field = kCampos[5], .align = Qt::AlignHCenter },
        { .caption = QStringLiteral("Habilitação"), .field = kCampos[6], .align = Qt::AlignHCenter },
        { .caption = QStringLiteral("Motivo Desclassificação"),
            .field = kCampos[7],
            .align = Qt::AlignHCenter,
            .stretch = true },
    });
    // the column heads are boxes; their labels and the detail fields take
    // the left edge and width of their box
    for (const QString& campo : kCampos)
        h.shape(QStringLiteral("ppShape") + campo, QRectF(0, 7, 10, 5.5), 0.2667);
    // The heads are placed 0.75 below the box top at 7, inside the 12.5 header. Their widths are
    // set later by placeColumns.
    colunas.build(h, 7.75, r.detail);
    h.height = 12.5;
    // The detail height of 4 matches the vertical rules' height and the bottom rule at y 4.
    r.detail.height = 4;
    if (Element* a = r.detail.find(QStringLiteral("detANOMALIAS")))
        a->wordWrap = true;
    // Placed at x 0 here; placeColumns later moves it and sets its visibility.
    r.detail.line(QStringLiteral("ppLineMotivo"), QRectF(0, 0, 0, 4), 0.2667);
    r.detail.line(QStringLiteral("ppLineUltima"), QRectF(kUltimaRegua, 0, 0, 4), 0.2667);
    // A thinner bottom rule under each row, running from the margin to the last rule.
    r.detail.line(QStringLiteral("ppLineDetalhe"), QRectF(0, 4, kUltimaRegua, 0), 0.1);
    // Laid out with breed shown, so every field in kCampos has a place before checkData lays the
    // columns out again.
    placeColumns(r, true);

    report::Band& ft = g.footer;
    ft.label(QStringLiteral("ppLabelTotalConforme"), QRectF(0, 1, 32, 4), QStringLiteral("Total Conforme:")).font
        = reportFont(8, true);
    Element& tc = ft.dbText(
        QStringLiteral("ppDBTextTotalConforme"), QRectF(32, 1, 15, 4), QStringLiteral("TOTAL_CONFORME"), masks::whole);
    tc.font = reportFont(8);
    ft.label(QStringLiteral("ppLabelTotalNaoConforme"), QRectF(60, 1, 38, 4), QStringLiteral("Total Não Conforme:"))
        .font
        = reportFont(8, true);
    Element& tn = ft.dbText(QStringLiteral("ppDBTextTotalNaoConforme"), QRectF(98, 1, 15, 4),
        QStringLiteral("TOTAL_NAO_CONFORME"), masks::whole);
    tn.font = reportFont(8);
    auto habilitacoes = legenda(QStringLiteral("Habilitacoes"), QStringLiteral("Habilitações"), Q_Legenda.rows());
    habilitacoes->title.keepTogether = true;
    auto motivos
        = legenda(QStringLiteral("Motivos"), QStringLiteral("Motivo Desclassificação"), Q_LegendaMotivos.rows());
    // The habilitation legend sits at y 7 and the reasons legend at 14, each 5 high, inside the
    // footer's 20.
    ft.subReport(QStringLiteral("ppSubReportHabilitacoes"), QRectF(0, 7, 120, 5), habilitacoes);
    ft.subReport(QStringLiteral("ppSubReportMotivos"), QRectF(0, 14, 120, 5), motivos);
    ft.height = 20;
    ft.keepTogether = true;
    // Runs before every lot footer prints, so each lot's legends list only that lot's rows.
    ft.beforePrint = [this](PrintContext& c) { openLegends(c); };

    // -------------------------------------------------------- summary
    report::Band& s = r.summary;
    // Conforming, non-conforming and total counts sit at lefts 0, 50 and 100. Each label is 25
    // wide, with its value 20 wide right after it.
    const struct {
        const char* caption;
        const char* field;
        double left;
    } resumo[] = { { "Conforme", "TOTAL_GERAL_CONFORME", 0 }, { "Não Conforme", "TOTAL_GERAL_NAO_CONFORME", 50 },
        { "Total", "TOTAL_GERAL", 100 } };
    for (const auto& c : resumo) {
        const QString campo = QString::fromLatin1(c.field);
        // The captions are decoded as UTF-8 because of 'Não Conforme'; the field names are plain
        // ASCII.
        s.label(QStringLiteral("ppLabel") + campo, QRectF(c.left, 2, 25, 4), QString::fromUtf8(c.caption)).font
            = reportFont(8, true);
        Element& v = s.label(QStringLiteral("ppValor") + campo, QRectF(c.left + 25, 2, 20, 4), QString());
        v.font = reportFont(8);
        // campo is captured by value, so each of the three values keeps its own field after the
        // loop ends.
        v.onPrint = [campo](PrintContext& ctx) {
            // every row carries the overall counts; none: nothing counted
            const report::RowRange todas = ctx.groupRows();
            const qint64 n = todas.count() > 0 ? todas.value(0, campo).toLongLong() : 0;
            ctx.element(QStringLiteral("ppValor") + campo).text = QString::number(n);
        };
    }
    Element& assinaturas = s.region(QStringLiteral("ppRegionAssinatura"), QRectF(0, 8, W, 20));
    // Every element added from here on belongs to the signature block. Each one is put in the
    // region, so a single visibility switch in checkData covers them all.
    const size_t antes = s.elements.size();
    signatureBlock(s, { QStringLiteral("Inspetor da Pistagem"), QStringLiteral("Supervisor da Pistagem") }, 14, W);
    for (size_t i = antes; i < s.elements.size(); ++i)
        s.elements[i].region = assinaturas.name;
    // 28 is the region's top at 8 plus its height of 20.
    s.height = 28;
}

} // namespace pistagem::reports
