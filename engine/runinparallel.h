#pragma once

#include "threadstart.h"

#include <cstddef>
#include <functional>

// Runs task(0) ... task(count - 1), each once, on the calling thread and as many more as there are
// free cores (see CoreLease; never more threads than tasks), and returns when all have ended. The
// first exception a task throws is thrown again here once every thread has stopped. Threads that
// cannot be started (start throws) leave their tasks to the threads that run.
void RunInParallel(size_t count, const std::function<void(size_t index)>& task,
                   const ThreadStart& start = StartSystemThread);
