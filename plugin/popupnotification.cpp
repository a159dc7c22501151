/*
 * Shows a notice window that grows upward from the bottom edge of its frame, stays, then shrinks
 * and closes. One animation drives every slide and one single-shot timer times the stay. The state
 * records which slide is running, so OnSlideDone knows whether to start the timer or to close. The
 * pointer entering stops the timer and reverses a collapse, and leaving restarts it. Show places
 * the frame and must come first. Close is the one path to Closed and emits closed only once.
 */
#include "popupnotification.h"

#include "pictureoutline.h"
#include "surfacelook.h"

#include <QGuiApplication>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

#include <algorithm>

namespace {

constexpr int kBandHeight = 7;

// The bold font, made smaller where needed so that each line of text fits the text item's width:
// the item's place is fixed, and desktop fonts are often wider than the one it was laid out for.
QFont FittingFont(QFont font, const QString& text, int width) {
    font.setWeight(QFont::Bold);
    const QStringList lines = text.split('\n');
    // Steps down by half a point until every trimmed line fits. The last size tried, at least 6.5
    // points, is kept even if it is still too wide. A font of 6 points or less, or one sized in
    // pixels (its point size reads -1), comes back only made bold.
    for (qreal size = font.pointSizeF(); size > 6; size -= 0.5) {
        font.setPointSizeF(size);
        const QFontMetrics metrics(font);
        if (std::all_of(lines.begin(), lines.end(), [&](const QString& line) {
                return metrics.horizontalAdvance(line.trimmed()) <= width;
            }))
            break;
    }
    return font;
}

} // namespace

PopupNotification::PopupNotification(const QString& text, const QIcon& icon, const QIcon& closeIcon)
    : QWidget(nullptr,
              Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus),
      m_text(text), m_icon(icon), m_closeIcon(closeIcon) {
    // The popup never takes focus from the window the user is in. Turning off WA_QuitOnClose keeps
    // the closing of this window from ending the application.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_QuitOnClose, false);
    setMouseTracking(true);
    setAccessibleName(text);
    m_display.setSingleShot(true);
    m_display.setInterval(4000);
    // When the stay is over the popup slides down to zero height, and OnSlideDone then closes it.
    connect(&m_display, &QTimer::timeout, this, [this] { Slide(0, State::Collapsing); });
    connect(&m_slide, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { OnSlideStep(value.toInt()); });
    connect(&m_slide, &QVariantAnimation::finished, this, &PopupNotification::OnSlideDone);
}

PopupNotification::~PopupNotification() = default;

void PopupNotification::SetTimes(int animationMs, int displayMs) {
    m_animationMs = animationMs;
    m_display.setInterval(displayMs);
}

QRect PopupNotification::HomeRect() const {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // With no primary screen, the home rectangle is placed at (0, 0).
    const QRect work = screen ? screen->availableGeometry() : QRect(QPoint(0, 0), kSize);
    // The +1 is needed because QRect's right and bottom are inclusive. For example, a 1920x1040
    // work area gives a top left corner of (1591, 966).
    return QRect(QPoint(work.right() + 1 - kSize.width(), work.bottom() + 1 - kSize.height()), kSize);
}

void PopupNotification::Show() {
    m_frame = HomeRect();
    // The window starts one pixel high on the frame's bottom row, so the first slide step grows
    // from there.
    setGeometry(m_frame.left(), m_frame.bottom(), kSize.width(), 1);
    show();
    Slide(kSize.height(), State::Expanding);
}

void PopupNotification::Close() {
    if (m_state == State::Closed)
        return;
    m_slide.stop();
    m_display.stop();
    hide();
    m_state = State::Closed;
    emit closed();
}

void PopupNotification::Slide(int toHeight, State state) {
    m_state = state;
    m_slide.stop();
    m_slide.setStartValue(height());
    m_slide.setEndValue(toHeight);
    // The duration is proportional to the distance left. For example, with 250 ms, reversing a
    // collapse from height 37 back to 74 takes 250*37/74 = 125 ms.
    m_slide.setDuration(m_animationMs * std::abs(toHeight - height()) / kSize.height());
    m_slide.start();
}

void PopupNotification::OnSlideStep(int visibleHeight) {
    // Resting on the frame's bottom edge, the window shows the popup's top part.
    setGeometry(m_frame.left(), m_frame.bottom() + 1 - visibleHeight, kSize.width(),
                std::max(visibleHeight, 1));
}

void PopupNotification::OnSlideDone() {
    if (m_state == State::Expanding) {
        m_state = State::Shown;
        // If the pointer is already over the popup when it finishes growing, the timer is started
        // later by leaveEvent.
        if (!underMouse())
            m_display.start();
    } else if (m_state == State::Collapsing) {
        Close();
    }
}

void PopupNotification::paintEvent(QPaintEvent*) {
    const PopupLook look = LookFor(palette()).popup;
    QPainter painter(this);
    const QRect body(QPoint(0, 0), kSize);
    QLinearGradient gradient(0, 0, 0, kSize.height());
    gradient.setColorAt(0, look.bodyTop);
    gradient.setColorAt(1, look.bodyBottom);
    painter.fillRect(body, gradient);
    QLinearGradient band(0, 0, 0, kBandHeight);
    band.setColorAt(0, look.bandTop);
    band.setColorAt(1, look.bandBottom);
    painter.fillRect(QRect(0, 0, kSize.width(), kBandHeight), band);
    painter.setPen(look.border);
    painter.drawRect(body.adjusted(0, 0, -1, -1));

    PaintPicture(painter, m_icon, kIconRect, QIcon::Normal, look.pictureOutline);
    if (m_closeHot) {
        painter.setPen(look.hotBorder);
        // While pressed, the hover fill is drawn a little darker.
        painter.setBrush(m_closePressed ? look.hotFill.darker(115) : look.hotFill);
        // The hover box reaches one pixel beyond the close picture on the top and left.
        painter.drawRect(kCloseRect.adjusted(-1, -1, 0, 0));
    }
    PaintPicture(painter, m_closeIcon, kCloseRect, QIcon::Normal, look.pictureOutline);

    // The font is refitted on every paint from the widget's current font.
    painter.setFont(FittingFont(font(), m_text, kTextRect.width()));
    painter.setPen(look.text);
    painter.drawText(kTextRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, m_text);
}

void PopupNotification::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint point = event->position().toPoint();
    // The order of checks matters: the close button first, then the text and icon, and anything
    // else starts a drag. The close button acts on release, not on press.
    if (kCloseRect.contains(point)) {
        m_closePressed = true;
        update();
    } else if (kTextRect.contains(point) || kIconRect.contains(point)) {
        emit itemClicked();
    } else {
        m_dragging = true;
        // This is the pointer's offset from the window corner, kept so the window follows the
        // pointer without jumping.
        m_dragOffset = event->globalPosition().toPoint() - pos();
    }
}

void PopupNotification::mouseMoveEvent(QMouseEvent* event) {
    const QPoint point = event->position().toPoint();
    if (m_dragging) {
        move(event->globalPosition().toPoint() - m_dragOffset);
        // Moving the frame along with the window makes later slides grow and shrink at the new
        // place.
        m_frame.moveTopLeft(pos());
        return;
    }
    const bool hot = kCloseRect.contains(point);
    if (hot != m_closeHot) {
        m_closeHot = hot;
        update();
    }
    // The hand cursor marks only the clickable text and icon areas.
    setCursor((kTextRect.contains(point) || kIconRect.contains(point)) ? Qt::PointingHandCursor
                                                                       : Qt::ArrowCursor);
}

void PopupNotification::mouseReleaseEvent(QMouseEvent* event) {
    m_dragging = false;
    // The popup closes only when both the press and the release fell on the close button.
    // Releasing elsewhere cancels the press.
    if (m_closePressed && kCloseRect.contains(event->position().toPoint())) {
        Close();
        return;
    }
    m_closePressed = false;
    update();
}

void PopupNotification::enterEvent(QEnterEvent*) {
    // Stopping the timer holds the popup in place for as long as the pointer rests on it.
    m_display.stop();
    // Coming back to a popup that slides away brings it up again.
    if (m_state == State::Collapsing)
        Slide(kSize.height(), State::Expanding);
}

void PopupNotification::leaveEvent(QEvent*) {
    m_closeHot = false;
    update();
    // Only a fully shown popup restarts its stay here. One that is still expanding starts the
    // timer in OnSlideDone instead.
    if (m_state == State::Shown)
        m_display.start();
}
