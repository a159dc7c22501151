/*
 * Runs work on a new system thread, a std::jthread that joins when destroyed.
 */
#include "threadstart.h"

#include <utility>

std::jthread StartSystemThread(std::function<void()> work) {
    return std::jthread(std::move(work));
}
