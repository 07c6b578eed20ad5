/*
 * Opens files on the host without blocking. An input is accepted only when it is a regular file,
 * both by its path and again once opened, and an output open fails at once on a pipe that has no
 * reader. host_read_input builds on host_open_input and reads the whole file under a byte cap.
 * Every failure fills a reason string, taken from strerror or a fixed text, and each failing path
 * closes any descriptor it opened.
 */
#include "platform/host/host_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

std::string non_regular_reason(const struct stat& st) {
    return S_ISDIR(st.st_mode) ? std::strerror(EISDIR)
                               : "Not a regular file (a pipe, socket or device)";
}

// Both opens set O_NONBLOCK only for the open itself; clearing it afterwards gives later reads and
// writes the usual blocking behaviour. A failed F_GETFL leaves the flags as they are.
void clear_nonblock(int fd) {
    const int flags = fcntl(fd, F_GETFL);
    if (flags >= 0) fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
}

}  // namespace

int host_open_input(const std::string& path, std::string& reason) {
    struct stat st {};
    if (stat(path.c_str(), &st) != 0) {
        reason = std::strerror(errno);
        return -1;
    }
    if (!S_ISREG(st.st_mode)) {
        reason = non_regular_reason(st);
        return -1;
    }
    // Non-blocking, so that a pipe put in place since the check does not
    // hold the open; the check after it refuses the pipe.
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        reason = std::strerror(errno);
        return -1;
    }
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        reason = non_regular_reason(st);
        close(fd);
        return -1;
    }
    clear_nonblock(fd);
    return fd;
}

bool host_read_input(const std::string& path, uint64_t limit, std::vector<uint8_t>& bytes,
                     std::string& reason) {
    bytes.clear();
    const int fd = host_open_input(path, reason);
    if (fd < 0) return false;
    bool ok = true;
    uint8_t chunk[65536];
    for (;;) {
        const ssize_t n = read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            reason = std::strerror(errno);
            ok = false;
            break;
        }
        if (n == 0) break;
        // The check comes before appending, so bytes never exceeds limit: with limit 10, a 10-byte
        // file is accepted and an 11-byte file is refused.
        if (bytes.size() + static_cast<size_t>(n) > limit) {
            reason = "larger than " + std::to_string(limit) + " bytes";
            ok = false;
            break;
        }
        bytes.insert(bytes.end(), chunk, chunk + n);
    }
    close(fd);
    if (!ok) bytes.clear();
    return ok;
}

std::FILE* host_create_output(const std::string& path, std::string& reason) {
    // A pipe without a reader would hold the open until one comes: refused
    // at once (ENXIO) instead.
    const int fd =
        open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0666);
    if (fd < 0) {
        reason = errno == ENXIO ? "a pipe with no reader" : std::strerror(errno);
        return nullptr;
    }
    clear_nonblock(fd);
    std::FILE* f = fdopen(fd, "wb");
    if (f == nullptr) {
        reason = std::strerror(errno);
        close(fd);
    }
    return f;
}
