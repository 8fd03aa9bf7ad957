/*
 * Runs the R5 analytic report. The filters bind Q_Relatorio, and its rows drive a landscape report
 * grouped one lot per page. The same rows are recounted into cdsResumo and cdsResumoIdade for the
 * summaries at the report's end. openData binds filtrarDestino, which writeKeys sets, so writeKeys
 * must run first; completeSql must edit the statement before openData opens it. At each lot
 * footer, openLegends writes keys 5 and 6 from that lot's rows and reopens the legend queries, so
 * the legends show only that lot.
 */
#include "reports/slaughter/analytic/TF_RPistagemAbateAnaliticoV6.h"

#include "platform/ui/OnClick.h"
#include "reports/common/ColumnTable.h"
#include "reports/common/Frame.h"
#include "reports/common/ReportHelpers.h"
#include "reports/slaughter/analytic/AnalyticSql.h"
#include "reports/slaughter/analytic/AnalyticSummary.h"
#include "reports/slaughter/bleeding_rail/LotPageGroup.h"
#include "shell/TGlobal_Library.h"

#include <QCheckBox>
#include <QLabel>
#include <QMap>
#include <QPlainTextEdit>
#include <QToolButton>

namespace pistagem::reports {

PISTAGEM_FORM_ENTRY(RPistagemAbateAnaliticoV6)

using report::Element;
using report::PrintContext;
using report::Report;

using analytic::kConforme;
using analytic::kNaoConforme;

// Each query gets its name and its fixed statement. The two summary row sets get four columns
// each; the first column, DESTINO or DESCRICAO_IDADE, is the field the summary subreports are
// given by name.
TF_RPistagemAbateAnaliticoV6::TF_RPistagemAbateAnaliticoV6(QWidget* owner)
    : ReportForm(owner)
    , Q_Relatorio(QStringLiteral("Q_Relatorio"), analytic::sql::kRelatorio)
    , qLegendaHabilitacao(QStringLiteral("qLegendaHabilitacao"), analytic::sql::kLegendaHabilitacao)
    , Q_Legenda(QStringLiteral("Q_Legenda"), analytic::sql::kLegendaMotivos)
    , Q_Habilitacao(QStringLiteral("Q_Habilitacao"), analytic::sql::kDescricaoHabilitacao)
    , cdsResumo({ QStringLiteral("DESTINO"), QStringLiteral("RESUMO_TOTAL"), QStringLiteral("RESUMO_CONFORME"),
          QStringLiteral("RESUMO_NAO_CONFORME") })
    , cdsResumoIdade({ QStringLiteral("DESCRICAO_IDADE"), QStringLiteral("RESUMO_TOTAL"),
          QStringLiteral("RESUMO_CONFORME"), QStringLiteral("RESUMO_NAO_CONFORME") })
{
    setObjectName(QStringLiteral("F_RPistagemAbateAnaliticoV6"));
    setWindowTitle(QStringLiteral("R5 - Pistagem Abate Analítico"));
    // All four queries this form opens are registered with the base form.
    for (ReportQuery* q : { &Q_Relatorio, &qLegendaHabilitacao, &Q_Legenda, &Q_Habilitacao })
        registerQuery(*q);

    FilterPanel* f = filters();
    DBLookupComboBoxLinha = f->lineLookup({});
    cxDateEditDataAbate = f->dateEdit(QStringLiteral("cxDateEditDataAbate"), QStringLiteral("Data do Abate"));
    // the lots of the chosen line's company, read again when the line or the
    // date changes
    cmdLole
        = f->lotLookup(cxDateEditDataAbate, { .name = QStringLiteral("cmdLole"), .caption = QStringLiteral("Lote") });
    // The habilitation codes go into the character column of key 3. The picker offers only
    // destinations of type 'P' not already in key 3, ordered by priority, with no priority sorting
    // as 999.
    edtDestinos = f->memo({ .name = QStringLiteral("edtDestinos"),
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
    rgSituacao = f->situation(QStringLiteral("rgSituacao"), QStringLiteral("Situação"));
    // Checked by default; checkData reads it to show or hide the age-band summary.
    cb_idade = f->checkBox(QStringLiteral("cb_idade"), QStringLiteral("Imprimir Resumo por Faixa Idade"), true);
}

// Writes the chosen codes into key 3 and keeps the memo's flag, which openData later binds as
// FILTRAR_DESTINO.
void TF_RPistagemAbateAnaliticoV6::writeKeys()
{
    edtDestinos->writeKey();
    filtrarDestino = edtDestinos->flag();
}

// Gives the header's habilitation text. With no code it returns "<Todas>". With several codes it
// joins them by commas and cuts the result to 100 characters, so "A1" and "B2" give "A1,B2". With
// one code it returns the DESCRICAO that Q_Habilitacao finds for it.
QString TF_RPistagemAbateAnaliticoV6::habilitationText()
{
    const QStringList siglas = edtDestinos->values();
    if (siglas.isEmpty())
        return QStringLiteral("<Todas>");
    if (siglas.size() > 1)
        return siglas.join(QLatin1Char(',')).left(100);
    ReportQuery& q = Q_Habilitacao;
    q.bind({ { QStringLiteral("SIGLA"), siglas.first() } });
    report::MemoryRows& rows = q.open();
    rows.first();
    // A code that Q_Habilitacao does not find prints as the code itself rather than as an empty
    // text.
    return rows.eof() ? siglas.first() : rows.value(QStringLiteral("DESCRICAO")).toString();
}

void TF_RPistagemAbateAnaliticoV6::completeSql()
{
    // the rows go by the same situation the column prints
    analytic::keepSituation(Q_Relatorio, rgSituacao->itemIndex());
}

void TF_RPistagemAbateAnaliticoV6::openData()
{
    // A lot id of 0 stands for every lot, as the lot echo in the header shows.
    Q_Relatorio.bind({ { QStringLiteral("ID_LINHA_PRODUCAO"), DBLookupComboBoxLinha->lineId() },
        { QStringLiteral("DATA_ABATE"), QVariant(cxDateEditDataAbate->date()) },
        { QStringLiteral("ID_LOTE_ABATE"), cmdLole->lotId() }, { QStringLiteral("FILTRAR_DESTINO"), filtrarDestino } });
    // The cursor starts at the first row, so the report starts from the top.
    Q_Relatorio.open().first();
    // Counted after the open, from the rows the list shows, so the summaries follow the situation
    // filter. countBySituation returns the cursor to the first row.
    countSummaries();
    // Computed once per run; the header echo's lambda reads it at print time.
    pHabilitacao = habilitationText();
}

// Habilitations are ordered by PRIORIDADE and age bands by MESES_INICIO, rows with no value last,
// then by text. Example: three rows of habilitation X, one of them "Não Conforme", give X a total
// of 3, conforme 2 and não conforme 1.
void TF_RPistagemAbateAnaliticoV6::countSummaries()
{
    analytic::countBySituation(
        Q_Relatorio.rows(), QStringLiteral("HABILITACAO"), QStringLiteral("PRIORIDADE"), cdsResumo);
    analytic::countBySituation(
        Q_Relatorio.rows(), QStringLiteral("DESCRICAO_IDADE"), QStringLiteral("MESES_INICIO"), cdsResumoIdade);
}

// The age-band summary subreport shows only while cb_idade is checked. The method always returns
// true.
bool TF_RPistagemAbateAnaliticoV6::checkData()
{
    report().element(QStringLiteral("ppSubReportResumoIdade")).visible = cb_idade->isChecked();
    return true;
}

// Runs from the lot footer's beforePrint, so it runs once per lot, with the rows of the lot being
// closed.
void TF_RPistagemAbateAnaliticoV6::openLegends(PrintContext& ctx)
{
    const report::RowRange lote = ctx.groupRows(QStringLiteral("ppGroupLote"));
    QStringList siglas, codigos;
    for (int i = 0; i < lote.count(); ++i) {
        siglas << lote.value(i, QStringLiteral("SIGLA")).toString();
        // Each row adds every code that splitAnomalyCodes returns for its reasons text, so one row
        // may add none or several codes.
        codigos << splitAnomalyCodes(lote.value(i, QStringLiteral("ANOMALIAS")).toString());
    }
    db::Connection& c = shell::mainConnection();
    // One pair is written per row, each with the number 1. A sigla shared by three rows is
    // therefore written three times.
    writePairs(c, 5, siglas, QVariantList(siglas.size(), 1));
    writePairs(c, 6, codigos, QVariantList(codigos.size(), 1));
    // Opened only after keys 5 and 6 are written, so the legend reads this lot's codes.
    qLegendaHabilitacao.open();
    // The reasons legend is read only when the situation is not "Conforme". Under "Conforme" its
    // rows are cleared, so a previous lot's reasons do not stay in it.
    const bool motivos = rgSituacao->itemIndex() != 0;
    if (motivos)
        Q_Legenda.open();
    else
        Q_Legenda.rows().clear();
    // The reasons subreport hides when it has no rows, for example in a lot whose rows carry no
    // reason codes.
    ctx.element(QStringLiteral("ppSubReportMotivos")).visible = motivos && Q_Legenda.rows().rowCount() > 0;
}

void TF_RPistagemAbateAnaliticoV6::buildReport(Report& r)
{
    r.name = QStringLiteral("ReportRelatorio");
    r.documentName = QStringLiteral("R5 - Pistagem Abate Analítico");
    r.page.landscape = true;
    // The report walks Q_Relatorio's rows, the same set the summaries are counted from.
    r.data = &Q_Relatorio.rows();
    // The summary subreports each take half of this width.
    const double W = r.page.bodyWidth();

    frame(r, *this,
        { .title = QStringLiteral("Relatório de Pistagem Abate - Analítico"),
            .code = QStringLiteral("R05"),
            .sifLine = [this] { return DBLookupComboBoxLinha->lineId(); },
            .echoes = { { .caption = QStringLiteral("Linha Produção:"),
                            .text = [this] { return DBLookupComboBoxLinha->headerText(); } },
                { .caption = QStringLiteral("Lote:"),
                    .text
                    = [this] { return cmdLole->lotId() == 0 ? QStringLiteral("<Todos>") : cmdLole->lotNumber(); } },
                { .caption = QStringLiteral("Data do Abate:"),
                    .text = [this] { return cxDateEditDataAbate->headerText(); } },
                { .caption = QStringLiteral("Situação:"),
                    .text =
                        [this] {
                            // Uses the same index mapping as keepSituation: 0 is "Conforme", 1 is
                            // "Não Conforme", and any other index is "<Todas>".
                            const int i = rgSituacao->itemIndex();
                            return i == 0 ? kConforme : i == 1 ? kNaoConforme : QStringLiteral("<Todas>");
                        } },
                { .caption = QStringLiteral("Habilitação:"), .text = [this] { return pHabilitacao; } } } });

    // ------------------------------------------------------------ lot
    report::Group& g = lotPageGroup(r);
    report::Band& h = g.header;
    ColumnTable colunas({
        { .caption = QStringLiteral("Sequência"),
            .field = QStringLiteral("SEQUENCIA_COLUNA"),
            .width = 18,
            .align = Qt::AlignHCenter },
        { .caption = QStringLiteral("Banda"),
            .field = QStringLiteral("BANDA"),
            .width = 12,
            .align = Qt::AlignHCenter },
        { .caption = QStringLiteral("Situação"),
            .field = QStringLiteral("SITUACAO"),
            .width = 25,
            .align = Qt::AlignHCenter },
        { .caption = QStringLiteral("Número do Brinco"),
            .field = QStringLiteral("BRINCO"),
            .width = 38,
            .align = Qt::AlignHCenter },
        { .caption = QStringLiteral("SISBOV"), .field = QStringLiteral("DIA"), .width = 35, .align = Qt::AlignHCenter },
        { .caption = QStringLiteral("Idade"),
            .field = QStringLiteral("SITUACAO_IDADE"),
            .width = 25,
            .align = Qt::AlignHCenter },
        { .caption = QStringLiteral("Sexo"),
            .field = QStringLiteral("SITUACAO_SEXO"),
            .width = 25,
            .align = Qt::AlignHCenter },
        { .caption = QStringLiteral("Habilitação"),
            .field = QStringLiteral("SIGLA"),
            .width = 22,
            .align = Qt::AlignHCenter },
        // the whole text: a long list of reasons grows the line
        { .caption = QStringLiteral("Motivo"), .field = QStringLiteral("ANOMALIAS"), .stretch = true },
    });
    // The column captions go into the group header from y 7, and one field per column goes into
    // the detail band.
    colunas.build(g, 7, r.detail);
    // The header ends 4.5 units below the captions' top of 7.
    h.height = 11.5;
    r.detail.height = 4;
    // The element is found by the "det" prefix plus the field name. If it is not found, the
    // reasons print without wrapping.
    if (Element* a = r.detail.find(QStringLiteral("detANOMALIAS")))
        a->wordWrap = true;
    colunas.layout(r);
    // "Não Conforme" in red
    r.detail.beforePrint = [](PrintContext& c) {
        // Both colours are set on every row, so a conforming row that follows a red one prints in
        // black.
        c.element(QStringLiteral("detSITUACAO")).color
            = c.value(QStringLiteral("SITUACAO")).toString() == kNaoConforme ? QColor(Qt::red) : QColor(Qt::black);
    };

    report::Band& ft = g.footer;
    // The lot totals print the rows' TOTAL_CONFORME and TOTAL_NAO_CONFORME with the whole-number
    // mask.
    ft.label(QStringLiteral("ppLabelTotalConforme"), QRectF(0, 1, 32, 4), QStringLiteral("Total Conforme:")).font
        = reportFont(8, true);
    ft.dbText(
          QStringLiteral("ppDBTextTotalConforme"), QRectF(32, 1, 15, 4), QStringLiteral("TOTAL_CONFORME"), masks::whole)
        .font
        = reportFont(8);
    ft.label(QStringLiteral("ppLabelTotalNaoConforme"), QRectF(60, 1, 38, 4), QStringLiteral("Total Não Conforme:"))
        .font
        = reportFont(8, true);
    ft.dbText(QStringLiteral("ppDBTextTotalNaoConforme"), QRectF(98, 1, 15, 4), QStringLiteral("TOTAL_NAO_CONFORME"),
          masks::whole)
        .font
        = reportFont(8);
    // The legend subreports read qLegendaHabilitacao's and Q_Legenda's rows, which openLegends
    // refills for each lot.
    auto habilitacoes = analytic::lotLegend(QStringLiteral("Habilitacoes"), QStringLiteral("Habilitações"),
        QStringLiteral("SIGLA"), qLegendaHabilitacao.rows());
    habilitacoes->title.keepTogether = true;
    auto motivos = analytic::lotLegend(QStringLiteral("Motivos"), QStringLiteral("Motivos Desclassificação"),
        QStringLiteral("CODIGO"), Q_Legenda.rows());
    // Within the 20-unit footer, the habilitation legend sits at y 7 and the reasons legend at y
    // 14.
    ft.subReport(QStringLiteral("ppSubReportHabilitacoes"), QRectF(0, 7, 120, 5), habilitacoes);
    ft.subReport(QStringLiteral("ppSubReportMotivos"), QRectF(0, 14, 120, 5), motivos);
    ft.height = 20;
    ft.keepTogether = true;
    // Reopening the legends here, before each lot footer prints, ties their contents to that lot.
    ft.beforePrint = [this](PrintContext& c) { openLegends(c); };

    // -------------------------------------------------------- summary
    report::Band& s = r.summary;
    // Both summaries take half of the body width W. The age-band summary sits 7 units below the
    // habilitation summary.
    s.subReport(QStringLiteral("ppSubReportResumo"), QRectF(0, 3, W / 2, 5),
        analytic::situationSummary(QStringLiteral("Resumo"), QStringLiteral("Resumo Geral"),
            QStringLiteral("Habilitações"), QStringLiteral("DESTINO"), cdsResumo));
    s.subReport(QStringLiteral("ppSubReportResumoIdade"), QRectF(0, 10, W / 2, 5),
        analytic::situationSummary(QStringLiteral("ResumoIdade"), QStringLiteral("Resumo por Faixa Idade"),
            QStringLiteral("Faixa Idade"), QStringLiteral("DESCRICAO_IDADE"), cdsResumoIdade));
    s.height = 16;
}

} // namespace pistagem::reports
