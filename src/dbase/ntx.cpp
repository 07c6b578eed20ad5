// Reading and checking a single-key index: the header page, the free list
// and the root at open; every other page when a walk goes down to it. Each
// page is checked as it is read, so that navigation never leaves it and
// never loops: item offsets, child links, key count, record numbers and key
// order inside the page, the depth of the leaves, and no page entered twice
// by one walk nor both in the tree and on the free list. The order of keys
// across pages and the number of entries are checked by the walks.
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "dbase/table_types.h"
#include "platform/bytes/little_endian.h"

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

bool bit(const uint8_t* bits, uint32_t page) {
    const uint32_t slot = page / NTX_PAGE;
    return (bits[slot / 8] >> (slot % 8)) & 1;
}
void set_bit(uint8_t* bits, uint32_t page) {
    const uint32_t slot = page / NTX_PAGE;
    bits[slot / 8] = uint8_t(bits[slot / 8] | (1u << (slot % 8)));
}

// A page reference (root, child or free link) that can be followed.
bool page_ok(const DbIndex& index, uint32_t offset, const char* what, std::string& why) {
    if (offset == 0 || offset % NTX_PAGE != 0 || uint64_t(offset) + NTX_PAGE > index.file.size) {
        why = std::string(what) + format(" 0x%lx is not a page of the file", long(offset));
        return false;
    }
    return true;
}

// The page offset of logical item i (0..max_keys) of page p, checked.
bool item_ok(const DbIndex& index, const uint8_t* p, uint32_t page, int i, std::string& why) {
    const uint32_t table_end = 2 + 2 * uint32_t(index.max_keys + 1);
    const uint32_t off = le16(p + 2 + 2 * i);
    if (off < table_end || off + uint32_t(index.item_size) > NTX_PAGE) {
        why = format("page 0x%lx: item %ld lies outside the item area", long(page), i);
        return false;
    }
    return true;
}

// Everything about one page that can be told from the page itself and its
// depth; fills in the level's key count and kind.
bool check_page(DbIndex& index, const uint8_t* p, uint32_t page, int depth, DbIndexLevel& level,
                std::string& why) {
    const int n = le16(p);
    if (n > index.max_keys) {
        why = format("page 0x%lx holds %ld keys, more than the maximum", long(page), n);
        return false;
    }
    if (n == 0 && depth > 0) {
        why = format("page 0x%lx below the root holds no keys", long(page));
        return false;
    }
    int children = 0;
    for (int i = 0; i <= n; ++i) {
        if (!item_ok(index, p, page, i, why)) return false;
        if (le32(p + le16(p + 2 + 2 * i)) != 0) ++children;
    }
    if (children != 0 && children != n + 1) {
        why = format("page 0x%lx mixes leaf and branch items", long(page));
        return false;
    }
    const bool leaf = children == 0;
    if (leaf) {
        if (index.leaf_depth < 0) index.leaf_depth = depth;
        if (index.leaf_depth != depth) {
            why = format("leaf page 0x%lx is not at the depth of the other leaves", long(page));
            return false;
        }
    }
    const int32_t record_count = index.table->record_count;
    const uint8_t* previous = nullptr;
    for (int i = 0; i <= n; ++i) {
        const uint8_t* item = p + le16(p + 2 + 2 * i);
        if (!leaf && !page_ok(index, le32(item), "a child pointer", why)) return false;
        if (i == n) break;
        const int32_t record = int32_t(le32(item + 4));
        if (record < 1 || record > record_count) {
            why = format("an entry names record %ld of a table of %ld records", long(record),
                         long(record_count));
            return false;
        }
        const uint8_t* key = item + 8;
        if (previous != nullptr && std::memcmp(previous, key, size_t(index.key_size)) > 0) {
            why = format("keys out of order in page 0x%lx at item %ld", long(page), i);
            return false;
        }
        previous = key;
    }
    level.count = n;
    level.leaf = leaf;
    return true;
}

int read_failure(const DbIndex& index, std::string& why, uint32_t page) {
    if (index.file.error != 0) return DB_ERR_OPEN;
    why = format("page 0x%lx lies beyond the end of the file", long(page));
    return DB_ERR_INDEX;
}

// Reads page into level `level` of the path and checks it; 0 or the code.
int load(DbIndex& index, int level, uint32_t page, std::string& why) {
    if (level >= DB_MAX_DEPTH) {
        why = format("the tree is deeper than %ld levels", DB_MAX_DEPTH);
        return DB_ERR_INDEX;
    }
    if (bit(index.free_pages.get(), page)) {
        why = format("page 0x%lx is both in the tree and on the free list", long(page));
        return DB_ERR_INDEX;
    }
    if (bit(index.walked_pages.get(), page)) {
        why = format("page 0x%lx is reached twice (a cycle or a shared page)", long(page));
        return DB_ERR_INDEX;
    }
    set_bit(index.walked_pages.get(), page);
    const uint8_t* p = db_file_read(index.file, page, NTX_PAGE);
    if (p == nullptr) return read_failure(index, why, page);
    uint8_t* copy = index.pages.get() + size_t(level) * NTX_PAGE;
    std::memcpy(copy, p, NTX_PAGE);
    DbIndexLevel& at = index.path[level];
    at.page = page;
    at.item = 0;
    return check_page(index, copy, page, level, at, why) ? 0 : DB_ERR_INDEX;
}

}  // namespace

bool ntx_enter(DbIndex& index, int level, uint32_t page) {
    std::string why;
    const int code = load(index, level, page, why);
    if (code != 0) db_index_failed(index, code, why);
    return code == 0;
}

void ntx_begin_walk(DbIndex& index, bool from_top) {
    std::memset(index.walked_pages.get(), 0, index.file.size / NTX_PAGE / 8 + 1);
    set_bit(index.walked_pages.get(), index.root);
    index.path[0].item = 0;
    index.depth = 0;
    index.walk_entries = 0;
    index.walk_from_top = from_top;
}

int ntx_open(DbIndex& index, std::string& why) {
    const uint32_t size = index.file.size;
    if (size < 2 * NTX_PAGE || size % NTX_PAGE != 0) {
        why = format("the file is %ld bytes long, not a header page and pages of 1024 bytes",
                     long(size));
        return DB_ERR_INDEX;
    }
    const uint8_t* read = db_file_read(index.file, 0, NTX_PAGE);
    if (read == nullptr) return read_failure(index, why, 0);
    uint8_t h[NTX_PAGE];
    std::memcpy(h, read, NTX_PAGE);
    const uint16_t signature = le16(h);
    if (signature != 0x0006 && signature != 0x0003) {
        why = format("signature 0x%04lx is not that of a plain index", signature);
        return DB_ERR_INDEX;
    }
    if (h[278] != 0) {
        why = "unique indexes are not supported";
        return DB_ERR_INDEX;
    }
    if (h[280] != 0) {
        why = "descending indexes are not supported";
        return DB_ERR_INDEX;
    }
    const int item_size = le16(h + 12);
    const int key_size = le16(h + 14);
    const int max_keys = le16(h + 18);
    const int half = le16(h + 20);
    if (key_size < 1 || key_size > 256 || item_size != key_size + 8) {
        why = format("key size %ld with item size %ld", key_size, item_size);
        return DB_ERR_INDEX;
    }
    if (max_keys < 2 || 2 + 2 * (max_keys + 1) + (max_keys + 1) * item_size > int(NTX_PAGE) ||
        half != max_keys / 2) {
        why = format("%ld keys of %ld bytes do not fit a page", max_keys, key_size);
        return DB_ERR_INDEX;
    }
    // The key expression: one field name of the table.
    std::string expr;
    for (int i = 22; i < 22 + 256 && h[i] != 0; ++i) {
        if (h[i] < 0x20 || h[i] > 0x7E) {
            why = "the key expression holds a character that is not printable";
            return DB_ERR_INDEX;
        }
        expr += char(h[i]);
    }
    while (!expr.empty() && expr.back() == ' ')
        expr.pop_back();
    while (!expr.empty() && expr.front() == ' ')
        expr.erase(0, 1);
    if (expr.empty()) {
        why = "the key expression is empty";
        return DB_ERR_INDEX;
    }
    const DbField* key_field = nullptr;
    for (const DbField& f : index.table->fields) {
        if (same_name(expr, f.name)) key_field = &f;
    }
    if (key_field == nullptr) {
        why = "the key expression \"" + expr + "\" is not a field of the table";
        return DB_ERR_INDEX;
    }
    if (key_field->type != 'C' || key_field->width != key_size) {
        why = format("the key field is not a character field of the key size %ld", key_size);
        return DB_ERR_INDEX;
    }

    index.key_size = key_size;
    index.item_size = item_size;
    index.max_keys = max_keys;
    index.key_field = key_field;
    index.damaged = false;
    index.leaf_depth = -1;
    index.depth = 0;
    const size_t bitmap = size / NTX_PAGE / 8 + 1;
    index.free_pages.reset(new (std::nothrow) uint8_t[bitmap]());
    index.walked_pages.reset(new (std::nothrow) uint8_t[bitmap]());
    index.pages.reset(new (std::nothrow) uint8_t[size_t(DB_MAX_DEPTH) * NTX_PAGE]);
    if (!index.free_pages || !index.walked_pages || !index.pages) {
        why = "out of memory";
        return DB_ERR_MEMORY;
    }

    // The free list: read whole, so that a tree page on it is caught when a
    // walk reaches it. Fresh indexes have none.
    uint32_t free_page = le32(h + 8);
    while (free_page != 0) {
        if (!page_ok(index, free_page, "a free-list link", why)) return DB_ERR_INDEX;
        if (bit(index.free_pages.get(), free_page)) {
            why = format("the free list reaches page 0x%lx twice", long(free_page));
            return DB_ERR_INDEX;
        }
        set_bit(index.free_pages.get(), free_page);
        const uint8_t* p = db_file_read(index.file, free_page, NTX_PAGE);
        if (p == nullptr) return read_failure(index, why, free_page);
        if (!item_ok(index, p, free_page, 0, why)) return DB_ERR_INDEX;
        free_page = le32(p + le16(p + 2));
    }
    const uint32_t root = le32(h + 4);
    if (!page_ok(index, root, "the root", why)) return DB_ERR_INDEX;
    index.root = root;
    return load(index, 0, root, why);
}
