// clip: makes, shows and takes apart the program's clip pictures, and runs
// the program's own run-length and LZW coders on whole files.
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "../common/file_bytes.h"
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

constexpr const char* kUsage =
    "usage:\n"
    "  clip from-png IN.png OUT --colours 16|256 [--method raw|rle|lzw]\n"
    "                [--raw-planes MASK] [--home X,Y]\n"
    "  clip to-png IN OUT.png\n"
    "  clip info IN\n"
    "  clip lzw-decode IN.Z OUT\n"
    "  clip lzw-encode IN OUT.Z [--bits 9..12] [--no-block]\n"
    "  clip rle-decode IN OUT --count N\n"
    "  clip rle-encode IN OUT\n"
    "Palette levels become 6-bit DAC levels as (v * 63 + 127) / 255 and come back\n"
    "as v * 255 / 63. 16-colour clips start at a byte column: X is rounded down to\n"
    "a multiple of 8 and the width padded to one with colour 0.\n";

int fail(const std::string& message) {
    std::fprintf(stderr, "clip: %s\n", message.c_str());
    return 1;
}

bool parse_number(const std::string& text, long low, long high, long& value) {
    char* end = nullptr;
    value = std::strtol(text.c_str(), &end, 0);
    return !text.empty() && *end == 0 && value >= low && value <= high;
}

// Whether a clip file is of the 256-colour kind, by its header.
bool header_is_256(const std::vector<uint8_t>& bytes) {
    return bytes.size() > 24 && (bytes[6] == 4 || bytes[24] == 8);
}

int cmd_from_png(const std::vector<std::string>& args) {
    if (args.size() < 2) return fail("from-png needs IN.png and OUT");
    ClipOptions options;
    bool colours_given = false;
    for (size_t i = 2; i < args.size(); ++i) {
        const std::string& a = args[i];
        bool has_value = i + 1 < args.size();
        long v;
        if (a == "--colours" && has_value) {
            const std::string& c = args[++i];
            if (c != "16" && c != "256") return fail("--colours takes 16 or 256");
            options.colours = std::stoi(c);
            colours_given = true;
        } else if (a == "--method" && has_value) {
            const std::string& m = args[++i];
            if (m == "raw")
                options.method = ClipMethod::raw;
            else if (m == "rle")
                options.method = ClipMethod::rle;
            else if (m == "lzw")
                options.method = ClipMethod::lzw;
            else
                return fail("--method takes raw, rle or lzw");
        } else if (a == "--raw-planes" && has_value) {
            if (!parse_number(args[++i], 0, 15, v)) return fail("--raw-planes takes 0..15");
            options.raw_planes = static_cast<uint16_t>(v);
        } else if (a == "--home" && has_value) {
            const std::string& h = args[++i];
            size_t comma = h.find(',');
            long x, y;
            if (comma == std::string::npos || !parse_number(h.substr(0, comma), 0, 65535, x) ||
                !parse_number(h.substr(comma + 1), 0, 65535, y)) {
                return fail("--home takes X,Y");
            }
            options.home_x = static_cast<int>(x);
            options.home_y = static_cast<int>(y);
        } else {
            return fail("unknown option " + a);
        }
    }
    if (!colours_given) return fail("from-png needs --colours 16 or 256");
    IndexedImage image;
    std::string error;
    if (!png_read_indexed(args[0], image, error)) return fail(error);
    std::vector<uint8_t> file;
    if (!clip_file_from_image(image, options, file, error)) return fail(args[0] + ": " + error);
    if (!write_file_bytes(args[1], file.data(), file.size()))
        return fail(args[1] + ": cannot write");
    return 0;
}

int cmd_to_png(const std::vector<std::string>& args) {
    if (args.size() != 2) return fail("to-png needs IN and OUT.png");
    std::vector<uint8_t> bytes;
    if (!read_file_bytes(args[0], bytes)) return fail(args[0] + ": cannot read");
    IndexedImage image;
    if (header_is_256(bytes)) {
        Clip256* clip = clip256_load(args[0].c_str());
        if (clip == nullptr) return fail(args[0] + ": not a loadable 256-colour clip");
        image = image_from_clip256(*clip);
        clip256_free(clip);
    } else {
        Clip* clip = clip_load(args[0].c_str());
        if (clip == nullptr) return fail(args[0] + ": not a loadable 16-colour clip");
        image = image_from_clip(*clip);
        clip_free(clip);
    }
    std::string error;
    if (!png_write_indexed(args[1], image, error)) return fail(error);
    return 0;
}

int cmd_info(const std::vector<std::string>& args) {
    if (args.size() != 1) return fail("info needs IN");
    std::vector<uint8_t> bytes;
    if (!read_file_bytes(args[0], bytes)) return fail(args[0] + ": cannot read");
    if (bytes.size() < CLIP_HEADER_SIZE) return fail(args[0] + ": shorter than a clip header");
    ClipHeader h;
    clip_header_read(&h, bytes.data());
    if (!clip_id_ok(h)) return fail(args[0] + ": not a clip (identification bytes)");
    bool is256 = header_is_256(bytes);
    std::printf("kind        %s\n", is256 ? "256 colours" : "16 colours");
    std::printf("display     %u\n", h.display_kind);
    std::printf("method      %02Xh\n", h.method);
    std::printf("home        %u,%u\n", h.x, h.y);
    std::printf("size        %ux%u\n", h.width, h.height);
    std::printf("row bytes   %u\n", h.row_bytes);
    std::printf("screen      %ux%u\n", h.screen_width, h.screen_height);
    std::printf("raw planes  %Xh\n", h.raw_plane_mask);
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
    const uint8_t* data = nullptr;
    size_t size = 0;
    MappedFile() = default;
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;
    ~MappedFile() {
        if (data != nullptr && size != 0) munmap(const_cast<uint8_t*>(data), size);
    }
    bool open(const std::string& path) {
        int fd = ::open(path.c_str(), O_RDONLY);
        if (fd < 0) return false;
        struct stat st;
        bool ok = fstat(fd, &st) == 0;
        size = ok ? static_cast<size_t>(st.st_size) : 0;
        if (ok && size != 0) {
            void* p = mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
            ok = p != MAP_FAILED;
            data = ok ? static_cast<const uint8_t*>(p) : nullptr;
        } else if (ok) {
            static const uint8_t empty = 0;
            data = &empty;
        }
        close(fd);
        return ok;
    }
};

// An output block for the decoder: anonymous memory, touched only where the
// decoder writes (a generous capacity costs address space, not pages), in
// large pages where the system offers them (fewer faults for large outputs).
struct OutputBlock {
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

int cmd_lzw_decode(const std::vector<std::string>& args) {
    if (args.size() != 2) return fail("lzw-decode needs IN.Z and OUT");
    MappedFile in;
    if (!in.open(args[0])) return fail(args[0] + ": cannot read");
    // The program's decoder writes into a buffer of known size; a whole file
    // gets a buffer that grows until the stream fits. No code yields more
    // than the table's longest string, which bounds the growth.
    size_t capacity = in.size * 8 + 65536;
    const size_t limit = in.size * 4096 + 65536;
    OutputBlock out;
    LzwStatus status;
    size_t written;
    for (;;) {
        if (!out.allocate(capacity)) return fail("no memory for the output");
        written = lzw_unpack(in.data, out.data, in.size, capacity, &status);
        if (status != LzwStatus::output_full || capacity >= limit) break;
        capacity *= 2;
    }
    if (status == LzwStatus::refused) return 1;  // the decoder said why
    if (!write_file_bytes(args[1], out.data, written)) return fail(args[1] + ": cannot write");
    if (status != LzwStatus::ok) return fail(args[0] + ": damaged stream, output cut");
    return 0;
}

int cmd_lzw_encode(const std::vector<std::string>& args) {
    if (args.size() < 2) return fail("lzw-encode needs IN and OUT.Z");
    long bits = 12;
    bool block = true;
    for (size_t i = 2; i < args.size(); ++i) {
        if (args[i] == "--bits" && i + 1 < args.size()) {
            if (!parse_number(args[++i], 9, 12, bits)) return fail("--bits takes 9..12");
        } else if (args[i] == "--no-block") {
            block = false;
        } else {
            return fail("unknown option " + args[i]);
        }
    }
    std::vector<uint8_t> in;
    if (!read_file_bytes(args[0], in)) return fail(args[0] + ": cannot read");
    std::vector<uint8_t> out = lzw_pack(in, static_cast<int>(bits), block);
    if (!write_file_bytes(args[1], out.data(), out.size())) return fail(args[1] + ": cannot write");
    return 0;
}

int cmd_rle_decode(const std::vector<std::string>& args) {
    long count = -1;
    if (args.size() == 4 && args[2] == "--count") parse_number(args[3], 0, 0x7fffffff, count);
    if (count < 0) return fail("rle-decode needs IN OUT --count N (bytes to decode)");
    std::vector<uint8_t> in;
    if (!read_file_bytes(args[0], in)) return fail(args[0] + ": cannot read");
    std::vector<uint8_t> out(static_cast<size_t>(count));
    bool damaged = false;
    size_t written = rle_unpack(in.data(), out.data(), in.size(), out.size(), &damaged);
    if (!write_file_bytes(args[1], out.data(), written)) return fail(args[1] + ": cannot write");
    if (damaged || written != out.size()) {
        return fail(args[0] + ": damaged stream: " + std::to_string(written) + " of " +
                    std::to_string(count) + " bytes decoded");
    }
    return 0;
}

int cmd_rle_encode(const std::vector<std::string>& args) {
    if (args.size() != 2) return fail("rle-encode needs IN and OUT");
    std::vector<uint8_t> in;
    if (!read_file_bytes(args[0], in)) return fail(args[0] + ": cannot read");
    std::vector<uint8_t> out = rle_pack(in);
    if (!write_file_bytes(args[1], out.data(), out.size())) return fail(args[1] + ": cannot write");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fputs(kUsage, stderr);
        return 1;
    }
    // Library errors come back to the tool, which reports them itself.
    lib_error_mode(1, 0);
    std::string command = argv[1];
    std::vector<std::string> args(argv + 2, argv + argc);
    if (command == "from-png") return cmd_from_png(args);
    if (command == "to-png") return cmd_to_png(args);
    if (command == "info") return cmd_info(args);
    if (command == "lzw-decode") return cmd_lzw_decode(args);
    if (command == "lzw-encode") return cmd_lzw_encode(args);
    if (command == "rle-decode") return cmd_rle_decode(args);
    if (command == "rle-encode") return cmd_rle_encode(args);
    if (command == "--help" || command == "-h") {
        std::fputs(kUsage, stdout);
        return 0;
    }
    std::fputs(kUsage, stderr);
    return 1;
}
