#pragma once

#include <QObject>

class QPushButton;
class QWidget;

// Enter and Return (the keypad's Enter too) inside a pane press its default button, as they do in a
// dialog, though a pane is no dialog: a key press the focused control leaves alone travels up to the
// pane, which clicks the push button that has the focus, or else the default button.
class PaneDefaultButton final : public QObject {
    Q_OBJECT

public:
    // Watches pane (and becomes its child).
    PaneDefaultButton(QWidget& pane, QPushButton& defaultButton);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& m_pane;
    QPushButton& m_defaultButton;
};
