#pragma once

#include <QRegularExpression>

// Words that name the Windows platform, which no text of this program shows to a Linux user.
// "Category Explorer" is the program's own name for its category tree and is not one of them.
inline const QRegularExpression& WindowsPlatformWords() {
    static const QRegularExpression words(
        QStringLiteral("\\bWindows\\b|(?<!Category )\\bExplorer\\b|\\b[Rr]egistry\\b|\\bControl "
                       "Panel\\b|\\bMy (Documents|Pictures)\\b"));
    return words;
}
