#pragma once

#include <QLocale>
#include <QString>
#include <QTime>

// How every time picker of the program shows a time of day: the user's locale's short time
// format, so that 18:30 reads "18:30" to a 24-hour user and "6:30 PM" to a 12-hour user.
inline QString TimeOfDayFormat() {
    return QLocale().timeFormat(QLocale::ShortFormat);
}

// The time of day a number of minutes after midnight (0 to 1439) stands for.
inline QTime TimeOfDay(int minutes) {
    return QTime(minutes / 60, minutes % 60);
}

// Minutes after midnight of a picker's time, as the settings store it.
inline int MinutesOfDay(QTime time) {
    return time.hour() * 60 + time.minute();
}
