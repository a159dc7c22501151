#pragma once

#include <QLibrary>
#include <QStringList>

#include <array>
#include <memory>

class Clock;
class QObject;
class SettingsBackend;

// The plug-ins that stay loaded while they run.
enum class Plugin { Nuvora, Verwatch };

// Loads the helper libraries by file name when their feature is wanted and frees them when they say
// they are done. A library exports, with C linkage:
//   Nuvora:   void SetParam(QObject* owner, quintptr handle, const char* thumbnailFolder,
//                           const char* dataFolder);
//   Verwatch: void SetParam(QObject* owner, quintptr handle, const char* title,
//                           const char* versionCheckAddress, const char* edition,
//                           const char* version, const char* tempFolder);
//   both:     void RunDialog(int mode);   // 1 asked by the user, 0 a scheduled check
// and asks to be freed by a queued call of the owner's invokable "UnloadDLL(quintptr)" with its
// handle. Texts are copies the host owns for the length of the call.
class PluginHost {
public:
    // folders are searched in order for each library file.
    PluginHost(QObject* owner, QStringList folders, SettingsBackend& settings, const Clock& clock);
    ~PluginHost();

    // Loads the plug-in, hands it its parameters and starts it with mode, then writes its check time.
    // Nothing happens while it is loaded already, nor when it cannot be loaded or lacks an export;
    // false then, and in the last two cases error, when given, names the file and the reason.
    bool Run(Plugin plugin, int mode, QString* error = nullptr);
    bool IsLoaded(Plugin plugin) const;
    // Whether a file of the plug-in's library lies in one of the folders (loaded or not).
    bool IsInstalled(Plugin plugin) const;
    // The handle the plug-in was given, 0 when it is not loaded.
    quintptr Handle(Plugin plugin) const;
    // Frees the plug-in holding handle; any other value is ignored.
    void Unload(quintptr handle);
    void UnloadAll();
    // Loads and at once frees the first-close hint library, which does its work while loading.
    void ShowFirstCloseHint();

private:
    struct Loaded {
        std::unique_ptr<QLibrary> library;
        // Numbered per load, so that a late request of a freed load never matches a newer one.
        quintptr handle = 0;
    };

    // The paths where a library of baseName may lie, in the order they are tried.
    QStringList LibraryPaths(const QString& baseName) const;
    // The library found first in the folders; nullptr, and the reason in error, when none loads.
    std::unique_ptr<QLibrary> Load(const QString& baseName, QString* error = nullptr) const;
    void SetParameters(Plugin plugin, QLibrary& library, quintptr handle);

    QObject* m_owner;
    QStringList m_folders;
    SettingsBackend& m_settings;
    const Clock& m_clock;
    std::array<Loaded, 2> m_loaded;
    quintptr m_lastHandle = 0;
};
