#pragma once

#include "basicdesktopwallpaper.h"

#include <memory>
#include <string>
#include <vector>

// A desktop that keeps its wallpaper in GSettings, written through the gsettings tool:
// GNOME and the desktops built on its settings (Ubuntu, Budgie, Unity), Cinnamon and MATE.
class GSettingsWallpaper final : public BasicDesktopWallpaper {
public:
    struct Keys {
        std::string schema;
        // The keys that name the picture; the first must exist, the others are written where the schema has
        // them.
        std::vector<std::string> pictureKeys;
        // Whether the picture keys take a file URI (GNOME, Cinnamon) or a plain path (MATE).
        bool pictureAsUri = true;
        // Empty for a schema without picture options.
        std::string optionsKey = "picture-options";
    };

    GSettingsWallpaper(std::string name, Keys keys);

    // org.gnome.desktop.background: picture-uri and picture-uri-dark.
    static std::unique_ptr<GSettingsWallpaper> Gnome();
    // org.cinnamon.desktop.background: picture-uri.
    static std::unique_ptr<GSettingsWallpaper> Cinnamon();
    // org.mate.background: picture-filename.
    static std::unique_ptr<GSettingsWallpaper> Mate();
    // The lock screens: org.gnome.desktop.screensaver picture-uri, org.mate.screensaver
    // picture-filename (which has no picture options).
    static std::unique_ptr<GSettingsWallpaper> GnomeLockScreen();
    static std::unique_ptr<GSettingsWallpaper> MateLockScreen();

    // Writes the picture keys and "centered", then reads them back to make sure they were kept.
    bool apply(const std::string& bitmapPath) override;
    // The same with the spanning bitmap and "spanned", which stretches it over the monitors' bounding
    // box: as it has exactly that size, every monitor shows its own part pixel for pixel.
    bool applyLayout(const LayoutBitmaps& bitmaps) override;
    // Sets the picture options to "none"; the picture keys stay.
    bool remove() override;

private:
    // Writes the picture keys for the bitmap and the picture options as the option literal.
    bool show(const std::string& bitmapPath, const std::string& option);
    bool run(const std::vector<std::string>& arguments, std::string* output);
    bool setChecked(const std::string& key, const std::string& literal);

    Keys m_keys;
};
