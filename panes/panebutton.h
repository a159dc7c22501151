#pragma once

#include <QString>

class CGUIExtButton;
class QWidget;

// A pane's push button: the toolkit's button with its text, a 16 x 16 picture of the bitmap number
// (BitmapId), an object name and its text as accessible name.
CGUIExtButton* MakePaneButton(const QString& text, const char* objectName, int bitmap, QWidget* parent);
