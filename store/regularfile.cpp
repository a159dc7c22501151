/*
 * Opens and reads only regular files. OpenRegularFile checks the type by path, opens without
 * waiting, checks the opened descriptor again and clears O_NONBLOCK so reads block.
 * ReadRegularFile reads a whole file through it up to a size limit, and IsRegularFile checks the
 * type alone.
 */
#include "regularfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

int OpenRegularFile(const std::string& path, off_t& size) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return -1;
    if (!S_ISREG(info.st_mode)) {
        errno = ENXIO;
        return -1;
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return -1;
    // Something else may have been put in its place between the check and the open.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) ||
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
        ::close(fd);
        // Each failure after a successful open reports ENXIO, including a failure of fstat or
        // fcntl.
        errno = ENXIO;
        return -1;
    }
    size = info.st_size;
    return fd;
}

bool ReadRegularFile(const std::string& path, std::string& content, off_t maxSize) {
    off_t size = 0;
    const int fd = OpenRegularFile(path, size);
    if (fd < 0)
        return false;
    if (size > maxSize) {
        ::close(fd);
        return false;
    }
    // The buffer is sized by the size seen at open. A file that grew since then gives only that
    // many bytes. One that shrank stops at end of file, where got is 0, and is cut to done.
    content.resize(static_cast<size_t>(size));
    size_t done = 0;
    bool failed = false;
    while (done < content.size()) {
        const ssize_t got = ::read(fd, content.data() + done, content.size() - done);
        if (got < 0 && errno == EINTR)
            continue;
        failed = got < 0;
        if (got <= 0)
            break;
        done += static_cast<size_t>(got);
    }
    content.resize(done);
    ::close(fd);
    return !failed;
}

bool IsRegularFile(const std::string& path) {
    struct stat info {};
    return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}
