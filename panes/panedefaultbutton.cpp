/*
 * Makes Enter and Return inside a pane click a button by filtering the pane's own key presses,
 * which reach the pane only when the focused control leaves them alone.
 */
#include "panedefaultbutton.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>

PaneDefaultButton::PaneDefaultButton(QWidget& pane, QPushButton& defaultButton)
    : QObject(&pane), m_pane(pane), m_defaultButton(defaultButton) {
    // As the pane's child, the filter lives exactly as long as the pane.
    pane.installEventFilter(this);
}

bool PaneDefaultButton::eventFilter(QObject* watched, QEvent* event) {
    if (watched != &m_pane || event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    // The keypad flag is removed so that the keypad's Enter counts as a plain key.
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) || modifiers != Qt::NoModifier)
        return false;
    auto* focused = qobject_cast<QPushButton*>(QApplication::focusWidget());
    // A focused push button counts only if it lies inside this pane.
    QPushButton* button = focused && m_pane.isAncestorOf(focused) ? focused : &m_defaultButton;
    // A hidden or disabled button leaves the event unhandled, so it goes on up.
    if (!button->isVisible() || !button->isEnabled())
        return false;
    button->click();
    return true;
}
