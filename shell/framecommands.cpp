#include "framecommands.h"

#include "buildsettings.h"
#include "resourceids.h"

#include <QtGlobal>

#include <algorithm>

namespace {

using namespace CommandId;

const FrameCommand kCommands[] = {
    {Exit, "E&xit", nullptr, "Quit Orviascape", BitmapId::Exit, nullptr},
    {Toolbar, "&Toolbar", nullptr, "Show or hide the toolbar", 0, nullptr},
    {StatusBar, "&Status Bar", nullptr, "Show or hide the status bar", 0, nullptr},
    {GeneralSettings, "General Settings", nullptr, "Change the general settings of Orviascape",
     BitmapId::GeneralSettings, nullptr},
    {CleanWallpaperList, "Clean Wallpaper List", nullptr,
     "Remove the wallpapers whose files or folders no longer exist", BitmapId::CleanWallpaperList, nullptr},
    {BackupRestoreData, "Backup/Restore Data", nullptr, "Back up your wallpaper data or restore a backup",
     BitmapId::BackupRestoreData, nullptr},
    {StartPage, "Start Page", nullptr, "Show the start page", 0, nullptr},
    {ManageWallpapers, "Manage Wallpapers", nullptr,
     "Add, remove and look through the wallpapers of a category", 0, "Wallpapers"},
    {ManageCategories, "Manage Categories", nullptr, "Change the display settings of a category", 0,
     "Categories"},
    {ManageEffects, "Manage Effects", nullptr, "Add and arrange the image effects of a category", 0,
     "Effects"},
    {ManageScheduleSequences, "Manage Schedule && Sequences", nullptr,
     "Choose when the wallpaper changes and in which order the wallpapers come", 0, "Schedule && Sequences"},
    {ChangeDesktopWallpaper, "Change Desktop Wallpaper", "&Change Desktop Wallpaper",
     "Change the desktop wallpaper now", BitmapId::ChangeDesktopWallpaper, "Change Desktop Wallpaper"},
    {PreviousWallpaper, "Previous Wallpaper", "&Previous Wallpaper",
     "Show the wallpaper shown before this one again", BitmapId::PreviousWallpaper, nullptr},
    {OpenCurrentWallpaper, "Open Current Wallpaper", nullptr, "Open the picture of the desktop wallpaper",
     BitmapId::File, nullptr},
    {ShowCurrentWallpaperInFolder, "Show Current Wallpaper in Folder", nullptr,
     "Show the picture of the desktop wallpaper in the file manager", BitmapId::OpenFolder, nullptr},
    {ShowDesktopWithWallpaper, "Show Desktop With Wallpaper", nullptr, "Show the desktop with a wallpaper", 0,
     nullptr},
    {ShowDesktopWithoutWallpaper, "Show Desktop Without Wallpaper", nullptr,
     "Show the desktop without a wallpaper", 0, nullptr},
    {ChangeWallpaperAutomatically, "Change Wallpaper Automatically", nullptr,
     "Change the wallpaper on the schedule you have set", 0, nullptr},
    {DoNotChangeWallpaperAutomatically, "Do Not Change Wallpaper Automatically", nullptr,
     "Keep the wallpaper until you change it yourself", 0, nullptr},
    {ManageUserProfiles, "Manage User Profiles", nullptr, "Create, copy, rename and delete user profiles",
     BitmapId::UserProfiles, nullptr},
    {ShowNewWallpapers, "Show New Wallpapers", nullptr, "Show the wallpapers newly published in the gallery",
     BitmapId::ShowNewWallpapers, nullptr},
    {OtherProducts, "Other Products", nullptr, "Visit the page of our other products", BitmapId::WebLink,
     nullptr},
    {CheckForNewVersions, "Check For New Versions", nullptr,
     "Check whether a new version of Orviascape is out", BitmapId::CheckForNewVersions, nullptr},
    {WallpapersGallery, "Orvia Wallpapers Gallery", "Orvia Wallpapers", "Visit the Orvia wallpapers gallery",
     BitmapId::WebLink, nullptr},
    {HomePage, "Tellbrook Home Page", nullptr, "Visit the Tellbrook home page", BitmapId::WebLink, nullptr},
    {MemberArea, "Tellbrook Member Area", nullptr, "Visit the Tellbrook member area", BitmapId::WebLink,
     nullptr},
    {Help, "Help", nullptr, "Open the Orviascape help", BitmapId::Help, nullptr},
    {GettingStartedTutorial, "Getting Started Tutorial", nullptr, "Open the getting started tutorial", 0,
     nullptr},
    {Contact, "Contact Tellbrook", nullptr, "Write to Tellbrook", BitmapId::Contact, nullptr},
    {About, "&About Orviascape", nullptr, "Show the program's name and version", BitmapId::About, nullptr},
    {ShowWindow, "&Orviascape", nullptr, "Show the Orviascape window", BitmapId::ShowWindow, nullptr},
};

const int kFileMenu[] = {Exit};
const int kViewMenu[] = {Toolbar, StatusBar, kSeparator, StartPage};
const int kToolsMenu[] = {ManageWallpapers,
                          ManageCategories,
                          ManageEffects,
                          ManageScheduleSequences,
                          kSeparator,
                          ChangeDesktopWallpaper,
                          PreviousWallpaper,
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

const FrameMenu kMenuBar[] = {
    {"&File", kFileMenu},
    {"&View", kViewMenu},
    {"&Tools", kToolsMenu},
    {"&Help", kHelpMenu},
};

const int kToolbar[] = {ManageWallpapers,        ManageCategories, ManageEffects,         kSeparator,
                        ManageScheduleSequences, kSeparator,       ChangeDesktopWallpaper};

const int kTrayMenu[] = {ShowWindow,
                         kSeparator,
                         ChangeDesktopWallpaper,
                         PreviousWallpaper,
                         kSeparator,
                         OpenCurrentWallpaper,
                         ShowCurrentWallpaperInFolder,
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

const int kProfilesEntries[] = {ManageUserProfiles, kSeparator};

} // namespace

std::span<const FrameCommand> FrameCommands() {
    return kCommands;
}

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

const char* ProfilePromptFormat() {
    return "Set the '%1' user profile";
}

bool HasVersionCheck() {
    return *BuildSettings::kVersionCheckUrl != '\0';
}

bool HasNewWallpaperFeed() {
    if (qEnvironmentVariableIsSet("ORVIASCAPE_FEED_URL"))
        return !qEnvironmentVariableIsEmpty("ORVIASCAPE_FEED_URL");
    return *BuildSettings::kFeedUrl != '\0';
}
