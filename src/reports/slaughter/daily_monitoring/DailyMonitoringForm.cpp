/*
 * Serves every R01 daily monitoring version: a DailyMonitoringVersion picks the caption, title,
 * statement, optional GTA choice, extra columns and destination legend, and the form follows it
 * throughout. filterValues supplies line and day. openData adds the GTA parameters, opens the main
 * rows, rebuilds key 4 and opens the legends. checkData shows the single GTA divider or the pair
 * of side dividers. buildReport draws the frame, then buildGroups adds the columns, lot totals,
 * overall totals and legends.
 */
#include "reports/slaughter/daily_monitoring/DailyMonitoringForm.h"

#include "reports/common/Frame.h"
#include "reports/common/ReportHelpers.h"
#include "reports/slaughter/daily_monitoring/DailyMonitoringSql.h"
#include "shell/TGlobal_Library.h"

#include <QDateEdit>
#include <QRadioButton>

namespace pistagem::reports::daily_monitoring {

using report::Element;
using report::Report;

namespace {

// Per active outgoing destination, the day's lots that may go to it and
// those that may not.
constexpr char kClassificacaoEspecifica[]
    = "SELECT /* R01 Classificação Específica */ D.DESCRICAO,\n"
      "       VANTO_PEC_PKG_DESTINO_ABATE.CONCATENA_LOTE_PERMITIDOS(LP.CODIGO_EMPRESA, :DATA_ABATE,\n"
      "                                                          D.ID_DESTINO_ABATE, 'A') AS LOTES_APTOS,\n"
      "       VANTO_PEC_PKG_DESTINO_ABATE.CONCATENA_LOTE_PERMITIDOS(LP.CODIGO_EMPRESA, :DATA_ABATE,\n"
      "                                                          D.ID_DESTINO_ABATE, 'N') AS LOTES_NAO_APTOS\n"
      "  FROM VANTO_PEC.DESTINO_ABATE D\n"
      "  JOIN VANTO_PCP.LINHA_PRODUCAO LP ON LP.ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO\n"
      " WHERE D.TIPO_DESTINO = 'D' AND D.ATIVO = 1\n"
      " ORDER BY D.PRIORIDADE, D.DESCRICAO";

// The code column's field differs per legend: SIGLA for habilitations, MOTIVO for reasons. The
// widths 15 + 70 + 15 fill the 100 of the legend subreports.
QList<Column> colunasLegenda(const QString& campoCodigo)
{
    return { { .caption = QStringLiteral("Código"), .field = campoCodigo, .width = 15 },
        { .caption = QStringLiteral("Descrição"), .field = QStringLiteral("DESCRICAO"), .width = 70 },
        countColumn(QStringLiteral("Qtde"), QStringLiteral("QTDE"), 15) };
}

} // namespace

// Uses sql::kRelatorio; the other constructor lets a caller supply its own statement.
DailyMonitoringForm::DailyMonitoringForm(const DailyMonitoringVersion& versao, QWidget* owner)
    : DailyMonitoringForm(versao, owner, sql::kRelatorio)
{
}

DailyMonitoringForm::DailyMonitoringForm(const DailyMonitoringVersion& versao, QWidget* owner, FixedSql relatorio)
    : ReportForm(owner)
    , Q_Relatorio(QStringLiteral("Q_Relatorio"), relatorio)
    , Q_InsereLegendas(QStringLiteral("Q_InsereLegendas"), sql::kInsereLegendas)
    , qLegendaHabilitacoes(QStringLiteral("qLegendaHabilitacoes"), sql::kLegendaHabilitacoes)
    , Q_Legenda(QStringLiteral("Q_Legenda"), sql::kLegenda)
    , Q_ClassificacaoEspecifica(QStringLiteral("Q_ClassificacaoEspecifica"), kClassificacaoEspecifica)
    , versao_(versao)
{
    setWindowTitle(versao.caption);
    // Without the flag, the emission date always prints.
    if (!versao.emissionByFlag)
        emissionDate = EmissionDate::Always;
    for (ReportQuery* q :
        { &Q_Relatorio, &Q_InsereLegendas, &qLegendaHabilitacoes, &Q_Legenda, &Q_ClassificacaoEspecifica })
        registerQuery(*q);
    FilterPanel* f = filters();
    DBLookupComboBoxLinha = f->lineLookup({});
    cxDateEditDataAbate = f->dateEdit(QStringLiteral("cxDateEditDataAbate"), QStringLiteral("Data do Abate"));
    if (versao.gtaChoice) {
        // gta[0] and gta[1] follow the order of this list, and both members stay null unless the
        // version asks for the choice.
        const auto gta = f->radios(QStringLiteral("GTA"),
            { { QStringLiteral("RbGTANumeroSerie"), QStringLiteral("Toda Numeração") },
                { QStringLiteral("rbGTAFaixa"), QStringLiteral("Por Faixa") } });
        RbGTANumeroSerie = gta[0];
        rbGTAFaixa = gta[1];
    }
}

void DailyMonitoringForm::FormShow(QObject* sender)
{
    ReportForm::FormShow(sender);
    // Each showing restores the version's default radio button.
    if (versao_.gtaChoice)
        (versao_.defaultPorFaixa ? rbGTAFaixa : RbGTANumeroSerie)->setChecked(true);
}

QVariantMap DailyMonitoringForm::filterValues() const
{
    // Only line and day are set here; openData adds the rest.
    return { { QStringLiteral("ID_LINHA_PRODUCAO"), DBLookupComboBoxLinha->lineId() },
        { QStringLiteral("DATA_ABATE"), QVariant(cxDateEditDataAbate->date()) } };
}

void DailyMonitoringForm::openData()
{
    const int todaNumeracao = RbGTANumeroSerie->isChecked() ? 1 : 0;
    QVariantMap p = filterValues();
    // Worked: Toda Numeração gives P_LISTAR_GTA_SERIE 1, LINHA_POR_GTA 1 when the version has rows
    // per GTA, and SOMENTE_MEIO 0 unless middleAlways is set. Por Faixa gives 0, 0 and 1.
    // POR_DATA_ORDEM is always 0.
    p.insert(QVariantMap { { QStringLiteral("P_LISTAR_GTA_SERIE"), todaNumeracao },
        { QStringLiteral("LINHA_POR_GTA"), versao_.rowsPerGta ? todaNumeracao : 0 },
        { QStringLiteral("SOMENTE_MEIO"), versao_.middleAlways || !todaNumeracao ? 1 : 0 },
        { QStringLiteral("POR_DATA_ORDEM"), 0 } });
    // One map is bound to four queries; qLegendaHabilitacoes is not bound.
    ReportQuery::bind({ &Q_Relatorio, &Q_InsereLegendas, &Q_Legenda, &Q_ClassificacaoEspecifica }, p);
    Q_Relatorio.open();
    // key 4: the animals per habilitation of the same rows
    db::Connection& c = shell::mainConnection();
    db::Query limpa(&c);
    // Key 4 is emptied before the insert, so rows from a previous run are not added to this run's
    // legend.
    limpa.setSql(QStringLiteral("DELETE FROM VANTO.CLAUSULA_IN WHERE CHAVE = 4"));
    limpa.execSql();
    Q_InsereLegendas.exec();
    // Read only after the insert has run.
    qLegendaHabilitacoes.open();
    Q_Legenda.open();
    if (versao_.destinationLegend)
        Q_ClassificacaoEspecifica.open();
}

bool DailyMonitoringForm::checkData()
{
    // Without the choice, checkData changes no GTA line.
    if (!versao_.gtaChoice)
        return true;
    Report& r = report();
    const bool todaNumeracao = RbGTANumeroSerie->isChecked();
    // The centre divider shows for Toda Numeração and the two side lines otherwise. Any line that
    // find does not return is skipped.
    if (Element* e = r.find(QStringLiteral("ppLineGTA")))
        e->visible = todaNumeracao;
    for (const char* n : { "ppLineGTAEsquerda", "ppLineGTADireita" })
        if (Element* e = r.find(QString::fromLatin1(n)))
            e->visible = !todaNumeracao;
    return true;
}

void DailyMonitoringForm::buildReport(Report& r)
{
    r.documentName = versao_.caption;
    r.page.landscape = true;
    r.data = &Q_Relatorio.rows();
    // frame returns the y below itself, and the column heads start there.
    const double y = frame(r, *this,
        { .title = versao_.title,
            .code = QStringLiteral("R01"),
            .sifLine = [this] { return DBLookupComboBoxLinha->lineId(); },
            // from the filters: a day without slaughter has no rows to take them from
            .echoes = { companyEcho(DBLookupComboBoxLinha), lineEcho(DBLookupComboBoxLinha),
                { .caption = QStringLiteral("Data do Abate:"),
                    .text = [this] { return cxDateEditDataAbate->date().toString(QStringLiteral("dd/MM/yyyy")); } } },
            .maker = versao_.maker,
            .emissionByFlag = versao_.emissionByFlag });
    buildGroups(r, y);
}

void DailyMonitoringForm::buildGroups(Report& r, double y)
{
    const double W = r.page.bodyWidth();
    QList<Column> cols {
        { .caption = QStringLiteral("Lote"),
            .field = QStringLiteral("SEQUENCIA"),
            .width = 10,
            .align = Qt::AlignHCenter },
        { .caption = QStringLiteral("Curral"), .field = QStringLiteral("CURRAL"), .width = 16, .stretch = true },
        { .caption = QStringLiteral("Data de\nChegada"),
            .field = QStringLiteral("DATA_CHEGADA"),
            .width = 24,
            .mask = versao_.arrivalMask },
        { .caption = QStringLiteral("Pecuarista"), .field = QStringLiteral("PECUARISTA"), .width = 0, .stretch = true },
        { .caption = QStringLiteral("Propriedade Rural"),
            .field = QStringLiteral("PROPRIEDADE"),
            .width = 0,
            .stretch = true },
        { .caption = QStringLiteral("Cidade"), .field = QStringLiteral("CIDADE"), .width = 30, .stretch = true },
    };
    cols << countColumn(QStringLiteral("Macho"), QStringLiteral("QUANTIDADE_BOI"))
         << countColumn(QStringLiteral("Fêmea"), QStringLiteral("QUANTIDADE_VACA"))
         << countColumn(QStringLiteral("Total"), QStringLiteral("QUANTIDADE_TOTAL"));
    cols << Column { .caption = QStringLiteral("Habilitação"),
        .field = QStringLiteral("SIGLA"),
        .width = 16,
        .align = Qt::AlignHCenter };
    // The plate and NC columns appear only when the version has them; GTA is always the last
    // column.
    if (versao_.plate)
        cols << Column { .caption = QStringLiteral("Placa"), .field = QStringLiteral("PLACA_CAMINHAO"), .width = 20 };
    if (versao_.ncColumn)
        cols << Column { .caption = QStringLiteral("NC\nQtde  - Motivo"),
            .field = QStringLiteral("QTDE_MOTIVO_NC"),
            .width = 30,
            .stretch = true };
    cols << Column { .caption = QStringLiteral("GTA"), .field = QStringLiteral("GTA"), .width = 34, .stretch = true };
    ColumnTable t(cols);
    t.build(r.pageHeader, y, r.detail);
    // The page header ends 8 below the heads' top.
    r.pageHeader.height = y + 8;
    r.detail.height = 4;
    // Lots break on SEQUENCIA_QUEBRA, and each lot is kept together on a page.
    report::Group& g = r.addGroup(QStringLiteral("ppGroupLote"), QStringLiteral("SEQUENCIA_QUEBRA"));
    g.keepTogether = true;
    g.footer.height = 5;
    g.footer.line(QStringLiteral("ppLineLote"), QRectF(0, 0.2, W, 0));
    // Lot totals go under the rule at 0.8, prefixed 'lote' and tied to this group. The summary's
    // totals go at 0.5, prefixed 'tot', with no group.
    t.addTotals(g.footer, 0.8, QStringLiteral("lote"), g.name);

    report::Band& s = r.summary;
    const QFont negrito = reportFont(7, true);
    s.label(QStringLiteral("ppLabelTotalGeral"), QRectF(0, 0.5, 30, 4), QStringLiteral("Total Geral")).font = negrito;
    t.addTotals(s, 0.5, QStringLiteral("tot"));
    // Laid out before detGTA is read, so the dividers use its final rect.
    t.layout(r);
    // the GTA column's divider: one line for a row per document, two side
    // lines for the lot's documents as one text; each in the middle of a
    // gutter, clear of the numbers on either side of it
    if (Element* gta = r.detail.find(QStringLiteral("detGTA"))) {
        // Worked: a gutter of 2 gives meio 1, so a GTA field from 250 to 280 shrinks to end at
        // 279. The centre and left lines go at 249, and the right line at 280, the field's old
        // right edge.
        const double meio = t.gutter(t.detailFont) / 2;
        gta->rect.setRight(gta->rect.right() - meio);
        const QRectF g = gta->rect;
        r.detail.line(QStringLiteral("ppLineGTA"), QRectF(g.left() - meio, 0, 0, 4));
        r.detail.line(QStringLiteral("ppLineGTAEsquerda"), QRectF(g.left() - meio, 0, 0, 4));
        r.detail.line(QStringLiteral("ppLineGTADireita"), QRectF(g.right() + meio, 0, 0, 4));
    }

    // The legends sit at y 7, 13 and 19, 6 apart and each 5 high.
    s.subReport(QStringLiteral("ppSubReportHabilitacoes"), QRectF(0, 7, 100, 5),
        legendTable(QStringLiteral("ppLegendaHabilitacoes"), QStringLiteral("Habilitações"),
            qLegendaHabilitacoes.rows(), colunasLegenda(QStringLiteral("SIGLA"))));
    s.subReport(QStringLiteral("ppSubReportMotivos"), QRectF(0, 13, 100, 5),
        legendTable(QStringLiteral("ppLegendaMotivos"), QStringLiteral("Motivos de Desclassificação"), Q_Legenda.rows(),
            colunasLegenda(QStringLiteral("MOTIVO"))));
    if (versao_.destinationLegend)
        s.subReport(QStringLiteral("ppSubReportClassificacaoEspecifica"), QRectF(0, 19, W, 5),
            legendTable(QStringLiteral("ppLegendaClassificacaoEspecifica"), QStringLiteral("Classificação Específica"),
                Q_ClassificacaoEspecifica.rows(),
                { { .caption = QStringLiteral("Destino"), .field = QStringLiteral("DESCRICAO"), .width = 60 },
                    { .caption = QStringLiteral("Lotes Aptos"),
                        .field = QStringLiteral("LOTES_APTOS"),
                        .width = 100,
                        .stretch = true },
                    { .caption = QStringLiteral("Lotes Não Aptos"),
                        .field = QStringLiteral("LOTES_NAO_APTOS"),
                        .width = 100,
                        .stretch = true } }));
    // With the destination legend, 19 + 5 gives 25. Without it, the reasons legend ends at 13 + 5
    // = 18, so the height is 19.
    s.height = versao_.destinationLegend ? 25 : 19;
}

} // namespace pistagem::reports::daily_monitoring
