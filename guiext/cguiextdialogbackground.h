#pragma once

#include <QBrush>
#include <QPointer>
#include <QWidget>

// The background of the program's dialogs and panes: solid red-green-blue 240 under a light theme,
// the theme's own window colour under a dark one (see surfacelook.h), kept up to date when the theme
// changes while the program runs. Static text (labels) stays transparent over it.
class CGUIExtDialogBackground final {
public:
    // Paints window's background from now on, following the theme of its parent (or the
    // application's, for a window of its own).
    void Apply(QWidget& window);
    // The brush the window is painted with now; no brush until Apply.
    QBrush Brush() const;

private:
    QPointer<QWidget> m_window;
};
