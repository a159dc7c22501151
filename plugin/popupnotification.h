#pragma once

#include <QIcon>
#include <QTimer>
#include <QVariantAnimation>
#include <QWidget>

// A small notice that slides up at the bottom right corner of the work area, stays a few seconds
// (longer while the pointer rests on it) and slides away again. It holds a bold text, an icon and
// a close button at fixed places; the user may drag it elsewhere.
class PopupNotification final : public QWidget {
    Q_OBJECT

public:
    static constexpr QSize kSize{329, 74};
    static constexpr QRect kTextRect{QPoint(46, 16), QPoint(269, 49)};
    static constexpr QRect kIconRect{5, 12, 16, 16};
    static constexpr QRect kCloseRect{308, 14, 16, 16};

    PopupNotification(const QString& text, const QIcon& icon, const QIcon& closeIcon);
    ~PopupNotification() override;

    // Times of the slide and of the stay, in milliseconds.
    void SetTimes(int animationMs, int displayMs);
    void Show();
    // Ends it at once, without sliding.
    void Close();
    QString Text() const { return m_text; }

signals:
    // The text or the icon was clicked (the close button closes without telling).
    void itemClicked();
    // The popup has reached its closed state.
    void closed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    enum class State { Hidden, Expanding, Shown, Collapsing, Closed };

    void Slide(int toHeight, State state);
    void OnSlideStep(int height);
    void OnSlideDone();
    QRect HomeRect() const;

    QString m_text;
    QIcon m_icon;
    QIcon m_closeIcon;
    State m_state = State::Hidden;
    QVariantAnimation m_slide;
    QTimer m_display;
    int m_animationMs = 250;
    // The popup's full frame; while sliding only its top part shows, resting on the bottom edge.
    QRect m_frame;
    bool m_closeHot = false;
    bool m_closePressed = false;
    QPoint m_dragOffset;
    bool m_dragging = false;
};
