// The parent's memory image: a file holding real-mode memory from linear
// address 0, loaded at start and written back at the end if it was written.
#include "platform/launch_memory/launch_memory.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/host/host_files.h"

namespace {

// Real-mode addresses end at FFFF:FFFF = 10FFEFh.
constexpr uint32_t kRealModeLimit = 0x10FFF0;

struct Image {
    bool present = false;
    bool dirty = false;
    uint32_t dirty_from = 0;  // the bytes written, [from, to)
    uint32_t dirty_to = 0;
    std::string path;
    std::vector<uint8_t> bytes;
};
Image g_image;

}  // namespace

bool launch_memory_present() {
    return g_image.present;
}

uint32_t launch_memory_size() {
    return static_cast<uint32_t>(g_image.bytes.size());
}

bool launch_memory_contains(uint32_t linear, uint32_t count) {
    return g_image.present && uint64_t{linear} + count <= g_image.bytes.size();
}

bool launch_memory_read(uint32_t linear, void* out, uint32_t count) {
    if (!launch_memory_contains(linear, count)) return false;
    if (count) std::memcpy(out, g_image.bytes.data() + linear, count);
    return true;
}

bool launch_memory_write(uint32_t linear, const void* in, uint32_t count) {
    if (!launch_memory_contains(linear, count)) return false;
    if (count == 0) return true;
    std::memcpy(g_image.bytes.data() + linear, in, count);
    if (!g_image.dirty) {
        g_image.dirty_from = linear;
        g_image.dirty_to = linear + count;
    }
    g_image.dirty_from = std::min(g_image.dirty_from, linear);
    g_image.dirty_to = std::max(g_image.dirty_to, linear + count);
    g_image.dirty = true;
    return true;
}

bool launch_memory_load(const char* path) {
    g_image = Image{};
    std::vector<uint8_t> bytes;
    std::string reason;
    if (!host_read_input(path, kRealModeLimit, bytes, reason)) {
        std::fprintf(stderr, "Cannot read the launch memory image %s: %s\n", path, reason.c_str());
        return false;
    }
    g_image.present = true;
    g_image.path = path;
    g_image.bytes = std::move(bytes);
    return true;
}

bool launch_memory_save() {
    if (!g_image.present || !g_image.dirty) return true;
    // The image belongs to the parent, which reads it back through the same
    // path: the bytes the program wrote go into that very file (a link is
    // followed, other links to it see them, owner and mode stay), and only
    // those bytes. An image that cannot be opened for writing is left as
    // it was.
    const std::string& path = g_image.path;
    std::string reason;
    const int fd = open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    struct stat st {};
    if (fd < 0) {
        reason = std::strerror(errno);
    } else if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        reason = "Not a regular file";
    } else if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
        // Nobody may write it: kept read-only also for a user whom the
        // system would let write anyway.
        reason = "the image is read-only";
    } else if (static_cast<uint64_t>(st.st_size) != g_image.bytes.size()) {
        reason = "its size changed while the program ran";
    } else {
        const uint8_t* data = g_image.bytes.data() + g_image.dirty_from;
        size_t left = g_image.dirty_to - g_image.dirty_from;
        off_t at = static_cast<off_t>(g_image.dirty_from);
        while (left > 0) {
            const ssize_t n = pwrite(fd, data, left, at);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                reason = n < 0 ? std::strerror(errno) : "nothing written";
                break;
            }
            data += n;
            at += n;
            left -= static_cast<size_t>(n);
        }
    }
    if (fd >= 0 && close(fd) != 0 && reason.empty()) reason = std::strerror(errno);
    if (!reason.empty()) {
        std::fprintf(stderr, "Cannot write the launch memory image %s: %s\n", path.c_str(),
                     reason.c_str());
        return false;
    }
    g_image.dirty = false;
    return true;
}

void launch_memory_unload() {
    g_image = Image{};
}
