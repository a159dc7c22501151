#pragma once

#include <QWidget>

class QCheckBox;
class QLabel;
class SettingsBackend;

// "Show the wallpaper on the lock screen too" (setting LockScreen of section Desktop), with, where
// the desktop has no such setting, the reason beneath it and the box disabled.
class LockScreenChoice final : public QWidget {
    Q_OBJECT

public:
    explicit LockScreenChoice(QWidget* parent = nullptr);

    void Load(SettingsBackend& settings);
    void Save(SettingsBackend& settings) const;
    // reason empty: the desktop has a lock-screen picture and the box applies; otherwise it says why not.
    void SetUnavailable(const QString& reason);

private:
    QCheckBox* m_box;
    QLabel* m_note;
};
