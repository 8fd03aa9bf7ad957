#pragma once
// The rows of another source that belong to one master row: a sub-report
// fed from rows already read (a legend per chamber, the lots of a group)
// without a query per master row. The rows are read once, when the view is
// made or reloaded, and indexed by their key; setting a key then shows that
// key's rows in the order they were read. Reading moves the other source's
// cursor, so a view over the report's own rows is made (or reloaded) before
// the report runs, never from a handler.
#include "platform/report/RowSource.h"

#include <QHash>
#include <QVector>

namespace pistagem::report {

class FilteredRows : public RowSource {
public:
    // Key fields of the rows read, matched in their order against the values
    // given to setKey. Throws when a field is missing.
    FilteredRows(RowSource& base, const QStringList& keyFields);
    FilteredRows(RowSource& base, const QString& keyField)
        : FilteredRows(base, QStringList { keyField })
    {
    }

    // Reads the base's rows again (after its dataset was reopened); the view
    // is then empty until a key is set.
    void reload();

    // Shows the rows whose key fields equal these values. Numbers match by
    // value whatever their type (an integer key finds a decimal 5.0); texts
    // match exactly; a null value matches no row, as in SQL. Until a key is
    // set the view has no rows.
    void setKey(const QVariantList& values);
    void setKey(const QVariant& value) { setKey(QVariantList { value }); }
    void clearKey();

    // Rows shown under the current key; rows read in all.
    int rowCount() const { return int(shown_ ? shown_->size() : 0); }
    int totalRows() const { return int(rows_.size()); }

    void first() override { pos_ = 0; }
    void next() override
    {
        if (pos_ < rowCount())
            ++pos_;
    }
    bool eof() const override { return pos_ >= rowCount(); }
    int fieldCount() const override { return int(fields_.size()); }
    QString fieldName(int index) const override { return fields_.value(index); }
    QVariant value(int index) const override;
    int fieldIndex(const QString& name) const override { return index_.value(name.toUpper(), -1); }
    const QVariantList* currentRow() const override;
    int rowNo() const override { return pos_; }
    void moveTo(int row) override { pos_ = qBound(0, row, rowCount()); }
    using RowSource::value;

private:
    QString keyOf(const QVariantList& values, bool& anyNull) const;

    RowSource& base_;
    QStringList keyFields_;
    QVector<int> keyColumns_;
    QStringList fields_;
    QHash<QString, int> index_;
    QVector<QVariantList> rows_;
    QHash<QString, QVector<int>> byKey_;
    const QVector<int>* shown_ = nullptr;
    int pos_ = 0;
};

} // namespace pistagem::report
