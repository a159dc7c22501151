/*
 * Maps each picture kind and number to a bundled SVG resource through one constant table,
 * kPictures, which is searched from top to bottom. Each public function fixes the kind, finds the
 * row with FindPicture, and turns it into a ":/icons/" path or a QIcon. Resources are registered
 * the first time an icon is built, in InitIconResources, and ApplicationIcon keeps its result
 * after the first call. A number that has no row gives a null icon, an empty path, or no entry in
 * the number lists.
 */
#include "resourceicon.h"

#include "resourceids.h"

// The compiled-in resources live in a static library; naming them here keeps the linker from
// dropping them. Q_INIT_RESOURCE must stand outside any namespace.
static void InitIconResources() {
    // The lambda runs only on the first call: a function-local static is initialised exactly once,
    // even when several threads reach it at the same time.
    static const bool done = [] {
        Q_INIT_RESOURCE(icons);
        return true;
    }();
    (void)done;
}

namespace {

// Lookups match on kind and number together, so a number means something only within its kind. For
// example, CategoryTree 0 is the tree's root image, and no bitmap has the number 0.
enum class PictureKind { Bitmap, Toolbar, CategoryTree, Icon };

struct Picture {
    PictureKind kind;
    // For each kind, this holds the constant of the matching namespace in resourceids.h.
    int number; // a bitmap number, a toolbar command id, an image of the tree's strip or an icon number
    // A file name under ":/icons/", pointing at a string literal that lives as long as the
    // program.
    const char* file;
};

// Every picture of the program, one row each.
constexpr Picture kPictures[] = {
    {PictureKind::Bitmap, BitmapId::ManageWallpapers, "manage-wallpapers.svg"},
    {PictureKind::Bitmap, BitmapId::ExampleThemes, "example-themes.svg"},
    {PictureKind::Bitmap, BitmapId::ShowWindow, "show-main-window.svg"},
    {PictureKind::Bitmap, BitmapId::Ok, "ok.svg"},
    {PictureKind::Bitmap, BitmapId::Cancel, "cancel.svg"},
    {PictureKind::Bitmap, BitmapId::Add, "add.svg"},
    {PictureKind::Bitmap, BitmapId::Delete, "delete.svg"},
    {PictureKind::Bitmap, BitmapId::MoveUp, "move-up.svg"},
    {PictureKind::Bitmap, BitmapId::MoveDown, "move-down.svg"},
    {PictureKind::Bitmap, BitmapId::Apply, "apply.svg"},
    {PictureKind::Bitmap, BitmapId::GeneralSettings, "general-settings.svg"},
    {PictureKind::Bitmap, BitmapId::CleanWallpaperList, "clean-wallpaper-list.svg"},
    {PictureKind::Bitmap, BitmapId::BackupRestoreData, "backup-restore-data.svg"},
    {PictureKind::Bitmap, BitmapId::UserProfiles, "user-profiles.svg"},
    {PictureKind::Bitmap, BitmapId::ShowNewWallpapers, "show-new-wallpapers.svg"},
    {PictureKind::Bitmap, BitmapId::CheckForNewVersions, "check-for-new-versions.svg"},
    {PictureKind::Bitmap, BitmapId::WebLink, "web-link.svg"},
    {PictureKind::Bitmap, BitmapId::Help, "help.svg"},
    {PictureKind::Bitmap, BitmapId::Contact, "contact.svg"},
    {PictureKind::Bitmap, BitmapId::About, "about.svg"},
    {PictureKind::Bitmap, BitmapId::Folder, "folder.svg"},
    {PictureKind::Bitmap, BitmapId::File, "image-file.svg"},
    {PictureKind::Bitmap, BitmapId::Rename, "rename.svg"},
    {PictureKind::Bitmap, BitmapId::Copy, "copy.svg"},
    {PictureKind::Bitmap, BitmapId::Schedule, "schedule.svg"},
    {PictureKind::Bitmap, BitmapId::OpenFolder, "open-folder.svg"},
    {PictureKind::Bitmap, BitmapId::Exit, "exit.svg"},
    {PictureKind::Bitmap, BitmapId::ChangeDesktopWallpaper, "change-wallpaper.svg"},
    {PictureKind::Bitmap, BitmapId::PreviousWallpaper, "previous-wallpaper.svg"},
    {PictureKind::Bitmap, BitmapId::PromptOk, "prompt-ok.svg"},
    {PictureKind::Bitmap, BitmapId::PromptCancel, "prompt-cancel.svg"},
    {PictureKind::Bitmap, BitmapId::Information, "information.svg"},

    {PictureKind::Toolbar, CommandId::ManageWallpapers, "toolbar-wallpapers.svg"},
    {PictureKind::Toolbar, CommandId::ManageCategories, "toolbar-categories.svg"},
    {PictureKind::Toolbar, CommandId::ManageEffects, "toolbar-effects.svg"},
    {PictureKind::Toolbar, CommandId::ManageScheduleSequences, "toolbar-schedule.svg"},
    // The toolbar's last button shows the same picture as the menu entry.
    {PictureKind::Toolbar, CommandId::ChangeDesktopWallpaper, "change-wallpaper.svg"},

    {PictureKind::CategoryTree, CategoryTreeImage::Root, "tree-root.svg"},
    {PictureKind::CategoryTree, CategoryTreeImage::Category, "tree-category.svg"},
    {PictureKind::CategoryTree, CategoryTreeImage::SelectedCategory, "tree-category-open.svg"},

    {PictureKind::Icon, IconId::Application, "orviascape.svg"},
};

// Linear search over about forty rows, returning the first match, so a duplicated kind and number
// would only ever find its first row. Returns nullptr when the number has no picture of that kind.
const Picture* FindPicture(PictureKind kind, int number) {
    for (const Picture& picture : kPictures) {
        if (picture.kind == kind && picture.number == number)
            return &picture;
    }
    return nullptr;
}

// Concatenates the prefix and the file name: "ok.svg" gives ":/icons/ok.svg". The name passes
// through QLatin1String, so file names must be Latin-1.
QString ResourcePath(const Picture& picture) {
    return QStringLiteral(":/icons/") + QLatin1String(picture.file);
}

// Collects the numbers in table order. For Toolbar that gives the five command ids, starting with
// ManageWallpapers (33104) and ending with ChangeDesktopWallpaper.
std::vector<int> NumbersOf(PictureKind kind) {
    std::vector<int> numbers;
    for (const Picture& picture : kPictures) {
        if (picture.kind == kind)
            numbers.push_back(picture.number);
    }
    return numbers;
}

// A missing picture gives a null icon at once, without registering the resources. Otherwise the
// resources are registered first, so that the ":/icons/" path can be loaded.
QIcon IconOf(const Picture* picture) {
    if (!picture)
        return {};
    InitIconResources();
    return QIcon(ResourcePath(*picture));
}

} // namespace

// Null icon for a number with no Bitmap row.
QIcon BitmapIcon(int resourceNumber) {
    return IconOf(FindPicture(PictureKind::Bitmap, resourceNumber));
}

QIcon ToolbarIcon(int commandId) {
    return IconOf(FindPicture(PictureKind::Toolbar, commandId));
}

QIcon CategoryTreeIcon(int image) {
    return IconOf(FindPicture(PictureKind::CategoryTree, image));
}

// QIcon::fromTheme returns the fallback when the theme has no such name. The fallback is built on
// the first call either way, and the static then keeps the chosen icon.
QIcon ApplicationIcon() {
    // Looked up once: the window, the tray and the About box all show it, and the theme lookup
    // and the SVG behind it are a noticeable part of the start.
    static const QIcon icon = QIcon::fromTheme(QStringLiteral("orviascape"),
                                               IconOf(FindPicture(PictureKind::Icon, IconId::Application)));
    return icon;
}

// Only builds the path and does not call InitIconResources, unlike the icon functions.
QString BitmapIconFile(int resourceNumber) {
    const Picture* picture = FindPicture(PictureKind::Bitmap, resourceNumber);
    return picture ? ResourcePath(*picture) : QString();
}

QString ToolbarIconFile(int commandId) {
    const Picture* picture = FindPicture(PictureKind::Toolbar, commandId);
    return picture ? ResourcePath(*picture) : QString();
}

QString CategoryTreeIconFile(int image) {
    const Picture* picture = FindPicture(PictureKind::CategoryTree, image);
    return picture ? ResourcePath(*picture) : QString();
}

// Same order as the Bitmap rows of kPictures.
std::vector<int> BitmapIconNumbers() {
    return NumbersOf(PictureKind::Bitmap);
}

std::vector<int> ToolbarIconCommands() {
    return NumbersOf(PictureKind::Toolbar);
}
