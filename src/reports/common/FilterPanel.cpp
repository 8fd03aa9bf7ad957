/*
 * Builds a report form's filter panel: a grid with one row per filter, and small QObject helpers
 * that each wrap one filter's widgets and give its value and its text for the report header.
 * FilterPanel creates every control and keeps lists of the helpers, so that applyDefaults can
 * reset them all in one pass and writeKeys can check and store the memo values before the report
 * runs. The lookups fill combo boxes from SQL on the main connection and try to keep the previous
 * choice across reloads. When both the company and line lookups exist they are linked, so choosing
 * a company reloads the lines, while a lot lookup reloads whenever its line or date changes. Code
 * and memo filters open search dialogs from their button or F3.
 */
#include "reports/common/FilterPanel.h"

#include "common/U_VANTO7.h"
#include "framework/search/TF_PesquisaGlobal7.h"
#include "framework/search/TF_PesquisaGlobal7Report.h"
#include "framework/search/TF_PesquisaMultiplaSelecao7.h"
#include "platform/base/Clock.h"
#include "platform/base/Error.h"
#include "platform/db/Query.h"
#include "platform/ui/ExceptionDisplay.h"
#include "platform/ui/OnClick.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/TNumEdit.h"
#include "reports/common/ReportForm.h"
#include "shell/TGlobal_Library.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace pistagem::reports {

namespace {

// Holds the line's company beside the line id, which addItem stores under Qt::UserRole, one role
// below this one.
constexpr int kCompanyRole = Qt::UserRole + 1;

// Chooses the row whose key is `key`; false when the list has none.
bool chooseData(QComboBox* box, const QVariant& key)
{
    // Searches Qt::UserRole. When nothing matches, the current row is left as it was.
    const int i = box->findData(key);
    if (i < 0)
        return false;
    box->setCurrentIndex(i);
    return true;
}

// The list is bound to :TIPOS. A value outside these cases yields an empty list.
QVariantList processTypes(ProcessTypes t)
{
    switch (t) {
    case ProcessTypes::Slaughter:
        return { QStringLiteral("M") };
    case ProcessTypes::SlaughterAndDeboning:
    case ProcessTypes::Any:
        return { QStringLiteral("M"), QStringLiteral("D") };
    }
    return {};
}

// The lookups' statements keep the lines they are written in.
// clang-format off
QString lineSql(LineList list)
{
    // Every statement returns id, text and company in columns 0, 1 and 2, as reload reads them.
    // Current has no all-lines row and lists the current company's lines first. ByCompany adds an
    // id-0, company-0 row on top and filters by :CODIGO_EMPRESA, where 0 means any company. Older
    // prefixes each text with its id and sorts by id, so the 0 row comes first.
    switch (list) {
    case LineList::Current:
        return QStringLiteral(
            "SELECT L.ID_LINHA_PRODUCAO, L.DESCRICAO, L.CODIGO_EMPRESA\n"
            "  FROM VANTO_PCP.LINHA_PRODUCAO L\n"
            " WHERE L.ATIVA = 1\n"
            "   AND L.TIPO_PROCESSO = ANY(:TIPOS)\n"
            "   AND VANTO.PERMISSAO_EMPRESA(L.CODIGO_EMPRESA) = 1\n"
            " ORDER BY CASE WHEN L.CODIGO_EMPRESA = VANTO_PKG_VANTO.GET_EMPRESA() THEN 0 ELSE 1 END,\n"
            "          L.DESCRICAO");
    case LineList::ByCompany:
        return QStringLiteral(
            "SELECT ID_LINHA_PRODUCAO, DESCRICAO, CODIGO_EMPRESA FROM (\n"
            "SELECT 0 ID_LINHA_PRODUCAO, '<Todas>' DESCRICAO, 0 CODIGO_EMPRESA, 0 ORDEM\n"
            "UNION ALL\n"
            "SELECT L.ID_LINHA_PRODUCAO, L.DESCRICAO, L.CODIGO_EMPRESA,\n"
            "       CASE WHEN L.CODIGO_EMPRESA = VANTO_PKG_VANTO.GET_EMPRESA() THEN 1 ELSE 2 END\n"
            "  FROM VANTO_PCP.LINHA_PRODUCAO L\n"
            " WHERE L.ATIVA = 1\n"
            "   AND L.TIPO_PROCESSO = ANY(:TIPOS)\n"
            "   AND VANTO.PERMISSAO_EMPRESA(L.CODIGO_EMPRESA) = 1\n"
            "   AND L.CODIGO_EMPRESA = DECODE(:CODIGO_EMPRESA, 0, L.CODIGO_EMPRESA, :CODIGO_EMPRESA)\n"
            ") T ORDER BY ORDEM, DESCRICAO");
    case LineList::Older:
        return QStringLiteral(
            "SELECT 0 ID_LINHA_PRODUCAO, '<Todas>' DESCRICAO, 0 CODIGO_EMPRESA\n"
            "UNION ALL\n"
            "SELECT L.ID_LINHA_PRODUCAO, concat(L.ID_LINHA_PRODUCAO, ' - ', L.DESCRICAO), L.CODIGO_EMPRESA\n"
            "  FROM VANTO_PCP.LINHA_PRODUCAO L\n"
            " WHERE L.ATIVA = 1\n"
            "   AND L.TIPO_PROCESSO = ANY(:TIPOS)\n"
            "   AND L.CODIGO_EMPRESA IN (SELECT CODIGO_EMPRESA FROM VANTO.EMPRESAS_PERMITIDAS)\n"
            " ORDER BY 1");
    }
    return {};
}

QString companySql(const CompanyLookupOptions& o)
{
    // Every statement returns the code then the text, and a <Todas> row carries code 0. Schedule
    // shows "(code) name" ordered by code. TwoDigitsInParentheses pads codes to at least two
    // digits, so 7 becomes "(07)", and includes the 0 row only when :TODAS is 1. The default style
    // shows "07 - name": with todas the 0 row comes first, otherwise rows are ordered by name.
    if (o.style == CompanyStyle::Schedule) {
        if (o.todas)
            return QStringLiteral("SELECT 0 CODIGO, '<Todas>' EMPRESA\n"
                                  "UNION ALL\n"
                                  "SELECT E.CODIGO_EMPRESA, concat('(', E.CODIGO_EMPRESA, ') ', E.RAZAO_SOCIAL)\n"
                                  "  FROM VANTO_FIS.EMPRESA E\n"
                                  " WHERE VANTO.PERMISSAO_EMPRESA(E.CODIGO_EMPRESA) = 1\n"
                                  " ORDER BY 1");
        return QStringLiteral(
            "SELECT E.CODIGO_EMPRESA CODIGO, concat('(', E.CODIGO_EMPRESA, ') ', E.RAZAO_SOCIAL) EMPRESA\n"
            "  FROM VANTO_FIS.EMPRESA E\n"
            " WHERE VANTO.PERMISSAO_EMPRESA(E.CODIGO_EMPRESA) = 1\n"
            " ORDER BY 1");
    }
    if (o.style == CompanyStyle::TwoDigitsInParentheses)
        return QStringLiteral("SELECT CODIGO, EMPRESA FROM (\n"
                              "SELECT 0 CODIGO, '<Todas>' EMPRESA, 0 ORDEM WHERE :TODAS = 1\n"
                              "UNION ALL\n"
                              "SELECT E.CODIGO_EMPRESA, concat('(', LPAD(E.CODIGO_EMPRESA::text, GREATEST(2, LENGTH(E.CODIGO_EMPRESA::text)), '0'),\n"
                              "              ') ', E.RAZAO_SOCIAL), 1\n"
                              "  FROM VANTO_FIS.EMPRESA E\n"
                              " WHERE VANTO.PERMISSAO_EMPRESA(E.CODIGO_EMPRESA) = 1\n"
                              ") T ORDER BY ORDEM, EMPRESA");
    if (o.todas)
        return QStringLiteral("SELECT CODIGO, EMPRESA FROM (\n"
                              "SELECT 0 CODIGO, '<Todas>' EMPRESA, 0 ORDEM\n"
                              "UNION ALL\n"
                              "SELECT E.CODIGO_EMPRESA, concat(LPAD(E.CODIGO_EMPRESA::text, GREATEST(2, LENGTH(E.CODIGO_EMPRESA::text)), '0'),\n"
                              "              ' - ', E.RAZAO_SOCIAL), 1\n"
                              "  FROM VANTO_FIS.EMPRESA E\n"
                              " WHERE VANTO.PERMISSAO_EMPRESA(E.CODIGO_EMPRESA) = 1\n"
                              ") T ORDER BY ORDEM, EMPRESA");
    return QStringLiteral("SELECT E.CODIGO_EMPRESA CODIGO, concat(LPAD(E.CODIGO_EMPRESA::text, GREATEST(2, LENGTH(E.CODIGO_EMPRESA::text)), '0'),\n"
                          "              ' - ', E.RAZAO_SOCIAL) EMPRESA\n"
                          "  FROM VANTO_FIS.EMPRESA E\n"
                          " WHERE VANTO.PERMISSAO_EMPRESA(E.CODIGO_EMPRESA) = 1\n"
                          " ORDER BY E.RAZAO_SOCIAL");
}
// clang-format on

QDate defaultDate(DateSource source)
{
    // Server takes the database server's date; any other source takes the local clock.
    return source == DateSource::Server ? common::RetornaDataHoraServidor().date() : Clock::now().date();
}

QDateEdit* dateBox(const QString& name, QWidget* parent)
{
    auto* e = new QDateEdit(parent);
    e->setObjectName(name);
    // No date is set here; the default comes from a filter's applyDefault.
    e->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    e->setCalendarPopup(true);
    return e;
}

} // namespace

QToolButton* searchButton(const QString& name, QWidget* parent)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(QStringLiteral("..."));
    b->setToolTip(QStringLiteral("Pesquisar (F3)"));
    // NoFocus keeps Tab from stopping on the button; the filters' F3 handlers click it instead.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// ---------------------------------------------------------------- lines

LineLookup::LineLookup(const LineLookupOptions& options, QWidget* parent)
    : QComboBox(parent)
    , options_(options)
{
    setObjectName(options.name);
    // The list stays empty until reload runs.
    setMinimumWidth(260);
}

void LineLookup::reload()
{
    // An empty list gives -1, so the first load falls back to the first row.
    const int before = count() > 0 ? lineId() : -1;
    db::Query q(&shell::mainConnection());
    q.setSql(lineSql(options_.list));
    q.param(QStringLiteral("TIPOS")).setValue(processTypes(options_.types));
    // Only the ByCompany statement names :CODIGO_EMPRESA. Without a linked company lookup 0 is
    // bound, which that statement treats as any company.
    if (q.hasParam(QStringLiteral("CODIGO_EMPRESA")))
        q.param(QStringLiteral("CODIGO_EMPRESA")).setAsInteger(companies_ ? companies_->company() : 0);
    q.open();
    // Blocks the box's signals while it is cleared and refilled.
    const QSignalBlocker block(this);
    clear();
    for (; !q.eof(); q.next()) {
        addItem(q.field(1).asString(), int(q.field(0).asInteger()));
        setItemData(count() - 1, int(q.field(2).asInteger()), kCompanyRole);
    }
    if (before < 0 || !selectLine(before))
        setCurrentIndex(count() > 0 ? 0 : -1);
}

void LineLookup::setCompanyLookup(CompanyLookup* companies)
{
    companies_ = companies;
}

void LineLookup::selectFirst()
{
    setCurrentIndex(count() > 0 ? 0 : -1);
}

bool LineLookup::selectLine(int id)
{
    return chooseData(this, id);
}

int LineLookup::lineId() const
{
    // With no row chosen this returns 0, the same id the all-lines row carries.
    return currentIndex() < 0 ? 0 : currentData().toInt();
}

int LineLookup::company() const
{
    return currentIndex() < 0 ? 0 : currentData(kCompanyRole).toInt();
}

QString LineLookup::companyText() const
{
    // Gives no text for no choice or the all-lines row. Otherwise each call runs a query, and a
    // company that is not found yields empty text.
    if (company() == 0)
        return QString();
    db::Query q(&shell::mainConnection());
    q.setSql(QStringLiteral("SELECT concat(CODIGO_EMPRESA, ' - ', RAZAO_SOCIAL) FROM VANTO_FIS.EMPRESA"
                            " WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"));
    q.param(QStringLiteral("CODIGO_EMPRESA")).setAsInteger(company());
    q.open();
    return q.isEmpty() ? QString() : q.field(0).asString();
}

// ---------------------------------------------------------------- companies

CompanyLookup::CompanyLookup(const CompanyLookupOptions& options, QWidget* parent)
    : QComboBox(parent)
    , options_(options)
{
    setObjectName(options.name);
    setMinimumWidth(260);
    // activated fires only on a user's choice, which is when the linked lines reload.
    connect(this, &QComboBox::activated, this, [this](int) { ui::guarded(this, [this] { closeUp(); }); });
}

void CompanyLookup::reload()
{
    // The same restore rule as the line lookup: the previous code when it is still listed,
    // otherwise the first row.
    const int before = count() > 0 ? company() : -1;
    db::Query q(&shell::mainConnection());
    q.setSql(companySql(options_));
    // Only the two-digits statement names :TODAS.
    if (q.hasParam(QStringLiteral("TODAS")))
        q.param(QStringLiteral("TODAS")).setAsInteger(options_.todas ? 1 : 0);
    q.open();
    const QSignalBlocker block(this);
    clear();
    for (; !q.eof(); q.next())
        addItem(q.field(1).asString(), int(q.field(0).asInteger()));
    if (before < 0 || !selectCompany(before))
        setCurrentIndex(count() > 0 ? 0 : -1);
}

bool CompanyLookup::selectCompany(int code)
{
    const int i = findData(code);
    // When the code is absent the current row stays and the result is false.
    if (i < 0)
        return false;
    setCurrentIndex(i);
    return true;
}

int CompanyLookup::company() const
{
    return currentIndex() < 0 ? 0 : currentData().toInt();
}

void CompanyLookup::closeUp()
{
    // Without a linked line lookup this does nothing.
    if (lines_)
        lines_->reload();
}

// ---------------------------------------------------------------- dates

DateFilter::DateFilter(QDateEdit* edit, DateSource source)
    : QObject(edit)
    , edit_(edit)
    , source_(source)
{
}

QDate DateFilter::date() const
{
    return edit_->date();
}

void DateFilter::setDate(const QDate& d)
{
    edit_->setDate(d);
}

void DateFilter::applyDefault()
{
    setDate(defaultDate(source_));
}

QString DateFilter::headerText() const
{
    return date().toString(QStringLiteral("dd/MM/yyyy"));
}

DateRangeFilter::DateRangeFilter(QCheckBox* check, QDateEdit* from, QDateEdit* to, DateSource source)
    : QObject(check)
    , check_(check)
    , from_(from)
    , to_(to)
    , source_(source)
{
    // Runs on every toggle and once at construction, so the date edits match the checkbox from the
    // start.
    connect(check_, &QCheckBox::toggled, this, [this] { follow(); });
    follow();
}

bool DateRangeFilter::enabled() const
{
    return check_->isChecked();
}

QDate DateRangeFilter::first() const
{
    return from_->date();
}

QDate DateRangeFilter::last() const
{
    return to_->date();
}

void DateRangeFilter::applyDefault()
{
    const QDate d = defaultDate(source_);
    from_->setDate(d);
    to_->setDate(d);
    // Called again in case the dates were set while the check's state differed.
    follow();
}

void DateRangeFilter::follow()
{
    from_->setEnabled(enabled());
    to_->setEnabled(enabled());
}

QString DateRangeFilter::headerText() const
{
    // An unchecked range prints nothing in the header; a checked one prints both dates in
    // dd/MM/yyyy joined by " a ".
    if (!enabled())
        return QString();
    return first().toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" a ")
        + last().toString(QStringLiteral("dd/MM/yyyy"));
}

// ---------------------------------------------------------------- memos

MemoFilter::MemoFilter(const MemoOptions& options, QPlainTextEdit* memo, QToolButton* button, QLabel* label)
    : QObject(memo)
    , options_(options)
    , memo_(memo)
    , button_(button)
    , label_(label)
{
    // The filter catches F3 and focus-out. The initial exitMemo sets the label before any typing.
    memo_->installEventFilter(this);
    ui::setOnClick(button_, [this](QObject*) { search(); });
    exitMemo();
}

QStringList MemoFilter::values() const
{
    return memoValues(memo_->toPlainText());
}

QString MemoFilter::headerText() const
{
    const QStringList v = values();
    // An empty memo prints the all-values text; otherwise the values are joined with ", ".
    return v.isEmpty() ? options_.allText : v.join(QStringLiteral(", "));
}

void MemoFilter::checkValues() const
{
    // Values are checked only for the Numero key column.
    if (options_.column == KeyColumn::Numero)
        checkNumericValues(values(), options_.caption);
}

void MemoFilter::writeKey()
{
    reports::writeKey(shell::mainConnection(), options_.key, values(), options_.column, options_.caption);
}

void MemoFilter::exitMemo()
{
    // The label shows the all-values text only while the memo holds no values.
    label_->setText(values().isEmpty() ? options_.allText : QString());
}

void MemoFilter::search()
{
    // beforeSearch can cancel the search before anything is written.
    if (options_.beforeSearch && !options_.beforeSearch())
        return;
    // The current values are written under pickerKey when it is set and differs from key,
    // otherwise under key, before any dialog opens.
    if (options_.pickerKey != 0 && options_.pickerKey != options_.key)
        reports::writeKey(shell::mainConnection(), options_.pickerKey, values(), options_.column, options_.caption);
    else
        writeKey();
    std::optional<QStringList> chosen;
    // There are three dialogs: a separate multiple-selection dialog, a single-value word search
    // when wordSearchColumn is above 0, or the resident report search. A missing global dialog
    // throws.
    if (options_.ownDialog) {
        framework::TF_PesquisaMultiplaSelecao7 dialog(memo_->window());
        chosen = dialog.Open(options_.pickerSql.text(), 1, 2, 3, QString(),
            options_.pickerParams ? options_.pickerParams() : QVariantMap());
    } else if (options_.wordSearchColumn > 0) {
        auto* dialog = framework::F_PesquisaGlobal7.data();
        if (!dialog)
            throw Error(QStringLiteral("Pesquisa não disponível."));
        const QVariant v = dialog->Open(options_.pickerSql.text(), 1, options_.wordSearchColumn, 3,
            framework::pgWordSearch, QString(), options_.pickerParams ? options_.pickerParams() : QVariantMap());
        if (!v.isNull())
            chosen = QStringList { v.toString() };
    } else {
        chosen = searchResident();
    }
    // A cancelled dialog leaves the memo unchanged.
    if (!chosen)
        return;
    QString text = memo_->toPlainText();
    // Each choice goes on its own line, and a newline is added only when the text does not already
    // end with one. For example, "10" with choices 11 and 12 becomes "10\n11\n12".
    for (const QString& v : *chosen) {
        if (!text.isEmpty() && !text.endsWith(QLatin1Char('\n')))
            text += QLatin1Char('\n');
        text += v;
    }
    memo_->setPlainText(text);
    memo_->setFocus();
    exitMemo();
}

std::optional<QStringList> MemoFilter::searchResident()
{
    auto* dialog = framework::F_PesquisaGlobal7Report.data();
    if (!dialog)
        throw Error(QStringLiteral("Pesquisa não disponível."));
    // The resident dialog is shared, so its search parameters are overwritten on every call.
    dialog->parametrosPesquisa.Sql = options_.pickerSql.text();
    dialog->parametrosPesquisa.Parametros = options_.pickerParams ? options_.pickerParams() : QVariantMap();
    dialog->parametrosPesquisa.utilizaMultiplasSelecao = true;
    return dialog->Open();
}

bool MemoFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == memo_) {
        // F3 is taken only when the options enable it, and it is consumed. Focus-out refreshes the
        // label without consuming the event.
        if (options_.f3 && event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F3) {
            button_->click();
            return true;
        }
        if (event->type() == QEvent::FocusOut)
            exitMemo();
    }
    return QObject::eventFilter(watched, event);
}

// ---------------------------------------------------------------- codes

CodeFilter::CodeFilter(const CodeOptions& options, ui::TNumEdit* edit, QToolButton* button, QLabel* label)
    : QObject(edit)
    , options_(options)
    , edit_(edit)
    , button_(button)
    , label_(label)
{
    edit_->installEventFilter(this);
    // Leaving the edit runs the lookup that fills the label.
    connect(edit_, &ui::TNumEdit::exited, this, [this] { ui::guarded(edit_, [this] { exitEdit(); }); });
    ui::setOnClick(button_, [this](QObject*) { search(); });
    label_->setText(options_.allText);
}

qint64 CodeFilter::value() const
{
    // The edit holds a double, so it is rounded to the nearest integer.
    return qRound64(edit_->Value());
}

QString CodeFilter::headerText() const
{
    // 0 prints the all-values text; any other value prints "code - label".
    return value() == 0 ? options_.allText : QString::number(value()) + QStringLiteral(" - ") + label_->text();
}

void CodeFilter::exitEdit()
{
    // Cleared on every exit, so a code counts as unknown only until the next lookup.
    unknown_ = 0;
    if (value() == 0) {
        label_->setText(options_.allText);
        return;
    }
    const QString lookup = options_.lookupSql.text();
    // With no lookup statement, a nonzero code leaves the label empty.
    if (lookup.isEmpty()) {
        label_->clear();
        return;
    }
    db::Query q(&shell::mainConnection());
    q.setSql(lookup);
    // The options' parameters are bound first; :CODIGO is then set from the edit.
    q.bind(options_.params ? options_.params() : QVariantMap());
    q.param(QStringLiteral("CODIGO")).setAsInteger(value());
    q.open();
    if (q.isEmpty()) {
        // keepUnknown keeps the typed code and records it; otherwise the filter returns to 0 and
        // the all-values text.
        if (options_.keepUnknown) {
            unknown_ = value();
        } else {
            label_->setText(options_.allText);
            edit_->setValue(0);
        }
        if (!options_.notFoundMessage.isEmpty()) {
            if (options_.notFoundIsError)
                ui::Prompter::error(edit_->window(), options_.notFoundMessage);
            else
                ui::Prompter::warning(edit_->window(), options_.notFoundMessage);
        }
        // Focus returns to the edit so the code can be corrected.
        edit_->setFocus();
        return;
    }
    label_->setText(q.field(0).asString());
}

bool CodeFilter::holdsUnknown() const
{
    // True only while the edit still holds the very code that was not found.
    return unknown_ != 0 && unknown_ == value();
}

void CodeFilter::search()
{
    if (options_.beforeSearch && !options_.beforeSearch())
        return;
    auto* dialog = framework::F_PesquisaGlobal7.data();
    if (!dialog)
        throw Error(QStringLiteral("Pesquisa não disponível."));
    const QVariant v = dialog->Open(options_.pickerSql.text(), 1, 2, 3, framework::pgWordSearch, QString(),
        options_.params ? options_.params() : QVariantMap());
    if (v.isNull())
        return;
    // A chosen code goes through the same lookup as leaving the edit.
    edit_->setValue(v.toDouble());
    exitEdit();
}

bool CodeFilter::eventFilter(QObject* watched, QEvent* event)
{
    // Unlike the memo filter, F3 is always handled here.
    if (watched == edit_ && event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F3) {
        button_->click();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

// ---------------------------------------------------------------- lots

LotLookup::LotLookup(const LotLookupOptions& options, LineLookup* line, DateFilter* date, QWidget* parent)
    : QComboBox(parent)
    , line_(line)
    , date_(date)
{
    setObjectName(options.name);
    setMinimumWidth(260);
    // The lots reload when a line is chosen, when date editing finishes, and, through the event
    // filter, when the line box loses focus.
    auto again = [this] { ui::guarded(this, [this] { reload(); }); };
    connect(line_, &QComboBox::activated, this, again);
    connect(date_->edit(), &QDateEdit::editingFinished, this, again);
    line_->installEventFilter(this);
}

bool LotLookup::eventFilter(QObject* watched, QEvent* event)
{
    // The focus-out event is not consumed; the line box still gets it.
    if (watched == line_ && event->type() == QEvent::FocusOut)
        ui::guarded(this, [this] { reload(); });
    return QComboBox::eventFilter(watched, event);
}

void LotLookup::reload()
{
    // keyed by the lot's id: the company's lots of the day span its lines,
    // and two lines number their lots alike
    db::Query q(&shell::mainConnection());
    // The first row is the all-lots row with id 0. Lots belong to the line's company and fall
    // between the date's midnight and the next; ORDER BY 1, 3 keeps the 0 row on top.
    q.setSql(QStringLiteral(
        "SELECT 0 SEQUENCIA, '< Todos >' PROPRIEDADE_RURAL, 0 ID_LOTE_ABATE, 0 NUMERO_LOTE\n"
        "UNION ALL\n"
        "SELECT L.SEQUENCIA,\n"
        "       concat('( ', L.SEQUENCIA, ' )', VANTO_PEC_PKG_LOTE_ABATE.NOME_PECUARISTA_LOTE(L.ID_LOTE_ABATE),\n"
        "              ' - ', VANTO_PEC_PKG_LOTE_ABATE.PROPRIEDADE_RURAL_LOTE(L.ID_LOTE_ABATE)),\n"
        "       L.ID_LOTE_ABATE, L.NUMERO_LOTE\n"
        "  FROM VANTO_PEC.LOTE_ABATE L\n"
        "  JOIN VANTO_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO\n"
        " WHERE O.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
        "   AND L.DATA >= CAST(:DATA_ABATE AS TIMESTAMP)\n"
        "   AND L.DATA < CAST(:DATA_ABATE AS TIMESTAMP) + INTERVAL '1 day'\n"
        " ORDER BY 1, 3"));
    q.param(QStringLiteral("CODIGO_EMPRESA")).setAsInteger(line_->company());
    q.param(QStringLiteral("DATA_ABATE")).setValue(QVariant(date_->date()));
    q.open();
    const QSignalBlocker block(this);
    // the lot chosen stays chosen while the list still holds it (leaving
    // the line for the button does not undo the choice)
    const qint64 escolhido = lotId();
    clear();
    for (; !q.eof(); q.next()) {
        // The id goes in Qt::UserRole, the sequence and number in their own roles.
        addItem(q.field(1).asString(), q.field(2).asInteger());
        setItemData(count() - 1, int(q.field(0).asInteger()), kSequenceRole);
        setItemData(count() - 1, q.field(3).asInteger(), kNumberRole);
    }
    const int i = findData(escolhido);
    // The previous lot when it is still listed, else the first row (the all-lots row), else none.
    setCurrentIndex(i >= 0 ? i : count() > 0 ? 0 : -1);
}

qint64 LotLookup::lotId() const
{
    return currentIndex() < 0 ? 0 : currentData().toLongLong();
}

int LotLookup::sequence() const
{
    return currentIndex() < 0 ? 0 : currentData(kSequenceRole).toInt();
}

QString LotLookup::lotNumber() const
{
    // The all-lots row gives "0"; no choice gives an empty string.
    return currentIndex() < 0 ? QString() : QString::number(currentData(kNumberRole).toLongLong());
}

bool LotLookup::selectLot(qint64 id)
{
    return chooseData(this, id);
}

// ---------------------------------------------------------------- situation

SituationFilter::SituationFilter(const QString& name, const QString& caption, const QStringList& items, QWidget* parent)
    : QGroupBox(caption, parent)
{
    setObjectName(name);
    auto* layout = new QHBoxLayout(this);
    for (const QString& item : items) {
        // Radio buttons that share this box are auto-exclusive, so only one stays checked.
        auto* b = new QRadioButton(item, this);
        layout->addWidget(b);
        buttons_ << b;
    }
    applyDefault();
}

int SituationFilter::itemIndex() const
{
    for (int i = 0; i < buttons_.size(); ++i)
        if (buttons_[i]->isChecked())
            return i;
    // -1 only when no button is checked, for example when the item list is empty.
    return -1;
}

void SituationFilter::setItemIndex(int i)
{
    // An index out of range is ignored and the current choice stays.
    if (i >= 0 && i < buttons_.size())
        buttons_[i]->setChecked(true);
}

void SituationFilter::applyDefault()
{
    // The button captioned "Todas" wins when it exists; otherwise the first button is chosen.
    for (int i = 0; i < buttons_.size(); ++i)
        if (buttons_[i]->text() == QLatin1String("Todas")) {
            setItemIndex(i);
            return;
        }
    setItemIndex(0);
}

QString SituationFilter::headerText() const
{
    const int i = itemIndex();
    return i < 0 ? QString() : buttons_[i]->text();
}

// ---------------------------------------------------------------- panel

FilterPanel::FilterPanel(ReportForm* form)
    : QFrame(form)
{
    setObjectName(QStringLiteral("pnlFiltros"));
    grid_ = new QGridLayout(this);
    // Only column 4 stretches, so columns 0 to 3 keep their natural width and spare room goes to
    // the right.
    grid_->setColumnStretch(4, 1);
}

int FilterPanel::addRow(const QString& caption, QWidget* control, QWidget* button, QWidget* label)
{
    // Rows are numbered in order of creation. The caption is the control's buddy, in column 0, and
    // the control, button and label go in columns 1 to 3.
    const int row = rows_++;
    if (!caption.isEmpty()) {
        auto* l = new QLabel(caption, this);
        l->setBuddy(control);
        grid_->addWidget(l, row, 0);
    }
    grid_->addWidget(control, row, 1);
    if (button)
        grid_->addWidget(button, row, 2);
    if (label)
        grid_->addWidget(label, row, 3);
    return row;
}

LotLookup* FilterPanel::lotLookup(DateFilter* date, const LotLookupOptions& options)
{
    // The line lookup must be created before any lot lookup, and a date filter must be given.
    if (!line_ || !date)
        throw Error(QStringLiteral("O lote do dia segue a linha e a data."));
    auto* l = new LotLookup(options, line_, date, this);
    addRow(options.caption, l);
    lots_ << l;
    return l;
}

LineLookup* FilterPanel::lineLookup(const LineLookupOptions& options)
{
    line_ = new LineLookup(options, this);
    addRow(options.caption, line_);
    // Both lookup methods link the pair, so either one may be created first.
    if (company_) {
        line_->setCompanyLookup(company_);
        company_->setLineLookup(line_);
    }
    return line_;
}

CompanyLookup* FilterPanel::companyLookup(const CompanyLookupOptions& options)
{
    company_ = new CompanyLookup(options, this);
    addRow(options.caption, company_);
    if (line_) {
        line_->setCompanyLookup(company_);
        company_->setLineLookup(line_);
    }
    return company_;
}

DateFilter* FilterPanel::dateEdit(const QString& name, const QString& caption, DateSource source)
{
    auto* e = dateBox(name, this);
    addRow(caption, e);
    auto* f = new DateFilter(e, source);
    dates_ << f;
    return f;
}

DateRangeFilter* FilterPanel::dateRange(const QString& checkName, const QString& caption, const QString& fromName,
    const QString& toName, DateSource source, bool checked)
{
    // The range takes a whole row: the checkbox stands in the caption column, then "from", "a" and
    // "to".
    auto* check = new QCheckBox(caption, this);
    check->setObjectName(checkName);
    check->setChecked(checked);
    const int row = rows_++;
    grid_->addWidget(check, row, 0);
    auto* from = dateBox(fromName, this);
    auto* to = dateBox(toName, this);
    grid_->addWidget(from, row, 1);
    auto* a = new QLabel(QStringLiteral("a"), this);
    grid_->addWidget(a, row, 2);
    grid_->addWidget(to, row, 3);
    auto* f = new DateRangeFilter(check, from, to, source);
    ranges_ << f;
    return f;
}

MemoFilter* FilterPanel::memo(const MemoOptions& options)
{
    auto* memo = new QPlainTextEdit(this);
    memo->setObjectName(options.name);
    // Tab leaves the memo instead of typing a tab.
    memo->setTabChangesFocus(true);
    memo->setFixedHeight(60);
    const int row = addRow(options.caption, memo);
    auto* button = searchButton(options.buttonName, this);
    // The button and label align to the top of the tall memo.
    grid_->addWidget(button, row, 2, Qt::AlignTop);
    auto* label = new QLabel(this);
    label->setObjectName(options.labelName);
    grid_->addWidget(label, row, 3, Qt::AlignTop);
    auto* f = new MemoFilter(options, memo, button, label);
    memos_ << f;
    return f;
}

CodeFilter* FilterPanel::codeEdit(const CodeOptions& options)
{
    auto* edit = new ui::TNumEdit(this);
    edit->setObjectName(options.name);
    // Whole numbers only, without grouping separators.
    edit->setDecimals(0);
    edit->setShowSeparator(false);
    const int row = addRow(options.caption, edit);
    auto* button = searchButton(options.buttonName, this);
    grid_->addWidget(button, row, 2);
    auto* label = new QLabel(this);
    label->setObjectName(options.labelName);
    grid_->addWidget(label, row, 3);
    auto* code = new CodeFilter(options, edit, button, label);
    codes_ << code;
    return code;
}

SituationFilter* FilterPanel::situation(const QString& name, const QString& caption, const QStringList& items)
{
    auto* s = new SituationFilter(name, caption, items, this);
    // The group spans the caption column and the three beside it.
    grid_->addWidget(s, rows_++, 0, 1, 4);
    situations_ << s;
    return s;
}

QCheckBox* FilterPanel::checkBox(const QString& name, const QString& caption, bool checked)
{
    auto* c = new QCheckBox(caption, this);
    c->setObjectName(name);
    c->setChecked(checked);
    // Starts in the control column and leaves the caption column empty.
    grid_->addWidget(c, rows_++, 1, 1, 3);
    return c;
}

QList<QRadioButton*> FilterPanel::radios(const QString& caption, const QList<QPair<QString, QString>>& buttons)
{
    auto* box = new QGroupBox(caption, this);
    auto* row = new QHBoxLayout(box);
    QList<QRadioButton*> out;
    for (const auto& [name, text] : buttons) {
        auto* b = new QRadioButton(text, box);
        b->setObjectName(name);
        row->addWidget(b);
        out << b;
    }
    // The first button starts checked.
    if (!out.isEmpty())
        out.first()->setChecked(true);
    grid_->addWidget(box, rows_++, 1, 1, 3);
    return out;
}

QPlainTextEdit* FilterPanel::textMemo(const QString& name, const QString& caption)
{
    auto* m = new QPlainTextEdit(this);
    m->setObjectName(name);
    m->setFixedHeight(60);
    // Not a MemoFilter, so writeKeys and applyDefaults leave it alone.
    addRow(caption, m);
    return m;
}

void FilterPanel::applyDefaults()
{
    // Dates are set first so the lots reload against the default date.
    for (DateFilter* d : dates_)
        d->applyDefault();
    for (DateRangeFilter* r : ranges_)
        r->applyDefault();
    if (line_) {
        line_->reload();
        // The lines are reloaded, and the first row is chosen even when an earlier choice is still
        // listed.
        line_->selectFirst();
    }
    if (company_) {
        company_->reload();
        // The current company is chosen when the list holds it; closeUp then reloads the linked
        // lines for it.
        company_->selectCompany(common::RetornaEmpresaAtual().toInt());
        company_->closeUp();
    }
    for (LotLookup* l : lots_)
        l->reload();
    for (SituationFilter* s : situations_)
        s->applyDefault();
}

bool FilterPanel::holdsUnknownCode() const
{
    for (const CodeFilter* c : codes_)
        if (c->holdsUnknown())
            return true;
    return false;
}

void FilterPanel::writeKeys()
{
    // Every memo is checked in a first pass and written in a second, so all checks run before the
    // first key is written.
    for (const MemoFilter* m : memos_)
        m->checkValues();
    for (MemoFilter* m : memos_)
        m->writeKey();
}

} // namespace pistagem::reports
