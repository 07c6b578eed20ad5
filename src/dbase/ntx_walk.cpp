// Moving through a checked index: top, next and the prefix seek. The index
// is a B-tree whose branch keys are entries of their own, so the path from
// the root records, at each level, the item the walk stands on or the child
// it went down through.
#include <cstring>

#include "dbase/table_types.h"

namespace {

const uint8_t* item(const DbIndex& index, uint32_t page, int i) {
    const uint8_t* p = index.data.data() + page;
    return p + db_u16(p + 2 + 2 * i);
}
int key_count(const DbIndex& index, uint32_t page) {
    return db_u16(index.data.data() + page);
}
uint32_t child(const DbIndex& index, uint32_t page, int i) {
    return db_u32(item(index, page, i));
}
int32_t record_at(const DbIndex& index, const DbIndexLevel& level) {
    return int32_t(db_u32(item(index, level.page, level.item) + 4));
}

// Goes down child pointers from page, always taking the first, to a leaf;
// returns the record of the leaf's first entry.
int32_t descend_first(DbIndex& index, uint32_t page) {
    for (;;) {
        index.path[index.depth++] = {page, 0};
        uint32_t down = child(index, page, 0);
        if (down == 0) break;
        page = down;
    }
    const DbIndexLevel& leaf = index.path[index.depth - 1];
    if (key_count(index, leaf.page) == 0) {  // only an empty root
        index.depth = 0;
        return 0;
    }
    return record_at(index, leaf);
}

// Climbs from the bottom level to the first ancestor whose recorded item is
// a key of its page; that entry becomes current.
int32_t climb(DbIndex& index) {
    while (--index.depth > 0) {
        const DbIndexLevel& up = index.path[index.depth - 1];
        if (up.item < key_count(index, up.page)) return record_at(index, up);
    }
    index.depth = 0;
    return 0;
}

}  // namespace

int32_t ntx_top(DbIndex& index) {
    index.depth = 0;
    return descend_first(index, index.root);
}

int32_t ntx_next(DbIndex& index) {
    if (index.depth == 0) return 0;
    DbIndexLevel& here = index.path[index.depth - 1];
    const int n = key_count(index, here.page);
    const uint32_t down = child(index, here.page, here.item + 1);
    here.item += 1;
    if (down != 0) return descend_first(index, down);
    if (here.item < n) return record_at(index, here);
    return climb(index);
}

int32_t ntx_seek(DbIndex& index, const uint8_t* text, int len) {
    if (len > index.key_size) len = index.key_size;
    index.depth = 0;
    uint32_t page = index.root;
    for (;;) {
        // The first key that is not below the text over len bytes.
        int low = 0;
        int high = key_count(index, page);
        while (low < high) {
            int mid = (low + high) / 2;
            if (std::memcmp(item(index, page, mid) + 8, text, size_t(len)) < 0) {
                low = mid + 1;
            } else {
                high = mid;
            }
        }
        index.path[index.depth++] = {page, low};
        uint32_t down = child(index, page, low);
        if (down == 0) break;
        page = down;
    }
    const DbIndexLevel& leaf = index.path[index.depth - 1];
    int32_t record =
        leaf.item < key_count(index, leaf.page) ? record_at(index, leaf) : climb(index);
    if (record == 0) return 0;
    if (std::memcmp(ntx_current_key(index), text, size_t(len)) != 0) {
        index.depth = 0;
        return 0;
    }
    return record;
}

const uint8_t* ntx_current_key(const DbIndex& index) {
    if (index.depth == 0) return nullptr;
    const DbIndexLevel& here = index.path[index.depth - 1];
    return item(index, here.page, here.item) + 8;
}
