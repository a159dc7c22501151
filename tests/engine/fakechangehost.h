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
        std::string source;
        WallpaperSettings settings;
        int width;
        int height;
    };

    int DrawSelectionNumber() override {
        std::lock_guard lock(m_mutex);
        ++draws;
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
    bool ReadScreenSize(int& width, int& height) override {
        width = screenWidth;
        height = screenHeight;
        return true;
    }
    bool InstallWallpaper(const std::string& source, const WallpaperSettings& settings, int width,
                          int height) override {
        std::lock_guard lock(m_mutex);
        installations.push_back({source, settings, width, height});
        return installResult;
    }

    std::deque<int> numbers;
    int draws = 0;
    std::atomic<int> timerStops = 0;
    std::atomic<int> timerStarts = 0;
    std::atomic<bool> timerRunning = true;
    int screenWidth = 1920;
    int screenHeight = 1080;
    bool installResult = true;
    std::vector<Installation> installations;

private:
    std::mutex m_mutex;
};
