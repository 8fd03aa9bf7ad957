#include "reports/slaughter/disqualification_summary/TF_RResumoDesclassificacoesPistagem.h"

#include "platform/report/TextMetrics.h"
#include "reports/common/Frame.h"
#include "reports/common/ReportHelpers.h"
#include "reports/common/TableReport.h"
#include "reports/slaughter/disqualification_summary/DisqualificationSummarySql.h"

#include <QHash>

namespace pistagem::reports {

using namespace disqualification_summary;
using report::Element;

PISTAGEM_FORM_ENTRY(RResumoDesclassificacoesPistagem)

namespace {

constexpr double kLinha = 4.5;

QString n(const char* prefix, int slot)
{
    return QString::fromLatin1(prefix) + QString::number(slot);
}

// A boxed text: its box (when named) and its label or field centred in it.
Element& boxed(report::Band& band, const QString& box, const QString& name, const QRectF& rect, const QString& text,
    bool bold = true)
{
    if (!box.isEmpty())
        band.shape(box, rect, 0.2);
    Element& e = band.label(name, rect.adjusted(0.3, 0.3, -0.3, -0.3), text);
    e.font = reportFont(rect.width() < 16 ? 5.5 : rect.width() < 30 ? 6 : 7, bold);
    e.align = Qt::AlignHCenter;
    e.wordWrap = true;
    return e;
}

} // namespace

TF_RResumoDesclassificacoesPistagem::TF_RResumoDesclassificacoesPistagem(QWidget* owner)
    : ReportForm(owner)
    , Q_Relatorio(QStringLiteral("Q_Relatorio"), sql::kLotes)
    , Q_Cabecalho(QStringLiteral("Q_Cabecalho"), sql::kColunas)
    , Q_Matriz(QStringLiteral("Q_Matriz"), sql::kMatriz)
    , Q_Legenda(QStringLiteral("Q_Legenda"), sql::kLegenda)
{
    setObjectName(QStringLiteral("F_RResumoDesclassificacoesPistagem"));
    setWindowTitle(QStringLiteral("R101 - Resumo Desclassificações Pistagem"));
    for (ReportQuery* q : { &Q_Relatorio, &Q_Cabecalho, &Q_Matriz, &Q_Legenda })
        registerQuery(*q);
    FilterPanel* f = filters();
    DBLookupComboBoxLinha = f->lineLookup({});
    cxDateEditDataAbate = f->dateEdit(QStringLiteral("cxDateEditDataAbate"), QStringLiteral("Data do Abate"));
}

void TF_RResumoDesclassificacoesPistagem::openData()
{
    const QVariantMap params { { QStringLiteral("ID_LINHA_PRODUCAO"), DBLookupComboBoxLinha->lineId() },
        { QStringLiteral("DATA_ABATE"), QVariant(cxDateEditDataAbate->date()) } };
    const auto queries = { &Q_Relatorio, &Q_Cabecalho, &Q_Matriz, &Q_Legenda };
    ReportQuery::bind(queries, params);
    for (ReportQuery* q : queries)
        q->open();
    QList<MatrixColumn> lista;
    report::MemoryRows& c = Q_Cabecalho.rows();
    for (c.first(); !c.eof(); c.next())
        lista << MatrixColumn { .heading = c.value(QStringLiteral("CABECALHO")).toString(),
            .sigla = c.value(QStringLiteral("SIGLA")).toString(),
            .group = c.value(QStringLiteral("TIPO_GRUPO")).toString(),
            .condenacao = c.value(QStringLiteral("CONDENACAO")).toInt(),
            .naoApreendidas = c.value(QStringLiteral("NAO_APREENDIDAS")).toInt() };
    colunas = planColumns(lista);
    fillMatrix();
}

// Each lot's cells from the grouped counts: the cell of a column is the
// count of its kind ("OUTRAS": of all its habilitations).
void TF_RResumoDesclassificacoesPistagem::fillMatrix()
{
    QHash<qint64, QHash<QString, double>> contagem;
    report::MemoryRows& m = Q_Matriz.rows();
    for (m.first(); !m.eof(); m.next())
        contagem[m.value(QStringLiteral("ID_LOTE_ABATE")).toLongLong()].insert(
            cellKey(m.value(QStringLiteral("TIPO_GRUPO")).toString(), m.value(QStringLiteral("SIGLA")).toString(),
                m.value(QStringLiteral("CONDENACAO")).toInt(), m.value(QStringLiteral("NAO_APREENDIDAS")).toInt()),
            m.value(QStringLiteral("QTDE")).toDouble());

    report::MemoryRows& lotes = Q_Relatorio.rows();
    QStringList campos;
    for (int i = 0; i < lotes.fieldCount(); ++i)
        campos << lotes.fieldName(i);
    const int primeira = int(campos.size());
    for (int s = 1; s <= kSlots; ++s)
        campos << n("COLUNA", s);
    linhas = report::MemoryRows(campos);
    for (lotes.first(); !lotes.eof(); lotes.next()) {
        QVariantList row = *lotes.currentRow();
        const QHash<QString, double> cells = contagem.value(lotes.value(QStringLiteral("ID_LOTE_ABATE")).toLongLong());
        for (int s = 0; s < kSlots; ++s) {
            double v = 0;
            if (s < colunas.size()) {
                const MatrixColumn& col = colunas[s];
                if (col.group == QLatin1String("M") || col.isTotal())
                    v = cells.value(cellKey(col.group, col.sigla, col.condenacao, col.naoApreendidas));
                else
                    for (const QString& sigla : col.siglas)
                        v += cells.value(cellKey(QStringLiteral("P"), sigla, 0, 0));
            }
            row << v;
        }
        Q_ASSERT(row.size() == primeira + kSlots);
        linhas.append(row);
    }
    lotes.first();
    linhas.first();
}

bool TF_RResumoDesclassificacoesPistagem::checkData()
{
    layColumns(report());
    return true;
}

// The slots of the columns of this request: headings, widths of "TOTAL",
// and the habilitations' group box over them. A slot without a column
// prints nothing.
void TF_RResumoDesclassificacoesPistagem::layColumns(report::Report& r)
{
    double primeiraP = 0, w = 0;
    for (int s = 1; s <= kSlots; ++s) {
        const bool usado = s <= colunas.size();
        const bool total = usado && colunas[s - 1].isTotal();
        const double largura = slotWidth(s, total);
        for (const char* p : { "lblMtv", "rtlbl", "rtTxt", "txtSigla", "ppTot", "txtTot" }) {
            Element* e = r.find(n(p, s));
            if (!e)
                continue;
            e->visible = usado;
            // the heading box of slot 4 spans the final inspection's three
            if (s == 4 && (QLatin1String(p) == QLatin1String("rtlbl") || QLatin1String(p) == QLatin1String("lblMtv")))
                continue;
            const double margem
                = QLatin1String(p).startsWith(QLatin1String("rt")) || QLatin1String(p) == QLatin1String("ppTot") ? 0
                                                                                                                 : 0.3;
            e->rect = QRectF(slotLeft(s) + margem, e->rect.top(), largura - 2 * margem, e->rect.height());
        }
        if (usado)
            r.element(n("lblMtv", s)).text = colunas[s - 1].heading;
        if (usado && colunas[s - 1].group == QLatin1String("P")) {
            if (primeiraP == 0)
                primeiraP = slotLeft(s);
            w += largura;
        }
    }
    // never narrower than its heading: with few habilitation columns (a day
    // without slaughter) the heading would wrap and lose its second line
    const Element& titulo = r.element(QStringLiteral("ppLabelTitProc"));
    const double largura = qMax(w - w * 1.5 / 100, report::textWidthMm(titulo.font, titulo.text) + 1.2);
    for (const char* nome : { "ppTitProc", "ppTipoCondenacoes", "ppLabelTitProc" }) {
        Element& e = r.element(QString::fromLatin1(nome));
        e.visible = w > 0;
        e.rect = QRectF(primeiraP, e.rect.top(), largura, e.rect.height());
    }
    // "Desclassificações" over the disqualification columns
    double fimM = slotLeft(1);
    for (int s = 1; s <= colunas.size(); ++s)
        if (colunas[s - 1].group == QLatin1String("M"))
            fimM = slotLeft(s) + slotWidth(s, false);
    for (const char* nome : { "ppShapeDesclassificacoes", "ppLabelDesclassificacoes" }) {
        Element& e = r.element(QString::fromLatin1(nome));
        e.rect = QRectF(slotLeft(1), e.rect.top(), fimM - slotLeft(1), e.rect.height());
    }
}

void TF_RResumoDesclassificacoesPistagem::buildReport(report::Report& r)
{
    r.name = QStringLiteral("ppRelatorio");
    r.documentName = windowTitle();
    r.page.landscape = true;
    // the slots' design places reach 287 mm: 4 mm side margins
    r.page.margins = QMarginsF(4, 6.35, 4, 6.35);
    r.data = &linhas;
    const double y0 = frame(r, *this,
        { .title = QStringLiteral("Resumo Desclassificações Pistagem"),
            .code = QStringLiteral("R101"),
            .sifField = QStringLiteral("SIF"),
            .echoes = { lineEcho(DBLookupComboBoxLinha), dateEcho(cxDateEditDataAbate) } });

    // ------------------------------------------------------------ headings
    report::Band& h = r.pageHeader;
    const double y1 = y0 + 0.5, y2 = y1 + kLinha, y3 = y2 + kLinha;
    boxed(h, QStringLiteral("ppShapeAnimais"), QStringLiteral("ppLabelAnimais"), QRectF(0, y1, 42.3, kLinha),
        QStringLiteral("Animais"));
    boxed(h, QStringLiteral("ppShapeDesclassificacoes"), QStringLiteral("ppLabelDesclassificacoes"),
        QRectF(slotLeft(1), y1, slotLeft(9) - slotLeft(1), kLinha), QStringLiteral("Desclassificações"));
    boxed(h, QStringLiteral("ppTitProc"), QStringLiteral("ppLabelTitProc"), QRectF(slotLeft(9), y1, 100, kLinha),
        QStringLiteral("Total por Habilitação"));
    h.shape(QStringLiteral("ppTipoCondenacoes"), QRectF(slotLeft(9), y3, 100, kLinha), 0.2);
    struct Fixa {
        const char* nome;
        const char* texto;
        double left, width;
    };
    const Fixa fixas[] = { { "Lote", "Lote", 0, 12 }, { "Recebidos", "Recebidos", 12, 16 },
        { "Habilitacao", "Habilitação", 28, 14.3 } };
    for (const Fixa& c : fixas)
        boxed(h, QStringLiteral("ppShape") + QLatin1String(c.nome), QStringLiteral("ppLabel") + QLatin1String(c.nome),
            QRectF(c.left, y2, c.width, 2 * kLinha), QString::fromUtf8(c.texto));
    for (int s = 1; s <= kSlots; ++s) {
        double top = y2, alto = 2 * kLinha, largura = slotWidth(s, false);
        if (s == 4) {
            alto = kLinha;
            largura = slotLeft(7) - slotLeft(4);
        } else if (s == 5 || s == 6) {
            top = y3;
            alto = kLinha;
        }
        boxed(
            h, s == 6 ? QString() : n("rtlbl", s), n("lblMtv", s), QRectF(slotLeft(s), top, largura, alto), QString());
    }
    boxed(h, QStringLiteral("ppShapeSequestro"), QStringLiteral("ppLabelSequestro"),
        QRectF(slotLeft(4), y3, slotWidth(4, false), kLinha), QStringLiteral("Sequestro"));
    h.height = y3 + kLinha + 0.5;

    // -------------------------------------------------------------- detail
    report::Band& d = r.detail;
    d.height = kLinha;
    struct Campo {
        const char* nome;
        const char* campo;
        const char* mascara;
        double left, width;
    };
    const Campo campos[] = { { "Lote", "LOTE", "", 0, 12 }, { "Recebidos", "TOTAL_RECEBIDO", "#,0;-#,0", 12, 16 },
        { "Habilitacao", "DESTINO", "", 28, 14.3 } };
    for (const Campo& c : campos) {
        d.shape(QStringLiteral("ppShapeDet") + QLatin1String(c.nome), QRectF(c.left, 0, c.width, kLinha), 0.1);
        Element& e = d.dbText(QStringLiteral("ppDBText") + QLatin1String(c.nome),
            QRectF(c.left + 0.3, 0.3, c.width - 0.6, kLinha - 0.6), QLatin1String(c.campo), QLatin1String(c.mascara));
        e.font = reportFont(7);
        e.align = Qt::AlignHCenter;
    }
    for (int s = 1; s <= kSlots; ++s) {
        const QRectF box(slotLeft(s), 0, slotWidth(s, false), kLinha);
        d.shape(n("rtTxt", s), box, 0.1);
        Element& e = d.dbText(n("txtSigla", s), box.adjusted(0.3, 0.3, -0.3, -0.3), n("COLUNA", s), masks::carcasses);
        e.font = reportFont(7);
        e.align = Qt::AlignRight;
    }

    // ------------------------------------------------------------- summary
    report::Band& s = r.summary;
    boxed(s, QStringLiteral("ppShapeTotal"), QStringLiteral("ppLabelTotal"), QRectF(0, 0, 12, kLinha),
        QStringLiteral("TOTAL"));
    s.shape(QStringLiteral("ppShapeTotalRecebidos"), QRectF(12, 0, 16, kLinha), 0.2);
    Element& recebidos = s.calc(QStringLiteral("ppDBCalcRecebidos"), QRectF(12.3, 0.3, 15.4, kLinha - 0.6),
        report::CalcKind::Sum, QStringLiteral("TOTAL_RECEBIDO"), QString(), masks::count);
    recebidos.font = reportFont(7, true);
    recebidos.align = Qt::AlignHCenter;
    for (int k = 1; k <= kSlots; ++k) {
        const QRectF box(slotLeft(k), 0, slotWidth(k, false), kLinha);
        s.shape(n("ppTot", k), box, 0.2);
        Element& e = s.calc(n("txtTot", k), box.adjusted(0.3, 0.3, -0.3, -0.3), report::CalcKind::Sum, n("COLUNA", k),
            QString(), masks::carcasses);
        e.font = reportFont(7, true);
        e.align = Qt::AlignRight;
    }
    auto legenda = tableReport(QStringLiteral("Legenda"), QStringLiteral("Legenda"),
        ColumnTable({
            { .caption = QStringLiteral("Sigla"), .field = QStringLiteral("SIGLA"), .width = 20 },
            { .caption = QStringLiteral("Descrição"), .field = QStringLiteral("DESCRICAO"), .width = 0 },
        }),
        100, QString());
    legenda->data = &Q_Legenda.rows();
    s.subReport(QStringLiteral("ppSubReportLegenda"), QRectF(0, kLinha + 4, 100, 5), legenda);
    s.height = kLinha + 10;
    s.keepTogether = true;
}

} // namespace pistagem::reports
