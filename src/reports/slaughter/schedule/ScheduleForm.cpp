/*
 * Builds the slaughter schedule report. The constructor registers Q_Relatorio and creates every
 * filter. openData binds the filters to the statement, opens it, and folds its rows into
 * CDS_Legenda per habilitation. checkData can stop on an empty result; otherwise chooseLayout
 * adapts the built report to the GTA or purchase-order choice, the observation and the signature.
 * buildReport creates what chooseLayout looks up by name: columns, the break group, the summary
 * with the legend subreport, the observation and signature regions, and a page-header hook that
 * sets the title.
 */
#include "reports/slaughter/schedule/ScheduleForm.h"

#include "platform/ui/Prompter.h"
#include "reports/common/Frame.h"
#include "reports/common/ReportHelpers.h"
#include "reports/slaughter/schedule/ScheduleSql.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QMap>
#include <QPlainTextEdit>
#include <QRadioButton>

namespace pistagem::reports::schedule {

using report::Element;
using report::PrintContext;
using report::Report;

// CDS_Legenda is created with the four columns, in the same order, that fillLegend appends.
ScheduleForm::ScheduleForm(const ScheduleVersion& versao, QWidget* owner)
    : ReportForm(owner)
    , Q_Relatorio(QStringLiteral("Q_Relatorio"), sql::kRelatorio)
    , CDS_Legenda({ QStringLiteral("SIGLA"), QStringLiteral("DESCRICAO_DESTINO"), QStringLiteral("PRIORIDADE"),
          QStringLiteral("QUANTIDADE") })
    , versao_(versao)
{
    setWindowTitle(versao.caption);
    registerQuery(Q_Relatorio);

    FilterPanel* f = filters();
    DBLookupComboBoxEmpresa = f->companyLookup({});
    DBLookupComboBoxLinha = f->lineLookup({ .list = LineList::ByCompany });
    cxDateEditDataAbate = f->dateEdit(QStringLiteral("cxDateEditDataAbate"), QStringLiteral("Data do Abate"));
    // radios returns the buttons in the order listed, so [0] is "Por Sequência" and [1] is "Por
    // Lançamento".
    const auto ordenar = f->radios(QStringLiteral("Ordenar Currais"),
        { { QStringLiteral("rdbSequencia"), QStringLiteral("Por Sequência") },
            { QStringLiteral("rdbLancamentos"), QStringLiteral("Por Lançamento") } });
    rdbSequencia = ordenar[0];
    rdbLancamentos = ordenar[1];
    ckbDescontarDevolucoes
        = f->checkBox(QStringLiteral("ckbDescontarDevolucoes"), QStringLiteral("Descontar Devoluções"));
    // Same pattern: [0] is the purchase-order choice and [1] is the GTA choice, which chooseLayout
    // reads.
    const auto imprimir = f->radios(QStringLiteral("Imprimir"),
        { { QStringLiteral("rbOrdemCompra"), QStringLiteral("Ordem de Compra") },
            { QStringLiteral("RbGTANumeroSerie"), QStringLiteral("GTA") } });
    rbOrdemCompra = imprimir[0];
    RbGTANumeroSerie = imprimir[1];
    chkImprimirAssinatura = f->checkBox(QStringLiteral("chkImprimirAssinatura"), QStringLiteral("Imprimir Assinatura"));
    ChkBxPrevisao
        = f->checkBox(QStringLiteral("ChkBxPrevisao"), QStringLiteral("Listar Previsão de Recebimento de Animais"));
    mmObservacao = f->textMemo(QStringLiteral("mmObservacao"), QStringLiteral("Observação"));
}

void ScheduleForm::openData()
{
    // One choice drives two parameters, so GTA series and corral listing are switched on and off
    // together.
    const int gta = RbGTANumeroSerie->isChecked() ? 1 : 0;
    Q_Relatorio.bind({ { QStringLiteral("CODIGO_EMPRESA"), DBLookupComboBoxEmpresa->company() },
        { QStringLiteral("LINHA"), DBLookupComboBoxLinha->lineId() },
        { QStringLiteral("DATA"), QVariant(cxDateEditDataAbate->date()) },
        { QStringLiteral("ORDENAR_SEQUENCIA"), rdbSequencia->isChecked() ? 1 : 2 },
        { QStringLiteral("DESCONTAR_DEVOLUCOES"), ckbDescontarDevolucoes->isChecked() ? 1 : 0 },
        { QStringLiteral("P_LISTAR_GTA_SERIE"), gta }, { QStringLiteral("P_LISTAR_CURRAIS"), gta },
        { QStringLiteral("PREVISAO"), ChkBxPrevisao->isChecked() ? 1 : 0 } });
    // The statement must be open before fillLegend reads its rows.
    Q_Relatorio.open();
    fillLegend();
}

// The same rows summed per habilitation, by priority.
void ScheduleForm::fillLegend()
{
    // A sigla's priority and description are overwritten by each of its rows, so the last row seen
    // supplies them. The quantity is summed over all its rows.
    struct Soma {
        QVariant prioridade;
        QString descricao;
        double quantidade = 0;
    };
    QMap<QString, Soma> porSigla;
    report::MemoryRows& rows = Q_Relatorio.rows();
    for (rows.first(); !rows.eof(); rows.next()) {
        Soma& s = porSigla[rows.value(QStringLiteral("SIGLA")).toString()];
        s.prioridade = rows.value(QStringLiteral("PRIORIDADE"));
        s.descricao = rows.value(QStringLiteral("DESCRICAO_DESTINO")).toString();
        s.quantidade += rows.value(QStringLiteral("QUANTIDADE")).toDouble();
    }
    // Rewinds the rows the report prints from, which the loop left at eof.
    rows.first();
    // Copied out of the map in sigla order, which is the tie order the stable sort keeps.
    QList<QPair<QString, Soma>> ordem;
    for (auto it = porSigla.cbegin(); it != porSigla.cend(); ++it)
        ordem.append({ it.key(), it.value() });
    // Ascending by priority, with null priorities after all others. For example, A (priority 2), B
    // (null) and C (priority 1) become C, A, B. Two null priorities both read as 0 and keep their
    // sigla order.
    std::stable_sort(ordem.begin(), ordem.end(), [](const auto& a, const auto& b) {
        const QVariant& pa = a.second.prioridade;
        const QVariant& pb = b.second.prioridade;
        if (pa.isNull() != pb.isNull())
            return pb.isNull(); // without a priority last
        return pa.toDouble() < pb.toDouble();
    });
    // Cleared first, so repeated requests do not pile up legend rows.
    CDS_Legenda.clear();
    for (const auto& [sigla, s] : ordem)
        CDS_Legenda.append({ sigla, s.descricao, s.prioridade, s.quantidade });
}

bool ScheduleForm::checkData()
{
    // Only versions with emptyMessage stop here. For the others, an empty result goes on to
    // chooseLayout.
    if (versao_.emptyMessage && Q_Relatorio.rows().rowCount() == 0) {
        ui::Prompter::information(this, QStringLiteral("Não Existe dados para Impressão"));
        return false;
    }
    chooseLayout(report());
    return true;
}

// The transit-document layout or the purchase-order one; the observation
// block only for a text that is not blank.
void ScheduleForm::chooseLayout(Report& r)
{
    const bool gta = RbGTANumeroSerie->isChecked();
    // The report's name follows the layout: ppRelatorioGTA for GTA, ppRelatorio otherwise.
    r.name = gta ? QStringLiteral("ppRelatorioGTA") : QStringLiteral("ppRelatorio");
    // GTA swaps the purchase-order column for the GTA and species columns.
    colunas_.setVisible(QStringLiteral("ORDEM_COMPRA"), !gta);
    colunas_.setVisible(QStringLiteral("GTA"), gta);
    colunas_.setVisible(QStringLiteral("ESPECIE"), gta);
    // The male, female, habilitation and range columns keep their width in both layouts. Every
    // other column stretches under GTA; under purchase order, only the corral, production-system
    // and observation columns stretch.
    for (Column& c : colunas_.columns())
        if (c.field != QLatin1String("QUANTIDADE_MACHO") && c.field != QLatin1String("QUANTIDADE_FEMEA")
            && c.field != QLatin1String("SIGLA") && c.field != QLatin1String("FAIXA_SEQUENCIA"))
            c.stretch = gta || c.field == QLatin1String("CURRAL")
                || c.field == QLatin1String("EXPLORACAO_PECUARIA_FORMATADO")
                || c.field == QLatin1String("PROPRIEDADE_OBSERVACAO");
    // Laid out again, because the visibility and stretch changes above alter the widths.
    colunas_.layout(r);
    // find, since the heading may be absent; under GTA, a version without gtaPropertyHeading
    // blanks it.
    if (Element* h = r.find(QStringLiteral("hdrPROPRIEDADE_RURAL")))
        h->text = gta && !versao_.gtaPropertyHeading ? QString() : QStringLiteral("Propriedade Rural");

    const QString observacao = mmObservacao->toPlainText();
    // The memo always gets the text, but its region shows only when the text has something besides
    // whitespace.
    r.element(QStringLiteral("ppMmObservacao")).text = observacao;
    r.element(QStringLiteral("ppRegion1")).visible = !observacao.trimmed().isEmpty();
    r.element(QStringLiteral("ppRegionAssinatura")).visible = chkImprimirAssinatura->isChecked();
    r.element(QStringLiteral("ppLabelDeduzindoDevolucoes")).visible = ckbDescontarDevolucoes->isChecked();
}

void ScheduleForm::buildReport(Report& r)
{
    r.documentName = versao_.caption.trimmed();
    r.page.landscape = true;
    r.data = &Q_Relatorio.rows();
    const double W = r.page.bodyWidth();

    // The first two echoes read the filters; the third prints P_ORDENAR, which the statement
    // returns as "Sequência" or "Lançamento".
    const double y = frame(r, *this,
        { .title = QStringLiteral("Escala de Abate"),
            .code = versao_.code,
            // "<Todas>": each page the text of its rows' line
            .sifLine = [this] { return DBLookupComboBoxLinha->lineId(); },
            .sifLineField = QStringLiteral("ID_LINHA_PRODUCAO"),
            // the line from its filter: a day without slaughter has no rows to take it from
            .echoes = { { .caption = QStringLiteral("Linha Produção:"),
                            .text = [this] { return DBLookupComboBoxLinha->headerText(); } },
                { .caption = QStringLiteral("Data do Abate:"),
                    .text = [this] { return cxDateEditDataAbate->date().toString(QStringLiteral("dd/MM/yyyy")); } },
                { .caption = QStringLiteral("Curral Ordenado Por:"), .field = QStringLiteral("P_ORDENAR") } } });
    // Hidden or shown by chooseLayout according to "Descontar Devoluções".
    r.pageHeader
        .label(QStringLiteral("ppLabelDeduzindoDevolucoes"), QRectF(W - 80, y - 5, 40, 4.5),
            QStringLiteral("Deduzindo Devoluções"))
        .font
        = reportFont(8, true);

    // GTA starts hidden and ESPECIE, added below, starts hidden too; chooseLayout turns them on
    // for the GTA layout.
    QList<Column> cols {
        { .caption = QStringLiteral("Seq.\nLote"),
            .field = QStringLiteral("SEQUENCIA"),
            .width = 10,
            .align = Qt::AlignHCenter,
            .suppressRepeated = true },
        { .caption = QStringLiteral("O.C"), .field = QStringLiteral("ORDEM_COMPRA"), .width = 14 },
        { .caption = QStringLiteral("GTA"), .field = QStringLiteral("GTA"), .width = 26, .visible = false },
        { .caption = QStringLiteral("Curral"), .field = QStringLiteral("CURRAL"), .width = 16, .stretch = true },
        { .caption = QStringLiteral("Pecuarista"), .field = QStringLiteral("PECUARISTA"), .width = 0 },
        { .caption = QStringLiteral("Propriedade Rural"), .field = QStringLiteral("PROPRIEDADE_RURAL"), .width = 0 },
    };
    // Versions without productionColumns leave out both columns, and chooseLayout's stretch rule
    // then finds no such fields.
    if (versao_.productionColumns) {
        cols << Column { .caption = QStringLiteral("Sistema de\nProdução"),
            .field = QStringLiteral("EXPLORACAO_PECUARIA_FORMATADO"),
            .width = 24,
            .stretch = true };
        cols << Column { .caption = QStringLiteral("Observação"),
            .field = QStringLiteral("PROPRIEDADE_OBSERVACAO"),
            .width = 30,
            .stretch = true };
    }
    cols << Column { .caption = QStringLiteral("Cidade"), .field = QStringLiteral("PROCEDENCIA"), .width = 0 };
    cols << Column { .caption = QStringLiteral("Espécie"),
        .field = QStringLiteral("ESPECIE"),
        .width = 18,
        .stretch = true,
        .visible = false };
    cols << countColumn(QStringLiteral("Macho"), QStringLiteral("QUANTIDADE_MACHO"))
         << countColumn(QStringLiteral("Fêmea"), QStringLiteral("QUANTIDADE_FEMEA"));
    cols << Column { .caption = QStringLiteral("Habilitação"),
        .field = QStringLiteral("SIGLA"),
        .width = 16,
        .align = Qt::AlignHCenter };
    cols << Column { .caption = QStringLiteral("Sequência"),
        .field = QStringLiteral("FAIXA_SEQUENCIA"),
        .width = 20,
        .align = Qt::AlignHCenter };
    colunas_ = ColumnTable(cols);
    colunas_.build(r.pageHeader, y, r.detail);
    r.pageHeader.height = y + 8;
    r.detail.height = 4;

    // keepTogether is set on each sequence's rows so they are not split across pages.
    report::Group& g = r.addGroup(QStringLiteral("ppGroupQuebra"), QStringLiteral("QUEBRA"));
    g.keepTogether = true;
    g.footer.height = 0.5;
    g.footer.line(QStringLiteral("ppLineQuebra"), QRectF(0, 0.2, W, 0));

    // summary: totals, the habilitation legend, the observation, the signature
    report::Band& s = r.summary;
    s.label(QStringLiteral("ppLabelTotal"), QRectF(0, 0.5, 30, 4), QStringLiteral("Total")).font = reportFont(7, true);
    colunas_.addTotals(s, 0.5, QStringLiteral("tot"));
    // The legend table starts at y 7, below the totals, and lists CDS_Legenda in priority order.
    s.subReport(QStringLiteral("ppSubReportHabilitacoes"), QRectF(0, 7, 90, 5),
        legendTable(QStringLiteral("ppSubReportLegenda"), QStringLiteral("Habilitações"), CDS_Legenda,
            { { .caption = QStringLiteral("Sigla"), .field = QStringLiteral("SIGLA"), .width = 15 },
                { .caption = QStringLiteral("Descrição"), .field = QStringLiteral("DESCRICAO_DESTINO"), .width = 60 },
                countColumn(QStringLiteral("Qtde"), QStringLiteral("QUANTIDADE"), 15) }));
    // The observation label and memo are tied to this region by name, so chooseLayout's visibility
    // switch shows or hides them together.
    Element& obs = s.region(QStringLiteral("ppRegion1"), QRectF(0, 14, W, 14));
    s.label(QStringLiteral("ppLabelObservacoes"), QRectF(0, 14, 40, 4.5), QStringLiteral("Observações")).font
        = reportFont(8, true);
    // elements.back() is the "Observações" label just added by s.label.
    s.elements.back().region = obs.name;
    // The memo word-wraps and stretches to fit a long observation.
    Element& texto = s.add(report::ElementKind::Memo, QStringLiteral("ppMmObservacao"), QRectF(0, 19, W, 8));
    texto.font = reportFont(8);
    texto.wordWrap = true;
    texto.stretch = true;
    texto.region = obs.name;
    Element& ass = s.region(QStringLiteral("ppRegionAssinatura"), QRectF(0, 30, W, 16));
    // Records the element count before signatureBlock, so that every element it adds, however
    // many, is placed in the signature region.
    const size_t antes = s.elements.size();
    signatureBlock(s, { QStringLiteral("Inspetor da Pistagem") }, 40, 100);
    for (size_t i = antes; i < s.elements.size(); ++i)
        s.elements[i].region = ass.name;
    // 46 reaches the bottom of the signature region, which starts at 30 and is 16 high.
    s.height = 46;

    // the title follows the forecast and the schedule's closing
    r.pageHeader.beforePrint = [this](PrintContext& c) {
        // Runs per page header, with values from the print context. The forecast check wins;
        // otherwise a closed schedule (FECHAMENTO_ESCALA_ABATE 1) adds " - Fechada" when
        // DATA_FECHAMENTO is valid and later than the fixed cut-off date, and " - Aberta"
        // otherwise. Any other flag value keeps the plain title.
        QString titulo = QStringLiteral("Escala de Abate");
        if (ChkBxPrevisao->isChecked())
            titulo = QStringLiteral("Escala de Abate - Previsão");
        else if (c.value(QStringLiteral("FECHAMENTO_ESCALA_ABATE")).toInt() == 1) {
            const QDateTime fechamento = c.value(QStringLiteral("DATA_FECHAMENTO")).toDateTime();
            titulo += fechamento.isValid() && fechamento.date() > QDate(1899, 12, 30) ? QStringLiteral(" - Fechada")
                                                                                      : QStringLiteral(" - Aberta");
        }
        c.element(QStringLiteral("ppLabelTitulo")).text = titulo;
    };
}

} // namespace pistagem::reports::schedule
