#pragma once

#include <QList>
#include <QObject>
#include <QSystemTrayIcon>
#include <QTimer>

// The plug-in's icon in the notification area. It animates by swapping its pictures (resource
// numbers) on a timer; stopping the animation returns it to the picture it was made with.
class AnimatedTrayIcon final : public QObject {
    Q_OBJECT

public:
    AnimatedTrayIcon(int restingIcon, const QString& toolTip, QObject* parent = nullptr);
    ~AnimatedTrayIcon() override;

    void SetAnimation(QList<int> icons) { m_frames = std::move(icons); }
    void StartAnimation(int intervalMs);
    void StopAnimation();
    bool IsAnimating() const { return m_timer.isActive(); }
    const QList<int>& Animation() const { return m_frames; }

    void SetIcon(int icon);
    int IconId() const { return m_icon; }
    void SetToolTip(const QString& text) { m_tray.setToolTip(text); }
    QString ToolTip() const { return m_tray.toolTip(); }
    void Show() { m_tray.show(); }
    void Hide() { m_tray.hide(); }
    bool IsVisible() const { return m_tray.isVisible(); }

signals:
    void activated(QSystemTrayIcon::ActivationReason reason);

private:
    void NextFrame();

    QSystemTrayIcon m_tray;
    QTimer m_timer;
    int m_restingIcon;
    int m_icon = 0;
    QList<int> m_frames;
    qsizetype m_frame = 0;
};
