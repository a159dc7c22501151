#pragma once

#include <QBrush>

class QWidget;

// The solid red-green-blue 240 background of the program's dialogs and panes. Static text (labels)
// stays transparent over it.
class CGUIExtDialogBackground final {
public:
    // Makes the brush and paints window's background with it from now on.
    void Apply(QWidget& window);
    // No brush until Apply.
    const QBrush& Brush() const { return m_brush; }

private:
    QBrush m_brush;
};
