#include "corviascapeapp.h"

#include "applicationidentity.h"
#include "cmainframe.h"
#include "createdesktopwallpaper.h"
#include "installedpaths.h"
#include "instanceclient.h"
#include "instanceserver.h"
#include "programtranslations.h"
#include "remoterequests.h"
#include "resourceicon.h"
#include "settingstable.h"
#include "terminationsignal.h"
#include "trayarrival.h"

#include <QApplication>
#include <QSessionManager>

#include <algorithm>
#include <cctype>
#include <iostream>

namespace {

std::string Trimmed(const std::string& token) {
    const size_t first = token.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return token.substr(first, token.find_last_not_of(' ') - first + 1);
}

// "/startup" in any letter case, with spaces around it or not.
bool IsStartupSwitch(const std::string& token) {
    std::string word = Trimmed(token);
    std::transform(word.begin(), word.end(), word.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return word == "/startup";
}

} // namespace

bool IsApplicationStart(const std::vector<std::string>& args) {
    return std::all_of(args.begin(), args.end(), IsStartupSwitch);
}

bool ShowRunningCopy() {
    InstanceReply reply;
    QString error;
    return SendToRunningCopy({"show"}, reply, error) == InstanceLookup::Sent;
}

COrviascapeApp::COrviascapeApp(int& argc, char** argv) {
    QApplication::setApplicationName(QString::fromStdString(GetApplicationTitle()));
    QApplication::setApplicationVersion(QString::fromStdString(GetApplicationVersion()));
    QApplication::setOrganizationName("Tellbrook");
    QApplication::setDesktopFileName("orviascape");
    m_application = std::make_unique<QApplication>(argc, argv);
    InstallProgramTranslations();
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setWindowIcon(ApplicationIcon());
}

COrviascapeApp::~COrviascapeApp() {
    // The window goes before the application object it lives in.
    m_termination.reset();
    m_frame.reset();
    m_server.reset();
}

bool COrviascapeApp::InitInstance(const std::vector<std::string>& tokens) {
    m_server = std::make_unique<InstanceServer>();
    QString error;
    if (!m_server->listen(&error)) {
        if (error.isEmpty()) {
            // Another copy took the lock first: it shows itself and this one ends.
            ShowRunningCopy();
            return false;
        }
        // The program still works alone; only later starts cannot reach it.
        std::cerr << "orviascape: " << error.toStdString() << '\n';
    }

    m_desktop = CreateDesktopWallpaper(m_settings);
    m_frame = std::make_unique<CMainFrame>(FrameServices{m_database, m_settings, m_clock, m_random,
                                                         *m_desktop, PluginFolders(),
                                                         SystemTrayPresent(), nullptr});

    for (const std::string& token : tokens) {
        if (!IsStartupSwitch(token))
            continue;
        if (Read(m_settings, kStartAtWindowsLogon) == 0)
            return false;
        m_frame->SetStartedAtLogon(true);
    }

    QObject::connect(m_frame.get(), &CMainFrame::exited, m_application.get(), &QCoreApplication::quit,
                     Qt::QueuedConnection);
    // A session that ends keeps what Exit keeps: SIGTERM is Exit itself; a session that asks its
    // programs to save gets the running change's result and the layout; an event loop that ends
    // some other way ends the change first.
    m_termination = std::make_unique<TerminationSignal>();
    QObject::connect(m_termination.get(), &TerminationSignal::received, m_frame.get(),
                     [this] { m_frame->Exit(); });
    QObject::connect(m_application.get(), &QGuiApplication::commitDataRequest, m_frame.get(),
                     [this](QSessionManager&) { m_frame->SaveSession(); });
    QObject::connect(m_application.get(), &QCoreApplication::aboutToQuit, m_frame.get(),
                     [this] { m_frame->ExitNow(); });
    m_server->setRequestHandler(
        [this](const QStringList& words, std::function<void(const InstanceReply&)> reply) {
            HandleRemoteRequest(*m_frame, m_database, words, reply);
        });
    m_frame->SetUpFrame();
    return true;
}

int COrviascapeApp::Run() {
    return m_application->exec();
}
