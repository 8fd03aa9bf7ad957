/*
 * Shared form for the pre-label reports. The constructor builds the filter panel (company, line,
 * two server-dated period edits, product code, synthetic or analytic radios) and registers the
 * header statement. A request runs checkPeriod. The subclass then binds filterValues to its
 * statements, opens them and calls openHeader, whose one row the header's echoes read. The layout
 * helpers work on a report under construction: header sets the page and frame, figures and
 * totalsBlock place caption and value pairs, and spanHeading needs the column table already laid
 * out because it reads the detail cells' final rectangles.
 */
#include "reports/postslaughter/pre_labels/PreLabelForm.h"

#include "platform/base/Error.h"
#include "platform/ui/Prompter.h"
#include "reports/common/ColumnTable.h"
#include "reports/common/Frame.h"
#include "reports/postslaughter/pre_labels/PreLabelSql.h"

#include <QDateEdit>
#include <QRadioButton>

namespace pistagem::reports::pre_labels {

namespace {

// The minimum of a date edit shows blank: no date given.
const QDate kSemData(1899, 12, 30);

// A date counts as not given when it is invalid or sits at the edits' minimum, which the edits
// display as blank.
bool semData(const DateFilter* d)
{
    return !d->date().isValid() || d->date() <= kSemData;
}

} // namespace

PreLabelForm::PreLabelForm(QWidget* owner, const QString& name, const QString& caption)
    : ReportForm(owner)
    , Q_Cabecalho(QStringLiteral("Q_Cabecalho"), sql::kCabecalho)
{
    setObjectName(name);
    setWindowTitle(caption);
    emissionDate = EmissionDate::Always;
    registerQuery(Q_Cabecalho);

    FilterPanel* f = filters();
    DBLookupComboBoxEmpresa = f->companyLookup({});
    DBLookupComboBoxLinha = f->lineLookup({ .list = LineList::ByCompany, .types = ProcessTypes::Any });
    edtDataInicial
        = f->dateEdit(QStringLiteral("edtDataInicial"), QStringLiteral("Período Emissão"), DateSource::Server);
    edtDataFinal = f->dateEdit(QStringLiteral("edtDataFinal"), QStringLiteral("a"), DateSource::Server);
    // Each period edit gets kSemData as its minimum and a blank special text, so an edit left at
    // the minimum looks empty and semData reports it as missing.
    for (DateFilter* d : { edtDataInicial, edtDataFinal }) {
        d->edit()->setMinimumDate(kSemData);
        d->edit()->setSpecialValueText(QStringLiteral(" "));
    }
    edtProduto = f->codeEdit({ .name = QStringLiteral("edtProduto"),
        .caption = QStringLiteral("Produto"),
        .buttonName = QStringLiteral("btnProduto"),
        .labelName = QStringLiteral("lblProduto"),
        .pickerSql = sql::kProdutos,
        .lookupSql = sql::kProduto,
        .notFoundMessage = QStringLiteral("Produto não Encontrado!") });
    // radios returns the buttons in the order given, so index 0 is Sintético and 1 is Analítico;
    // QList::value yields nullptr rather than failing if fewer come back.
    const QList<QRadioButton*> tipo = f->radios(QStringLiteral("Tipo Relatório"),
        { { QStringLiteral("rbSintetico"), QStringLiteral("Sintético") },
            { QStringLiteral("rbAnalitico"), QStringLiteral("Analítico") } });
    rbSintetico = tipo.value(0);
    rbAnalitico = tipo.value(1);
}

bool PreLabelForm::analitico() const
{
    return rbAnalitico->isChecked();
}

void PreLabelForm::checkPeriod()
{
    // Each failure warns, moves the focus to the edit at fault and throws Abort, so the later
    // checks never run. With no start date the end date is not looked at, and with an end before
    // the start only the third check fires, focusing the end date.
    auto falha = [this](DateFilter* campo, const QString& mensagem) {
        ui::Prompter::warning(this, mensagem);
        campo->edit()->setFocus();
        throw Abort();
    };
    if (semData(edtDataInicial))
        falha(edtDataInicial, QStringLiteral("ATENÇÃO! É necessário informar a Data inicial. Por favor verifique."));
    if (semData(edtDataFinal))
        falha(edtDataFinal, QStringLiteral("ATENÇÃO! É necessário informar a Data final. Por favor verifique."));
    if (edtDataFinal->date() < edtDataInicial->date())
        falha(edtDataFinal,
            QStringLiteral("ATENÇÃO! A Data Inicial deverá ser menor ou igual a Data Final. Por favor verifique."));
}

QVariantMap PreLabelForm::filterValues() const
{
    return { { QStringLiteral("CODIGO_EMPRESA"), DBLookupComboBoxEmpresa->company() },
        { QStringLiteral("ID_LINHA_PRODUCAO"), DBLookupComboBoxLinha->lineId() },
        { QStringLiteral("DATA_INICIAL"), QVariant(edtDataInicial->date()) },
        { QStringLiteral("DATA_FINAL"), QVariant(edtDataFinal->date()) },
        { QStringLiteral("CODIGO_PRODUTO"), edtProduto->value() } };
}

void PreLabelForm::openHeader()
{
    // The header statement binds no period: the dates are removed here, and the header's period
    // echo reads the two date edits directly instead.
    QVariantMap v = filterValues();
    v.remove(QStringLiteral("DATA_INICIAL"));
    v.remove(QStringLiteral("DATA_FINAL"));
    Q_Cabecalho.bind(v);
    Q_Cabecalho.open();
}

bool PreLabelForm::hasRows(ReportQuery& query)
{
    if (query.rows().rowCount() > 0)
        return true;
    ui::Prompter::warning(this, QStringLiteral("ATENÇÃO! Não existe dados para serem visualizados."));
    return false;
}

double PreLabelForm::header(
    report::Report& r, const QString& title, const QString& code, const QString& period, const QString& line)
{
    r.documentName = title;
    r.page.landscape = true;
    // eco makes a text source per header field that reads the first row of Q_Cabecalho each time
    // it is called rather than when the layout is built, so one layout serves every request; with
    // no header row the echo is empty.
    auto eco = [this](const char* campo) {
        return [this, nome = QString::fromLatin1(campo)] {
            report::MemoryRows& c = Q_Cabecalho.rows();
            c.first();
            return c.eof() ? QString() : c.value(nome).toString();
        };
    };
    return frame(r, *this,
        { .title = title,
            .code = code,
            .echoes = { { .caption = QStringLiteral("Empresa:"), .text = eco("P_EMPRESA") },
                { .caption = period,
                    .text =
                        [this] {
                            return edtDataInicial->headerText() + QStringLiteral(" a ") + edtDataFinal->headerText();
                        } },
                { .caption = line, .text = eco("P_LINHA_PRODUCAO") },
                { .caption = QStringLiteral("Produto:"), .text = eco("P_PRODUTO") } },
            .emissionByFlag = false });
}

void PreLabelForm::spanHeading(report::Report& r, report::Band& band, const QString& name, const QString& text,
    const QString& first, const QString& last, double y)
{
    // Both cells are found by name, so the columns must already be laid out, and both layouts call
    // colunas.layout first. For example, a first cell with left 100 and a last cell with right 150
    // give a 50-wide label at y, 4 high, and a 48-wide rule at y + 4, inset 1 on each side.
    const QRectF a = r.element(QStringLiteral("det") + first).rect;
    const QRectF b = r.element(QStringLiteral("det") + last).rect;
    report::Element& e = band.label(name, QRectF(a.left(), y, b.right() - a.left(), 4), text);
    e.font = reportFont(7, true);
    e.align = Qt::AlignHCenter;
    band.line(name + QStringLiteral("Regua"), QRectF(a.left() + 1, y + 4, b.right() - a.left() - 2, 0), 0.1);
}

double PreLabelForm::figures(report::Band& band, const QString& prefix, double x, double y, const QList<Figure>& list,
    const QString& resetGroup, bool calculated)
{
    for (const Figure& f : list) {
        // A leading '#' selects a count of the named field instead of a sum; in a non-calculated
        // band the '#' is only stripped and the field prints as it is.
        const bool conta = f.field.startsWith(QLatin1Char('#'));
        const QString campo = conta ? f.field.mid(1) : f.field;
        // Caption width grows with its length. 'Auto:' has 5 characters, giving 4 + 8 = 12, so its
        // value sits at x + 12, 20 wide, and the next caption starts 22 further on, leaving a gap
        // of 2.
        const double w = 4 + 1.6 * f.caption.size();
        band.label(prefix + QStringLiteral("Label") + campo, QRectF(x, y, w, 4), f.caption).font = reportFont(7, true);
        x += w;
        const QRectF rect(x, y, 20, 4);
        // When calculated, the value is a running sum or count that resets on resetGroup;
        // otherwise it is the current row's field. An empty mask falls back to masks::count.
        report::Element& v = calculated
            ? band.calc(prefix + campo, rect, conta ? report::CalcKind::Count : report::CalcKind::Sum, campo,
                resetGroup, f.mask.isEmpty() ? masks::count : f.mask)
            : band.dbText(prefix + campo, rect, campo, f.mask.isEmpty() ? masks::count : f.mask);
        v.font = reportFont(7);
        x += 22;
    }
    return x;
}

std::shared_ptr<report::Report> PreLabelForm::totalsBlock(
    const QString& name, report::MemoryRows& rows, const QList<Figure>& left, const QList<Figure>& used)
{
    // The block is a report of its own over the given rows, embedded as a sub-report. Its figures
    // print those rows' fields rather than sums, so it shows exactly what the totals statement
    // returned.
    auto t = std::make_shared<report::Report>();
    t->name = name;
    t->data = &rows;
    report::Band& d = t->detail;
    d.line(name + QStringLiteral("Regua"), QRectF(0, 0.5, 270, 0), 0.2);
    d.label(name + QStringLiteral("Titulo"), QRectF(0, 2, 20, 4), QStringLiteral("Totais")).font = reportFont(8, true);
    // The left figures start at 22, after the 20-wide title. 'Utilização' goes 4 past where they
    // end, and the used figures start 24 past, leaving 2 after its 18-wide label.
    const double x = figures(d, name, 22, 2, left, {}, false);
    d.label(name + QStringLiteral("Utilizacao"), QRectF(x + 4, 2, 18, 4), QStringLiteral("Utilização")).font
        = reportFont(7, true);
    figures(d, name, x + 24, 2, used, {}, false);
    d.height = 7;
    return t;
}

} // namespace pistagem::reports::pre_labels
