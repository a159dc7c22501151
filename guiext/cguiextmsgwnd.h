#pragma once

#include <QStringList>
#include <QWidget>

// A panel that shows a message word-wrapped over a light blue-grey to white gradient with a dark
// frame. It rewraps whenever its size changes. Screen readers read the message as its name.
class CGUIExtMsgWnd final : public QWidget {
    Q_OBJECT

public:
    explicit CGUIExtMsgWnd(QWidget* parent = nullptr);

    // Sets the message, wraps it for the current width and repaints.
    void SetText(const QString& text);
    const QString& Text() const { return m_strText; }

    // Recomputes the lines of the message for the current width and font.
    void WrapText();
    const QStringList& Lines() const { return m_lines; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QString m_strText;
    QStringList m_lines;
};
