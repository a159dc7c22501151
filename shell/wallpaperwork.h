#pragma once

#include "covwallpaperpath.h"

#include <QObject>

#include <ctime>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class ChangeThread;
class Clock;
class COVDatabase;
class DesktopWallpaper;
class FrameChangeHost;
class RandomSource;
struct RefreshJob;
class SettingsBackend;
class WallpaperChanger;
class WallpaperInstaller;

// How a wallpaper change asked for by someone ended.
struct ChangeReport {
    bool changed = false; // shown, with the profile's deck and history kept
    int candidateCount = 0;
    std::string path;   // the wallpaper shown, when shown
    std::string error;  // why the change failed, when it had candidates but did not change
    bool stored = true; // false when the wallpaper shown could not be stored in the settings
    bool shown = false; // the wallpaper reached the desktop, even when the change failed after that
};

// How "Previous Wallpaper" asked for by someone ended.
struct PreviousReport {
    bool found = false; // false: there was no previous wallpaper, and nothing was done
    bool shown = false;
    std::string path;   // the wallpaper gone back to, when found
    std::string error;  // why the desktop did not take it, or why the profile's history could not
                        // be written (then it may be shown all the same); empty when neither
    bool stored = true; // false when it could not be stored in the settings
};

// The running application's wallpaper machinery: the changer, and the worker thread on which every
// change, refresh, chosen and previous wallpaper is composed, one at a time. Work asked for while the
// worker is busy waits for it: a second change joins the running one; the wallpaper's removal, a
// change, steps back, chosen wallpapers (in the order asked) and then a refresh follow it.
// A change whose wallpaper the desktop did not take is tried again with the same bitmap, after a
// wait that doubles from one minute up to the rotation's interval. Lives on the main thread.
class WallpaperWork final : public QObject {
    Q_OBJECT

public:
    // setRotationTimer starts or stops the rotation timer; readScreenSize, when given, replaces the
    // primary screen; tellEmptyList tells the user that a change they asked for found no wallpaper.
    WallpaperWork(COVDatabase& database, SettingsBackend& settings, const Clock& clock, RandomSource& random,
                  DesktopWallpaper& desktop, std::function<void(bool)> setRotationTimer,
                  const std::function<bool(int& width, int& height)>& readScreenSize,
                  std::function<void()> tellEmptyList, QObject* parent = nullptr);
    ~WallpaperWork() override;

    WallpaperChanger& Changer() { return *m_changer; }
    bool IsRunning() const;

    // Shows the wallpaper setting's way: removes the wallpaper, or starts an (unforced) change.
    void UpdateDesktop();
    // "Change Desktop Wallpaper". When report is given it receives the outcome, and the empty-list
    // message is left to it.
    void ChangeDesktopWallpaper(std::function<void(const ChangeReport&)> report = {});
    // Composes the current wallpaper again; done, when given, receives whether the desktop took it
    // and, if not, why.
    void RefreshWallpaper(std::function<void(bool shown, const std::string& error)> done = {});
    // Makes wallpaper the current one and shows it, whatever AutoChange says; done, when given,
    // receives whether the desktop took it.
    void SetWallpaper(const COVWallpaperPath& wallpaper, std::function<void(bool shown)> done = {});
    // "Previous Wallpaper": goes back one wallpaper in the profile's history and shows it, whatever
    // AutoChange says; done receives how it ended. Asked for while other work runs, it goes back
    // from what that work showed, when it has ended.
    void PreviousWallpaper(std::function<void(const PreviousReport&)> done);
    // A rotation tick: counts it and starts the unforced change when one is due, or, when the last
    // change picked a wallpaper that the desktop did not take and its wait is over, hands the
    // desktop that wallpaper again.
    void OnRotationTick();
    // Runs step now when no work runs, else once the running work has ended, before whatever else
    // waits for it: for what must not change under a running change (a profile switch).
    void WhenIdle(std::function<void()> step);
    // Why the last change or the wallpaper tried again failed, in the core's English words; empty
    // after one that succeeded. failureChanged tells when it changes.
    const std::string& LastFailure() const { return m_failure; }
    // The part of LastFailure that says which of the profile's files could not be written.
    const std::string& LastWriteFailure() const { return m_writeFailure; }
    // Recomposes the current wallpaper when the screen's size changed and the settings want it.
    void OnScreenChanged();
    // Ends the running work and whatever waits for it here and now, their results stored as usual:
    // for a session that ends without giving the event loop back.
    void FinishNow();

    // The selection's draw, called by name from the worker thread.
    Q_INVOKABLE int DrawRandomNumber();

signals:
    void workStarted();
    // One change or refresh has ended; what waited for it may start next.
    void workFinished();
    // Nothing runs and nothing waits.
    void idle();
    void failureChanged();

private:
    void StartChange(bool force);
    void StartPendingWork();
    void StartSetWallpaper(const COVWallpaperPath& wallpaper, std::function<void(bool)> done);
    // False, with done told so, when there is nothing to go back to: nothing was started.
    bool StartPrevious(std::function<void(const PreviousReport&)> done);
    // Composes and shows job's wallpaper on the worker thread; finished then runs on this thread with
    // whether it was shown, before the next waiting work starts, and returns which of the profile's
    // files could not be written ("Cannot write ..."), empty when none: a wallpaper shown makes that
    // the failure told.
    void StartRefreshJob(RefreshJob job, std::function<std::string(bool shown)> finished);
    void Finish();
    // The failed change's wallpaper handed to the desktop again on the worker thread.
    void StartRetry();
    // The next try of a wallpaper the desktop did not take, after waiting minutes (0: none).
    void ScheduleRetry(int minutes);
    void SetFailure(const std::string& failure, const std::string& writeFailure);
    // Answers the worker's requests to this thread (its draws), as the event loop would.
    void ServeWorker();

    SettingsBackend& m_settings;
    const Clock& m_clock;
    RandomSource& m_random;
    std::function<void()> m_tellEmptyList;
    std::unique_ptr<WallpaperInstaller> m_installer;
    std::unique_ptr<FrameChangeHost> m_host;
    std::unique_ptr<WallpaperChanger> m_changer;
    ChangeThread* m_thread;

    bool m_userRequest = false;
    // The work running is a change; a change asked for meanwhile joins it.
    bool m_changeRunning = false;
    // A change asked for while other work ran, to start when it ends.
    bool m_changeWaiting = false;
    // The last change's wallpaper did not reach the desktop: a tick from m_retryAt on tries again,
    // and a failed try waits twice as long as the one before, up to the rotation's interval.
    bool m_retryPending = false;
    std::time_t m_retryAt = 0;
    int m_retryWaitMinutes = 0;
    std::string m_failure;
    std::string m_writeFailure;
    std::deque<std::function<void()>> m_idleSteps;
    std::vector<std::function<void(const ChangeReport&)>> m_changeReports;
    std::vector<std::function<void(bool, const std::string&)>> m_pendingRefreshes;
    std::deque<std::pair<COVWallpaperPath, std::function<void(bool)>>> m_pendingWallpapers;
    std::deque<std::function<void(const PreviousReport&)>> m_pendingPrevious;
    bool m_removePending = false;
};
