/*
 * Form for R120, the quarters available for deboning or dispatch. The constructor builds the
 * filters, including a piece-type filter whose check boxes are usable only while "Filtrar Tipo
 * Peça" is checked. B_VisualizaClick refuses to preview when that filter has no type checked.
 * writeKeys fills temporary keys 1, 3 and 6 and the two flags that openData passes to the data
 * object. buildReport prints one page group per chamber row of the master, with two sub-reports
 * fed from that chamber's lines and lots. checkData rewires the piece columns of the line
 * sub-report just before each print.
 */
#include "reports/postslaughter/quarters_availability/TF_RDisponibilidadeQuartos.h"

#include "platform/ui/Prompter.h"
#include "reports/common/ChamberPickers.h"
#include "reports/common/Frame.h"
#include "reports/common/ReportHelpers.h"
#include "reports/common/TemporaryKeys.h"
#include "reports/postslaughter/chamber_map/ChamberMapLayout.h"
#include "shell/TGlobal_Library.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>

namespace pistagem::reports {

using report::Element;
using report::PrintContext;
using report::Report;

PISTAGEM_FORM_ENTRY(RDisponibilidadeQuartos)

namespace {

// Fill behind the report code "R120" in the frame.
const QColor kCinza(0xD9, 0xD9, 0xD9);

// The three piece columns: their caption, the quantity and the box number
// of the piece.
struct Peca {
    const char* caption;
    const char* name;
    const char* quantidade;
    const char* etiqueta;
};
// Column order is Traseiro, Dianteiro, P.A. The type numbers follow the filter's own order instead
// (see tiposPeca). name gives both the column's name and the detail element "det" + name that
// checkData looks up.
constexpr Peca kPecas[] = {
    { "Traseiro", "Traseiro", "QTDE_TRASEIRO", "ETIQUETA_TRASEIRO" },
    { "Dianteiro", "Dianteiro", "QTDE_DIANTEIRO", "ETIQUETA_DIANTEIRO" },
    { "P.A.", "PA", "QTDE_PA", "ETIQUETA_PA" },
};

} // namespace

TF_RDisponibilidadeQuartos::TF_RDisponibilidadeQuartos(QWidget* owner)
    : ReportForm(owner)
{
    setObjectName(QStringLiteral("F_RDisponibilidadeQuartos"));
    setWindowTitle(QStringLiteral("R120 - Disponibilidade de Quartos para Desossa / Expedição"));
    // Every statement of the data object is registered with the form.
    for (ReportQuery* q : { &dados.Q_Relatorio, &dados.Q_Classificado, &dados.Q_Resumo, &dados.Q_Legenda })
        registerQuery(*q);

    FilterPanel* f = filters();
    DBLookupComboBoxLinha = f->lineLookup({});
    cxDateEditDataAbate
        = f->dateEdit(QStringLiteral("cxDateEditDataAbate"), QStringLiteral("Data do Abate"), DateSource::Server);
    edtDataBase = f->dateEdit(QStringLiteral("edtDataBase"), QStringLiteral("Data Base"), DateSource::Server);
    // Chosen habilitations go to key 3, and chosen chambers go to key 1. The chamber picker is
    // given the slaughter date and line.
    edtDestinos = f->memo(habilitationMemo(3));
    edtCamara = f->memo(chamberMemo(1, datePickerParams(cxDateEditDataAbate, DBLookupComboBoxLinha)));
    chkImprimirNumeroEtiqueta = f->checkBox(
        QStringLiteral("chkImprimirNumeroEtiqueta"), QStringLiteral("Imprimir Número Etiqueta da Carcaça"), false);
    cbFiltroTipoPeca = f->checkBox(QStringLiteral("cbFiltroTipoPeca"), QStringLiteral("Filtrar Tipo Peça"), false);
    gbFiltroTipoPeca = new QGroupBox(f);
    gbFiltroTipoPeca->setObjectName(QStringLiteral("gbFiltroTipoPeca"));
    auto* pecas = new QHBoxLayout(gbFiltroTipoPeca);
    const auto peca = [this, pecas](const char* name, const char* caption) {
        auto* c = new QCheckBox(QString::fromUtf8(caption), gbFiltroTipoPeca);
        c->setObjectName(QString::fromLatin1(name));
        // Piece boxes start disabled and are enabled only by the filter box's toggle.
        c->setEnabled(false);
        pecas->addWidget(c);
        return c;
    };
    cbTraseiro = peca("cbTraseiro", "Traseiro");
    cbPontaAgulha = peca("cbPontaAgulha", "Ponta de Agulha");
    cbDianteiro = peca("cbDianteiro", "Dianteiro");
    f->addRow(QString(), gbFiltroTipoPeca);
    connect(cbFiltroTipoPeca, &QCheckBox::toggled, this, [this] { cbFiltroTipoPecaClick(); });
}

void TF_RDisponibilidadeQuartos::cbFiltroTipoPecaClick()
{
    for (QCheckBox* c : { cbTraseiro, cbPontaAgulha, cbDianteiro }) {
        // Each toggle also unchecks all three, so turning the filter off and on again leaves no
        // type chosen. B_VisualizaClick then blocks preview until one is checked.
        c->setEnabled(cbFiltroTipoPeca->isChecked());
        c->setChecked(false);
    }
}

QStringList TF_RDisponibilidadeQuartos::tiposPeca() const
{
    // Numbers each box by its position: Traseiro 1, Ponta de Agulha 2, Dianteiro 3. With Traseiro
    // and Dianteiro checked the result is "1", "3", matching TIPO_PECA 1 and 3 in the lines'
    // QTDE_TRASEIRO and QTDE_DIANTEIRO.
    QStringList out;
    int tipo = 0;
    for (const QCheckBox* c : { cbTraseiro, cbPontaAgulha, cbDianteiro }) {
        ++tipo;
        if (c->isChecked())
            out << QString::number(tipo);
    }
    return out;
}

QString TF_RDisponibilidadeQuartos::textoTipoPeca() const
{
    // Text for the "Tipo Peça:" echo. It stays empty while the filter is off, even if boxes were
    // left checked.
    QString out;
    if (!cbFiltroTipoPeca->isChecked())
        return out;
    if (cbTraseiro->isChecked())
        out += QStringLiteral(" Traseiro / ");
    if (cbPontaAgulha->isChecked())
        out += QStringLiteral(" Ponta de Agulha / ");
    if (cbDianteiro->isChecked())
        out += QStringLiteral(" Dianteiro");
    return out;
}

void TF_RDisponibilidadeQuartos::B_VisualizaClick(QObject* sender)
{
    // Enabled with nothing chosen, key 6 would be empty while the flag is 1, so the report is
    // refused before anything is written.
    if (cbFiltroTipoPeca->isChecked() && tiposPeca().isEmpty()) {
        // the message as the users know it, its missing blank too
        // clang-format off
        static const QString mensagem = QStringLiteral("Ao marcar \"Filtrar Tipo Peça\", é obrigatório marcarao menos uma das opções: Traseiro, Ponta de Agulha ou Dianteiro.");
        // clang-format on
        ui::Prompter::warning(this, mensagem);
        return;
    }
    ReportForm::B_VisualizaClick(sender);
}

void TF_RDisponibilidadeQuartos::writeKeys()
{
    // the memos are checked before any key is written
    edtDestinos->writeKey();
    edtCamara->writeKey();
    // The habilitation flag is read after the memo has written its key. Unfiltered, the header
    // echoes "<Todas>".
    filtrarProcedencia = edtDestinos->flag();
    listaProcedenciaFiltro
        = filtrarProcedencia ? edtDestinos->values().join(QStringLiteral(", ")) : QStringLiteral("<Todas>");
    filtrarTipoPeca = cbFiltroTipoPeca->isChecked() ? 1 : 0;
    // Key 6 is written only when filtering; with the flag at 0 the statements ignore the key.
    if (filtrarTipoPeca)
        writeKey(shell::mainConnection(), 6, tiposPeca(), KeyColumn::Numero);
}

void TF_RDisponibilidadeQuartos::openData()
{
    // The flag values come from writeKeys, so they must be set before openData runs.
    dados.open(shell::mainConnection(),
        { .line = DBLookupComboBoxLinha->lineId(),
            .date = cxDateEditDataAbate->date(),
            .base = edtDataBase->date(),
            .filtrarProcedencia = filtrarProcedencia,
            .filtrarTipoPeca = filtrarTipoPeca });
}

// The piece columns print the pieces on hand, or with "Imprimir Número
// Etiqueta da Carcaça" their largest box numbers; the lot's "TOTAL:" sums
// pieces either way.
bool TF_RDisponibilidadeQuartos::checkData()
{
    // Called first so that detalhe_, which buildReport creates, exists before its elements are
    // changed.
    report();
    const bool etiqueta = chkImprimirNumeroEtiqueta->isChecked();
    for (const Peca& p : kPecas) {
        // For example, Traseiro gives the element "detTraseiro".
        Element& e = detalhe_->element(QStringLiteral("det") + QString::fromLatin1(p.name));
        e.field = QString::fromLatin1(etiqueta ? p.etiqueta : p.quantidade);
        // Box numbers come back as text, so their column gets no count mask.
        e.format = etiqueta ? QString() : masks::count;
    }
    // Returns true whatever the rows hold.
    return true;
}

void TF_RDisponibilidadeQuartos::buildReport(Report& r)
{
    r.name = QStringLiteral("ppRelatorio");
    r.documentName = windowTitle();
    r.data = &dados.Q_Relatorio.rows();
    const double W = r.page.bodyWidth();
    frame(r, *this,
        { .title = QStringLiteral("Disponibilidade de Quartos para Desossa / Expedição"),
            .titlePoints = 14,
            .code = QStringLiteral("R120"),
            .codeFill = kCinza,
            .sifLine = [this] { return DBLookupComboBoxLinha->lineId(); },
            .echoes = { lineEcho(DBLookupComboBoxLinha), dateEcho(cxDateEditDataAbate),
                dateEcho(edtDataBase, QStringLiteral("Data Base:")),
                { .caption = QStringLiteral("Habilitação:"), .text = [this] { return listaProcedenciaFiltro; } },
                { .caption = QStringLiteral("Câmara:"),
                    .text =
                        [this] {
                            const QStringList c = edtCamara->values();
                            // No chamber chosen echoes "<Todas>"; otherwise the chosen chamber
                            // values are joined with commas.
                            return c.isEmpty() ? QStringLiteral("<Todas>") : c.join(QLatin1Char(','));
                        } },
                { .caption = QStringLiteral("Tipo Peça:"), .text = [this] { return textoTipoPeca(); } } } });

    // ------------------------------------------------------------ chamber
    // the chilling-chamber maps' page per chamber: bar, maturation and
    // closing time; the opening time, the count and the lots are this
    // report's own
    report::Group& g = chamber_map::chamberGroup(r, QStringLiteral("dd/mm/yyyy hh:nn:ss"), 120);
    report::Band& h = g.header;
    h.height = 19;
    h.label(QStringLiteral("ppLabelDataAbertura"), QRectF(66, 7.5, 23, 4), QStringLiteral("Data Abertura:")).font
        = reportFont(8, true);
    h.dbText(QStringLiteral("ppDBTextDataAbertura"), QRectF(89, 7.5, 32, 4), QStringLiteral("DATA_ABERTURA_CAMARA"),
         QStringLiteral("dd/mm/yyyy hh:nn:ss"))
        .font
        = reportFont(8);
    h.label(
         QStringLiteral("ppLabelTotalCamara"), QRectF(122, 7.5, 50, 4), QStringLiteral("Número de Carcaças na Câmara:"))
        .font
        = reportFont(8, true);
    Element& total = h.label(QStringLiteral("ppDBTextTotalCamara"), QRectF(172, 7.5, 15, 4), QString());
    total.font = reportFont(8);
    // Counts the current chamber's lines from the rows already split per chamber and leaves the
    // field blank when there are none.
    total.onPrint = [this](PrintContext& c) {
        const int n = dados.linesOf(c.value(QStringLiteral("ID_CAMARA"))).rowCount();
        c.element(QStringLiteral("ppDBTextTotalCamara")).text = n == 0 ? QString() : QString::number(n);
    };
    h.label(QStringLiteral("ppLabelLotes"), QRectF(0, 13, 38, 4), QStringLiteral("Identificação dos Lotes:")).font
        = reportFont(8, true);
    auto lots = std::make_shared<Report>();
    lots->name = QStringLiteral("ppLotes");
    lots->detail.height = 4;
    // Eight columns 15 wide fill 120, the width given to the lots sub-report at x 38.
    lots->detail.columns = 8;
    lots->detail.columnWidth = 15;
    Element& lote = lots->detail.dbText(QStringLiteral("ppDBTextLote"), QRectF(0, 0, 10, 4), QStringLiteral("LOTE"));
    lote.font = reportFont(8);
    lote.align = Qt::AlignRight;
    lote.blankWhenZero = true;
    // Re-pointed at each chamber header, so each page lists only the lots of its own chamber's
    // lines.
    h.subReport(QStringLiteral("ppSubReportLotes"), QRectF(38, 13, 120, 4), lots).reopen
        = [this, lots](PrintContext& c) { lots->data = &dados.lotsOf(c.value(QStringLiteral("ID_CAMARA"))); };

    // -------------------------------------------------------------- lines
    detalhe_ = std::make_shared<Report>();
    Report& d = *detalhe_;
    // The line sub-report copies the main page, so it gets the same body width W as the main
    // report.
    d.page = r.page;
    d.name = QStringLiteral("ppDetalhe");
    // Lines are grouped by lot and each lot is kept together. Its footer carries the lot's
    // "TOTAL:", which counts the sequences and sums the pieces, resetting at each lot.
    report::Group& gl = d.addGroup(QStringLiteral("ppGroupLote"), QStringLiteral("SEQ_LOTE"));
    gl.keepTogether = true;
    QList<Column> colunas {
        { .caption = QStringLiteral("Lote"),
            .field = QStringLiteral("SEQ_LOTE"),
            .width = 14,
            .align = Qt::AlignHCenter },
        { .caption = QStringLiteral("Seq."),
            .field = QStringLiteral("SEQUENCIA_ABATE"),
            .width = 14,
            .align = Qt::AlignHCenter,
            .count = true },
        { .caption = QStringLiteral("Banda"),
            .field = QStringLiteral("BANDA"),
            .width = 12,
            .align = Qt::AlignHCenter },
        { .caption = QStringLiteral("Sisbov"),
            .field = QStringLiteral("NUMERO_DIA"),
            .width = 30,
            .align = Qt::AlignHCenter },
        { .caption = QStringLiteral("Habilitação"),
            .field = QStringLiteral("CLASSIFICACAO"),
            .width = 18,
            .align = Qt::AlignHCenter },
    };
    for (const Peca& p : kPecas)
        colunas << Column { .caption = QString::fromUtf8(p.caption),
            .field = QString::fromLatin1(p.quantidade),
            .width = 16,
            .mask = masks::count,
            .align = Qt::AlignHCenter,
            .sum = true,
            .name = QString::fromLatin1(p.name) };
    colunas << Column {
        .caption = QStringLiteral("Conforme Para"), .field = QStringLiteral("STATUS"), .stretch = true
    };
    // Kept as a member; the detail elements it creates are the ones checkData later rewires by
    // name.
    linhas_ = ColumnTable(colunas);
    linhas_.headingFont = reportFont(7, true);
    linhas_.build(gl, 0.5, d.detail);
    gl.header.height = 5;
    d.detail.height = 4;
    linhas_.addTotals(gl.footer, 0.5,
        { .caption = QStringLiteral("TOTAL:"),
            .resetGroup = gl.name,
            .captionName = QStringLiteral("ppLabelTotalLote") });
    linhas_.layout(d);
    alertCell(d.detail, QStringLiteral("detSTATUS"), QStringLiteral("ppRegionConformePara"),
        [](PrintContext& c) { return c.value(QStringLiteral("GRAXARIA")).toInt() == 1; });
    gl.footer.height = 5;
    r.detail.height = 5;
    // The master has one row per chamber, and each row's detail re-points the line sub-report at
    // that chamber's lines.
    r.detail.subReport(QStringLiteral("ppSubReportDetalhe"), QRectF(0, 0, W, 5), detalhe_).reopen
        = [this](PrintContext& c) { detalhe_->data = &dados.linesOf(c.value(QStringLiteral("ID_CAMARA"))); };

    // ------------------------------------------------------------ summary
    report::Band& s = r.summary;
    // The summary starts on a new page. The per-chamber totals table comes first, then the legend
    // below it at 7.
    s.newPage = true;
    auto resumo = legendTable({ .name = QStringLiteral("Resumo"),
                                  .columns = {
                                      { .caption = QStringLiteral("Câmara"), .field = QStringLiteral("CAMARA"), .width = 45 },
                                      { .caption = QStringLiteral("Banda"),
                                          .field = QStringLiteral("BANDA"),
                                          .width = 12,
                                          .align = Qt::AlignHCenter },
                                      { .caption = QStringLiteral("Habilitação"),
                                          .field = QStringLiteral("SIGLA"),
                                          .width = 20,
                                          .align = Qt::AlignHCenter },
                                      { .caption = QStringLiteral("Conforme Para"),
                                          .field = QStringLiteral("STATUS"),
                                          .width = 60,
                                          .stretch = true },
                                      countColumn(QStringLiteral("Total"), QStringLiteral("TOTAL_CAMARA"), 20),
                                      countColumn(QStringLiteral("Desclassificadas Abate"),
                                          QStringLiteral("DESCLASSIFICADOS"), 30),
                                  },
                                  .captionColumn = 0 },
        &dados.Q_Resumo.rows());
    s.subReport(QStringLiteral("ppSubReportResumo"), QRectF(0, 0, W, 5), resumo);
    auto legenda = legendTable({ .name = QStringLiteral("Legenda"),
                                   .title = QStringLiteral("Legenda"),
                                   .columns = {
                                       { .caption = QStringLiteral("Sigla"), .field = QStringLiteral("SIGLA"), .width = 20 },
                                       { .caption = QStringLiteral("Descrição"), .field = QStringLiteral("DESCRICAO"), .width = 100 },
                                   },
                                   .totalCaption = QString() },
        &dados.Q_Legenda.rows());
    // The legend prints the habilitations that the summary holds, taken from key 5 written when
    // the data was opened.
    s.subReport(QStringLiteral("ppSubReportLegenda"), QRectF(0, 7, 120, 5), legenda);
    s.height = 12;
}

} // namespace pistagem::reports
