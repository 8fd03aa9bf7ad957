#pragma once
// The rows a service body is built from: the caller's dataset seen through a
// small cursor interface, so that queries, plain results and client
// datasets all feed the same JSON builders. Columns are found by name
// without regard to case; values are the dataset's QVariants (null when the
// column is null) with the field types of the session connection.
#include "platform/db/ClientDataSet.h"
#include "platform/db/FieldType.h"
#include "platform/db/Query.h"

#include <QVariant>
#include <memory>

namespace pistagem::integration {

class FonteDados {
public:
    virtual ~FonteDados() = default;
    virtual int columnIndex(const QString& name) const = 0; // -1 when absent
    virtual db::FieldType columnType(int column) const = 0;
    // The current record's value; a cursor past the end reads the last record.
    virtual QVariant value(int column) const = 0;
    virtual bool isEmpty() const = 0;
    virtual bool eof() const = 0;
    virtual void first() = 0;
    virtual void next() = 0;
    virtual void last() = 0;
};

// A Query's rows, with the Query's own cursor (moved as the builders move).
class FonteQuery : public FonteDados {
public:
    explicit FonteQuery(db::Query& query)
        : q_(query)
    {
    }
    int columnIndex(const QString& name) const override { return q_.fieldIndex(name); }
    db::FieldType columnType(int column) const override;
    QVariant value(int column) const override;
    bool isEmpty() const override { return q_.isEmpty(); }
    bool eof() const override { return q_.eof(); }
    void first() override { q_.first(); }
    void next() override { q_.next(); }
    void last() override { q_.moveTo(qMax(0, q_.recordCount() - 1)); }

private:
    db::Query& q_;
};

// A statement's result with a cursor of its own.
class FonteResult : public FonteDados {
public:
    explicit FonteResult(std::shared_ptr<db::Result> result)
        : r_(std::move(result))
    {
    }
    int columnIndex(const QString& name) const override { return r_ ? r_->indexOf(name) : -1; }
    db::FieldType columnType(int column) const override { return r_->fields().at(column).type; }
    QVariant value(int column) const override;
    bool isEmpty() const override { return !r_ || r_->rowCount() == 0; }
    bool eof() const override { return !r_ || row_ >= r_->rowCount(); }
    void first() override { row_ = 0; }
    void next() override
    {
        if (!eof())
            ++row_;
    }
    void last() override { row_ = r_ ? qMax(0, r_->rowCount() - 1) : 0; }
    int row() const { return row_; }

private:
    std::shared_ptr<db::Result> r_;
    int row_ = 0;
};

// A client dataset's rows, with its own cursor.
class FonteClientDataSet : public FonteDados {
public:
    explicit FonteClientDataSet(db::ClientDataSet& dataSet)
        : ds_(dataSet)
    {
    }
    int columnIndex(const QString& name) const override;
    db::FieldType columnType(int column) const override;
    QVariant value(int column) const override;
    bool isEmpty() const override { return !ds_.Active() || ds_.IsEmpty(); }
    bool eof() const override { return !ds_.Active() || ds_.Eof(); }
    void first() override { ds_.First(); }
    void next() override { ds_.Next(); }
    void last() override { ds_.Last(); }

private:
    db::ClientDataSet& ds_;
};

} // namespace pistagem::integration
