#pragma once
// The loaded module: dlopen, its fixed entry points and its form entries.
// Every call catches what the module throws and hands back its message.
#include <QString>
#include <QStringList>
#include <optional>

namespace pistagem::host {

class Module {
public:
    Module() = default;
    ~Module();
    Module(const Module&) = delete;
    Module& operator=(const Module&) = delete;

    // Loads the library; false with error() set when it cannot.
    bool load(const QString& path);
    bool isLoaded() const { return handle_ != nullptr; }
    const QString& path() const { return path_; }
    QString error() const { return error_; }

    // The Ex_F_ entries the file exports (read from its symbol table).
    const QStringList& entries() const { return entries_; }

    // Each returns the module's error message, or nullopt on success.
    std::optional<QString> dbSync(const QByteArray& settingsText);
    std::optional<QString> setEmpresa(double company);
    std::optional<QString> open(const QString& entry, bool modal);
    // The caption of an entry's screen; empty when the module has none to
    // give (or failed to make the form).
    QString caption(const QString& entry);

    // LibExit, then dlclose.
    void unload();

private:
    void* symbol(const char* name);

    void* handle_ = nullptr;
    QString path_, error_;
    QStringList entries_;
    bool synced_ = false;
};

// The module's default place: next to the host, else ../module.
QString defaultModulePath(const QString& hostDir);

} // namespace pistagem::host
