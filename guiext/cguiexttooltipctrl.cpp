/*
 * Shows one balloon at a time for registered controls of an owner window, driven by events that an
 * application-wide filter passes to RelayEvent. A mouse move onto a new tool records it in
 * m_currentTool and starts the show timer. When that timer fires with the mouse still over the
 * tool, ShowBalloon places and shapes the window with PlaceBalloon and Outline and starts the hide
 * timer for the tool's nSeconds. HideBalloon, reached from keys, clicks, leaving all tools or the
 * owner window moving, resizing or hiding, stops both timers and clears the current tool.
 */
#include "cguiexttooltipctrl.h"

#include "iconfrombitmap.h"
#include "pictureoutline.h"
#include "resourceids.h"
#include "surfacelook.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCursor>
#include <QFontDatabase>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>

namespace {

constexpr int kShowDelayMs = 2000;
constexpr int kShowDelayWhileShownMs = 1000;
constexpr int kCornerRadius = 6; // a 12 x 12 corner ellipse

QFont DefaultGuiFont(int weight) {
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setWeight(static_cast<QFont::Weight>(weight));
    return font;
}

} // namespace

CGUIExtToolTipCtrl::CGUIExtToolTipCtrl(QWidget* owner)
    : QWidget(owner, Qt::ToolTip | Qt::FramelessWindowHint), m_owner(owner), m_boldFont(DefaultGuiFont(700)),
      m_normalFont(DefaultGuiFont(400)), m_icon(IconFromBitmap(BitmapId::Information)) {
    setAttribute(Qt::WA_ShowWithoutActivating);
    setMouseTracking(true);
    setAccessibleName(tr("Information"));
    owner->setMouseTracking(true);
    connect(&m_showTimer, &QTimer::timeout, this, [this] { OnTimer(kShowTimer); });
    connect(&m_hideTimer, &QTimer::timeout, this, [this] { OnTimer(kHideTimer); });
    // Events of the owner's child controls (keys go to whichever has the focus) are seen here too.
    qApp->installEventFilter(this);
}

CGUIExtToolTipCtrl::~CGUIExtToolTipCtrl() {
    qApp->removeEventFilter(this);
}

// Duplicates are found by pointer alone; a second call's text is dropped, not merged. New tools
// get the title "Information" and 30 seconds.
void CGUIExtToolTipCtrl::AddTool(QWidget* control, const QString& text) {
    for (const TOOLTIPCTRLEX& tool : m_tools) {
        if (tool.pWnd == control)
            return;
    }
    m_tools.push_back({control, tr("Information"), text, 30});
    control->setMouseTracking(true);
    auto* button = qobject_cast<QAbstractButton*>(control);
    // Only a button with neither text nor an accessible name takes the tip as its name; any
    // control without a description gets the tip as one.
    if (button && button->text().isEmpty() && button->accessibleName().isEmpty())
        button->setAccessibleName(text);
    if (control->accessibleDescription().isEmpty())
        control->setAccessibleDescription(text);
}

bool CGUIExtToolTipCtrl::IsOwnersWidget(QObject* receiver) const {
    auto* widget = qobject_cast<QWidget*>(receiver);
    return widget && widget != this && (widget == m_owner || m_owner->isAncestorOf(widget));
}

bool CGUIExtToolTipCtrl::eventFilter(QObject* watched, QEvent* event) {
    if (IsOwnersWidget(watched))
        RelayEvent(watched, event);
    return false;
}

void CGUIExtToolTipCtrl::RelayEvent(QObject* receiver, QEvent* event) {
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Hide:
        // Only the top-level window's own move, resize or hide drops the balloon; the same events
        // on child widgets are ignored.
        if (receiver == m_owner->window())
            HideBalloon();
        break;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        HideBalloon();
        break;
    case QEvent::MouseMove:
        OnMouseMove(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
        break;
    case QEvent::Leave:
        // Moves over controls that do not track the mouse are not seen; leaving a tool is.
        OnMouseMove(QCursor::pos());
        break;
    default:
        break;
    }
}

void CGUIExtToolTipCtrl::OnTimer(int timerId) {
    if (timerId == kShowTimer) {
        m_showTimer.stop();
        const QPoint mouse = QCursor::pos();
        // The mouse may have left without a move being seen, so the balloon shows only if the
        // cursor is still over the tool chosen when the timer started.
        if (m_currentTool >= 0 && ToolAt(mouse) == m_currentTool) {
            m_shownMouse = mouse;
            ShowBalloon();
            // nSeconds of 30 gives a 30000 ms hide timer.
            m_hideTimer.start(m_tools[m_currentTool].nSeconds * 1000);
        }
    } else if (timerId == kHideTimer) {
        m_hideTimer.stop();
        HideBalloon();
    }
}

// Returns the first tool in AddTool order whose visible rectangle, in global coordinates, holds
// the point, or -1; where controls overlap, the earlier one wins.
int CGUIExtToolTipCtrl::ToolAt(QPoint global) const {
    for (size_t i = 0; i < m_tools.size(); ++i) {
        const QWidget* control = m_tools[i].pWnd;
        if (control && control->isVisible() &&
            QRect(control->mapToGlobal(QPoint(0, 0)), control->size()).contains(global))
            return static_cast<int>(i);
    }
    return -1;
}

void CGUIExtToolTipCtrl::OnMouseMove(QPoint global) {
    const int tool = ToolAt(global);
    if (tool < 0) {
        HideBalloon();
        return;
    }
    // Moves within the same tool leave the running timer alone, so the delay counts from entering
    // the tool, not from the last move.
    if (tool == m_currentTool)
        return;
    m_showTimer.stop();
    m_hideTimer.stop();
    m_currentTool = tool;
    // m_shown is still true only when the mouse went straight from one tool to another without
    // passing over no tool, so only that case gets the one-second delay.
    m_showTimer.start(m_shown ? kShowDelayWhileShownMs : kShowDelayMs);
}

void CGUIExtToolTipCtrl::ShowBalloon() {
    const TOOLTIPCTRLEX& tool = m_tools[m_currentTool];
    const QSize text = QFontMetrics(m_normalFont).size(0, tool.strText);
    const QSize title = QFontMetrics(m_boldFont).size(0, tool.strTitle);
    // screenAt returns null for a point outside every screen; the owner's screen is used then.
    const QScreen* screen = QGuiApplication::screenAt(m_shownMouse);
    if (!screen)
        screen = m_owner->screen();
    m_shape = PlaceBalloon(m_shownMouse, text, title, screen->geometry());
    m_shownTitle = tool.strTitle;
    m_shownText = tool.strText;
    setGeometry(m_shape.window);
    // The mask follows the rounded body and the stem, so the rest of the window rectangle is not
    // part of the window.
    setMask(QRegion(Outline(0).toFillPolygon().toPolygon(), Qt::WindingFill));
    setAccessibleDescription(tool.strText);
    m_shown = true;
    show();
    update();
}

void CGUIExtToolTipCtrl::HideBalloon() {
    m_showTimer.stop();
    m_hideTimer.stop();
    m_currentTool = -1;
    if (m_shown) {
        m_shown = false;
        hide();
    }
}

QPainterPath CGUIExtToolTipCtrl::Outline(qreal inset) const {
    QPainterPath body;
    body.addRoundedRect(QRectF(m_shape.body).adjusted(inset, inset, -inset, -inset), kCornerRadius,
                        kCornerRadius);
    QPainterPath stem;
    const QPointF shift(inset, 0);
    stem.moveTo(QPointF(m_shape.tip) + shift);
    stem.lineTo(QPointF(m_shape.stemBase[0]) + shift);
    stem.lineTo(QPointF(m_shape.stemBase[1]) - shift);
    stem.closeSubpath();
    return body.united(stem);
}

void CGUIExtToolTipCtrl::paintEvent(QPaintEvent*) {
    const BalloonLook look = LookFor(palette()).balloon;
    QPainter painter(this);
    painter.fillPath(Outline(0), look.fill);
    painter.setPen(look.outline);
    // Drawing half a pixel inside places the one-pixel pen on whole pixels within the mask.
    painter.drawPath(Outline(0.5));

    const int top = m_shape.body.top();
    // Left offsets of 11 and 35 together with PlaceBalloon's +22 and +46 leave 11 pixels to the
    // right of the text and of the title.
    PaintPicture(painter, m_icon, QRect(11, top + 6, 16, 16), QIcon::Normal, look.pictureOutline);
    painter.setPen(look.text);
    painter.setFont(m_boldFont);
    painter.drawText(QRect(QPoint(35, top + 6), QFontMetrics(m_boldFont).size(0, m_shownTitle)), 0,
                     m_shownTitle);
    painter.setFont(m_normalFont);
    painter.drawText(QRect(QPoint(11, top + 29), QFontMetrics(m_normalFont).size(0, m_shownText)), 0,
                     m_shownText);
}

void CGUIExtToolTipCtrl::mouseMoveEvent(QMouseEvent* event) {
    HideBalloon();
    const QPointF global = event->globalPosition();
    // The move is sent to the owner, so the application filter relays it and can start the show
    // timer again for the tool beneath.
    QMouseEvent passed(QEvent::MouseMove, m_owner->mapFromGlobal(global), global, event->button(),
                       event->buttons(), event->modifiers());
    QApplication::sendEvent(m_owner, &passed);
}

void CGUIExtToolTipCtrl::mousePressEvent(QMouseEvent* event) {
    HideBalloon();
    const QPointF global = event->globalPosition();
    // The press is posted to the widget found under the cursor; m_repostTarget keeps that widget
    // so the matching release follows it there.
    m_repostTarget = QApplication::widgetAt(global.toPoint());
    if (m_repostTarget)
        QApplication::postEvent(
            m_repostTarget, new QMouseEvent(QEvent::MouseButtonPress, m_repostTarget->mapFromGlobal(global),
                                            global, event->button(), event->buttons(), event->modifiers()));
}

void CGUIExtToolTipCtrl::mouseReleaseEvent(QMouseEvent* event) {
    // The press went on to another widget; its release follows it there.
    if (m_repostTarget) {
        const QPointF global = event->globalPosition();
        QApplication::postEvent(
            m_repostTarget, new QMouseEvent(QEvent::MouseButtonRelease, m_repostTarget->mapFromGlobal(global),
                                            global, event->button(), event->buttons(), event->modifiers()));
        m_repostTarget = nullptr;
    }
}

void CGUIExtToolTipCtrl::mouseDoubleClickEvent(QMouseEvent*) {
    HideBalloon();
}
