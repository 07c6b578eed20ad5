// The table library over tables and indexes made by the tool: walks and
// prefix seeks against a brute-force order, item tables in shuffled order,
// field access, record order, open failures and the error code.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>

#include "dbase/dbase.h"
#include "dbase/table_helpers.h"
#include "dbase/table_types.h"
#include "platform/bytes/little_endian.h"
#include "platform/host/host.h"
#include "support/exit_trap.h"

using namespace table_helpers;

namespace {

// A key with the 1-based record number it came from, as the test expects the index to deliver it.
struct Entry {
    std::string key;
    int32_t record;
};

// Rewrites every node page so that logical item i sits in physical slot
// max - i: the offset table becomes a permutation, as in maintained files.
std::vector<uint8_t> shuffle_item_slots(std::vector<uint8_t> ntx) {
    // Reads two 16-bit little-endian header values: the item count limit at offset 18 and the item
    // size at offset 12. Items follow a 2-byte count and max+1 offsets, so with max 3 they start
    // at byte 10.
    const int max = le16(ntx.data() + 18);
    const int item = le16(ntx.data() + 12);
    const int start = 2 + 2 * (max + 1);
    // Page 0 is the header and is left alone; every later NTX_PAGE-sized page is rewritten.
    for (size_t page = NTX_PAGE; page < ntx.size(); page += NTX_PAGE) {
        uint8_t* p = ntx.data() + page;
        std::vector<uint8_t> items;
        // All max+1 items are copied out in logical order first, because writing the new slots in
        // place would overwrite items not yet read.
        for (int i = 0; i <= max; ++i) {
            const uint8_t* from = p + le16(p + 2 + 2 * i);
            items.insert(items.end(), from, from + item);
        }
        // Item i goes to slot start+(max-i)*item, and its offset is stored low byte first. With
        // max 3, start 10 and item 16, item 0 lands at 58 and item 3 at 10.
        for (int i = 0; i <= max; ++i) {
            const int slot = start + (max - i) * item;
            std::memcpy(p + slot, items.data() + i * item, size_t(item));
            p[2 + 2 * i] = uint8_t(slot);
            p[3 + 2 * i] = uint8_t(slot >> 8);
        }
    }
    return ntx;
}

// A table whose 3-byte keys repeat a lot, enough of them for a three-level
// tree, and the entries in the order a bulk build gives them.
std::vector<uint8_t> many_keys_table(std::vector<Entry>& sorted) {
    // About one key in three is one of these near-duplicates. The rest are three characters from a
    // set with lowercase, space and digits, so the order depends on byte values (space sorts
    // before '0').
    const char* kinds[] = {"Q1 ", "Q10", "A01", "a01", "Z9 ", " 7 ", "Q1A"};
    std::mt19937 random(7);
    std::vector<std::vector<std::string>> rows;
    sorted.clear();
    for (int r = 1; r <= 6500; ++r) {
        // The braced list evaluates its three random() calls left to right, so the fixed seed
        // gives the same keys everywhere.
        std::string key = random() % 3 == 0 ? kinds[random() % 7]
                                            : std::string{char("AQZaq 019"[random() % 9]),
                                                          char("AQZaq 019"[random() % 9]),
                                                          char("AQZaq 019"[random() % 9])};
        rows.push_back({key, std::to_string(r)});
        sorted.push_back({key, r});
    }
    // stable_sort keeps equal keys in record-number order, which is the order the test requires
    // among duplicates.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Entry& a, const Entry& b) { return a.key < b.key; });
    return make_table("K,C,3\nN,N,5,0", rows);
}

TEST(TableLibrary, WalksAndPrefixSeeksFollowKeyOrderInEveryPageLayout) {
    std::vector<Entry> sorted;
    const std::vector<uint8_t> table_bytes = many_keys_table(sorted);
    const std::vector<uint8_t> built = make_index(table_bytes, "K");
    // The key width is 3: "Z9 x" must act as "Z9 ", "" matches the first entry, and "\x7f" lies
    // above every key.
    const char* texts[] = {"",    "Q1",  "Q1 ",  "Q10", "Q", "q",   "a0", "a01", " ",
                           "ZZZ", "zzz", "\x7f", "A",   "0", "Q1A", "1",  "Z9",  "Z9 x"};
    // From bytes in memory and from files, read a block at a time.
    ScratchDir dir;
    dir.write("MANY.DBF", table_bytes);
    dir.write("MANY.NTX", built);
    dir.write("SHUFFLED.NTX", shuffle_item_slots(built));
    // Four routes: built and shuffled indexes from memory, and the same two from files in the
    // scratch directory.
    const struct {
        const char* index_file;
        std::vector<uint8_t> ntx;  // empty: open the files
    } sources[] = {
        {"", built}, {"", shuffle_item_slots(built)}, {"MANY.NTX", {}}, {"SHUFFLED.NTX", {}}};
    for (const auto& source : sources) {
        SCOPED_TRACE(source.index_file);
        // Switched off so that opening MANY.DBF does not also open MANY.NTX on its own; the last
        // test shows that behaviour.
        db_init()->open_index_with_table = false;
        // An empty ntx selects the file route. For memory sources index_file is "" and serves only
        // as the trace label.
        DbTable* table = source.ntx.empty() ? db_open_table("MANY.DBF")
                                            : db_open_table_bytes("MANY.DBF", table_bytes);
        DbIndex* index = source.ntx.empty() ? db_open_index(table, source.index_file)
                                            : db_open_index_bytes(table, "MANY.NTX", source.ntx);
        ASSERT_NE(index, nullptr);
        db_select_index(table, index);

        ASSERT_EQ(db_go_top(table), 0);
        EXPECT_EQ(index->depth, 3) << "the test needs a three-level tree";
        for (size_t i = 0; i < sorted.size(); ++i) {
            ASSERT_EQ(db_record_number(table), sorted[i].record) << "position " << i;
            // db_skip returns 0 while another entry follows and -1 when stepping past the last
            // one.
            ASSERT_EQ(db_skip(table), i + 1 < sorted.size() ? 0 : -1);
        }
        EXPECT_NE(db_at_end(table), 0);

        for (const char* text : texts) {
            // Brute force for the expected seek: take the first sorted entry whose leading
            // s.size() bytes are not below s. It matches only if those bytes equal s; for "Q" that
            // is the first key starting with Q.
            const std::string s = std::string(text).substr(0, 3);
            auto first = std::find_if(sorted.begin(), sorted.end(), [&](const Entry& e) {
                return e.key.compare(0, s.size(), s) >= 0;
            });
            const bool match = first != sorted.end() && first->key.compare(0, s.size(), s) == 0;
            db_go_top(table);
            // db_seek gets the untruncated text, so the library itself must ignore characters
            // beyond the key width.
            ASSERT_EQ(db_seek(table, text) == DB_FOUND, match) << '"' << text << '"';
            if (!match) {
                EXPECT_NE(db_at_end(table), 0);
                continue;
            }
            // The first entry with the prefix, and the walk goes on from there.
            for (auto e = first; e != sorted.end() && e < first + 200; ++e) {
                ASSERT_EQ(db_record_number(table), e->record) << '"' << text << '"';
                db_skip(table);
            }
        }

        // Going to a record finds its own entry among equal keys.
        const Entry& middle = sorted[sorted.size() / 2];
        ASSERT_EQ(db_go_record(table, middle.record), 0);
        db_skip(table);
        EXPECT_EQ(db_record_number(table), sorted[sorted.size() / 2 + 1].record);
        EXPECT_EQ(db_error_code(), 0);
        // Everything is closed before the next source reopens the same names.
        db_close_all();
    }
}

TEST(TableLibrary, FieldsReadAsTextIntegerAndLogical) {
    db_init();
    // The third row ("fig") is marked deleted. QTY has width 4 and NAME width 6.
    auto bytes = make_table("NAME,C,6\nQTY,N,4,0\nOK,L,1\nDAY,D,8",
                            {{"pear", "7", "T", "20260101"},
                             {"Apple", "-12", "y", ""},
                             {"fig", "", "F", ""},
                             {"plum", "63", "t", ""},
                             {"kiwi", "1234", "Y", ""},
                             {"lime", "12x", "?", ""}},
                            {false, false, true});
    DbTable* table = db_open_table_bytes("FRUIT.DBF", bytes);
    ASSERT_NE(table, nullptr);
    struct Row {
        const char* name;
        int32_t qty;
        int ok;
        bool deleted;
    };
    // Names read padded to width 6. T, t, Y and y read as 1, while F and ? read as 0. An empty QTY
    // reads 0, and "12x" reads 12.
    const Row rows[] = {{"pear  ", 7, 1, false},    {"Apple ", -12, 1, false},
                        {"fig   ", 0, 0, true},     {"plum  ", 63, 1, false},
                        {"kiwi  ", 1234, 1, false}, {"lime  ", 12, 0, false}};
    // Field names match whatever their case.
    auto* qty = db_field(table, "qty");
    auto* ok = db_field(table, "Ok");
    auto* name = db_field_at(table, 1);
    ASSERT_NE(qty, nullptr);
    ASSERT_NE(ok, nullptr);
    EXPECT_STREQ(db_field_name(name), "NAME");
    int i = 0;
    // The deleted row is still visited, and the walk stops when db_skip returns nonzero.
    for (int r = db_go_top(table); r == 0; r = db_skip(table), ++i) {
        SCOPED_TRACE(i);
        EXPECT_STREQ(db_field_text(name), rows[i].name);
        EXPECT_EQ(db_field_integer(qty), rows[i].qty);
        EXPECT_EQ(db_field_logical(ok), rows[i].ok);
        EXPECT_EQ(db_record_deleted(table), rows[i].deleted);
    }
    EXPECT_EQ(i, 6);
    EXPECT_EQ(db_error_code(), 0);
    // At the end every field reads as blanks of its full width.
    EXPECT_STREQ(db_field_text(qty), "    ");
    EXPECT_EQ(db_field_integer(qty), 0);
}

TEST(TableLibrary, IntegerTextsStopAtTheFirstNonDigit) {
    // Leading spaces and a plus sign are skipped, reading stops at the first non-digit, and values
    // beyond int32 clamp to INT32_MAX or INT32_MIN.
    const std::pair<const char*, int32_t> cases[] = {{"  5", 5},
                                                     {"63", 63},
                                                     {"   ", 0},
                                                     {"12x", 12},
                                                     {"-7", -7},
                                                     {" +8", 8},
                                                     {"1.5", 1},
                                                     {"x9", 0},
                                                     {"99999999999", INT32_MAX},
                                                     {"-99999999999", INT32_MIN}};
    for (const auto& [text, value] : cases) {
        db_init();
        // The width 12 holds the longest case, "-99999999999".
        auto bytes = make_table("V,C,12", {{text}});
        DbTable* table = db_open_table_bytes("V.DBF", bytes);
        EXPECT_EQ(db_field_integer(db_field(table, "V")), value) << '"' << text << '"';
    }
}

TEST(TableLibrary, RecordOrderWithoutAnIndex) {
    db_init();
    auto bytes = make_table("K,C,2", {{"b"}, {"a"}, {"c"}});
    DbTable* table = db_open_table_bytes("T.DBF", bytes);
    DbField* k = db_field(table, "K");
    EXPECT_EQ(db_go_record(table, 3), 0);
    EXPECT_STREQ(db_field_text(k), "c ");
    // Record 4 does not exist in a three-record table: -1 is returned and the table is left at its
    // end.
    EXPECT_EQ(db_go_record(table, 4), -1);
    EXPECT_NE(db_at_end(table), 0);
    db_go_top(table);
    EXPECT_STREQ(db_field_text(k), "b ");
    // Without a selected index a seek finds nothing and goes to the end.
    EXPECT_EQ(db_seek(table, "b"), DB_NOT_FOUND);
    EXPECT_NE(db_at_end(table), 0);
    EXPECT_EQ(db_skip(table), -1);

    // An empty table is at its end at once; its empty index too.
    auto empty = make_table("K,C,2", {});
    DbTable* none = db_open_table_bytes("E.DBF", empty);
    ASSERT_NE(none, nullptr);
    EXPECT_NE(db_at_end(none), 0);
    DbIndex* index = db_open_index_bytes(none, "E.NTX", make_index(empty, "K"));
    ASSERT_NE(index, nullptr);
    db_select_index(none, index);
    EXPECT_EQ(db_go_top(none), -1);
    EXPECT_EQ(db_seek(none, ""), DB_NOT_FOUND);
    EXPECT_EQ(db_error_code(), 0);
}

TEST(TableLibrary, OpenFailuresAreReportedRecordedAndEndTheProgram) {
    ScratchDir dir;
    db_init();
    EXPECT_EQ(db_error_code(), 0);
    // Nothing has been recorded yet, so this returns instead of ending the program.
    db_exit_if_error();  // nothing recorded: returns

    testing::internal::CaptureStderr();
    EXPECT_EQ(db_open_table("MISSING.DBF"), nullptr);
    std::string report = testing::internal::GetCapturedStderr();
    EXPECT_NE(report.find("MISSING.DBF"), std::string::npos) << report;
    EXPECT_NE(report.find("file not found"), std::string::npos) << report;
    EXPECT_EQ(db_error_code(), DB_ERR_OPEN);

    // The trapped exit status is DB_ERR_OPEN truncated to its low byte. The next check guards that
    // this byte is not 0, which would look like success.
    const int code = test_support::exit_code_of([] { db_exit_if_error(); });
    host_set_exit_hook(nullptr);
    EXPECT_EQ(code, DB_ERR_OPEN & 0xFF);
    EXPECT_NE(code, 0);

    // A missing field is reported and recorded too, and reads as nothing.
    db_init();
    dir.write("T.DBF", make_table("K,C,2", {{"x"}}));
    DbTable* table = db_open_table("T.DBF");
    ASSERT_NE(table, nullptr);
    testing::internal::CaptureStderr();
    DbField* missing = db_field(table, "NOPE");
    report = testing::internal::GetCapturedStderr();
    EXPECT_EQ(missing, nullptr);
    EXPECT_NE(report.find("NOPE"), std::string::npos) << report;
    EXPECT_EQ(db_error_code(), DB_ERR_FIELD);
    // A null field reads as an empty string rather than failing.
    EXPECT_STREQ(db_field_text(missing), "");
    // T.DBF has one field, so position 2 gives null.
    EXPECT_EQ(db_field_at(table, 2), nullptr);
}

TEST(TableLibrary, IndexOfTheSameNameOpensWithTheTableUnlessSwitchedOff) {
    ScratchDir dir;
    auto bytes = make_table("K,C,2", {{"b"}, {"a"}});
    dir.write("T.DBF", bytes);
    dir.write("T.NTX", make_index(bytes, "K"));
    for (bool automatic : {true, false}) {
        db_init()->open_index_with_table = automatic;
        DbTable* table = db_open_table("T.DBF");
        ASSERT_NE(table, nullptr);
        db_go_top(table);
        // With the automatic index, the top is key "a", record 2; without it, the top is record 1.
        EXPECT_EQ(db_record_number(table), automatic ? 2 : 1);
        EXPECT_EQ(db_seek(table, "b") == DB_FOUND, automatic);
        db_close_all();
    }
    // Closing a table closes its indexes; closing such an index again is
    // refused without harm.
    db_init();
    DbTable* table = db_open_table("T.DBF");
    DbIndex* index = db_open_index(table, "T.NTX");
    ASSERT_NE(index, nullptr);
    EXPECT_EQ(db_close_table(table), 0);
    // The index went away with its table, so -1 here, and the error code stays 0.
    EXPECT_EQ(db_close_index(index), -1);
    EXPECT_EQ(db_error_code(), 0);
}

}  // namespace
