#pragma once
// The dialog that shows a row the database refused while a client dataset
// applied its changes: the kind of change, the error, and per field the
// new, conflicting and original values; the user picks what to do with the
// row (skip, cancel, correct, refresh, merge) or cancels the dialog, which
// aborts the apply.
#include "platform/db/DataSetTypes.h"
#include "platform/db/FieldType.h"

#include <QDialog>
#include <QVector>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace pistagem::db {
class ClientDataSet;
class Field;
}

namespace pistagem::framework {

class TReconcileErrorForm : public QDialog {
    Q_OBJECT
public:
    TReconcileErrorForm(db::ClientDataSet& dataSet, db::UpdateKind updateKind, const db::ReconcileError& error,
        QWidget* parent = nullptr);

    // Runs the dialog (through the prompter) for a refused row of the
    // dataset, from inside its OnReconcileError: OK gives the chosen action
    // (for "Corrigir" the edited values become the fields' new values);
    // anything else aborts.
    static db::ReconcileAction HandleReconcileError(db::ClientDataSet& dataSet, const db::ReconcileError& error);

    db::ReconcileAction selectedAction() const;
    void selectAction(db::ReconcileAction action);
    // Writes the edited values into the fields' new values (for "Corrigir").
    void applyCorrections();

    // The column positions (0 when absent).
    int newColumn() const { return newCol_; }
    int currentColumn() const { return curCol_; }
    int oldColumn() const { return oldCol_; }

    // Text of a value as the dialog shows it; nothing is "<Inalterado>".
    static QString TextoValorCampo(const std::optional<QVariant>& value, db::FieldType type);

    QLabel* UpdateType = nullptr;
    QPlainTextEdit* ErrorMsg = nullptr;
    QGroupBox* ActionGroup = nullptr;
    QTableWidget* UpdateData = nullptr;
    QCheckBox* ConflictsOnly = nullptr;
    QCheckBox* ChangedOnly = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

private:
    struct TFieldData {
        db::Field* field = nullptr;
        QString newValue, oldValue, curValue, editText;
        bool edited = false;
    };
    void DisplayFieldValues();
    void cellEdited(int row, int column);

    db::UpdateKind kind_;
    QVector<TFieldData> data_;
    QVector<int> shown_; // entry of each grid row
    int newCol_ = 0, curCol_ = 0, oldCol_ = 0;
    QList<QPair<db::ReconcileAction, QRadioButton*>> actions_;
    bool filling_ = false;
};

} // namespace pistagem::framework
