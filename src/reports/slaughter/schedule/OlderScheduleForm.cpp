/*
 * Builds the older slaughter schedules, in three layouts chosen by the version record. The
 * constructor registers the report and legend queries and creates the filters; company, corral
 * order and returns exist only when the layout is not Second. openData binds the filters to
 * Q_Relatorio and, outside Second, opens Q_Legenda and merges both into cdsLegenda. checkData then
 * adjusts the built report's returns label and per-species corral heading. buildReport lays out
 * the frame, the layout's columns, a break on QUEBRA, the totals and the legend subreport; widgets
 * left null in Second are read only behind fullFilters() or a null check.
 */
#include "reports/slaughter/schedule/OlderScheduleForm.h"

#include "reports/common/Frame.h"
#include "reports/common/ReportHelpers.h"
#include "reports/slaughter/schedule/OlderScheduleSql.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QMap>
#include <QRadioButton>

namespace pistagem::reports::schedule {

using report::Report;

// cdsLegenda is created with the same three columns, in the same order, that fillLegend appends.
// The version is stored by value in versao_, which every other method reads to pick its layout.
OlderScheduleForm::OlderScheduleForm(const OlderScheduleVersion& versao, QWidget* owner)
    : ReportForm(owner)
    , Q_Relatorio(QStringLiteral("Q_Relatorio"), sql::kEscalaAnterior)
    , Q_Legenda(QStringLiteral("Q_Legenda"), sql::kClassesLegenda)
    , cdsLegenda({ QStringLiteral("CLASSIFICACAO_PISTAGEM"), QStringLiteral("DESCRICAO_DESTINO"),
          QStringLiteral("QUANTIDADE") })
    , versao_(versao)
{
    setWindowTitle(versao.caption);
    registerQuery(Q_Relatorio);
    registerQuery(Q_Legenda);
    // A version that does not emit by flag gets EmissionDate::Always instead of the form's
    // default.
    if (!versao.emissionByFlag)
        emissionDate = EmissionDate::Always;

    FilterPanel* f = filters();
    // The Second layout skips this branch, so DBLookupComboBoxEmpresa stays null there and its
    // line list is not narrowed by company.
    if (fullFilters()) {
        DBLookupComboBoxEmpresa = f->companyLookup({});
        DBLookupComboBoxLinha = f->lineLookup({ .list = LineList::ByCompany });
    } else {
        DBLookupComboBoxLinha = f->lineLookup({});
    }
    cxDateEditDataAbate = f->dateEdit(QStringLiteral("cxDateEditDataAbate"), QStringLiteral("Data do Abate"));
    if (fullFilters()) {
        // Only the first radio, "Por Sequência", is kept; "Por Lançamento" is read as that radio
        // being unchecked.
        rdbSequencia = f->radios(QStringLiteral("Ordenar Currais"),
            { { QStringLiteral("rdbSequencia"), QStringLiteral("Por Sequência") },
                { QStringLiteral("rdbLancamentos"), QStringLiteral("Por Lançamento") } })[0];
        ckbDescontarDevolucoes
            = f->checkBox(QStringLiteral("ckbDescontarDevolucoes"), QStringLiteral("Descontar Devoluções"));
    }
}

void OlderScheduleForm::openData()
{
    const bool full = fullFilters();
    // Passed as 1 or 0 to both queries, so the report and the legend use the same per-species
    // rule.
    const int porEspecie = versao_.layout == OlderLayout::PerSpecies ? 1 : 0;
    // the second version lists one line of any company the user may see,
    // in corral order, without returns
    Q_Relatorio.bind({ { QStringLiteral("CODIGO_EMPRESA"), full ? DBLookupComboBoxEmpresa->company() : 0 },
        { QStringLiteral("LINHA"), DBLookupComboBoxLinha->lineId() },
        { QStringLiteral("DATA"), QVariant(cxDateEditDataAbate->date()) },
        { QStringLiteral("ORDENAR_SEQUENCIA"), !full || rdbSequencia->isChecked() ? 1 : 2 },
        { QStringLiteral("DESCONTAR_DEVOLUCOES"), full && ckbDescontarDevolucoes->isChecked() ? 1 : 0 },
        { QStringLiteral("POR_ESPECIE"), porEspecie },
        { QStringLiteral("VERSAO_2"), versao_.layout == OlderLayout::Second ? 1 : 0 } });
    // Q_Relatorio must be open before fillLegend, which sums its rows.
    Q_Relatorio.open();
    // Second has no legend, so Q_Legenda is never opened and cdsLegenda stays empty.
    if (versao_.layout != OlderLayout::Second) {
        Q_Legenda.bind({ { QStringLiteral("POR_ESPECIE"), porEspecie } });
        Q_Legenda.open();
        fillLegend();
    }
}

// Every class with its animals after the returns, a class without animals
// with 0; each class and description once, by class.
void OlderScheduleForm::fillLegend()
{
    using Chave = QPair<QString, QString>;
    // The key is the pair (class, description), and QMap iterates keys in order, so the legend
    // comes out sorted by class and then by description. A class with two descriptions gives two
    // legend rows.
    QMap<Chave, double> soma;
    report::MemoryRows& classes = Q_Legenda.rows();
    // Adding 0 inserts each legend class with a zero count, so a class with no animals that day
    // still gets a row.
    for (classes.first(); !classes.eof(); classes.next())
        soma[{ classes.value(QStringLiteral("CLASSIFICACAO_PISTAGEM")).toString(),
            classes.value(QStringLiteral("DESCRICAO_DESTINO")).toString() }]
            += 0;
    report::MemoryRows& rows = Q_Relatorio.rows();
    // Each report row adds its QUANTIDADE to its pair, and a pair missing from Q_Legenda is
    // created here. For example, legend classes A and B with rows A 3 and A 2 give A 5 and B 0.
    for (rows.first(); !rows.eof(); rows.next())
        soma[{ rows.value(QStringLiteral("CLASSIFICACAO_PISTAGEM")).toString(),
            rows.value(QStringLiteral("DESCRICAO_DESTINO")).toString() }]
            += rows.value(QStringLiteral("QUANTIDADE")).toDouble();
    // Rewinds Q_Relatorio, which the report prints from, after the loop left it at eof.
    rows.first();
    // Cleared first, so a second request does not append to the previous legend.
    cdsLegenda.clear();
    for (auto it = soma.cbegin(); it != soma.cend(); ++it)
        cdsLegenda.append({ it.key().first, it.key().second, it.value() });
}

bool OlderScheduleForm::checkData()
{
    Report& r = report();
    // find rather than element, because buildReport adds this label only when fullFilters() holds;
    // the null check on the checkbox covers Second.
    if (report::Element* l = r.find(QStringLiteral("ppLabelDeduzindoDevolucoes")))
        l->visible = ckbDescontarDevolucoes && ckbDescontarDevolucoes->isChecked();
    // the corrals' heading names the receiving place of the first row
    if (versao_.layout == OlderLayout::PerSpecies) {
        // Reads only the first row. An empty result or an empty place leaves the heading as
        // "Curral".
        report::MemoryRows& rows = Q_Relatorio.rows();
        rows.first();
        const QString local
            = rows.eof() ? QString() : rows.value(QStringLiteral("LOCAL_RECEBIMENTO_ANIMAIS")).toString();
        r.element(QStringLiteral("hdrCURRAL")).text = local.isEmpty() ? QStringLiteral("Curral") : local;
    }
    // Never cancels the request, even on an empty result.
    return true;
}

void OlderScheduleForm::buildReport(Report& r)
{
    // Trimmed, so stray spaces in the caption do not reach the document name.
    r.documentName = versao_.caption.trimmed();
    r.page.landscape = true;
    r.data = &Q_Relatorio.rows();
    // The body width places the right-anchored returns label and the full-width group line.
    const double W = r.page.bodyWidth();
    const bool full = fullFilters();

    // The texts are lambdas, so the filters are read when the header prints, not when the report
    // is built.
    QList<FilterEcho> ecos { { .caption = QStringLiteral("Linha Produção:"),
                                 .text = [this] { return DBLookupComboBoxLinha->headerText(); } },
        { .caption = QStringLiteral("Data do Abate:"),
            .text = [this] { return cxDateEditDataAbate->date().toString(QStringLiteral("dd/MM/yyyy")); } } };
    if (full)
        ecos << FilterEcho { .caption = QStringLiteral("Curral Ordenado Por:"), .text = [this] {
                                return rdbSequencia->isChecked() ? QStringLiteral("Sequência")
                                                                 : QStringLiteral("Lançamento");
                            } };
    // frame returns the y below the frame's header; the column headings start there, and the
    // returns label sits 5 above it.
    const double y = frame(r, *this,
        { .title = QStringLiteral("Escala de Abate"),
            .code = versao_.code,
            .sifLine = [this] { return DBLookupComboBoxLinha->lineId(); },
            .sifLineField = QStringLiteral("ID_LINHA_PRODUCAO"),
            .echoes = ecos,
            .maker = versao_.maker,
            .emissionByFlag = versao_.emissionByFlag });
    // Added only with full filters; checkData shows it only when "Descontar Devoluções" is
    // checked.
    if (full)
        r.pageHeader
            .label(QStringLiteral("ppLabelDeduzindoDevolucoes"), QRectF(W - 80, y - 5, 40, 4.5),
                QStringLiteral("Deduzindo Devoluções"))
            .font
            = reportFont(8, true);

    // the first number of the row, then its last, under one heading
    const QList<Column> sequencia { { .caption = QStringLiteral("Sequência"),
                                        .field = QStringLiteral("SEQUENCIA_INICIAL"),
                                        .width = 11,
                                        .align = Qt::AlignRight },
        { .field = QStringLiteral("SEQUENCIA_MAXIMA"), .width = 11, .align = Qt::AlignRight } };
    // Shared by all three layouts; countColumn supplies their counts' width and alignment.
    const Column macho = countColumn(QStringLiteral("Macho"), QStringLiteral("QUANTIDADE_MACHO"));
    const Column femea = countColumn(QStringLiteral("Fêmea"), QStringLiteral("QUANTIDADE_FEMEA"));
    // the columns the versions share, with each version's differences
    const auto lote = [](const QString& caption, bool suppress) {
        return Column { .caption = caption,
            .field = QStringLiteral("SEQUENCIA"),
            .width = 12,
            .align = Qt::AlignHCenter,
            .suppressRepeated = suppress };
    };
    // Works on a copy, so oc, curral and pecuarista keep their base settings for the other
    // layouts.
    const auto com = [](Column c, auto&& change) {
        change(c);
        return c;
    };
    const Column oc {
        .caption = QStringLiteral("O.C"), .field = QStringLiteral("ORDEM_COMPRA"), .width = 14, .suppressRepeated = true
    };
    const Column curral { .caption = QStringLiteral("Curral"), .field = QStringLiteral("CURRAL"), .width = 22 };
    const Column pecuarista {
        .caption = QStringLiteral("Pecuarista"), .field = QStringLiteral("PECUARISTA"), .suppressRepeated = true
    };
    const Column propriedade { .caption = QStringLiteral("Propriedade Rural"),
        .field = QStringLiteral("PROPRIEDADE_RURAL"),
        .suppressRepeated = true };
    const Column procedencia { .caption = QStringLiteral("Procedência"), .field = QStringLiteral("PROCEDENCIA") };
    const auto classe = [](const QString& caption) {
        return Column { .caption = caption,
            .field = QStringLiteral("CLASSIFICACAO_PISTAGEM"),
            .width = 14,
            .align = Qt::AlignHCenter };
    };
    // Makes a copy that stretches; First stretches only the corral, PerSpecies stretches several
    // columns.
    const auto memo = [&](Column c) { return com(c, [](Column& x) { x.stretch = true; }); };
    QList<Column> cols;
    switch (versao_.layout) {
    case OlderLayout::First:
        // First ends with the class column, captioned "Classe", before the two sequence numbers.
        cols = { lote(QStringLiteral("Nr. Lote"), true), oc, memo(curral), pecuarista, propriedade, procedencia, macho,
            femea, classe(QStringLiteral("Classe")) };
        cols << sequencia;
        break;
    case OlderLayout::Second:
        // Second has no class column, and it suppresses repeated corrals instead of repeated lots.
        cols = { lote(QStringLiteral("Lote"), false), oc, com(curral, [](Column& x) { x.suppressRepeated = true; }),
            pecuarista, propriedade, procedencia, macho, femea };
        cols << sequencia;
        break;
    case OlderLayout::PerSpecies:
        // PerSpecies repeats the purchase order and the owner on every row, and puts the sequence
        // numbers right after the lot. Its class column is headed "HAB.".
        cols = { lote(QStringLiteral("Nº Lote"), true), com(oc, [](Column& x) { x.suppressRepeated = false; }) };
        cols
            << sequencia
            << Column { .caption = QStringLiteral("Horário"), .field = QStringLiteral("HORARIO_CHEGADA"), .width = 11 }
            << Column { .caption = QStringLiteral("GTA"), .field = QStringLiteral("GTA"), .width = 24, .stretch = true }
            << memo(com(pecuarista, [](Column& x) { x.suppressRepeated = false; })) << memo(procedencia) << memo(curral)
            << Column { .caption = QStringLiteral("Espécie"),
                   .field = QStringLiteral("DESCRICAO_ESPECIE_GADO"),
                   .width = 22,
                   .stretch = true }
            << macho << femea << classe(QStringLiteral("HAB."));
        break;
    }
    colunas_ = ColumnTable(cols);
    // Column headings go into the page header at y, and the fields go into the detail band.
    colunas_.build(r.pageHeader, y, r.detail);
    r.pageHeader.height = y + 8;
    r.detail.height = 4;

    // One break per QUEBRA value, closed by a thin line the full body width.
    report::Group& g = r.addGroup(QStringLiteral("ppGroupQuebra"), QStringLiteral("QUEBRA"));
    g.footer.height = 0.5;
    g.footer.line(QStringLiteral("ppLineQuebra"), QRectF(0, 0.2, W, 0));

    report::Band& s = r.summary;
    s.label(QStringLiteral("ppLabelTotal"), QRectF(0, 0.5, 30, 4), QStringLiteral("Total")).font = reportFont(7, true);
    // Adds total fields to the summary band at y 0.5, their names prefixed "tot".
    colunas_.addTotals(s, 0.5, QStringLiteral("tot"));
    colunas_.layout(r);
    // "Sequência" stands over both its numbers, clear of the column before
    report::Element& seq = r.element(QStringLiteral("hdrSEQUENCIA_INICIAL"));
    // The first number's heading is widened to the second number's detail edge.
    seq.rect.setRight(r.element(QStringLiteral("detSEQUENCIA_MAXIMA")).rect.right());
    seq.align = Qt::AlignHCenter;
    // 6 fits the totals alone; the legend subreport starts at 7 with height 5, so with the legend
    // the summary grows to 13.
    s.height = 6;
    if (versao_.layout != OlderLayout::Second) {
        // Lists cdsLegenda, which fillLegend refills on each request.
        s.subReport(QStringLiteral("ppSubReportLegenda"), QRectF(0, 7, 100, 5),
            legendTable(QStringLiteral("ppLegenda"), QStringLiteral("Legenda"), cdsLegenda,
                { { .caption = QStringLiteral("Classe"),
                      .field = QStringLiteral("CLASSIFICACAO_PISTAGEM"),
                      .width = 18 },
                    { .caption = QStringLiteral("Descrição"),
                        .field = QStringLiteral("DESCRICAO_DESTINO"),
                        .width = 60 },
                    countColumn(QStringLiteral("Quantidade"), QStringLiteral("QUANTIDADE"), 18) }));
        s.height = 13;
    }
}

} // namespace pistagem::reports::schedule
