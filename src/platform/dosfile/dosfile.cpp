// DOS file handles over host files. Names are taken as DOS takes them: '\'
// separates directories and letter case does not matter (a name that does
// not exist as written is looked up without regard to case, component by
// component).
#include "platform/dosfile/dosfile.h"

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <climits>
#include <string>

#include "platform/dos/vectors.h"
#include "platform/dosfile/disk_state.h"

namespace {

constexpr int kFirstHandle = 5;
constexpr int kMaxOpen = 15;  // handles 5-19, as with FILES=20

std::array<int, kMaxOpen> g_fds = [] {
    std::array<int, kMaxOpen> a{};
    a.fill(-1);
    return a;
}();
int g_error = 0;

// DOS error codes.
constexpr int kNotFound = 2;
constexpr int kPathNotFound = 3;
constexpr int kTooMany = 4;
constexpr int kDenied = 5;
constexpr int kBadHandle = 6;
constexpr int kBadFunction = 1;

int fail(int code) {
    g_error = code;
    return -1;
}

// Asks the critical-error handler about a failed operation on the drive;
// true to retry. Given up, the DOS error is set for the caller.
bool retry_disk_error(int code, uint16_t area, bool write) {
    const auto ax = static_cast<uint16_t>(area | (write ? kCritAxWrite : 0) | kCurrentDrive);
    if (dos_critical_error(code, ax, 0, 0) == CritAnswer::Retry) return true;
    g_error = dos_error_of_fault(code);
    return false;
}

// Waits until the drive can take the operation: true when it can, false
// when the handler gave up.
bool drive_ready(uint16_t area, bool write) {
    for (int code = disk_fault(write); code >= 0; code = disk_fault(write)) {
        if (!retry_disk_error(code, area, write)) return false;
    }
    return true;
}

// Host errors that stand for a failing device rather than a missing file.
bool is_device_errno(int e) {
    return e == EIO || e == ENOMEDIUM || e == ENODEV || e == ENXIO;
}

// Find `name` in `dir` ignoring case; empty when absent.
std::string find_nocase(const std::string& dir, const std::string& name) {
    DIR* d = opendir(dir.empty() ? "." : dir.c_str());
    if (!d) return {};
    std::string found;
    while (dirent* e = readdir(d)) {
        if (strcasecmp(e->d_name, name.c_str()) == 0) {
            found = e->d_name;
            break;
        }
    }
    closedir(d);
    return found;
}

bool exists(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0;
}

// The host path for a DOS name; `missing_dir` tells whether a directory on
// the way was not found (error 3) rather than the file itself (error 2).
std::string resolve(const char* dos_name, bool& missing_dir) {
    std::string name(dos_name);
    for (char& c : name) {
        if (c == '\\') c = '/';
    }
    missing_dir = false;
    if (exists(name)) return name;
    std::string path = name.front() == '/' ? "/" : "";
    size_t pos = path.size();
    while (pos < name.size()) {
        size_t slash = name.find('/', pos);
        bool last = slash == std::string::npos;
        std::string part = name.substr(pos, last ? std::string::npos : slash - pos);
        pos = last ? name.size() : slash + 1;
        std::string candidate = path + part;
        if (!part.empty() && !exists(candidate)) {
            std::string match = find_nocase(path.empty() ? "." : path, part);
            if (match.empty()) {
                missing_dir = !last;
                return name;
            }
            candidate = path + match;
        }
        path = last ? candidate : candidate + "/";
    }
    return path;
}

int* slot(int handle) {
    if (handle < kFirstHandle || handle >= kFirstHandle + kMaxOpen) return nullptr;
    int* fd = &g_fds[static_cast<size_t>(handle - kFirstHandle)];
    return *fd < 0 ? nullptr : fd;
}

int error_of_errno(int e, bool missing_dir) {
    switch (e) {
        case ENOENT:
            return missing_dir ? kPathNotFound : kNotFound;
        case ENOTDIR:
            return kPathNotFound;
        case EMFILE:
        case ENFILE:
            return kTooMany;
        default:
            return kDenied;
    }
}

}  // namespace

int dos_open(const char* name) {
    if (!name || !*name) return fail(kNotFound);
    size_t free_slot = kMaxOpen;
    for (size_t i = 0; i < kMaxOpen; ++i) {
        if (g_fds[i] < 0) {
            free_slot = i;
            break;
        }
    }
    if (free_slot == kMaxOpen) return fail(kTooMany);
    dos_check_break();
    int fd = -1;
    bool missing_dir = false;
    std::string path;
    struct stat st {};
    for (;;) {
        if (!drive_ready(kCritAxDirectoryArea, false)) return -1;
        path = resolve(name, missing_dir);
        // Only regular files are data files. Folders, pipes, sockets and
        // devices are refused before they are opened: opening a pipe waits
        // for a writer and opening a device may act on it. The open itself
        // does not wait either (a pipe put in place in between is seen by
        // the check after it).
        int e = 0;
        if (stat(path.c_str(), &st) != 0) {
            e = errno;
        } else {
            if (!S_ISREG(st.st_mode)) return fail(kDenied);
            fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
            if (fd >= 0) break;
            e = errno;
        }
        if (!is_device_errno(e)) return fail(error_of_errno(e, missing_dir));
        if (!retry_disk_error(disk_fault_of_errno(e, false), kCritAxDirectoryArea, false))
            return -1;
    }
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        return fail(kDenied);
    }
    // Reads of a regular file wait for the disk as DOS reads do.
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    g_fds[free_slot] = fd;
    return kFirstHandle + static_cast<int>(free_slot);
}

namespace {

// Reads count bytes (fewer at the end of the file) through `read_some`
// (read or pread from a place), offering a failed read to the critical-error
// handler: Space reads again from where the read stopped.
template <typename ReadSome>
int read_all(void* buffer, uint32_t count, ReadSome read_some) {
    if (count > INT_MAX) count = INT_MAX;
    auto* out = static_cast<uint8_t*>(buffer);
    uint32_t done = 0;
    if (!drive_ready(kCritAxDataArea, false)) return -1;
    while (done < count) {
        const ssize_t n = read_some(out + done, count - done, done);
        if (n == 0) break;
        if (n < 0) {
            const int e = errno;
            if (e == EINTR) continue;
            if (!retry_disk_error(disk_fault_of_errno(e, false), kCritAxDataArea, false)) return -1;
            continue;
        }
        done += static_cast<uint32_t>(n);
    }
    return static_cast<int>(done);
}

}  // namespace

int dos_read(int handle, void* buffer, uint32_t count) {
    int* fd = slot(handle);
    if (!fd) return fail(kBadHandle);
    dos_check_break();
    return read_all(buffer, count,
                    [fd](uint8_t* to, uint32_t n, uint32_t) { return read(*fd, to, n); });
}

int dos_read_at(int handle, int32_t offset, void* buffer, uint32_t count) {
    int* fd = slot(handle);
    if (!fd) return fail(kBadHandle);
    if (offset < 0) return fail(kBadFunction);
    return read_all(buffer, count, [fd, offset](uint8_t* to, uint32_t n, uint32_t done) {
        return pread(*fd, to, n, static_cast<off_t>(offset) + done);
    });
}

int32_t dos_seek(int handle, int32_t offset, int whence) {
    int* fd = slot(handle);
    if (!fd) return fail(kBadHandle);
    if (whence < 0 || whence > 2) return fail(kBadFunction);
    off_t base = 0;
    if (whence == 1) base = lseek(*fd, 0, SEEK_CUR);
    if (whence == 2) {
        struct stat st {};
        base = fstat(*fd, &st) == 0 ? st.st_size : -1;
    }
    if (base < 0) return fail(kDenied);
    // A position before the start of the file, or beyond what a DOS position
    // holds, is refused and the position stays where it was.
    int64_t target = static_cast<int64_t>(base) + offset;
    if (target < 0 || target > INT32_MAX) return fail(kBadFunction);
    if (lseek(*fd, static_cast<off_t>(target), SEEK_SET) < 0) return fail(kDenied);
    return static_cast<int32_t>(target);
}

int dos_close(int handle) {
    int* fd = slot(handle);
    if (!fd) return fail(kBadHandle);
    close(*fd);
    *fd = -1;
    return 0;
}

int dos_access_read(const char* name) {
    if (!name || !*name) return fail(kNotFound);
    dos_check_break();
    if (!drive_ready(kCritAxDirectoryArea, false)) return -1;
    bool missing_dir = false;
    std::string path = resolve(name, missing_dir);
    struct stat st {};
    if (stat(path.c_str(), &st) != 0) return fail(error_of_errno(errno, missing_dir));
    if (!S_ISREG(st.st_mode) || access(path.c_str(), R_OK) != 0) return fail(kDenied);
    return 0;
}

int dos_error() {
    return g_error;
}

int32_t dos_file_size(int handle) {
    int* fd = slot(handle);
    if (!fd) return fail(kBadHandle);
    struct stat st {};
    if (fstat(*fd, &st) != 0) return fail(kDenied);
    if (st.st_size > INT32_MAX) return fail(kDenied);
    return static_cast<int32_t>(st.st_size);
}
