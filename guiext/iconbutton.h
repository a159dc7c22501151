#pragma once

#include <QString>

class CGUIExtButton;
class QWidget;

// A dialog's or pane's push button: the toolkit's button with its text, a 16 x 16 picture of the
// bitmap number (BitmapId), an object name and its text without accelerator marks, when it has one,
// as accessible name.
CGUIExtButton* MakeIconButton(const QString& text, const char* objectName, int bitmap, QWidget* parent);
