/*
 * Builds a single-key B-tree index file from a table's bytes. Each record's key is collected, the
 * keys are sorted, and they are fed in order to Builder, which fills pages left to right and
 * pushes an entry up a level whenever a page is full. finish links the open pages, skips empty
 * pages above the root and evens out the right edge. place then gives pages their offsets after a
 * header page, and build_ntx writes the header and the pages.
 */
#include "ntx_builder.h"

#include <strings.h>
#include <algorithm>

#include <cstring>

#include "dbase/table_types.h"

namespace {

struct Entry {
    std::string key;
    uint32_t record;
};

struct Node {
    std::vector<Entry> items;
    std::vector<int> kids;  // items + 1 for a branch page, empty for a leaf
    uint32_t offset = 0;
};

struct Builder {
    int max_keys;
    std::vector<Node> nodes;
    std::vector<int> open;  // the page being filled on each level, leaves first

    // Returns an index, not a reference, because later emplace_back calls may move the vector's
    // storage.
    int fresh() {
        nodes.emplace_back();
        return int(nodes.size() - 1);
    }

    // An entry that goes up to level l, with the page closed below it as its
    // left child.
    void promote(size_t l, const Entry& e, int left) {
        if (open.size() <= l) open.push_back(fresh());
        int page = open[l];
        // left becomes the page's next child whether or not the entry fits, so a full page ends
        // with max_keys items and max_keys + 1 children.
        nodes[size_t(page)].kids.push_back(left);
        if (int(nodes[size_t(page)].items.size()) < max_keys) {
            nodes[size_t(page)].items.push_back(e);
            return;
        }
        // Full: left was its last child; the entry goes further up.
        int next = fresh();
        open[l] = next;
        promote(l + 1, e, page);
    }

    void add(const Entry& e) {
        if (open.empty()) open.push_back(fresh());
        int leaf = open[0];
        // Entries arrive sorted, so each leaf takes the next max_keys of them; the entry after a
        // full leaf goes up as its separator, and the entry after that starts the new leaf.
        if (int(nodes[size_t(leaf)].items.size()) < max_keys) {
            nodes[size_t(leaf)].items.push_back(e);
            return;
        }
        int next = fresh();
        open[0] = next;
        promote(1, e, leaf);
    }

    // Moves keys between the last two children of parent so that the last
    // one holds at least half of max.
    void share(int parent) {
        Node& p = nodes[size_t(parent)];
        const size_t n = p.items.size();
        Node& left = nodes[size_t(p.kids[n - 1])];
        Node& right = nodes[size_t(p.kids[n])];
        std::vector<Entry> all = left.items;
        all.push_back(p.items[n - 1]);
        all.insert(all.end(), right.items.begin(), right.items.end());
        std::vector<int> kids = left.kids;
        kids.insert(kids.end(), right.kids.begin(), right.kids.end());
        // Example: left with 10 items and right with 1 give 12 entries. right_count = 5 and
        // left_count = 6, so all[6] becomes the separator, right gets all[7..11], and the children
        // split 7 and 6.
        const size_t right_count = (all.size() - 1) / 2;
        const size_t left_count = all.size() - 1 - right_count;
        left.items.assign(all.begin(), all.begin() + long(left_count));
        p.items[n - 1] = all[left_count];
        right.items.assign(all.begin() + long(left_count) + 1, all.end());
        if (!kids.empty()) {
            left.kids.assign(kids.begin(), kids.begin() + long(left_count) + 1);
            right.kids.assign(kids.begin() + long(left_count) + 1, kids.end());
        }
    }

    int finish() {
        if (open.empty()) open.push_back(fresh());
        int child = open[0];
        for (size_t l = 1; l < open.size(); ++l) {
            nodes[size_t(open[l])].kids.push_back(child);
            child = open[l];
        }
        int root = child;
        // A branch page with no items has only the one child the loop above linked to it. It is
        // skipped, so it is never placed and keeps offset 0.
        while (!nodes[size_t(root)].kids.empty() && nodes[size_t(root)].items.empty()) {
            root = nodes[size_t(root)].kids[0];
        }
        for (int page = root; !nodes[size_t(page)].kids.empty();) {
            const size_t n = nodes[size_t(page)].items.size();
            int last = nodes[size_t(page)].kids[n];
            // Pages to the left on each level were closed full, so only the right edge can be
            // short. A last child under half of max_keys is refilled from its left neighbour
            // before the walk goes down into it.
            if (int(nodes[size_t(last)].items.size()) < max_keys / 2) share(page);
            page = last;
        }
        return root;
    }

    // Gives every page of the tree under page its file offset, children
    // first, so the root comes last.
    void place(int page, uint32_t& next) {
        for (int kid : nodes[size_t(page)].kids)
            place(kid, next);
        nodes[size_t(page)].offset = next;
        next += NTX_PAGE;
    }
};

void put16(uint8_t* p, uint32_t v) {
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
}
void put32(uint8_t* p, uint32_t v) {
    put16(p, v & 0xFFFF);
    put16(p + 2, v >> 16);
}

}  // namespace

// Each slot costs key_size + 8 item bytes plus a 2-byte offset, and a page needs one slot more
// than max_keys, so max_keys + 1 slots of key_size + 10 bytes fit in 1022. For example key_size 8
// gives 56 - 1 = 55, made even as 54, and key_size 256 gives 2.
int ntx_max_keys(int key_size) {
    int max = 1022 / (key_size + 10) - 1;
    if (max > 2 && max % 2 == 1) --max;
    return max;
}

bool build_ntx(const std::vector<uint8_t>& table_bytes, const std::string& field_name,
               std::vector<uint8_t>& out, std::string& why) {
    DbTable table{};
    if (!db_file_from_bytes(table.file, table_bytes)) {
        why = "the table is too large";
        return false;
    }
    if (dbf_open(table, why) != 0) return false;
    const DbField* field = nullptr;
    for (const DbField& f : table.fields) {
        // Names match regardless of case, and with several matches the last one is used.
        if (strcasecmp(f.name, field_name.c_str()) == 0) field = &f;
    }
    if (field == nullptr) {
        why = "the table has no field " + field_name;
        return false;
    }
    if (field->type != 'C' || field->width > 256) {
        why = "field " + field_name + " is not a character field of at most 256 bytes";
        return false;
    }
    const int key_size = field->width;
    const int item_size = key_size + 8;
    const int max_keys = ntx_max_keys(key_size);

    std::vector<Entry> entries;
    // Every record is indexed, deleted ones included, under its 1-based record number.
    for (int32_t r = 1; r <= table.record_count; ++r) {
        if (dbf_read_record(table, r, why) != 0) return false;
        const uint8_t* rec = table.current + field->offset;
        entries.push_back(
            {std::string(reinterpret_cast<const char*>(rec), size_t(key_size)), uint32_t(r)});
    }
    // Keys compare as raw bytes over their full length, and stable_sort keeps equal keys in record
    // order.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return std::memcmp(a.key.data(), b.key.data(), a.key.size()) < 0;
    });

    Builder b{max_keys, {}, {}};
    for (const Entry& e : entries)
        b.add(e);
    const int root = b.finish();
    uint32_t next = NTX_PAGE;
    b.place(root, next);

    out.assign(next, 0);
    uint8_t* h = out.data();
    put16(h, 0x0006);
    put16(h + 2, 1);
    put32(h + 4, b.nodes[size_t(root)].offset);
    put32(h + 8, 0);
    put16(h + 12, uint32_t(item_size));
    put16(h + 14, uint32_t(key_size));
    put16(h + 18, uint32_t(max_keys));
    put16(h + 20, uint32_t(max_keys / 2));
    std::memcpy(h + 22, field->name, std::strlen(field->name));

    // Each page starts with a 2-byte count and max_keys + 1 two-byte offsets, so its items begin
    // here; every page lists all slots, used or not.
    const uint32_t items_start = 2 + 2 * uint32_t(max_keys + 1);
    for (const Node& node : b.nodes) {
        if (node.offset == 0) continue;  // a page dropped when the root moved down
        uint8_t* p = out.data() + node.offset;
        put16(p, uint32_t(node.items.size()));
        for (int i = 0; i <= max_keys; ++i) {
            put16(p + 2 + 2 * i, items_start + uint32_t(i * item_size));
        }
        // The slot after the last item carries only the rightmost child's offset, and leaves write
        // 0 for every child.
        for (size_t i = 0; i <= node.items.size(); ++i) {
            uint8_t* item = p + items_start + i * size_t(item_size);
            put32(item, node.kids.empty() ? 0 : b.nodes[size_t(node.kids[i])].offset);
            if (i < node.items.size()) {
                put32(item + 4, node.items[i].record);
                std::memcpy(item + 8, node.items[i].key.data(), size_t(key_size));
            }
        }
    }
    return true;
}
