// Fetching online sources against a real HTTP server on 127.0.0.1: feeds of every kind, the
// providers' recorded answers, the keep limit, a second fetch, and hostile answers.
#include "creditlist.h"
#include "sourcefetch.h"
#include "sourcehttpserver.h"
#include "tempdir.h"
#include "testpictures.h"

#include <QFile>
#include <QRegularExpression>
#include <QTest>

#include <QThread>

#include <filesystem>
#include <set>
#include <thread>

namespace fs = std::filesystem;

namespace {

// The files in folder, by name.
std::set<std::string> FilesIn(const fs::path& folder) {
    // Iterates without recursion and with an error code, so a missing folder gives an empty set
    // instead of throwing; the tests that expect nothing in Gallery depend on that.
    std::set<std::string> names;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        names.insert(it->path().filename().string());
    return names;
}

struct Expected {
    QString title;
    QString author;
    QString licence;
    QString page;
};

// Replaces every BASE with the server's root address and encodes the result as UTF-8 for serving.
QByteArray Fill(QString text, const SourceHttpServer& server) {
    return text.replace("BASE", server.Url("")).toUtf8();
}

// A feed of the test data with BASE standing for the server's address.
QString FeedFile(const char* name) {
    // Reads the whole test data file as UTF-8; BASE is left in place for Fill to replace.
    QFile file(QString(SOURCE_TEST_DATA "/") + name);
    file.open(QIODevice::ReadOnly);
    return QString::fromUtf8(file.readAll());
}

} // namespace

// init gives each test function a fresh server and temporary folder, so the downloads, requests
// and credits of one test never reach the next.
class SourceFetchTest final : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<SourceHttpServer> m_server;
    std::unique_ptr<TempDir> m_dir;

    // The transfer limit of 4000 ms is what the slow-server row reports as "longer than 4
    // seconds"; the folder is Gallery inside the temporary folder, which FilesIn reads.
    FetchContext Context() const {
        FetchContext context;
        context.folder = (m_dir->path() / "Gallery").string();
        context.width = 800;
        context.height = 600;
        context.limits.stallTimeoutMs = 2000;
        context.limits.transferTimeoutMs = 4000;
        return context;
    }
    // The default keep of 30 is more than any test feed's item count; passing 0 still fetches all
    // three items, so 0 sets no limit in these tests.
    OnlineSource Feed(const QString& path, int keep = 30) const {
        OnlineSource source;
        source.Name = "Gallery";
        source.Kind = SourceKind::Feed;
        source.Address = m_server->Url(path).toStdString();
        source.Keep = keep;
        return source;
    }
    // Counts only requests under /p/, the picture downloads, and leaves out requests for the feed;
    // each match adds a bool, which counts as 1.
    int PictureRequests() const {
        int count = 0;
        for (const QString& request : m_server->Requests())
            count += request.startsWith("/p/");
        return count;
    }

private slots:
    // These are the pictures the feeds name; small2.png at 100 x 80 lets a media group offer a
    // smaller size beside 2.png at 800 x 600.
    void init() {
        m_server = std::make_unique<SourceHttpServer>();
        m_dir = std::make_unique<TempDir>();
        m_server->Serve("/p/1.png", TestPng(640, 480, 1), "image/png");
        m_server->Serve("/p/2.png", TestPng(800, 600, 2), "image/png");
        m_server->Serve("/p/small2.png", TestPng(100, 80, 9), "image/png");
        m_server->Serve("/p/3.jpg", TestJpeg(1024, 768, 3), "image/jpeg");
    }
    void cleanup() {
        m_server.reset();
        m_dir.reset();
    }

    // Each row lists title, author and licence in the feed's item order; an empty licence means
    // the feed gives none, and the RSS enclosure author keeps its "address (name)" form unchanged.
    void feedsBringTheirPicturesWithCredits_data() {
        QTest::addColumn<QString>("feed");
        QTest::addColumn<QList<QStringList>>("credits");
        const QString a = "Ann Example", b = "Bo Sample", c = "Cy Test";
        QTest::newRow("media rss") << FeedFile("mediarss.xml")
                                   << QList<QStringList>{{"First", a, "CC BY 4.0"},
                                                         {"Second", b, "CC0"},
                                                         {"Third", c, "CC BY-SA 4.0"}};
        QTest::newRow("rss enclosures")
            << FeedFile("rssenclosures.xml")
            << QList<QStringList>{
                   {"First", a, ""}, {"Second", "bo@example.org (" + b + ")", ""}, {"Third", c, ""}};
        QTest::newRow("atom") << FeedFile("atom.xml")
                              << QList<QStringList>{
                                     {"First", a, "CC BY 4.0"}, {"Second", b, "CC0"}, {"Third", c, ""}};
    }
    void feedsBringTheirPicturesWithCredits() {
        QFETCH(QString, feed);
        QFETCH(QList<QStringList>, credits);
        m_server->Serve("/feed", Fill(feed, *m_server), "application/rss+xml");
        CreditList list;
        const FetchOutcome outcome = FetchSource(Feed("/feed"), Context(), list);
        QVERIFY2(!outcome.Failed(), qPrintable(outcome.Summary()));
        QCOMPARE(outcome.added.size(), size_t(3));
        QCOMPARE(outcome.Summary(), QString("3 new pictures"));
        // Each picture in the folder under a name of the program's, never the feed's.
        const std::set<std::string> files = FilesIn(m_dir->path() / "Gallery");
        QCOMPARE(files.size(), size_t(3));
        // Names are eight digits, a dash, sixteen lowercase hex digits and a png or jpg extension,
        // so no name comes from the feed's text.
        static const QRegularExpression made("^\\d{8}-[0-9a-f]{16}\\.(png|jpg)$");
        for (const std::string& name : files)
            QVERIFY2(made.match(QString::fromStdString(name)).hasMatch(), name.c_str());
        // Downloaded oldest first: the credits run from the feed's last item to its first.
        QCOMPARE(list.Credits().size(), size_t(3));
        // Credits are stored in download order, the reverse of the feed, so feed item i matches
        // list index 2 - i; for example, item 0 ("First") is Credits()[2].
        for (int i = 0; i < 3; ++i) {
            const PictureCredit& credit = list.Credits()[size_t(2 - i)];
            QCOMPARE(QString::fromStdString(credit.Title), credits[i][0]);
            QCOMPARE(QString::fromStdString(credit.Author), credits[i][1]);
            QCOMPARE(QString::fromStdString(credit.Licence), credits[i][2]);
            QCOMPARE(QString::fromStdString(credit.Page), m_server->Url(QString("/page/%1").arg(i + 1)));
            QCOMPARE(QString::fromStdString(credit.Source), QString("Gallery"));
            QVERIFY(fs::is_regular_file(credit.Path));
            QCOMPARE(credit.Hash.size(), size_t(64));
        }
        QVERIFY(QString::fromStdString(list.Credits()[2].Address).endsWith("/p/1.png"));
        // The larger of a media group's two sizes, and the JPEG recognised by its bytes.
        QVERIFY(QString::fromStdString(list.Credits()[1].Address).endsWith("/p/2.png"));
        // Credits()[0] is the third item, served from 3.jpg, and its saved file takes the .jpg
        // extension.
        QVERIFY(QString::fromStdString(list.Credits()[0].Path).endsWith(".jpg"));
    }

    void aSecondFetchDownloadsNothing() {
        m_server->Serve("/feed", Fill(FeedFile("mediarss.xml"), *m_server), "application/rss+xml");
        CreditList list;
        QCOMPARE(FetchSource(Feed("/feed"), Context(), list).added.size(), size_t(3));
        // The picture request count after the first fetch; the repeat must not raise it, because
        // every address is already known.
        const int first = PictureRequests();
        const std::set<std::string> before = FilesIn(m_dir->path() / "Gallery");

        const FetchOutcome again = FetchSource(Feed("/feed"), Context(), list);
        QVERIFY(!again.Failed());
        QVERIFY(again.added.empty());
        QCOMPARE(again.Summary(), QString("nothing new"));
        QCOMPARE(PictureRequests(), first);

        // The same bytes at a new address are downloaded once to be recognised, and dropped.
        m_server->Serve("/p/copy.png", TestPng(640, 480, 1), "image/png");
        m_server->Serve("/feed2",
                        Fill("<rss><channel><item><enclosure url=\"BASE/p/copy.png\" type=\"image/png\"/>"
                             "</item></channel></rss>",
                             *m_server),
                        "application/rss+xml");
        const FetchOutcome copy = FetchSource(Feed("/feed2"), Context(), list);
        QVERIFY(!copy.Failed());
        QVERIFY(copy.added.empty());
        QCOMPARE(FilesIn(m_dir->path() / "Gallery"), before);
        QCOMPARE(list.Credits().size(), size_t(3));
    }

    void theKeepLimitDeletesOnlyTheSourcesOwnOlderPictures() {
        const fs::path folder = m_dir->path() / "Gallery";
        m_server->Serve("/feed", Fill(FeedFile("mediarss.xml"), *m_server), "application/rss+xml");
        CreditList list;
        FetchContext context = Context();
        // Keep 0 brings all three items, so the keep limit below has three Gallery pictures to
        // choose from.
        QCOMPARE(FetchSource(Feed("/feed", 0), context, list).added.size(), size_t(3));
        // The user's own file in the folder, a picture of another source, and one the user filed by
        // itself in a record.
        WriteFileBytes(folder / "mine.png", TestPng(640, 480, 7).toStdString());
        // The copy names another source, so it does not count toward Gallery's limit even though
        // it shares the middle picture's path.
        PictureCredit other = list.Credits()[1];
        other.Source = "Other";
        list.Credits().push_back(other);
        // The oldest picture is listed in recordedFiles, which spares it: with keep 1 the newest
        // is kept, the oldest is spared and only the middle one is deleted.
        context.recordedFiles.insert(list.Credits()[0].Path);
        const std::string oldest = list.Credits()[0].Path;
        const std::string middle = list.Credits()[1].Path;
        const std::string newest = list.Credits()[2].Path;

        const std::vector<std::string> deleted = ApplyKeepLimit(Feed("/feed", 1), context, list);
        QCOMPARE(deleted, std::vector<std::string>{middle});
        QVERIFY(!fs::exists(middle));
        QVERIFY(fs::exists(oldest));
        QVERIFY(fs::exists(newest));
        QVERIFY(fs::exists(folder / "mine.png"));
        // The record stays, without its file, so the picture is never brought again.
        QVERIFY(list.Credits()[1].Path.empty());
        QVERIFY(list.HasAddress(list.Credits()[1].Address));
        QVERIFY(list.HasHash(list.Credits()[1].Hash));
    }

    void aFetchKeepsTheNewestPictures() {
        m_server->Serve("/feed", Fill(FeedFile("mediarss.xml"), *m_server), "application/rss+xml");
        CreditList list;
        // With keep 2 only the feed's first two items are requested; the third is skipped, so
        // nothing needs deleting.
        const FetchOutcome outcome = FetchSource(Feed("/feed", 2), Context(), list);
        // The two newest of the feed (its first two items); the third is never downloaded.
        QCOMPARE(outcome.added.size(), size_t(2));
        QVERIFY(outcome.deleted.empty());
        QCOMPARE(PictureRequests(), 2);
        QCOMPARE(FilesIn(m_dir->path() / "Gallery").size(), size_t(2));
        // "First" is downloaded last, so it is the last credit.
        QCOMPARE(QString::fromStdString(list.Credits().back().Title), QString("First"));
        // Nor later: it would be deleted as soon as it came.
        QVERIFY(FetchSource(Feed("/feed", 2), Context(), list).added.empty());
        QCOMPARE(PictureRequests(), 2);
    }

    void hostileAnswersAreRefused_data() {
        QTest::addColumn<QString>("feed");
        QTest::addColumn<QString>("reason");
        // Builds a one-item RSS feed whose single PNG enclosure points at the given address.
        const auto item = [](const QString& address) {
            return "<rss><channel><item><title>x</title><enclosure url=\"" + address +
                   "\" type=\"image/png\"/></item></channel></rss>";
        };
        QTest::newRow("file enclosure") << item("file:///etc/passwd") << "only http and https are fetched";
        QTest::newRow("redirect to file") << item("BASE/redirect") << "only http and https are fetched";
        // The answer declares 100 MiB but sends only ten bytes, so the refusal comes from the
        // declared length alone.
        QTest::newRow("100 MB declared")
            << item("BASE/huge") << "it declares 100 MiB, more than the 64 MiB allowed";
        QTest::newRow("html as picture") << item("BASE/page.png") << "it is not a picture";
        QTest::newRow("png bomb") << item("BASE/bomb.png") << "the picture cannot be read";
        QTest::newRow("tracking pixel") << item("BASE/pixel.png") << "the picture is only 1 x 1 pixels";
        QTest::newRow("slow server") << item("BASE/slow.png") << "took longer than 4 seconds";
        // Fifty thousand items with short relative addresses, so the feed stays under the 4 MiB
        // size limit and the item count limit is the one that refuses it.
        QString many = "<rss><channel>";
        for (int i = 0; i < 50000; ++i)
            many += "<item><enclosure url=\"/p/" + QString::number(i) + ".png\" type=\"image/png\"/></item>";
        QTest::newRow("50 000 items") << many + "</channel></rss>"
                                      << "the feed holds more than 1000 items";
        QTest::newRow("not a feed") << QString("<html><body>Moved</body></html>")
                                    << "the answer is not a feed";
    }
    void hostileAnswersAreRefused() {
        QFETCH(QString, feed);
        QFETCH(QString, reason);
        // Every row serves all the hostile answers, but only the one its feed names is ever
        // requested.
        m_server->Redirect("/redirect", "file:///etc/passwd");
        SourceHttpServer::Answer huge;
        huge.body = "0123456789";
        // 100 << 20 is 104857600 bytes, which is 100 MiB.
        huge.declaredLength = qint64(100) << 20;
        m_server->Serve("/huge", huge);
        m_server->Serve("/page.png", "<html><body>Not found</body></html>", "image/png");
        m_server->Serve("/bomb.png", PngBomb(), "image/png");
        m_server->Serve("/pixel.png", TestPng(1, 1, 0), "image/png");
        SourceHttpServer::Answer slow;
        slow.body = TestPng(640, 480, 5);
        slow.trickleMs = 100;
        m_server->Serve("/slow.png", slow);
        const QByteArray answer = Fill(feed, *m_server);
        // 4 << 20 is 4194304 bytes, so the large-feed row reaches its item count limit instead of
        // the size limit.
        QVERIFY2(answer.size() < (4 << 20), "the feed must be read, not refused for its size");
        m_server->Serve("/feed", answer, "application/rss+xml");

        CreditList list;
        const FetchOutcome outcome = FetchSource(Feed("/feed"), Context(), list);
        QVERIFY(outcome.Failed());
        QVERIFY2(outcome.Summary().contains(reason), qPrintable(outcome.Summary()));
        // A refused answer must leave no new credit and no file, not even a partial download; a
        // missing folder also counts as empty here.
        QVERIFY(outcome.added.empty());
        QVERIFY(list.Credits().empty());
        // Nothing joined the folder, not even a part of a download.
        QCOMPARE(FilesIn(m_dir->path() / "Gallery"), std::set<std::string>{});
    }

    void aStoppedFetchEndsItsDownloadUnderWay() {
        SourceHttpServer::Answer slow;
        slow.body = TestPng(640, 480, 5);
        slow.trickleMs = 100;
        m_server->Serve("/slow.png", slow);
        m_server->Serve(
            "/feed",
            Fill("<rss><channel><item><enclosure url=\"BASE/slow.png\" type=\"image/png\"/></item>"
                 "</channel></rss>",
                 *m_server),
            "application/rss+xml");
        FetchContext context = Context();
        // Far beyond what the slow picture takes to stall or to end, so only the stop can end it.
        context.limits.stallTimeoutMs = 600000;
        context.limits.transferTimeoutMs = 600000;
        std::atomic<bool> cancel = false;
        context.cancel = &cancel;
        // Sets the flag from another thread after 300 ms, while FetchSource is still receiving the
        // trickled picture; join waits for it before the checks.
        std::thread stopper([&] {
            QThread::msleep(300);
            cancel = true;
        });
        CreditList list;
        const FetchOutcome outcome = FetchSource(Feed("/feed"), context, list);
        stopper.join();
        QVERIFY(outcome.Failed());
        QVERIFY2(outcome.Summary().contains("the fetch was stopped"), qPrintable(outcome.Summary()));
        QCOMPARE(FilesIn(m_dir->path() / "Gallery"), std::set<std::string>{});
    }

    void anUnreachableSourceSaysWhy() {
        // /missing is never served, so the server answers 404, and the summary must name both the
        // address and the status.
        OnlineSource source = Feed("/missing");
        CreditList list;
        const FetchOutcome outcome = FetchSource(source, Context(), list);
        QVERIFY(outcome.Failed());
        QVERIFY2(outcome.Summary().contains("/missing"), qPrintable(outcome.Summary()));
        QVERIFY2(outcome.Summary().contains("answered with the status 404"), qPrintable(outcome.Summary()));
    }

    void anAnswerOverItsLimitIsRefused() {
        // 5 << 20 spaces, which is 5 MiB, are served as the feed; that is over the 4 MiB limit, so
        // the answer is refused for its size.
        m_server->Serve("/feed", QByteArray(5 << 20, ' '), "application/rss+xml");
        CreditList list;
        const FetchOutcome outcome = FetchSource(Feed("/feed"), Context(), list);
        QVERIFY(outcome.Failed());
        QVERIFY2(outcome.Summary().contains("more than the 4 MiB allowed"), qPrintable(outcome.Summary()));
    }
};

// The tests use no windows, so a GUI-less application object is enough.
QTEST_GUILESS_MAIN(SourceFetchTest)
#include "sourcefetch_test.moc"
