// "Previous Wallpaper", "Open Current Wallpaper", "Show Current Wallpaper in Folder", "Don't Show
// This Wallpaper Again" and "Move This Wallpaper to Trash": their places
// in the menus, their states, what they do from the menu and from another process's request, and
// the file manager call over a private D-Bus with a stand-in file manager that the test can slow down.

#include "filemanagerlink.h"
#include "filepermissionsenforced.h"
#include "framefixture.h"
#include "modalscript.h"
#include "remoterequests.h"
#include "resourceids.h"
#include "settingstable.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDesktopServices>
#include <QMenuBar>
#include <QProcess>
#include <QScopeGuard>
#include <QSemaphore>
#include <QThread>
#include <QUrl>

#include <atomic>
#include <filesystem>
#include <optional>

using namespace CommandId;

namespace {

// Separators become "-", so a menu's layout can be compared as a plain list of strings.
QStringList Texts(const QList<QAction*>& actions) {
    QStringList texts;
    for (QAction* action : actions)
        texts << (action->isSeparator() ? QString("-") : action->text());
    return texts;
}

// The menu is found by its text, mnemonic included. The function returns null when there is no
// Tools menu, and callers dereference the result without checking.
QMenu* ToolsMenu(CMainFrame& frame) {
    for (QAction* action : frame.menuBar()->actions()) {
        if (action->text() == "&Tools")
            return action->menu();
    }
    return nullptr;
}

// A second picture after the fixture's, so that there is something to go back to.
QString AddPicture(FrameWorld& world, const char* name) {
    // Writes a red 32 x 24 image into the isolated home, in the format its suffix names. The
    // picture is then added to the collection, which is saved so the frame finds it.
    const QString path = QString::fromStdString((world.home.home() / name).string());
    QImage image(32, 24, QImage::Format_RGB32);
    image.fill(Qt::red);
    image.save(path);
    world.database.AddWallpaperPath(WPT_File, "Default", path.toStdString());
    world.database.SaveAll();
    return path;
}

// Returns the path of the wallpaper the database's changer holds as current.
QString Shown(const FrameWorld& world) {
    return QString::fromStdString(world.database.Changer().CurrentWallpaper.Path);
}

// The tray icon's own menu, as the desktop shows it at a right click.
QMenu* TrayMenu() {
    // Finds the live tray menu by its object name, rather than a new one from BuildTrayMenu, so a
    // test can pop up the very menu the desktop would show.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == "TrayMenu")
            return qobject_cast<QMenu*>(widget);
    }
    return nullptr;
}

} // namespace

// Takes what the program hands to the desktop to open.
class OpenedUrls : public QObject {
    Q_OBJECT

public:
    // Registers the object as the handler for file URLs, so QDesktopServices::openUrl calls end up
    // in opened instead of starting an application. The destructor removes the handler so it never
    // outlives the object.
    OpenedUrls() { QDesktopServices::setUrlHandler("file", this, "open"); }
    ~OpenedUrls() override { QDesktopServices::unsetUrlHandler("file"); }
    QList<QUrl> opened;

public slots:
    void open(const QUrl& url) { opened << url; }
};

// The file manager's side of org.freedesktop.FileManager1, answering on a thread of its own. Held,
// it keeps its answer until released, as a file manager still starting does.
class StandInFileManager : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.FileManager1")

public:
    QStringList shown;
    QString startupId;
    // These two flags are atomic because the slot runs on the manager's thread while the test
    // thread sets hold and polls asked. shown and startupId are only read once the answer has
    // arrived.
    std::atomic<bool> hold = false;
    std::atomic<bool> asked = false;
    // While hold is set, ShowItems blocks on this semaphore. The test's cleanup releases it once
    // so that a blocked call returns and the thread can stop.
    QSemaphore release;

public slots:
    // Records the request first, then blocks if held, so asked is already true while the D-Bus
    // reply is still being withheld.
    void ShowItems(const QStringList& uris, const QString& id) {
        shown = uris;
        startupId = id;
        asked = true;
        if (hold)
            release.acquire();
    }
};

class WallpaperCommandsTest : public QObject {
    Q_OBJECT

private slots:
    void theCommandsSitWhereTheyBelong();
    void previousGoesBackAndSaysWhenThereIsNothingLeft();
    void previousFromAnotherProcessAnswersAsTheCommandLine();
    void currentWallpaperEntriesOpenItAndAreGreyedWithoutAFile();
    void theTrayMenuGreysTheEntriesOfAWallpaperDeletedSince();
    void theFileManagerIsAskedWithoutWaitingForIt_data();
    void theFileManagerIsAskedWithoutWaitingForIt();
    void theWallpaperShownLeavesTheRotationFromTheMenus();
};

void WallpaperCommandsTest::theCommandsSitWhereTheyBelong() {
    FrameWorld world;
    world.frame->SetUpFrame();
    const QStringList tools = Texts(ToolsMenu(*world.frame)->actions());
    // The block is located by its first entry, so the check holds wherever in the Tools menu the
    // block sits.
    const qsizetype change = tools.indexOf("Change Desktop Wallpaper");
    QVERIFY(change >= 0);
    QCOMPARE(tools.mid(change, 4),
             (QStringList{"Change Desktop Wallpaper", "Previous Wallpaper", "Don't Show This Wallpaper Again",
                          "Move This Wallpaper to Trash"}));

    std::unique_ptr<QMenu> tray = world.frame->BuildTrayMenu();
    const QStringList entries = Texts(tray->actions());
    const qsizetype trayChange = entries.indexOf("&Change Desktop Wallpaper");
    QVERIFY(trayChange >= 0);
    QCOMPARE(entries.mid(trayChange, 9),
             (QStringList{"&Change Desktop Wallpaper", "&Previous Wallpaper", "-", "Open Current Wallpaper",
                          "Show Current Wallpaper in Folder", "About This Wallpaper…",
                          "Don't Show This Wallpaper Again", "Move This Wallpaper to Trash", "-"}));
    for (const char* text :
         {"&Previous Wallpaper", "Open Current Wallpaper", "Show Current Wallpaper in Folder"})
        QVERIFY2(!FindAction(*tray, text)->icon().isNull(), text);
    QCOMPARE(world.frame->Action(PreviousWallpaper)->shortcut(), QKeySequence(Qt::SHIFT | Qt::Key_F5));
    QCOMPARE(world.frame->Action(PreviousWallpaper)->statusTip(),
             QString("Show the wallpaper shown before this one again"));
}

void WallpaperCommandsTest::previousGoesBackAndSaysWhenThereIsNothingLeft() {
    FrameWorld world;
    const QString second = AddPicture(world, "sky.png");
    Write(world.settings, kWallpaperSequence, 2);
    world.frame->SetUpFrame();
    for (int i = 0; i < 2; ++i) {
        world.frame->RunCommand(ChangeDesktopWallpaper);
        world.WaitForWork();
    }
    QCOMPARE(Shown(world), second); // sea, then sky: in the order of their paths
    // ShowWallpaper is cleared before going back, to show that Previous sets it to 1 again.
    Write(world.settings, kShowWallpaper, 0);
    world.frame->RunCommand(PreviousWallpaper);
    world.WaitForWork();
    QCOMPARE(Shown(world), world.picture);
    QCOMPARE(QString::fromStdString(Read(world.settings, kLastWallpaperPathFile)), world.picture);
    QCOMPARE(Read(world.settings, kShowWallpaper), 1);
    // Three wallpapers were applied: the two changes and the one step back.
    QCOMPARE(world.desktop.applied.size(), size_t(3));
    QCOMPARE(QImage(QString::fromStdString(world.desktop.applied.back())).size(), QSize(320, 200));

    QStringList log;
    // After the step back nothing earlier is left. The second Previous shows an information box,
    // which the script logs and closes, and it applies nothing.
    ModalScript script(log, {CaptionedMessage(log)});
    world.frame->RunCommand(PreviousWallpaper);
    // The wait is needed because the box is only handled once the event loop runs.
    QVERIFY(QTest::qWaitFor([&] { return script.Done(); }, 10000));
    QCOMPARE(log, QStringList{"information [Orviascape] There is no previous wallpaper."});
    QCOMPARE(world.desktop.applied.size(), size_t(3));
    QCOMPARE(Shown(world), world.picture);
}

void WallpaperCommandsTest::previousFromAnotherProcessAnswersAsTheCommandLine() {
    FrameWorld world;
    AddPicture(world, "sky.png");
    Write(world.settings, kWallpaperSequence, 2);
    world.frame->SetUpFrame();
    std::vector<InstanceReply> replies;
    const auto ask = [&] {
        HandleRemoteRequest(*world.frame, world.database, {"previous"},
                            [&](const InstanceReply& reply) { replies.push_back(reply); });
        QVERIFY(QTest::qWaitFor([&] { return !replies.empty(); }, 20000));
    };
    // Nothing has been shown yet, so the request fails with status 1, one message and no output.
    ask();
    QCOMPARE(replies.back().exitStatus, 1);
    // Sent as the catalogue's text, for the copy that asked to put into words.
    QCOMPARE(replies.back().messages.size(), 1);
    QCOMPARE(replies.back().messages[0].text, QString("There is no previous wallpaper."));
    // MessageText adds the command's prefix to the plain catalogue text checked above.
    QCOMPARE(MessageText(replies.back().messages[0]),
             QString("orviascape previous: There is no previous wallpaper."));
    QCOMPARE(replies.back().output, QString());

    world.frame->ChangeDesktopWallpaper();
    world.WaitForWork();
    // hold keeps the second change from finishing, so the request arrives while that change is
    // still running.
    world.desktop.hold = true;
    world.frame->ChangeDesktopWallpaper();
    // Asked while the second change runs, it goes back from what that change shows.
    replies.clear();
    HandleRemoteRequest(*world.frame, world.database, {"previous"},
                        [&](const InstanceReply& reply) { replies.push_back(reply); });
    // The reply waits for the running change to finish instead of answering at once.
    QVERIFY(replies.empty());
    world.desktop.hold = false;
    QVERIFY(QTest::qWaitFor([&] { return !replies.empty(); }, 20000));
    QCOMPARE(replies.back().exitStatus, 0);
    // The output is the path now shown, ending with a newline, as the command line prints it.
    QCOMPARE(replies.back().output, world.picture + "\n");
    world.WaitForWork();
    QCOMPARE(Shown(world), world.picture);

    // Going back where the profile's history cannot be written (a read-only profile folder): the
    // wallpaper is shown, but the answer fails, naming the file and why.
    world.frame->ChangeDesktopWallpaper();
    world.WaitForWork();
    const std::filesystem::path profile = world.home.dataHome() / "Tellbrook/Orviascape/Profiles/Default";
    // Removing owner write makes the history file in the profile folder unwritable. Write access
    // is given back right after the request, before any check, so a failing comparison cannot
    // leave the folder read-only.
    std::filesystem::permissions(profile, std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::remove);
    replies.clear();
    {
        const FilePermissionsEnforced enforced;
        ask();
    }
    std::filesystem::permissions(profile, std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add);
    QCOMPARE(replies.back().exitStatus, 1);
    // The wallpaper still changed, so the output names it even though the status is 1.
    QCOMPARE(replies.back().output, world.picture + "\n");
    QCOMPARE(replies.back().messages.size(), 1);
    QCOMPARE(MessageText(replies.back().messages[0]),
             "orviascape previous: Cannot write " +
                 QString::fromStdString((profile / "WallpaperHistory.txt").string()) +
                 " (Permission denied).");
    world.WaitForWork();
    QCOMPARE(Shown(world), world.picture);
}

void WallpaperCommandsTest::currentWallpaperEntriesOpenItAndAreGreyedWithoutAFile() {
    FrameWorld world;
    world.frame->SetUpFrame();
    // With no wallpaper shown yet, both entries start disabled.
    for (int id : {OpenCurrentWallpaper, ShowCurrentWallpaperInFolder})
        QVERIFY(!world.frame->StateOf(id).enabled);
    world.frame->RunCommand(ChangeDesktopWallpaper);
    world.WaitForWork();
    std::unique_ptr<QMenu> tray = world.frame->BuildTrayMenu();
    QVERIFY(FindAction(*tray, "Open Current Wallpaper")->isEnabled());
    QVERIFY(FindAction(*tray, "Show Current Wallpaper in Folder")->isEnabled());

    {
        OpenedUrls urls;
        // No file manager answers on this bus (or there is no bus): its folder is opened instead.
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus");
        FindAction(*tray, "Open Current Wallpaper")->trigger();
        world.frame->RunCommand(ShowCurrentWallpaperInFolder);
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
        // Open hands over the picture itself, while Show in Folder falls back to the picture's
        // folder, which here is the home folder.
        QTRY_COMPARE(urls.opened,
                     (QList<QUrl>{QUrl::fromLocalFile(world.picture),
                                  QUrl::fromLocalFile(QString::fromStdString(world.home.home().string()))}));
    }

    QFile::remove(world.picture);
    tray = world.frame->BuildTrayMenu();
    // QTRY is used because the menu may only update the entries' states after returning to the
    // event loop.
    QTRY_VERIFY(!FindAction(*tray, "Open Current Wallpaper")->isEnabled());
    QVERIFY(!FindAction(*tray, "Show Current Wallpaper in Folder")->isEnabled());
    OpenedUrls urls;
    world.frame->RunCommand(OpenCurrentWallpaper);
    // The command does nothing while it is disabled.
    QVERIFY(urls.opened.isEmpty());
}

void WallpaperCommandsTest::theTrayMenuGreysTheEntriesOfAWallpaperDeletedSince() {
    FrameWorld world;
    world.frame->SetUpFrame();
    world.frame->RunCommand(ChangeDesktopWallpaper);
    world.WaitForWork();
    // This is the live tray menu, so popping it up again must recheck the file and catch a
    // deletion made after the menu was built.
    QMenu* tray = TrayMenu();
    QVERIFY(tray);
    tray->popup(QPoint(0, 0));
    QTRY_VERIFY(FindAction(*tray, "Open Current Wallpaper") &&
                FindAction(*tray, "Open Current Wallpaper")->isEnabled());
    tray->hide();

    QFile::remove(world.picture);
    tray->popup(QPoint(0, 0));
    for (const char* text : {"Open Current Wallpaper", "Show Current Wallpaper in Folder"})
        QTRY_VERIFY2(!FindAction(*tray, text)->isEnabled(), text);
    // The frame's own action becomes disabled along with the tray entries.
    QVERIFY(!world.frame->Action(OpenCurrentWallpaper)->isEnabled());
    tray->hide();
}

void WallpaperCommandsTest::theFileManagerIsAskedWithoutWaitingForIt_data() {
    QTest::addColumn<bool>("holds");
    QTest::addColumn<bool>("registered");
    QTest::addColumn<bool>("failed");
    // Held past the caller's time limit: the late answer is no failure, so no folder opens as well.
    QTest::newRow("answers at once") << false << true << false;
    QTest::newRow("answers late") << true << true << false;
    // Nobody owns the name on the bus, so the answer reports a failure.
    QTest::newRow("no file manager") << false << false << true;
}

void WallpaperCommandsTest::theFileManagerIsAskedWithoutWaitingForIt() {
    QFETCH(bool, holds);
    QFETCH(bool, registered);
    QFETCH(bool, failed);
    QProcess daemon;
    // A private session bus prints its address as its first line, so the test never touches the
    // user's own bus.
    daemon.start("dbus-daemon", {"--session", "--nofork", "--print-address"});
    QVERIFY(daemon.waitForStarted());
    QVERIFY(QTest::qWaitFor([&] { return daemon.canReadLine(); }, 10000));
    const QString address = QString::fromUtf8(daemon.readLine()).trimmed();

    QThread thread;
    StandInFileManager manager;
    manager.hold = holds;
    // Moved to its own thread, the manager can block in its slot while the test thread's event
    // loop keeps running. QtDBus calls an object on the thread it lives in.
    manager.moveToThread(&thread);
    thread.start();
    // The guard also runs when a QVERIFY returns early. It releases the semaphore first, because a
    // blocked ShowItems would otherwise keep the thread from quitting and thread.wait() would
    // never return.
    const auto cleanUp = qScopeGuard([&] {
        manager.release.release();
        QDBusConnection::disconnectFromBus("stand-in file manager");
        thread.quit();
        thread.wait();
        daemon.kill();
        daemon.waitForFinished();
    });
    QDBusConnection bus = QDBusConnection::connectToBus(address, "stand-in file manager");
    QVERIFY(bus.isConnected());
    // The object is always registered and only the service name depends on the row, so in the "no
    // file manager" row nobody answers for the name.
    QVERIFY(bus.registerObject("/org/freedesktop/FileManager1", &manager, QDBusConnection::ExportAllSlots));
    if (registered)
        QVERIFY(bus.registerService("org.freedesktop.FileManager1"));

    std::optional<bool> answer;
    // The space and '#' in the path check that the path is escaped into a file URI, giving %20 and
    // %23.
    ShowItemInFileManager(
        "/home/me/Pictures/a b#c.png", "orviascape-1-host-1_TIME42", [&](bool fails) { answer = fails; },
        address, 500);
    // The call has returned; whatever the file manager does, it answers later.
    QVERIFY(!answer);
    if (holds) {
        // The window's event loop goes on while the file manager holds its answer.
        QTRY_VERIFY(manager.asked);
        QVERIFY(!answer);
    }
    QTRY_VERIFY_WITH_TIMEOUT(answer.has_value(), 10000);
    // The callback receives whether the call failed, and that must match the row.
    QCOMPARE(*answer, failed);
    if (registered) {
        QCOMPARE(manager.shown, QStringList{"file:///home/me/Pictures/a%20b%23c.png"});
        QCOMPARE(manager.startupId, QString("orviascape-1-host-1_TIME42"));
    }
}

// The menu commands take the picture shown out of the rotation and show the next: excluding it
// removes its file record, moving it to the trash asks first, naming the file.
void WallpaperCommandsTest::theWallpaperShownLeavesTheRotationFromTheMenus() {
    // The rotation holds three pictures: the fixture's, sky and stars, so every removal has a next
    // one to show.
    FrameWorld world;
    const QString sky = AddPicture(world, "sky.png");
    const QString stars = AddPicture(world, "stars.png");
    Write(world.settings, kWallpaperSequence, 2);
    world.frame->SetUpFrame();
    // Before any wallpaper is shown there is nothing to exclude or trash.
    for (int id : {ExcludeCurrentWallpaper, TrashCurrentWallpaper})
        QVERIFY(!world.frame->StateOf(id).enabled);
    world.frame->RunCommand(ChangeDesktopWallpaper);
    world.WaitForWork();
    QCOMPARE(Shown(world), world.picture);

    std::unique_ptr<QMenu> tray = world.frame->BuildTrayMenu();
    FindAction(*tray, "Don't Show This Wallpaper Again")->trigger();
    world.WaitForWork();
    QCOMPARE(Shown(world), sky);
    // Excluding the picture deletes only its record in the collection; the file stays on disk.
    QVERIFY(!world.database.FindWallpaperPath("Default", world.picture.toStdString()));
    QVERIFY(QFile::exists(world.picture));

    const auto answer = [&](QStringList& log, const QString& button) {
        // The button text is captured by value because the parameter it comes from is gone once
        // answer returns. A modal that is not a message box is rejected.
        return [&log, button](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            if (!box)
                return Reject(modal);
            log << box->text() + " | " + box->informativeText();
            for (QAbstractButton* each : box->buttons()) {
                if (each->text() == button)
                    each->click();
            }
        };
    };
    // The title names the file and the informative text gives its full path.
    const QString question =
        "Move \"sky.png\" to the trash? | " + sky +
        "\n\nThe picture leaves the collection, and the next wallpaper is shown. The file "
        "manager can restore it from the trash.";
    QStringList log;
    {
        ModalScript script(log, {answer(log, "Cancel")});
        world.frame->RunCommand(TrashCurrentWallpaper);
        // The question is modal inside the command, so the script has finished by the time
        // RunCommand returns.
        QVERIFY(script.Done());
    }
    QCOMPARE(log, QStringList{question});
    // Cancel leaves the file where it is and keeps the same wallpaper shown.
    QVERIFY(QFile::exists(sky));
    QCOMPARE(Shown(world), sky);

    log.clear();
    {
        ModalScript script(log, {answer(log, "Move to Trash")});
        world.frame->RunCommand(TrashCurrentWallpaper);
        QVERIFY(script.Done());
    }
    world.WaitForWork();
    QCOMPARE(log, QStringList{question});
    QVERIFY(!QFile::exists(sky));
    const std::filesystem::path trash = world.home.dataHome() / "Trash";
    QVERIFY(std::filesystem::exists(trash / "files" / "sky.png"));
    // The trash's info file records where the picture came from, which lets a file manager restore
    // it.
    QVERIFY(ReadFileBytes(trash / "info" / "sky.png.trashinfo").find("Path=" + sky.toStdString() + "\n") !=
            std::string::npos);
    QVERIFY(!world.database.FindWallpaperPath("Default", sky.toStdString()));
    // The next picture in the rotation, stars, is now shown.
    QCOMPARE(Shown(world), stars);
}

QTEST_MAIN(WallpaperCommandsTest)
#include "wallpapercommands_test.moc"
