// The Manage User Profiles dialog on the offscreen platform, over a real collection in a temporary
// home: its list, its button rules, the name prompts and messages, and the main frame around it.

#include "cguiextstringpromptdialog.h"
#include "cmainframe.h"
#include "cmanageuserprofilesdialog.h"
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

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace {

// Exact text the dialog shows when New or Copy is given a name that is already a profile. The
// refused-name rows compare it verbatim, so it must change together with the dialog's wording.
const QString kProfileExists =
    "The user profile you are trying to add already exists. Please choose a different name.";
// Rename's own wording for a name that already exists. It is kept separate because the rename row
// expects this text and not kProfileExists.
const QString kNameExists = "The name you are trying to use already exists. Please choose a different name.";
// Warning shown when the selected profile is the current one and Delete is pressed. Both
// deleteProfile and the end of renameProfile expect it word for word.
const QString kProfileInUse =
    "This profile is currently is use.  You cannot delete it at this time.  Please, "
    "select another profile from the main menu to delete this profile.";

// Returns the item texts in row order, so a comparison also checks the order of the list. For
// example, a new "Autumn" row is expected to come before "Default". An empty list gives an empty
// QStringList.
QStringList Texts(const QListWidget& list) {
    QStringList texts;
    for (int row = 0; row < list.count(); ++row)
        texts << list.item(row)->text();
    return texts;
}

} // namespace

// Each test, and each data row, builds its own World or frame. Nothing carries over between them
// except what the temporary home holds during one test.
class ManageUserProfilesDialogTest : public QObject {
    Q_OBJECT

private:
    // Profiles "Default", "Summer" (current, one wallpaper saved) and "Winter", and the dialog on them.
    struct World {
        // Order matters. The collection is initialised and the profiles are added before "Summer"
        // is made current, and SaveAll runs after the wallpaper is added. The dialog is created
        // last, so it lists what was just saved.
        World() {
            database.Initialize();
            database.AddProfile("Summer");
            database.AddProfile("Winter");
            // Settings are passed here so that the current profile is also written to the settings
            // key that StoredProfile reads back.
            database.SetCurrentProfile("Summer", settings);
            database.AddWallpaperPath(WPT_File, "Default", "/pictures/beach.png");
            database.SaveAll();
            // The dialog gets the same database and settings objects the tests later inspect. Its
            // actions therefore show up in GetCurrentProfile, the settings and the profile
            // folders.
            dialog = std::make_unique<CManageUserProfilesDialog>(database, settings);
            // The dialog is shown so that visibility and layout geometry are real. The picture
            // test depends on isVisible and on the geometry.
            dialog->show();
            // Looked up by object name. If the widget were renamed, list would be null and every
            // test using it would crash rather than fail.
            list = dialog->findChild<QListWidget*>("profileList");
        }

        // Builds the on-disk folder of one profile under the collection's profiles folder. Tests
        // use it to check what New, Copy, Delete and Rename did to the file system.
        std::filesystem::path Folder(const std::string& name) const {
            return std::filesystem::path(database.GetProfilesFolder()) / name;
        }
        QPushButton* Button(const char* name) const { return dialog->findChild<QPushButton*>(name); }
        // Matches the whole text exactly. If the name is absent, QVERIFY fails the test and
        // returns from this helper only. The caller then goes on, and its own checks fail.
        void Select(const QString& name) const {
            const QList<QListWidgetItem*> found = list->findItems(name, Qt::MatchExactly);
            QVERIFY(!found.isEmpty());
            list->setCurrentItem(found.front());
        }
        // Selects name, presses the button and answers what opens with steps.
        void Run(const QString& name, const char* button, std::vector<ModalScript::Step> steps) {
            if (!name.isEmpty())
                Select(name);
            ModalScript script(log, std::move(steps));
            Button(button)->click();
        }
        // Throws std::out_of_range if the dialog or database never wrote this key. The rename
        // tests rely on it having been written at construction.
        std::string StoredProfile() const {
            return settings.values().at({"UserProfile", "CurrentUserProfile"});
        }

        // Members are built in declaration order and destroyed in reverse. The isolated home
        // therefore exists before the database touches disk, and the dialog is destroyed before
        // the database and settings it was given.
        IsolatedHome home;
        MemorySettingsBackend settings;
        COVDatabase database;
        std::unique_ptr<CManageUserProfilesDialog> dialog;
        QListWidget* list = nullptr;
        // Filled by the ModalScript steps with lines such as "prompt Title [prefilled text]" or
        // "information: message".
        QStringList log;
    };

private slots:
    void listsTheProfilesAndMarksTheCurrentOne();
    void showsTheExamplesPictureBelowItsText();
    void buttonsFollowTheSelection_data();
    void buttonsFollowTheSelection();
    void newProfileAddsAnEmptyProfile();
    void refusedNameIsOfferedAgainUntilCancel_data();
    void refusedNameIsOfferedAgainUntilCancel();
    void copyProfileCopiesTheDataFiles();
    void copyOfAProfileNeverSavedKeepsTheNewOneAndSaysSo();
    void deleteProfile_data();
    void deleteProfile();
    void renameProfile_data();
    void renameProfile();
    void frameDisablesItsProfileCommandsWhileOpen();
};

// Checks the starting state: three rows, and only the current profile "Summer" shown bold. Summer
// is the current item but is not selected, which is why the buttons start as in the "nothing" row.
void ManageUserProfilesDialogTest::listsTheProfilesAndMarksTheCurrentOne() {
    World world;
    QCOMPARE(world.dialog->windowTitle(), QString("Manage User Profiles"));
    QCOMPARE(Texts(*world.list), QStringList({"Default", "Summer", "Winter"}));
    QStringList bold;
    for (int row = 0; row < world.list->count(); ++row) {
        if (world.list->item(row)->font().bold())
            bold << world.list->item(row)->text();
    }
    QCOMPARE(bold, QStringList{"Summer"});
    QCOMPARE(world.list->currentItem()->text(), QString("Summer"));
    QVERIFY(world.list->selectedItems().isEmpty());
    // Walks every child widget but checks only the push buttons and the list, each of which must
    // have an accessible name. The object name is printed on failure.
    for (QWidget* control : world.dialog->findChildren<QWidget*>()) {
        if (qobject_cast<QPushButton*>(control) || control == world.list)
            QVERIFY2(!control->accessibleName().isEmpty(), qPrintable(control->objectName()));
    }
    // Close being the default button means Enter closes the dialog.
    QVERIFY(world.Button("closeButton")->isDefault());
}

void ManageUserProfilesDialogTest::showsTheExamplesPictureBelowItsText() {
    World world;
    const auto* text = world.dialog->findChild<QLabel*>("examplesText");
    const auto* picture = world.dialog->findChild<QLabel*>("examplesPicture");
    QVERIFY(text);
    QVERIFY(picture);
    QVERIFY(picture->isVisible());
    QVERIFY(!picture->accessibleName().isEmpty());
    // The picture of bitmap 144, drawn at 64 x 64 and not blank.
    const QImage shown = picture->pixmap().toImage();
    // Compares the device-independent size, so the check holds at any device pixel ratio.
    QCOMPARE(picture->pixmap().deviceIndependentSize().toSize(), QSize(64, 64));
    // The image is compared pixel for pixel with the same resource icon drawn at the same 64 by 64
    // size.
    QCOMPARE(shown, BitmapIcon(BitmapId::ExampleThemes).pixmap(QSize(64, 64)).toImage());
    // Samples every second pixel in each direction, which is 32 × 32 = 1024 samples for a 64 × 64
    // image. At least 8 distinct colours rules out a blank or single-colour picture.
    QSet<QRgb> colours;
    for (int y = 0; y < shown.height(); y += 2) {
        for (int x = 0; x < shown.width(); x += 2)
            colours.insert(shown.pixel(x, y));
    }
    QVERIFY(colours.size() >= 8);
    // Below the text, at the bottom: it goes down with the dialog's bottom edge.
    QVERIFY(picture->geometry().top() >= text->geometry().bottom());
    // The gap is measured before the resize. Growing the dialog by 120 pixels must move the
    // picture down by the same amount, and processEvents lets the layout apply the new size first.
    const int gap = world.dialog->height() - picture->geometry().bottom();
    world.dialog->resize(world.dialog->width() + 100, world.dialog->height() + 120);
    QApplication::processEvents();
    QCOMPARE(world.dialog->height() - picture->geometry().bottom(), gap);
}

// The current profile "Summer" is not a row here. Selecting it is covered by the delete test,
// which expects the in-use warning.
void ManageUserProfilesDialogTest::buttonsFollowTheSelection_data() {
    QTest::addColumn<QString>("selected");
    QTest::addColumn<bool>("copy");
    QTest::addColumn<bool>("change");
    QTest::newRow("nothing") << QString() << false << false;
    QTest::newRow("Default: copy only") << "Default" << true << false;
    QTest::newRow("another profile") << "Winter" << true << true;
}

void ManageUserProfilesDialogTest::buttonsFollowTheSelection() {
    QFETCH(QString, selected);
    QFETCH(bool, copy);
    QFETCH(bool, change);
    World world;
    if (!selected.isEmpty())
        world.Select(selected);
    // New does not depend on the selection. Copy needs any selected profile, and Delete and Rename
    // are refused for "Default".
    QCOMPARE(world.Button("newProfileButton")->isEnabled(), true);
    QCOMPARE(world.Button("copyProfileButton")->isEnabled(), copy);
    QCOMPARE(world.Button("deleteProfileButton")->isEnabled(), change);
    QCOMPARE(world.Button("renameProfileButton")->isEnabled(), change);
}

void ManageUserProfilesDialogTest::newProfileAddsAnEmptyProfile() {
    World world;
    // No name, so the prompt opens with nothing selected and an empty prefill, which shows up as
    // "[]" in the log.
    world.Run({}, "newProfileButton", {Prompt(world.log, "Autumn")});
    QCOMPARE(world.log, QStringList{"prompt Add New User Profile []"});
    QCOMPARE(Texts(*world.list), QStringList({"Autumn", "Default", "Summer", "Winter"}));
    // The new profile gets a folder that is empty: no data files are written for it.
    QVERIFY(std::filesystem::is_directory(world.Folder("Autumn")));
    QVERIFY(std::filesystem::is_empty(world.Folder("Autumn")));
    // Adding a profile does not switch to it.
    QCOMPARE(world.database.GetCurrentProfile(), std::string("Summer"));
}

// The first three rows type the existing name "Winter". The last row types a name that would leave
// the profiles folder. The title column is the prompt's window title for each button.
void ManageUserProfilesDialogTest::refusedNameIsOfferedAgainUntilCancel_data() {
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QByteArray>("button");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    const QString nameRefused =
        "A profile name cannot be \".\" or \"..\" and cannot contain \"/\" or control "
        "characters. Please choose a different name.";
    QTest::newRow("new") << QString() << QByteArray("newProfileButton") << "Add New User Profile"
                         << "Winter" << kProfileExists;
    QTest::newRow("copy") << "Summer" << QByteArray("copyProfileButton") << "New User Profile"
                          << "Winter" << kProfileExists;
    QTest::newRow("rename") << "Summer" << QByteArray("renameProfileButton") << "New User Profile Name"
                            << "Winter" << kNameExists;
    QTest::newRow("a name no folder can have")
        << QString() << QByteArray("newProfileButton") << "Add New User Profile"
        << "../Winter" << nameRefused;
}

void ManageUserProfilesDialogTest::refusedNameIsOfferedAgainUntilCancel() {
    QFETCH(QString, selected);
    QFETCH(QByteArray, button);
    QFETCH(QString, title);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    World world;
    // Two rounds of refused name and message, then Cancel. This checks that the dialog keeps
    // asking after each refusal and stops only on Cancel.
    world.Run(selected, button.constData(),
              {Prompt(world.log, typed), Message(world.log), Prompt(world.log, typed), Message(world.log),
               Cancel(world.log)});
    // The first prompt is prefilled with the selection, which is empty for New. Each later prompt
    // is prefilled with the refused text. For the copy row the log reads "prompt New User Profile
    // [Summer]", the message, then "prompt New User Profile [Winter]", and so on.
    const QString prompt = "prompt " + title + " [";
    QCOMPARE(world.log, QStringList({prompt + selected + "]", "information: " + message, prompt + typed + "]",
                                     "information: " + message, prompt + typed + "]"}));
    // After Cancel the list and the current profile are as built, so no refused name created
    // anything.
    QCOMPARE(Texts(*world.list), QStringList({"Default", "Summer", "Winter"}));
    QCOMPARE(world.database.GetCurrentProfile(), std::string("Summer"));
}

void ManageUserProfilesDialogTest::copyProfileCopiesTheDataFiles() {
    World world;
    // The copy prompt is prefilled with the source name "Summer". The test answers with "Summer
    // 2".
    world.Run("Summer", "copyProfileButton", {Prompt(world.log, "Summer 2")});
    QCOMPARE(world.log, QStringList{"prompt New User Profile [Summer]"});
    QCOMPARE(Texts(*world.list), QStringList({"Default", "Summer", "Summer 2", "Winter"}));
    // The three data files of the copy must be byte-for-byte equal to the source's.
    for (const char* file : {"Categories.dat", "Wallpapers.dat", "Effects.dat"}) {
        QCOMPARE(ReadFileBytes(world.Folder("Summer 2") / file),
                 ReadFileBytes(world.Folder("Summer") / file));
    }
    // Confirms that the copied wallpaper file holds the path saved in World. This is proof that
    // the source files were not empty.
    QVERIFY(ReadFileBytes(world.Folder("Summer 2") / "Wallpapers.dat").find("/pictures/beach.png") !=
            std::string::npos);
}

// Only Summer's data was saved in World, so copying Winter cannot be complete. The dialog is
// expected to keep the new profile and say so with a warning.
void ManageUserProfilesDialogTest::copyOfAProfileNeverSavedKeepsTheNewOneAndSaysSo() {
    World world;
    world.Run("Winter", "copyProfileButton", {Prompt(world.log, "Winter 2"), Message(world.log)});
    QCOMPARE(world.log, QStringList({"prompt New User Profile [Winter]",
                                     "warning: The profile 'Winter' could not be copied completely. The new "
                                     "profile 'Winter 2' holds what could be copied."}));
    // "Winter 2" stays in the list even though the copy was incomplete.
    QCOMPARE(Texts(*world.list), QStringList({"Default", "Summer", "Winter", "Winter 2"}));
}

void ManageUserProfilesDialogTest::deleteProfile_data() {
    QTest::addColumn<QString>("selected");
    // The answer is given to the Message step as the button it presses. For the current profile
    // that is Ok, since a warning is shown instead of a question.
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<bool>("deleted");
    // "[No]" in the logged line is the question's default button, so pressing Enter would keep the
    // profile.
    const QString ask = "question: Are you sure you want to permanently delete the profile '%1'? [No]";
    QTest::newRow("yes") << "Winter" << QMessageBox::Yes << QStringList{ask.arg("Winter")} << true;
    QTest::newRow("no") << "Winter" << QMessageBox::No << QStringList{ask.arg("Winter")} << false;
    QTest::newRow("current profile") << "Summer" << QMessageBox::Ok
                                     << QStringList{"warning: " + kProfileInUse} << false;
}

void ManageUserProfilesDialogTest::deleteProfile() {
    QFETCH(QString, selected);
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(QStringList, shown);
    QFETCH(bool, deleted);
    World world;
    world.Run(selected, "deleteProfileButton", {Message(world.log, answer)});
    QCOMPARE(world.log, shown);
    // The folder exists exactly when the profile was kept. For the current-profile row, Summer's
    // folder must survive.
    QCOMPARE(std::filesystem::exists(world.Folder(selected.toStdString())), !deleted);
    QCOMPARE(Texts(*world.list).contains(selected), !deleted);
    // Deleting never changes the current profile. That includes the refused attempt on Summer
    // itself.
    QCOMPARE(world.database.GetCurrentProfile(), std::string("Summer"));
}

// current is the expected current profile after the rename. reloads is how many times
// currentProfileReloaded must fire: once when the current profile is renamed, including a change
// of letter case only, and never for another profile.
void ManageUserProfilesDialogTest::renameProfile_data() {
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("newName");
    QTest::addColumn<QString>("current");
    QTest::addColumn<int>("reloads");
    QTest::newRow("the current profile") << "Summer"
                                         << "Beach"
                                         << "Beach" << 1;
    QTest::newRow("the current profile, in letter case only") << "Summer"
                                                              << "SUMMER"
                                                              << "SUMMER" << 1;
    QTest::newRow("another profile") << "Winter"
                                     << "Snow"
                                     << "Summer" << 0;
}

void ManageUserProfilesDialogTest::renameProfile() {
    QFETCH(QString, selected);
    QFETCH(QString, newName);
    QFETCH(QString, current);
    QFETCH(int, reloads);
    World world;
    // The spy is attached before the click, so it counts every emission caused by the rename.
    QSignalSpy reloaded(world.dialog.get(), &CManageUserProfilesDialog::currentProfileReloaded);
    world.Run(selected, "renameProfileButton", {Prompt(world.log, newName)});
    QCOMPARE(world.log, QStringList{"prompt New User Profile Name [" + selected + "]"});
    // The old folder must be gone and the new one present, so the rename moved the folder rather
    // than copying it.
    QVERIFY(!std::filesystem::exists(world.Folder(selected.toStdString())));
    QVERIFY(std::filesystem::is_directory(world.Folder(newName.toStdString())));
    QVERIFY(Texts(*world.list).contains(newName));
    QCOMPARE(QString::fromStdString(world.database.GetCurrentProfile()), current);
    // Both the database and the stored settings key must follow the rename of the current profile.
    // Otherwise the next start would look for the old name.
    QCOMPARE(QString::fromStdString(world.StoredProfile()), current);
    QCOMPARE(reloaded.count(), reloads);
    // The collection of the current profile is the one loaded, whatever its name now.
    QCOMPARE(world.database.WallpaperPaths().size(), size_t(1));

    // The renamed current profile is still the one that cannot be deleted.
    world.Run(current, "deleteProfileButton", {Message(world.log)});
    // last() is the warning from this second Run, because the Message step logs the shown box.
    QCOMPARE(world.log.last(), "warning: " + kProfileInUse);
}

// The frame is built on its own collection in a temporary home, with a fixed 320 × 200 screen.
// Running the command opens the dialog modally.
void ManageUserProfilesDialogTest::frameDisablesItsProfileCommandsWhileOpen() {
    IsolatedHome home;
    MemorySettingsBackend settings;
    COVDatabase database;
    database.Initialize();
    database.LoadCollection();
    ManualClock clock;
    RandomSource random;
    QuietDesktop desktop;
    CMainFrame frame(
        FrameServices{database, settings, clock, random, desktop, {}, true, FixedScreenSize(320, 200)});
    QStringList log;
    // Both flags start true, so they prove something only if the step ran. The log check at the
    // end confirms that it did.
    bool menuEnabled = true;
    bool commandEnabled = true;
    // The step runs while the dialog is modal. It records the dialog's object name and samples the
    // frame's profile menu and command state at that moment, then closes the dialog with Reject.
    ModalScript script(log, {[&](QWidget* modal) {
                           log << modal->objectName();
                           menuEnabled = frame.IsProfileMenuEnabled();
                           commandEnabled = frame.Action(CommandId::ManageUserProfiles)->isEnabled();
                           Reject(modal);
                       }});
    frame.RunCommand(CommandId::ManageUserProfiles);
    QCOMPARE(log, QStringList{"manageUserProfilesDialog"});
    QVERIFY(!menuEnabled);
    QVERIFY(!commandEnabled);
    // Once RunCommand returns, the profile menu and the command must be enabled again.
    QVERIFY(frame.IsProfileMenuEnabled());
    QVERIFY(frame.Action(CommandId::ManageUserProfiles)->isEnabled());
}

QTEST_MAIN(ManageUserProfilesDialogTest)
#include "cmanageuserprofilesdialog_test.moc"
