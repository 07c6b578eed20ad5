// glib: packs files into a GLIB library (standalone or appended to an MZ
// executable), lists, extracts and checks libraries with the program's own
// reader.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "../common/file_bytes.h"
#include "../common/subcommands.h"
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

// Writes the low 16 bits of v, low byte first: 0x1234 becomes 34 12.
void put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
// Writes the low half first, so 0x00012345 becomes 45 23 01 00.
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
    // Twelve is eight, a dot and three. README.TXT passes; NAME. fails the empty-extension test
    // below, and A.B.C fails because its extension B.C holds a dot, which the character loop
    // refuses.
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
    // glib_open returns 0 on success. On failure the library's last error code is turned into text
    // and reported against the path, so callers only return the failure code.
    if (glib_open(path.c_str()) == 0) return true;
    int code = lib_last_error();
    tool_fail_file(path, std::string("refused (") + lib_error_message(code) + ")");
    return false;
}

// Reads a member's length word straight from its record.
bool member_length(int i, uint32_t& length) {
    // The record starts at the index base plus the entry's offset, with the four-byte
    // little-endian length that cmd_create writes. A seek that lands elsewhere, or a short read,
    // counts as unreadable.
    int32_t at = glib_index_base() + static_cast<int32_t>(glib_entry_offset(i));
    uint8_t raw[4];
    if (file_seek(glib_handle, at, 0) != at || file_read(glib_handle, raw, 4) != 4) return false;
    length = raw[0] | (raw[1] << 8) | (raw[2] << 16) | (static_cast<uint32_t>(raw[3]) << 24);
    return true;
}

int cmd_create(const ToolArgs& a) {
    std::vector<std::string> args = a.positional;
    std::vector<uint8_t> out;
    std::string reason;
    // With --append-to, the output starts with a copy of the program, then the GLIB marker and two
    // zero bytes. The index base, and with it every stored offset, begins after those six bytes.
    if (const std::string* program_path = a.value("--append-to")) {
        std::vector<uint8_t> program;
        if (!read_file_bytes(*program_path, program, &reason))
            return tool_fail_file(*program_path, "cannot read: " + reason);
        if (program.size() < 28 || program[0] != 'M' || program[1] != 'Z') {
            return tool_fail_file(*program_path, "not an MZ executable");
        }
        // Bytes 2-3 give the bytes used in the last 512-byte page (0 means a full page) and bytes
        // 4-5 the page count. With 3 pages and 100 in the last, the image ends at 3*512 -
        // (512-100) = 1124.
        uint32_t last_page = program[2] | (program[3] << 8);
        uint32_t pages = program[4] | (program[5] << 8);
        uint32_t image_end = pages * 512;
        if (last_page != 0) image_end -= 512 - last_page;
        if (last_page > 512 || pages == 0 || image_end < 28 || image_end > program.size()) {
            return tool_fail_file(*program_path, "image size in its header does not fit the file");
        }
        // The program must end exactly at its image end, so a file that already carries trailing
        // data, such as a library appended earlier, is refused.
        if (image_end != program.size()) {
            return tool_fail_file(*program_path, "holds data after its image (" +
                                                     std::to_string(program.size() - image_end) +
                                                     " bytes)");
        }
        out = program;
        out.insert(out.end(), {'G', 'L', 'I', 'B', 0, 0});
    }
    // The command table requires at least one positional argument, so args[0] exists. With no
    // files, the result is a library holding only the terminator entry.
    const std::string out_path = args[0];
    std::vector<std::string> files(args.begin() + 1, args.end());
    if (files.size() > GLIB_MAX_ENTRIES) {
        return tool_fail("a library holds at most 320 members (" + std::to_string(files.size()) +
                         " given)");
    }
    std::set<std::string> seen;
    std::vector<std::vector<uint8_t>> contents(files.size());
    for (size_t i = 0; i < files.size(); ++i) {
        std::string name = base_name(files[i]);
        if (!is_dos_name(name)) return tool_fail_file(name, "not a DOS 8.3 file name");
        if (!seen.insert(upper(name)).second) return tool_fail_file(name, "name given twice");
        if (!read_file_bytes(files[i], contents[i], &reason))
            return tool_fail_file(files[i], "cannot read: " + reason);
    }
    // The index: 17 bytes per member, plus the terminator unless full.
    const size_t entries = files.size() < GLIB_MAX_ENTRIES ? files.size() + 1 : files.size();
    // For 3 files the index has 4 entries, and its size is stored as a 16-bit word by put16.
    const uint32_t index_size = static_cast<uint32_t>(entries * GLIB_ENTRY_SIZE);
    const size_t index_base = out.size();
    put16(out, index_size);
    // Offsets count from the index base, where the 2-byte size word and the index come first. With
    // a 68-byte index the first record is at 70, and a 10-byte member moves the next one to 70 + 4
    // + 10 = 84.
    uint64_t offset = 2 + index_size;  // from the index base
    for (size_t i = 0; i < files.size(); ++i) {
        // index_base is added, so the absolute end in the output file must fit a signed 32-bit
        // position, matching the int32_t arithmetic in member_length.
        if (offset + 4 + contents[i].size() + index_base > 0x7FFFFFFF) {
            return tool_fail_file(out_path, "library larger than 2 GiB");
        }
        put32(out, static_cast<uint32_t>(offset));
        std::string name = base_name(files[i]);
        uint8_t field[GLIB_NAME_SIZE] = {};
        std::memcpy(field, name.data(), name.size());
        out.insert(out.end(), field, field + GLIB_NAME_SIZE);
        offset += 4 + contents[i].size();
    }
    // The terminator is one all-zero entry, written only when there are fewer than
    // GLIB_MAX_ENTRIES members.
    if (entries > files.size()) out.insert(out.end(), GLIB_ENTRY_SIZE, 0);
    for (const auto& data : contents) {
        put32(out, static_cast<uint32_t>(data.size()));
        out.insert(out.end(), data.begin(), data.end());
    }
    // The reader takes 27 header bytes at once: a small library is padded.
    if (out.size() < 27) out.resize(27, 0);
    if (!write_file_bytes(out_path, out, &reason))
        return tool_fail_file(out_path, "cannot write: " + reason);
    return 0;
}

int cmd_list(const ToolArgs& a) {
    const std::vector<std::string>& args = a.positional;
    if (!open_library(args[0])) return kExitFailure;
    for (int i = 0; i < glib_entry_count(); ++i) {
        uint32_t length = 0;
        if (!member_length(i, length)) return tool_fail_file(args[0], "member unreadable");
        std::printf("%-12s %10u %10u\n", glib_entry_name(i), length, glib_entry_offset(i));
    }
    glib_close();
    return 0;
}

int cmd_extract(const ToolArgs& a) {
    const std::vector<std::string>& args = a.positional;
    if (!open_library(args[0])) return kExitFailure;
    // glib_find returns the member's length, which is 0 for both a missing and an empty member.
    // The reads below take the data straight from glib_handle, where the lookup leaves it.
    uint32_t length = glib_find(args[1].c_str());
    if (length == 0) {
        glib_close();
        return tool_fail_file(args[0], "no member " + args[1] + " (or it is empty)");
    }
    std::string out_path = args.size() == 3 ? args[2] : args[1];
    std::vector<uint8_t> data(length);
    for (uint32_t done = 0; done < length;) {
        // Reads at most 0x8000 bytes at a time: a 70000-byte member is read as 32768, 32768 and
        // 4464.
        uint16_t chunk = static_cast<uint16_t>(length - done > 0x8000 ? 0x8000 : length - done);
        int got = file_read(glib_handle, data.data() + done, chunk);
        if (got != chunk) {
            glib_close();
            return tool_fail_file(args[0], "member " + args[1] + " is cut short");
        }
        done += chunk;
    }
    glib_close();
    std::string reason;
    if (!write_file_bytes(out_path, data, &reason))
        return tool_fail_file(out_path, "cannot write: " + reason);
    return 0;
}

int cmd_check(const ToolArgs& a) {
    const std::vector<std::string>& args = a.positional;
    if (!open_library(args[0])) return kExitFailure;
    int bad = 0;
    std::set<std::string> seen;
    for (int i = 0; i < glib_entry_count(); ++i) {
        std::string name = glib_entry_name(i);
        if (!is_dos_name(name)) {
            tool_fail_file(args[0], name + ": not a DOS 8.3 file name");
            ++bad;
        }
        // Both tests run on each name, so a name that is malformed and also repeated counts as two
        // problems.
        if (!seen.insert(upper(name)).second) {
            tool_fail_file(args[0], name + ": name given twice");
            ++bad;
        }
    }
    // Every member must be reachable in whole through the program's lookup.
    for (int i = 0; i < glib_entry_count(); ++i) {
        // A lookup result of 0 is accepted only when the member's own length word reads as 0.
        // length starts at 1 so that an unreadable record also counts as bad.
        if (glib_find(glib_entry_name(i)) == 0) {
            uint32_t length = 1;
            if (!member_length(i, length) || length != 0) {
                tool_fail_file(args[0], std::string(glib_entry_name(i)) +
                                            ": member beyond the end of the file");
                ++bad;
            }
        }
    }
    int count = glib_entry_count();
    glib_close();
    if (bad != 0) return kExitFailure;
    std::printf("%s: %d members, ok\n", args[0].c_str(), count);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    lib_error_mode(1, 0);  // errors come back to the tool
    // The two numbers bound the count of positional arguments: extract reads args[2] only when
    // three are given, and create takes any number of files after OUT.
    const Tool tool = {
        "glib",
        kUsage,
        {
            {"create", 1, SIZE_MAX, {"--append-to"}, {}, cmd_create},
            {"list", 1, 1, {}, {}, cmd_list},
            {"extract", 2, 3, {}, {}, cmd_extract},
            {"check", 1, 1, {}, {}, cmd_check},
        },
    };
    return run_tool(tool, argc, argv);
}
