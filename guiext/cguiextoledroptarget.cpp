/*
 * Turns drag and drop on one watched widget into a drop action and a stored list of clipboard
 * records. Register installs the event filter on the widget. Its enter and move events ask the
 * question given to Configure and keep the answer in m_lastEffect. The drop then reuses that
 * answer, copies the data through ReadMimeData into m_dropped and, when a format was read, posts
 * ItemDropped so the receiver can call TakeDroppedData.
 */
#include "cguiextoledroptarget.h"

#include "clipboarddata.h"

#include <QAbstractScrollArea>
#include <QDropEvent>

CGUIExtOleDropTarget::CGUIExtOleDropTarget(QObject* parent) : QObject(parent) {}

void CGUIExtOleDropTarget::Register(QWidget* window) {
    // A scroll area's drops arrive at its viewport.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(window))
        window = area->viewport();
    // Only one widget is watched at a time: the previous one loses the filter before the new one
    // gets it.
    if (m_window)
        m_window->removeEventFilter(this);
    m_window = window;
    window->setAcceptDrops(true);
    window->installEventFilter(this);
}

void CGUIExtOleDropTarget::Configure(qintptr userValue, DragEffectQuestion question) {
    m_userValue = userValue;
    m_question = std::move(question);
}

ClipboardDataList CGUIExtOleDropTarget::TakeDroppedData() {
    // std::exchange leaves m_dropped empty, so a second call returns an empty list until the next
    // drop.
    return std::exchange(m_dropped, {});
}

bool CGUIExtOleDropTarget::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_window)
        return false;
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* drag = static_cast<QDragMoveEvent*>(event);
        const QMimeData* data = drag->mimeData();
        m_lastEffect =
            m_question && data ? m_question(*this, *data, drag->position().toPoint()) : Qt::IgnoreAction;
        drag->setDropAction(m_lastEffect);
        // The enter is always taken, so that the moves that follow are asked about too.
        if (event->type() == QEvent::DragEnter || m_lastEffect != Qt::IgnoreAction)
            drag->accept();
        else
            drag->ignore();
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        // The answer kept from the last enter or move decides; a refused drop is turned away
        // without reading its data.
        if (m_lastEffect == Qt::IgnoreAction) {
            drop->ignore();
            return true;
        }
        ClipboardDataList list;
        const bool offered = ReadMimeData(drop->mimeData(), list);
        m_dropped = std::move(list);
        drop->setDropAction(m_lastEffect);
        drop->accept();
        if (offered) {
            const qintptr userValue = m_userValue;
            // The signal is queued, so receivers run after the drop event has returned; userValue
            // is copied now, so a later Configure does not change what this drop reports.
            QMetaObject::invokeMethod(
                this, [this, userValue] { emit ItemDropped(this, userValue); }, Qt::QueuedConnection);
        }
        return true;
    }
    default:
        return false;
    }
}
