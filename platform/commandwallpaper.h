#pragma once

#include "basicdesktopwallpaper.h"

#include <QStringList>

// A desktop told through a program: an argument vector whose first element is the program and in
// whose arguments "%f" stands for the bitmap path and "%m" for a monitor's name. The vector is run as
// it is, never through a shell.
// Serves the user's own command (name "command") and desktops whose tool takes plain arguments (LXQt).
class CommandWallpaper final : public BasicDesktopWallpaper {
public:
    // An empty removeCommand means the desktop cannot be shown without a wallpaper this way.
    CommandWallpaper(std::string name, QStringList applyCommand, QStringList removeCommand);

    // The user's command templates, split into argument vectors the way a shell splits words
    // ("double quotes" group words) before "%f" is replaced, so the path is never split or interpreted.
    static std::unique_ptr<CommandWallpaper> FromTemplates(const QString& applyTemplate,
                                                           const QString& removeTemplate);
    // pcmanfm-qt --set-wallpaper PATH --wallpaper-mode=center; removal: --wallpaper-mode=color.
    static std::unique_ptr<CommandWallpaper> Lxqt();

    bool apply(const std::string& bitmapPath) override;
    // With "%m" in the command, it runs once a monitor with that monitor's name and own bitmap;
    // without, once with the spanning bitmap.
    bool applyLayout(const LayoutBitmaps& bitmaps) override;
    int bitmapsWanted() const override;
    bool remove() override;

private:
    bool perMonitor() const;
    // Runs command with %f and %m filled in; an empty command fails with the reason notConfigured,
    // a text marked for DesktopBackendText.
    bool run(const QStringList& command, const QString& bitmapPath, const QString& monitor,
             const char* notConfigured);

    QStringList m_applyCommand;
    QStringList m_removeCommand;
};
