// The fuzzers' findings stay found: each file in tests/data/fuzz-regressions runs through the
// fuzzer's own check in a child process, whose memory is limited so that a decompression or
// allocation bomb ends the child, not the machine.

#include "fuzzchecks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A decode stays within its budget of 160 MiB plus the program around it.
constexpr long kMaxResidentKiB = 256 * 1024;
// The child's address space: room for a bomb to show itself above kMaxResidentKiB while the
// machine stays safe.
constexpr rlim_t kAddressSpaceLimit = rlim_t(3) << 30;

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

std::vector<fs::path> Findings() {
    const char* testData = std::getenv("ORVIASCAPE_TEST_DATA");
    if (!testData)
        return {};
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(testData) / "fuzz-regressions"))
        files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

struct ChildResult {
    int status = 0;
    long maxResidentKiB = 0;
};

// Runs the finding's check in a child under the address-space limit (not with a sanitizer, which
// reserves far more address space for itself). The child exits with 0 once the check returned,
// 2 when no check takes the file.
ChildResult RunCheck(const std::string& path, const std::vector<uint8_t>& bytes) {
    ChildResult result;
    const pid_t pid = fork();
    if (pid == 0) {
        if (!kSanitized) {
            const rlimit limit{kAddressSpaceLimit, kAddressSpaceLimit};
            setrlimit(RLIMIT_AS, &limit);
        }
        _exit(CheckFinding(path, bytes.data(), bytes.size()) ? 0 : 2);
    }
    rusage usage{};
    if (pid < 0 || wait4(pid, &result.status, 0, &usage) != pid)
        ADD_FAILURE() << "could not run a child process";
    result.maxResidentKiB = usage.ru_maxrss;
    return result;
}

TEST(FuzzRegressions, EveryFindingIsCheckedWithoutCrashOrBomb) {
    const std::vector<fs::path> files = Findings();
    ASSERT_FALSE(files.empty()) << "no files in ORVIASCAPE_TEST_DATA/fuzz-regressions";
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.filename().string());
        std::ifstream in(file, std::ios::binary);
        const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
        ASSERT_FALSE(bytes.empty());
        const ChildResult child = RunCheck(file.string(), bytes);
        if (!WIFEXITED(child.status)) {
            ADD_FAILURE() << "ended by signal " << WTERMSIG(child.status);
            continue;
        }
        EXPECT_NE(WEXITSTATUS(child.status), 2) << "no fuzzer checks a file with this extension";
        EXPECT_EQ(WEXITSTATUS(child.status), 0);
        EXPECT_LE(child.maxResidentKiB, kMaxResidentKiB);
    }
}

} // namespace
