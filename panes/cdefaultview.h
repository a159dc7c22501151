#pragma once

#include <QWidget>

class QLabel;

// The host of the main window's right-hand panes: start page (1), wallpapers (2), category
// settings (3) and effects (4). It shows one pane at a time and reloads it on request.
class CDefaultView final : public QWidget {
    Q_OBJECT

public:
    explicit CDefaultView(QWidget* parent = nullptr);

    // Shows pane number pane; other numbers are ignored.
    void SelectPane(int pane);
    int CurrentPane() const { return m_pane; }
    // Reloads the visible pane after the collection changed.
    void RefreshPanes();

signals:
    void paneSelected(int pane);

private:
    QLabel* m_title;
    int m_pane = 0;
};
