// Reading and checking a single-key index file held in memory. Everything
// the walks rely on is checked here once, so that navigation never leaves
// the buffer and never loops: page links, item offsets, depth, key order,
// record numbers and the number of entries.
#include <cstdio>
#include <cstring>
#include <string>

#include "dbase/table_types.h"

namespace {

std::string format(const char* fmt, long a, long b = 0) {
    char text[200];
    std::snprintf(text, sizeof text, fmt, a, b);
    return text;
}

bool same_name(const std::string& a, const char* b) {
    size_t i = 0;
    for (; i < a.size() && b[i] != 0; ++i) {
        char x = (a[i] >= 'a' && a[i] <= 'z') ? char(a[i] - 32) : a[i];
        char y = (b[i] >= 'a' && b[i] <= 'z') ? char(b[i] - 32) : b[i];
        if (x != y) return false;
    }
    return i == a.size() && b[i] == 0;
}

struct Checker {
    const std::vector<uint8_t>& data;
    int key_size;
    int item_size;
    int max_keys;
    int32_t record_count;
    std::vector<uint8_t> seen;  // per page: 1 in the tree, 2 on the free list
    std::vector<uint8_t> last_key;
    bool have_key = false;
    int leaf_depth = -1;
    int64_t entries = 0;
    std::string why;

    // A page reference (root, child or free link) that can be followed.
    bool page_ok(uint32_t offset, const char* what) {
        if (offset == 0 || offset % NTX_PAGE != 0 || uint64_t(offset) + NTX_PAGE > data.size()) {
            why = std::string(what) + format(" 0x%lx is not a page of the file", long(offset));
            return false;
        }
        return true;
    }

    // The page offset of logical item i (0..max_keys) after checking it.
    bool item_at(uint32_t page, int i, uint32_t& at) {
        const uint8_t* p = data.data() + page;
        const uint32_t table_end = 2 + 2 * uint32_t(max_keys + 1);
        uint32_t off = db_u16(p + 2 + 2 * i);
        if (off < table_end || off + uint32_t(item_size) > NTX_PAGE) {
            why = format("page 0x%lx: item %ld lies outside the item area", long(page), i);
            return false;
        }
        at = page + off;
        return true;
    }

    bool walk(uint32_t page, int depth, bool is_root) {
        if (depth >= DB_MAX_DEPTH) {
            why = format("the tree is deeper than %ld levels", DB_MAX_DEPTH);
            return false;
        }
        const uint32_t slot = page / NTX_PAGE;
        if (seen[slot] == 2) {
            why = format("page 0x%lx is both in the tree and on the free list", long(page));
            return false;
        }
        if (seen[slot] == 1) {
            why = format("page 0x%lx is reached twice (a cycle or a shared page)", long(page));
            return false;
        }
        seen[slot] = 1;
        const uint8_t* p = data.data() + page;
        const int n = db_u16(p);
        if (n > max_keys) {
            why = format("page 0x%lx holds %ld keys, more than the maximum", long(page), n);
            return false;
        }
        if (n == 0 && !is_root) {
            why = format("page 0x%lx below the root holds no keys", long(page));
            return false;
        }
        int children = 0;
        for (int i = 0; i <= n; ++i) {
            uint32_t at = 0;
            if (!item_at(page, i, at)) return false;
            if (db_u32(data.data() + at) != 0) ++children;
        }
        if (children != 0 && children != n + 1) {
            why = format("page 0x%lx mixes leaf and branch items", long(page));
            return false;
        }
        if (children == 0) {
            if (leaf_depth < 0) leaf_depth = depth;
            if (leaf_depth != depth) {
                why = format("leaf page 0x%lx is not at the depth of the other leaves", long(page));
                return false;
            }
        }
        for (int i = 0; i <= n; ++i) {
            uint32_t at = 0;
            item_at(page, i, at);
            if (children != 0) {
                uint32_t child = db_u32(data.data() + at);
                if (!page_ok(child, "a child pointer")) return false;
                if (!walk(child, depth + 1, false)) return false;
            }
            if (i == n) break;
            const int32_t record = int32_t(db_u32(data.data() + at + 4));
            if (record < 1 || record > record_count) {
                why = format("an entry names record %ld of a table of %ld records", long(record),
                             long(record_count));
                return false;
            }
            const uint8_t* key = data.data() + at + 8;
            if (have_key && std::memcmp(last_key.data(), key, size_t(key_size)) > 0) {
                why = format("keys out of order in page 0x%lx at item %ld", long(page), i);
                return false;
            }
            std::memcpy(last_key.data(), key, size_t(key_size));
            have_key = true;
            ++entries;
        }
        return true;
    }
};

}  // namespace

bool ntx_parse(std::vector<uint8_t> bytes, DbTable& table, DbIndex& index, std::string& why) {
    const size_t size = bytes.size();
    if (size < 2 * NTX_PAGE || size % NTX_PAGE != 0) {
        why = format("the file is %ld bytes long, not a header page and pages of 1024 bytes",
                     long(size));
        return false;
    }
    const uint8_t* h = bytes.data();
    const uint16_t signature = db_u16(h);
    if (signature != 0x0006 && signature != 0x0003) {
        why = format("signature 0x%04lx is not that of a plain index", signature);
        return false;
    }
    if (h[278] != 0) {
        why = "unique indexes are not supported";
        return false;
    }
    if (h[280] != 0) {
        why = "descending indexes are not supported";
        return false;
    }
    const int item_size = db_u16(h + 12);
    const int key_size = db_u16(h + 14);
    const int max_keys = db_u16(h + 18);
    const int half = db_u16(h + 20);
    if (key_size < 1 || key_size > 256 || item_size != key_size + 8) {
        why = format("key size %ld with item size %ld", key_size, item_size);
        return false;
    }
    if (max_keys < 2 || 2 + 2 * (max_keys + 1) + (max_keys + 1) * item_size > int(NTX_PAGE) ||
        half != max_keys / 2) {
        why = format("%ld keys of %ld bytes do not fit a page", max_keys, key_size);
        return false;
    }
    // The key expression: one field name of the table.
    std::string expr;
    for (int i = 22; i < 22 + 256 && h[i] != 0; ++i) {
        if (h[i] < 0x20 || h[i] > 0x7E) {
            why = "the key expression holds a character that is not printable";
            return false;
        }
        expr += char(h[i]);
    }
    while (!expr.empty() && expr.back() == ' ')
        expr.pop_back();
    while (!expr.empty() && expr.front() == ' ')
        expr.erase(0, 1);
    if (expr.empty()) {
        why = "the key expression is empty";
        return false;
    }
    const DbField* key_field = nullptr;
    for (const DbField& f : table.fields) {
        if (same_name(expr, f.name)) key_field = &f;
    }
    if (key_field == nullptr) {
        why = "the key expression \"" + expr + "\" is not a field of the table";
        return false;
    }
    if (key_field->type != 'C' || key_field->width != key_size) {
        why = format("the key field is not a character field of the key size %ld", key_size);
        return false;
    }

    Checker check{bytes,
                  key_size,
                  item_size,
                  max_keys,
                  table.record_count,
                  std::vector<uint8_t>(size / NTX_PAGE, 0),
                  std::vector<uint8_t>(size_t(key_size)),
                  false,
                  -1,
                  0,
                  {}};
    check.seen[0] = 1;  // the header page is never a node
    // The free list first, so that a tree page on it is caught by the walk.
    uint32_t free_page = db_u32(h + 8);
    while (free_page != 0) {
        if (!check.page_ok(free_page, "a free-list link")) {
            why = check.why;
            return false;
        }
        if (check.seen[free_page / NTX_PAGE] != 0) {
            why = format("the free list reaches page 0x%lx twice", long(free_page));
            return false;
        }
        check.seen[free_page / NTX_PAGE] = 2;
        uint32_t at = 0;
        if (!check.item_at(free_page, 0, at)) {
            why = check.why;
            return false;
        }
        free_page = db_u32(bytes.data() + at);
    }
    const uint32_t root = db_u32(h + 4);
    if (!check.page_ok(root, "the root")) {
        why = check.why;
        return false;
    }
    if (!check.walk(root, 0, true)) {
        why = check.why;
        return false;
    }
    if (check.entries != table.record_count) {
        why = format("the index holds %ld entries for %ld records", long(check.entries),
                     long(table.record_count));
        return false;
    }

    index.table = &table;
    index.data = std::move(bytes);
    index.key_size = key_size;
    index.item_size = item_size;
    index.max_keys = max_keys;
    index.root = root;
    index.key_field = key_field;
    index.depth = 0;
    return true;
}
