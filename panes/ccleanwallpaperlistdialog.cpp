/*
 * Removes from the collection the wallpaper paths whose file or folder is gone, checking them on a
 * BackgroundTask. OnCleanNow copies the database's path list into a shared Check and starts the
 * task. The task runs FindMissingPaths on that copy with the m_exists callback and reports its
 * count to the progress bar. When the task finishes, OnChecked removes the missing entries from
 * the database, but only for a complete run whose Check is still held. ShowRemoved then lists each
 * path once, saves and signals the change. done() and the destructor abandon a running task, and
 * done also drops the Check.
 */
#include "ccleanwallpaperlistdialog.h"

#include "backgroundtask.h"
#include "cguiextbutton.h"
#include "cguiextlistctrl.h"
#include "covdatabase.h"
#include "iconbutton.h"
#include "nocase.h"
#include "resourceicon.h"
#include "resourceids.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QProgressBar>
#include <QShortcut>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Marked for translation and translated where used through tr().
const char kIntroduction[] = QT_TRANSLATE_NOOP(
    "CCleanWallpaperListDialog",
    "This dialog allows you to clean empty references to images or folders.  If you have moved some files, "
    "the manager will still have references to the old file locations, however the files will not be found.");
const char kStart[] =
    QT_TRANSLATE_NOOP("CCleanWallpaperListDialog",
                      "Click the Clean Now button to remove all empty references from the database.");
const char kRemoved[] = QT_TRANSLATE_NOOP(
    "CCleanWallpaperListDialog", "The empty references below have just been removed from the database.");
const char kNothingFound[] =
    QT_TRANSLATE_NOOP("CCleanWallpaperListDialog", "No empty references were found.");

} // namespace

// The progress bar stays hidden until a check starts. Close is the default button, and F1 clicks
// Help.
CCleanWallpaperListDialog::CCleanWallpaperListDialog(COVDatabase& database, QWidget* parent)
    : QDialog(parent), m_database(database), m_status(new QLabel(tr(kStart), this)),
      m_list(new CGUIExtListCtrl(this)), m_progress(new QProgressBar(this)),
      m_cleanNow(MakeIconButton(tr("Clean Now"), "cleanNowButton", BitmapId::CleanWallpaperList, this)),
      m_help(MakeIconButton(tr("Help"), "helpButton", BitmapId::Help, this)),
      m_close(MakeIconButton(tr("Close"), "closeButton", BitmapId::Ok, this)),
      m_task(new BackgroundTask(this)) {
    setObjectName(QStringLiteral("cleanWallpaperListDialog"));
    setWindowTitle(tr("Clean Wallpaper List"));
    setWindowIcon(BitmapIcon(BitmapId::CleanWallpaperList));
    setSizeGripEnabled(true);
    m_background.Apply(*this);

    auto* introduction = new QLabel(tr(kIntroduction), this);
    introduction->setWordWrap(true);
    m_status->setObjectName(QStringLiteral("statusText"));
    m_statusFont.CreateBoldCopy(*m_status);
    m_status->setFont(m_statusFont.Font());
    m_status->setWordWrap(true);

    m_list->setObjectName(QStringLiteral("removedList"));
    m_list->setAccessibleName(tr("Removed references"));
    m_list->setHeaderLabels({tr("File / Folder")});
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setIconSize(QSize(16, 16));
    // The rows come sorted; the header only names the column.
    m_list->header()->setSectionsClickable(false);
    m_list->header()->setStretchLastSection(true);
    m_progress->setObjectName(QStringLiteral("checkProgress"));
    m_progress->setAccessibleName(tr("References checked"));
    m_progress->setFormat(tr("%v of %m"));
    m_progress->hide();
    m_close->setDefault(true);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_cleanNow);
    buttons->addStretch();
    buttons->addWidget(m_help);
    buttons->addWidget(m_close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(introduction);
    layout->addSpacing(6);
    layout->addWidget(m_status);
    layout->addWidget(m_list, 1);
    layout->addWidget(m_progress);
    layout->addLayout(buttons);

    connect(m_cleanNow, &QPushButton::clicked, this, &CCleanWallpaperListDialog::OnCleanNow);
    connect(m_help, &QPushButton::clicked, this,
            [this] { emit helpRequested(HelpContext::CleanWallpaperList); });
    connect(new QShortcut(QKeySequence::HelpContents, this), &QShortcut::activated, m_help,
            &QPushButton::click);
    connect(m_close, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_task, &BackgroundTask::progressed, this,
            [this](qulonglong done) { m_progress->setValue(static_cast<int>(done)); });
    connect(m_task, &BackgroundTask::finished, this, &CCleanWallpaperListDialog::OnChecked);
    resize(560, 400);
}

CCleanWallpaperListDialog::~CCleanWallpaperListDialog() {
    // The task's lambda holds its own reference to the Check, so what the worker writes outlives
    // the dialog.
    m_task->Abandon();
}

bool CCleanWallpaperListDialog::IsCleaning() const {
    return m_task->IsRunning();
}

void CCleanWallpaperListDialog::done(int result) {
    if (m_task->IsRunning()) {
        m_task->Abandon();
        // Releasing the Check here means that if OnChecked still runs, it finds none and removes
        // nothing.
        m_check.reset();
        m_progress->hide();
        m_cleanNow->setEnabled(true);
    }
    QDialog::done(result);
}

void CCleanWallpaperListDialog::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // Keeps the single column as wide as the visible list.
    m_list->header()->resizeSection(0, m_list->viewport()->width());
}

void CCleanWallpaperListDialog::OnCleanNow() {
    // A second click while a check runs is ignored.
    if (m_task->IsRunning())
        return;
    // The worker looks at a copy; the collection itself changes only here, after the check.
    auto check = std::make_shared<Check>();
    check->paths = m_database.WallpaperPaths();
    m_check = check;
    m_cleanNow->setEnabled(false);
    // For example, 250 paths give a range of 0 to 250, shown as "0 of 250".
    m_progress->setRange(0, static_cast<int>(check->paths.size()));
    m_progress->setValue(0);
    m_progress->show();
    // The lambda captures a copy of m_exists, so a later SetPathCheck has no effect on a running
    // check.
    m_task->Start([check, exists = m_exists](const BackgroundTask::Progress& progress) {
        return COVDatabase::FindMissingPaths(check->paths, check->missing, progress, exists);
    });
}

void CCleanWallpaperListDialog::OnChecked(bool complete) {
    m_progress->hide();
    m_cleanNow->setEnabled(true);
    // Moving the Check out clears m_check on every path, including an abandoned or incomplete run.
    const std::shared_ptr<Check> check = std::move(m_check);
    if (!complete || !check)
        return;
    // Each missing entry is removed from its own category, so a path filed twice is removed twice.
    for (const COVWallpaperPath& entry : check->missing)
        m_database.RemoveWallpaperPath(entry.Category, entry.Path);
    ShowRemoved(std::move(check->missing));
    // Emitted even when nothing was found, once the outcome is shown.
    emit cleaned();
}

void CCleanWallpaperListDialog::ShowRemoved(std::vector<COVWallpaperPath> removed) {
    // A path filed in several categories is listed once. Paths are file names, so only the same
    // bytes are the same path; the listing is sorted without regard to case.
    std::stable_sort(removed.begin(), removed.end(),
                     [](const COVWallpaperPath& a, const COVWallpaperPath& b) {
                         // Case-insensitive order first, then byte order, so "B.jpg", "a.jpg",
                         // "A.jpg" become "A.jpg", "a.jpg", "B.jpg", and identical paths end up
                         // next to each other for unique.
                         if (const int order = CompareNoCase(a.Path, b.Path))
                             return order < 0;
                         return a.Path < b.Path;
                     });
    // Only adjacent entries with identical bytes merge, so the same path from two categories is
    // listed once.
    removed.erase(
        std::unique(removed.begin(), removed.end(),
                    [](const COVWallpaperPath& a, const COVWallpaperPath& b) { return a.Path == b.Path; }),
        removed.end());
    m_list->clear();
    for (const COVWallpaperPath& entry : removed) {
        // Only folders and files get a row; other types are still removed, and they still count as
        // something removed.
        if (entry.Type != WPT_Folder && entry.Type != WPT_File)
            continue;
        auto* item = new QTreeWidgetItem(m_list, {QString::fromStdString(entry.Path)});
        item->setIcon(0, BitmapIcon(entry.Type == WPT_Folder ? BitmapId::Folder : BitmapId::File));
    }
    // Nothing was removed, so nothing is saved and collectionChanged is not emitted.
    if (removed.empty()) {
        m_status->setText(tr(kNothingFound));
        return;
    }
    m_status->setText(tr(kRemoved));
    m_database.SaveAll();
    emit collectionChanged();
}
