/*
 * A ChangeHost for tests that hands out queued selection numbers, counts timer stops and starts,
 * reports a set screen layout, and records every wallpaper installation with a chosen result. A
 * test fills numbers, screen and installResult before the change runs, then reads the counters and
 * installations once it ends. The mutex guards the number queue, the draw count and the
 * installations; the timer fields are atomics.
 */
#pragma once

#include "changehost.h"

#include <atomic>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

// A host that records what the changer asks of it. Safe to use from a change on a worker thread.
class FakeChangeHost final : public ChangeHost {
public:
    struct Installation {
        // The first monitor's picture, and every picture.
        std::string source;
        WallpaperSettings settings;
        std::vector<MonitorPicture> pictures;
        ScreenLayout layout;
    };

    int DrawSelectionNumber() override {
        std::lock_guard lock(m_mutex);
        ++draws;
        // An empty queue draws 0, and the draw is still counted.
        if (numbers.empty())
            return 0;
        const int number = numbers.front();
        numbers.pop_front();
        return number;
    }
    void StopRotationTimer() override {
        ++timerStops;
        timerRunning = false;
    }
    void StartRotationTimer() override {
        ++timerStarts;
        timerRunning = true;
    }
    bool ReadScreenLayout(ScreenLayout& layout) override {
        layout = screen;
        return true;
    }
    bool InstallWallpaper(const std::vector<MonitorPicture>& pictures, const ScreenLayout& layout) override {
        std::lock_guard lock(m_mutex);
        // Source and settings are copied from the first picture, so an empty pictures vector
        // throws from at().
        installations.push_back({pictures.at(0).source, pictures.at(0).settings, pictures, layout});
        return installResult;
    }

    std::deque<int> numbers;
    int draws = 0;
    std::atomic<int> timerStops = 0;
    std::atomic<int> timerStarts = 0;
    std::atomic<bool> timerRunning = true;
    ScreenLayout screen = ScreenLayout::Single(1920, 1080);
    bool installResult = true;
    std::vector<Installation> installations;

private:
    std::mutex m_mutex;
};
