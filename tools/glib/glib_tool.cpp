// glib: packs files into a GLIB library (standalone or appended to an MZ
// executable), lists, extracts and checks libraries with the program's own
// reader.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "../common/file_bytes.h"
#include "library/file_layer.h"
#include "library/glib.h"
#include "library/lib_error.h"

namespace {

constexpr const char* kUsage =
    "usage:\n"
    "  glib create OUT.glb FILE...\n"
    "  glib create --append-to PROGRAM OUT FILE...\n"
    "  glib list LIB\n"
    "  glib extract LIB NAME [OUT]\n"
    "  glib check LIB\n";

int fail(const std::string& message) {
    std::fprintf(stderr, "glib: %s\n", message.c_str());
    return 1;
}

void put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
void put32(std::vector<uint8_t>& out, uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

std::string base_name(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A DOS file name: up to eight characters, optionally a dot and up to three,
// of the characters DOS allows in names.
bool is_dos_name(const std::string& name) {
    if (name.empty() || name.size() > 12) return false;
    size_t dot = name.find('.');
    std::string stem = name.substr(0, dot);
    std::string ext = dot == std::string::npos ? "" : name.substr(dot + 1);
    if (stem.empty() || stem.size() > 8 || ext.size() > 3) return false;
    if (dot != std::string::npos && ext.empty()) return false;
    for (const std::string* part : {&stem, &ext}) {
        for (unsigned char c : *part) {
            if (c <= ' ' || c >= 0x7F || std::strchr("\"*+,./:;<=>?[\\]|", c)) return false;
        }
    }
    return true;
}

std::string upper(std::string s) {
    for (char& c : s) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return s;
}

// Opens a library with the program's reader; errors come back as text.
bool open_library(const std::string& path) {
    if (glib_open(path.c_str()) == 0) return true;
    int code = lib_last_error();
    std::fprintf(stderr, "glib: %s: refused (%s)\n", path.c_str(), lib_error_message(code));
    return false;
}

// Reads a member's length word straight from its record.
bool member_length(int i, uint32_t& length) {
    int32_t at = glib_index_base() + static_cast<int32_t>(glib_entry_offset(i));
    uint8_t raw[4];
    if (file_seek(glib_handle, at, 0) != at || file_read(glib_handle, raw, 4) != 4) return false;
    length = raw[0] | (raw[1] << 8) | (raw[2] << 16) | (static_cast<uint32_t>(raw[3]) << 24);
    return true;
}

int cmd_create(std::vector<std::string> args) {
    std::vector<uint8_t> out;
    if (!args.empty() && args[0] == "--append-to") {
        if (args.size() < 3) return fail("create --append-to needs PROGRAM and OUT");
        std::vector<uint8_t> program;
        if (!read_file_bytes(args[1], program)) return fail(args[1] + ": cannot read");
        if (program.size() < 28 || program[0] != 'M' || program[1] != 'Z') {
            return fail(args[1] + ": not an MZ executable");
        }
        uint32_t last_page = program[2] | (program[3] << 8);
        uint32_t pages = program[4] | (program[5] << 8);
        uint32_t image_end = pages * 512;
        if (last_page != 0) image_end -= 512 - last_page;
        if (last_page > 512 || pages == 0 || image_end < 28 || image_end > program.size()) {
            return fail(args[1] + ": image size in its header does not fit the file");
        }
        if (image_end != program.size()) {
            return fail(args[1] + ": holds data after its image (" +
                        std::to_string(program.size() - image_end) + " bytes)");
        }
        out = program;
        out.insert(out.end(), {'G', 'L', 'I', 'B', 0, 0});
        args.erase(args.begin(), args.begin() + 2);
    }
    if (args.empty()) return fail("create needs OUT");
    const std::string out_path = args[0];
    std::vector<std::string> files(args.begin() + 1, args.end());
    if (files.size() > GLIB_MAX_ENTRIES) {
        return fail("a library holds at most 320 members (" + std::to_string(files.size()) +
                    " given)");
    }
    std::set<std::string> seen;
    std::vector<std::vector<uint8_t>> contents(files.size());
    for (size_t i = 0; i < files.size(); ++i) {
        std::string name = base_name(files[i]);
        if (!is_dos_name(name)) return fail(name + ": not a DOS 8.3 file name");
        if (!seen.insert(upper(name)).second) return fail(name + ": name given twice");
        if (!read_file_bytes(files[i], contents[i])) return fail(files[i] + ": cannot read");
    }
    // The index: 17 bytes per member, plus the terminator unless full.
    const size_t entries = files.size() < GLIB_MAX_ENTRIES ? files.size() + 1 : files.size();
    const uint32_t index_size = static_cast<uint32_t>(entries * GLIB_ENTRY_SIZE);
    const size_t index_base = out.size();
    put16(out, index_size);
    uint64_t offset = 2 + index_size;  // from the index base
    for (size_t i = 0; i < files.size(); ++i) {
        if (offset + 4 + contents[i].size() + index_base > 0x7FFFFFFF) {
            return fail("library larger than 2 GiB");
        }
        put32(out, static_cast<uint32_t>(offset));
        std::string name = base_name(files[i]);
        uint8_t field[GLIB_NAME_SIZE] = {};
        std::memcpy(field, name.data(), name.size());
        out.insert(out.end(), field, field + GLIB_NAME_SIZE);
        offset += 4 + contents[i].size();
    }
    if (entries > files.size()) out.insert(out.end(), GLIB_ENTRY_SIZE, 0);
    for (const auto& data : contents) {
        put32(out, static_cast<uint32_t>(data.size()));
        out.insert(out.end(), data.begin(), data.end());
    }
    // The reader takes 27 header bytes at once: a small library is padded.
    if (out.size() < 27) out.resize(27, 0);
    std::FILE* f = std::fopen(out_path.c_str(), "wb");
    if (f == nullptr) return fail(out_path + ": cannot create");
    bool ok = std::fwrite(out.data(), 1, out.size(), f) == out.size();
    if (std::fclose(f) != 0 || !ok) return fail(out_path + ": cannot write");
    return 0;
}

int cmd_list(const std::vector<std::string>& args) {
    if (args.size() != 1) return fail("list needs LIB");
    if (!open_library(args[0])) return 1;
    for (int i = 0; i < glib_entry_count(); ++i) {
        uint32_t length = 0;
        if (!member_length(i, length)) return fail(args[0] + ": member unreadable");
        std::printf("%-12s %10u %10u\n", glib_entry_name(i), length, glib_entry_offset(i));
    }
    glib_close();
    return 0;
}

int cmd_extract(const std::vector<std::string>& args) {
    if (args.size() != 2 && args.size() != 3) return fail("extract needs LIB NAME [OUT]");
    if (!open_library(args[0])) return 1;
    uint32_t length = glib_find(args[1].c_str());
    if (length == 0) {
        glib_close();
        return fail(args[1] + ": not in " + args[0] + " (or empty)");
    }
    std::string out_path = args.size() == 3 ? args[2] : args[1];
    std::vector<uint8_t> data(length);
    for (uint32_t done = 0; done < length;) {
        uint16_t chunk = static_cast<uint16_t>(length - done > 0x8000 ? 0x8000 : length - done);
        int got = file_read(glib_handle, data.data() + done, chunk);
        if (got != chunk) {
            glib_close();
            return fail(args[0] + ": member " + args[1] + " is cut short");
        }
        done += chunk;
    }
    glib_close();
    std::FILE* f = std::fopen(out_path.c_str(), "wb");
    if (f == nullptr) return fail(out_path + ": cannot create");
    bool ok = std::fwrite(data.data(), 1, data.size(), f) == data.size();
    if (std::fclose(f) != 0 || !ok) return fail(out_path + ": cannot write");
    return 0;
}

int cmd_check(const std::vector<std::string>& args) {
    if (args.size() != 1) return fail("check needs LIB");
    if (!open_library(args[0])) return 1;
    int bad = 0;
    std::set<std::string> seen;
    for (int i = 0; i < glib_entry_count(); ++i) {
        std::string name = glib_entry_name(i);
        if (!is_dos_name(name)) {
            std::fprintf(stderr, "glib: %s: not a DOS 8.3 file name\n", name.c_str());
            ++bad;
        }
        if (!seen.insert(upper(name)).second) {
            std::fprintf(stderr, "glib: %s: name given twice\n", name.c_str());
            ++bad;
        }
    }
    // Every member must be reachable in whole through the program's lookup.
    for (int i = 0; i < glib_entry_count(); ++i) {
        if (glib_find(glib_entry_name(i)) == 0) {
            uint32_t length = 1;
            if (!member_length(i, length) || length != 0) {
                std::fprintf(stderr, "glib: %s: member beyond the end of the file\n",
                             glib_entry_name(i));
                ++bad;
            }
        }
    }
    int count = glib_entry_count();
    glib_close();
    if (bad != 0) return 1;
    std::printf("%s: %d members, ok\n", args[0].c_str(), count);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fputs(kUsage, stderr);
        return 1;
    }
    lib_error_mode(1, 0);  // errors come back to the tool
    std::string command = argv[1];
    std::vector<std::string> args(argv + 2, argv + argc);
    if (command == "create") return cmd_create(args);
    if (command == "list") return cmd_list(args);
    if (command == "extract") return cmd_extract(args);
    if (command == "check") return cmd_check(args);
    if (command == "--help" || command == "-h") {
        std::fputs(kUsage, stdout);
        return 0;
    }
    std::fputs(kUsage, stderr);
    return 1;
}
