#pragma once

#include "cnewwallpaperdef.h"
#include "nuvoralayout.h"
#include "nuvoraparams.h"

#include <QFont>
#include <QNetworkAccessManager>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QWidget>

#include <array>
#include <memory>
#include <span>
#include <vector>

class AnimatedTrayIcon;
class FeedCheck;
class HideButton;
class PopupNotification;
class QLabel;
class QMenu;
class ThumbnailDownloads;

// The plug-in's one window: up to eight new wallpapers with a thumbnail, a title that opens the
// wallpaper's gallery page and a hide button, then the links "Show All New Wallpapers" and "Hide
// All New Wallpapers". It owns the tray icon (animated while checking and while news waits) and
// the popup that announces a scheduled check's news. Created hidden for one run; when the run is
// over it asks the host to free the plug-in.
class CNuvoraWnd final : public QWidget {
    Q_OBJECT

public:
    static constexpr int kPauseTimer = 2001;
    static constexpr int kStepTimer = 2002;
    static constexpr int kDefaultTimeoutMs = 30000;
    static constexpr int kSlotCount = NuvoraLayout::kSlotCount;
    // The keyboard's items after the eight entries.
    static constexpr int kShowAllItem = kSlotCount;
    static constexpr int kHideAllItem = kSlotCount + 1;

    // mode: 0 a scheduled check, otherwise the user's (only the low byte counts). Without a tray
    // (trayAvailable false) a scheduled check's news also shows the window, which the tray icon
    // would otherwise open. timeoutMs bounds each download.
    CNuvoraWnd(int mode, NuvoraParams params, QString feedRequestUrl, bool trayAvailable,
               int timeoutMs = kDefaultTimeoutMs);
    ~CNuvoraWnd() override;

    // The start of the run: the tray icon shows the check, and the feed check begins.
    void Start();
    // Asked again while this run lives: the window takes the keyboard focus; nothing else starts.
    void Focus();

    // The handlers of the two animation timers and of the tray icon; the tests drive them.
    void OnTimer(int timerId);
    bool IsTimerActive(int timerId) const;
    // True when the press was handled; a right press that was not opens the tray menu.
    bool OnTrayActivated(QSystemTrayIcon::ActivationReason reason);
    // The hide button of a slot.
    void HideSlot(int slot);

    int Mode() const { return m_mode; }
    bool Found() const { return m_found; }
    bool HiddenListChanged() const { return m_hiddenListChanged; }
    // The window has been closed for good and has asked to be unloaded.
    bool IsTornDown() const { return m_tornDown; }
    std::span<const CNewWallpaperDef> Slots() const { return m_slots; }
    const NuvoraLayout::Result& Layout() const { return m_layout; }
    AnimatedTrayIcon* Tray() const { return m_tray.get(); }
    PopupNotification* Popup() const { return m_popup.get(); }
    QMenu* TrayMenu() const { return m_trayMenu.get(); }
    QLabel* Picture(int slot) const { return m_pictures[static_cast<size_t>(slot)]; }
    HideButton* HideButtonOf(int slot) const { return m_hideButtons[static_cast<size_t>(slot)]; }

signals:
    // The check has its outcome: the window shows, the news is announced, or the plug-in asked to
    // be freed.
    void checkDone();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void OnFeedReady();
    void OnFeedFailed();
    void OnThumbnailsIn();
    // Ends a check the user asked for with text in the popup; the plug-in goes once it has gone.
    void TellAndUnload(const QString& text);
    void CreateRow(int slot);
    void RunLayout();
    void ShowPopup(const QString& text);
    void OnPopupClosed();
    // A slot's entry (0 to 7) or one of the two links: opens or starts what a click on it would.
    void Activate(int item);
    void Animate(NuvoraLayout::Animation animation, int slot);
    void FinishAnimation();
    void SetRowShown(int slot, bool shown);
    void SetAllRowsShown(bool shown);
    void ShowFromTray();
    bool IsShown(int slot) const;
    bool AnyShown() const;
    void TearDown();
    void RequestUnload();

    int m_mode;
    NuvoraParams m_params;
    QString m_feedRequestUrl;
    bool m_trayAvailable;
    int m_timeoutMs;
    QNetworkAccessManager m_network;
    std::unique_ptr<FeedCheck> m_feedCheck;
    std::unique_ptr<ThumbnailDownloads> m_thumbnails;
    // The first eight feed entries; a shorter feed leaves the other rows out altogether.
    std::vector<CNewWallpaperDef> m_slots;
    std::array<QLabel*, kSlotCount> m_pictures{};
    std::array<HideButton*, kSlotCount> m_hideButtons{};
    QFont m_bold;
    QFont m_boldItalic;
    QFont m_boldUnderlined;
    std::unique_ptr<QMenu> m_trayMenu;
    std::unique_ptr<AnimatedTrayIcon> m_tray;
    std::unique_ptr<PopupNotification> m_popup;
    bool m_found = false;
    bool m_hiddenListChanged = false;
    bool m_tornDown = false;
    // A user check that failed or found no entry tells so in the popup and asks to be freed once
    // it has gone.
    bool m_unloadAfterPopup = false;
    NuvoraLayout::Animation m_animation = NuvoraLayout::Animation::None;
    int m_animatedSlot = -1;
    int m_animationHeight = 0;
    // The entry or link the keyboard is on, -1 before the first arrow key.
    int m_keyItem = -1;
    NuvoraLayout::Result m_layout;
    QTimer m_pauseTimer;
    QTimer m_stepTimer;
};
