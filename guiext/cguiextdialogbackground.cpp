#include "cguiextdialogbackground.h"

#include "surfacelook.h"

#include <QApplication>
#include <QEvent>
#include <QPalette>

namespace {

// The palette of the theme that window stands in.
QPalette ThemePalette(const QWidget& window) {
    return window.parentWidget() ? window.parentWidget()->palette() : QApplication::palette(&window);
}

void PaintBackground(QWidget& window) {
    const QColor colour = LookFor(ThemePalette(window)).dialogBackground;
    QPalette palette = window.palette();
    // Setting the same colour again would only announce another change.
    if (palette.isBrushSet(QPalette::Active, QPalette::Window) && palette.color(QPalette::Window) == colour &&
        palette.color(QPalette::Inactive, QPalette::Window) == colour)
        return;
    palette.setBrush(QPalette::Window, QBrush(colour));
    window.setPalette(palette);
}

// Paints the window's background again whenever its palette or its parent changes: a new theme
// reaches the window as a change of its palette.
class ThemeFollower final : public QObject {
public:
    explicit ThemeFollower(QWidget& window) : QObject(&window) { window.installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ParentChange)
            PaintBackground(*static_cast<QWidget*>(watched));
        return false;
    }
};

} // namespace

void CGUIExtDialogBackground::Apply(QWidget& window) {
    m_window = &window;
    PaintBackground(window);
    window.setAutoFillBackground(true);
    new ThemeFollower(window);
}

QBrush CGUIExtDialogBackground::Brush() const {
    return m_window ? m_window->palette().brush(QPalette::Window) : QBrush();
}
