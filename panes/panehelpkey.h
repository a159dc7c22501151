#pragma once

#include <QObject>

#include <functional>

class QWidget;

// F1 inside a pane opens the pane's own help topic instead of the main window's help: while the
// focus is on the pane or one of its controls, the key is taken before the window's shortcut sees it.
class PaneHelpKey final : public QObject {
    Q_OBJECT

public:
    // Watches pane (and becomes its child); openHelp runs at each press of F1.
    PaneHelpKey(QWidget& pane, std::function<void()> openHelp);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void()> m_openHelp;
};
