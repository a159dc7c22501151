#pragma once

#include <array>

// The program's fixed numbers in one place: the commands of the main window's menus, toolbar and
// tray menu, the panes of the right-hand view, the help topics, the main window's timers and the
// pictures. Settings, help anchors and plug-ins depend on these values, so they never change.

// Commands of the main menu, the toolbar and the tray menu.
namespace CommandId {
inline constexpr int ShowWindow = 32801; // "&Orviascape" in the tray menu
inline constexpr int StartPage = 32802;
inline constexpr int ShowDesktopWithoutWallpaper = 32804;
inline constexpr int ShowDesktopWithWallpaper = 32805;

inline constexpr int GeneralSettings = 33101;
inline constexpr int CleanWallpaperList = 33102;
inline constexpr int BackupRestoreData = 33103;
inline constexpr int ManageWallpapers = 33104;
inline constexpr int ManageCategories = 33105;
inline constexpr int ManageEffects = 33106;
inline constexpr int ManageScheduleSequences = 33107;

inline constexpr int ChangeDesktopWallpaper = 33121;
inline constexpr int ChangeWallpaperAutomatically = 33122;
inline constexpr int DoNotChangeWallpaperAutomatically = 33123;
inline constexpr int PreviousWallpaper = 33124;
inline constexpr int OpenCurrentWallpaper = 33125;
inline constexpr int ShowCurrentWallpaperInFolder = 33126;
inline constexpr int ExcludeCurrentWallpaper = 33127; // "Don't Show This Wallpaper Again"
inline constexpr int TrashCurrentWallpaper = 33128;   // "Move This Wallpaper to Trash"
inline constexpr int AboutThisWallpaper = 33129;

inline constexpr int ManageUserProfiles = 33141;
// The "User Profiles" menu lists one entry per profile, entry k with the id FirstProfile + k.
inline constexpr int FirstProfile = 101;
inline constexpr int LastProfile = 163;
inline constexpr int MaxProfileEntries = LastProfile - FirstProfile + 1;

inline constexpr int ShowNewWallpapers = 33161;
inline constexpr int OtherProducts = 33162;
inline constexpr int CheckForNewVersions = 33163;
inline constexpr int WallpapersGallery = 33164;
inline constexpr int HomePage = 33165;
inline constexpr int MemberArea = 33166;

inline constexpr int Help = 33181;
inline constexpr int GettingStartedTutorial = 33182;
inline constexpr int Contact = 33183;
inline constexpr int About = 33184;

inline constexpr int Toolbar = 59392;
inline constexpr int StatusBar = 59393;
inline constexpr int Exit = 57665;
} // namespace CommandId

// The panes of the right-hand view, as the main window and the start page select them.
namespace PaneNumber {
inline constexpr int None = 0;
inline constexpr int StartPage = 1;
inline constexpr int Wallpapers = 2;
inline constexpr int CategorySettings = 3;
inline constexpr int Effects = 4;
} // namespace PaneNumber

// Help topics. A screen's "Help" button and F1 open the help page at the anchor "context-<id>".
namespace HelpContext {
inline constexpr int UserProfiles = 150;
inline constexpr int CleanWallpaperList = 151;
inline constexpr int BackupRestoreData = 152;
inline constexpr int GeneralSettings = 153;
inline constexpr int WallpapersPane = 158;
inline constexpr int Schedule = 159;
inline constexpr int EffectsPane = 160;
inline constexpr int CategorySettingsPane = 161;
// The start page; "Getting Started Tutorial" opens the same topic.
inline constexpr int StartPage = 162;
inline constexpr int GettingStarted = StartPage;

inline constexpr std::array<int, 9> All = {UserProfiles,    CleanWallpaperList,   BackupRestoreData,
                                           GeneralSettings, WallpapersPane,       Schedule,
                                           EffectsPane,     CategorySettingsPane, StartPage};
} // namespace HelpContext

// The main window's timers and their periods.
namespace TimerId {
inline constexpr int Rotation = 1001;
inline constexpr int NewWallpaperCheck = 1002;
inline constexpr int VersionCheck = 1003;
} // namespace TimerId

namespace TimerPeriodMs {
inline constexpr int Rotation = 60000;
inline constexpr int NewWallpaperCheck = 60000;
inline constexpr int VersionCheck = 30000;
} // namespace TimerPeriodMs

// Pictures of buttons, menu entries and windows (see BitmapIcon in resourceicon.h).
namespace BitmapId {
inline constexpr int ManageWallpapers = 143; // the start page's "Manage Wallpapers" button
inline constexpr int ExampleThemes = 144;    // the profiles dialog's examples of themed profiles
inline constexpr int ShowWindow = 200;
inline constexpr int Ok = 201;
inline constexpr int Cancel = 202;
inline constexpr int Add = 205;
inline constexpr int Delete = 206;
inline constexpr int MoveUp = 207;
inline constexpr int MoveDown = 208;
inline constexpr int Apply = 209;
inline constexpr int GeneralSettings = 210;
inline constexpr int CleanWallpaperList = 211;
inline constexpr int BackupRestoreData = 212;
inline constexpr int UserProfiles = 213;
inline constexpr int ShowNewWallpapers = 214;
inline constexpr int CheckForNewVersions = 215;
inline constexpr int WebLink = 216;
inline constexpr int Help = 217;
inline constexpr int Contact = 218;
inline constexpr int About = 219;
inline constexpr int Folder = 220; // "Add Folder"
inline constexpr int File = 221;   // "Add Images"
inline constexpr int Rename = 222;
inline constexpr int Copy = 223;
inline constexpr int Schedule = 224;
inline constexpr int OpenFolder = 226; // show a folder in the file manager
inline constexpr int Exit = 228;
inline constexpr int ChangeDesktopWallpaper = 230;
inline constexpr int PreviousWallpaper = 231;
inline constexpr int PromptOk = 3101;     // the text prompt's "OK"
inline constexpr int PromptCancel = 3102; // the text prompt's "Cancel"
inline constexpr int Information = 3103;  // the balloon tooltips' icon

// clang-format off
inline constexpr std::array<int, 32> All = {
    ManageWallpapers, ExampleThemes, ShowWindow, Ok, Cancel, Add, Delete, MoveUp, MoveDown, Apply,
    GeneralSettings, CleanWallpaperList, BackupRestoreData, UserProfiles, ShowNewWallpapers,
    CheckForNewVersions, WebLink, Help, Contact, About, Folder, File, Rename, Copy, Schedule,
    OpenFolder, Exit, ChangeDesktopWallpaper, PreviousWallpaper, PromptOk, PromptCancel, Information};
// clang-format on
} // namespace BitmapId

// The category tree's pictures: bitmap 225, a strip of 16 x 16 images taken by position.
namespace CategoryTreeImage {
inline constexpr int Bitmap = 225;
inline constexpr int Root = 0;             // "All Categories"
inline constexpr int Category = 1;         // a category
inline constexpr int SelectedCategory = 2; // the selected category

inline constexpr std::array<int, 3> All = {Root, Category, SelectedCategory};
} // namespace CategoryTreeImage

// The application icon: main window, tray icon and the installed desktop entry.
namespace IconId {
inline constexpr int Application = 128;
} // namespace IconId
