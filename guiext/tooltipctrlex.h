#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

// One control of a CGUIExtToolTipCtrl and its balloon.
struct TOOLTIPCTRLEX {
    QPointer<QWidget> pWnd;
    QString strTitle; // always "Information"
    QString strText;
    int nSeconds = 30; // how long the balloon stays
};
