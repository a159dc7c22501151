// The running program's online sources: the command line's requests carried out by the window, the
// fetch on a worker thread with its progress in the status bar, and the fetches that are due.
#include "framefixture.h"
#include "modalscript.h"
#include "remoterequests.h"
#include "resourceids.h"
#include "sourcefetchservice.h"
#include "sourcehttpserver.h"
#include "testpictures.h"

#include <QLabel>
#include <QSignalSpy>
#include <QStatusBar>

namespace {

QByteArray Feed(const SourceHttpServer& server) {
    QFile file(SOURCE_TEST_DATA "/mediarss.xml");
    file.open(QIODevice::ReadOnly);
    return QString::fromUtf8(file.readAll()).replace("BASE", server.Url("")).toUtf8();
}

void ServeGallery(SourceHttpServer& server) {
    server.Serve("/feed", Feed(server), "application/rss+xml");
    server.Serve("/p/1.png", TestPng(640, 480, 1), "image/png");
    server.Serve("/p/2.png", TestPng(800, 600, 2), "image/png");
    server.Serve("/p/3.jpg", TestJpeg(1024, 768, 3), "image/jpeg");
}

InstanceReply Ask(FrameWorld& world, const QStringList& words) {
    std::optional<InstanceReply> answer;
    HandleRemoteRequest(*world.frame, world.database, words,
                        [&](const InstanceReply& reply) { answer = reply; });
    if (!QTest::qWaitFor([&] { return answer.has_value(); }, 20000))
        return {-1, {}, "no answer"};
    return *answer;
}

} // namespace

class SourcesFrameTest final : public QObject {
    Q_OBJECT

private slots:
    void theRunningCopyFetchesOffTheWindowsThread() {
        SourceHttpServer server;
        ServeGallery(server);
        FrameWorld world(false, "");
        world.frame->SetUpFrame();
        const InstanceReply added =
            Ask(world, {"source", "add", "feed", server.Url("/feed"), "--name", "Gallery"});
        QCOMPARE(added.exitStatus, 0);
        // The window's collection has the category and its folder record at once.
        const std::string folder = (world.home.home() / "Pictures/Orviascape/Gallery").string();
        QVERIFY(world.database.FindCategory("Gallery"));
        QVERIFY(world.database.FindWallpaperPath("Gallery", folder));

        QSignalSpy progress(&world.frame->Sources(), &SourceFetchService::progress);
        QSignalSpy finished(&world.frame->Sources(), &SourceFetchService::finished);
        std::optional<InstanceReply> fetched;
        HandleRemoteRequest(*world.frame, world.database, {"source", "fetch"},
                            [&](const InstanceReply& reply) { fetched = reply; });
        // The request returns at once: the window's thread does not wait for the downloads.
        QVERIFY(!fetched);
        QVERIFY(world.frame->Sources().IsFetching());
        QVERIFY(QTest::qWaitFor([&] { return fetched.has_value(); }, 20000));
        QCOMPARE(fetched->exitStatus, 0);
        QCOMPARE(fetched->output.split('\n', Qt::SkipEmptyParts).size(), 3);
        QVERIFY(fetched->output.startsWith(QString::fromStdString(folder) + '/'));

        QStringList steps;
        for (const QList<QVariant>& signal : progress)
            steps << signal.value(0).toString();
        QCOMPARE(steps, (QStringList{"Fetching Gallery: 1 of 3", "Fetching Gallery: 2 of 3",
                                     "Fetching Gallery: 3 of 3"}));
        QCOMPARE(finished.size(), 1);
        QCOMPARE(finished[0].value(0).toString(), QString("Gallery: 3 new pictures"));
        QCOMPARE(world.frame->statusBar()->currentMessage(), QString("Gallery: 3 new pictures"));

        const InstanceReply listed = Ask(world, {"source", "list"});
        QCOMPARE(listed.exitStatus, 0);
        QVERIFY2(listed.output.endsWith("\t3 new pictures\n"), qPrintable(listed.output));

        // "About This Wallpaper…" in the tray menu credits the downloaded picture shown, with a link to
        // its page.
        const QString shown = fetched->output.split('\n').value(2);
        world.database.Changer().CurrentWallpaper = {WPT_File, "Gallery", shown.toStdString()};
        std::unique_ptr<QMenu> tray = world.frame->BuildTrayMenu();
        QAction* about = FindAction(*tray, "About This Wallpaper…");
        QVERIFY(about);
        QVERIFY(about->isEnabled());
        QStringList log;
        QMap<QString, QString> labels;
        ModalScript script(log, {[&](QWidget* dialog) {
                               for (QLabel* label : dialog->findChildren<QLabel*>())
                                   labels[label->objectName()] = label->text();
                               Reject(dialog);
                           }});
        about->trigger();
        QVERIFY2(log.isEmpty(), qPrintable(log.join('\n')));
        QCOMPARE(labels.value("titleLabel"), QString("First"));
        QCOMPARE(labels.value("authorLabel"), QString("Ann Example"));
        QCOMPARE(labels.value("licenceLabel"), QString("CC BY 4.0"));
        QCOMPARE(labels.value("pageLabel"), QString("<a href=\"%1\">%1</a>").arg(server.Url("/page/1")));
        QCOMPARE(labels.value("pathLabel"), shown);
    }

    void onlyDueSourcesAreFetchedByThemselves() {
        SourceHttpServer server;
        ServeGallery(server);
        FrameWorld world(false, "");
        world.frame->SetUpFrame();
        QCOMPARE(
            Ask(world, {"source", "add", "feed", server.Url("/feed"), "--name", "Gallery", "--every", "2"})
                .exitStatus,
            0);
        SourceFetchService& sources = world.frame->Sources();
        QSignalSpy finished(&sources, &SourceFetchService::finished);
        // Never fetched: due.
        sources.FetchDue();
        QVERIFY(QTest::qWaitFor([&] { return finished.size() == 1; }, 20000));
        QCOMPARE(finished[0].value(0).toString(), QString("Gallery: 3 new pictures"));
        const qsizetype asked = server.Requests().size();
        // Just fetched: not due for two days.
        sources.FetchDue();
        QTest::qWait(200);
        QVERIFY(!sources.IsFetching());
        QCOMPARE(finished.size(), 1);
        QCOMPARE(server.Requests().size(), asked);
        // On demand it is fetched whenever asked.
        QCOMPARE(Ask(world, {"source", "fetch", "Gallery"}).exitStatus, 0);
        QCOMPARE(finished.size(), 2);
        QCOMPARE(finished[1].value(0).toString(), QString("Gallery: nothing new"));
    }
};

QTEST_MAIN(SourcesFrameTest)
#include "sourcesframe_test.moc"
