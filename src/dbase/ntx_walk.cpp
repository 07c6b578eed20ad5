// Moving through an index: top, next and the prefix seek. The index is a
// B-tree whose branch keys are entries of their own, so the path from the
// root records, at each level, the item the walk stands on or the child it
// went down through, and holds a checked copy of that level's page. A walk
// also checks what no single page shows: each entry's key is not below the
// one before, a walk meets at most as many entries as the table has
// records, and a walk from the first entry to the last meets exactly that
// many.
#include <cstdio>
#include <cstring>
#include <string>

#include "dbase/table_types.h"
#include "platform/bytes/little_endian.h"

namespace {

std::string format(const char* fmt, long a, long b = 0) {
    char text[200];
    std::snprintf(text, sizeof text, fmt, a, b);
    return text;
}

const uint8_t* item(const DbIndex& index, int level, int i) {
    const uint8_t* p = index.pages.get() + size_t(level) * NTX_PAGE;
    return p + le16(p + 2 + 2 * i);
}
uint32_t child(const DbIndex& index, int level, int i) {
    return le32(item(index, level, i));
}

// Ends the walk after damage (already reported).
int32_t stop(DbIndex& index) {
    index.depth = 0;
    return 0;
}

// The entry at the bottom of the path becomes current.
int32_t arrive(DbIndex& index) {
    const DbIndexLevel& here = index.path[index.depth - 1];
    const uint8_t* entry = item(index, index.depth - 1, here.item);
    const uint8_t* key = entry + 8;
    if (index.walk_entries > 0 && std::memcmp(index.last_key, key, size_t(index.key_size)) > 0) {
        db_index_failed(
            index, DB_ERR_INDEX,
            format("keys out of order in page 0x%lx at item %ld", long(here.page), here.item));
        return stop(index);
    }
    if (++index.walk_entries > index.table->record_count) {
        db_index_failed(index, DB_ERR_INDEX,
                        format("the index holds more entries than the %ld records of its table",
                               long(index.table->record_count)));
        return stop(index);
    }
    std::memcpy(index.last_key, key, size_t(index.key_size));
    return int32_t(le32(entry + 4));
}

// The walk ran off the last entry.
int32_t finish(DbIndex& index) {
    index.depth = 0;
    if (index.walk_from_top && index.walk_entries != index.table->record_count) {
        db_index_failed(index, DB_ERR_INDEX,
                        format("the index holds %ld entries for %ld records",
                               long(index.walk_entries), long(index.table->record_count)));
    }
    return 0;
}

// From the page at `level` (already entered), goes down the first child of
// each page to a leaf; its first entry becomes current.
int32_t descend_first(DbIndex& index, int level) {
    while (!index.path[level].leaf) {
        if (!ntx_enter(index, level + 1, child(index, level, index.path[level].item))) {
            return stop(index);
        }
        ++level;
    }
    index.depth = level + 1;
    if (index.path[level].count == 0) return finish(index);  // only an empty root
    return arrive(index);
}

// Climbs from the bottom level to the first ancestor whose recorded item is
// a key of its page; that entry becomes current.
int32_t climb(DbIndex& index) {
    while (--index.depth > 0) {
        const DbIndexLevel& up = index.path[index.depth - 1];
        if (up.item < up.count) return arrive(index);
    }
    return finish(index);
}

}  // namespace

int32_t ntx_top(DbIndex& index) {
    if (index.damaged) return stop(index);
    ntx_begin_walk(index, true);
    return descend_first(index, 0);
}

int32_t ntx_next(DbIndex& index) {
    if (index.depth == 0 || index.damaged) return stop(index);
    const int level = index.depth - 1;
    DbIndexLevel& here = index.path[level];
    here.item += 1;
    if (!here.leaf) {
        if (!ntx_enter(index, level + 1, child(index, level, here.item))) return stop(index);
        return descend_first(index, level + 1);
    }
    if (here.item < here.count) return arrive(index);
    return climb(index);
}

int32_t ntx_seek(DbIndex& index, const uint8_t* text, int len) {
    if (index.damaged) return stop(index);
    if (len > index.key_size) len = index.key_size;
    ntx_begin_walk(index, false);
    int level = 0;
    for (;;) {
        // The first key that is not below the text over len bytes.
        int low = 0;
        int high = index.path[level].count;
        while (low < high) {
            int mid = (low + high) / 2;
            if (std::memcmp(item(index, level, mid) + 8, text, size_t(len)) < 0) {
                low = mid + 1;
            } else {
                high = mid;
            }
        }
        index.path[level].item = low;
        if (index.path[level].leaf) break;
        if (!ntx_enter(index, level + 1, child(index, level, low))) return stop(index);
        ++level;
    }
    index.depth = level + 1;
    const DbIndexLevel& leaf = index.path[level];
    int32_t record = leaf.item < leaf.count ? arrive(index) : climb(index);
    if (record == 0) return 0;
    if (std::memcmp(ntx_current_key(index), text, size_t(len)) != 0) return stop(index);
    return record;
}

const uint8_t* ntx_current_key(const DbIndex& index) {
    if (index.depth == 0) return nullptr;
    const DbIndexLevel& here = index.path[index.depth - 1];
    return item(index, index.depth - 1, here.item) + 8;
}
