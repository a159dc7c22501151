/*
 * Builds one run of the window from start to finish. The constructor puts a thumbnail and a feed
 * item for each entry on the run's own server, writes the hidden list if one is given, creates the
 * window against the feed's address, and blocks until the window signals that its check is done.
 * Png makes the default thumbnails, and Entries turns bare ids into entries with the default
 * gallery and thumbnail.
 */
#include "nuvorarun.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QSignalSpy>

QByteArray Png(QColor colour) {
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

Run::Run(const QList<Entry>& entries, int mode, const QByteArray& hidden, int feedStatus,
         bool trayAvailable) {
    QByteArray feed = "<?xml version=\"1.0\"?>\n<NewWallpapers>\n";
    for (const Entry& entry : entries) {
        const QString thumbnail = QString("/thumbs/%1.png").arg(entry.id);
        // Entry 3's thumbnail is not a picture.
        server.Serve(thumbnail, !entry.thumbnail.isNull() ? entry.thumbnail
                                : entry.id == 3           ? QByteArray("not a picture")
                                                          : Png(Qt::darkCyan));
        // %1 appears twice, and QString::arg fills every occurrence of the lowest marker, so id 7
        // gives both the ID 7 and the title "Wallpaper 7". The second arg call then fills %2 and
        // %3 together.
        feed +=
            QString("<Wallpaper><WallpaperID>%1</WallpaperID><Title>Wallpaper %1</Title>"
                    "<GalleryURL>%2</GalleryURL><ThumbnailURL>%3</ThumbnailURL></Wallpaper>\n")
                .arg(entry.id)
                .arg(entry.gallery.isNull() ? QString("http://gallery.test/%1").arg(entry.id) : entry.gallery,
                     server.Url(thumbnail))
                .toUtf8();
    }
    server.Serve("/feed", feed + "</NewWallpapers>\n", feedStatus);
    QDir().mkpath(dataFolder);
    if (!hidden.isEmpty())
        WriteFileBytes(HiddenFile().toStdString(), hidden.toStdString());
    NuvoraParams params{&host, kHandle, QString::fromStdString((home.cacheHome() / "Orviascape/").string()),
                        dataFolder};
    window = std::make_unique<CNuvoraWnd>(mode, params, server.Url("/feed") + "?appversion=1.21",
                                          trayAvailable, 2000);
    // The spy is made before Start, so a checkDone that Start emits on its own is still counted.
    QSignalSpy done(window.get(), &CNuvoraWnd::checkDone);
    window->Start();
    if (!done.wait(10000))
        qFatal("the check never ended");
}

QList<Run::Entry> Entries(const QList<int>& ids) {
    QList<Run::Entry> entries;
    for (int id : ids)
        entries.append({id, QString()});
    return entries;
}
