/*
 * Serves as the main window for the category tree and the right-hand panes. Each CPaneHost call is
 * forwarded to the frame, the collection database, the settings or the wallpaper work the host was
 * built with. The host only holds references, so those four must outlive it.
 */
#include "framepanehost.h"

#include "buildsettings.h"
#include "categorydrop.h"
#include "ccategoryview.h"
#include "cmainframe.h"
#include "covdatabase.h"
#include "desktoplinks.h"
#include "wallpaperwork.h"

FramePaneHost::FramePaneHost(CMainFrame& frame, COVDatabase& database, SettingsBackend& settings,
                             WallpaperWork& work)
    : m_frame(frame), m_database(database), m_settings(settings), m_work(work) {}

QString FramePaneHost::GetSelectedCategory() const {
    return m_frame.CategoryView().GetSelectedCategory();
}

// The call is queued by name through Qt's meta-object system, so RefreshPanes must stay invokable
// on CMainFrame. The refresh runs after the caller returns, which lets a pane ask for it from
// within its own handlers.
void FramePaneHost::PostRefreshPanes() {
    QMetaObject::invokeMethod(&m_frame, "RefreshPanes", Qt::QueuedConnection);
}

void FramePaneHost::SelectPane(int pane) {
    m_frame.SelectPane(pane);
}

void FramePaneHost::AddDroppedFiles(const QStringList& localPaths, const QString& category) {
    // An empty category name means there is nowhere to put the files, so the drop is ignored.
    if (category.isEmpty())
        return;
    AddDroppedPaths(m_database, localPaths, category);
    // The list is sorted and saved before the refresh is posted, so the panes read the stored
    // order.
    m_database.SortWallpaperPaths();
    m_database.SaveAll();
    PostRefreshPanes();
}

void FramePaneHost::SetWallpaper(const COVWallpaperPath& wallpaper, std::function<void(bool)> done) {
    m_work.SetWallpaper(wallpaper, std::move(done));
}

void FramePaneHost::RefreshWallpaper(std::function<void(bool)> done) {
    // The work's callback also carries a text, which the panes do not take. A null done is allowed
    // and skipped.
    m_work.RefreshWallpaper([done = std::move(done)](bool shown, const std::string&) {
        if (done)
            done(shown);
    });
}

void FramePaneHost::SetProfileMenuEnabled(bool enabled) {
    m_frame.SetProfileMenuEnabled(enabled);
}

void FramePaneHost::OpenHelpPage(int contextId) {
    ::OpenHelpPage(contextId);
}

PaneWebLinks FramePaneHost::WebLinks() const {
    // Both addresses come from the build settings, not from the user's settings.
    return {BuildSettings::kGalleryUrl, BuildSettings::kTutorialsUrl};
}

void FramePaneHost::OpenWebPage(const QString& address) {
    ::OpenWebPage(address);
}
