#pragma once

#include "cprefpagebasedialog.h"
#include "onlinesource.h"

#include <set>
#include <string>
#include <vector>

class OnlineSourcesAccess;
class QPushButton;
class QTreeWidget;

// "Online Sources": the sources with their last fetch and result; Add, Edit and Remove (which asks
// whether the source's pictures go too) take effect at OK, "Fetch Now" at once for a stored source.
class QCheckBox;
class SettingsBackend;

class CGeneralSettingsPageOnlineSources final : public CPrefPageBaseDialog {
    Q_OBJECT

public:
    CGeneralSettingsPageOnlineSources(OnlineSourcesAccess& access, SettingsBackend& settings,
                                      QWidget* parent = nullptr);

    bool ValidatePage() override { return true; }
    bool LoadPage() override;
    bool SavePage() override;

private:
    void FillList();
    void UpdateButtons();
    int SelectedRow() const;
    void OnAdd();
    void OnEdit();
    void OnRemove();
    void OnFetchNow();
    std::vector<std::string> Names() const;

    OnlineSourcesAccess& m_access;
    SettingsBackend& m_settings;
    std::vector<OnlineSource> m_sources;
    std::set<std::string> m_stored;
    std::set<std::string> m_deletePictures;
    QTreeWidget* m_list;
    QPushButton* m_add;
    QPushButton* m_edit;
    QPushButton* m_remove;
    QPushButton* m_fetch;
    QCheckBox* m_metered;
};
