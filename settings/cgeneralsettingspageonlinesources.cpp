/*
 * Builds the "Online Sources" page: a list showing each source's name, category, last fetch and
 * last result; buttons to add, edit, remove and fetch; and a metered-connection box. LoadPage
 * copies the stored sources into m_sources and their names into m_stored. Edits change only
 * m_sources and m_deletePictures until SavePage hands both to ApplySources. Every change refills
 * the list from m_sources, so a row number is also an index into m_sources. Fetch Now acts on the
 * stored source at once, and its callback copies back only the fetch results.
 */
#include "cgeneralsettingspageonlinesources.h"

#include "onlinesourceeditdialog.h"
#include "onlinesourcesaccess.h"
#include "settingstable.h"

#include <QCheckBox>
#include <QDateTime>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLocale>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Parses an ISO 8601 time and shows it in the local zone, in the locale's short format; anything
// unparseable reads "Never".
QString FetchTime(const std::string& stored) {
    const QDateTime when = QDateTime::fromString(QString::fromStdString(stored), Qt::ISODate);
    return when.isValid() ? QLocale().toString(when.toLocalTime(), QLocale::ShortFormat)
                          : CGeneralSettingsPageOnlineSources::tr("Never");
}

} // namespace

CGeneralSettingsPageOnlineSources::CGeneralSettingsPageOnlineSources(OnlineSourcesAccess& access,
                                                                     SettingsBackend& settings,
                                                                     QWidget* parent)
    : CPrefPageBaseDialog(parent), m_access(access), m_settings(settings), m_list(new QTreeWidget(this)),
      m_add(new QPushButton(tr("&Add..."), this)), m_edit(new QPushButton(tr("&Edit..."), this)),
      m_remove(new QPushButton(tr("&Remove"), this)), m_fetch(new QPushButton(tr("Fetch &Now"), this)),
      m_metered(new QCheckBox(tr("Fetch on a &metered connection too"), this)) {
    setObjectName(QStringLiteral("onlineSourcesPage"));
    m_list->setObjectName(QStringLiteral("sourceList"));
    m_list->setAccessibleName(tr("Online sources"));
    m_list->setRootIsDecorated(false);
    m_list->setHeaderLabels({tr("Name"), tr("Category"), tr("Last fetch"), tr("Last result")});
    m_list->header()->setStretchLastSection(true);
    // The name, category and time whole; the result takes the rest and its tooltip shows it all.
    for (int column = 0; column < 3; ++column)
        m_list->header()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    m_add->setObjectName(QStringLiteral("addSource"));
    m_edit->setObjectName(QStringLiteral("editSource"));
    m_remove->setObjectName(QStringLiteral("removeSource"));
    m_fetch->setObjectName(QStringLiteral("fetchNow"));
    m_metered->setObjectName(QStringLiteral("fetchOnMetered"));
    m_metered->setToolTip(tr("Without it, the scheduled fetches wait while the system reports the "
                             "connection as metered; Fetch Now always fetches."));

    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {m_add, m_edit, m_remove})
        buttons->addWidget(button);
    buttons->addStretch();
    buttons->addWidget(m_fetch);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_list, 1);
    layout->addLayout(buttons);
    layout->addWidget(m_metered);

    connect(m_list, &QTreeWidget::itemSelectionChanged, this,
            &CGeneralSettingsPageOnlineSources::UpdateButtons);
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, &CGeneralSettingsPageOnlineSources::OnEdit);
    connect(m_add, &QPushButton::clicked, this, &CGeneralSettingsPageOnlineSources::OnAdd);
    connect(m_edit, &QPushButton::clicked, this, &CGeneralSettingsPageOnlineSources::OnEdit);
    connect(m_remove, &QPushButton::clicked, this, &CGeneralSettingsPageOnlineSources::OnRemove);
    connect(m_fetch, &QPushButton::clicked, this, &CGeneralSettingsPageOnlineSources::OnFetchNow);
}

bool CGeneralSettingsPageOnlineSources::LoadPage() {
    m_sources = m_access.StoredSources();
    m_stored.clear();
    for (const OnlineSource& source : m_sources)
        m_stored.insert(source.Name);
    m_deletePictures.clear();
    FillList();
    m_metered->setChecked(Read(m_settings, kFetchOnMeteredConnection) != 0);
    return true;
}

bool CGeneralSettingsPageOnlineSources::SavePage() {
    // The box is written first and its result kept, so the sources are applied even when that
    // write fails; the page reports failure if either step failed.
    const bool written = Write(m_settings, kFetchOnMeteredConnection, m_metered->isChecked() ? 1 : 0);
    return m_access.ApplySources(m_sources, m_deletePictures) && written;
}

void CGeneralSettingsPageOnlineSources::FillList() {
    // The selection is remembered by row and restored to the same row if it still exists; removing
    // the last row therefore leaves nothing selected, while removing another row selects the one
    // that followed it.
    const int selected = SelectedRow();
    m_list->clear();
    for (const OnlineSource& source : m_sources) {
        // An empty result shows nothing, and a failed one is prefixed; a failed result "timeout"
        // shows as "Failed: timeout".
        const QString result = source.LastResult.empty() ? QString()
                               : source.LastFailed
                                   ? tr("Failed: %1").arg(QString::fromStdString(source.LastResult))
                                   : QString::fromStdString(source.LastResult);
        auto* item = new QTreeWidgetItem(
            m_list, {QString::fromStdString(source.Name), QString::fromStdString(source.Category),
                     source.LastFetch.empty() ? tr("Never") : FetchTime(source.LastFetch), result});
        // The tooltip holds the full result, since the stretched last column may cut it off.
        item->setToolTip(3, result);
    }
    if (selected >= 0 && selected < m_list->topLevelItemCount())
        m_list->setCurrentItem(m_list->topLevelItem(selected));
    UpdateButtons();
}

int CGeneralSettingsPageOnlineSources::SelectedRow() const {
    const QList<QTreeWidgetItem*> items = m_list->selectedItems();
    // Only the first selected item counts, and -1 means nothing is selected; every caller checks
    // for -1 before indexing m_sources.
    return items.isEmpty() ? -1 : m_list->indexOfTopLevelItem(items.front());
}

void CGeneralSettingsPageOnlineSources::UpdateButtons() {
    const int row = SelectedRow();
    m_edit->setEnabled(row >= 0);
    m_remove->setEnabled(row >= 0);
    // Only a stored source can be fetched; one added on this page is stored at OK.
    m_fetch->setEnabled(row >= 0 && m_stored.contains(m_sources[size_t(row)].Name));
}

std::vector<std::string> CGeneralSettingsPageOnlineSources::Names() const {
    std::vector<std::string> names;
    for (const OnlineSource& source : m_sources)
        names.push_back(source.Name);
    // A removed source's folder may still hold its pictures until OK.
    names.insert(names.end(), m_stored.begin(), m_stored.end());
    return names;
}

void CGeneralSettingsPageOnlineSources::OnAdd() {
    OnlineSource fresh;
    // A new source starts as a Bing one, with its other fields at OnlineSource's defaults.
    fresh.Kind = SourceKind::Bing;
    // false means adding, so the kind and name can be edited and the name must not be among
    // Names().
    OnlineSourceEditDialog dialog(fresh, false, Names(), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_sources.push_back(dialog.Source());
    FillList();
    // The added source is last in m_sources and so is the last row, which becomes selected.
    m_list->setCurrentItem(m_list->topLevelItem(m_list->topLevelItemCount() - 1));
}

void CGeneralSettingsPageOnlineSources::OnEdit() {
    const int row = SelectedRow();
    if (row < 0)
        return;
    // true means editing, so the kind and name are fixed and the taken-name check is skipped,
    // since the source's own name is among those names.
    OnlineSourceEditDialog dialog(m_sources[size_t(row)], true, Names(), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_sources[size_t(row)] = dialog.Source();
    FillList();
}

void CGeneralSettingsPageOnlineSources::OnRemove() {
    const int row = SelectedRow();
    if (row < 0)
        return;
    const std::string name = m_sources[size_t(row)].Name;
    // Only a stored source can have downloaded pictures, so only then is the user asked; No is the
    // default, and Cancel keeps the source.
    if (m_stored.contains(name)) {
        const QMessageBox::StandardButton answer = QMessageBox::question(
            this, tr("Remove Online Source"),
            tr("Also delete the pictures that \"%1\" downloaded?").arg(QString::fromStdString(name)),
            QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::No);
        if (answer == QMessageBox::Cancel)
            return;
        // The name stays in m_stored, so Names() still reserves it until OK, and a new source
        // cannot take it meanwhile.
        if (answer == QMessageBox::Yes)
            m_deletePictures.insert(name);
    }
    m_sources.erase(m_sources.begin() + row);
    FillList();
}

void CGeneralSettingsPageOnlineSources::OnFetchNow() {
    const int row = SelectedRow();
    if (row < 0)
        return;
    const std::string name = m_sources[size_t(row)].Name;
    // The button stays disabled during the fetch; FillList in the callback re-enables it through
    // UpdateButtons, according to whatever row is selected by then.
    m_fetch->setEnabled(false);
    m_fetch->setText(tr("Fetching..."));
    // The QPointer becomes null if the page is destroyed before the fetch ends, and the callback
    // then does nothing.
    QPointer<CGeneralSettingsPageOnlineSources> page(this);
    m_access.FetchSourceNow(name, [page, name] {
        if (!page)
            return;
        page->m_fetch->setText(tr("Fetch &Now"));
        // The new last fetch and result, over what the page holds of the source.
        for (const OnlineSource& stored : page->m_access.StoredSources()) {
            auto it = std::find_if(page->m_sources.begin(), page->m_sources.end(),
                                   [&](const OnlineSource& source) { return source.Name == stored.Name; });
            if (it != page->m_sources.end()) {
                it->LastFetch = stored.LastFetch;
                it->LastResult = stored.LastResult;
                it->LastFailed = stored.LastFailed;
            }
        }
        page->FillList();
    });
}
