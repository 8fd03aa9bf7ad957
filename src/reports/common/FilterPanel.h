#pragma once
// The filter controls report forms share, each with the objectName its
// report gives it. A control sets its own default when the form is shown,
// writes its own temporary key, and reports its value, its flag (0 when it
// filters nothing) and the text the page header echoes.
//
//   auto* f = form->filters();
//   auto* linha = f->lineLookup({});                        // DBLookupComboBoxLinha
//   auto* data = f->dateEdit("cxDataAbate", "Data Abate");
//   auto* destinos = f->memo({ .name = "edtDestinos", ... });
//
// Every statement a control runs is a fixed text with bound values; the
// pickers get the values they need (dates, company, line) as parameters.
#include "reports/common/ReportSql.h"
#include "reports/common/TemporaryKeys.h"

#include <QComboBox>
#include <QDate>
#include <QFrame>
#include <QGroupBox>
#include <QPointer>
#include <QVariantMap>
#include <functional>
#include <optional>

class QCheckBox;
class QDateEdit;
class QGridLayout;
class QLabel;
class QPlainTextEdit;
class QRadioButton;
class QToolButton;

namespace pistagem::ui {
class TNumEdit;
}

namespace pistagem::reports {

class ReportForm;
class CompanyLookup;

// Which lines a line lookup lists.
enum class LineList {
    Current, // active lines of the companies the user may see, the current company's first
    ByCompany, // the same restricted to the company lookup's company, after a "<Todas>" row
    Older, // "id - description", companies of VANTO.EMPRESAS_PERMITIDAS, "<Todas>" first, by id
};
enum class ProcessTypes { Slaughter, SlaughterAndDeboning, Any };

struct LineLookupOptions {
    QString name = QStringLiteral("DBLookupComboBoxLinha");
    QString caption = QStringLiteral("Linha Produção");
    LineList list = LineList::Current;
    ProcessTypes types = ProcessTypes::Slaughter;
};

class LineLookup : public QComboBox {
    Q_OBJECT
public:
    LineLookup(const LineLookupOptions& options, QWidget* parent);

    // Reads the list again (for ByCompany: the company lookup's company);
    // the line chosen before stays chosen when it is still listed, else the
    // first row is.
    void reload();
    void selectFirst();
    bool selectLine(int id);

    int lineId() const; // 0: every line
    int company() const; // the company of the chosen row (0 for "<Todas>")
    QString headerText() const { return currentText(); }
    // "code - name" of the chosen line's company (empty for "<Todas>"), read
    // when asked: a header echoes it whether or not the report has rows.
    QString companyText() const;

    void setCompanyLookup(CompanyLookup* companies);
    const LineLookupOptions& options() const { return options_; }

private:
    LineLookupOptions options_;
    QPointer<CompanyLookup> companies_;
};

enum class CompanyStyle {
    Schedule, // "(code) name", by code
    TwoDigits, // "01 - name", by name
    TwoDigitsInParentheses, // "(01) name", by that text
};

struct CompanyLookupOptions {
    QString name = QStringLiteral("DBLookupComboBoxEmpresa");
    QString caption = QStringLiteral("Empresa");
    CompanyStyle style = CompanyStyle::Schedule;
    bool todas = true; // a first row 0 "<Todas>"
};

class CompanyLookup : public QComboBox {
    Q_OBJECT
public:
    CompanyLookup(const CompanyLookupOptions& options, QWidget* parent);

    void reload();
    bool selectCompany(int code);
    int company() const; // 0: every company
    QString headerText() const { return currentText(); }

    // The company's close-up: the line lookup linked to it is read again.
    void closeUp();
    void setLineLookup(LineLookup* lines) { lines_ = lines; }

private:
    CompanyLookupOptions options_;
    QPointer<LineLookup> lines_;
};

enum class DateSource { Workstation, Server };

class DateFilter : public QObject {
    Q_OBJECT
public:
    DateFilter(QDateEdit* edit, DateSource source);
    QDateEdit* edit() const { return edit_; }
    QDate date() const;
    void setDate(const QDate& d);
    void applyDefault();
    QString headerText() const;

private:
    QDateEdit* edit_;
    DateSource source_;
};

// Two dates enabled by a check box ("Data Produção" from ... to ...).
class DateRangeFilter : public QObject {
    Q_OBJECT
public:
    DateRangeFilter(QCheckBox* check, QDateEdit* from, QDateEdit* to, DateSource source);
    QCheckBox* check() const { return check_; }
    QDateEdit* from() const { return from_; }
    QDateEdit* to() const { return to_; }
    bool enabled() const;
    int flag() const { return enabled() ? 1 : 0; }
    QDate first() const;
    QDate last() const;
    void applyDefault();
    QString headerText() const;

private:
    void follow();

    QCheckBox* check_;
    QDateEdit* from_;
    QDateEdit* to_;
    DateSource source_;
};

struct MemoOptions {
    QString name {}; // the memo: "edtDestinos"
    QString caption {}; // label before it
    QString buttonName {}; // its search button: "b_Destinos"
    QString labelName {}; // the label beside it
    QString allText = QStringLiteral("< Todas >"); // label of a blank memo
    int key = 0; // temporary key
    KeyColumn column = KeyColumn::Caracter;
    // The picker: first column "0 SEL", then the value, a description and
    // optionally ATIVO; it leaves out the values already in the key.
    FixedSql pickerSql = "";
    // Values the picker's statement binds (dates, company, line).
    std::function<QVariantMap()> pickerParams {};
    // The key the search button fills for the picker to leave out (0: the
    // memo's own key).
    int pickerKey = 0;
    bool f3 = true; // F3 in the memo clicks its search button
    // The search runs in a multiple-selection dialog made for the call
    // (result column 1, search column 2, operator 3) instead of the
    // resident report search.
    bool ownDialog = false;
    // Not 0: the search picks one value at a time in the resident word
    // search (result column 1, this search column, "Contendo") instead of
    // ticking several.
    int wordSearchColumn = 0;
    // Asked before each search; false: no search (it has told the user why).
    std::function<bool()> beforeSearch {};
};

class MemoFilter : public QObject {
    Q_OBJECT
public:
    MemoFilter(const MemoOptions& options, QPlainTextEdit* memo, QToolButton* button, QLabel* label);

    QPlainTextEdit* memo() const { return memo_; }
    QToolButton* button() const { return button_; }
    QLabel* label() const { return label_; }

    QStringList values() const;
    int flag() const { return values().isEmpty() ? 0 : 1; }
    QString headerText() const;
    // A numeric memo's lines must all be whole numbers (the message names
    // the first that is not).
    void checkValues() const;
    // Checks every line, then clears the key and writes the lines.
    void writeKey();
    // The memo's exit: the label shows allText when the memo is blank.
    void exitMemo();
    // The search button.
    void search();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::optional<QStringList> searchResident();

    MemoOptions options_;
    QPlainTextEdit* memo_;
    QToolButton* button_;
    QLabel* label_;
};

struct CodeOptions {
    QString name {}; // the numeric edit: "edtLote"
    QString caption {};
    QString buttonName {};
    QString labelName {}; // shows the code's description
    QString allText = QStringLiteral("<Todos>");
    // Single search: its first column is the code.
    FixedSql pickerSql = "";
    // The description of a code: one row, one column, the code as :CODIGO;
    // empty: a typed code stands as typed, without a description.
    FixedSql lookupSql = "";
    QString notFoundMessage {}; // shown when a typed code has no row
    bool notFoundIsError = false; // an error box rather than a warning
    // A typed code with no row stays in the edit (its label as it was)
    // instead of going back to 0, and no request runs while it does: the
    // report never prints more than the user asked for.
    bool keepUnknown = false;
    std::function<QVariantMap()> params {};
    // Asked before each search; false: no search (it has told the user why).
    std::function<bool()> beforeSearch {};
};

class CodeFilter : public QObject {
    Q_OBJECT
public:
    CodeFilter(const CodeOptions& options, ui::TNumEdit* edit, QToolButton* button, QLabel* label);

    ui::TNumEdit* edit() const { return edit_; }
    QToolButton* button() const { return button_; }
    QLabel* label() const { return label_; }

    qint64 value() const;
    int flag() const { return value() == 0 ? 0 : 1; }
    QString headerText() const;
    // Leaving the edit: the code's description, or the message and 0 (the
    // message and the code kept, with keepUnknown).
    void exitEdit();
    void search();
    // A code its last exit found no row for is still in the edit (only
    // with keepUnknown).
    bool holdsUnknown() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CodeOptions options_;
    ui::TNumEdit* edit_;
    QToolButton* button_;
    QLabel* label_;
    qint64 unknown_ = 0;
};

class SituationFilter : public QGroupBox {
    Q_OBJECT
public:
    SituationFilter(const QString& name, const QString& caption, const QStringList& items, QWidget* parent);
    int itemIndex() const;
    void setItemIndex(int i);
    // "Todas" when the group has it, else the first item.
    void applyDefault();
    QString headerText() const;
    QList<QRadioButton*> buttons() const { return buttons_; }

private:
    QList<QRadioButton*> buttons_;
};

// The "..." button of a filter's search (F3), out of the tab order.
QToolButton* searchButton(const QString& name, QWidget* parent);

// The lots of one slaughter date of the line lookup's company
// ("DBLookupComboBoxLote"): "( sequence )owner - property" by sequence,
// after a first row 0 "< Todos >", each keyed by its lot id. Read again
// when the line list closes up or the line or the date is left: the lot
// chosen stays chosen while the list still holds it, else the first row
// is chosen.
struct LotLookupOptions {
    QString name = QStringLiteral("DBLookupComboBoxLote");
    QString caption = QStringLiteral("Lote");
};

class LotLookup : public QComboBox {
    Q_OBJECT
public:
    LotLookup(const LotLookupOptions& options, LineLookup* line, DateFilter* date, QWidget* parent);
    void reload();
    qint64 lotId() const; // the chosen lot (ID_LOTE_ABATE); 0: every lot
    int sequence() const; // its sequence of the day; 0: every lot
    QString lotNumber() const; // its NUMERO_LOTE; empty for every lot
    bool selectLot(qint64 id);
    QString headerText() const { return currentText(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static constexpr int kSequenceRole = Qt::UserRole + 1;
    static constexpr int kNumberRole = Qt::UserRole + 2;

    LineLookup* line_;
    DateFilter* date_;
};

class FilterPanel : public QFrame {
    Q_OBJECT
public:
    explicit FilterPanel(ReportForm* form);

    LineLookup* lineLookup(const LineLookupOptions& options = {});
    CompanyLookup* companyLookup(const CompanyLookupOptions& options = {});
    DateFilter* dateEdit(const QString& name, const QString& caption, DateSource source = DateSource::Workstation);
    DateRangeFilter* dateRange(const QString& checkName, const QString& caption, const QString& fromName,
        const QString& toName, DateSource source = DateSource::Workstation, bool checked = false);
    MemoFilter* memo(const MemoOptions& options);
    CodeFilter* codeEdit(const CodeOptions& options);
    SituationFilter* situation(const QString& name, const QString& caption,
        const QStringList& items
        = { QStringLiteral("Conforme"), QStringLiteral("Não Conforme"), QStringLiteral("Todas") });
    QCheckBox* checkBox(const QString& name, const QString& caption, bool checked = false);
    // Needs the line lookup and the date it follows.
    LotLookup* lotLookup(DateFilter* date, const LotLookupOptions& options = {});
    // A row of a form's own control: its caption, the control and, beside
    // it, an optional search button and label. Returns the row.
    int addRow(const QString& caption, QWidget* control, QWidget* button = nullptr, QWidget* label = nullptr);
    // One choice of radio buttons ({objectName, text}) side by side under
    // a caption; the first is checked.
    QList<QRadioButton*> radios(const QString& caption, const QList<QPair<QString, QString>>& buttons);
    // A free text, printed as typed (an observation).
    QPlainTextEdit* textMemo(const QString& name, const QString& caption);

    LineLookup* line() const { return line_; }
    CompanyLookup* company() const { return company_; }

    // The show defaults, in this order: dates, the line list (first row),
    // the company list (current company, lines filtered to it), situations.
    void applyDefaults();
    // Every memo's lines are checked, then every memo writes its key: a
    // bad line leaves all the keys as they were.
    void writeKeys();
    // A code filter still holds a code it found no row for: the request
    // does not run (the user was told when the edit was left).
    bool holdsUnknownCode() const;

private:
    QGridLayout* grid_;
    int rows_ = 0;
    LineLookup* line_ = nullptr;
    CompanyLookup* company_ = nullptr;
    QList<DateFilter*> dates_;
    QList<DateRangeFilter*> ranges_;
    QList<MemoFilter*> memos_;
    QList<CodeFilter*> codes_;
    QList<SituationFilter*> situations_;
    QList<LotLookup*> lots_;
};

} // namespace pistagem::reports
