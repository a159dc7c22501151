#pragma once

#include <QIcon>
#include <QString>

#include <vector>

// The program's pictures, reached by the numbers of resourceids.h. All of them are SVG files bundled
// in the program (resources/icons), drawn for 16 x 16 pixels and scaled cleanly to any size by Qt's
// SVG icon engine.
// A QGuiApplication must exist before any of these is called.

// The picture of a bitmap resource number (BitmapId); a null icon for a number that has none.
QIcon BitmapIcon(int resourceNumber);

// The picture of a toolbar button by its command id (CommandId::ManageWallpapers, ManageCategories,
// ManageEffects, ManageScheduleSequences and ChangeDesktopWallpaper); a null icon for any other id.
QIcon ToolbarIcon(int commandId);

// Image number image (CategoryTreeImage) of the category tree's strip; a null icon for any other number.
QIcon CategoryTreeIcon(int image);

// The application icon (IconId::Application): the icon theme's "orviascape" when the theme has one
// (the installed icon, or one the user's theme draws), else the bundled picture.
QIcon ApplicationIcon();

// The resource path (":/icons/...") of a bitmap number's or toolbar command's picture; empty when it
// has none.
QString BitmapIconFile(int resourceNumber);
QString ToolbarIconFile(int commandId);
QString CategoryTreeIconFile(int image);

// Every bitmap number and every toolbar command that has a picture, in table order.
std::vector<int> BitmapIconNumbers();
std::vector<int> ToolbarIconCommands();
