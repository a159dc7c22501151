// The running program's online sources: the command line's requests carried out by the window, the
// fetch on a worker thread with its progress in the status bar, and the fetches that are due.
#include "cgeneralsettingsdialog.h"
#include "framefixture.h"
#include "modalscript.h"
#include "remoterequests.h"
#include "resourceids.h"
#include "settingstable.h"
#include "sourcefetchservice.h"
#include "sourcehttpserver.h"
#include "testpictures.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStatusBar>
#include <QTreeWidget>

namespace fs = std::filesystem;

namespace {

// Loads the recorded Media RSS feed and points every "BASE" inside it at this server.
QByteArray Feed(const SourceHttpServer& server) {
    QFile file(SOURCE_TEST_DATA "/mediarss.xml");
    file.open(QIODevice::ReadOnly);
    return QString::fromUtf8(file.readAll()).replace("BASE", server.Url("")).toUtf8();
}

// Serves the feed and the three pictures it lists, two PNGs and one JPEG, each of a different
// size.
void ServeGallery(SourceHttpServer& server) {
    server.Serve("/feed", Feed(server), "application/rss+xml");
    server.Serve("/p/1.png", TestPng(640, 480, 1), "image/png");
    server.Serve("/p/2.png", TestPng(800, 600, 2), "image/png");
    server.Serve("/p/3.jpg", TestJpeg(1024, 768, 3), "image/jpeg");
}

// Sends a command-line request to the running window and processes events for up to 20 s until the
// reply callback runs. If no reply comes, it returns exit status -1 with "no answer", so the
// caller's status check fails instead of hanging.
InstanceReply Ask(FrameWorld& world, const QStringList& words) {
    std::optional<InstanceReply> answer;
    HandleRemoteRequest(*world.frame, world.database, words,
                        [&](const InstanceReply& reply) { answer = reply; });
    if (!QTest::qWaitFor([&] { return answer.has_value(); }, 20000))
        return {-1, {}, {{{}, {}, "no answer", {}}}};
    return *answer;
}

} // namespace

class SourcesFrameTest final : public QObject {
    Q_OBJECT

private slots:
    void theOnlineSourcesPageAddsEditsFetchesAndRemoves();

    void theRunningCopyFetchesOffTheWindowsThread() {
        SourceHttpServer server;
        ServeGallery(server);
        // Each test builds its own FrameWorld and server, so sources, settings and downloaded
        // pictures do not carry over between tests.
        FrameWorld world(false, "");
        world.frame->SetUpFrame();
        // Adding a feed source with a name is expected to succeed. The name then also serves as
        // the category and the folder name checked below.
        const InstanceReply added =
            Ask(world, {"source", "add", "feed", server.Url("/feed"), "--name", "Gallery"});
        QCOMPARE(added.exitStatus, 0);
        // The window's collection has the category and its folder record at once.
        const std::string folder = (world.home.home() / "Pictures/Orviascape/Gallery").string();
        QVERIFY(world.database.FindCategory("Gallery"));
        QVERIFY(world.database.FindWallpaperPath("Gallery", folder));

        // The spies record every progress and finished emission of the fetch service for the
        // checks after the fetch.
        QSignalSpy progress(&world.frame->Sources(), &SourceFetchService::progress);
        QSignalSpy finished(&world.frame->Sources(), &SourceFetchService::finished);
        std::optional<InstanceReply> fetched;
        HandleRemoteRequest(*world.frame, world.database, {"source", "fetch"},
                            [&](const InstanceReply& reply) { fetched = reply; });
        // The request returns at once: the window's thread does not wait for the downloads.
        QVERIFY(!fetched);
        // The fetch is already running when the request call returns, so the reply can only arrive
        // later through the event loop.
        QVERIFY(world.frame->Sources().IsFetching());
        QVERIFY(QTest::qWaitFor([&] { return fetched.has_value(); }, 20000));
        QCOMPARE(fetched->exitStatus, 0);
        // One output line per downloaded picture, each a path inside the source's folder.
        QCOMPARE(fetched->output.split('\n', Qt::SkipEmptyParts).size(), 3);
        QVERIFY(fetched->output.startsWith(QString::fromStdString(folder) + '/'));

        QStringList steps;
        for (const QList<QVariant>& signal : progress)
            steps << signal.value(0).toString();
        // One progress message per picture, in download order, each giving its number out of the
        // total.
        QCOMPARE(steps, (QStringList{"Fetching Gallery: 1 of 3", "Fetching Gallery: 2 of 3",
                                     "Fetching Gallery: 3 of 3"}));
        QCOMPARE(finished.size(), 1);
        QCOMPARE(finished[0].value(0).toString(), QString("Gallery: 3 new pictures"));
        // The finished summary is also shown in the window's status bar.
        QCOMPARE(world.frame->statusBar()->currentMessage(), QString("Gallery: 3 new pictures"));

        const InstanceReply listed = Ask(world, {"source", "list"});
        QCOMPARE(listed.exitStatus, 0);
        // The source list's last column carries the latest fetch result.
        QVERIFY2(listed.output.endsWith("\t3 new pictures\n"), qPrintable(listed.output));

        // "About This Wallpaper…" in the tray menu credits the downloaded picture shown, with a link to
        // its page.
        const QString shown = fetched->output.split('\n').value(2);
        // Making that picture the current wallpaper gives the tray's About action a credited
        // picture to show.
        world.database.Changer().CurrentWallpaper = {WPT_File, "Gallery", shown.toStdString()};
        std::unique_ptr<QMenu> tray = world.frame->BuildTrayMenu();
        QAction* about = FindAction(*tray, "About This Wallpaper…");
        QVERIFY(about);
        QVERIFY(about->isEnabled());
        QStringList log;
        QMap<QString, QString> labels;
        // The script reads every label of the dialog by object name, then rejects the dialog. The
        // test expects nothing to be added to the log.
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
        // The page label is an HTML link whose target and text are both the page URL from the
        // feed.
        QCOMPARE(labels.value("pageLabel"), QString("<a href=\"%1\">%1</a>").arg(server.Url("/page/1")));
        QCOMPARE(labels.value("pathLabel"), shown);
    }

    // The source is added with "--every 2". The scheduled check then fetches it once and leaves it
    // alone afterwards, while an explicit fetch always runs.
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
        // The request count after the first fetch is kept, so the second FetchDue can be shown to
        // add none.
        const qsizetype asked = server.Requests().size();
        // Just fetched: not due for two days.
        sources.FetchDue();
        // A fixed pause is used because nothing is supposed to happen, so there is no signal to
        // wait for.
        QTest::qWait(200);
        QVERIFY(!sources.IsFetching());
        QCOMPARE(finished.size(), 1);
        QCOMPARE(server.Requests().size(), asked);
        // On demand it is fetched whenever asked.
        QCOMPARE(Ask(world, {"source", "fetch", "Gallery"}).exitStatus, 0);
        QCOMPARE(finished.size(), 2);
        QCOMPARE(finished[1].value(0).toString(), QString("Gallery: nothing new"));
    }

    // On a connection the system reports as metered, a due source waits, until the page's box
    // allows such fetches; Fetch Now fetches whatever the connection.
    void aMeteredConnectionHoldsTheScheduledFetchesUnlessAllowed() {
        SourceHttpServer server;
        ServeGallery(server);
        FrameWorld world(false, "");
        world.frame->SetUpFrame();
        QCOMPARE(Ask(world, {"source", "add", "feed", server.Url("/feed"), "--name", "Gallery"}).exitStatus,
                 0);
        SourceFetchService& sources = world.frame->Sources();
        // The connection is reported as metered on every check.
        sources.SetMeteredCheck([] { return true; });
        QSignalSpy finished(&sources, &SourceFetchService::finished);
        sources.FetchDue();
        QTest::qWait(200);
        QVERIFY(!sources.IsFetching());
        QCOMPARE(finished.size(), 0);
        QVERIFY(server.Requests().isEmpty());

        {
            // The dialog lives only in this block. accept() stores the checkbox, and the stored
            // setting is then read back as 1.
            CGeneralSettingsDialog dialog(world.settings, nullptr, {}, &sources);
            auto* metered = dialog.findChild<QCheckBox*>("fetchOnMetered");
            QVERIFY(metered);
            QVERIFY(!metered->isChecked());
            metered->setChecked(true);
            dialog.accept();
        }
        QCOMPARE(Read(world.settings, kFetchOnMeteredConnection), 1);
        // With metered fetches now allowed, the same due source is fetched.
        sources.FetchDue();
        QVERIFY(QTest::qWaitFor([&] { return finished.size() == 1; }, 20000));
        QCOMPARE(finished[0].value(0).toString(), QString("Gallery: 3 new pictures"));
    }
};

// Walks the settings page's source list through one whole cycle. It covers the list after a
// command-line fetch, Fetch Now, adding a source in the page's dialog, and removal with its
// question. Only accepting the page stores the changes and deletes files.
void SourcesFrameTest::theOnlineSourcesPageAddsEditsFetchesAndRemoves() {
    SourceHttpServer server;
    ServeGallery(server);
    FrameWorld world(false, "");
    world.frame->SetUpFrame();
    QCOMPARE(Ask(world, {"source", "add", "feed", server.Url("/feed"), "--name", "Gallery"}).exitStatus, 0);
    QCOMPARE(Ask(world, {"source", "fetch"}).exitStatus, 0);
    const fs::path folder = world.home.home() / "Pictures/Orviascape/Gallery";
    // Exactly three entries in the folder: one per picture in the feed.
    QCOMPARE(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 3);

    SourceFetchService& sources = world.frame->Sources();
    CGeneralSettingsDialog dialog(world.settings, nullptr, {}, &sources);
    auto* list = dialog.findChild<QTreeWidget*>("sourceList");
    QVERIFY(list);
    QCOMPARE(list->topLevelItemCount(), 1);
    QCOMPARE(list->topLevelItem(0)->text(0), QString("Gallery"));
    // Column 3 shows the last result, so Fetch Now can be watched by waiting for it to change.
    QCOMPARE(list->topLevelItem(0)->text(3), QString("3 new pictures"));

    // Fetch Now at once, the row showing the new result.
    list->setCurrentItem(list->topLevelItem(0));
    dialog.findChild<QPushButton*>("fetchNow")->click();
    QVERIFY(QTest::qWaitFor([&] { return list->topLevelItem(0)->text(3) == "nothing new"; }, 20000));

    // Add: a Bing source of the page's own making, stored only at OK.
    QStringList log;
    {
        // The add dialog is filled by object name: kind Bing, category "Daily", keep 5. Its OK
        // button is then pressed.
        ModalScript add(log, {[&](QWidget* modal) {
                            auto* kind = modal->findChild<QComboBox*>("kind");
                            kind->setCurrentIndex(kind->findData(int(SourceKind::Bing)));
                            modal->findChild<QLineEdit*>("category")->setText("Daily");
                            modal->findChild<QSpinBox*>("keep")->setValue(5);
                            modal->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
                        }});
        dialog.findChild<QPushButton*>("addSource")->click();
        QVERIFY(add.Done());
    }
    QVERIFY2(log.isEmpty(), qPrintable(log.join('\n')));
    QCOMPARE(list->topLevelItemCount(), 2);
    // The new row takes the kind's name, and column 2 shows that it was never fetched.
    QCOMPARE(list->topLevelItem(1)->text(0), QString("Bing"));
    QCOMPARE(list->topLevelItem(1)->text(2), QString("Never"));
    QVERIFY(!dialog.findChild<QPushButton*>("fetchNow")->isEnabled());

    // Remove asks about the pictures; yes deletes them at OK.
    list->setCurrentItem(list->topLevelItem(0));
    // The question box is answered Yes. The log must hold exactly that one question, shown with
    // its default button.
    ModalScript remove(log, {Message(log, QMessageBox::Yes)});
    dialog.findChild<QPushButton*>("removeSource")->click();
    QCOMPARE(log, QStringList{"question: Also delete the pictures that \"Gallery\" downloaded? [No]"});
    // The pictures are still on disk after Yes. They are removed only when the page is accepted.
    QVERIFY(fs::exists(folder));
    dialog.accept();

    // After OK, only the added source is stored. The removed source's folder is gone along with
    // its folder record, and the new source's category and folder record exist.
    const std::vector<OnlineSource> stored = sources.StoredSources();
    QCOMPARE(stored.size(), size_t(1));
    QCOMPARE(stored[0].Name, std::string("Bing"));
    QCOMPARE(stored[0].Category, std::string("Daily"));
    QCOMPARE(stored[0].Keep, 5);
    QVERIFY(!fs::exists(folder));
    QVERIFY(world.database.FindCategory("Daily"));
    QVERIFY(
        world.database.FindWallpaperPath("Daily", (world.home.home() / "Pictures/Orviascape/Bing").string()));
    QVERIFY(!world.database.FindWallpaperPath("Gallery", folder.string()));
}

// QTEST_MAIN creates a full application, which the window, dialogs and menus need.
QTEST_MAIN(SourcesFrameTest)
#include "sourcesframe_test.moc"
