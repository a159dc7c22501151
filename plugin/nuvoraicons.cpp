/*
 * Maps a resource number to an SVG in the library's resources by a linear search of a small table.
 * kNuvora and kWindow share one drawing.
 */
#include "nuvoraicons.h"

#include <QString>

#include <utility>

namespace NuvoraIcons {

QIcon Icon(int id) {
    // The checking frames are written as literal numbers, the same ones as kChecking in the
    // header.
    static constexpr std::pair<int, const char*> kFiles[] = {
        {kNuvora, "nuvora"},          {kWindow, "nuvora"},
        {kHideNormal, "hide"},        {kHidePressed, "hide-pressed"},
        {kFound, "found-1"},          {kFoundBlink, "found-2"},
        {kPopupClose, "popup-close"}, {7005, "checking-1"},
        {7006, "checking-2"},         {7007, "checking-3"},
    };
    for (const auto& [number, name] : kFiles) {
        if (number == id)
            return QIcon(QString(":/nuvora/icons/%1.svg").arg(QString::fromLatin1(name)));
    }
    return {};
}

} // namespace NuvoraIcons
