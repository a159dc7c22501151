#pragma once

#include <QObject>
#include <QSystemTrayIcon>

#include <functional>
#include <memory>

class QMenu;

// The icon in the desktop's notification area. Its menu is filled afresh each time it opens, so
// that its states and its default item always follow the settings; a double click runs the default
// command.
class TrayIcon final : public QObject {
    Q_OBJECT

public:
    TrayIcon(const QIcon& icon, std::function<void(QMenu*)> fillMenu, std::function<void()> runDefault,
             QObject* parent = nullptr);
    ~TrayIcon() override;

    void SetToolTip(const QString& text) { m_icon.setToolTip(text); }
    QString ToolTip() const { return m_icon.toolTip(); }
    void Show() { m_icon.show(); }
    QRect Geometry() const { return m_icon.geometry(); }

private:
    // The menu outlives the icon that points to it.
    std::unique_ptr<QMenu> m_menu;
    QSystemTrayIcon m_icon;
};
