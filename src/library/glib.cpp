// The GLIB library: index read once at open, lookups from the find cursor.
#include "library/glib.h"

#include <cstdlib>
#include <cstring>

#include "library/file_layer.h"
#include "library/lib_error.h"
#include "platform/bytes/little_endian.h"

// Handle of the open library, or -1 when none is open.
int glib_handle = -1;

namespace {

struct GlibEntry {
    uint32_t offset;
    char name[GLIB_NAME_SIZE];
};

GlibEntry* index_table = nullptr;  // 320 entries, kept for the whole run
// File position the member offsets count from: 0 for a library file on its own, the image end plus
// 6 for one appended to an executable.
int32_t index_base = 0;
int entry_count = 0;
// Where glib_find starts searching. It stays at the last hit, so names looked up in index order
// are each found at once.
int find_cursor = 0;

// Shared failure path once the file is open: closes it and sets glib_handle to -1, so lookups
// return 0 from then on.
int fail_open(const char* context) {
    file_close(glib_handle);
    glib_handle = -1;
    lib_error(7, context);
    return -1;
}

// Whole names, a-z equal to A-Z, every other byte exact.
bool same_name(const char* a, const char* b) {
    for (;; ++a, ++b) {
        unsigned char ca = static_cast<unsigned char>(*a);
        unsigned char cb = static_cast<unsigned char>(*b);
        if (ca >= 'a' && ca <= 'z') ca = static_cast<unsigned char>(ca - 'a' + 'A');
        if (cb >= 'a' && cb <= 'z') cb = static_cast<unsigned char>(cb - 'a' + 'A');
        if (ca != cb) return false;
        // Tested after the comparison, so both names must end at the same place.
        if (ca == 0) return true;
    }
}

}  // namespace

int glib_open(const char* path) {
    entry_count = 0;
    if (index_table == nullptr) {
        index_table = static_cast<GlibEntry*>(std::calloc(GLIB_MAX_ENTRIES, sizeof(GlibEntry)));
        if (index_table == nullptr) {
            lib_error(3, "glib open");
            return -1;
        }
    }
    if (glib_handle != -1) glib_close();  // one library at a time
    glib_handle = file_open(path, 0);
    if (glib_handle == -1) {
        lib_error(4, "glib open");
        return -1;
    }
    uint8_t head[27];
    if (file_read(glib_handle, head, sizeof head) != static_cast<int>(sizeof head)) {
        return fail_open("glibfile getting data header");
    }
    uint16_t index_size;
    if (le16(head) == 0x5A4D) {
        // Appended to an executable: the library starts where the image ends.
        uint16_t last_page = le16(head + 2);
        uint32_t pages = le16(head + 4);
        // For example, 3 pages with 100 bytes used on the last give 1536 - 412 = 1124; a last-page
        // value of 0 means the last page is full.
        uint32_t image_end = pages * 512;
        if (last_page != 0) image_end -= 512 - last_page;
        uint8_t sig[8];
        if (file_seek(glib_handle, static_cast<int32_t>(image_end), 0) == -1 ||
            file_read(glib_handle, sig, sizeof sig) != static_cast<int>(sizeof sig) ||
            std::memcmp(sig, "GLIB", 4) != 0) {
            index_base = 0;
            return fail_open(path);
        }
        index_size = le16(sig + 6);
        // Offsets count from the index size word, as in a library file on its own, where that word
        // is at position 0.
        index_base = static_cast<int32_t>(image_end + 6);
    } else {
        index_size = le16(head);
        index_base = 0;
        // Moves back to just after the 2-byte size word, since the header read went past it.
        if (file_seek(glib_handle, 2, 0) == -1) return fail_open("index file positioning");
    }
    int i = 0;
    bool damaged = false;
    for (; i < GLIB_MAX_ENTRIES; ++i) {
        uint8_t raw[GLIB_ENTRY_SIZE];
        int got = file_read(glib_handle, raw, sizeof raw);
        if (got != static_cast<int>(sizeof raw)) {
            // A short index: the position check below refuses it.
            damaged = true;
            break;
        }
        index_table[i].offset = le32(raw);
        std::memcpy(index_table[i].name, raw + 4, GLIB_NAME_SIZE);
        // A zero offset ends the index; this record is read but not counted.
        if (index_table[i].offset == 0) break;
        // A name must end inside its 13 bytes; anything else is a damaged index.
        if (std::memchr(index_table[i].name, 0, GLIB_NAME_SIZE) == nullptr) damaged = true;
    }
    int32_t position = file_seek(glib_handle, 0, 1);
    // The size word gives the bytes the index takes, terminator included, so any mismatch with
    // what was actually read refuses the library.
    if (damaged || position == -1 || position - index_base != index_size + 2) {
        return fail_open("index file positioning");
    }
    entry_count = i;
    if (find_cursor >= entry_count) find_cursor = 0;
    return 0;
}

uint32_t glib_find(const char* name) {
    if (glib_handle == -1 || name == nullptr) return 0;
    int found = -1;
    // Searches from the cursor to the end, then wraps round to the entries before it. The first
    // match in that order wins, so for duplicate names the result depends on the cursor.
    for (int j = find_cursor; j < entry_count && found < 0; ++j) {
        if (same_name(name, index_table[j].name)) found = j;
    }
    for (int j = 0; j < find_cursor && j < entry_count && found < 0; ++j) {
        if (same_name(name, index_table[j].name)) found = j;
    }
    if (found < 0) return 0;
    find_cursor = found;
    // Seeking to the end also gives the file size for the bounds checks.
    int32_t size = file_seek(glib_handle, 0, 2);
    int64_t member = static_cast<int64_t>(index_base) + index_table[found].offset;
    // A member record must lie inside the file: offset, length word and data.
    if (size == -1 || member + 4 > size ||
        file_seek(glib_handle, static_cast<int32_t>(member), 0) == -1) {
        lib_error(7, "glibfile positioning");
        return 0;
    }
    uint8_t raw[4];
    if (file_read(glib_handle, raw, sizeof raw) != static_cast<int>(sizeof raw)) {
        lib_error(7, "glibfile getting length");
        return 0;
    }
    uint32_t length = le32(raw);
    // The length may not run past the end of the file: with size 1000 and member 900, at most 96
    // is allowed.
    if (length > static_cast<uint64_t>(size) - static_cast<uint64_t>(member + 4)) {
        lib_error(7, "glibfile getting length");
        return 0;
    }
    // On success the file is positioned at the member's data, just after its length.
    return length;
}

int glib_entry_count() {
    return entry_count;
}
const char* glib_entry_name(int i) {
    // Records past entry_count may be left over from an earlier index, so only indices below it
    // answer.
    return (i >= 0 && i < entry_count) ? index_table[i].name : nullptr;
}
uint32_t glib_entry_offset(int i) {
    return (i >= 0 && i < entry_count) ? index_table[i].offset : 0;
}
int32_t glib_index_base() {
    return index_base;
}

void glib_close() {
    if (glib_handle != -1) file_close(glib_handle);
    glib_handle = -1;
    entry_count = 0;
    find_cursor = 0;
}
