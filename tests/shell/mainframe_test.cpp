// The main window's commands, states, tray menu, tooltip, timers and change thread,
// on the offscreen platform with a real collection in a temporary home.

#include "cdefaultview.h"
#include "cpanehost.h"
#include "filepermissionsenforced.h"
#include "framefixture.h"
#include "resourceids.h"
#include "settingshelpers.h"
#include "settingstable.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>

#include <sys/resource.h>
#include <unistd.h>

using namespace CommandId;

namespace {

// Clicks OK in every message box that comes up while it lives, noting each box's text in shown.
class MessageBoxAnswers {
public:
    // A timer polls for the active modal widget every intervalMs. shown is held by reference, so
    // the list must outlive this object.
    MessageBoxAnswers(QStringList& shown, int intervalMs) {
        QObject::connect(&m_timer, &QTimer::timeout, [&shown] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                shown << box->text();
                // Clicking OK closes the box, so the next tick sees either nothing or the next
                // box.
                box->button(QMessageBox::Ok)->click();
            }
        });
        m_timer.start(intervalMs);
    }

private:
    // Destroying the timer with this object stops the answers.
    QTimer m_timer;
};

} // namespace

class MainFrameTest : public QObject {
    Q_OBJECT

private slots:
    void menusToolbarAndTexts();
    void trayMenuDefaultItemAndToolTip();
    void commandStatesFollowTheSettings();
    void automaticChangeCommandsStartAndStopTheRotationTimer();
    void changeRunsOnTheWorkerOnceAndIsDisabledMeanwhile();
    void emptyListIsReportedToTheAsker();
    void rotationTimerChangesAfterTheSetMinutes();
    void aChangeTheDesktopDidNotTakeIsTriedAgainAfterAGrowingWait();
    void aProfileFileThatCannotBeWrittenIsToldOnce_data();
    void aProfileFileThatCannotBeWrittenIsToldOnce();
    void aPictureWithoutMemoryEndsTheChangeWithItsReason();
    void aProfileSwitchDuringAChangeWaitsForIt();
    void screenSizeChangeRecomposesTheCurrentWallpaper();
    void showWithoutWallpaperRemovesIt();
    void workAskedForDuringAChangeWaitsForIt();
    void profileMenuListsAtMost63Profiles();
    void closingHidesOrMinimisesAndExitWaitsForTheChange();
    void layoutIsSavedAtExitAndRestored();
    void viewMenuShowsAndHidesTheBars_data();
    void viewMenuShowsAndHidesTheBars();
    void aWindowNeverShownSavesNoLayout();
    void theCloseBoxDuringExitWaitsForTheChange();
    void aSessionThatEndsFinishesTheChangeWhileItsDrawWaits();
    void failedSaveOffersRetryUntilCancelled();
    void damagedDataFileIsToldAtStartUp();
    void helpAndWebLinksOpenInTheBrowser();
};

// While it lives, the process may map at most extra bytes more than it has mapped now: an allocation
// past that fails as it does on a machine out of memory.
class AddressSpaceLimit {
public:
    // The current limit is saved first, so it can be put back when the object goes.
    explicit AddressSpaceLimit(rlim_t extra) {
        getrlimit(RLIMIT_AS, &m_saved);
        size_t pages = 0;
        // The first field of /proc/self/statm is the process's total size in pages.
        std::ifstream("/proc/self/statm") >> pages;
        rlimit limited = m_saved;
        // The new cap is the mapped size plus extra. For example, 100000 pages of 4096 bytes is
        // 409600000 bytes; adding 512 MiB gives a cap of 946470912 bytes.
        limited.rlim_cur = pages * static_cast<rlim_t>(sysconf(_SC_PAGESIZE)) + extra;
        setrlimit(RLIMIT_AS, &limited);
    }
    // The saved limit is restored, so the tests that follow get their memory back.
    ~AddressSpaceLimit() { setrlimit(RLIMIT_AS, &m_saved); }
    // Not copyable, so the saved limit is restored exactly once.
    AddressSpaceLimit(const AddressSpaceLimit&) = delete;
    AddressSpaceLimit& operator=(const AddressSpaceLimit&) = delete;

private:
    rlimit m_saved{};
};

// Takes the addresses the program hands to the desktop's browser.
class UrlCatcher : public QObject {
    Q_OBJECT

public:
    // Unlike the catcher in the panes test, this one registers nothing itself; the test sets and
    // unsets its handlers.
    QList<QUrl> opened;

public slots:
    void open(const QUrl& url) { opened << url; }
};

void MainFrameTest::menusToolbarAndTexts() {
    FrameWorld world;
    world.frame->SetUpFrame();
    QStringList titles;
    for (QAction* menu : world.frame->menuBar()->actions())
        titles << menu->text();
    // The & in each title marks its keyboard mnemonic.
    QCOMPARE(titles, (QStringList{"&File", "&View", "&Tools", "&Help"}));
    QCOMPARE(world.frame->Action(ManageWallpapers)->text(), QString("Manage Wallpapers"));
    // In Qt action text, && stands for one literal ampersand.
    QCOMPARE(world.frame->Action(ManageScheduleSequences)->text(), QString("Manage Schedule && Sequences"));
    QCOMPARE(world.frame->Action(About)->text(), QString("&About Orviascape"));

    auto* toolbar = world.frame->findChild<QToolBar*>("DefaultToolbar");
    QVERIFY(toolbar);
    QStringList captions;
    for (QAction* action : toolbar->actions()) {
        // Separators are skipped, so only the buttons' captions are compared.
        if (!action->isSeparator())
            captions << action->iconText();
    }
    QCOMPARE(captions, (QStringList{"Wallpapers", "Categories", "Effects", "Schedule && Sequences",
                                    "Change Desktop Wallpaper"}));
    // Every button must carry an icon; the failure message names the caption of the first one
    // without.
    for (QAction* action : toolbar->actions()) {
        if (!action->isSeparator())
            QVERIFY2(!action->icon().isNull(), qPrintable(action->iconText()));
    }
    QCOMPARE(world.frame->windowTitle(), QString("Orviascape"));
    QVERIFY(world.frame->isVisible());
    // The frame will not shrink below 640 x 480.
    QCOMPARE(world.frame->minimumSize(), QSize(640, 480));
}

void MainFrameTest::trayMenuDefaultItemAndToolTip() {
    FrameWorld world;
    world.frame->SetUpFrame();
    struct Case {
        int doubleClick;
        QString defaultText;
    };
    // The double-click setting chooses the menu's default item: 1 gives the program's own item, 2
    // gives the change command.
    for (const Case& c : {Case{1, "&Orviascape"}, Case{2, "&Change Desktop Wallpaper"}}) {
        Write(world.settings, kTrayIconDoubleClick, c.doubleClick);
        // The menu is built anew each time, so it reads the setting just written.
        std::unique_ptr<QMenu> menu = world.frame->BuildTrayMenu();
        QVERIFY(menu->defaultAction());
        QCOMPARE(menu->defaultAction()->text(), c.defaultText);
        // The plugins' item and Exit are in the menu whatever the setting.
        QVERIFY(FindAction(*menu, "Orvia Wallpapers"));
        QVERIFY(FindAction(*menu, "E&xit"));
    }
    QCOMPARE(world.frame->TrayToolTip(), QString("Orviascape"));
    world.frame->RunCommand(DoNotChangeWallpaperAutomatically);
    // With automatic changes off, the tooltip gets a second line that says so.
    QCOMPARE(world.frame->TrayToolTip(), QString("Orviascape\n(AUTOMATIC WALLPAPER UPDATE IS DISABLED)"));
}

void MainFrameTest::commandStatesFollowTheSettings() {
    FrameWorld world;
    world.frame->SetUpFrame();
    CMainFrame& frame = *world.frame;
    QVERIFY(frame.StateOf(StartPage).checked);
    frame.RunCommand(ManageEffects);
    // Pane 4 is where ManageEffects leads, as this test expects.
    QCOMPARE(frame.DefaultView().CurrentPane(), 4);
    QVERIFY(frame.StateOf(ManageEffects).checked);
    QVERIFY(!frame.StateOf(StartPage).checked);
    QVERIFY(frame.Action(ManageEffects)->isChecked());

    QVERIFY(frame.StateOf(ShowDesktopWithWallpaper).checked);
    QVERIFY(frame.StateOf(ChangeWallpaperAutomatically).enabled);
    // No command is run: StateOf reflects the setting just written, ticking "without wallpaper"
    // and disabling both automatic-change commands.
    Write(world.settings, kShowWallpaper, 0);
    QVERIFY(frame.StateOf(ShowDesktopWithoutWallpaper).checked);
    QVERIFY(!frame.StateOf(ChangeWallpaperAutomatically).enabled);
    QVERIFY(!frame.StateOf(DoNotChangeWallpaperAutomatically).enabled);

    // Disabling the profile menu also disables its action, not only the reported state.
    frame.SetProfileMenuEnabled(false);
    QVERIFY(!frame.StateOf(ManageUserProfiles).enabled);
    QVERIFY(!frame.Action(ManageUserProfiles)->isEnabled());

    // StatusBar is a toggle; from its shown state, one run unticks it.
    frame.RunCommand(StatusBar);
    QVERIFY(!frame.StateOf(StatusBar).checked);
}

void MainFrameTest::automaticChangeCommandsStartAndStopTheRotationTimer() {
    FrameWorld world;
    // Written before SetUpFrame, so the frame starts with automatic changes off.
    Write(world.settings, kAutoChange, 0);
    Write(world.settings, kWallpaperRotation, 1);
    world.frame->SetUpFrame();
    QVERIFY(!world.frame->IsTimerActive(TimerId::Rotation));
    // These two timers run whether or not automatic changes are on.
    QVERIFY(world.frame->IsTimerActive(TimerId::NewWallpaperCheck));
    QVERIFY(world.frame->IsTimerActive(TimerId::VersionCheck));

    world.frame->RunCommand(ChangeWallpaperAutomatically);
    QCOMPARE(Read(world.settings, kAutoChange), 1);
    // Turning automatic changes on writes 1 to kAutoChange and also raises kWallpaperRotation from
    // 1 to 2.
    QCOMPARE(Read(world.settings, kWallpaperRotation), 2);
    QVERIFY(world.frame->IsTimerActive(TimerId::Rotation));

    world.frame->RunCommand(DoNotChangeWallpaperAutomatically);
    QCOMPARE(Read(world.settings, kAutoChange), 0);
    // Turning them off stops the rotation timer at once.
    QVERIFY(!world.frame->IsTimerActive(TimerId::Rotation));
}

void MainFrameTest::changeRunsOnTheWorkerOnceAndIsDisabledMeanwhile() {
    FrameWorld world;
    // The desktop starts without a wallpaper, so the change must switch it back on.
    Write(world.settings, kShowWallpaper, 0);
    world.frame->SetUpFrame();
    world.desktop.hold = true;
    world.frame->RunCommand(ChangeDesktopWallpaper);
    QVERIFY(world.frame->IsChangeRunning());
    QVERIFY(!world.frame->Action(ChangeDesktopWallpaper)->isEnabled());
    // The change command writes 1 before its work has finished.
    QCOMPARE(Read(world.settings, kShowWallpaper), 1);
    world.frame->RunCommand(ChangeDesktopWallpaper); // disabled: no second change
    world.frame->ChangeDesktopWallpaper();           // and a second request joins the running one
    // The rotation timer is stopped while the change runs.
    QVERIFY(!world.frame->IsTimerActive(TimerId::Rotation));
    world.desktop.hold = false;
    world.WaitForWork();
    // Only one bitmap reached the desktop, despite the two further requests.
    QCOMPARE(world.desktop.applied.size(), size_t(1));
    QVERIFY(world.frame->Action(ChangeDesktopWallpaper)->isEnabled());
    QCOMPARE(QString::fromStdString(Read(world.settings, kLastWallpaperPathFile)), world.picture);
    QCOMPARE(QString::fromStdString(Read(world.settings, kLastWallpaperPathCategory)), QString("Default"));
    // The timer starts again once the change has ended.
    QVERIFY(world.frame->IsTimerActive(TimerId::Rotation));
    // The bitmap was composed at the screen's size.
    QCOMPARE(QImage(QString::fromStdString(world.desktop.applied[0])).size(), QSize(320, 200));
}

void MainFrameTest::emptyListIsReportedToTheAsker() {
    FrameWorld world;
    world.frame->SetUpFrame();
    // The collection's only picture is removed, so a change has nothing to draw from.
    world.database.RemoveWallpaperPath("Default", world.picture.toStdString());
    std::optional<ChangeReport> report;
    world.frame->ChangeDesktopWallpaper([&](const ChangeReport& r) { report = r; });
    QVERIFY(QTest::qWaitFor([&] { return report.has_value(); }, 20000));
    QVERIFY(!report->changed);
    // The report is not a change and counts no candidates; the desktop is never called.
    QCOMPARE(report->candidateCount, 0);
    QVERIFY(world.desktop.applied.empty());
}

void MainFrameTest::rotationTimerChangesAfterTheSetMinutes() {
    FrameWorld world;
    // A change every 3 minutes.
    Write(world.settings, kWallpaperRotationEveryXMinutes, 3);
    world.frame->SetUpFrame();
    // The clock is never moved here, so the ticks themselves are counted: two ticks start nothing,
    // and the third starts a change.
    world.frame->OnTimer(TimerId::Rotation);
    world.frame->OnTimer(TimerId::Rotation);
    QVERIFY(!world.frame->IsChangeRunning());
    world.frame->OnTimer(TimerId::Rotation);
    world.WaitForWork();
    QCOMPARE(world.desktop.applied.size(), size_t(1));

    // Automatic changes off: the tick counts but changes nothing.
    Write(world.settings, kAutoChange, 0);
    // Three ticks reach the 3 minutes again, yet nothing is applied.
    for (int i = 0; i < 3; ++i)
        world.frame->OnTimer(TimerId::Rotation);
    world.WaitForWork();
    QCOMPARE(world.desktop.applied.size(), size_t(1));
}

// The history file's entries, one line each.
QStringList HistoryLines(const FrameWorld& world, const char* profile = "Default") {
    // The profile's history file lies under the data home. A missing file reads as an empty list.
    QStringList lines = ReadLines(QString::fromStdString(
        (world.home.dataHome() / "Tellbrook/Orviascape/Profiles" / profile / "WallpaperHistory.txt")
            .string()));
    // The first line is the header, not an entry.
    if (!lines.isEmpty())
        lines.removeFirst(); // the header
    return lines;
}

void MainFrameTest::aChangeTheDesktopDidNotTakeIsTriedAgainAfterAGrowingWait() {
    FrameWorld world;
    // A second picture, so a fresh draw could pick a different file from the first.
    const QString second = QString::fromStdString((world.home.home() / "wave.png").string());
    QFile::copy(world.picture, second);
    world.database.AddWallpaperPath(WPT_File, "Default", second.toStdString());
    world.database.SaveAll();
    Write(world.settings, kWallpaperSequence, 2); // a new draw would take the other picture
    // Normal rotation needs 60 minutes, more than the 32 the test covers, so only the retries act.
    Write(world.settings, kWallpaperRotationEveryXMinutes, 60);
    // The program starts before the desktop is up (a log-on start racing the desktop's own).
    world.desktop.refuse = true;
    world.frame->SetUpFrame();
    // Counts each status message, to show that the failure is written only once.
    QSignalSpy status(world.frame->statusBar(), &QStatusBar::messageChanged);
    const std::time_t start = world.clock.now();
    world.frame->ChangeDesktopWallpaper();
    world.WaitForWork();
    const std::string picked = Read(world.settings, kLastWallpaperPathFile);
    // The composed bitmap's bytes, kept to show later that the retry applies this same bitmap.
    const std::string bitmap = ReadFileBytes(world.home.dataHome() / "backgrounds/Orviascape.bmp");
    // The first try was refused, once.
    QCOMPARE(world.desktop.refused.load(), 1);

    // Tried again 1, 2, 4 and 8 minutes after the try before, at the ticks of minutes 1, 3, 7, 15.
    QList<int> triedAt;
    // The loop moves the clock one minute a tick. A refusal count that rises marks a retry, and
    // WaitForWork lets each try end before the count is read.
    for (int minute = 1; minute <= 15; ++minute) {
        world.clock.set(start + minute * 60);
        const int before = world.desktop.refused.load();
        world.frame->OnTimer(TimerId::Rotation);
        world.WaitForWork();
        if (world.desktop.refused.load() > before)
            triedAt << minute;
    }
    QCOMPARE(triedAt, QList<int>({1, 3, 7, 15}));
    const QString reason = "The test desktop refuses wallpapers.";
    QCOMPARE(world.frame->statusBar()->currentMessage(), reason);
    // Five refusals, but one status message.
    QCOMPARE(status.count(), 1);
    // The tooltip ends with the reason on a line of its own.
    QVERIFY2(world.frame->TrayToolTip().endsWith('\n' + reason), qPrintable(world.frame->TrayToolTip()));

    // The desktop takes the same bitmap, once, and only then is the wallpaper in the history.
    world.desktop.refuse = false;
    // Minute 31 follows the doubling: 15 + 16.
    world.clock.set(start + 31 * 60);
    world.frame->OnTimer(TimerId::Rotation);
    world.WaitForWork();
    // The desktop takes the bitmap composed before, byte for byte, without a new draw;
    // kLastWallpaperPathFile still names the first pick.
    QCOMPARE(world.desktop.applied.size(), size_t(1));
    QCOMPARE(ReadFileBytes(world.desktop.applied[0]), bitmap);
    QCOMPARE(Read(world.settings, kLastWallpaperPathFile), picked);
    // One history line: an empty first field, a tab, the category, a tab, the path.
    QCOMPARE(HistoryLines(world), QStringList{"\tDefault\t" + QString::fromStdString(picked)});
    QCOMPARE(world.frame->statusBar()->currentMessage(), QString("Ready"));
    QVERIFY(!world.frame->TrayToolTip().contains(reason));
    // Once taken, the ticks count again: nothing more until the 60 minutes are up.
    world.clock.set(start + 32 * 60);
    world.frame->OnTimer(TimerId::Rotation);
    world.WaitForWork();
    QCOMPARE(world.desktop.applied.size(), size_t(1));
    // Five refusals: the first try, plus the retries at minutes 1, 3, 7 and 15.
    QCOMPARE(world.desktop.refused.load(), 5);
}

// The profile's history, written by a change, by "Previous Wallpaper" and by "Set As Wallpaper",
// made unwritable: by a folder of its name in the way, or, for going back (which reads it first),
// by a read-only profile folder.
void MainFrameTest::aProfileFileThatCannotBeWrittenIsToldOnce_data() {
    // way names the call that writes the history, readOnlyFolder picks how the file is blocked,
    // and reason is the system's wording for the error that causes.
    QTest::addColumn<QString>("way");
    QTest::addColumn<bool>("readOnlyFolder");
    QTest::addColumn<QString>("reason");
    QTest::newRow("change") << "change" << false << "Is a directory";
    QTest::newRow("previous") << "previous" << true << "Permission denied";
    QTest::newRow("Set As Wallpaper") << "Set As Wallpaper" << false << "Is a directory";
}

// Each row blocks the history file and then uses its way three times.
void MainFrameTest::aProfileFileThatCannotBeWrittenIsToldOnce() {
    QFETCH(QString, way);
    QFETCH(bool, readOnlyFolder);
    QFETCH(QString, reason);
    FrameWorld world;
    const QString second = QString::fromStdString((world.home.home() / "wave.png").string());
    QFile::copy(world.picture, second);
    world.database.AddWallpaperPath(WPT_File, "Default", second.toStdString());
    world.database.SaveAll();
    // Sequence 2, as in the retry test, so the two pictures are drawn in turn.
    Write(world.settings, kWallpaperSequence, 2);
    const std::filesystem::path profile = world.home.dataHome() / "Tellbrook/Orviascape/Profiles/Default";
    const std::filesystem::path history = profile / "WallpaperHistory.txt";
    world.frame->SetUpFrame();
    // Any work started at set-up is finished before the history is counted.
    world.WaitForWork();
    // Two wallpapers in the history to go back between.
    for (int i = 0; i < 2; ++i) {
        world.frame->ChangeDesktopWallpaper();
        world.WaitForWork();
    }
    QCOMPARE(HistoryLines(world).size(), 2);
    // Engaged only for the read-only folder, before the three tries.
    std::optional<FilePermissionsEnforced> enforced;
    if (readOnlyFolder) {
        // Write permission is taken off the profile folder itself.
        std::filesystem::permissions(profile, std::filesystem::perms::owner_write,
                                     std::filesystem::perm_options::remove);
        enforced.emplace();
    } else {
        // The history file is replaced by a folder with a child, so it cannot be opened as a file.
        std::filesystem::remove(history);
        std::filesystem::create_directories(history / "x");
    }
    QStringList shown;
    // Every 10 ms any message box is answered with OK and its text noted.
    const MessageBoxAnswers answer(shown, 10);
    // The one message expected from all three tries: the path and the system's reason in brackets.
    const QString told = "Cannot write " + QString::fromStdString(history.string()) + " (" + reason + ").";
    // Whether each showed its wallpaper, and the failure each named (the Wallpapers pane's "Set As
    // Wallpaper" answers only whether it was shown).
    QList<bool> wasShown;
    QStringList failures;
    for (int i = 0; i < 3; ++i) {
        if (way == "change")
            world.frame->ChangeDesktopWallpaper([&](const ChangeReport& r) {
                // For a change, this row counts as shown when the report says shown and not
                // changed.
                wasShown << (r.shown && !r.changed);
                failures << QString::fromStdString(r.error);
            });
        else if (way == "previous")
            world.frame->PreviousWallpaper([&](const PreviousReport& r) {
                wasShown << r.shown;
                failures << QString::fromStdString(r.error);
            });
        else
            world.frame->PaneHost().SetWallpaper({WPT_File, "Default", second.toStdString()},
                                                 [&](bool ok) { wasShown << ok; });
        // Waits for the i-th answer before the next try.
        QVERIFY(QTest::qWaitFor([&] { return wasShown.size() == i + 1; }, 20000));
        world.WaitForWork();
        // A further 50 ms, so any message box from this try can come up and be counted before the
        // next try.
        QTest::qWait(50);
    }
    // The enforcer goes first; the folder's write permission is given back after it.
    enforced.reset();
    std::filesystem::permissions(profile, std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add);
    // Three failures, but only one message box.
    QCOMPARE(shown, QStringList{told});
    QCOMPARE(world.frame->statusBar()->currentMessage(), told);
    // Every try still showed its wallpaper.
    QCOMPARE(wasShown, QList<bool>(3, true));
    // Set As Wallpaper answers only whether the wallpaper was shown, so its failures list stays
    // empty and is not compared.
    if (way != "Set As Wallpaper")
        QCOMPARE(failures, QStringList(3, told));
}

void MainFrameTest::aPictureWithoutMemoryEndsTheChangeWithItsReason() {
    FrameWorld world;
    // A screen whose canvas (over a gigabyte) the process may not have.
    world.screenWidth = 19000;
    world.screenHeight = 19000;
    world.frame->SetUpFrame();
    std::optional<ChangeReport> report;
    {
        // 512 << 20 is 536870912 bytes, 512 MiB more than the process has mapped now. The limit
        // ends at the closing brace, before the checks.
        AddressSpaceLimit limit(512 << 20);
        world.frame->ChangeDesktopWallpaper([&](const ChangeReport& r) { report = r; });
        QVERIFY(QTest::qWaitFor([&] { return report.has_value(); }, 20000));
    }
    QVERIFY(!report->changed);
    QVERIFY2(QString::fromStdString(report->error).contains("(not enough memory)"), report->error.c_str());
    QVERIFY(world.frame->statusBar()->currentMessage().contains("(not enough memory)"));
    // The program goes on: a screen it can have memory for takes the next change.
    world.screenWidth = 320;
    world.screenHeight = 200;
    // Back at 320 x 200, the screen change composes again within the memory the process has.
    world.frame->OnScreenChanged();
    world.WaitForWork();
    QCOMPARE(QImage(QString::fromStdString(world.desktop.applied.back())).size(), QSize(320, 200));
}

void MainFrameTest::aProfileSwitchDuringAChangeWaitsForIt() {
    FrameWorld world;
    const std::string work = (world.home.home() / "work.png").string();
    QFile::copy(world.picture, QString::fromStdString(work));
    QVERIFY(world.database.AddProfile("Work"));
    // Work is made current only to add work.png to its Default category, then Default is made
    // current again.
    QVERIFY(world.database.SetCurrentProfile("Work", world.settings));
    QVERIFY(world.database.AddWallpaperPath(WPT_File, "Default", work));
    QVERIFY(world.database.SaveAll());
    QVERIFY(world.database.SetCurrentProfile("Default", world.settings));
    Write(world.settings, kWallpaperSequence, 4); // each profile keeps a shuffle deck
    world.frame->SetUpFrame();

    world.desktop.hold = true;
    // The change in Default is held on the worker.
    world.frame->RunCommand(ChangeDesktopWallpaper);
    std::optional<bool> loaded;
    world.frame->SwitchToProfile("Work", [&](bool switched) { loaded = switched; });
    QTest::qWait(50);
    // The switch waits: no answer yet, and the profile is still Default.
    QVERIFY(!loaded);
    QCOMPARE(world.database.GetCurrentProfile(), std::string("Default"));
    world.desktop.hold = false;
    QVERIFY(QTest::qWaitFor([&] { return loaded.has_value(); }, 20000));
    QVERIFY(*loaded);
    // Two applies: the held change in Default, then one in Work after the switch.
    QVERIFY(QTest::qWaitFor([&] { return world.desktop.applied.size() == 2; }, 20000));
    world.WaitForWork();

    // Each change ended in its own profile: its history and its deck.
    const QString picture = world.picture;
    // Each profile's history holds only its own change, and only Default's deck holds Default's
    // picture.
    QCOMPARE(HistoryLines(world), QStringList{"\tDefault\t" + picture});
    QCOMPARE(HistoryLines(world, "Work"), QStringList{"\tDefault\t" + QString::fromStdString(work)});
    const std::filesystem::path profiles = world.home.dataHome() / "Tellbrook/Orviascape/Profiles";
    QVERIFY(ReadFileBytes(profiles / "Default/ShuffleDeck.txt").find(picture.toStdString()) !=
            std::string::npos);
    QVERIFY(ReadFileBytes(profiles / "Work/ShuffleDeck.txt").find(picture.toStdString()) ==
            std::string::npos);
    // The last wallpaper is the one shown in Work.
    QCOMPARE(Read(world.settings, kLastWallpaperPathFile), work);
}

void MainFrameTest::screenSizeChangeRecomposesTheCurrentWallpaper() {
    FrameWorld world;
    world.frame->SetUpFrame();
    world.frame->ChangeDesktopWallpaper();
    world.WaitForWork();
    QCOMPARE(world.desktop.applied.size(), size_t(1));

    world.frame->OnScreenChanged(); // same size: nothing
    world.WaitForWork();
    QCOMPARE(world.desktop.applied.size(), size_t(1));

    // Both sizes change, so the current wallpaper is composed again at 400 x 300, with the same
    // picture.
    world.screenWidth = 400;
    world.screenHeight = 300;
    world.frame->OnScreenChanged();
    world.WaitForWork();
    QCOMPARE(world.desktop.applied.size(), size_t(2));
    QCOMPARE(QImage(QString::fromStdString(world.desktop.applied[1])).size(), QSize(400, 300));
    QCOMPARE(QString::fromStdString(Read(world.settings, kLastWallpaperPathFile)), world.picture);

    // With this setting off, the width change from 400 to 500 recomposes nothing.
    Write(world.settings, kUpdateWallpaperScreenResolutionChanged, 0);
    world.screenWidth = 500;
    world.frame->OnScreenChanged();
    world.WaitForWork();
    QCOMPARE(world.desktop.applied.size(), size_t(2));
}

void MainFrameTest::showWithoutWallpaperRemovesIt() {
    FrameWorld world;
    world.frame->SetUpFrame();
    world.frame->RunCommand(ShowDesktopWithoutWallpaper);
    QCOMPARE(Read(world.settings, kShowWallpaper), 0);
    // The desktop's remove is called once.
    QCOMPARE(world.desktop.removed, 1);
    // "Change Desktop Wallpaper" brings a wallpaper back.
    world.frame->RunCommand(ChangeDesktopWallpaper);
    world.WaitForWork();
    // The change writes 1 to kShowWallpaper again and applies one bitmap.
    QCOMPARE(Read(world.settings, kShowWallpaper), 1);
    QCOMPARE(world.desktop.applied.size(), size_t(1));
}

void MainFrameTest::workAskedForDuringAChangeWaitsForIt() {
    FrameWorld world;
    world.frame->SetUpFrame();
    world.desktop.hold = true;
    world.frame->RunCommand(ChangeDesktopWallpaper);
    world.screenWidth = 400;
    world.frame->OnScreenChanged(); // a new screen size: the refresh waits for the change
    QTest::qWait(50);
    QVERIFY(world.desktop.applied.empty());
    world.desktop.hold = false;
    // Two applies: the held change, then the refresh at the new width.
    QVERIFY(QTest::qWaitFor([&] { return world.desktop.applied.size() == 2; }, 20000));
    world.WaitForWork();
    QCOMPARE(QImage(QString::fromStdString(world.desktop.applied[1])).width(), 400);

    world.desktop.hold = true;
    world.frame->RunCommand(ChangeDesktopWallpaper);
    world.frame->RunCommand(ShowDesktopWithoutWallpaper); // removed after the change, not during it
    // Nothing is removed while the change is held.
    QCOMPARE(world.desktop.removed, 0);
    world.desktop.hold = false;
    QVERIFY(QTest::qWaitFor([&] { return world.desktop.removed == 1; }, 20000));
    // Three applies: the first change, the refresh, and the second change that ran before the
    // removal.
    QCOMPARE(world.desktop.applied.size(), size_t(3));
}

void MainFrameTest::profileMenuListsAtMost63Profiles() {
    FrameWorld world;
    // 70 profiles named "Profile 00" to "Profile 69", zero-padded so their order is kept. With
    // Default this makes 71.
    for (int i = 0; i < 70; ++i)
        QVERIFY(world.database.AddProfile(QString("Profile %1").arg(i, 2, 10, QChar('0')).toStdString()));
    world.database.EnumerateProfiles();
    world.frame->SetUpFrame();
    std::unique_ptr<QMenu> tray = world.frame->BuildTrayMenu();
    QMenu* profiles = nullptr;
    for (QAction* action : tray->actions()) {
        if (action->menu() && action->text() == "User Profiles")
            profiles = action->menu();
    }
    QVERIFY(profiles);
    // The submenu is filled when it is about to show, so the signal is emitted by hand.
    emit profiles->aboutToShow();
    QStringList names;
    for (QAction* action : profiles->actions()) {
        // Only actions whose data is at least FirstProfile are profiles; Manage User Profiles is
        // not counted.
        if (action->data().toInt() >= FirstProfile)
            names << action->text();
    }
    // 63 of the 71 are listed, Default first.
    QCOMPARE(names.size(), 63);
    QCOMPARE(names.first(), QString("Default"));
    QCOMPARE(profiles->actions().first()->text(), QString("Manage User Profiles"));

    QAction* third = FindAction(*profiles, names[2]);
    QCOMPARE(third->statusTip(), QString("Set the '%1' user profile").arg(names[2]));
    // Triggering a profile writes kCurrentUserProfile and switches the database.
    third->trigger();
    QCOMPARE(QString::fromStdString(Read(world.settings, kCurrentUserProfile)), names[2]);
    QCOMPARE(QString::fromStdString(world.database.GetCurrentProfile()), names[2]);
}

void MainFrameTest::closingHidesOrMinimisesAndExitWaitsForTheChange() {
    {
        FrameWorld world;
        world.frame->SetUpFrame();
        QVERIFY(world.frame->isVisible());
        // With a tray, closing hides the window.
        world.frame->close();
        QVERIFY(world.frame->isHidden());
        // The fixture points ORVIASCAPE_TEST_PLUGIN_LOG at pluginLog; the line shows the
        // first-close hint was loaded.
        QCOMPARE(ReadLines(world.pluginLog), QStringList{"Trayhint loaded"});
        world.frame->ShowFrameWindow();
        QVERIFY(world.frame->isVisible());
    }
    {
        // No tray: started at log-on it stays in the background; closed, it runs on without the
        // first-close hint, which speaks of the tray.
        FrameWorld world(false);
        world.frame->SetStartedAtLogon(true);
        world.frame->SetUpFrame();
        QVERIFY(world.frame->isHidden());
        world.frame->ShowFrameWindow();
        QVERIFY(world.frame->isVisible());
        world.frame->close();
        QVERIFY(world.frame->isHidden());
        // Without a tray, close hides the window without minimising it.
        QVERIFY(!world.frame->isMinimized());
        // The empty log shows no hint was loaded.
        QCOMPARE(ReadLines(world.pluginLog), QStringList{});
        world.frame->ShowFrameWindow();
        QVERIFY(world.frame->isVisible());
    }
    {
        FrameWorld world(false);
        world.frame->SetUpFrame();
        QVERIFY(world.frame->isVisible()); // a plain start without a tray shows the window
    }
    {
        FrameWorld world;
        world.frame->SetUpFrame();
        // Counts exited, which comes only after the held change ends.
        QSignalSpy exited(world.frame.get(), &CMainFrame::exited);
        world.desktop.hold = true;
        world.frame->RunCommand(ChangeDesktopWallpaper);
        bool told = false;
        // Exit stops the rotation timer at once but waits for the change.
        world.frame->Exit([&] { told = true; });
        QVERIFY(!world.frame->IsTimerActive(TimerId::Rotation));
        // After 100 ms with the change still held, the frame has not exited.
        QTest::qWait(100);
        QCOMPARE(exited.count(), 0);
        world.desktop.hold = false;
        // Once the desktop is released, the frame exits and the callback is called; one bitmap was
        // applied.
        QVERIFY(exited.wait(20000));
        QVERIFY(told);
        QCOMPARE(world.desktop.applied.size(), size_t(1));
        QVERIFY(!world.frame->IsTimerActive(TimerId::Rotation)); // the change's end did not restart it
    }
}

void MainFrameTest::layoutIsSavedAtExitAndRestored() {
    FrameWorld world;
    world.frame->SetUpFrame();
    world.frame->RunCommand(StatusBar);
    // The toolbar is hidden directly, not through its command, and its state is still saved.
    world.frame->findChild<QToolBar*>("DefaultToolbar")->hide();
    world.frame->resize(900, 700);
    // Exit writes the bars' state, the geometry and the status-bar flag.
    world.frame->Exit();
    QVERIFY(!Read(world.settings, kCommandBarsState).empty());
    QVERIFY(!Read(world.settings, kNormalLayoutGeometry).empty());
    QCOMPARE(Read(world.settings, kCommandBarsStatusBar), 0);

    // A second frame on the same settings, with no plugin folder and no screen-size callback.
    CMainFrame again(FrameServices{
        world.database, world.settings, world.clock, world.random, world.desktop, {}, true, nullptr});
    again.SetUpFrame();
    QVERIFY(!again.StateOf(StatusBar).checked);
    QVERIFY(!again.StateOf(Toolbar).checked);
    // It comes back at 900 x 700, with both bars off.
    QCOMPARE(again.size(), QSize(900, 700));
}

void MainFrameTest::viewMenuShowsAndHidesTheBars_data() {
    QTest::addColumn<int>("command");
    QTest::addColumn<QString>("bar");
    QTest::newRow("toolbar") << int(Toolbar) << "DefaultToolbar";
    // An empty name selects the frame's status bar instead of a toolbar found by name.
    QTest::newRow("status bar") << int(StatusBar) << "";
}

void MainFrameTest::viewMenuShowsAndHidesTheBars() {
    QFETCH(int, command);
    QFETCH(QString, bar);
    FrameWorld world;
    world.frame->SetUpFrame();
    QWidget* shown = bar.isEmpty() ? static_cast<QWidget*>(world.frame->statusBar())
                                   : world.frame->findChild<QToolBar*>(bar);
    QMenu* view = nullptr;
    for (QAction* menu : world.frame->menuBar()->actions()) {
        if (menu->text() == "&View")
            view = menu->menu();
    }
    QVERIFY(view);
    QAction* action = world.frame->Action(command);
    QVERIFY(view->actions().contains(action));
    QVERIFY(shown->isVisible());
    // The bar starts visible, so the first trigger hides it, the second shows it and the third
    // hides it again.
    for (bool visible : {false, true, false}) {
        // The menu's ticks are refreshed when it is about to show, before they are read.
        emit view->aboutToShow();
        QCOMPARE(action->isChecked(), !visible);
        action->trigger();
        QCOMPARE(shown->isVisible(), visible);
        QCOMPARE(action->isChecked(), visible);
        QCOMPARE(world.frame->StateOf(command).checked, visible);
    }
}

void MainFrameTest::aWindowNeverShownSavesNoLayout() {
    FrameWorld world;
    const std::string geometry = "AdnQywADAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA"; // the user's, whatever it holds
    Write(world.settings, kNormalLayoutGeometry, geometry);
    Write(world.settings, kCommandBarsState, std::string("AAAA/wAAAAD9AAAAAA=="));
    Write(world.settings, kCommandBarsStatusBar, 0);
    // Started at log-on with this setting, the frame changes the wallpaper and exits without ever
    // being shown.
    Write(world.settings, kChangeWallpaperStartupAutoClose, 1);
    world.frame->SetStartedAtLogon(true);
    QSignalSpy exited(world.frame.get(), &CMainFrame::exited);
    world.frame->SetUpFrame();
    // exited may already have been emitted inside SetUpFrame, so either count is accepted.
    QVERIFY(exited.count() == 1 || exited.wait(20000));
    QCOMPARE(world.desktop.applied.size(), size_t(1));
    // The stored layout is left exactly as the user had it.
    QCOMPARE(Read(world.settings, kNormalLayoutGeometry), geometry);
    QCOMPARE(Read(world.settings, kCommandBarsState), std::string("AAAA/wAAAAD9AAAAAA=="));
    QCOMPARE(Read(world.settings, kCommandBarsStatusBar), 0);
}

void MainFrameTest::theCloseBoxDuringExitWaitsForTheChange() {
    FrameWorld world;
    world.frame->SetUpFrame();
    QSignalSpy exited(world.frame.get(), &CMainFrame::exited);
    world.desktop.hold = true;
    world.frame->RunCommand(ChangeDesktopWallpaper);
    // Exit comes first, then the close box; the close box only hides the window.
    world.frame->Exit();
    world.frame->close();
    QVERIFY(world.frame->isHidden());
    QCOMPARE(exited.count(), 0);
    // While the change is held, the frame has not exited.
    QVERIFY(world.frame->IsChangeRunning());
    world.desktop.hold = false;
    QVERIFY(exited.wait(20000));
    QCOMPARE(world.desktop.applied.size(), size_t(1));
    QCOMPARE(QString::fromStdString(Read(world.settings, kLastWallpaperPathFile)), world.picture);
    // Exit saved the layout once the change was over.
    QVERIFY(!Read(world.settings, kNormalLayoutGeometry).empty());
}

// The random sequence draws on the main thread: a worker waiting for its draw while the session's end
// waits for the worker must not hang either of them.
void MainFrameTest::aSessionThatEndsFinishesTheChangeWhileItsDrawWaits() {
    for (bool ends : {false, true}) {
        FrameWorld world;
        world.frame->SetUpFrame();
        // Sequence 1, the random sequence.
        QCOMPARE(Read(world.settings, kWallpaperSequence), 1);
        QSignalSpy exited(world.frame.get(), &CMainFrame::exited);
        world.frame->RunCommand(ChangeDesktopWallpaper);
        QVERIFY(world.frame->IsChangeRunning());
        // Both calls finish the change before they return: right after, no change is running and
        // its bitmap has been applied.
        if (ends)
            world.frame->ExitNow();
        else
            world.frame->SaveSession();
        QVERIFY(!world.frame->IsChangeRunning());
        QCOMPARE(world.desktop.applied.size(), size_t(1));
        QCOMPARE(QString::fromStdString(Read(world.settings, kLastWallpaperPathFile)), world.picture);
        QVERIFY(!Read(world.settings, kNormalLayoutGeometry).empty());
        // Only ExitNow emits exited and hides the window; SaveSession leaves it shown.
        QCOMPARE(exited.count(), ends ? 1 : 0);
        QCOMPARE(world.frame->isVisible(), !ends);
    }
}

void MainFrameTest::failedSaveOffersRetryUntilCancelled() {
    FrameWorld world;
    world.frame->SetUpFrame();
    // A folder where the categories file should be: no save can replace it.
    const std::filesystem::path blocked =
        world.home.dataHome() / "Tellbrook/Orviascape/Profiles/Default/Categories.dat";
    std::filesystem::remove(blocked);
    // The folder holds a child, so it is not an empty folder.
    std::filesystem::create_directories(blocked / "keep");

    QStringList shown;
    QTimer answer;
    // Every 20 ms the active message box is noted and answered.
    connect(&answer, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        shown << box->windowTitle() + " | " + box->text();
        // Retry the first time (the save fails again, so the question comes back), then Cancel.
        box->button(shown.size() == 1 ? QMessageBox::Retry : QMessageBox::Cancel)->click();
    });
    answer.start(20);
    // SaveAll returns false after Cancel.
    QVERIFY(!world.database.SaveAll());
    QVERIFY(QTest::qWaitFor([&] { return shown.size() == 2; }, 10000));
    // A further 200 ms, to show no third question comes.
    QTest::qWait(200);
    QCOMPARE(shown.size(), 2);
    // The file and the system's reason, in the words of the system.
    QCOMPARE(shown[0], "Database could not be saved | The database could not be saved:\n\n" +
                           QString::fromStdString(blocked.string()) + ": " +
                           QString::fromLocal8Bit(std::strerror(EISDIR)) +
                           "\n\nMake room on the disk or make the files and their folder writable, then "
                           "retry.  Selecting Cancel will not save your last modifications.");
    // The folder in the file's place is left as it was.
    QVERIFY(std::filesystem::is_directory(blocked / "keep"));
}

void MainFrameTest::damagedDataFileIsToldAtStartUp() {
    FrameWorld world;
    // Cut short in its last record, as a crash while writing would leave it.
    const std::filesystem::path wallpapers =
        world.home.dataHome() / "Tellbrook/Orviascape/Profiles/Default/Wallpapers.dat";
    const std::string whole = ReadFileBytes(wallpapers);
    // Everything from the last <Path> on is dropped, cutting the last record.
    WriteFileBytes(wallpapers, whole.substr(0, whole.rfind("<Path>")));

    QStringList shown;
    const MessageBoxAnswers answer(shown, 20);
    world.frame->SetUpFrame();
    // SetUpFrame returns after one message about the file.
    QCOMPARE(shown.size(), 1);
    const QString path = QString::fromStdString(wallpapers.string());
    QVERIFY2(shown[0].startsWith(path + " could not be read whole"), qPrintable(shown[0]));
    // The message names the copy, by its path plus a ".damaged-" suffix.
    QVERIFY2(shown[0].contains("a copy of it is kept as " + path + ".damaged-"), qPrintable(shown[0]));
}

void MainFrameTest::helpAndWebLinksOpenInTheBrowser() {
    FrameWorld world;
    world.frame->SetUpFrame();
    UrlCatcher catcher;
    // The handlers are set here because this catcher does not register itself.
    for (const char* scheme : {"file", "http", "https"})
        QDesktopServices::setUrlHandler(scheme, &catcher, "open");

    world.frame->RunCommand(GettingStartedTutorial);
    world.frame->RunCommand(Help);
    world.frame->RunCommand(HomePage);
    // The handlers are removed before the catcher is destroyed.
    for (const char* scheme : {"file", "http", "https"})
        QDesktopServices::unsetUrlHandler(scheme);

    // One address each: the tutorial, the help and the home page.
    QCOMPARE(catcher.opened.size(), 3);
    // The build's own help page lies beside the program.
    QCOMPARE(catcher.opened[0].fileName(), QString("OrviascapeHelp.html"));
    // The help page is a local file that exists.
    QVERIFY(QFileInfo(catcher.opened[0].toLocalFile()).isFile());
    // The tutorial opens the help page at a topic; the plain Help command opens it without one.
    QCOMPARE(catcher.opened[0].fragment(), QString("context-162"));
    QVERIFY(!catcher.opened[1].hasFragment());
    // The home page is opened over https.
    QCOMPARE(catcher.opened[2].scheme(), QString("https"));
}

QTEST_MAIN(MainFrameTest)
#include "mainframe_test.moc"
