// The Clean Wallpaper List dialog over a real collection in a temporary home: what it removes and
// lists, what it keeps, a large collection checked off the user-interface thread, and its command.

#include "ccleanwallpaperlistdialog.h"
#include "cmainframe.h"
#include "covdatabase.h"
#include "fixedscreensize.h"
#include "manualclock.h"
#include "memorysettingsbackend.h"
#include "modalscript.h"
#include "quietdesktop.h"
#include "randomsource.h"
#include "resourceicon.h"
#include "resourceids.h"
#include "tempdir.h"

#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>

#include <sys/stat.h>

#include <atomic>
#include <filesystem>
#include <memory>

namespace fs = std::filesystem;

namespace {

// Runs the Clean Now dialog on a COVDatabase in an isolated home, where each World initialises the
// database, loads its collection and adds the Nature category. Tests add wallpaper paths, press
// Clean Now and wait for the cleaned signal, then read the status label, the removedList tree and
// the database's paths, at times reloading from disk to prove the save. The threaded cases hold
// the check at a QSemaphore gate through SetPathCheck, close or destroy the dialog, then open the
// gate to show a late result changes nothing. The last test opens the dialog through the main
// frame's command, driven by a ModalScript.
const QString kStart = "Click the Clean Now button to remove all empty references from the database.";
const QString kRemoved = "The empty references below have just been removed from the database.";
const QString kNothingFound = "No empty references were found.";

// Gives the inode of a path, or 0 when stat fails. The second-run test compares it before and
// after, so a rewritten Wallpapers.dat would show as a changed number.
ino_t InodeOf(const fs::path& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

// home is declared before database, so it is built first and destroyed last. The constructor body
// then initialises, loads and adds Nature in that order, before any test adds paths.
struct World {
    World() {
        database.Initialize();
        database.LoadCollection();
        database.AddCategory("Nature");
    }

    // Presses Clean Now and waits until the outcome is shown.
    void CleanNow(CCleanWallpaperListDialog& dialog) {
        // The spy is made before the click so that a cleaned signal sent during the click itself
        // is still counted.
        QSignalSpy cleaned(&dialog, &CCleanWallpaperListDialog::cleaned);
        dialog.findChild<QPushButton*>("cleanNowButton")->click();
        // wait runs the event loop for up to 60 seconds. A failed QVERIFY returns only from this
        // helper; the test is still marked failed.
        QVERIFY(cleaned.wait(60000));
    }
    // Gives column 0 of each top-level row in row order, so comparing with an ordered list also
    // checks the dialog's sorting.
    QStringList Listed(const CCleanWallpaperListDialog& dialog) const {
        auto* list = dialog.findChild<QTreeWidget*>("removedList");
        QStringList texts;
        for (int row = 0; row < list->topLevelItemCount(); ++row)
            texts << list->topLevelItem(row)->text(0);
        return texts;
    }
    QString Status(const CCleanWallpaperListDialog& dialog) const {
        return dialog.findChild<QLabel*>("statusText")->text();
    }
    // The Default profile's wallpaper data file, whose inode tells whether a clean saved.
    fs::path WallpapersFile() const {
        return fs::path(database.GetProfilesFolder()) / "Default/Wallpapers.dat";
    }
    // An absolute path under the isolated home, in the std::string form AddWallpaperPath takes.
    std::string Path(const std::string& name) const { return (home.home() / name).string(); }

    IsolatedHome home;
    COVDatabase database;
};

} // namespace

class CleanWallpaperListDialogTest : public QObject {
    Q_OBJECT

private slots:
    void opensWithItsInstructions();
    void removesAndListsEveryEmptyReference();
    void aSecondRunFindsNothingAndSavesNothing();
    void aLargeCollectionIsCheckedOffTheWindowsThread();
    void closingDuringTheCheckRemovesNothing();
    void closingNeverWaitsForAHeldCheckAndDropsItsLateResult_data();
    void closingNeverWaitsForAHeldCheckAndDropsItsLateResult();
    void helpButtonAndF1AskForTheHelpTopic();
    void theMainWindowsCommandOpensTheDialog();
};

// Before any run the dialog shows its start text, a single File / Folder column with single
// selection, and Close as the default button.
void CleanWallpaperListDialogTest::opensWithItsInstructions() {
    World world;
    CCleanWallpaperListDialog dialog(world.database);
    QCOMPARE(dialog.windowTitle(), QString("Clean Wallpaper List"));
    QCOMPARE(world.Status(dialog), kStart);
    auto* list = dialog.findChild<QTreeWidget*>("removedList");
    QCOMPARE(list->headerItem()->text(0), QString("File / Folder"));
    QCOMPARE(list->columnCount(), 1);
    QCOMPARE(list->selectionMode(), QAbstractItemView::SingleSelection);
    QVERIFY(dialog.findChild<QPushButton*>("closeButton")->isDefault());
    // isVisibleTo is used because the dialog is never shown here, so isVisible would be false
    // whether or not the bar is hidden.
    QVERIFY(!dialog.findChild<QProgressBar*>("checkProgress")->isVisibleTo(&dialog));
}

void CleanWallpaperListDialogTest::removesAndListsEveryEmptyReference() {
    World world;
    // The only real file, which keeps its WPT_File entry but not the WPT_Folder entry added for
    // the same path.
    WriteFileBytes(world.home.home() / "pictures/here.png", "png");
    fs::create_directories(world.home.home() / "empty folder");
    // These two links and the next one point at each other, so resolving "loop a" never reaches a
    // real folder.
    fs::create_directory_symlink(world.home.home() / "loop b", world.home.home() / "loop a");
    fs::create_directory_symlink(world.home.home() / "loop a", world.home.home() / "loop b");
    // gone.png is never created, so this link dangles.
    fs::create_symlink(world.home.home() / "gone.png", world.home.home() / "dangling.png");
    COVDatabase& db = world.database;
    // Kept: an existing file, an empty existing folder.
    db.AddWallpaperPath(WPT_File, "Default", world.Path("pictures/here.png"));
    db.AddWallpaperPath(WPT_Folder, "Nature", world.Path("empty folder"));
    // Removed: one missing file filed in two categories, a missing folder, a folder that is a
    // link loop, a dangling link, an existing file filed as a folder, and two missing files whose
    // names differ in letter case only (two different files here).
    db.AddWallpaperPath(WPT_File, "Default", world.Path("nowhere/beach.jpg"));
    db.AddWallpaperPath(WPT_File, "Nature", world.Path("nowhere/beach.jpg"));
    db.AddWallpaperPath(WPT_Folder, "Nature", world.Path("nowhere/Folder"));
    db.AddWallpaperPath(WPT_Folder, "Default", world.Path("loop a"));
    db.AddWallpaperPath(WPT_File, "Nature", world.Path("dangling.png"));
    // Filed as a folder although it is a file, so it counts as empty even though it exists.
    db.AddWallpaperPath(WPT_Folder, "Nature", world.Path("pictures/here.png"));
    db.AddWallpaperPath(WPT_File, "Nature", world.Path("nowhere/Case.jpg"));
    db.AddWallpaperPath(WPT_File, "Nature", world.Path("nowhere/case.jpg"));
    // Saving first puts the empty references into the data files, so the reload below can only
    // lack them if the clean saved.
    QVERIFY(db.SaveAll());

    CCleanWallpaperListDialog dialog(db);
    dialog.show();
    // Expected once for the whole run, although seven paths are removed.
    QSignalSpy changed(&dialog, &CCleanWallpaperListDialog::collectionChanged);
    world.CleanNow(dialog);
    QCOMPARE(world.Status(dialog), kRemoved);
    // Sorted without regard to case; the same path of two categories once.
    QStringList expected;
    // Case-insensitive order: "nowhere/b" comes before "nowhere/c", and Case and case compare
    // equal and keep this order. beach.jpg, filed twice, is listed once, so eight removed records
    // give seven rows.
    for (const char* name : {"dangling.png", "loop a", "nowhere/beach.jpg", "nowhere/Case.jpg",
                             "nowhere/case.jpg", "nowhere/Folder", "pictures/here.png"})
        expected << QString::fromStdString(world.Path(name));
    QCOMPARE(world.Listed(dialog), expected);
    auto* list = dialog.findChild<QTreeWidget*>("removedList");
    const QImage folder = BitmapIcon(BitmapId::Folder).pixmap(16).toImage();
    const QImage file = BitmapIcon(BitmapId::File).pixmap(16).toImage();
    // Row 5 is nowhere/Folder, which gets the folder icon, and row 2 is nowhere/beach.jpg, which
    // gets the file icon. Both are compared as 16-pixel images.
    QCOMPARE(list->topLevelItem(5)->icon(0).pixmap(16).toImage(), folder);
    QCOMPARE(list->topLevelItem(2)->icon(0).pixmap(16).toImage(), file);
    QCOMPARE(changed.count(), 1);

    // The two survivors stay in the order they were added.
    const std::vector<COVWallpaperPath> kept = {{WPT_File, "Default", world.Path("pictures/here.png")},
                                                {WPT_Folder, "Nature", world.Path("empty folder")}};
    QCOMPARE(db.WallpaperPaths(), kept);
    // Saved: a fresh load from the data files holds the same.
    COVDatabase reloaded;
    reloaded.Initialize();
    reloaded.LoadCollection();
    QCOMPARE(reloaded.WallpaperPaths(), kept);
}

void CleanWallpaperListDialogTest::aSecondRunFindsNothingAndSavesNothing() {
    World world;
    // An absolute path outside the home that never exists, so the first run removes it.
    world.database.AddWallpaperPath(WPT_File, "Nature", "/nowhere/beach.jpg");
    QVERIFY(world.database.SaveAll());
    CCleanWallpaperListDialog dialog(world.database);
    QSignalSpy changed(&dialog, &CCleanWallpaperListDialog::collectionChanged);
    world.CleanNow(dialog);
    QCOMPARE(world.Listed(dialog), QStringList{"/nowhere/beach.jpg"});
    // Taken after the first clean's save. The matching inode after the second run shows that
    // finding nothing wrote nothing, and changed stays at 1.
    const ino_t saved = InodeOf(world.WallpapersFile());
    world.CleanNow(dialog);
    QCOMPARE(world.Status(dialog), kNothingFound);
    QCOMPARE(world.Listed(dialog), QStringList());
    QCOMPARE(changed.count(), 1);
    QCOMPARE(InodeOf(world.WallpapersFile()), saved);
}

void CleanWallpaperListDialogTest::aLargeCollectionIsCheckedOffTheWindowsThread() {
    World world;
    constexpr int kPaths = 10000;
    WriteFileBytes(world.home.home() / "kept.png", "png");
    world.database.AddWallpaperPath(WPT_File, "Default", world.Path("kept.png"));
    // Adds 9999 missing paths, odd i going to Default and even i to Nature, next to the one
    // existing kept.png.
    for (int i = 0; i < kPaths - 1; ++i)
        world.database.AddWallpaperPath(WPT_File, i % 2 ? "Default" : "Nature",
                                        "/nowhere/share/picture " + std::to_string(i) + ".jpg");
    CCleanWallpaperListDialog dialog(world.database);
    dialog.show();
    QSignalSpy cleaned(&dialog, &CCleanWallpaperListDialog::cleaned);
    dialog.findChild<QPushButton*>("cleanNowButton")->click();
    // The click returns at once: the check goes on while the window handles its events.
    QVERIFY(dialog.IsCleaning());
    QVERIFY(!dialog.findChild<QPushButton*>("cleanNowButton")->isEnabled());
    auto* progress = dialog.findChild<QProgressBar*>("checkProgress");
    QVERIFY(progress->isVisible());
    QCOMPARE(progress->maximum(), kPaths);
    // Nothing is removed while the check runs; the collection changes only once the result is in.
    QCOMPARE(world.database.WallpaperPaths().size(), size_t(kPaths));
    QVERIFY(cleaned.wait(120000));
    // The bar ends at its maximum and is hidden again once cleaned arrives.
    QCOMPARE(progress->value(), kPaths);
    QVERIFY(!progress->isVisible());
    QCOMPARE(world.Listed(dialog).size(), kPaths - 1);
    QCOMPARE(world.database.WallpaperPaths(),
             (std::vector<COVWallpaperPath>{{WPT_File, "Default", world.Path("kept.png")}}));
}

void CleanWallpaperListDialogTest::closingDuringTheCheckRemovesNothing() {
    World world;
    // 2000 missing paths, enough that the check is still running when reject is called right after
    // the click.
    for (int i = 0; i < 2000; ++i)
        world.database.AddWallpaperPath(WPT_File, "Nature", "/nowhere/" + std::to_string(i) + ".jpg");
    const std::vector<COVWallpaperPath> before = world.database.WallpaperPaths();
    {
        CCleanWallpaperListDialog dialog(world.database);
        QSignalSpy changed(&dialog, &CCleanWallpaperListDialog::collectionChanged);
        dialog.show();
        dialog.findChild<QPushButton*>("cleanNowButton")->click();
        // Closes while the check runs. The 50 ms wait lets queued events arrive, and
        // collectionChanged must stay at 0.
        dialog.reject();
        QTest::qWait(50);
        QCOMPARE(changed.count(), 0);
    }
    QCOMPARE(world.database.WallpaperPaths(), before);
}

// Runs the held-check case twice: once keeping the closed dialog, once destroying it before the
// check goes on.
void CleanWallpaperListDialogTest::closingNeverWaitsForAHeldCheckAndDropsItsLateResult_data() {
    QTest::addColumn<bool>("dialogGoes");
    QTest::newRow("dialog closed") << false;
    QTest::newRow("dialog closed and gone") << true;
}

// A check held in its first look at the disk (as a stat() on a slow network mount is): closing
// returns at once, the dialog may go, and what the check finds later changes nothing.
void CleanWallpaperListDialogTest::closingNeverWaitsForAHeldCheckAndDropsItsLateResult() {
    QFETCH(bool, dialogGoes);
    World world;
    for (int i = 0; i < 3; ++i)
        world.database.AddWallpaperPath(WPT_File, "Nature", "/nowhere/" + std::to_string(i) + ".jpg");
    const std::vector<COVWallpaperPath> before = world.database.WallpaperPaths();
    // The semaphore starts with no permits, so each call to the check blocks in acquire until the
    // test releases it.
    QSemaphore gate;
    // The counters are shared_ptrs copied into the check, so they outlive the dialog and the
    // worker thread, and use_count shows how many copies are still alive.
    auto looked = std::make_shared<std::atomic<int>>(0);
    auto returned = std::make_shared<std::atomic<int>>(0);
    auto dialog = std::make_unique<CCleanWallpaperListDialog>(world.database);
    dialog->SetPathCheck([&gate, looked, returned](const COVWallpaperPath&) {
        ++*looked;
        gate.acquire();
        ++*returned;
        return false;
    });
    QSignalSpy cleaned(dialog.get(), &CCleanWallpaperListDialog::cleaned);
    QSignalSpy changed(dialog.get(), &CCleanWallpaperListDialog::collectionChanged);
    dialog->show();
    dialog->findChild<QPushButton*>("cleanNowButton")->click();
    // Polls until the worker is inside its first check and blocked at the gate.
    QTRY_COMPARE(looked->load(), 1);

    // reject must return while the worker is blocked, and IsCleaning reports false at once.
    dialog->reject(); // the check still waits at the gate
    QVERIFY(!dialog->isVisible());
    QVERIFY(!dialog->IsCleaning());
    if (dialogGoes)
        dialog.reset();

    // Three permits would let every path through. returned staying at 1 shows the check stopped
    // after its first path.
    gate.release(3);
    // The check stops at its next report; its thread then ends and goes with its copy of the look
    // (the dialog, while it lives, keeps one too). Whatever the thread sent has been posted by then.
    QTRY_COMPARE(looked.use_count(), dialogGoes ? 1L : 2L);
    // Delivers whatever the thread posted, so the zero signal counts below are final and not just
    // not yet arrived.
    QCoreApplication::sendPostedEvents();
    QCOMPARE(returned->load(), 1);
    QCOMPARE(cleaned.count(), 0);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(world.database.WallpaperPaths(), before);
    QCOMPARE(looked->load(), 1);
    if (dialogGoes)
        return;
    // The dialog checks afresh when asked again.
    dialog->SetPathCheck({});
    dialog->show();
    world.CleanNow(*dialog);
    QCOMPARE(world.Listed(*dialog).size(), 3);
    QVERIFY(world.database.WallpaperPaths().empty());
}

// The Help button and F1 on the tree each emit helpRequested with the same topic number. The
// window is exposed first so the key event reaches the tree.
void CleanWallpaperListDialogTest::helpButtonAndF1AskForTheHelpTopic() {
    World world;
    CCleanWallpaperListDialog dialog(world.database);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QSignalSpy help(&dialog, &CCleanWallpaperListDialog::helpRequested);
    dialog.findChild<QPushButton*>("helpButton")->click();
    QTest::keyClick(dialog.findChild<QTreeWidget*>("removedList"), Qt::Key_F1);
    QCOMPARE(help.count(), 2);
    QCOMPARE(help.at(0).at(0).toInt(), 151);
    QCOMPARE(help.at(1).at(0).toInt(), 151);
}

// Builds a main frame from in-memory settings, a manual clock, a quiet desktop and a fixed 320 by
// 200 screen, then runs the clean command on one missing path.
void CleanWallpaperListDialogTest::theMainWindowsCommandOpensTheDialog() {
    IsolatedHome home;
    COVDatabase database;
    MemorySettingsBackend settings;
    ManualClock clock(1797210305);
    RandomSource random;
    QuietDesktop desktop;
    CMainFrame frame(
        FrameServices{database, settings, clock, random, desktop, {}, false, FixedScreenSize(320, 200)});
    frame.SetUpFrame();
    // Added after SetUpFrame and never saved, so only the in-memory collection holds it.
    database.AddWallpaperPath(WPT_File, "Default", "/nowhere/beach.jpg");
    QStringList log;
    // The callback runs on the modal the command opens. It logs the modal's object name, cleans,
    // logs the status, then accepts so RunCommand can return.
    ModalScript script(log, {[&](QWidget* modal) {
                           log << modal->objectName();
                           auto* dialog = qobject_cast<CCleanWallpaperListDialog*>(modal);
                           QSignalSpy cleaned(dialog, &CCleanWallpaperListDialog::cleaned);
                           dialog->findChild<QPushButton*>("cleanNowButton")->click();
                           // The result of wait is ignored here; the logged status text shows
                           // whether the clean finished.
                           cleaned.wait(60000);
                           log << dialog->findChild<QLabel*>("statusText")->text();
                           dialog->accept();
                       }});
    frame.RunCommand(CommandId::CleanWallpaperList);
    // The log shows the dialog by object name followed by the removed text, and the path is gone
    // from the database.
    QCOMPARE(log, (QStringList{"cleanWallpaperListDialog", kRemoved}));
    QVERIFY(database.WallpaperPaths().empty());
    frame.Exit();
}

QTEST_MAIN(CleanWallpaperListDialogTest)
#include "ccleanwallpaperlistdialog_test.moc"
