/*
 * A modal dialog that lists the profiles kept by the database and lets the user add, copy, delete
 * and rename them. Each button's handler checks the selected row. New, Copy and Rename go through
 * PromptForName, which asks for a name until the database operation accepts it or the user
 * cancels, then rebuilds the list and selects the new name. The profile that was current when the
 * dialog opened is held in m_openedProfile and cannot be deleted; a rename of the current profile
 * stores the new name as current and emits currentProfileReloaded.
 */
#include "cmanageuserprofilesdialog.h"

#include "applicationidentity.h"
#include "cguiextbutton.h"
#include "cguiextstringpromptdialog.h"
#include "covdatabase.h"
#include "desktoplinks.h"
#include "iconbutton.h"
#include "resourceicon.h"
#include "resourceids.h"

#include <QGridLayout>
#include <QKeySequence>
#include <QLabel>
#include <QListWidget>
#include <QShortcut>
#include <QVBoxLayout>

#include <filesystem>

namespace {

// The one profile whose Delete and Rename stay disabled and whose handlers return at once; it can
// still be copied.
const char kDefaultProfile[] = "Default";
const char kProfileExists[] = QT_TRANSLATE_NOOP(
    "CManageUserProfilesDialog",
    "The user profile you are trying to add already exists. Please choose a different name.");
const char kNameExists[] =
    QT_TRANSLATE_NOOP("CManageUserProfilesDialog",
                      "The name you are trying to use already exists. Please choose a different name.");
const char kNameRefused[] =
    QT_TRANSLATE_NOOP("CManageUserProfilesDialog",
                      "A profile name cannot be \".\" or \"..\" and cannot contain \"/\" or control "
                      "characters. Please choose a "
                      "different name.");
// Shown when the selected profile is the one that was current when the dialog opened.
const char kProfileInUse[] =
    QT_TRANSLATE_NOOP("CManageUserProfilesDialog",
                      "This profile is currently is use.  You cannot delete it at this time.  Please, "
                      "select another profile from the main menu to delete this profile.");
const char kConfirmDelete[] = QT_TRANSLATE_NOOP(
    "CManageUserProfilesDialog", "Are you sure you want to permanently delete the profile '%1'?");
const char kDeleteFailed[] = QT_TRANSLATE_NOOP(
    "CManageUserProfilesDialog",
    "This profile could not be deleted properly. Some files might be in used by another program.");
// %1 is the source profile's name, %2 the name the copy was given.
const char kCopyIncomplete[] =
    QT_TRANSLATE_NOOP("CManageUserProfilesDialog",
                      "The profile '%1' could not be copied completely. The new profile '%2' holds "
                      "what could be copied.");
const char kExamples[] =
    QT_TRANSLATE_NOOP("CManageUserProfilesDialog",
                      "Here are some examples of user profiles that you can create with specific themes.");
// The examples picture, drawn at four times the size of the program's small pictures.
constexpr QSize kExamplesPictureSize(64, 64);

} // namespace

// m_openedProfile is read once here, so later changes of the current profile elsewhere do not
// change which profile Delete refuses.
CManageUserProfilesDialog::CManageUserProfilesDialog(COVDatabase& database, SettingsBackend& settings,
                                                     QWidget* parent)
    : QDialog(parent), m_database(database), m_settings(settings),
      m_openedProfile(database.GetCurrentProfile()), m_list(new QListWidget(this)),
      m_new(MakeIconButton(tr("&New Profile"), "newProfileButton", BitmapId::Add, this)),
      m_copy(MakeIconButton(tr("&Copy Profile"), "copyProfileButton", BitmapId::Copy, this)),
      m_delete(MakeIconButton(tr("&Delete Profile"), "deleteProfileButton", BitmapId::Delete, this)),
      m_rename(MakeIconButton(tr("&Rename Profile"), "renameProfileButton", BitmapId::Rename, this)),
      m_help(MakeIconButton(tr("&Help"), "helpButton", BitmapId::Help, this)),
      m_close(MakeIconButton(tr("Close"), "closeButton", BitmapId::Ok, this)) {
    setObjectName(QStringLiteral("manageUserProfilesDialog"));
    setWindowTitle(tr("Manage User Profiles"));
    setWindowIcon(BitmapIcon(BitmapId::UserProfiles));
    setSizeGripEnabled(true);
    m_background.Apply(*this);

    m_list->setObjectName(QStringLiteral("profileList"));
    m_list->setAccessibleName(tr("User profiles"));
    m_list->setIconSize(QSize(16, 16));
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    // Enter closes the dialog unless a button with focus takes it.
    m_close->setDefault(true);

    auto* examples = new QLabel(tr(kExamples), this);
    examples->setObjectName(QStringLiteral("examplesText"));
    examples->setWordWrap(true);
    auto* examplesPicture = new QLabel(this);
    examplesPicture->setObjectName(QStringLiteral("examplesPicture"));
    examplesPicture->setPixmap(
        BitmapIcon(BitmapId::ExampleThemes).pixmap(kExamplesPictureSize, devicePixelRatioF()));
    examplesPicture->setAccessibleName(tr("Examples of themed profiles"));

    // The list grows both ways; the profile buttons keep to the top right, Help and Close to the
    // bottom right; the text keeps to the bottom and grows in width, the picture below it.
    auto* layout = new QGridLayout(this);
    auto* profileButtons = new QVBoxLayout;
    for (CGUIExtButton* button : {m_new, m_copy, m_delete, m_rename})
        profileButtons->addWidget(button);
    profileButtons->addStretch();
    profileButtons->addWidget(m_help);
    profileButtons->addWidget(m_close);
    layout->addWidget(m_list, 0, 0);
    layout->addLayout(profileButtons, 0, 1);
    layout->addWidget(examples, 1, 0);
    layout->addWidget(examplesPicture, 2, 0, Qt::AlignLeft);
    layout->setRowStretch(0, 1);
    layout->setColumnStretch(0, 1);

    connect(m_list, &QListWidget::itemSelectionChanged, this, &CManageUserProfilesDialog::UpdateButtons);
    connect(m_new, &QPushButton::clicked, this, &CManageUserProfilesDialog::OnNewProfile);
    connect(m_copy, &QPushButton::clicked, this, &CManageUserProfilesDialog::OnCopyProfile);
    connect(m_delete, &QPushButton::clicked, this, &CManageUserProfilesDialog::OnDeleteProfile);
    connect(m_rename, &QPushButton::clicked, this, &CManageUserProfilesDialog::OnRenameProfile);
    connect(m_help, &QPushButton::clicked, this, &CManageUserProfilesDialog::OnHelp);
    connect(m_close, &QPushButton::clicked, this, &QDialog::accept);
    // The usual keys of a list of named things, beside the buttons' own mnemonics.
    connect(new QShortcut(QKeySequence::HelpContents, this), &QShortcut::activated, this,
            &CManageUserProfilesDialog::OnHelp);
    // WidgetShortcut keeps Delete and F2 to the list. Clicking the button rather than calling the
    // handler means a disabled button ignores the key, so the keys follow UpdateButtons.
    auto* deleteKey = new QShortcut(QKeySequence::Delete, m_list, nullptr, nullptr, Qt::WidgetShortcut);
    connect(deleteKey, &QShortcut::activated, m_delete, &QPushButton::click);
    auto* renameKey = new QShortcut(QKeySequence(Qt::Key_F2), m_list, nullptr, nullptr, Qt::WidgetShortcut);
    connect(renameKey, &QShortcut::activated, m_rename, &QPushButton::click);

    // Fills and selects nothing, so Copy, Delete and Rename start disabled until a row is picked.
    FillList();
    resize(520, 380);
}

// Rebuilds every row from the database's profile list, which also drops any selection, so callers
// that want a row selected set it afterwards.
void CManageUserProfilesDialog::FillList() {
    m_list->clear();
    const QIcon icon = BitmapIcon(BitmapId::UserProfiles);
    for (const std::string& name : m_database.Profiles()) {
        auto* item = new QListWidgetItem(icon, QString::fromStdString(name), m_list);
        // The current profile stands out, and the keyboard starts on it.
        if (name == m_database.GetCurrentProfile()) {
            QFont font = item->font();
            font.setBold(true);
            item->setFont(font);
            // NoUpdate moves the keyboard's current row without selecting it, so the buttons stay
            // disabled until the user chooses.
            m_list->selectionModel()->setCurrentIndex(m_list->indexFromItem(item),
                                                      QItemSelectionModel::NoUpdate);
        }
    }
    UpdateButtons();
}

// Single selection means at most one item; an empty string stands for no selection.
QString CManageUserProfilesDialog::SelectedProfile() const {
    const QList<QListWidgetItem*> selected = m_list->selectedItems();
    return selected.isEmpty() ? QString() : selected.front()->text();
}

void CManageUserProfilesDialog::UpdateButtons() {
    const QString selected = SelectedProfile();
    // For example, selecting "Default" enables Copy only, while any other name enables all three.
    const bool changeable = !selected.isEmpty() && selected != QLatin1String(kDefaultProfile);
    m_copy->setEnabled(!selected.isEmpty());
    m_delete->setEnabled(changeable);
    m_rename->setEnabled(changeable);
}

// Modal; it returns once the user has closed the box.
void CManageUserProfilesDialog::ShowMessage(QMessageBox::Icon icon, const QString& text) {
    QMessageBox box(icon, QString::fromStdString(GetApplicationTitle()), text, QMessageBox::Ok, this);
    box.exec();
}

// Runs until the user cancels or operation returns true. operation returns false to have
// refusedMessage shown and the prompt asked again. text is the prompt's starting text.
void CManageUserProfilesDialog::PromptForName(const QString& title, QString text,
                                              const QString& refusedMessage,
                                              const std::function<bool(const std::string&)>& operation) {
    for (;;) {
        CGUIExtStringPromptDialog prompt(title, this);
        prompt.SetSmallIcon(BitmapIcon(BitmapId::UserProfiles));
        prompt.SetText(text);
        if (prompt.exec() != QDialog::Accepted)
            return;
        // Kept so that the next prompt after a refusal starts from what was typed, and so that the
        // new row can be found by exactly this text.
        text = prompt.Text();
        const std::string name = text.toStdString();
        // Checked before operation runs, so the operations only ever see names that pass
        // IsValidProfileName.
        if (!COVDatabase::IsValidProfileName(name)) {
            // Not a name the folder operations take; saying it exists would mislead.
            ShowMessage(QMessageBox::Information, tr(kNameRefused));
            continue;
        }
        if (operation(name)) {
            FillList();
            // The rebuilt list cleared the selection; selecting the new name keeps the buttons
            // meaningful for it.
            if (const QList<QListWidgetItem*> found = m_list->findItems(text, Qt::MatchExactly);
                !found.isEmpty())
                m_list->setCurrentItem(found.front());
            return;
        }
        ShowMessage(QMessageBox::Information, refusedMessage);
    }
}

// A false from AddProfile is read as an existing name and answered with kProfileExists.
void CManageUserProfilesDialog::OnNewProfile() {
    PromptForName(tr("Add New User Profile"), QString(), tr(kProfileExists),
                  [this](const std::string& name) { return m_database.AddProfile(name); });
}

void CManageUserProfilesDialog::OnCopyProfile() {
    const std::string source = SelectedProfile().toStdString();
    if (source.empty())
        return;
    // The prompt starts with the source's name, so accepting it unchanged hits the existence check
    // and is refused.
    PromptForName(
        tr("New User Profile"), QString::fromStdString(source), tr(kProfileExists),
        [this, &source](const std::string& name) {
            std::error_code error;
            // The folder is tested first so a taken name is refused before any copying. With the
            // error_code overload a failed check reads as absent and the copy is tried.
            if (std::filesystem::exists(std::filesystem::path(m_database.GetProfilesFolder()) / name, error))
                return false;
            if (!m_database.CopyProfile(source, name)) {
                // The name was free, so asking for another would not help: the new profile
                // stays with what could be copied (nothing, from a profile never saved).
                ShowMessage(
                    QMessageBox::Warning,
                    tr(kCopyIncomplete).arg(QString::fromStdString(source), QString::fromStdString(name)));
            }
            // True even after an incomplete copy: the new profile exists, so the loop ends and the
            // list shows it.
            return true;
        });
}

// Repeats UpdateButtons' checks so that the handler acts only on a deletable row.
void CManageUserProfilesDialog::OnDeleteProfile() {
    const QString selected = SelectedProfile();
    if (selected.isEmpty() || selected == QLatin1String(kDefaultProfile))
        return;
    const std::string name = selected.toStdString();
    // Compared with the profile current at opening, not the database's current one.
    if (name == m_openedProfile) {
        ShowMessage(QMessageBox::Warning, tr(kProfileInUse));
        return;
    }
    QMessageBox ask(QMessageBox::Question, QString::fromStdString(GetApplicationTitle()),
                    tr(kConfirmDelete).arg(selected), QMessageBox::Yes | QMessageBox::No, this);
    // No is the default, so Enter alone does not delete.
    ask.setDefaultButton(QMessageBox::No);
    if (ask.exec() != QMessageBox::Yes)
        return;
    // On failure the list is left as it was, so the profile's row stays.
    if (!m_database.DeleteProfile(name)) {
        ShowMessage(QMessageBox::Critical, tr(kDeleteFailed));
        return;
    }
    FillList();
}

void CManageUserProfilesDialog::OnRenameProfile() {
    const QString selected = SelectedProfile();
    if (selected.isEmpty() || selected == QLatin1String(kDefaultProfile))
        return;
    const std::string oldName = selected.toStdString();
    // kNameExists is the answer to every false from RenameProfile.
    PromptForName(tr("New User Profile Name"), selected, tr(kNameExists),
                  [this, &oldName](const std::string& name) {
                      // Read before the rename so that a change of the current profile's name can
                      // be detected afterwards. For example, renaming the current "Work" to "work"
                      // makes the two differ exactly.
                      const std::string current = m_database.GetCurrentProfile();
                      if (!m_database.RenameProfile(oldName, name))
                          return false;
                      // Compared exactly, so that a rename in letter case only is stored too.
                      if (m_database.GetCurrentProfile() != current) {
                          // m_openedProfile follows the rename only when it named the profile that
                          // was current, so the renamed profile stays undeletable.
                          if (m_openedProfile == current)
                              m_openedProfile = m_database.GetCurrentProfile();
                          // Sets the renamed current profile as current again so that the new name
                          // is stored in the settings; listeners reload through
                          // currentProfileReloaded.
                          m_database.SetCurrentProfile(m_database.GetCurrentProfile(), m_settings);
                          emit currentProfileReloaded();
                      }
                      return true;
                  });
}

// Both the Help button and the help key come here.
void CManageUserProfilesDialog::OnHelp() {
    OpenHelpPage(HelpContext::UserProfiles);
}
