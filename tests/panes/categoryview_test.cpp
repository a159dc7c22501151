// The category tree on the offscreen platform, over a real collection in a temporary home: its
// content and order, the category commands with their prompts and messages, keys, context menu and
// the drops of wallpapers and files.

#include "ccategoryview.h"
#include "modalscript.h"
#include "recordingpanehost.h"
#include "sentdrag.h"
#include "tbkext_clipboarddata.h"
#include "wallpaperpathlist.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMimeData>
#include <QTest>

#include <memory>

namespace {

// These message texts must match the tree's own texts exactly, since the log holds them word for
// word.
const QString kCategoryExists =
    "The category you are trying to add already exists. Please choose a different name.";
const QString kNewNameExists = "The new name already exists. Please choose a different name.";
const QString kCannotDelete = "The category could not be deleted. You need at least one category.";

// The collection "Animals", "beach", "Default", "Nature" (file order mixed), the tree over it,
// shown.
struct TreeWorld {
    // Besides the given names, the collection also holds "Default", which is never added here. The
    // host is told about the tree before InitView and FillTree run.
    explicit TreeWorld(const std::vector<std::string>& categories = {"Nature", "beach", "Animals"}) {
        for (const std::string& name : categories)
            host.database.AddCategory(name);
        host.database.SaveAll();
        tree = std::make_unique<CCategoryView>(host);
        host.tree = tree.get();
        tree->InitView();
        tree->FillTree();
        tree->resize(220, 300);
        tree->show();
    }

    // The tree has a single top-level item, the root; the categories are its direct children.
    QTreeWidgetItem* Root() const { return tree->topLevelItem(0); }
    // Searches only the root's children and compares text exactly, so a difference in case misses;
    // returns nullptr when nothing matches.
    QTreeWidgetItem* Item(const QString& name) const {
        for (int i = 0; i < Root()->childCount(); ++i) {
            if (Root()->child(i)->text(0) == name)
                return Root()->child(i);
        }
        return nullptr;
    }
    QStringList Names() const {
        QStringList names;
        for (int i = 0; i < Root()->childCount(); ++i)
            names << Root()->child(i)->text(0);
        return names;
    }
    // An empty name selects the root. QVERIFY in a void member returns early on failure.
    void Select(const QString& name) {
        QTreeWidgetItem* item = name.isEmpty() ? Root() : Item(name);
        QVERIFY(item);
        tree->setCurrentItem(item);
    }
    // Runs command with the modal windows answered by steps, one each.
    void Run(const std::function<void()>& command, std::vector<ModalScript::Step> steps) {
        ModalScript script(log, std::move(steps));
        command();
    }
    // A step that notes whether the profile commands were off, then answers with step.
    ModalScript::Step NotingProfileMenu(ModalScript::Step step) {
        // The flag is ANDed, so a single window opened while the profile menu is on keeps it false
        // for the rest of the test.
        return [this, step](QWidget* modal) {
            profileMenuOffWhileOpen = profileMenuOffWhileOpen && !host.profileMenuEnabled;
            step(modal);
        };
    }

    RecordingPaneHost host;
    std::unique_ptr<CCategoryView> tree;
    QStringList log;
    bool profileMenuOffWhileOpen = true;
};

// The saved category names, sorted as the tree sorts them.
QStringList SavedNames(const RecordingPaneHost& host) {
    // Sorting without regard to case gives the same order as Names(), so saved and shown lists can
    // be compared directly.
    QStringList names;
    for (const std::string& name : host.SavedCategories())
        names << QString::fromStdString(name);
    names.sort(Qt::CaseInsensitive);
    return names;
}

// SendDrag onto the tree's viewport.
Qt::DropAction DragAndDrop(CCategoryView& tree, QPoint at, const QMimeData& data,
                           Qt::KeyboardModifiers modifiers = Qt::NoModifier, bool drop = true) {
    // With drop false, only the hover part is sent, and its action is returned.
    return SendDrag(tree.viewport(), at, data, modifiers, drop);
}

QPoint CentreOf(const CCategoryView& tree, QTreeWidgetItem* item) {
    return tree.visualItemRect(item).center();
}

// The records are encoded under the program's own clipboard format; the text is copied byte for
// byte, its size cast to qsizetype.
std::unique_ptr<QMimeData> WallpaperDrag(const std::vector<COVWallpaperPath>& records) {
    auto data = std::make_unique<QMimeData>();
    const std::string text = EncodeWallpaperPathList(records);
    data->setData(QLatin1String(CF_WALLPAPERPATHLIST), QByteArray(text.data(), qsizetype(text.size())));
    return data;
}

} // namespace

// Lets a std::vector<std::string> serve as a data column in deleteCategory_data.
Q_DECLARE_METATYPE(std::vector<std::string>)

class CategoryViewTest : public QObject {
    Q_OBJECT

private slots:
    void rootAndCategoriesSortedWithoutRegardToCase();
    void selectionChangeAsksForTheReload();
    void addCategory_data();
    void addCategory();
    void renameCategory_data();
    void renameCategory();
    void deleteCategory_data();
    void deleteCategory();
    void nothingHappensOnTheRoot();
    void keysRunTheCommands();
    void contextMenuTextsGreyingAndKeyboardPosition();
    void droppedWallpapers_data();
    void droppedWallpapers();
    void droppedFilesGoToTheWindowWithTheCategory();
    void dropOfOtherDataIsRefusedWithAMessage();
};

// Categories are sorted without regard to case, so "apples" comes between "Animals" and "beach".
// The root is bold, expanded, carries 0 in its user role and has its own icon. Both the root and a
// cleared selection give an empty selected category.
void CategoryViewTest::rootAndCategoriesSortedWithoutRegardToCase() {
    TreeWorld world({"zebra", "Nature", "beach", "Animals", "apples"});
    QCOMPARE(world.tree->topLevelItemCount(), 1);
    QTreeWidgetItem* root = world.Root();
    QCOMPARE(root->text(0), QString("All Categories"));
    QVERIFY(root->font(0).bold());
    QCOMPARE(root->data(0, Qt::UserRole), QVariant(0));
    QVERIFY(!root->icon(0).isNull());
    QVERIFY(root->isExpanded());
    QCOMPARE(world.Names(), QStringList({"Animals", "apples", "beach", "Default", "Nature", "zebra"}));
    QVERIFY(!world.Item("Nature")->font(0).bold());
    // A category shows another picture while selected.
    const QIcon icon = world.Item("Nature")->icon(0);
    QVERIFY(icon.pixmap(16, 16, QIcon::Normal).toImage() != icon.pixmap(16, 16, QIcon::Selected).toImage());
    QVERIFY(root->icon(0).pixmap(16, 16).toImage() != icon.pixmap(16, 16, QIcon::Normal).toImage());

    QVERIFY(root->isSelected());
    QCOMPARE(world.tree->GetSelectedCategory(), QString());
    world.Select("beach");
    QCOMPARE(world.tree->GetSelectedCategory(), QString("beach"));
    world.tree->clearSelection();
    QCOMPARE(world.tree->GetSelectedCategory(), QString());
}

// Each change of the current item asks the host for one reload; refilling the tree asks for none,
// even though the root is selected again.
void CategoryViewTest::selectionChangeAsksForTheReload() {
    TreeWorld world;
    QCOMPARE(world.host.refreshes, 0); // filling the tree asks nothing
    world.Select("Nature");
    QCOMPARE(world.host.refreshes, 1);
    world.Select("");
    QCOMPARE(world.host.refreshes, 2);
    world.tree->FillTree();
    QCOMPARE(world.host.refreshes, 2);
}

// Names are compared without regard to case: "nature" and "Beach" are refused because "Nature" and
// "beach" exist. After a refusal the prompt comes back holding the name that was typed.
void CategoryViewTest::addCategory_data() {
    QTest::addColumn<QStringList>("typed"); // the names entered, in turn; the last prompt is cancelled
    QTest::addColumn<QStringList>("expectedLog");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QStringList>("names");

    QTest::newRow("new name") << QStringList{"Cities"} << QStringList{"prompt Add New Category []"}
                              << "Cities" << QStringList{"Animals", "beach", "Cities", "Default", "Nature"};
    QTest::newRow("only the case differs, then a new name")
        << QStringList{"nature", "Night"}
        << QStringList{"prompt Add New Category []", "information: " + kCategoryExists,
                       "prompt Add New Category [nature]"}
        << "Night" << QStringList{"Animals", "beach", "Default", "Nature", "Night"};
    QTest::newRow("exists, then cancelled")
        << QStringList{"Beach", QString()}
        << QStringList{"prompt Add New Category []", "information: " + kCategoryExists,
                       "prompt Add New Category [Beach]"}
        << "" << QStringList{"Animals", "beach", "Default", "Nature"};
    QTest::newRow("cancelled") << QStringList{QString()} << QStringList{"prompt Add New Category []"} << ""
                               << QStringList{"Animals", "beach", "Default", "Nature"};
}

void CategoryViewTest::addCategory() {
    QFETCH(QStringList, typed);
    QFETCH(QStringList, expectedLog);
    QFETCH(QString, selected);
    QFETCH(QStringList, names);
    TreeWorld world;
    std::vector<ModalScript::Step> steps;
    // Every typed name except the last is refused, so it is followed by a message; the last is
    // either accepted or cancelled.
    for (qsizetype i = 0; i < typed.size(); ++i) {
        steps.push_back(
            world.NotingProfileMenu(typed[i].isNull() ? Cancel(world.log) : Prompt(world.log, typed[i])));
        if (i + 1 < typed.size()) // refused: a message, then the prompt again
            steps.push_back(world.NotingProfileMenu(Message(world.log)));
    }
    world.Run([&] { world.tree->OnAddCategory(); }, std::move(steps));

    QCOMPARE(world.log, expectedLog);
    QVERIFY(world.profileMenuOffWhileOpen);
    QVERIFY(world.host.profileMenuEnabled);
    QCOMPARE(world.Names(), names);
    QCOMPARE(world.tree->GetSelectedCategory(), selected);
    QCOMPARE(SavedNames(world.host), names);
    // Only an accepted name is selected, and that selection causes the single reload.
    if (!selected.isEmpty()) {
        QCOMPARE(world.host.refreshes, 1); // the new category's selection
        QCOMPARE(world.tree->currentItem(), world.Item(selected));
    }
}

void CategoryViewTest::renameCategory_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("expectedLog");
    QTest::addColumn<QStringList>("names");

    const QString prompt = "prompt Rename Category [Nature]";
    QTest::newRow("new name") << "Landscapes" << QStringList{prompt}
                              << QStringList{"Animals", "beach", "Default", "Landscapes"};
    // A change of case alone to the category's own name is taken, but the exact same name is
    // refused like any name that already exists.
    QTest::newRow("own name in other letter case")
        << "NATURE" << QStringList{prompt} << QStringList{"Animals", "beach", "Default", "NATURE"};
    QTest::newRow("own name exactly: refused, the old name offered again")
        << "Nature" << QStringList{prompt, "information: " + kNewNameExists, prompt}
        << QStringList{"Animals", "beach", "Default", "Nature"};
    QTest::newRow("another category's name")
        << "beach" << QStringList{prompt, "information: " + kNewNameExists, prompt}
        << QStringList{"Animals", "beach", "Default", "Nature"};
    QTest::newRow("another category's name in other letter case")
        << "BEACH" << QStringList{prompt, "information: " + kNewNameExists, prompt}
        << QStringList{"Animals", "beach", "Default", "Nature"};
}

void CategoryViewTest::renameCategory() {
    QFETCH(QString, typed);
    QFETCH(QStringList, expectedLog);
    QFETCH(QStringList, names);
    TreeWorld world;
    // A path, an effect and a monitor setting under "Nature" check that a rename carries all three
    // along.
    world.host.database.AddWallpaperPath(WPT_File, "Nature", "/pictures/lake.png");
    world.host.database.AddEffect("Grayscale", "Nature");
    world.host.database.SetMonitorCategory("DP-2", "Nature");
    world.Select("Nature");
    const int refreshesBefore = world.host.refreshes;
    // A log with a single line means the first prompt was accepted; otherwise a message follows
    // and the second prompt is cancelled.
    const bool taken = expectedLog.size() == 1;
    std::vector<ModalScript::Step> steps = {world.NotingProfileMenu(Prompt(world.log, typed))};
    if (!taken) {
        steps.push_back(world.NotingProfileMenu(Message(world.log)));
        steps.push_back(Cancel(world.log));
    }
    world.Run([&] { world.tree->OnRenameCategory(); }, std::move(steps));

    QCOMPARE(world.log, expectedLog);
    QVERIFY(world.profileMenuOffWhileOpen);
    QVERIFY(world.host.profileMenuEnabled);
    QCOMPARE(world.Names(), names);
    // Once a rename is taken, the tree is refilled with the root selected; that selection is the
    // one reload.
    if (taken) {
        // The root is selected after the refill, and the pane is told to show it.
        QCOMPARE(world.tree->GetSelectedCategory(), QString());
        QCOMPARE(world.host.refreshes, refreshesBefore + 1);
        const std::vector<COVWallpaperPath> saved = world.host.SavedPaths();
        QCOMPARE(saved.size(), size_t(1));
        QCOMPARE(QString::fromStdString(saved[0].Category), typed);
        QCOMPARE(QString::fromStdString(world.host.database.Effects().at(0).Category), typed);
        QCOMPARE(QString::fromStdString(world.host.database.GetMonitorCategory("DP-2")), typed);
    } else {
        QCOMPARE(world.host.database.GetMonitorCategory("DP-2"), "Nature");
        QCOMPARE(world.tree->GetSelectedCategory(), QString("Nature"));
        QCOMPARE(world.host.refreshes, refreshesBefore);
    }
    QCOMPARE(SavedNames(world.host), names);
}

void CategoryViewTest::deleteCategory_data() {
    QTest::addColumn<std::vector<std::string>>("categories");
    QTest::addColumn<int>("paths");  // filed under "Nature"
    QTest::addColumn<int>("answer"); // to the question, when asked
    QTest::addColumn<QStringList>("expectedLog");
    QTest::addColumn<QStringList>("names");

    const std::vector<std::string> three = {"Nature", "beach"};
    const QString question =
        "question: There are 3 wallpaper paths in this category. Are you sure you want to delete it? [No]";
    // The question appears only when the category holds paths, and the log shows No as its
    // default. With no other categories, "Default" is the only one left and cannot be deleted.
    QTest::newRow("empty: no question")
        << three << 0 << 0 << QStringList{} << QStringList{"beach", "Default"};
    QTest::newRow("three paths, yes")
        << three << 3 << int(QMessageBox::Yes) << QStringList{question} << QStringList{"beach", "Default"};
    QTest::newRow("three paths, no") << three << 3 << int(QMessageBox::No) << QStringList{question}
                                     << QStringList{"beach", "Default", "Nature"};
    QTest::newRow("the last category") << std::vector<std::string>{} << 0 << 0
                                       << QStringList{"error: " + kCannotDelete} << QStringList{"Default"};
}

void CategoryViewTest::deleteCategory() {
    QFETCH(std::vector<std::string>, categories);
    QFETCH(int, paths);
    QFETCH(int, answer);
    QFETCH(QStringList, expectedLog);
    QFETCH(QStringList, names);
    TreeWorld world(categories);
    // With the list empty, "Default" is the only category, and it becomes the one to delete.
    const QString victim = categories.empty() ? "Default" : "Nature";
    for (int i = 0; i < paths; ++i)
        world.host.database.AddWallpaperPath(WPT_File, victim.toStdString(),
                                             "/p/" + std::to_string(i) + ".png");
    world.host.database.SaveAll();
    world.host.database.SetMonitorCategory("DP-2", victim.toStdString());
    world.Select(victim);
    const int refreshesBefore = world.host.refreshes;
    std::vector<ModalScript::Step> steps;
    // Only the question is wrapped to note the profile menu; the error message is answered
    // plainly.
    if (paths > 0)
        steps.push_back(world.NotingProfileMenu(Message(world.log, QMessageBox::StandardButton(answer))));
    else if (!expectedLog.isEmpty())
        steps.push_back(Message(world.log));
    world.Run([&] { world.tree->OnDeleteCategory(); }, std::move(steps));

    QCOMPARE(world.log, expectedLog);
    QVERIFY(world.profileMenuOffWhileOpen);
    QVERIFY(world.host.profileMenuEnabled);
    QCOMPARE(world.Names(), names);
    const bool deleted = !names.contains(victim);
    // A monitor that drew from the deleted category draws from any.
    QCOMPARE(QString::fromStdString(world.host.database.GetMonitorCategory("DP-2")),
             deleted ? QString() : victim);
    QCOMPARE(world.tree->GetSelectedCategory(), deleted ? QString() : victim);
    // Only a delete that happens causes a reload, and after it the root is selected.
    QCOMPARE(world.host.refreshes, refreshesBefore + (deleted ? 1 : 0));
    QCOMPARE(SavedNames(world.host), names);
    // A delete also removes the category's paths, so none are left under it.
    QCOMPARE(world.host.database.CountPathsInCategory(victim.toStdString()), deleted ? 0 : paths);
}

// With an empty script and an empty log, neither rename nor delete opens any window while the root
// is selected.
void CategoryViewTest::nothingHappensOnTheRoot() {
    TreeWorld world;
    world.Run(
        [&] {
            world.tree->OnRenameCategory();
            world.tree->OnDeleteCategory();
        },
        {});
    QVERIFY(world.log.isEmpty());
    QCOMPARE(world.Names(), QStringList({"Animals", "beach", "Default", "Nature"}));
}

// Insert opens the add prompt and F2 the rename prompt. Delete removes "beach" without asking,
// because it holds no paths.
void CategoryViewTest::keysRunTheCommands() {
    TreeWorld world;
    world.tree->setFocus();
    world.Run([&] { QTest::keyClick(world.tree.get(), Qt::Key_Insert); }, {Cancel(world.log)});
    world.Select("beach");
    world.Run([&] { QTest::keyClick(world.tree.get(), Qt::Key_F2); }, {Cancel(world.log)});
    world.Run([&] { QTest::keyClick(world.tree.get(), Qt::Key_Delete); }, {});
    QCOMPARE(world.log, QStringList({"prompt Add New Category []", "prompt Rename Category [beach]"}));
    QCOMPARE(world.Names(), QStringList({"Animals", "Default", "Nature"}));
}

void CategoryViewTest::contextMenuTextsGreyingAndKeyboardPosition() {
    TreeWorld world;
    QStringList seen;
    QPoint menuAt;
    QString choose;
    // Every 10 ms the timer looks for an open popup menu, notes its position and items, with
    // "(greyed)" for disabled ones, then triggers the item named by choose or closes the menu.
    QTimer answer;
    connect(&answer, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        menuAt = menu->pos();
        for (QAction* action : menu->actions())
            seen << action->text() + (action->isEnabled() ? "" : " (greyed)");
        for (QAction* action : menu->actions()) {
            if (action->text() == choose) {
                menu->setActiveAction(action);
                QTest::keyClick(menu, Qt::Key_Return);
                return;
            }
        }
        menu->close();
    });
    answer.start(10);

    QContextMenuEvent byKeyboard(QContextMenuEvent::Keyboard, QPoint(0, 0),
                                 world.tree->mapToGlobal(QPoint(0, 0)));
    QApplication::sendEvent(world.tree.get(), &byKeyboard);
    // From the keyboard the root is current, so Delete and Rename are disabled, and the menu opens
    // 8,8 inside the tree's corner.
    QCOMPARE(seen, QStringList({"Add\tIns", "Delete\tDel (greyed)", "Rename\tF2 (greyed)"}));
    QCOMPARE(menuAt, world.tree->mapToGlobal(QPoint(8, 8)));

    // By the mouse the menu opens where the mouse is, and applies to the selected category.
    seen.clear();
    world.Select("Nature");
    choose = "Rename\tF2";
    // A right click reaches the tree through its viewport.
    const QPoint mouse = world.tree->viewport()->mapToGlobal(QPoint(30, 60));
    QContextMenuEvent byMouse(QContextMenuEvent::Mouse, QPoint(30, 60), mouse);
    // Choosing Rename opens the rename prompt for "Nature", which the script cancels.
    world.Run([&] { QApplication::sendEvent(world.tree->viewport(), &byMouse); }, {Cancel(world.log)});
    QCOMPARE(seen, QStringList({"Add\tIns", "Delete\tDel", "Rename\tF2"}));
    QCOMPARE(menuAt, mouse);
    QCOMPARE(world.log, QStringList({"prompt Rename Category [Nature]"}));
}

void CategoryViewTest::droppedWallpapers_data() {
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("control");
    QTest::addColumn<int>("answered");
    QTest::addColumn<QStringList>("natureAfter");
    QTest::addColumn<QStringList>("beachAfter");

    // "Nature" (the source, selected) holds a.png and the folder /w/f; "beach" holds a.png too.
    const QStringList both = {"/w/f", "/w/a.png"};
    // "Nature" is selected and is the source. A move takes both records away from it and Ctrl
    // makes a copy. Dropping on the source changes nothing. "beach" gains the folder without a
    // second a.png, and the root refuses the drop.
    QTest::newRow("move") << "Animals" << false << int(Qt::MoveAction) << QStringList{}
                          << QStringList{"/w/a.png"};
    QTest::newRow("copy with Ctrl") << "Animals" << true << int(Qt::CopyAction) << both
                                    << QStringList{"/w/a.png"};
    QTest::newRow("move onto the source")
        << "Nature" << false << int(Qt::MoveAction) << both << QStringList{"/w/a.png"};
    QTest::newRow("move onto a category holding one of them")
        << "beach" << false << int(Qt::MoveAction) << QStringList{} << QStringList{"/w/f", "/w/a.png"};
    QTest::newRow("onto the root") << "" << false << int(Qt::IgnoreAction) << both << QStringList{"/w/a.png"};
}

void CategoryViewTest::droppedWallpapers() {
    QFETCH(QString, target);
    QFETCH(bool, control);
    QFETCH(int, answered);
    QFETCH(QStringList, natureAfter);
    QFETCH(QStringList, beachAfter);
    TreeWorld world;
    COVDatabase& database = world.host.database;
    database.AddWallpaperPath(WPT_File, "Nature", "/w/a.png");
    database.AddWallpaperPath(WPT_Folder, "Nature", "/w/f");
    database.AddWallpaperPath(WPT_File, "beach", "/w/a.png");
    database.SaveAll();
    world.Select("Nature");
    const int refreshesBefore = world.host.refreshes;

    // The category inside the records is not read: the source is the selected category.
    const auto data = WallpaperDrag({{WPT_File, "whatever", "/w/a.png"}, {WPT_Folder, "whatever", "/w/f"}});
    QTreeWidgetItem* item = target.isEmpty() ? world.Root() : world.Item(target);
    const QPoint at = CentreOf(*world.tree, item);
    // The hover alone reports the action and highlights the target row in the palette's highlight
    // colour; the root gets no highlight.
    QCOMPARE(int(DragAndDrop(*world.tree, at, *data, control ? Qt::ControlModifier : Qt::NoModifier, false)),
             answered);
    QCOMPARE(world.tree->DropHiliteItem(), target.isEmpty() ? nullptr : item);
    if (!target.isEmpty())
        QCOMPARE(item->background(0), world.tree->palette().brush(QPalette::Active, QPalette::Highlight));
    // After the drop the highlight is gone and the row's background is cleared.
    DragAndDrop(*world.tree, at, *data, control ? Qt::ControlModifier : Qt::NoModifier);
    QCOMPARE(world.tree->DropHiliteItem(), nullptr);
    QCOMPARE(item->background(0), QBrush());

    const auto pathsOf = [](const std::vector<COVWallpaperPath>& paths, const std::string& category) {
        QStringList found;
        for (const COVWallpaperPath& path : paths) {
            if (path.Category == category)
                found << QString::fromStdString(path.Path);
        }
        return found;
    };
    // Saved and sorted: folders before files.
    const std::vector<COVWallpaperPath> saved = world.host.SavedPaths();
    QCOMPARE(pathsOf(saved, "Nature"), natureAfter);
    QCOMPARE(pathsOf(saved, "beach"), beachAfter);
    if (target == "Animals")
        QCOMPARE(pathsOf(saved, "Animals"), QStringList({"/w/f", "/w/a.png"}));
    // Every drop on a category causes one reload, even onto the source; the source stays selected.
    QCOMPARE(world.host.refreshes, refreshesBefore + (target.isEmpty() ? 0 : 1));
    QCOMPARE(world.tree->GetSelectedCategory(), QString("Nature"));
}

void CategoryViewTest::droppedFilesGoToTheWindowWithTheCategory() {
    TreeWorld world;
    QMimeData data;
    // Comment lines, web addresses and files on other hosts are skipped; %20 is decoded, and the
    // folder and the text file are passed on too.
    data.setData("text/uri-list", "file:///home/u/sea.png\r\n# a comment\r\nhttps://example.org/x.png\r\n"
                                  "file:///home/u/My%20Pictures\r\nfile://otherhost/share/y.png\r\n"
                                  "file:///home/u/notes.txt\r\n");
    QCOMPARE(DragAndDrop(*world.tree, CentreOf(*world.tree, world.Item("beach")), data), Qt::CopyAction);
    // Files are not added by the tree: it hands the local paths and the target category to the
    // host once.
    QCOMPARE(world.host.drops.size(), size_t(1));
    QCOMPARE(world.host.drops[0].paths,
             QStringList({"/home/u/sea.png", "/home/u/My Pictures", "/home/u/notes.txt"}));
    QCOMPARE(world.host.drops[0].category, QString("beach"));
    QCOMPARE(world.tree->DropHiliteItem(), nullptr);

    // On the root or on empty space nothing is dropped.
    QCOMPARE(DragAndDrop(*world.tree, CentreOf(*world.tree, world.Root()), data), Qt::IgnoreAction);
    // A point 5 pixels above the bottom of the viewport lies below the last row, which is empty
    // space.
    QCOMPARE(DragAndDrop(*world.tree, QPoint(10, world.tree->viewport()->height() - 5), data),
             Qt::IgnoreAction);
    // Only addresses of other computers: nothing to add.
    QMimeData remote;
    // A list holding only remote addresses yields no call to the host.
    remote.setData("text/uri-list", "https://example.org/x.png\r\n");
    DragAndDrop(*world.tree, CentreOf(*world.tree, world.Item("beach")), remote);
    QCOMPARE(world.host.drops.size(), size_t(1));
}

void CategoryViewTest::dropOfOtherDataIsRefusedWithAMessage() {
    TreeWorld world;
    world.host.database.AddWallpaperPath(WPT_File, "Nature", "/w/a.png");
    world.Select("Nature");
    // Plain text is not taken at all; wallpaper records behind another format give the message.
    QMimeData text;
    text.setText("/w/a.png");
    // Plain text alone is refused without any message.
    QCOMPARE(DragAndDrop(*world.tree, CentreOf(*world.tree, world.Item("beach")), text), Qt::IgnoreAction);
    QMimeData data;
    data.setText("/w/a.png");
    const std::string records = EncodeWallpaperPathList({{WPT_File, "Nature", "/w/a.png"}});
    data.setData(QLatin1String(CF_WALLPAPERPATHLIST), QByteArray::fromStdString(records));
    // Records that come with text give the drop-error message instead of being filed, and no path
    // moves between "Nature" and "beach".
    world.Run([&] { DragAndDrop(*world.tree, CentreOf(*world.tree, world.Item("beach")), data); },
              {Message(world.log)});
    QCOMPARE(
        world.log,
        QStringList(
            {"information: To drop files in the manager, please drop the files over a category.Drop error"}));
    QCOMPARE(world.host.database.CountPathsInCategory("Nature"), 1);
    QCOMPARE(world.host.database.CountPathsInCategory("beach"), 0);
    QCOMPARE(world.tree->DropHiliteItem(), nullptr);
}

int RunCategoryViewTests(int argc, char** argv) {
    CategoryViewTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "categoryview_test.moc"
