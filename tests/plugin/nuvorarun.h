#pragma once

// A run of the new wallpapers window against a real HTTP server of its own on 127.0.0.1, and the
// pictures and feeds it is fed, shared by the plug-in's window tests.

#include "cnuvorawnd.h"
#include "hiddenlist.h"
#include "tempdir.h"
#include "testhttpserver.h"
#include "unloadrequests.h"

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

// The module handle the window is given, and the popup's text when there are new wallpapers.
constexpr quintptr kHandle = 42;
inline const char* const kFoundText = "There are new wallpapers available \nfrom Tellbrook";
inline const QList<int> kEight{1, 2, 3, 4, 5, 6, 7, 8};

// A 64 x 48 PNG of one colour.
QByteArray Png(QColor colour);

// One run of the window against its own server and home.
struct Run {
    struct Entry {
        int id;
        QString gallery;
        QByteArray thumbnail = {}; // a picture of the entry's own when not null
    };

    // The feed lists entries; the hidden list holds hidden (one id a line) when not empty.
    Run(const QList<Entry>& entries, int mode, const QByteArray& hidden = {}, int feedStatus = 200,
        bool trayAvailable = true);

    QString HiddenFile() const { return HiddenList::FilePath(dataFolder); }
    QStringList HiddenIds() const {
        return QString::fromStdString(ReadFileBytes(HiddenFile().toStdString()))
            .split('\n', Qt::SkipEmptyParts);
    }
    // Runs the animation's timers to their end, as they would fire.
    void FinishAnimation() {
        for (int steps = 0; steps < 100; ++steps) {
            if (window->IsTimerActive(CNuvoraWnd::kPauseTimer))
                window->OnTimer(CNuvoraWnd::kPauseTimer);
            else if (window->IsTimerActive(CNuvoraWnd::kStepTimer))
                window->OnTimer(CNuvoraWnd::kStepTimer);
            else
                return;
        }
        qFatal("the animation never ended");
    }
    QList<int> RowHeights() const {
        QList<int> heights;
        for (const QRect& row : window->Layout().rows)
            heights.append(row.height());
        return heights;
    }

    IsolatedHome home;
    QString dataFolder = QString::fromStdString((home.dataHome() / "Tellbrook/Orviascape").string());
    TestHttpServer server;
    UnloadRequests host;
    std::unique_ptr<CNuvoraWnd> window;
};

QList<Run::Entry> Entries(const QList<int>& ids);
