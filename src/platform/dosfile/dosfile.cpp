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

namespace {

constexpr int kFirstHandle = 5;
constexpr int kMaxOpen = 15;  // handles 5-19, as with FILES=20

std::array<int, kMaxOpen> g_fds = [] {
    std::array<int, kMaxOpen> a{};
    a.fill(-1);
    return a;
}();
int g_error = 0;
CriticalHandler g_critical = nullptr;

// DOS error codes.
constexpr int kNotFound = 2;
constexpr int kPathNotFound = 3;
constexpr int kTooMany = 4;
constexpr int kDenied = 5;
constexpr int kBadHandle = 6;
constexpr int kBadFunction = 1;
constexpr int kReadFault = 30;
constexpr int kCriticalReadFault = 0x0B;  // the interrupt 24h code

int fail(int code) {
    g_error = code;
    return -1;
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
    bool missing_dir = false;
    std::string path = resolve(name, missing_dir);
    // Only regular files are data files. Folders, pipes, sockets and devices
    // are refused before they are opened: opening a pipe waits for a writer
    // and opening a device may act on it. The open itself does not wait
    // either (a pipe put in place in between is seen by the check after it).
    struct stat st {};
    if (stat(path.c_str(), &st) != 0) return fail(error_of_errno(errno, missing_dir));
    if (!S_ISREG(st.st_mode)) return fail(kDenied);
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return fail(error_of_errno(errno, missing_dir));
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        return fail(kDenied);
    }
    // Reads of a regular file wait for the disk as DOS reads do.
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    g_fds[free_slot] = fd;
    return kFirstHandle + static_cast<int>(free_slot);
}

int dos_read(int handle, void* buffer, uint32_t count) {
    int* fd = slot(handle);
    if (!fd) return fail(kBadHandle);
    if (count > INT_MAX) count = INT_MAX;
    auto* out = static_cast<uint8_t*>(buffer);
    uint32_t done = 0;
    while (done < count) {
        ssize_t n = read(*fd, out + done, count - done);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            if (g_critical && g_critical(kCriticalReadFault, false)) continue;
            return fail(kReadFault);
        }
        done += static_cast<uint32_t>(n);
    }
    return static_cast<int>(done);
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

void dos_set_critical_handler(CriticalHandler handler) {
    g_critical = handler;
}
