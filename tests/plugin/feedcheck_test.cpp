// The feed check and the thumbnail downloads against a real HTTP server on 127.0.0.1: what is
// read from a feed, what is refused, what the cache file and the thumbnail folder then hold.

#include "feedcheck.h"
#include "feedentries.h"
#include "hiddenlist.h"
#include "tempdir.h"
#include "testhttpserver.h"
#include "thumbnaildownloads.h"

#include <QFile>
#include <QNetworkAccessManager>
#include <QRegularExpression>
#include <QSet>
#include <QSignalSpy>
#include <QTest>

#include <filesystem>
#include <iterator>
#include <memory>

namespace {

// Used where a check or download is expected to give up; it is well below the 10-second waits used
// for success.
constexpr int kShortTimeoutMs = 300;

QByteArray Feed(const QByteArray& wallpapers) {
    return "<NewWallpapers>\n" + wallpapers + "</NewWallpapers>\n";
}

QByteArray Wallpaper(const QByteArray& id, const QByteArray& title) {
    return "<Wallpaper><WallpaperID>" + id + "</WallpaperID><Title>" + title +
           "</Title><GalleryURL>http://gallery.test/" + title +
           "</GalleryURL><ThumbnailURL>http://thumbs.test/" + title + ".png</ThumbnailURL></Wallpaper>\n";
}

// A feed of one entry padded with white space inside its root to exactly size bytes.
QByteArray FeedOfSize(qsizetype size) {
    const QByteArray head = "<NewWallpapers>" + Wallpaper("1", "padded");
    const QByteArray tail = "</NewWallpapers>";
    // The padding is size minus head and tail, so the whole feed is exactly size bytes. It is used
    // at 1048576 to be read and at 1048577 to be refused.
    return head + QByteArray(size - head.size() - tail.size(), ' ') + tail;
}

// Where a thumbnail of the entry goes when the host's thumbnail folder is folder.
std::filesystem::path ThumbnailPath(const TempDir& folder, const CNewWallpaperDef& entry) {
    // The path where the test expects ThumbnailDownloads to store the entry: a subfolder of
    // folder, named by ThumbnailFileName of the thumbnail address.
    return folder / ThumbnailDownloads::kThumbnailsFolder /
           FeedEntries::ThumbnailFileName(entry.m_strThumbnailURL).toStdString();
}

} // namespace

// init and cleanup give each test slot a fresh home and a fresh HTTP server. The network manager
// lives as long as the test object.
class FeedCheckTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<IsolatedHome> m_home;
    std::unique_ptr<TestHttpServer> m_server;
    // Shared by every check and download in every slot.
    QNetworkAccessManager m_manager;

    // Joined without a separator, so it matches CacheFilePath only if CacheFolder ends in one.
    QString CacheFile() const { return FeedCheck::CacheFolder() + "NuvoraUpdate.dat"; }

    // Runs one check of the feed at /feed; true when it was read.
    bool Check(FeedCheck& check) {
        // The spies are attached before Start, so a signal emitted during Start itself is still
        // counted.
        QSignalSpy ready(&check, &FeedCheck::ready);
        QSignalSpy failed(&check, &FeedCheck::failed);
        check.Start();
        // Events are processed for up to 10 seconds. qFatal ends the whole run instead of letting
        // a check that never finishes block the later slots.
        if (!QTest::qWaitFor([&] { return !ready.isEmpty() || !failed.isEmpty(); }, 10000))
            qFatal("the check never ended");
        return !ready.isEmpty();
    }

    std::unique_ptr<FeedCheck> MakeCheck(int timeoutMs = 10000) {
        // The query is part of the address, so the server records the request as
        // "/feed?appversion=1.21".
        return std::make_unique<FeedCheck>(m_manager, m_server->Url("/feed") + "?appversion=1.21",
                                           FeedCheck::CacheFolder(), timeoutMs);
    }

private slots:
    void init() {
        m_home = std::make_unique<IsolatedHome>();
        m_server = std::make_unique<TestHttpServer>();
    }
    // Torn down in the reverse order of init.
    void cleanup() {
        m_server.reset();
        m_home.reset();
    }

    void readsTheEntries_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QList<int>>("ids");
        QTest::addColumn<QStringList>("titles");
        const QByteArray two = Feed(Wallpaper("5", "sea") + Wallpaper("7", "hills"));
        QTest::newRow("without declaration") << two << QList<int>{5, 7} << QStringList{"sea", "hills"};
        QTest::newRow("with declaration")
            << "<?xml version=\"1.0\"?>\n" + two << QList<int>{5, 7} << QStringList{"sea", "hills"};
        // IDs are read from their leading number: "12abc" gives 12, " -3" gives -3 (leading space
        // and sign are accepted), and "x9" or a missing ID gives 0.
        QTest::newRow("ids with letters and none")
            << Feed(Wallpaper("12abc", "a") + Wallpaper(" -3", "b") + Wallpaper("x9", "c") +
                    "<Wallpaper><Title>d</Title></Wallpaper>")
            << QList<int>{12, -3, 0, 0} << QStringList{"a", "b", "c", "d"};
        // Only direct children named exactly Wallpaper count. The lowercase wallpaper and the
        // plural Wallpapers are skipped.
        QTest::newRow("other children ignored")
            << Feed("<wallpaper><WallpaperID>1</WallpaperID></wallpaper><Other/>" + Wallpaper("2", "kept") +
                    "<Wallpapers><WallpaperID>3</WallpaperID></Wallpapers>")
            << QList<int>{2} << QStringList{"kept"};
        // A repeated field keeps its last value; an unknown field such as Rating is ignored.
        QTest::newRow("a later field wins, others ignored")
            << Feed("<Wallpaper><Title>old</Title><Rating>5</Rating><Title>new</Title><WallpaperID>4</"
                    "WallpaperID>"
                    "</Wallpaper>")
            << QList<int>{4} << QStringList{"new"};
        QTest::newRow("a root without entries")
            << Feed("<Notice>none today</Notice>") << QList<int>{} << QStringList{};
        // The upper bound itself is accepted; one byte more is refused in refusesAndKeepsTheCache.
        QTest::newRow("exactly one MiB") << FeedOfSize(1024 * 1024) << QList<int>{1} << QStringList{"padded"};
    }
    void readsTheEntries() {
        QFETCH(QByteArray, body);
        QFETCH(QList<int>, ids);
        QFETCH(QStringList, titles);
        m_server->Serve("/feed", body);
        auto check = MakeCheck();
        QVERIFY(Check(*check));
        QList<int> gotIds;
        QStringList gotTitles;
        for (const CNewWallpaperDef& entry : check->Entries()) {
            gotIds.append(entry.m_nWallpaperID);
            gotTitles.append(QString::fromStdString(entry.m_strTitle));
            // Every entry read from a feed starts out shown.
            QVERIFY(entry.m_bShow);
        }
        QCOMPARE(gotIds, ids);
        QCOMPARE(gotTitles, titles);
        QCOMPARE(check->CacheFilePath(), CacheFile());
        QFile cache(CacheFile());
        QVERIFY(cache.open(QIODevice::ReadOnly));
        // The cache holds the body unchanged, declaration and padding included.
        QCOMPARE(cache.readAll(), body);
        // Exactly one request: a successful check asks once.
        QCOMPARE(m_server->Requests(), QList<QString>{"/feed?appversion=1.21"});
    }

    void fillsEveryField() {
        m_server->Serve("/feed", Feed(Wallpaper("9", "dunes")));
        auto check = MakeCheck();
        QVERIFY(Check(*check));
        QCOMPARE(check->Entries().size(), size_t(1));
        const CNewWallpaperDef& entry = check->Entries().front();
        QCOMPARE(entry.m_strGalleryURL, std::string("http://gallery.test/dunes"));
        QCOMPARE(entry.m_strThumbnailURL, std::string("http://thumbs.test/dunes.png"));
        // The local thumbnail file stays empty until ThumbnailDownloads fills it in.
        QVERIFY(entry.m_strThumbnailFile.empty());
    }

    // Every failure leaves the cache file as the last good check wrote it.
    void refusesAndKeepsTheCache_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("hang");
        QTest::newRow("one byte over a MiB") << 200 << FeedOfSize(1024 * 1024 + 1) << false;
        QTest::newRow("server error") << 500 << Feed(Wallpaper("1", "error page")) << false;
        QTest::newRow("not found") << 404 << QByteArray("<html>gone</html>") << false;
        // The body is unused here. The server never answers, so only the 300 ms timeout can end
        // the check.
        QTest::newRow("never answers") << 200 << QByteArray() << true;
    }
    void refusesAndKeepsTheCache() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, hang);
        // Seeded first, so its survival shows that a failed check never rewrites the cache.
        WriteFileBytes(CacheFile().toStdString(), "previous feed");
        if (hang)
            m_server->Hang("/feed");
        else
            m_server->Serve("/feed", body, status);
        auto check = MakeCheck(kShortTimeoutMs);
        QVERIFY(!Check(*check));
        QCOMPARE(ReadFileBytes(CacheFile().toStdString()), std::string("previous feed"));
        // One request even on failure: a failed check does not retry.
        QCOMPARE(m_server->Requests().size(), 1);
    }

    void failsWithoutAnyElement() {
        m_server->Serve("/feed", "just text, no element");
        QVERIFY(!Check(*MakeCheck()));
    }

    void failsWithAnUnclosedDeclaration() {
        // The declaration lacks its closing "?>", so the check fails even though a complete root
        // follows it.
        m_server->Serve("/feed", "<?xml version=\"1.0\"" + Feed(Wallpaper("1", "a")));
        QVERIFY(!Check(*MakeCheck()));
    }

    void failsWithoutAnAddress() {
        // An empty address must end in failed, not hang.
        FeedCheck check(m_manager, QString(), FeedCheck::CacheFolder(), kShortTimeoutMs);
        QVERIFY(!Check(check));
    }

    void takesTheAddressFromTheEnvironment() {
        qputenv("ORVIASCAPE_FEED_URL", "http://127.0.0.1:9/newwallpapers");
        // Only the string is compared, so nothing is sent to port 9. The same appversion query is
        // appended to the address from the environment.
        QCOMPARE(FeedCheck::RequestUrl(), QString("http://127.0.0.1:9/newwallpapers?appversion=1.21"));
        // Unset again so later slots get the address MakeCheck builds.
        qunsetenv("ORVIASCAPE_FEED_URL");
    }

    // A thumbnail's file name comes from the program, never from the feed: whatever its address
    // ends in, the name is a hash of the whole address.
    void namesThumbnailFiles() {
        // These addresses differ only in path, query, percent-encoding, trailing slash or host.
        // Some end in the cache file's name or in an encoded "..".
        const char* const addresses[] = {"http://h/a/b/c.jpg",
                                         "http://h/a/c.jpg?size=small",
                                         "http://h/a/sea%20view.png",
                                         "http://h",
                                         "http://h/a/",
                                         "http://h/a/%2e%2e",
                                         "http://h/a/..%2F..%2F.bashrc",
                                         "http://h/NuvoraUpdate.dat",
                                         "http://other/NuvoraUpdate.dat"};
        QSet<QString> names;
        for (const char* address : addresses) {
            const QString name = FeedEntries::ThumbnailFileName(address);
            // 64 lowercase hexadecimal characters, with no separator or dot that could leave the
            // folder.
            QVERIFY2(QRegularExpression("^[0-9a-f]{64}$").match(name).hasMatch(), address);
            // The same address always gives the same name, which is how ThumbnailPath finds a
            // download.
            QCOMPARE(FeedEntries::ThumbnailFileName(address), name);
            names.insert(name);
        }
        // All nine addresses give nine distinct names.
        QCOMPARE(names.size(), qsizetype(std::size(addresses)));
    }

    // Only http and https with a host are opened, and the scheme is matched in any case.
    // "http:xterm" has the scheme but no host, so it is refused.
    void opensOnlyWebPages_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("opened");
        QTest::newRow("http") << "http://gallery.test/1" << true;
        QTest::newRow("https upper case") << "HTTPS://gallery.test/1" << true;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        QTest::newRow("no scheme") << "/usr/bin/xterm" << false;
        QTest::newRow("javascript") << "javascript:alert(1)" << false;
        QTest::newRow("http without host") << "http:xterm" << false;
        QTest::newRow("empty") << "" << false;
    }
    void opensOnlyWebPages() {
        QFETCH(QString, address);
        QFETCH(bool, opened);
        QCOMPARE(FeedEntries::IsWebAddress(address.toStdString()), opened);
    }

    void savesThumbnailsUnderNamesOfTheirOwn() {
        m_server->Serve("/thumbs/c.jpg", "picture c");
        m_server->Serve("/thumbs/d.png", "picture d");
        m_server->Serve("/thumbs/e.png", "error page", 500);
        const TempDir folder;
        // Entries 0 and 2 are served. Entry 1's path carries an encoded "../". Entry 3 answers
        // 500, and entry 4 is not served at all.
        std::vector<CNewWallpaperDef> entries(5);
        entries[0].m_strThumbnailURL = m_server->Url("/thumbs/c.jpg").toStdString();
        entries[1].m_strThumbnailURL = m_server->Url("/thumbs/..%2F..%2Fescaped.png").toStdString();
        entries[2].m_strThumbnailURL = m_server->Url("/thumbs/d.png").toStdString();
        entries[3].m_strThumbnailURL = m_server->Url("/thumbs/e.png").toStdString();
        entries[4].m_strThumbnailURL = m_server->Url("/thumbs/missing.png").toStdString();
        // A file already in place under entry 3's name, to show what an error answer does to it.
        WriteFileBytes(ThumbnailPath(folder, entries[3]), "older e");
        ThumbnailDownloads downloads(m_manager, QString::fromStdString(folder.str()), 10000);
        QSignalSpy finished(&downloads, &ThumbnailDownloads::finished);
        downloads.Start(entries);
        QVERIFY(finished.wait(10000));
        for (const CNewWallpaperDef& entry : entries)
            QCOMPARE(entry.m_strThumbnailFile, ThumbnailPath(folder, entry).string());
        QCOMPARE(ReadFileBytes(ThumbnailPath(folder, entries[0])), std::string("picture c"));
        QCOMPARE(ReadFileBytes(ThumbnailPath(folder, entries[2])), std::string("picture d"));
        // An error status stores nothing: an older picture of that name stays.
        QCOMPARE(ReadFileBytes(ThumbnailPath(folder, entries[3])), std::string("older e"));
        QVERIFY(!std::filesystem::exists(ThumbnailPath(folder, entries[4])));
        // The address is only asked for; it names no file.
        QVERIFY(!std::filesystem::exists(folder.path().parent_path() / "escaped.png"));
        QVERIFY(!std::filesystem::exists(folder / "escaped.png"));
        // All five addresses were asked for, the escaping one included.
        QCOMPARE(m_server->Requests().size(), 5);
    }

    // A feed whose thumbnail address ends in the cache's name leaves the cache as the check wrote it.
    void aThumbnailNeverOverwritesTheFeedCache() {
        const QByteArray feed = Feed(Wallpaper("1", "sea"));
        m_server->Serve("/feed", feed);
        m_server->Serve("/thumbs/NuvoraUpdate.dat", "<html>not the feed</html>");
        auto check = MakeCheck();
        QVERIFY(Check(*check));
        std::vector<CNewWallpaperDef> entries(1);
        entries[0].m_strThumbnailURL = m_server->Url("/thumbs/NuvoraUpdate.dat").toStdString();
        // The cache folder doubles as the thumbnail folder here. The hashed name and the subfolder
        // keep the thumbnail apart from the cache file.
        ThumbnailDownloads downloads(m_manager, FeedCheck::CacheFolder(), 10000);
        QSignalSpy finished(&downloads, &ThumbnailDownloads::finished);
        downloads.Start(entries);
        QVERIFY(finished.wait(10000));
        QCOMPARE(ReadFileBytes(CacheFile().toStdString()), feed.toStdString());
        QCOMPARE(ReadFileBytes(entries[0].m_strThumbnailFile), std::string("<html>not the feed</html>"));
        QVERIFY(entries[0].m_strThumbnailFile != CacheFile().toStdString());
        QCOMPARE(m_server->Requests(), (QList<QString>{"/feed?appversion=1.21", "/thumbs/NuvoraUpdate.dat"}));
    }

    // A feed's addresses reach only the web: a local file or the program's resources, named
    // directly or through a redirect, are never read, and so never copied into the cache.
    void readsTheFeedOnlyFromTheWeb_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QByteArray>("redirect");
        // %1 is replaced with the secret file's path when the check is built.
        QTest::newRow("a local file") << "file://%1" << QByteArray();
        QTest::newRow("the program's resources") << "qrc:/icons/folder.svg" << QByteArray();
        // The empty address is replaced with the server's /feed, which answers with a redirect to
        // the secret file.
        QTest::newRow("a redirect to a local file") << "" << QByteArray("file://%1");
    }
    void readsTheFeedOnlyFromTheWeb() {
        QFETCH(QString, address);
        QFETCH(QByteArray, redirect);
        const TempDir folder;
        const std::string secret = (folder / "secret.xml").string();
        WriteFileBytes(secret, Feed(Wallpaper("1", "secret")).toStdString());
        const QString secretPath = QString::fromStdString(secret);
        if (!redirect.isEmpty()) {
            m_server->Redirect("/feed", QString::fromLatin1(redirect).arg(secretPath).toUtf8());
            address = m_server->Url("/feed");
        }
        FeedCheck check(m_manager, address.arg(secretPath), FeedCheck::CacheFolder(), 10000);
        QVERIFY(!Check(check));
        QVERIFY(check.Entries().empty());
        // No cache file at all, since nothing was read.
        QVERIFY(!QFile::exists(CacheFile()));
    }

    void fetchesThumbnailsOnlyFromTheWeb() {
        const TempDir secrets;
        WriteFileBytes(secrets / "id_rsa", "private key");
        m_server->Redirect("/thumbs/moved.png", ("file://" + (secrets / "id_rsa").string()).c_str());
        m_server->Serve("/thumbs/kept.png", "picture");
        const TempDir folder;
        std::vector<CNewWallpaperDef> entries(4);
        // Entry 0 names a local file, entry 1 a resource, entry 2 a server address that redirects
        // to the file, and entry 3 an ordinary picture.
        entries[0].m_strThumbnailURL = "file://" + (secrets / "id_rsa").string();
        entries[1].m_strThumbnailURL = "qrc:/icons/folder.svg";
        entries[2].m_strThumbnailURL = m_server->Url("/thumbs/moved.png").toStdString();
        entries[3].m_strThumbnailURL = m_server->Url("/thumbs/kept.png").toStdString();
        ThumbnailDownloads downloads(m_manager, QString::fromStdString(folder.str()), 10000);
        QSignalSpy finished(&downloads, &ThumbnailDownloads::finished);
        downloads.Start(entries);
        QVERIFY(finished.wait(10000));
        // Addresses that are not web pages get no file name and are never requested.
        QVERIFY(entries[0].m_strThumbnailFile.empty());
        QVERIFY(entries[1].m_strThumbnailFile.empty());
        QVERIFY(!std::filesystem::exists(ThumbnailPath(folder, entries[2])));
        QCOMPARE(ReadFileBytes(ThumbnailPath(folder, entries[3])), std::string("picture"));
        // The one picture fetched is the only file.
        QCOMPARE(std::distance(std::filesystem::recursive_directory_iterator(folder.path()), {}), 2);
        // Only the two server addresses reach the server; the redirect's target is never read.
        QCOMPARE(m_server->Requests(), (QList<QString>{"/thumbs/moved.png", "/thumbs/kept.png"}));
    }

    void requestsNameTheProgram() {
        m_server->Serve("/feed", Feed(Wallpaper("1", "sea")));
        m_server->Serve("/thumbs/sea.png", "picture");
        auto check = MakeCheck();
        QVERIFY(Check(*check));
        const TempDir folder;
        std::vector<CNewWallpaperDef> entries(1);
        entries[0].m_strThumbnailURL = m_server->Url("/thumbs/sea.png").toStdString();
        ThumbnailDownloads downloads(m_manager, QString::fromStdString(folder.str()), 10000);
        QSignalSpy finished(&downloads, &ThumbnailDownloads::finished);
        downloads.Start(entries);
        QVERIFY(finished.wait(10000));
        // Both the feed check and the thumbnail download send this user agent, whose version
        // matches the appversion query.
        QCOMPARE(m_server->UserAgents(), (QList<QByteArray>{"Orviascape/1.21", "Orviascape/1.21"}));
    }

    void anEmptyDataFolderHasNoHiddenList_data() {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("path");
        QTest::newRow("a folder") << "/home/u/data"
                                  << "/home/u/data/NuvoraHiddenWallpapers.dat";
        // Trailing white space is trimmed before the file name is appended.
        QTest::newRow("white space after it") << "/home/u/data \t"
                                              << "/home/u/data/NuvoraHiddenWallpapers.dat";
        // An empty or blank folder gives an empty path, not a file at the root.
        QTest::newRow("none") << ""
                              << "";
        QTest::newRow("only white space") << "  "
                                          << "";
    }
    void anEmptyDataFolderHasNoHiddenList() {
        QFETCH(QString, folder);
        QFETCH(QString, path);
        // Never "/NuvoraHiddenWallpapers.dat": without a data folder there is no list to read or
        // write.
        QCOMPARE(HiddenList::FilePath(folder), path);
    }

    void stopsAtAServerThatNeverAnswers() {
        m_server->Hang("/thumbs/a.png");
        m_server->Serve("/thumbs/b.png", "picture b");
        const TempDir folder;
        std::vector<CNewWallpaperDef> entries(2);
        entries[0].m_strThumbnailURL = m_server->Url("/thumbs/a.png").toStdString();
        entries[1].m_strThumbnailURL = m_server->Url("/thumbs/b.png").toStdString();
        // The short timeout applies to each thumbnail: a.png never answers.
        ThumbnailDownloads downloads(m_manager, QString::fromStdString(folder.str()), kShortTimeoutMs);
        QSignalSpy finished(&downloads, &ThumbnailDownloads::finished);
        downloads.Start(entries);
        QVERIFY(finished.wait(10000));
        // The hung entry still has its file name assigned.
        QCOMPARE(entries[0].m_strThumbnailFile, ThumbnailPath(folder, entries[0]).string());
        // Once a download times out the batch stops: b.png is never requested, yet finished is
        // still emitted.
        QVERIFY(entries[1].m_strThumbnailFile.empty());
        QCOMPARE(m_server->Requests(), QList<QString>{"/thumbs/a.png"});
    }
};

QTEST_MAIN(FeedCheckTest)
#include "feedcheck_test.moc"
