#pragma once

#include <functional>
#include <thread>

// How composition work starts a thread beside the calling one: the system's own threads in the
// program, a start that fails in tests. A start throws std::system_error, as std::jthread does, when
// the system gives no thread (too many threads or processes, or no memory for a stack); the work
// then runs on the threads it already has.
using ThreadStart = std::function<std::jthread(std::function<void()> work)>;

// A thread of the system running work.
std::jthread StartSystemThread(std::function<void()> work);
