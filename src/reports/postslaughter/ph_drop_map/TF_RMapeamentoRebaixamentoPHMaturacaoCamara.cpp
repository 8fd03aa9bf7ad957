/*
 * Prints one row per chamber opening for a chosen line and slaughter date, with the opening's
 * counts and up to six habilitation columns plus "MI". Three queries share the same two
 * parameters. openData opens them, keeps the first six habilitation abbreviations in colunas and,
 * through fillRows, copies every opening into linhas with CABECALHO1..6 and TOTAL1..6 added.
 * buildReport builds the page header, the boxed table in tabela and the summary totals over
 * linhas. layColumns then hides the unused habilitation columns and places the rest, so it needs
 * both tabela and colunas to be filled first.
 */
#include "reports/postslaughter/ph_drop_map/TF_RMapeamentoRebaixamentoPHMaturacaoCamara.h"

#include "reports/common/Frame.h"
#include "reports/postslaughter/ph_drop_map/PhDropMapSql.h"
#include "shell/TGlobal_Library.h"

#include <QHash>

namespace pistagem::reports {

using report::Element;

PISTAGEM_FORM_ENTRY(RMapeamentoRebaixamentoPHMaturacaoCamara)

namespace ph_drop_map {

namespace {

// Height in mm of a table row and of each heading group box over the table.
constexpr double kLinha = 4.5;
constexpr double kColuna1 = 118; // the first habilitation column's left edge
constexpr double kLargura = 10.85; // a habilitation column
constexpr double kUnica = 15.01; // the only one
// Width of the "MI" column, whatever the number of habilitation columns.
constexpr double kMI = 12;

// Builds element and field names by appending the number, for example n("TOTAL", 3) gives
// "TOTAL3".
QString n(const char* prefix, int k)
{
    return QString::fromLatin1(prefix) + QString::number(k);
}

} // namespace

HabilitationPlaces habilitationPlaces(int shown)
{
    HabilitationPlaces out;
    // a single column is wider; none keeps a single one's room, so that the
    // "Habilitados" caption over the block prints whole
    const double width = shown <= 1 ? kUnica : kLargura;
    double w = 0;
    for (int k = 0; k < shown; ++k) {
        out.columns << qMakePair(kColuna1 + w, width);
        w += width;
    }
    if (shown == 0)
        w = kUnica;
    // "MI" overlaps the last column's right border
    out.mi = qMakePair(kColuna1 + w - 0.508, kMI);
    // With several columns the frame is 0.254 narrower than the sum of the columns, while the
    // caption keeps the full sum. With one column or none, both equal w.
    out.blockWidth = shown <= 1 ? w : w - 0.254;
    out.captionWidth = w;
    return out;
}

} // namespace ph_drop_map

// the names this form takes from its family (a directive would also bring
// `sql` into every file its unity unit joins)
using ph_drop_map::habilitationPlaces;
using ph_drop_map::HabilitationPlaces;
using ph_drop_map::kColuna1;
using ph_drop_map::kHabilitationColumns;
using ph_drop_map::kLargura;
using ph_drop_map::kLinha;
using ph_drop_map::kMI;
using ph_drop_map::kUnica;
using ph_drop_map::n;

// Registers the three queries with the form and adds the filters for the production line and the
// slaughter date. The date is the only other input the statements take.
TF_RMapeamentoRebaixamentoPHMaturacaoCamara::TF_RMapeamentoRebaixamentoPHMaturacaoCamara(QWidget* owner)
    : ReportForm(owner)
    , Q_Relatorio(QStringLiteral("Q_Relatorio"), ph_drop_map::sql::kAberturas)
    , Q_SiglasCabecalho(QStringLiteral("Q_SiglasCabecalho"), ph_drop_map::sql::kSiglas)
    , Q_Totais(QStringLiteral("Q_Totais"), ph_drop_map::sql::kTotais)
{
    setObjectName(QStringLiteral("F_RMapeamentoRebaixamentoPHMaturacaoCamara"));
    setWindowTitle(QStringLiteral("R211 - Relatório Mapeamento Rebaixamento PH e Maturação"));
    emissionDate = EmissionDate::Always;
    for (ReportQuery* q : { &Q_Relatorio, &Q_SiglasCabecalho, &Q_Totais })
        registerQuery(*q);
    FilterPanel* f = filters();
    DBLookupComboBoxLinha = f->lineLookup({});
    cxDateEditDataAbate = f->dateEdit(QStringLiteral("cxDateEditDataAbate"), QStringLiteral("Data do Abate"));
}

// The same line id and date are bound to all three queries, so the openings, the abbreviations and
// the totals all describe the same halves.
void TF_RMapeamentoRebaixamentoPHMaturacaoCamara::openData()
{
    const auto queries = { &Q_Relatorio, &Q_SiglasCabecalho, &Q_Totais };
    for (ReportQuery* q : queries)
        q->setConnection(&shell::mainConnection());
    ReportQuery::bind(queries,
        { { QStringLiteral("ID_LINHA_PRODUCAO"), DBLookupComboBoxLinha->lineId() },
            { QStringLiteral("DATA_ABATE"), QVariant(cxDateEditDataAbate->date()) } });
    for (ReportQuery* q : queries)
        q->open();
    // the habilitations by priority, the first six on a column each; the
    // others have none
    colunas.clear();
    report::MemoryRows& s = Q_SiglasCabecalho.rows();
    // The loop stops after kHabilitationColumns entries. sigla holds the destination id as text,
    // which is the key that fillRows uses for the Q_Totais counts.
    for (s.first(); !s.eof() && colunas.size() < kHabilitationColumns; s.next())
        colunas << MatrixColumn { .heading = s.value(QStringLiteral("SIGLA")).toString(),
            .sigla = s.value(QStringLiteral("ID_DESTINO_ABATE")).toString(),
            .group = QStringLiteral("P") };
    fillRows();
}

// Each opening's habilitation cells: its chamber's counts (a chamber opened
// twice prints the same counts on both lines).
void TF_RMapeamentoRebaixamentoPHMaturacaoCamara::fillRows()
{
    // Maps each chamber id to its destination-id text and count. Q_Totais groups by chamber and
    // destination, so each pair arrives only once.
    QHash<qint64, QHash<QString, double>> contagem;
    report::MemoryRows& t = Q_Totais.rows();
    for (t.first(); !t.eof(); t.next())
        contagem[t.value(QStringLiteral("ID_CAMARA")).toLongLong()].insert(
            t.value(QStringLiteral("ID_DESTINO_ABATE")).toString(), t.value(QStringLiteral("QTDE")).toDouble());

    report::MemoryRows& aberturas = Q_Relatorio.rows();
    // The field order is the Q_Relatorio fields, then CABECALHO1..6, then TOTAL1..6. Each row
    // appended below must follow the same order.
    QStringList campos;
    for (int i = 0; i < aberturas.fieldCount(); ++i)
        campos << aberturas.fieldName(i);
    for (int k = 1; k <= kHabilitationColumns; ++k)
        campos << n("CABECALHO", k);
    for (int k = 1; k <= kHabilitationColumns; ++k)
        campos << n("TOTAL", k);
    linhas = report::MemoryRows(campos);
    for (aberturas.first(); !aberturas.eof(); aberturas.next()) {
        QVariantList row = *aberturas.currentRow();
        // A chamber with no totals gets an empty hash, so every one of its TOTAL cells below
        // becomes 0.0.
        const QHash<QString, double> celulas
            = contagem.value(aberturas.value(QStringLiteral("ID_CAMARA")).toLongLong());
        for (int k = 0; k < kHabilitationColumns; ++k)
            row << (k < colunas.size() ? colunas[k].heading : QStringLiteral("    "));
        for (int k = 0; k < kHabilitationColumns; ++k)
            row << (k < colunas.size() ? celulas.value(colunas[k].sigla) : 0.0);
        linhas.append(row);
    }
    // Both row sets are rewound so that reading starts at the first opening.
    aberturas.first();
    linhas.first();
}

// The column layout is redone here because a new request can bring a different number of
// habilitations than the last one.
bool TF_RMapeamentoRebaixamentoPHMaturacaoCamara::checkData()
{
    layColumns(report());
    return true;
}

// The habilitation block laid out anew at each request: a column per
// habilitation (one alone is wider), "MI" right after the last one.
void TF_RMapeamentoRebaixamentoPHMaturacaoCamara::layColumns(report::Report& r)
{
    // TOTAL k stays visible only while k is within the number of abbreviations kept, for example
    // TOTAL1..4 for four.
    const int shown = int(colunas.size());
    for (int k = 1; k <= kHabilitationColumns; ++k)
        tabela.setVisible(n("TOTAL", k), k <= shown);
    const HabilitationPlaces p = habilitationPlaces(shown);
    // The five fixed columns end at 14 + 50 + 3 × 18 = 118, which is kColuna1, where the
    // habilitation block starts. The "Desclassificados" box, at 82 with width 36, spans the pH and
    // maturation columns.
    QList<QPair<double, double>> places { { 0, 14 }, { 14, 50 }, { 64, 18 }, { 82, 18 }, { 100, 18 } };
    places << p.columns << p.mi;
    tabela.layout(r, places);
    for (int k = 1; k <= shown; ++k)
        r.element(n("hdrTOTAL", k)).text = colunas[k - 1].heading;
    Element& bloco = r.element(QStringLiteral("ppShapeHabilitados"));
    bloco.rect.setWidth(p.blockWidth);
    r.element(QStringLiteral("ppLabelHabilitados")).rect.setWidth(p.captionWidth);
}

// Puts the frame at the top, then under it the two heading group boxes and the table with its
// summary totals, all bound to linhas.
void TF_RMapeamentoRebaixamentoPHMaturacaoCamara::buildReport(report::Report& r)
{
    r.name = QStringLiteral("ppRelatorio");
    r.documentName = windowTitle();
    r.data = &linhas;
    const double y0 = frame(r, *this,
        { .title = QStringLiteral("Mapeamento Rebaixamento PH e Maturação"),
            .code = QStringLiteral("R211"),
            .codeFill = QColor(0xD9, 0xD9, 0xD9),
            .sifLine = [this] { return DBLookupComboBoxLinha->lineId(); },
            .echoes = { lineEcho(DBLookupComboBoxLinha), dateEcho(cxDateEditDataAbate) },
            .emissionByFlag = false });

    // ------------------------------------------------------------ headings
    report::Band& h = r.pageHeader;
    const double y1 = y0 + 1, y2 = y1 + kLinha;
    const auto grupo
        = [&h, y1](const QString& shape, const QString& label, double left, double width, const QString& text) {
              h.shape(shape, QRectF(left, y1, width, kLinha), 0.2);
              Element& e = h.label(label, QRectF(left, y1 + 0.6, width, kLinha - 1.2), text);
              e.font = reportFont(7, true);
              e.align = Qt::AlignHCenter;
          };
    grupo(QStringLiteral("ppShapeDesclassificados"), QStringLiteral("ppLabelDesclassificados"), 82, 36,
        QStringLiteral("Desclassificados"));
    grupo(QStringLiteral("ppShapeHabilitados"), QStringLiteral("ppLabelHabilitados"), kColuna1, kLargura,
        QStringLiteral("Habilitados"));

    QList<Column> colunasTabela {
        { .caption = QStringLiteral("Câmara"),
            .field = QStringLiteral("NUMERO_CAMARA"),
            .mask = masks::count,
            .align = Qt::AlignHCenter },
        { .caption = QStringLiteral("Descrição"), .field = QStringLiteral("DESCRICAO") },
        countColumn(QStringLiteral("Habilitados\nAbate"), QStringLiteral("TOTAL_HABILITADO_ABATE")),
        countColumn(QStringLiteral("PH Fora da\nFaixa"), QStringLiteral("TOTAL_PH_FORA_FAIXA")),
        countColumn(QStringLiteral("Tempo de\nMaturação"), QStringLiteral("TOTAL_TEMPO_MATURACAO")),
    };
    // The six habilitation columns get no caption here; layColumns writes each visible one's
    // abbreviation into its heading.
    for (int k = 1; k <= kHabilitationColumns; ++k)
        colunasTabela << countColumn(QString(), n("TOTAL", k));
    colunasTabela << countColumn(QStringLiteral("MI"), QStringLiteral("TOTAL_MERCADO_INTERNO"));
    tabela = ColumnTable(colunasTabela);
    tabela.boxed = true;
    tabela.rowHeight = kLinha;
    tabela.headingHeight = 8;
    tabela.build(h, y2, r.detail);
    tabela.addTotals(r.summary, 0, { .caption = QStringLiteral("Total"), .captionColumn = 1 });
    // columns 2, 3, 4 and 6 print no sum of 0; 1 and 5 print it
    for (int k : { 2, 3, 4, 6 })
        r.element(n("totTOTAL", k)).blankWhenZero = true;
    // The header ends half a millimetre below the table headings, which are 8 tall from y2.
    h.height = y2 + 8 + 0.5;
    // Lays out the columns using the colunas that the last openData left.
    layColumns(r);
}

} // namespace pistagem::reports
