/*
 * Lists the pictures excluded in one profile, read from m_listPath when the dialog opens. Row i of
 * the list is m_pictures[i]; when there are none, a single placeholder row that cannot be selected
 * is shown instead. Show Again writes the list without the selected rows, and Empty List writes an
 * empty one. Both go through Keep, which changes m_pictures and the view only after the file was
 * written, so the dialog always shows what the file holds.
 */
#include "cexcludedpicturesdialog.h"

#include "cguiextbutton.h"
#include "excludedpictures.h"
#include "iconbutton.h"
#include "resourceicon.h"
#include "resourceids.h"

#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QVBoxLayout>

namespace {

const char kIntroduction[] = QT_TRANSLATE_NOOP(
    "CExcludedPicturesDialog",
    "These pictures of your folders are never shown as wallpapers in this profile, as you chose with "
    "\"Don't Show This Wallpaper Again\". Take a picture off the list to see it again.");
const char kNoPictures[] = QT_TRANSLATE_NOOP("CExcludedPicturesDialog", "No picture is excluded.");

// Turns the stored bytes into text with QFile's local file-name encoding.
QString PathText(const std::string& path) {
    return QFile::decodeName(QByteArray::fromStdString(path));
}

} // namespace

// m_pictures is read from m_listPath, so m_listPath must be declared ahead of it to be initialized
// first.
CExcludedPicturesDialog::CExcludedPicturesDialog(std::string listPath, QWidget* parent)
    : QDialog(parent), m_listPath(std::move(listPath)), m_pictures(ReadExcludedPictures(m_listPath)),
      m_introduction(new QLabel(tr(kIntroduction), this)), m_list(new QListWidget(this)),
      m_showAgain(MakeIconButton(tr("Show Again"), "showAgainButton", BitmapId::Apply, this)),
      m_emptyList(MakeIconButton(tr("Empty List"), "emptyListButton", BitmapId::Delete, this)),
      m_close(MakeIconButton(tr("Close"), "closeButton", BitmapId::Ok, this)) {
    setObjectName(QStringLiteral("excludedPicturesDialog"));
    setWindowTitle(tr("Excluded Pictures"));
    setSizeGripEnabled(true);
    m_background.Apply(*this);

    m_introduction->setObjectName(QStringLiteral("introduction"));
    m_introduction->setWordWrap(true);
    m_list->setObjectName(QStringLiteral("excludedList"));
    m_list->setAccessibleName(tr("Excluded pictures"));
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setIconSize(QSize(16, 16));
    m_close->setDefault(true);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_showAgain);
    buttons->addWidget(m_emptyList);
    buttons->addStretch();
    buttons->addWidget(m_close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_introduction);
    layout->addWidget(m_list, 1);
    layout->addLayout(buttons);

    connect(m_showAgain, &QPushButton::clicked, this, &CExcludedPicturesDialog::OnShowAgain);
    connect(m_emptyList, &QPushButton::clicked, this, &CExcludedPicturesDialog::OnEmptyList);
    connect(m_close, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_list, &QListWidget::itemSelectionChanged, this,
            [this] { m_showAgain->setEnabled(!m_list->selectedItems().isEmpty()); });
    ShowPictures();
    resize(560, 360);
}

void CExcludedPicturesDialog::ShowPictures() {
    m_list->clear();
    for (const std::string& picture : m_pictures)
        m_list->addItem(new QListWidgetItem(BitmapIcon(BitmapId::File), PathText(picture)));
    if (m_pictures.empty()) {
        // Shown in the list's own colours, but never selected.
        auto* none = new QListWidgetItem(tr(kNoPictures));
        // Enabled but not selectable, so OnShowAgain never sees it.
        none->setFlags(Qt::ItemIsEnabled);
        m_list->addItem(none);
    }
    // A refilled list has no selection, so Show Again starts disabled.
    m_showAgain->setEnabled(false);
    m_emptyList->setEnabled(!m_pictures.empty());
}

void CExcludedPicturesDialog::OnShowAgain() {
    // Marks the selected rows by index. For example, pictures a, b and c with rows 0 and 2
    // selected keep only b.
    std::vector<bool> selected(m_pictures.size());
    for (const QListWidgetItem* item : m_list->selectedItems()) {
        const int row = m_list->row(item);
        if (row >= 0 && static_cast<size_t>(row) < selected.size())
            selected[static_cast<size_t>(row)] = true;
    }
    std::vector<std::string> kept;
    for (size_t i = 0; i < m_pictures.size(); ++i) {
        if (!selected[i])
            kept.push_back(m_pictures[i]);
    }
    Keep(std::move(kept));
}

void CExcludedPicturesDialog::OnEmptyList() {
    Keep({});
}

void CExcludedPicturesDialog::Keep(std::vector<std::string> pictures) {
    // If the write fails, only the warning appears; the list in memory and on screen stays as it
    // was.
    if (!WriteExcludedPictures(m_listPath, pictures)) {
        QMessageBox::warning(
            this, windowTitle(),
            tr("The list of excluded pictures could not be written to %1.").arg(PathText(m_listPath)));
        return;
    }
    m_pictures = std::move(pictures);
    ShowPictures();
}
