// A stand-in plug-in library for the host's tests. Every call is written as a line to the file named
// by ORVIASCAPE_TEST_PLUGIN_LOG. Built as "Nuvora" and "Verwatch" (their two parameter lists), as a
// "Verwatch" without RunDialog, and as "Trayhint", which only says that it was loaded.

#include <QMetaObject>
#include <QObject>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

QObject* g_owner = nullptr;
quintptr g_handle = 0;

void Log(const std::string& line) {
    const char* path = std::getenv("ORVIASCAPE_TEST_PLUGIN_LOG");
    if (!path)
        return;
    if (FILE* file = std::fopen(path, "a")) {
        std::fprintf(file, "%s\n", line.c_str());
        std::fclose(file);
    }
}

#if defined(TEST_PLUGIN_TRAYHINT)
[[maybe_unused]] const bool g_loaded = (Log("Trayhint loaded"), true);
#endif

} // namespace

extern "C" {

#if defined(TEST_PLUGIN_NUVORA)
Q_DECL_EXPORT void SetParam(QObject* owner, quintptr handle, const char* thumbnailFolder,
                            const char* dataFolder) {
    g_owner = owner;
    g_handle = handle;
    Log("Nuvora SetParam " + std::to_string(handle) + " " + thumbnailFolder + " " + dataFolder);
}
#elif defined(TEST_PLUGIN_VERWATCH)
Q_DECL_EXPORT void SetParam(QObject* owner, quintptr handle, const char* title, const char* address,
                            const char* edition, const char* version, const char* tempFolder) {
    g_owner = owner;
    g_handle = handle;
    Log("Verwatch SetParam " + std::to_string(handle) + " " + title + " " + address + " " + edition + " " +
        version + " " + tempFolder);
}
#endif

#if (defined(TEST_PLUGIN_NUVORA) || defined(TEST_PLUGIN_VERWATCH)) && !defined(TEST_PLUGIN_NO_RUN_DIALOG)
// A scheduled run (mode 0) has nothing to show and asks to be freed at once, as a real one may.
Q_DECL_EXPORT void RunDialog(int mode) {
    Log("RunDialog " + std::to_string(mode));
    if ((mode & 0xff) == 0)
        QMetaObject::invokeMethod(g_owner, "UnloadDLL", Qt::QueuedConnection, Q_ARG(quintptr, g_handle));
}
#endif
}
