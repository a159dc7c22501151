#pragma once

#include <QObject>

#include <functional>

// F1 anywhere in a pane opens the pane's own help topic. The key is claimed before shortcuts are
// matched, so the main window's F1 (the help page's top) does not take it while the focus is in the
// pane.
class PaneHelpKey final : public QObject {
    Q_OBJECT

public:
    // Watches pane's key events (those its focused children leave alone reach it) from now on.
    PaneHelpKey(QWidget* pane, std::function<void()> openHelp);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void()> m_openHelp;
};
