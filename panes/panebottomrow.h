#pragma once

class CGUIExtButton;
class QHBoxLayout;
class QWidget;

// The bottom row of the settings and effects panes: the explanation, growing in width, then the
// preview and the "Apply" and "Help" buttons, of one size whatever their texts, at the right.
QHBoxLayout* MakePaneBottomRow(QWidget* message, QWidget* preview, CGUIExtButton* apply, CGUIExtButton* help);
