#pragma once
// One statement's result: column definitions and rows, values converted to
// QVariant on access following the field types.
#include "platform/db/FieldType.h"

#include <QByteArrayView>
#include <QVector>

typedef struct pg_result PGresult;

namespace pistagem::db {

class Connection;

class Result {
public:
    Result(PGresult* res, Connection& conn);
    ~Result();
    Result(const Result&) = delete;
    Result& operator=(const Result&) = delete;

    int rowCount() const { return rows_; }
    int columnCount() const { return fields_.size(); }
    const QVector<FieldDef>& fields() const { return fields_; }
    // Column index by name, without regard to case; -1 when absent.
    int indexOf(const QString& name) const;
    QVariant value(int row, int column) const;
    bool isNull(int row, int column) const;
    // The server's text of a value, kept while the result lives; a null has
    // no data (isNull() of the view), empty text has.
    QByteArrayView text(int row, int column) const;
    // Rows changed by an INSERT, UPDATE or DELETE.
    int rowsAffected() const { return affected_; }

private:
    PGresult* res_;
    QVector<FieldDef> fields_;
    int rows_ = 0;
    int affected_ = 0;
};

// Converts the server's text form of a value to the field's QVariant.
QVariant convertText(const char* text, int length, const FieldDef& field);

} // namespace pistagem::db
