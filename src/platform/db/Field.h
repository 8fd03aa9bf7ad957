#pragma once
// One field of a ClientDataSet: its definition, its provider flags and its
// values on the dataset's current row. Fields belong to their dataset and
// live as long as it does; a field keeps its settings (flags, label,
// visibility) across Close/Open as long as the result still has a column of
// that name.
//
// Values:
//   Value()     the row's value as the user sees it (the edit buffer while
//               editing or inserting)
//   OldValue()  the value as the database gave it (null on a new row)
//   NewValue()  the value about to be written, or nothing when the field is
//               unchanged ("unassigned")
//   CurValue()  inside OnReconcileError: the database's own value when it
//               differs from OldValue() (a conflict); nothing otherwise
#include "platform/db/DataSetTypes.h"
#include "platform/db/FieldType.h"

#include <QDateTime>
#include <optional>

namespace pistagem::db {

class ClientDataSet;

class Field {
public:
    Field(ClientDataSet* dataSet, const QString& name, FieldType type, FieldKind kind);
    Field(const Field&) = delete;
    Field& operator=(const Field&) = delete;

    ClientDataSet* DataSet() const { return ds_; }
    const QString& FieldName() const { return name_; }
    FieldType DataType() const { return type_; }
    FieldKind Kind() const { return kind_; }
    int Index() const { return index_; } // position among the dataset's fields
    int Size() const { return def_.size; }
    const FieldDef& Def() const { return def_; }

    QString DisplayLabel() const { return label_.isEmpty() ? name_ : label_; }
    void SetDisplayLabel(const QString& label) { label_ = label; }
    bool Visible() const { return visible_; }
    void SetVisible(bool v) { visible_ = v; }
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool v) { readOnly_ = v; }
    bool Required() const { return required_; }
    void SetRequired(bool v) { required_ = v; }

    ProviderFlags GetProviderFlags() const { return flags_; }
    void SetProviderFlags(ProviderFlags f) { flags_ = f; }

    // Reading the current row
    QVariant Value() const;
    bool IsNull() const;
    QString AsString() const; // the text the module shows (dates dd/mm/yyyy, module locale)
    qint64 AsInteger() const; // rounded; null reads 0
    double AsFloat() const; // null reads 0
    bool AsBoolean() const;
    QDateTime AsDateTime() const; // null reads an invalid date
    QVariant OldValue() const;
    std::optional<QVariant> NewValue() const;
    std::optional<QVariant> CurValue() const;

    // Writing: only while the dataset edits or inserts (calculated fields:
    // only inside OnCalcFields). Values are converted to the field's type;
    // empty text is null.
    void SetValue(const QVariant& v);
    void SetAsString(const QString& v);
    void SetAsInteger(qint64 v) { SetValue(QVariant(v)); }
    void SetAsFloat(double v) { SetValue(QVariant(v)); }
    void SetAsBoolean(bool v) { SetValue(QVariant(v)); }
    void SetAsDateTime(const QDateTime& v) { SetValue(QVariant(v)); }
    void Clear() { SetValue(QVariant()); }
    // Inside OnReconcileError: the value to write when the row is tried
    // again (the Correct action keeps it).
    void SetNewValue(const QVariant& v);

private:
    friend class ClientDataSet;
    ClientDataSet* ds_;
    QString name_;
    FieldType type_;
    FieldKind kind_;
    FieldDef def_;
    int index_ = -1;
    QString label_;
    bool visible_ = true;
    bool readOnly_ = false;
    bool required_ = false;
    ProviderFlags flags_;
};

// Converts a value to what a field of this type holds: numbers from text in
// the module's locale, empty text as null.
QVariant toFieldValue(const QVariant& v, FieldType type);

} // namespace pistagem::db
