/*
 * Builds the wallpapers pane around the host's list control and keeps a one-picture preview in
 * step with the list's selection. Selection changes and model resets post one queued
 * UpdatePreviewWnd; for a newly selected file it asks the PreviewLoader for a decode and returns,
 * and OnPreviewLoaded stores the result only while its path still matches m_strPreviewPath, then
 * calls UpdatePreviewWnd again to show it. ReloadList re-reads the selected category from the host
 * and swaps the list for the message when there is none. The Add Wallpapers menu borrows the
 * list's own command actions and hands the choice back to the list.
 */
#include "cintwallpaperdialog.h"

#include "cexcludedpicturesdialog.h"
#include "cguiextbutton.h"
#include "cguiextmsgwnd.h"
#include "clipboarddata.h"
#include "covdatabase.h"
#include "cpanehost.h"
#include "creditlist.h"
#include "cwallpaperlistctrl.h"
#include "datafilenames.h"
#include "iconfrombitmap.h"
#include "panehelpkey.h"
#include "resourceids.h"
#include "sourceprofile.h"

#include <QAction>
#include <QGridLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenu>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {

// Marked under this class's context so that tr() at the point of use finds the translation.
const char kSelectCategoryText[] = QT_TRANSLATE_NOOP(
    "CIntWallpaperDialog", "Select a category before adding wallpapers. The categories are located in "
                           "Category Explorer (left pane control).");
// Filled with the width and height; the credit lines are appended after the trailing newline.
const char kImageSizeText[] = QT_TRANSLATE_NOOP("CIntWallpaperDialog", "Width: %1\nHeight: %2\n");
const char kImageNotFoundText[] = QT_TRANSLATE_NOOP("CIntWallpaperDialog", "The image could not be found.");

} // namespace

CIntWallpaperDialog::CIntWallpaperDialog(CPaneHost& host, QWidget* parent)
    : QWidget(parent), m_host(host), m_list(new CWallpaperListCtrl(host, this)), m_preview(new QLabel(this)),
      m_previewText(new QLabel(this)), m_addWallpapers(new CGUIExtButton(tr("Add Wallpapers"), this)),
      m_excludedPictures(new CGUIExtButton(tr("Excluded Pictures…"), this)),
      m_help(new CGUIExtButton(tr("Help"), this)), m_msgWnd(new CGUIExtMsgWnd(this)),
      m_loader(new PreviewLoader(this)) {
    m_background.Apply(*this);
    m_list->setObjectName("wallpaperList");

    m_preview->setObjectName("preview");
    // The label is fixed at the loader's box size, and the grid column below gets the same
    // minimum, so the strip does not change with the picture.
    m_preview->setFixedSize(PreviewLoader::kBoxWidth, PreviewLoader::kBoxHeight);
    m_preview->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_preview->setAccessibleName(tr("Preview"));
    m_preview->hide();

    m_previewText->setObjectName("previewText");
    // Never seen: both places that show this label set its text first.
    m_previewText->setText(tr("Static"));
    m_previewText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_previewText->setWordWrap(true);
    m_boldFont.CreateBoldCopy(*m_previewText);
    m_previewText->setFont(m_boldFont.Font());
    m_previewText->hide();

    m_addWallpapers->setObjectName("addWallpapersButton");
    m_addWallpapers->SetIcon(16, 16, IconFromBitmap(BitmapId::Add));
    m_excludedPictures->setObjectName("excludedPicturesButton");
    m_excludedPictures->SetIcon(16, 16, IconFromBitmap(BitmapId::File));
    m_help->setObjectName("helpButton");
    m_help->SetIcon(16, 16, IconFromBitmap(BitmapId::Help));
    // The two buttons of the right-hand column are as wide as each other.
    const int columnWidth =
        std::max({120, m_addWallpapers->sizeHint().width(), m_excludedPictures->sizeHint().width()});
    m_addWallpapers->setMinimumWidth(columnWidth);
    m_excludedPictures->setMinimumWidth(columnWidth);
    m_help->setMinimumWidth(75);

    // As high as its text needs at the pane's width.
    m_msgWnd->setObjectName("selectCategoryMessage");
    m_msgWnd->SetText(tr(kSelectCategoryText));

    // The list fills the pane above a strip of fixed height: the preview and its text at the left,
    // "Add Wallpapers" at the top right, "Excluded Pictures…" below it and "Help" at the bottom
    // right. The message takes the list's
    // place at the top when there is no category to show.
    auto* bottom = new QGridLayout;
    bottom->setContentsMargins(0, 0, 0, 0);
    bottom->setHorizontalSpacing(10);
    // The preview spans all three rows of the strip in column 0.
    bottom->addWidget(m_preview, 0, 0, 3, 1, Qt::AlignLeft | Qt::AlignTop);
    bottom->addWidget(m_previewText, 1, 1);
    bottom->addWidget(m_addWallpapers, 0, 2, Qt::AlignRight | Qt::AlignTop);
    bottom->addWidget(m_excludedPictures, 1, 2, Qt::AlignRight | Qt::AlignTop);
    bottom->addWidget(m_help, 2, 2, Qt::AlignRight | Qt::AlignBottom);
    bottom->setColumnMinimumWidth(0, PreviewLoader::kBoxWidth);
    // Column 1 takes the spare width, which keeps the buttons against the right edge.
    bottom->setColumnStretch(1, 1);
    bottom->setRowMinimumHeight(0, 30);
    // Row 2 takes the spare height, so Help sits at the bottom while the other two stay at the
    // top.
    bottom->setRowStretch(2, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSpacing(8);
    layout->addWidget(m_msgWnd);
    layout->addWidget(m_list, 1);
    layout->addStretch(0);
    layout->addLayout(bottom);
    // The strip keeps its place whether or not a preview shows, so the list never jumps.
    for (QWidget* widget : {static_cast<QWidget*>(m_preview), static_cast<QWidget*>(m_previewText)}) {
        QSizePolicy policy = widget->sizePolicy();
        // Without this a hidden preview would give up its space and the list above would grow and
        // shrink with each selection.
        policy.setRetainSizeWhenHidden(true);
        widget->setSizePolicy(policy);
    }

    connect(m_addWallpapers, &QPushButton::clicked, this, &CIntWallpaperDialog::OnAddWallpapers);
    connect(m_excludedPictures, &QPushButton::clicked, this, &CIntWallpaperDialog::OnExcludedPictures);
    connect(m_help, &QPushButton::clicked, this, &CIntWallpaperDialog::OnHelp);
    new PaneHelpKey(*this, [this] { OnHelp(); });
    connect(m_list->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &CIntWallpaperDialog::PostUpdatePreview);
    // A reload is connected on its own so that the preview updates even when no selectionChanged
    // comes with the reset.
    connect(m_list->model(), &QAbstractItemModel::modelReset, this, &CIntWallpaperDialog::PostUpdatePreview);
    connect(m_loader, &PreviewLoader::Loaded, this, &CIntWallpaperDialog::OnPreviewLoaded);

    // Fills the list for the category selected at construction.
    ReloadList();
}

CIntWallpaperDialog::~CIntWallpaperDialog() = default;

void CIntWallpaperDialog::ReloadList() {
    // The category is set before LoadItems, and ShowControlsForCategory then reads it back from
    // the list.
    m_list->SetCategory(m_host.GetSelectedCategory());
    // The list's model reset posts the preview's update.
    m_list->LoadItems();
    ShowControlsForCategory();
}

void CIntWallpaperDialog::ShowControlsForCategory() {
    // Empty means All Categories or no selection: the list and Add Wallpapers hide and the message
    // shows; Excluded Pictures and Help stay.
    const bool category = !m_list->Category().isEmpty();
    m_list->setEnabled(category);
    m_list->setVisible(category);
    m_addWallpapers->setVisible(category);
    m_msgWnd->setVisible(!category);
}

void CIntWallpaperDialog::PostUpdatePreview() {
    // Collapses a burst: five selection changes before the event loop runs give one update.
    if (m_previewUpdatePosted)
        return;
    m_previewUpdatePosted = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared before the update, so a change made during it can post again.
            m_previewUpdatePosted = false;
            UpdatePreviewWnd();
        },
        Qt::QueuedConnection);
}

QString CIntWallpaperDialog::CreditText(const std::string& path) const {
    // The credits file is read anew on each call, that is, each time a picture's size is shown.
    CreditList credits;
    credits.Load(m_host.Database().ProfileFilePath(kCreditsFile));
    const PictureCredit* credit = credits.ForPath(path);
    if (!credit)
        return {};
    QString text;
    // Each empty field is skipped; a credit with only a title and a licence gives two lines.
    if (!credit->Title.empty())
        text += QString::fromStdString(credit->Title) + '\n';
    if (!credit->Author.empty())
        text += tr("By %1").arg(QString::fromStdString(credit->Author)) + '\n';
    if (!credit->Licence.empty())
        text += tr("Licence: %1").arg(QString::fromStdString(credit->Licence)) + '\n';
    return text;
}

void CIntWallpaperDialog::UpdatePreviewWnd() {
    const std::vector<COVWallpaperPath> records = m_list->GetSelectedRecords();
    // Only exactly one selected record gets a preview; none or several fall through to the
    // clearing part below.
    if (records.size() == 1) {
        const COVWallpaperPath& record = records.front();
        const QString path = QString::fromStdString(record.Path);
        // A new path drops the old picture and size first, so nothing stale can show for it.
        if (path != m_strPreviewPath) {
            m_previewBitmap = {};
            m_sizePreviewImage = {};
            m_strPreviewPath = path;
            // A folder has no picture; a file is decoded off this thread, and until it is, neither
            // the old picture nor a text shows.
            if (record.Type != WPT_Folder) {
                m_loader->Request(path);
                m_preview->hide();
                m_previewText->hide();
                return;
            }
            // A folder cancels any decode still running for the previous file; with its null
            // picture it then falls to the clearing part, which hides the text too.
            m_loader->Cancel();
        } else if (m_loader->IsPending()) {
            return;
        }
        // Same path with a decoded picture, typically the call from OnPreviewLoaded.
        if (!m_previewBitmap.isNull()) {
            m_preview->setPixmap(m_previewBitmap);
            m_preview->show();
            // A 1920 by 1080 picture gives "Width: 1920", "Height: 1080", then any credit lines.
            m_previewText->setText(
                tr(kImageSizeText).arg(m_sizePreviewImage.width()).arg(m_sizePreviewImage.height()) +
                CreditText(record.Path));
            m_previewText->show();
            return;
        }
    }
    // Reached with no or several records selected, a folder, or a file whose decode gave no
    // picture; clearing the path makes a later update of the same file request it again.
    m_loader->Cancel();
    m_preview->hide();
    m_preview->clear();
    m_strPreviewPath.clear();
    // Only a single file without a picture gets the not-found text; folders and multiple
    // selections show no text.
    if (records.size() == 1 && records.front().Type == WPT_File) {
        m_previewText->setText(tr(kImageNotFoundText));
        m_previewText->show();
    } else {
        m_previewText->hide();
    }
}

void CIntWallpaperDialog::OnPreviewLoaded(const QString& path, const PreviewLoader::Preview& preview) {
    // A result for an earlier selection arrives too late and is dropped.
    if (path != m_strPreviewPath)
        return;
    // A failed decode leaves a null pixmap, which UpdatePreviewWnd turns into the not-found text.
    m_previewBitmap = preview.image.isNull() ? QPixmap() : QPixmap::fromImage(preview.image);
    m_sizePreviewImage = preview.size;
    UpdatePreviewWnd();
}

void CIntWallpaperDialog::OnExcludedPictures() {
    // Modal; the dialog edits the profile's excluded-pictures file.
    CExcludedPicturesDialog dialog(m_host.Database().ProfileFilePath(kExcludedPicturesFile), this);
    dialog.exec();
}

void CIntWallpaperDialog::OnAddWallpapers() {
    // The list's own entries, the clipboard one under the button's command number.
    QMenu menu(tr("Add Wallpapers"), this);
    // Each pair is the menu entry's id and the list command whose icon and text it borrows; the
    // clipboard entry carries its own id.
    const std::pair<int, int> entries[] = {
        {WallpaperListCommand::AddFolder, WallpaperListCommand::AddFolder},
        {WallpaperListCommand::AddImages, WallpaperListCommand::AddImages},
        {WallpaperListCommand::AddClipboardImageFromButton, WallpaperListCommand::AddClipboardImage}};
    for (const auto& [id, listId] : entries) {
        const QAction* command = m_list->Command(listId);
        menu.addAction(command->icon(), command->text())->setData(id);
    }
    // The last entry is the clipboard one; it is enabled only if an image is on the clipboard when
    // the menu opens.
    menu.actions().back()->setEnabled(IsClipboardImageAvailable());
    // The chosen command goes to the list once the menu has closed.
    QAction* chosen = menu.exec(m_addWallpapers->mapToGlobal(m_addWallpapers->rect().bottomLeft()));
    if (!chosen)
        return;
    const int id = chosen->data().toInt();
    // The button's clipboard id is mapped back to the list's own command; PostCommand lets it run
    // after the menu is gone.
    m_list->PostCommand(id == WallpaperListCommand::AddClipboardImageFromButton
                            ? WallpaperListCommand::AddClipboardImage
                            : id);
}

void CIntWallpaperDialog::OnHelp() {
    m_host.OpenHelpPage(HelpContext::WallpapersPane);
}
