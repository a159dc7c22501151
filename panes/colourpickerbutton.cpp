/*
 * A push button that paints a colour swatch over its normal face and opens a colour dialog on
 * click. The dialog is held in a QPointer and deleted when it closes, so m_dialog becomes null by
 * itself and the next click can open a new one, while a click during an open dialog does nothing.
 * A colour accepted there is stored and announced through colourChosen; SetColour alone only
 * repaints.
 */
#include "colourpickerbutton.h"

#include <QColorDialog>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>

ColourPickerButton::ColourPickerButton(QWidget* parent) : QPushButton(parent) {
    // Keeps the button from becoming a dialog's default button when it has focus.
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, this, &ColourPickerButton::OpenDialog);
}

void ColourPickerButton::SetColour(const QColor& colour) {
    m_colour = colour;
    update();
}

QSize ColourPickerButton::sizeHint() const {
    const QSize base = QPushButton::sizeHint();
    // At least 100 pixels wide, so the swatch is easy to see.
    return {std::max(base.width(), 100), base.height()};
}

void ColourPickerButton::OpenDialog() {
    if (m_dialog)
        return;
    m_dialog = new QColorDialog(m_colour, this);
    m_dialog->setAttribute(Qt::WA_DeleteOnClose);
    m_dialog->setWindowTitle(accessibleName());
    connect(m_dialog, &QColorDialog::colorSelected, this, [this](const QColor& colour) {
        SetColour(colour);
        emit colourChosen(colour);
    });
    // open() returns at once; colorSelected fires only when the user accepts a colour.
    m_dialog->open();
}

void ColourPickerButton::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    painter.drawControl(QStyle::CE_PushButton, option);
    // The swatch fills the button inside its frame, with a dark edge so that white and pale colours
    // show.
    const QRect swatch = rect().adjusted(6, 5, -6, -5);
    // A disabled button shows the palette's disabled button colour instead of its own.
    painter.fillRect(swatch, isEnabled() ? m_colour : palette().color(QPalette::Disabled, QPalette::Button));
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    // With a one-pixel pen drawRect reaches one pixel past the right and bottom, hence the shrink,
    // which keeps the edge inside the swatch.
    painter.drawRect(swatch.adjusted(0, 0, -1, -1));
}
