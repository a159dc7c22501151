#pragma once

#include <cstddef>
#include <functional>

// Runs task(0) ... task(count - 1), each once, on the calling thread and as many more as there are
// free cores (see CoreLease; never more threads than tasks), and returns when all have ended. The
// first exception a task throws is thrown again here once every thread has stopped.
void RunInParallel(size_t count, const std::function<void(size_t index)>& task);
