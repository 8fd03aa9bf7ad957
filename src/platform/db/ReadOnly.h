#pragma once
// Runs a query that must not change data: statements whose text comes from
// stored settings (a label layout's SQL, for instance) are run as written,
// in a read-only transaction, so a write anywhere in them fails instead.
//   outside a transaction: BEGIN; SET TRANSACTION READ ONLY; open; ROLLBACK
//   inside the caller's:   SAVEPOINT; SET TRANSACTION READ ONLY; open;
//                          ROLLBACK TO SAVEPOINT (the caller's work and its
//                          read-write mode stay as they were, even when the
//                          statement failed)
// The rows stay with the query after the transaction ends.
#include "platform/db/Query.h"

namespace pistagem::db {

void openReadOnly(Query& query);

} // namespace pistagem::db
