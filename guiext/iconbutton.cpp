/*
 * Creates a toolkit button with an object name, a 16 x 16 bitmap icon and, for non-empty text,
 * that text without & marks as its accessible name.
 */
#include "iconbutton.h"

#include "cguiextbutton.h"
#include "resourceicon.h"

CGUIExtButton* MakeIconButton(const QString& text, const char* objectName, int bitmap, QWidget* parent) {
    auto* button = new CGUIExtButton(text, parent);
    button->setObjectName(QLatin1String(objectName));
    if (!text.isEmpty())
        button->setAccessibleName(QString(text).remove('&'));
    button->SetIcon(16, 16, BitmapIcon(bitmap));
    return button;
}
