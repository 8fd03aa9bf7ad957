#pragma once
// The connection the command sheets and code cards read their lists on.
namespace pistagem::db {
class Connection;
}

namespace pistagem::stations {

// `given` when set, else the session's main connection.
db::Connection& sheetConnection(db::Connection* given);

} // namespace pistagem::stations
