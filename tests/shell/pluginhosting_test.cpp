// The main window's hosting of plug-ins: the daily check, the rules of loading, running and freeing,
// against stand-in libraries the tests build.

#include "framefixture.h"
#include "modalscript.h"
#include "pluginhost.h"
#include "resourceids.h"
#include "settingshelpers.h"
#include "settingstable.h"

#include <QAction>
#include <QTest>
#include <QTreeWidget>

#include <filesystem>
#include <fstream>

using namespace CommandId;

class PluginHostingTest : public QObject {
    Q_OBJECT

private slots:
    void dailyCheckRunsThePluginAtItsTimeAndUnloadsOnRequest();
    void pluginHostingRules();
    void anEmptyFeedAddressHidesTheCommandAndStopsTheDailyCheck();
    void libraryWithoutBothEntryPointsIsFreedAndSaysSo();
    void withoutTheVersionCheckPluginNothingOffersToCheck();
    void aPluginThatCannotBeLoadedIsToldOnlyToTheUserWhoAsked_data();
    void aPluginThatCannotBeLoadedIsToldOnlyToTheUserWhoAsked();
};

// Each test builds its own FrameWorld, so settings, clock, plug-in log and loaded libraries start
// fresh in every slot.
void PluginHostingTest::dailyCheckRunsThePluginAtItsTimeAndUnloadsOnRequest() {
    FrameWorld world;
    Write(world.settings, kLastNewWallpaperCheckTime, "202612120700");
    // The last check is stored as a timestamp; one minute before the next run falls due, the timer
    // stays armed and the plug-in log stays empty.
    world.clock.set(At(13, 5, 59));
    world.frame->SetUpFrame();
    world.frame->OnTimer(TimerId::NewWallpaperCheck);
    QVERIFY(world.frame->IsTimerActive(TimerId::NewWallpaperCheck));
    QVERIFY(ReadLines(world.pluginLog).isEmpty());

    world.clock.set(At(13, 6, 0));
    // At the due minute the timer stops and the plug-in gets two calls, SetParam then RunDialog; a
    // scheduled run passes 0 here, while a run the user asks for passes 1 (see the RunDialog 1
    // check below).
    world.frame->OnTimer(TimerId::NewWallpaperCheck);
    QVERIFY(!world.frame->IsTimerActive(TimerId::NewWallpaperCheck));
    const QStringList calls = ReadLines(world.pluginLog);
    QCOMPARE(calls.size(), 2);
    QVERIFY2(calls[0].startsWith("Nuvora SetParam "), qPrintable(calls[0]));
    // SetParam's arguments end with the program's cache folder and then its data folder under the
    // test home, separated by a space.
    QVERIFY(
        calls[0].endsWith("/.cache/Orviascape/ " +
                          QString::fromStdString((world.home.dataHome() / "Tellbrook/Orviascape").string())));
    QCOMPARE(calls[1], QString("RunDialog 0"));
    // The stored check time moves to the minute of this run, so the next check is due a day later.
    QCOMPARE(Read(world.settings, kLastNewWallpaperCheckTime), std::string("202612130600"));
    // The scheduled run had nothing to show and asked to be freed.
    QVERIFY(world.frame->Plugins().IsLoaded(Plugin::Nuvora));
    // Freeing on the plug-in's request is not immediate: the library is still loaded right after
    // the run and is polled for up to five seconds.
    QVERIFY(QTest::qWaitFor([&] { return !world.frame->Plugins().IsLoaded(Plugin::Nuvora); }, 5000));
}

void PluginHostingTest::pluginHostingRules() {
    FrameWorld world;
    world.frame->SetUpFrame();
    PluginHost& plugins = world.frame->Plugins();

    world.frame->RunCommand(ShowNewWallpapers);
    QVERIFY(plugins.IsLoaded(Plugin::Nuvora));
    const quintptr first = plugins.Handle(Plugin::Nuvora);
    // A second request while the plug-in is loaded adds no calls: the log stays at the two lines
    // of the first run.
    world.frame->RunCommand(ShowNewWallpapers); // ignored while loaded
    QCOMPARE(ReadLines(world.pluginLog).size(), 2);
    QCOMPARE(ReadLines(world.pluginLog).last(), QString("RunDialog 1"));

    // UnloadDLL frees only the load whose handle matches exactly; any other value leaves the
    // plug-in loaded.
    world.frame->UnloadDLL(first + 1000); // matches nothing
    QVERIFY(plugins.IsLoaded(Plugin::Nuvora));
    world.frame->UnloadDLL(first);
    QVERIFY(!plugins.IsLoaded(Plugin::Nuvora));

    world.frame->RunCommand(ShowNewWallpapers); // loaded afresh, with new parameters
    QVERIFY(plugins.IsLoaded(Plugin::Nuvora));
    QVERIFY(plugins.Handle(Plugin::Nuvora) != first);
    QCOMPARE(ReadLines(world.pluginLog).size(), 4);
    // The handle of the earlier, freed load no longer matches, so a late request with it cannot
    // free the new load.
    world.frame->UnloadDLL(first); // a late request of the freed load
    QVERIFY(plugins.IsLoaded(Plugin::Nuvora));

    world.frame->RunCommand(CheckForNewVersions);
    // The version-check plug-in's SetParam is the fifth log line, after two lines from each of the
    // two wallpaper runs.
    const QString verwatch = ReadLines(world.pluginLog).value(4);
    QVERIFY2(verwatch.contains(" Orviascape ") && verwatch.contains("?appversion=1.21 ") &&
                 verwatch.contains(" 1.21 "),
             qPrintable(verwatch));
    QVERIFY(Read(world.settings, kLastNewVersionCheckTime) != kLastNewVersionCheckTime.defaultValue);

    // Exit frees every plug-in still loaded.
    world.frame->Exit();
    QVERIFY(!plugins.IsLoaded(Plugin::Nuvora));
    QVERIFY(!plugins.IsLoaded(Plugin::Verwatch));
}

void PluginHostingTest::anEmptyFeedAddressHidesTheCommandAndStopsTheDailyCheck() {
    // An empty feed address is read when the frame is set up; the variable is removed before the
    // checks so that a failing check cannot leave it set for later tests.
    qputenv("ORVIASCAPE_FEED_URL", "");
    FrameWorld world;
    world.frame->SetUpFrame();
    QVERIFY(!world.frame->Action(ShowNewWallpapers)->isVisible());
    world.clock.set(At(13, 23, 0));
    world.frame->OnTimer(TimerId::NewWallpaperCheck);
    qunsetenv("ORVIASCAPE_FEED_URL");
    QVERIFY(world.frame->IsTimerActive(TimerId::NewWallpaperCheck));
    QVERIFY(!world.frame->Plugins().IsLoaded(Plugin::Nuvora));
    QVERIFY(ReadLines(world.pluginLog).isEmpty());
}

void PluginHostingTest::libraryWithoutBothEntryPointsIsFreedAndSaysSo() {
    FrameWorld world(true, BROKEN_PLUGINS);
    world.frame->SetUpFrame();
    QStringList log;
    // Two scripted message boxes, one for each failed command, record their caption and text into
    // log.
    ModalScript script(log, {CaptionedMessage(log), CaptionedMessage(log)});
    world.frame->RunCommand(CheckForNewVersions);
    QVERIFY(!world.frame->Plugins().IsLoaded(Plugin::Verwatch));
    QVERIFY(ReadLines(world.pluginLog).isEmpty());
    // A check that fails to load its plug-in leaves the last check time at its default.
    QCOMPARE(Read(world.settings, kLastNewVersionCheckTime),
             std::string(kLastNewVersionCheckTime.defaultValue));
    world.frame->RunCommand(ShowNewWallpapers); // no such library at all
    QVERIFY(!world.frame->Plugins().IsLoaded(Plugin::Nuvora));
    QCOMPARE(log.size(), 2);
    QCOMPARE(log[0], "warning [Orviascape] New versions cannot be checked for.\n\n" BROKEN_PLUGINS
                     "/libVerwatch.so lacks the entry point RunDialog.");
    // Only the start is compared, because the missing-library message may go on after the folder
    // name.
    QVERIFY2(log[1].contains("libNuvora.so was not found in " BROKEN_PLUGINS), qPrintable(log[1]));
}

void PluginHostingTest::withoutTheVersionCheckPluginNothingOffersToCheck() {
    // A plug-in folder with the new-wallpapers plug-in only, as this program is built.
    TempDir folder;
    std::filesystem::copy_file(TEST_PLUGINS "/libNuvora.so", folder / "libNuvora.so");
    FrameWorld world(true, folder.path().c_str());
    world.frame->SetUpFrame();
    QVERIFY(!world.frame->Action(CheckForNewVersions)->isVisible());
    QVERIFY(world.frame->Action(ShowNewWallpapers)->isVisible());

    // The daily check, long due, does not run.
    Write(world.settings, kCheckAuto, 1);
    world.clock.set(At(13, 23, 0));
    // With automatic checks on and the check long due, the version-check timer still stays armed
    // and no check time is written.
    world.frame->OnTimer(TimerId::VersionCheck);
    QVERIFY(world.frame->IsTimerActive(TimerId::VersionCheck));
    QCOMPARE(Read(world.settings, kLastNewVersionCheckTime),
             std::string(kLastNewVersionCheckTime.defaultValue));

    // The settings offer no page for it.
    QStringList pages;
    QStringList log;
    // The script lists every item of the settings page tree, at any depth through the wildcard
    // match, then closes the dialog.
    ModalScript script(log, {[&](QWidget* modal) {
                           for (QTreeWidgetItem* item :
                                modal->findChild<QTreeWidget*>("pageTree")->findItems("*", Qt::MatchWildcard))
                               pages << item->text(0);
                           Reject(modal);
                       }});
    world.frame->RunCommand(GeneralSettings);
    QVERIFY(script.Done());
    QCOMPARE(pages, (QStringList{"General", "New Wallpapers", "Clipboard Images", "Online Sources"}));
    // No other modal window opened while the settings were shown.
    QCOMPARE(log, QStringList());
}

void PluginHostingTest::aPluginThatCannotBeLoadedIsToldOnlyToTheUserWhoAsked_data() {
    QTest::addColumn<QString>("library"); // what lies in the plug-in folder as libNuvora.so
    QTest::addColumn<QString>("reason");
    // An empty library leaves the folder without libNuvora.so; "text" puts a plain text file
    // there; any other value is a library path copied under that name.
    QTest::newRow("missing") << QString() << "libNuvora.so was not found in %1.";
    QTest::newRow("not a library") << "text"
                                   << "%1/libNuvora.so could not be loaded: ";
    // The broken Verwatch library, copied as libNuvora.so, loads but lacks the entry point
    // RunDialog.
    QTest::newRow("without its entry points") << BROKEN_PLUGINS "/libVerwatch.so"
                                              << "%1/libNuvora.so lacks the entry point RunDialog.";
}

void PluginHostingTest::aPluginThatCannotBeLoadedIsToldOnlyToTheUserWhoAsked() {
    QFETCH(QString, library);
    QFETCH(QString, reason);
    TempDir folder;
    const std::filesystem::path file = folder / "libNuvora.so";
    if (library == "text")
        std::ofstream(file) << "not a shared library\n";
    else if (!library.isEmpty())
        std::filesystem::copy_file(library.toStdString(), file);
    const QString folderName = QString::fromStdString(folder.path().string());
    FrameWorld world(true, folder.path().c_str());
    world.frame->SetUpFrame();
    QStringList log;
    {
        // A script with no steps is in place during the daily check, and the log is still empty
        // after it, so a scheduled failure shows no modal window to the user.
        ModalScript script(log, {});
        Write(world.settings, kLastNewWallpaperCheckTime, "202612120700");
        world.clock.set(At(13, 6, 0));
        world.frame->OnTimer(TimerId::NewWallpaperCheck); // the daily check: silent
    }
    QCOMPARE(log, QStringList());
    // The same failure on the user's command shows exactly one message.
    ModalScript script(log, {CaptionedMessage(log)});
    world.frame->RunCommand(ShowNewWallpapers);
    QVERIFY(script.Done());
    QCOMPARE(log.size(), 1);
    QVERIFY2(log[0].startsWith("warning [Orviascape] New wallpapers cannot be shown.\n\n" +
                               reason.arg(folderName)),
             qPrintable(log[0]));
    QVERIFY(!world.frame->Plugins().IsLoaded(Plugin::Nuvora));
}

QTEST_MAIN(PluginHostingTest)
#include "pluginhosting_test.moc"
