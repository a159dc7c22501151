#pragma once

#include <QString>

// The per-user folder of the running copy's socket and lock: "orviascape" in $XDG_RUNTIME_DIR, or
// in Qt's runtime location when that variable is unset or empty. Empty when the variable is not an
// absolute path, or when Qt has no runtime location either. Neither created nor checked here.
QString RuntimeFolderPath();

enum class RuntimeFolderState { Missing, Usable, Unusable };

// Whether path is fit for private files: a folder itself (not a symbolic link to one), owned by
// this user, with no access for group or others. Unusable leaves the reason in error.
RuntimeFolderState CheckRuntimeFolder(const QString& path, QString* error);

// Creates the folder with mode 0700 when it is missing (its parent must exist), then checks it as
// CheckRuntimeFolder does. False with the reason in error when it cannot be created or is unusable.
bool CreateRuntimeFolder(const QString& path, QString* error);
