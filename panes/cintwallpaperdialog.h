#pragma once

#include "cguiextdialogbackground.h"
#include "cguiextfont.h"
#include "previewloader.h"

#include <QPixmap>
#include <QSize>
#include <QString>
#include <QWidget>

class CGUIExtButton;
class CGUIExtMsgWnd;
class CPaneHost;
class CWallpaperListCtrl;
class QLabel;

// The wallpapers pane of the main window (pane 2): the folders and image files of the category
// selected in the tree, a preview of the one selected image with its size, the "Add Wallpapers"
// button, and "Excluded Pictures…" for the profile's list of pictures left out of the rotation.
// With "All Categories" selected it shows only a message asking for a category, as wallpapers
// always belong to a named one.
class CIntWallpaperDialog final : public QWidget {
    Q_OBJECT

public:
    explicit CIntWallpaperDialog(CPaneHost& host, QWidget* parent = nullptr);
    ~CIntWallpaperDialog() override;

    // Shows the tree's selected category again: reloads the list, shows the list or the message and
    // updates the preview once control is back in the event loop.
    void ReloadList();

    CWallpaperListCtrl& List() const { return *m_list; }
    // Replaces how preview pictures are decoded (PreviewLoader::DecodePreview at first).
    void SetPreviewDecoder(PreviewLoader::Decoder decoder) { m_loader->SetDecoder(std::move(decoder)); }

private:
    void ShowControlsForCategory();
    // Queues one UpdatePreviewWnd for however many selection changes come before it runs.
    void PostUpdatePreview();
    void UpdatePreviewWnd();
    // The credit of a picture an online source brought, a line each for its title, author and
    // licence; empty for any other picture.
    QString CreditText(const std::string& path) const;
    void OnPreviewLoaded(const QString& path, const PreviewLoader::Preview& preview);
    void OnAddWallpapers();
    void OnExcludedPictures();
    void OnHelp();

    CPaneHost& m_host;
    CGUIExtDialogBackground m_background;
    CGUIExtFont m_boldFont;
    CWallpaperListCtrl* m_list;
    QLabel* m_preview;
    QLabel* m_previewText;
    CGUIExtButton* m_addWallpapers;
    CGUIExtButton* m_excludedPictures;
    CGUIExtButton* m_help;
    CGUIExtMsgWnd* m_msgWnd;
    PreviewLoader* m_loader;

    // The path whose picture the preview holds or is being decoded; empty for none.
    QString m_strPreviewPath;
    QPixmap m_previewBitmap;
    QSize m_sizePreviewImage;
    bool m_previewUpdatePosted = false;
};
