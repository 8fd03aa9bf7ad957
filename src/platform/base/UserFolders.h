#pragma once
// Per-user folders of the module. Where the original wrote under the shared
// Windows temporary folder, we write under a folder private to the user
// (mode 0700), never a world-writable path.
#include <QString>

namespace pistagem {

class UserFolders {
public:
    // The per-user data folder, created (0700) when missing. It ends with '/'.
    static QString dataFolder();
    // The user's documents folder, where printed files are offered by
    // default (not created here; the home folder while it is missing). It
    // ends with '/'.
    static QString documentsFolder();
    // Tests: put every per-user folder under this root.
    static void setRoot(const QString& root);
    static void reset();
};

} // namespace pistagem
