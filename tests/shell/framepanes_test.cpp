// The main window with its category tree and pane host, on the offscreen platform over a real
// collection in a temporary home: pane commands and their ticks, files dropped on the tree, a chosen
// wallpaper composed on the worker, the tree after a profile switch, and the help key of the panes.

#include "categorydrop.h"
#include "ccategoryview.h"
#include "cdefaultview.h"
#include "cguiextbutton.h"
#include "cintstartpagedialog.h"
#include "cintwallpaperdialog.h"
#include "cpanehost.h"
#include "cwallpaperlistctrl.h"
#include "framefixture.h"
#include "modalscript.h"
#include "resourceids.h"
#include "sentdrag.h"
#include "settingshelpers.h"

#include <QAction>
#include <QDesktopServices>
#include <QDir>
#include <QMimeData>
#include <QPointer>
#include <QTest>
#include <QUrl>

#include <filesystem>

using namespace CommandId;

namespace {

// The categories under the tree's root, in the tree's order.
QStringList TreeNames(const CCategoryView& tree) {
    // Only the children of the first top-level item are read, so the root item itself never
    // appears in the list; with no root the loop does not run and the list is empty.
    QStringList names;
    const QTreeWidgetItem* root = tree.topLevelItem(0);
    for (int i = 0; root && i < root->childCount(); ++i)
        names << root->child(i)->text(0);
    return names;
}

// Returns the first child of the root whose text is exactly name, or null when there is no root or
// no such category. Callers pass the result straight to setCurrentItem or visualItemRect.
QTreeWidgetItem* TreeItem(const CCategoryView& tree, const QString& name) {
    QTreeWidgetItem* root = tree.topLevelItem(0);
    for (int i = 0; root && i < root->childCount(); ++i) {
        if (root->child(i)->text(0) == name)
            return root->child(i);
    }
    return nullptr;
}

// The (type, path) entries of category, in list order.
QStringList EntriesOf(const COVDatabase& database, const std::string& category) {
    // Each entry of category becomes its type number, a space and its path, for example "2
    // /…/drop/a.jpeg", so expected lists can be written as plain strings. Entries of other
    // categories are skipped, and the database's own order is kept.
    QStringList entries;
    for (const COVWallpaperPath& path : database.WallpaperPaths()) {
        if (path.Category == category)
            entries << QString::number(path.Type) + " " + QString::fromStdString(path.Path);
    }
    return entries;
}

// Writes a 64 x 48 picture filled with one colour in the format given and returns its path. The
// format is passed explicitly, so a file named .JPG, .txt or with no extension still holds PNG
// data and only its name can tell it apart.
QString WriteImage(const std::filesystem::path& path, Qt::GlobalColor colour, const char* format) {
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(colour);
    const QString name = QString::fromStdString(path.string());
    image.save(name, format);
    return name;
}

// Takes the addresses the program hands to the desktop's browser.
class UrlCatcher : public QObject {
    Q_OBJECT

public:
    // Registers this object for the three schemes, so each QDesktopServices::openUrl call with
    // them reaches the open slot below rather than a browser.
    UrlCatcher() {
        for (const char* scheme : {"file", "http", "https"})
            QDesktopServices::setUrlHandler(scheme, this, "open");
    }
    // The handlers are removed when the catcher goes, so none of them is left naming a destroyed
    // object.
    ~UrlCatcher() override {
        for (const char* scheme : {"file", "http", "https"})
            QDesktopServices::unsetUrlHandler(scheme);
    }

    // The addresses in the order the program handed them over.
    QList<QUrl> opened;

public slots:
    void open(const QUrl& url) { opened << url; }
};

} // namespace

class FramePanesTest : public QObject {
    Q_OBJECT

private slots:
    void paneCommandsSwitchPanesAndTickTheirCommand();
    void treeSelectionReloadsTheVisiblePane();
    void filesDroppedOnACategoryAreAddedByKind();
    void chosenWallpaperIsComposedOnTheWorkerOnePieceOfWorkAtATime();
    void profileSwitchRefillsTheTree();
    void categoryPromptsDisableTheProfileCommands();
    void helpKeyOpensTheTopicOfWhatHasTheFocus();
};

void FramePanesTest::paneCommandsSwitchPanesAndTickTheirCommand() {
    FrameWorld world;
    world.frame->SetUpFrame();
    CMainFrame& frame = *world.frame;
    CDefaultView& view = frame.DefaultView();
    // A guarding pointer: it turns null once its widget is deleted. The loop below relies on this
    // to tell that a switch replaced the pane instead of only hiding it.
    QPointer<QWidget> startPage = view.CurrentPaneWidget();
    QVERIFY(qobject_cast<CIntStartPageDialog*>(startPage));
    QVERIFY(frame.Action(StartPage)->isChecked());

    frame.RunCommand(StartPage); // the pane shown is kept as it is
    QCOMPARE(view.CurrentPaneWidget(), startPage.data());

    // Each command with the pane it should show. The list ends on StartPage, so returning to the
    // first pane must also build a fresh widget.
    const std::pair<int, int> commands[] = {{ManageCategories, PaneNumber::CategorySettings},
                                            {ManageEffects, PaneNumber::Effects},
                                            {ManageWallpapers, PaneNumber::Wallpapers},
                                            {StartPage, PaneNumber::StartPage}};
    for (const auto& [command, pane] : commands) {
        QPointer<QWidget> before = view.CurrentPaneWidget();
        frame.RunCommand(command);
        QCOMPARE(view.CurrentPane(), pane);
        // Polled, not checked at once, because the old pane may be deleted only once events are
        // processed.
        QTRY_VERIFY(before.isNull());
        // After each switch exactly one command is ticked, both in the frame's own state and on
        // its menu action.
        for (const auto& [other, otherPane] : commands) {
            QCOMPARE(frame.StateOf(other).checked, other == command);
            QCOMPARE(frame.Action(other)->isChecked(), other == command);
        }
    }

    // The start page's button shows the wallpaper list, ticked in the menu.
    view.CurrentPaneWidget()->findChild<CGUIExtButton*>("manageWallpapersButton")->click();
    // The button switches panes the same way the menu command does, so the ticks move with it.
    QCOMPARE(view.CurrentPane(), PaneNumber::Wallpapers);
    QVERIFY(frame.Action(ManageWallpapers)->isChecked());
    QVERIFY(!frame.Action(StartPage)->isChecked());
}

void FramePanesTest::treeSelectionReloadsTheVisiblePane() {
    FrameWorld world;
    world.frame->SetUpFrame();
    world.frame->RunCommand(ManageWallpapers);
    auto* pane = qobject_cast<CIntWallpaperDialog*>(world.frame->DefaultView().CurrentPaneWidget());
    QVERIFY(pane);
    const QAbstractItemModel& list = *pane->List().model();
    // At this point no category is selected in the tree.
    QCOMPARE(list.rowCount(), 0); // "All Categories" lists nothing
    CCategoryView& tree = world.frame->CategoryView();
    tree.setCurrentItem(TreeItem(tree, "Default"));
    // The host's selected category follows the tree at once, even though the pane's list does not
    // yet.
    QCOMPARE(world.frame->PaneHost().GetSelectedCategory(), QString("Default"));
    // Asked for with a queued call: the pane reloads once the selection's handler has returned.
    QCOMPARE(list.rowCount(), 0);
    // QTRY_COMPARE processes events while it polls, so the queued reload runs. The one row is the
    // fixture's picture in Default.
    QTRY_COMPARE(list.rowCount(), 1);
}

void FramePanesTest::filesDroppedOnACategoryAreAddedByKind() {
    FrameWorld world;
    // Saved before SetUpFrame, so the tree built at set-up already holds Nature.
    world.database.AddCategory("Nature");
    world.database.SaveAll();
    world.frame->SetUpFrame();
    CCategoryView& tree = world.frame->CategoryView();
    QVERIFY(TreeItem(tree, "Nature"));
    const std::filesystem::path folder = world.home.home() / "drop";
    std::filesystem::create_directories(folder / "Holidays");
    const QString holidays = QString::fromStdString((folder / "Holidays").string());
    QStringList files;
    // Every file holds PNG data, so only the name decides what is added: notes.txt and noextension
    // are left out of the expected list.
    for (const char* name : {"b.JPG", "a.jpeg", "c.gif", "d.bmp", "e.png", "notes.txt", "noextension"})
        files << WriteImage(folder / name, Qt::green, "PNG");

    QMimeData data;
    QList<QUrl> urls;
    // A folder given with a trailing slash and a remote address. The folder is expected as one
    // type-1 entry without the slash; the remote address is expected nowhere.
    urls << QUrl::fromLocalFile(holidays + "/") << QUrl("https://example.org/x.png");
    for (const QString& file : files)
        urls << QUrl::fromLocalFile(file);
    data.setUrls(urls);

    const QPoint nature = tree.visualItemRect(TreeItem(tree, "Nature")).center();
    // SendDrag returns the action the drop was accepted with; a copy means the tree took the
    // files.
    QCOMPARE(SendDrag(tree.viewport(), nature, data), Qt::CopyAction);
    const QString at = QString::fromStdString(folder.string()) + "/";
    // The folder comes first, then the pictures in name order with case kept, so b.JPG falls
    // between a.jpeg and c.gif.
    const QStringList expected = {"1 " + holidays,     "2 " + at + "a.jpeg", "2 " + at + "b.JPG",
                                  "2 " + at + "c.gif", "2 " + at + "d.bmp",  "2 " + at + "e.png"};
    QCOMPARE(EntriesOf(world.database, "Nature"), expected);
    // A second database loaded from disk shows that the drop was saved, not only held in memory.
    COVDatabase saved;
    saved.Initialize();
    saved.LoadCollection();
    QCOMPARE(EntriesOf(saved, "Nature"), expected);

    // Again: nothing twice. On the root or on empty space: nothing at all.
    SendDrag(tree.viewport(), nature, data);
    QCOMPARE(EntriesOf(world.database, "Nature"), expected);
    // The count after the first drop; none of the drops below may change it.
    const size_t entries = world.database.WallpaperPaths().size();
    // The root item's centre is the first target, then a point 5 pixels above the bottom of the
    // viewport, which lies below every item.
    SendDrag(tree.viewport(), tree.visualItemRect(tree.topLevelItem(0)).center(), data);
    SendDrag(tree.viewport(), QPoint(5, tree.viewport()->height() - 5), data);
    QCOMPARE(world.database.WallpaperPaths().size(), entries);

    // Without a category nothing is added.
    AddDroppedPaths(world.database, files, QString());
    // Both the free function and the host's method get an empty category name, and neither may add
    // anything.
    world.frame->PaneHost().AddDroppedFiles(files, QString());
    QCOMPARE(world.database.WallpaperPaths().size(), entries);
}

void FramePanesTest::chosenWallpaperIsComposedOnTheWorkerOnePieceOfWorkAtATime() {
    FrameWorld world;
    world.frame->SetUpFrame();
    const QString red = WriteImage(world.home.home() / "red.png", Qt::red, "PNG");
    CPaneHost& host = world.frame->PaneHost();

    // A change (of the collection's one blue picture) runs: the chosen red one waits for it.
    world.desktop.hold = true;
    // With the desktop held, this change of the collection's blue picture stays running on the
    // worker.
    world.frame->RunCommand(ChangeDesktopWallpaper);
    QList<bool> answers;
    // The callback receives whether the chosen picture was shown.
    host.SetWallpaper({WPT_File, "Default", red.toStdString()}, [&](bool shown) { answers << shown; });
    // 50 ms would be long enough for the red picture to be shown if it did not wait. Nothing is
    // applied and nothing is answered yet.
    QTest::qWait(50);
    QVERIFY(world.desktop.applied.empty());
    QVERIFY(answers.isEmpty());
    world.desktop.hold = false;
    QTRY_COMPARE(answers, QList<bool>({true}));
    world.WaitForWork();
    // Two applies: the held change first, then the red picture. Index 1 is therefore the red
    // composition, checked at its centre.
    QCOMPARE(world.desktop.applied.size(), size_t(2));
    const QImage shown(QString::fromStdString(world.desktop.applied[1]));
    QCOMPARE(shown.pixelColor(shown.width() / 2, shown.height() / 2), QColor(Qt::red));
    QCOMPARE(QString::fromStdString(ReadLastWallpaper(world.settings).Path), red);
    QCOMPARE(QString::fromStdString(world.database.Changer().CurrentWallpaper.Path), red);
    // The rotation timer runs again once the work is over.
    QVERIFY(world.frame->IsTimerActive(TimerId::Rotation));

    // A file that cannot be shown is answered false; it still becomes the current wallpaper.
    const std::string missing = (world.home.home() / "gone.png").string();
    // gone.png was never written, so composing it fails.
    host.SetWallpaper({WPT_File, "Default", missing}, [&](bool shown) { answers << shown; });
    // Right after the call, the chosen wallpaper counts as a running change and the change command
    // is disabled.
    QVERIFY(world.frame->IsChangeRunning());
    QVERIFY(!world.frame->StateOf(ChangeDesktopWallpaper).enabled);
    QTRY_COMPARE(answers, QList<bool>({true, false}));
    QCOMPARE(ReadLastWallpaper(world.settings).Path, missing);

    // A change asked for while a chosen wallpaper is composed starts after it, and answers.
    world.WaitForWork();
    // The number of applies before this step; the two below are counted from it.
    size_t applied = world.desktop.applied.size();
    world.desktop.hold = true;
    // Asked while the desktop is held, so the red picture's composition stays running.
    host.SetWallpaper({WPT_File, "Default", red.toStdString()}, [&](bool shown) { answers << shown; });
    QList<bool> changes;
    // This report can only come after the red picture is done.
    world.frame->ChangeDesktopWallpaper([&](const ChangeReport& report) { changes << report.changed; });
    QTest::qWait(50);
    QVERIFY(changes.isEmpty());
    world.desktop.hold = false;
    QTRY_COMPARE(changes, QList<bool>({true}));
    QCOMPARE(answers, QList<bool>({true, false, true}));
    // applied + 2: the red picture, then the change. The collection's one entry is the blue
    // picture, so the last bitmap is blue.
    QCOMPARE(world.desktop.applied.size(), applied + 2);
    const QImage changed(QString::fromStdString(world.desktop.applied.back()));
    QCOMPARE(changed.pixelColor(changed.width() / 2, changed.height() / 2), QColor(Qt::blue));

    // A refresh through the window composes the current wallpaper again.
    world.WaitForWork();
    applied = world.desktop.applied.size();
    // An empty callback: red becomes the current wallpaper without waiting for an answer.
    host.SetWallpaper({WPT_File, "Default", red.toStdString()}, {});
    host.RefreshWallpaper([&](bool shown) { answers << shown; });
    QTRY_COMPARE(answers, QList<bool>({true, false, true, true}));
    world.WaitForWork();
    // Two applies again: the red picture set above, then the refresh, which composes that same red
    // picture once more.
    QCOMPARE(world.desktop.applied.size(), applied + 2);
    const QImage refreshed(QString::fromStdString(world.desktop.applied.back()));
    QCOMPARE(refreshed.pixelColor(refreshed.width() / 2, refreshed.height() / 2), QColor(Qt::red));
}

void FramePanesTest::profileSwitchRefillsTheTree() {
    FrameWorld world;
    world.database.AddCategory("Nature");
    world.database.SaveAll();
    // The new profile is listed only after EnumerateProfiles, before the frame is set up.
    QVERIFY(world.database.AddProfile("Work"));
    world.database.EnumerateProfiles();
    world.frame->SetUpFrame();
    CCategoryView& tree = world.frame->CategoryView();
    // The Default profile holds the fixture's Default category and Nature.
    QCOMPARE(TreeNames(tree), QStringList({"Default", "Nature"}));
    // Nature is selected so the test can show that this selection does not survive the switch.
    tree.setCurrentItem(TreeItem(tree, "Nature"));

    bool loaded = false;
    // The switch finishes later; the callback tells whether it took place.
    world.frame->SwitchToProfile("Work", [&](bool switched) { loaded = switched; });
    QVERIFY(QTest::qWaitFor([&] { return loaded; }, 20000));
    // The Work profile holds only its own Default category.
    QCOMPARE(TreeNames(tree), QStringList({"Default"}));
    // No category is selected after the refill; the root item is.
    QCOMPARE(tree.GetSelectedCategory(), QString());
    QVERIFY(tree.topLevelItem(0)->isSelected());
}

void FramePanesTest::categoryPromptsDisableTheProfileCommands() {
    FrameWorld world;
    world.frame->SetUpFrame();
    QStringList log;
    bool offWhileOpen = false;
    // Runs when the prompt comes up. It records whether both profile commands were disabled while
    // the prompt was open, then answers it with "Cities".
    ModalScript script(log, {[&](QWidget* modal) {
                           offWhileOpen = !world.frame->IsProfileMenuEnabled() &&
                                          !world.frame->Action(ManageUserProfiles)->isEnabled();
                           Prompt(log, "Cities")(modal);
                       }});
    // Insert on the tree opens the Add New Category prompt.
    QTest::keyClick(&world.frame->CategoryView(), Qt::Key_Insert);
    // The log holds the prompt's title and, in brackets, its starting text, which is empty.
    QCOMPARE(log, QStringList({"prompt Add New Category []"}));
    QVERIFY(offWhileOpen);
    // Once the prompt is closed, the menu and the action are enabled again.
    QVERIFY(world.frame->IsProfileMenuEnabled());
    QVERIFY(world.frame->Action(ManageUserProfiles)->isEnabled());
    // The new category ends up selected in the tree.
    QCOMPARE(world.frame->CategoryView().GetSelectedCategory(), QString("Cities"));
}

void FramePanesTest::helpKeyOpensTheTopicOfWhatHasTheFocus() {
    FrameWorld world;
    world.frame->SetUpFrame();
    // The window is made active first, so keyboard focus and the F1 presses reach the widgets
    // given focus.
    world.frame->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(world.frame.get()));
    UrlCatcher catcher;

    auto* manage =
        world.frame->DefaultView().CurrentPaneWidget()->findChild<CGUIExtButton*>("manageWallpapersButton");
    manage->setFocus();
    // The start page's button opens the help page at its own topic.
    QTest::keyClick(manage, Qt::Key_F1);
    world.frame->CategoryView().setFocus();
    // The tree has no topic of its own, so the same help page opens without a fragment.
    QTest::keyClick(&world.frame->CategoryView(), Qt::Key_F1);

    // Each F1 press hands exactly one address to the browser.
    QCOMPARE(catcher.opened.size(), 2);
    QCOMPARE(catcher.opened[0].fileName(), QString("OrviascapeHelp.html"));
    QCOMPARE(catcher.opened[0].fragment(), QString("context-162"));
    QCOMPARE(catcher.opened[1].fileName(), QString("OrviascapeHelp.html"));
    QVERIFY(!catcher.opened[1].hasFragment());
}

QTEST_MAIN(FramePanesTest)
#include "framepanes_test.moc"
