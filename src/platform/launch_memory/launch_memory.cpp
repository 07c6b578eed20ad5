// The parent's memory image: a file holding real-mode memory from linear
// address 0, loaded at start and written back at the end if it was written.
#include "platform/launch_memory/launch_memory.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// Real-mode addresses end at FFFF:FFFF = 10FFEFh.
constexpr uint32_t kRealModeLimit = 0x10FFF0;

struct Image {
    bool present = false;
    bool dirty = false;
    std::string path;
    std::vector<uint8_t> bytes;
};
Image g_image;

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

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
    if (count) std::memcpy(g_image.bytes.data() + linear, in, count);
    g_image.dirty = true;
    return true;
}

bool launch_memory_load(const char* path) {
    g_image = Image{};
    File f(std::fopen(path, "rb"));
    if (!f) {
        std::fprintf(stderr, "Cannot read the launch memory image %s: %s\n", path,
                     std::strerror(errno));
        return false;
    }
    std::vector<uint8_t> bytes;
    uint8_t chunk[65536];
    size_t n = 0;
    while ((n = std::fread(chunk, 1, sizeof chunk, f.get())) > 0) {
        bytes.insert(bytes.end(), chunk, chunk + n);
        if (bytes.size() > kRealModeLimit) {
            std::fprintf(stderr,
                         "The launch memory image %s is larger than real-mode memory "
                         "(%u bytes)\n",
                         path, kRealModeLimit);
            return false;
        }
    }
    if (std::ferror(f.get())) {
        std::fprintf(stderr, "Cannot read the launch memory image %s: %s\n", path,
                     std::strerror(errno));
        return false;
    }
    g_image.present = true;
    g_image.path = path;
    g_image.bytes = std::move(bytes);
    return true;
}

bool launch_memory_save() {
    if (!g_image.present || !g_image.dirty) return true;
    // Written to a new file that then replaces the image, so that a failed
    // write never leaves the parent a half-written block.
    std::string tmp = g_image.path + ".tmp";
    bool ok = false;
    {
        File f(std::fopen(tmp.c_str(), "wb"));
        if (f) {
            ok = std::fwrite(g_image.bytes.data(), 1, g_image.bytes.size(), f.get()) ==
                 g_image.bytes.size();
            ok = std::fflush(f.get()) == 0 && ok;
        }
    }
    if (ok) ok = std::rename(tmp.c_str(), g_image.path.c_str()) == 0;
    if (!ok) {
        std::fprintf(stderr, "Cannot write the launch memory image %s: %s\n", g_image.path.c_str(),
                     std::strerror(errno));
        std::remove(tmp.c_str());
        return false;
    }
    g_image.dirty = false;
    return true;
}

void launch_memory_unload() {
    g_image = Image{};
}
