// "Previous Wallpaper", "Open Current Wallpaper" and "Show Current Wallpaper in Folder": their places
// in the menus, their states, what they do from the menu and from another process's request, and
// the file manager call over a private D-Bus with a stand-in file manager.

#include "filemanagerlink.h"
#include "framefixture.h"
#include "modalscript.h"
#include "remoterequests.h"
#include "resourceids.h"
#include "settingstable.h"

#include <QDBusConnection>
#include <QDesktopServices>
#include <QMenuBar>
#include <QProcess>
#include <QThread>
#include <QUrl>

#include <filesystem>

using namespace CommandId;

namespace {

QStringList Texts(const QList<QAction*>& actions) {
    QStringList texts;
    for (QAction* action : actions)
        texts << (action->isSeparator() ? QString("-") : action->text());
    return texts;
}

QMenu* ToolsMenu(CMainFrame& frame) {
    for (QAction* action : frame.menuBar()->actions()) {
        if (action->text() == "&Tools")
            return action->menu();
    }
    return nullptr;
}

// A second picture after the fixture's, so that there is something to go back to.
QString AddPicture(FrameWorld& world, const char* name) {
    const QString path = QString::fromStdString((world.home.home() / name).string());
    QImage image(32, 24, QImage::Format_RGB32);
    image.fill(Qt::red);
    image.save(path);
    world.database.AddWallpaperPath(WPT_File, "Default", path.toStdString());
    world.database.SaveAll();
    return path;
}

QString Shown(const FrameWorld& world) {
    return QString::fromStdString(world.database.Changer().CurrentWallpaper.Path);
}

} // namespace

// Takes what the program hands to the desktop to open.
class OpenedUrls : public QObject {
    Q_OBJECT

public:
    OpenedUrls() { QDesktopServices::setUrlHandler("file", this, "open"); }
    ~OpenedUrls() override { QDesktopServices::unsetUrlHandler("file"); }
    QList<QUrl> opened;

public slots:
    void open(const QUrl& url) { opened << url; }
};

// The file manager's side of org.freedesktop.FileManager1, answering on a thread of its own while
// the caller blocks.
class StandInFileManager : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.FileManager1")

public:
    QStringList shown;
    QString startupId;

public slots:
    void ShowItems(const QStringList& uris, const QString& id) {
        shown = uris;
        startupId = id;
    }
};

class WallpaperCommandsTest : public QObject {
    Q_OBJECT

private slots:
    void theCommandsSitWhereTheyBelong();
    void previousGoesBackAndSaysWhenThereIsNothingLeft();
    void previousFromAnotherProcessAnswersAsTheCommandLine();
    void currentWallpaperEntriesOpenItAndAreGreyedWithoutAFile();
    void theFileManagerIsAskedToShowTheFileSelected();
};

void WallpaperCommandsTest::theCommandsSitWhereTheyBelong() {
    FrameWorld world;
    world.frame->SetUpFrame();
    const QStringList tools = Texts(ToolsMenu(*world.frame)->actions());
    const qsizetype change = tools.indexOf("Change Desktop Wallpaper");
    QVERIFY(change >= 0);
    QCOMPARE(tools.value(change + 1), QString("Previous Wallpaper"));

    std::unique_ptr<QMenu> tray = world.frame->BuildTrayMenu();
    const QStringList entries = Texts(tray->actions());
    const qsizetype trayChange = entries.indexOf("&Change Desktop Wallpaper");
    QVERIFY(trayChange >= 0);
    QCOMPARE(entries.mid(trayChange, 7),
             (QStringList{"&Change Desktop Wallpaper", "&Previous Wallpaper", "-", "Open Current Wallpaper",
                          "Show Current Wallpaper in Folder", "About This Wallpaper…", "-"}));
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
    Write(world.settings, kShowWallpaper, 0);
    world.frame->RunCommand(PreviousWallpaper);
    world.WaitForWork();
    QCOMPARE(Shown(world), world.picture);
    QCOMPARE(QString::fromStdString(Read(world.settings, kLastWallpaperPathFile)), world.picture);
    QCOMPARE(Read(world.settings, kShowWallpaper), 1);
    QCOMPARE(world.desktop.applied.size(), size_t(3));
    QCOMPARE(QImage(QString::fromStdString(world.desktop.applied.back())).size(), QSize(320, 200));

    QStringList log;
    ModalScript script(log, {CaptionedMessage(log)});
    world.frame->RunCommand(PreviousWallpaper);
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
    ask();
    QCOMPARE(replies.back().exitStatus, 1);
    QCOMPARE(replies.back().error, QString("There is no previous wallpaper.\n"));
    QCOMPARE(replies.back().output, QString());

    world.frame->ChangeDesktopWallpaper();
    world.WaitForWork();
    world.desktop.hold = true;
    world.frame->ChangeDesktopWallpaper();
    // Asked while the second change runs, it goes back from what that change shows.
    replies.clear();
    HandleRemoteRequest(*world.frame, world.database, {"previous"},
                        [&](const InstanceReply& reply) { replies.push_back(reply); });
    QVERIFY(replies.empty());
    world.desktop.hold = false;
    QVERIFY(QTest::qWaitFor([&] { return !replies.empty(); }, 20000));
    QCOMPARE(replies.back().exitStatus, 0);
    QCOMPARE(replies.back().output, world.picture + "\n");
    world.WaitForWork();
    QCOMPARE(Shown(world), world.picture);
}

void WallpaperCommandsTest::currentWallpaperEntriesOpenItAndAreGreyedWithoutAFile() {
    FrameWorld world;
    world.frame->SetUpFrame();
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
        QCOMPARE(urls.opened,
                 (QList<QUrl>{QUrl::fromLocalFile(world.picture),
                              QUrl::fromLocalFile(QString::fromStdString(world.home.home().string()))}));
    }

    QFile::remove(world.picture);
    tray = world.frame->BuildTrayMenu();
    QVERIFY(!FindAction(*tray, "Open Current Wallpaper")->isEnabled());
    QVERIFY(!FindAction(*tray, "Show Current Wallpaper in Folder")->isEnabled());
    OpenedUrls urls;
    world.frame->RunCommand(OpenCurrentWallpaper);
    QVERIFY(urls.opened.isEmpty());
}

void WallpaperCommandsTest::theFileManagerIsAskedToShowTheFileSelected() {
    QProcess daemon;
    daemon.start("dbus-daemon", {"--session", "--nofork", "--print-address"});
    QVERIFY(daemon.waitForStarted());
    QVERIFY(QTest::qWaitFor([&] { return daemon.canReadLine(); }, 10000));
    const QString address = QString::fromUtf8(daemon.readLine()).trimmed();

    QThread thread;
    StandInFileManager manager;
    manager.moveToThread(&thread);
    thread.start();
    QDBusConnection bus = QDBusConnection::connectToBus(address, "stand-in file manager");
    QVERIFY(bus.isConnected());
    QVERIFY(bus.registerObject("/org/freedesktop/FileManager1", &manager, QDBusConnection::ExportAllSlots));
    QVERIFY(bus.registerService("org.freedesktop.FileManager1"));

    QVERIFY(ShowItemInFileManager("/home/me/Pictures/a b#c.png", address));
    QCOMPARE(manager.shown, QStringList{"file:///home/me/Pictures/a%20b%23c.png"});
    QCOMPARE(manager.startupId, QString());

    bus.unregisterService("org.freedesktop.FileManager1");
    QVERIFY(!ShowItemInFileManager("/home/me/x.png", address));
    QDBusConnection::disconnectFromBus("stand-in file manager");
    thread.quit();
    thread.wait();
    daemon.kill();
    daemon.waitForFinished();
}

QTEST_MAIN(WallpaperCommandsTest)
#include "wallpapercommands_test.moc"
