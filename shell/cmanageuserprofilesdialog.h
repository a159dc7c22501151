#pragma once

#include "cguiextdialogbackground.h"

#include <QDialog>
#include <QMessageBox>
#include <QString>

#include <functional>
#include <string>

class CGUIExtButton;
class COVDatabase;
class QListWidget;
class SettingsBackend;

// "Manage User Profiles": lists the profiles of the collection and creates, copies, deletes and
// renames them. "Default" is never deleted or renamed here, nor is the current profile deleted.
// Renaming the current profile makes the new name current at once (stored in settings, collection
// reloaded); currentProfileReloaded then tells the owner to show the reloaded collection.
class CManageUserProfilesDialog final : public QDialog {
    Q_OBJECT

public:
    CManageUserProfilesDialog(COVDatabase& database, SettingsBackend& settings, QWidget* parent = nullptr);

signals:
    void currentProfileReloaded();

private:
    void FillList();
    void UpdateButtons();
    // The selected profile's name; empty when nothing is selected.
    QString SelectedProfile() const;
    void OnNewProfile();
    void OnCopyProfile();
    void OnDeleteProfile();
    void OnRenameProfile();
    void OnHelp();
    // Asks for a name under title, starting with text, until operation accepts one or the user
    // cancels; refusedMessage is shown after each refusal and the refused text is offered again.
    void PromptForName(const QString& title, QString text, const QString& refusedMessage,
                       const std::function<bool(const std::string&)>& operation);
    void ShowMessage(QMessageBox::Icon icon, const QString& text);

    COVDatabase& m_database;
    SettingsBackend& m_settings;
    // The profile current when the dialog opened (following a rename of it): it cannot be deleted.
    std::string m_openedProfile;
    CGUIExtDialogBackground m_background;
    QListWidget* m_list;
    CGUIExtButton* m_new;
    CGUIExtButton* m_copy;
    CGUIExtButton* m_delete;
    CGUIExtButton* m_rename;
    CGUIExtButton* m_help;
    CGUIExtButton* m_close;
};
