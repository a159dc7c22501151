// The built-in providers against answers recorded from their public formats, served on 127.0.0.1
// in place of the providers through their base-address variables.
#include "creditlist.h"
#include "sourcefetch.h"
#include "sourcehttpserver.h"
#include "tempdir.h"
#include "testpictures.h"

#include <QFile>
#include <QTest>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Reads a recorded answer from the test data folder and replaces every "BASE" with the server's
// root URL. The links inside the recorded answer then lead back to this server. An unreadable file
// yields an empty answer.
QByteArray Answer(const char* name, const SourceHttpServer& server) {
    QFile file(QString(SOURCE_TEST_DATA "/") + name);
    file.open(QIODevice::ReadOnly);
    return QString::fromUtf8(file.readAll()).replace("BASE", server.Url("")).toUtf8();
}

} // namespace

class SourceProvidersTest final : public QObject {
    Q_OBJECT

private slots:
    // Each row runs one provider kind against its recorded answer. The second column is the
    // source's address, and is empty when the provider needs none.
    void providersBringTheirPicturesWithCredits_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("address");
        // The answer file and where it is asked for, and what the request must say.
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<QStringList>("asks");
        // Each picture, newest last: where it is served, title, author, licence, page.
        QTest::addColumn<QList<QStringList>>("pictures");

        // The provider's API path is under "/bing", the prefix that the test's base-address
        // variable points at.
        QTest::newRow("bing") << "bing"
                              << "" << QStringList{"bing.json", "/bing/HPImageArchive.aspx"}
                              << QStringList{"format=js", "n=8"}
                              << QList<QStringList>{
                                     {"/th?id=OHR.RedRocks_EN-US2_UHD.jpg", "Stone glow",
                                      "Red rocks at dusk, Utah (© John Doe/Alamy)", "",
                                      "https://www.bing.com/search?q=red+rocks"},
                                     {"/th?id=OHR.SnowyOwl_EN-US1_UHD.jpg", "A silent hunter",
                                      "Snowy owl in flight, Quebec, Canada (© Jane Roe/Getty Images)", "",
                                      "https://www.bing.com/search?q=snowy+owl"}};
        QTest::newRow("commons") << "commons"
                                 << "" << QStringList{"commons.json", "/commons/w/api.php"}
                                 << QStringList{"generator=images", "Template:Potd/2026-12-14",
                                                "iiurlwidth=800"}
                                 << QList<QStringList>{
                                        {"/thumb/lighthouse.jpg", "Lighthouse at dawn", "Erika Mustermann",
                                         "CC BY-SA 4.0",
                                         "https://commons.wikimedia.org/wiki/File:Lighthouse_at_dawn.jpg"}};
        // With an empty address, the expected request carries the demo key.
        QTest::newRow("apod, demo key")
            << "apod"
            << "" << QStringList{"apod.json", "/apod/planetary/apod"}
            << QStringList{"api_key=DEMO_KEY", "start_date=2026-12-07"}
            << QList<QStringList>{{"/apod/nebula_big.jpg", "A Nebula in Winter", "Alex Sky", "",
                                   "https://apod.nasa.gov/apod/ap261212.html"},
                                  {"/apod/moon_big.jpg", "Moon over Water", "", "Public domain",
                                   "https://apod.nasa.gov/apod/ap261214.html"}};
        // With an address given, that address is expected as the API key instead of the demo key.
        QTest::newRow("apod, own key")
            << "apod"
            << "MY-KEY" << QStringList{"apod.json", "/apod/planetary/apod"} << QStringList{"api_key=MY-KEY"}
            << QList<QStringList>{{"/apod/nebula_big.jpg", "A Nebula in Winter", "Alex Sky", "",
                                   "https://apod.nasa.gov/apod/ap261212.html"},
                                  {"/apod/moon_big.jpg", "Moon over Water", "", "Public domain",
                                   "https://apod.nasa.gov/apod/ap261214.html"}};
        QTest::newRow("wallhaven, words")
            << "wallhaven"
            << "lighthouse" << QStringList{"wallhaven.json", "/wallhaven/api/v1/search"}
            << QStringList{"q=lighthouse", "purity=100", "atleast=800x600"}
            << QList<QStringList>{
                   {"/full/wallhaven-abc123.jpg", "abc123", "photofan", "", "https://wallhaven.cc/w/abc123"}};
        // The search words, category and sorting of a copied search page are carried into the API
        // request. The request is still expected to carry purity=100, even though the copied
        // address asks for purity=111.
        QTest::newRow("wallhaven, copied search")
            << "wallhaven"
            << "https://wallhaven.cc/search?q=sea&categories=100&purity=111&sorting=toplist"
            << QStringList{"wallhaven.json", "/wallhaven/api/v1/search"}
            << QStringList{"q=sea", "categories=100", "sorting=toplist", "purity=100", "atleast=800x600"}
            << QList<QStringList>{
                   {"/full/wallhaven-abc123.jpg", "abc123", "photofan", "", "https://wallhaven.cc/w/abc123"}};
    }
    // For each row, the test serves the recorded answer and the pictures it names. It then runs a
    // real fetch, checks the first request, and checks one credit per picture in the expected
    // order.
    void providersBringTheirPicturesWithCredits() {
        QFETCH(QString, kind);
        QFETCH(QString, address);
        QFETCH(QStringList, answers);
        QFETCH(QStringList, asks);
        QFETCH(QList<QStringList>, pictures);
        SourceHttpServer server;
        TempDir dir;
        // For kind "bing", the variable name ends in "BING" and is set to the server's "/bing"
        // URL. The provider's requests therefore land on paths that start with "/bing".
        const QByteArray variable = "ORVIASCAPE_SOURCE_URL_" + kind.toUpper().toLatin1();
        qputenv(variable, server.Url("/" + kind).toUtf8());
        server.Serve(answers[1], Answer(answers[0].toUtf8(), server), "application/json");
        // The wallhaven detail answer is served in every row, whatever the kind.
        server.Serve("/wallhaven/api/v1/w/abc123", Answer("wallhaven-detail.json", server),
                     "application/json");
        // Each picture is an 800×600 JPEG made with a different last argument, served at the path
        // its recorded answer names.
        for (int i = 0; i < pictures.size(); ++i)
            server.Serve(pictures[i][0], TestJpeg(800, 600, i + 1), "image/jpeg");
        // What must never be brought: a video's day and a search result that is not safe for work.
        server.Serve("/full/wallhaven-nope99.jpg", TestJpeg(800, 600, 50), "image/jpeg");

        OnlineSource source;
        source.Name = kind.toStdString();
        // The optional is dereferenced directly, so each kind word in the data must be one that
        // SourceKindFromWord knows.
        source.Kind = *SourceKindFromWord(kind.toStdString());
        source.Address = address.toStdString();
        FetchContext context;
        context.folder = (dir.path() / "pictures").string();
        context.width = 800;
        context.height = 600;
        // today is fixed so that any request built from the current day is the same on every run,
        // as the rows' asks expect.
        context.today = QDate(2026, 12, 14);
        CreditList credits;
        const FetchOutcome outcome = FetchSource(source, context, credits);
        // The variable is removed straight after the fetch, so the next row or test does not
        // inherit this server's address.
        qunsetenv(variable);

        QVERIFY2(!outcome.Failed(), qPrintable(outcome.Summary()));
        // value(0) yields an empty string when nothing was requested, and the startsWith check
        // then fails and prints it.
        const QString request = server.Requests().value(0);
        QVERIFY2(request.startsWith(answers[1]), qPrintable(request));
        // The target is decoded before matching, so "q=sea" is found even when it was sent
        // percent-encoded.
        for (const QString& ask : asks)
            QVERIFY2(QUrl::fromPercentEncoding(request.toUtf8()).contains(ask), qPrintable(request));
        QVERIFY(!server.Requests().contains("/full/wallhaven-nope99.jpg"));
        QCOMPARE(credits.Credits().size(), size_t(pictures.size()));
        for (int i = 0; i < pictures.size(); ++i) {
            const PictureCredit& credit = credits.Credits()[size_t(i)];
            // The credit's address must be the local picture URL, which shows that the BASE
            // replacement reached the provider's parsing.
            QCOMPARE(QString::fromStdString(credit.Address), server.Url(pictures[i][0]));
            QCOMPARE(QString::fromStdString(credit.Title), pictures[i][1]);
            QCOMPARE(QString::fromStdString(credit.Author), pictures[i][2]);
            QCOMPARE(QString::fromStdString(credit.Licence), pictures[i][3]);
            QCOMPARE(QString::fromStdString(credit.Page), pictures[i][4]);
            QVERIFY(fs::is_regular_file(credit.Path));
        }
    }

    // Each row serves an answer missing the part its provider needs. The reason column is text the
    // failure summary must contain.
    void aChangedAnswerSaysSo_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("reason");
        QTest::newRow("bing") << "bing"
                              << "/bing/HPImageArchive.aspx" << QByteArray(R"({"pictures":[]})")
                              << "has no \"images\"; the provider may have changed it";
        QTest::newRow("commons") << "commons"
                                 << "/commons/w/api.php" << QByteArray(R"({"batchcomplete":true})")
                                 << "has no \"query.pages\"";
        QTest::newRow("apod") << "apod"
                              << "/apod/planetary/apod" << QByteArray("<html>Gone</html>")
                              << "the answer is not JSON";
        QTest::newRow("wallhaven") << "wallhaven"
                                   << "/wallhaven/api/v1/search" << QByteArray(R"({"error":1})")
                                   << "has no \"data\"";
    }
    // Only the changed answer is served. The fetch must fail, naming both the reason and the full
    // URL it asked, and must leave no pictures folder behind.
    void aChangedAnswerSaysSo() {
        QFETCH(QString, kind);
        QFETCH(QString, path);
        QFETCH(QByteArray, answer);
        QFETCH(QString, reason);
        SourceHttpServer server;
        TempDir dir;
        const QByteArray variable = "ORVIASCAPE_SOURCE_URL_" + kind.toUpper().toLatin1();
        qputenv(variable, server.Url("/" + kind).toUtf8());
        server.Serve(path, answer, "application/json");
        OnlineSource source;
        source.Name = kind.toStdString();
        source.Kind = *SourceKindFromWord(kind.toStdString());
        FetchContext context;
        context.folder = (dir.path() / "pictures").string();
        CreditList credits;
        const FetchOutcome outcome = FetchSource(source, context, credits);
        qunsetenv(variable);
        QVERIFY(outcome.Failed());
        QVERIFY2(outcome.Summary().contains(reason), qPrintable(outcome.Summary()));
        QVERIFY2(outcome.Summary().contains(server.Url(path)), qPrintable(outcome.Summary()));
        // Nothing is created on failure: the folder is absent, not merely empty.
        QVERIFY(!fs::exists(dir.path() / "pictures"));
    }
};

// No widgets are used, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(SourceProvidersTest)
#include "sourceproviders_test.moc"
