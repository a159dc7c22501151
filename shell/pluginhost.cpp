/*
 * Loads helper libraries by file name from the configured folders and keeps at most one live load
 * per Plugin in m_loaded. Run goes through Load, the entry-point check, SetParameters and
 * RunDialog, then stores a check time; the library stays loaded until Unload gets its handle.
 * Handles count up from 1 through m_lastHandle, so 0 marks an empty slot.
 */
#include "pluginhost.h"

#include "applicationidentity.h"
#include "buildsettings.h"
#include "clock.h"
#include "folderpaths.h"
#include "settingshelpers.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

using NuvoraSetParam = void (*)(QObject*, quintptr, const char*, const char*);
using VerwatchSetParam = void (*)(QObject*, quintptr, const char*, const char*, const char*, const char*,
                                  const char*);
using RunDialogFunction = void (*)(int);

const char* const kLibraryNames[] = {"Nuvora", "Verwatch"};

// Nuvora is 0 and Verwatch 1, matching the order of kLibraryNames and the two slots of m_loaded.
size_t Index(Plugin plugin) {
    return static_cast<size_t>(plugin);
}

} // namespace

PluginHost::PluginHost(QObject* owner, QStringList folders, SettingsBackend& settings, const Clock& clock)
    : m_owner(owner), m_folders(std::move(folders)), m_settings(settings), m_clock(clock) {}

PluginHost::~PluginHost() {
    UnloadAll();
}

QStringList PluginHost::LibraryPaths(const QString& baseName) const {
    // Only our own folders are searched: a plain name would let the loader's search path
    // (LD_LIBRARY_PATH, the current folder) pick a library.
    QStringList paths;
    // Each non-empty folder adds two candidates, the lib-prefixed name first: folder plugins and
    // baseName Nuvora give plugins/libNuvora.so, then plugins/Nuvora.so.
    for (const QString& folder : m_folders) {
        if (!folder.isEmpty())
            paths << QDir(folder).filePath("lib" + baseName + ".so")
                  << QDir(folder).filePath(baseName + ".so");
    }
    return paths;
}

std::unique_ptr<QLibrary> PluginHost::Load(const QString& baseName, QString* error) const {
    QStringList searched;
    QStringList failures;
    for (const QString& folder : m_folders) {
        if (!folder.isEmpty())
            searched << folder;
    }
    // The first candidate that exists and loads wins; a missing file is skipped, a load error is
    // recorded and the search goes on.
    for (const QString& path : LibraryPaths(baseName)) {
        if (!QFileInfo(path).isFile())
            continue;
        auto library = std::make_unique<QLibrary>(path);
        if (library->load())
            return library;
        failures << QCoreApplication::translate("PluginHost", "%1 could not be loaded: %2")
                        .arg(QDir::toNativeSeparators(path), library->errorString());
    }
    // Load errors take precedence over not-found; with no non-empty folder the folder list reads
    // '-'.
    if (error) {
        *error = !failures.isEmpty()
                     ? failures.join('\n')
                     : QCoreApplication::translate("PluginHost", "lib%1.so was not found in %2.")
                           .arg(baseName, searched.isEmpty() ? QStringLiteral("-") : searched.join(", "));
    }
    return nullptr;
}

void PluginHost::SetParameters(Plugin plugin, QLibrary& library, quintptr handle) {
    const std::string tempFolder = GetTempFolderPath();
    // Run has already checked that SetParam resolves, so the pointer resolved again here is not
    // null.
    if (plugin == Plugin::Nuvora) {
        const auto setParam = reinterpret_cast<NuvoraSetParam>(library.resolve("SetParam"));
        const std::string dataFolder = GetDataFolderPath();
        setParam(m_owner, handle, tempFolder.c_str(), dataFolder.c_str());
        return;
    }
    const auto setParam = reinterpret_cast<VerwatchSetParam>(library.resolve("SetParam"));
    const std::string title = GetApplicationTitle();
    const std::string version = GetApplicationVersion();
    // The version-check address is kVersionCheckUrl with the version appended as the appversion
    // query parameter.
    const std::string address = std::string(BuildSettings::kVersionCheckUrl) + "?appversion=" + version;
    setParam(m_owner, handle, title.c_str(), address.c_str(), BuildSettings::kEdition, version.c_str(),
             tempFolder.c_str());
}

bool PluginHost::Run(Plugin plugin, int mode, QString* error) {
    // A filled slot means the plug-in is still running, so a second Run does nothing and leaves
    // error untouched.
    Loaded& slot = m_loaded[Index(plugin)];
    if (slot.library)
        return false;
    std::unique_ptr<QLibrary> library = Load(kLibraryNames[Index(plugin)], error);
    if (!library)
        return false;
    // A library without both entry points is not one of ours: free it and do nothing.
    const auto runDialog = reinterpret_cast<RunDialogFunction>(library->resolve("RunDialog"));
    const bool setParam = library->resolve("SetParam") != nullptr;
    if (!runDialog || !setParam) {
        if (error) {
            *error = QCoreApplication::translate("PluginHost", "%1 lacks the entry point %2.")
                         .arg(QDir::toNativeSeparators(library->fileName()),
                              runDialog ? QStringLiteral("SetParam") : QStringLiteral("RunDialog"));
        }
        library->unload();
        return false;
    }
    slot.library = std::move(library);
    // The handle is assigned before SetParameters because the plug-in receives it and later hands
    // it back to Unload.
    slot.handle = ++m_lastHandle;
    SetParameters(plugin, *slot.library, slot.handle);
    runDialog(mode);
    // Written after RunDialog returns: Nuvora records the new-wallpaper check, Verwatch the
    // new-version check.
    const std::time_t now = m_clock.now();
    if (plugin == Plugin::Nuvora)
        WriteLastNewWallpaperCheckTime(m_settings, now);
    else
        WriteLastNewVersionCheckTime(m_settings, now);
    return true;
}

bool PluginHost::IsLoaded(Plugin plugin) const {
    return m_loaded[Index(plugin)].library != nullptr;
}

bool PluginHost::IsInstalled(Plugin plugin) const {
    const QStringList paths = LibraryPaths(kLibraryNames[Index(plugin)]);
    return std::any_of(paths.begin(), paths.end(),
                       [](const QString& path) { return QFileInfo(path).isFile(); });
}

quintptr PluginHost::Handle(Plugin plugin) const {
    return m_loaded[Index(plugin)].handle;
}

// A stale or unknown handle matches no slot; an empty slot never matches because its library is
// null.
void PluginHost::Unload(quintptr handle) {
    for (Loaded& slot : m_loaded) {
        if (!slot.library || slot.handle != handle)
            continue;
        slot.library->unload();
        slot.library.reset();
        slot.handle = 0;
    }
}

void PluginHost::UnloadAll() {
    // Each slot's own handle frees it; Unload skips empty slots.
    for (Loaded& slot : m_loaded)
        Unload(slot.handle);
}

void PluginHost::ShowFirstCloseHint() {
    // Errors are dropped; the library gets no slot and no handle.
    if (std::unique_ptr<QLibrary> library = Load("Trayhint"))
        library->unload();
}
