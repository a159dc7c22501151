#pragma once

#include <QFont>

#include <initializer_list>

class QGroupBox;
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

// Shows each group's title in bold while the controls already inside it keep the normal weight of
// fontSource's font, so that the bold does not pass down to them.
void MakeGroupCaptionsBold(std::initializer_list<QGroupBox*> groups, const QWidget& fontSource);
