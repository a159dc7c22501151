/*
 * Drives wallpaper work through one ChangeThread. Each kind of work (a change, a retry, a chosen
 * wallpaper, a previous one, a refresh) prepares its job from the WallpaperChanger, runs it in the
 * worker's callback and then finishes in a second callback. That callback stores the outcome, sets
 * the failure text and calls Finish. Requests made while the worker runs wait in queues and flags,
 * and StartPendingWork takes them in a fixed order. A wallpaper the desktop did not take is tried
 * again on rotation ticks after a doubling wait.
 */
#include "wallpaperwork.h"

#include "changethread.h"
#include "clock.h"
#include "framechangehost.h"
#include "randomsource.h"
#include "settingstable.h"
#include "wallpaperchanger.h"
#include "wallpaperinstaller.h"

#include <QCoreApplication>
#include <QEvent>

#include <algorithm>

namespace {

// The longest wait before a wallpaper the desktop did not take is tried again: the rotation's
// interval, or a day for a daily change.
int RetryLimitMinutes(SettingsBackend& settings) {
    // At least one minute, even for a stored interval of zero or less. Any other rotation gives
    // 1440 minutes.
    if (Read(settings, kWallpaperRotation) == 2)
        return std::max(Read(settings, kWallpaperRotationEveryXMinutes), 1);
    return 24 * 60;
}

// The two reasons, one after the other.
std::string Joined(const std::string& first, const std::string& second) {
    // ("a","") gives "a", ("","b") gives "b" and ("a","b") gives "a b".
    return first.empty() || second.empty() ? first + second : first + ' ' + second;
}

} // namespace

// The members are built in declaration order: the host uses the installer and the changer uses the
// host, so that order must stay.
WallpaperWork::WallpaperWork(COVDatabase& database, SettingsBackend& settings, const Clock& clock,
                             RandomSource& random, DesktopWallpaper& desktop,
                             std::function<void(bool)> setRotationTimer,
                             const std::function<bool(int& width, int& height)>& readScreenSize,
                             std::function<void()> tellEmptyList, QObject* parent)
    : QObject(parent), m_settings(settings), m_clock(clock), m_random(random),
      m_tellEmptyList(std::move(tellEmptyList)),
      m_installer(std::make_unique<WallpaperInstaller>(desktop, random)),
      m_host(std::make_unique<FrameChangeHost>(this, random, *m_installer, std::move(setRotationTimer))),
      m_changer(std::make_unique<WallpaperChanger>(database, settings, clock, *m_host)),
      m_thread(new ChangeThread(this)) {
    // Without a screen reader the host keeps its own way of reading the screen size.
    if (readScreenSize)
        m_host->SetScreenReader(readScreenSize);
}

// ServeWorker answers the worker's blocking queued calls while joining, so a worker waiting on one
// can still end.
WallpaperWork::~WallpaperWork() {
    // The worker uses the changer and the installer: it ends before they go. Its result is dropped.
    m_thread->Join([this] { ServeWorker(); });
}

bool WallpaperWork::IsRunning() const {
    return m_thread->IsRunning();
}

int WallpaperWork::DrawRandomNumber() {
    return m_random.next();
}

void WallpaperWork::UpdateDesktop() {
    // With the wallpaper switched off, removal waits while the worker runs. StartPendingWork
    // removes it afterwards, if it is still off.
    if (Read(m_settings, kShowWallpaper) == 0) {
        if (IsRunning())
            m_removePending = true;
        else
            m_installer->RemoveWallpaper();
        return;
    }
    StartChange(false);
}

void WallpaperWork::ChangeDesktopWallpaper(std::function<void(const ChangeReport&)> report) {
    // Every report given is answered: by the change that runs, or with an empty ChangeReport when
    // StartChange finds nothing allowed.
    if (report)
        m_changeReports.push_back(std::move(report));
    if (m_changeRunning)
        return; // the running change answers for this request too
    // The user flag forces the next PrepareChange. The wallpaper is switched on first so that the
    // change is allowed.
    m_userRequest = true;
    Write(m_settings, kShowWallpaper, 1);
    if (IsRunning())
        m_changeWaiting = true; // after the refresh or chosen wallpaper that runs
    else
        StartChange(true);
}

void WallpaperWork::OnRotationTick() {
    // CountRotationTick says when a rotation is due; a retry is only checked on ticks that bring
    // no change.
    if (m_changer->CountRotationTick())
        StartChange(false);
    // A change the desktop did not take (a desktop still starting at log-on) is tried again.
    else if (m_retryPending && m_clock.now() >= m_retryAt && !IsRunning())
        StartRetry();
}

void WallpaperWork::StartRetry() {
    // With the wallpaper switched off, the pending retry is dropped.
    if (Read(m_settings, kShowWallpaper) == 0) {
        ScheduleRetry(0);
        return;
    }
    // The same bitmap when it was composed; composed again from the same wallpaper when it was not.
    const bool composed = m_installer->CanApplyAgain();
    auto outcome = std::make_shared<RefreshOutcome>();
    WallpaperInstaller& installer = *m_installer;
    const Clock& clock = m_clock;
    FrameChangeHost& host = *m_host;
    // A job is prepared only when the bitmap must be composed again; ApplyAgain needs none.
    RefreshJob job = composed ? RefreshJob() : m_changer->PrepareRefresh();
    // The worker gets references to the installer, clock and host instead of this. The destructor
    // joins before they go.
    m_thread->Start(
        [outcome, composed, job = std::move(job), &installer, &clock, &host]() mutable {
            if (composed)
                outcome->shown = installer.ApplyAgain();
            else
                *outcome = WallpaperChanger::RunRefresh(std::move(job), clock, host);
        },
        [this, outcome] {
            m_changer->FinishRefresh(*outcome);
            // Once shown, the retry ends and the wallpaper is recorded as set, with the changer's
            // error as both failure texts.
            if (outcome->shown) {
                ScheduleRetry(0);
                m_changer->FinishSetWallpaper(m_changer->CurrentWallpaper(), true);
                SetFailure(m_changer->LastError(), m_changer->LastError());
            } else {
                // The wait doubles up to RetryLimitMinutes. With a 5 minute rotation, after the
                // first minute the waits run 2, 4, 5, 5.
                ScheduleRetry(std::min(m_retryWaitMinutes * 2, RetryLimitMinutes(m_settings)));
                SetFailure(m_installer->lastError(), {});
            }
            Finish();
        });
    emit workStarted();
}

void WallpaperWork::ScheduleRetry(int minutes) {
    // Zero clears the retry. Minutes become seconds on the clock: 4 gives a time of now plus 240.
    m_retryPending = minutes > 0;
    m_retryWaitMinutes = minutes;
    m_retryAt = m_clock.now() + std::time_t(minutes) * 60;
}

void WallpaperWork::SetFailure(const std::string& failure, const std::string& writeFailure) {
    // The write failure is always stored. failureChanged is sent only when the failure text
    // differs.
    m_writeFailure = writeFailure;
    if (failure == m_failure)
        return;
    m_failure = failure;
    emit failureChanged();
}

void WallpaperWork::WhenIdle(std::function<void()> step) {
    // Steps wait in order and run in StartPendingWork before any other pending work.
    if (IsRunning())
        m_idleSteps.push_back(std::move(step));
    else
        step();
}

void WallpaperWork::OnScreenChanged() {
    // Nothing happens unless CheckScreenSize returns true. A refresh also needs its setting on and
    // the wallpaper shown.
    if (!m_changer->CheckScreenSize())
        return;
    if (Read(m_settings, kUpdateWallpaperScreenResolutionChanged) != 0 &&
        Read(m_settings, kShowWallpaper) != 0)
        RefreshWallpaper();
}

void WallpaperWork::StartChange(bool force) {
    // A call while the worker runs is dropped; ChangeDesktopWallpaper waits through
    // m_changeWaiting instead.
    if (IsRunning())
        return;
    ChangeJob job;
    // When PrepareChange refuses, the user flag is cleared and every waiting report gets an empty
    // ChangeReport.
    if (!m_changer->PrepareChange(force || m_userRequest, job)) {
        // Not allowed now (automatic changes or the wallpaper switched off): nothing to do.
        m_userRequest = false;
        for (const auto& report : std::exchange(m_changeReports, {}))
            report(ChangeReport{});
        return;
    }
    auto outcome = std::make_shared<ChangeOutcome>();
    const Clock& clock = m_clock;
    FrameChangeHost& host = *m_host;
    // While this is set, ChangeDesktopWallpaper adds its report to this change and starts nothing.
    m_changeRunning = true;
    ScheduleRetry(0); // a new wallpaper replaces the one that waits for the desktop
    m_thread->Start(
        [outcome, job = std::move(job), &clock, &host]() mutable {
            *outcome = WallpaperChanger::RunChange(std::move(job), clock, host);
        },
        [this, outcome] {
            m_changeRunning = false;
            const bool changed = m_changer->FinishChange(*outcome);
            const bool shown = m_changer->LastChangeShown();
            // A wallpaper picked but not installed is tried again after one minute, the start of
            // the doubling wait.
            if (outcome->selected && !outcome->installed)
                ScheduleRetry(1);
            // The installer's error counts only when a wallpaper was picked and not shown. It is
            // joined with the changer's error.
            const std::string error =
                Joined(shown || !outcome->selected ? std::string() : m_installer->lastError(),
                       m_changer->LastError());
            // The changer's error is the write failure only when the change itself reported no
            // error.
            SetFailure(error, outcome->error.empty() ? m_changer->LastError() : std::string());
            ChangeReport report;
            report.changed = changed;
            report.candidateCount = outcome->candidateCount;
            report.path = outcome->currentWallpaper.Path;
            report.error = error;
            report.stored = m_changer->LastWallpaperStored();
            report.shown = shown;
            // The reports are taken out before any is called, so reports added from inside a call
            // wait for the next change.
            const auto reports = std::exchange(m_changeReports, {});
            // The empty list is told to the user only for a user request that has no report to
            // answer it.
            if (!changed && outcome->candidateCount == 0 && m_userRequest && reports.empty())
                m_tellEmptyList();
            m_userRequest = false;
            for (const auto& tell : reports)
                tell(report);
            Finish();
        });
    emit workStarted();
}

void WallpaperWork::SetWallpaper(const COVWallpaperPath& wallpaper, std::function<void(bool)> done) {
    if (IsRunning())
        m_pendingWallpapers.emplace_back(wallpaper, std::move(done));
    else
        StartSetWallpaper(wallpaper, std::move(done));
}

void WallpaperWork::StartSetWallpaper(const COVWallpaperPath& wallpaper, std::function<void(bool)> done) {
    // The callback returns the history's write failure, which StartRefreshJob sets as the failure
    // when the wallpaper was shown.
    StartRefreshJob(m_changer->PrepareSetWallpaper(wallpaper),
                    [this, wallpaper, done = std::move(done)](bool shown) {
                        m_changer->FinishSetWallpaper(wallpaper, shown);
                        std::string writeFailure = m_changer->LastError(); // the history's
                        if (done)
                            done(shown);
                        return writeFailure;
                    });
}

void WallpaperWork::PreviousWallpaper(std::function<void(const PreviousReport&)> done) {
    if (IsRunning())
        m_pendingPrevious.push_back(std::move(done));
    else
        StartPrevious(std::move(done));
}

bool WallpaperWork::StartPrevious(std::function<void(const PreviousReport&)> done) {
    RefreshJob job;
    // With nothing to go back to, done is answered at once and false lets StartPendingWork try the
    // next request.
    if (!m_changer->PreparePrevious(job)) {
        done(PreviousReport{});
        return false;
    }
    Write(m_settings, kShowWallpaper, 1);
    // The path is read before the job is moved into StartRefreshJob.
    std::string path = job.wallpapers.currentWallpaper.Path;
    StartRefreshJob(std::move(job), [this, path = std::move(path), done = std::move(done)](bool shown) {
        m_changer->FinishPrevious();
        std::string writeFailure = m_changer->LastError(); // the history's
        done({true, shown, path, Joined(shown ? std::string() : m_installer->lastError(), writeFailure),
              m_changer->LastWallpaperStored()});
        return writeFailure;
    });
    return true;
}

void WallpaperWork::StartRefreshJob(RefreshJob job, std::function<std::string(bool shown)> finished) {
    auto outcome = std::make_shared<RefreshOutcome>();
    const Clock& clock = m_clock;
    FrameChangeHost& host = *m_host;
    m_thread->Start(
        [outcome, job = std::move(job), &clock, &host]() mutable {
            *outcome = WallpaperChanger::RunRefresh(std::move(job), clock, host);
        },
        [this, finished = std::move(finished), outcome] {
            m_changer->FinishRefresh(*outcome);
            const std::string writeFailure = finished(outcome->shown);
            // When not shown, the failure and any pending retry stay as they were.
            if (outcome->shown) {
                // The desktop shows the current wallpaper: nothing waits to be tried again.
                ScheduleRetry(0);
                SetFailure(writeFailure, writeFailure);
            }
            Finish();
        });
    emit workStarted();
}

void WallpaperWork::RefreshWallpaper(std::function<void(bool, const std::string&)> done) {
    // A callback that does nothing is queued when none is given, so every entry can be called
    // alike.
    m_pendingRefreshes.push_back(done ? std::move(done) : [](bool, const std::string&) {});
    if (!IsRunning())
        StartPendingWork();
}

// Whatever waited for the worker goes now: the wallpaper removed, or the current one composed again.
void WallpaperWork::StartPendingWork() {
    // A step may start work. The loop stops then, and the rest wait for the next Finish.
    while (!m_idleSteps.empty() && !IsRunning()) {
        const std::function<void()> step = std::move(m_idleSteps.front());
        m_idleSteps.pop_front();
        step();
    }
    if (IsRunning())
        return;
    if (m_removePending) {
        m_removePending = false;
        if (Read(m_settings, kShowWallpaper) == 0)
            m_installer->RemoveWallpaper();
    }
    // The flag is cleared whether or not the change starts; a refused change falls through to the
    // other queues.
    if (std::exchange(m_changeWaiting, false)) {
        StartChange(true);
        if (IsRunning())
            return;
    }
    // Requests that find no previous wallpaper are answered and dropped. The first one that starts
    // ends this call.
    while (!m_pendingPrevious.empty()) {
        auto done = std::move(m_pendingPrevious.front());
        m_pendingPrevious.pop_front();
        if (StartPrevious(std::move(done)))
            return;
    }
    // Only one chosen wallpaper starts per call; the rest wait for the next Finish.
    if (!m_pendingWallpapers.empty()) {
        auto [wallpaper, done] = std::move(m_pendingWallpapers.front());
        m_pendingWallpapers.pop_front();
        StartSetWallpaper(wallpaper, std::move(done));
        return;
    }
    if (m_pendingRefreshes.empty())
        return;
    // All waiting refreshes share one run. Three RefreshWallpaper calls made during a change give
    // one refresh and three calls with the same shown and error.
    auto waiting = std::make_shared<std::vector<std::function<void(bool, const std::string&)>>>(
        std::exchange(m_pendingRefreshes, {}));
    StartRefreshJob(m_changer->PrepareRefresh(), [this, waiting](bool shown) {
        const std::string error = shown ? std::string() : m_installer->lastError();
        for (const auto& done : *waiting)
            done(shown, error);
        return std::string(); // a refresh writes none of the profile's files
    });
}

void WallpaperWork::FinishNow() {
    // Finishing one job can start pending work, so this loops until the worker is idle.
    while (IsRunning())
        m_thread->FinishNow([this] { ServeWorker(); });
}

void WallpaperWork::ServeWorker() {
    // The worker's draws arrive as blocking queued calls to this object.
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
}

void WallpaperWork::Finish() {
    // idle is sent only when StartPendingWork started nothing.
    emit workFinished();
    StartPendingWork();
    if (!IsRunning())
        emit idle();
}
