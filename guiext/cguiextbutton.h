#pragma once

#include <QIcon>
#include <QPushButton>
#include <QTimer>

// The program's push button: a grey-blue gradient with a one-pixel border (of the theme's button
// colours under a dark theme, see surfacelook.h), an optional icon at the left or centred, a stronger
// border while the mouse is over it. In latched mode it stays sunken or raised
// as the owner sets it instead of following the mouse. Works from the keyboard as any push button; a
// button without text should be given an accessible name (its tooltip text).
class CGUIExtButton final : public QPushButton {
    Q_OBJECT

public:
    explicit CGUIExtButton(QWidget* parent = nullptr);
    explicit CGUIExtButton(const QString& text, QWidget* parent = nullptr);

    // Draws normal at width x height; pressed, when not null, replaces it while sunken. Always true.
    bool SetIcon(int width, int height, const QIcon& normal, const QIcon& pressed = {}, bool redraw = true);

    void SetLatchedMode(bool latched);
    bool LatchedMode() const { return m_latchedMode; }
    // Raised (true) or sunken (false); used in latched mode only.
    void SetLatchedState(bool raised);
    bool LatchedState() const { return m_latchedState; }

    // Left offset of the icon and of text that is not centred; 4 at first.
    void SetMargin(int margin);
    // Horizontal and vertical centring of text and icon; nothing horizontal counts as centred text.
    void SetAlignment(Qt::Alignment alignment);

    bool IsHovered() const { return m_hover; }
    // Whether the button is drawn sunken now.
    bool IsSunken() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;

private:
    void OnHoverTimer();
    QSize IconSize() const { return {m_iconWidth, m_iconHeight}; }

    bool m_latchedMode = false;
    bool m_latchedState = true;
    int m_margin = 4;
    bool m_hover = false;
    int m_iconWidth = 0;
    int m_iconHeight = 0;
    QIcon m_normalIcon;
    QIcon m_pressedIcon;
    Qt::Alignment m_alignment;
    QTimer m_hoverTimer; // timer 1: polls whether the mouse is still over the button
};
