// The wallpaper list's commands on the offscreen platform over a real collection in a temporary home:
// the keys, the menus and what greys their entries, deleting, adding through the file dialogs and
// from the clipboard, and putting a wallpaper on the desktop through the main window.

#include "cguiextlistctrl.h"
#include "cintwallpaperdialog.h"
#include "cwallpaperlistctrl.h"
#include "filepermissionsenforced.h"
#include "filesizelimit.h"
#include "modalscript.h"
#include "settingstable.h"
#include "wallpaperpaneworld.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QTest>

#include <filesystem>
#include <functional>
#include <map>

namespace {

using Command = std::pair<QString, bool>; // an entry's text and whether it is enabled

// Opens a menu with open, notes its entries while it shows, and closes it.
QList<Command> MenuEntries(const std::function<void()>& open) {
    // The poll is started before open because opening a menu runs the menu's own event loop, and
    // open does not return until the menu closes. The 10 ms timer fires inside that loop, finds
    // the popup and records it. If no popup ever appears, the timer simply dies with this function
    // and the list comes back empty.
    QList<Command> entries;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        // Stopped before anything else, so a timeout that arrives while the menu is closing cannot
        // read the same menu a second time.
        poll.stop();
        for (QAction* action : menu->actions()) {
            // Separators are skipped so expected lists hold only commands. An entry's text keeps
            // any shortcut after a tab, as in "Select All\tCtrl+A".
            if (!action->isSeparator())
                entries << Command{action->text(), action->isEnabled()};
        }
        // Closing the popup ends its event loop, and that is what lets open return to this
        // function.
        menu->close();
    });
    poll.start(10);
    open();
    return entries;
}

// Opens a menu with open and chooses its entry text from the keyboard.
void ChooseFromMenu(const std::function<void()>& open, const QString& text) {
    // Finds the popup the same way MenuEntries does, but acts on it from the keyboard instead of
    // only reading its entries.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        poll.stop();
        for (QAction* action : menu->actions()) {
            if (action->text() == text)
                menu->setActiveAction(action);
        }
        // Return triggers the active entry and closes the menu, as it would for a user who picked
        // that entry by keyboard.
        QTest::keyClick(menu, Qt::Key_Return);
    });
    poll.start(10);
    open();
}

// A mouse-reason context event at viewport point (10,10). Its global position is mapped from the
// viewport, so the list's menu pops up over the list.
QList<Command> ContextMenu(CWallpaperListCtrl& list) {
    return MenuEntries([&] {
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(10, 10),
                                list.viewport()->mapToGlobal(QPoint(10, 10)));
        QApplication::sendEvent(list.viewport(), &event);
    });
}

// The pane's add-wallpapers button opens its menu on click, and MenuEntries reads that menu while
// it shows.
QList<Command> AddWallpapersMenu(CIntWallpaperDialog& pane) {
    return MenuEntries([&] { pane.findChild<QAbstractButton*>("addWallpapersButton")->click(); });
}

// A file dialog: logs its title and the folder it opened in, then accepts typed as the file name.
ModalScript::Step FileDialog(QStringList& log, const QString& typed) {
    // typed is captured by value, but log is captured by reference, so the caller's list must
    // outlive the script that runs this step.
    return [&log, typed](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        if (!dialog) {
            log << "not a file dialog: " + modal->windowTitle();
            // Any other modal is logged under its title and rejected, so an unexpected window
            // shows up in the log instead of blocking the test.
            return Reject(modal);
        }
        // The logged folder is where the dialog opened, which lets tests check the remembered last
        // path.
        log << dialog->windowTitle() + " in " + dialog->directory().absolutePath();
        // Several names, each in quotes and separated by spaces, choose several files at once (see
        // addImagesRemembersTheirFolder).
        dialog->findChild<QLineEdit*>("fileNameEdit")->setText(typed);
        // Accepting ends the dialog with the typed name as its result.
        QMetaObject::invokeMethod(dialog, "accept");
    };
}

} // namespace

class WallpaperListTest : public QObject {
    Q_OBJECT

private slots:
    // Rows index the four-file list a, b, c, d; selectedAfter -1 means nothing is selected
    // afterwards. For example, deleting row 1 (b) leaves a, c, d with row 1 (now c) selected.
    // Deleting rows 0 and 3 leaves b, c with row 0 selected. Deleting the last row leaves no
    // selection.
    void deleteKeepsThePosition_data() {
        QTest::addColumn<QList<int>>("selected");
        QTest::addColumn<QStringList>("left");
        QTest::addColumn<int>("selectedAfter");
        QTest::newRow("one in the middle") << QList<int>{1} << QStringList{"a.png", "c.png", "d.png"} << 1;
        QTest::newRow("the last") << QList<int>{3} << QStringList{"a.png", "b.png", "c.png"} << -1;
        QTest::newRow("two together") << QList<int>{1, 2} << QStringList{"a.png", "d.png"} << 1;
        QTest::newRow("first and last") << QList<int>{0, 3} << QStringList{"b.png", "c.png"} << 0;
        QTest::newRow("all") << QList<int>{0, 1, 2, 3} << QStringList{} << -1;
    }

    void deleteKeepsThePosition() {
        QFETCH(QList<int>, selected);
        QFETCH(QStringList, left);
        QFETCH(int, selectedAfter);
        // Each run gets its own world with four 8x8 pictures written to disk and listed as files.
        WallpaperPaneWorld world;
        for (const char* name : {"a.png", "b.png", "c.png", "d.png"})
            world.Add(WPT_File, world.WritePicture(name, 8, 8));
        auto pane = world.MakePane();
        CWallpaperListCtrl& list = pane->List();
        // Cleared first so that only the rows given in the data are selected.
        list.clearSelection();
        for (int row : selected)
            list.selectionModel()->select(list.model()->index(row, 0), QItemSelectionModel::Select);

        // The key goes straight to the list, so this tests the list's own Delete handling rather
        // than a menu entry.
        QTest::keyClick(&list, Qt::Key_Delete);

        QStringList expected;
        // The list shows full paths inside the world's home, so the expected names are turned into
        // those paths.
        for (const QString& name : left)
            expected << world.Path(name.toStdString());
        QCOMPARE(Texts(list), expected);
        const std::vector<int> rows = CGUIExtListCtrl::GetSelectedIndexes(list);
        // At most one row is selected after a delete.
        QCOMPARE(rows, selectedAfter < 0 ? std::vector<int>{} : std::vector<int>{selectedAfter});
        if (selectedAfter >= 0)
            QCOMPARE(list.currentIndex().row(), selectedAfter);
        // Saved at once; the picture files themselves stay.
        QCOMPARE(world.SavedPaths().size(), size_t(left.size()));
        for (const char* name : {"a.png", "b.png", "c.png", "d.png"})
            QVERIFY(QFile::exists(world.Path(name)));
    }

    // Ctrl+A with one folder and two files listed and only row 1 selected beforehand.
    void ctrlASelectsEverything() {
        WallpaperPaneWorld world;
        world.Add(WPT_Folder, world.Path("Albums"));
        for (const char* name : {"a.png", "b.png"})
            world.Add(WPT_File, world.Path(name));
        auto pane = world.MakePane();
        SelectRows(pane->List(), {1});
        QTest::keyClick(&pane->List(), Qt::Key_A, Qt::ControlModifier);
        // The selected texts come back in list order, so they equal the whole list.
        QCOMPARE(pane->List().GetSelectedTexts(), Texts(pane->List()));
    }

    // When the list is filled, row 0 is a folder and rows 1 and 2 are files. Set As Wallpaper is
    // expected to be enabled only when exactly one file is selected.
    void menuEntriesFollowTheSelection_data() {
        QTest::addColumn<bool>("empty");
        QTest::addColumn<QList<int>>("selected");
        QTest::addColumn<QList<bool>>("enabled"); // delete, select all, set as wallpaper
        QTest::newRow("empty list") << true << QList<int>{} << QList<bool>{false, false, false};
        QTest::newRow("nothing selected") << false << QList<int>{} << QList<bool>{false, true, false};
        QTest::newRow("one file") << false << QList<int>{1} << QList<bool>{true, true, true};
        QTest::newRow("one folder") << false << QList<int>{0} << QList<bool>{true, true, false};
        QTest::newRow("two files") << false << QList<int>{1, 2} << QList<bool>{true, true, false};
    }

    void menuEntriesFollowTheSelection() {
        QFETCH(bool, empty);
        QFETCH(QList<int>, selected);
        QFETCH(QList<bool>, enabled);
        WallpaperPaneWorld world;
        if (!empty) {
            world.Add(WPT_Folder, world.Path("Albums"));
            world.Add(WPT_File, world.Path("a.png"));
            world.Add(WPT_File, world.Path("b.png"));
        }
        // The clipboard is emptied so the clipboard entry is disabled in every row.
        QGuiApplication::clipboard()->clear();
        auto pane = world.MakePane();
        CWallpaperListCtrl& list = pane->List();
        list.clearSelection();
        for (int row : selected)
            list.selectionModel()->select(list.model()->index(row, 0), QItemSelectionModel::Select);

        // The menu order and the tab-separated shortcut texts are part of the comparison. The
        // three add entries do not depend on the selection.
        const QList<Command> expected{{"Add Folder", true},
                                      {"Add Images", true},
                                      {"Add Image From Clipboard", false},
                                      {"Delete Selected Wallpapers\tDel", enabled[0]},
                                      {"Select All\tCtrl+A", enabled[1]},
                                      {"Set As Wallpaper", enabled[2]}};
        // The whole list is compared, so an added, missing or reordered entry fails the test.
        QCOMPARE(ContextMenu(list), expected);
    }

    // The content value picks what the clipboard holds: nothing, plain text, or a 4x3 image.
    void clipboardEntriesNeedAnImage_data() {
        QTest::addColumn<QString>("content");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("empty clipboard") << "" << false;
        QTest::newRow("text") << "text" << false;
        QTest::newRow("an image") << "image" << true;
    }

    void clipboardEntriesNeedAnImage() {
        QFETCH(QString, content);
        QFETCH(bool, enabled);
        WallpaperPaneWorld world;
        QClipboard* clipboard = QGuiApplication::clipboard();
        clipboard->clear();
        if (content == "text")
            clipboard->setText("a picture, in words");
        if (content == "image") {
            QImage image(4, 3, QImage::Format_RGB32);
            image.fill(Qt::green);
            clipboard->setImage(image);
        }
        auto pane = world.MakePane();

        // The button's menu holds only the three add entries, with the clipboard entry following
        // the clipboard's content.
        QCOMPARE(AddWallpapersMenu(*pane),
                 (QList<Command>{
                     {"Add Folder", true}, {"Add Images", true}, {"Add Image From Clipboard", enabled}}));
        const QList<Command> context = ContextMenu(pane->List());
        // Entry 2 of the context menu is the same clipboard entry, with the same enabled state as
        // in the button's menu.
        QCOMPARE(context.at(2), Command("Add Image From Clipboard", enabled));
        // The clipboard is shared by the whole process, so it is emptied for the tests that
        // follow.
        clipboard->clear();
    }

    void setAsWallpaperGoesToTheMainWindow() {
        WallpaperPaneWorld world;
        const QString sea = world.WritePicture("sea.png", 8, 8);
        world.Add(WPT_File, sea);
        auto pane = world.MakePane();
        SelectRows(pane->List(), {0});
        QStringList log;
        // If a message box appears, the script records it in log and closes it.
        ModalScript script(log, {CaptionedMessage(log)});

        // The host records each request with the entry's type, the category "Nature" and the file
        // path.
        pane->List().RunCommand(WallpaperListCommand::SetAsWallpaper);
        QCOMPARE(world.host.wallpapersSet,
                 (std::vector<COVWallpaperPath>{{WPT_File, "Nature", sea.toStdString()}}));
        // A wait cursor stays up until the host reports that the change has finished.
        QVERIFY(QApplication::overrideCursor());
        QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        // On success the cursor is removed and no message is shown.
        world.host.FinishChange(true);
        QVERIFY(!QApplication::overrideCursor());
        QVERIFY(log.isEmpty());

        pane->List().RunCommand(WallpaperListCommand::SetAsWallpaper);
        // On failure the cursor is also removed, and exactly one error box follows. Its caption is
        // shown in brackets, and its two sentences are joined with no space.
        world.host.FinishChange(false);
        QVERIFY(!QApplication::overrideCursor());
        QCOMPARE(log,
                 QStringList{"error [Wallpaper not found] The selected wallpaper could not be set.The image "
                             "selected is probably not valid."});
        // The failed second request still reached the host, so two requests are recorded.
        QCOMPARE(world.host.wallpapersSet.size(), size_t(2));
    }

    void addImagesRemembersTheirFolder() {
        WallpaperPaneWorld world;
        // a.jpg is already listed; b.png is new. The remembered folder is the home, not "more", so
        // the dialog's opening folder shows the remembered path is used.
        std::filesystem::create_directories(world.home.home() / "more");
        world.WritePicture("more/b.png", 8, 8);
        world.WritePicture("more/a.jpg", 8, 8);
        world.Add(WPT_File, world.Path("more/a.jpg"));
        Write(world.settings, kAddWallpapersLastPath, world.home.home().string());
        auto pane = world.MakePane();
        QStringList log;
        // Both files are chosen at once, so a.jpg arrives a second time.
        ModalScript script(log, {FileDialog(log, "\"" + world.Path("more/b.png") + "\" \"" +
                                                     world.Path("more/a.jpg") + "\"")});

        pane->List().RunCommand(WallpaperListCommand::AddImages);

        // Exactly one dialog opened, and it opened in the remembered folder.
        QCOMPARE(log, QStringList{"Select Wallpaper Files in " +
                                  QString::fromStdString(world.home.home().string())});
        // The one already listed stays once.
        QCOMPARE(Texts(pane->List()), (QStringList{world.Path("more/a.jpg"), world.Path("more/b.png")}));
        // The collection is saved with two entries, not three.
        QCOMPARE(world.SavedPaths().size(), size_t(2));
        // The remembered path becomes the folder of the chosen files.
        QCOMPARE(
            QString::fromStdString(world.settings.readText("IntWallpapers", "AddWallpapersLastPath", "")),
            world.Path("more"));
    }

    void addFolderRemembersIt() {
        WallpaperPaneWorld world;
        std::filesystem::create_directories(world.home.home() / "Albums");
        auto pane = world.MakePane();
        QStringList log;
        ModalScript script(log, {FileDialog(log, world.Path("Albums"))});

        // The folder dialog accepts the typed folder path.
        pane->List().RunCommand(WallpaperListCommand::AddFolder);

        QCOMPARE(Texts(pane->List()), QStringList{world.Path("Albums")});
        // The folder is saved as a folder entry under the category "Nature".
        QCOMPARE(world.SavedPaths(),
                 (std::vector<COVWallpaperPath>{{WPT_Folder, "Nature", world.Path("Albums").toStdString()}}));
        // For a folder, the remembered path is that folder itself, not its parent.
        QCOMPARE(
            QString::fromStdString(world.settings.readText("IntWallpapers", "AddWallpapersLastPath", "")),
            world.Path("Albums"));
    }

    // The existing file matches the first numbered name except for letter case, yet the new file
    // gets number 00002. So the numbering treats names case-insensitively, and the new name uses
    // the command's own casing and a .bmp extension.
    void aClipboardImageBecomesANumberedFile() {
        WallpaperPaneWorld world;
        std::filesystem::create_directories(world.home.home() / "Clips");
        world.WritePicture("Clips/ORVIASCAPE - 00001.BMP", 2, 2);
        Write(world.settings, kClipboardImagesTargetFolderLastPath, world.Path("Clips").toStdString());
        QImage image(5, 4, QImage::Format_RGB32);
        image.fill(Qt::magenta);
        QGuiApplication::clipboard()->setImage(image);
        auto pane = world.MakePane();

        pane->List().RunCommand(WallpaperListCommand::AddClipboardImage);

        const QString file = world.Path("Clips/Orviascape - 00002.bmp");
        QCOMPARE(Texts(pane->List()), QStringList{file});
        // The saved file keeps the clipboard image's 5x4 size.
        QCOMPARE(QImage(file).size(), QSize(5, 4));
        QCOMPARE(world.SavedPaths().size(), size_t(1));
        QGuiApplication::clipboard()->clear();
    }

    void theButtonsClipboardEntryRunsTheListsCommand() {
        WallpaperPaneWorld world;
        // The target folder is the home, so the numbered file lands directly in it.
        Write(world.settings, kClipboardImagesTargetFolderLastPath, world.home.home().string());
        QImage image(3, 2, QImage::Format_RGB32);
        image.fill(Qt::yellow);
        QGuiApplication::clipboard()->setImage(image);
        auto pane = world.MakePane();

        ChooseFromMenu([&] { pane->findChild<QAbstractButton*>("addWallpapersButton")->click(); },
                       "Add Image From Clipboard");

        // The command reaches the list once the menu has closed.
        QCOMPARE(pane->List().Count(), 0);
        QTRY_COMPARE(Texts(pane->List()), QStringList{world.Path("Orviascape - 00001.bmp")});
        QGuiApplication::clipboard()->clear();
    }

    // Each case runs in a fresh world. privateNew lists, separated by '|', the folders that must
    // be created with mode 0700. In the second case the pictures directory from user-dirs.dirs is
    // Media/Shots, so both Media and Media/Shots are created and both are made private. A chosen
    // folder whose parent already exists is created, but its mode is not checked.
    void aClipboardImageGoesIntoAMissingFolderMadeForIt() {
        const struct {
            const char* name;
            const char* userDirs;   // the user-dirs.dirs file, none when null
            const char* chosen;     // the folder setting, the default when null
            const char* folder;     // where the picture goes
            const char* privateNew; // the folders made private (mode 0700), "" for none
        } cases[] = {
            {"the default Pictures folder", nullptr, nullptr, "Pictures", "Pictures"},
            {"the desktop's pictures folder and the folder above it",
             "XDG_PICTURES_DIR=\"$HOME/Media/Shots\"\n", nullptr, "Media/Shots", "Media|Media/Shots"},
            {"a chosen folder inside one that exists", nullptr, "Clips", "Clips", ""},
        };
        for (const auto& c : cases) {
            WallpaperPaneWorld world;
            // The file goes in the config home, where the XDG user-dirs file is read from.
            if (c.userDirs)
                WriteFileBytes(world.home.configHome() / "user-dirs.dirs", c.userDirs);
            if (c.chosen)
                Write(world.settings, kClipboardImagesTargetFolderLastPath,
                      world.Path(c.chosen).toStdString());
            // The target must not exist yet, so the command itself has to create it.
            QVERIFY2(!std::filesystem::exists(world.home.home() / c.folder), c.name);
            QImage image(5, 4, QImage::Format_RGB32);
            image.fill(Qt::magenta);
            QGuiApplication::clipboard()->setImage(image);
            auto pane = world.MakePane();
            QStringList log;
            ModalScript script(log, {CaptionedMessage(log)});

            pane->List().RunCommand(WallpaperListCommand::AddClipboardImage);

            // No message box appears in any of these cases; if one does, the log is printed with
            // the failure.
            QVERIFY2(log.isEmpty(), qPrintable(log.join('\n')));
            const QString file = world.Path(std::string(c.folder) + "/Orviascape - 00001.bmp");
            QCOMPARE(Texts(pane->List()), QStringList{file});
            QCOMPARE(QImage(file).size(), QSize(5, 4));
            // SkipEmptyParts turns "" into no checks at all.
            for (const QString& made : QString(c.privateNew).split('|', Qt::SkipEmptyParts)) {
                const auto permissions =
                    std::filesystem::status(world.home.home() / made.toStdString()).permissions();
                // perms(0700) means read, write and search for the owner only.
                QVERIFY2(permissions == std::filesystem::perms(0700), qPrintable(made));
            }
            QGuiApplication::clipboard()->clear();
        }
    }

    // Each case prepares the target folder, points the setting at it and expects one error box,
    // with nothing listed, saved or left on disk. A missing parent is not created for a chosen
    // folder. A folder with mode 0555 cannot be written to. When the clipboard holds text, the
    // format message replaces the whole text, whatever the folder.
    void aPictureThatCannotBeSavedNamesTheFolderAndLeavesNothing() {
        const struct {
            const char* name;
            const char* folder;
            bool picture; // whether the clipboard holds a picture
            std::function<void(const std::filesystem::path&)> prepare;
            const char* message; // the system's reason, or the whole message when the picture is the fault
        } cases[] = {
            {"a chosen folder inside a missing one", "gone/Clips", true, [](const auto&) {},
             "No such file or directory"},
            {"a folder without write permission", "Locked", true,
             [](const std::filesystem::path& folder) {
                 std::filesystem::create_directory(folder);
                 std::filesystem::permissions(folder, std::filesystem::perms(0555));
             },
             "Permission denied"},
            {"a write cut short", "Clips", true,
             [](const std::filesystem::path& folder) { std::filesystem::create_directory(folder); },
             "File too large"},
            {"no picture, whatever the folder", "gone/Clips", false, [](const auto&) {},
             "The file could not be saved.  The image format is not recognized by the application."},
        };
        for (const auto& c : cases) {
            WallpaperPaneWorld world;
            const std::filesystem::path folder = world.home.home() / c.folder;
            // The prepare step runs before the setting is written, so the folder is in its final
            // state before the pane exists.
            c.prepare(folder);
            Write(world.settings, kClipboardImagesTargetFolderLastPath, folder.string());
            if (c.picture) {
                QImage image(40, 30, QImage::Format_RGB32); // 3 654 bytes as a bitmap
                image.fill(Qt::magenta);
                QGuiApplication::clipboard()->setImage(image);
            } else {
                QGuiApplication::clipboard()->setText("no picture");
            }
            auto pane = world.MakePane();
            QStringList log;
            ModalScript script(log, {CaptionedMessage(log)});
            {
                // Both guards exist only while the command runs and end before the folder is
                // inspected.
                const FilePermissionsEnforced permissions;
                // The 1000-byte limit is below the 3 654-byte bitmap, so in the third case the
                // write stops partway. The other picture cases fail before writing anything.
                const FileSizeLimit limit(1000);
                pane->List().RunCommand(WallpaperListCommand::AddClipboardImage);
            }

            // The sentences are separated by two spaces. For example, the third case reads: The
            // file could not be saved in the folder "<home>/Clips".  File too large.
            const QString expected = c.picture
                                         ? QString("The file could not be saved in the folder \"%1\".  %2.")
                                               .arg(QString::fromStdString(folder.string()), c.message)
                                         : QString(c.message);
            QCOMPARE(log, QStringList{"error [Error] " + expected});
            QCOMPARE(pane->List().Count(), 0);
            QVERIFY2(world.SavedPaths().empty(), c.name);
            // Neither the picture nor a part of it under another name is left behind.
            std::error_code error;
            // The error_code form of exists does not throw, and a missing folder passes. A folder
            // that exists must be empty, so no partial or temporary file is left behind.
            QVERIFY2(!std::filesystem::exists(folder, error) || std::filesystem::is_empty(folder), c.name);
            // The missing parent of the first and last cases is never created, not even to hold a
            // temporary file.
            QVERIFY2(!std::filesystem::exists(world.home.home() / "gone"), c.name);
            QGuiApplication::clipboard()->clear();
        }
    }

    // Text on the clipboard is not a picture: one format error box appears, and nothing is listed
    // or saved.
    void aClipboardWithoutImageAddsNothing() {
        WallpaperPaneWorld world;
        Write(world.settings, kClipboardImagesTargetFolderLastPath, world.home.home().string());
        QGuiApplication::clipboard()->setText("no picture");
        auto pane = world.MakePane();
        QStringList log;
        ModalScript script(log, {CaptionedMessage(log)});

        pane->List().RunCommand(WallpaperListCommand::AddClipboardImage);

        QCOMPARE(log,
                 QStringList{"error [Error] The file could not be saved.  The image format is not recognized "
                             "by the application."});
        QCOMPARE(pane->List().Count(), 0);
        QVERIFY(world.SavedPaths().empty());
        QGuiApplication::clipboard()->clear();
    }
};

// Runs every slot of the class with the given arguments and returns QTest's result, which is zero
// only when all of them pass.
int RunWallpaperListTests(int argc, char** argv) {
    WallpaperListTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "cwallpaperlistctrl_test.moc"
