/*
 * Claims F1 for a pane's help by filtering the pane's key events.
 */
#include "panehelpkey.h"

#include <QKeyEvent>
#include <QWidget>

PaneHelpKey::PaneHelpKey(QWidget* pane, std::function<void()> openHelp)
    : QObject(pane), m_openHelp(std::move(openHelp)) {
    pane->installEventFilter(this);
}

bool PaneHelpKey::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_F1 || key->modifiers() != Qt::NoModifier)
        return false;
    key->accept();
    // Help opens only on the press itself, once per keystroke.
    if (event->type() == QEvent::KeyPress)
        m_openHelp();
    return true;
}
