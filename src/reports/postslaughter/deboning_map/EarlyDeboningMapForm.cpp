/*
 * Builds the earlier deboning map, shaped by an EarlyMapVersion. The constructor adds line,
 * family, habilitation, date-mode and sequestration filters; the minimal version gets only the
 * line and the slaughter date. completeSql switches statement blocks by version and date mode,
 * openData checks the period and binds one value map to the detail and legend statements before
 * opening them, and buildReport lays out the frame, groups, columns, totals and legend. The date
 * mode, read through periodo(), is the shared state: it decides which date edits are enabled,
 * which criterion and parameters go to the statements, which header echo prints and whether the
 * slaughter-date group shows.
 */
#include "reports/postslaughter/deboning_map/EarlyDeboningMapForm.h"

#include "common/U_VANTO7.h"
#include "platform/db/Query.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/TNumEdit.h"
#include "reports/common/FilterPanel.h"
#include "reports/common/Frame.h"
#include "reports/common/ReportHelpers.h"
#include "reports/postslaughter/deboning_map/DeboningMapForm.h"
#include "reports/postslaughter/deboning_map/EarlyMapSql.h"
#include "reports/postslaughter/shipped_quarters/ShippedQuartersFilters.h"
#include "shell/TGlobal_Library.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>

namespace pistagem::reports::deboning_map {

using report::PrintContext;
using report::Report;

namespace {

// The report width in mm; the OP bar, the last order-header field and the legend all end here.
constexpr double kLargura = 197.3;

// A list filled from a statement of (id, text) rows; its first row chosen.
void preenche(QComboBox* lista, const char* sql)
{
    lista->clear();
    db::Query q(&shell::mainConnection());
    q.setSql(QString::fromUtf8(sql));
    q.open();
    for (; !q.eof(); q.next())
        lista->addItem(q.field(1).asString(), q.field(0).asInteger());
    lista->setCurrentIndex(0);
}

// The columns depend on the version: the hidden description column follows Câmara only with
// modoCamara, SISBOV appears only with sisbov, Classe only outside the minimal version, and Status
// only with status.
ColumnTable detailColumns(const EarlyMapVersion& v)
{
    const auto col = [](const char* caption, const char* field, double width, Qt::Alignment align) {
        return Column {
            .caption = QString::fromUtf8(caption), .field = QString::fromLatin1(field), .width = width, .align = align
        };
    };
    const Qt::Alignment centro = Qt::AlignHCenter;
    QList<Column> c { col("Câmara", "CAMARA", 14, centro) };
    if (v.modoCamara) {
        Column descricao = col("Câmara", "DESCRICAO_CAMARA", 30, Qt::AlignLeft);
        descricao.visible = false;
        c << descricao;
    }
    c << col("Lote", "LOTE", 10, centro) << col("Sequência", "SEQUENCIA_ABATE", 16, centro)
      << col("Banda", "BANDA", 10, centro);
    if (v.sisbov)
        c << col("SISBOV", "NUMERO_DIA", 0, Qt::AlignLeft);
    if (!v.minima)
        c << col("Classe", "CLASSIFICACAO_PISTAGEM", 14, centro);
    Column peso = col("Peso (kg)", "PESO", 22, Qt::AlignRight);
    peso.mask = v.pesoMask;
    peso.sum = true;
    peso.unit = QStringLiteral("kg");
    // The destination caption reads "Destino" in the minimal version and "Procedência" otherwise;
    // DESTINO gets 24 mm only when SISBOV is present, 0 otherwise.
    c << peso << col(v.minima ? "Destino" : "Procedência", "DESTINO", v.sisbov ? 24 : 0, Qt::AlignLeft);
    if (v.status)
        c << col("Status", "RESULTADO_CLASSIFICACAO", 14, centro);
    ColumnTable t(c);
    t.rowHeight = 4;
    return t;
}

// "Legenda": "Classe" (and "Status"), then pieces and weights per quarter
// type and overall.
std::shared_ptr<Report> legenda(report::MemoryRows& rows, const EarlyMapVersion& v)
{
    // Classe narrows from 58 to 46 mm when the 12 mm Status column follows, so the leading columns
    // always take 58 mm. With 12.4 + 19 mm per type, the legend is 58 + 4 × 31.4 = 183.6 mm wide.
    QList<Column> cols { { .caption = QStringLiteral("Classe"),
        .field = QStringLiteral("DESCRICAO_DESTINO"),
        .width = v.status ? 46.0 : 58.0 } };
    if (v.status)
        cols << Column { .caption = QStringLiteral("Status"),
            .field = QStringLiteral("RESULTADO_CLASSIFICACAO"),
            .width = 12,
            .align = Qt::AlignHCenter };
    return quarterLegend({ .name = QStringLiteral("ppLegenda"),
                             .title = QStringLiteral("Legenda"),
                             .leading = cols,
                             .weightWidth = 19,
                             .weightMask = v.pesoMask },
        rows);
}

} // namespace

// The window title comes from the version. The minimal version always prints its emission date and
// gets only the line and the slaughter date, returning early so every other filter pointer stays
// null.
EarlyDeboningMapForm::EarlyDeboningMapForm(const EarlyMapVersion& versao, QWidget* owner)
    : ReportForm(owner)
    , Q_Relatorio(QStringLiteral("Q_Relatorio"), sql::kAntigoRelatorio.text)
    , Q_Legenda(QStringLiteral("Q_Legenda"), sql::kAntigaLegenda.text)
    , versao_(versao)
{
    setWindowTitle(versao_.caption);
    registerQuery(Q_Relatorio);
    registerQuery(Q_Legenda);
    if (versao_.minima)
        emissionDate = EmissionDate::Always;

    FilterPanel* f = filters();
    DBLookupComboBoxLinha = f->lineLookup({ .types = ProcessTypes::SlaughterAndDeboning });
    if (versao_.minima) {
        cxDateEditDataAbate = f->dateEdit(QStringLiteral("cxDateEditDataAbate"), QStringLiteral("Data do Abate"));
        return;
    }
    // The family is chosen by code edit, by list, or not at all (Nenhuma), so at most one of
    // edtFamilia and DBLookupComboBoxFamilia is created.
    if (versao_.familia == EarlyMapVersion::Familia::Codigo) {
        edtFamilia = f->codeEdit(shipped_quarters::familiaOptions());
    } else if (versao_.familia == EarlyMapVersion::Familia::Lista) {
        DBLookupComboBoxFamilia = new QComboBox(f);
        DBLookupComboBoxFamilia->setObjectName(QStringLiteral("DBLookupComboBoxFamilia"));
        f->addRow(QStringLiteral("Família"), DBLookupComboBoxFamilia);
    }
    DBMercadoDestino = new QComboBox(f);
    DBMercadoDestino->setObjectName(QStringLiteral("DBMercadoDestino"));
    f->addRow(QStringLiteral("Procedência"), DBMercadoDestino);

    const QList<QRadioButton*> modos = f->radios(QStringLiteral("Data"),
        { { QStringLiteral("rbDataAbate"), QStringLiteral("    Data do Abate") },
            { QStringLiteral("rbEntradaDesossa"), QStringLiteral("Entrada Desossa") } });
    rbDataAbate = modos.value(0);
    rbEntradaDesossa = modos.value(1);
    cxDateEditDataAbate
        = f->dateEdit(QStringLiteral("cxDateEditDataAbate"), QStringLiteral("Data do Abate"), DateSource::Server);
    auto* desossa = new QWidget(f);
    auto* linha = new QHBoxLayout(desossa);
    linha->setContentsMargins(0, 0, 0, 0);
    // Both period edits are made in one loop on a shared row, with "à" inserted after the first so
    // the row reads start à end.
    for (QDateTimeEdit** e : { &cxDateEditDataDesossaInicial, &cxDateEditDataDesossaFinal }) {
        *e = new QDateTimeEdit(desossa);
        (*e)->setDisplayFormat(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
        (*e)->setCalendarPopup(true);
        linha->addWidget(*e);
        if (*e == cxDateEditDataDesossaInicial)
            linha->addWidget(new QLabel(QStringLiteral("à"), desossa));
    }
    cxDateEditDataDesossaInicial->setObjectName(QStringLiteral("cxDateEditDataDesossaInicial"));
    cxDateEditDataDesossaFinal->setObjectName(QStringLiteral("cxDateEditDataDesossaFinal"));
    f->addRow(QStringLiteral("Entrada Desossa"), desossa);
    // Toggling the deboning radio, on or off, re-enables the matching date edits; this connection
    // exists only outside the minimal version.
    connect(rbEntradaDesossa, &QRadioButton::toggled, this, [this] { modoClick(); });

    cbCamarasSequestro = f->checkBox(QStringLiteral("cbCamarasSequestro"),
        QStringLiteral("Imprimir Carcaças contidas em Câmaras de Sequestro"), true);
    if (versao_.modoCamara)
        rgModoCamara = f->situation(QStringLiteral("rgModoCamara"), QStringLiteral("Modo Exibição Câmara"),
            { QStringLiteral("Código"), QStringLiteral("Descrição") });
}

// The minimal version keeps the base defaults. Otherwise both date modes start at the server's
// current moment and slaughter-date mode is checked. modoClick is then called directly because, if
// the deboning radio was already off, no toggled signal fires.
void EarlyDeboningMapForm::FormShow(QObject* sender)
{
    ReportForm::FormShow(sender);
    if (versao_.minima)
        return;
    const QDateTime agora = common::RetornaDataHoraServidor();
    cxDateEditDataAbate->setDate(agora.date());
    cxDateEditDataDesossaInicial->setDateTime(agora);
    cxDateEditDataDesossaFinal->setDateTime(agora);
    rbDataAbate->setChecked(true);
    modoClick();
    cbCamarasSequestro->setChecked(true);
    // The family code is reset to 0 (all families), and exitEdit is called as when the user leaves
    // the edit.
    if (edtFamilia) {
        edtFamilia->edit()->setValue(0);
        edtFamilia->exitEdit();
    }
    // The family list is refilled on every show: "<Todas>" with code 0 sorts first by code,
    // followed by the families whose quarter type is 1, 2 or 3.
    if (DBLookupComboBoxFamilia)
        preenche(DBLookupComboBoxFamilia,
            "SELECT 0 AS CODIGO_FAMILIA, '<Todas>' AS DESCRICAO\n"
            "UNION ALL\n"
            "SELECT F.CODIGO_FAMILIA, F.DESCRICAO\n"
            "  FROM VANTO_PCP.FAMILIA F\n"
            " WHERE F.REFERENCIA_PISTAGEM IN (1, 2, 3)\n"
            " ORDER BY 1");
    // the habilitations, "<Todas>" first
    preenche(DBMercadoDestino,
        "SELECT ID_DESTINO_ABATE, MERCADO\n"
        "  FROM (SELECT 0 AS ID_DESTINO_ABATE, '<Todas>' AS MERCADO, 0 AS PRIMEIRO\n"
        "        UNION ALL\n"
        "        SELECT ID_DESTINO_ABATE, concat(SIGLA, ' - ', DESCRICAO), 1\n"
        "          FROM VANTO_PEC.DESTINO_ABATE) D\n"
        " ORDER BY PRIMEIRO, MERCADO");
    // The chamber mode starts at Código.
    if (rgModoCamara)
        rgModoCamara->setItemIndex(0);
}

// Always false in the minimal version, which has no radios, so it filters by slaughter date only.
bool EarlyDeboningMapForm::periodo() const
{
    return rbEntradaDesossa && rbEntradaDesossa->isChecked();
}

// Exactly one date input is enabled: the slaughter date outside period mode, or both deboning
// edits inside it.
void EarlyDeboningMapForm::modoClick()
{
    const bool p = periodo();
    cxDateEditDataAbate->edit()->setEnabled(!p);
    cxDateEditDataDesossaInicial->setEnabled(p);
    cxDateEditDataDesossaFinal->setEnabled(p);
}

// Takes the family code from whichever family input exists, or 0 (all families) when neither does.
qint64 EarlyDeboningMapForm::familia() const
{
    if (edtFamilia)
        return edtFamilia->value();
    return DBLookupComboBoxFamilia ? DBLookupComboBoxFamilia->currentData().toLongLong() : 0;
}

QString EarlyDeboningMapForm::familiaTexto() const
{
    if (edtFamilia)
        return edtFamilia->label()->text();
    return DBLookupComboBoxFamilia ? DBLookupComboBoxFamilia->currentText() : QString();
}

// Each call passes false with one block name to both statements. Period mode passes CRITERIO-00
// and slaughter-date mode CRITERIO-01; versions with vinculoCaixa pass LOTE and the others CAIXA;
// missing flags pass LADO_B, TIPOS, RECEBIDAS or PESADAS_MI.
void EarlyDeboningMapForm::completeSql()
{
    // the version's own rules, then the mode's date condition
    for (ReportQuery* q : { &Q_Relatorio, &Q_Legenda }) {
        q->setBlocks({ periodo() ? QStringLiteral("CRITERIO-00") : QStringLiteral("CRITERIO-01") }, false);
        q->setBlocks({ versao_.vinculoCaixa ? QStringLiteral("LOTE") : QStringLiteral("CAIXA") }, false);
        if (!versao_.ladoBPrimeiro)
            q->setBlocks({ QStringLiteral("LADO_B") }, false);
        if (!versao_.minima)
            q->setBlocks({ QStringLiteral("TIPOS") }, false);
        if (!versao_.recebidas)
            q->setBlocks({ QStringLiteral("RECEBIDAS") }, false);
        if (!versao_.pesadasMI)
            q->setBlocks({ QStringLiteral("PESADAS_MI") }, false);
    }
    // the piece-weighed stock lots are listed (but by the minimal version)
    // and never counted in the legend
    if (versao_.minima)
        Q_Relatorio.setBlocks({ QStringLiteral("PESADAS") }, false);
    Q_Legenda.setBlocks({ QStringLiteral("PESADAS") }, false);
    // Without status the legend statement also gets its STATUS block switched, matching the
    // missing Status column.
    if (!versao_.status)
        Q_Legenda.setBlocks({ QStringLiteral("STATUS") }, false);
}

void EarlyDeboningMapForm::openData()
{
    // Only period mode is checked, and only a start after the end fails; equal moments pass.
    // checkData then returns false.
    abandoned_ = periodo() && cxDateEditDataDesossaInicial->dateTime() > cxDateEditDataDesossaFinal->dateTime();
    if (abandoned_) {
        ui::Prompter::warning(this, QStringLiteral("Data Final maior do que a data Inicial !"));
        cxDateEditDataDesossaInicial->setFocus();
        return;
    }
    // the family's quarter type read at each request
    referencia_pistagem = shipped_quarters::referenciaFamilia(familia());
    // One map feeds both statements. Filters absent from a version take neutral values:
    // habilitation 0, and sequestration 1 when the box is absent; the minimal version's family
    // reads as 0.
    QVariantMap v {
        { QStringLiteral("ID_LINHA_PRODUCAO"), DBLookupComboBoxLinha->lineId() },
        { QStringLiteral("REFERENCIA_PISTAGEM"), referencia_pistagem },
        { QStringLiteral("ID_DESTINO_ABATE"), DBMercadoDestino ? DBMercadoDestino->currentData().toLongLong() : 0 },
        { QStringLiteral("IMPRIME_CARCACA_SEQUESTRO"), !cbCamarasSequestro || cbCamarasSequestro->isChecked() ? 1 : 0 },
    };
    // Period mode sends DATA_INICIAL and DATA_FINAL as moments; slaughter-date mode sends
    // DATA_ABATE as a date only.
    if (periodo()) {
        v.insert(QStringLiteral("DATA_INICIAL"), cxDateEditDataDesossaInicial->dateTime());
        v.insert(QStringLiteral("DATA_FINAL"), cxDateEditDataDesossaFinal->dateTime());
    } else {
        v.insert(QStringLiteral("DATA_ABATE"), QVariant(cxDateEditDataAbate->date()));
    }
    ReportQuery::bind({ &Q_Relatorio, &Q_Legenda }, v);
    db::Connection& c = shell::mainConnection();
    Q_Relatorio.setConnection(&c);
    Q_Legenda.setConnection(&c);
    Q_Relatorio.open();
    // The legend rows are cleared before each request so an earlier request's rows never remain;
    // the minimal version never opens the legend.
    Q_Legenda.rows().clear();
    if (!versao_.minima)
        Q_Legenda.open();
}

bool EarlyDeboningMapForm::checkData()
{
    return !abandoned_;
}

// The header echoes depend on the version. The minimal one echoes only the line and the slaughter
// date. The others echo the family (unless Nenhuma), the habilitation and one of the two dates,
// each date echo shown only in its own mode.
void EarlyDeboningMapForm::buildReport(Report& r)
{
    r.name = QStringLiteral("ppRelatorio");
    r.documentName = windowTitle();
    r.data = &Q_Relatorio.rows();
    const double W = kLargura;
    QList<FilterEcho> ecos { lineEcho(DBLookupComboBoxLinha) };
    if (versao_.minima) {
        ecos << dateEcho(cxDateEditDataAbate);
    } else {
        if (versao_.familia != EarlyMapVersion::Familia::Nenhuma)
            ecos << FilterEcho { .caption = QStringLiteral("Familia:"), .text = [this] { return familiaTexto(); } };
        ecos << FilterEcho { .caption = QStringLiteral("Procedência:"),
            .text = [this] { return DBMercadoDestino->currentText(); } };
        ecos << FilterEcho { .caption = QStringLiteral("Data do Abate:"),
            .text = [this] { return cxDateEditDataAbate->date().toString(QStringLiteral("dd/MM/yyyy")); },
            .shown = [this] { return !periodo(); } };
        ecos << FilterEcho { .caption = QStringLiteral("Entrada Desossa:"),
            .text =
                [this] {
                    const QString m = QStringLiteral("dd/MM/yyyy HH:mm:ss");
                    return cxDateEditDataDesossaInicial->dateTime().toString(m) + QStringLiteral(" à ")
                        + cxDateEditDataDesossaFinal->dateTime().toString(m);
                },
            .shown = [this] { return periodo(); } };
    }
    // The minimal version prints no report code; the others set emissionByFlag, while the minimal
    // one set its emission date to Always in the constructor.
    frame(r, *this,
        { .title = QStringLiteral("Mapeamento Desossa"),
            .code = versao_.minima ? QString() : QStringLiteral("R13"),
            .sifLine = [this] { return DBLookupComboBoxLinha->lineId(); },
            .echoes = ecos,
            .maker = QStringLiteral("Vanto - Sistemas Corporativos"),
            .emissionByFlag = !versao_.minima });

    report::Group& data = r.addGroup(QStringLiteral("ppGroupDataEntrada"), QStringLiteral("DATA_ENTRADA"));
    data.header.visible = false;
    report::Group& descricao = r.addGroup(QStringLiteral("ppGroupDescricao"), QStringLiteral("DESCRICAO"));
    descricao.header.visible = false;
    descricao.footer.visible = false;
    report::Group& op = r.addGroup(QStringLiteral("ppGroupOP"), QStringLiteral("OP"));
    report::Band& h = op.header;
    h.shape(QStringLiteral("ppShapeOP"), QRectF(0, 0.5, W, 5), 0.2, QColor(0xE0, 0xE0, 0xE0));
    const auto texto = [](report::Band& b, const char* name, const QRectF& rect, const char* text) {
        b.label(QString::fromLatin1(name), rect, QString::fromUtf8(text)).font = reportFont(8, true);
    };
    const auto campo
        = [](report::Band& b, const char* name, const QRectF& rect, const char* field, const QString& mask = {}) {
              b.dbText(QString::fromLatin1(name), rect, QString::fromLatin1(field), mask).font = reportFont(8);
          };
    texto(h, "ppLabelOP", QRectF(1, 1, 8, 4), "OP:");
    // The minimal version prints the raw OP field where the others print its description.
    campo(h, "ppDBTextOP", QRectF(9, 1, 80, 4), versao_.minima ? "OP" : "OP_DESCRICAO");
    texto(h, "ppLabelData", QRectF(90, 1, 10, 4), "Data:");
    campo(h, "ppDBTextData", QRectF(100, 1, 20, 4), "DATA_ENTRADA", QStringLiteral("dd/mm/yyyy"));
    texto(h, "ppLabelLinha", QRectF(121, 1, 11, 4), "Linha:");
    campo(h, "ppDBTextLinha", QRectF(132, 1, 40, 4), "LINHA_PRODUCAO_OP");
    // DESCRICAO, which also breaks ppGroupDescricao, fills the order header from 173 mm to the
    // report's edge.
    campo(h, "ppDBTextTipo", QRectF(173, 1, W - 173, 4), "DESCRICAO");

    colunas_ = detailColumns(versao_);
    colunas_.build(op, 6, r.detail);
    colunas_.addTotals(op.footer, 0.5, piecesTotals(QStringLiteral("OP"), QStringLiteral("Total OP"), op.name));

    if (!versao_.minima) {
        // the slaughter dates of a deboning period, with their totals
        report::Group& abate = r.addGroup(QStringLiteral("ppGroupDataAbate"), QStringLiteral("DATA_ABATE"));
        report::Band& ha = abate.header;
        texto(ha, "ppLabelDataAbate", QRectF(1, 0.5, 20, 4), "Data Abate:");
        campo(ha, "ppDBTextDataAbate", QRectF(21, 0.5, 20, 4), "DATA_ABATE", QStringLiteral("dd/mm/yyyy"));
        // Without status, the slaughter-date header also shows the SIF code, and a silent SIF
        // group is added after it.
        if (!versao_.status) {
            texto(ha, "ppLabelSIF", QRectF(45, 0.5, 8, 4), "SIF: ");
            campo(ha, "ppDBTextSIF", QRectF(53, 0.5, 30, 4), "CODIGO_SIF");
        }
        // 5 mm fits the 4 mm-tall texts placed at 0.5 mm.
        ha.height = 5;
        colunas_.addTotals(abate.footer, 0.5,
            piecesTotals(QStringLiteral("DataAbate"), QStringLiteral("Total Data Abate"), abate.name));
        if (!versao_.status) {
            report::Group& sif = r.addGroup(QStringLiteral("ppGroupSIF"), QStringLiteral("CODIGO_SIF"));
            sif.header.visible = false;
            sif.footer.visible = false;
        }
    }
    colunas_.addTotals(data.footer, 0.5, piecesTotals(QStringLiteral("Data"), QStringLiteral("Total Data"), data.name));
    report::Band& sm = r.summary;
    colunas_.addTotals(sm, 0.5, piecesTotals(QStringLiteral("Geral"), QStringLiteral("Total Geral"), QString()));
    // The legend goes below the totals at 7 mm, 20 mm tall, in a 28 mm summary; the minimal
    // version has neither the legend nor this height.
    if (!versao_.minima) {
        sm.subReport(QStringLiteral("ppSubReportLegenda"), QRectF(0, 7, W, 20), legenda(Q_Legenda.rows(), versao_));
        sm.height = 28;
        // the legend is printed only when it has rows
        sm.beforePrint = [this](PrintContext& c) {
            c.element(QStringLiteral("ppSubReportLegenda")).visible = Q_Legenda.rows().rowCount() > 0;
        };
    }
    // The frame's own handler runs first. Then the slaughter-date group, present only outside the
    // minimal version, shows only in period mode, the chamber column is chosen, and colunas_ is
    // laid out without fixed places.
    r.beforePrint = [this, frame = std::move(r.beforePrint)](PrintContext& c) {
        if (frame)
            frame(c);
        // slaughter-date mode: one slaughter date, no group of its own
        if (report::Group* abate = c.report().group(QStringLiteral("ppGroupDataAbate"))) {
            abate->header.visible = periodo();
            abate->footer.visible = periodo();
        }
        // the chamber by number or by description, in the same place
        if (rgModoCamara) {
            // Index 1 is Descrição, so the hidden description column takes over and the number
            // column hides.
            const bool descricao = rgModoCamara->itemIndex() == 1;
            colunas_.setVisible(QStringLiteral("CAMARA"), !descricao);
            colunas_.setVisible(QStringLiteral("DESCRICAO_CAMARA"), descricao);
        }
        // The layout runs after the visibility changes above, on every print.
        colunas_.layout(c.report());
    };
}

} // namespace pistagem::reports::deboning_map
