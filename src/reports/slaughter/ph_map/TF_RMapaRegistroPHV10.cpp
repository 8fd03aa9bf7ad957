/*
 * Prints the pH map's half carcasses as one typification list on PhMapForm, with an extra age
 * filter. writeKeys must run before openData: it stores the age flag and text after the base
 * writes the other filters, and openData binds those flags. openData opens Q_Relatorio and counts
 * the lines per STATUS into totais_. It then overwrites key 6, which held the ages, with the
 * anomaly codes of the lines and opens the anomaly legend on them. buildReport draws the page from
 * Q_Relatorio's rows, then puts the totals, the anomaly legend and three signatures in the
 * summary.
 */
#include "reports/slaughter/ph_map/TF_RMapaRegistroPHV10.h"

#include "reports/common/ColumnTable.h"
#include "reports/common/ReportHelpers.h"
#include "reports/common/TemporaryKeys.h"
#include "reports/slaughter/ph_map/PhMapSql.h"
#include "shell/TGlobal_Library.h"

#include <QMap>

namespace pistagem::reports {

PISTAGEM_FORM_ENTRY(RMapaRegistroPHV10)

TF_RMapaRegistroPHV10::TF_RMapaRegistroPHV10(QWidget* owner)
    : PhMapForm(owner,
        { .statements = { .relatorio = ph_map::sql::kRelatorio, .relatorioItem = ph_map::sql::kRelatorioItem },
            .layout = { .documentName = QStringLiteral("Relatório de Abate por Tipificação") },
            .emptyMessage = QString() })
    , Q_Relatorio(QStringLiteral("Q_Relatorio"), ph_map::sql::kTipificacao)
    , totais_(QStringList { QStringLiteral("STATUS"), QStringLiteral("QUANTIDADE") })
{
    setObjectName(QStringLiteral("F_RMapaRegistroPHV10"));
    registerQuery(Q_Relatorio);
    // The chosen ages are kept as numbers under key 6. Because openData later writes anomaly codes
    // into the same key, the report query must be opened before that write.
    edtIdade = filters()->memo({ .name = QStringLiteral("edtIdade"),
        .caption = QStringLiteral("Idade"),
        .buttonName = QStringLiteral("btnIdade"),
        .labelName = QStringLiteral("txtIdade"),
        .allText = QStringLiteral("<Todas>"),
        .key = 6,
        .column = KeyColumn::Numero,
        .pickerSql = ph_map::sql::kIdades,
        .f3 = false });
}

void TF_RMapaRegistroPHV10::writeKeys()
{
    // the ages go into key 6 with the other memos' keys
    PhMapForm::writeKeys();
    // The flag tells the query whether to filter by the ages in key 6 at all.
    filtrarIdade = qint16(edtIdade->flag());
    // Ages 24 and 36 give "24, 36" in the header echo, and no filter gives "<Todas>".
    listaIdadeFiltro = filtrarIdade ? edtIdade->values().join(QStringLiteral(", ")) : QStringLiteral("<Todas>");
}

// The lines, then what the summary counts of them: the totals per status
// text and, once the ages in key 6 have been read, the reasons of the
// lines listed written over them into key 6.
void TF_RMapaRegistroPHV10::openData()
{
    // Both queries use the connection that writePairs writes key 6 on.
    db::Connection& c = shell::mainConnection();
    Q_Relatorio.setConnection(&c);
    dados.qLegendaAnomalias.setConnection(&c);
    Q_Relatorio.bind({ { QStringLiteral("ID_LINHA_PRODUCAO"), DBLookupComboBoxLinha->lineId() },
        { QStringLiteral("DATA_ABATE"), QVariant(cxDateEditDataAbate->date()) },
        { QStringLiteral("SITUACAO"), rgSituacao->itemIndex() },
        { QStringLiteral("FILTRARPROCEDENCIA"), filtrarProcedencia }, { QStringLiteral("FILTRARLOTE"), filtrarLote },
        { QStringLiteral("FILTRARCAMARA"), filtrarCamara }, { QStringLiteral("FILTRARIDADE"), filtrarIdade } });
    // This read still finds the ages in key 6; the anomaly codes replace them only further down.
    report::MemoryRows& linhas = Q_Relatorio.open();

    const int status = linhas.fieldIndex(QStringLiteral("STATUS"));
    const int anomalias = linhas.fieldIndex(QStringLiteral("ANOMALIAS"));
    QStringList ordem, codigos;
    QHash<QString, int> porStatus;
    for (linhas.first(); !linhas.eof(); linhas.next()) {
        const QString s = linhas.value(status).toString();
        // ordem collects each status once, at its first line, while porStatus counts every line.
        if (!porStatus.contains(s))
            ordem << s;
        porStatus[s] += 1;
        // Codes are appended once per line they appear on. Lines with "A1,B2" and "A1" give A1,
        // B2, A1, each later written with the value 1.
        codigos << splitAnomalyCodes(linhas.value(anomalias).toString());
    }
    // Rewinding leaves the rows at the first line for the report's detail band.
    linhas.first();
    // Clearing keeps a second run from adding to the previous totals.
    totais_.clear();
    // Sorting by text drops the order of first appearance: "Europa", "China", "Outros" print as
    // China, Europa, Outros.
    std::sort(ordem.begin(), ordem.end());
    for (const QString& s : ordem)
        totais_.append({ s, double(porStatus.value(s)) });
    writePairs(c, 6, codigos, QVariantList(codigos.size(), 1));
    // The legend is opened only after key 6 holds this run's codes.
    dados.qLegendaAnomalias.open();
}

void TF_RMapaRegistroPHV10::buildReport(report::Report& r)
{
    r.name = QStringLiteral("ppRelatorio");
    r.documentName = windowTitle();
    r.page.landscape = true;
    // The detail band walks the rows openData left at the first line.
    r.data = &Q_Relatorio.rows();
    const double W = r.page.bodyWidth();
    // topo is the y just below the frame's title and filter echoes. The echo lambdas read the
    // lists that writeKeys set, at print time.
    const double topo = frame(r, *this,
        { .title = QStringLiteral("Relatório de Abate por Tipificação"),
            .code = QStringLiteral("R10"),
            .sifLine = [this] { return DBLookupComboBoxLinha->lineId(); },
            .echoes = { lineEcho(DBLookupComboBoxLinha), dateEcho(cxDateEditDataAbate),
                { .caption = QStringLiteral("Habilitação:"), .text = [this] { return listaProcedenciaFiltro; } },
                { .caption = QStringLiteral("Lote:"), .text = [this] { return listaLoteFiltro; } },
                { .caption = QStringLiteral("Câmara:"), .text = [this] { return listaCamaraFiltro; } },
                { .caption = QStringLiteral("Idade"), .text = [this] { return listaIdadeFiltro; } },
                { .caption = QStringLiteral("Situação:"), .text = [this] { return rgSituacao->headerText(); } } } });

    const Qt::Alignment centro = Qt::AlignHCenter;
    // SISBOV and D.I.A. both show NUMERO_DIA; the second gets the name DIA so the two cells stay
    // distinct. "Conforme Para" has width 0 and stretches to take whatever width the others leave.
    ColumnTable colunas({
        { .caption = QStringLiteral("Lote"), .field = QStringLiteral("LOTE"), .width = 12, .align = centro },
        { .caption = QStringLiteral("Seq."), .field = QStringLiteral("SEQUENCIAL"), .width = 12, .align = centro },
        { .caption = QStringLiteral("Banda"), .field = QStringLiteral("BANDA"), .width = 11, .align = centro },
        { .caption = QStringLiteral("Habilitação"),
            .field = QStringLiteral("PROCEDENCIA"),
            .width = 18,
            .align = centro },
        { .caption = QStringLiteral("SISBOV"), .field = QStringLiteral("NUMERO_DIA"), .width = 28 },
        { .caption = QStringLiteral("D.I.A."),
            .field = QStringLiteral("NUMERO_DIA"),
            .width = 28,
            .name = QStringLiteral("DIA") },
        { .caption = QStringLiteral("Idade"), .field = QStringLiteral("IDADE"), .width = 26 },
        { .caption = QStringLiteral("Sexo"), .field = QStringLiteral("SEXO"), .width = 14 },
        { .caption = QStringLiteral("Peso Banda"),
            .field = QStringLiteral("PESO_BANDA"),
            .width = 18,
            .mask = masks::weight3,
            .align = Qt::AlignRight },
        { .caption = QStringLiteral("Peso Total"),
            .field = QStringLiteral("PESO_TOTAL"),
            .width = 18,
            .mask = masks::weight3,
            .align = Qt::AlignRight },
        { .caption = QStringLiteral("Acabamento"), .field = QStringLiteral("ACABAMENTO"), .width = 20 },
        { .caption = QStringLiteral("Conforme Para"), .field = QStringLiteral("STATUS"), .width = 0, .stretch = true },
        { .caption = QStringLiteral("Motivo Desclassificação"), .field = QStringLiteral("ANOMALIAS"), .width = 36 },
    });
    // A grey band 5 high sits behind the captions, which start 0.5 lower.
    r.pageHeader.shape(QStringLiteral("ppShapeTitulos"), QRectF(0, topo, W, 5), 0, QColor(0xD9, 0xD9, 0xD9));
    colunas.build(r.pageHeader, topo + 0.5, r.detail);
    colunas.layout(r);
    // Each detail line is as high as the column table's row.
    r.detail.height = colunas.rowHeight;
    // The status cell is flagged whenever ANOMALIAS has text after trimming; a value of blanks
    // alone does not flag it.
    alertCell(r.detail, QStringLiteral("detSTATUS"), QStringLiteral("ppRegionConformePara"),
        [](report::PrintContext& c) { return !c.value(QStringLiteral("ANOMALIAS")).toString().trimmed().isEmpty(); });

    // the totals, the reasons (shown when there are any) and, under the
    // last of them, the signatures
    report::Band& s = r.summary;
    auto totais = legendTable({ .name = QStringLiteral("TotalGeral"),
                                  .title = QStringLiteral("Total de Meias Carcaças"),
                                  .columns = { { .caption = QStringLiteral("Status"),
                                                   .field = QStringLiteral("STATUS"),
                                                   .width = 115,
                                                   .stretch = true },
                                      { .caption = QStringLiteral("Quantidade"),
                                          .field = QStringLiteral("QUANTIDADE"),
                                          .width = 25,
                                          .mask = masks::whole,
                                          .align = Qt::AlignRight,
                                          .sum = true } } },
        &totais_);
    // The totals start 2 below the summary's top and the anomaly legend 9 below, both 140 wide,
    // with the signatures at 17.
    s.subReport(QStringLiteral("ppSubReportTotal"), QRectF(0, 2, 140, 5), totais);
    auto anomalias = legendTable(
        { .name = QStringLiteral("LegendaAnomalias"),
            .title = QStringLiteral("Motivo Desclassificações"),
            .columns = { { .caption = QStringLiteral("Código"), .field = QStringLiteral("CODIGO"), .width = 20 },
                { .caption = QStringLiteral("Descrição"), .field = QStringLiteral("DESCRICAO"), .width = 95 },
                { .caption = QStringLiteral("Quantidade"),
                    .field = QStringLiteral("QTDE"),
                    .width = 25,
                    .mask = masks::whole,
                    .align = Qt::AlignRight,
                    .sum = true } } },
        &dados.anomalies());
    s.subReport(QStringLiteral("ppSubReportAnomalias"), QRectF(0, 9, 140, 5), anomalias);
    signatureBlock(s,
        { QStringLiteral("Inspetor de Qualidade"), QStringLiteral("Supervisor de Qualidade"),
            QStringLiteral("Garantia de Qualidade") },
        17, W);
}

} // namespace pistagem::reports
