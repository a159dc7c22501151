#pragma once

#include <QColor>
#include <QColorDialog>
#include <QPointer>
#include <QPushButton>

// A button showing a colour swatch. A click opens a colour dialog at the button's colour; a colour
// accepted there becomes the button's colour and is announced by colourChosen.
class ColourPickerButton final : public QPushButton {
    Q_OBJECT

public:
    explicit ColourPickerButton(QWidget* parent = nullptr);

    // Sets the swatch without announcing it.
    void SetColour(const QColor& colour);
    const QColor& Colour() const { return m_colour; }
    // The dialog while it is open, else null.
    QColorDialog* Dialog() const { return m_dialog; }

    QSize sizeHint() const override;

signals:
    void colourChosen(const QColor& colour);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void OpenDialog();

    QColor m_colour = Qt::black;
    QPointer<QColorDialog> m_dialog;
};
