#pragma once

// A real collection for the changer's tests: a profile in a temporary data folder whose category
// "Nature" holds a folder of seven picture files (a to g), an in-memory settings backend with the
// ascending sequence, and a recording host. A restart or a separate command-line run is a new
// Session on the same folders and settings.

#include "wallpaperchanger.h"

#include "fakechangehost.h"
#include "manualclock.h"
#include "memorysettingsbackend.h"
#include "settingshelpers.h"
#include "settingstable.h"
#include "tempdir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace fs = std::filesystem;

// One run of the program: the stored profile's collection and a changer over it.
struct Session {
    Session(MemorySettingsBackend& settings, FakeChangeHost& host, const ManualClock& clock) {
        database.Initialize();
        database.SetCurrentProfile(ReadStoredProfileName(settings), settings);
        changer = std::make_unique<WallpaperChanger>(database, settings, clock, host);
        changer->InitChanger();
    }
    COVDatabase database;
    std::unique_ptr<WallpaperChanger> changer;
};

class RealCollectionTest : public ::testing::Test {
protected:
    RealCollectionTest() {
        for (const char* name : {"a", "b", "c", "d", "e", "f", "g"})
            WriteFileBytes(Picture(name), "not decoded by the recording host");
        COVDatabase database;
        database.Initialize();
        EXPECT_TRUE(database.LoadCollection());
        EXPECT_TRUE(database.AddCategory("Nature"));
        EXPECT_TRUE(database.AddWallpaperPath(WPT_Folder, "Nature", (home.home() / "Pictures").string()));
        EXPECT_TRUE(database.SaveAll());
        Write(settings, kWallpaperSequence, 2);
    }

    std::string Picture(const std::string& name) const {
        return (home.home() / "Pictures" / (name + ".png")).string();
    }
    std::unique_ptr<Session> Start() { return std::make_unique<Session>(settings, host, clock); }
    fs::path ProfileFile(const char* name, const char* profile = "Default") const {
        return home.dataHome() / "Tellbrook/Orviascape/Profiles" / profile / name;
    }
    static std::string Current(Session& run) { return run.database.Changer().CurrentWallpaper.Path; }

    IsolatedHome home;
    MemorySettingsBackend settings;
    ManualClock clock{1'800'000'000};
    FakeChangeHost host;
};
