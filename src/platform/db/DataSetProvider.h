#pragma once
// The link between a Query and a ClientDataSet: it opens the query for the
// dataset (all rows at once, or in packets through a server-side cursor),
// and writes the dataset's change log back to one table by key.
//
// Writing back (ApplyUpdates):
// - one transaction per apply, or, when the connection is already inside a
//   transaction, within the caller's (then a savepoint marks the start, so
//   an apply that gives up undoes only its own statements);
// - every row under a savepoint of its own, so a refused row does not spoil
//   the others; a row is refused when the database raises an error or when
//   an UPDATE or DELETE changes no row (the row was changed or deleted by
//   another user);
// - more refusals than maxErrors (when maxErrors >= 0) undo the whole apply;
// - after a refusal the database's current values of the row are read by
//   its key, for the reconcile step (CurValue).
//
// Which fields take part: INSERT and UPDATE write the fields flagged
// pfInUpdate (an UPDATE only those whose value changed; an INSERT only
// those with a value, so column defaults apply to the rest); the WHERE of
// UPDATE and DELETE follows UpdateMode: the key fields (pfInKey), plus the
// fields flagged pfInWhere, with their original values ("IS NULL" for a
// null). Local and calculated fields are never written. A field whose
// column comes from another table of the query (a join) is never written
// nor compared; one that comes from a view is taken as the update table's
// column of the same name, when it has one. With no key field flagged, the
// table's primary key is used.
//
// Names: the update table is UpdateTableName (or OnGetTableName), else the
// table the key fields come from, else the table of the first column that
// has one. A column is named as the table names it; an expression column by
// the name the server reported for it. Table and column names are checked as
// identifiers and quoted; a table name written all in one case is folded to
// lower case as the server does for unquoted names. Values are always bound
// as parameters.
#include "platform/db/DataSetTypes.h"
#include "platform/db/FieldType.h"

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <vector>

namespace pistagem::db {

class Query;
class Connection;
class Result;

// Rows of an opened statement, fetched on demand.
class RowSource {
public:
    virtual ~RowSource() = default;
    virtual const QVector<FieldDef>& fields() const = 0;
    // Appends up to maxRows rows (maxRows < 0: all that remain); returns how many.
    virtual int fetch(int maxRows, std::vector<QVector<QVariant>>& out) = 0;
    virtual bool atEnd() const = 0;
    // Rows made from now on have room for `width` values (the dataset's own
    // fields after the source's, null), where the source can (a hint).
    void setRowWidth(int width) { rowWidth_ = width; }

protected:
    // Appends the rows of `r` from `first` up to `end` (-1: its last), each
    // as its first `columns` values (and room for the row width), to `out`;
    // returns how many. A value whose text equals the one above it in its
    // column takes that row's converted value: a text repeated down a
    // column (a code, a description, the day) is converted and held once,
    // not once a row; so is a text (a string's, bytes') met again a few
    // rows apart.
    int appendRows(
        const Result& r, int columns, std::vector<QVector<QVariant>>& out, int first = 0, int end = -1) const;

    int rowWidth_ = 0;
};

// One field as the provider sees it when applying.
struct ApplyField {
    QString name;
    QString sourceName; // the column's name as the server reported it (empty: name)
    FieldType type = FieldType::Unknown;
    ProviderFlags flags;
    unsigned int tableOid = 0;
    int tableColumn = 0;
};

// One row of the change log; values over the ApplyField list.
struct RowChange {
    UpdateKind kind = UpdateKind::Modify;
    QVector<QVariant> oldValues; // empty for an insert
    QVector<QVariant> newValues; // empty for a delete
};

struct RowOutcome {
    bool written = false; // the change stands in the database
    std::optional<ReconcileError> error; // refused
    QVector<std::optional<QVariant>> current; // the database's values (refused rows; nothing when unknown)
    bool found = false; // the row was found by its key after the refusal
};

class DataSetProvider : public QObject {
    Q_OBJECT
public:
    explicit DataSetProvider(QObject* parent = nullptr);
    ~DataSetProvider() override;

    void SetDataSet(Query* query) { query_ = query; }
    Query* DataSet() const { return query_; }

    void SetUpdateMode(UpdateMode m) { mode_ = m; }
    UpdateMode GetUpdateMode() const { return mode_; }
    // The client's own command text is refused unless this is set.
    void SetAllowCommandText(bool v) { allowCommandText_ = v; }
    bool AllowCommandText() const { return allowCommandText_; }
    // "schema.table"; empty: found from the query's columns.
    void SetUpdateTableName(const QString& name) { updateTable_ = name; }
    const QString& UpdateTableName() const { return updateTable_; }
    std::function<QString()> OnGetTableName;

    // Opens the query (with commandText in place of its text when given).
    // packetRecords > 0 reads through a server-side cursor (WITH HOLD, so it
    // outlives the transaction it was made in); otherwise all rows at once.
    // A provider of its own may fetch the packets another way.
    virtual std::unique_ptr<RowSource> openSource(const QString& commandText, int packetRecords);

    // Whether an apply now would run inside the caller's transaction.
    bool InCallersTransaction() const;

    // Writes the changes; one outcome per change, in order.
    std::vector<RowOutcome> apply(
        const QVector<ApplyField>& fields, const std::vector<RowChange>& changes, int maxErrors);
    // The database's values of one row, found by its key with keyValues
    // (the original values over the same field list); nothing when gone.
    std::optional<QVector<std::optional<QVariant>>> readRow(
        const QVector<ApplyField>& fields, const QVector<QVariant>& keyValues);

private:
    struct Target;
    Connection& connection() const;
    // The table, columns and keys the changes go to. The last answer is
    // kept for the fields and table it was found for, on its connection's
    // session: a dataset closed and opened again after each save does not
    // read the catalog at every save. A new session, a write the server
    // refused or a change of one row that met no row or several (a key
    // changed since) reads it afresh.
    std::shared_ptr<const Target> resolve(const QVector<ApplyField>& fields);
    std::shared_ptr<const Target> readTarget(Connection& conn, const QString& name, const QVector<ApplyField>& fields);
    void forgetTarget();

    Query* query_ = nullptr;
    UpdateMode mode_ = UpdateMode::WhereAll;
    bool allowCommandText_ = false;
    QString updateTable_;
    int cursorSerial_ = 0;
    std::shared_ptr<const Target> target_;
    QString targetFor_; // the fields and table target_ was found for
    QPointer<Connection> targetConnection_;
    QMetaObject::Connection targetReset_; // forgets target_ when that connection opens a new session
};

// "a.b" checked (letters, digits, '_', '$', '#'; not starting with a digit)
// and quoted part by part; throws pistagem::Error otherwise. With foldCase a
// name in one case is taken in lower case, as the server reads it unquoted.
QString quoteQualifiedName(const QString& name);
QString quoteIdentifier(const QString& name, bool foldCase = true);

} // namespace pistagem::db
