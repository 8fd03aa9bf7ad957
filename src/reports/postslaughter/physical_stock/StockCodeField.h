#pragma once
// A code field of the physical stock's panel: the edit edt<Suffix>, its
// search button btn<Suffix> and its description label txt<Suffix>.
//
// Leaving the edit looks its description up: blank or "0" reads "<Todas>"
// (a suffix ending in "a") or "<Todos>" and the key 0; a code found shows
// its description and keys the filter (by the lookup's SEQUENCIAL column
// where it has one, else by the code); a code not found warns "ATENÇÃO!
// <Suffix> não localizada.Por favor verifique.", clears the label and
// keeps the typed code, which then stops every request until it is mended
// (the report never runs on a code that names nothing). F3 in the edit
// clicks the button; a search that fails says so in an error box naming
// the field. Every statement is fixed text with bound values.
#include "reports/common/ReportSql.h"

#include <QObject>
#include <QVariantMap>
#include <functional>

class QLabel;
class QLineEdit;
class QToolButton;

namespace pistagem::reports::physical_stock {

struct StockFieldOptions {
    QString suffix {}; // "Empresa": edtEmpresa, btnEmpresa, txtEmpresa
    QString caption {};
    QString initialText {}; // the label before the first exit
    FixedSql pickerSql = "";
    FixedSql lookupSql = ""; // DESCRICAO (and SEQUENCIAL) of :CHAVE
    bool text = false; // a plain text edit compared as text (the label field)
};

class StockCodeField : public QObject {
    Q_OBJECT
public:
    StockCodeField(const StockFieldOptions& options, QLineEdit* edit, QToolButton* button, QLabel* label,
        std::function<QVariantMap()> values);

    QLineEdit* edit() const { return edit_; }
    QToolButton* button() const { return button_; }
    QLabel* label() const { return label_; }
    const QString& suffix() const { return options_.suffix; }

    // The typed text, trimmed; "" and "0" mean every value.
    QString text() const;
    bool empty() const;
    // The typed code as a number (0 when empty; the label field: its digits).
    qint64 value() const;
    // The key the statements use: the lookup's SEQUENCIAL where it has one.
    qint64 tag() const { return tag_; }
    // A typed code that the lookup did not find.
    bool notFound() const { return notFound_; }
    void setValue(qint64 v);
    // The page header's echo: code " - " description.
    QString headerText() const;

    // Leaving the edit; false when the code was not found.
    bool exitEdit();
    void search();
    // The warning of a code not found (also the request's refusal).
    void warnNotFound() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

Q_SIGNALS:
    void looked(); // after every exit handler that did not end in a warning

private:
    StockFieldOptions options_;
    QLineEdit* edit_;
    QToolButton* button_;
    QLabel* label_;
    std::function<QVariantMap()> values_;
    qint64 tag_ = 0;
    bool notFound_ = false;
};

} // namespace pistagem::reports::physical_stock
