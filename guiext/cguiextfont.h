#pragma once

#include <QFont>

class QWidget;

// A bold copy of a control's font, as dialogs use for group-box titles.
class CGUIExtFont final {
public:
    // The control's font with weight 700.
    void CreateBoldCopy(const QWidget& control);
    const QFont& Font() const { return m_font; }

private:
    QFont m_font;
};
