#pragma once

#include <QStringList>
#include <QWidget>

// A panel that shows a message word-wrapped over a gradient with a frame: light blue-grey to white
// with a dark frame under a light theme, from the theme's own colours under a dark one (see
// surfacelook.h). It rewraps whenever its size or font changes, and is as high as its lines need at
// its width (height for width), so that no line reaches the frame. Screen readers read the message
// as its name.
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

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QStringList LinesAt(int width) const;

    QString m_strText;
    QStringList m_lines;
};
