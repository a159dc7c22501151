/*
 * Builds every place the main window offers its commands, all driven by the command table. There
 * is one shared QAction per command; the menu-bar popups and the toolbar reuse those actions, the
 * User Profiles popup is refilled each time it opens, and the tray menu gets copies of its own.
 * Every entry runs RunCommand with its command's id. States come from UpdateCommandStates just
 * before a menu shows, and UpdateTrayMenuStates keeps the tray copies in step with the shared
 * actions. CreateActions must run before CreateMenus, because the layouts look actions up by id in
 * m_actions.
 */
#include "cmainframe.h"

#include "covdatabase.h"
#include "framecommands.h"
#include "resourceicon.h"
#include "resourceids.h"

#include <QAction>
#include <QMenuBar>
#include <QToolBar>

using namespace CommandId;

// How the window offers its commands: the shared actions, the menu bar, the toolbar, the profiles
// submenu filled as it opens, and the tray menu made afresh for each showing.

namespace {

// The command id a tray menu's own action stands for.
const char kTrayCommandProperty[] = "trayCommand";

// A command with a bitmap number uses that bitmap. One with 0 falls back to the toolbar image
// looked up by its id.
QIcon CommandIcon(const FrameCommand& command) {
    return command.bitmap ? BitmapIcon(command.bitmap) : ToolbarIcon(command.id);
}

// Only the four state flags are copied; the text and icon are set by the caller.
void CopyState(const QAction& shared, QAction& action) {
    action.setCheckable(shared.isCheckable());
    action.setChecked(shared.isChecked());
    action.setEnabled(shared.isEnabled());
    action.setVisible(shared.isVisible());
}

} // namespace

void CMainFrame::CreateActions() {
    for (const FrameCommand& command : FrameCommands()) {
        // Each action is parented to the frame, which owns and deletes it; m_actions only maps ids
        // to them.
        auto* action = new QAction(CommandIcon(command), tr(command.menuText), this);
        action->setStatusTip(tr(command.prompt));
        if (command.toolbarCaption)
            action->setIconText(tr(command.toolbarCaption));
        const int id = command.id;
        // The id is captured by value, so each action runs its own command.
        connect(action, &QAction::triggered, this, [this, id] { RunCommand(id); });
        m_actions[id] = action;
    }
    // These lookups need the four ids to be in the command table, since the actions were made only
    // from it.
    m_actions[Help]->setShortcut(QKeySequence::HelpContents);
    m_actions[CommandId::Exit]->setShortcut(QKeySequence::Quit);
    m_actions[CommandId::ChangeDesktopWallpaper]->setShortcut(Qt::Key_F5);
    m_actions[CommandId::PreviousWallpaper]->setShortcut(Qt::SHIFT | Qt::Key_F5);
}

void CMainFrame::CreateMenus() {
    for (const FrameMenu& layout : MenuBarLayout()) {
        QMenu* menu = menuBar()->addMenu(tr(layout.title));
        AddMenuEntries(menu, layout.ids, false);
        // States are worked out as each popup opens, after LearnCurrentFile, so checks and enabled
        // flags match that moment.
        connect(menu, &QMenu::aboutToShow, this, [this] {
            LearnCurrentFile();
            UpdateCommandStates();
        });
    }
    QToolBar* toolbar = addToolBar(tr("Default Toolbar"));
    toolbar->setObjectName("DefaultToolbar");
    toolbar->setIconSize(QSize(16, 16));
    // With text under the icon, the toolbar shows each action's icon text, which CreateActions set
    // from toolbarCaption.
    toolbar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    for (int id : ToolbarLayout()) {
        if (id == kSeparator)
            toolbar->addSeparator();
        else
            toolbar->addAction(m_actions.at(id));
    }
    connect(toolbar, &QToolBar::visibilityChanged, this, [this] { UpdateCommandStates(); });
    // An initial pass is needed because toolbar buttons, unlike popups, have no aboutToShow to
    // refresh them.
    UpdateCommandStates();
}

// Walks a layout list front to back. kSeparator adds a separator line. kProfilesMenu nests the
// User Profiles popup, whose fixed entries follow the same tray rule through the recursion. Any
// other id adds the shared action on the menu bar, or a fresh copy in the tray.
void CMainFrame::AddMenuEntries(QMenu* menu, std::span<const int> ids, bool tray) {
    for (int id : ids) {
        if (id == kSeparator) {
            menu->addSeparator();
        } else if (id == kProfilesMenu) {
            QMenu* profiles = menu->addMenu(BitmapIcon(BitmapId::UserProfiles), tr("User Profiles"));
            AddMenuEntries(profiles, ProfilesMenuLayout(), tray);
            connect(profiles, &QMenu::aboutToShow, this, [this, profiles] { FillProfilesMenu(profiles); });
        } else if (!tray) {
            menu->addAction(m_actions.at(id));
        } else {
            // The tray menu has actions of its own, made for this showing with its own texts.
            const FrameCommand* command = FindFrameCommand(id);
            QAction* shared = m_actions.at(id);
            QAction* action = menu->addAction(shared->icon(),
                                              tr(command->trayText ? command->trayText : command->menuText));
            action->setProperty(kTrayCommandProperty, id);
            CopyState(*shared, *action);
            connect(action, &QAction::triggered, this, [this, id] { RunCommand(id); });
            // The default is computed from the current settings, not taken from the cached
            // m_trayDefaultItem.
            if (id == TrayDefaultCommand())
                menu->setDefaultAction(action);
        }
    }
}

// Rebuilds the profile entries each time the popup opens. Entries whose data is an id in the
// FirstProfile to LastProfile range are taken as the previous profile entries and deleted. All
// other entries are kept.
void CMainFrame::FillProfilesMenu(QMenu* menu) {
    UpdateCommandStates();
    for (QAction* action : menu->actions()) {
        const int id = action->data().toInt();
        if (id >= FirstProfile && id <= LastProfile)
            delete action;
    }
    const std::vector<std::string>& profiles = m_services.database.Profiles();
    // Profiles beyond the id range get no entry. For example, with LastProfile equal to
    // FirstProfile + 9, only the first ten profiles are listed.
    for (size_t k = 0; k < profiles.size() && FirstProfile + static_cast<int>(k) <= LastProfile; ++k) {
        const int id = FirstProfile + static_cast<int>(k);
        const QString name = QString::fromStdString(profiles[k]);
        // The name is shown as it is: an '&' in it is no accelerator.
        QAction* action = menu->addAction(QString(name).replace('&', "&&"));
        action->setData(id);
        action->setStatusTip(tr(ProfilePromptFormat()).arg(name));
        // This follows m_profileMenuEnabled, which stays off while the profiles dialog is open.
        action->setEnabled(m_profileMenuEnabled);
        connect(action, &QAction::triggered, this, [this, id] { RunCommand(id); });
    }
}

// The caller owns the returned menu. FillTrayMenu also records it in m_trayMenu for later state
// updates.
std::unique_ptr<QMenu> CMainFrame::BuildTrayMenu() {
    auto menu = std::make_unique<QMenu>();
    FillTrayMenu(menu.get());
    return menu;
}

void CMainFrame::FillTrayMenu(QMenu* menu) {
    // Fresh states are computed first, because CopyState takes them from the shared actions as the
    // copies are made.
    LearnCurrentFile();
    UpdateCommandStates();
    AddMenuEntries(menu, TrayMenuLayout(), true);
    // Remembered so that UpdateTrayMenuStates can refresh this menu while it is open.
    m_trayMenu = menu;
}

void CMainFrame::UpdateTrayMenuStates() {
    if (!m_trayMenu)
        return;
    // findChildren searches recursively, so copies inside the User Profiles popup are reached too.
    for (QAction* action : m_trayMenu->findChildren<QAction*>()) {
        const QVariant id = action->property(kTrayCommandProperty);
        if (id.isValid())
            CopyState(*m_actions.at(id.toInt()), *action);
    }
}
