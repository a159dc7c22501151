/*
 * Builds the pane's bottom row as a new layout that the caller installs: the message, a zero
 * stretch, the top-aligned preview, then the two buttons stacked above a stretch.
 */
#include "panebottomrow.h"

#include "cguiextbutton.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>

QHBoxLayout* MakePaneBottomRow(QWidget* message, QWidget* preview, CGUIExtButton* apply,
                               CGUIExtButton* help) {
    // Both buttons take the wider size hint: widths of 80 and 64 give 80 each.
    const int buttonWidth = std::max(apply->sizeHint().width(), help->sizeHint().width());
    for (CGUIExtButton* button : {apply, help})
        button->setFixedWidth(buttonWidth);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(apply);
    buttons->addWidget(help);
    // The stretch keeps the buttons at the top of the row.
    buttons->addStretch();
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(message, 1);
    bottom->addStretch(0); // takes the message's place while it is hidden
    bottom->addSpacing(10);
    bottom->addWidget(preview, 0, Qt::AlignTop);
    bottom->addSpacing(10);
    bottom->addLayout(buttons);
    return bottom;
}
