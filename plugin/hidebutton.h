#pragma once

#include <QAbstractButton>

// The small button that hides one row: a picture with a normal and a pressed face, sized to it.
class HideButton final : public QAbstractButton {
    Q_OBJECT

public:
    explicit HideButton(QWidget* parent = nullptr);
    QSize sizeHint() const override { return {16, 16}; }

protected:
    void paintEvent(QPaintEvent* event) override;
};
