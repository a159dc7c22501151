// The Backup/Restore Data dialog over a real data folder in a temporary home and the real settings
// file: backups and restores round trip, two backups in one second, symbolic links, refused and
// failed restores, and the main window around it.

#include "cbackuprestoredatadialog.h"
#include "ccategoryview.h"
#include "cmainframe.h"
#include "covdatabase.h"
#include "fixedscreensize.h"
#include "manualclock.h"
#include "modalscript.h"
#include "qsettingsbackend.h"
#include "quietdesktop.h"
#include "randomsource.h"
#include "resourceids.h"
#include "scopedtimezone.h"
#include "settingshelpers.h"
#include "settingstable.h"
#include "shownwidgettexts.h"
#include "tempdir.h"
#include "windowsplatformwords.h"

#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <filesystem>
#include <map>

namespace fs = std::filesystem;

namespace {

// 14 December 2026, 01:05:05 UTC.
constexpr std::time_t kMoment = 1797210305;
// Each test builds its own temporary home, settings backend, database and manual clock, so no
// state carries from one test to the next. Most tests use World, which also stores the backups
// folder as the target and shows the dialog. World::Run presses a button, hands each modal window
// that opens to a ModalScript of steps, and waits for copyFinished. Browse answers the folder
// browser and CaptionedMessage logs the message box. Outcomes are checked through that log, the
// status label, FolderSnapshot comparisons and the stored target folder. The date and time in
// kBackupName are kMoment in UTC: 2026-12-14 01:05:05 becomes 20261214-010505.
const QString kBackupName = "Orviascape - Backup 20261214-010505";

// The folder browser: logs the folder it starts in, then picks folder.
ModalScript::Step Browse(QStringList& log, const fs::path& folder) {
    // log is captured by reference, so it must outlive the script that runs this step; folder is
    // copied into the lambda.
    return [&log, folder](QWidget* modal) {
        auto* browser = qobject_cast<QFileDialog*>(modal);
        // Any other modal is logged by its objectName and rejected, so the script can go on and
        // the log shows what opened instead.
        if (!browser) {
            log << "not a folder browser: " + modal->objectName();
            return Reject(modal);
        }
        // Logging the start folder lets a test check that the browser opens on the stored target
        // folder.
        log << "browse from " + browser->directory().absolutePath();
        // With no name typed, a folder browser picks the folder it shows.
        browser->setDirectory(QString::fromStdString(folder.string()));
        if (auto* name = browser->findChild<QLineEdit*>("fileNameEdit"))
            name->clear();
        static_cast<QDialog*>(browser)->accept();
    };
}

// A data folder with profiles "Default" and "Summer" (current), each with a category, and the
// dialog on it with the backup target stored.
struct World {
    // The order matters. AddCategory adds "Beach" to Summer because Summer was made current first,
    // and SaveAll writes it to disk so snapshots see it. The target is stored before the dialog is
    // built because the dialog reads it then; without it the field shows the Desktop, as the first
    // test checks.
    World() {
        database.Initialize();
        database.AddProfile("Summer");
        database.SetCurrentProfile("Summer", settings);
        database.AddCategory("Beach");
        database.SaveAll();
        Write(settings, kBackupTargetFolderLastPath, backups.string());
        dialog = std::make_unique<CBackupRestoreDataDialog>(database, settings, clock);
        dialog->show();
    }

    QPushButton* Button(const char* name) const { return dialog->findChild<QPushButton*>(name); }
    // Presses button, answers what opens with steps and waits for the copy's outcome.
    bool Run(const char* button, std::vector<ModalScript::Step> steps) {
        QSignalSpy finished(dialog.get(), &CBackupRestoreDataDialog::copyFinished);
        ModalScript script(log, std::move(steps));
        Button(button)->click();
        // isEmpty is checked first because wait only returns true for a new emission and would
        // time out on one that has already arrived. Run fails after 60 seconds with no outcome.
        if (finished.isEmpty() && !finished.wait(60000))
            return false;
        return script.Done();
    }
    // Names come in the database's order, and tests expect a leading empty name, as in {"",
    // "Default", "Beach"}.
    QStringList Categories() const {
        QStringList names;
        for (const COVCategory& category : database.Categories())
            names << QString::fromStdString(category.Name);
        return names;
    }
    fs::path Data() const { return database.GetDataFolder(); }

    // The zone comes first so that backup names are formatted in UTC for the whole life of World.
    ScopedTimeZone zone{"UTC0"};
    IsolatedHome home;
    // This initializer uses home, so it depends on home being declared, and therefore built,
    // before it.
    fs::path backups = home.home() / "backups";
    QSettingsBackend settings;
    COVDatabase database;
    // The clock never moves, so every backup made in one test gets the same timestamped name.
    ManualClock clock{kMoment};
    std::unique_ptr<CBackupRestoreDataDialog> dialog;
    QStringList log;
};

} // namespace

class BackupRestoreDataDialogTest : public QObject {
    Q_OBJECT

private slots:
    void opensOnTheLastTargetFolder();
    void backupAndRestoreRoundTrip();
    void twoBackupsInOneSecondGetFoldersOfTheirOwn();
    void symbolicLinksAreCopiedAsLinksAndNotFollowed();
    void aFolderWithoutTheMarkerIsNoBackup();
    void aRestoreFailingPartWaySaysSoAndReopensTheCollection();
    void aBackupThatCannotBeMadeSaysSo();
    void helpButtonAndF1AskForTheHelpTopic();
    void theMainWindowShowsTheRestoredCollection();
};

// No target is stored here, so the field falls back to the Desktop of the isolated home. Building
// the dialog must also not create the config folder (checked at the end).
void BackupRestoreDataDialogTest::opensOnTheLastTargetFolder() {
    IsolatedHome home;
    QSettingsBackend settings;
    COVDatabase database;
    database.Initialize();
    ManualClock clock(kMoment);
    CBackupRestoreDataDialog dialog(database, settings, clock);
    QCOMPARE(dialog.windowTitle(), QString("Backup/Restore Data"));
    QCOMPARE(dialog.findChild<QLineEdit*>("targetFolder")->text(),
             QString::fromStdString((home.home() / "Desktop").string()));
    QCOMPARE(dialog.findChild<QLabel*>("statusText")->text(),
             QString("Click the Make Backup Now button to create the backup in the target folder."));
    QVERIFY(dialog.findChild<QPushButton*>("closeButton")->isDefault());
    QCOMPARE(dialog.findChild<QPushButton*>("exploreButton")->accessibleName(),
             QString("Open the file manager at the location in the field at the left."));
    // None of the visible texts may contain a word from WindowsPlatformWords.
    QCOMPARE(ShownTexts(&dialog).filter(WindowsPlatformWords()), QStringList());
    QVERIFY(!fs::exists(home.configHome() / "Tellbrook"));
}

void BackupRestoreDataDialogTest::backupAndRestoreRoundTrip() {
    World world;
    // The snapshot is taken before the backup, so it is both what the backup must hold and what
    // the restore must bring back.
    const auto before = FolderSnapshot(world.Data());
    QVERIFY(world.Run("makeBackupButton", {CaptionedMessage(world.log)}));
    const QString created = "The backup folder \"" + kBackupName + "\" has been created successfully.";
    QCOMPARE(world.log, QStringList{"information [Backup created successfully] " + created});
    QCOMPARE(world.dialog->findChild<QLabel*>("statusText")->text(), created);
    const fs::path backup = world.backups / kBackupName.toStdString();
    QVERIFY(COVDatabase::IsDataFolder(backup.string()));
    QCOMPARE(FolderSnapshot(backup), before);

    // After the backup: Summer changes, a new profile is made, another profile is current.
    world.database.AddCategory("Storm");
    world.database.SaveAll();
    world.database.AddProfile("Autumn");
    WriteFileBytes(fs::path(world.database.GetProfilesFolder()) / "Autumn/Categories.dat", "autumn");
    world.database.SetCurrentProfile("Summer", world.settings);
    // The target is moved to the home folder so the browser is seen to start from there rather
    // than from the backups folder.
    Write(world.settings, kBackupTargetFolderLastPath, world.home.home().string());

    world.log.clear();
    QSignalSpy restored(world.dialog.get(), &CBackupRestoreDataDialog::dataRestored);
    QVERIFY(world.Run("restoreButton", {Browse(world.log, backup), CaptionedMessage(world.log)}));
    QCOMPARE(world.log, (QStringList{"browse from " + QString::fromStdString(world.home.home().string()),
                                     "information [Backup restored successfully] The backup folder has been "
                                     "restored successfully. The files have been added to your database."}));
    QCOMPARE(restored.count(), 1);
    // The backup's files replace the data folder's; the profile made after the backup stays.
    auto expected = before;
    expected["Profiles/Autumn"] = "<dir>";
    expected["Profiles/Autumn/Categories.dat"] = "autumn";
    QCOMPARE(FolderSnapshot(world.Data()), expected);
    // The collection was reopened on the stored profile.
    QCOMPARE(world.database.GetCurrentProfile(), std::string("Summer"));
    QCOMPARE(world.Categories(), (QStringList{"", "Default", "Beach"}));
    QCOMPARE(world.database.Profiles(), (std::vector<std::string>{"Autumn", "Default", "Summer"}));
    // The folder holding the backup becomes the target folder.
    QCOMPARE(ReadBackupFolder(world.settings), world.backups.string());
    QCOMPARE(world.dialog->findChild<QLineEdit*>("targetFolder")->text(),
             QString::fromStdString(world.backups.string()));
}

// The clock is fixed, so the second backup would get the same name. It gets " (2)" instead, and
// the first backup must stay as it was, without Storm.
void BackupRestoreDataDialogTest::twoBackupsInOneSecondGetFoldersOfTheirOwn() {
    World world;
    QVERIFY(world.Run("makeBackupButton", {CaptionedMessage(world.log)}));
    world.database.AddCategory("Storm");
    world.database.SaveAll();
    const auto second = FolderSnapshot(world.Data());
    QVERIFY(world.Run("makeBackupButton", {CaptionedMessage(world.log)}));
    // The log is not cleared between runs, so index 0 holds the first backup's message and index 1
    // the second's.
    QCOMPARE(world.log[1], "information [Backup created successfully] The backup folder \"" + kBackupName +
                               " (2)\" has been created successfully.");
    const fs::path first = world.backups / kBackupName.toStdString();
    const fs::path other = world.backups / (kBackupName + " (2)").toStdString();
    QCOMPARE(FolderSnapshot(other), second);
    QVERIFY(FolderSnapshot(first) != second);
    QVERIFY(ReadFileBytes(first / "Profiles/Summer/Categories.dat").find("Storm") == std::string::npos);
}

// One link points outside the data folder and one points back into it, forming a loop.
// read_symlink checks that each copy keeps the original target instead of holding copied content.
void BackupRestoreDataDialogTest::symbolicLinksAreCopiedAsLinksAndNotFollowed() {
    World world;
    TempDir outside;
    WriteFileBytes(outside / "shared/big.png", "outside the data folder");
    fs::create_directory_symlink(outside / "shared", world.Data() / "Shared pictures");
    fs::create_directory_symlink(world.Data(), world.Data() / "Profiles/loop");
    const auto before = FolderSnapshot(world.Data());
    QVERIFY(world.Run("makeBackupButton", {CaptionedMessage(world.log)}));
    QVERIFY(world.log.value(0).startsWith("information "));
    const fs::path backup = world.backups / kBackupName.toStdString();
    QVERIFY(fs::is_symlink(fs::symlink_status(backup / "Shared pictures")));
    QCOMPARE(fs::read_symlink(backup / "Shared pictures"), outside / "shared");
    QCOMPARE(fs::read_symlink(backup / "Profiles/loop"), world.Data());
    QCOMPARE(FolderSnapshot(backup), before);
}

// This folder lacks the OrviascapeDataDir.dat marker written in the next test, so it is refused.
// The data stays unchanged and dataRestored is not sent, yet the browsed folder's parent,
// elsewhere, still becomes the target.
void BackupRestoreDataDialogTest::aFolderWithoutTheMarkerIsNoBackup() {
    World world;
    WriteFileBytes(world.home.home() / "elsewhere/plain/Profiles/Summer/Categories.dat", "not restored");
    const auto before = FolderSnapshot(world.Data());
    QSignalSpy restored(world.dialog.get(), &CBackupRestoreDataDialog::dataRestored);
    QVERIFY(world.Run("restoreButton", {Browse(world.log, world.home.home() / "elsewhere/plain"),
                                        CaptionedMessage(world.log)}));
    QCOMPARE(world.log.value(1),
             QString("error [Backup restoration failed] The folder you selected is not "
                     "recognized by the application as a backup.  The folder name should "
                     "begin with 'Orviascape - Backup ...', if you have not changed it."));
    QCOMPARE(FolderSnapshot(world.Data()), before);
    QCOMPARE(restored.count(), 0);
    QCOMPARE(ReadBackupFolder(world.settings), (world.home.home() / "elsewhere").string());
}

// The marker makes the folder acceptable. Default's Effects.dat is restored before the Summer
// clash fails, so the failure is reported while dataRestored is still sent once. Summer's
// Categories.dat is untouched because the backup has none.
void BackupRestoreDataDialogTest::aRestoreFailingPartWaySaysSoAndReopensTheCollection() {
    World world;
    TempDir backup;
    WriteFileBytes(backup / "OrviascapeDataDir.dat", "");
    const fs::path summer = fs::path(world.database.GetProfilesFolder()) / "Summer";
    WriteFileBytes(backup / "Profiles/Default/Effects.dat", "restored effects");
    // Where the backup has a data file, the data folder has a folder: that one cannot be restored.
    WriteFileBytes(backup / "Profiles/Summer/Wallpapers.dat", "a file");
    fs::remove(summer / "Wallpapers.dat");
    WriteFileBytes(summer / "Wallpapers.dat/inside", "in the way");
    const std::string summerCategories = ReadFileBytes(summer / "Categories.dat");
    QSignalSpy restored(world.dialog.get(), &CBackupRestoreDataDialog::dataRestored);
    QVERIFY(world.Run("restoreButton", {Browse(world.log, backup.path()), CaptionedMessage(world.log)}));
    QCOMPARE(world.log.value(1),
             QString("error [Backup restoration failed] The backup could not be restored properly."));
    QCOMPARE(restored.count(), 1);
    QCOMPARE(ReadFileBytes(fs::path(world.database.GetProfilesFolder()) / "Default/Effects.dat"),
             std::string("restored effects"));
    QCOMPARE(ReadFileBytes(summer / "Categories.dat"), summerCategories);
    QCOMPARE(world.database.GetCurrentProfile(), std::string("Summer"));
    QCOMPARE(world.Categories(), (QStringList{"", "Default", "Beach"}));
}

void BackupRestoreDataDialogTest::aBackupThatCannotBeMadeSaysSo() {
    World world;
    // A plain file sits where the backups folder should be, so no backup folder can be created
    // under it.
    WriteFileBytes(world.backups, "a file where the target folder should be");
    QVERIFY(world.Run("makeBackupButton", {CaptionedMessage(world.log)}));
    const QString failed = "The backup folder \"" + kBackupName + "\" could not be created entirely.";
    QCOMPARE(world.log, QStringList{"error [Backup failed] " + failed});
    QCOMPARE(world.dialog->findChild<QLabel*>("statusText")->text(), failed);
}

void BackupRestoreDataDialogTest::helpButtonAndF1AskForTheHelpTopic() {
    World world;
    // The dialog must be exposed before the key click is sent to a button in it.
    QVERIFY(QTest::qWaitForWindowExposed(world.dialog.get()));
    QSignalSpy help(world.dialog.get(), &CBackupRestoreDataDialog::helpRequested);
    world.Button("helpButton")->click();
    QTest::keyClick(world.Button("makeBackupButton"), Qt::Key_F1);
    // The Help button and F1 each send helpRequested, so two requests are recorded and their
    // topics are checked one by one.
    QCOMPARE(help.count(), 2);
    QCOMPARE(help.at(0).at(0).toInt(), HelpContext::BackupRestoreData);
    QCOMPARE(help.at(1).at(0).toInt(), 152);
}

void BackupRestoreDataDialogTest::theMainWindowShowsTheRestoredCollection() {
    ScopedTimeZone zone("UTC0");
    IsolatedHome home;
    QSettingsBackend settings;
    COVDatabase database;
    ManualClock clock(kMoment);
    RandomSource random;
    QuietDesktop desktop;
    CMainFrame frame(
        FrameServices{database, settings, clock, random, desktop, {}, false, FixedScreenSize(320, 200)});
    frame.SetUpFrame();
    database.AddCategory("Beach");
    database.SaveAll();
    const fs::path backups = home.home() / "backups";
    Write(settings, kBackupTargetFolderLastPath, backups.string());
    QStringList log;
    // The dialog runs modally inside RunCommand. This step clicks in it, lets a nested script
    // answer the message box, then accepts the dialog so RunCommand returns.
    auto backupAndClose = [&log](QWidget* modal) {
        log << modal->objectName();
        // The old-style SIGNAL string is used because modal is only known as a QWidget here.
        QSignalSpy finished(modal, SIGNAL(copyFinished(bool)));
        ModalScript answer(log, {CaptionedMessage(log)});
        modal->findChild<QPushButton*>("makeBackupButton")->click();
        finished.wait(60000);
        qobject_cast<QDialog*>(modal)->accept();
    };
    {
        ModalScript script(log, {backupAndClose});
        frame.RunCommand(CommandId::BackupRestoreData);
    }
    QCOMPARE(log.value(0), QString("backupRestoreDataDialog"));
    QVERIFY2(log.value(1).startsWith("information [Backup created successfully]"),
             qPrintable(log.join(" / ")));

    database.AddCategory("Storm");
    database.SaveAll();
    // The tree is refilled so that it shows Storm before the restore; after the restore it must
    // show only the backed-up categories.
    frame.findChild<CCategoryView*>()->FillTree();
    auto restoreAndClose = [&log, backups](QWidget* modal) {
        QSignalSpy finished(modal, SIGNAL(copyFinished(bool)));
        ModalScript answer(log, {Browse(log, backups / kBackupName.toStdString()), CaptionedMessage(log)});
        modal->findChild<QPushButton*>("restoreButton")->click();
        finished.wait(60000);
        qobject_cast<QDialog*>(modal)->accept();
    };
    {
        ModalScript script(log, {restoreAndClose});
        frame.RunCommand(CommandId::BackupRestoreData);
    }
    QVERIFY2(log.last().startsWith("information [Backup restored successfully]"),
             qPrintable(log.join(" / ")));
    auto* tree = frame.findChild<CCategoryView*>();
    QStringList shown;
    // The categories are read from the children of the first top-level item of the tree.
    for (int i = 0; i < tree->topLevelItem(0)->childCount(); ++i)
        shown << tree->topLevelItem(0)->child(i)->text(0);
    QCOMPARE(shown, (QStringList{"Beach", "Default"})); // "Storm" came after the backup
    // The frame is exited before the locals it was given go out of scope.
    frame.Exit();
}

QTEST_MAIN(BackupRestoreDataDialogTest)
#include "cbackuprestoredatadialog_test.moc"
