#pragma once
// The session user's insert, update and delete rights, as the suite's
// package keeps them.
namespace pistagem::db {
class Connection;
}

namespace pistagem::framework {

struct DireitosUsuario {
    // The user may not insert, update, delete.
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
};

// Reads the rights now (any value other than 1, a null included, grants a
// right).
DireitosUsuario LeDireitosUsuario(db::Connection& conexao);

} // namespace pistagem::framework
