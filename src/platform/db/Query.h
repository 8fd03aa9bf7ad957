#pragma once
// A statement on a Connection: SQL held as lines, named ":name" parameters
// with declared types, and a forward/backward cursor over the result.
#include "platform/db/Connection.h"
#include "platform/db/Result.h"

#include <QDateTime>
#include <QStringList>
#include <QVariantMap>
#include <memory>

namespace pistagem::db {

class Param {
public:
    explicit Param(const QString& name = QString())
        : name_(name)
    {
    }
    const QString& name() const { return name_; }
    FieldType dataType() const { return type_; }
    void setDataType(FieldType t) { type_ = t; }
    const QVariant& value() const { return value_; }
    bool isNull() const { return !value_.isValid() || value_.isNull(); }

    // The value with its own type (the declared type follows the value).
    void setValue(const QVariant& v)
    {
        value_ = v;
        type_ = FieldType::Unknown;
    }
    void setAsInteger(qint64 v)
    {
        value_ = QVariant(v);
        type_ = FieldType::Int32;
    }
    void setAsFloat(double v)
    {
        value_ = QVariant(v);
        type_ = FieldType::Float;
    }
    void setAsString(const QString& v)
    {
        value_ = QVariant(v);
        type_ = FieldType::String;
    }
    void setAsDateTime(const QDateTime& v)
    {
        value_ = QVariant(v);
        type_ = FieldType::DateTime;
    }
    void clear(FieldType t = FieldType::Unknown)
    {
        value_ = QVariant();
        type_ = t;
    }

private:
    QString name_;
    QVariant value_;
    FieldType type_ = FieldType::Unknown;
};

// A read-only view of one column of the current row.
class FieldRef {
public:
    FieldRef(const Result* r, int row, int col)
        : r_(r)
        , row_(row)
        , col_(col)
    {
    }
    QVariant value() const;
    bool isNull() const;
    QString asString() const;
    qint64 asInteger() const;
    double asFloat() const;
    QDateTime asDateTime() const;
    const FieldDef& def() const;

private:
    const Result* r_;
    int row_, col_;
};

class Query {
public:
    explicit Query(Connection* connection = nullptr);

    void setConnection(Connection* c)
    {
        conn_ = c;
        ahead_ = 0;
    }
    Connection* connection() const { return conn_; }

    // The SQL as lines; edit them freely before open/exec.
    QStringList& sql() { return sql_; }
    const QStringList& sql() const { return sql_; }
    void setSql(const QString& text);
    QString sqlText() const { return sql_.join(QLatin1Char('\n')); }

    // Parameters found in the current SQL text (names without regard to case).
    // Values set before a change of the text are kept for the names that remain.
    Param& param(const QString& name);
    bool hasParam(const QString& name);
    QList<Param>& params();
    // Each value to the parameter of its name (with its own type); names
    // the statement does not hold are skipped, so one set of filter values
    // can serve several statements.
    void bind(const QVariantMap& values);

    // The server plans this statement for the values of each run: it is
    // sent unnamed, never kept parsed (where one generic plan cannot serve
    // every value, as for the filters of a report).
    void setPlannedForValues(bool on) { plannedForValues_ = on; }
    bool plannedForValues() const { return plannedForValues_; }

    // Sends the statement with the values bound now, for the server to run
    // while the caller does other work (see Connection::sendAhead); the
    // next open() takes its rows when its text and values are the same
    // then, and sends it afresh otherwise.
    void sendAhead();
    void open(); // runs the statement and keeps its rows
    int execSql(); // runs the statement; returns the rows it changed
    void close();
    bool isActive() const { return result_ != nullptr; }
    int rowsAffected() const { return affected_; }

    // Cursor
    bool eof() const { return !result_ || row_ >= result_->rowCount(); }
    bool isEmpty() const { return !result_ || result_->rowCount() == 0; }
    int recordCount() const { return result_ ? result_->rowCount() : 0; }
    int recNo() const { return row_; }
    void first() { row_ = 0; }
    void next()
    {
        if (!eof())
            ++row_;
    }
    void moveTo(int row) { row_ = row; }

    int fieldCount() const { return result_ ? result_->columnCount() : 0; }
    const QVector<FieldDef>& fieldDefs() const;
    // Throws when the field does not exist.
    FieldRef fieldByName(const QString& name) const;
    FieldRef field(int column) const;
    int fieldIndex(const QString& name) const { return result_ ? result_->indexOf(name) : -1; }
    QVariant value(const QString& name) const { return fieldByName(name).value(); }

    std::shared_ptr<Result> result() const { return result_; }

private:
    void prepare();
    QVector<BoundValue> boundValues() const;
    std::shared_ptr<Result> run();

    Connection* conn_;
    QStringList sql_;
    QString preparedFor_;
    QString pgSql_;
    QList<Param> params_;
    std::shared_ptr<Result> result_;
    int row_ = 0;
    int affected_ = 0;
    bool plannedForValues_ = false;
    quint64 ahead_ = 0; // the ticket of the statement sent ahead
};

} // namespace pistagem::db
