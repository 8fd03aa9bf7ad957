/*
 * Runs the R210 recall report from a filter panel: company, three dates, lot, sequence and a
 * grouping choice. The lot and sequence edits are checked as they are left, or after a pick, by
 * running `kLotes` or `kSequencias` with the current filter values; the labels beside the edits
 * show the row found. `writeKeys` stops on the first date that is missing or out of order.
 * `openData` binds the same values plus the grouping, and stores the echo texts that the header's
 * lambdas read. `openData` reaches the lot group by name, so `buildReport` must already have
 * created it.
 */
#include "reports/slaughter/recall/TF_RPistagemRecallAbate.h"

#include "framework/search/TF_PesquisaGlobal7.h"
#include "platform/base/Error.h"
#include "platform/db/Query.h"
#include "platform/ui/ExceptionDisplay.h"
#include "platform/ui/OnClick.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/TNumEdit.h"
#include "reports/common/ColumnTable.h"
#include "reports/common/Frame.h"
#include "reports/slaughter/recall/RecallSql.h"
#include "shell/TGlobal_Library.h"

#include <QDateEdit>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QToolButton>

namespace pistagem::reports {

PISTAGEM_FORM_ENTRY(RPistagemRecallAbate)

using report::Element;
using report::PrintContext;
using report::Report;

namespace {

const QString kAdvertencia = QStringLiteral(".:: Advertência ::.");
const QString kLotePrimeiro = QStringLiteral("ATENÇÃO! É necessário informar o Lote primeiro.");
// This is the minimum of every date edit; a date at or before it counts as not given.
const QDate kSemData(1899, 12, 30);

// Builds an integer-only edit without digit separators, used for the lot and sequence codes.
ui::TNumEdit* numero(const QString& name, QWidget* parent)
{
    auto* e = new ui::TNumEdit(parent);
    e->setObjectName(name);
    e->setDecimals(0);
    e->setShowSeparator(false);
    return e;
}

QLabel* rotulo(const QString& name, const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    return l;
}

} // namespace

TF_RPistagemRecallAbate::TF_RPistagemRecallAbate(QWidget* owner)
    : ReportForm(owner)
    , Q_Relatorio(QStringLiteral("Q_Relatorio"), recall::sql::kRelatorio)
{
    setObjectName(QStringLiteral("F_RPistagemRecallAbate"));
    setWindowTitle(QStringLiteral("R210 - Relatório Recall Unificado"));
    emissionDate = EmissionDate::Always;
    registerQuery(Q_Relatorio);

    FilterPanel* f = filters();
    comboEmpresa = f->companyLookup({ .name = QStringLiteral("comboEmpresa"),
        .caption = QStringLiteral("&Empresa"),
        .style = CompanyStyle::TwoDigitsInParentheses,
        .todas = true });
    edtDataInicial = f->dateEdit(QStringLiteral("edtDataInicial"), QStringLiteral("&Data Abate"), DateSource::Server);
    edtDataFinal = f->dateEdit(QStringLiteral("edtDataFinal"), QStringLiteral("à"), DateSource::Server);
    edtDataBase = f->dateEdit(QStringLiteral("edtDataBase"), QStringLiteral("Data &Base Produção"), DateSource::Server);
    // Each date edit shows a blank at its minimum, so an edit the user leaves empty holds
    // `kSemData`, which `blank()` then detects.
    for (DateFilter* d : { edtDataInicial, edtDataFinal, edtDataBase }) {
        // the minimum shows blank: no date given
        d->edit()->setMinimumDate(kSemData);
        d->edit()->setSpecialValueText(QStringLiteral(" "));
    }
    edtLote = numero(QStringLiteral("edtLote"), f);
    btnLote = searchButton(QStringLiteral("btnLote"), f);
    lblLote = rotulo(QStringLiteral("lblLote"), QStringLiteral("<Todos>"), f);
    f->addRow(QStringLiteral("&Lote"), edtLote, btnLote, lblLote);
    edtSequencia = numero(QStringLiteral("edtSequencia"), f);
    btnSequencia = searchButton(QStringLiteral("btnSequencia"), f);
    lblSequencia = rotulo(QStringLiteral("lblSequencia"), QStringLiteral("<Todas>"), f);
    f->addRow(QStringLiteral("Se&q. Abate"), edtSequencia, btnSequencia, lblSequencia);
    rgAgrupamento = f->situation(QStringLiteral("rgAgrupamento"), QStringLiteral("&Agrupamento"),
        { QStringLiteral("Por Lote"), QStringLiteral("Por Sequência de Abate") });

    // Both buttons open a picker. Leaving the lot or sequence edit validates it at once. Finishing
    // the final date can open the lot picker.
    ui::setOnClick(btnLote, [this](QObject*) { btnLoteClick(); });
    ui::setOnClick(btnSequencia, [this](QObject*) { btnSequenciaClick(); });
    connect(edtLote, &ui::TNumEdit::exited, this, [this] { ui::guarded(this, [this] { edtLoteExit(); }); });
    connect(edtSequencia, &ui::TNumEdit::exited, this, [this] { ui::guarded(this, [this] { edtSequenciaExit(); }); });
    connect(edtDataFinal->edit(), &QDateEdit::editingFinished, this,
        [this] { ui::guarded(this, [this] { edtDataFinalExit(); }); });
    // The filter lets F3 in the lot edit act as the search button.
    edtLote->installEventFilter(this);
}

bool TF_RPistagemRecallAbate::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true keeps F3 from reaching the edit; every other event goes to the base class.
    if (watched == edtLote && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F3) {
        btnLote->click();
        return true;
    }
    return ReportForm::eventFilter(watched, event);
}

bool TF_RPistagemRecallAbate::blank(const DateFilter* date)
{
    return !date->date().isValid() || date->date() <= kSemData;
}

QVariantMap TF_RPistagemRecallAbate::pickerParams() const
{
    // Lot and sequence are rounded to whole numbers, so 12.6 is sent as 13. For the statements, 0
    // means all lots, all sequences or every company.
    return { { QStringLiteral("CODIGO_EMPRESA"), comboEmpresa->company() },
        { QStringLiteral("DATA_INICIAL"), QVariant(edtDataInicial->date()) },
        { QStringLiteral("DATA_FINAL"), QVariant(edtDataFinal->date()) },
        { QStringLiteral("DATA_BASE"), QVariant(edtDataBase->date()) },
        { QStringLiteral("NUMERO_LOTE"), qRound64(edtLote->Value()) },
        { QStringLiteral("SEQUENCIA_ABATE"), qRound64(edtSequencia->Value()) } };
}

std::optional<QVariantMap> TF_RPistagemRecallAbate::findRow(bool sequences, const QString& column, qint64 value)
{
    // Runs the statement again on each call with the current filter values. The filter values
    // narrow the rows to the typed lot and, for sequences, the typed sequence. It then scans for
    // the first row whose column is non-null and equal to the value. The "< Todas >" row has a
    // null "Seq. Abate" and is skipped; callers never search for 0.
    db::Query q(&shell::mainConnection());
    q.setSql(sequences ? QString::fromUtf8(recall::sql::kSequencias) : QString::fromUtf8(recall::sql::kLotes));
    q.bind(pickerParams());
    q.open();
    const int c = q.fieldIndex(column);
    for (; !q.eof(); q.next()) {
        if (q.field(c).isNull() || q.field(c).asInteger() != value)
            continue;
        QVariantMap row;
        // Copies the matched row into a map keyed by field name, so callers can read "Descrição",
        // "Seq. Abate" or "Data Abate".
        for (int i = 0; i < q.fieldCount(); ++i)
            row.insert(q.fieldDefs()[i].name, q.field(i).value());
        return row;
    }
    return std::nullopt;
}

void TF_RPistagemRecallAbate::btnLoteClick()
{
    edtLote->setFocus();
    auto* dialog = framework::F_PesquisaGlobal7.data();
    if (!dialog)
        throw Error(QStringLiteral("Pesquisa não disponível."));
    const QVariant v = dialog->Open(
        QString::fromUtf8(recall::sql::kLotes), 1, 2, 3, framework::pgWordSearch, QString(), pickerParams());
    // A null result leaves the edit and label unchanged. Otherwise the chosen value goes through
    // the same check as leaving the edit.
    if (v.isNull())
        return;
    edtLote->setValue(v.toDouble());
    edtLoteExit();
}

void TF_RPistagemRecallAbate::btnSequenciaClick()
{
    // A sequence only makes sense within a lot, so the picker refuses to open while the lot is 0.
    if (qRound64(edtLote->Value()) == 0) {
        ui::Prompter::warning(this, kLotePrimeiro);
        edtLote->setFocus();
        return;
    }
    edtSequencia->setFocus();
    auto* dialog = framework::F_PesquisaGlobal7.data();
    if (!dialog)
        throw Error(QStringLiteral("Pesquisa não disponível."));
    const QVariant v = dialog->Open(
        QString::fromUtf8(recall::sql::kSequencias), 3, 2, 3, framework::pgWordSearch, QString(), pickerParams());
    if (v.isNull())
        return;
    edtSequencia->setValue(v.toDouble());
    edtSequenciaExit();
}

void TF_RPistagemRecallAbate::edtLoteExit()
{
    const qint64 lote = qRound64(edtLote->Value());
    // Lot 0 means every lot and needs no lookup.
    if (lote == 0) {
        lblLote->setText(QStringLiteral("<Todos>"));
        return;
    }
    const std::optional<QVariantMap> row = findRow(false, QStringLiteral("ID"), lote);
    // An unknown lot keeps focus in the edit and leaves the sequence as it was.
    if (!row) {
        edtLote->setFocus();
        ui::Prompter::warning(this, QStringLiteral("Lote não encontrado!"), kAdvertencia);
        return;
    }
    // Every lot that is found resets the sequence to 0 and "<Todas>", even when the lot is
    // unchanged.
    edtSequencia->setValue(0);
    lblSequencia->setText(QStringLiteral("<Todas>"));
    lblLote->setText(row->value(QStringLiteral("Descrição")).toString());
}

void TF_RPistagemRecallAbate::edtSequenciaExit()
{
    const qint64 sequencia = qRound64(edtSequencia->Value());
    // A sequence given without a lot is refused before any lookup.
    if (sequencia > 0 && qRound64(edtLote->Value()) == 0) {
        ui::Prompter::warning(this, kLotePrimeiro);
        edtLote->setFocus();
        return;
    }
    if (sequencia == 0) {
        lblSequencia->setText(QStringLiteral("<Todas>"));
        return;
    }
    const std::optional<QVariantMap> row = findRow(true, QStringLiteral("Seq. Abate"), sequencia);
    if (!row) {
        edtSequencia->setFocus();
        ui::Prompter::warning(this, QStringLiteral("Lote/Sequência não encontrados!"), kAdvertencia);
        return;
    }
    // The found row's sequence is written back to the edit. The label shows that sequence's
    // slaughter date as dd/MM/yyyy.
    edtSequencia->setValue(row->value(QStringLiteral("Seq. Abate")).toDouble());
    lblSequencia->setText(row->value(QStringLiteral("Data Abate")).toDateTime().toString(QStringLiteral("dd/MM/yyyy")));
}

void TF_RPistagemRecallAbate::edtDataFinalExit()
{
    // The lot picker opens only when both dates are given and the start is strictly earlier. Equal
    // dates skip it, although `writeKeys` accepts them.
    if (blank(edtDataInicial) || blank(edtDataFinal) || edtDataInicial->date() >= edtDataFinal->date())
        return;
    btnLoteClick();
    edtDataBase->edit()->setFocus();
}

// On failure this warns, focuses the field and throws `Abort`, so later checks do not run and only
// the first failing message is shown.
void TF_RPistagemRecallAbate::require(bool ok, QWidget* field, const QString& message)
{
    if (ok)
        return;
    ui::Prompter::warning(this, message);
    field->setFocus();
    throw Abort();
}

void TF_RPistagemRecallAbate::writeKeys()
{
    // the request's checks, in their order, before anything is read
    require(!blank(edtDataInicial), edtDataInicial->edit(),
        QStringLiteral("ATENÇÃO! É necessário informar a Data inicial. Por favor verifique."));
    require(!blank(edtDataFinal), edtDataFinal->edit(),
        QStringLiteral("ATENÇÃO! É necessário informar a Data final. Por favor verifique."));
    // Equal start and end dates pass this check, since it uses >=.
    require(edtDataFinal->date() >= edtDataInicial->date(), edtDataInicial->edit(),
        QStringLiteral("ATENÇÃO! A Data Inicial deverá ser menor ou igual a Data Final. Por favor verifique."));
    require(!blank(edtDataBase), edtDataBase->edit(),
        QStringLiteral("ATENÇÃO! É necessário informar a Data Base Produção. Por favor verifique."));
}

void TF_RPistagemRecallAbate::openData()
{
    QVariantMap p = pickerParams();
    // Index 1 is "Por Sequência de Abate". With it the statement keeps `SEQUENCIA_ABATE`; with 0
    // the sequence is NULL, so rows merge per lot.
    p.insert(QStringLiteral("QUEBRASEQUENCIAABATE"), rgAgrupamento->itemIndex());
    Q_Relatorio.bind(p);
    Q_Relatorio.open();
    const int empresa = comboEmpresa->company();
    // This keeps the text after the first ") ". For a text such as "(01) Matriz" and company 1,
    // the echo reads "1 - Matriz". Company 0 echoes the combo's text unchanged.
    const QString nome = comboEmpresa->currentText().section(QStringLiteral(") "), 1);
    empresaTexto_
        = empresa == 0 ? comboEmpresa->currentText() : QString::number(empresa) + QStringLiteral(" - ") + nome;
    // These texts are stored here because the header echoes read them later, when they are called.
    loteTexto_ = edtLote->text() + QStringLiteral(" - ") + lblLote->text();
    sequenciaTexto_ = edtSequencia->text() + QStringLiteral(" - ") + lblSequencia->text();
    // the lot's footer only when each sequence is a row
    report().group(QStringLiteral("ppGroupLote"))->footer.visible = rgAgrupamento->itemIndex() == 1;
}

void TF_RPistagemRecallAbate::buildReport(Report& r)
{
    r.name = QStringLiteral("ppRelatorio");
    r.documentName = QStringLiteral("R210 - Relatório Recall Unificado");
    r.page.landscape = true;
    r.data = &Q_Relatorio.rows();

    // The echo texts are functions, so they return the stored texts and edit dates as they stand
    // when called, not when the report is built.
    auto data = [](const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); };
    frame(r, *this,
        { .title = QStringLiteral("Relatório Recall"),
            .code = QStringLiteral("R210"),
            .echoes = { { .caption = QStringLiteral("Empresa:"), .text = [this] { return empresaTexto_; } },
                { .caption = QStringLiteral("Data Abate:"),
                    .text =
                        [this, data] {
                            return data(edtDataInicial->date()) + QStringLiteral(" à ") + data(edtDataFinal->date());
                        } },
                { .caption = QStringLiteral("Lote:"), .text = [this] { return loteTexto_; } },
                { .caption = QStringLiteral("Sequência:"), .text = [this] { return sequenciaTexto_; } },
                { .caption = QStringLiteral("Data Base Produção:"),
                    .text = [this, data] { return data(edtDataBase->date()); } } },
            .emissionByFlag = false,
            .emissionMask = QStringLiteral("dd/mm/yyyy h:nn:ss") });

    // The four leading columns total 14+12+26+14 = 66, the same value as `x0` below.
    ColumnTable colunas({
        { .caption = QStringLiteral("Lote"),
            .field = QStringLiteral("NUMERO_LOTE"),
            .width = 14,
            .mask = QStringLiteral("00"),
            .align = Qt::AlignHCenter },
        { .caption = QStringLiteral("Seq."),
            .field = QStringLiteral("SEQUENCIA_ABATE"),
            .width = 12,
            .align = Qt::AlignHCenter },
        { .caption = QStringLiteral("Espécie"), .field = QStringLiteral("DESCRICAO_ESPECIE"), .width = 26 },
        { .caption = QStringLiteral("Cab"),
            .field = QStringLiteral("QTDE_CABECAS"),
            .width = 14,
            .mask = masks::count,
            .align = Qt::AlignRight,
            .sum = true },
    });
    // Each pair adds a quantity column 14 wide and a weight column 22 wide, 36 per pair, which
    // matches each lower title's width. Only the first pair and the balance pair use the "#0"
    // mask; the others use `masks::count`.
    const struct {
        const char* qtde;
        const char* peso;
        const char* qtdeMask;
    } pares[] = { { "QTDE_ABATE", "PESO_ABATE", "#0" }, { "QUANTIDADE_NAO_QUARTEADO", "PESO_NAO_QUARTEADO", nullptr },
        { "QTDE_ABATE_QUARTEADO", "PESO_ABATE_QUARTEADO", nullptr }, { "QTDE_DESOSSA", "PESO_DESOSSA", nullptr },
        { "QTDE_EXPEDIDO", "PESO_EXPEDIDO", nullptr }, { "SALDO_QTDE_QUARTOS", "SALDO_PESO_QUARTOS", "#0" } };
    for (const auto& p : pares) {
        colunas.columns() << Column { .caption = QStringLiteral("Qtde"),
            .field = QString::fromLatin1(p.qtde),
            .width = 14,
            .mask = p.qtdeMask ? QString::fromLatin1(p.qtdeMask) : masks::count,
            .align = Qt::AlignRight,
            .sum = true };
        colunas.columns() << Column { .caption = QStringLiteral("Peso"),
            .field = QString::fromLatin1(p.peso),
            .width = 22,
            .mask = masks::weight,
            .align = Qt::AlignRight,
            .sum = true };
    }

    // ----------------------------------------------------- slaughter date
    report::Group& gd = r.addGroup(QStringLiteral("ppGroupData"), QStringLiteral("DATA_ABATE"));
    gd.reprintHeader = true;
    report::Band& h = gd.header;
    // The date group's header carries the date, the SIF text, two rows of titles and the column
    // captions.
    h.label(QStringLiteral("ppLabelAbate"), QRectF(0, 1, 14, 4), QStringLiteral("Abate:")).font = reportFont(8, true);
    h.dbText(QStringLiteral("ppDBTextDataAbate"), QRectF(14, 1, 25, 4), QStringLiteral("DATA_ABATE"),
         QStringLiteral("dd/mm/yyyy"))
        .font
        = reportFont(8);
    h.label(QStringLiteral("ppLabelPistagem"), QRectF(45, 1, 18, 4), QStringLiteral("Pistagem:")).font
        = reportFont(8, true);
    h.dbText(QStringLiteral("ppDBTextSIF"), QRectF(63, 1, 60, 4), QStringLiteral("SIF")).font = reportFont(8);
    // the measures start after lot, sequence, species and heads
    const double x0 = 14 + 12 + 26 + 14;
    const struct {
        const char* caption;
        // There are two title rows. The first, at y 6, ends at 10.5 where the second starts.
        // "Abate" (72) spans the first two pairs and "Quartos" (144) the other four, reaching
        // 66+216 = 282.
        double left, width, y;
    } titulos[] = { { "Abate", x0, 72, 6 }, { "Quartos", x0 + 72, 144, 6 }, { "Carcaças", x0, 36, 10.5 },
        { "Saldo Carcaças", x0 + 36, 36, 10.5 }, { "Produzidos", x0 + 72, 36, 10.5 },
        { "Desossados", x0 + 108, 36, 10.5 }, { "Expedidos", x0 + 144, 36, 10.5 }, { "Saldo", x0 + 180, 36, 10.5 } };
    // The counter numbers the eight shapes and labels 1 to 8, so their names stay unique.
    int n = 0;
    for (const auto& t : titulos) {
        ++n;
        h.shape(QStringLiteral("ppShapeTitulo%1").arg(n), QRectF(t.left, t.y, t.width, 4.5), 0.2);
        Element& l = h.label(QStringLiteral("ppLabelTitulo%1").arg(n), QRectF(t.left, t.y + 0.3, t.width, 4),
            QString::fromUtf8(t.caption));
        l.font = reportFont(7, true);
        l.align = Qt::AlignHCenter;
    }
    // The captions sit at 15.5, just below the lower title row, which ends at 15.
    colunas.build(h, 15.5, r.detail);
    colunas.layout(r);
    h.height = 20;
    r.detail.height = 4;

    // -------------------------------------------- lot and date footers
    report::Group& gl = r.addGroup(QStringLiteral("ppGroupLote"), QStringLiteral("NUMERO_LOTE"));
    // The lot footer's line starts at 26, after the lot and sequence columns. The date footer's
    // thicker line starts at 66-14 = 52, over the heads column.
    gl.footer.line(QStringLiteral("ppLineTotalLote"), QRectF(14 + 12, 0.3, r.page.bodyWidth() - 26, 0), 0.2);
    // Each footer gets its own set of totals, named with its prefix and tied to its group by name.
    colunas.addTotals(gl.footer, 0.6, QStringLiteral("totLote"), gl.name);
    gd.footer.line(QStringLiteral("ppLineTotalData"), QRectF(x0 - 14, 0.3, r.page.bodyWidth() - x0 + 14, 0), 0.4);
    colunas.addTotals(gd.footer, 0.6, QStringLiteral("totData"), gd.name);
    // Layout runs a second time, now that both footers hold totals.
    colunas.layout(r);
    gl.footer.height = 5;
    gd.footer.height = 6;
}

} // namespace pistagem::reports
