// Prints the CPU time a running process has used so far, all its threads together (also those that
// have ended), in nanoseconds: the process's CPU-time clock, finer than the clock ticks of
// /proc/PID/stat. app_bench.sh reads it before and after an idle time.
//
// Usage: orviascape_cpuclock PID

#include <cstdio>
#include <cstdlib>
#include <ctime>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s PID\n", argv[0]);
        return 2;
    }
    clockid_t clock{};
    timespec ts{};
    if (clock_getcpuclockid(static_cast<pid_t>(std::atol(argv[1])), &clock) != 0 ||
        clock_gettime(clock, &ts) != 0) {
        std::fprintf(stderr, "orviascape_cpuclock: no such process: %s\n", argv[1]);
        return 1;
    }
    std::printf("%lld\n", static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec);
    return 0;
}
