/*
 * Holds the main window's command table and the layouts built from it. Each command has labels, a
 * status tip and a bitmap, and the menu bar, toolbar, tray menu and profiles submenu are ordered
 * lists of command ids. Layouts name commands only by id, with kSeparator and kProfilesMenu as
 * markers among them. FindFrameCommand turns an id back into its entry. Every string is marked
 * with QT_TRANSLATE_NOOP under CMainFrame, so it stays untranslated here and must be translated
 * with that context where it is shown. Two functions report whether the version check and the
 * new-wallpaper feed are enabled.
 */
#include "framecommands.h"

#include "buildsettings.h"
#include "resourceids.h"

#include <QCoreApplication>
#include <QtGlobal>

#include <algorithm>

namespace {

using namespace CommandId;

// Each entry gives the id, menu label, an optional second label, status tip, bitmap id and an
// optional last label; 0 means no bitmap and nullptr means no label. The last label is set for
// exactly the five commands in kToolbar. The second label is set only for ChangeDesktopWallpaper,
// PreviousWallpaper and WallpapersGallery. In labels, '&' marks the mnemonic letter and '&&' shows
// a literal ampersand, as Qt reads them. Every command id used in the layouts below has an entry
// here.
const FrameCommand kCommands[] = {
    {Exit, QT_TRANSLATE_NOOP("CMainFrame", "E&xit"), nullptr,
     QT_TRANSLATE_NOOP("CMainFrame", "Quit Orviascape"), BitmapId::Exit, nullptr},
    {Toolbar, QT_TRANSLATE_NOOP("CMainFrame", "&Toolbar"), nullptr,
     QT_TRANSLATE_NOOP("CMainFrame", "Show or hide the toolbar"), 0, nullptr},
    {StatusBar, QT_TRANSLATE_NOOP("CMainFrame", "&Status Bar"), nullptr,
     QT_TRANSLATE_NOOP("CMainFrame", "Show or hide the status bar"), 0, nullptr},
    {GeneralSettings, QT_TRANSLATE_NOOP("CMainFrame", "General Settings"), nullptr,
     QT_TRANSLATE_NOOP("CMainFrame", "Change the general settings of Orviascape"), BitmapId::GeneralSettings,
     nullptr},
    {CleanWallpaperList, QT_TRANSLATE_NOOP("CMainFrame", "Clean Wallpaper List"), nullptr,
     QT_TRANSLATE_NOOP("CMainFrame", "Remove the wallpapers whose files or folders no longer exist"),
     BitmapId::CleanWallpaperList, nullptr},
    {BackupRestoreData, QT_TRANSLATE_NOOP("CMainFrame", "Backup/Restore Data"), nullptr,
     QT_TRANSLATE_NOOP("CMainFrame", "Back up your wallpaper data or restore a backup"),
     BitmapId::BackupRestoreData, nullptr},
    {StartPage, QT_TRANSLATE_NOOP("CMainFrame", "Start Page"), nullptr,
     QT_TRANSLATE_NOOP("CMainFrame", "Show the start page"), 0, nullptr},
    {ManageWallpapers, QT_TRANSLATE_NOOP("CMainFrame", "Manage Wallpapers"), nullptr,
     QT_TRANSLATE_NOOP("CMainFrame", "Add, remove and look through the wallpapers of a category"), 0,
     QT_TRANSLATE_NOOP("CMainFrame", "Wallpapers")},
    {ManageCategories, QT_TRANSLATE_NOOP("CMainFrame", "Manage Categories"), nullptr,
     QT_TRANSLATE_NOOP("CMainFrame", "Change the display settings of a category"), 0,
     QT_TRANSLATE_NOOP("CMainFrame", "Categories")},
    {ManageEffects, QT_TRANSLATE_NOOP("CMainFrame", "Manage Effects"), nullptr,
     QT_TRANSLATE_NOOP("CMainFrame", "Add and arrange the image effects of a category"), 0,
     QT_TRANSLATE_NOOP("CMainFrame", "Effects")},
    {ManageScheduleSequences, QT_TRANSLATE_NOOP("CMainFrame", "Manage Schedule && Sequences"), nullptr,
     QT_TRANSLATE_NOOP("CMainFrame",
                       "Choose when the wallpaper changes and in which order the wallpapers come"),
     0, QT_TRANSLATE_NOOP("CMainFrame", "Schedule && Sequences")},
    {ChangeDesktopWallpaper, QT_TRANSLATE_NOOP("CMainFrame", "Change Desktop Wallpaper"),
     QT_TRANSLATE_NOOP("CMainFrame", "&Change Desktop Wallpaper"),
     QT_TRANSLATE_NOOP("CMainFrame", "Change the desktop wallpaper now"), BitmapId::ChangeDesktopWallpaper,
     QT_TRANSLATE_NOOP("CMainFrame", "Change Desktop Wallpaper")},
    {PreviousWallpaper, QT_TRANSLATE_NOOP("CMainFrame", "Previous Wallpaper"),
     QT_TRANSLATE_NOOP("CMainFrame", "&Previous Wallpaper"),
     QT_TRANSLATE_NOOP("CMainFrame", "Show the wallpaper shown before this one again"),
     BitmapId::PreviousWallpaper, nullptr},
    {OpenCurrentWallpaper, QT_TRANSLATE_NOOP("CMainFrame", "Open Current Wallpaper"), nullptr,
     QT_TRANSLATE_NOOP("CMainFrame", "Open the picture of the desktop wallpaper"), BitmapId::File, nullptr},
    {ShowCurrentWallpaperInFolder, QT_TRANSLATE_NOOP("CMainFrame", "Show Current Wallpaper in Folder"),
     nullptr,
     QT_TRANSLATE_NOOP("CMainFrame", "Show the picture of the desktop wallpaper in the file manager"),
     BitmapId::OpenFolder, nullptr},
    {ExcludeCurrentWallpaper, QT_TRANSLATE_NOOP("CMainFrame", "Don't Show This Wallpaper Again"), nullptr,
     QT_TRANSLATE_NOOP(
         "CMainFrame",
         "Leave the picture of the desktop wallpaper out of the rotation and show the next one"),
     0, nullptr},
    {TrashCurrentWallpaper, QT_TRANSLATE_NOOP("CMainFrame", "Move This Wallpaper to Trash"), nullptr,
     QT_TRANSLATE_NOOP("CMainFrame",
                       "Move the picture of the desktop wallpaper to the trash and show the next one"),
     BitmapId::Delete, nullptr},
    {AboutThisWallpaper, QT_TRANSLATE_NOOP("CMainFrame", "About This Wallpaper…"), nullptr,
     QT_TRANSLATE_NOOP("CMainFrame",
                       "Show where the picture of the desktop wallpaper came from and whom it is owed to"),
     0, nullptr},
    {ShowDesktopWithWallpaper, QT_TRANSLATE_NOOP("CMainFrame", "Show Desktop With Wallpaper"), nullptr,
     QT_TRANSLATE_NOOP("CMainFrame", "Show the desktop with a wallpaper"), 0, nullptr},
    {ShowDesktopWithoutWallpaper, QT_TRANSLATE_NOOP("CMainFrame", "Show Desktop Without Wallpaper"), nullptr,
     QT_TRANSLATE_NOOP("CMainFrame", "Show the desktop without a wallpaper"), 0, nullptr},
    {ChangeWallpaperAutomatically, QT_TRANSLATE_NOOP("CMainFrame", "Change Wallpaper Automatically"), nullptr,
     QT_TRANSLATE_NOOP("CMainFrame", "Change the wallpaper on the schedule you have set"), 0, nullptr},
    {DoNotChangeWallpaperAutomatically,
     QT_TRANSLATE_NOOP("CMainFrame", "Do Not Change Wallpaper Automatically"), nullptr,
     QT_TRANSLATE_NOOP("CMainFrame", "Keep the wallpaper until you change it yourself"), 0, nullptr},
    {ManageUserProfiles, QT_TRANSLATE_NOOP("CMainFrame", "Manage User Profiles"), nullptr,
     QT_TRANSLATE_NOOP("CMainFrame", "Create, copy, rename and delete user profiles"), BitmapId::UserProfiles,
     nullptr},
    {ShowNewWallpapers, QT_TRANSLATE_NOOP("CMainFrame", "Show New Wallpapers"), nullptr,
     QT_TRANSLATE_NOOP("CMainFrame", "Show the wallpapers newly published in the gallery"),
     BitmapId::ShowNewWallpapers, nullptr},
    {OtherProducts, QT_TRANSLATE_NOOP("CMainFrame", "Other Products"), nullptr,
     QT_TRANSLATE_NOOP("CMainFrame", "Visit the page of our other products"), BitmapId::WebLink, nullptr},
    {CheckForNewVersions, QT_TRANSLATE_NOOP("CMainFrame", "Check For New Versions"), nullptr,
     QT_TRANSLATE_NOOP("CMainFrame", "Check whether a new version of Orviascape is out"),
     BitmapId::CheckForNewVersions, nullptr},
    {WallpapersGallery, QT_TRANSLATE_NOOP("CMainFrame", "Orvia Wallpapers Gallery"),
     QT_TRANSLATE_NOOP("CMainFrame", "Orvia Wallpapers"),
     QT_TRANSLATE_NOOP("CMainFrame", "Visit the Orvia wallpapers gallery"), BitmapId::WebLink, nullptr},
    {HomePage, QT_TRANSLATE_NOOP("CMainFrame", "Tellbrook Home Page"), nullptr,
     QT_TRANSLATE_NOOP("CMainFrame", "Visit the Tellbrook home page"), BitmapId::WebLink, nullptr},
    {MemberArea, QT_TRANSLATE_NOOP("CMainFrame", "Tellbrook Member Area"), nullptr,
     QT_TRANSLATE_NOOP("CMainFrame", "Visit the Tellbrook member area"), BitmapId::WebLink, nullptr},
    {Help, QT_TRANSLATE_NOOP("CMainFrame", "Help"), nullptr,
     QT_TRANSLATE_NOOP("CMainFrame", "Open the Orviascape help"), BitmapId::Help, nullptr},
    {GettingStartedTutorial, QT_TRANSLATE_NOOP("CMainFrame", "Getting Started Tutorial"), nullptr,
     QT_TRANSLATE_NOOP("CMainFrame", "Open the getting started tutorial"), 0, nullptr},
    {Contact, QT_TRANSLATE_NOOP("CMainFrame", "Contact Tellbrook"), nullptr,
     QT_TRANSLATE_NOOP("CMainFrame", "Write to Tellbrook"), BitmapId::Contact, nullptr},
    {About, QT_TRANSLATE_NOOP("CMainFrame", "&About Orviascape"), nullptr,
     QT_TRANSLATE_NOOP("CMainFrame", "Show the program's name and version"), BitmapId::About, nullptr},
    {ShowWindow, QT_TRANSLATE_NOOP("CMainFrame", "&Orviascape"), nullptr,
     QT_TRANSLATE_NOOP("CMainFrame", "Show the Orviascape window"), BitmapId::ShowWindow, nullptr},
};

// Each menu is a list of ids in display order; the File menu holds only Exit.
const int kFileMenu[] = {Exit};
// The toolbar and status bar toggles, a separator, then the start page.
const int kViewMenu[] = {Toolbar, StatusBar, kSeparator, StartPage};
// Between separators, Tools holds the management panes, the actions on the current wallpaper, the
// with/without-wallpaper pair, the automatic-change pair, the profiles submenu, data upkeep and
// the general settings. kProfilesMenu stands for a submenu, not a command, and has no entry in
// kCommands.
const int kToolsMenu[] = {ManageWallpapers,
                          ManageCategories,
                          ManageEffects,
                          ManageScheduleSequences,
                          kSeparator,
                          ChangeDesktopWallpaper,
                          PreviousWallpaper,
                          ExcludeCurrentWallpaper,
                          TrashCurrentWallpaper,
                          kSeparator,
                          ShowDesktopWithWallpaper,
                          ShowDesktopWithoutWallpaper,
                          kSeparator,
                          ChangeWallpaperAutomatically,
                          DoNotChangeWallpaperAutomatically,
                          kSeparator,
                          kProfilesMenu,
                          kSeparator,
                          CleanWallpaperList,
                          BackupRestoreData,
                          kSeparator,
                          GeneralSettings};
// The help pages come first, then the checks for new wallpapers and versions, then the web links,
// and About last.
const int kHelpMenu[] = {Help,
                         GettingStartedTutorial,
                         kSeparator,
                         ShowNewWallpapers,
                         CheckForNewVersions,
                         kSeparator,
                         WallpapersGallery,
                         OtherProducts,
                         HomePage,
                         MemberArea,
                         Contact,
                         kSeparator,
                         About};

// The menu bar order is File, View, Tools, Help. Each title is marked for translation and paired
// with its id list.
const FrameMenu kMenuBar[] = {
    {QT_TRANSLATE_NOOP("CMainFrame", "&File"), kFileMenu},
    {QT_TRANSLATE_NOOP("CMainFrame", "&View"), kViewMenu},
    {QT_TRANSLATE_NOOP("CMainFrame", "&Tools"), kToolsMenu},
    {QT_TRANSLATE_NOOP("CMainFrame", "&Help"), kHelpMenu},
};

// Only the five commands with a last label in kCommands appear here. Separators split the three
// panes, the schedule pane and the change action.
const int kToolbar[] = {ManageWallpapers,        ManageCategories, ManageEffects,         kSeparator,
                        ManageScheduleSequences, kSeparator,       ChangeDesktopWallpaper};

// The tray menu holds ShowWindow, OpenCurrentWallpaper, ShowCurrentWallpaperInFolder and
// AboutThisWallpaper, which appear in no other layout here. It also repeats the change and
// previous actions near the top and ends with Exit after a separator.
const int kTrayMenu[] = {ShowWindow,
                         kSeparator,
                         ChangeDesktopWallpaper,
                         PreviousWallpaper,
                         kSeparator,
                         OpenCurrentWallpaper,
                         ShowCurrentWallpaperInFolder,
                         AboutThisWallpaper,
                         ExcludeCurrentWallpaper,
                         TrashCurrentWallpaper,
                         kSeparator,
                         ShowDesktopWithWallpaper,
                         ShowDesktopWithoutWallpaper,
                         kSeparator,
                         ChangeWallpaperAutomatically,
                         DoNotChangeWallpaperAutomatically,
                         ManageScheduleSequences,
                         kSeparator,
                         kProfilesMenu,
                         GeneralSettings,
                         kSeparator,
                         ShowNewWallpapers,
                         WallpapersGallery,
                         kSeparator,
                         Exit};

// Only the fixed head of the profiles submenu is listed: the manage command, then a separator.
const int kProfilesEntries[] = {ManageUserProfiles, kSeparator};

} // namespace

// These spans view static arrays, so they stay valid for the whole run.
std::span<const FrameCommand> FrameCommands() {
    return kCommands;
}

// A linear search over the table. It returns the first entry whose id matches, or nullptr for any
// id the table lacks, so callers must test the result.
const FrameCommand* FindFrameCommand(int id) {
    const auto found = std::find_if(std::begin(kCommands), std::end(kCommands),
                                    [id](const FrameCommand& c) { return c.id == id; });
    return found == std::end(kCommands) ? nullptr : &*found;
}

std::span<const FrameMenu> MenuBarLayout() {
    return kMenuBar;
}

std::span<const int> ToolbarLayout() {
    return kToolbar;
}

std::span<const int> TrayMenuLayout() {
    return kTrayMenu;
}

std::span<const int> ProfilesMenuLayout() {
    return kProfilesEntries;
}

// Returns the untranslated format, with %1 for the profile's name. The caller translates it under
// CMainFrame and fills %1; for example, 'Work' gives "Set the 'Work' user profile".
const char* ProfilePromptFormat() {
    return QT_TRANSLATE_NOOP("CMainFrame", "Set the '%1' user profile");
}

// Only the first character is tested, so the check is on exactly when the build's URL is
// non-empty.
bool HasVersionCheck() {
    return *BuildSettings::kVersionCheckUrl != '\0';
}

bool HasNewWallpaperFeed() {
    // Once the variable is set, it overrides the build. An empty value turns the feed off even
    // when the build has a URL, and any other value turns it on.
    if (qEnvironmentVariableIsSet("ORVIASCAPE_FEED_URL"))
        return !qEnvironmentVariableIsEmpty("ORVIASCAPE_FEED_URL");
    // With the variable unset, the build's feed URL decides, on when non-empty.
    return *BuildSettings::kFeedUrl != '\0';
}
