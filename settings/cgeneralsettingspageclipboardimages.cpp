/*
 * A settings page with one group: a read-only field holding the clipboard images folder, a "..."
 * button to choose another folder, and a button that opens the folder in the file manager.
 * LoadPage fills the field from the stored folder, and SavePage writes the field's text back under
 * kClipboardImagesTargetFolderLastPath. Since the field is read-only, it changes only through
 * OnBrowse. ValidatePage always agrees.
 */
#include "cgeneralsettingspageclipboardimages.h"

#include "cguiextbutton.h"
#include "cguiextfont.h"
#include "cguiexttooltipctrl.h"
#include "choosefolder.h"
#include "iconbutton.h"
#include "resourceids.h"
#include "settingshelpers.h"
#include "settingstable.h"

#include <QDesktopServices>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QUrl>
#include <QVBoxLayout>

CGeneralSettingsPageClipboardImages::CGeneralSettingsPageClipboardImages(SettingsBackend& settings,
                                                                         QWidget* parent)
    : CPrefPageBaseDialog(parent), m_settings(settings) {
    setObjectName(QStringLiteral("clipboardImagesPage"));
    auto* group = new QGroupBox(tr("Image location"), this);
    group->setObjectName(QStringLiteral("imageLocationGroup"));
    auto* text =
        new QLabel(tr("The images pasted from the clipboard will be created in this folder."), group);
    text->setWordWrap(true);
    m_folder = new QLineEdit(group);
    m_folder->setObjectName(QStringLiteral("clipboardFolder"));
    m_folder->setAccessibleName(tr("Folder of the clipboard images"));
    // Typing is not possible, so the text is always either the stored folder or one picked in
    // OnBrowse.
    m_folder->setReadOnly(true);
    m_folder->setMinimumWidth(320);
    m_browse = new CGUIExtButton(tr("..."), group);
    m_browse->setObjectName(QStringLiteral("browseButton"));
    // An icon-only button, centred.
    m_explore = MakeIconButton(QString(), "exploreButton", BitmapId::OpenFolder, group);
    m_explore->SetAlignment(Qt::AlignCenter);
    // The buttons are as high as the field beside them.
    m_browse->setFixedSize(32, m_folder->sizeHint().height());
    m_explore->setFixedSize(34, m_folder->sizeHint().height());

    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(m_folder, 1);
    folderRow->addWidget(m_browse);
    folderRow->addWidget(m_explore);
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(text);
    groupLayout->addLayout(folderRow);
    MakeGroupCaptionsBold({group}, *this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(group);
    layout->addStretch();

    m_toolTips = new CGUIExtToolTipCtrl(this);
    m_toolTips->AddTool(m_browse, tr("Browse for a disk location where to create the images."));
    m_toolTips->AddTool(m_explore, tr("Open the file manager at the location at the left."));
    connect(m_browse, &QPushButton::clicked, this, &CGeneralSettingsPageClipboardImages::OnBrowse);
    connect(m_explore, &QPushButton::clicked, this, &CGeneralSettingsPageClipboardImages::OnExplore);
}

bool CGeneralSettingsPageClipboardImages::LoadPage() {
    // The std::string passes through fromStdString and toStdString on the way in and out, both
    // UTF-8.
    m_folder->setText(QString::fromStdString(ReadClipboardImagesFolder(m_settings)));
    return true;
}

bool CGeneralSettingsPageClipboardImages::SavePage() {
    Write(m_settings, kClipboardImagesTargetFolderLastPath, m_folder->text().toStdString());
    return true;
}

void CGeneralSettingsPageClipboardImages::OnBrowse() {
    // An empty result means the choice was cancelled, and the folder shown stays as it was.
    const QString folder = ChooseFolder(this, tr("Image location"), m_folder->text());
    if (!folder.isEmpty())
        m_folder->setText(folder);
}

void CGeneralSettingsPageClipboardImages::OnExplore() {
    // The field's text becomes a file URL, and whether the file manager opened it is not checked.
    QDesktopServices::openUrl(QUrl::fromLocalFile(m_folder->text()));
}
