// The resource file: nodes of script lines, indexed by their node lines and
// found by a binary search without regard to letter case.
#include "text/resfile.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "input/pointer.h"
#include "library/lib_error.h"
#include "text/cmdproc.h"

MemFile* g_res = nullptr;
uint16_t g_res_node_count = 0;
std::array<uint16_t, MAXNODES> g_res_nodes{};

namespace {

uint32_t g_cursor = kResNoLine;
char g_line[kResLineSize];

int fold(unsigned char c) {
    return (c >= 'A' && c <= 'Z') ? c - 'A' + 'a' : c;
}

const char* text_at(uint32_t offset) {
    return g_res->text + offset;
}

}  // namespace

int res_compare(const char* a, const char* b) {
    for (int i = 0; i < kResNodeLineCmp; ++i) {
        const int ca = fold(static_cast<unsigned char>(a[i]));
        const int cb = fold(static_cast<unsigned char>(b[i]));
        if (ca != cb) return ca - cb;
        if (ca == 0) return 0;
    }
    return 0;
}

int res_load(const char* path) {
    if (g_res != nullptr) res_free();
    g_res = memf_init(path);
    g_res_node_count = 0;
    g_cursor = kResNoLine;

    const uint8_t* text = reinterpret_cast<const uint8_t*>(g_res->text);
    const uint32_t count = g_res->byte_count;
    bool line_start = true;
    for (uint32_t i = 0; i + 1 < count; ++i) {
        const uint8_t b = text[i];
        if (b == 0 || b == 0x0D) {
            line_start = true;
        } else if (b == 0x0A || b == 0x1A) {
            // leaves the flag as it is
        } else {
            if (b == '*' && line_start) {
                if (g_res_node_count == MAXNODES) {
                    show_error(0,
                               "Too many nodes!  Change MAXNODES in resfile.h.\nRun res_cnt.exe to "
                               "find out how many you have.\n\n");
                    return -1;  // not reached
                }
                g_res_nodes[g_res_node_count++] = static_cast<uint16_t>(i);
            }
            line_start = false;
        }
    }
    if (count > 0) g_res->text[count - 1] = '\0';
    std::sort(g_res_nodes.begin(), g_res_nodes.begin() + g_res_node_count,
              [](uint16_t a, uint16_t b) { return res_compare(text_at(a), text_at(b)) < 0; });
    return 0;
}

void res_free() {
    memf_free(g_res);
    g_res = nullptr;
    g_res_node_count = 0;
    g_cursor = kResNoLine;
}

int res_find(const char* name) {
    if (g_res == nullptr) return 0;
    // Only the first 100 characters of a key take part in the comparison.
    std::string key = "*";
    key.append(name, strnlen(name, kResNodeLineCmp));
    int low = 0;
    int high = g_res_node_count - 1;
    while (low <= high) {
        const int mid = low + (high - low) / 2;
        const uint16_t node = g_res_nodes[mid];
        const int order = res_compare(key.c_str(), text_at(node));
        if (order == 0) {
            g_cursor = node + std::strlen(text_at(node)) + 2;
            return 1;
        }
        if (order < 0)
            high = mid - 1;
        else
            low = mid + 1;
    }
    return 0;
}

int res_next_line(char* buffer, int size) {
    // The text block holds 10 zero bytes past its end, so a cursor up to two
    // bytes past the text still reads an (empty) line inside the block.
    if (g_res == nullptr || g_cursor == kResNoLine || g_cursor > g_res->byte_count + 2u) return 0;
    const char* line = text_at(g_cursor);
    const size_t length = std::strlen(line);
    // A line longer than the buffer is cut; the cursor still moves past all of it.
    if (size > 0) {
        const size_t copy = std::min(length, static_cast<size_t>(size - 1));
        std::memcpy(buffer, line, copy);
        buffer[copy] = '\0';
    }
    const uint32_t next = g_cursor + static_cast<uint32_t>(length) + 2;
    if (next >= g_res->byte_count || g_res->text[next] == '*')
        g_cursor = kResNoLine;
    else
        g_cursor = next;
    return 1;
}

uint32_t res_get_cursor() {
    return g_cursor;
}

void res_set_cursor(uint32_t cursor) {
    g_cursor = cursor;
}

int res_run(const char* name) {
    hide_pointer();
    if (!res_find(name)) {
        show_pointer();
        return 0;
    }
    while (res_next_line(g_line, kResLineSize))
        run_line(g_line);
    show_pointer();
    return 1;
}
