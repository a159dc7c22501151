#pragma once

#include "covdatabase.h"
#include "qsettingsbackend.h"
#include "randomsource.h"
#include "systemclock.h"

#include <memory>
#include <string>
#include <vector>

class CMainFrame;
class DesktopWallpaper;
class InstanceServer;
class QApplication;
class TerminationSignal;

// The running application: one copy per user, holding the collection, the main window in the tray
// and the channel through which later starts of the program reach it.
class COrviascapeApp {
public:
    COrviascapeApp(int& argc, char** argv);
    ~COrviascapeApp();

    // Start-up with the command line's tokens. False ends the process at once: another copy runs
    // (and was asked to show itself), or "/startup" came while starting at log-on is switched off.
    bool InitInstance(const std::vector<std::string>& tokens);
    // The event loop, until Exit.
    int Run();

private:
    std::unique_ptr<QApplication> m_application;
    QSettingsBackend m_settings;
    SystemClock m_clock;
    RandomSource m_random;
    COVDatabase m_database;
    std::unique_ptr<DesktopWallpaper> m_desktop;
    std::unique_ptr<InstanceServer> m_server;
    std::unique_ptr<CMainFrame> m_frame;
    std::unique_ptr<TerminationSignal> m_termination;
};

// Whether the command line starts the application: no arguments, or only the "/startup" switch.
bool IsApplicationStart(const std::vector<std::string>& args);

// Asks a running copy to show its window; true when one did.
bool ShowRunningCopy();
