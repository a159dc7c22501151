#include "atomicfile.h"

#include "regularfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

namespace {

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

// Opens a new, unique temporary file next to path; the umask applies to its mode as to any new file.
int CreateTemporaryFile(const std::string& path, std::string& temporaryPath) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporaryPath = TemporaryPathBeside(path);
        const int fd = ::open(temporaryPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

// Copies what remains of in to out.
bool CopyContent(int in, int out) {
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(in, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return got == 0;
        if (!WriteAll(out, std::string_view(buffer, static_cast<size_t>(got))))
            return false;
    }
}

void SyncFolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Flushes and closes fd, the temporary file at temporaryPath, and renames it over path when
// everything before succeeded (written, with errno set when it did not) and so did the flush and
// the close; otherwise removes it and leaves errno at the first failure's. Unless synced is false
// the file and its folder are flushed to disk first.
bool CommitTemporaryFile(int fd, bool written, const std::string& temporaryPath, const std::string& path,
                         bool synced = true) {
    int error = written ? 0 : (errno != 0 ? errno : EIO);
    if (error == 0 && synced && ::fsync(fd) != 0)
        error = errno;
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error == 0 && ::rename(temporaryPath.c_str(), path.c_str()) != 0)
        error = errno;
    if (error != 0) {
        ::unlink(temporaryPath.c_str());
        errno = error;
        return false;
    }
    // The rename itself reaches the disk only with the folder's entry list.
    if (synced)
        SyncFolderOf(path);
    return true;
}

// Replaces the file at path with bytes through a temporary file beside it; see WriteFileAtomically.
bool ReplaceFile(const std::string& path, std::string_view bytes, bool synced) {
    std::string temporaryPath;
    const int fd = CreateTemporaryFile(path, temporaryPath);
    if (fd < 0)
        return false;
    // The new file takes the permissions of the one it replaces, so a file the user made private
    // stays private.
    struct stat replaced {};
    const bool modeKept = ::stat(path.c_str(), &replaced) != 0 || !S_ISREG(replaced.st_mode) ||
                          ::fchmod(fd, replaced.st_mode & 07777) == 0;
    return CommitTemporaryFile(fd, modeKept && WriteAll(fd, bytes), temporaryPath, path, synced);
}

} // namespace

std::string TemporaryPathBeside(const std::string& path) {
    static std::atomic<unsigned> counter{0};
    return path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
}

bool WriteFileAtomically(const std::string& path, std::string_view bytes) {
    return ReplaceFile(path, bytes, true);
}

bool WriteCacheFileAtomically(const std::string& path, std::string_view bytes) {
    return ReplaceFile(path, bytes, false);
}

bool CopyFileAtomically(const std::string& from, const std::string& to) {
    off_t size = 0;
    const int in = OpenRegularFile(from, size);
    if (in < 0)
        return false;
    struct stat source {};
    std::string temporaryPath;
    const int out = ::fstat(in, &source) == 0 ? CreateTemporaryFile(to, temporaryPath) : -1;
    if (out < 0) {
        const int openError = errno;
        ::close(in);
        errno = openError;
        return false;
    }
    const bool copied = ::fchmod(out, source.st_mode & 07777) == 0 && CopyContent(in, out);
    const int copyError = errno;
    ::close(in);
    errno = copyError;
    return CommitTemporaryFile(out, copied, temporaryPath, to);
}
