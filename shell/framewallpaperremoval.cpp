/*
 * Takes the wallpaper shown out of the collection, by exclusion or by moving its file to the
 * trash, and then shows the next one. Each removal waits until no wallpaper change runs.
 * RemoveAndChange then applies it, refreshes the panes, and either reports the failure or starts a
 * change. A RemovalDone callback, when given, receives the outcome in place of a message box. The
 * command-line path edits change the database and refresh the panes.
 */
#include "cmainframe.h"

#include "covdatabase.h"
#include "resourceicon.h"
#include "resourceids.h"
#include "wallpaperremoval.h"

#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

// Taking the wallpaper shown out of the rotation, from the menus and for the running copy's
// command line, and the command line's edits of the wallpaper list.

void CMainFrame::WhenNoChangeRuns(std::function<void()> work) {
    // When idle, the work runs at once. Otherwise it runs on the work's next idle signal, and
    // SingleShotConnection drops the connection after that first call.
    if (!IsChangeRunning()) {
        work();
        return;
    }
    connect(m_work, &WallpaperWork::idle, this, std::move(work), Qt::SingleShotConnection);
}

void CMainFrame::RemoveAndChange(const std::function<std::optional<CommandMessage>()>& remove,
                                 RemovalDone done) {
    const std::optional<CommandMessage> failure = remove();
    RefreshPanes();
    // A failure goes to done with an empty report, or to a warning box when there is no callback.
    // No new wallpaper is chosen in that case, and the command states are recomputed.
    if (failure) {
        if (done)
            done(failure, {});
        else
            QMessageBox::warning(this, windowTitle(), MessageText(*failure));
        UpdateCommandStates();
        return;
    }
    // On success the next wallpaper is chosen, and done gets no failure plus the change's report.
    if (done)
        ChangeDesktopWallpaper([done](const ChangeReport& report) { done(std::nullopt, report); });
    else
        ChangeDesktopWallpaper();
}

void CMainFrame::ExcludeCurrentWallpaper(RemovalDone done) {
    // The path is read only when the deferred work runs, so it is the wallpaper shown then, not
    // one that a running change was about to replace.
    WhenNoChangeRuns([this, done = std::move(done)] {
        COVDatabase& database = m_services.database;
        RemoveAndChange(
            [&database] {
                return ExcludeWallpaperPicture(database, database.Changer().CurrentWallpaper.Path);
            },
            done);
    });
}

void CMainFrame::TrashWallpaper(const std::string& path, RemovalDone done) {
    // The path is copied into the deferred work. The removal lambda refers to that copy, which
    // lives until RemoveAndChange returns, since remove() is called inside it.
    WhenNoChangeRuns([this, path, done = std::move(done)] {
        COVDatabase& database = m_services.database;
        RemoveAndChange(
            [&database, &path]() -> std::optional<CommandMessage> {
                // Another change may have come between the question and now: only the picture
                // the user was asked about goes.
                if (path.empty() || database.Changer().CurrentWallpaper.Path != path)
                    return CommandMessage{
                        {},
                        "CMainFrame",
                        QT_TRANSLATE_NOOP(
                            "CMainFrame",
                            "%1 is no longer the wallpaper shown; nothing was moved to the trash."),
                        {{QFile::decodeName(QByteArray::fromStdString(path))}}};
                // Reached only when the path is still the wallpaper shown.
                return TrashWallpaperPicture(database, path);
            },
            done);
    });
}

void CMainFrame::AskToTrashCurrentWallpaper() {
    // Copied rather than referenced. exec() below runs the event loop, and a change may then
    // replace CurrentWallpaper, which TrashWallpaper checks against this copy. No question is
    // asked when no wallpaper is shown.
    const std::string path = m_services.database.Changer().CurrentWallpaper.Path;
    if (path.empty())
        return;
    const QString file = QFile::decodeName(QByteArray::fromStdString(path));
    QMessageBox box(QMessageBox::Question, windowTitle(),
                    tr("Move \"%1\" to the trash?").arg(QFileInfo(file).fileName()), QMessageBox::Cancel,
                    this);
    // The whole path on a line of its own: the question names only the file.
    box.setInformativeText(file + "\n\n" +
                           tr("The picture leaves the collection, and the next wallpaper is shown. The file "
                              "manager can restore it from the trash."));
    QPushButton* move = box.addButton(tr("Move to Trash"), QMessageBox::AcceptRole);
    move->setIcon(BitmapIcon(BitmapId::Delete));
    // Cancel is the default button, so pressing Enter keeps the file.
    box.setDefaultButton(QMessageBox::Cancel);
    box.exec();
    // Any other way of closing the box moves nothing.
    if (box.clickedButton() == move)
        TrashWallpaper(path);
}

CollectionPathEdit CMainFrame::AddWallpaperPaths(const std::vector<std::string>& paths,
                                                 const std::string& category) {
    // Both edits return the database's account of the change and leave the panes refreshed.
    const CollectionPathEdit edit = AddCollectionPaths(m_services.database, paths, category);
    RefreshPanes();
    return edit;
}

CollectionPathEdit CMainFrame::RemoveWallpaperPaths(const std::vector<std::string>& paths) {
    const CollectionPathEdit edit = RemoveCollectionPaths(m_services.database, paths);
    RefreshPanes();
    return edit;
}
