#pragma once
// Small types shared by the client dataset, its fields and its provider.
#include <QFlags>
#include <QString>
#include <QVariant>
#include <QVector>
#include <optional>

namespace pistagem::db {

// What the dataset is doing with its current row.
enum class DataSetState {
    Inactive, // closed
    Browse, // open, no pending edit
    Edit, // the current row is being changed (edit buffer)
    Insert, // a new row is being filled (not posted yet)
    CalcFields, // OnCalcFields runs for one row
};

// A row's standing in the change log.
enum class RowState : quint8 { Unmodified, Inserted, Modified, Deleted };

// The kind of change a provider applies for a row.
enum class UpdateKind { Modify, Insert, Delete };

// What to do with a row that the database refused while changes were applied.
enum class ReconcileAction {
    Skip, // keep the row's change in the log; go on with the next refused row
    Abort, // keep this and every not yet reconciled refused row as they are; stop reconciling
    Merge, // keep the user's changes, take the database's values as the row's originals
           // (so the next apply finds the row as it now is); the change stays in the log
    Correct, // keep the values the handler wrote (Field::SetNewValue); the change stays in the log
    Cancel, // back out the row's changes: its original values again, out of the log
    Refresh, // back out the row's changes and take the database's current values
};

// How a provider finds the row an update or delete is meant for.
enum class UpdateMode {
    WhereAll, // every field flagged pfInWhere, with its original value
    WhereChanged, // the key fields and the changed fields flagged pfInWhere
    WhereKeyOnly, // the key fields only
};

// Per-field flags that tell the provider how a field takes part in updates.
enum ProviderFlag {
    pfInUpdate = 0x1, // written by INSERT and UPDATE
    pfInWhere = 0x2, // compared in the WHERE of UPDATE/DELETE (UpdateMode::WhereAll / WhereChanged)
    pfInKey = 0x4, // identifies the row
    pfHidden = 0x8, // kept for the provider; not shown
};
Q_DECLARE_FLAGS(ProviderFlags, ProviderFlag)
Q_DECLARE_OPERATORS_FOR_FLAGS(ProviderFlags)

// Where a field's values come from.
enum class FieldKind {
    Data, // a column of the provider's result (written back by its flags)
    Local, // held by the client only and never written back (tick columns); editing
           // only such fields does not put a row into the change log
    Calculated, // computed by OnCalcFields for every row; read only outside it
};

// Options of Locate.
enum LocateOption { loCaseInsensitive = 0x1, loPartialKey = 0x2 };
Q_DECLARE_FLAGS(LocateOptions, LocateOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(LocateOptions)

// Options of an index.
enum IndexOption { ixCaseInsensitive = 0x1, ixDescending = 0x2 };
Q_DECLARE_FLAGS(IndexOptions, IndexOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(IndexOptions)

// A row's identity, stable while the dataset is open (filters and indexes
// do not change it). 0 is no row.
using Bookmark = quint64;

// A row the database refused while a provider applied changes.
struct ReconcileError {
    QString message; // the database's message, or ours for a row changed by another user
    QString context; // the statement that failed (a second line for the dialog)
    QString sqlState; // empty when the database raised nothing (0 rows changed)
    UpdateKind updateKind = UpdateKind::Modify;
};

// Orders two field values: null first (0 only when both are null), numbers
// by value (text that reads as a number against a number too), text by code
// points (or ignoring case), dates by time.
int compareValues(const QVariant& a, const QVariant& b, bool caseInsensitive = false);

} // namespace pistagem::db
