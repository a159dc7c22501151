#pragma once

#include "guiextrules.h"
#include "tooltipctrlex.h"

#include <QFont>
#include <QIcon>
#include <QPainterPath>
#include <QTimer>
#include <QWidget>

#include <vector>

// Balloon tooltips titled "Information" for the controls of one owner window. A balloon appears two
// seconds after the mouse comes to rest over a control (one second when another balloon is up), stays
// thirty seconds and goes at any key, click, or move of the window. The owner's events reach
// RelayEvent through an event filter that the control installs itself. The balloon is white with a
// grey outline, or of the theme's own colours under a dark theme (see surfacelook.h).
class CGUIExtToolTipCtrl final : public QWidget {
    Q_OBJECT

public:
    static constexpr int kShowTimer = 1001;
    static constexpr int kHideTimer = 1002;

    // A hidden balloon window for the controls of owner, which must outlive it or own it.
    explicit CGUIExtToolTipCtrl(QWidget* owner);
    ~CGUIExtToolTipCtrl() override;

    // Adds control with its tip; a control already added is not added again. A control without text
    // of its own (an icon-only button) takes the tip as its accessible name.
    void AddTool(QWidget* control, const QString& text);
    const std::vector<TOOLTIPCTRLEX>& Tools() const { return m_tools; }

    // One event of a widget of the owner's window.
    void RelayEvent(QObject* receiver, QEvent* event);
    // What timer 1001 (show) or 1002 (hide) does when it fires.
    void OnTimer(int timerId);

    int CurrentTool() const { return m_currentTool; }
    bool IsShown() const { return m_shown; }
    const QTimer& Timer(int timerId) const { return timerId == kShowTimer ? m_showTimer : m_hideTimer; }
    const BalloonShape& Shape() const { return m_shape; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    bool IsOwnersWidget(QObject* receiver) const;
    int ToolAt(QPoint global) const;
    void OnMouseMove(QPoint global);
    void ShowBalloon();
    void HideBalloon();
    QPainterPath Outline(qreal inset) const;

    QWidget* m_owner;
    std::vector<TOOLTIPCTRLEX> m_tools;
    QFont m_boldFont;
    QFont m_normalFont;
    QIcon m_icon;
    int m_currentTool = -1;
    bool m_shown = false;
    QPoint m_mouse;      // where the mouse was last seen over the owner's widgets
    QPoint m_shownMouse; // where it was when the balloon was shown
    BalloonShape m_shape;
    QString m_shownTitle;
    QString m_shownText;
    QTimer m_showTimer;
    QTimer m_hideTimer;
    QPointer<QWidget> m_repostTarget; // where a click on the balloon went on to
};
