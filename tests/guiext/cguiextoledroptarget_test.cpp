// The drop target: the owner's question decides the drop action; a drop hands every format over.

#include "cguiextoledroptarget.h"

#include <QDropEvent>
#include <QImage>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>

namespace {

// Sends a drag event of type to widget at position; returns whether it was accepted and its action.
std::pair<bool, Qt::DropAction> Drag(QWidget* widget, QEvent::Type type, QPoint position,
                                     const QMimeData& data) {
    // Each event offers copy and move with the left button and no modifiers. The receiver sets the
    // accepted flag and the action, so both are read back after sendEvent. data must outlive the
    // call because the event only points to it.
    if (type == QEvent::Drop) {
        QDropEvent drop(position, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &drop);
        return {drop.isAccepted(), drop.dropAction()};
    }
    if (type == QEvent::DragEnter) {
        QDragEnterEvent enter(position, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton,
                              Qt::NoModifier);
        QApplication::sendEvent(widget, &enter);
        return {enter.isAccepted(), enter.dropAction()};
    }
    // Any type other than Drop and DragEnter is sent as a DragMove.
    QDragMoveEvent move(position, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
    return {move.isAccepted(), move.dropAction()};
}

// Copy on the left half of a 100-pixel-wide window, no drop on the right.
Qt::DropAction LeftHalfCopies(CGUIExtOleDropTarget&, const QMimeData& data, QPoint position) {
    // Both conditions must hold: the data has plain text, and x is strictly below 50. So (10, 10)
    // copies, while (50, 10) and (80, 10) are ignored.
    return data.hasFormat(QStringLiteral("text/plain")) && position.x() < 50 ? Qt::CopyAction
                                                                             : Qt::IgnoreAction;
}

} // namespace

// Each slot registers a target on a widget and drives it with events sent directly, without a real
// drag.
class DropTargetTest : public QObject {
    Q_OBJECT

private slots:
    // Register turns on acceptDrops for the window. With no question configured, enter ends in
    // IgnoreAction, LastEffect records it, and a move is not accepted.
    void withoutAQuestionNothingDrops() {
        QWidget window;
        CGUIExtOleDropTarget target;
        target.Register(&window);
        QVERIFY(window.acceptDrops());
        QMimeData data;
        data.setText(QStringLiteral("x"));
        QCOMPARE(Drag(&window, QEvent::DragEnter, {10, 10}, data).second, Qt::IgnoreAction);
        QCOMPARE(target.LastEffect(), Qt::IgnoreAction);
        QCOMPARE(Drag(&window, QEvent::DragMove, {10, 10}, data).first, false);
    }

    // The number 7 is only passed along here. aDropHandsEveryFormatOver shows where such a number
    // comes back.
    void theQuestionDecidesOnEnterAndMove() {
        QWidget window;
        window.resize(100, 100);
        CGUIExtOleDropTarget target;
        target.Register(&window);
        target.Configure(7, LeftHalfCopies);
        QMimeData data;
        data.setText(QStringLiteral("x"));
        QCOMPARE(Drag(&window, QEvent::DragEnter, {10, 10}, data), std::make_pair(true, Qt::CopyAction));
        QCOMPARE(target.LastEffect(), Qt::CopyAction);
        // The question is asked again on every move: the right half refuses, and LastEffect
        // follows the refusal.
        QCOMPARE(Drag(&window, QEvent::DragMove, {80, 10}, data), std::make_pair(false, Qt::IgnoreAction));
        QCOMPARE(target.LastEffect(), Qt::IgnoreAction);
        // Moving back to the left half copies again.
        QCOMPARE(Drag(&window, QEvent::DragMove, {20, 10}, data), std::make_pair(true, Qt::CopyAction));
    }

    void aDropHandsEveryFormatOver() {
        QTreeWidget tree; // drops on a scroll area arrive at its viewport
        tree.resize(100, 100);
        CGUIExtOleDropTarget target;
        target.Register(&tree);
        // Registering the tree makes its viewport accept drops, so the events below are sent to
        // the viewport.
        QVERIFY(tree.viewport()->acceptDrops());
        target.Configure(42, LeftHalfCopies);
        QSignalSpy dropped(&target, &CGUIExtOleDropTarget::ItemDropped);

        QMimeData data;
        // Three formats are offered: a custom one, plain text and an image.
        data.setData(QStringLiteral("application/x-orviascape-wallpaperpathlist"), "2|Nature|/p/a.png");
        data.setText(QStringLiteral("/p/a.png"));
        QImage image(2, 2, QImage::Format_RGB32);
        image.fill(Qt::green);
        data.setImageData(image);
        // Enter comes first, as in a real drag, before the drop at the same point.
        Drag(tree.viewport(), QEvent::DragEnter, {10, 10}, data);
        QCOMPARE(Drag(tree.viewport(), QEvent::Drop, {10, 10}, data), std::make_pair(true, Qt::CopyAction));

        // Posted: the receiver hears of it after the drop has returned.
        QCOMPARE(dropped.count(), 0);
        // QTRY_COMPARE runs the event loop until the posted signal arrives. Its first argument is
        // the target itself, and its second is the number given to Configure.
        QTRY_COMPARE(dropped.count(), 1);
        QCOMPARE(dropped.front().at(0).value<CGUIExtOleDropTarget*>(), &target);
        QCOMPARE(dropped.front().at(1).value<qintptr>(), qintptr(42));
        QCOMPARE(target.LastEffect(), Qt::CopyAction);

        // Each record pairs a format name with its bytes. The custom format comes first with its
        // bytes unchanged, and the image comes last under CF_DIB.
        const ClipboardDataList list = target.TakeDroppedData();
        QStringList formats;
        for (const TBKEXT_CLIPBOARDDATA& record : list)
            formats.append(record.format);
        QVERIFY(formats.contains(QStringLiteral("application/x-orviascape-wallpaperpathlist")));
        QVERIFY(formats.contains(QStringLiteral("text/plain")));
        QCOMPARE(formats.last(), QLatin1String(CF_DIB));
        QCOMPARE(list.front().data, QByteArray("2|Nature|/p/a.png"));
        // Taking the data empties it, so a second take returns nothing.
        QVERIFY(target.TakeDroppedData().empty());
    }
};

// Runs every slot of DropTargetTest. The result is zero when all pass.
int RunDropTargetTests(int argc, char** argv) {
    DropTargetTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "cguiextoledroptarget_test.moc"
