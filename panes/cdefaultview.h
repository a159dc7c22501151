#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

class CPaneHost;
class QScrollArea;

// The host of the main window's right-hand panes: start page (1), wallpapers (2), category
// settings (3) and effects (4). It shows one pane at a time, made fresh at each switch, and
// reloads it when the collection changed.
class CDefaultView final : public QWidget {
    Q_OBJECT

public:
    explicit CDefaultView(CPaneHost& host, QWidget* parent = nullptr);

    // Shows pane number pane in place of the one shown; the same number keeps the pane as it is,
    // and any other number leaves the view empty.
    void SelectPane(int pane);
    int CurrentPane() const { return m_nCurrentPane; }
    // The pane shown; nullptr when none is.
    QWidget* CurrentPaneWidget() const { return m_pane; }
    // Reloads the visible pane after the collection changed.
    void RefreshPanes();
    // A size of the view, at least width wide, that shows each of the four panes whole, without
    // scrolling: the largest of their preferred sizes, and the height their wrapped texts need at
    // that width. Makes each pane once to measure it.
    QSize RoomForEveryPane(int width = 0);

signals:
    void paneSelected(int pane);

private:
    CPaneHost& m_host;
    QScrollArea* m_scroll;
    int m_nCurrentPane = 0;
    QPointer<QWidget> m_pane;
    std::function<void()> m_reload;
};
