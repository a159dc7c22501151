/*
 * Wraps a QSystemTrayIcon whose picture is a resource number passed to NuvoraIcons::Icon. A
 * single-shot-free timer drives NextFrame through m_frames. m_icon always records the last picture
 * set.
 */
#include "animatedtrayicon.h"

#include "nuvoraicons.h"

AnimatedTrayIcon::AnimatedTrayIcon(int restingIcon, const QString& toolTip, QObject* parent)
    : QObject(parent), m_restingIcon(restingIcon) {
    SetIcon(restingIcon);
    m_tray.setToolTip(toolTip);
    connect(&m_tray, &QSystemTrayIcon::activated, this, &AnimatedTrayIcon::activated);
    connect(&m_timer, &QTimer::timeout, this, &AnimatedTrayIcon::NextFrame);
}

AnimatedTrayIcon::~AnimatedTrayIcon() {
    m_tray.hide();
}

// With no frames nothing starts and the icon stays as it is. The first frame shows at once, so the
// first tick moves to frame 1.
void AnimatedTrayIcon::StartAnimation(int intervalMs) {
    if (m_frames.isEmpty())
        return;
    m_frame = 0;
    SetIcon(m_frames.front());
    m_timer.start(intervalMs);
}

void AnimatedTrayIcon::StopAnimation() {
    m_timer.stop();
    SetIcon(m_restingIcon);
}

void AnimatedTrayIcon::SetIcon(int icon) {
    m_icon = icon;
    m_tray.setIcon(NuvoraIcons::Icon(icon));
}

void AnimatedTrayIcon::NextFrame() {
    // Wraps around. With three frames the order is 0, 1, 2, 0...
    m_frame = (m_frame + 1) % m_frames.size();
    SetIcon(m_frames[m_frame]);
}
