#include "panehelpkey.h"

#include <QKeyEvent>
#include <QWidget>

PaneHelpKey::PaneHelpKey(QWidget& pane, std::function<void()> openHelp)
    : QObject(&pane), m_openHelp(std::move(openHelp)) {
    pane.installEventFilter(this);
}

bool PaneHelpKey::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    // Key events the focused control leaves alone travel up to the pane.
    auto* key = static_cast<QKeyEvent*>(event);
    if (!key->matches(QKeySequence::HelpContents))
        return false;
    // Taking the override keeps the window's shortcut from firing; the press then comes here.
    event->accept();
    if (event->type() == QEvent::KeyPress)
        m_openHelp();
    return true;
}
