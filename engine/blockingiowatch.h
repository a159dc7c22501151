#pragma once

#include <functional>
#include <thread>

// Work that may wait on a slow file system for long (a walk of a picture folder, a picture's headers,
// the shuffle deck) reports itself here. A test names a thread that must never do such work (the
// window's) and is told when it does; unwatched, a report costs one atomic read.

// Watches thread: reached is called, on that thread, with what it did each time it reports itself.
void WatchBlockingIo(std::thread::id thread, std::function<void(const char* what)> reached);
void StopWatchingBlockingIo();
// Called by the work itself, what naming it ("folder walk", "picture header", "shuffle deck").
void ReportBlockingIo(const char* what);
