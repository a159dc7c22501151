#pragma once

#include "tbkext_clipboarddata.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>

class QMimeData;

// Takes the drops on one window. While something is dragged over it, the owner's question decides
// the drop action (no question: no drop); a drop copies every format of the data into a list of
// TBKEXT_CLIPBOARDDATA records, which the target keeps until the receiver of ItemDropped takes it.
class CGUIExtOleDropTarget final : public QObject {
    Q_OBJECT

public:
    // Asked on drag enter and on every move; position is in the window's (for a scroll area, its
    // viewport's) coordinates.
    using DragEffectQuestion =
        std::function<Qt::DropAction(CGUIExtOleDropTarget& target, const QMimeData& data, QPoint position)>;

    explicit CGUIExtOleDropTarget(QObject* parent = nullptr);

    // Accepts drops on window from now on.
    void Register(QWidget* window);
    // userValue travels with ItemDropped.
    void Configure(qintptr userValue, DragEffectQuestion question);

    Qt::DropAction LastEffect() const { return m_lastEffect; }
    // The data of the last drop, handed over to the caller; empty after that.
    ClipboardDataList TakeDroppedData();

signals:
    // Posted after a drop that offered at least one format.
    void ItemDropped(CGUIExtOleDropTarget* target, qintptr userValue);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> m_window;
    qintptr m_userValue = 0;
    DragEffectQuestion m_question;
    Qt::DropAction m_lastEffect = Qt::IgnoreAction;
    ClipboardDataList m_dropped;
};
