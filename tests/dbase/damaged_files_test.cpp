// Damaged tables and indexes are reported naming the file and what is
// wrong: a damaged header at open (the file is refused), a damaged record or
// index page when a walk reads it (the walk ends there). Nothing is read out
// of bounds or followed twice.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>

#include "dbase/dbase.h"
#include "dbase/table_helpers.h"
#include "dbase/table_types.h"
#include "platform/bytes/little_endian.h"

using namespace table_helpers;

namespace {

void put16(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    b.at(at) = uint8_t(v);
    b.at(at + 1) = uint8_t(v >> 8);
}
void put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    put16(b, at, v & 0xFFFF);
    put16(b, at + 2, v >> 16);
}

// 300 records keyed on a 3-byte code: a two-level index (max 76 keys).
std::vector<uint8_t> sample_table() {
    std::vector<std::vector<std::string>> rows;
    for (int r = 0; r < 300; ++r)
        rows.push_back({std::to_string(999 - r), "x"});
    return make_table("CODE,C,3\nNAME,C,4", rows);
}

// Offset of logical item i of the page at page (through the offset table).
size_t item_at(const std::vector<uint8_t>& ntx, size_t page, int i) {
    return page + le16(ntx.data() + page + 2 + 2 * i);
}

struct Damage {
    const char* what;
    std::function<void(std::vector<uint8_t>&)> change;
    const char* reason;      // a word the report must hold
    bool when_read = false;  // reported by the walk that reads it, not at open
};

// Walks the table from its first entry in the selected order; the number of
// records it stands on before it ends.
int walk(DbTable* table) {
    int steps = 0;
    for (int ok = db_go_top(table); ok == 0; ok = db_skip(table))
        ++steps;
    return steps;
}

TEST(DamagedFiles, TablesAreRefusedWithAReport) {
    const Damage cases[] = {
        {"truncated header", [](auto& b) { b.resize(20); }, "shorter"},
        {"header longer than the file", [](auto& b) { put16(b, 8, uint32_t(b.size() + 1)); },
         "header length"},
        {"wrong record length", [](auto& b) { put16(b, 10, le16(b.data() + 10) + 1); },
         "record length"},
        {"more records than the file holds", [](auto& b) { put32(b, 4, 301); }, "records need"},
        {"bad deletion flag", [](auto& b) { b[98 + 8 * 5] = 'X'; },
         "record 6 has the deletion flag", true},
        {"unknown field type", [](auto& b) { b[32 + 11] = 'Q'; }, "type"},
        {"repeated field name", [](auto& b) { std::memcpy(&b[64], "CODE", 4); }, "repeated"},
        {"no end of the descriptors", [](auto& b) { b[96] = 'X'; }, "end mark"},
        {"other table kind", [](auto& b) { b[0] = 0x30; }, "kind"},
        {"zero width field", [](auto& b) { b[32 + 16] = 0; }, "width 0"},
    };
    for (const Damage& c : cases) {
        std::vector<uint8_t> bytes = sample_table();
        c.change(bytes);
        db_init();
        testing::internal::CaptureStderr();
        DbTable* table = db_open_table_bytes("SAMPLE.DBF", bytes);
        if (c.when_read) {
            ASSERT_NE(table, nullptr) << c.what;
            EXPECT_EQ(db_error_code(), 0) << c.what;
            EXPECT_EQ(walk(table), 5) << c.what;  // the records before the damaged one
            EXPECT_NE(db_at_end(table), 0) << c.what;
            EXPECT_EQ(walk(table), 0) << c.what;  // and no more walks on it
        } else {
            EXPECT_EQ(table, nullptr) << c.what;
        }
        const std::string report = testing::internal::GetCapturedStderr();
        EXPECT_NE(report.find("SAMPLE.DBF"), std::string::npos) << c.what << ": " << report;
        EXPECT_NE(report.find(c.reason), std::string::npos) << c.what << ": " << report;
        EXPECT_EQ(db_error_code(), DB_ERR_TABLE) << c.what;
    }
}

TEST(DamagedFiles, IndexesAreRefusedWithAReport) {
    const std::vector<uint8_t> table = sample_table();
    const std::vector<uint8_t> good = make_index(table, "CODE");
    const uint32_t root = le32(good.data() + 4);
    ASSERT_NE(le32(good.data() + item_at(good, root, 0)), 0u) << "the root must be a branch";
    const Damage cases[] = {
        {"length not whole pages", [](auto& b) { b.resize(b.size() - 100); }, "pages of 1024"},
        {"child pointer outside the file",
         [&](auto& b) { put32(b, item_at(b, root, 1), uint32_t(b.size())); }, "child pointer"},
        {"child pointer not on a page boundary",
         [&](auto& b) { put32(b, item_at(b, root, 0), 1024 + 6); }, "child pointer"},
        {"page cycle", [&](auto& b) { put32(b, item_at(b, root, 0), root); }, "twice", true},
        {"leaf pointing back at the root",
         [&](auto& b) {
             const uint32_t leaf = le32(b.data() + item_at(b, root, 0));
             const int n = le16(b.data() + leaf);
             for (int i = 0; i <= n; ++i)
                 put32(b, item_at(b, leaf, i), root);
         },
         "twice", true},
        {"key size too big for a page", [](auto& b) { put16(b, 18, 200); }, "fit a page"},
        {"item size not key size + 8", [](auto& b) { put16(b, 12, 12); }, "item size"},
        {"root is the header", [](auto& b) { put32(b, 4, 0); }, "root"},
        {"keys out of order",
         [&](auto& b) {
             const uint32_t leaf = le32(b.data() + item_at(b, root, 0));
             b[item_at(b, leaf, 0) + 8] = '9';
         },
         "order", true},
        {"record number beyond the table", [&](auto& b) { put32(b, item_at(b, root, 0) + 4, 301); },
         "record 301"},
        {"item offset outside the page", [&](auto& b) { put16(b, root + 2, 1020); }, "item area"},
        {"more keys than the maximum", [&](auto& b) { put16(b, root, 77); }, "maximum"},
        {"branch page with a leaf item", [&](auto& b) { put32(b, item_at(b, root, 1), 0); },
         "mixes"},
        {"key expression not a field", [](auto& b) { std::memcpy(&b[22], "NOPE", 4); },
         "not a field"},
        {"key on a field of another width", [](auto& b) { std::memcpy(&b[22], "NAME", 4); },
         "key size"},
        {"unique index", [](auto& b) { b[278] = 1; }, "unique"},
        {"unknown signature", [](auto& b) { put16(b, 0, 0x8006); }, "signature"},
        {"free list into the tree", [&](auto& b) { put32(b, 8, root); }, "free list"},
        {"free list cycle",
         [&](auto& b) {
             b.resize(b.size() + 1024);
             const size_t spare = b.size() - 1024;
             put32(b, 8, uint32_t(spare));
             put16(b, spare + 2, 2 + 2 * 77);
             put32(b, spare + 2 + 2 * 77, uint32_t(spare));
         },
         "twice"},
    };
    for (const Damage& c : cases) {
        std::vector<uint8_t> bytes = good;
        c.change(bytes);
        db_init();
        DbTable* t = db_open_table_bytes("SAMPLE.DBF", table);
        ASSERT_NE(t, nullptr);
        testing::internal::CaptureStderr();
        DbIndex* index = db_open_index_bytes(t, "SAMPLE.NTX", bytes);
        if (c.when_read) {
            ASSERT_NE(index, nullptr) << c.what;
            EXPECT_EQ(db_error_code(), 0) << c.what;
            db_select_index(t, index);
            EXPECT_LT(walk(t), 300) << c.what;
            EXPECT_NE(db_at_end(t), 0) << c.what;
            EXPECT_EQ(db_seek(t, "9"), DB_NOT_FOUND) << c.what;  // nothing more on it
        } else {
            EXPECT_EQ(index, nullptr) << c.what;
        }
        const std::string report = testing::internal::GetCapturedStderr();
        EXPECT_NE(report.find("SAMPLE.NTX"), std::string::npos) << c.what << ": " << report;
        EXPECT_NE(report.find(c.reason), std::string::npos) << c.what << ": " << report;
        EXPECT_EQ(db_error_code(), DB_ERR_INDEX) << c.what;
    }

    // An index of another table (other record count) is refused too.
    db_init();
    DbTable* smaller = db_open_table_bytes("SMALL.DBF", make_table("CODE,C,3", {{"1"}, {"2"}}));
    testing::internal::CaptureStderr();
    EXPECT_EQ(db_open_index_bytes(smaller, "SAMPLE.NTX", good), nullptr);
    testing::internal::GetCapturedStderr();

    // The undamaged index opens.
    db_init();
    EXPECT_NE(db_open_index_bytes(db_open_table_bytes("SAMPLE.DBF", table), "SAMPLE.NTX", good),
              nullptr);
    EXPECT_EQ(db_error_code(), 0);
}

// What no single page shows is caught by the walks: an index with fewer
// entries than its table has records, found at the end of a walk from the
// first entry, and one with more, found as soon as a walk passes the count.
TEST(DamagedFiles, WalksCountTheEntries) {
    const std::vector<uint8_t> good = make_index(sample_table(), "CODE");
    std::vector<std::vector<std::string>> rows;
    for (int r = 0; r < 301; ++r)
        rows.push_back({std::to_string(999 - r), "x"});
    const std::vector<uint8_t> longer = make_table("CODE,C,3\nNAME,C,4", rows);

    std::vector<uint8_t> shorter = sample_table();
    put32(shorter, 4, 150);
    std::vector<uint8_t> halved = good;  // every record number within 1..150
    for (size_t page = NTX_PAGE; page < halved.size(); page += NTX_PAGE) {
        for (int i = 0; i < le16(halved.data() + page); ++i) {
            const size_t at = item_at(halved, page, i) + 4;
            put32(halved, at, (le32(halved.data() + at) + 1) / 2);
        }
    }
    const struct {
        const std::vector<uint8_t>& table;
        const std::vector<uint8_t>& index;
        int steps;
        const char* reason;
    } cases[] = {{longer, good, 300, "300 entries for 301 records"},
                 {shorter, halved, 150, "more entries than the 150 records"}};
    for (const auto& c : cases) {
        db_init();
        DbTable* table = db_open_table_bytes("SAMPLE.DBF", c.table);
        DbIndex* index = db_open_index_bytes(table, "SAMPLE.NTX", c.index);
        ASSERT_NE(index, nullptr) << c.reason;
        db_select_index(table, index);
        testing::internal::CaptureStderr();
        EXPECT_EQ(walk(table), c.steps) << c.reason;
        const std::string report = testing::internal::GetCapturedStderr();
        EXPECT_NE(report.find(c.reason), std::string::npos) << report;
        EXPECT_EQ(db_error_code(), DB_ERR_INDEX) << c.reason;
    }
}

// A table file that becomes shorter while it is open: the records past its
// new end are reported when a walk reaches them, not read.
TEST(DamagedFiles, RecordsPastATruncationAreReportedWhenRead) {
    ScratchDir dir;
    std::vector<std::vector<std::string>> rows;
    for (int r = 0; r < 20000; ++r)
        rows.push_back({std::to_string(r % 1000), "x"});
    const std::vector<uint8_t> bytes = make_table("CODE,C,3\nNAME,C,4", rows);
    dir.write("LONG.DBF", bytes);
    db_init()->open_index_with_table = false;
    DbTable* table = db_open_table("LONG.DBF");
    ASSERT_NE(table, nullptr);
    const int header = 32 + 2 * 32 + 2;
    std::filesystem::resize_file(dir.path / "LONG.DBF", header + 8 * 12345 + 3);
    testing::internal::CaptureStderr();
    const int steps = walk(table);
    const std::string report = testing::internal::GetCapturedStderr();
    EXPECT_GE(steps, 12345);
    EXPECT_LT(steps, 20000);
    EXPECT_NE(report.find("LONG.DBF is damaged: the file ends inside record"), std::string::npos)
        << report;
    EXPECT_EQ(db_error_code(), DB_ERR_TABLE);
    db_close_all();
}

// The tool's check reads every record and walks every index to its end, so
// it finds the damage that opening alone leaves for the walks to meet.
TEST(DamagedFiles, TheToolsCheckReadsEveryRecordAndEntry) {
    ScratchDir dir;
    const std::vector<uint8_t> table = sample_table();
    const std::vector<uint8_t> index = make_index(table, "CODE");
    std::vector<uint8_t> bad_record = table;
    bad_record[98 + 8 * 250] = 'X';
    std::vector<uint8_t> bad_order = index;
    const uint32_t root = le32(index.data() + 4);
    const uint32_t last_leaf = le32(index.data() + item_at(index, root, le16(index.data() + root)));
    bad_order[item_at(bad_order, last_leaf, 0) + 8] = '~';
    const struct {
        const std::vector<uint8_t>& table;
        const std::vector<uint8_t>& index;
        int status;
        const char* output;
    } cases[] = {{table, index, 0, "SAMPLE.DBF: ok"},
                 {bad_record, index, 1, "record 251 has the deletion flag"},
                 {table, bad_order, 1, "keys out of order"}};
    for (const auto& c : cases) {
        dir.write("SAMPLE.DBF", c.table);
        dir.write("SAMPLE.NTX", c.index);
        std::string out;
        FILE* pipe = popen(
            (std::string(SHOWROOM_BINARY_DIR) + "/tables check SAMPLE.DBF SAMPLE.NTX 2>&1").c_str(),
            "r");
        ASSERT_NE(pipe, nullptr);
        char buffer[4096];
        while (fgets(buffer, sizeof buffer, pipe))
            out += buffer;
        const int status = pclose(pipe);
        EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, c.status) << out;
        EXPECT_NE(out.find(c.output), std::string::npos) << out;
    }
}

}  // namespace
