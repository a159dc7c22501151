#pragma once

// A drag and drop as the window system delivers it to a widget: enter, move and drop events sent at
// one point, then the events the drop posted handled.

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>

// Drags data over at in target and, when drop is set, drops it there, with modifiers held. Returns
// the drop action target answered the move with (IgnoreAction when it refused it).
inline Qt::DropAction SendDrag(QWidget* target, QPoint at, const QMimeData& data,
                               Qt::KeyboardModifiers modifiers = Qt::NoModifier, bool drop = true) {
    const Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction;
    QDragEnterEvent enter(at, offered, &data, Qt::LeftButton, modifiers);
    QApplication::sendEvent(target, &enter);
    QDragMoveEvent move(at, offered, &data, Qt::LeftButton, modifiers);
    QApplication::sendEvent(target, &move);
    const Qt::DropAction answered = move.isAccepted() ? move.dropAction() : Qt::IgnoreAction;
    if (drop) {
        QDropEvent dropEvent(at, offered, &data, Qt::LeftButton, modifiers);
        QApplication::sendEvent(target, &dropEvent);
        QCoreApplication::processEvents();
    }
    return answered;
}
