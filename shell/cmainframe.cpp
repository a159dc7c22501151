/*
 * Implements the main window. The constructor wires together the wallpaper work, the plug-ins, the
 * pane host, the tree and pane views, three timers, a probe of the current file and the
 * online-source fetcher, and SetUpFrame later loads the stored profile and starts them running.
 * RunCommand checks StateOf before acting and, afterwards, refreshes every action's checked,
 * enabled and visible flags from StateOf. Closing the window normally only hides it; Exit sets
 * m_closing, waits through the idle signal for running wallpaper work, and FinishExit then calls
 * close, which closeEvent accepts.
 */
#include "cmainframe.h"

#include "applicationidentity.h"
#include "buildsettings.h"
#include "ccategoryview.h"
#include "cdefaultview.h"
#include "clock.h"
#include "covdatabase.h"
#include "desktoplinks.h"
#include "desktopnotification.h"
#include "fileprobe.h"
#include "framecommands.h"
#include "framepanehost.h"
#include "profilereports.h"
#include "profileswitch.h"
#include "programtranslations.h"
#include "randomdraw.h"
#include "randomsource.h"
#include "resourceicon.h"
#include "resourceids.h"
#include "settingstable.h"
#include "sourcefetchservice.h"
#include "trayarrival.h"
#include "trayicon.h"
#include "usermessages.h"
#include "wallpaperchanger.h"
#include "wallpapercreditdialog.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QStringList>
#include <QTimer>
#include <QToolBar>

#include <cstring>

namespace {

using namespace CommandId;

// %1 receives the per-file failure lines, joined by newlines.
const char kSaveErrorMessage[] = QT_TRANSLATE_NOOP(
    "CMainFrame",
    "The database could not be saved:\n\n%1\n\nMake room on the disk or make the files and their folder "
    "writable, then retry.  Selecting Cancel will not save your last modifications.");
// One file that could not be saved: its path and the system's reason.
const char kSaveFailureLine[] = QT_TRANSLATE_NOOP("CMainFrame", "%1: %2");
const char kPluginNotLoadedMessage[] =
    QT_TRANSLATE_NOOP("CMainFrame", "New wallpapers cannot be shown.\n\n%1");
const char kVersionCheckNotLoadedMessage[] =
    QT_TRANSLATE_NOOP("CMainFrame", "New versions cannot be checked for.\n\n%1");

// The web address a link command opens; empty for other commands.
QString WebAddress(int id) {
    // Each link command maps to an address from the build settings; an empty address hides that
    // command through StateOf.
    switch (id) {
    case OtherProducts:
        return BuildSettings::kOtherProductsUrl;
    case WallpapersGallery:
        return BuildSettings::kGalleryUrl;
    case HomePage:
        return BuildSettings::kHomePageUrl;
    case MemberArea:
        return BuildSettings::kMemberAreaUrl;
    case Contact:
        return BuildSettings::kContactUrl;
    default:
        return {};
    }
}

// Must name the same commands that WebAddress handles, or a link would be shown without an address
// or never shown at all.
bool IsWebLink(int id) {
    return id == OtherProducts || id == WallpapersGallery || id == HomePage || id == MemberArea ||
           id == Contact;
}

// Zero stands for a command that selects no pane; callers use the result directly as a condition.
int PaneOf(int id) {
    switch (id) {
    case StartPage:
        return PaneNumber::StartPage;
    case ManageWallpapers:
        return PaneNumber::Wallpapers;
    case ManageCategories:
        return PaneNumber::CategorySettings;
    case ManageEffects:
        return PaneNumber::Effects;
    default:
        return 0;
    }
}

} // namespace

// m_paneHost is given *m_work and both views are given *m_paneHost, so each of these has to be
// initialized before the next. The work receives callbacks that start or stop the rotation timer
// and that tell the user when the wallpaper list is empty.
CMainFrame::CMainFrame(FrameServices services, QWidget* parent)
    : QMainWindow(parent), m_services(std::move(services)),
      m_work(new WallpaperWork(
          m_services.database, m_services.settings, m_services.clock, m_services.random, m_services.desktop,
          [this](bool running) { SetRotationTimer(running); }, m_services.readScreenSize,
          [this] { QMessageBox::information(this, windowTitle(), tr(kEmptyWallpaperListMessage)); }, this)),
      m_plugins(this, m_services.pluginFolders, m_services.settings, m_services.clock),
      m_paneHost(std::make_unique<FramePaneHost>(*this, m_services.database, m_services.settings, *m_work)),
      m_categoryView(new CCategoryView(*m_paneHost)), m_defaultView(new CDefaultView(*m_paneHost)),
      m_rotationTimer(new QTimer(this)), m_newWallpaperTimer(new QTimer(this)),
      m_versionTimer(new QTimer(this)), m_currentFile(new FileProbe(this)),
      m_sources(new SourceFetchService(m_services.database, m_services.settings, this)) {
    // Plug-ins ask to be freed with a queued call that carries their handle.
    qRegisterMetaType<quintptr>("quintptr");
    setObjectName("MainFrame");
    setWindowTitle(QString::fromStdString(GetApplicationTitle()));
    setWindowIcon(ApplicationIcon());
    resize(640, 480);
    setMinimumSize(640, 480);

    // While work runs the busy cursor shows and the commands refresh, so StateOf disables the
    // change commands.
    connect(m_work, &WallpaperWork::workStarted, this, [this] {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        UpdateCommandStates();
    });
    // The end of the work restores the cursor and probes the current wallpaper file again, since
    // the work may have changed it.
    connect(m_work, &WallpaperWork::workFinished, this, [this] {
        QApplication::restoreOverrideCursor();
        LearnCurrentFile();
        UpdateCommandStates();
        emit wallpaperWorkFinished();
    });
    connect(m_work, &WallpaperWork::failureChanged, this, &CMainFrame::ShowWorkFailure);
    connect(m_currentFile, &FileProbe::learned, this, [this] {
        UpdateCommandStates();
        UpdateTrayMenuStates();
    });
    // idle is what lets an Exit deferred by a running change finish once that change has ended.
    connect(m_work, &WallpaperWork::idle, this, [this] {
        if (m_exitPending)
            FinishExit();
    });

    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->addWidget(m_categoryView);
    splitter->addWidget(m_defaultView);
    splitter->setStretchFactor(1, 1);
    const int treeWidth = FirstTreeWidth(*m_categoryView);
    // The tree takes its first width and the panes take the rest of the 640-pixel starting width:
    // a tree 200 wide leaves 440.
    splitter->setSizes({treeWidth, 640 - treeWidth});
    setCentralWidget(splitter);
    m_categoryView->InitView();

    CreateActions();
    CreateMenus();
    statusBar()->showMessage(tr("Ready"));
    connect(m_defaultView, &CDefaultView::paneSelected, this, [this] { UpdateCommandStates(); });

    // Each timer gets its period and calls OnTimer with its own id; none of them is started here,
    // only in SetUpFrame.
    const std::tuple<QTimer*, int, int> timers[] = {
        {m_rotationTimer, TimerId::Rotation, TimerPeriodMs::Rotation},
        {m_newWallpaperTimer, TimerId::NewWallpaperCheck, TimerPeriodMs::NewWallpaperCheck},
        {m_versionTimer, TimerId::VersionCheck, TimerPeriodMs::VersionCheck}};
    for (const auto& [timer, id, period] : timers) {
        timer->setInterval(period);
        connect(timer, &QTimer::timeout, this, [this, id] { OnTimer(id); });
    }
    // The callback posts a queued call, so the message box opens from the event loop and not
    // inside the save that failed; since OnSaveError is found by name, it must stay invokable.
    m_services.database.SetSaveErrorCallback(
        [this] { QMetaObject::invokeMethod(this, "OnSaveError", Qt::QueuedConnection); });

    // While a fetch runs, its text is kept in m_sourcesStatus and the tray tip is reset; when it
    // ends, the stored text is cleared and the final text is put on a line under the tip.
    auto showSourcesStatus = [this](const QString& text, bool running) {
        statusBar()->showMessage(text);
        m_sourcesStatus = running ? text : QString();
        if (m_trayIcon)
            m_trayIcon->SetToolTip(running ? TrayToolTip() : TrayToolTip() + '\n' + text);
    };
    connect(m_sources, &SourceFetchService::progress, this,
            [showSourcesStatus](const QString& text) { showSourcesStatus(text, true); });
    connect(m_sources, &SourceFetchService::finished, this,
            [showSourcesStatus](const QString& text) { showSourcesStatus(text, false); });
    // A fetch that changed the collection refills the tree and refreshes the panes.
    connect(m_sources, &SourceFetchService::collectionChanged, this, [this] {
        m_categoryView->FillTree();
        RefreshPanes();
    });
}

CMainFrame::~CMainFrame() {
    // Cleared first, so a save that fails during teardown posts nothing to a window being
    // destroyed.
    m_services.database.SetSaveErrorCallback(nullptr);
    // The tree and the panes reach the window through the pane host: they go while it still exists.
    delete centralWidget();
}

// --- Commands ---

CommandState CMainFrame::StateOf(int id) const {
    CommandState state;
    const bool showWallpaper = Read(m_services.settings, kShowWallpaper) != 0;
    const bool autoChange = Read(m_services.settings, kAutoChange) != 0;
    // Pane commands become check items, checked for the pane on show; the switch below does
    // nothing more for them.
    if (const int pane = PaneOf(id)) {
        state.checkable = true;
        state.checked = m_defaultView->CurrentPane() == pane;
    }
    switch (id) {
    case Toolbar:
        state.checkable = true;
        // isVisibleTo(this) gives the toolbar's own visibility setting even while the window
        // itself is hidden.
        state.checked = findChild<QToolBar*>("DefaultToolbar")->isVisibleTo(this);
        break;
    case StatusBar:
        state.checkable = true;
        state.checked = statusBar()->isVisibleTo(this);
        break;
    case CommandId::ChangeDesktopWallpaper:
    case CommandId::PreviousWallpaper:
        state.enabled = !IsChangeRunning();
        break;
    case OpenCurrentWallpaper:
    case ShowCurrentWallpaperInFolder:
    case AboutThisWallpaper: {
        // What was last learned of the file: the window's thread never waits on a file system.
        const std::string& path = m_services.database.Changer().CurrentWallpaper.Path;
        // A path not probed yet counts as present because of value_or(true), so the commands stay
        // enabled until the probe learns that the file is gone.
        state.enabled = !path.empty() && m_currentFile->Known(path).value_or(true);
        break;
    }
    case CommandId::ExcludeCurrentWallpaper:
    case CommandId::TrashCurrentWallpaper:
        // Disabled while a change runs, and whenever there is no current wallpaper.
        state.enabled = !IsChangeRunning() && !m_services.database.Changer().CurrentWallpaper.Path.empty();
        break;
    case ShowDesktopWithWallpaper:
    case ShowDesktopWithoutWallpaper:
        state.checkable = true;
        // Exactly one command of each pair is checked: with showWallpaper true only
        // ShowDesktopWithWallpaper is.
        state.checked = showWallpaper == (id == ShowDesktopWithWallpaper);
        break;
    case ChangeWallpaperAutomatically:
    case DoNotChangeWallpaperAutomatically:
        state.checkable = true;
        state.checked = autoChange == (id == ChangeWallpaperAutomatically);
        // Automatic change is only offered while the wallpaper is shown.
        state.enabled = showWallpaper;
        break;
    case ManageUserProfiles:
        state.enabled = m_profileMenuEnabled;
        break;
    case ShowNewWallpapers:
        state.visible = HasNewWallpaperFeed();
        break;
    case CheckForNewVersions:
        state.visible = ChecksVersions();
        break;
    default:
        if (IsWebLink(id))
            state.visible = !WebAddress(id).isEmpty();
        break;
    }
    return state;
}

void CMainFrame::UpdateCommandStates() {
    for (const auto& [id, action] : m_actions) {
        const CommandState state = StateOf(id);
        // The blocker keeps setChecked and the other setters from emitting the action's signals
        // while states are refreshed.
        const QSignalBlocker blocker(action);
        action->setCheckable(state.checkable);
        action->setChecked(state.checked);
        action->setEnabled(state.enabled);
        action->setVisible(state.visible);
    }
}

void CMainFrame::LearnCurrentFile() {
    // The result arrives later through the learned signal, which refreshes the commands and the
    // tray menu.
    m_currentFile->Check(m_services.database.Changer().CurrentWallpaper.Path);
}

QAction* CMainFrame::Action(int id) const {
    const auto found = m_actions.find(id);
    return found == m_actions.end() ? nullptr : found->second;
}

void CMainFrame::RunCommand(int id) {
    // States are checked again here, so a disabled or hidden command that still reaches this point
    // does nothing.
    if (!StateOf(id).enabled || !StateOf(id).visible)
        return;
    // Profile commands form a range of ids and k indexes the profile list: FirstProfile + 2
    // switches to the third profile, and an index beyond the list is ignored.
    if (id >= FirstProfile && id <= LastProfile) {
        const std::vector<std::string>& profiles = m_services.database.Profiles();
        const size_t k = static_cast<size_t>(id - FirstProfile);
        if (m_profileMenuEnabled && k < profiles.size())
            SwitchToProfile(profiles[k]);
        return;
    }
    // Pane, link and profile commands return early and skip the refresh at the end; SelectPane
    // refreshes the states itself.
    if (const int pane = PaneOf(id)) {
        SelectPane(pane);
        return;
    }
    if (IsWebLink(id)) {
        OpenWebPage(WebAddress(id));
        return;
    }
    switch (id) {
    case ShowWindow:
        ShowFrameWindow();
        break;
    case CommandId::Exit:
        Exit();
        break;
    case Toolbar:
        // Toggles the bar by inverting the checked state read back through StateOf.
        findChild<QToolBar*>("DefaultToolbar")->setVisible(!StateOf(id).checked);
        break;
    case StatusBar:
        statusBar()->setVisible(!StateOf(id).checked);
        break;
    case CommandId::ChangeDesktopWallpaper:
        ChangeDesktopWallpaper();
        break;
    case CommandId::PreviousWallpaper:
        PreviousWallpaper();
        break;
    case OpenCurrentWallpaper:
        OpenPictureFile(QFile::decodeName(
            QByteArray::fromStdString(m_services.database.Changer().CurrentWallpaper.Path)));
        break;
    case ShowCurrentWallpaperInFolder:
        ShowFileInFolder(QFile::decodeName(
            QByteArray::fromStdString(m_services.database.Changer().CurrentWallpaper.Path)));
        break;
    case CommandId::ExcludeCurrentWallpaper:
        ExcludeCurrentWallpaper();
        break;
    case CommandId::TrashCurrentWallpaper:
        AskToTrashCurrentWallpaper();
        break;
    case AboutThisWallpaper:
        ShowWallpaperCredit(this, m_services.database, m_services.database.Changer().CurrentWallpaper.Path);
        break;
    case ShowDesktopWithWallpaper:
        Write(m_services.settings, kShowWallpaper, 1);
        RefreshWallpaper();
        break;
    case ShowDesktopWithoutWallpaper:
        Write(m_services.settings, kShowWallpaper, 0);
        UpdateDesktop();
        break;
    case ChangeWallpaperAutomatically:
        Write(m_services.settings, kAutoChange, 1);
        // Switching automatic change on moves a stored rotation value of 1 to 2 before the timer
        // starts.
        if (Read(m_services.settings, kWallpaperRotation) == 1)
            Write(m_services.settings, kWallpaperRotation, 2);
        SetRotationTimer(true);
        break;
    case DoNotChangeWallpaperAutomatically:
        SetRotationTimer(false);
        Write(m_services.settings, kAutoChange, 0);
        break;
    case ShowNewWallpapers: {
        // The daily check stays silent; a command the user asked for does not.
        QString error;
        // A warning appears only when the loader gives an error text; a failure without text stays
        // silent.
        if (!m_plugins.Run(Plugin::Nuvora, 1, &error) && !error.isEmpty())
            QMessageBox::warning(this, windowTitle(), tr(kPluginNotLoadedMessage).arg(error));
        break;
    }
    case CheckForNewVersions: {
        QString error;
        if (!m_plugins.Run(Plugin::Verwatch, 1, &error) && !error.isEmpty())
            QMessageBox::warning(this, windowTitle(), tr(kVersionCheckNotLoadedMessage).arg(error));
        break;
    }
    case Help:
        OpenHelpPage();
        break;
    case GettingStartedTutorial:
        OpenHelpPage(HelpContext::StartPage);
        break;
    default:
        OpenDialog(id);
        break;
    }
    // A command may change what the tray tip and the actions show, so both are refreshed after it
    // runs.
    if (m_trayIcon)
        m_trayIcon->SetToolTip(TrayToolTip());
    UpdateCommandStates();
}

void CMainFrame::SetProfileMenuEnabled(bool enabled) {
    m_profileMenuEnabled = enabled;
    UpdateCommandStates();
}

void CMainFrame::SwitchToProfile(const std::string& name, std::function<void(bool loaded)> done) {
    // Deferred until the wallpaper work is idle; the tree, the panes and the desktop are refreshed
    // even if loading fails, and done then receives whether the profile loaded.
    m_work->WhenIdle([this, name, done = std::move(done)] {
        const ProfileSwitch switched = SwitchProfile(m_services.database, name, m_services.settings);
        m_categoryView->FillTree();
        RefreshPanes();
        UpdateDesktop();
        if (done)
            done(switched.loaded);
    });
}

// --- Set-up, showing, closing ---

void CMainFrame::SetUpFrame() {
    // The changer is set up before the stored profile opens, and the random source is seeded after
    // it.
    m_work->Changer().InitChanger();
    OpenStoredProfile(m_services.database, m_services.settings);
    m_services.random.seed(ProcessSeed());

    // Started at logon with auto-close set, the program changes the wallpaper once and exits,
    // showing no window and starting no timers.
    if (m_startedAtLogon && Read(m_services.settings, kChangeWallpaperStartupAutoClose) != 0) {
        UpdateDesktop();
        // Exit waits for the change just started, so the bitmap is never cut off.
        Exit();
        return;
    }
    // Notes about damaged files are shown together in a single warning, separated by blank lines.
    if (const std::vector<std::string> notes = DamagedFileNotes(m_services.database); !notes.empty()) {
        QStringList lines;
        for (const std::string& note : notes)
            lines << QString::fromStdString(note);
        QMessageBox::warning(this, windowTitle(), lines.join(QStringLiteral("\n\n")));
    }
    if (Read(m_services.settings, kChangeWallpaperOnStartup) != 0)
        UpdateDesktop();

    SetTrayDefaultItem();
    if (m_services.trayAvailable) {
        CreateTrayIcon();
    } else {
        // Watches for a tray to come; a child of the window.
        auto* arrival = new TrayArrival(this);
        connect(arrival, &TrayArrival::arrived, this, [this] {
            m_services.trayAvailable = true;
            CreateTrayIcon();
        });
    }
    RestoreLayout();
    // Only a start at logon leaves the window hidden.
    if (!m_startedAtLogon)
        show();
    else if (!m_services.trayAvailable)
        // Nothing on the screen would tell that the program runs, nor how to reach it.
        SendDesktopNotification(
            windowTitle(),
            tr("Orviascape runs in the background and changes your desktop wallpaper. This "
               "desktop has no notification area: start Orviascape again to open its "
               "window."),
            QStringLiteral("orviascape"));

    m_categoryView->FillTree();
    SelectPane(PaneNumber::StartPage);
    // Queued, so the panes refresh from the event loop once set-up has returned.
    QMetaObject::invokeMethod(this, "RefreshPanes", Qt::QueuedConnection);

    // Only the rotation timer depends on a setting; both check timers start in every case.
    if (Read(m_services.settings, kAutoChange) != 0)
        m_rotationTimer->start();
    m_newWallpaperTimer->start();
    m_versionTimer->start();
    m_sources->Start();

    // Every monitor counts: one plugged in, removed, moved or resized changes the wallpaper's layout.
    auto watchScreen = [this](QScreen* screen) {
        // UniqueConnection keeps a screen already connected from being connected twice; a null
        // screen is not connected, but the change is still handled.
        if (screen)
            connect(screen, &QScreen::geometryChanged, this, &CMainFrame::OnScreenChanged,
                    Qt::UniqueConnection);
        OnScreenChanged();
    };
    connect(qGuiApp, &QGuiApplication::primaryScreenChanged, this, watchScreen);
    connect(qGuiApp, &QGuiApplication::screenAdded, this, watchScreen);
    // Queued: while the signal is emitted the screen is still in the list.
    connect(qGuiApp, &QGuiApplication::screenRemoved, this, &CMainFrame::OnScreenChanged,
            Qt::QueuedConnection);
    // Screens present at start are connected here; screens added later are connected through the
    // screenAdded handler.
    for (QScreen* screen : QGuiApplication::screens())
        connect(screen, &QScreen::geometryChanged, this, &CMainFrame::OnScreenChanged, Qt::UniqueConnection);
    LearnCurrentFile();
    UpdateCommandStates();
}

void CMainFrame::ShowFrameWindow() {
    // A hidden window is centred on the primary screen's available area before it shows, and a
    // minimized one is restored; a window already on screen is left as it is and not raised.
    if (isHidden()) {
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            QRect frame = frameGeometry();
            frame.moveCenter(screen->availableGeometry().center());
            move(frame.topLeft());
        }
        show();
    } else if (isMinimized()) {
        showNormal();
    } else {
        return;
    }
    raise();
    activateWindow();
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    // Three cases follow: closing while a change still runs, closing for real, and the user
    // closing the window, which only hides it.
    if (m_closing && m_exitPending) {
        // Exit waits for the running change; the close box only hides the window meanwhile.
        event->ignore();
        hide();
        return;
    }
    if (m_closing) {
        m_closed = true;
        SaveLayout();
        event->accept();
        // The waiters are moved out before any of them runs, so one that calls Exit again adds to
        // a fresh list rather than the one being walked.
        const std::vector<std::function<void()>> waiters = std::move(m_exitWaiters);
        for (const auto& closed : waiters)
            closed();
        emit exited();
        return;
    }
    event->ignore();
    // Without a tray the program runs on in the background too; starting it again shows the window.
    hide();
    // The first-close hint is only shown where a tray exists and the setting asks for it.
    if (m_services.trayAvailable && Read(m_services.settings, kFirstTimeCloseDialogShow) != 0)
        m_plugins.ShowFirstCloseHint();
}

void CMainFrame::showEvent(QShowEvent* event) {
    m_everShown = true;
    QMainWindow::showEvent(event);
}

void CMainFrame::Exit(std::function<void()> closed) {
    // Every caller's closed callback runs once closeEvent accepts; the timers stop at once, so no
    // new change starts while the exit waits.
    if (closed)
        m_exitWaiters.push_back(std::move(closed));
    StopTimers();
    m_closing = true;
    // A running change defers the close: the work's idle signal calls FinishExit later.
    if (IsChangeRunning()) {
        m_exitPending = true;
        return;
    }
    FinishExit();
}

// For callers that cannot wait on the event loop: FinishNow completes the running work here, and a
// call after the window has closed does nothing.
void CMainFrame::ExitNow() {
    if (m_closed)
        return;
    StopTimers();
    m_closing = true;
    m_exitPending = false;
    m_work->FinishNow();
    FinishExit();
}

void CMainFrame::SaveSession() {
    if (m_closed)
        return;
    // Running work is completed before the layout is saved; nothing happens once the window has
    // closed.
    m_work->FinishNow();
    SaveLayout();
}

void CMainFrame::StopTimers() {
    m_rotationTimer->stop();
    m_newWallpaperTimer->stop();
    m_versionTimer->stop();
}

void CMainFrame::FinishExit() {
    // m_exitPending is cleared before close(), so closeEvent takes the accepting branch, m_closing
    // being already set; plug-ins unload before that.
    m_exitPending = false;
    hide();
    m_plugins.UnloadAll();
    close();
}

// --- The wallpaper machinery ---

bool CMainFrame::IsChangeRunning() const {
    return m_work->IsRunning();
}

void CMainFrame::UpdateDesktop() {
    m_work->UpdateDesktop();
}

void CMainFrame::ChangeDesktopWallpaper(std::function<void(const ChangeReport&)> report) {
    m_work->ChangeDesktopWallpaper(std::move(report));
}

void CMainFrame::PreviousWallpaper(std::function<void(const PreviousReport&)> report) {
    // A caller's report receives the outcome; without one, a missing previous wallpaper brings up
    // a message box.
    m_work->PreviousWallpaper([this, report = std::move(report)](const PreviousReport& outcome) {
        if (report)
            report(outcome);
        else if (!outcome.found)
            QMessageBox::information(this, windowTitle(), tr(kNoPreviousWallpaperMessage));
    });
}

void CMainFrame::RefreshWallpaper(std::function<void(bool, const std::string&)> done) {
    m_work->RefreshWallpaper(std::move(done));
}

void CMainFrame::OnScreenChanged() {
    m_work->OnScreenChanged();
}

// --- Plug-ins and the collection ---

bool CMainFrame::ChecksVersions() const {
    return HasVersionCheck() && m_plugins.IsInstalled(Plugin::Verwatch);
}

void CMainFrame::UnloadDLL(quintptr handle) {
    // Reached through the queued call that plug-ins make with their handle, which is why quintptr
    // is registered in the constructor.
    m_plugins.Unload(handle);
}

// --- Messages of the collection and the panes ---

void CMainFrame::OnSaveError() {
    QStringList failures;
    // One line per failed file: its path decoded from the file-system encoding and strerror's text
    // for the error number.
    for (const COVDatabase::SaveFailure& failure : m_services.database.SaveFailures())
        failures << tr(kSaveFailureLine)
                        .arg(QFile::decodeName(QByteArray::fromStdString(failure.path)),
                             QString::fromLocal8Bit(std::strerror(failure.error)));
    // A retry meanwhile may have saved them all.
    if (failures.isEmpty())
        return;
    QMessageBox box(QMessageBox::Critical, tr("Database could not be saved"),
                    tr(kSaveErrorMessage).arg(failures.join('\n')), QMessageBox::Retry | QMessageBox::Cancel,
                    this);
    // Cancel leaves the last changes unsaved and shows nothing further.
    if (box.exec() != QMessageBox::Retry)
        return;
    COVDatabase& database = m_services.database;
    // Each file is tried, in this order, whatever the others gave.
    const bool categories = database.SaveCategories();
    const bool wallpapers = database.SaveWallpaperPaths();
    const bool effects = database.SaveEffects();
    if (!categories || !wallpapers || !effects)
        QMetaObject::invokeMethod(this, "OnSaveError", Qt::QueuedConnection);
}

CPaneHost& CMainFrame::PaneHost() {
    return *m_paneHost;
}

void CMainFrame::RefreshPanes() {
    m_defaultView->RefreshPanes();
}

void CMainFrame::SelectPane(int pane) {
    // Selecting a pane changes which pane command is checked, so the command states refresh.
    m_defaultView->SelectPane(pane);
    UpdateCommandStates();
}
