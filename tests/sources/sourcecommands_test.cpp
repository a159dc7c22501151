// "orviascape source ..." and "orviascape current --credit" end to end: the real program, run with an
// isolated home, fetching from a real HTTP server on 127.0.0.1.
#include "programrun.h"
#include "sourcehttpserver.h"
#include "tempdir.h"
#include "testpictures.h"

#include <QFile>
#include <QTest>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Splits program output into lines and drops empty parts, so "a\nb\n" gives two entries and an
// empty output gives an empty list.
QStringList Lines(const std::string& text) {
    return QString::fromStdString(text).split('\n', Qt::SkipEmptyParts);
}

// Reads the Media RSS test feed and replaces every BASE with the server's root address, so the
// feed's picture and page addresses point at this server's port.
QByteArray Feed(const SourceHttpServer& server) {
    QFile file(SOURCE_TEST_DATA "/mediarss.xml");
    file.open(QIODevice::ReadOnly);
    return QString::fromUtf8(file.readAll()).replace("BASE", server.Url("")).toUtf8();
}

} // namespace

// Each test runs the program as a separate process, so state passes between steps only through the
// isolated home and the HTTP server.
class SourceCommandsTest final : public QObject {
    Q_OBJECT

private slots:
    // Each row pairs the arguments with a fragment of the expected message; the test checks that
    // standard error contains it, not that it matches in full.
    void wrongUsageIsRefused_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("message");
        QTest::newRow("no action") << QStringList{"source"} << "which action";
        QTest::newRow("unknown action") << QStringList{"source", "sync"} << "unknown action 'sync'";
        QTest::newRow("unknown kind") << QStringList{"source", "add", "flickr"} << "unknown kind 'flickr'";
        QTest::newRow("feed without address") << QStringList{"source", "add", "feed"} << "needs an ADDRESS";
        QTest::newRow("file feed") << QStringList{"source", "add", "feed", "file:///etc/passwd"}
                                   << "http or https";
        QTest::newRow("bing with address")
            << QStringList{"source", "add", "bing", "http://example.org"} << "takes no ADDRESS";
        QTest::newRow("negative keep") << QStringList{"source", "add", "bing", "--keep", "-1"} << "--keep";
        QTest::newRow("zero days") << QStringList{"source", "add", "bing", "--every", "0"} << "--every";
        QTest::newRow("name with slash")
            << QStringList{"source", "add", "bing", "--name", "a/b"} << "cannot name";
        QTest::newRow("remove without name") << QStringList{"source", "remove"} << "NAME of one source";
        QTest::newRow("unknown option") << QStringList{"source", "list", "--all"} << "unknown option '--all'";
    }
    void wrongUsageIsRefused() {
        QFETCH(QStringList, args);
        QFETCH(QString, message);
        IsolatedHome home;
        std::vector<std::string> words;
        for (const QString& arg : args)
            words.push_back(arg.toStdString());
        const ProgramRun run = RunOrviascape(words);
        // Wrong usage ends with exit code 2, apart from the code 1 that a command which fails at
        // its work returns later in this file.
        QCOMPARE(run.exitCode, 2);
        QVERIFY2(QString::fromStdString(run.err).contains(message), run.err.c_str());
        // A refused command must leave the home untouched, so the Pictures folder must not exist.
        QVERIFY(!fs::exists(home.home() / "Pictures"));
    }

    // The steps run in order and each relies on what the earlier ones left in the same home and on
    // the same server, so reordering them changes what is checked.
    void sourcesAreAddedFetchedListedAndRemoved() {
        IsolatedHome home;
        SourceHttpServer server;
        server.Serve("/feed", Feed(server), "application/rss+xml");
        server.Serve("/p/1.png", TestPng(640, 480, 1), "image/png");
        server.Serve("/p/2.png", TestPng(800, 600, 2), "image/png");
        server.Serve("/p/3.jpg", TestJpeg(1024, 768, 3), "image/jpeg");
        // The folder that "source add" prints for a source named Gallery: Pictures/Orviascape/
        // followed by the source's name.
        const fs::path folder = home.home() / "Pictures/Orviascape/Gallery";

        // --keep 2 lets only two of the feed's three items be fetched below.
        ProgramRun run = RunOrviascape({"source", "add", "feed", server.Url("/feed").toStdString(), "--name",
                                        "Gallery", "--keep", "2", "--every", "3"});
        QCOMPARE(run.exitCode, 0);
        // On success, add prints only the source's folder, followed by a newline.
        QCOMPARE(run.out, folder.string() + "\n");
        // The category named after the source, holding the source's folder.
        run = RunOrviascape({"list"});
        QVERIFY2(run.out.find("category\tGallery\t") != std::string::npos, run.out.c_str());
        QVERIFY2(run.out.find("wallpaper\tFolder\tGallery\t" + folder.string() + "\n") != std::string::npos,
                 run.out.c_str());
        // A second source under a taken name is refused with exit code 1, even though its address
        // differs.
        run =
            RunOrviascape({"source", "add", "feed", server.Url("/other").toStdString(), "--name", "Gallery"});
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.find("exists already") != std::string::npos, run.err.c_str());

        // The two newest pictures, their paths printed; a second fetch brings nothing.
        run = RunOrviascape({"source", "fetch"});
        QCOMPARE(run.exitCode, 0);
        const QStringList fetched = Lines(run.out);
        QCOMPARE(fetched.size(), 2);
        for (const QString& path : fetched) {
            QVERIFY(fs::is_regular_file(path.toStdString()));
            QCOMPARE(QString::fromStdString(fs::path(path.toStdString()).parent_path().string()),
                     QString::fromStdString(folder.string()));
        }
        // Fetching by name when every item is already known prints nothing at all.
        run = RunOrviascape({"source", "fetch", "Gallery"});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out, std::string());

        run = RunOrviascape({"source", "list"});
        QCOMPARE(run.exitCode, 0);
        // The single source prints one row of seven tab-separated fields: name, kind, address,
        // "Gallery" once more, the keep count, a time ending in Z, and the last fetch's summary.
        const QStringList fields = QString::fromStdString(run.out).trimmed().split('\t');
        QCOMPARE(fields.size(), 7);
        QCOMPARE(fields.mid(0, 5), (QStringList{"Gallery", "feed", server.Url("/feed"), "Gallery", "2"}));
        QVERIFY2(fields[5].endsWith('Z'), qPrintable(fields[5]));
        QCOMPARE(fields[6], QString("nothing new"));

        // The credit of a downloaded picture, and the size of one of the user's own.
        const QString config = QString::fromStdString((home.configHome() / "Tellbrook").string());
        fs::create_directories(config.toStdString());
        // Writes a settings file that names the category and the last wallpaper, so "current"
        // reports that path; WriteOnly truncates, so each call replaces the earlier one.
        auto showLast = [&](const QString& path) {
            QFile settings(config + "/Orviascape.conf");
            settings.open(QIODevice::WriteOnly);
            settings.write("[DesktopWallpapers]\nLastWallpaperPathCategory=Gallery\nLastWallpaperPathFile=" +
                           path.toUtf8() + "\n");
        };
        // The last printed path is the feed's first item, titled "First" at /p/1.png, because
        // pictures are fetched oldest first.
        showLast(fetched.last());
        run = RunOrviascape({"current", "--credit"});
        QCOMPARE(run.exitCode, 0);
        const QStringList credit = Lines(run.out);
        QCOMPARE(credit.value(0), QString("title\tFirst"));
        QCOMPARE(credit.value(1), QString("author\tAnn Example"));
        QCOMPARE(credit.value(2), QString("licence\tCC BY 4.0"));
        QCOMPARE(credit.value(3), "page\t" + server.Url("/page/1"));
        QCOMPARE(credit.value(4), "address\t" + server.Url("/p/1.png"));
        QCOMPARE(credit.value(5), QString("source\tGallery"));
        QVERIFY(credit.value(6).startsWith("fetched\t"));
        QCOMPARE(credit.value(7), "path\t" + fetched.last());
        // A picture the program did not fetch has no credit, so "current --credit" prints only its
        // path and its size in bytes.
        const fs::path own = home.home() / "own.png";
        WriteFileBytes(own, TestPng(400, 300, 4).toStdString());
        showLast(QString::fromStdString(own.string()));
        run = RunOrviascape({"current", "--credit"});
        QCOMPARE(Lines(run.out), (QStringList{"path\t" + QString::fromStdString(own.string()),
                                              QString("size\t%1").arg(fs::file_size(own))}));

        // A source that fails says why, on standard error and in its row; the others still fetch.
        run = RunOrviascape({"source", "add", "feed", server.Url("/gone").toStdString(), "--name", "Broken"});
        QCOMPARE(run.exitCode, 0);
        run = RunOrviascape({"source", "fetch"});
        // One failing source makes the whole fetch end with exit code 1, while the pictures
        // already fetched stay in place.
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.find("orviascape source fetch: Broken: " + server.Url("/gone").toStdString() +
                              " answered with the status 404") != std::string::npos,
                 run.err.c_str());
        run = RunOrviascape({"source", "list"});
        QVERIFY2(run.out.find("\tfailed: " + server.Url("/gone").toStdString()) != std::string::npos,
                 run.out.c_str());
        QVERIFY(fs::exists(fetched[0].toStdString()));

        // Removing keeps the pictures unless asked; then they go with the folder and its record.
        run = RunOrviascape({"source", "remove", "Broken"});
        QCOMPARE(run.exitCode, 0);
        run = RunOrviascape({"source", "remove", "Gallery", "--delete-pictures"});
        QCOMPARE(run.exitCode, 0);
        // --delete-pictures removes the folder and its record, but the user's own file outside
        // that folder stays.
        QVERIFY(!fs::exists(folder));
        QVERIFY(fs::exists(own));
        QCOMPARE(RunOrviascape({"source", "list"}).out, std::string());
        run = RunOrviascape({"list"});
        QVERIFY2(run.out.find(folder.string()) == std::string::npos, run.out.c_str());
        // Removing a name that is no longer present fails with exit code 1.
        run = RunOrviascape({"source", "remove", "Gallery"});
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.find("no source is called 'Gallery'") != std::string::npos, run.err.c_str());
    }
};

// The program runs as a child process, so the test needs no GUI application object.
QTEST_GUILESS_MAIN(SourceCommandsTest)
#include "sourcecommands_test.moc"
