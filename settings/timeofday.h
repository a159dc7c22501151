#pragma once

#include <QString>
#include <QTime>

// The settings pages' time pickers: the hour from 0 to 23, then AM or PM.
inline const QString kTimeOfDayFormat = QStringLiteral("H:mm AP");

// The time of day a number of minutes after midnight (0 to 1439) stands for.
inline QTime TimeOfDay(int minutes) {
    return QTime(minutes / 60, minutes % 60);
}

// Minutes after midnight of a picker's time, as the settings store it.
inline int MinutesOfDay(QTime time) {
    return time.hour() * 60 + time.minute();
}
