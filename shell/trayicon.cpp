/*
 * Builds the tray icon with a menu it owns through a unique_ptr. fillMenu rebuilds the menu each
 * time it is about to show, and a double click on the icon calls runDefault.
 */
#include "trayicon.h"

#include <QMenu>

TrayIcon::TrayIcon(const QIcon& icon, std::function<void(QMenu*)> fillMenu, std::function<void()> runDefault,
                   QObject* parent)
    : QObject(parent), m_menu(std::make_unique<QMenu>()), m_icon(icon) {
    m_menu->setObjectName("TrayMenu");
    // fillMenu is copied into the connection, so the caller's function object need not outlive
    // this constructor.
    connect(m_menu.get(), &QMenu::aboutToShow, this, [this, fillMenu] {
        // The submenus of the last showing are children of the menu, which clear() leaves alone.
        qDeleteAll(m_menu->findChildren<QMenu*>(Qt::FindDirectChildrenOnly));
        m_menu->clear();
        fillMenu(m_menu.get());
    });
    m_icon.setContextMenu(m_menu.get());
    connect(&m_icon, &QSystemTrayIcon::activated, this,
            [runDefault](QSystemTrayIcon::ActivationReason reason) {
                // Only a double click runs the default; other activations are left to Qt, which
                // opens the context menu for its own reasons.
                if (reason == QSystemTrayIcon::DoubleClick)
                    runDefault();
            });
}

TrayIcon::~TrayIcon() {
    // The icon leaves the tray before the members are destroyed.
    m_icon.hide();
}
