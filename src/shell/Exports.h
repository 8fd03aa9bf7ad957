#pragma once
// The module's fixed C-linkage entry points (the host finds them with
// dlsym; tests call them directly). Form entries Ex_F_<X>(void*, bool) are
// declared next to their forms (shell/FormEntry.h).
#include "shell/Export.h"

extern "C" {
// Hands over the connection settings (NAME=VALUE lines: SERVER NAME,
// USER NAME, PASSWORD, DEFAULT COMPANY) and opens the session.
PISTAGEM_EXPORT void DBSyncXE(void* reserved1, void* reserved2, const char* settings);
// Switches the open session's company.
PISTAGEM_EXPORT void SetEmpresa(double empresa);
// Frees what the module holds; the host calls it before unloading.
PISTAGEM_EXPORT void LibExit();
// The caption of a form entry's screen (UTF-8, valid until the next call;
// empty for a name that is no entry), for the host's list of entries.
PISTAGEM_EXPORT const char* FormCaption(const char* entry);
}

using DBSyncXEFunction = void (*)(void*, void*, const char*);
using SetEmpresaFunction = void (*)(double);
using LibExitFunction = void (*)();
using FormCaptionFunction = const char* (*)(const char*);
using FormEntryFunction = void (*)(void*, bool);
