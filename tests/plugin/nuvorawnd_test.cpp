// The new wallpapers window on the offscreen platform, fed by a real HTTP server on 127.0.0.1:
// what a run shows, the layout arithmetic, the row animations driven step by step, the hidden
// list, the tray icon's states, the popup and the request to be unloaded. Their colours in every
// theme are nuvoralook_test's.

#include "animatedtrayicon.h"
#include "hiddenlist.h"
#include "hidebutton.h"
#include "nuvoraicons.h"
#include "nuvorarun.h"
#include "popupnotification.h"

#include <QBuffer>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QtEndian>

#include <algorithm>
#include <functional>
#include <memory>
#include <sys/resource.h>
#include <zlib.h>

using NuvoraLayout::Animation;

namespace {

// Records the addresses the window asks the desktop to open.
class Browser final : public QObject {
    Q_OBJECT

public slots:
    // QDesktopServices::setUrlHandler calls this slot by the name "open". Each request is appended
    // in order, and repeats are kept.
    void open(const QUrl& url) { opened.append(url.toString()); }

public:
    QStringList opened;
};

// A PNG chunk with its length and checksum.
QByteArray PngChunk(const QByteArray& name, const QByteArray& data) {
    // Four length bytes come first, big-endian. They count only the data, not the four-letter
    // type.
    QByteArray chunk(4, '\0');
    qToBigEndian<quint32>(data.size(), chunk.data());
    chunk += name + data;
    // The checksum is chained over the type and then the data, as the PNG format requires. The
    // length field is left out of it.
    const quint32 crc = crc32(crc32(0, reinterpret_cast<const Bytef*>(name.data()), name.size()),
                              reinterpret_cast<const Bytef*>(data.data()), data.size());
    QByteArray checksum(4, '\0');
    qToBigEndian<quint32>(crc, checksum.data());
    return chunk + checksum;
}

// The zlib stream of size zero bytes, made a piece at a time so that the test itself never
// holds them.
QByteArray DeflatedZeros(qint64 size) {
    // The stream is zero-initialised, so its allocator fields are null, which deflateInit takes to
    // mean zlib's default allocators.
    z_stream stream{};
    deflateInit(&stream, Z_BEST_COMPRESSION);
    // One MiB of zeros is reused as input each round. Only the compressed output accumulates, and
    // zeros shrink to a tiny fraction of their size.
    const QByteArray zeros(1 << 20, '\0');
    QByteArray out;
    char buffer[1 << 16];
    // For 512 MiB the loop feeds 512 one-MiB pieces; the last piece, with exactly one MiB left, is
    // fed with Z_FINISH. A size of zero runs once with no input and only finishes the stream.
    for (qint64 left = size; left >= 0; left -= zeros.size()) {
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zeros.data()));
        stream.avail_in = static_cast<uInt>(std::min<qint64>(left, zeros.size()));
        const int flush = left <= zeros.size() ? Z_FINISH : Z_NO_FLUSH;
        // If deflate filled the whole buffer, more output may be waiting, so the loop drains it
        // until space is left over.
        do {
            stream.next_out = reinterpret_cast<Bytef*>(buffer);
            stream.avail_out = sizeof buffer;
            deflate(&stream, flush);
            out.append(buffer, sizeof buffer - stream.avail_out);
        } while (stream.avail_out == 0);
        // Without this break, a size that is an exact multiple of one MiB would leave left at
        // zero. The loop would then run once more on a stream that is already finished.
        if (flush == Z_FINISH)
            break;
    }
    deflateEnd(&stream);
    return out;
}

// A 64 x 48 grey PNG with extra placed before its pixels.
QByteArray PngWith(const QByteArray& extra) {
    const QByteArray png = Png(Qt::gray);
    // A chunk starts four bytes before its type name, at its length field. Inserting here places
    // the extra chunk just ahead of the first IDAT chunk.
    const qsizetype pixels = png.indexOf("IDAT") - 4;
    return png.left(pixels) + extra + png.mid(pixels);
}

// The peak memory this process has held so far, in KiB.
long PeakResidentKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // On Linux ru_maxrss is in KiB and only ever grows. A difference between two readings
    // therefore shows how far the peak rose in between.
    return usage.ru_maxrss;
}

} // namespace

class NuvoraWndTest : public QObject {
    Q_OBJECT

private slots:
    // The server never answers the feed, so the check stays in progress for the whole test. The
    // default NuvoraParams carry no host to be unloaded.
    void theTrayShowsTheCheck() {
        const IsolatedHome home;
        TestHttpServer server;
        server.Hang("/feed");
        CNuvoraWnd window(1, NuvoraParams{}, server.Url("/feed"), true);
        window.Start();
        const AnimatedTrayIcon& tray = *window.Tray();
        // While checking, the tray cycles through three icon ids.
        QVERIFY(tray.IsAnimating());
        QCOMPARE(tray.Animation(), (QList<int>{7005, 7006, 7007}));
        QCOMPARE(tray.ToolTip(), QString("Orviascape : Checking For New Wallpapers"));
        QVERIFY(!window.isVisible());
        // Freed while the server keeps it waiting: the download ends with the window.
    }

    // Mode 1 is a check the user asked for. Every id is listed as hidden, and still every row
    // shows.
    void userCheckShowsAllEightAndIgnoresTheHiddenList() {
        Run run(Entries(kEight), 1, "1\n2\n3\n4\n5\n6\n7\n8\n");
        CNuvoraWnd& window = *run.window;
        QVERIFY(window.isVisible());
        QCOMPARE(window.windowTitle(), QString("New Wallpapers"));
        QCOMPARE(window.Slots().size(), size_t(8));
        for (int slot = 0; slot < 8; ++slot) {
            QVERIFY(window.Slots()[slot].m_bShow);
            QVERIFY(window.HideButtonOf(slot)->isVisible());
            // Entry 3 (slot 2) has a thumbnail that is not a picture: the row shows without one.
            QCOMPARE(window.Picture(slot)->pixmap().isNull(), slot == 2);
        }
        QVERIFY(window.Found());
        QCOMPARE(window.Tray()->IconId(), NuvoraIcons::kFound);
        QVERIFY(!window.Tray()->IsAnimating());
        QVERIFY(!window.Popup());
        // Fixed size: 305 wide, as high as the content.
        QCOMPARE(window.minimumSize(), window.maximumSize());
        QCOMPARE(window.size(), QSize(305, window.Layout().contentHeight));
        // No unload request is made while the window shows news.
        QVERIFY(run.host.handles.isEmpty());
        // The window asks for exactly the address Run gave it, query included.
        QCOMPARE(run.server.Requests().first(), QString("/feed?appversion=1.21"));
    }

    // Mode 0 is a scheduled check. All eight ids are hidden, so nothing is new and the window asks
    // to be unloaded with its handle. QTRY waits because the request may arrive only after later
    // events.
    void scheduledCheckWithEveryEntryHiddenAsksToBeUnloaded() {
        Run run(Entries(kEight), 0, "1\n2\n3\n4\n5\n6\n7\n8\n");
        QVERIFY(!run.window->isVisible());
        QVERIFY(!run.window->Popup());
        QVERIFY(!run.window->Found());
        QTRY_COMPARE(run.host.handles, QList<quintptr>{kHandle});
    }

    // The hidden list uses CRLF lines. Id 5 hides only slot 1, its first entry; the second 5 in
    // slot 2 still shows. Id 7 hides slot 3, and 99 matches no entry. Hidden rows get height 0.
    void scheduledCheckHidesTheFirstEntryOfAListedId() {
        Run run(Entries({1, 5, 5, 7, 2, 3, 4, 6}), 0, "5\r\n7\r\n99\r\n");
        QList<bool> shown;
        for (const CNewWallpaperDef& entry : run.window->Slots())
            shown.append(entry.m_bShow);
        QCOMPARE(shown, (QList<bool>{true, false, true, false, true, true, true, true}));
        QCOMPARE(run.RowHeights(), (QList<int>{53, 0, 53, 0, 53, 53, 53, 53}));
    }

    // One id is hidden but seven are still new, so the popup and the blinking tray announce them
    // without showing the window.
    void scheduledCheckAnnouncesAndOpensFromTheTray() {
        Run run(Entries(kEight), 0, "2\n");
        CNuvoraWnd& window = *run.window;
        QVERIFY(!window.isVisible());
        QVERIFY(window.Popup());
        QCOMPARE(window.Popup()->Text(), QString(kFoundText));
        AnimatedTrayIcon& tray = *window.Tray();
        QVERIFY(tray.IsAnimating());
        QCOMPARE(tray.Animation(), (QList<int>{NuvoraIcons::kFound, NuvoraIcons::kFoundBlink}));
        QCOMPARE(tray.ToolTip(), QString("Orviascape : New Wallpapers Found"));

        // The return value says whether the window handled the activation. A middle click does
        // nothing here, while a plain trigger shows the window and stops the blinking.
        QVERIFY(!window.OnTrayActivated(QSystemTrayIcon::MiddleClick));
        QVERIFY(window.OnTrayActivated(QSystemTrayIcon::Trigger));
        QVERIFY(window.isVisible());
        QVERIFY(!tray.IsAnimating());
        QCOMPARE(tray.IconId(), NuvoraIcons::kFound);
        // Shown already: a press is not the window's business.
        QVERIFY(!window.OnTrayActivated(QSystemTrayIcon::Context));
        QVERIFY(run.host.handles.isEmpty());
    }

    // With news found by a scheduled check, the tray menu holds a single action, and triggering it
    // shows the window and stops the animation.
    void theTrayMenuShowsTheWindowOnceNewsWaits() {
        Run run(Entries(kEight), 0);
        QMenu& menu = *run.window->TrayMenu();
        QCOMPARE(menu.title(), QString("New Wallpapers"));
        QCOMPARE(menu.actions().size(), 1);
        QAction& show = *menu.actions().front();
        QCOMPARE(show.text(), QString("Show New Wallpapers"));
        QCOMPARE(show.statusTip(), QString("Show new wallpapers."));
        show.trigger();
        QVERIFY(run.window->isVisible());
        QVERIFY(!run.window->Tray()->IsAnimating());
    }

    // With no tray to click, a scheduled check shows the window as well as the popup.
    void withoutATrayAScheduledCheckAlsoShowsTheWindow() {
        Run run(Entries(kEight), 0, {}, 200, false);
        QVERIFY(run.window->Popup());
        QVERIFY(run.window->isVisible());
    }

    // Each point falls on the popup's text, its icon or its close button.
    void aClickOnThePopupClosesOnlyThePopup_data() {
        QTest::addColumn<QPoint>("point");
        QTest::newRow("text") << QPoint(100, 30);
        QTest::newRow("icon") << QPoint(10, 18);
        QTest::newRow("close button") << QPoint(315, 21);
    }
    void aClickOnThePopupClosesOnlyThePopup() {
        QFETCH(QPoint, point);
        Run run(Entries(kEight), 0);
        QTest::mouseClick(run.window->Popup(), Qt::LeftButton, {}, point);
        QTRY_VERIFY(!run.window->Popup());
        QVERIFY(!run.window->isVisible());
        // Only the popup goes: the tray keeps blinking and no unload is asked for.
        QVERIFY(run.window->Tray()->IsAnimating());
        QVERIFY(run.host.handles.isEmpty());
    }

    void aClickElsewhereOnThePopupKeepsIt() {
        Run run(Entries(kEight), 0);
        // This point lies outside the text, icon and close areas. processEvents lets any close
        // that might have been posted run before the check.
        QTest::mouseClick(run.window->Popup(), Qt::LeftButton, {}, QPoint(200, 65));
        QCoreApplication::processEvents();
        QVERIFY(run.window->Popup());
    }

    // QRect right() is left + width - 1. A 329 x 74 popup at right() - 328 therefore ends on the
    // work area's last column, and likewise for the last row.
    void thePopupSlidesInAtTheCornerAndAwayAfterItsTime() {
        PopupNotification popup(kFoundText, QIcon(), QIcon());
        popup.SetTimes(20, 1500);
        QSignalSpy closed(&popup, &PopupNotification::closed);
        popup.Show();
        const QRect work = QGuiApplication::primaryScreen()->availableGeometry();
        QTRY_COMPARE(popup.geometry(), QRect(work.right() - 328, work.bottom() - 73, 329, 74));
        // The popup must close on its own and emit closed within five seconds.
        QVERIFY(closed.wait(5000));
        QVERIFY(!popup.isVisible());
    }

    void failedChecks_data() {
        QTest::addColumn<int>("mode");
        QTest::newRow("scheduled") << 0;
        QTest::newRow("asked by the user") << 1;
    }
    // The feed answers with HTTP 500. Whatever the mode, the tray is hidden and still, and the
    // window stays closed.
    void failedChecks() {
        QFETCH(int, mode);
        Run run(Entries(kEight), mode, {}, 500);
        QVERIFY(!run.window->isVisible());
        QVERIFY(!run.window->Tray()->IsAnimating());
        QVERIFY(!run.window->Tray()->IsVisible());
        if (mode == 0) {
            QVERIFY(!run.window->Popup());
        } else {
            // The user hears why nothing shows, and the plug-in goes once the popup has gone.
            QVERIFY(run.window->Popup());
            QCOMPARE(run.window->Popup()->Text(),
                     QString("New wallpapers could not be read \nfrom Tellbrook"));
            // After pending events run, the unload is still held back while the popup shows. Only
            // closing it lets the request through.
            QCoreApplication::processEvents();
            QVERIFY(run.host.handles.isEmpty());
            run.window->Popup()->Close();
        }
        QTRY_COMPARE(run.host.handles, QList<quintptr>{kHandle});
    }

    // Each row sets the layout's inputs and the expected row and thumbnail heights. Thumbnails
    // scale as 48 * row / 53, for example 48 * 20 / 53 = 18 and 48 * 8 / 53 = 7. Under HideAll at
    // 37, the rows that were 41 become 37 and the one at 10 becomes 0. Under ShowAll at 8, the
    // rows that were 0 become 8 and the full ones stay 53.
    void layOut_data() {
        QTest::addColumn<Animation>("animation");
        QTest::addColumn<int>("animatedSlot");
        QTest::addColumn<int>("height");
        QTest::addColumn<QList<bool>>("shown");
        QTest::addColumn<QList<int>>("previous");
        QTest::addColumn<QList<int>>("rows");
        QTest::addColumn<QList<int>>("thumbnails");
        const QList<bool> all(8, true);
        const QList<int> full(8, 53);
        const QList<int> fullThumbnails(8, 48);
        QTest::newRow("at rest") << Animation::None << -1 << 0 << all << full << full << fullThumbnails;
        QTest::newRow("hide one") << Animation::HideOne << 2 << 20 << all << full
                                  << QList<int>{53, 53, 20, 53, 53, 53, 53, 53}
                                  << QList<int>{48, 48, 18, 48, 48, 48, 48, 48};
        QTest::newRow("hide one ended")
            << Animation::HideOne << -1 << 0 << all << full << full << fullThumbnails;
        QTest::newRow("hidden rows") << Animation::None << -1 << 0
                                     << QList<bool>{true, false, true, true, true, true, true, false} << full
                                     << QList<int>{53, 0, 53, 53, 53, 53, 53, 0} << fullThumbnails;
        QTest::newRow("hide all") << Animation::HideAll << -1 << 37 << all
                                  << QList<int>{41, 10, 41, 41, 41, 41, 41, 41}
                                  << QList<int>{37, 0, 37, 37, 37, 37, 37, 37}
                                  << QList<int>{33, 0, 33, 33, 33, 33, 33, 33};
        QTest::newRow("show all") << Animation::ShowAll << -1 << 8 << all
                                  << QList<int>{53, 0, 0, 53, 53, 53, 53, 53}
                                  << QList<int>{53, 8, 8, 53, 53, 53, 53, 53}
                                  << QList<int>{48, 7, 7, 48, 48, 48, 48, 48};
        QTest::newRow("show all ended")
            << Animation::ShowAll << -1 << 53 << all << full << full << fullThumbnails;
    }
    // Rows stack from y = 29, 300 wide. At rest 29 + 8 * 53 = 453, so the show-all link sits at
    // 453, the hide-all link at 453 + 13 + 8 = 474, and the content height is 474 + 13 + 10 = 497.
    void layOut() {
        QFETCH(Animation, animation);
        QFETCH(int, animatedSlot);
        QFETCH(int, height);
        QFETCH(QList<bool>, shown);
        QFETCH(QList<int>, previous);
        QFETCH(QList<int>, rows);
        QFETCH(QList<int>, thumbnails);
        NuvoraLayout::Input input;
        for (size_t i = 0; i < 8; ++i) {
            input.shown[i] = shown[i];
            input.previousRowHeights[i] = previous[i];
            input.titleSizes[i] = QSize(100, 13);
        }
        input.showAllSize = QSize(150, 13);
        input.hideAllSize = QSize(145, 13);
        input.animation = animation;
        input.animatedSlot = animatedSlot;
        input.animationHeight = height;
        const NuvoraLayout::Result result = NuvoraLayout::LayOut(input);
        // Only shown rows get thumbnails, hide buttons and titles to check.
        int top = 29;
        for (size_t i = 0; i < 8; ++i) {
            QCOMPARE(result.rows[i], QRect(0, top, 300, rows[i]));
            if (shown[i]) {
                QCOMPARE(result.thumbnails[i], QRect(6, top, 64, thumbnails[i]));
                // Hide buttons and titles shrink with their row, as whole-number fractions of 53.
                // A 20-high row gives a button 16 * 20 / 53 = 6 high and a title 13 * 20 / 53 = 4
                // high.
                QCOMPARE(result.hideButtons[i], QRect(268, top, 16, 16 * rows[i] / 53));
                QCOMPARE(result.titles[i], QRect(78, top, 100, 13 * rows[i] / 53));
            }
            top += rows[i];
        }
        QCOMPARE(result.showAllLink, QRect(8, top, 150, 13));
        QCOMPARE(result.hideAllLink, QRect(8, top + 13 + 8, 145, 13));
        QCOMPARE(result.contentHeight, top + 13 + 8 + 13 + 10);
    }

    // QRect(QPoint, QPoint) is inclusive, so the 400-wide title is cut to 257 - 78 + 1 = 180
    // pixels, keeping its height of 13.
    void aLongTitleIsCutBeforeTheHideButton() {
        NuvoraLayout::Input input;
        input.shown.fill(true);
        input.titleSizes[0] = QSize(400, 13);
        QCOMPARE(NuvoraLayout::LayOut(input).titles[0], QRect(QPoint(78, 29), QPoint(257, 41)));
    }

    // The hidden list changes at the click, before any animation. The pause timer runs first and
    // hands over to the step timer.
    void hidingOneRowShrinksItInStepsOfFour() {
        Run run(Entries(kEight), 1);
        CNuvoraWnd& window = *run.window;
        window.HideButtonOf(3)->click();
        QVERIFY(window.HiddenListChanged());
        QVERIFY(window.IsTimerActive(CNuvoraWnd::kPauseTimer));
        window.OnTimer(CNuvoraWnd::kPauseTimer);
        QVERIFY(!window.IsTimerActive(CNuvoraWnd::kPauseTimer));
        QVERIFY(window.IsTimerActive(CNuvoraWnd::kStepTimer));
        // Each step takes 4 off the 53-high row: 49, 45 and so on down to 1, which is 13 steps.
        // Rows below follow it, and the window height follows the content.
        for (int height = 49; height > 0; height -= 4) {
            window.OnTimer(CNuvoraWnd::kStepTimer);
            QCOMPARE(window.Layout().rows[3].height(), height);
            QCOMPARE(window.Layout().rows[4].top(), window.Layout().rows[3].top() + height);
            QCOMPARE(window.Picture(3)->height(), 48 * height / 53);
            QCOMPARE(window.height(), window.Layout().contentHeight);
        }
        // One more step takes the row from 1 to 0, stops the timer and hides the row's widgets.
        window.OnTimer(CNuvoraWnd::kStepTimer);
        QVERIFY(!window.IsTimerActive(CNuvoraWnd::kStepTimer));
        QVERIFY(!window.Slots()[3].m_bShow);
        QVERIFY(!window.Picture(3)->isVisible());
        QVERIFY(!window.HideButtonOf(3)->isVisible());
        QCOMPARE(run.RowHeights(), (QList<int>{53, 53, 53, 0, 53, 53, 53, 53}));
        QVERIFY(window.isVisible());
    }

    // The host callback runs when the unload is requested and reads the file at that moment. This
    // proves all eight ids are written before the window asks to be unloaded.
    void hidingEveryRowClosesTheWindowAndKeepsAllEight() {
        Run run(Entries({11, 12, 13, 14, 15, 16, 17, 18}), 1);
        bool writtenBeforeUnload = false;
        run.host.onRequest = [&](quintptr) { writtenBeforeUnload = run.HiddenIds().size() == 8; };
        for (int slot = 0; slot < 8; ++slot) {
            run.window->HideSlot(slot);
            run.FinishAnimation();
        }
        QTRY_VERIFY(run.window->IsTornDown());
        QVERIFY(!run.window->isVisible());
        QCOMPARE(run.HiddenIds(), (QStringList{"11", "12", "13", "14", "15", "16", "17", "18"}));
        QTRY_COMPARE(run.host.handles, QList<quintptr>{kHandle});
        QVERIFY(writtenBeforeUnload);
    }

    // Slots 1 and 3 (ids 2 and 4) are hidden. Show all leaves the hidden list untouched. The
    // pictures become visible as soon as the pause ends, before the rows grow.
    void showAllGrowsTheHiddenRowsBack() {
        Run run(Entries(kEight), 0, "2\n4\n");
        CNuvoraWnd& window = *run.window;
        QVERIFY(window.OnTrayActivated(QSystemTrayIcon::Trigger));
        QTest::mouseClick(&window, Qt::LeftButton, {}, window.Layout().showAllLink.center());
        QVERIFY(!window.HiddenListChanged());
        QVERIFY(window.IsTimerActive(CNuvoraWnd::kPauseTimer));
        window.OnTimer(CNuvoraWnd::kPauseTimer);
        QVERIFY(window.Picture(1)->isVisible());
        // The rows grow by 4 per step, from 4 to 52, and a last step sets them to 53 and stops the
        // timer.
        for (int height = 4; height < 53; height += 4) {
            window.OnTimer(CNuvoraWnd::kStepTimer);
            QCOMPARE(run.RowHeights(), (QList<int>{53, height, 53, height, 53, 53, 53, 53}));
        }
        window.OnTimer(CNuvoraWnd::kStepTimer);
        QCOMPARE(run.RowHeights(), QList<int>(8, 53));
        QVERIFY(!window.IsTimerActive(CNuvoraWnd::kStepTimer));
        QVERIFY(!window.HiddenListChanged());
    }

    // Closing before the show-all animation runs writes every id, the previously hidden ones
    // included, and tears the window down.
    void closingRightAfterShowAllHidesAllEight() {
        Run run(Entries(kEight), 0, "2\n4\n");
        QVERIFY(run.window->OnTrayActivated(QSystemTrayIcon::Trigger));
        QTest::mouseClick(run.window.get(), Qt::LeftButton, {}, run.window->Layout().showAllLink.center());
        run.window->close();
        QVERIFY(run.window->IsTornDown());
        QCOMPARE(run.HiddenIds(), (QStringList{"1", "2", "3", "4", "5", "6", "7", "8"}));
        QVERIFY(!run.window->Tray()->IsVisible());
        QTRY_COMPARE(run.host.handles, QList<quintptr>{kHandle});
    }

    void hideAllCollapsesEveryRowAndCloses() {
        Run run(Entries(kEight), 1);
        QTest::mouseClick(run.window.get(), Qt::LeftButton, {}, run.window->Layout().hideAllLink.center());
        QVERIFY(run.window->HiddenListChanged());
        run.window->OnTimer(CNuvoraWnd::kPauseTimer);
        run.window->OnTimer(CNuvoraWnd::kStepTimer);
        // After one step every row, shown or not before, is at 49.
        QCOMPARE(run.RowHeights(), QList<int>(8, 49));
        run.FinishAnimation();
        QTRY_VERIFY(run.window->IsTornDown());
        QCOMPARE(run.HiddenIds().size(), 8);
    }

    // Hiding slot 6 mid-animation ends slot 5's hide at once. FinishAnimation then leaves both
    // rows at 0.
    void aSecondHideFinishesTheFirst() {
        Run run(Entries(kEight), 1);
        run.window->HideSlot(5);
        run.window->OnTimer(CNuvoraWnd::kPauseTimer);
        run.window->OnTimer(CNuvoraWnd::kStepTimer);
        run.window->HideSlot(6);
        QVERIFY(!run.window->Slots()[5].m_bShow);
        run.FinishAnimation();
        QCOMPARE(run.RowHeights(), (QList<int>{53, 53, 53, 53, 53, 0, 0, 53}));
    }

    // Three entries fill three slots and leave the rest at 0. Of ten entries only the first eight
    // are taken, and closing lists only those ids as hidden.
    void takesTheFirstEightEntries_data() {
        QTest::addColumn<QList<int>>("ids");
        QTest::addColumn<QList<int>>("rows");
        QTest::addColumn<QStringList>("hiddenOnClose");
        QTest::newRow("three") << QList<int>{21, 22, 23} << QList<int>{53, 53, 53, 0, 0, 0, 0, 0}
                               << QStringList{"21", "22", "23"};
        QTest::newRow("ten") << QList<int>{31, 32, 33, 34, 35, 36, 37, 38, 39, 40} << QList<int>(8, 53)
                             << QStringList{"31", "32", "33", "34", "35", "36", "37", "38"};
    }
    // Missing rows are left out altogether and never reach the hidden list.
    void takesTheFirstEightEntries() {
        QFETCH(QList<int>, ids);
        QFETCH(QList<int>, rows);
        QFETCH(QStringList, hiddenOnClose);
        Run run(Entries(ids), 1);
        // Slots holds only the entries taken, and Picture is null for each unused slot.
        QCOMPARE(run.window->Slots().size(), size_t(hiddenOnClose.size()));
        QCOMPARE(run.RowHeights(), rows);
        for (int slot = 0; slot < 8; ++slot)
            QCOMPARE(run.window->Picture(slot) != nullptr, slot < hiddenOnClose.size());
        run.window->close();
        QCOMPARE(run.HiddenIds(), hiddenOnClose);
    }

    void anEmptyFeedAsksToBeUnloaded_data() {
        QTest::addColumn<int>("mode");
        QTest::newRow("scheduled") << 0;
        QTest::newRow("asked by the user") << 1;
    }
    // An empty feed gives no rows. Both modes end in an unload request, though a user's check
    // waits for its popup to close.
    void anEmptyFeedAsksToBeUnloaded() {
        QFETCH(int, mode);
        Run run({}, mode);
        QVERIFY(!run.window->isVisible());
        if (mode == 0) {
            // A scheduled check with nothing new stays silent.
            QVERIFY(!run.window->Popup());
        } else {
            // The user asked, so hears that there is nothing, in the popup that tells of news.
            QVERIFY(!run.window->Tray()->IsVisible());
            QVERIFY(run.window->Popup());
            QCOMPARE(run.window->Popup()->Text(), QString("There are no new wallpapers."));
            QCoreApplication::processEvents();
            QVERIFY(run.host.handles.isEmpty());
            run.window->Popup()->Close();
        }
        QTRY_COMPARE(run.host.handles, QList<quintptr>{kHandle});
    }

    // Handlers for all four schemes route any open to the browser stub, so a blocked address would
    // show up in the list. Each entry's title and thumbnail are clicked. Only the http and https
    // galleries open, each twice, and file and javascript addresses open nothing.
    void opensOnlyWebGalleryPages() {
        Browser browser;
        for (const char* scheme : {"http", "https", "file", "javascript"})
            QDesktopServices::setUrlHandler(scheme, &browser, "open");
        Run run({{1, "https://gallery.test/one"},
                 {2, "file:///etc/passwd"},
                 {3, "javascript:alert(1)"},
                 {4, "http://gallery.test/four"}},
                1);
        const auto& layout = run.window->Layout();
        for (int slot = 0; slot < 4; ++slot) {
            QTest::mouseClick(run.window.get(), Qt::LeftButton, {}, layout.titles[slot].center());
            QTest::mouseClick(run.window.get(), Qt::LeftButton, {}, layout.thumbnails[slot].center());
        }
        // The handlers are removed before comparing, so a failure does not leave them registered.
        for (const char* scheme : {"http", "https", "file", "javascript"})
            QDesktopServices::unsetUrlHandler(scheme);
        QCOMPARE(browser.opened, (QStringList{"https://gallery.test/one", "https://gallery.test/one",
                                              "http://gallery.test/four", "http://gallery.test/four"}));
    }

    void everyIconDraws_data() {
        QTest::addColumn<int>("id");
        // Tray and popup ids, among them the three checking frames.
        for (int id : {128, 151, 132, 153, 7001, 7002, 7003, 7005, 7006, 7007})
            QTest::newRow(QByteArray::number(id).constData()) << id;
    }
    void everyIconDraws() {
        QFETCH(int, id);
        const QImage picture = NuvoraIcons::Icon(id).pixmap(16, 16).toImage();
        QVERIFY(!picture.isNull());
        int opaque = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                opaque += qAlpha(picture.pixel(x, y)) > 0;
        // More than 16 of the 256 pixels must carry some alpha, which rules out an empty or
        // near-empty picture.
        QVERIFY(opaque > 16);
    }

    void unknownIconsAreNull() { QVERIFY(NuvoraIcons::Icon(152).isNull()); }

    // Id 2 is hidden, so slot 1 is skipped. Down selects the first entry, Return opens gallery 1,
    // Down skips to entry 3, and Space opens it.
    void theKeyboardWalksTheShownEntriesAndTheLinks() {
        Browser browser;
        QDesktopServices::setUrlHandler("http", &browser, "open");
        Run run(Entries(kEight), 0, "2\n");
        QVERIFY(run.window->OnTrayActivated(QSystemTrayIcon::Trigger));
        QTest::keyClicks(run.window.get(), " "); // nothing chosen yet
        QTest::keyClick(run.window.get(), Qt::Key_Down);
        QTest::keyClick(run.window.get(), Qt::Key_Return);
        QTest::keyClick(run.window.get(), Qt::Key_Down); // the hidden second entry is passed over
        QTest::keyClick(run.window.get(), Qt::Key_Space);
        QDesktopServices::unsetUrlHandler("http");
        QCOMPARE(browser.opened, (QStringList{"http://gallery.test/1", "http://gallery.test/3"}));
        // From entry 3, Up goes to entry 1, then wraps to the links. The Enter that follows starts
        // an animation that leaves every row at 53 and the hidden list unchanged, which shows it
        // landed on the show-all link.
        QTest::keyClick(run.window.get(), Qt::Key_Up);
        QTest::keyClick(run.window.get(), Qt::Key_Up); // round to "Hide All New Wallpapers"
        QTest::keyClick(run.window.get(), Qt::Key_Up);
        QTest::keyClick(run.window.get(), Qt::Key_Enter);
        QVERIFY(run.window->IsTimerActive(CNuvoraWnd::kPauseTimer));
        QVERIFY(!run.window->HiddenListChanged());
        run.FinishAnimation();
        QCOMPARE(run.RowHeights(), QList<int>(8, 53));
    }

    void hostileThumbnails_data() {
        QTest::addColumn<QByteArray>("thumbnail");
        QTest::addColumn<bool>("shown");
        // The fuzzed file is read from the folder named by ORVIASCAPE_TEST_DATA.
        QFile fuzzed(qEnvironmentVariable("ORVIASCAPE_TEST_DATA") +
                     "/fuzz-regressions/png-text-chunk-declaring-1.7gb.png");
        QVERIFY(fuzzed.open(QIODevice::ReadOnly));
        QTest::newRow("text chunk declaring 1.7 GB") << fuzzed.readAll() << false;
        // The zTXt keyword "Comment" is followed by its null terminator and compression method 0,
        // nine bytes in all. The iCCP profile name below is built the same way.
        const QByteArray keyword("Comment\0\0", 9);
        // 512 << 20 bytes is 512 MiB of zeros once inflated, though the chunk stays small.
        QTest::newRow("compressed text of 512 MiB")
            << PngWith(PngChunk("zTXt", keyword + DeflatedZeros(512 << 20))) << true;
        const QByteArray profile("icc\0\0", 5);
        QTest::newRow("colour profile of 512 MiB")
            << PngWith(PngChunk("iCCP", profile + DeflatedZeros(512 << 20))) << true;
        QByteArray huge = Png(Qt::gray);
        // After the 8-byte signature and the IHDR length and type, width and height sit at bytes
        // 16 and 20. Both are set to 30000.
        qToBigEndian<quint32>(30000, huge.data() + 16);
        qToBigEndian<quint32>(30000, huge.data() + 20);
        // The 13 IHDR data bytes run from 16 to 28, and the CRC at 29 is recomputed. The chunk
        // stays valid, so only the declared size can make the picture be refused.
        huge.replace(29, 4, PngChunk("IHDR", huge.mid(16, 13)).right(4));
        QTest::newRow("30000 x 30000 picture") << huge << false;
    }
    // A thumbnail comes from the network: whatever it declares, it takes no more than a few MiB.
    // The picture under text or a colour profile still shows; one declaring more than its file
    // holds or a huge size is left out. The window shows every other entry as ever.
    void hostileThumbnails() {
        QFETCH(QByteArray, thumbnail);
        QFETCH(bool, shown);
        // The peak is read before the run so that only the rise caused by decoding is measured.
        const long peakBefore = PeakResidentKiB();
        QList<Run::Entry> entries = Entries(kEight);
        // Entries[4] is id 5, in slot 4.
        entries[4].thumbnail = thumbnail;
        Run run(entries, 1);
        // 8 * 1024 KiB is 8 MiB, the most the peak may rise during the run.
        QCOMPARE_LE(PeakResidentKiB() - peakBefore, 8 * 1024);
        QVERIFY(run.window->isVisible());
        QCOMPARE(run.window->Slots().size(), size_t(8));
        for (int slot = 0; slot < 8; ++slot) {
            QVERIFY(run.window->Slots()[slot].m_bShow);
            // Slot 2 never has a picture, because entry 3's thumbnail is not a picture. Slot 4's
            // picture depends on the case.
            QCOMPARE(run.window->Picture(slot)->pixmap().isNull(), slot == 2 || (slot == 4 && !shown));
        }
    }

    // Only the low 8 bits of the mode are read, so 256 becomes 0, a scheduled check. The window is
    // never started.
    void onlyTheLowByteOfTheModeCounts() {
        CNuvoraWnd window(256, NuvoraParams{}, QString(), true);
        QCOMPARE(window.Mode(), 0);
    }
};

// QTEST_MAIN creates the QApplication and runs every private slot as a test. The moc include
// builds the Q_OBJECT classes declared in this file.
QTEST_MAIN(NuvoraWndTest)
#include "nuvorawnd_test.moc"
