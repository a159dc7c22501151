#pragma once

class Clock;
class SettingsBackend;

// When the two daily checks of the main window's timers are due. Both read their settings at each
// call, so a changed setting counts from the next tick.

// The new-wallpaper check: switched on, not yet run today, and today's check time has come.
bool IsNewWallpaperCheckDue(SettingsBackend& settings, const Clock& clock);

// The new-version check: switched on, at least the set number of days since the last one, and
// today's check time has come.
bool IsVersionCheckDue(SettingsBackend& settings, const Clock& clock);
