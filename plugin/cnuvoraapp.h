#pragma once

#include "nuvoraparams.h"

#include <memory>

class CNuvoraWnd;
class QTranslator;

// The plug-in's process-wide state for one load: the host's parameters and the run's window.
// It lives as long as the library is loaded; unloading it ends a window that is still alive.
class CNuvoraApp {
public:
    CNuvoraApp();
    ~CNuvoraApp();
    CNuvoraApp(const CNuvoraApp&) = delete;
    CNuvoraApp& operator=(const CNuvoraApp&) = delete;

    // Replaces all four parameters; the texts are copied.
    void SetParam(QObject* owner, quintptr handle, const char* thumbnailFolder, const char* dataFolder);
    // Starts the load's one run; while its window lives, only gives that window the focus.
    void RunDialog(int mode);

private:
    NuvoraParams m_params;
    // The plug-in's own catalogue for the user's language, installed into the host's application
    // for as long as the library is loaded.
    std::unique_ptr<QTranslator> m_translator;
    std::unique_ptr<CNuvoraWnd> m_window;
};
