#pragma once
// What a report reads its rows from. The engine knows nothing of where rows
// come from: a query, a client dataset or rows held in memory all fit
// behind this small cursor.
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

namespace pistagem::report {

class RowSource {
public:
    virtual ~RowSource() = default;
    virtual void first() = 0;
    virtual void next() = 0;
    virtual bool eof() const = 0;
    virtual int fieldCount() const = 0;
    virtual QString fieldName(int index) const = 0;
    virtual QVariant value(int index) const = 0;

    // Field index by name without regard to case; -1 when absent.
    virtual int fieldIndex(const QString& name) const
    {
        for (int i = 0; i < fieldCount(); ++i)
            if (fieldName(i).compare(name, Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    }
    QVariant value(const QString& name) const
    {
        const int i = fieldIndex(name);
        return i < 0 ? QVariant() : value(i);
    }
    // The current row's values when the source keeps them as a list that
    // stays put while the report runs (rows in memory); null otherwise.
    virtual const QVariantList* currentRow() const { return nullptr; }
    // The cursor's row number from 0 and a move to a row number (the row
    // count means past the last row), for sources that can: the report
    // puts its cursor back where it was after each handler, so a handler
    // that walks the rows cannot make it skip any. -1: the source cannot.
    virtual int rowNo() const { return -1; }
    virtual void moveTo(int /*row*/) { }
    bool isEmpty()
    {
        first();
        return eof();
    }
};

// Rows held in memory: a list of column names and one value list per row.
class MemoryRows : public RowSource {
public:
    MemoryRows() = default;
    explicit MemoryRows(QStringList fields) { setFields(std::move(fields)); }

    void setFields(QStringList fields)
    {
        fields_ = std::move(fields);
        index_.clear();
        for (int i = 0; i < fields_.size(); ++i)
            index_.insert(fields_[i].toUpper(), i);
    }
    void append(QVariantList row) { rows_.append(std::move(row)); }
    void clear()
    {
        rows_.clear();
        row_ = 0;
    }
    int rowCount() const { return rows_.size(); }
    int rowNo() const override { return row_; }
    void moveTo(int row) override { row_ = qBound(0, row, int(rows_.size())); }
    void reserve(int n) { rows_.reserve(n); }

    void first() override { row_ = 0; }
    void next() override
    {
        if (row_ < rows_.size())
            ++row_;
    }
    bool eof() const override { return row_ >= rows_.size(); }
    int fieldCount() const override { return fields_.size(); }
    QString fieldName(int index) const override { return fields_.value(index); }
    QVariant value(int index) const override { return rows_[row_].value(index); }
    int fieldIndex(const QString& name) const override { return index_.value(name.toUpper(), -1); }
    const QVariantList* currentRow() const override { return row_ < rows_.size() ? &rows_[row_] : nullptr; }
    using RowSource::value;

private:
    QStringList fields_;
    QHash<QString, int> index_;
    QVector<QVariantList> rows_;
    int row_ = 0;
};

// Any dataset with the usual cursor (first, next, eof, fieldCount,
// fieldDefs()[i].name, field(i).value(), fieldIndex(name)) as a row source:
// the module's Query and its client dataset both fit, without this library
// linking either.
template <class DataSet> class DataSetRows : public RowSource {
public:
    explicit DataSetRows(DataSet& ds)
        : ds_(ds)
    {
    }
    void first() override { ds_.first(); }
    void next() override { ds_.next(); }
    bool eof() const override { return ds_.eof(); }
    int fieldCount() const override { return ds_.fieldCount(); }
    QString fieldName(int index) const override { return ds_.fieldDefs()[index].name; }
    QVariant value(int index) const override { return ds_.field(index).value(); }
    int fieldIndex(const QString& name) const override { return ds_.fieldIndex(name); }
    int rowNo() const override
    {
        if constexpr (requires { ds_.recNo(); })
            return ds_.recNo();
        else
            return -1;
    }
    void moveTo(int row) override
    {
        if constexpr (requires { ds_.moveTo(row); })
            ds_.moveTo(row);
    }
    using RowSource::value;

private:
    DataSet& ds_;
};

// The client dataset's cursor (First, Next, Eof, FieldCount, Fields(i) with
// FieldName() and Value(), FindField) as a row source. The report reads the
// dataset's rows in its current order and filter.
template <class DataSet> class ClientDataSetRows : public RowSource {
public:
    explicit ClientDataSetRows(DataSet& ds)
        : ds_(ds)
    {
    }
    void first() override { ds_.First(); }
    void next() override { ds_.Next(); }
    bool eof() const override { return ds_.Eof(); }
    int fieldCount() const override { return ds_.FieldCount(); }
    QString fieldName(int index) const override { return ds_.Fields(index)->FieldName(); }
    QVariant value(int index) const override { return ds_.Fields(index)->Value(); }
    int rowNo() const override { return ds_.Eof() && ds_.RecordCount() > 0 ? ds_.RecordCount() : ds_.RecNo() - 1; }
    void moveTo(int row) override
    {
        if (row >= ds_.RecordCount()) {
            ds_.Last();
            ds_.Next();
        } else {
            ds_.SetRecNo(row + 1);
        }
    }
    using RowSource::value;

private:
    DataSet& ds_;
};

} // namespace pistagem::report
