// The real plug-in library through the program's plug-in host: loaded, run, asked to be freed and
// freed again, on the offscreen platform against a feed on 127.0.0.1.

#include "manualclock.h"
#include "memorysettingsbackend.h"
#include "pluginhost.h"
#include "tempdir.h"
#include "testhttpserver.h"
#include "unloadrequests.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QTest>
#include <QWidget>

#include <dlfcn.h>
#include <functional>
#include <memory>

namespace {

// The plug-in's windows are found only by their title among the top-level widgets.
QList<QWidget*> NuvoraWindows() {
    QList<QWidget*> windows;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->windowTitle() == "New Wallpapers")
            windows.append(widget);
    }
    return windows;
}

// IDs run from 1 to count, and there is no ThumbnailURL, so no thumbnail requests follow the feed
// request.
QByteArray Feed(int count) {
    QByteArray feed = "<NewWallpapers>";
    for (int id = 1; id <= count; ++id)
        feed += "<Wallpaper><WallpaperID>" + QByteArray::number(id) + "</WallpaperID><Title>Wallpaper " +
                QByteArray::number(id) + "</Title><GalleryURL>http://gallery.test/</GalleryURL></Wallpaper>";
    return feed + "</NewWallpapers>";
}

} // namespace

class NuvoraHostTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<IsolatedHome> m_home;
    std::unique_ptr<TestHttpServer> m_server;
    MemorySettingsBackend m_settings;
    ManualClock m_clock{1000};
    // Records in handles each handle the plug-in asks to free, and calls onRequest when one is
    // set.
    UnloadRequests m_frame;
    std::unique_ptr<PluginHost> m_host;

    QString HiddenFile() const {
        return QString::fromStdString(
            (m_home->dataHome() / "Tellbrook/Orviascape/NuvoraHiddenWallpapers.dat").string());
    }
    int FeedRequests() const { return static_cast<int>(m_server->Requests().count("/feed?appversion=1.21")); }

private slots:
    void init() {
        m_home = std::make_unique<IsolatedHome>();
        QDir().mkpath(QString::fromStdString((m_home->dataHome() / "Tellbrook/Orviascape").string()));
        m_server = std::make_unique<TestHttpServer>();
        qputenv("ORVIASCAPE_FEED_URL", m_server->Url("/feed").toUtf8());
        // The host keeps references to the frame, settings and clock. They are declared before
        // m_host, so they outlive it.
        m_host = std::make_unique<PluginHost>(&m_frame, QStringList{NUVORA_FOLDER}, m_settings, m_clock);
        // Cleared so each slot sees only its own free requests.
        m_frame.handles.clear();
        // By default a request frees the library through the host.
        m_frame.onRequest = [this](quintptr handle) { m_host->Unload(handle); };
    }
    void cleanup() {
        // Late requests of the freed library still arrive; nothing handles them any more.
        m_frame.onRequest = nullptr;
        m_host.reset();
        // Delivers late requests left by the freed library while onRequest is null.
        QCoreApplication::processEvents();
        qunsetenv("ORVIASCAPE_FEED_URL");
        m_server.reset();
        m_home.reset();
    }

    void runsFocusesClosesAndIsFreedAfterTheTeardown() {
        m_server->Serve("/feed", Feed(8));
        QVERIFY(m_host->Run(Plugin::Nuvora, 1));
        const quintptr handle = m_host->Handle(Plugin::Nuvora);
        QTRY_VERIFY(NuvoraWindows().size() == 1 && NuvoraWindows().front()->isVisible());

        // Asked again while its window lives, the plug-in only focuses that window.
        void* library = dlopen(NUVORA_FOLDER "/libNuvora.so", RTLD_NOW | RTLD_NOLOAD);
        QVERIFY(library);
        const auto runDialog = reinterpret_cast<void (*)(int)>(dlsym(library, "RunDialog"));
        QVERIFY(runDialog);
        runDialog(1);
        dlclose(library);
        QCOMPARE(NuvoraWindows().size(), 1);
        // While the plug-in is loaded, Run refuses to start it again.
        QVERIFY(!m_host->Run(Plugin::Nuvora, 1));

        bool hiddenListWritten = false;
        // Checks the hidden list at the moment of the free request, so it must be written before
        // the library asks to be freed.
        m_frame.onRequest = [&](quintptr freed) {
            hiddenListWritten = QFile::exists(HiddenFile());
            m_host->Unload(freed);
        };
        NuvoraWindows().front()->close();
        QTRY_VERIFY(!m_host->IsLoaded(Plugin::Nuvora));
        QCOMPARE(m_frame.handles, QList<quintptr>{handle});
        QVERIFY(hiddenListWritten);
        QVERIFY(NuvoraWindows().isEmpty());
        // Closing the window sent exactly one request, with the original handle; the feed was
        // fetched once.
        QCOMPARE(FeedRequests(), 1);

        // Freed, it loads afresh for the next run.
        QVERIFY(m_host->Run(Plugin::Nuvora, 1));
        QVERIFY(m_host->Handle(Plugin::Nuvora) != handle);
        QTRY_VERIFY(NuvoraWindows().size() == 1 && NuvoraWindows().front()->isVisible());
        // The reload fetches the feed again.
        QCOMPARE(FeedRequests(), 2);
    }

    void freeingALiveWindowKeepsTheRowTheUserHid() {
        m_server->Serve("/feed", Feed(8));
        QVERIFY(m_host->Run(Plugin::Nuvora, 1));
        const quintptr handle = m_host->Handle(Plugin::Nuvora);
        QTRY_VERIFY(NuvoraWindows().size() == 1 && NuvoraWindows().front()->isVisible());
        // The first row's hide button, its row still shrinking when the program exits.
        const auto buttons = NuvoraWindows().front()->findChildren<QAbstractButton*>();
        // One hide button per entry of Feed(8).
        QCOMPARE(buttons.size(), 8);
        buttons.front()->click();
        // Unloaded at once, while the hidden row is still animating; the click must already have
        // reached the file as "1\n".
        m_host->UnloadAll();
        QVERIFY(NuvoraWindows().isEmpty());
        QCOMPARE(ReadFileBytes(HiddenFile().toStdString()), std::string("1\n"));
        // The teardown's late request reaches the frame and matches nothing any more.
        QTRY_COMPARE(m_frame.handles, QList<quintptr>{handle});
        QVERIFY(!m_host->IsLoaded(Plugin::Nuvora));
    }

    // Loaded without the host: the last SetParam's values count, and a mode of 256 is a scheduled
    // check (its hidden list applies, so nothing shows).
    void theLastParametersWin() {
        m_server->Serve("/feed", Feed(8));
        const TempDir first;
        const TempDir second;
        WriteFileBytes(second / "NuvoraHiddenWallpapers.dat", "1\n2\n3\n4\n5\n6\n7\n8\n");
        // Loaded straight through dlopen: no host is involved, and nothing frees this copy but the
        // dlclose below.
        void* library = dlopen(NUVORA_FOLDER "/libNuvora.so", RTLD_NOW);
        QVERIFY(library);
        const auto setParam = reinterpret_cast<void (*)(QObject*, quintptr, const char*, const char*)>(
            dlsym(library, "SetParam"));
        const auto runDialog = reinterpret_cast<void (*)(int)>(dlsym(library, "RunDialog"));
        QVERIFY(setParam && runDialog);
        // Requests are only recorded, since the host did not load this copy.
        m_frame.onRequest = nullptr;
        setParam(&m_frame, 7, (first.str() + "/").c_str(), first.str().c_str());
        // The second folder hides all eight IDs. Only handle 9 being requested shows that this
        // call replaced the first.
        setParam(&m_frame, 9, (second.str() + "/").c_str(), second.str().c_str());
        runDialog(256);
        QTRY_COMPARE(m_frame.handles, QList<quintptr>{9});
        // Read before dlclose, while the library is still loaded.
        const bool shown = NuvoraWindows().size() != 1 || NuvoraWindows().front()->isVisible();
        dlclose(library);
        QVERIFY(!shown);
        QVERIFY(NuvoraWindows().isEmpty());
    }

    void scheduledRunsWithNothingToShowAreFreed_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("hidden");
        QTest::newRow("every entry hidden") << 200 << QByteArray("1\n2\n3\n4\n5\n6\n7\n8\n");
        // A 503 makes the check fail, which also leaves nothing to show.
        QTest::newRow("the feed cannot be read") << 503 << QByteArray();
    }
    void scheduledRunsWithNothingToShowAreFreed() {
        QFETCH(int, status);
        QFETCH(QByteArray, hidden);
        m_server->Serve("/feed", Feed(8), status);
        if (!hidden.isEmpty())
            WriteFileBytes(HiddenFile().toStdString(), hidden.toStdString());
        // Mode 256 is accepted by the host like mode 1. The plug-in then asks to be freed without
        // opening a window, after a single feed request.
        QVERIFY(m_host->Run(Plugin::Nuvora, 256));
        const quintptr handle = m_host->Handle(Plugin::Nuvora);
        QTRY_VERIFY(!m_host->IsLoaded(Plugin::Nuvora));
        QCOMPARE(m_frame.handles.first(), handle);
        QVERIFY(NuvoraWindows().isEmpty());
        QCOMPARE(FeedRequests(), 1);
    }
};

QTEST_MAIN(NuvoraHostTest)
#include "nuvorahost_test.moc"
