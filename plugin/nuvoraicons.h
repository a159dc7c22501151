#pragma once

#include <QIcon>

// The plug-in's pictures by resource number, drawn as SVG and compiled into the library.
namespace NuvoraIcons {

inline constexpr int kNuvora = 128;      // window class icon, tray icon at rest
inline constexpr int kWindow = 151;      // window icon, small and large (one scalable drawing)
inline constexpr int kHideNormal = 132;  // hide button, normal face
inline constexpr int kHidePressed = 153; // hide button, pressed face
inline constexpr int kFound = 7001;      // new wallpapers wait; also the popup's icon
inline constexpr int kFoundBlink = 7002; // second frame of the found animation
inline constexpr int kPopupClose = 7003; // popup close button
inline constexpr int kChecking[] = {7005, 7006, 7007};

// The picture of a resource number; a null icon for an unknown one.
QIcon Icon(int id);

} // namespace NuvoraIcons
