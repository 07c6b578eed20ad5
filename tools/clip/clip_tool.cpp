// clip: makes, shows and takes apart the program's clip pictures, and runs
// the program's own run-length and LZW coders on whole files.
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "../common/file_bytes.h"
#include "../common/subcommands.h"
#include "clip_convert.h"
#include "library/lib_error.h"
#include "pictures/clip.h"
#include "pictures/clip_format.h"
#include "pictures/lzw.h"
#include "pictures/lzw_pack.h"
#include "pictures/rle.h"
#include "pictures/rle_pack.h"
#include "png_io.h"

namespace {

// Text printed for usage errors; it also records the palette conversion and the byte-column rule
// for 16-colour clips.
constexpr const char* kUsage =
    "usage:\n"
    "  clip from-png IN.png OUT --colours 16|256 [--method raw|rle|lzw]\n"
    "                [--raw-planes MASK] [--home X,Y]\n"
    "  clip to-png IN OUT.png\n"
    "  clip info IN\n"
    "  clip lzw-decode IN.Z OUT\n"
    "  clip lzw-encode IN OUT.Z [--bits 9..12] [--no-block]\n"
    "  clip rle-decode IN OUT --count N (0..1073741824)\n"
    "  clip rle-encode IN OUT\n"
    "Palette levels become 6-bit DAC levels as (v * 63 + 127) / 255 and come back\n"
    "as v * 255 / 63. 16-colour clips start at a byte column: X is rounded down to\n"
    "a multiple of 8 and the width padded to one with colour 0.\n";

// Reads a whole input file; false after the failure was reported.
bool read_input(const std::string& path, std::vector<uint8_t>& bytes) {
    // Callers only need to return kExitFailure, because the failure has already been reported
    // here.
    std::string reason;
    if (read_file_bytes(path, bytes, &reason)) return true;
    tool_fail_file(path, "cannot read: " + reason);
    return false;
}

// Returns 0, or the exit code tool_fail_file gives after reporting the failure.
int write_output(const std::string& path, const uint8_t* data, size_t size) {
    std::string reason;
    if (write_file_bytes(path, data, size, &reason)) return 0;
    return tool_fail_file(path, "cannot write: " + reason);
}

// Whether a clip file is of the 256-colour kind, by its header.
bool header_is_256(const std::vector<uint8_t>& bytes) {
    // A file is treated as 256-colour when byte 6 is 4 or byte 24 is 8, the display kind and plane
    // count the 256-colour writer sets. Files of 24 bytes or fewer count as 16-colour.
    return bytes.size() > 24 && (bytes[6] == 4 || bytes[24] == 8);
}

// Reads --colours, --method, --raw-planes and --home into ClipOptions, then reads the PNG,
// converts it and writes the clip. The tool table guarantees exactly two positional arguments:
// input and output.
int cmd_from_png(const ToolArgs& a) {
    const std::vector<std::string>& args = a.positional;
    ClipOptions options;
    const std::string* colours = a.value("--colours");
    if (colours == nullptr) return tool_usage_error("from-png needs --colours 16 or 256");
    if (*colours != "16" && *colours != "256")
        return tool_usage_error("--colours takes 16 or 256 (not '" + *colours + "')");
    options.colours = *colours == "16" ? 16 : 256;
    if (const std::string* m = a.value("--method")) {
        if (*m == "raw")
            options.method = ClipMethod::raw;
        else if (*m == "rle")
            options.method = ClipMethod::rle;
        else if (*m == "lzw")
            options.method = ClipMethod::lzw;
        else
            return tool_usage_error("--method takes raw, rle or lzw (not '" + *m + "')");
    }
    long long planes = options.raw_planes;
    // The range 0 to 15 keeps the value within the four-plane mask.
    if (!option_number(a, "--raw-planes", 0, 15, planes)) return kExitUsage;
    options.raw_planes = static_cast<uint16_t>(planes);
    if (const std::string* h = a.value("--home")) {
        // The value is split at the first comma, so "8,1,2" fails because "1,2" is not a whole
        // number.
        const size_t comma = h->find(',');
        long long x = 0, y = 0;
        if (comma == std::string::npos || !parse_whole_number(h->substr(0, comma), 0, 65535, x) ||
            !parse_whole_number(h->substr(comma + 1), 0, 65535, y)) {
            return tool_usage_error("--home takes X,Y, whole numbers from 0 to 65535 (not '" + *h +
                                    "')");
        }
        options.home_x = static_cast<int>(x);
        options.home_y = static_cast<int>(y);
    }
    IndexedImage image;
    std::string error;
    if (!png_read_indexed(args[0], image, error)) return tool_fail(error);
    std::vector<uint8_t> file;
    // A picture that does not fit the format is reported against the input file.
    if (!clip_file_from_image(image, options, file, error)) return tool_fail_file(args[0], error);
    return write_output(args[1], file.data(), file.size());
}

// The file is read whole only to inspect its header; the chosen loader then reads it again by
// path.
int cmd_to_png(const ToolArgs& a) {
    const std::vector<std::string>& args = a.positional;
    std::vector<uint8_t> bytes;
    if (!read_input(args[0], bytes)) return kExitFailure;
    IndexedImage image;
    if (header_is_256(bytes)) {
        Clip256* clip = clip256_load(args[0].c_str());
        if (clip == nullptr) return tool_fail_file(args[0], "not a loadable 256-colour clip");
        image = image_from_clip256(*clip);
        clip256_free(clip);
    } else {
        Clip* clip = clip_load(args[0].c_str());
        if (clip == nullptr) return tool_fail_file(args[0], "not a loadable 16-colour clip");
        image = image_from_clip(*clip);
        clip_free(clip);
    }
    std::string error;
    if (!png_write_indexed(args[1], image, error)) return tool_fail(error);
    return 0;
}

int cmd_info(const ToolArgs& a) {
    const std::vector<std::string>& args = a.positional;
    std::vector<uint8_t> bytes;
    if (!read_input(args[0], bytes)) return kExitFailure;
    // Nothing is interpreted until the file holds at least a full header.
    if (bytes.size() < CLIP_HEADER_SIZE)
        return tool_fail_file(args[0], "shorter than a clip header");
    ClipHeader h;
    clip_header_read(&h, bytes.data());
    if (!clip_id_ok(h)) return tool_fail_file(args[0], "not a clip (identification bytes)");
    bool is256 = header_is_256(bytes);
    std::printf("kind        %s\n", is256 ? "256 colours" : "16 colours");
    std::printf("display     %u\n", h.display_kind);
    std::printf("method      %02Xh\n", h.method);
    std::printf("home        %u,%u\n", h.x, h.y);
    std::printf("size        %ux%u\n", h.width, h.height);
    std::printf("row bytes   %u\n", h.row_bytes);
    std::printf("screen      %ux%u\n", h.screen_width, h.screen_height);
    std::printf("raw planes  %Xh\n", h.raw_plane_mask);
    // Plane lengths are printed only for 16-colour clips, which store four planes.
    if (!is256) {
        Clip clip;
        clip_read_header(&clip, bytes.data());
        std::printf("lengths     %u %u %u %u\n", clip.plane_length[0], clip.plane_length[1],
                    clip.plane_length[2], clip.plane_length[3]);
    }
    std::printf("file bytes  %zu\n", bytes.size());
    return 0;
}

// A file mapped for reading (large inputs are neither copied nor zeroed).
struct MappedFile {
    // Owns a read-only mapping of a regular file, which the destructor unmaps. An empty file
    // points at a static byte with size 0, so nothing is unmapped for it.
    const uint8_t* data = nullptr;
    size_t size = 0;
    MappedFile() = default;
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;
    ~MappedFile() {
        if (data != nullptr && size != 0) munmap(const_cast<uint8_t*>(data), size);
    }
    // False with the reason; only regular files are mapped.
    bool open(const std::string& path, std::string& reason) {
        struct stat st;
        if (stat(path.c_str(), &st) != 0) {
            reason = std::strerror(errno);
            return false;
        }
        if (!S_ISREG(st.st_mode)) {
            reason = S_ISDIR(st.st_mode) ? std::strerror(EISDIR)
                                         : "Not a regular file (a pipe, socket or device)";
            return false;
        }
        // O_NONBLOCK keeps the open from waiting if a FIFO has replaced the file since stat; the
        // fstat below checks again that what was opened is regular.
        int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
        if (fd < 0) {
            reason = std::strerror(errno);
            return false;
        }
        bool ok = fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
        reason = ok ? "" : "Not a regular file (a pipe, socket or device)";
        size = ok ? static_cast<size_t>(st.st_size) : 0;
        if (ok && size != 0) {
            // MAP_POPULATE asks for the pages to be read in up front rather than faulted one at a
            // time during decoding.
            void* p = mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
            ok = p != MAP_FAILED;
            if (!ok) reason = std::strerror(errno);
            data = ok ? static_cast<const uint8_t*>(p) : nullptr;
        } else if (ok) {
            static const uint8_t empty = 0;
            data = &empty;
        }
        // The descriptor can be closed here; a mapping stays valid after its file descriptor is
        // closed.
        close(fd);
        return ok;
    }
};

// An output block for the decoder: anonymous memory, touched only where the
// decoder writes (a generous capacity costs address space, not pages), in
// large pages where the system offers them (fewer faults for large outputs).
struct OutputBlock {
    // Owns one anonymous read-write mapping. allocate drops the previous block first, so only one
    // block is held at a time.
    uint8_t* data = nullptr;
    size_t size = 0;
    OutputBlock() = default;
    OutputBlock(const OutputBlock&) = delete;
    OutputBlock& operator=(const OutputBlock&) = delete;
    ~OutputBlock() { release(); }
    void release() {
        if (data != nullptr) munmap(data, size);
        data = nullptr;
    }
    bool allocate(size_t n) {
        release();
        size = n;
        void* p = mmap(nullptr, n, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (p == MAP_FAILED) return false;
        madvise(p, n, MADV_HUGEPAGE);  // a hint: refused or ignored, small pages serve
        data = static_cast<uint8_t*>(p);
        return true;
    }
};

// The input is mapped rather than read, and the output buffer grows until the decoder no longer
// reports it full.
int cmd_lzw_decode(const ToolArgs& a) {
    const std::vector<std::string>& args = a.positional;
    MappedFile in;
    std::string reason;
    if (!in.open(args[0], reason)) return tool_fail_file(args[0], "cannot read: " + reason);
    // The program's decoder writes into a buffer of known size; a whole file
    // gets a buffer that grows until the stream fits. No code yields more
    // than the table's longest string, which bounds the growth.
    size_t capacity = in.size * 8 + 65536;
    // Growth starts at 8 times the input plus 64 KiB and stops once capacity reaches 4096 times
    // the input plus 64 KiB. For a 1000-byte input the attempts are 73536, 147072 and so on up to
    // 4706304 bytes: seven at most.
    const size_t limit = in.size * 4096 + 65536;
    OutputBlock out;
    LzwStatus status;
    size_t written;
    for (;;) {
        if (!out.allocate(capacity)) return tool_fail_file(args[0], "no memory for the output");
        written = lzw_unpack(in.data, out.data, in.size, capacity, &status);
        if (status != LzwStatus::output_full || capacity >= limit) break;
        capacity *= 2;
    }
    // On refusal the decoder has already printed its reason, so only the exit code is returned.
    if (status == LzwStatus::refused) return kExitFailure;  // the decoder said why
    // Whatever was decoded is written even when the stream is damaged, and the damage is reported
    // afterwards.
    if (write_output(args[1], out.data, written) != 0) return kExitFailure;
    if (status != LzwStatus::ok) return tool_fail_file(args[0], "damaged stream, output cut");
    return 0;
}

int cmd_lzw_encode(const ToolArgs& a) {
    const std::vector<std::string>& args = a.positional;
    // Code width defaults to 12 bits and may be set from 9 to 12; block mode is on unless
    // --no-block is given.
    long long bits = 12;
    if (!option_number(a, "--bits", 9, 12, bits)) return kExitUsage;
    std::vector<uint8_t> in;
    if (!read_input(args[0], in)) return kExitFailure;
    std::vector<uint8_t> out = lzw_pack(in, static_cast<int>(bits), !a.has("--no-block"));
    return write_output(args[1], out.data(), out.size());
}

// The most bytes rle-decode makes: the decoded file is held in memory whole.
constexpr long long kRleCountMax = 1ll << 30;

// The output is sized to exactly --count bytes, and the decoder stops there. A damaged stream, or
// one that ends early, still writes the bytes decoded so far before failing.
int cmd_rle_decode(const ToolArgs& a) {
    const std::vector<std::string>& args = a.positional;
    long long count = -1;
    if (!a.has("--count")) return tool_usage_error("rle-decode needs --count N (bytes to decode)");
    // The count is limited to kRleCountMax because the whole output is allocated at once.
    if (!option_number(a, "--count", 0, kRleCountMax, count)) return kExitUsage;
    std::vector<uint8_t> in;
    if (!read_input(args[0], in)) return kExitFailure;
    std::vector<uint8_t> out;
    try {
        // An allocation failure is reported as a tool failure instead of ending the program.
        out.resize(static_cast<size_t>(count));
    } catch (const std::bad_alloc&) {
        return tool_fail_file(args[1], "no memory for " + std::to_string(count) + " bytes");
    }
    bool damaged = false;
    size_t written = rle_unpack(in.data(), out.data(), in.size(), out.size(), &damaged);
    if (write_output(args[1], out.data(), written) != 0) return kExitFailure;
    if (damaged || written != out.size()) {
        return tool_fail_file(args[0], "damaged stream: " + std::to_string(written) + " of " +
                                           std::to_string(count) + " bytes decoded");
    }
    return 0;
}

int cmd_rle_encode(const ToolArgs& a) {
    const std::vector<std::string>& args = a.positional;
    std::vector<uint8_t> in;
    if (!read_input(args[0], in)) return kExitFailure;
    std::vector<uint8_t> out = rle_pack(in);
    return write_output(args[1], out.data(), out.size());
}

}  // namespace

int main(int argc, char** argv) {
    // Library errors come back to the tool, which reports them itself.
    lib_error_mode(1, 0);
    // Each entry gives a subcommand, its least and most positional arguments, the options that
    // take values, the flags that take none, and its handler.
    const Tool tool = {
        "clip",
        kUsage,
        {
            {"from-png",
             2,
             2,
             {"--colours", "--method", "--raw-planes", "--home"},
             {},
             cmd_from_png},
            {"to-png", 2, 2, {}, {}, cmd_to_png},
            {"info", 1, 1, {}, {}, cmd_info},
            {"lzw-decode", 2, 2, {}, {}, cmd_lzw_decode},
            {"lzw-encode", 2, 2, {"--bits"}, {"--no-block"}, cmd_lzw_encode},
            {"rle-decode", 2, 2, {"--count"}, {}, cmd_rle_decode},
            {"rle-encode", 2, 2, {}, {}, cmd_rle_encode},
        },
    };
    // run_tool picks the subcommand from the arguments and returns the handler's result as the
    // exit code.
    return run_tool(tool, argc, argv);
}
