/*
 * Wraps one dlopen'ed library. load() reads the Ex_F_ entries from the file before opening it.
 * Each call looks up a fixed symbol, casts it to its expected signature and runs it inside
 * guarded(), which turns any thrown exception into a message. unload() runs LibExit while the
 * library is still mapped and then closes it; load() and the destructor both go through it.
 */
#include "Module.h"

#include "ElfSymbols.h"

#include <QFileInfo>
#include <dlfcn.h>
#include <exception>

namespace pistagem::host {
namespace {

using DBSyncXEFunction = void (*)(void*, void*, const char*);
using SetEmpresaFunction = void (*)(double);
using LibExitFunction = void (*)();
using FormEntryFunction = void (*)(void*, bool);
using FormCaptionFunction = const char* (*)(const char*);

// The what() of a std::exception is read as UTF-8; anything else gets a fixed message.
template <class F> std::optional<QString> guarded(F&& call)
{
    try {
        call();
        return std::nullopt;
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Erro desconhecido no módulo.");
    }
}

} // namespace

Module::~Module()
{
    unload();
}

bool Module::load(const QString& path)
{
    // Any previous library is released, LibExit included, before the new file is read.
    unload();
    error_.clear();
    try {
        entries_ = formEntries(path);
    } catch (const std::exception& e) {
        error_ = QString::fromUtf8(e.what());
        return false;
    }
    // RTLD_NOW resolves every symbol here so a missing dependency fails the load, and RTLD_LOCAL
    // keeps the library's symbols out of other libraries' lookups.
    handle_ = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_) {
        error_ = QString::fromLocal8Bit(dlerror());
        entries_.clear();
        return false;
    }
    path_ = path;
    return true;
}

void* Module::symbol(const char* name)
{
    if (!handle_)
        return nullptr;
    // Clears any earlier dlerror state before the lookup.
    dlerror();
    return dlsym(handle_, name);
}

std::optional<QString> Module::dbSync(const QByteArray& settingsText)
{
    auto f = reinterpret_cast<DBSyncXEFunction>(symbol("DBSyncXE"));
    if (!f)
        return QStringLiteral("O módulo não exporta DBSyncXE.");
    // Set before the call, so a module that throws still counts as synced.
    synced_ = true;
    return guarded([&] { f(nullptr, nullptr, settingsText.constData()); });
}

std::optional<QString> Module::setEmpresa(double company)
{
    auto f = reinterpret_cast<SetEmpresaFunction>(symbol("SetEmpresa"));
    if (!f)
        return QStringLiteral("O módulo não exporta SetEmpresa.");
    return guarded([&] { f(company); });
}

QString Module::caption(const QString& entry)
{
    auto f = reinterpret_cast<FormCaptionFunction>(symbol("FormCaption"));
    if (!f || !entries_.contains(entry))
        return QString();
    QString caption;
    // A failing call gives an empty caption, the same as a module without FormCaption.
    if (guarded([&] { caption = QString::fromUtf8(f(entry.toLatin1().constData())); }))
        return QString();
    return caption;
}

std::optional<QString> Module::open(const QString& entry, bool modal)
{
    // Only listed names with the Ex_F_ prefix are looked up, so no other export is called through
    // the form-entry signature.
    if (!entry.startsWith(QLatin1String("Ex_F_")) || !entries_.contains(entry))
        return QStringLiteral("O módulo não exporta %1.").arg(entry);
    auto f = reinterpret_cast<FormEntryFunction>(symbol(entry.toLatin1().constData()));
    if (!f)
        return QStringLiteral("O módulo não exporta %1.").arg(entry);
    return guarded([&] { f(nullptr, modal); });
}

void Module::unload()
{
    if (!handle_)
        return;
    // A failure in LibExit is discarded, and the library is closed regardless.
    if (auto f = reinterpret_cast<LibExitFunction>(symbol("LibExit")))
        guarded([&] { f(); });
    dlclose(handle_);
    handle_ = nullptr;
    entries_.clear();
    synced_ = false;
}

QString defaultModulePath(const QString& hostDir)
{
    const QString beside = hostDir + QStringLiteral("/libpistagem.so");
    if (QFileInfo::exists(beside))
        return beside;
    // The fallback path is returned even if nothing exists there, so load() reports the failure.
    return QFileInfo(hostDir + QStringLiteral("/../module/libpistagem.so")).absoluteFilePath();
}

} // namespace pistagem::host
